#pragma once
// The game's configuration as read from SYSCFG: fourteen Shift_JIS texts.
// Values from the file are cut to their field's capacity (including the
// terminator the original record reserved), so nothing downstream sees a
// longer name than the file formats can hold. The start-up code may later
// store real folder paths, which are not limited.

#include <cstddef>
#include <string>

namespace vr {

struct tagGAMECONFIG {
    std::string AppName;     // game name; identity of every data file
    std::string ExeName;     // stored only
    std::string RegName;     // "\\Software" + the value as written
    std::string ScriptPath;  // folders of the game data kinds
    std::string GraphicsPath;
    std::string VoicePath;
    std::string BgmPath;
    std::string SePath;
    std::string MoviePath;
    std::string MsgWndBG;      // message window background image
    std::string StartUpFile;   // "opn" when empty
    std::string StartUpTag;    // "sec1-1" when empty
    std::string DataIndex;     // save index file name, "VRDIDX" when empty
    std::string DataIndexStr;  // text of an empty save slot
};

// One configuration key: its name in SYSCFG, the field it sets and the
// field's capacity in bytes including the terminator. Key numbers are the
// positions in kGameConfigKeys; number 14, "CharSet", has no field.
struct GameConfigKey {
    const char* name;
    std::string tagGAMECONFIG::*field;
    std::size_t capacity;
};

inline constexpr GameConfigKey kGameConfigKeys[] = {
    {"AppName", &tagGAMECONFIG::AppName, 65},
    {"ExeName", &tagGAMECONFIG::ExeName, 65},
    {"RegName", &tagGAMECONFIG::RegName, 260},
    {"ScriptPath", &tagGAMECONFIG::ScriptPath, 260},
    {"GraphicsPath", &tagGAMECONFIG::GraphicsPath, 260},
    {"VoicePath", &tagGAMECONFIG::VoicePath, 260},
    {"BgmPath", &tagGAMECONFIG::BgmPath, 260},
    {"SePath", &tagGAMECONFIG::SePath, 260},
    {"MoviePath", &tagGAMECONFIG::MoviePath, 260},
    {"MsgWndBG", &tagGAMECONFIG::MsgWndBG, 260},
    {"StartUpFile", &tagGAMECONFIG::StartUpFile, 65},
    {"StartUpTag", &tagGAMECONFIG::StartUpTag, 65},
    {"DataIndex", &tagGAMECONFIG::DataIndex, 65},
    {"DataIndexStr", &tagGAMECONFIG::DataIndexStr, 65},
    {"CharSet", nullptr, 0},
};

inline constexpr int kCharSetKey = 14;

}  // namespace vr
