#pragma once
// The classes of findings the linter reports. Each has a name (for -W NAME
// and -Wno-NAME), a severity and whether it is on by default; the table in
// diagnostic_classes.cpp is the one place that lists them.

#include <optional>
#include <span>
#include <string_view>

namespace vrtool::lint {

enum class Severity { kError, kWarning, kNote };

enum class Check {
    // targets: sections named by lines
    kUnknownTarget,
    kUnreachableTarget,
    kNextSection,
    kDeadEnd,
    // files named by commands and by SYSCFG, and SYSCFG itself
    kMissingConfig,
    kMissingScript,
    kMissingFile,
    kMediaName,
    kUnknownSprite,
    // lines that are taken for something else
    kMessageCommand,
    kPrefixOrder,
    kKeywordInside,
    kUnknownCommand,
    kMessageSemicolon,
    // structure of sections
    kUnclosedIf,
    kStrayEndif,
    kNestedIf,
    kElseMisuse,
    kConditionOperator,
    kChoiceCount,
    kTooManyChoices,
    kTextWithoutWait,
    kDeadLine,
    kUnreachableSection,
    kUnreachableScript,
    // limits of fields and numbers
    kHeaderLength,
    kHeaderCollision,
    kFlagRange,
    kBadNumber,
    kValueRange,
    kSaveCaption,
    // bytes of the files
    kInvalidSjis,
    kUtf8Text,
    kSplitCharacter,
    // behaviours that surprise authors
    kBlankLine,
    kNumberDefault,
    kTimeoutDefault,
    kWaitTagUnused,
    kLoneIf,
    kColourName,
    kSetOperator,
    kFlushLimit,
};

struct CheckInfo {
    Check Id;
    const char* Name;
    Severity Level;
    bool OnByDefault;
    const char* Group;    // targets, files, containment, structure, limits, encoding, behaviour
    const char* Summary;  // one line for --help
};

std::span<const CheckInfo> AllChecks();
const CheckInfo& InfoOf(Check id);
std::optional<Check> CheckNamed(std::string_view name);

std::string_view SeverityName(Severity level);

}  // namespace vrtool::lint
