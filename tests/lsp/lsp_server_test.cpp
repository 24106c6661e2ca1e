// The language server driven in-process as an editor drives it, on small
// games in temporary folders: life cycle, diagnostics of the editor's text,
// positions in UTF-16 against the lint's Shift_JIS columns, definitions,
// references, hover, completion, symbols and bad input.

#include "common/platform/sjis.h"
#include "tests/lsp/lsp_client.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <sstream>

using vrtest::FileUri;
using vrtest::LspClient;
using vrtest::TempDir;

namespace {

// The folders are written with backslashes, as the player's configuration has them, while the test
// files lie in game/script and game/grp.
constexpr const char* kConfig = "ScriptPath=\\script\r\nGraphicsPath=\\grp\r\nStartUpFile=opn\r\nStartUpTag=s1\r\n";

// UTF-8 lines as the player's files hold them: Shift_JIS, CR LF.
std::string Sjis(const std::string& utf8) {
    std::string text;
    std::istringstream in(utf8);
    // Converts line by line, because the line ends change too: each \n becomes CR LF, and a last
    // line without one gets it as well.
    for (std::string line; std::getline(in, line);) text += vr::sjis::FromUtf8(line) + "\r\n";
    return text;
}

// A game without findings: s1 runs on to s2 through >>nowait, and s2 leaves for the section start
// of other.txt. Tests that expect an empty list rely on every section here being reached.
constexpr const char* kOpn = "**s1\n<<back bg\n>>nowait\n**s2\n++set f5 = 1\n>>start\n++changesec other\n";
constexpr const char* kOther = "**start\n++jump s3\n**s3\n++if f5 == 1\n++endif\n++end\n";

// Writes a small game to disk in Shift_JIS. The order of the fields matters: root is made from
// dir, and the script paths from root. The folder lasts as long as dir does.
struct Game {
    TempDir dir;
    std::filesystem::path root = dir / "game";
    std::filesystem::path opn = root / "script" / "opn.txt";
    std::filesystem::path other = root / "script" / "other.txt";
    explicit Game(const std::string& opnText = kOpn, const std::string& otherText = kOther) {
        dir.Write("game/SYSCFG.TXT", kConfig);
        dir.Write("game/grp/bg.BMP", "only its name counts");
        dir.Write("game/script/opn.txt", Sjis(opnText));
        dir.Write("game/script/other.txt", Sjis(otherText));
    }
};

// Gives an empty array both when nothing was published and when the file has no findings. A test
// that must tell the two apart checks the pointer first.
QJsonArray DiagnosticsOf(const QJsonObject* published) {
    return published ? published->value("params").toObject().value("diagnostics").toArray() : QJsonArray();
}

QJsonObject Start(const QJsonObject& range) { return range["start"].toObject(); }

TEST(LspLifeCycle, InitializeShutdownExitAndUnknownMethods) {
    LspClient client;
    // Before initialize a request is refused with -32002, the protocol's code for a server that is
    // not initialized.
    EXPECT_EQ(client.Request("textDocument/hover")["error"].toObject()["code"].toInt(), -32002);
    Game game;
    const QJsonObject init = client.Request("initialize", QJsonObject{{"rootUri", FileUri(game.root)}});
    const QJsonObject caps = init["result"].toObject()["capabilities"].toObject();
    // Sync kind 1 means that the editor sends the whole text with each change, which is how the
    // test client's Change works.
    EXPECT_EQ(caps["textDocumentSync"].toObject()["change"].toInt(), 1);
    EXPECT_TRUE(caps["definitionProvider"].toBool());
    // An unknown request still needs an answer, here -32601 for a method not found. The unknown
    // notifications below must stay silent.
    EXPECT_EQ(client.Request("workspace/unknownThing")["error"].toObject()["code"].toInt(), -32601);
    const std::size_t before = client.sent.size();
    client.Notify("workspace/unknownNotification");
    client.Notify("$/cancelRequest", QJsonObject{{"id", 1}});
    EXPECT_EQ(client.sent.size(), before) << "notifications get no answer";
    EXPECT_TRUE(client.Request("shutdown")["result"].isNull());
    // After shutdown the server still answers, but refuses requests other than exit as invalid
    // with -32600.
    EXPECT_EQ(client.Request("textDocument/hover")["error"].toObject()["code"].toInt(), -32600);
    EXPECT_FALSE(client.Server().ExitRequested());
    client.Notify("exit");
    EXPECT_TRUE(client.Server().ExitRequested());
    // The code is 0 because shutdown came first. The next test has the same exit without it.
    EXPECT_EQ(client.Server().ExitCode(), 0);
}

TEST(LspLifeCycle, ExitWithoutShutdownAsksForStatusOne) {
    LspClient client;
    client.Request("initialize");
    client.Notify("exit");
    EXPECT_EQ(client.Server().ExitCode(), 1);
}

TEST(LspDiagnostics, TheEditorsTextIsLintedNotTheDisk) {
    Game game;
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, kOpn);
    client.Idle();
    // The clean text gives the starting point, so the findings below can only come from the
    // change.
    EXPECT_TRUE(DiagnosticsOf(client.LastDiagnostics(game.opn)).isEmpty());
    // An error typed into the editor; the file on disk stays clean.
    client.Change(game.opn, "**s1\n<<back bg\n++jump nowhere\n**s2\n++set f5 = 1\n>>start\n++changesec other\n", 2);
    client.Idle();
    const QJsonObject* published = client.LastDiagnostics(game.opn);
    ASSERT_NE(published, nullptr);
    // The version sent with the change comes back, which ties the diagnostics to the text they
    // were made from.
    EXPECT_EQ(published->value("params").toObject()["version"].toInt(), 2);
    const QJsonArray diagnostics = DiagnosticsOf(published);
    ASSERT_EQ(diagnostics.size(), 2) << QJsonDocument(diagnostics).toJson().toStdString();
    const QJsonObject first = diagnostics[0].toObject();
    EXPECT_EQ(first["code"].toString(), "unknown-target");
    // Severity 1 is an error and 2 a warning in the protocol.
    EXPECT_EQ(first["severity"].toInt(), 1);
    EXPECT_EQ(first["message"].toString(), "jump target \"nowhere\" is not a section of script/opn.txt");
    EXPECT_EQ(Start(first["range"].toObject())["line"].toInt(), 2);
    // "++jump " takes characters 0 to 6, so the target starts at 7. Its 7 letters put the end,
    // which is exclusive, at 14.
    EXPECT_EQ(Start(first["range"].toObject())["character"].toInt(), 7);
    EXPECT_EQ(first["range"].toObject()["end"].toObject()["character"].toInt(), 14);
    // Nothing leads to s2 any more.
    EXPECT_EQ(diagnostics[1].toObject()["code"].toString(), "unreachable-section");
    EXPECT_EQ(diagnostics[1].toObject()["severity"].toInt(), 2);
    // Fixed again: the file's diagnostics are cleared.
    client.Change(game.opn, kOpn, 3);
    // The list must be published again although it is empty, as an editor keeps the old findings
    // until it gets a new list.
    client.Idle();
    EXPECT_TRUE(DiagnosticsOf(client.LastDiagnostics(game.opn)).isEmpty());
}

