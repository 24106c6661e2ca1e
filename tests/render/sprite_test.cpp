// The sprite table, the image list and the colour-key blits, compared pixel
// by pixel.

#include "engine/render/TVrSprite.h"
#include "tests/render/render_fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace vr;
using vrtest::kBlack;
using vrtest::kBlue;
using vrtest::kGreen;
using vrtest::kMagenta;
using vrtest::kRed;
using vrtest::kWhite;
using vrtest::Px;
using vrtest::Solid;

namespace {

// `colour` with a one-pixel border of `key`.
QImage Bordered(int width, int height, QRgb colour, QRgb key) {
    // The whole image takes the key first and the inside is painted over it. The right and bottom
    // edges of a Rect are exclusive, so a width of 200 paints columns 1 to 198 and leaves 0 and
    // 199 as the border. Below 3 pixels on a side no inside is left.
    QImage image = Solid(width, height, key);
    FillArea(image, Rect{1, 1, width - 1, height - 1}, colour);
    return image;
}

}  // namespace

TEST(SpriteList, CellIsAsLargeAsTheLargestSpriteAndTransparentBeyondEachImage) {
    TVrSprite sprite;
    // The top left pixel is green, so green becomes the key and the border turns transparent. The
    // other two images are there for their sizes only.
    const QImage a = Bordered(200, 400, kRed, kGreen);
    const QImage b = Solid(300, 300, kWhite);
    const QImage c = Solid(100, 500, kWhite);
    EXPECT_EQ(sprite.AddSprite("a", 0, 0, &a), 0);
    EXPECT_EQ(sprite.AddSprite("b", 0, 0, &b), 1);
    EXPECT_EQ(sprite.AddSprite("c", 0, 0, &c), 2);
    sprite.MakeList();
    // The two sides come from different images: 300 is the width of b and 500 the height of c, so
    // the cell matches none of the three.
    EXPECT_EQ(sprite.ImageList.Width(), 300);
    EXPECT_EQ(sprite.ImageList.Height(), 500);
    // After MakeList the third slot refers to the third image, counted from 0.
    EXPECT_EQ(sprite.GetIndexListCount(2), 2);

    QImage target = Solid(640, 600, kBlue);
    sprite.ChangeExist(0, true);
    // At (10, 20) the 200 x 400 image covers x 10 to 209 and y 20 to 419. Without its border the
    // red runs from (11, 21) to (208, 418), which are the points tested below.
    sprite.ChangeOffset(0, 10, 20);
    sprite.Draw(target);
    EXPECT_EQ(Px(target, 10, 20), kBlue);  // the key-coloured border
    EXPECT_EQ(Px(target, 11, 21), kRed);
    EXPECT_EQ(Px(target, 208, 418), kRed);
    EXPECT_EQ(Px(target, 209, 419), kBlue);
    // The cell reaches to x 309 and y 519 on the target. The part that the image does not fill
    // must not paint anything.
    EXPECT_EQ(Px(target, 250, 30), kBlue);  // in the cell, right of the image
    EXPECT_EQ(Px(target, 30, 480), kBlue);  // in the cell, below the image
    EXPECT_EQ(Px(target, 9, 19), kBlue);
}

TEST(SpriteList, ASideOfZeroSetsTheDefaultCellSide) {
    struct Case {
        std::vector<QSize> sizes;
        QSize cell;
    };
    // The images are taken in order, and a side of 0 sets that side of the cell to its default,
    // 320 or 480, whatever came before. A later larger image can raise it again: 600 wide, then 0,
    // gives 320, and 400 after that gives 400, while the height of 50 does not exceed 480.
    const Case cases[] = {
        {{{600, 100}, {0, 0}}, {320, 480}},
        {{{600, 100}, {0, 0}, {400, 50}}, {400, 480}},
        {{{0, 0}}, {320, 480}},
        {{{100, 700}, {50, 20}}, {100, 700}},
        {{{10, 10}, {20, 5}}, {20, 10}},
    };
    for (const auto& c : cases) {
        TVrSprite sprite;
        std::vector<QImage> images;
        // The slots keep pointers into this vector. Without the reserve a growing vector would
        // move its images and leave the pointers of earlier slots dangling.
        images.reserve(c.sizes.size());
        for (const QSize& size : c.sizes) {
            // A default-constructed QImage has width and height 0, which is the case under test.
            images.push_back(size.isEmpty() ? QImage() : Solid(size.width(), size.height(), kRed));
            sprite.AddSprite("x", 0, 0, &images.back());
        }
        sprite.MakeList();
        EXPECT_EQ(QSize(sprite.ImageList.Width(), sprite.ImageList.Height()), c.cell) << c.sizes.size();
        EXPECT_EQ(sprite.ImageList.Count(), static_cast<int>(c.sizes.size()));
    }
}

