#include "TVrBinIO.h"

#include "common/platform/atomic_file.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/gzip_reader.h"
#include "engine/script/core/script_limits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

// Writes the lowest byte first, whatever the machine's byte order: 300 (0x12C) becomes 2C 01 00
// 00. The shifts work on the unsigned copy, so negative values are well defined too.
void PutInt32(std::string& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

// Requires pos to be at most bytes.size(), otherwise the unsigned subtraction wraps and the check
// passes wrongly. On failure pos stays where it was.
std::optional<std::int32_t> GetInt32(std::string_view bytes, std::size_t& pos) {
    if (bytes.size() - pos < 4) return std::nullopt;
    std::uint32_t u = 0;
    // The step through unsigned char matters where char is signed: a byte 0x82 would otherwise
    // widen to 0xFFFFFF82 and set all the higher bits.
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += 4;
    return static_cast<std::int32_t>(u);
}

// The whole file in one sized read. Files whose text could not be held as
// lines (TextLines::kMaxBytes) are refused.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The stream was opened at its end, so the position is the file size. An empty file gives an
    // empty string, which callers can tell from the nullopt of a failed read.
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    if (static_cast<std::uint64_t>(size) > TextLines::kMaxBytes) {
        debuglog::Write("ファイルが大きすぎます：" + file.string());
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(content.data(), size)) return std::nullopt;
    return content;
}

// How many bytes of the `number`th line (from 1), `size` bytes long, are
// kept: all, or kMaxScriptLine at most, cut at a character boundary, with a
// note in the debug log. `head` holds the line's first bytes, at least
// kMaxScriptLine + 1 of them when it is longer.
std::size_t KeptLength(std::string_view head, std::uint64_t size, std::size_t number) {
    if (size <= kMaxScriptLine) return static_cast<std::size_t>(size);
    std::size_t end = 0;
    for (std::size_t next = 0; next <= kMaxScriptLine; next += sjis::CharLength(head, next)) end = next;
    debuglog::Write(std::to_string(number) + "行目が長すぎるため切り詰めました：" + std::to_string(size) + "バイト");
    return end;
}

// `line` (the `number`th, from 1) as it is kept.
std::string_view CutLongLine(std::string_view line, std::size_t number) {
    return line.substr(0, KeptLength(line, line.size(), number));
}

// The room the lines of a GCS file are read into.
struct BinExtent {
    std::size_t Lines = 0;
    std::uint64_t TextBytes = 0;
};

// A buffer left with more spare room than this (and more than a quarter of
// what it holds) would be copied when the lines take it; reading the file
// again to size it exactly costs less than holding it twice.
constexpr std::size_t kMostShrinkCopy = 16u << 20;

enum class GcsRead { kRead, kNotUnpacked, kNotBin, kDidNotFit };

// Reads the BIN lines of the GCS file `file` into `lines`, a chunk of the
// stream at a time, never holding the unpacked bytes whole. The lines go
// into buffers of the `room` given, or, without one, of the room the
// file's trailer claims for the count of lines it starts with; lines that
// do not fit it, or fit it so loosely that it would be copied to be kept,
// give kDidNotFit (the lines untouched).
GcsRead ReadGcsInto(const fs::path& file, std::optional<BinExtent> room, TextLines& lines) {
    GzipReader in(file, kMaxUnpackedScript);
    if (!in.IsOpen()) return GcsRead::kNotUnpacked;
    auto notBin = [&] { return in.Finish() ? GcsRead::kNotBin : GcsRead::kNotUnpacked; };
    std::int32_t count = 0;
    if (!in.ReadInt32(count) || count < 0) return notBin();
    if (!room) {
        const std::uint64_t lineBytes = 4 + 4 * std::uint64_t(count);
        if (in.SizeHint() < lineBytes) return GcsRead::kDidNotFit;
        room = BinExtent{static_cast<std::size_t>(count), in.SizeHint() - lineBytes};
    }
    if (room->TextBytes > TextLines::kMaxBytes) return notBin();
    std::vector<std::uint32_t> ends;
    ends.reserve(std::min<std::size_t>(room->Lines, static_cast<std::size_t>(count)));
    std::string text;
    // One byte spare: a long line is read one byte past its cut.
    text.reserve(static_cast<std::size_t>(room->TextBytes) + 1);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t length = 0;
        if (!in.ReadInt32(length) || length < 0) return notBin();
        const std::size_t at = text.size();
        const std::size_t head = std::min<std::size_t>(static_cast<std::size_t>(length), kMaxScriptLine + 1);
        if (ends.size() == room->Lines || head > text.capacity() - at) return GcsRead::kDidNotFit;
        if (head > 0) {
            text.resize(at + head);
            if (!in.Read(text.data() + at, head)) return notBin();
            const std::size_t kept = KeptLength(std::string_view(text).substr(at), std::uint32_t(length), i + 1u);
            text.resize(at + kept);
            if (!in.Skip(std::uint32_t(length) - head)) return notBin();
        }
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
    const std::size_t spare = text.capacity() - text.size();
    if (spare > text.size() / 4 && text.size() > kMostShrinkCopy) return GcsRead::kDidNotFit;
    if (!in.Finish()) return GcsRead::kNotUnpacked;
    return lines.Adopt(std::move(text), std::move(ends)) ? GcsRead::kRead : GcsRead::kNotBin;
}

