/*
 * Builds the texts that list failed and skipped files, both through ListMessage, which caps the
 * list so that a long one still fits a message box.
 */
#include "updater/copy_report.h"

#include "updater/updater_texts.h"

#include <QString>

namespace vr::updater {

namespace {

// `title`, an empty line, then the lines up to kListedFailures and how many more.
std::string ListMessage(const char* title, const std::vector<std::string>& lines) {
    std::string text = title;
    text += "\n";
    std::size_t listed = 0;
    for (const std::string& line : lines) {
        if (listed == kListedFailures) break;
        text += '\n';
        text += line;
        ++listed;
    }
    // If the limit were 10, 12 lines would show 10 and count 2 more; at or below the limit this is
    // left out.
    if (lines.size() > listed) {
        text += '\n';
        text += QString::fromUtf8(kMoreNotCopied).arg(lines.size() - listed).toStdString();
    }
    return text;
}

}  // namespace

// Each line pairs a file with its own reason, in the order the failures were recorded.
std::string FailureMessage(const std::vector<CopyFailure>& failures) {
    std::vector<std::string> lines;
    lines.reserve(failures.size());
    for (const CopyFailure& failure : failures) lines.push_back(failure.File + ": " + failure.Reason);
    return ListMessage(kNotCopied, lines);
}

std::string SkippedMessage(const std::vector<std::string>& files) { return ListMessage(kSkipped, files); }

}  // namespace vr::updater
