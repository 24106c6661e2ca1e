// vrtool graph, run as the real program on a small game: the sections and
// ways of its route map read back from the DOT text, the quoting of names
// that scripts choose, and the pictures Graphviz draws from it.

#include "common/platform/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/vrtool/run_vrtool.h"
#include "tools/vrtool/graph/dot_text.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using vrtest::Vrtool;

namespace {

// Every kind of way on: ">>nowait", a choice with a caption that holds a
// quote and a backslash, a section of such a name, branches under "if" and
// "else", a changesec, a timed choice with its default, a click point, a
// missing target, a dead end, and two sections no route reaches.
const char* kOpn = R"(**s1
>>nowait
**menu
<<select 行く（Go） 引"用\符 帰る
>>go
>>q"uo\te
>>back
**go
++if f1 == 1
>>hidden
++else
>>to-other
++endif
**to-other
>>s1
++changesec other
**q"uo\te
++end
**back
<<select_t 5 2 待つ 去る
>>wait-here
>>leave
**wait-here
##qset 0 0 100 100 go
##qstart
**leave
>>nowhere
**hidden
行き止まり。
**orphan
>>
**stuck
)";

const char* kOther = R"(**s1
>>nowait
**non
別の台本。
>>
**end-other
++end
)";

std::string Script(const std::string& utf8) {
    std::string text;
    std::istringstream in(utf8);
    for (std::string line; std::getline(in, line);) text += vr::sjis::FromUtf8(line) + "\r\n";
    return text;
}

std::string Game(const vrtest::TempDir& dir) {
    dir.Write("game/SYSCFG.TXT", "ScriptPath=\\script\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n");
    dir.Write("game/script/opn.txt", Script(kOpn));
    dir.Write("game/script/other.txt", Script(kOther));
    return "'" + (dir / "game").string() + "'";
}

// The quoted DOT string at `at` (on its opening quote), unescaped; `at` ends
// after it.
std::string Quoted(const std::string& text, std::size_t& at) {
    std::string out;
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            ++at;
            out += text[at] == 'n' ? '\n' : text[at];
        } else {
            out += text[at];
        }
    }
    ++at;
    return out;
}

// The map as the DOT text tells it: each node as "file|label", each edge
// as its ends and label.
struct Map {
    std::map<std::string, std::string> Nodes;  // id -> "cluster|label"
    std::map<std::string, std::string> Attributes;
    std::set<std::tuple<std::string, std::string, std::string>> Edges;
};

Map Read(const std::string& dot) {
    Map map;
    std::istringstream in(dot);
    std::string cluster;
    for (std::string line; std::getline(in, line);) {
        std::size_t at = line.find_first_not_of(' ');
        if (at == std::string::npos) continue;
        if (line.compare(at, 6, "label=") == 0) {
            at += 6;
            cluster = Quoted(line, at);
            continue;
        }
        if (line.compare(at, 1, "}") == 0) cluster.clear();
        if (line[at] != '"') continue;
        const std::string from = Quoted(line, at);
        std::string to;
        if (line.compare(at, 5, " -> \"") == 0) {
            at += 4;
            to = Quoted(line, at);
        }
        std::string label;
        if (line.compare(at, 8, " [label=") == 0) {
            at += 8;
            label = Quoted(line, at);
        }
        if (to.empty()) {
            map.Nodes[from] = cluster + "|" + label;
            map.Attributes[from] = line.substr(at);
        } else {
            map.Edges.emplace(from, to, label);
        }
    }
    return map;
}

}  // namespace

