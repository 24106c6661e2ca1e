// Drawing text with the records: real IPA fonts on Qt's offscreen platform,
// checked pixel by pixel.

#include "common/platform/sjis.h"
#include "engine/images/surface.h"
#include "engine/render/blit.h"
#include "engine/render/font_faces.h"
#include "engine/render/presenter.h"
#include "engine/render/text_format.h"
#include "engine/script/TVrScript.h"
#include "tests/render/gui_app.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace vr;

namespace {

// These are Qt's 0xAARRGGBB values, with red and blue the other way round from the record colours.
// The alpha byte must be FF, since whole pixel values are compared.
constexpr QRgb kBackground = 0xFF203040u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;

std::string Sjis(const char* utf8) { return sjis::FromUtf8(utf8); }

const std::string& JapaneseLine() {
    static const std::string line = Sjis("こんにちは、世界。漢字とカタカナ");
    return line;
}

// Googletest builds a new fixture for each test, so the script starts without records and the
// calls to Define number them from 0 in order.
class TextDrawing : public ::testing::Test {
protected:
    // Qt needs its application object before fonts can be looked up or text painted.
    void SetUp() override { vrtest::EnsureGuiApp(); }

    // Defines a record from a CharSet value written in UTF-8.
    void Define(const char* utf8) { script.GetDrawTextAttribute(Sjis(utf8).c_str()); }

    QImage Target(int w = 640, int h = 200) const { return NewSurface(w, h, kBackground); }

    TVrScript script;
};

// Right and Bottom are exclusive, so an empty rectangle contains no pixel and Count then puts
// every match in `outside`.
bool Inside(const Rect& r, int x, int y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

// Pixels of `image` that satisfy `test`, counted inside and outside `r`.
struct Census {
    int inside = 0;
    int outside = 0;
};
Census Count(const QImage& image, const Rect& r, const std::function<bool(QRgb)>& test) {
    Census c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y))) ++(Inside(r, x, y) ? c.inside : c.outside);
    return c;
}

// The smallest rectangle holding every pixel that is not `background`.
std::optional<QRect> InkBox(const QImage& image, QRgb background) {
    // The start values lie beyond any real pixel, so the first ink pixel replaces all four, and a
    // right edge still at -1 means that no ink was found.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    // A QRect built from two corners includes both, unlike Rect, whose right and bottom edges are
    // exclusive.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A presenter that keeps every frame it was asked to show.
class RecordingPresenter : public Presenter {
public:
    RecordingPresenter() { Pacing().SetInterval(0); }
    std::vector<QImage> frames;

protected:
    // The deep copy gives each kept frame its own pixels, independent of what is drawn on the
    // canvas afterwards.
    void Present(const QImage& frame) override { frames.push_back(frame.copy()); }
};

}  // namespace