TEST(SpriteList, KeyIsTheTopLeftPixelUnlessABackgroundColourIsSet) {
    // White at the top left, magenta and red inside.
    QImage image = Solid(4, 1, kWhite);
    image.setPixel(1, 0, kMagenta);
    image.setPixel(2, 0, kRed);
    image.setPixel(3, 0, kWhite);
    struct Case {
        bool useBk;
        QRgb expected[4];
    };
    // Without a set colour the white of pixel 0 is the key, so both white pixels let the blue
    // target through and magenta is drawn. With magenta set it is the other way round: white is
    // drawn and only pixel 1 stays blue.
    const Case cases[] = {
        {false, {kBlue, kMagenta, kRed, kBlue}},
        {true, {kWhite, kBlue, kRed, kWhite}},
    };
    for (const auto& c : cases) {
        TVrSprite sprite;
        if (c.useBk) sprite.SetBkColor(0xFF00FF);  // magenta as 0x00BBGGRR
        sprite.AddSprite("x", 0, 0, &image);
        sprite.MakeList();
        sprite.ChangeExistAll(true);
        QImage target = Solid(4, 1, kBlue);
        sprite.Draw(target);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(target, x, 0), c.expected[x]) << c.useBk << " x=" << x;
    }
    TVrSprite sprite;
    sprite.SetBkColor(0xFF00FF);
    // Only the flag is taken back; the colour value itself stays stored.
    sprite.UnSetBkColor();
    EXPECT_FALSE(sprite.UseBkColor);
    EXPECT_EQ(sprite.BkColor, 0xFF00FFu);
}

TEST(SpriteList, HigherSlotsLieOnTopAndOnlyVisibleSpritesAreDrawn) {
    TVrSprite sprite;
    sprite.SetBkColor(0xFF00FF);  // so that solid pictures are opaque
    const QImage red = Solid(4, 4, kRed);
    const QImage green = Solid(4, 4, kGreen);
    sprite.AddSprite("red", 0, 0, &red);
    // Red covers columns 0 to 3 and green 2 to 5, so columns 2 and 3 show which slot lies on top.
    sprite.AddSprite("green", 2, 0, &green);
    sprite.MakeList();

    QImage target = Solid(8, 4, kBlack);
    sprite.ChangeExistAll(true);
    sprite.Draw(target);
    EXPECT_EQ(Px(target, 1, 0), kRed);
    EXPECT_EQ(Px(target, 2, 0), kGreen);  // slot 1 over slot 0
    EXPECT_EQ(Px(target, 5, 0), kGreen);
    EXPECT_EQ(Px(target, 6, 0), kBlack);

    // Drawing adds to what the target holds, so it has to be painted black again or the green of
    // the first pass would remain.
    target = Solid(8, 4, kBlack);
    sprite.ChangeExist(1, false);
    sprite.Draw(target);
    EXPECT_EQ(Px(target, 2, 0), kRed);
    EXPECT_EQ(Px(target, 4, 0), kBlack);

    // DrawSprite draws one, partly outside the target.
    target = Solid(8, 4, kBlack);
    sprite.ChangeExist(1, true);
    // At (6, -2) the 4 x 4 sprite covers x 6 to 9 and y -2 to 1, of which only columns 6 and 7 in
    // rows 0 and 1 lie on the target.
    sprite.ChangeOffset(1, 6, -2);
    sprite.DrawSprite(target, 1);
    EXPECT_EQ(Px(target, 6, 0), kGreen);
    EXPECT_EQ(Px(target, 7, 1), kGreen);
    EXPECT_EQ(Px(target, 7, 2), kBlack);
    // Slot 0 is visible too, but DrawSprite must leave it out.
    EXPECT_EQ(Px(target, 1, 0), kBlack);

    sprite.Clear();
    target = Solid(8, 4, kBlack);
    sprite.Draw(target);
    EXPECT_EQ(target, Solid(8, 4, kBlack));
}

