// Text for the main window: the "CharSet" records of SYSCFG and the
// message lines drawn with them.

#include "engine/render/message_text.h"
#include "engine/script/TVrScript.h"

namespace vr {

void TVrScript::GetDrawTextAttribute(const char* value) {
    // The parsed record is stored in the same Sprite that the drawing methods below pass on, so a
    // record affects only text drawn after it is read.
    Sprite.SetDrawTextAttribute(ParseTextAttribute(Sprite, value));
}

void TVrScript::DrawScriptTextSub(std::int32_t index, std::int32_t highlighted, const std::string& text,
                                  QImage& bitmap) {
    DrawTextLine(Sprite, index, highlighted, text, bitmap);
}

std::int32_t TVrScript::DrawScriptText(std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                                       const StringList& lines, QImage& bitmap) {
    return DrawMessageLines(Sprite, first, highlighted, yOffset, lines, bitmap);
}

// Unlike in DrawScriptText, yOffset is a reference, so the caller's variable may change. Back and
// frame are const: the canvas is the only picture here that can be drawn to.
std::int32_t TVrScript::DrawCharacterScript(std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                                            const StringList& lines, Presenter* canvas, const QImage& back,
                                            const QImage& frame) {
    return DrawMessageBand(Sprite, first, highlighted, yOffset, lines, canvas, back, frame);
}

// Takes its answer from Sprite, the object the drawing methods are also given.
bool TVrScript::CheckDrawTextRect(std::int32_t index, const QPoint& point) const {
    return TextRectContains(Sprite, index, point);
}

}  // namespace vr
