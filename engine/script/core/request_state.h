#pragma once
// Requests a tick leaves for the main window, which carries them out (and
// clears them) in the same timer call. Codes: kNoRequest, then as below.

#include <array>
#include <cstdint>
#include <string>

namespace vr {

inline constexpr std::int32_t kNoRequest = 0;

// MidiRequest and AviRequest.
inline constexpr std::int32_t kMediaStop = 1;
inline constexpr std::int32_t kMediaPlay = 2;  // play MidiFile / AviFile
inline constexpr std::int32_t kMediaPlaying = 3;

// TargetRequest.
inline constexpr std::int32_t kTargetNewList = 1;
inline constexpr std::int32_t kTargetAdd = 2;
// The target list holds this many points.
inline constexpr std::int32_t kTargetSlots = 5;

// TimeWndRequest.
inline constexpr std::int32_t kTimeWndShow = 1;  // with TimeWndValue
inline constexpr std::int32_t kTimeWndRestart = 2;
inline constexpr std::int32_t kTimeWndHide = 3;

// TimeWndValue and HPGageValue when the command gave none.
inline constexpr std::int32_t kNoValue = -1;
// TimeWndValue when the given one is not a number.
inline constexpr std::int32_t kTimeWndDefaultSeconds = 3;

// HPGageRequest.
inline constexpr std::int32_t kHPGageRaise = 1;
inline constexpr std::int32_t kHPGageSet = 2;  // to HPGageValue
inline constexpr std::int32_t kHPGageClear = 3;

// DataDialogRequest.
inline constexpr std::int32_t kDataDialogSave = 1;
inline constexpr std::int32_t kDataDialogLoad = 2;

struct TargetPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct RequestState {
    std::int32_t MidiRequest = kNoRequest;  // kMedia...
    bool MidiLoop = false;
    std::string MidiFile;
    bool MidiTimeRequest = false;  // write the music time into MidiTimeFlag
    std::string MidiTimeFlag;
    std::int32_t AviRequest = kNoRequest;  // kMedia...
    std::string AviFile;
    std::int32_t TargetRequest = kNoRequest;  // kTarget...
    std::int32_t TargetCount = 0;             // points in TargetPos
    // Top-left corners of the target marks, in main-window client pixels.
    std::array<TargetPoint, kTargetSlots> TargetPos{};
    std::int32_t TimeWndRequest = kNoRequest;  // kTimeWnd...
    std::int32_t TimeWndValue = 0;
    std::int32_t HPGageRequest = kNoRequest;  // kHPGage...
    std::int32_t HPGageValue = 0;
    std::int32_t DataDialogRequest = kNoRequest;  // kDataDialog...
};

}  // namespace vr
