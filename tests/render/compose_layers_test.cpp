// The compositor behind TVrSprite::Draw: whatever the scene, Draw must give
// the picture of drawing every visible slot in slot order, in both the wide
// (AVX2) and the baseline form of its pixel loops.

#include "engine/render/TVrSprite.h"
#include "engine/render/row_pieces.h"
#include "engine/render/wide_kernels.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace vr;
using vrtest::kBlue;
using vrtest::kMagenta;
using vrtest::Solid;

namespace {

// How the key-coloured pixels are spread, which decides how many separate runs a row breaks into:
// none leaves one run, Random removes about a third of the pixels, Sparse about three quarters.
enum class Holes { None, Random, Columns, Sparse };

// A sprite picture, its colours told apart by `shade`, with key-coloured
// (magenta) holes.
QImage Picture(int w, int h, int shade, Holes holes, std::mt19937& random) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool hole = false;
            switch (holes) {
                case Holes::None: break;
                case Holes::Random: hole = random() % 3 == 0; break;
                case Holes::Columns: hole = x % 2 == 1; break;  // as many runs as a row can hold
                case Holes::Sparse: hole = random() % 4 != 0; break;
            }
            image.setPixel(x, y, hole ? kMagenta : qRgb(shade % 256, x % 256, y % 256));
        }
    }
    return image;
}

// Draw against slot-by-slot drawing (MaskedImageList::Draw, one cell at a
// time), which is simple enough to trust.
void ExpectDrawEqualsSlotOrder(TVrSprite& sprite, int width, int height, const std::string& what) {
    // Both pictures start from the same blue, so a pixel written where no sprite lies counts as a
    // difference too.
    QImage fast = Solid(width, height, kBlue), expected = Solid(width, height, kBlue);
    sprite.Draw(fast);
    for (int i = 0; i < TVrSprite::kSpriteCount; ++i) sprite.DrawSprite(expected, i);
    int wrong = 0;
    // Three wrong pixels are enough to place a fault; the loops stop there so that a broken scene
    // does not flood the log.
    for (int y = 0; y < height && wrong < 3; ++y)
        for (int x = 0; x < width && wrong < 3; ++x)
            if (fast.pixel(x, y) != expected.pixel(x, y)) {
                ADD_FAILURE() << what << ": pixel " << x << "," << y;
                ++wrong;
            }
}

// Parameter: the wide kernels allowed.
class EveryWay : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AllowWideKernels(GetParam()); }
    // The switch outlives the test, so it is set back to allowed for whatever runs next.
    void TearDown() override { AllowWideKernels(true); }
};

INSTANTIATE_TEST_SUITE_P(Compose, EveryWay, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "Wide" : "Baseline"); });

}  // namespace

TEST_P(EveryWay, DrawEqualsSlotOrderInEveryKindOfScene) {
    struct Case {
        const char* name;
        int width, height;  // target
        int sprites;        // how many slots are used (random visibility)
        int maxW, maxH;     // sprite sizes 1..max
        Holes holes;
        int left, top;  // sprites are placed in [left, width - left) x [top, height - top)
    };
    const Case cases[] = {
        {"small holey sprites", 50, 40, 12, 40, 30, Holes::Random, -15, -10},
        {"solid overlapping long rows", 300, 70, 16, 200, 50, Holes::None, -40, -20},
        {"a run in every other column", 64, 20, 6, 64, 20, Holes::Columns, -8, -4},
        {"sparse pixels", 90, 45, 20, 60, 45, Holes::Sparse, -30, -20},
        {"rows across several bands", 40, 130, 10, 30, 100, Holes::Random, -10, -40},
        {"a tall target of many bands", 64, 700, 24, 64, 400, Holes::Random, -20, -100},
        {"every slot", 70, 50, 128, 12, 12, Holes::Random, -6, -6},
        {"mostly off the target", 30, 20, 10, 40, 40, Holes::None, -60, -60},
        {"one pixel target", 1, 1, 5, 3, 3, Holes::Random, -2, -2},
    };
    std::mt19937 random(29);
    for (const Case& c : cases) {
        for (int round = 0; round < 6; ++round) {
            TVrSprite sprite;
            sprite.SetBkColor(0xFF00FF);
            std::vector<QImage> images;
            images.reserve(static_cast<std::size_t>(c.sprites));
            for (int i = 0; i < c.sprites; ++i) {
                const int w = 1 + static_cast<int>(random() % static_cast<unsigned>(c.maxW));
                const int h = 1 + static_cast<int>(random() % static_cast<unsigned>(c.maxH));
                images.push_back(Picture(w, h, i * 37, c.holes, random));
                const int spanX = std::max(1, c.width - 2 * c.left), spanY = std::max(1, c.height - 2 * c.top);
                ASSERT_EQ(
                    sprite.AddSprite("s", c.left + static_cast<int>(random() % static_cast<unsigned>(spanX)),
                                     c.top + static_cast<int>(random() % static_cast<unsigned>(spanY)), &images.back()),
                    i);
            }
            sprite.MakeList();
            for (int i = 0; i < c.sprites; ++i) sprite.ChangeExist(i, random() % 5 != 0);
            ExpectDrawEqualsSlotOrder(sprite, c.width, c.height,
                                      std::string(c.name) + " round " + std::to_string(round));
        }
    }
}

