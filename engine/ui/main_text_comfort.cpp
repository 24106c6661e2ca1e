// The text comforts around the message: character-by-character reveal,
// auto-advance, skipping read text only and the text hook. They act only
// when switched on; with all of them off a message is shown, acknowledged
// and skipped exactly as without them.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "engine/media/wave_length.h"
#include "engine/persist/save_folder.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/text_reveal.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <strings.h>

namespace vr::ui {

namespace {

constexpr const char* kNoSpeaker = "non";

bool IsVoice(std::int32_t kind) { return kind == kWaveMaleVoice || kind == kWaveFemaleVoice; }

}  // namespace

void TFormMain::MessageFirstShown(const StringList& written, const StringList& shown) {
    TextComfortState& c = comfort_;
    ++c.MessageSerial;
    c.VoiceMs = 0;
    const SoundState& sound = Script.Sound;
    const bool voiced = IsVoice(sound.WaveKind) && !sound.VoiceFile.empty();
    if (voiced) c.VoiceMs = WaveLengthMs(sound.VoiceFile).value_or(0);

    BacklogEntry entry;
    if (translation_) {
        // As the translation showed it.
        entry.Speaker = translatedMessage_.Speaker.toStdString();
        for (qsizetype i = 1; i < shownMessage_.Lines.size(); ++i) {
            entry.Lines.push_back(shownMessage_.Lines[i].toStdString());
        }
    } else {
        if (!shown.empty() && strcasecmp(shown[0].c_str(), kNoSpeaker) != 0) entry.Speaker = sjis::ToUtf8(shown[0]);
        for (std::size_t i = 1; i < shown.size(); ++i) entry.Lines.push_back(sjis::ToUtf8(shown[i]));
    }
    if (voiced) {
        entry.Voice = sound.VoiceFile;
        entry.VoiceKind = sound.WaveKind;
    }
    c.Log.Add(std::move(entry));

    // Read marks: a message is known by its script file and the line its
    // wait stands on. Skipping read text only stops at the first new one.
    const std::string script = Script.ScriptFile.filename().string();
    const bool unread = !c.Read.Marked(script, Script.CurrentLine);
    c.Read.Mark(script, Script.CurrentLine);
    if (Skipping && (c.Settings.SkipReadOnly || c.SkipReadHeld) && unread) {
        SetSkipMode(false);
        if (Script.Observer) Script.Observer->SkipStoppedUnread();
    }

    // Skipping shows each message whole.
    const StringList& lines = Script.MessageLines;
    c.RevealTotal = RevealChars(lines);
    if (translation_) {
        c.RevealTotal = 0;
        for (qsizetype i = 1; i < shownMessage_.Lines.size(); ++i) {
            c.RevealTotal += static_cast<std::size_t>(shownMessage_.Lines[i].size());
        }
    }
    c.Revealing = c.Settings.TextSpeed > 0 && !Skipping && c.RevealTotal > 1;
    c.RevealStart = Clock().Now();
    c.RevealShown = c.Revealing ? CharsAfter(0, c.Settings.TextSpeed, c.RevealTotal) : c.RevealTotal;

    if (c.Hook) HookMessage(written);
}

void TFormMain::StepTextComforts() {
    TextComfortState& c = comfort_;
    if (c.Revealing) {
        if (!Script.WaitForClick || !MsgWindow.FTextShown) {
            c.Revealing = false;
        } else {
            const std::size_t shown = CharsAfter(Clock().Now() - c.RevealStart, c.Settings.TextSpeed, c.RevealTotal);
            if (shown != c.RevealShown) {
                c.RevealShown = shown;
                c.Revealing = shown < c.RevealTotal;
                ShowMessage();
                if (!c.Revealing && Script.Observer) Script.Observer->TextRevealed();
            }
        }
    }
    StepAutoAdvance();
}

void TFormMain::PlayerAdvance() {
    if (comfort_.BacklogOpen) return;
    if (comfort_.Revealing && Script.WaitForClick) {
        // The first click shows the rest of the message; the next goes on.
        comfort_.Revealing = false;
        comfort_.RevealShown = comfort_.RevealTotal;
        ShowMessage();
        if (Script.Observer) Script.Observer->TextRevealed();
        return;
    }
    Advance();
}

bool TFormMain::AutoAdvanceWaits() const {
    const TextComfortState& c = comfort_;
    // Only a message on screen, whole, that waits for a click alone: never
    // choices, a dialog, click points, a movie or skipping.
    return c.Auto && Script.WaitForClick && MsgWindow.FTextShown && !c.Revealing && !Skipping && ChoiceIdle &&
           Script.Choices.SelectMode == kSelectNone && !Script.ClickPoints.ClickSensitive &&
           Script.Requests.AviRequest == kNoRequest && InputEnabled && !c.BacklogOpen && gameLoop_->Enabled();
}

void TFormMain::StepAutoAdvance() {
    TextComfortState& c = comfort_;
    if (!AutoAdvanceWaits()) return;
    const std::uint32_t now = Clock().Now();
    if (c.AutoFor != c.MessageSerial) {
        // A delay for reading the text, and for the voice to end.
        c.AutoFor = c.MessageSerial;
        c.AutoFrom = now;
        const std::uint64_t reading = static_cast<std::uint64_t>(c.RevealTotal) * c.Settings.AutoSpeed;
        std::uint64_t delay = std::max<std::uint64_t>(reading, kAutoMinMs);
        if (c.VoiceMs > 0) delay = std::max<std::uint64_t>(delay, std::uint64_t{c.VoiceMs} + kAutoVoicePauseMs);
        c.AutoDelay = static_cast<std::uint32_t>(std::min<std::uint64_t>(delay, UINT32_MAX / 2));
        return;
    }
    if (now - c.AutoFrom >= c.AutoDelay) Advance();
}

void TFormMain::SetAutoAdvance(bool on) {
    if (comfort_.Auto == on) return;
    comfort_.Auto = on;
    // A message already on screen is timed from now.
    comfort_.AutoFor = 0;
    SetMenuChecked("AutoAdvance", on);
    if (Script.Observer) Script.Observer->AutoAdvanceSwitched(on);
}

void TFormMain::SetTextSpeed(std::int32_t msPerChar) {
    comfort_.Settings.TextSpeed = std::clamp(msPerChar, 0, kTextSpeedMax);
    CheckTextComfortItems();
}

void TFormMain::SetAutoSpeed(std::int32_t msPerChar) {
    comfort_.Settings.AutoSpeed = std::clamp(msPerChar, 1, kAutoSpeedMax);
    comfort_.AutoFor = 0;
    CheckTextComfortItems();
}

void TFormMain::SetSkipReadOnly(bool on) {
    comfort_.Settings.SkipReadOnly = on;
    CheckTextComfortItems();
}

void TFormMain::SetTextHook(bool on) {
    comfort_.Hook = on;
    SetMenuChecked("TextHook", on);
}

void TFormMain::HookMessage(const StringList& written) {
    // The message as written (not cut to the window's width), the speaker
    // in 【】 before it.
    std::string text;
    if (translation_) {
        // The translation as it reads, before it was fitted to the screen.
        if (!translatedMessage_.Speaker.isEmpty()) text = "【" + translatedMessage_.Speaker.toStdString() + "】";
        text += translatedMessage_.Paragraphs.join('\n').toStdString();
    } else {
        if (!written.empty() && strcasecmp(written[0].c_str(), kNoSpeaker) != 0) {
            text = "【" + sjis::ToUtf8(written[0]) + "】";
        }
        for (std::size_t i = 1; i < written.size() && !written[i].empty(); ++i) {
            if (i > 1) text += '\n';
            text += sjis::ToUtf8(written[i]);
        }
    }
    if (options_.TextHookOut) options_.TextHookOut(text + '\n');
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(text));
    if (Script.Observer) Script.Observer->TextHooked(text);
}

void TFormMain::LoadReadMarks() {
    // Without a configuration the game has no folder of its own to keep them in.
    comfort_.ReadLoaded = false;
    if (configMissing_) return;
    const auto file = persist::SaveFolder(Script.GameConfig.AppName) / persist::kReadMarksFile;
    comfort_.ReadLoaded = comfort_.Read.Load(file);
    if (!comfort_.ReadLoaded) Report("cannot read the read marks in " + file.string());
}

void TFormMain::SaveReadMarks() {
    if (comfort_.ReadLoaded && !comfort_.Read.Save()) Report("cannot write the read marks");
}

}  // namespace vr::ui
