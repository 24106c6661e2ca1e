/*
 * Draws one page of the message history over a dimmed copy of the screen. DrawBacklogPage starts
 * with the message `bottom` at the foot and goes back through older ones until the room is used
 * up, placing each by EntryHeight. While drawing it records the topmost message reached and the
 * areas of the replay marks, so the caller can scroll and match clicks to messages.
 */
#include "engine/ui/backlog_page.h"

#include <QFont>
#include <QPainter>

namespace vr::ui {

namespace {

constexpr int kLineHeight = 20;
constexpr int kEntryGap = 10;
constexpr int kMargin = 12;
constexpr int kTextLeft = 40;  // the speaker and the lines
constexpr int kMarkLeft = 12;  // the replay mark
constexpr int kMarkSize = 16;
// The screen shows through, dimmed to a quarter.
constexpr int kShadeAlpha = 192;
constexpr QRgb kSpeakerColour = qRgb(255, 224, 128);
constexpr QRgb kTextColour = qRgb(255, 255, 255);
constexpr QRgb kMarkColour = qRgb(128, 200, 255);

// A size in pixels, not points, keeps the text inside the 20-pixel rows whatever the display's
// resolution.
QFont PageFont() {
    QFont font;
    font.setFamilies({QString::fromUtf8("ＭＳ ゴシック"), "IPAGothic"});
    font.setPixelSize(16);
    return font;
}

// Has to agree with the rows drawn in DrawBacklogPage, or messages would overlap. A speaker and
// two lines take 3 * 20 = 60; a message with neither still takes one row.
int EntryHeight(const BacklogEntry& entry) {
    const int lines = static_cast<int>(entry.Lines.size()) + (entry.Speaker.empty() ? 0 : 1);
    return std::max(lines, 1) * kLineHeight;
}

// A triangle pointing right: "play".
void DrawMark(QPainter& painter, const QRect& area) {
    // QRect's right and bottom are the last pixels inside, so in a 16-pixel square the corners are
    // (3, 2), (3, 13) and (13, 7).
    const QPoint points[3] = {area.topLeft() + QPoint(3, 2), area.bottomLeft() + QPoint(3, -2),
                              QPoint(area.right() - 2, area.center().y())};
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kMarkColour));
    painter.drawPolygon(points, 3);
}

}  // namespace

BacklogPage DrawBacklogPage(const QImage& screen, const Backlog& backlog, std::size_t bottom) {
    BacklogPage page;
    page.Picture = screen.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&page.Picture);
    painter.fillRect(page.Picture.rect(), QColor(0, 0, 0, kShadeAlpha));
    painter.setFont(PageFont());
    // The page is then just the dimmed screen, with Top 0 and no marks. Going on would make Size()
    // - 1 below wrap round to a huge index.
    if (backlog.Empty()) return page;
    if (bottom >= backlog.Size()) bottom = backlog.Size() - 1;

    // From the foot of the page upwards, as far as there is room.
    int foot = page.Picture.height() - kMargin;
    // One past the first message to draw: the index is unsigned, so it is tested before it is
    // lowered and message 0 is still drawn.
    std::size_t index = bottom + 1;
    while (index > 0 && foot > kMargin) {
        --index;
        const BacklogEntry& entry = backlog.At(index);
        // On a 480-pixel screen the foot starts at 468; a message 60 high begins at 408 and the
        // next one's foot is 398. The topmost message may begin above the picture, with y below 0,
        // and is then partly cut off.
        int y = foot - EntryHeight(entry);
        page.Top = index;
        if (!entry.Voice.empty()) {
            // Centred in the message's first row, 2 pixels down, so it must be worked out before y
            // moves past the speaker. Marks end up in the order of drawing, newest message first.
            const QRect area(kMarkLeft, y + (kLineHeight - kMarkSize) / 2, kMarkSize, kMarkSize);
            DrawMark(painter, area);
            page.Marks.push_back({area, index});
        }
        const int width = page.Picture.width() - kTextLeft - kMargin;
        if (!entry.Speaker.empty()) {
            painter.setPen(QColor(kSpeakerColour));
            painter.drawText(QRect(kTextLeft, y, width, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(entry.Speaker));
            y += kLineHeight;
        }
        painter.setPen(QColor(kTextColour));
        for (const std::string& line : entry.Lines) {
            painter.drawText(QRect(kTextLeft, y, width, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdString(line));
            y += kLineHeight;
        }
        foot -= EntryHeight(entry) + kEntryGap;
    }
    return page;
}

}  // namespace vr::ui
