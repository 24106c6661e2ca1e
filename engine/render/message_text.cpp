/*
 * Draws the lines of a message through a sprite's text records and answers hit tests on them. Both
 * band functions go through DrawBand, which sets the band's top, builds the band, lets a callback
 * draw the lines into it and then copies it to the canvas. Lines are drawn in band coordinates;
 * each record's rectangle is moved down by the band's top only afterwards, so that
 * TextRectContains can be asked with screen points.
 */
#include "engine/render/message_text.h"

#include "engine/images/surface.h"
#include "engine/render/blit.h"
#include "engine/render/clamped_sum.h"
#include "engine/render/font_faces.h"
#include "engine/render/presenter.h"
#include "engine/render/text_format.h"

#include <QPoint>

#include <strings.h>

namespace vr {

namespace {

// The speaker line of a section that has no speaker.
constexpr const char* kNoSpeaker = "non";

}  // namespace

void DrawTextLine(TVrSprite& sprite, std::int32_t index, std::int32_t highlighted, const std::string& text,
                  QImage& bitmap) {
    Rect rect;
    // Fills `rect` from the record and the text, so it has to come before the drawing that uses
    // it.
    sprite.SetDrawTextRect(index, text, rect);
    sprite.DrawTextToSurface(rect, index, highlighted, DT_SINGLELINE, text, nullptr, bitmap);
}

std::int32_t DrawMessageLines(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                              const StringList& lines, QImage& bitmap) {
    if (lines.empty()) return 0;
    // The comparison ignores case, so "NON" is skipped too, while an empty speaker line is not and
    // goes to DrawTextLine.
    if (strcasecmp(lines[0].c_str(), kNoSpeaker) != 0) {
        DrawTextLine(sprite, first, highlighted, lines[0], bitmap);
        sprite.SetDrawTextRectOffset(first, 0, yOffset);
    }
    // The speaker's record stays reserved even without a speaker.
    std::int32_t drawn = 0;
    std::int32_t index = first;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        index = ClampedSum(index, 1);
        DrawTextLine(sprite, index, highlighted, lines[i], bitmap);
        sprite.SetDrawTextRectOffset(index, 0, yOffset);
        ++drawn;
    }
    return drawn;
}

namespace {

// The bottom band of `back` with `frame` over it, `draw` drawing into it,
// shown on the canvas.
std::int32_t DrawBand(std::int32_t& yOffset, Presenter* canvas, const QImage& back, const QImage& frame,
                      const std::function<std::int32_t(QImage&)>& draw) {
    // The message band is the bottom of the screen, as tall as the frame.
    yOffset = back.height() - frame.height();
    QImage band = NewSurface(back.width(), frame.height());
    if (!band.isNull()) {
        CopyRect(band, 0, 0, back, 0, yOffset, back.width(), frame.height());
        // The frame's top-left pixel names its transparent colour, so each frame pixel of that
        // colour lets the background show.
        const std::uint32_t key = RgbToColor(frame.pixel(0, 0)) & 0xFFFFFFu;
        TVrSprite::DrawMaskedImage(0, 0, band, frame, key);
    }
    // Runs even without a band or a canvas, since the caller still needs the line count and the
    // records' rectangles.
    const std::int32_t drawn = draw(band);
    if (canvas != nullptr && !band.isNull()) {
        CopyImage(canvas->Canvas(), 0, yOffset, band);
        canvas->Flush();
    }
    return drawn;
}

}  // namespace

std::int32_t DrawMessageBand(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                             const StringList& lines, Presenter* canvas, const QImage& back, const QImage& frame) {
    // `yOffset` is captured by reference: DrawBand sets it before calling the lambda, so the lines
    // get the new top (back 480 high, frame 120: 360), not the value passed in.
    return DrawBand(yOffset, canvas, back, frame,
                    [&](QImage& band) { return DrawMessageLines(sprite, first, highlighted, yOffset, lines, band); });
}

QFont ShownFont(const TVrSprite& sprite, std::int32_t index, const ShownLines& lines, std::size_t line) {
    // PixelSizes may be shorter than Lines; a line without an entry gets 0, which keeps the size
    // of the record's font.
    const int pixels = line < lines.PixelSizes.size() ? lines.PixelSizes[line] : 0;
    return LanguageFont(TextFont(sprite.DrawingRecord(index)), lines.Language, pixels);
}

std::int32_t DrawShownLines(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                            const ShownLines& lines, QImage& bitmap) {
    std::int32_t drawn = 0;
    std::int32_t index = first;
    for (qsizetype i = 0; i < lines.Lines.size(); ++i) {
        if (i > 0) index = ClampedSum(index, 1);
        const QString& text = lines.Lines[i];
        if (text.isEmpty()) continue;
        const QFont font = ShownFont(sprite, index, lines, static_cast<std::size_t>(i));
        Rect rect;
        sprite.SetDrawTextRect(index, text, font, rect);
        // A translation's "&" is a letter like any other.
        sprite.DrawTextToSurface(rect, index, highlighted, DT_SINGLELINE | DT_NOPREFIX, text, font, nullptr, bitmap);
        sprite.SetDrawTextRectOffset(index, 0, yOffset);
        if (i > 0) ++drawn;
    }
    return drawn;
}

std::int32_t DrawShownBand(TVrSprite& sprite, std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                           const ShownLines& lines, Presenter* canvas, const QImage& back, const QImage& frame) {
    return DrawBand(yOffset, canvas, back, frame,
                    [&](QImage& band) { return DrawShownLines(sprite, first, highlighted, yOffset, lines, band); });
}

bool TextRectContains(const TVrSprite& sprite, std::int32_t index, const QPoint& point) {
    Rect rect;
    if (!sprite.GetDrawTextRect(index, rect)) return false;
    // Right and bottom are exclusive: from Left 10 to Right 20, x = 19 hits and x = 20 misses.
    return rect.Left <= point.x() && point.x() < rect.Right && rect.Top <= point.y() && point.y() < rect.Bottom;
}

}  // namespace vr