TEST(LspDiagnostics, ARenamedSectionIsReportedInTheFilesThatNameIt) {
    Game game;
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.other, kOther);
    client.Idle();
    // Messages from here on are the ones that count, so results from the first lint cannot satisfy
    // the checks below.
    const std::size_t mark = client.sent.size();
    // opn.txt changes into other.txt at "start", the name its ">>" line gives.
    client.Open(game.opn, "**s1\n>>start\n++changesec other\n");
    client.Idle();
    EXPECT_TRUE(DiagnosticsOf(client.LastDiagnostics(game.opn, mark)).isEmpty());
    client.Change(game.other, "**begin\n++jump s3\n**s3\n++if f5 == 1\n++endif\n++end\n", 2);
    client.Idle();
    const QJsonArray inOpn = DiagnosticsOf(client.LastDiagnostics(game.opn, mark));
    // Only other.txt was edited, yet the finding belongs to opn.txt, whose >>start no longer names
    // a section there. A change in one script therefore has to renew the findings of the scripts
    // that lead to it.
    ASSERT_EQ(inOpn.size(), 1);
    EXPECT_EQ(inOpn[0].toObject()["code"].toString(), "unknown-target");
    EXPECT_EQ(inOpn[0].toObject()["message"].toString(), "section \"start\" is not a section of script/other.txt");
}

