/*
 * Writes the events of a run as lines of text, each opened by a keyword and sent out through Line.
 * Text of the game arrives as Shift-JIS and is converted, while translations arrive as UTF-8; both
 * have their line breaks replaced, so that one event stays on one line. File names are cut down to
 * the game or pictures folder, which must be set before the first such event. The original wording
 * is added only when original_ is on, and warnings are counted as they are written.
 */
#include "tools/vrtool/run/transcript.h"

#include "common/platform/sjis.h"
#include "engine/script/core/flag_state.h"
#include "engine/script/core/sound_state.h"

#include <filesystem>

namespace vrtool {

namespace {

const char* KindName(vr::MessageKind kind) {
    switch (kind) {
        case vr::MessageKind::Error: return "error";
        case vr::MessageKind::Information: return "info";
        case vr::MessageKind::Warning: return "warning";
        case vr::MessageKind::Confirmation: return "confirm";
    }
    // Reached only by a value outside the four kinds; without a default in the switch, a compiler
    // can point out a kind that has no case.
    return "error";
}

const char* WaveKindName(std::int32_t kind) {
    switch (kind) {
        case vr::kWaveMusic: return "music";
        case vr::kWaveEffect: return "effect";
        case vr::kWaveMaleVoice: return "male";
        case vr::kWaveFemaleVoice: return "female";
        default: return "none";
    }
}

}  // namespace

// Conversion comes first because the second byte of a Shift-JIS character can equal an ASCII one
// such as '|'; in UTF-8 that cannot happen.
std::string TranscriptText(const std::string& sjis) { return TranscriptUtf8(vr::sjis::ToUtf8(sjis)); }

std::string TranscriptUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // A CR LF pair counts as one break: the CR is dropped here and the LF then writes the two
        // characters \n. A CR on its own is a break too.
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

void Transcript::Line(const std::string& utf8) {
    out_ << utf8 << '\n';
    // Flushed line by line, so that a run that hangs or dies still leaves everything up to that
    // point.
    out_.flush();
}

void Transcript::SectionStarted(const std::string& name) { Line("section " + TranscriptText(name)); }

namespace {

// Puts '|' between the items only: "A" and "B" give "A|B", and an empty list gives an empty
// string.
std::string JoinedSjis(const vr::StringList& sjis) {
    std::string line;
    for (std::size_t i = 0; i < sjis.size(); ++i) line += (i > 0 ? "|" : "") + TranscriptText(sjis[i]);
    return line;
}

std::string JoinedUtf8(const std::vector<std::string>& utf8) {
    std::string line;
    for (std::size_t i = 0; i < utf8.size(); ++i) line += (i > 0 ? "|" : "") + TranscriptUtf8(utf8[i]);
    return line;
}

}  // namespace

void Transcript::MessageShown(const vr::StringList& lines) { Line("text " + JoinedSjis(lines)); }

void Transcript::MessageTranslated(const vr::StringList& original, const std::vector<std::string>& shown) {
    // The original goes first under its own keyword, so the "text" line keeps its form whether or
    // not originals are shown.
    if (original_) Line("original text " + JoinedSjis(original));
    Line("text " + JoinedUtf8(shown));
}

void Transcript::ChoicesOffered(std::int32_t mode, const vr::StringList& captions) {
    // The first '|' belongs to the list: mode 1 with "Yes" and "No" gives "choices 1|Yes|No", with
    // no captions just "choices 1".
    Line("choices " + std::to_string(mode) + (captions.empty() ? "" : "|" + JoinedSjis(captions)));
}

void Transcript::ChoicesTranslated(std::int32_t mode, const vr::StringList& original,
                                   const std::vector<std::string>& shown) {
    if (original_) {
        Line("original choices " + std::to_string(mode) + (original.empty() ? "" : "|" + JoinedSjis(original)));
    }
    Line("choices " + std::to_string(mode) + (shown.empty() ? "" : "|" + JoinedUtf8(shown)));
}

std::string Transcript::SoundFile(const std::string& file) const { return Relative(file, gameFolder_); }

// Works on the text of the paths alone, without looking at the disk, so links are not followed and
// the file need not exist. With the folder "/g/game", "/g/game/snd/a.ogg" becomes "snd/a.ogg"; a
// file beside the folder comes out with a leading "..".
std::string Transcript::Relative(const std::string& file, const std::string& folder) {
    const std::filesystem::path path(file);
    if (folder.empty()) return path.generic_string();
    std::filesystem::path base(folder);
    // A folder ending in '/' has an empty last element; it is dropped so that "/g/game/" and
    // "/g/game" act alike.
    if (!base.has_filename()) base = base.parent_path();
    const std::filesystem::path relative = path.lexically_relative(base);
    // The result is empty when no relative path can be formed, as between an absolute and a
    // relative one; the path is then written whole.
    return relative.empty() ? path.generic_string() : relative.generic_string();
}

void Transcript::MusicStarted(const std::string& file, bool loop) {
    Line("bgm " + SoundFile(file) + (loop ? " loop" : ""));
}

void Transcript::MusicStopped() { Line("bgm stop"); }

void Transcript::WaveStarted(std::int32_t kind, const std::string& file, bool loop, bool wait) {
    // Looping wins: a wave that both loops and is waited for is marked " loop" only.
    Line(std::string("wave ") + WaveKindName(kind) + " " + SoundFile(file) + (loop ? " loop" : wait ? " wait" : ""));
}

void Transcript::WaveStopped() { Line("wave stop"); }

void Transcript::Warning(const std::string& file, std::int32_t line, const std::string& text) {
    std::string where = file;
    if (!where.empty() && line > 0) where += ':' + std::to_string(line);
    Line("warning " + (where.empty() ? std::string() : where + ": ") + text);
    // RunPlay reads this count at the end: with --strict, anything above 0 becomes the exit status
    // kRunWarned.
    ++warnings_;
}

void Transcript::MovieStarted(const std::string& file, int width, int height) {
    Line("movie " + SoundFile(file) + " " + std::to_string(width) + "x" + std::to_string(height));
}

void Transcript::MovieEnded() { Line("movie end"); }

void Transcript::MovieStopped() { Line("movie stopped"); }

void Transcript::MovieFailed(const std::string& reason) { Line("movie failed " + reason); }

// "points armed N" with N rectangles, "points armed image" for the
// colour-keyed image.
void Transcript::PointsArmed(bool image, std::size_t rectangles) {
    // For an image the rectangle count is ignored.
    Line("points armed " + (image ? std::string("image") : std::to_string(rectangles)));
}

void Transcript::PointsDisarmed() { Line("points disarmed"); }

// "hover NAME", or a bare "hover" once no name is shown any more.
void Transcript::PointHovered(const std::string& name) {
    Line(name.empty() ? std::string("hover") : "hover " + TranscriptText(name));
}

void Transcript::PointNameTranslated(const std::string& original, const std::string& shown) {
    // Each of the two names is tested for itself, so either line can be the bare form while the
    // other carries a name.
    if (original_) {
        Line(original.empty() ? std::string("original hover") : "original hover " + TranscriptText(original));
    }
    Line(shown.empty() ? std::string("hover") : "hover " + TranscriptUtf8(shown));
}

void Transcript::TextRevealed() { Line("text complete"); }

void Transcript::BacklogOpened(std::size_t count) { Line("backlog open " + std::to_string(count)); }

void Transcript::BacklogClosed() { Line("backlog close"); }

// "backlog at N|SPEAKER|LINE|...": message N at the backlog's foot.
void Transcript::BacklogAt(std::size_t number, const vr::StringList& lines) {
    std::string line = "backlog at " + std::to_string(number);
    // These lines are taken as UTF-8 already, unlike the StringList of MessageShown, and each
    // brings its own '|' in front: message 7 with "Ann" and "Hi" gives "backlog at 7|Ann|Hi".
    for (const std::string& text : lines) line += '|' + TranscriptUtf8(text);
    Line(line);
}

void Transcript::AutoAdvanceSwitched(bool on) { Line(on ? "auto on" : "auto off"); }

void Transcript::SkipStoppedUnread() { Line("skip stop unread"); }

void Transcript::TextHooked(const std::string& utf8) {
    std::string line = "hook ";
    for (char c : utf8) line += c == '\n' ? std::string("\\n") : std::string(1, c);
    Line(line);
}

// "timewnd show SECONDS" when the time window comes up or is given a value,
// "timewnd end" when its count runs out, "timewnd hide".
void Transcript::TimeWindowShown(std::int32_t seconds) { Line("timewnd show " + std::to_string(seconds)); }

void Transcript::TimeWindowHidden() { Line("timewnd hide"); }

void Transcript::TimeWindowRanOut() { Line("timewnd end"); }

// "hp N": the gauge shows N marks now.
void Transcript::HPGaugeChanged(std::int32_t marks) { Line("hp " + std::to_string(marks)); }

// "target X Y": a target mark is up, after its rings.
void Transcript::TargetMarked(std::int32_t x, std::int32_t y) {
    Line("target " + std::to_string(x) + " " + std::to_string(y));
}

// "volume GROUP PERCENT", with " muted" while the group is muted.
void Transcript::VolumeChanged(const std::string& group, int percent, bool muted) {
    Line("volume " + group + " " + std::to_string(percent) + (muted ? " muted" : ""));
}

// Measured from the pictures folder because a temporary home has a different name in each run,
// which would otherwise show up in the transcript.
void Transcript::ScreenshotSaved(const std::string& file) { Line("screenshot " + Relative(file, picturesFolder_)); }

void Transcript::ScreenshotFailed(const std::string& reason) { Line("screenshot failed " + reason); }

void Transcript::FullScreenChanged(bool on) { Line(on ? "fullscreen on" : "fullscreen off"); }

void Transcript::Autosaved(std::int32_t number) { Line("autosave " + std::to_string(number)); }

void Transcript::QuickSaved() { Line("quicksave"); }

void Transcript::QuickLoaded() { Line("quickload"); }

void Transcript::Autoloaded(std::int32_t number) { Line("autoload " + std::to_string(number)); }

void Transcript::PadConnected(const std::string& name) { Line("pad connected " + name); }

void Transcript::PadRemoved() { Line("pad removed"); }

void Transcript::Highlighted(const std::string& kind, const std::string& what) {
    Line("highlight " + kind + " " + what);
}

void Transcript::DialogOpened(bool saveMode) { Line(saveMode ? "dialog save" : "dialog load"); }

void Transcript::MessageBoxOpened(vr::MessageKind kind, const std::string& sjisText) {
    Line(std::string("msgbox ") + KindName(kind) + "|" + TranscriptText(sjisText));
}

void Transcript::End(const std::string& reason) { Line("end " + reason); }

// Lists the flags in rising order under one running number. With 100 flags to a group, for
// example, flag 5 of group 2 would be written as 205.
void Transcript::Flags(const vr::FlagState& flags) {
    for (int group = 0; group < vr::kFlagGroups; ++group) {
        for (int n = 0; n < vr::kFlagsPerGroup; ++n) {
            const std::int32_t value = flags.FlagTable[group][n];
            // Zero flags are left out, so a number missing from the list means the value 0.
            if (value != 0)
                Line("flag " + std::to_string(group * vr::kFlagsPerGroup + n) + " " + std::to_string(value));
        }
    }
}

}  // namespace vrtool
