// The real audio output on SDL's disk driver, which writes every sample it
// would send to a sound card into a file: waves in the forms games ship,
// looping, stopping, MIDI through FluidSynth with the default soundfont,
// its position, seeking and looping, damaged files and a missing device.

#include "common/system/debug_log.h"
#include "engine/media/midi_timeline.h"
#include "engine/media/sdl_audio.h"
#include "games/demo/sound_files.h"
#include "tests/support/disk_audio.h"
#include "tests/support/temp_dir.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using vrtest::kFrameBytes;
using vrtest::SoundingFrames;
using vrtest::WaitFor;
constexpr std::size_t kBufferBytes = 1024 * kFrameBytes;  // one device buffer

std::filesystem::path MidiFile(const char* name) {
    return vrtest::TestData() / "openmsx/usr/share/games/openttd/baseset/openmsx" / name;
}

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        audio = std::make_unique<vr::SdlAudio>();
    }
    void TearDown() override {
        audio.reset();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::string Output() const { return vrtest::ReadFile(dir / "out.raw"); }
    std::size_t OutputSize() const {
        std::error_code ec;
        const auto size = std::filesystem::file_size(dir / "out.raw", ec);
        return ec ? 0 : static_cast<std::size_t>(size);
    }
    // The largest sample (either channel) from byte `from` on.
    static int Peak(const std::string& raw, std::size_t from) {
        int peak = 0;
        for (std::size_t i = from - from % kFrameBytes; i + kFrameBytes <= raw.size(); i += kFrameBytes) {
            std::int16_t s[2];
            std::memcpy(s, raw.data() + i, sizeof s);
            peak = std::max({peak, std::abs(static_cast<int>(s[0])), std::abs(static_cast<int>(s[1]))});
        }
        return peak;
    }
    // Plays `file` to its end and gives the peak of what the device played
    // for it (and the buffers after it).
    int PeakOfWave(const std::string& file) {
        const std::size_t before = OutputSize();
        EXPECT_TRUE(audio->PlayWave(file, vr::WaveMode::Wait, {}));
        const std::size_t after = OutputSize() + 4 * kBufferBytes;
        EXPECT_TRUE(WaitFor([&] { return OutputSize() > after; }));
        return Peak(Output(), before);
    }
    // Plays `file` once to its end: the device played it, not silence.
    void ExpectPlays(const std::filesystem::path& file) {
        SCOPED_TRACE(file.string());
        const std::size_t before = OutputSize();
        ASSERT_TRUE(audio->PlayWave(file.string(), vr::WaveMode::Once, {}));
        ASSERT_TRUE(WaitFor([&] { return !audio->WavePlaying(); }));
        EXPECT_GT(SoundingFrames(Output(), before), 1000u);
    }
    // Stops with `stop` and checks that everything the device played from
    // one buffer after the stop on is silence.
    void ExpectSilentAfter(const std::function<void()>& stop) {
        const std::size_t at = OutputSize();
        stop();
        const std::size_t later = at + 6 * kBufferBytes;
        ASSERT_TRUE(WaitFor([&] { return OutputSize() > later; }));
        EXPECT_EQ(SoundingFrames(Output(), at + 2 * kBufferBytes), 0u);
    }

    vrtest::TempDir dir;
    std::unique_ptr<vr::SdlAudio> audio;
};

std::string ImaAdpcmWave(int blocks) {
    constexpr std::uint16_t kBlockAlign = 256;
    constexpr std::uint32_t kFramesPerBlock = 505;
    std::string data;
    for (int b = 0; b < blocks; ++b) {
        data += std::string("\0\0\0\0", 4);                                           // first sample 0, step index 0
        for (int i = 4; i < kBlockAlign; ++i) data += (i / 8) % 2 ? '\x77' : '\xFF';  // steps up, then down
    }
    demo::WaveFormat format;
    format.tag = demo::kWaveImaAdpcm;
    format.bits = 4;
    format.blockAlign = kBlockAlign;
    format.extra = std::string("\x02\x00\xF9\x01", 4);  // cbSize 2, 505 frames a block
    return demo::Wave(format, data, kFramesPerBlock * static_cast<std::uint32_t>(blocks));
}

