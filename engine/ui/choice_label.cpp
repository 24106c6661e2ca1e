#include "engine/ui/choice_label.h"

#include "engine/images/surface.h"

#include <QPalette>

namespace vr::ui {

namespace {
// The dialogs' "ＭＳ Ｐゴシック", then the proportional IPA Gothic that stands
// in for it here; fontconfig supplies any Japanese face after them.
const QStringList kDialogFaces = {QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic", "IPAGothic"};
}  // namespace

void SetLabelColor(QLabel& label, std::uint32_t color) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ColorToRgb(color)));
    palette.setColor(QPalette::Window, Qt::black);
    label.setPalette(palette);
}

QFont DialogFont(int pixels, bool bold) {
    QFont font;
    font.setFamilies(kDialogFaces);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace vr::ui