TEST_F(TextDrawing, AJapaneseLineLiesWhollyInsideItsMeasuredRectangle) {
    Define("ＭＳ ゴシック;24;0;0;13;2;30;40");  // red, blue highlight, at (30, 40)
    QImage target = Target();
    // The second argument is the highlighted line; -1 matches no record, so the text keeps its
    // normal colour.
    script.DrawScriptTextSub(0, -1, JapaneseLine(), target);

    Rect r;
    ASSERT_TRUE(script.Sprite.GetDrawTextRect(0, r));
    EXPECT_EQ(r.Left, 30);
    EXPECT_EQ(r.Top, 40);
    EXPECT_GT(r.Width(), 16 * 20);  // sixteen full-width characters of 32 pixels
    EXPECT_GE(r.Height(), 32);

    const Census red = Count(target, r, [](QRgb p) { return p == kRed; });
    EXPECT_GT(red.inside, 200);
    EXPECT_EQ(red.outside, 0);
    // This count also takes in the blended edge pixels, which the test for pure red misses.
    const Census changed = Count(target, r, [](QRgb p) { return p != kBackground; });
    EXPECT_EQ(changed.outside, 0);

    // The same text drawn freely, without any rectangle to hold it, has the
    // same extent: the measured rectangle cut nothing off.
    QImage free = NewSurface(r.Width() + 200, r.Height() + 200, kWhite);
    {
        // The inner block ends the painter before the image is read. The text starts at (100,
        // 100), so ink reaching left of or above its origin would still be seen.
        QPainter painter(&free);
        painter.setFont(TextFont(script.Sprite.DrawTextInfo[0]));
        painter.setPen(QColor(kRed));
        painter.drawText(QRect(100, 100, r.Width() + 100, r.Height() + 100),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         sjis::ToQString(JapaneseLine()));
    }
    // White is the key colour for red text, so both pictures have their edges blended with white.
    // Ignoring white here and the background there leaves the same set of ink pixels to compare.
    const std::optional<QRect> freeInk = InkBox(free, kWhite);
    const std::optional<QRect> drawnInk = InkBox(target, kBackground);
    ASSERT_TRUE(freeInk && drawnInk);
    EXPECT_EQ(drawnInk->size(), freeInk->size());
    // Each ink position is taken relative to its own origin, (30, 40) in the target and (100, 100)
    // in the free drawing, so a shift inside the rectangle would show.
    EXPECT_EQ(drawnInk->topLeft() - QPoint(r.Left, r.Top), freeInk->topLeft() - QPoint(100, 100));
}

TEST_F(TextDrawing, WindowsFaceNamesAreSubstitutedByTheIpaFonts) {
    struct Case {
        const char* face;
        const char* family;
    };
    const Case cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},     {"ＭＳ Ｐ明朝", "IPAPMincho"},
        {"ＭＳ　明朝", "IPAMincho"},    {"MS Gothic", "IPAGothic"},
        {"MS PGothic", "IPAPGothic"},   {"ms mincho", "IPAMincho"},
        {"MS PMincho", "IPAPMincho"},   {"", "IPAGothic"},  // a record without a face: "ＭＳ ゴシック"
    };
    for (const Case& c : cases) {
        tagDRAWTEXTINFO record;
        const std::string face = Sjis(c.face);
        // No terminator is copied. The new record is all zero, so the bytes after the name end it,
        // and the empty face simply leaves the field empty.
        std::memcpy(record.FontName, face.data(), face.size());
        // QFontInfo reports the font that was actually matched, whereas QFont::family would return
        // the requested name.
        EXPECT_EQ(QFontInfo(TextFont(record)).family(), c.family) << c.face;
    }
    // A face that is not installed falls back to fontconfig's Japanese face.
    ASSERT_FALSE(JapaneseDefaultFamily().isEmpty());
    tagDRAWTEXTINFO unknown;
    std::strcpy(unknown.FontName, "No Such Face");
    EXPECT_EQ(QFontInfo(TextFont(unknown)).family(), JapaneseDefaultFamily());
}

TEST_F(TextDrawing, SizesAreMeasuredInPointsOnA96DpiScreen) {
    struct Case {
        std::int32_t size;
        int pixels;
    };
    // Positive sizes are scaled by 96/72: 9 points give 12 pixels, and 11 give 14.67, rounded to
    // 15. Size 0 counts as 12 points, and a negative size is a height in pixels, so -20 gives 20.
    // Both extremes stop at kMaxTextPixels, including INT_MIN, which has no positive counterpart
    // in 32 bits.
    for (const Case c : {Case{12, 16}, Case{0, 16}, Case{9, 12}, Case{24, 32}, Case{11, 15}, Case{-20, 20},
                         Case{INT_MAX, kMaxTextPixels}, Case{INT_MIN, kMaxTextPixels}}) {
        EXPECT_EQ(TextPixelSize(c.size), c.pixels) << c.size;
    }

    Define("ＭＳ ゴシック;12");
    Define("ＭＳ ゴシック;24");
    Rect small, large, twoLines;
    // The measured rectangle is handed back through the last argument and also stored in the
    // record, as the final check of this test confirms.
    script.Sprite.SetDrawTextRect(0, Sjis("漢字"), small);
    script.Sprite.SetDrawTextRect(1, Sjis("漢字"), large);
    EXPECT_EQ(small.Width(), 32);  // two full-width characters of 16 pixels
    EXPECT_EQ(large.Width(), 64);
    EXPECT_GT(large.Height(), small.Height());
    // A line break makes the measured rectangle taller, never wider.
    script.Sprite.SetDrawTextRect(0, Sjis("漢字\r\n漢"), twoLines);
    // The width is that of the longest line: two characters, 32 pixels. Running the lines together
    // would give three characters and 48.
    EXPECT_EQ(twoLines.Width(), small.Width());
    EXPECT_EQ(twoLines.Height(), 2 * small.Height());
    EXPECT_EQ(script.Sprite.DrawTextInfo[0].TextRect, twoLines);
}