TEST(SpriteList, SlotOperationsRefuseIndicesOutsideTheTableAndFreeSlots) {
    TVrSprite sprite;
    const QImage image = Solid(2, 2, kRed);
    ASSERT_EQ(sprite.AddSprite("used", 5, 6, &image), 0);
    // Slot 0 is the only used one. -1 and 128 lie just outside the table, while 1 and 127 lie
    // inside it but are free; both kinds are refused in the same way.
    for (std::int32_t index : {-1, 1, 127, 128, 1000}) {
        EXPECT_EQ(sprite.ChangeExist(index, true), -1) << index;
        EXPECT_EQ(sprite.ChangeSprite(index, 1, 1, &image), -1) << index;
        EXPECT_EQ(sprite.AddOffset(index, 1, 1), -1) << index;
        EXPECT_EQ(sprite.ChangeOffset(index, 1, 1), -1) << index;
        EXPECT_EQ(sprite.GetTag(index), -1) << index;
        EXPECT_EQ(sprite.SetTag(index, 3), -1) << index;
        EXPECT_EQ(sprite.GetIndexListCount(index), -1) << index;
        EXPECT_EQ(sprite.SetIndexListCount(index, 3), -1) << index;
    }
    EXPECT_EQ(sprite.GetPointer(-1), nullptr);
    EXPECT_EQ(sprite.GetPointer(128), nullptr);
    // GetPointer is less strict than the others: it returns null only outside the table, and for a
    // free slot inside it gives a pointer to the empty entry. A caller has to look at Empty as
    // well.
    ASSERT_NE(sprite.GetPointer(1), nullptr);
    EXPECT_TRUE(sprite.GetPointer(1)->Empty);
    EXPECT_FALSE(sprite.GetPointer(1)->Exist);

    // A used slot takes them all.
    EXPECT_EQ(sprite.AddOffset(0, 10, -10), 0);
    EXPECT_EQ(sprite.Sprites[0].X, 15);
    EXPECT_EQ(sprite.Sprites[0].Y, -4);
    EXPECT_EQ(sprite.SetTag(0, 42), 0);
    EXPECT_EQ(sprite.GetTag(0), 42);
    EXPECT_EQ(sprite.SetIndexListCount(0, 7), 0);
    EXPECT_EQ(sprite.GetIndexListCount(0), 7);
    const QImage other = Solid(3, 3, kRed);
    EXPECT_EQ(sprite.ChangeSprite(0, 1, 2, &other), 0);
    // The slot stores the address that was passed and not a copy, so the image has to live as long
    // as the slot may use it.
    EXPECT_EQ(sprite.Sprites[0].Bitmap, &other);
    // With a null image the call still succeeds and moves the sprite, but the picture it had
    // before stays.
    EXPECT_EQ(sprite.ChangeSprite(0, 3, 4, nullptr), 0);
    EXPECT_EQ(sprite.Sprites[0].Bitmap, &other);
    EXPECT_EQ(sprite.Sprites[0].X, 3);
}

