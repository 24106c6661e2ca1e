/*
 * Writes the route map as one DOT digraph, with DotText driving the rest. The graph's defaults
 * come first, then a cluster per script with its nodes, then the nodes that belong to no script,
 * then the edges. A node's id is its index in RouteMap::Nodes, the same number RouteEdge holds in
 * From and To, so nodes and edges must come from one unchanged map. Section names, captions and
 * conditions are shortened by Cut and then quoted by DotString.
 */
#include "tools/vrtool/graph/dot_text.h"

#include <QString>

#include <sstream>

namespace vrtool::graph {

namespace {

// The font of the player's own Japanese text, which Graphviz finds through
// fontconfig as the player does.
constexpr const char* kFont = "IPAGothic";

// Colours of the kinds of sections and ways.
constexpr const char* kStartFill = "#c8e6c9";
constexpr const char* kUnreachedFill = "#e0e0e0";
constexpr const char* kDeadEndFill = "#ffcdd2";
// Also the border of a dead end, so both kinds of trouble stand out in one colour.
constexpr const char* kMissingColour = "#c62828";

// Built from the index and not the name, so two sections of the same name stay two nodes: index 3
// gives "n3", quotes included.
std::string NodeId(std::size_t i) { return "\"n" + std::to_string(i) + "\""; }

// A line of a label; a long caption is cut so the map stays legible.
constexpr std::size_t kMostLabelChars = 40;
// Counts QString's UTF-16 units, not bytes. Text of 40 units comes back untouched; 41 become the
// first 39 and an ellipsis, 40 again.
std::string Cut(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8);
    if (text.size() <= static_cast<qsizetype>(kMostLabelChars)) return utf8;
    return (text.left(static_cast<qsizetype>(kMostLabelChars) - 1) + QChar(0x2026)).toStdString();
}

void WriteNode(std::ostream& out, std::size_t i, const RouteNode& node, const char* indent) {
    std::vector<std::string> label{Cut(node.Name)};
    std::string attributes;
    if (node.Missing) {
        label.emplace_back("(missing)");
        attributes =
            std::string(", style=\"dashed\", color=\"") + kMissingColour + "\", fontcolor=\"" + kMissingColour + "\"";
    } else {
        label.push_back("line " + std::to_string(node.Line));
        // The first match wins: a start section that is also a dead end is filled as a dead end,
        // and only the bold border below still marks it as the start.
        const char* fill = node.DeadEnd ? kDeadEndFill : !node.Reached ? kUnreachedFill : node.Start ? kStartFill : "";
        std::string style = "rounded";
        if (*fill) style += ",filled";
        if (!node.Reached) style += ",dashed";
        if (node.Start) style += ",bold";
        attributes = ", style=\"" + style + "\"";
        if (*fill) attributes += std::string(", fillcolor=\"") + fill + "\"";
        if (node.DeadEnd) attributes += std::string(", color=\"") + kMissingColour + "\"";
        // Graphviz draws a second outline, which sets a section that ends on purpose apart from a
        // dead end.
        if (node.Ends) attributes += ", peripheries=2";
        if (node.DeadEnd) label.emplace_back("dead end");
        if (!node.Reached) label.emplace_back("unreachable");
    }
    out << indent << NodeId(i) << " [label=" << DotString(label) << attributes << "];\n";
}

struct EdgeLook {
    const char* Style;
    const char* Colour;
    const char* Name;  // shown when the edge has no caption; "" none
};

// The returned Name must not be null, since WriteEdge reads its first character to see whether
// there is one.
EdgeLook LookOf(RouteEdge::Kind kind) {
    switch (kind) {
        case RouteEdge::kNext: return {"solid", "black", ""};
        case RouteEdge::kBranch: return {"solid", "#1565c0", ""};
        case RouteEdge::kJump: return {"solid", "#6a1b9a", "jump"};
        case RouteEdge::kClickPoint: return {"dashed", "#00838f", "click point"};
        case RouteEdge::kDialog: return {"dotted", "#5d4037", "after the dialog"};
        case RouteEdge::kTimeout: return {"dashed", "#ef6c00", "time-out"};
        case RouteEdge::kClickInTime: return {"dashed", "#ef6c00", "click in time"};
        case RouteEdge::kScript: return {"bold", "#6a1b9a", "changesec"};
        case RouteEdge::kSavePoint: return {"dotted", "#757575", "save point"};
    }
    // An enum variable can hold a value outside its enumerators; such an edge is drawn like a
    // plain next.
    return {"solid", "black", ""};
}

void WriteEdge(std::ostream& out, const RouteEdge& edge) {
    const EdgeLook look = LookOf(edge.What);
    std::vector<std::string> label;
    // The choice's caption takes the place of the kind's name, so a captioned jump is told from a
    // branch by its colour alone.
    if (!edge.Caption.empty()) label.push_back(Cut(edge.Caption));
    else if (*look.Name) label.emplace_back(look.Name);
    if (edge.TimedDefault) label.emplace_back("(time-out default)");
    // An edge from the else part carries the same condition as the if part: "a=1" reads "if a=1"
    // on one and "else of if a=1" on the other.
    if (!edge.Condition.empty()) label.push_back((edge.Otherwise ? "else of if " : "if ") + Cut(edge.Condition));
    out << "  " << NodeId(static_cast<std::size_t>(edge.From)) << " -> " << NodeId(static_cast<std::size_t>(edge.To))
        << " [";
    if (!label.empty()) out << "label=" << DotString(label) << ", ";
    // The time-out default changes only the line style and keeps the colour of its kind.
    out << "style=\"" << (edge.TimedDefault ? "bold" : look.Style) << "\", color=\"" << look.Colour << "\"";
    out << "];\n";
}

}  // namespace

