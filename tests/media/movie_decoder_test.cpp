// Movies read through FFmpeg, on files the project's own encoder writes:
// MJPEG, MPEG-4 Part 2, MS MPEG-4 and Cinepak pictures with PCM or IMA
// ADPCM sound or none, the picture's colours and times, scaling, and
// damaged files.

#include "engine/media/movie_decoder.h"
#include "tests/media/movie_files.h"
#include "tests/support/high_water.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

// The output rate handed to Open. The movies' sound is made at 22050 Hz, so the decoder has to
// resample and give about two frames for each one in the file.
constexpr int kSoundRate = 44100;

// Pictures are kept whole, in the order they were delivered; sound is only counted, since the
// tests here check its length and not its samples.
struct Played {
    std::vector<vr::MovieUnit> pictures;
    std::int64_t soundFrames = 0;
};

// Pulls units until the decoder reports its end. The guard bounds the loop at 100000 units, so a
// decoder that never ends gives wrong counts in the caller instead of a hung test run.
Played ReadAll(vr::MovieDecoder& decoder) {
    Played played;
    for (int guard = 0; guard < 100000; ++guard) {
        vr::MovieUnit unit = decoder.Next();
        if (unit.What == vr::MovieUnit::kEnd) break;
        if (unit.What == vr::MovieUnit::kSound) {
            // Samples holds interleaved left and right values, so two of them make one frame: 2048
            // values count as 1024 frames.
            played.soundFrames += static_cast<std::int64_t>(unit.Samples.size() / 2);
        } else {
            played.pictures.push_back(std::move(unit));
        }
    }
    return played;
}

// Lossy codecs move a plain colour a little.
void ExpectColour(QRgb actual, std::uint32_t expected, int k) {
    // Alpha is compared exactly because the codec's loss may only touch the colour; `expected` is
    // packed as 0xRRGGBB and carries no alpha of its own.
    EXPECT_EQ(qAlpha(actual), 0xFF) << "picture " << k;
    EXPECT_NEAR(qRed(actual), static_cast<int>((expected >> 16) & 0xFF), 24) << "picture " << k;
    EXPECT_NEAR(qGreen(actual), static_cast<int>((expected >> 8) & 0xFF), 24) << "picture " << k;
    EXPECT_NEAR(qBlue(actual), static_cast<int>(expected & 0xFF), 24) << "picture " << k;
}

}  // namespace

TEST(MovieDecoder, ReadsEveryPictureAtItsTimeWithItsSound) {
    struct Case {
        const char* name;
        demo::MovieCodec codec;
        bool sound;
        demo::SoundCodec soundCodec;
        double soundSlackS;  // an ADPCM encoder pads its last block
    };
    // The slack is in seconds and widens only the upper limit on the sound.
    const Case cases[] = {
        {"mjpeg-pcm.avi", demo::MovieCodec::Mjpeg, true, demo::SoundCodec::Pcm, 0.02},
        {"mpeg4-pcm.avi", demo::MovieCodec::Mpeg4, true, demo::SoundCodec::Pcm, 0.02},
        {"mpeg4-silent.avi", demo::MovieCodec::Mpeg4, false, demo::SoundCodec::Pcm, 0},
        {"msmpeg4-adpcm.avi", demo::MovieCodec::MsMpeg4, true, demo::SoundCodec::ImaAdpcm, 0.1},
        {"cinepak-pcm.avi", demo::MovieCodec::Cinepak, true, demo::SoundCodec::Pcm, 0.02},
    };
    vrtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        demo::MovieRecipe recipe;
        recipe.codec = c.codec;
        recipe.sound = c.sound;
        recipe.soundCodec = c.soundCodec;
        recipe.frames = 12;
        recipe.fps = 10;
        const auto file = vrtest::WriteTestMovie(dir, c.name, recipe);
        vr::MovieDecoder decoder;
        ASSERT_TRUE(decoder.Open(file.string(), kSoundRate)) << decoder.Error();
        const vr::MovieInfo& info = decoder.Info();
        EXPECT_EQ(info.Width, recipe.width);
        EXPECT_EQ(info.Height, recipe.height);
        // Ten pictures a second make 1000 / 10 = 100 ms each, and twelve of them 1200 ms. The
        // stated duration may be off by one picture.
        EXPECT_DOUBLE_EQ(info.FrameMs, 100.0);
        EXPECT_NEAR(static_cast<double>(info.DurationMs), 1200.0, 100.0);
        EXPECT_EQ(info.HasAudio, c.sound);

        const Played played = ReadAll(decoder);
        // This has to be an ASSERT: the loop below indexes twelve pictures and would read past the
        // vector if fewer came. It leaves the whole test, so later cases don't run either.
        ASSERT_EQ(played.pictures.size(), 12u);
        for (int k = 0; k < 12; ++k) {
            const vr::MovieUnit& picture = played.pictures[static_cast<std::size_t>(k)];
            EXPECT_EQ(picture.Ms, k * 100) << "picture " << k;
            ASSERT_EQ(picture.Picture.size(), QSize(recipe.width, recipe.height));
            ExpectColour(picture.Picture.pixel(recipe.width / 2, recipe.height / 2), demo::MovieFrameColour(k), k);
        }
        // 1.2 s of sound, resampled from 22050 Hz to the device's rate.
        if (c.sound) {
            // For PCM the limits are 1.18 s and 1.22 s, or 52038 and 53802 frames; for ADPCM the
            // upper one rises to 1.3 s, 57330 frames.
            EXPECT_GE(static_cast<double>(played.soundFrames), (1.2 - 0.02) * kSoundRate);
            EXPECT_LE(static_cast<double>(played.soundFrames), (1.2 + c.soundSlackS) * kSoundRate);
        } else {
            EXPECT_EQ(played.soundFrames, 0);
        }
        // ReadAll has already taken the end once, so this is a further call past it.
        EXPECT_EQ(decoder.Next().What, vr::MovieUnit::kEnd) << "the end stays the end";
    }
}