// A MIDI file of `notes` notes all struck at its first tick (running
// status: three bytes a note), held one tick: FluidSynth's player sends
// them all within one render, far more than it has voices for.
std::string DenseMidi(int notes) {
    std::string track;
    track += std::string("\x00\x90", 2);
    for (int i = 0; i < notes; ++i) {
        if (i > 0) track += '\0';
        track += static_cast<char>(24 + i % 80);
        track += '\x64';
    }
    track += std::string("\x01\x80\x3C\x00\x00\xFF\x2F\x00", 8);
    auto be32 = [](std::size_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0", 14) + "MTrk" + be32(track.size()) + track;
}

std::string CompandedWave(std::uint16_t tag) {
    demo::WaveFormat format;
    format.tag = tag;
    format.bits = 8;
    format.blockAlign = 1;
    format.rate = 8000;
    std::string data;
    for (int i = 0; i < 2400; ++i) data += (i / 10) % 2 ? '\x10' : '\x90';  // a loud square wave
    return demo::Wave(format, data);
}

}  // namespace

TEST_F(DiskAudio, WavesInEveryCommonFormPlay) {
    const struct {
        const char* name;
        std::string bytes;
    } waves[] = {
        {"pcm8-mono-11025.wav", demo::PcmTone(11025, 1, 8, 440, 200)},
        {"pcm16-stereo-22050.wav", demo::PcmTone(22050, 2, 16, 440, 200)},
        {"mulaw.wav", CompandedWave(demo::kWaveMuLaw)},
        {"alaw.wav", CompandedWave(demo::kWaveALaw)},
        {"ima-adpcm.wav", ImaAdpcmWave(10)},
    };
    for (const auto& w : waves) ExpectPlays(dir.Write(w.name, w.bytes));
}

// A wave nobody here made: ALSA's test voice, 16-bit mono at 48 kHz.
TEST_F(DiskAudio, AlsaTestVoicePlays) {
    const auto file = vrtest::TestData() / "alsa-utils/usr/share/sounds/alsa/Front_Center.wav";
    ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "test data missing: " << file;
    ExpectPlays(file);
}

TEST_F(DiskAudio, WaitReturnsWhenTheWaveHasEndedAndALoopRepeats) {
    const std::string tone = dir.Write("tone.wav", demo::PcmTone(22050, 1, 16, 440, 100)).string();
    int waits = 0;
    ASSERT_TRUE(audio->PlayWave(tone, vr::WaveMode::Wait, [&] { ++waits; }));
    EXPECT_FALSE(audio->WavePlaying());
    EXPECT_GT(waits, 0);

    const std::size_t before = OutputSize();
    ASSERT_TRUE(audio->PlayWave(tone, vr::WaveMode::Loop, {}));
    // The tone is 4410 device frames long: over three times that, it repeated.
    ASSERT_TRUE(WaitFor([&] { return SoundingFrames(Output(), before) > 3 * 4410; }));
    EXPECT_TRUE(audio->WavePlaying());
    ExpectSilentAfter([&] { audio->StopWave(); });
    EXPECT_FALSE(audio->WavePlaying());
}

TEST_F(DiskAudio, ANewWaveStopsTheOld) {
    const std::string low = dir.Write("low.wav", demo::PcmTone(22050, 1, 16, 220, 2000)).string();
    const std::string quiet = dir.Write("quiet.wav", demo::Wave({}, std::string(44100, '\0'))).string();
    ASSERT_TRUE(audio->PlayWave(low, vr::WaveMode::Once, {}));
    ASSERT_TRUE(WaitFor([&] { return SoundingFrames(Output()) > 0; }));
    // The silent wave takes the channel: the tone is gone within a buffer.
    ExpectSilentAfter([&] { ASSERT_TRUE(audio->PlayWave(quiet, vr::WaveMode::Once, {})); });
}

