#pragma once
// What a watcher of a running game is told as it plays: each section that
// starts (by the interpreter), each message put on screen and each set of
// choices offered (by the window that shows them, when it shows them), and
// what is heard and seen besides: music and the wave channel starting and
// stopping, movies starting, ending, stopped or failing, click points, the
// battle displays, and the warnings about what the game names but does not
// have; and what the player's own tools change.
// The headless runner writes these as its transcript; the player itself
// installs no watcher.

#include "common/platform/string_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vr {

class PlayObserver {
public:
    virtual ~PlayObserver() = default;
    // A section starts running; `name` is the name it was looked up by.
    virtual void SectionStarted(const std::string& name) = 0;
    // A click wait with text: the header line, then the message lines as
    // written (Shift_JIS, before wrapping).
    virtual void MessageShown(const StringList& lines) = 0;
    // Choices are on offer: `mode` 1 (panel), 2 (timed panel) or 3 (choice
    // window), with the captions shown.
    virtual void ChoicesOffered(std::int32_t mode, const StringList& captions) = 0;

    // With a translation chosen, these come in place of MessageShown,
    // ChoicesOffered and PointHovered: the original as those give it, and
    // what the translation shows in its place (UTF-8): the speaker ("non"
    // for none) and the lines on screen; the captions; the name.
    virtual void MessageTranslated(const StringList& original, const std::vector<std::string>& /*shown*/) {
        MessageShown(original);
    }
    virtual void ChoicesTranslated(std::int32_t mode, const StringList& original,
                                   const std::vector<std::string>& /*shown*/) {
        ChoicesOffered(mode, original);
    }
    virtual void PointNameTranslated(const std::string& original, const std::string& /*shown*/) {
        PointHovered(original);
    }

    // Music starts playing `file` (a real file path), repeating when `loop`.
    virtual void MusicStarted(const std::string& /*file*/, bool /*loop*/) {}
    // Music that was playing stops.
    virtual void MusicStopped() {}
    // The wave channel is asked to play `file` (a real file path); `kind`
    // is the WaveKind (sound_state.h).
    virtual void WaveStarted(std::int32_t /*kind*/, const std::string& /*file*/, bool /*loop*/, bool /*wait*/) {}
    // The wave channel is asked to stop.
    virtual void WaveStopped() {}

    // Something the game names is missing or not understood; play goes on.
    // `file` is relative to the game folder, "/" separated; `line` is 1-based,
    // 0 when the warning is about the whole file. All text is UTF-8.
    virtual void Warning(const std::string& /*file*/, std::int32_t /*line*/, const std::string& /*text*/) {}
    // A movie starts: `file` (a real file path), its own size.
    virtual void MovieStarted(const std::string& /*file*/, int /*width*/, int /*height*/) {}
    // The movie played to its end.
    virtual void MovieEnded() {}
    // The movie was stopped before its end (a click, "avistop", a new game).
    virtual void MovieStopped() {}
    // The movie file could not be played; `reason` is the decoder's.
    virtual void MovieFailed(const std::string& /*reason*/) {}
    // Click points are armed: `rectangles` areas, or the colour-keyed image
    // when `image`.
    virtual void PointsArmed(bool /*image*/, std::size_t /*rectangles*/) {}
    virtual void PointsDisarmed() {}
    // The click point name shown under the mouse changes; empty: none shown.
    virtual void PointHovered(const std::string& /*name*/) {}

    // The player's text comforts (none of them reported while they are off):
    // a message revealed character by character is now whole.
    virtual void TextRevealed() {}
    // The backlog opens holding `count` messages, or closes.
    virtual void BacklogOpened(std::size_t /*count*/) {}
    virtual void BacklogClosed() {}
    // The backlog shows message `number` (from 1, the oldest held) at its
    // foot: the speaker ("non" for none) and the lines as they were shown
    // (UTF-8, translated when they were shown translated).
    virtual void BacklogAt(std::size_t /*number*/, const StringList& /*lines*/) {}
    // Auto-advance is switched on or off.
    virtual void AutoAdvanceSwitched(bool /*on*/) {}
    // Skipping stopped at a message never shown before.
    virtual void SkipStoppedUnread() {}
    // The text hook gave out a message (UTF-8, lines joined by line feeds).
    virtual void TextHooked(const std::string& /*utf8*/) {}

    // The time window comes up with `seconds` (below 0: its no-time
    // picture), or is given that value while it is up.
    virtual void TimeWindowShown(std::int32_t /*seconds*/) {}
    virtual void TimeWindowHidden() {}
    // Its count ran out: the no-time picture replaced the 0.
    virtual void TimeWindowRanOut() {}
    // The HP gauge now shows `marks` marks (0..7).
    virtual void HPGaugeChanged(std::int32_t /*marks*/) {}
    // A target mark went up at (x, y), its top-left corner, after its rings.
    virtual void TargetMarked(std::int32_t /*x*/, std::int32_t /*y*/) {}

    // The player's own tools, which no script sees. A volume changed:
    // `group` "music", "effects" or "voices", its level in percent and
    // whether it is muted.
    virtual void VolumeChanged(const std::string& /*group*/, int /*percent*/, bool /*muted*/) {}
    // A screenshot was written to `file` (a real file path), or could not be.
    virtual void ScreenshotSaved(const std::string& /*file*/) {}
    virtual void ScreenshotFailed(const std::string& /*reason*/) {}
    // The window went full screen or back.
    virtual void FullScreenChanged(bool /*on*/) {}
    // The player's own saves: an autosave into its file `number` (1..3) was
    // handed to the writer; the quick save was stored; the quick save or
    // autosave `number` (1 the newest) was loaded.
    virtual void Autosaved(std::int32_t /*number*/) {}
    virtual void QuickSaved() {}
    virtual void QuickLoaded() {}
    virtual void Autoloaded(std::int32_t /*number*/) {}

    // Game controllers: a pad is plugged in (its name) or pulled out.
    virtual void PadConnected(const std::string& /*name*/) {}
    virtual void PadRemoved() {}
    // The controller's highlight moved to `what` (UTF-8): `kind` is
    // "choice" (its number), "point" (its name, or "(X, Y)"), "slot" (its
    // number), "button" (a dialog's or a message box's button, its caption)
    // or "item" (the pop-up menu's item, its caption).
    virtual void Highlighted(const std::string& /*kind*/, const std::string& /*what*/) {}
};

}  // namespace vr