TEST(MovieDecoder, LeavesTheSoundOutWhenAskedTo) {
    vrtest::TempDir dir;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", demo::MovieRecipe{});
    vr::MovieDecoder decoder;
    // A rate of 0 asks for no sound. The recipe's movie does have a sound track, so HasAudio tells
    // what will be delivered, not what the file holds.
    ASSERT_TRUE(decoder.Open(file.string(), 0)) << decoder.Error();
    EXPECT_FALSE(decoder.Info().HasAudio);
    const Played played = ReadAll(decoder);
    EXPECT_EQ(played.pictures.size(), 10u);
    EXPECT_EQ(played.soundFrames, 0);
}

TEST(MovieDecoder, SoundOfAnImpossibleRateLeavesASilentMovie) {
    // The PCM sound's rate in its format chunk made 524 MHz: resampling it
    // down would take a filter of gigabytes (found by fuzz_movie).
    vrtest::TempDir dir;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", demo::MovieRecipe{});  // PCM sound
    std::string bytes = vrtest::ReadFile(file);
    const std::size_t strf = bytes.find("strf", bytes.find("auds"));
    ASSERT_NE(strf, std::string::npos);
    const std::uint32_t rate = 524288002;
    for (int i = 0; i < 4; ++i) bytes[strf + 12 + i] = static_cast<char>(rate >> (8 * i));
    dir.Write("a.avi", bytes);
    ASSERT_TRUE(vrtest::ResetHighWater());  // the resident high-water mark from now
    const long before = vrtest::HighWaterKiB();
    vr::MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.string(), kSoundRate)) << decoder.Error();
    EXPECT_FALSE(decoder.Info().HasAudio);
    EXPECT_EQ(ReadAll(decoder).pictures.size(), 10u);
    // Within the input budget of 256 MiB + 16 bytes a file byte.
    EXPECT_LT(vrtest::HighWaterKiB() - before, 256 * 1024 + 16 * static_cast<long>(bytes.size()) / 1024);
}

TEST(MovieDecoder, DeliversPicturesAtTheSizeAskedFor) {
    vrtest::TempDir dir;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", demo::MovieRecipe{});
    vr::MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(file.string(), kSoundRate)) << decoder.Error();
    // Set after Open and before the first Next, so even the first picture must have the new size.
    // The size is expected exactly, with no fitting to the movie's own proportions.
    decoder.SetPictureSize(64, 200);
    const Played played = ReadAll(decoder);
    ASSERT_EQ(played.pictures.size(), 10u);
    for (std::size_t k = 0; k < played.pictures.size(); ++k) {
        EXPECT_EQ(played.pictures[k].Picture.size(), QSize(64, 200)) << "picture " << k;
        // The pictures are one plain colour, so scaling must not change it; (32, 100) is the
        // middle of 64 by 200.
        ExpectColour(played.pictures[k].Picture.pixel(32, 100), demo::MovieFrameColour(static_cast<int>(k)),
                     static_cast<int>(k));
    }
}

