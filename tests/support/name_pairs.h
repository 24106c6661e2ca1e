#pragma once
// Pairs of game file names, each either one name in two letter cases or two
// names: the same table goes through the path resolver and through an
// update, for names stored on disk as Shift_JIS bytes and as UTF-8.

#include "common/platform/sjis.h"

#include <string>
#include <vector>

namespace vrtest {

struct NamePair {
    const char* why;
    const char* first;   // UTF-8
    const char* second;  // UTF-8
    bool same;           // one name without regard to letter case
};

inline const std::vector<NamePair>& NamePairs() {
    static const std::vector<NamePair> pairs = {
        {"trail byte 41 against 61 (ア, ヂ)", "ア.txt", "ヂ.txt", false},
        {"trail byte 41 against 61 in a kanji (柊, 病)", "柊.dat", "病.DAT", false},
        {"katakana against hiragana", "ア.txt", "あ.txt", false},
        {"trail byte 5C, ASCII part in another case", "表示.TXT", "表示.txt", true},
        {"trail byte 5C, letters after the kanji", "表示Ab.txt", "表示aB.TXT", true},
        {"trail byte 5C (能力)", "能力.DAT", "能力.dat", true},
        {"half-width katakana are one byte: the letter after them has a case", "ｱｲｳA.txt", "ｱｲｳa.TXT", true},
        {"half-width katakana differ", "ｱ.txt", "ｲ.txt", false},
        {"full-width letters have no case", "ＡＢ.txt", "ａｂ.txt", false},
        {"ASCII only", "Opn.GCS", "OPN.gcs", true},
        {"ASCII only, another name", "Opn.GCS", "Opm.GCS", false},
    };
    return pairs;
}

// How a name is stored on disk.
enum class DiskEncoding { ShiftJis, Utf8 };

inline const char* EncodingName(DiskEncoding encoding) {
    return encoding == DiskEncoding::ShiftJis ? "Shift_JIS bytes" : "UTF-8";
}

// `utf8` as its bytes on disk in `encoding`.
inline std::string OnDisk(const char* utf8, DiskEncoding encoding) {
    return encoding == DiskEncoding::ShiftJis ? vr::sjis::FromUtf8(utf8) : std::string(utf8);
}

}  // namespace vrtest
