// "back", "load", "ldset", EraseSprite and the background helpers, on real
// image files in a temporary graphics folder.

#include "engine/script/core/script_error.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

using namespace vr;
using vrtest::kBlack;
using vrtest::kGreen;
using vrtest::kMagenta;
using vrtest::kRed;
using vrtest::kWhite;
using vrtest::Px;
using vrtest::RenderFixture;
using vrtest::Solid;

namespace {

// One used sprite slot, cut down to what the tests compare. The defaulted equality lets a whole
// vector of slots be checked in a single EXPECT_EQ, and the stream operator makes a mismatch print
// as name@x,y.
struct Slot {
    std::string name;  // below the graphics folder
    std::int32_t x, y;
    friend bool operator==(const Slot&, const Slot&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Slot& s) {
        return out << s.name << "@" << s.x << "," << s.y;
    }
};

}  // namespace

class SceneCommands : public RenderFixture {
protected:
    // The used slots of the sprite table, in order, with names relative to
    // the graphics folder.
    std::vector<Slot> Slots() const {
        std::vector<Slot> used;
        // The table holds names with the graphics folder and a backslash in front. The prefix is
        // cut only where it stands at the very start, so a sprite loaded from another place would
        // keep its full name and fail the comparison.
        const std::string prefix = script->GameConfig.GraphicsPath + "\\";
        for (const auto& s : script->Sprite.Sprites) {
            // Empty decides here, not Exist: a freshly loaded sprite is hidden but still has to be
            // listed. Free slots between used ones are passed over, so the result shows the order
            // but no gaps.
            if (s.Empty) continue;
            std::string name = s.Name;
            if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
            used.push_back({name, s.X, s.Y});
        }
        return used;
    }
};

TEST_F(SceneCommands, BackLoadsTheBackgroundByNameOrFromTheProgramFolder) {
    const QImage picture = Framed(320, 240, kRed, kGreen, 2);
    WriteImage("bg01.png", picture);
    // Saved directly in the program folder, not in the graphics folder, so that "logo" alone must
    // fail while "logo dir" finds it.
    ASSERT_TRUE(graph.BMPSaveFile((dir / "logo.bmp").string(), Solid(8, 8, kWhite)));
    struct Case {
        const char* line;
        QSize size;  // of BgBitmap afterwards
    };
    // An expected size of 640 x 480 means that the command left the background alone, because that
    // is the size it gets before each case.
    const Case cases[] = {
        {"<<back", {640, 480}},             // no argument: nothing happens
        {"<<back bg01", {320, 240}},        // the extension search finds the PNG
        {"<<back BG01 other", {320, 240}},  // the first of several tokens, any case
        {"<<back logo dir", {8, 8}},        // the program folder
        {"<<back logo", {640, 480}},        // not in the graphics folder
        {"<<back bg01 ", {640, 480}},       // a lone token: the whole text is the name
        {"<<back missing", {640, 480}},
    };
    for (const auto& c : cases) {
        // Without this reset a failed load would keep the picture of the case before it, and a
        // failure after "bg01" would look like a success at 320 x 240.
        script->Render.BgBitmap = Solid(640, 480, kBlack);
        RunLines({c.line});
        EXPECT_EQ(script->Render.BgBitmap.size(), c.size) << c.line;
    }
    RunLines({"<<back bg01"});
    // The loop compares sizes only; this compares every pixel with the picture that was written.
    EXPECT_EQ(script->Render.BgBitmap, picture);
    EXPECT_TRUE(Logged("背景イメージのロード bg01"));
}

TEST_F(SceneCommands, LoadReadsGroupsOfPositionAndNameIntoHiddenSprites) {
    // "12a.bmp" exists so that a token which merely begins with digits can prove to be a name and
    // not a coordinate.
    for (const char* name : {"a.bmp", "b.bmp", "12a.bmp"}) WriteImage(name, Framed(10, 10, kRed, kGreen, 1));
    struct Case {
        const char* line;
        std::vector<Slot> expected;
        bool listBuilt;
    };
    // Numbers collect as x, then y, until a name ends the group, and a number left out counts as
    // 0: "100 a" gives (100, 0). A missing file uses up its group, so in "5 6 7 a" the position
    // (5, 6) goes with "7" and a starts again at (0, 0). The outcome of the last name decides
    // whether the image list is built: "a missing b" builds it, "a missing" does not.
    const Case cases[] = {
        {"<<load a b", {{"a", 0, 0}, {"b", 0, 0}}, true},
        {"<<load 100 a 200 300 b", {{"a", 100, 0}, {"b", 200, 300}}, true},
        {"<<load 120 0 a missing", {{"a", 120, 0}}, false},  // the last name failed
        {"<<load a missing b", {{"a", 0, 0}, {"b", 0, 0}}, true},
        {"<<load", {}, false},
        {"<<load 12a", {{"12a", 0, 0}}, true},    // not an integer: a name
        {"<<load 5 6 7 a", {{"a", 0, 0}}, true},  // "7" is the first group's (missing) name
        {"<<load 1x 2 a", {{"a", 2, 0}}, true},   // "1x" is a (missing) name, then x = 2
    };
    for (const auto& c : cases) {
        // A previous set is always replaced.
        RunLines({"<<load 7 7 b", c.line});
        EXPECT_EQ(Slots(), c.expected) << c.line;
        EXPECT_EQ(script->Sprite.ImageList.Count() > 0, c.listBuilt) << c.line;
        // This goes over the whole table, free slots included: none may be visible or still point
        // at an image that has been released.
        for (const auto& s : script->Sprite.Sprites) {
            EXPECT_FALSE(s.Exist) << c.line;
            EXPECT_EQ(s.Bitmap, nullptr) << c.line;  // the loaded images are gone
        }
    }
    EXPECT_TRUE(Logged("スプライトのロード 1x 2 a"));
    EXPECT_TRUE(Logged("スプライトのロード完了！"));
}

