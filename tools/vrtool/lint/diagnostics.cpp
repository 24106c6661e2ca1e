/*
 * Collects findings in groups, a finding followed by its notes, and prints them in order of file,
 * line and column. Add opens a group and Note appends to the latest one, so a note has to be added
 * right after its finding. The switches and the file filter are applied as a finding comes in, so
 * they must be set before the lint run starts. Both printers go through the same sorted view and
 * end with the totals.
 */
#include "tools/vrtool/lint/diagnostics.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace vrtool::lint {

Report::Report() {
    // The enum value is the index into enabled_, so the values of Check must stay below that
    // array's 64 places.
    for (const CheckInfo& info : AllChecks()) Enable(info.Id, info.OnByDefault);
}

bool Report::Kept(const std::string& file) const {
    // Compares whole strings, letter case included, so the names given to KeepOnly must be spelled
    // as findings show them.
    return only_.empty() || std::find(only_.begin(), only_.end(), file) != only_.end();
}

void Report::Add(Check id, const std::string& file, int line, int column, std::string message) {
    // A dropped finding still opens an empty group. Without it, a note meant for the dropped
    // finding would be appended to the last one that was kept.
    if (!Enabled(id) || !Kept(file)) {
        groups_.emplace_back();  // notes that follow belong to nothing shown
        return;
    }
    groups_.push_back({Diagnostic{file, line, column, id, InfoOf(id).Level, std::move(message)}});
}

void Report::Note(const std::string& file, int line, std::string message) {
    if (groups_.empty() || groups_.back().empty()) return;
    // The note takes its class from the finding at the front of the group. Its column is 0, which
    // the text output leaves out.
    groups_.back().push_back(Diagnostic{file, line, 0, groups_.back().front().Id, Severity::kNote, std::move(message)});
}

std::size_t Report::Count(Severity level) const {
    std::size_t n = 0;
    // Looks at the front of a group only, so notes do not count: an error with three notes adds
    // one.
    for (const auto& group : groups_)
        if (!group.empty() && group.front().Level == level) ++n;
    return n;
}

std::vector<const Diagnostic*> Report::Sorted() const {
    // Sorts pointers to whole groups, which keeps notes behind their finding. The stable sort
    // leaves findings at the same position in the order they were added. The pointers returned
    // lead into groups_, so a later Add or Note may invalidate them.
    std::vector<const std::vector<Diagnostic>*> order;
    for (const auto& group : groups_)
        if (!group.empty()) order.push_back(&group);
    std::stable_sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        const Diagnostic& x = a->front();
        const Diagnostic& y = b->front();
        if (x.File != y.File) return x.File < y.File;
        if (x.Line != y.Line) return x.Line < y.Line;
        return x.Column < y.Column;
    });
    std::vector<const Diagnostic*> all;
    for (const auto* group : order)
        for (const Diagnostic& d : *group) all.push_back(&d);
    return all;
}

namespace {

// Leaves out what is 0: "a.txt:12:3", "a.txt:12" or just "a.txt" for a finding on the whole file.
std::string Position(const Diagnostic& d) {
    std::string text = d.File;
    if (d.Line > 0) {
        text += ':' + std::to_string(d.Line);
        if (d.Column > 0) text += ':' + std::to_string(d.Column);
    }
    return text;
}

std::string Summary(std::size_t errors, std::size_t warnings) {
    return std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
           (warnings == 1 ? " warning" : " warnings");
}

}  // namespace

void Report::PrintText(std::ostream& out) const {
    for (const Diagnostic* finding : Sorted()) {
        const Diagnostic& d = *finding;
        out << Position(d) << ": " << SeverityName(d.Level) << ": " << d.Message;
        if (d.Level != Severity::kNote) out << " [" << InfoOf(d.Id).Name << ']';
        out << '\n';
    }
    out << Summary(Count(Severity::kError), Count(Severity::kWarning)) << '\n';
}

void Report::PrintJson(std::ostream& out) const {
    // Compact JSON holds no line breaks, so a reader can take the output one object a line.
    auto line = [&](const QJsonObject& object) {
        out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << '\n';
    };
    for (const Diagnostic* finding : Sorted()) {
        const Diagnostic& d = *finding;
        // Unlike the text output, this writes line and column even when they are 0, and the class
        // for notes too.
        line(QJsonObject{{"file", QString::fromStdString(d.File)},
                         {"line", d.Line},
                         {"column", d.Column},
                         {"severity", QString::fromUtf8(SeverityName(d.Level).data())},
                         {"class", QString::fromUtf8(InfoOf(d.Id).Name)},
                         {"message", QString::fromStdString(d.Message)}});
    }
    // The closing object has no "file" key, which tells it from a finding. The casts are there
    // because QJsonValue has no constructor for std::size_t.
    line(QJsonObject{{"errors", static_cast<qint64>(Count(Severity::kError))},
                     {"warnings", static_cast<qint64>(Count(Severity::kWarning))}});
}

}  // namespace vrtool::lint