// The room the lines of `file` take once kept, found by reading it through:
// the lines, and their bytes (at most one byte a cut line more than kept).
std::optional<BinExtent> CountGcsLines(const fs::path& file, GcsRead& failure) {
    GzipReader in(file, kMaxUnpackedScript);
    failure = GcsRead::kNotUnpacked;
    if (!in.IsOpen()) return std::nullopt;
    BinExtent extent;
    std::int32_t count = 0;
    bool bin = in.ReadInt32(count) && count >= 0;
    for (std::int32_t i = 0; bin && i < count; ++i) {
        std::int32_t length = 0;
        bin = in.ReadInt32(length) && length >= 0 && in.Skip(std::uint32_t(length));
        ++extent.Lines;
        extent.TextBytes += std::min<std::uint64_t>(std::uint32_t(length), kMaxScriptLine);
    }
    if (!in.Finish()) return std::nullopt;
    failure = GcsRead::kNotBin;
    if (!bin) return std::nullopt;
    return extent;
}

// The lines of the GCS file `file` into `lines`: in one reading for a file
// whose trailer tells the size of its lines, as every file written by
// GCSSaveFile does; else counted first, then read into buffers of exactly
// their size. So no file costs more than its lines themselves (a file of
// millions of empty lines unpacks to four bytes a line, the size of their
// line ends) and never the unpacked bytes beside them.
GcsRead ReadGcs(const fs::path& file, TextLines& lines) {
    if (const GcsRead read = ReadGcsInto(file, std::nullopt, lines); read != GcsRead::kDidNotFit) return read;
    GcsRead failure = GcsRead::kNotUnpacked;
    const auto extent = CountGcsLines(file, failure);
    if (!extent) return failure;
    const GcsRead read = ReadGcsInto(file, extent, lines);
    // The file changed between the readings.
    return read == GcsRead::kDidNotFit ? GcsRead::kNotBin : read;
}

}  // namespace

std::string TVrBinIO::ExtractScriptString(std::string_view line) {
    std::size_t semicolon = sjis::Find(line, ';');
    return std::string(semicolon == sjis::npos ? line : line.substr(0, semicolon));
}

// The lines "a", ";x", "" and "b" are stored as "a", "" and "b": a line holding only a comment
// becomes empty and joins the run. That makes 18 bytes, 4 for the count and 5 + 4 + 5 for the
// lines. Line numbers can therefore differ from those of the source list.
std::string TVrBinIO::EncodeBIN(const StringList& lines) {
    StringList kept;
    bool previousEmpty = false;
    for (const auto& line : lines) {
        std::string text = ExtractScriptString(line);
        if (!text.empty() || !previousEmpty) kept.push_back(text);
        previousEmpty = text.empty();
    }
    std::string out;
    PutInt32(out, static_cast<std::int32_t>(kept.size()));
    for (const auto& text : kept) {
        PutInt32(out, static_cast<std::int32_t>(text.size()));
        out += text;
    }
    return out;
}