TEST_F(SceneCommands, LoadTakesAtMost128Names) {
    WriteImage("a.bmp", Framed(4, 4, kRed, kGreen, 1));
    std::string line = "<<load";
    // Two names more than the table has slots. All are the same, which also shows that a repeated
    // name takes a slot of its own each time.
    for (int i = 0; i < 130; ++i) line += " a";
    RunLines({line});
    EXPECT_EQ(Slots().size(), 128u);
    EXPECT_EQ(script->Sprite.ImageList.Count(), 128);
}

TEST_F(SceneCommands, SpriteSetFilesListPositionAndNameUpToTheFirstEmptyLine) {
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) WriteImage(name, Framed(10, 10, kRed, kGreen, 1));
    // c.bmp exists, so its absence from the result can only come from the empty line before it.
    dir.Write("gr/set1.txt", "10 20 a\r\n30 40 b\r\n\r\n0 0 c\r\n");
    // The line "5 5" has no name and adds nothing. "x y b" still loads b, at (0, 0). The missing
    // file at the end leaves the list unbuilt.
    dir.Write("gr/set2.txt", "5 5\r\nx y b\r\n7 8 missing\r\n");
    // The failure comes in the second line, and the incomplete third line must not turn it back
    // into a success.
    dir.Write("gr/set3.txt", "1 2 a\r\n3 4 missing\r\n5\r\n");
    struct Case {
        const char* line;
        std::vector<Slot> expected;
        bool listBuilt;
    };
    const Case cases[] = {
        {"<<ldset set1", {{"a", 10, 20}, {"b", 30, 40}}, true},
        {"<<ldset SET1.txt", {{"a", 10, 20}, {"b", 30, 40}}, true},
        {"<<ldset set2", {{"b", 0, 0}}, false},      // words are no positions
        {"<<ldset set3", {{"a", 1, 2}}, false},      // a short line keeps the failure
        {"<<ldset nosuchset", {{"c", 9, 9}}, true},  // the old set stays
    };
    for (const auto& c : cases) {
        // Sprite c at (9, 9) tells the two outcomes apart: a set file that is found replaces it, a
        // file that is not found leaves it in place with its list.
        RunLines({"<<load 9 9 c", c.line});
        EXPECT_EQ(Slots(), c.expected) << c.line;
        EXPECT_EQ(script->Sprite.ImageList.Count() > 0, c.listBuilt) << c.line;
    }
    EXPECT_TRUE(Logged("スプライトデータセットのロード set1"));
    EXPECT_TRUE(Logged("スプライトデータセットのロード完了！"));

    // A position that starts with a digit but is no integer ends the tick.
    dir.Write("gr/bad.txt", "1x 0 a\r\n");
    Load({"**s", "<<ldset bad", "++set f1 = 1"});
    script->NextTag = "s";
    // Flag 1 is set by the line after the command, so its value of 0 below shows that the rest of
    // the section did not run. Busy has to be false again in spite of the exception.
    EXPECT_THROW(Step(), EConvertError);
    EXPECT_FALSE(script->Busy);
    EXPECT_EQ(Flag(1), 0);
}

