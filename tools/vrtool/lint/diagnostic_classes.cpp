/*
 * Holds the table that gives each check its command-line name, severity, default, group and
 * summary, and the lookups over it. The table is laid out in the order of the Check enum, so going
 * from a check to its row is plain indexing, while going from a name to a check is a search. A
 * compile-time test guards that order, since findings get their severity and printed class name
 * through the indexed lookup. The data is constant and lives as long as the program, so the
 * references and spans handed out stay valid and nothing has to be set up first.
 */
#include "tools/vrtool/lint/diagnostic_classes.h"

#include <algorithm>

namespace vrtool::lint {

namespace {

using enum Check;
// E and W keep the rows short. The level in a row is what Report::Add copies into a finding, so
// changing a row from W to E moves its findings from the warning count to the error count.
constexpr Severity E = Severity::kError;
constexpr Severity W = Severity::kWarning;

// One row per check, in the order of the enum: identifier, name, severity, default, group,
// summary. A new check needs its enum value and its row at the same place in both lists; a row put
// elsewhere stops the build at the static_assert below. No row has the level kNote, because notes
// are made by Report::Note and take the class of the finding they follow.
constexpr CheckInfo kChecks[] = {
    {kUnknownTarget, "unknown-target", E, true, "targets", "a line names a section the script does not have"},
    {kUnreachableTarget, "unreachable-target", E, true, "targets",
     "the section lies only before the place its lookup starts from"},
    {kNextSection, "next-section", E, true, "targets", "\">>\" where the next section cannot be found by its header"},
    {kDeadEnd, "dead-end", E, true, "targets", "a section run that leaves no section to run next"},
    {kMissingConfig, "missing-config", E, true, "files", "a game folder without its configuration (SYSCFG)"},
    {kMissingScript, "missing-script", E, true, "files", "a script file that is not in the script folder"},
    {kMissingFile, "missing-file", E, true, "files", "a picture, sound, voice or movie that is not in its folder"},
    {kMediaName, "media-name", W, true, "files", "a name the player would not play, or may read differently"},
    {kUnknownSprite, "unknown-sprite", W, true, "files",
     "an \"out\" name that no \"load\", \"draw\" or sprite set of the game loads"},
    {kMessageCommand, "message-command", E, true, "containment",
     "a text line that holds a command prefix and so is run as a command"},
    {kPrefixOrder, "prefix-order", E, true, "containment", "a command line that holds a prefix tried before its own"},
    {kKeywordInside, "keyword-inside", E, true, "containment",
     "a command taken by a keyword found inside it, before its own"},
    {kUnknownCommand, "unknown-command", E, true, "containment", "a command line with no keyword of its family"},
    {kMessageSemicolon, "message-semicolon", W, true, "containment", "a \";\" that cuts a text line short"},
    {kUnclosedIf, "unclosed-if", E, true, "structure", "\"if\" without \"endif\" in its section"},
    {kStrayEndif, "stray-endif", W, true, "structure", "\"endif\" without an open \"if\""},
    {kNestedIf, "nested-if", E, true, "structure", "\"if\" inside an open \"if\" (blocks do not nest)"},
    {kElseMisuse, "else-misuse", E, true, "structure",
     "\"else\" outside a block, twice in one, or a marker the skip does not see"},
    {kConditionOperator, "condition-operator", E, true, "structure", "an \"if\" whose operator makes it do nothing"},
    {kChoiceCount, "choice-count", E, true, "structure", "branches and choice captions whose counts differ"},
    {kTooManyChoices, "too-many-choices", E, true, "structure", "more than ten choices, branches or show_sel lines"},
    {kTextWithoutWait, "text-without-wait", W, true, "structure", "a section that shows text but never waits"},
    {kDeadLine, "dead-line", W, true, "structure", "lines after a jump or a script change, which never run"},
    {kUnreachableSection, "unreachable-section", W, true, "structure", "a section no route of the game reaches"},
    {kUnreachableScript, "unreachable-script", W, true, "structure",
     "a script of the script folder that no route of the game reaches (linted all the same)"},
    {kHeaderLength, "header-length", W, true, "limits", "a header cut to 64 bytes"},
    {kHeaderCollision, "header-collision", E, true, "limits", "two sections whose names are the same once cut"},
    {kFlagRange, "flag-range", E, true, "limits", "a flag outside f0..f9999, or a target that is no flag"},
    {kBadNumber, "bad-number", E, true, "limits", "a value the player cannot convert (the tick ends there)"},
    {kValueRange, "value-range", E, true, "limits", "a value the command has no result for"},
    {kSaveCaption, "save-caption", E, true, "limits", "a save point caption the save dialog refuses or loses"},
    {kInvalidSjis, "invalid-sjis", E, true, "encoding", "bytes that are not Shift_JIS"},
    {kUtf8Text, "utf8-text", E, true, "encoding", "UTF-8 text where Shift_JIS is expected"},
    {kSplitCharacter, "split-character", E, true, "encoding", "half a double-byte character at a line end"},
    {kBlankLine, "blank-line", W, true, "behaviour", "an empty line in a section, shown as an empty text line"},
    {kNumberDefault, "number-default", W, true, "behaviour", "a number the command silently replaces by its default"},
    {kTimeoutDefault, "timeout-default", W, true, "behaviour",
     "select_t takes the token after the time as its default"},
    {kWaitTagUnused, "wait-tag-unused", W, true, "behaviour", "a plain \"wait\" with a section that is never used"},
    {kLoneIf, "lone-if", W, true, "behaviour", "\"if VALUE\" alone, true when the value is 0"},
    {kColourName, "colour-name", W, true, "behaviour", "a \"cl_\" name not in the colour table (its value is 0)"},
    {kSetOperator, "set-operator", W, true, "behaviour", "a \"set\" operator that leaves the flag unchanged"},
    {kFlushLimit, "flush-limit", W, true, "behaviour", "a \"flush\" longer than the player allows"},
};

// Compares each row's Id with the row's own index, at compile time. If the rows of kUnknownTarget
// (0) and kUnreachableTarget (1) were swapped, row 0 would hold 1 and the result would be false.
// The walk goes over the rows, not over the enum, so a value added at the end of the enum must be
// given its row by hand.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < std::size(kChecks); ++i)
        if (static_cast<std::size_t>(kChecks[i].Id) != i) return false;
    return true;
}
static_assert(InEnumOrder(), "InfoOf indexes the table by the enum");

}  // namespace