TEST(MovieDecoder, RefusesFilesItCannotPlayAndSaysWhy) {
    vrtest::TempDir dir;
    const auto good = vrtest::WriteTestMovie(dir, "good.avi", demo::MovieRecipe{});
    demo::MovieRecipe unknown;
    // The file is written as usual but carries a codec tag with no decoder, and the error has to
    // name that tag.
    unknown.fourcc = "ZZZZ";
    struct Case {
        std::filesystem::path file;
        // Text that must occur somewhere in Error(), so the wording around it is free to change.
        const char* reasonHolds;
    };
    // Building this array also writes the files, except missing.avi, for which only a path is
    // formed.
    const Case cases[] = {
        {dir / "missing.avi", "cannot open"},
        {dir.Write("empty.avi", ""), "cannot open"},
        {dir.Write("text.avi", "this is not a movie at all, only text\n"), "cannot open"},
        {vrtest::DamagedHeaderCopy(dir, good, "header.avi"), "no picture stream"},
        {vrtest::WriteTestMovie(dir, "fourcc.avi", unknown), "ZZZZ"},
        // The headers and nothing of the pictures.
        {vrtest::TruncatedCopy(dir, good, "headers-only.avi", 600), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.filename().string());
        vr::MovieDecoder decoder;
        EXPECT_FALSE(decoder.Open(c.file.string(), kSoundRate));
        EXPECT_FALSE(decoder.Error().empty());
        EXPECT_NE(decoder.Error().find(c.reasonHolds), std::string::npos) << decoder.Error();
        // Next must stay callable after a failed Open and report the end, so a caller's read loop
        // stops at once.
        EXPECT_EQ(decoder.Next().What, vr::MovieUnit::kEnd);
    }
}

TEST(MovieDecoder, PlaysADamagedFileAsFarAsItDecodes) {
    vrtest::TempDir dir;
    demo::MovieRecipe recipe;
    recipe.frames = 20;
    const auto good = vrtest::WriteTestMovie(dir, "good.avi", recipe);
    const auto size = std::filesystem::file_size(good);
    // The cut keeps the headers, so Open still succeeds, but loses the later pictures and the
    // index that AVI stores after them.
    const auto cut = vrtest::TruncatedCopy(dir, good, "cut.avi", static_cast<std::size_t>(size * 6 / 10));
    vr::MovieDecoder decoder;
    ASSERT_TRUE(decoder.Open(cut.string(), kSoundRate)) << decoder.Error();
    const Played played = ReadAll(decoder);
    // Six tenths of the bytes hold roughly 12 of the 20 pictures. The limits are loose, 6 to 19,
    // because pictures differ in encoded size.
    EXPECT_GT(played.pictures.size(), 5u);
    EXPECT_LT(played.pictures.size(), 20u);
    // Whatever is delivered must still match the colour of its own position, so a broken picture
    // may be left out at the end but not handed over as garbage.
    for (std::size_t k = 0; k < played.pictures.size(); ++k)
        ExpectColour(played.pictures[k].Picture.pixel(80, 60), demo::MovieFrameColour(static_cast<int>(k)),
                     static_cast<int>(k));
}