TEST(SpriteList, AddTakesTheLowestFreeSlotUntilAll128AreUsed) {
    TVrSprite sprite;
    const QImage image = Solid(3, 2, kRed);
    // The return value is the slot that was taken, so the comparison with i shows that the slots
    // are filled from 0 without gaps.
    for (int i = 0; i < 128; ++i) ASSERT_EQ(sprite.AddSprite(("s" + std::to_string(i)).c_str(), i, 0, &image), i);
    EXPECT_EQ(sprite.AddSprite("more", 0, 0, &image), -1);
    // A new slot starts hidden with tag 0 and takes its size from the image.
    const tagSPRITEDATA& slot = sprite.Sprites[7];
    EXPECT_STREQ(slot.Name, "s7");
    EXPECT_FALSE(slot.Exist);
    EXPECT_FALSE(slot.Empty);
    EXPECT_EQ(slot.X, 7);
    EXPECT_EQ(slot.Width, 3);
    EXPECT_EQ(slot.Height, 2);
    EXPECT_EQ(slot.Tag, 0);

    // Clearing wipes the names as well and makes slot 0 the first free one again.
    sprite.Clear();
    EXPECT_TRUE(sprite.Sprites[7].Empty);
    EXPECT_EQ(sprite.Sprites[7].Name[0], '\0');
    EXPECT_EQ(sprite.AddSprite("again", 0, 0, &image), 0);
}

TEST(SpriteList, NamesAreCutTo260BytesAndFoundWithoutRegardToCase) {
    TVrSprite sprite;
    const QImage image = Solid(1, 1, kRed);
    const std::string longName(300, 'n');
    // The first and third sprites differ only in case. That makes them duplicates for the search,
    // which returns the lower slot.
    sprite.AddSprite("GR\\Girl", 0, 0, &image);
    sprite.AddSprite(longName.c_str(), 0, 0, &image);
    sprite.AddSprite("gr\\girl", 0, 0, &image);
    EXPECT_EQ(sprite.GetIndexByName("gr\\GIRL"), 0);
    EXPECT_EQ(std::string(sprite.Sprites[1].Name).size(), 260u);
    // Only the stored name was cut, not the one searched for: 300 bytes do not match the 260 in
    // the slot, while the first 260 of them do.
    EXPECT_EQ(sprite.GetIndexByName(longName.c_str()), -1);
    EXPECT_EQ(sprite.GetIndexByName(longName.substr(0, 260).c_str()), 1);
    EXPECT_EQ(sprite.GetIndexByName("nobody"), -1);
    // A Shift_JIS name: ア (83 41) is not ヂ (83 61); 表示 keeps its 5C byte.
    sprite.AddSprite("gr\\\x83\x41", 0, 0, &image);
    // The literal is split because a hex escape takes in every hex digit that follows; written
    // together, the "A" would become part of \xA6.
    sprite.AddSprite(
        "gr\\\x95\x5C\x8E\xA6"
        "A",
        0, 0, &image);
    EXPECT_EQ(sprite.GetIndexByName("GR\\\x83\x41"), 3);
    // 41 and 61 are also the letters A and a, so a comparison that folded case byte by byte would
    // mistake one character for the other. The second byte of a two-byte character has to be
    // compared as it is.
    EXPECT_EQ(sprite.GetIndexByName("gr\\\x83\x61"), -1);
    EXPECT_EQ(sprite.GetIndexByName("GR\\\x95\x5C\x8E\xA6"
                                    "a"),
              4);
    // Hidden or shown, every used slot has its name.
    sprite.ChangeExist(0, true);
    // With slot 0 marked free the search passes over it, although its name is still there, and
    // finds the duplicate in slot 2.
    sprite.Sprites[0].Empty = true;
    EXPECT_EQ(sprite.GetIndexByName("gr\\girl"), 2);
}