TEST(GraphCommand, NodesAndEdgesOfASmallGame) {
    vrtest::TempDir dir;
    const auto result = Vrtool("graph " + Game(dir), dir);
    ASSERT_EQ(result.status, 0) << result.err;
    const Map map = Read(result.out);

    std::set<std::string> nodes;
    for (const auto& [id, node] : map.Nodes) nodes.insert(node);
    const std::set<std::string> expected = {
        "script/opn.txt|s1\nline 1",
        "script/opn.txt|menu\nline 3",
        "script/opn.txt|go\nline 8",
        "script/opn.txt|to-other\nline 14",
        "script/opn.txt|q\"uo\\te\nline 17",
        "script/opn.txt|back\nline 19",
        "script/opn.txt|wait-here\nline 23",
        "script/opn.txt|leave\nline 26",
        "script/opn.txt|hidden\nline 28\ndead end",
        "script/opn.txt|orphan\nline 30\nunreachable",
        "script/opn.txt|stuck\nline 32\ndead end\nunreachable",
        "script/opn.txt|nowhere\n(missing)",
        "script/other.txt|s1\nline 1",
        "script/other.txt|non\nline 3",
        "script/other.txt|end-other\nline 6",
    };
    EXPECT_EQ(nodes, expected);

    // The edges by their ends' labels' first lines (file-qualified).
    std::map<std::string, std::string> name;
    for (const auto& [id, node] : map.Nodes) {
        const std::string file = node.substr(0, node.find('|'));
        const std::string label = node.substr(node.find('|') + 1);
        name[id] = file.substr(file.rfind('/') + 1) + ":" + label.substr(0, label.find('\n'));
    }
    std::set<std::tuple<std::string, std::string, std::string>> edges;
    for (const auto& [from, to, label] : map.Edges) edges.emplace(name[from], name[to], label);
    const std::set<std::tuple<std::string, std::string, std::string>> expectedEdges = {
        {"opn.txt:s1", "opn.txt:menu", ""},
        {"opn.txt:menu", "opn.txt:go", "行く（Go）"},
        {"opn.txt:menu", "opn.txt:q\"uo\\te", "引\"用\\符"},
        {"opn.txt:menu", "opn.txt:back", "帰る"},
        {"opn.txt:go", "opn.txt:hidden", "if f1 == 1"},
        {"opn.txt:go", "opn.txt:to-other", "else of if f1 == 1"},
        {"opn.txt:to-other", "other.txt:s1", "changesec"},
        {"opn.txt:back", "opn.txt:wait-here", "待つ"},
        {"opn.txt:back", "opn.txt:leave", "去る\n(time-out default)"},
        {"opn.txt:wait-here", "opn.txt:go", "click point"},
        {"opn.txt:leave", "opn.txt:nowhere", ""},
        {"opn.txt:orphan", "opn.txt:stuck", ""},
        {"other.txt:s1", "other.txt:non", ""},
        {"other.txt:non", "other.txt:end-other", ""},
    };
    EXPECT_EQ(edges, expectedEdges);

    // The start is bold, sections that end the game on purpose are framed
    // twice, dead ends are red and what no route reaches is grey.
    auto attributesOf = [&](const std::string& label) {
        for (const auto& [id, node] : map.Nodes)
            if (node.substr(node.find('|') + 1).starts_with(label)) return map.Attributes.at(id);
        return std::string();
    };
    EXPECT_NE(attributesOf("s1\nline 1").find("bold"), std::string::npos);
    EXPECT_NE(attributesOf("end-other").find("peripheries=2"), std::string::npos);
    EXPECT_NE(attributesOf("hidden").find("fillcolor=\"#ffcdd2\""), std::string::npos);
    EXPECT_NE(attributesOf("orphan").find("fillcolor=\"#e0e0e0\""), std::string::npos);
    EXPECT_EQ(attributesOf("menu").find("fillcolor"), std::string::npos);
}

TEST(GraphCommand, LabelsAreQuotedDotStrings) {
    const struct {
        std::vector<std::string> lines;
        std::string dot;
    } cases[] = {
        {{"plain"}, "\"plain\""},
        {{"a\"b"}, "\"a\\\"b\""},
        {{"back\\slash"}, "\"back\\\\slash\""},
        // A line break or a tab in a name would end or bend the label.
        {{"tab\there", "cr\rlf\n"}, "\"tab here\\ncr lf \""},
        // No escape sequence of Graphviz's own (\N, \G, \l) gets through.
        {{"\\N\\l"}, "\"\\\\N\\\\l\""},
        // Bytes that are no UTF-8 become U+FFFD, which dot accepts.
        {{std::string("x\xff")}, "\"x\xef\xbf\xbd\""},
        {{"二行", "目"}, "\"二行\\n目\""},
    };
    for (const auto& c : cases) EXPECT_EQ(vrtool::graph::DotString(c.lines), c.dot) << c.dot;
}

