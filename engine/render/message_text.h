#pragma once
// Message text for the main window: a message's lines (the speaker's, then
// the others) drawn with consecutive text attribute records, the message
// band at the bottom of the screen, and the hit test of the drawn lines.
// Each drawn line's rectangle stays in its record for the hit test.

#include "common/platform/string_list.h"
#include "engine/render/TVrSprite.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vr {

class Presenter;

// One line with record `index` at the record's position in `bitmap`.
void DrawTextLine(TVrSprite& sprite, std::int32_t index, std::int32_t highlighted, const std::string& text,
                  QImage& bitmap);
// The speaker line (line 0, unless "non") with record `first` and each
// further non-empty line with the next record; rectangles are moved down by
// `yOffset`. Gives the number of lines drawn after line 0.
std::int32_t DrawMessageLines(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                              const StringList& lines, QImage& bitmap);
// The lines over `frame` in the bottom band of `back`, shown on the canvas
// (back itself is not changed); `yOffset` becomes the band's top.
std::int32_t DrawMessageBand(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                             const StringList& lines, Presenter* canvas, const QImage& back, const QImage& frame);
// Text that is not the game's own (a translation), drawn in the places of
// the records: line 0 with record `first` (none when empty), line i with
// the record after the last one used; each line in its record's font with
// the family of `Language` first, at PixelSizes[i] when that is above 0.
struct ShownLines {
    QStringList Lines;
    std::vector<int> PixelSizes;
    QString Language;
};
std::int32_t DrawShownLines(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                            const ShownLines& lines, QImage& bitmap);
std::int32_t DrawShownBand(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                           const ShownLines& lines, Presenter* canvas, const QImage& back, const QImage& frame);
// The font line `line` of `lines` is drawn with, in record `index`.
QFont ShownFont(const TVrSprite& sprite, std::int32_t index, const ShownLines& lines, std::size_t line);

// True when `point` lies in the rectangle of the last line drawn with
// record `index`.
bool TextRectContains(const TVrSprite& sprite, std::int32_t index, const QPoint& point);

}  // namespace vr