TEST(PixelOps, MaskedImageLeavesOutTheKeyAndWhatFallsOutside) {
    struct Case {
        int x, y;
        std::uint32_t key;      // 0x00BBGGRR
        QRgb at00, at11, at33;  // destination pixels afterwards
    };
    // The source: 2 x 2, red at (0, 0), green elsewhere.
    QImage source = Solid(2, 2, kGreen);
    // The one red pixel tells the two corners of the source apart, so the clipped cases show which
    // part has landed.
    source.setPixel(0, 0, kRed);
    // A key of 0 matches no pixel of this source, so in the last three cases only the position
    // decides what is drawn.
    const Case cases[] = {
        {0, 0, 0x00FF00, kRed, kBlue, kBlue},      // green is the key
        {0, 0, 0x0000FF, kBlue, kGreen, kBlue},    // red is the key (0x0000FF is red)
        {-1, -1, 0x000000, kGreen, kBlue, kBlue},  // only (1, 1) of the source lands, at (0, 0)
        {3, 3, 0x000000, kBlue, kBlue, kRed},      // only (0, 0) lands, at (3, 3)
        {4, 0, 0x000000, kBlue, kBlue, kBlue},     // wholly outside
    };
    for (const auto& c : cases) {
        QImage destination = Solid(4, 4, kBlue);
        TVrSprite::DrawMaskedImage(c.x, c.y, destination, source, c.key);
        EXPECT_EQ(Px(destination, 0, 0), c.at00) << c.x << "," << c.y << " key " << c.key;
        EXPECT_EQ(Px(destination, 1, 1), c.at11) << c.x << "," << c.y << " key " << c.key;
        EXPECT_EQ(Px(destination, 3, 3), c.at33) << c.x << "," << c.y << " key " << c.key;
    }
    // A source that is all key changes nothing.
    QImage destination = Solid(4, 4, kBlue);
    TVrSprite::DrawMaskedImage(1, 1, destination, Solid(3, 3, kMagenta), 0xFF00FF);
    EXPECT_EQ(destination, Solid(4, 4, kBlue));
}

TEST(PixelOps, FillBitmapTakesAGameColour) {
    QImage image = Solid(3, 2, kBlack);
    // Game colours have red in the lowest byte, the reverse of QRgb, so 0x0000FF has to come out
    // red and 0xFF0000 blue.
    TVrSprite::FillBitmap(image, 0x0000FF);
    EXPECT_EQ(image, Solid(3, 2, kRed));
    TVrSprite::FillBitmap(image, 0xFF0000);
    EXPECT_EQ(image, Solid(3, 2, kBlue));
}

TEST(PixelOps, FillBitmapOfASharedPictureLeavesTheOtherHolderAlone) {
    // A fill of a shared picture takes a solid one instead of copying it;
    // the screen-sized black and white ones are themselves shared.
    struct Case {
        int width, height;
        std::uint32_t colour;
        QRgb expected;
        bool sharedResult;
    };
    // The result is shared only when both conditions hold: the size is 640 x 480 and the colour is
    // black or white. The third case fails on the colour, the fourth on the size.
    const Case cases[] = {
        {640, 480, 0x000000, kBlack, true},
        {640, 480, 0xFFFFFF, kWhite, true},
        {640, 480, 0x0000FF, kRed, false},
        {3, 2, 0x000000, kBlack, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + std::to_string(c.colour));
        const QImage other = Solid(c.width, c.height, kGreen);
        // Copying a QImage only shares its pixels until one holder writes, so image and other have
        // the same buffer when the fill begins.
        QImage image = other;
        TVrSprite::FillBitmap(image, c.colour);
        EXPECT_EQ(other, Solid(c.width, c.height, kGreen));
        EXPECT_EQ(image, Solid(c.width, c.height, c.expected));
        // The fill may swap in a different picture, and that one must have the same pixel format
        // as the rest.
        EXPECT_EQ(image.format(), Solid(1, 1, kBlack).format());

        QImage second = other;
        TVrSprite::FillBitmap(second, c.colour);
        // constBits does not detach a shared image, whereas bits would copy it first and make the
        // two addresses differ.
        EXPECT_EQ(second.constBits() == image.constBits(), c.sharedResult);
        // Drawing on one of them leaves the other as it was.
        FillArea(second, Rect{0, 0, 1, 1}, kMagenta);
        // Writing must first give second its own copy. If it did not, the pixel would also appear
        // in every other picture that shares the solid one.
        EXPECT_EQ(Px(second, 0, 0), kMagenta);
        EXPECT_EQ(image, Solid(c.width, c.height, c.expected));
    }
}