TEST_P(EveryWay, PositionsAtTheEndsOfTheRangeDrawOnlyWhatLandsOnTheTarget) {
    std::mt19937 random(3);
    const QImage image = Picture(30, 20, 5, Holes::Random, random);
    const std::pair<std::int32_t, std::int32_t> places[] = {
        {INT32_MIN, 0},         {INT32_MAX, 0}, {0, INT32_MIN}, {0, INT32_MAX}, {INT32_MIN, INT32_MIN},
        {INT32_MAX, INT32_MAX}, {-29, -19},     {39, 29},       {-30, 0},       {40, 0},
    };
    for (const auto& [x, y] : places) {
        TVrSprite sprite;
        sprite.SetBkColor(0xFF00FF);
        sprite.AddSprite("far", x, y, &image);
        sprite.AddSprite("near", 5, 5, &image);
        sprite.MakeList();
        sprite.ChangeExistAll(true);
        ExpectDrawEqualsSlotOrder(sprite, 40, 30, std::to_string(x) + "," + std::to_string(y));
    }
}

TEST_P(EveryWay, RowPiecesOfEveryShortLengthAndAlignmentCopyExactly) {
    // Lengths around each width of the copy steps (4, 8 and 16 pixels) at
    // every offset within a vector; the pixels around each piece stay.
    constexpr int kWidth = 96;
    std::vector<std::uint32_t> source(kWidth * 2), target(kWidth * 2);
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
    for (std::int32_t length = 1; length <= 70; ++length) {
        for (std::int32_t column = 0; column < 9; ++column) {
            std::fill(target.begin(), target.end(), 0xFF123456u);
            // Source pixel (0, 0) lies on target (3, 1); the piece is on row 1.
            const RowPiece piece{1, column + 3, length};
            CopyRowPieces({reinterpret_cast<std::uint8_t*>(target.data()), kWidth * 4},
                          {reinterpret_cast<const std::uint8_t*>(source.data()), kWidth * 4}, 3, 1, &piece, 1);
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= column + 3 && x < column + 3 + length;
                const std::uint32_t want = inside ? source[static_cast<std::size_t>(x - 3)] : 0xFF123456u;
                ASSERT_EQ(target[kWidth + static_cast<std::size_t>(x)], want)
                    << "length " << length << " column " << column << " x " << x;
                ASSERT_EQ(target[static_cast<std::size_t>(x)], 0xFF123456u) << "row 0 touched";
            }
        }
    }
}