TEST(LspDiagnostics, ANewScriptOnDiskClearsTheMissingScriptOfAnother) {
    // The game starts without third.txt, so the changesec line has no script to go to.
    Game game("**s1\n>>go\n++changesec third\n");
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, "**s1\n>>go\n++changesec third\n");
    client.Idle();
    ASSERT_EQ(DiagnosticsOf(client.LastDiagnostics(game.opn)).size(), 1);  // missing-script
    const std::size_t mark = client.sent.size();
    // The new script is both written to disk and opened, while opn.txt itself gets no change
    // message.
    const auto third = game.dir.Write("game/script/third.txt", Sjis("**go\n++end\n"));
    client.Open(third, "**go\n++end\n");
    client.Idle();
    const QJsonObject* published = client.LastDiagnostics(game.opn, mark);
    ASSERT_NE(published, nullptr) << "opn.txt's view changed and is published again";
    const QJsonArray left = DiagnosticsOf(published);
    // Only the missing-script finding has to be gone, and others may remain.
    for (const QJsonValue& d : left) EXPECT_NE(d.toObject()["code"].toString(), "missing-script");
}

// A text line holding ">>" after characters of every width: the lint's
// column counts Shift_JIS characters, the protocol UTF-16 code units.
struct PositionCase {
    const char* before;  // UTF-8 text before ">>"
    int character;       // where the editor shows ">>"
};

const PositionCase kPositionCases[] = {
    {"abc", 3},    {"表ソ", 2},  // 0x95 0x5C and 0x83 0x5C: trail bytes that are "\" in ASCII
    {"ｶﾀｶﾅ", 4},                 // half-width katakana: one byte each
    {"表ｶソa", 4}, {"😀表", 3},   // outside Shift_JIS: one character for the player, two code units for the editor
    {"ａ、b", 3},
};

TEST(LspPositions, ColumnsAfterDoubleByteCharactersMapToUtf16) {
    for (const PositionCase& c : kPositionCases) {
        SCOPED_TRACE(c.before);
        const std::string line = std::string(c.before) + ">>x";
        const std::string script = "**s1\n" + line + "\n>>\n**s2\n++end\n";
        Game game(script);
        LspClient client;
        client.Initialize(game.root);
        client.Open(game.opn, script);
        client.Idle();
        const QJsonArray diagnostics = DiagnosticsOf(client.LastDiagnostics(game.opn));
        bool found = false;
        for (const QJsonValue& d : diagnostics) {
            // The odd line may cause other findings too. Only the one for the command inside the
            // text has the position to be checked.
            if (d.toObject()["code"].toString() != "message-command") continue;
            found = true;
            EXPECT_EQ(Start(d.toObject()["range"].toObject())["line"].toInt(), 1);
            EXPECT_EQ(Start(d.toObject()["range"].toObject())["character"].toInt(), c.character);
        }
        // Without this the loop would pass when the finding is absent altogether.
        EXPECT_TRUE(found) << QJsonDocument(diagnostics).toJson().toStdString();
    }
}

TEST(LspPositions, ScriptsNotOpenAreMappedAsTheirShiftJisReadsInTheEditor) {
    // other.txt, not open, has an error after double-byte characters.
    Game game(kOpn, "**start\n表ソｶ>>x\n>>\n**s3\n++end\n");
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, kOpn);
    client.Idle();
    // Findings are published for a script that the editor never opened, so its positions come from
    // the Shift_JIS bytes on disk.
    const QJsonArray diagnostics = DiagnosticsOf(client.LastDiagnostics(game.other));
    ASSERT_FALSE(diagnostics.isEmpty());
    bool found = false;
    for (const QJsonValue& d : diagnostics) {
        if (d.toObject()["code"].toString() != "message-command") continue;
        found = true;
        // 表, ソ and the half-width ｶ are 5 bytes in Shift_JIS but 3 UTF-16 units, so >> is at
        // character 3.
        EXPECT_EQ(Start(d.toObject()["range"].toObject())["character"].toInt(), 3);
    }
    EXPECT_TRUE(found);
}

