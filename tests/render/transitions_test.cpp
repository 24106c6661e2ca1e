// The transitions as a test presenter records them: frame counts, first and
// last frames, the arithmetic of the frames between, and their pacing.

#include "common/platform/clock.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/transition_frames.h"
#include "engine/render/wide_kernels.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace vr;
using vrtest::kBlack;
using vrtest::kWhite;
using vrtest::Px;
using vrtest::RecordingPresenter;
using vrtest::Solid;

namespace {

QRgb Grey(int v) { return qRgb(v, v, v); }

class Transitions : public ::testing::Test {
protected:
    void SetUp() override { InstallClock(&clock); }
    void TearDown() override { InstallClock(nullptr); }

    ManualTickClock clock{5000};
    TVrSprite sprite;
};

// The pixels that differ between two images of one size.
std::vector<QPoint> Changed(const QImage& before, const QImage& after) {
    std::vector<QPoint> points;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (Px(before, x, y) != Px(after, x, y)) points.emplace_back(x, y);
    return points;
}

}  // namespace

TEST_F(Transitions, BlendShowsStepsPlusOneFramesWithTruncatedValues) {
    RecordingPresenter screen(4, 2);
    const Rect rect{0, 0, 4, 2};
    // Column 0: 10 to 250; column 1: 250 to 10; column 2: 0 to 7; column 3: 7 to 0.
    QImage current = Solid(4, 2, kBlack);
    QImage next = Solid(4, 2, kBlack);
    auto column = [&](int x, int from, int to) {
        FillArea(current, Rect{x, 0, x + 1, 2}, Grey(from));
        FillArea(next, Rect{x, 0, x + 1, 2}, Grey(to));
    };
    column(0, 10, 250);
    column(1, 250, 10);
    column(2, 0, 7);
    column(3, 7, 0);
    const QImage before = current;
    const QImage target = next;
    sprite.Blend(rect, &screen, current, next, 10);

    ASSERT_EQ(screen.Count(), 11u);
    EXPECT_EQ(screen.FrameImage(0), before);
    EXPECT_EQ(screen.Last(), target);
    EXPECT_EQ(current, target);
    // Frame 5: 10 + 240 * 5 / 10, 250 - 120, 0 + 35 / 10 = 3, 7 - 35 / 10 = 7 - 3.
    const QImage& middle = screen.FrameImage(5);
    EXPECT_EQ(Px(middle, 0, 1), Grey(130));
    EXPECT_EQ(Px(middle, 1, 1), Grey(130));
    EXPECT_EQ(Px(middle, 2, 1), Grey(3));
    EXPECT_EQ(Px(middle, 3, 1), Grey(4));
    EXPECT_EQ(Px(screen.FrameImage(3), 1, 0), Grey(178));  // 250 - 240 * 3 / 10
    // Frames are paced on the tick clock.
    for (std::size_t i = 1; i < screen.Count(); ++i)
        EXPECT_EQ(screen.Frames[i].Time - screen.Frames[i - 1].Time, FramePacer::kDefaultInterval);
}

TEST_F(Transitions, BlendClampsItsStepsTo1Through255) {
    struct Case {
        std::int32_t steps;
        std::size_t frames;
    };
    for (const Case c : {Case{0, 2}, Case{-5, 2}, Case{1, 2}, Case{255, 256}, Case{300, 256}}) {
        RecordingPresenter screen(2, 1);
        QImage current = Solid(2, 1, kBlack);
        QImage next = Solid(2, 1, kWhite);
        sprite.Blend(Rect{0, 0, 2, 1}, &screen, current, next, c.steps);
        EXPECT_EQ(screen.Count(), c.frames) << c.steps;
        EXPECT_EQ(screen.Last(), next) << c.steps;
    }
}

