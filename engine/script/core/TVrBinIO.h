#pragma once
// Reads and writes a list of script lines in the three container forms: TXT
// (text lines), BIN (length-prefixed lines, comments removed) and GCS (a BIN
// file packed with gzip).

#include "engine/script/core/TVrLZW.h"
#include "common/platform/string_list.h"
#include "common/platform/text_lines.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vr {

class TVrBinIO {
public:
    // The line without its comment: everything before the first ";" that
    // stands at a character boundary.
    static std::string ExtractScriptString(std::string_view line);

    // The bytes of a BIN file holding `lines` (comments removed, runs of
    // empty lines folded into one).
    static std::string EncodeBIN(const StringList& lines);
    // Parses BIN bytes into `lines`, in place in the given buffer; false (and
    // `lines` empty) when the data ends early or declares an impossible count
    // or length.
    static bool DecodeBIN(std::string bytes, TextLines& lines);
    static bool DecodeBIN(std::string_view bytes, StringList& lines);

    // Writers replace the file only once the new content is complete.
    // Readers return false when nothing could be read; then `lines` is empty
    // (BIN, TXT) or as it was (GCS). Scripts are read into TextLines; the
    // StringList forms give the same lines as strings, for small files
    // (configuration, sprite sets) and the tools.
    bool BINSaveFile(const StringList& lines, const std::filesystem::path& file);
    bool BINLoadFile(TextLines& lines, const std::filesystem::path& file);
    bool BINLoadFile(StringList& lines, const std::filesystem::path& file);
    bool GCSSaveFile(const StringList& lines, const std::filesystem::path& file);
    bool GCSLoadFile(TextLines& lines, const std::filesystem::path& file);
    bool GCSLoadFile(StringList& lines, const std::filesystem::path& file);
    bool TXTSaveFile(const StringList& lines, const std::filesystem::path& file);
    bool TXTLoadFile(TextLines& lines, const std::filesystem::path& file);
    bool TXTLoadFile(StringList& lines, const std::filesystem::path& file);
    // The lines of TXT text already in memory (an editor's), split and cut
    // exactly as TXTLoadFile splits and cuts a file's bytes.
    static bool TXTFromBytes(TextLines& lines, std::string text);

    // Reads `file` with the reader of container type `type` (0 GCS, 1 BIN,
    // 2 TXT); any other type reads nothing and gives false.
    bool LoadTargetFile(int type, const std::filesystem::path& file, TextLines& lines);
    bool LoadTargetFile(int type, const std::filesystem::path& file, StringList& lines);
    bool SaveTargetFile(int type, const std::filesystem::path& file, const StringList& lines);

    // Finds a script by a game-data path with or without extension (without:
    // .GCS, .BIN, .TXT in this order) and hands it to its reader. True when a
    // file was found, whether or not the reader succeeded.
    bool LoadScriptData(TextLines& lines, std::string_view name);
    bool LoadScriptData(StringList& lines, std::string_view name);
    // The real file the last LoadScriptData found; empty when it found none.
    std::filesystem::path LoadedFile;

private:
    TVrLZW lzw_;
};

}  // namespace vr