TEST_F(DiskAudio, EachGroupPlaysAtItsOwnVolume) {
    const std::string tone = dir.Write("tone.wav", demo::PcmTone(22050, 1, 16, 440, 300)).string();
    audio->SetVolume(vr::SoundGroup::Voices, 50);
    audio->SetVolume(vr::SoundGroup::Music, 0);
    audio->SetWaveGroup(vr::SoundGroup::Effects);
    const int full = PeakOfWave(tone);
    ASSERT_GT(full, 1000);
    // The same wave as a voice: half as loud; as music (a wave "bgm"): silent.
    audio->SetWaveGroup(vr::SoundGroup::Voices);
    EXPECT_NEAR(PeakOfWave(tone), full / 2, full / 20);
    audio->SetWaveGroup(vr::SoundGroup::Music);
    EXPECT_EQ(PeakOfWave(tone), 0);
    // Out of range levels are clamped.
    audio->SetVolume(vr::SoundGroup::Voices, 250);
    audio->SetWaveGroup(vr::SoundGroup::Voices);
    EXPECT_NEAR(PeakOfWave(tone), full, full / 20);

    // MIDI music follows the music volume while it plays.
    audio->SetVolume(vr::SoundGroup::Music, vr::kFullVolume);
    demo::MidiTrack track;
    track.Note(0, 60, 4 * 480);  // two seconds at the default tempo, looped
    ASSERT_TRUE(audio->OpenMusic(dir.Write("long.mid", track.File(480)).string()));
    const std::size_t before = OutputSize();
    audio->PlayMusic(0, true);
    ASSERT_TRUE(WaitFor([&] { return SoundingFrames(Output(), before) > 44100u / 4; }));
    ExpectSilentAfter([&] { audio->SetVolume(vr::SoundGroup::Music, 0); });
    EXPECT_TRUE(audio->MusicPlaying());
    // A wave of another group still sounds meanwhile.
    audio->SetWaveGroup(vr::SoundGroup::Effects);
    EXPECT_GT(PeakOfWave(tone), 1000);
}

TEST_F(DiskAudio, MidiPlaysWithThePositionOfTheSamplesRendered) {
    const std::string file = MidiFile("tttheme2.mid").string();
    const auto timeline = vr::MidiTimeline::Read([&] {
        static std::string b;
        b = vrtest::ReadFile(file);
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
    }());
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(audio->OpenMusic(file));
    EXPECT_EQ(audio->MusicLength(), timeline->LengthMs());
    audio->PlayMusic(0, false);
    EXPECT_TRUE(audio->MusicPlaying());
    // The soundfont loads on a thread of its own; the music starts when it has.
    ASSERT_TRUE(WaitFor([&] { return audio->MusicPosition() > 0; }));
    const std::int64_t startedAt = audio->MusicPosition();
    const std::size_t before = OutputSize();
    // The file opens with two seconds of silence.
    ASSERT_TRUE(WaitFor([&] { return audio->MusicPosition() >= 3000; }));
    EXPECT_TRUE(audio->MusicPlaying());
    // The position counts what the device took: at most a few buffers more
    // than the file holds since the start.
    const std::int64_t position = audio->MusicPosition();
    const auto playedMs = static_cast<std::int64_t>((OutputSize() - before) / kFrameBytes * 1000 / 44100);
    EXPECT_NEAR(static_cast<double>(position - startedAt), static_cast<double>(playedMs), 150.0);
    EXPECT_GT(SoundingFrames(Output(), before), 44100u / 2);
    ExpectSilentAfter([&] { audio->CloseMusic(); });
    EXPECT_FALSE(audio->MusicOpen());
    EXPECT_EQ(audio->MusicPosition(), 0);
}