TEST_F(Transitions, BlendFrameIsExactForEveryDifferenceStepAndCount) {
    // Row 0 goes from 0 to d, row 1 from 255 to 255 - d, for d = 0..255 in
    // the three colour bytes; three more columns (d = 0, 1, 2) make the rows
    // end in a piece shorter than a vector, for the plain loop.
    constexpr int kWidth = 259;
    auto difference = [](int x) { return x < 256 ? x : x - 256; };
    QImage orig(kWidth, 2, QImage::Format_RGB32), next(kWidth, 2, QImage::Format_RGB32);
    for (int x = 0; x < kWidth; ++x) {
        orig.setPixel(x, 0, Grey(0));
        next.setPixel(x, 0, Grey(difference(x)));
        orig.setPixel(x, 1, Grey(255));
        next.setPixel(x, 1, Grey(255 - difference(x)));
    }
    // Both kernel widths, where the processor has the wide one.
    for (const bool wide : {true, false}) {
        AllowWideKernels(wide);
        QImage current = orig.copy();
        int wrong = 0;
        for (int steps = 1; steps <= 255; ++steps) {
            for (int t = 0; t <= steps; ++t) {
                fx::BlendFrame(current, orig, next, kWidth, 2, t, steps);
                for (int x = 0; x < kWidth && wrong < 5; ++x) {
                    const int d = difference(x);
                    const int up = d * t / steps;  // C division truncates toward zero
                    if (Px(current, x, 0) != Grey(up) || Px(current, x, 1) != Grey(255 + (-d * t) / steps)) {
                        ADD_FAILURE() << "d " << d << " t " << t << " steps " << steps << " wide " << wide;
                        ++wrong;
                    }
                }
            }
        }
    }
    AllowWideKernels(true);
}

TEST_F(Transitions, BlendOfASmallerNextChangesOnlyTheSharedArea) {
    RecordingPresenter screen(8, 6);
    QImage current = Solid(8, 6, kBlack);
    QImage next = Solid(4, 3, kWhite);
    sprite.Blend(Rect{0, 0, 8, 6}, &screen, current, next, 2);
    EXPECT_EQ(Px(current, 3, 2), kWhite);
    EXPECT_EQ(Px(current, 4, 2), kBlack);
    EXPECT_EQ(Px(current, 3, 3), kBlack);
    EXPECT_EQ(Px(screen.FrameImage(1), 3, 2), Grey(127));
}