TEST_F(SceneCommands, DamagedImagesEndTheTickAndLeaveWhatWasLoaded) {
    WriteImage("a.bmp", Framed(10, 10, kRed, kGreen, 1));
    WriteImage("bg.bmp", Solid(640, 480, kRed));
    // The text begins with the two letters of a BMP file, but no valid header follows. The file is
    // therefore found and fails while being read, unlike a missing name, which "load" merely
    // skips.
    dir.Write("gr/bad.bmp", "BM this is no bitmap");
    for (const char* line : {"<<load a bad b", "<<back bad", "<<draw 0 bg a bad", "<<ldset set"}) {
        dir.Write("gr/set.txt", "0 0 a\r\n0 0 bad\r\n");
        // Section s holds the failing command between a good background and a flag; section t is
        // there for the tick after the failure.
        Load({"**s", "<<back bg", line, "++set f1 = 1", ">>nowait", "**t", "++set f2 = 1"});
        script->NextTag = "s";
        // EXPECT_THROW would not give access to the message, which has to name the damaged file.
        try {
            Step();
            ADD_FAILURE() << line << " did not end the tick";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("bad"), std::string::npos) << error.what();
        }
        EXPECT_FALSE(script->Busy) << line;
        EXPECT_EQ(Flag(1), 0) << line;
        EXPECT_EQ(Px(script->Render.BgBitmap, 5, 5), kRed) << line;  // the background stays
        // "back" loads no sprites, so there is nothing to check for it. With the other three
        // commands a was loaded before the damaged file and keeps its slot, but the list was never
        // built and the slot must not point at the released image.
        if (std::string(line) != "<<back bad") {
            EXPECT_EQ(Slots(), (std::vector<Slot>{{"a", 0, 0}})) << line;
            EXPECT_EQ(script->Sprite.ImageList.Count(), 0) << line;
            EXPECT_EQ(script->Sprite.Sprites[0].Bitmap, nullptr) << line;
        }
        // The next tick runs normally.
        script->NextTag = "t";
        EXPECT_EQ(Step(), 1) << line;
        EXPECT_EQ(Flag(2), 1) << line;
    }
}

TEST_F(SceneCommands, EraseSpriteHidesByTheNameTheSpriteWasLoadedUnder) {
    for (const char* name : {"Girl.bmp", "b.bmp"}) WriteImage(name, Framed(10, 10, kRed, kGreen, 1));
    // The file is loaded as "Girl" and erased as "girl", so the match has to ignore case. "nobody"
    // belongs to no slot and must do no harm.
    Load({"**s", "<<load Girl b"});
    RunSection("s");
    // Loading leaves sprites hidden; without this line the check on slot 0 would pass even if
    // nothing were erased.
    script->Sprite.ChangeExistAll(true);
    script->EraseSprite("girl nobody");
    EXPECT_FALSE(script->Sprite.Sprites[0].Exist);
    EXPECT_TRUE(script->Sprite.Sprites[1].Exist);
}

TEST_F(SceneCommands, DrawBackgroundCentresASmallerPictureAndCutsALargerOne) {
    struct Case {
        QSize background;
        QPoint inside, outside;  // pixels of the 8 x 6 target afterwards
    };
    // For the 4 x 2 picture x is (8 - 4) / 2 = 2 and y is (6 - 2) / 2 = 2, so (2, 2) is its first
    // pixel and (1, 1) still shows the target. The 20 x 20 picture covers everything; equal points
    // mean that there is no outside to test.
    const Case cases[] = {
        {{4, 2}, {2, 2}, {1, 1}},  // at (2, 2)
        {{8, 2}, {0, 2}, {0, 1}},  // as wide: x 0
        {{20, 20}, {7, 5}, {7, 5}},
    };
    for (const auto& c : cases) {
        script->Render.BgBitmap = Solid(c.background.width(), c.background.height(), kWhite);
        QImage target = Solid(8, 6, kBlack);
        script->DrawBackground(&target, "");
        EXPECT_EQ(Px(target, c.inside.x(), c.inside.y()), kWhite) << c.background.width();
        if (c.outside != c.inside) {
            EXPECT_EQ(Px(target, c.outside.x(), c.outside.y()), kBlack) << c.background.width();
        }
    }
}

TEST_F(SceneCommands, MainWindowHelpers) {
    QImage target = Solid(4, 4, kWhite);
    script->Clear(&target);
    EXPECT_EQ(target, Solid(4, 4, kBlack));

    WriteImage("msg.bmp", Solid(5, 3, kRed));
    QImage picture;
    EXPECT_TRUE(script->LoadBG((script->GameConfig.GraphicsPath + "\\msg").c_str(), picture));
    EXPECT_EQ(picture, Solid(5, 3, kRed));
    // A failed load returns false and leaves the caller's picture as it was, here the red one from
    // the call before.
    EXPECT_FALSE(script->LoadBG((script->GameConfig.GraphicsPath + "\\none").c_str(), picture));
    EXPECT_EQ(picture, Solid(5, 3, kRed));

    script->SetScreenRect(Rect{1, 2, 3, 4});
    EXPECT_EQ(script->Render.ScreenRect, (Rect{1, 2, 3, 4}));
    // The four numbers are stored as they come, in the same order, with no conversion between
    // edges and sizes.
    script->SetAVIDrawRect(10, 20, 330, 260);
    EXPECT_EQ(script->Render.AviRect, (Rect{10, 20, 330, 260}));

    QImage destination = Solid(3, 1, kBlack);
    QImage source = Solid(3, 1, kMagenta);
    source.setPixel(1, 0, kWhite);
    // Only the middle pixel differs from the key, so it alone is copied and its neighbours keep
    // the black of the destination.
    script->DrawMaskImage(0, 0, destination, source, 0xFF00FF);
    EXPECT_EQ(Px(destination, 0, 0), kBlack);
    EXPECT_EQ(Px(destination, 1, 0), kWhite);
}