// A null result turns into an empty object here, so tests for "no target" look at the result
// itself with isNull.
QJsonObject Target(const QJsonObject& response) { return response["result"].toObject(); }

TEST(LspNavigation, DefinitionsOfSectionsScriptsAndPictures) {
    const std::string opn =
        "**s1\n<<back bg\n<<select 表ソ Two\n>>表ソ\n>>s2\n**表ソ\n>>nowait\n**s2\n++set f5 = 1\n>>start\n++changesec "
        "other\n";
    Game game(opn);
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, opn);
    // A branch named in double-byte characters, the cursor on its second.
    QJsonObject to = Target(client.Request("textDocument/definition", client.At(game.opn, 3, 3)));
    EXPECT_EQ(to["uri"].toString(), FileUri(game.opn));
    EXPECT_EQ(Start(to["range"].toObject())["line"].toInt(), 5);
    // ">>nowait": the next section.
    to = Target(client.Request("textDocument/definition", client.At(game.opn, 6, 4)));
    EXPECT_EQ(Start(to["range"].toObject())["line"].toInt(), 7);
    // "changesec other": s2 of other.txt, where the earlier ">>" leads.
    to = Target(client.Request("textDocument/definition", client.At(game.opn, 10, 13)));
    EXPECT_EQ(to["uri"].toString(), FileUri(game.other));
    EXPECT_EQ(Start(to["range"].toObject())["line"].toInt(), 0);
    // A picture: its file, found as the player finds it.
    to = Target(client.Request("textDocument/definition", client.At(game.opn, 1, 7)));
    // The script says only bg. The answer has the name as it is on disk, with its upper-case
    // extension.
    EXPECT_EQ(to["uri"].toString(), FileUri(game.root / "grp" / "bg.BMP"));
    // Plain text leads nowhere.
    EXPECT_TRUE(client.Request("textDocument/definition", client.At(game.opn, 8, 1))["result"].isNull());
}

TEST(LspNavigation, ReferencesOfASectionFromItsHeaderOrANameOfIt) {
    const std::string opn = "**s1\n<<select A B\n>>s2\n>>s3\n**s2\n++jump s3\n**s3\n++end\n";
    Game game(opn);
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, opn);
    // The cursor is on the header **s3 itself. Adding the context makes the server count that
    // header among the references.
    QJsonObject params = client.At(game.opn, 6, 1);
    params["context"] = QJsonObject{{"includeDeclaration", true}};
    const QJsonArray refs = client.Request("textDocument/references", params)["result"].toArray();
    std::vector<int> lines;
    for (const QJsonValue& r : refs) lines.push_back(Start(r.toObject()["range"].toObject())["line"].toInt());
    EXPECT_EQ(lines, (std::vector<int>{6, 3, 5}));
    const QJsonArray fromName =
        client.Request("textDocument/references", client.At(game.opn, 5, 8))["result"].toArray();
    // Asked without a context, the server leaves the declaration out, so only the two uses remain.
    EXPECT_EQ(fromName.size(), 2);
    // The second use is the s3 of "++jump s3", which begins behind 7 characters. The range covers
    // the name and not the whole command.
    EXPECT_EQ(Start(fromName[1].toObject()["range"].toObject())["character"].toInt(), 7);
}