TEST_F(TextDrawing, TextIsDrawnThroughTheKeyColourWithTintedEdges) {
    Define("ＭＳ ゴシック;16;0;0;0");   // white text: green key
    Define("ＭＳ ゴシック;16;0;0;13");  // red text: white key
    QImage target = Target();
    // The glyphs are blended with the key colour, and pixels that equal the key exactly are left
    // out of the target. Edge pixels are mixtures, so they are copied and keep a tint of the key.
    script.DrawScriptTextSub(0, -1, JapaneseLine(), target);
    Rect white;
    script.Sprite.GetDrawTextRect(0, white);
    // A mixture of white and the key 0x008000 has more green than red or blue, while pure white
    // has all three equal and is not counted.
    auto greenish = [](QRgb p) { return p != kBackground && qGreen(p) > qRed(p) && qGreen(p) > qBlue(p); };
    EXPECT_GT(Count(target, white, greenish).inside, 0);
    EXPECT_GT(Count(target, white, [](QRgb p) { return p == kWhite; }).inside, 0);
    EXPECT_EQ(Count(target, white, [](QRgb p) { return p == 0xFF008000u; }).inside, 0);  // the key itself

    // Neither record gives a position, so both would draw at the top left. Moving the second down
    // to row 100 keeps the white text out of the red counts.
    script.Sprite.DrawTextInfo[1].Top = 100;
    script.DrawScriptTextSub(1, -1, JapaneseLine(), target);
    Rect red;
    script.Sprite.GetDrawTextRect(1, red);
    // Edges blended with the white key: full red with some green and blue.
    auto pink = [](QRgb p) { return qRed(p) == 255 && qGreen(p) > 0x40 && qGreen(p) < 255; };
    // Red mixed with white keeps its red channel at 255 while green rises from 0. The lower bound
    // skips nearly pure red and the upper one skips the white key.
    EXPECT_GT(Count(target, red, pink).inside, 0);
    EXPECT_EQ(Count(target, red, [](QRgb p) { return p == kWhite; }).inside, 0);
}

TEST_F(TextDrawing, DirectDrawingBlendsWithTheTargetInstead) {
    Define("ＭＳ ゴシック;16;0;0;13");
    // The flag must be set before drawing; glyphs are then painted straight onto the target,
    // without a key colour.
    script.Sprite.DrawTextDirect = true;
    QImage target = Target();
    script.DrawScriptTextSub(0, -1, JapaneseLine(), target);
    Rect r;
    script.Sprite.GetDrawTextRect(0, r);
    EXPECT_GT(Count(target, r, [](QRgb p) { return p == kRed; }).inside, 0);
    // Edges lie between red and the background: no trace of a white key.
    auto pink = [](QRgb p) { return qRed(p) == 255 && qGreen(p) > 0x40; };
    // Blending red with the background 0x203040 keeps green at or below 0x30, so a pixel with full
    // red and green above 0x40 would have to come from a white key.
    EXPECT_EQ(Count(target, r, pink).inside, 0);
    EXPECT_EQ(Count(target, r, [](QRgb p) { return p != kBackground; }).outside, 0);
}

