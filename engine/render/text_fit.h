#pragma once
// Fitting translated text into the lines a place has: broken into lines no
// wider than the place, at spaces in languages written with them, else
// between any two characters; when that gives more lines than the place
// has, the font shrinks a pixel at a time to no less than 75 % of its size,
// and past that the last line is cut with an ellipsis.

#include <QFont>
#include <QString>
#include <QStringList>

namespace vr {

// The smallest size text is shrunk to, in percent of its own.
inline constexpr int kMinFitPercent = 75;

struct FitResult {
    QStringList Lines;  // at most the lines asked for
    int PixelSize = 0;  // of the font the lines fit at
    bool Cut = false;   // the text did not fit even at the smallest size
};

// Whether `language` (a PO "Language" such as "ja", "zh_TW", "en") is
// written with spaces between words.
bool LanguageUsesSpaces(const QString& language);

// `paragraphs` (each starts a line of its own) fitted into `maxLines` lines
// of `width` pixels, with `font` (its pixel size set) or smaller.
FitResult FitText(const QStringList& paragraphs, const QFont& font, int width, int maxLines, bool spaces);

}  // namespace vr