bool TVrBinIO::DecodeBIN(std::string bytes, TextLines& lines) {
    lines.clear();
    std::size_t pos = 0;
    auto count = GetInt32(bytes, pos);
    // Every line needs at least its four length bytes, which bounds the count
    // by the file size before anything is reserved.
    if (!count || *count < 0 || static_cast<std::size_t>(*count) > (bytes.size() - pos) / 4) return false;
    std::vector<std::uint32_t> ends;
    ends.reserve(static_cast<std::size_t>(*count));
    // Each line's text moves down over the length fields before it, so the
    // buffer read becomes the buffer kept: the write position stays at least
    // four bytes per line behind the read position.
    std::size_t kept = 0;
    for (std::int32_t i = 0; i < *count; ++i) {
        auto length = GetInt32(bytes, pos);
        // pos never passes the end of the buffer, so the subtraction cannot wrap. The sign is
        // tested before the cast, which would turn a negative length into a huge one.
        if (!length || *length < 0 || static_cast<std::size_t>(*length) > bytes.size() - pos) return false;
        const std::string_view line =
            CutLongLine(std::string_view(bytes).substr(pos, static_cast<std::size_t>(*length)), ends.size() + 1);
        // memmove, because source and target can overlap when a line is longer than the gap left
        // by the length fields.
        std::memmove(bytes.data() + kept, line.data(), line.size());
        kept += line.size();
        // Each entry is the offset just past its line, and the next line starts there: "ab", ""
        // and "c" give 2, 2, 3.
        ends.push_back(static_cast<std::uint32_t>(kept));
        // Advances by the declared length, not by line.size(); after a cut line the next length
        // field would otherwise be read from the middle of the text.
        pos += static_cast<std::size_t>(*length);
    }
    bytes.resize(kept);
    return lines.Adopt(std::move(bytes), std::move(ends));
}

bool TVrBinIO::BINSaveFile(const StringList& lines, const fs::path& file) {
    return WriteFileAtomically(file, EncodeBIN(lines));
}

bool TVrBinIO::BINLoadFile(TextLines& lines, const fs::path& file) {
    lines.clear();
    auto bytes = ReadWholeFile(file);
    if (!bytes) return false;
    if (!DecodeBIN(std::move(*bytes), lines)) {
        debuglog::Write("BINファイルが壊れています：" + file.string());
        return false;
    }
    return true;
}

bool TVrBinIO::GCSSaveFile(const StringList& lines, const fs::path& file) {
    // Packed from memory: no BIN scratch file beside the output.
    return lzw_.PackFromMemory(EncodeBIN(lines), file);
}

bool TVrBinIO::GCSLoadFile(TextLines& lines, const fs::path& file) {
    // Unpacked in memory: nothing is written beside a game's files.
    switch (ReadGcs(file, lines)) {
        case GcsRead::kRead: return true;
        case GcsRead::kNotUnpacked:
            debuglog::Write("GCSファイルを展開できません（壊れているか、" + std::to_string(kMaxUnpackedScript) +
                            "バイトを超えます）：" + file.string());
            return false;
        case GcsRead::kNotBin:
        case GcsRead::kDidNotFit: break;
    }
    lines.clear();
    debuglog::Write("BINファイルが壊れています：" + file.string());
    return false;
}

// Comments and empty lines are kept here, unlike in BIN. A line that itself contains CR or LF
// comes back as several lines.
bool TVrBinIO::TXTSaveFile(const StringList& lines, const fs::path& file) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return WriteFileAtomically(file, out);
}

bool TVrBinIO::TXTLoadFile(TextLines& lines, const fs::path& file) {
    lines.clear();
    auto bytes = ReadWholeFile(file);
    if (!bytes) return false;
    return TXTFromBytes(lines, std::move(*bytes));
}

