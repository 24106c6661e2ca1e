/*
 * Builds the failure text in one pass, capping the files listed and counting the rest.
 */
#include "updater/copy_report.h"

#include "updater/updater_texts.h"

#include <QString>

namespace vr::updater {

std::string FailureMessage(const std::vector<CopyFailure>& failures) {
    std::string text = kNotCopied;
    text += "\n";
    std::size_t listed = 0;
    for (const CopyFailure& failure : failures) {
        if (listed == kListedFailures) break;
        text += "\n" + failure.File + ": " + failure.Reason;
        ++listed;
    }
    // With 23 failures, 20 are listed and %1 becomes 3; up to 20, nothing is added.
    if (failures.size() > listed) {
        text += "\n" + QString::fromUtf8(kMoreNotCopied).arg(failures.size() - listed).toStdString();
    }
    return text;
}

}  // namespace vr::updater
