// Names an update brings against the names of the installation: a file
// replaces the installed file of its own name in another letter case, and
// only that one, whichever way each folder stores its names.

#include "tests/support/name_pairs.h"
#include "tests/updater/update_fixture.h"
#include "updater/exit_codes.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

using namespace vr::updater;
using namespace vrtest;
namespace fs = std::filesystem;

namespace {

class UpdateNames : public UpdateFixture {};

constexpr DiskEncoding kEncodings[] = {DiskEncoding::ShiftJis, DiskEncoding::Utf8};

}  // namespace

// The pair's first name installed, its second in the update's DATA: the
// update replaces the installed file in place exactly when they are one
// name; otherwise both stay, each with its own bytes.
TEST_F(UpdateNames, AnUpdateReplacesOnlyAFileOfItsOwnName) {
    for (const DiskEncoding installedAs : kEncodings) {
        for (const DiskEncoding updateAs : kEncodings) {
            for (const NamePair& pair : NamePairs()) {
                SCOPED_TRACE(std::string(pair.why) + "; installed as " + EncodingName(installedAs) + ", update as " +
                             EncodingName(updateAs));
                fs::remove_all(game);
                fs::remove_all(media / "DATA");
                const std::string installed = OnDisk(pair.first, installedAs);
                const std::string update = OnDisk(pair.second, updateAs);
                dir.Write("My Game/" + installed, "installed");
                dir.Write("update/DATA/" + update, "update");
                boxes.clear();
                EXPECT_EQ(Run(), kExitDone);
                std::vector<std::string> expected{"SCN", installed};
                if (!pair.same) expected.push_back(update);
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(SortedNames(game), expected);
                if (pair.same) {
                    EXPECT_EQ(ReadFile(game / installed), "update");
                } else {
                    EXPECT_EQ(ReadFile(game / installed), "installed");
                    EXPECT_EQ(ReadFile(game / update), "update");
                }
            }
        }
    }
}

// The program itself, as a user runs it: the update's ヂ.txt (83 61) is a
// new file beside the installed ア.txt (83 41), which keeps its bytes.
TEST_F(UpdateNames, WendrupKeepsTheInstalledFileOfAnotherName) {
    const std::string a = vr::sjis::FromUtf8("ア.txt"), di = vr::sjis::FromUtf8("ヂ.txt");
    dir.Write("My Game/" + a, "installed");
    dir.Write("update/DATA/" + di, "update");
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VARNELO_REGISTRY_DIR", QString::fromStdString((dir / "registry").string()));
    env.insert("XDG_DATA_HOME", QString::fromStdString((dir / "xdg").string()));
    env.insert("VARNELO_VIEWER", "/bin/true");
    // Its own single-instance lock, apart from other updaters under test.
    const fs::path runtime = dir / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.start(VARNELO_WENDRUP, {"--yes", "--from", QString::fromStdString(media.string()), "--game",
                                    QString::fromStdString(game.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), kExitDone) << process.readAllStandardError().toStdString();
    EXPECT_EQ(SortedNames(game), (std::vector<std::string>{"SCN", a, di}));
    EXPECT_EQ(ReadFile(game / a), "installed");
    EXPECT_EQ(ReadFile(game / di), "update");
}