// An empty list gives a pair of quotes, which is still a valid DOT string.
std::string DotString(const std::vector<std::string>& lines) {
    std::string out = "\"";
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // A backslash and an n, which DOT reads as a line break. Backslashes in the text itself
        // are doubled below, so a script cannot produce one.
        if (n > 0) out += "\\n";
        // Through Qt once: malformed UTF-8 becomes U+FFFD instead of input
        // Graphviz refuses.
        const std::string text = QString::fromUtf8(lines[n]).toStdString();
        // Going byte by byte leaves Japanese text whole, because each byte of a multi-byte UTF-8
        // character is 0x80 or above and matches none of the special cases.
        for (char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20 || byte == 0x7F) {
                out += ' ';
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string DotText(const RouteMap& map) {
    std::ostringstream out;
    out << "digraph routes {\n"
        << "  graph [rankdir=TB, fontname=\"" << kFont << "\", fontsize=12, compound=true];\n"
        << "  node [shape=box, fontname=\"" << kFont << "\", fontsize=11];\n"
        << "  edge [fontname=\"" << kFont << "\", fontsize=9];\n";
    for (std::size_t f = 0; f < map.Files.size(); ++f) {
        // The "cluster" prefix of the name is what makes Graphviz draw a box around the subgraph.
        out << "  subgraph \"cluster_" << f << "\" {\n"
            << "    label=" << DotString(map.Files[f]) << ";\n";
        for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
            // A missing target whose script was read has that script's File and so lands in its
            // box, too.
            if (map.Nodes[i].File == map.Files[f]) WriteNode(out, i, map.Nodes[i], "    ");
        }
        out << "  }\n";
    }
    // An empty File marks a target whose script is missing as well; it is written at the top
    // level.
    for (std::size_t i = 0; i < map.Nodes.size(); ++i) {
        if (map.Nodes[i].File.empty()) WriteNode(out, i, map.Nodes[i], "  ");
    }
    for (const RouteEdge& edge : map.Edges) WriteEdge(out, edge);
    out << "}\n";
    return out.str();
}

}  // namespace vrtool::graph