// Pictures narrower than swscale's vector blocks once made it write past
// the end of the picture (seen under valgrind: scripts/valgrind-corpus.sh
// replays these sizes in fuzz_movie's seeds). Every size each encoder takes,
// from 1 × 1 up, plays whole at its own size.
TEST(MovieDecoder, PlaysEverySmallSizeOfEveryPictureFormat) {
    std::vector<std::pair<int, int>> sizes;
    for (int k = 1; k <= 17; ++k) {
        sizes.emplace_back(k, 18 - k);
        sizes.emplace_back(k, k);
    }
    sizes.emplace_back(33, 21);
    vrtest::TempDir dir;
    for (const demo::MovieCodecInfo& codec : demo::kMovieCodecs) {
        for (const auto& [width, height] : sizes) {
            if (width % codec.widthStep != 0 || height % codec.heightStep != 0) continue;
            const std::string name =
                std::string(codec.name) + "-" + std::to_string(width) + "x" + std::to_string(height);
            SCOPED_TRACE(name);
            demo::MovieRecipe recipe;
            recipe.codec = codec.codec;
            recipe.width = width;
            recipe.height = height;
            recipe.frames = 3;
            recipe.sound = false;
            const auto file = vrtest::WriteTestMovie(dir, name + ".avi", recipe);
            vr::MovieDecoder decoder;
            ASSERT_TRUE(decoder.Open(file.string(), kSoundRate)) << decoder.Error();
            EXPECT_EQ(decoder.Info().Width, width);
            EXPECT_EQ(decoder.Info().Height, height);
            const Played played = ReadAll(decoder);
            ASSERT_EQ(played.pictures.size(), 3u);
            for (int k = 0; k < 3; ++k) {
                const QImage& picture = played.pictures[static_cast<std::size_t>(k)].Picture;
                ASSERT_EQ(picture.size(), QSize(width, height));
                ExpectColour(picture.pixel(width / 2, height / 2), demo::MovieFrameColour(k), k);
            }
        }
    }
}

// The same for the size a movie is shown at.
TEST(MovieDecoder, DeliversPicturesAtEverySmallSize) {
    vrtest::TempDir dir;
    demo::MovieRecipe recipe;
    recipe.frames = 2;
    const auto file = vrtest::WriteTestMovie(dir, "a.avi", recipe);
    for (int k = 1; k <= 17; ++k) {
        for (const QSize shown : {QSize(k, 18 - k), QSize(k, k)}) {
            SCOPED_TRACE(std::to_string(shown.width()) + "x" + std::to_string(shown.height()));
            vr::MovieDecoder decoder;
            ASSERT_TRUE(decoder.Open(file.string(), 0)) << decoder.Error();
            decoder.SetPictureSize(shown.width(), shown.height());
            const Played played = ReadAll(decoder);
            ASSERT_EQ(played.pictures.size(), 2u);
            for (int p = 0; p < 2; ++p) {
                const QImage& picture = played.pictures[static_cast<std::size_t>(p)].Picture;
                ASSERT_EQ(picture.size(), shown);
                ExpectColour(picture.pixel(shown.width() / 2, shown.height() / 2), demo::MovieFrameColour(p), p);
            }
        }
    }
}

// While opening, the sound read before the first picture waits for it: a
// file whose pictures never decode used to have all its sound kept (a
// 14 KB file cost 854 MB). The sound waits a few seconds at most; a movie
// whose first picture comes later is refused.
TEST(MovieDecoder, SoundWaitsForTheFirstPictureOnlyAWhile) {
    struct Case {
        int damagedPictures;  // one second of sound each
        bool opens;
    };
    const Case cases[] = {{0, true}, {2, true}, {4, true}, {7, false}, {12, false}};
    vrtest::TempDir dir;
    demo::MovieRecipe recipe;
    recipe.codec = demo::MovieCodec::Mjpeg;
    recipe.width = 16;
    recipe.height = 16;
    recipe.fps = 1;
    recipe.frames = 16;
    recipe.soundRate = 8000;
    const auto good = vrtest::WriteTestMovie(dir, "good.avi", recipe);
    for (const Case& c : cases) {
        const std::string name = "damaged-" + std::to_string(c.damagedPictures) + ".avi";
        SCOPED_TRACE(name);
        const auto file = vrtest::DamagedPicturesCopy(dir, good, name, c.damagedPictures);
        vr::MovieDecoder decoder;
        ASSERT_EQ(decoder.Open(file.string(), kSoundRate), c.opens) << decoder.Error();
        if (!c.opens) {
            EXPECT_NE(decoder.Error().find("no picture could be decoded"), std::string::npos) << decoder.Error();
            EXPECT_EQ(decoder.Next().What, vr::MovieUnit::kEnd);
            continue;
        }
        // The sound before the first good picture plays, then the rest.
        const Played played = ReadAll(decoder);
        EXPECT_EQ(played.pictures.size(), static_cast<std::size_t>(16 - c.damagedPictures));
        EXPECT_GE(played.soundFrames, (16 - 1) * kSoundRate);
    }
    // The bound is on sound: a movie played without it waits as before.
    vr::MovieDecoder silent;
    EXPECT_TRUE(silent.Open(vrtest::DamagedPicturesCopy(dir, good, "silent.avi", 12).string(), 0)) << silent.Error();
}