TEST_F(TextDrawing, TheHighlightedLineTakesTheHighlightColour) {
    Define("ＭＳ ゴシック;16;0;0;13;2");  // red, blue highlight
    // The highlight applies when this number equals the record being drawn, here 0. Both -1 and 3
    // leave the line red.
    for (const std::int32_t highlighted : {-1, 0, 3}) {
        QImage target = Target();
        script.DrawScriptTextSub(0, highlighted, JapaneseLine(), target);
        Rect r;
        script.Sprite.GetDrawTextRect(0, r);
        const bool lit = highlighted == 0;
        // Comparing `> 0` with `lit` checks both directions: blue must appear in the highlighted
        // case and be wholly absent in the others.
        EXPECT_EQ(Count(target, r, [](QRgb p) { return p == kBlue; }).inside > 0, lit) << highlighted;
        EXPECT_EQ(Count(target, r, [](QRgb p) { return p == kRed; }).inside > 0, !lit) << highlighted;
    }
}

TEST_F(TextDrawing, BoldAndItalicChangeTheGlyphs) {
    Define("ＭＳ 明朝;24;0;0;13");
    Define("ＭＳ 明朝;24;1;0;13");
    Define("ＭＳ 明朝;24;0;1;13");
    // Text, position and colour are the same for all three records, so a difference between the
    // pictures comes from the bold or italic flag.
    auto draw = [&](std::int32_t index) {
        QImage target = Target();
        script.DrawScriptTextSub(index, -1, Sjis("明朝体の文字"), target);
        return target;
    };
    auto ink = [](const QImage& image) {
        return Count(image, Rect{0, 0, 640, 200}, [](QRgb p) { return p != kBackground; }).inside;
    };
    const QImage regular = draw(0);
    // Bold must cover over a tenth more pixels than regular. Italic need not cover more, so it is
    // only required to differ.
    EXPECT_GT(ink(draw(1)), ink(regular) * 11 / 10);
    EXPECT_NE(draw(2), regular);
}

namespace {

// Separate pieces of ink in `image`: pixels unlike `background`, joined
// through their edges or corners.
int InkPieces(const QImage& image, QRgb background) {
    const int w = image.width();
    // There is one flag per pixel, stored row by row at y * w + x.
    std::vector<char> seen(static_cast<std::size_t>(w) * image.height(), 0);
    int pieces = 0;
    for (int y0 = 0; y0 < image.height(); ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[y0 * w + x0] || image.pixel(x0, y0) == background) continue;
            ++pieces;
            // The fill keeps its own stack instead of recursing, so a large piece of ink cannot
            // exhaust the call stack.
            std::vector<QPoint> stack{{x0, y0}};
            seen[y0 * w + x0] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = p + QPoint(dx, dy);
                        // The bounds test has to come first: it stops the evaluation before `seen`
                        // is indexed or a pixel is read outside the image.
                        if (!image.rect().contains(q) || seen[q.y() * w + q.x()] || image.pixel(q) == background)
                            continue;
                        // Marking a pixel when it is pushed, not when it is popped, keeps
                        // neighbours from pushing it again.
                        seen[q.y() * w + q.x()] = 1;
                        stack.push_back(q);
                    }
            }
        }
    }
    return pieces;
}

}  // namespace

