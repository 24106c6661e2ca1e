#include "engine/media/fluid_music.h"

#include "common/system/debug_log.h"
#include "engine/media/openmp_threads.h"

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace vr {

namespace {

// FluidSynth's own messages go to the debug log; its chatter (info, debug)
// nowhere. On the loading thread they are kept, on the audio thread counted.
constexpr std::size_t kKeptStartMessages = 8;
thread_local std::vector<std::string>* tStartMessages = nullptr;
thread_local bool tRendering = false;
std::atomic<std::uint64_t> gRenderMessages{0};

void LogToDebugLog(int level, const char* message, void*) {
    if (level > FLUID_WARN) return;
    if (tRendering) {
        gRenderMessages.fetch_add(1, std::memory_order_relaxed);
    } else if (tStartMessages) {
        if (tStartMessages->size() < kKeptStartMessages)
            tStartMessages->push_back(std::string("FluidSynth: ") + message);
    } else {
        debuglog::Write(std::string("FluidSynth: ") + message);
    }
}

void RouteLogOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, LogToDebugLog, nullptr);
        fluid_set_log_function(FLUID_ERR, LogToDebugLog, nullptr);
        fluid_set_log_function(FLUID_WARN, LogToDebugLog, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// The synthesizer's output gain. FluidSynth's default (0.2) leaves General
// MIDI music about 20 dB below voices and effects; at this gain files of
// ordinary density play near -20 dBFS RMS with FluidR3 and TimGM6mb, and
// the limiter keeps dense passages inside full scale.
constexpr double kSynthGain = 0.55;
// The limiter's ceiling, just under full scale.
constexpr float kLimiterCeiling = 0.97f;

// Marks the calling thread for the log while it lives.
template <typename T>
class ThreadMark {
public:
    ThreadMark(T& mark, T value) : mark_(mark), old_(mark) { mark_ = value; }
    ~ThreadMark() { mark_ = old_; }
    ThreadMark(const ThreadMark&) = delete;
    ThreadMark& operator=(const ThreadMark&) = delete;

private:
    T& mark_;
    T old_;
};

}  // namespace

FluidMusic::FluidMusic(int sampleRate) : rate_(sampleRate), limiter_(sampleRate, kLimiterCeiling) {}

FluidMusic::~FluidMusic() {
    DropPlayer();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

std::uint64_t FluidMusic::TakeRenderMessages() { return gRenderMessages.exchange(0, std::memory_order_relaxed); }

bool FluidMusic::Start(const std::string& soundfont) {
    RouteLogOnce();
    const ThreadMark<std::vector<std::string>*> keep(tStartMessages, &startMessages_);
    LimitOpenMpToThisThread();
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", rate_);
    // The player follows the samples rendered, not the wall clock.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_settings_setint(settings_, "synth.lock-memory", 0);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    synth_ = new_fluid_synth(settings_);
    // The owner says why in the debug log and on standard error.
    if (!synth_ || soundfont.empty() || fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED) {
        if (synth_) delete_fluid_synth(synth_);
        synth_ = nullptr;
        return false;
    }
    return true;
}

bool FluidMusic::Open(std::vector<std::uint8_t> bytes) {
    auto timeline = MidiTimeline::Read(bytes);
    if (!timeline) {
        Close();
        return false;
    }
    Open(std::move(bytes), std::move(*timeline));
    return true;
}

void FluidMusic::Open(std::vector<std::uint8_t> bytes, MidiTimeline timeline) {
    Close();
    timeline_ = std::move(timeline);
    bytes_ = std::move(bytes);
}

bool FluidMusic::NewPlayer() {
    DropPlayer();
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, bytes_.data(), bytes_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        DropPlayer();
        return false;
    }
    frames_ = 0;
    return true;
}

void FluidMusic::DropPlayer() {
    if (!player_) return;
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
}

bool FluidMusic::Play(std::int64_t fromMs, bool loop) {
    if (!synth_ || !timeline_) return false;
    loop_ = loop;
    ended_ = false;
    fromMs_ = std::clamp<std::int64_t>(fromMs, 0, timeline_->LengthMs());
    if (!NewPlayer()) {
        ended_ = true;
        return false;
    }
    seekTick_ = fromMs_ > 0 ? static_cast<int>(timeline_->MsToTick(fromMs_)) : -1;
    return true;
}

void FluidMusic::Close() {
    DropPlayer();
    if (synth_) fluid_synth_system_reset(synth_);
    timeline_.reset();
    bytes_.clear();
    ended_ = false;
    frames_ = 0;
    fromMs_ = 0;
}

bool FluidMusic::Playing() const { return player_ != nullptr && !ended_; }

std::int64_t FluidMusic::Position() const {
    if (!timeline_) return 0;
    if (ended_) return timeline_->LengthMs();
    return std::min(fromMs_ + frames_ * 1000 / rate_, timeline_->LengthMs());
}

void FluidMusic::Synthesize(std::int16_t* out, int frames) {
    scratch_.resize(static_cast<std::size_t>(frames) * 2);
    float* samples = scratch_.data();
    fluid_synth_write_float(synth_, frames, samples, 0, 2, samples, 1, 2);
    limiter_.Process(samples, out, frames);
}

void FluidMusic::Render(std::int16_t* out, int frames) {
    const ThreadMark<bool> rendering(tRendering, true);
    if (!player_) {
        // Notes of a stopped file fade in the synthesizer; a closed one is silent.
        if (synth_ && timeline_) {
            Synthesize(out, frames);
        } else {
            std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t));
        }
        return;
    }
    if (seekTick_ >= 0) {
        // The player reads its file on its first block and forgets a seek
        // asked before then: one frame lets it read the file, then it seeks.
        float frame[2];
        fluid_synth_write_float(synth_, 1, frame, 0, 2, frame, 1, 2);
        fluid_player_seek(player_, seekTick_);
        seekTick_ = -1;
    }
    Synthesize(out, frames);
    frames_ += frames;
    // The file ends at its last event; FluidSynth's player goes on two
    // seconds longer to let notes ring, which a loop must not wait for.
    if (Position() < timeline_->LengthMs() && fluid_player_get_status(player_) != FLUID_PLAYER_DONE) return;
    if (loop_) {
        fromMs_ = 0;
        if (NewPlayer()) return;
    }
    ended_ = true;
    // The player stays until it is done, so the last notes ring out.
    if (fluid_player_get_status(player_) == FLUID_PLAYER_DONE) DropPlayer();
}

}  // namespace vr