TEST_F(DiskAudio, MidiResumesFromAPositionAndLoops) {
    ASSERT_TRUE(audio->OpenMusic(MidiFile("tttheme2.mid").string()));
    audio->PlayMusic(20000, false);
    EXPECT_GE(audio->MusicPosition(), 20000);
    const std::size_t before = OutputSize();
    ASSERT_TRUE(WaitFor([&] { return audio->MusicPosition() >= 21000; }));
    EXPECT_GT(SoundingFrames(Output(), before), 0u);

    // A short tune (one 240 ms note) played with loop starts again at its end.
    demo::MidiTrack track;
    track.Note(0, 72, 230);
    const std::string tune = dir.Write("tune.mid", track.File(480)).string();
    ASSERT_TRUE(audio->OpenMusic(tune));
    EXPECT_EQ(audio->MusicLength(), 240);
    audio->PlayMusic(0, true);
    std::int64_t last = 0;
    bool wrapped = false;
    ASSERT_TRUE(WaitFor([&] {
        const std::int64_t now = audio->MusicPosition();
        wrapped = wrapped || now < last;
        last = now;
        return wrapped;
    }));
    EXPECT_TRUE(audio->MusicPlaying());

    // Without loop it ends: open, no longer playing, the position at the end.
    audio->PlayMusic(0, false);
    ASSERT_TRUE(WaitFor([&] { return !audio->MusicPlaying(); }));
    EXPECT_TRUE(audio->MusicOpen());
    EXPECT_EQ(audio->MusicPosition(), 240);
}

TEST_F(DiskAudio, DamagedFilesAreSilentAndPlayGoesOn) {
    // A FLAC stream whose metadata ends early: SDL_mixer's FLAC decoder
    // leaks as it gives up, so nothing but a WAVE file may reach it.
    const std::string flac("fLaC\0\0\0\x31\0\0\0\0\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x0f\0\xc0", 30);
    const std::string bytes[] = {"", "RIFF\x10\0\0\0WAVEfmt junk", std::string(5000, '\x7F'), "MThd\0\0\0\6\0\1\0\2",
                                 flac + std::string(170, '\0')};
    for (const std::string& b : bytes) {
        const std::string file = dir.Write("bad", b).string();
        EXPECT_FALSE(audio->PlayWave(file, vr::WaveMode::Wait, {})) << b.size();
        EXPECT_FALSE(audio->OpenMusic(file)) << b.size();
        EXPECT_FALSE(audio->MusicOpen());
    }
    EXPECT_FALSE(audio->PlayWave((dir / "missing.wav").string(), vr::WaveMode::Once, {}));
    // 200 samples at 1 a second: SDL would make 200 s of the device's sound of them.
    demo::WaveFormat slow;
    slow.rate = 1;
    EXPECT_FALSE(audio->PlayWave(dir.Write("slow.wav", demo::Wave(slow, std::string(400, '\x11'))).string(),
                                 vr::WaveMode::Once, {}));
    // The device still plays.
    EXPECT_TRUE(
        audio->PlayWave(dir.Write("ok.wav", demo::PcmTone(22050, 1, 16, 440, 50)).string(), vr::WaveMode::Wait, {}));
}

TEST(NoSoundDevice, EverythingIsSilentAfterOneWarning) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    vrtest::TempDir dir;
    const std::string tone = dir.Write("tone.wav", demo::PcmTone(22050, 1, 16, 440, 50)).string();
    testing::internal::CaptureStderr();
    {
        vr::SdlAudio audio;
        EXPECT_FALSE(audio.PlayWave(tone, vr::WaveMode::Wait, {}));
        EXPECT_FALSE(audio.PlayWave(tone, vr::WaveMode::Once, {}));
        EXPECT_FALSE(audio.OpenMusic(MidiFile("tttheme2.mid").string()));
        EXPECT_FALSE(audio.MusicPlaying());
        EXPECT_EQ(audio.MusicPosition(), 0);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_NE(err.find("no sound"), std::string::npos) << err;
    EXPECT_EQ(err.find("no sound"), err.rfind("no sound")) << err;  // once
}

