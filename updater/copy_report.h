#pragma once
// What an update copied and what it could not, and the texts that tell the
// user about the files that failed or were passed over.

#include <string>
#include <vector>

namespace vr::updater {

struct CopyFailure {
    std::string File;    // UTF-8, the absolute path (a file, or a folder of the update)
    std::string Reason;  // the system's reason
};

struct CopyReport {
    int Copied = 0;
    std::vector<CopyFailure> Failures;
    std::vector<std::string> Skipped;  // special files of the update (FIFO, device, socket), absolute
    bool Stopped = false;              // the user stopped the copy

    bool Complete() const { return Failures.empty() && !Stopped; }
};

// How many files a message box lists, about a screenful.
inline constexpr std::size_t kListedFailures = 20;

// "次のファイルをコピーできませんでした。", then one line "file: reason"
// per failure up to kListedFailures, then how many more there are. UTF-8.
std::string FailureMessage(const std::vector<CopyFailure>& failures);

// The same list of the special files that were not copied, under kSkipped.
std::string SkippedMessage(const std::vector<std::string>& files);

}  // namespace vr::updater