TEST(LspHover, KeywordsFromTheHelpTableAndFlagsWithWhereTheyAreSet) {
    Game game;
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, kOpn);
    const QJsonObject keyword = Target(client.Request("textDocument/hover", client.At(game.opn, 1, 3)));
    EXPECT_TRUE(keyword["contents"].toObject()["value"].toString().startsWith("`<<back name [dir]`"));
    // The range starts at the word back, behind the two characters of <<.
    EXPECT_EQ(Start(keyword["range"].toObject())["character"].toInt(), 2);
    // The flag is read in other.txt but set in opn.txt, so the hover has to gather its uses over
    // the whole game.
    client.Open(game.other, kOther);
    const QString flag = Target(client.Request("textDocument/hover", client.At(game.other, 3, 6)))["contents"]
                             .toObject()["value"]
                             .toString();
    EXPECT_TRUE(flag.contains("flag `f5`")) << flag.toStdString();
    EXPECT_TRUE(flag.contains("`set` at script/opn.txt:5")) << flag.toStdString();
    EXPECT_TRUE(client.Request("textDocument/hover", client.At(game.opn, 0, 0))["result"].isNull());
}

// Keeps the order of the items, so the comparisons below also fix the order in which they are
// offered.
std::vector<QString> Labels(const QJsonObject& response) {
    std::vector<QString> labels;
    for (const QJsonValue& item : response["result"].toArray()) labels.push_back(item.toObject()["label"].toString());
    return labels;
}

TEST(LspCompletion, KeywordsSectionsAndFilesOfTheRightFolder) {
    Game game;
    // A second picture with another extension shows that completion offers bare names, taken from
    // the folder.
    game.dir.Write("game/grp/ev01.png", "");
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, "**s1\n--\n>>\n<<back \n++changesec \n**s2\n++end\n");
    const auto sound = Labels(client.Request("textDocument/completion", client.At(game.opn, 1, 2)));
    // The cursor stands right behind --, with nothing typed yet, so all keywords of that command
    // form are offered.
    EXPECT_EQ(sound, (std::vector<QString>{"se", "bgm", "mv", "wv", "stop"}));
    EXPECT_EQ(Labels(client.Request("textDocument/completion", client.At(game.opn, 2, 2))),
              (std::vector<QString>{"s1", "s2"}));
    EXPECT_EQ(Labels(client.Request("textDocument/completion", client.At(game.opn, 3, 7))),
              (std::vector<QString>{"bg", "ev01"}));
    // "++changesec " is 12 characters long, so the cursor is where the name begins. Here the names
    // come from the script folder and not from the pictures.
    EXPECT_EQ(Labels(client.Request("textDocument/completion", client.At(game.opn, 4, 12))),
              (std::vector<QString>{"opn", "other"}));
}

TEST(LspSymbols, TheSectionsOfAFile) {
    Game game;
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, "; head\n**s1 表ソ\n>>nowait\n**s2\n++end\n");
    const QJsonArray symbols =
        client
            .Request("textDocument/documentSymbol",
                     QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(game.opn)}}}})["result"]
            .toArray();
    ASSERT_EQ(symbols.size(), 2);
    EXPECT_EQ(symbols[0].toObject()["name"].toString(), "s1");
    // The name is only the first word of the header, while the detail keeps the text behind it as
    // well.
    EXPECT_EQ(symbols[0].toObject()["detail"].toString(), "s1 表ソ");
    EXPECT_EQ(Start(symbols[0].toObject()["range"].toObject())["line"].toInt(), 1);
    EXPECT_EQ(symbols[0].toObject()["range"].toObject()["end"].toObject()["line"].toInt(), 2);
    // The selection starts at the name, behind the two asterisks.
    EXPECT_EQ(Start(symbols[1].toObject()["selectionRange"].toObject())["character"].toInt(), 2);
}

// Messages with a fault in them, each with the answer it must get.
struct BadCase {
    const char* json;
    int code;  // error code of the response; 0: a log message instead
};