// FluidSynth's warnings and errors, sent to `log` while the object lives.
class FluidLogTo {
public:
    explicit FluidLogTo(fluid_log_function_t log) {
        for (std::size_t i = 0; i < std::size(kLevels); ++i) old_[i] = fluid_set_log_function(kLevels[i], log, nullptr);
    }
    ~FluidLogTo() {
        for (std::size_t i = 0; i < std::size(kLevels); ++i) fluid_set_log_function(kLevels[i], old_[i], nullptr);
    }
    FluidLogTo(const FluidLogTo&) = delete;
    FluidLogTo& operator=(const FluidLogTo&) = delete;

private:
    static constexpr int kLevels[] = {FLUID_PANIC, FLUID_ERR, FLUID_WARN};
    fluid_log_function_t old_[std::size(kLevels)] = {};
};

// The audio thread held inside a render: the first FluidSynth message from
// a thread that is not the test's waits there until Release.
struct RenderStall {
    static inline std::mutex lock;
    static inline std::condition_variable changed;
    static inline bool stalled = false;
    static inline bool released = false;
    static inline thread_local bool testThread = false;

    static void Log(int, const char*, void*) {
        if (testThread) return;
        std::unique_lock hold(lock);
        stalled = true;
        changed.notify_all();
        changed.wait(hold, [] { return released; });
    }
    static void Release() {
        std::lock_guard hold(lock);
        released = true;
        changed.notify_all();
    }
};

// The callback held the music lock while FluidSynth rendered, and the
// game's every look at the music (UpdateMidiTime asks whether it is open)
// waited for it: a dense file froze the game for as long as the render
// took. The caller now hands requests over and reads what was published.
TEST_F(DiskAudio, TheCallerNeverWaitsForARender) {
    demo::MidiTrack track;
    track.Note(0, 67, 4 * 480);
    const std::string tune = dir.Write("tune.mid", track.File(480)).string();
    const std::string dense = dir.Write("dense.mid", DenseMidi(20000)).string();
    // The soundfont first, so that the stall is in a render.
    ASSERT_TRUE(audio->OpenMusic(tune));
    audio->PlayMusic(0, false);
    ASSERT_TRUE(WaitFor([&] { return audio->MusicPosition() > 0; }));

    RenderStall::testThread = true;
    std::future<bool> calls;
    bool returned = false;
    {
        const FluidLogTo stallInRender(&RenderStall::Log);
        ASSERT_TRUE(audio->OpenMusic(dense));
        audio->PlayMusic(0, false);
        {
            std::unique_lock hold(RenderStall::lock);
            ASSERT_TRUE(RenderStall::changed.wait_for(hold, 20s, [] { return RenderStall::stalled; }))
                << "FluidSynth said nothing while rendering the dense file";
        }
        // Everything the game asks of the music, while the render is held.
        calls = std::async(std::launch::async, [&] {
            RenderStall::testThread = true;
            bool ok = audio->MusicOpen() && audio->MusicPlaying() && audio->MusicLength() >= 0;
            ok = ok && audio->MusicPosition() >= 0;
            audio->PlayMusic(0, false);
            audio->CloseMusic();
            ok = ok && !audio->MusicOpen() && audio->OpenMusic(tune);
            audio->PlayMusic(0, true);
            return ok && audio->MusicPlaying() && audio->MusicPosition() == 0;
        });
        returned = calls.wait_for(10s) == std::future_status::ready;
        RenderStall::Release();
    }
    EXPECT_TRUE(returned) << "a call waited for the held render";
    EXPECT_TRUE(calls.get());
    // Once free, the callback carries out what was asked: the tune plays.
    ASSERT_TRUE(WaitFor([&] { return audio->MusicPosition() > 100; }));
    EXPECT_EQ(audio->MusicLength(), 2000);
}

// FluidSynth complains about every note of a dense file it cannot give a
// voice; each complaint went into the debug log from the audio callback.
// They are counted there and reported in one line on the caller's thread.
TEST_F(DiskAudio, NothingIsLoggedFromTheCallback) {
    vr::debuglog::Start("t", dir.path());
    const std::string dense = dir.Write("dense.mid", DenseMidi(20000)).string();
    ASSERT_TRUE(audio->OpenMusic(dense));
    audio->PlayMusic(0, false);
    ASSERT_TRUE(WaitFor([&] { return !audio->MusicPlaying(); }));
    audio->CloseMusic();
    const std::filesystem::path logFile = vr::debuglog::FilePath();
    vr::debuglog::Close();
    const std::string log = vrtest::ReadFile(logFile);
    std::size_t fluidLines = 0;
    for (std::size_t at = log.find("FluidSynth:"); at != std::string::npos; at = log.find("FluidSynth:", at + 1))
        ++fluidLines;
    EXPECT_GE(fluidLines, 1u) << log;
    EXPECT_LE(fluidLines, 3u) << log.substr(0, 2000);
    EXPECT_NE(log.find("warnings while rendering music"), std::string::npos) << log.substr(0, 2000);
}

