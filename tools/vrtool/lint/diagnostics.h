#pragma once
// The findings of one lint run: collected as they are found, then sorted by
// file and line and printed one a line, as text or as JSON.

#include "tools/vrtool/lint/diagnostic_classes.h"

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace vrtool::lint {

struct Diagnostic {
    std::string File;  // as shown: relative to the game folder, UTF-8
    int Line = 0;      // 1-based; 0 for the file as a whole
    int Column = 0;    // 1-based, in characters
    Check Id{};
    Severity Level = Severity::kError;
    std::string Message;  // UTF-8
};

class Report {
public:
    Report();

    // -W NAME / -Wno-NAME.
    void Enable(Check id, bool on) { enabled_[static_cast<std::size_t>(id)] = on; }
    bool Enabled(Check id) const { return enabled_[static_cast<std::size_t>(id)]; }

    // Adds a finding of a class that is switched on. `message` is UTF-8.
    void Add(Check id, const std::string& file, int line, int column, std::string message);
    // A note that belongs to the finding before it.
    void Note(const std::string& file, int line, std::string message);

    // Only findings in these files are kept (all when empty).
    void KeepOnly(std::vector<std::string> files) { only_ = std::move(files); }

    std::size_t Count(Severity level) const;
    // Sorted by file, then line and column; a note stays after its finding.
    // The findings stay in the report: printing a large one copies none.
    std::vector<const Diagnostic*> Sorted() const;

    void PrintText(std::ostream& out) const;
    void PrintJson(std::ostream& out) const;

private:
    bool Kept(const std::string& file) const;

    std::array<bool, 64> enabled_{};
    std::vector<std::string> only_;
    // Each finding with the notes that follow it.
    std::vector<std::vector<Diagnostic>> groups_;
};

}  // namespace vrtool::lint