TEST(PixelOps, HalfToneBlendsTheOverlayFromRowOffsetPlusOne) {
    // Target rows all grey 100, overlay rows 200 (top) and 40 (bottom).
    QImage overlay = Solid(3, 2, qRgb(200, 200, 200));
    // The two overlay rows have different greys, so the result shows which row has landed where.
    FillArea(overlay, Rect{0, 1, 3, 2}, qRgb(40, 40, 40));
    struct Case {
        std::int32_t offset;
        int values[4];  // grey of target rows 0..3 afterwards
    };
    // Overlay row r falls on target row offset + 1 + r, and each result is the mean of both
    // pixels: (100 + 200) / 2 = 150 for the top row and (100 + 40) / 2 = 70 for the bottom one.
    // With offset -2 the top row would fall on row -1 and is dropped, and the bottom row lands on
    // row 0.
    const Case cases[] = {
        {-1, {150, 70, 100, 100}},                              // the overlay's top row on row 0
        {0, {100, 150, 70, 100}},   {2, {100, 100, 100, 150}},  // its bottom row would lie below the target
        {3, {100, 100, 100, 100}},                              // wholly below
        {-2, {70, 100, 100, 100}},                              // its top row would lie above
        {-5, {100, 100, 100, 100}},
    };
    for (const auto& c : cases) {
        QImage target = Solid(3, 4, qRgb(100, 100, 100));
        TVrSprite::DrawHalfToneImage(c.offset, nullptr, target, overlay);
        for (int row = 0; row < 4; ++row) {
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(Px(target, x, row), qRgb(c.values[row], c.values[row], c.values[row]))
                    << "offset " << c.offset << " row " << row << " x " << x;
        }
    }
    // Colour bytes stay in their channels: blue 255 over red 255 gives half of each.
    QImage target = Solid(2, 1, qRgb(255, 0, 0));
    TVrSprite::DrawHalfToneImage(-1, nullptr, target, Solid(2, 1, qRgb(0, 0, 255)));
    // Half of 255 is cut down to 127, not rounded up to 128.
    EXPECT_EQ(Px(target, 1, 0), qRgb(127, 0, 127));
}

TEST(SpriteList, DrawEqualsDrawingEachVisibleSlotInOrder) {
    // Random sprites full of key-coloured holes, overlapping at random
    // places, some partly off the target: Draw, which skips pixels a higher
    // slot covers, must give the picture of drawing slot after slot.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        TVrSprite sprite;
        // With a set key the random top left pixel of an image does not decide which of its
        // colours is transparent.
        sprite.SetBkColor(0xFF00FF);
        std::vector<QImage> images;
        // Twelve is the largest value count can take. The slots point into this vector, so it must
        // not reallocate while images are added.
        images.reserve(12);
        const int count = 1 + static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            // At most 40 x 30 pixels keeps the colours below in range: x * 6 reaches 234, y * 8
            // reaches 232 and i * 20 reaches 220. No drawn pixel can therefore equal the magenta
            // key.
            const int w = 1 + static_cast<int>(random() % 40), h = 1 + static_cast<int>(random() % 30);
            QImage image(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    image.setPixel(x, y, random() % 3 == 0 ? kMagenta : qRgb(i * 20, x * 6, y * 8));
            images.push_back(image);
            // Positions run from -15 to 54 and from -10 to 39 on a target of 50 x 40, so sprites
            // can stick out on every side or miss the target altogether.
            sprite.AddSprite("s", static_cast<int>(random() % 70) - 15, static_cast<int>(random() % 50) - 10,
                             &images.back());
        }
        sprite.MakeList();
        // About a quarter of the sprites stay hidden, so that Draw also has to avoid treating a
        // hidden higher slot as cover.
        for (int i = 0; i < count; ++i) sprite.ChangeExist(i, random() % 4 != 0);

        QImage fast = Solid(50, 40, kBlue), expected = Solid(50, 40, kBlue);
        sprite.Draw(fast);
        // The loop runs over the whole table and does not ask which slots are visible; DrawSprite
        // has to leave the picture alone for hidden and free ones.
        for (int i = 0; i < TVrSprite::kSpriteCount; ++i) sprite.DrawSprite(expected, i);
        ASSERT_EQ(fast, expected) << "round " << round;
    }
}
