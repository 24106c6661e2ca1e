#pragma once
// Where translated text goes and how it is fitted there: the places and
// fonts the originals use (the text attribute records of the message band
// and its choices, the labels of the message window), with the family of
// the translation's language first, each text broken and shrunk to the
// lines its place has (text_fit.h). The player draws what these give;
// "vrtool tr check" asks them whether a translation fits.

#include "engine/render/message_text.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vr {
class TVrSprite;
}

namespace vr::ui {

// The message band's lines below the speaker, above the choices.
inline constexpr int kBandLines = 4;
// The message window's labels below the speaker.
inline constexpr int kWindowTextLines = 4;

struct TranslatedMessage {
    QString Speaker;         // empty: none
    QStringList Paragraphs;  // the text, each starting a line of its own
};

// Each sets `cut` when something had to be cut with an ellipsis.
ShownLines FitBandMessage(const TVrSprite& sprite, int bandWidth, const TranslatedMessage& message,
                          const QString& language, bool& cut);
ShownLines FitWindowMessage(const TranslatedMessage& message, const QString& language, bool& cut);
// Choices: caption k in record kChoiceRecord + k, one line each.
ShownLines FitBandChoices(const TVrSprite& sprite, int bandWidth, const QStringList& captions, const QString& language,
                          bool& cut);
ShownLines FitWindowChoices(const QStringList& captions, const QString& language, bool& cut);
// A click point's name in the message window.
ShownLines FitPointName(const QString& name, const QString& language, bool& cut);

// The label fonts of a ShownLines fitted for the message window.
std::vector<QFont> WindowFonts(const ShownLines& lines);

}  // namespace vr::ui