namespace {

// Draw over a target of `ground` against slot-by-slot drawing, three times
// running (noted, kept, copied): each must give the same picture.
void ExpectEveryDrawEqualsSlotOrder(TVrSprite& sprite, int width, int height, QRgb ground, const std::string& what) {
    QImage expected = Solid(width, height, ground);
    for (int i = 0; i < TVrSprite::kSpriteCount; ++i) sprite.DrawSprite(expected, i);
    for (int call = 1; call <= 3; ++call) {
        // Every call gets a fresh ground. On a reused picture the pixels of the call before would
        // hide any that this one fails to draw.
        QImage drawn = Solid(width, height, ground);
        sprite.Draw(drawn);
        ASSERT_EQ(drawn, expected) << what << ", Draw " << call << " of the scene";
    }
}

// Four overlapping holey sprites on a 60 x 40 target, slot 4 hidden, and
// a picture of another size to load into a cell.
struct SmallScene {
    explicit SmallScene(std::mt19937& random) {
        // All pictures are in the vector before the first address is taken below, and they stay in
        // the struct because some changes load them again.
        for (int i = 0; i < 5; ++i) images.push_back(Picture(30, 24, 40 * i + 7, Holes::Random, random));
        other = Picture(20, 30, 201, Holes::Random, random);
        sprite.SetBkColor(0xFF00FF);
        // Each sprite lies 6 right of and 3 below the one before, so neighbours overlap and the
        // slot order shows in the picture. Slot 0 starts at y = -2, cut by the top edge.
        for (int i = 0; i < 5; ++i) sprite.AddSprite("s", 6 * i, 3 * i - 2, &images[static_cast<std::size_t>(i)]);
        sprite.MakeList();
        sprite.ChangeExistAll(true);
        sprite.ChangeExist(4, false);
    }
    std::vector<QImage> images;
    QImage other;
    TVrSprite sprite;
};

}  // namespace

TEST_P(EveryWay, AnUnchangedSceneDrawnAgainIsCopiedOntoTheUncoveredPixelsUntouched) {
    std::mt19937 random(11);
    SmallScene scene(random);
    // The same scene over grounds of other colours: only the sprites'
    // pixels may come from what was kept.
    for (QRgb ground : {kBlue, vrtest::kRed, vrtest::kGreen}) {
        // The scene is not touched between grounds, so what was kept over blue serves the later
        // ones. Any blue pixel carried along would show up on red or green.
        ExpectEveryDrawEqualsSlotOrder(scene.sprite, 60, 40, ground, "ground " + std::to_string(ground));
        EXPECT_TRUE(scene.sprite.DrawWouldCopy());
    }
}

TEST_P(EveryWay, EveryKindOfChangeIsDrawnAfterTheSceneWasKept) {
    struct Change {
        const char* name;
        void (*apply)(SmallScene&);
        int width = 60, height = 40;
    };
    const Change changes[] = {
        {"moved", [](SmallScene& s) { s.sprite.ChangeOffset(1, 9, 2); }},
        {"moved by one pixel", [](SmallScene& s) { s.sprite.AddOffset(3, 1, 0); }},
        {"moved by writing the slot", [](SmallScene& s) { s.sprite.Sprites[2].Y += 5; }},
        {"shown", [](SmallScene& s) { s.sprite.ChangeExist(4, true); }},
        {"hidden", [](SmallScene& s) { s.sprite.ChangeExist(1, false); }},
        {"slot freed", [](SmallScene& s) { s.sprite.Sprites[2].Empty = true; }},
        {"another cell", [](SmallScene& s) { s.sprite.SetIndexListCount(1, 4); }},
        {"order of two sprites swapped",
         [](SmallScene& s) {
             s.sprite.SetIndexListCount(0, 3);
             s.sprite.SetIndexListCount(3, 0);
             std::swap(s.sprite.Sprites[0].X, s.sprite.Sprites[3].X);
             std::swap(s.sprite.Sprites[0].Y, s.sprite.Sprites[3].Y);
         }},
        {"pictures reloaded into the same cells, as a scene is loaded",
         [](SmallScene& s) {
             s.sprite.Clear();
             for (int i = 0; i < 5; ++i)
                 s.sprite.AddSprite("s", 6 * i, 3 * i - 2, &s.images[static_cast<std::size_t>(4 - i)]);
             s.sprite.MakeList();
             s.sprite.ChangeExistAll(true);
             s.sprite.ChangeExist(4, false);
         }},
        {"picture replaced, list made again",
         [](SmallScene& s) {
             s.sprite.ChangeSprite(1, s.sprite.Sprites[1].X, s.sprite.Sprites[1].Y, &s.other);
             s.sprite.MakeList();
         }},
        {"same pictures, list made again with another key",
         [](SmallScene& s) {
             s.sprite.SetBkColor(0x0000FF);
             s.sprite.MakeList();
         }},
        {"list cleared", [](SmallScene& s) { s.sprite.ImageList.Clear(); }},
        {"larger target", [](SmallScene&) {}, 70, 45},
        {"smaller target", [](SmallScene&) {}, 25, 12},
    };
    for (const Change& change : changes) {
        std::mt19937 random(5);
        SmallScene scene(random);
        ExpectEveryDrawEqualsSlotOrder(scene.sprite, 60, 40, kBlue, std::string(change.name) + ", before");
        ASSERT_TRUE(scene.sprite.DrawWouldCopy()) << change.name;
        change.apply(scene);
        ExpectEveryDrawEqualsSlotOrder(scene.sprite, change.width, change.height, kBlue, change.name);
    }
}

