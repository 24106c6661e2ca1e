#include "TVrSystem.h"

#include "common/platform/clock.h"
#include "common/platform/mounts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>

namespace vr {

namespace {

std::string& ProgramFolder() {
    static std::string folder;
    return folder;
}

// strchr also matches the set's own terminator, so a zero byte must be ruled out first.
bool IsDelim(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

// One step of the C tokeniser over [pos, end): skips delimiters, returns the
// token's start and moves `pos` past it (and past one terminator written in).
char* NextToken(char*& pos, char* end, const char* delims) {
    while (pos < end && IsDelim(delims, *pos)) ++pos;
    if (pos >= end || *pos == '\0') return nullptr;
    char* start = pos;
    while (pos < end && *pos != '\0' && !IsDelim(delims, *pos)) ++pos;
    // Stepping past the written zero lets the next call carry on; at the end of the text pos stays
    // put and that call returns null.
    if (pos < end && *pos != '\0') *pos++ = '\0';
    return start;
}

}  // namespace

void TVrSystem::DivideArgs(const char* delims, const char* text, std::vector<std::string>& list,
                           std::int32_t expected) const {
    list.clear();
    if (delims == nullptr || text == nullptr || *text == '\0' || expected <= 0) return;
    // The tokens NextToken would cut, read in place: the text is not copied.
    // The first walk counts them, so that the list is allocated once.
    auto cut = [&](auto&& take) {
        const char* pos = text;
        for (;;) {
            while (IsDelim(delims, *pos)) ++pos;
            if (*pos == '\0' || *pos == ';') break;
            const char* start = pos;
            while (*pos != '\0' && !IsDelim(delims, *pos)) ++pos;
            take(start, pos);
        }
    };
    std::size_t count = 0;
    cut([&](const char*, const char*) { ++count; });
    list.reserve(count);
    cut([&](const char* start, const char* end) { list.emplace_back(start, end); });
}

std::string TVrSystem::GetSubString(char* buffer, const char* outer, const char* inner) const {
    if (buffer == nullptr || outer == nullptr || inner == nullptr) return {};
    char* pos = buffer;
    char* outerToken = NextToken(pos, buffer + std::strlen(buffer), outer);
    if (outerToken == nullptr) return {};
    // The first cut bounds the second: "k=v,x" with outer "," and inner "=" becomes "k=v", then
    // "k".
    char* innerPos = outerToken;
    char* innerToken = NextToken(innerPos, outerToken + std::strlen(outerToken), inner);
    return innerToken ? std::string(innerToken) : std::string();
}

std::string TVrSystem::GetPathName() const { return CheckPathString(ProgramFolder().c_str()); }

void TVrSystem::SetProgramFolder(std::string folder) {
    // A trailing "/" is dropped like a trailing backslash, keeping the root.
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    ProgramFolder() = std::move(folder);
}

std::string TVrSystem::CheckPathString(const char* path) const {
    std::string result = path ? path : "";
    if (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

bool TVrSystem::CheckPathNameTail(const char* path) const {
    if (path == nullptr || *path == '\0') return true;
    return path[std::strlen(path) - 1] != '\\';
}

void TVrSystem::GetCDROMDrive(std::vector<std::string>& list) const {
    constexpr std::size_t kDriveLetters = 21;  // A: to U:
    auto points = OpticalMountPoints();
    if (points.size() > kDriveLetters) points.resize(kDriveLetters);
    for (const auto& point : points) list.push_back(CheckPathString(point.c_str()));
}

void TVrSystem::WaitTime(std::uint32_t tenths, bool pump) const {
    TickClock& clock = Clock();
    const std::uint32_t start = clock.Now();
    const std::uint32_t duration = tenths * 100u;
    // Measured as elapsed time, so a wait across the wrap of the counter
    // still lasts its full length.
    for (;;) {
        // Events are handled before the time test, so even a wait of zero tenths processes them
        // once.
        if (pump && QCoreApplication::instance()) QCoreApplication::processEvents();
        const std::uint32_t elapsed = Elapsed(start, clock.Now());
        if (elapsed >= duration) break;
        // The break above keeps this difference positive; the smaller cap while pumping returns to
        // waiting events sooner.
        clock.Sleep(std::min<std::uint32_t>(duration - elapsed, pump ? 5u : 10u));
    }
}

}  // namespace vr