TEST(GraphCommand, WritesDotWithoutGraphvizAndPicturesThroughIt) {
    vrtest::TempDir dir;
    const std::string game = Game(dir);
    const auto printed = Vrtool("graph " + game, dir);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const auto dotFile = Vrtool("graph " + game + " -o '" + (dir / "map.DOT").string() + "'", dir);
    ASSERT_EQ(dotFile.status, 0) << dotFile.err;
    EXPECT_EQ(vrtest::ReadFile(dir / "map.DOT"), printed.out);

    const struct {
        std::string args;
        int status;
        const char* said;
    } errors[] = {
        {game + " -o map.jpg", 2, "the map is written as .svg, .png or .dot"},
        {"", 2, "usage: vrtool graph GAME_DIR [-o FILE]"},
    };
    for (const auto& e : errors) {
        const auto r = Vrtool("graph " + e.args, dir);
        EXPECT_EQ(r.status, e.status) << e.args;
        EXPECT_NE(r.err.find(e.said), std::string::npos) << r.err;
    }
    dir.Write("empty/readme.txt", "");
    const auto notGame = Vrtool("graph '" + (dir / "empty").string() + "'", dir);
    EXPECT_EQ(notGame.status, 1);
    EXPECT_NE(notGame.err.find("no SYSCFG"), std::string::npos) << notGame.err;

    if (QStandardPaths::findExecutable("dot").isEmpty()) GTEST_SKIP() << "Graphviz's dot is not installed";
    const auto svg = Vrtool("graph " + game + " -o '" + (dir / "map.svg").string() + "'", dir);
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::string picture = vrtest::ReadFile(dir / "map.svg");
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    // The names that needed quoting arrive whole, as text of the picture.
    EXPECT_NE(picture.find("q&quot;uo\\te"), std::string::npos);
    EXPECT_NE(picture.find("去る"), std::string::npos);
    const auto png = Vrtool("graph " + game + " -o '" + (dir / "map.png").string() + "'", dir);
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(vrtest::ReadFile(dir / "map.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

namespace {

// SVG text with its character references read: Graphviz writes "-" as
// "&#45;", quotes as "&quot;".
std::string XmlText(const std::string& text) {
    static const std::map<std::string, std::string> kNamed = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t end = text[i] == '&' ? text.find(';', i) : std::string::npos;
        if (end == std::string::npos) {
            out += text[i];
            continue;
        }
        const std::string name = text.substr(i + 1, end - i - 1);
        if (name.starts_with('#') && name.size() > 1 && std::stoi(name.substr(1)) < 0x80) {
            out += static_cast<char>(std::stoi(name.substr(1)));
        } else if (kNamed.count(name)) {
            out += kNamed.at(name);
        } else {
            out += text.substr(i, end - i + 1);
        }
        i = end;
    }
    return out;
}

}  // namespace

// docs/demo-map.svg is the demo's map as the tool draws it now: every
// section the tool finds, at its line, is in the picture, and no other.
// When the demo changes: vrtool graph build/…/games/demo -o docs/demo-map.svg
TEST(GraphCommand, TheDemoMapInDocsIsCurrent) {
    vrtest::TempDir dir;
    const auto result = Vrtool(std::string("graph '") + VARNELO_DEMO_GAME_DIR + "'", dir);
    ASSERT_EQ(result.status, 0) << result.err;
    std::multiset<std::string> sections;
    for (const auto& [id, node] : Read(result.out).Nodes) {
        const std::string label = node.substr(node.find('|') + 1);
        sections.insert(label.substr(0, label.find('\n')) + " " + label.substr(label.find('\n') + 1));
    }
    // Each node of Graphviz's SVG: its label's lines as text elements.
    const std::string svg = vrtest::ReadFile(std::filesystem::path(VARNELO_SOURCE_DIR) / "docs/demo-map.svg");
    std::multiset<std::string> drawn;
    for (std::size_t at = svg.find("class=\"node\""); at != std::string::npos;
         at = svg.find("class=\"node\"", at + 1)) {
        const std::size_t end = svg.find("</g>", at);
        std::vector<std::string> texts;
        for (std::size_t t = svg.find("<text", at); t < end; t = svg.find("<text", t + 1)) {
            const std::size_t open = svg.find('>', t) + 1;
            texts.push_back(XmlText(svg.substr(open, svg.find("</text>", open) - open)));
        }
        if (texts.size() >= 2) drawn.insert(texts[0] + " " + texts[1]);
    }
    EXPECT_EQ(drawn, sections) << "regenerate docs/demo-map.svg with vrtool graph";
}