// An animation: the sprites on top change from Draw to Draw while those
// under them stay, so the lower ones are kept and the upper ones drawn
// over them. Each Draw (once, over a ground of its own colour) must still
// give the picture of drawing every slot, whatever was kept before it.
TEST_P(EveryWay, ChangesOverKeptLowerSpritesAreDrawnInSlotOrder) {
    struct Step {
        const char* name;
        void (*apply)(SmallScene&);
    };
    const Step steps[] = {
        {"top moved right", [](SmallScene& s) { s.sprite.AddOffset(3, 1, 0); }},
        {"top moved back", [](SmallScene& s) { s.sprite.AddOffset(3, -1, 0); }},
        {"top moved again", [](SmallScene& s) { s.sprite.AddOffset(3, 2, 1); }},
        {"top shows another cell", [](SmallScene& s) { s.sprite.SetIndexListCount(3, 0); }},
        {"top hidden: the kept sprites alone", [](SmallScene& s) { s.sprite.ChangeExist(3, false); }},
        {"top shown again", [](SmallScene& s) { s.sprite.ChangeExist(3, true); }},
        {"a hidden slot above shown", [](SmallScene& s) { s.sprite.ChangeExist(4, true); }},
        {"a sprite under the top moved", [](SmallScene& s) { s.sprite.AddOffset(1, -3, 2); }},
        {"top moved after that", [](SmallScene& s) { s.sprite.AddOffset(3, -2, 0); }},
        {"top moved once more", [](SmallScene& s) { s.sprite.AddOffset(3, 1, -1); }},
        {"lowest sprite moved", [](SmallScene& s) { s.sprite.AddOffset(0, 4, 0); }},
        {"top moved over the moved lowest", [](SmallScene& s) { s.sprite.AddOffset(4, 1, 0); }},
        {"pictures reloaded", [](SmallScene& s) { s.sprite.MakeList(); }},
        {"top moved over reloaded pictures", [](SmallScene& s) { s.sprite.AddOffset(4, -1, 0); }},
    };
    std::mt19937 random(17);
    SmallScene scene(random);
    const QRgb grounds[] = {kBlue, vrtest::kRed, vrtest::kGreen};
    std::size_t drawn = 0;
    for (const Step& step : steps) {
        for (int repeat = 0; repeat < 2; ++repeat) {  // each change drawn, then drawn again unchanged
            if (repeat == 0) step.apply(scene);
            const QRgb ground = grounds[drawn++ % std::size(grounds)];
            QImage expected = Solid(60, 40, ground);
            for (int i = 0; i < TVrSprite::kSpriteCount; ++i) scene.sprite.DrawSprite(expected, i);
            QImage picture = Solid(60, 40, ground);
            scene.sprite.Draw(picture);
            ASSERT_EQ(picture, expected) << step.name << (repeat ? ", drawn again" : "");
        }
    }
}
