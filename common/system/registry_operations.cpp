// TVrSystem's registry access. Failures never reach the caller: reads give
// 0, false or "" and writes are dropped.

#include "TVrSystem.h"
#include "common/platform/registry.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vr {

namespace {

using registry::Root;

// A null pointer becomes an empty text, since a string_view must not be built from null.
std::string_view Text(const char* s) { return s ? std::string_view(s) : std::string_view(); }

}  // namespace

std::int32_t TVrSystem::GetRegIntValue(const char* key, const char* name) const {
    // A value that cannot be read and a stored 0 look the same to the caller, and so also to
    // GetRegBoolValue and GetRegWindowPos.
    return registry::ReadInt(Root::CurrentUser, Text(key), Text(name)).value_or(0);
}

bool TVrSystem::GetRegBoolValue(const char* key, const char* name) const { return GetRegIntValue(key, name) != 0; }

std::string TVrSystem::GetRegString(const char* key, const char* name) const {
    return registry::ReadString(Root::CurrentUser, Text(key), Text(name)).value_or(std::string());
}

void TVrSystem::SetRegIntValue(const char* key, const char* name, std::int32_t value) const {
    registry::WriteInt(Root::CurrentUser, Text(key), Text(name), value);
}

// Flags are stored as the integers 1 and 0; GetRegBoolValue takes any other non-zero number as
// true too.
void TVrSystem::SetRegBoolValue(const char* key, const char* name, bool value) const {
    SetRegIntValue(key, name, value ? 1 : 0);
}

void TVrSystem::SetRegString(const char* key, const char* name, const char* value) const {
    registry::WriteString(Root::CurrentUser, Text(key), Text(name), Text(value));
}

// The position is two integers named after the prefix: "Main" gives "MainLeft" and "MainTop".
// SetRegWindowPos builds the same names, so the two must change together.
void TVrSystem::GetRegWindowPos(const char* key, const char* prefix, std::int32_t& left, std::int32_t& top) const {
    const std::string base(Text(prefix));
    left = GetRegIntValue(key, (base + "Left").c_str());
    top = GetRegIntValue(key, (base + "Top").c_str());
}

void TVrSystem::SetRegWindowPos(const char* key, const char* prefix, std::int32_t left, std::int32_t top) const {
    const std::string base(Text(prefix));
    SetRegIntValue(key, (base + "Left").c_str(), left);
    SetRegIntValue(key, (base + "Top").c_str(), top);
}

// The result says whether the key exists, not whether "Path" was read. This and SetRegAppPath use
// the local machine's root, the other methods the current user's.
bool TVrSystem::GetRegAppPath(const char* key, char* buffer, std::uint32_t size) const {
    if (!registry::KeyExists(Root::LocalMachine, Text(key))) return false;
    auto path = registry::ReadString(Root::LocalMachine, Text(key), "Path");
    // The caller's buffer stays as it was when the value cannot be read.
    if (path && buffer && size > 0) {
        // One byte is kept for the terminator: with `size` 8, a path of 10 bytes is cut to 7, and
        // one of 3 is followed by zeros. The check for `size` > 0 keeps `size - 1` from wrapping
        // round.
        const std::size_t n = std::min<std::size_t>(path->size(), size - 1);
        std::memset(buffer, 0, size - 1);
        std::memcpy(buffer, path->data(), n);
        buffer[size - 1] = '\0';
    }
    return true;
}

bool TVrSystem::SetRegAppPath(const char* key, const char* path) const {
    return registry::WriteString(Root::LocalMachine, Text(key), "Path", Text(path));
}

}  // namespace vr