bool TVrBinIO::TXTFromBytes(TextLines& lines, std::string text) {
    lines.clear();
    // Lines end at CR LF, CR or LF. Each line moves down over the line ends
    // before it, so the buffer read becomes the buffer kept.
    std::vector<std::uint32_t> ends;
    std::size_t kept = 0;
    auto keep = [&](std::size_t start, std::size_t end) {
        const std::string_view line = CutLongLine(std::string_view(text).substr(start, end - start), ends.size() + 1);
        std::memmove(text.data() + kept, line.data(), line.size());
        kept += line.size();
        ends.push_back(static_cast<std::uint32_t>(kept));
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        keep(start, i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) keep(start, text.size());
    text.resize(kept);
    return lines.Adopt(std::move(text), std::move(ends));
}

bool TVrBinIO::LoadTargetFile(int type, const fs::path& file, TextLines& lines) {
    switch (type) {
        case kContainerGCS: return GCSLoadFile(lines, file);
        case kContainerBIN: return BINLoadFile(lines, file);
        case kContainerTXT: return TXTLoadFile(lines, file);
        default: return false;
    }
}

bool TVrBinIO::SaveTargetFile(int type, const fs::path& file, const StringList& lines) {
    switch (type) {
        case kContainerGCS: return GCSSaveFile(lines, file);
        case kContainerBIN: return BINSaveFile(lines, file);
        case kContainerTXT: return TXTSaveFile(lines, file);
        default: return false;
    }
}

// When no file is found, `lines` keeps its former content, so check the result before using it.
bool TVrBinIO::LoadScriptData(TextLines& lines, std::string_view name) {
    LoadedFile.clear();
    std::string_view ext = ExtensionOf(name);
    if (!ext.empty()) {
        int type = ContainerTypeOf(ext);
        if (type < 0) return false;
        auto file = Paths().Resolve(name);
        if (!file || !fs::is_regular_file(*file)) return false;
        // Set before the reader runs, so it names the file even when reading it fails.
        LoadedFile = *file;
        LoadTargetFile(type, *file, lines);
        return true;
    }
    // The index doubles as the container type, so the order of kContainerExtensions must match the
    // kContainer codes. The first file found ends the search: a damaged .GCS is not replaced by a
    // .BIN beside it.
    for (std::size_t type = 0; type < kContainerExtensions.size(); ++type) {
        std::string candidate(name);
        candidate += kContainerExtensions[type];
        auto file = Paths().Resolve(candidate);
        if (file && fs::is_regular_file(*file)) {
            LoadedFile = *file;
            LoadTargetFile(static_cast<int>(type), *file, lines);
            return true;
        }
    }
    return false;
}

namespace {

// The readers into strings: the same reader into one buffer, whose lines
// (or, where the reader leaves them, the lines given) come back as strings.
template <class Read>
bool ReadAsStrings(StringList& lines, Read read) {
    // Starts from the caller's lines because `lines` is overwritten below even on failure; with an
    // empty buffer, a script that was not found would wipe the caller's list.
    TextLines buffer(lines);
    const bool ok = read(buffer);
    lines = buffer.ToList();
    return ok;
}

}  // namespace

bool TVrBinIO::DecodeBIN(std::string_view bytes, StringList& lines) {
    // The decoder works in place and needs a buffer of its own, hence the copy. Passing a
    // TextLines selects the other overload, here and in the wrappers below, so none of them calls
    // itself.
    return ReadAsStrings(lines, [&](TextLines& buffer) { return DecodeBIN(std::string(bytes), buffer); });
}

bool TVrBinIO::BINLoadFile(StringList& lines, const fs::path& file) {
    return ReadAsStrings(lines, [&](TextLines& buffer) { return BINLoadFile(buffer, file); });
}

bool TVrBinIO::GCSLoadFile(StringList& lines, const fs::path& file) {
    return ReadAsStrings(lines, [&](TextLines& buffer) { return GCSLoadFile(buffer, file); });
}

bool TVrBinIO::TXTLoadFile(StringList& lines, const fs::path& file) {
    return ReadAsStrings(lines, [&](TextLines& buffer) { return TXTLoadFile(buffer, file); });
}

bool TVrBinIO::LoadTargetFile(int type, const fs::path& file, StringList& lines) {
    return ReadAsStrings(lines, [&](TextLines& buffer) { return LoadTargetFile(type, file, buffer); });
}

bool TVrBinIO::LoadScriptData(StringList& lines, std::string_view name) {
    return ReadAsStrings(lines, [&](TextLines& buffer) { return LoadScriptData(buffer, name); });
}

}  // namespace vr
