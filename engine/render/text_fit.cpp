/*
 * Breaks paragraphs into lines by measured width and looks for the largest font size at which they
 * fit the allowed number of lines. FitText wraps everything afresh at each size through WrapAll,
 * since a smaller font moves every break, and Wrap falls back on BreakWord where there is no space
 * to break at. If even the smallest size gives too many lines, the surplus is joined into the last
 * one and elided.
 */
#include "engine/render/text_fit.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

// Languages written without spaces between words.
constexpr const char* kUnspacedLanguages[] = {"ja", "zh", "th", "lo", "km", "my", "bo"};

// The characters of `text` as the reader sees them (grapheme clusters).
QStringList Characters(const QString& text) {
    // Cutting only at grapheme boundaries keeps a combining mark or surrogate pair with its base,
    // so no line break can split them.
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype at = finder.position();
        if (at > from) out << text.mid(from, at - from);
        from = at;
    }
    return out;
}

// `word` broken between characters into pieces no wider than `width`
// (a piece holds one character at least).
void BreakWord(const QString& word, const QFontMetrics& fm, int width, QString& line, QStringList& out) {
    // `line` comes in with what is already on the line and goes out holding the unfinished last
    // piece, which the caller must still add. With characters 10 wide and a width of 30, seven
    // characters put two pieces of three in `out` and leave one in `line`.
    for (const QString& c : Characters(word)) {
        if (!line.isEmpty() && fm.horizontalAdvance(line + c) > width) {
            out << line;
            line.clear();
        }
        line += c;
    }
}

// An empty paragraph still gives one empty line, so blank lines survive and count toward the
// limit.
QStringList Wrap(const QString& paragraph, const QFontMetrics& fm, int width, bool spaces) {
    QStringList out;
    QString line;
    if (!spaces) {
        BreakWord(paragraph, fm, width, line, out);
        out << line;
        return out;
    }
    // Runs of spaces shrink to one, and leading and trailing ones vanish.
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fm.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) out << line;
        line.clear();
        if (fm.horizontalAdvance(word) <= width) {
            line = word;
        } else {
            // The tail of the broken word stays in `line`, so the next word can follow it.
            BreakWord(word, fm, width, line, out);
        }
    }
    out << line;
    return out;
}

QStringList WrapAll(const QStringList& paragraphs, const QFont& font, int width, bool spaces) {
    const QFontMetrics fm(font);
    QStringList lines;
    for (const QString& paragraph : paragraphs) lines << Wrap(paragraph, fm, width, spaces);
    return lines;
}

}  // namespace

// Only the part before the first "_" or "-" counts, so "zh_TW" is looked up as "zh". A code not in
// the table counts as spaced.
bool LanguageUsesSpaces(const QString& language) {
    const QString code = language.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    return std::none_of(std::begin(kUnspacedLanguages), std::end(kUnspacedLanguages),
                        [&](const char* unspaced) { return code == QLatin1String(unspaced); });
}

FitResult FitText(const QStringList& paragraphs, const QFont& font, int width, int maxLines, bool spaces) {
    FitResult result;
    maxLines = std::max(maxLines, 1);
    width = std::max(width, 1);
    const int full = std::max(font.pixelSize(), 1);
    // Rounded up so the size never drops below the percentage: 22 pixels give 16.5, hence 17.
    const int smallest = std::max(1, static_cast<int>(std::ceil(full * kMinFitPercent / 100.0)));
    QFont sized = font;
    for (int pixels = full; pixels >= smallest; --pixels) {
        sized.setPixelSize(pixels);
        result.Lines = WrapAll(paragraphs, sized, width, spaces);
        result.PixelSize = pixels;
        if (result.Lines.size() <= maxLines) return result;
    }
    // At the smallest size: the lines that fit, the last one cut.
    const QFontMetrics fm(sized);
    // Must run before Lines is shortened below. With five lines and room for three, lines three to
    // five become `last`.
    QString last = result.Lines.mid(maxLines - 1).join(spaces ? QStringLiteral(" ") : QString());
    result.Lines = result.Lines.mid(0, maxLines - 1);
    // Lines of their own that fit side by side are joined, not cut.
    const QString elided = fm.elidedText(last, Qt::ElideRight, width);
    result.Lines << elided;
    result.Cut = elided != last;
    return result;
}

}  // namespace vr
