#pragma once
// The transcript of a headless run: one event a line, UTF-8, in the order
// the events happen. Game text arrives in Shift_JIS and is converted; a line
// feed inside a text is written as "\n".

#include "common/system/message_box.h"
#include "engine/script/core/play_observer.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace vr {
struct FlagState;
}

namespace vrtool {

class Transcript final : public vr::PlayObserver {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}

    void SectionStarted(const std::string& name) override;
    void MessageShown(const vr::StringList& lines) override;
    void ChoicesOffered(std::int32_t mode, const vr::StringList& captions) override;
    void MessageTranslated(const vr::StringList& original, const std::vector<std::string>& shown) override;
    void ChoicesTranslated(std::int32_t mode, const vr::StringList& original,
                           const std::vector<std::string>& shown) override;
    void PointNameTranslated(const std::string& original, const std::string& shown) override;
    void MusicStarted(const std::string& file, bool loop) override;
    void MusicStopped() override;
    void WaveStarted(std::int32_t kind, const std::string& file, bool loop, bool wait) override;
    void WaveStopped() override;
    void Warning(const std::string& file, std::int32_t line, const std::string& text) override;
    void MovieStarted(const std::string& file, int width, int height) override;
    void MovieEnded() override;
    void MovieStopped() override;
    void MovieFailed(const std::string& reason) override;
    void PointsArmed(bool image, std::size_t rectangles) override;
    void PointsDisarmed() override;
    void PointHovered(const std::string& name) override;
    void TextRevealed() override;
    void BacklogOpened(std::size_t count) override;
    void BacklogClosed() override;
    void BacklogAt(std::size_t number, const vr::StringList& lines) override;
    void AutoAdvanceSwitched(bool on) override;
    void SkipStoppedUnread() override;
    void TextHooked(const std::string& utf8) override;
    void TimeWindowShown(std::int32_t seconds) override;
    void TimeWindowHidden() override;
    void TimeWindowRanOut() override;
    void HPGaugeChanged(std::int32_t marks) override;
    void TargetMarked(std::int32_t x, std::int32_t y) override;
    void VolumeChanged(const std::string& group, int percent, bool muted) override;
    void ScreenshotSaved(const std::string& file) override;
    void ScreenshotFailed(const std::string& reason) override;
    void FullScreenChanged(bool on) override;
    void Autosaved(std::int32_t number) override;
    void QuickSaved() override;
    void QuickLoaded() override;
    void Autoloaded(std::int32_t number) override;
    void PadConnected(const std::string& name) override;
    void PadRemoved() override;
    void Highlighted(const std::string& kind, const std::string& what) override;

    // While a translation is shown, "text", "choices" and "hover" lines
    // show the translation; with this, each follows a line of the original,
    // "original text ...", "original choices ...", "original hover ...".
    void ShowOriginal() { original_ = true; }

    // Sound files are written relative to this folder (the game's).
    void SetGameFolder(const std::string& folder) { gameFolder_ = folder; }
    // Screenshots are written relative to this folder (the pictures folder).
    void SetPicturesFolder(const std::string& folder) { picturesFolder_ = folder; }

    void DialogOpened(bool saveMode);
    void MessageBoxOpened(vr::MessageKind kind, const std::string& sjisText);
    void End(const std::string& reason);
    // One "flag N VALUE" line for each flag that is not zero, in flag order.
    void Flags(const vr::FlagState& flags);
    // How many warning lines were written.
    std::int64_t Warnings() const { return warnings_; }

private:
    void Line(const std::string& utf8);
    std::string SoundFile(const std::string& file) const;
    static std::string Relative(const std::string& file, const std::string& folder);
    std::ostream& out_;
    std::string gameFolder_;
    std::string picturesFolder_;
    std::int64_t warnings_ = 0;
    bool original_ = false;
};

// `sjis` as UTF-8 with each line feed written as "\n" (a CR before it dropped).
std::string TranscriptText(const std::string& sjis);
// The same for text already in UTF-8.
std::string TranscriptUtf8(const std::string& utf8);

}  // namespace vrtool