// Entries with an id are requests and must get an error: -32602 for wrong parameters, -32600 for a
// message that is no valid request. The last three have no id, so they are notifications, which
// may not be answered, and their fault shows up as a log message.
const BadCase kBadCases[] = {
    {R"({"jsonrpc":"2.0","id":9,"method":"textDocument/hover","params":{"textDocument":{"uri":5},"position":{"line":0,"character":0}}})",
     -32602},
    {R"({"jsonrpc":"2.0","id":9,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///x"},"position":{"line":-1,"character":0}}})",
     -32602},
    {R"({"jsonrpc":"2.0","id":9,"method":"textDocument/definition","params":{"textDocument":{"uri":"http://example/x"},"position":{"line":0,"character":0}}})",
     -32602},
    {R"({"jsonrpc":"2.0","id":9,"method":"textDocument/completion","params":[1,2]})", -32602},
    {R"({"jsonrpc":"2.0","id":9,"method":7})", -32600},
    {R"({"jsonrpc":"2.0","id":{"a":1},"method":"shutdown"})", -32600},
    {R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///x","text":3}}})", 0},
    {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///x"},"contentChanges":"all"}})",
     0},
    {R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///x"},"contentChanges":[{"range":{},"text":"a"}]}})",
     0},
};

TEST(LspBadInput, WrongFieldsGetAnErrorOrALogMessage) {
    Game game;
    for (const BadCase& c : kBadCases) {
        SCOPED_TRACE(c.json);
        // Each case gets its own server, so one bad message cannot change the outcome of the next.
        LspClient client;
        client.Initialize(game.root);
        const std::size_t before = client.sent.size();
        client.Raw(QJsonDocument::fromJson(c.json).object());
        // Exactly one message may follow: silence would hide the fault from the editor, and a
        // second message would mean that it was handled twice.
        ASSERT_EQ(client.sent.size(), before + 1);
        const QJsonObject answer = client.sent.back();
        if (c.code != 0) {
            EXPECT_EQ(answer["error"].toObject()["code"].toInt(), c.code);
        } else {
            EXPECT_EQ(answer["method"].toString(), "window/logMessage");
        }
    }
}

TEST(LspBadInput, AVanishedFileAndAFileOfNoGame) {
    Game game;
    LspClient client;
    client.Initialize(game.root);
    client.Open(game.opn, kOpn);
    client.Idle();
    // The game folder goes away under the editor.
    std::filesystem::remove_all(game.root);
    client.Change(game.opn, kOpn, 2);
    client.Idle();
    // The same position leads to bg.BMP while the folder exists. With the file gone the answer is
    // null and not an error.
    EXPECT_TRUE(client.Request("textDocument/definition", client.At(game.opn, 1, 7))["result"].isNull());
    EXPECT_TRUE(client.Request("textDocument/hover", client.At(game.opn, 40, 99))["result"].isNull());
    // A script of a game that goes away, closed: the player's view of the
    // game is linted, which lacks its start-up script.
    Game second;
    // This game lies outside the root given to initialize, so the server has to find its folder
    // from the opened file.
    client.Open(second.opn, kOpn);
    client.Idle();
    // The file goes first and the editor's copy second. Until didClose the open text still stands
    // in for the missing script.
    std::filesystem::remove(second.opn);
    client.Notify("textDocument/didClose", QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(second.opn)}}}});
    client.Idle();
    // No script is left to carry the finding, so it is reported on the configuration, whose
    // StartUpFile names opn.
    const QJsonArray config = DiagnosticsOf(client.LastDiagnostics(second.root / "SYSCFG.TXT"));
    ASSERT_EQ(config.size(), 1);
    EXPECT_EQ(config[0].toObject()["code"].toString(), "missing-script");
    // The file is written beside the removed game folder, in a place that has no configuration of
    // its own.
    const auto loose = game.dir.Write("loose.txt", "**a\n");
    client.Open(loose, "**a\n");
    client.Idle();
    ASSERT_FALSE(client.Logs().empty());
    EXPECT_TRUE(client.Logs().back().contains("no game folder"));
    // The text has a section **a, but a file that belongs to no game gets null instead of a list
    // of symbols.
    EXPECT_TRUE(client
                    .Request("textDocument/documentSymbol",
                             QJsonObject{{"textDocument", QJsonObject{{"uri", FileUri(loose)}}}})["result"]
                    .isNull());
}

}  // namespace
