#pragma once
// Fonts for the text attribute records. Games name the Japanese faces of
// Windows ("ＭＳ ゴシック" and its kin); these are mapped to the IPA faces
// through Qt's font substitution, with fontconfig's choice for Japanese text
// behind every face, so a missing font still draws Japanese glyphs.
//
// Qt Gui must be running (a QGuiApplication) before a font is made.

#include "engine/render/tagDRAWTEXTINFO.h"

#include <QFont>
#include <QString>

#include <cstdint>

namespace vr {

// The face a record without one uses (Shift_JIS "ＭＳ ゴシック").
inline constexpr const char* kDefaultFontName = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";
// The size a record of size 0 uses, in points.
inline constexpr std::int32_t kDefaultFontSize = 12;
// Sizes are capped here (pixels): no screen needs more, and the glyph cache
// of an absurd size would take the machine's memory.
inline constexpr int kMaxTextPixels = 1024;

// Faces without a bold weight (the IPA faces among them) are drawn bold by
// thickening each glyph. Below this size (pixels) that runs Latin letters
// into each other and fills their small openings ("Tea" reads "Tsa"), the
// more so as smoothed edges are copied whole through the key colour; so bold
// text that small is drawn at the regular weight, unsmoothed, when the face
// has no bold of its own.
inline constexpr int kSyntheticBoldMinPixels = 20;

// Starts reading fontconfig's configuration and its list of fonts on a
// thread of its own, so that a program starting up finds them read when
// it first draws text. Needs no QGuiApplication. Should fontconfig be asked
// before that thread is done, it reads them for the asker as well (its
// set-up is safe from any thread), so nothing waits for the thread.
void StartReadingFontConfiguration();

// Registers the Windows face names with QFont::insertSubstitutions. Runs
// once per process; TextFont calls it.
void InstallFontSubstitutes();

// The family fontconfig picks for Japanese text (":lang=ja"), or an empty
// string when it has none.
const QString& JapaneseDefaultFamily();

// A size in points as pixels on the 96-dpi screen the games were made for
// (12 points are 16 pixels). A negative size is a height in pixels; 0 is
// the default size. At least 1, at most kMaxTextPixels.
int TextPixelSize(std::int32_t fontSize);

// The font of a record: its face (the default when empty), size, bold and
// italic; bold as kSyntheticBoldMinPixels allows.
QFont TextFont(const tagDRAWTEXTINFO& info);

// The family fontconfig picks for text in `language` (a PO "Language":
// "en", "ru", "ko", "zh_CN", "zh_TW"...), or an empty string when it has
// none. Asked once per language.
QString LanguageFamily(const QString& language);

// `font` for text in `language`: the language's family first, the font's
// own behind it for what that one lacks; `pixelSize` when above 0.
QFont LanguageFont(const QFont& font, const QString& language, int pixelSize = 0);

}  // namespace vr
