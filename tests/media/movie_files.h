#pragma once
// Movies for the tests, written into a temporary folder by the demo's own
// encoder, and damaged copies of them.

#include "games/demo/movie_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vrtest {

// Writes `name` into `dir`; the test fails when the encoder does.
inline std::filesystem::path WriteTestMovie(const TempDir& dir, const std::string& name,
                                            const demo::MovieRecipe& recipe) {
    const std::filesystem::path path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    EXPECT_TRUE(demo::WriteMovie(path.string(), recipe, error)) << error;
    return path;
}

// The first `keep` bytes of `source`, as `name`.
inline std::filesystem::path TruncatedCopy(const TempDir& dir, const std::filesystem::path& source,
                                           const std::string& name, std::size_t keep) {
    return dir.Write(name, ReadFile(source).substr(0, keep));
}

// `source` with its header list (the stream headers, from after the RIFF
// form type up to the pictures) overwritten: still a RIFF AVI file, but
// one that names no stream.
inline std::filesystem::path DamagedHeaderCopy(const TempDir& dir, const std::filesystem::path& source,
                                               const std::string& name) {
    constexpr std::size_t kFormEnd = 12;  // "RIFF", the size, "AVI "
    std::string bytes = ReadFile(source);
    const std::size_t movi = bytes.find("movi");
    EXPECT_NE(movi, std::string::npos);
    for (std::size_t i = kFormEnd; i < movi && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i & 0xFF));
    return dir.Write(name, bytes);
}

// `source` with the data of its first `count` pictures (the "00dc" chunks
// of its movie list, MJPEG for instance) overwritten, so that they do not
// decode; the chunks keep their sizes, the sound between them stays.
inline std::filesystem::path DamagedPicturesCopy(const TempDir& dir, const std::filesystem::path& source,
                                                 const std::string& name, int count) {
    constexpr std::size_t kChunkHeader = 8;  // the FourCC, the size
    std::string bytes = ReadFile(source);
    std::size_t at = bytes.find("movi");
    EXPECT_NE(at, std::string::npos);
    at += 4;
    for (int done = 0; done < count && at + kChunkHeader <= bytes.size();) {
        std::uint32_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = size << 8 | static_cast<unsigned char>(bytes[at + 4 + static_cast<std::size_t>(i)]);
        const std::size_t data = at + kChunkHeader;
        if (bytes.compare(at, 4, "00dc") == 0) {
            for (std::size_t i = data; i < data + size && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
            ++done;
        }
        at = data + size + (size & 1);
    }
    return dir.Write(name, bytes);
}

}  // namespace vrtest
