#pragma once
// What an update copied and what it could not, and the text that tells the
// user about the files that failed.

#include <string>
#include <vector>

namespace vr::updater {

struct CopyFailure {
    std::string File;    // UTF-8, relative to the installation folder
    std::string Reason;  // the system's reason
};

struct CopyReport {
    int Copied = 0;
    std::vector<CopyFailure> Failures;
    bool Stopped = false;  // the user stopped the copy

    bool Complete() const { return Failures.empty() && !Stopped; }
};

// How many failed files a message box lists, about a screenful.
inline constexpr std::size_t kListedFailures = 20;

// "次のファイルをコピーできませんでした。", then one line "file: reason"
// per failure up to kListedFailures, then how many more there are. UTF-8.
std::string FailureMessage(const std::vector<CopyFailure>& failures);

}  // namespace vr::updater
