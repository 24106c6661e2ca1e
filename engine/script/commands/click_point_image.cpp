// The colour-keyed click image: "##qimg" loads it, and a press while it is
// armed reads the colour under the mouse.

#include "common/system/debug_log.h"
#include "engine/script/TVrScript.h"
#include "engine/script/commands/command_args.h"

#include <QImage>

namespace vr {

void TVrScript::LoadClickPointImage(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    // A missing file leaves the image empty: every press then reads -1.
    ClickPointImage = QImage();
    ClickPoints.ClickPointMode = kClickPointsImage;
    debuglog::WriteSjis("ロード　クリックポイントイメージ ", tokens[0]);
    EndCommandOnImageError(
        [&] { return Graph.LoadGraphicData(GameConfig.GraphicsPath + "\\" + tokens[0], ClickPointImage); });
}

void TVrScript::FreeClickPointImage() { ClickPointImage = QImage(); }

std::int32_t TVrScript::ClickPointImageColour(std::int32_t x, std::int32_t y) const {
    // The image may be of any size: a press beyond it reads like no image.
    if (!ClickPointImage.valid(x, y)) return -1;
    const QRgb pixel = ClickPointImage.pixel(x, y);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(qBlue(pixel)) << 16 |
                                     static_cast<std::uint32_t>(qGreen(pixel)) << 8 |
                                     static_cast<std::uint32_t>(qRed(pixel)));
}

}  // namespace vr
