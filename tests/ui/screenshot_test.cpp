// Screenshots: where they go (the pictures folder by the XDG rules, one
// plain folder per game), F12 and the menu item on the real main window,
// names that never overwrite, and a folder that cannot be written.

#include "engine/ui/screenshot.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/test_game.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QTest>

using vrtest::ScopedEnv;
using vrtest::TempDir;
using vrtest::TestGame;

namespace fs = std::filesystem;

TEST(Screenshot, ThePicturesFolderFollowsTheXdgRules) {
    TempDir home;
    ScopedEnv homeEnv("HOME", home.path().string());
    ScopedEnv config("XDG_CONFIG_HOME", (home / "config").string());
    {
        ScopedEnv none("XDG_PICTURES_DIR", "");
        EXPECT_EQ(vr::ui::PicturesFolder(), home / "Pictures");
        // The desktop's own choice, with $HOME in it.
        home.Write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
        EXPECT_EQ(vr::ui::PicturesFolder(), home / "Bilder");
    }
    ScopedEnv set("XDG_PICTURES_DIR", (home / "shots").string());
    EXPECT_EQ(vr::ui::PicturesFolder(), home / "shots");
    // A relative value is not a folder anyone chose on purpose.
    ScopedEnv relative("XDG_PICTURES_DIR", "shots");
    EXPECT_EQ(vr::ui::PicturesFolder(), home / "Bilder");
}

TEST(Screenshot, NoGameNameLeadsOutOfTheScreenshotsFolder) {
    TempDir pictures;
    ScopedEnv set("XDG_PICTURES_DIR", pictures.path().string());
    const fs::path base = pictures / "varnelo";
    const struct {
        std::string appName;
        std::string folder;
    } cases[] = {
        {"Demo", "Demo"}, {"../../etc", "_.._.._etc"}, {"a/b\\c", "a_b_c"}, {"..", "_.."}, {"", "_"}, {"/abs", "_abs"},
    };
    for (const auto& c : cases) {
        const fs::path folder = vr::ui::ScreenshotFolder(c.appName);
        EXPECT_EQ(folder.parent_path(), base) << c.appName;
        EXPECT_EQ(folder.filename().string(), c.folder) << c.appName;
    }
}

TEST(Screenshot, F12AndTheMenuSaveThePictureShownUnderNewNames) {
    TempDir pictures;
    ScopedEnv set("XDG_PICTURES_DIR", pictures.path().string());
    TestGame g("**sec1-1\n<<back red\n>>nowait\n**non\nはい。\n>>\n");
    g.Start();
    g.Tick(3);
    const fs::path folder = pictures / "varnelo" / g.AppName();
    const std::string stem = vr::ui::ScreenshotStem(g.Clock().WallSeconds());
    QTest::keyClick(&g.Main(), Qt::Key_F12);
    const fs::path first = folder / (stem + ".png");
    ASSERT_TRUE(fs::is_regular_file(first));
    const QImage saved(QString::fromStdString(first.string()));
    EXPECT_EQ(saved.size(), QSize(640, 480));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), g.Screen().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(g.Main().windowTitle().contains(QString::fromStdString(first.string())));
    // The window system adds the game's name after the title; the title does not repeat it.
    EXPECT_FALSE(g.Main().windowTitle().startsWith(QGuiApplication::applicationDisplayName()))
        << g.Main().windowTitle().toStdString();

    // The same second again, from the pop-up menu: a new file beside it.
    g.Main().MenuAction("pmnuScreenshot")->trigger();
    EXPECT_TRUE(fs::is_regular_file(folder / (stem + "-2.png")));
    // Nothing else there: no scratch files left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    // The game goes on as before.
    EXPECT_TRUE(g.Script().WaitForClick);
}

TEST(Screenshot, AFolderThatCannotBeWrittenIsSaidInTheTitle) {
    TempDir pictures;
    pictures.Write("blocked", "a file where the folder would be");
    ScopedEnv set("XDG_PICTURES_DIR", (pictures / "blocked").string());
    TestGame g("**sec1-1\n>>nowait\n**non\nはい。\n>>\n");
    g.Start();
    g.Tick(3);
    QTest::keyClick(&g.Main(), Qt::Key_F12);
    EXPECT_TRUE(g.Main().windowTitle().contains(QString::fromUtf8("保存できません")));
    EXPECT_TRUE(g.Boxes.empty());
    EXPECT_TRUE(g.Script().WaitForClick);
}
