/*
 * Breaks and shrinks translated text to the room that the message band and the message window give
 * it. Each Fit function starts a ShownLines with its language, picks a font and a width, and
 * passes the text to FitText through AddFitted or AddOneLine, which append the results in order.
 * Band fonts and widths come from the sprite's drawing records, window ones from TFormMsg's label
 * font and fixed widths.
 */
#include "engine/ui/translation_layout.h"

#include "engine/render/TVrSprite.h"
#include "engine/render/font_faces.h"
#include "engine/render/text_fit.h"
#include "engine/ui/TFormMsg.h"
#include "engine/ui/panel_text.h"

#include <algorithm>

namespace vr::ui {

namespace {

// Space kept free after a choice, before the next column or the edge.
constexpr int kChoiceGap = 8;
// The click point's name label (Msg1 in text mode).
constexpr int kPointNameWidth = 400;

void AddFitted(ShownLines& shown, const FitResult& fit, bool& cut) {
    for (const QString& line : fit.Lines) {
        shown.Lines << line;
        // Every line gets its block's size, so Lines and PixelSizes stay the same length and share
        // indexes.
        shown.PixelSizes.push_back(fit.PixelSize);
    }
    // Only ever raised, so one flag can gather several calls; the caller has to initialise it.
    cut = cut || fit.Cut;
}

void AddOneLine(ShownLines& shown, const QString& text, const QFont& font, int width, bool& cut) {
    if (text.isEmpty()) {
        shown.Lines << QString();
        // An empty text still takes one entry, so a missing speaker does not move the text up into
        // its place. The size is 0 because nothing was fitted.
        shown.PixelSizes.push_back(0);
        return;
    }
    // A line break in a one-line place is a space.
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    AddFitted(shown, FitText({line}, font, width, 1, LanguageUsesSpaces(shown.Language)), cut);
}

// A band line's width: as far from the right edge as the record is from the left.
int BandWidth(const TVrSprite& sprite, std::int32_t record, int bandWidth) {
    const int left = sprite.DrawingRecord(record).Left;
    // With a band of 600 and Left 40 this gives 520. With Left 200 only 200 would remain, so half
    // the band, 300, is used.
    return std::max(bandWidth - 2 * left, bandWidth / 2);
}

// A choice's width: up to the next choice to its right on the same line,
// else to the edge.
int ChoiceWidth(const TVrSprite& sprite, std::int32_t record, int bandWidth) {
    const tagDRAWTEXTINFO& own = sprite.DrawingRecord(record);
    int right = bandWidth;
    // Goes through all records from kChoiceRecord on, not just those with a caption, so an unused
    // neighbour still limits the width.
    for (std::int32_t i = kChoiceRecord; i < TVrSprite::kDrawTextInfoSize; ++i) {
        const tagDRAWTEXTINFO& other = sprite.DrawingRecord(i);
        if (other.Top == own.Top && other.Left > own.Left) right = std::min(right, other.Left);
    }
    // Left 20 with a neighbour at 220 gives 220 - 20 - 8 = 192. The floor of 1 keeps the width
    // positive for a record at or past the edge.
    return std::max(right - own.Left - kChoiceGap, 1);
}

QFont RecordFont(const TVrSprite& sprite, std::int32_t record, const QString& language) {
    return LanguageFont(TextFont(sprite.DrawingRecord(record)), language);
}

}  // namespace

ShownLines FitBandMessage(const TVrSprite& sprite, int bandWidth, const TranslatedMessage& message,
                          const QString& language, bool& cut) {
    ShownLines shown;
    shown.Language = language;
    AddOneLine(shown, message.Speaker, RecordFont(sprite, kMessageRecord, language),
               BandWidth(sprite, kMessageRecord, bandWidth), cut);
    // The speaker has the record before this one. The whole text is fitted with this record's font
    // and width, whatever the records after it hold.
    const std::int32_t first = kMessageRecord + 1;
    AddFitted(shown,
              FitText(message.Paragraphs, RecordFont(sprite, first, language), BandWidth(sprite, first, bandWidth),
                      kBandLines, LanguageUsesSpaces(language)),
              cut);
    return shown;
}

ShownLines FitWindowMessage(const TranslatedMessage& message, const QString& language, bool& cut) {
    ShownLines shown;
    shown.Language = language;
    const QFont font = LanguageFont(TFormMsg::LabelFont(), language);
    AddOneLine(shown, message.Speaker, font, TFormMsg::kSpeakerWidth, cut);
    const bool spaces = LanguageUsesSpaces(language);
    AddFitted(shown, FitText(message.Paragraphs, font, TFormMsg::kLineWidth, kWindowTextLines, spaces), cut);
    return shown;
}

ShownLines FitBandChoices(const TVrSprite& sprite, int bandWidth, const QStringList& captions, const QString& language,
                          bool& cut) {
    ShownLines shown;
    shown.Language = language;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const std::int32_t record = kChoiceRecord + static_cast<std::int32_t>(i);
        // Each caption is fitted on its own, so choices side by side can end up with different
        // pixel sizes.
        AddOneLine(shown, captions[i], RecordFont(sprite, record, language), ChoiceWidth(sprite, record, bandWidth),
                   cut);
    }
    return shown;
}

ShownLines FitWindowChoices(const QStringList& captions, const QString& language, bool& cut) {
    ShownLines shown;
    shown.Language = language;
    const QFont font = LanguageFont(TFormMsg::LabelFont(), language);
    for (const QString& caption : captions) AddOneLine(shown, caption, font, TFormMsg::kLineWidth, cut);
    return shown;
}

ShownLines FitPointName(const QString& name, const QString& language, bool& cut) {
    ShownLines shown;
    shown.Language = language;
    AddOneLine(shown, name, LanguageFont(TFormMsg::LabelFont(), language), kPointNameWidth, cut);
    return shown;
}

std::vector<QFont> WindowFonts(const ShownLines& lines) {
    std::vector<QFont> fonts;
    for (const int pixels : lines.PixelSizes) {
        // Starts from the same label font and language as the fitting, so that each line is drawn
        // in the font it was measured with.
        fonts.push_back(LanguageFont(TFormMsg::LabelFont(), lines.Language, pixels));
    }
    return fonts;
}

}  // namespace vr::ui