// Bold Latin in a small choice line must still read letter by letter: each
// of these letters is one piece of ink, apart from its neighbours.
TEST_F(TextDrawing, SmallBoldLatinKeepsItsLettersApart) {
    // The words use only letters that are a single piece; an "i" would add its dot to the count. A
    // size of 12 means 16 pixels and -12 means 12 pixels, so the negative rows test the smaller
    // glyphs.
    const struct {
        const char* record;  // bold, the demo's choice colour
        const char* text;
        int letters;
    } cases[] = {
        {"ＭＳ ゴシック;12;1;0;8", "Tea", 3},
        {"ＭＳ ゴシック;12;1;0;8", "Coffee", 6},
        {"ＭＳ ゴシック;-12;1;0;8", "Tea", 3},
        {"ＭＳ ゴシック;-12;1;0;8", "Coffee", 6},
        // The proportional face joins the crossbars of "ff", as it is designed.
        {"ＭＳ Ｐゴシック;12;1;0;8", "Tea", 3},
        {"ＭＳ Ｐゴシック;12;1;0;8", "Coffee", 5},
    };
    for (const auto& c : cases) {
        // With a new script for each case, the record under test is always record 0.
        TVrScript fresh;
        fresh.GetDrawTextAttribute(Sjis(c.record).c_str());
        QImage target = Target(200, 40);
        fresh.DrawScriptTextSub(0, -1, c.text, target);
        // Any pixel unlike the background counts as ink, so even one faint edge pixel between two
        // letters joins them and lowers the number.
        EXPECT_EQ(InkPieces(target, kBackground), c.letters) << c.record << " " << c.text;
    }
}

TEST_F(TextDrawing, DrawTextToSurfaceRestoresTheBackgroundAndFallsBackToRecordZero) {
    Define("ＭＳ ゴシック;16;0;0;13");  // red
    Define("ＭＳ ゴシック;16;0;0;2");   // blue
    const QImage background = NewSurface(640, 200, 0xFF00FF00u);
    QImage target = Target();
    // The area is 290 pixels wide, but sixteen characters at 16 points (21 pixels) need more than
    // 330. The check for changes outside the area therefore also proves that the text is clipped.
    const Rect area{10, 10, 300, 40};
    // Index 20 has no record: record 0's red is used.
    script.Sprite.DrawTextToSurface(area, 20, -1, DT_SINGLELINE, JapaneseLine(), &background, target);
    EXPECT_GT(Count(target, area, [](QRgb p) { return p == kRed; }).inside, 0);
    EXPECT_EQ(Count(target, area, [](QRgb p) { return p == kBlue; }).inside, 0);
    EXPECT_GT(Count(target, area, [](QRgb p) { return p == 0xFF00FF00u; }).inside, 0);  // restored
    // No pixel of the old target survives in the area, because the background is copied over all
    // of it before the text is drawn.
    EXPECT_EQ(Count(target, area, [](QRgb p) { return p == kBackground; }).inside, 0);
    EXPECT_EQ(Count(target, area, [](QRgb p) { return p != kBackground; }).outside, 0);

    // Rectangles that are empty or lie off the target draw nothing.
    const QImage before = target.copy();
    // Right and bottom are exclusive, so {-100, 0, 0, 50} ends just before column 0, and {640, 0,
    // 700, 50} begins just past the last column, 639. The last two reach the integer limits; the
    // width from INT_MIN to INT_MAX does not even fit in 32 bits.
    for (const Rect& off : {Rect{}, Rect{5, 5, 5, 50}, Rect{640, 0, 700, 50}, Rect{-100, 0, 0, 50},
                            Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, Rect{0, 199, 50, INT_MAX}}) {
        script.Sprite.DrawTextToSurface(off, 0, -1, DT_SINGLELINE, JapaneseLine(), nullptr, target);
    }
    EXPECT_EQ(target, before);
}

