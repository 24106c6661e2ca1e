#pragma once
// The Windows registry as the programs use it, kept in INI files in the
// format of QSettings (see ini_text.h): one file per root key in the registry folder ($XDG_CONFIG_HOME/varnelo/
// registry, or $VARNELO_REGISTRY_DIR). Key paths are "\\"-separated
// Shift_JIS; keys and value names match without regard to letter case, as
// in the registry. Values keep their type: a 32-bit integer (REG_DWORD) is
// stored as "dword:" and eight hex digits, a string (REG_SZ) as "sz:" and
// its text in UTF-8.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vr::registry {

enum class Root { CurrentUser, LocalMachine };

// The folder holding the registry files.
std::filesystem::path Folder();
// The file of a root key.
std::filesystem::path FileOf(Root root);

bool KeyExists(Root root, std::string_view keyPath);

// Nothing when the key or the value is missing or the value has another type.
std::optional<std::int32_t> ReadInt(Root root, std::string_view keyPath, std::string_view name);
std::optional<std::string> ReadString(Root root, std::string_view keyPath, std::string_view name);

// Create the key path as needed and replace a value of the same name of any
// type. False when the file could not be written; a value already stored
// as it is leaves the file alone.
bool WriteInt(Root root, std::string_view keyPath, std::string_view name, std::int32_t value);
bool WriteString(Root root, std::string_view keyPath, std::string_view name, std::string_view value);

// While a batch is open on a thread, that thread's writes are collected and
// each registry file is written once, when the batch closes: on its own a
// write rewrites and syncs the whole file, and saving settings writes a
// dozen values in a row. A file is replaced in one piece (atomic_file), so
// a reader never sees half of it. Reads inside the batch see its writes. A batch
// opened inside another joins it.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();  // writes what is still pending; a failure is dropped
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;

    // Writes the collected values now. False when a file could not be
    // written. Does nothing in a batch that joined another.
    bool Commit();

private:
    bool outermost_;
};

}  // namespace vr::registry