// Blend and dissolve write their later frames straight onto the canvas. On
// a canvas of another size than the pictures, or pictures of two sizes,
// every frame must still be the picture drawn at (0, 0) over the canvas as
// it was, clipped to both.
TEST_F(Transitions, FramesWrittenOntoTheCanvasMatchThePictureDrawnOverIt) {
    struct Case {
        const char* name;
        QSize current, next, canvas;
    };
    const Case cases[] = {
        {"same size", {8, 6}, {8, 6}, {8, 6}},      {"canvas smaller", {8, 6}, {8, 6}, {6, 4}},
        {"canvas shorter", {8, 6}, {8, 6}, {8, 4}}, {"canvas larger", {4, 3}, {4, 3}, {8, 6}},
        {"next narrower", {8, 6}, {5, 6}, {8, 6}},  {"next shorter, canvas narrower", {8, 6}, {8, 4}, {7, 6}},
    };
    const QRgb kCanvas = qRgb(1, 2, 3);
    for (const Case& c : cases) {
        // Rows of distinct greys, so that a pixel in the wrong place shows.
        auto picture = [](QSize size, int base) {
            QImage image = Solid(size.width(), size.height(), kBlack);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, Grey(base + 10 * y + x));
            return image;
        };
        const QImage from = picture(c.current, 0), to = picture(c.next, 120);
        const Rect rect{0, 0, c.current.width(), c.current.height()};
        const int w = std::min(c.current.width(), c.next.width());
        const int h = std::min(c.current.height(), c.next.height());
        auto blank = [&] { return Solid(c.canvas.width(), c.canvas.height(), kCanvas); };

        RecordingPresenter blended(c.canvas.width(), c.canvas.height());
        blended.Canvas() = blank();
        QImage current = from.copy(), next = to.copy();
        sprite.Blend(rect, &blended, current, next, 4);
        ASSERT_EQ(blended.Count(), 5u) << c.name;
        for (int t = 0; t <= 4; ++t) {
            QImage frame = from.copy();
            fx::BlendFrame(frame, from, to, w, h, t, 4);
            QImage expected = blank();
            CopyImage(expected, 0, 0, frame);
            EXPECT_EQ(blended.FrameImage(static_cast<std::size_t>(t)), expected) << c.name << " blend frame " << t;
        }
        QImage last = from.copy();
        CopyImage(last, 0, 0, to.copy(0, 0, w, h));
        EXPECT_EQ(current, last) << c.name;

        RecordingPresenter dissolved(c.canvas.width(), c.canvas.height());
        dissolved.Canvas() = blank();
        current = from.copy();
        next = to.copy();
        sprite.Dissolve(rect, &dissolved, current, next, 10);
        ASSERT_GE(dissolved.Count(), 2u) << c.name;
        // Each frame: every pixel of the shared area either still the old
        // picture's or already the new one's, and once new it stays new.
        QImage before = blank();
        CopyImage(before, 0, 0, from);
        QImage previous = before;
        for (std::size_t k = 0; k < dissolved.Count(); ++k) {
            const QImage& frame = dissolved.FrameImage(k);
            int wrong = 0;
            for (int y = 0; y < c.canvas.height(); ++y) {
                for (int x = 0; x < c.canvas.width(); ++x) {
                    const bool shared = x < w && y < h;
                    const QRgb got = Px(frame, x, y);
                    const bool ok =
                        shared ? (got == Px(to, x, y) || (got == Px(before, x, y) && Px(previous, x, y) == got))
                               : got == Px(before, x, y);
                    wrong += ok ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << c.name << " dissolve round " << k;
            previous = frame;
        }
        EXPECT_EQ(dissolved.Last(), [&] {
            QImage expected = blank();
            CopyImage(expected, 0, 0, last);
            return expected;
        }()) << c.name;
        EXPECT_EQ(current, last) << c.name;
    }
}

TEST_F(Transitions, CheckFXSizeGivesAnEmptyImageTheOthersSizeInWhite) {
    std::int32_t w = -1, h = -1;
    QImage empty, other = Solid(5, 3, kBlack);
    TVrSprite::CheckFXSize(w, h, empty, other);
    EXPECT_EQ(QSize(w, h), QSize(5, 3));
    EXPECT_EQ(empty, Solid(5, 3, kWhite));

    QImage empty2;
    TVrSprite::CheckFXSize(w, h, other, empty2);
    EXPECT_EQ(QSize(w, h), QSize(5, 3));
    EXPECT_EQ(empty2, Solid(5, 3, kWhite));

    QImage a, b;
    TVrSprite::CheckFXSize(w, h, a, b);
    EXPECT_EQ(QSize(w, h), QSize(0, 0));
    RecordingPresenter screen(2, 2);
    sprite.Blend(Rect{0, 0, 2, 2}, &screen, a, b, 10);
    sprite.Dissolve(Rect{0, 0, 2, 2}, &screen, a, b, 10);
    EXPECT_EQ(screen.Count(), 0u);

    QImage wide = Solid(9, 2, kBlack), tall = Solid(3, 7, kBlack);
    TVrSprite::CheckFXSize(w, h, wide, tall);
    EXPECT_EQ(QSize(w, h), QSize(3, 2));
}

TEST_F(Transitions, DissolveCopiesEqualChunksThenTheRemainder) {
    struct Case {
        int w, h;
        std::int32_t count;
        std::size_t rounds, chunk, remainder;
    };
    const Case cases[] = {
        {3, 2, 10, 6, 1, 0},     // fewer pixels than rounds: one pixel a round
        {10, 10, 5, 10, 10, 0},  // below 10 rounds means 10
        {7, 3, 10, 10, 2, 1},    // 21 pixels: 10 rounds of 2, one left
        {5, 5, 12, 12, 2, 1},
    };
    for (const auto& c : cases) {
        RecordingPresenter screen(c.w, c.h);
        QImage current = Solid(c.w, c.h, kBlack);
        QImage next = Solid(c.w, c.h, kWhite);
        sprite.Dissolve(Rect{0, 0, c.w, c.h}, &screen, current, next, c.count);
        ASSERT_EQ(screen.Count(), c.rounds + 1) << c.w << "x" << c.h;
        QImage previous = Solid(c.w, c.h, kBlack);
        for (std::size_t k = 0; k <= c.rounds; ++k) {
            const std::size_t expected = k < c.rounds ? c.chunk : c.remainder;
            EXPECT_EQ(Changed(previous, screen.FrameImage(k)).size(), expected) << c.w << "x" << c.h << " round " << k;
            previous = screen.FrameImage(k);
        }
        EXPECT_EQ(screen.Last(), next);
        EXPECT_EQ(current, next);
    }
}

TEST_F(Transitions, DissolvesStartedWithinOneSecondReplaceThePixelsInTheSameOrder) {
    // The order is seeded with the wall clock's second: the same second gives
    // the same frames, another second another order.
    auto order = [&](std::int64_t second) {
        ManualTickClock at(5000, second);
        InstallClock(&at);
        RecordingPresenter screen(16, 8);
        QImage current = Solid(16, 8, kBlack), next = Solid(16, 8, kWhite);
        sprite.Dissolve(Rect{0, 0, 16, 8}, &screen, current, next, 64);
        InstallClock(&clock);
        std::vector<std::vector<QPoint>> rounds;
        QImage previous = Solid(16, 8, kBlack);
        for (std::size_t k = 0; k < screen.Count(); ++k) {
            rounds.push_back(Changed(previous, screen.FrameImage(k)));
            previous = screen.FrameImage(k);
        }
        return rounds;
    };
    const auto first = order(1700000000);
    EXPECT_EQ(order(1700000000), first);
    EXPECT_NE(order(1700000001), first);
    std::set<std::pair<int, int>> all;
    for (const auto& round : first)
        for (const QPoint& p : round) all.insert({p.x(), p.y()});
    EXPECT_EQ(all.size(), 128u);
}

TEST_F(Transitions, DissolveStretchesRoundsByRuleBAndTheLastFrameByRuleA) {
    // 8 x 20 on a 16 x 12 screen: narrower but taller, so rule B draws it at
    // (0, 0) and rule A stretches it over the whole screen.
    RecordingPresenter screen(16, 12);
    QImage current = Solid(8, 20, kBlack), next = Solid(8, 20, kWhite);
    sprite.Dissolve(Rect{0, 0, 16, 12}, &screen, current, next, 10);
    ASSERT_GE(screen.Count(), 2u);
    EXPECT_EQ(Px(screen.FrameImage(0), 15, 11), kBlack);  // right of the picture: untouched canvas
    EXPECT_EQ(Px(screen.Last(), 15, 11), kWhite);         // stretched
}

TEST_F(Transitions, HBlindShowsEvenStripesDownThenOddStripesUpWithPauses) {
    RecordingPresenter screen(4, 5);
    const QImage next = Solid(4, 5, kWhite);
    sprite.HBlind(&screen, next);
    // Stripes (0,2), (2,4), (4,6): first pass 0 and 2, second pass 1.
    ASSERT_EQ(screen.Count(), 3u);
    auto whiteRows = [&](std::size_t frame) {
        std::vector<int> rows;
        for (int y = 0; y < 5; ++y)
            if (Px(screen.FrameImage(frame), 0, y) == kWhite) rows.push_back(y);
        return rows;
    };
    EXPECT_EQ(whiteRows(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(whiteRows(1), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(whiteRows(2), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(sprite.BlindTable.empty());
    // Each stripe is a paced frame followed by a 1 ms pause.
    EXPECT_EQ(screen.Frames[1].Time - screen.Frames[0].Time, FramePacer::kDefaultInterval);
    EXPECT_EQ(clock.Now() - screen.Frames[2].Time, 1u);
}

TEST_F(Transitions, VBlindOnA640ColumnPictureUses320Stripes) {
    RecordingPresenter screen(640, 1);
    screen.KeepImages = 0;
    QImage next = Solid(640, 1, kWhite);
    const std::uint32_t start = clock.Now();
    sprite.VBlind(&screen, next);
    EXPECT_EQ(screen.Count(), 320u);
    EXPECT_EQ(screen.Last(), next);
    EXPECT_GE(clock.Now() - start, 320u);

    // The first odd stripe shown is the rightmost one.
    RecordingPresenter small(8, 1);
    sprite.VBlind(&small, Solid(8, 1, kWhite));
    ASSERT_EQ(small.Count(), 4u);
    auto whiteColumns = [&](std::size_t frame) {
        std::vector<int> columns;
        for (int x = 0; x < 8; ++x)
            if (Px(small.FrameImage(frame), x, 0) == kWhite) columns.push_back(x);
        return columns;
    };
    EXPECT_EQ(whiteColumns(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(whiteColumns(1), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(whiteColumns(2), (std::vector<int>{0, 1, 4, 5, 6, 7}));
}

TEST_F(Transitions, FadeoutRunsTheFramesOfItsSpeedAndLeavesTheImageAlone) {
    struct Case {
        std::uint8_t speed;
        std::size_t frames;
        int last;  // channel value of white after the last frame
    };
    const Case cases[] = {{1, 256, 0}, {3, 85, 0}, {7, 36, 3}, {8, 32, 0}, {255, 1, 0}, {2, 128, 0}};
    // 13 pixels a row: vector steps and a plain remainder, in both kernel widths.
    const QImage image = Solid(13, 2, kWhite);
    for (const bool wide : {true, false}) {
        AllowWideKernels(wide);
        for (const auto& c : cases) {
            RecordingPresenter screen(13, 2);
            screen.KeepImages = 2;
            sprite.FadeoutScreen(c.speed, &screen, image);
            EXPECT_EQ(screen.Count(), c.frames) << int(c.speed);
            EXPECT_EQ(screen.Last(), Solid(13, 2, Grey(c.last))) << int(c.speed) << " wide " << wide;
            EXPECT_EQ(screen.FrameImage(0), Solid(13, 2, Grey(255 - c.speed))) << int(c.speed) << " wide " << wide;
        }
    }
    AllowWideKernels(true);
    EXPECT_EQ(image, Solid(13, 2, kWhite));
    RecordingPresenter screen(4, 2);
    sprite.FadeoutScreen(0, &screen, image);
    EXPECT_EQ(screen.Count(), 0u);

    // Channels fade apart; values below the speed go to 0 at once.
    RecordingPresenter colour(1, 1);
    sprite.FadeoutScreen(50, &colour, Solid(1, 1, qRgb(200, 30, 120)));
    EXPECT_EQ(Px(colour.FrameImage(0), 0, 0), qRgb(150, 0, 70));
    EXPECT_EQ(Px(colour.FrameImage(2), 0, 0), qRgb(50, 0, 0));
}

TEST_F(Transitions, EveryFadeoutFrameIsThePictureDarkenedByItsWholeAmount) {
    // Every byte value in each channel, in a 37-pixel row (vector steps and
    // a remainder), on a canvas larger and one smaller than the picture:
    // where the canvas has no picture it keeps what it held.
    QImage picture = NewSurface(37, 7, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 37; ++x) {
            const int v = (y * 37 + x) % 256;
            picture.setPixel(x, y, qRgb(v, 255 - v, (v * 7) % 256));
        }
    auto darkened = [](QRgb c, int a) {
        return qRgb(std::max(qRed(c) - a, 0), std::max(qGreen(c) - a, 0), std::max(qBlue(c) - a, 0));
    };
    struct Size {
        int w, h;
    };
    for (const bool wide : {true, false}) {
        AllowWideKernels(wide);
        for (const Size canvasSize : {Size{40, 9}, Size{30, 5}})
            for (const int speed : {1, 7, 50, 200}) {
                RecordingPresenter screen(canvasSize.w, canvasSize.h);
                FillArea(screen.Canvas(), Rect{0, 0, canvasSize.w, canvasSize.h}, qRgb(9, 99, 199));
                sprite.FadeoutScreen(static_cast<std::uint8_t>(speed), &screen, picture);
                ASSERT_EQ(screen.Count(), static_cast<std::size_t>(256 / speed));
                for (std::size_t k = 0; k < screen.Count(); ++k) {
                    const int amount = std::min(255, static_cast<int>(k + 1) * speed);
                    const QImage& frame = screen.FrameImage(k);
                    for (int y = 0; y < canvasSize.h; ++y)
                        for (int x = 0; x < canvasSize.w; ++x) {
                            const QRgb want =
                                x < 37 && y < 7 ? darkened(picture.pixel(x, y), amount) : qRgb(9, 99, 199);
                            ASSERT_EQ(frame.pixel(x, y), want)
                                << "speed " << speed << " frame " << k << " at " << x << "," << y << " wide " << wide;
                        }
                }
            }
    }
    AllowWideKernels(true);
}

TEST_F(Transitions, SpriteEntryPointsLeaveTheNextPictureInTheBackBuffer) {
    const QImage next = Solid(6, 4, qRgb(1, 2, 3));
    struct Case {
        const char* name;
        std::size_t frames;
        QRgb firstCorner;  // the bottom-right pixel of the first frame
    };
    // The blend starts from the old picture; the blinds draw over the canvas
    // (black), the bottom-right corner last.
    for (const Case c : {Case{"fade", 11, kWhite}, Case{"hblind", 2, kBlack}, Case{"vblind", 3, kBlack}}) {
        RecordingPresenter screen(6, 4);
        QImage back = Solid(6, 4, kWhite);
        const std::string name = c.name;
        if (name == "fade") sprite.FadeSprite(Rect{0, 0, 6, 4}, &screen, back, next, 10);
        if (name == "hblind") sprite.HBlindSprite(Rect{}, &screen, back, next);
        if (name == "vblind") sprite.VBlindSprite(Rect{}, &screen, back, next);
        EXPECT_EQ(back, next) << name;
        EXPECT_EQ(screen.Count(), c.frames) << name;
        EXPECT_EQ(screen.Last(), next) << name;
        EXPECT_EQ(Px(screen.FrameImage(0), 5, 3), c.firstCorner) << name;
    }
    RecordingPresenter screen(6, 4);
    QImage back = Solid(6, 4, kWhite);
    sprite.DissolveSprite(Rect{0, 0, 6, 4}, &screen, back, next, 10);
    EXPECT_EQ(back, next);
    EXPECT_EQ(screen.Count(), 13u);  // 24 pixels: 12 rounds of 2, then the empty remainder
    EXPECT_EQ(screen.Last(), next);
}

TEST_F(Transitions, CrossFadeReachesEveryPixel73Apart) {
    RecordingPresenter screen(10, 10);
    const QImage next = Solid(10, 10, kWhite);
    sprite.CrossFade(&screen, next);
    ASSERT_EQ(screen.Count(), 10u);  // one frame a row's worth of pixels
    const auto first = Changed(Solid(10, 10, kBlack), screen.FrameImage(0));
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(Px(screen.FrameImage(0), 3, 7), kWhite);  // pixel 73 first
    EXPECT_EQ(Px(screen.FrameImage(0), 6, 4), kWhite);  // then 146 mod 100 = 46
    EXPECT_EQ(screen.Last(), next);
}

TEST_F(Transitions, NullCanvasShowsNothingButTheBackBufferStillChanges) {
    QImage back = Solid(4, 4, kBlack);
    const QImage next = Solid(4, 4, kWhite);
    sprite.FadeSprite(Rect{0, 0, 4, 4}, nullptr, back, next, 10);
    EXPECT_EQ(back, next);
    back = Solid(4, 4, kBlack);
    sprite.HBlindSprite(Rect{}, nullptr, back, next);
    EXPECT_EQ(back, next);
    sprite.FadeoutScreen(3, nullptr, back);
    sprite.CrossFade(nullptr, next);
}

TEST(FramePacing, FramesKeepTheirIntervalOnTheTickClock) {
    ManualTickClock clock(1000);
    InstallClock(&clock);
    FramePacer pacer;
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1000u);  // the first frame at once
    clock.Advance(5);
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1016u);  // slept the rest of 16 ms
    clock.Advance(30);
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1046u);  // late already: no sleep
    pacer.SetInterval(40);
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1086u);
    pacer.SetInterval(0);
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1086u);
    pacer.SetInterval(16);
    pacer.Reset();
    pacer.Wait();
    EXPECT_EQ(clock.Now(), 1086u);
    InstallClock(nullptr);
}