TEST_F(TextDrawing, SpeakerLineNumbering) {
    // Record i sits at Left 10 and Top 20 * i, so a stored rectangle tells which record drew the
    // line.
    for (int i = 0; i < 8; ++i) Define(("ＭＳ ゴシック;12;0;0;0;13;10;" + std::to_string(20 * i)).c_str());
    struct Case {
        std::vector<std::string> lines;
        std::int32_t first;
        std::int32_t drawn;
        std::vector<std::int32_t> used;  // records that received a rectangle
    };
    // The first string is the speaker. It takes record `first` but is not counted as drawn, and
    // "non" in any letter case means no speaker. Dialogue starts at first + 1, and an empty line
    // uses no record: in the first case "Hello" takes record 1 and "World" record 2, and with
    // first = 5, "A" and "B" take 6 and 7.
    const Case cases[] = {
        {{"non", "Hello", "", "World"}, 0, 2, {1, 2}},
        {{"NoN", "Hello"}, 0, 1, {1}},
        {{"Mio", "Hello", "World"}, 0, 2, {0, 1, 2}},
        {{"Mio"}, 0, 0, {0}},
        {{"non", "A", "B"}, 5, 2, {6, 7}},
        {{"non", "", ""}, 0, 0, {}},
        {{}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // The records are shared by all cases, so old rectangles must be cleared; afterwards a
        // non-empty one marks a record used in this case.
        for (tagDRAWTEXTINFO& record : script.Sprite.DrawTextInfo) record.TextRect = Rect{};
        QImage band = Target(640, 200);
        EXPECT_EQ(script.DrawScriptText(c.first, -1, 100, c.lines, band), c.drawn) << c.first;
        for (std::int32_t i = 0; i < TVrSprite::kDrawTextInfoSize; ++i) {
            const Rect& r = script.Sprite.DrawTextInfo[i].TextRect;
            const bool used = std::find(c.used.begin(), c.used.end(), i) != c.used.end();
            EXPECT_EQ(r != Rect{}, used) << "record " << i;
            if (used) {
                EXPECT_EQ(r.Left, 10);
                // Text is drawn at band coordinates, but the stored rectangle is shifted by the y
                // offset: record 2 is drawn at row 40 and stored with Top 140.
                EXPECT_EQ(r.Top, 20 * i + 100);  // band position + y offset
            }
        }
    }
}

TEST_F(TextDrawing, LinesBeyondTheRecordTableAreLeftOut) {
    // Fourteen definitions are the most the table accepts, so record 14 stays undefined and yet
    // can still be drawn with.
    for (int i = 0; i < 14; ++i) Define("ＭＳ ゴシック;12;0;0;13;0;0;0");
    tagDRAWTEXTINFO before[TVrSprite::kDrawTextInfoSize];
    std::vector<std::string> lines{"non"};
    for (int i = 0; i < 20; ++i) lines.push_back("line" + std::to_string(i));
    QImage band = Target();
    // Records 6..14 take the first nine lines; the other eleven have none.
    EXPECT_EQ(script.DrawScriptText(5, -1, 0, lines, band), 20);
    // The snapshot is taken after drawing, so the later comparison shows only what the two calls
    // with bad indices did. The return value above counted all 20 lines, including those without a
    // record.
    std::memcpy(before, script.Sprite.DrawTextInfo, sizeof before);
    Rect r{1, 1, 1, 1};
    script.Sprite.SetDrawTextRect(15, "x", r);
    // On a bad index SetDrawTextRect empties the output rectangle, whereas GetDrawTextRect leaves
    // it as it was.
    EXPECT_EQ(r, Rect{});
    script.Sprite.SetDrawTextRect(-1, "x", r);
    EXPECT_EQ(r, Rect{});
    EXPECT_EQ(std::memcmp(before, script.Sprite.DrawTextInfo, sizeof before), 0);
    // The ninth line has index 8 and lands on record 6 + 8 = 14, the undefined one, which is still
    // measured.
    EXPECT_NE(script.Sprite.DrawTextInfo[14].TextRect, Rect{});
}

TEST_F(TextDrawing, HitTestOnTheDrawnLines) {
    Define("ＭＳ ゴシック;12;0;0;0;13;10;10");
    Define("ＭＳ ゴシック;12;0;0;0;13;10;30");
    QImage band = Target();
    // "non" skips record 0, so the one dialogue line goes to record 1. Its Top of 30 plus the
    // offset 380 gives the 410 asserted below.
    ASSERT_EQ(script.DrawScriptText(0, -1, 380, {"non", Sjis("はい")}, band), 1);
    Rect r;
    ASSERT_TRUE(script.Sprite.GetDrawTextRect(1, r));
    ASSERT_EQ(r.Top, 410);
    struct Case {
        int x, y;
        bool hit;
    };
    // The left and top edges belong to the rectangle and the right and bottom edges do not, so the
    // last hit is at Right - 1, Bottom - 1.
    const Case cases[] = {
        {r.Left, r.Top, true},
        {r.Right - 1, r.Bottom - 1, true},
        {r.Right, r.Top, false},
        {r.Left, r.Bottom, false},
        {r.Left - 1, r.Top, false},
        {r.Left, r.Top - 1, false},
        {r.Left + 5, r.Top - 380, false},  // band coordinates are not screen coordinates
    };
    for (const Case& c : cases) EXPECT_EQ(script.CheckDrawTextRect(1, QPoint(c.x, c.y)), c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(script.CheckDrawTextRect(0, QPoint(r.Left, r.Top)));  // "non": record 0 drew nothing
    // Two records are defined, so index 2 would still be accepted and 3 is the first one refused.
    EXPECT_FALSE(script.CheckDrawTextRect(3, QPoint(r.Left, r.Top)));  // above the count
}

TEST_F(TextDrawing, CharacterScriptDrawsTheBandOnTheScreenOnly) {
    Define("ＭＳ ゴシック;16;0;0;13;0;20;10");
    Define("ＭＳ ゴシック;16;0;0;13;0;20;40");
    const QImage back = NewSurface(640, 480, 0xFF808080u);
    // The frame: magenta key with a yellow stripe across row 5.
    QImage frame = NewSurface(640, 100, 0xFFFF00FFu);
    // Rows run from 5 up to but not including 6, so the stripe is one pixel high.
    FillArea(frame, Rect{0, 5, 640, 6}, 0xFFFFFF00u);
    RecordingPresenter canvas;

    // The offset is an output: the starting value -7 must be replaced by the back buffer's height
    // less the frame's, 480 - 100 = 380.
    std::int32_t yOffset = -7;
    const std::int32_t drawn =
        script.DrawCharacterScript(0, -1, yOffset, {"Mio", JapaneseLine()}, &canvas, back, frame);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(yOffset, 380);
    ASSERT_EQ(canvas.frames.size(), 1u);
    const QImage& shown = canvas.frames[0];

    EXPECT_EQ(back, NewSurface(640, 480, 0xFF808080u));  // the back buffer is not touched
    EXPECT_EQ(shown.pixel(0, 379), 0xFF000000u);         // above the band: the canvas as it was
    EXPECT_EQ(shown.pixel(0, 380), 0xFF808080u);         // the frame's key shows the back buffer
    // Row 5 of the frame appears on screen at 380 + 5 = 385.
    EXPECT_EQ(shown.pixel(0, 385), 0xFFFFFF00u);         // the frame itself

    Rect speaker, line;
    ASSERT_TRUE(script.Sprite.GetDrawTextRect(0, speaker));
    ASSERT_TRUE(script.Sprite.GetDrawTextRect(1, line));
    // The stored rectangles are in screen coordinates: Top 10 becomes 390 and Top 40 becomes 420.
    // A screen position can therefore be passed to the hit test unchanged.
    EXPECT_EQ(speaker.Top, 390);
    EXPECT_EQ(line.Top, 420);
    EXPECT_GT(Count(shown, line, [](QRgb p) { return p == kRed; }).inside, 0);
    EXPECT_TRUE(script.CheckDrawTextRect(1, QPoint(line.Left, line.Top)));

    // Without a canvas the rectangles are still measured.
    TVrScript headless;
    headless.GetDrawTextAttribute(Sjis("ＭＳ ゴシック;16").c_str());
    std::int32_t offset = 0;
    // The null image has height 0, so the band offset becomes 480 - 0 = 480. The speaker alone
    // gives a count of 0, yet record 0 still receives its rectangle.
    EXPECT_EQ(headless.DrawCharacterScript(0, -1, offset, {"Mio"}, nullptr, back, QImage()), 0);
    EXPECT_EQ(offset, 480);
    Rect r;
    ASSERT_TRUE(headless.Sprite.GetDrawTextRect(0, r));
    EXPECT_EQ(r.Top, 480);
}