// The span covers the static table itself, so callers may keep it. Report's constructor walks it
// to set the defaults.
std::span<const CheckInfo> AllChecks() { return kChecks; }

// Indexes without a bounds test: `id` must be a value of the enum that has a row. The reference
// points into the static table and does not expire.
const CheckInfo& InfoOf(Check id) { return kChecks[static_cast<std::size_t>(id)]; }

// A linear search by exact name, letter case included: "dead-end" gives kDeadEnd, "Dead-End" gives
// nothing. An unknown or empty name gives nullopt, which leaves it to the caller how to answer a
// mistyped option.
std::optional<Check> CheckNamed(std::string_view name) {
    const auto* found =
        std::find_if(std::begin(kChecks), std::end(kChecks), [&](const CheckInfo& info) { return name == info.Name; });
    if (found == std::end(kChecks)) return std::nullopt;
    return found->Id;
}

// The views returned are whole string literals and so end in a null byte. Report::PrintJson relies
// on that when it passes data() on without a length, so a view of part of a longer string must not
// be returned here.
std::string_view SeverityName(Severity level) {
    switch (level) {
        case Severity::kError: return "error";
        case Severity::kWarning: return "warning";
        case Severity::kNote: return "note";
    }
    // Reached only by a value outside the enumerators; it gives the function a result on that path
    // too.
    return "note";
}

}  // namespace vrtool::lint
