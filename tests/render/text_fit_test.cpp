// Translated text fitted to its place: broken at spaces or between
// characters, shrunk to 75 %, then cut with an ellipsis; the fonts of a
// translation's language.

#include "engine/render/font_faces.h"
#include "engine/render/text_fit.h"
#include "tests/render/gui_app.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

using namespace vr;

namespace {

// QFont and QFontMetrics need a running GUI application, so it is made sure of here before the
// first font is built. The size is set in pixels, which keeps the widths in the tests apart from
// the screen's resolution.
QFont Font(int pixels) {
    vrtest::EnsureGuiApp();
    QFont font = LanguageFont(QFont(QStringLiteral("DejaVu Sans")), QStringLiteral("en"));
    font.setPixelSize(pixels);
    return font;
}

// Measures at the size the fit chose, not at the size asked for: a shrunk text measured at 16
// pixels would look too wide. No lines give 0.
int Widest(const FitResult& fit, const QFont& font) {
    QFont sized = font;
    sized.setPixelSize(fit.PixelSize);
    const QFontMetrics fm(sized);
    int widest = 0;
    for (const QString& line : fit.Lines) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

TEST(TextFit, BreaksAtSpacesWithinTheWidth) {
    const QFont font = Font(16);
    const QString text = QStringLiteral("the quick brown fox jumps over the lazy dog again and again");
    const FitResult fit = FitText({text}, font, 200, 4, true);
    EXPECT_EQ(fit.PixelSize, 16);
    EXPECT_FALSE(fit.Cut);
    // With a single line the checks below would pass without any break having been made.
    ASSERT_GT(fit.Lines.size(), 1);
    EXPECT_LE(Widest(fit, font), 200);
    EXPECT_EQ(fit.Lines.join(' '), text);  // only spaces were taken out
    for (const QString& line : fit.Lines)
        EXPECT_FALSE(line.startsWith(' ') || line.endsWith(' ')) << line.toStdString();
}

TEST(TextFit, BreaksBetweenCharactersWithoutSpacesAndInsideLongWords) {
    const QFont font = Font(16);
    const QString han = QString::fromUtf8("这是一个没有空格的很长的句子需要在字之间换行才能放进去");
    const FitResult chinese = FitText({han}, font, 120, 8, LanguageUsesSpaces(QStringLiteral("zh_CN")));
    EXPECT_GT(chinese.Lines.size(), 1);
    // Joined with nothing between them, the lines must give the text back: a break between
    // characters neither drops nor adds one.
    EXPECT_EQ(chinese.Lines.join(QString()), han);
    EXPECT_LE(Widest(chinese, font), 120);
    // The text counts as one with spaces but has none, so the only way to keep to the width is to
    // break inside the word.
    const QString word(40, QLatin1Char('m'));
    const FitResult english = FitText({word}, font, 100, 8, true);
    EXPECT_GT(english.Lines.size(), 1);
    EXPECT_EQ(english.Lines.join(QString()), word);
}

TEST(TextFit, ShrinksToThreeQuartersThenCutsWithAnEllipsis) {
    const QFont font = Font(16);
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    // Wider than one line at 16 pixels, one line at some smaller size.
    QFont small = font;
    // 12 is 75 % of 16, the smallest size allowed. The width is measured there, with 2 pixels to
    // spare, so the words fit on one line at 12 at the latest.
    small.setPixelSize(12);
    const int width = QFontMetrics(small).horizontalAdvance(words) + 2;
    const FitResult shrunk = FitText({words}, font, width, 1, true);
    EXPECT_LT(shrunk.PixelSize, 16);
    EXPECT_GE(shrunk.PixelSize, 12);
    EXPECT_FALSE(shrunk.Cut);
    EXPECT_EQ(shrunk.Lines, QStringList{words});

    // Three copies need about three times the width even at 12 pixels, so shrinking alone cannot
    // be enough.
    const FitResult cut = FitText({words + words + words}, font, width, 1, true);
    EXPECT_EQ(cut.PixelSize, 12);  // 75 % of 16
    EXPECT_TRUE(cut.Cut);
    ASSERT_EQ(cut.Lines.size(), 1);
    EXPECT_TRUE(cut.Lines[0].endsWith(QChar(0x2026)));
    // The ellipsis counts toward the width too, so the cut has to leave room for it.
    EXPECT_LE(Widest(cut, font), width);
}

TEST(TextFit, ParagraphsStartLinesOfTheirOwn) {
    // Both letters would fit on one line of 300 pixels; only the paragraph border parts them.
    const FitResult fit = FitText({QStringLiteral("a"), QStringLiteral("b")}, Font(16), 300, 4, true);
    EXPECT_EQ(fit.Lines, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(TextFit, LanguagesWithAndWithoutSpaces) {
    for (const char* spaced : {"en", "ru_RU", "ko", "de-AT"})
        EXPECT_TRUE(LanguageUsesSpaces(QString::fromLatin1(spaced))) << spaced;
    for (const char* unspaced : {"ja", "zh_CN", "zh_TW", "th"})
        EXPECT_FALSE(LanguageUsesSpaces(QString::fromLatin1(unspaced))) << unspaced;
}

TEST(TextFit, TheLanguagesFamilyComesFirst) {
    vrtest::EnsureGuiApp();
    const QString latin = LanguageFamily(QStringLiteral("en"));
    ASSERT_FALSE(latin.isEmpty());  // fontconfig has a face for English
    QFont base;
    // The base starts with another family, so finding the English one in front shows that it was
    // put there.
    base.setFamilies({QStringLiteral("IPAGothic")});
    // Territory and encoding must not matter: "en_GB.UTF-8" has to lead to the same family as
    // "en".
    const QFont shown = LanguageFont(base, QStringLiteral("en_GB.UTF-8"), 14);
    EXPECT_EQ(shown.families().value(0), latin);
    EXPECT_TRUE(shown.families().contains(QStringLiteral("IPAGothic")));
    EXPECT_EQ(shown.pixelSize(), 14);
}

}  // namespace