// A MIDI file is read whole: one larger than any game's music is refused
// as a damaged one, with the reason in the debug log.
TEST_F(DiskAudio, AMidiFileLargerThan16MiBIsRefused) {
    constexpr std::size_t kCap = std::size_t{16} << 20;
    // A text event fills the track up to `size` bytes of file.
    auto padded = [](std::size_t size) {
        demo::MidiTrack track;
        track.Note(0, 60, 480);
        std::string file = track.File(480);
        const std::size_t text = size - file.size() - 6;  // delta, FF 01, a 3-byte length
        std::string event = std::string("\x00\xFF\x01", 3);
        event += static_cast<char>(0x80 | ((text >> 14) & 0x7F));
        event += static_cast<char>(0x80 | ((text >> 7) & 0x7F));
        event += static_cast<char>(text & 0x7F);
        event += std::string(text, 'x');
        // Inserted before the track's events, with the track's size mended.
        constexpr std::size_t kTrackSize = 14 + 4;
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length = length << 8 | static_cast<unsigned char>(file[kTrackSize + static_cast<std::size_t>(i)]);
        length += static_cast<std::uint32_t>(event.size());
        for (int i = 0; i < 4; ++i)
            file[kTrackSize + static_cast<std::size_t>(i)] = static_cast<char>(length >> (24 - 8 * i));
        file.insert(kTrackSize + 4, event);
        return file;
    };
    vr::debuglog::Start("t", dir.path());
    const std::string atCap = dir.Write("at-cap.mid", padded(kCap)).string();
    const std::string overCap = dir.Write("over-cap.mid", padded(kCap + 1)).string();
    ASSERT_EQ(std::filesystem::file_size(atCap), kCap);
    EXPECT_TRUE(audio->OpenMusic(atCap));
    EXPECT_GT(audio->MusicLength(), 0);
    EXPECT_FALSE(audio->OpenMusic(overCap));
    EXPECT_FALSE(audio->MusicOpen());
    // Nor is a FIFO read (it would wait for a writer for ever).
    const std::string fifo = (dir / "fifo.mid").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(audio->OpenMusic(fifo));
    const std::filesystem::path logFile = vr::debuglog::FilePath();
    vr::debuglog::Close();
    const std::string log = vrtest::ReadFile(logFile);
    EXPECT_NE(log.find("over-cap.mid (larger than 16 MiB)"), std::string::npos) << log;
}

// The soundfont loads on a thread of its own, so a file that turns out not
// to be one is known only after the request: the music is closed then, with
// one warning, and later requests are refused at once.
TEST_F(DiskAudio, ASoundfontThatFailsToLoadClosesTheMusicWithOneWarning) {
    audio->NameSoundFont(dir.Write("broken.sf2", "RIFF\x04\0\0\0sfbk").string());
    demo::MidiTrack track;
    track.Note(0, 60, 480);
    const std::string tune = dir.Write("tune.mid", track.File(480)).string();
    testing::internal::CaptureStderr();
    if (audio->OpenMusic(tune)) {
        audio->PlayMusic(0, false);
        EXPECT_TRUE(WaitFor([&] { return !audio->MusicOpen(); }));
    }
    EXPECT_FALSE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicPosition(), 0);
    EXPECT_FALSE(audio->OpenMusic(tune));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot load the soundfont"), std::string::npos) << err;
    EXPECT_EQ(err.find("soundfont"), err.rfind("soundfont")) << err;  // once
}
