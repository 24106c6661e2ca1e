// One line of help per keyword of command_table.cpp, in the same order.

#include "engine/script/core/command_help.h"

namespace vr {

namespace {

// Supplies the help text for the script keywords and looks it up by family and keyword number.
// Each of the five arrays runs parallel to the same family's array in the command table, so the
// number FindCommand gives for a keyword also indexes its help here. One HelpOf picks the array by
// the family's address, and the overload with a number builds on it to pick a single entry. All of
// it is constant data, so no call has to come before another.
constexpr CommandHelp kScreenHelp[] = {
    {"back", "load the background picture (from the graphics folder, or the game folder with dir)",
     "<<back name [dir]"},
    {"load", "load sprite pictures into the next sprite slots, hidden", "<<load [x [y]] name [[x [y]] name ...]"},
    {"ldset", "load the sprites of a sprite set file (lines of x y name)", "<<ldset setfile"},
    {"sys_sel", "offer choices in the choice window; the k-th >>name line is taken by choice k",
     "<<sys_sel [horizontal] [vertical] choice..."},
    {"show_sel", "show the next choice position when the value is not 0, hide it when 0", "<<show_sel value"},
    {"select_ex", "arm the click points when any are loaded", "<<select_ex"},
    {"select_t", "offer timed choices in the message area; default is a choice number or a section run at the time-out",
     "<<select_t seconds default choice..."},
    {"select", "offer choices in the message area; the k-th >>name line is taken by choice k", "<<select choice..."},
    {"draw", "compose the background and sprites with a transition effect",
     "<<draw [effect] [bg] [x y n ... | name ...]"},
    {"out", "run an outgoing transition on the background or on sprites",
     "<<out effect [bg [black | white]] | <<out effect n... | <<out effect name..."},
    {"clear", "clear the screen", "<<clear [speed]"},
    {"animstart", "flip through sprites first..last as an animation, one per tick", "<<animstart first last [loop]"},
    {"animend", "stop the animation", "<<animend"},
    {"scroll", "scroll a sprite picture larger than the screen", "<<scroll n up|down step"},
    {"scrlend", "stop the scroll", "<<scrlend"},
    {"aviplay", "play a movie from the movie folder (a click wait)", "<<aviplay name[.avi]"},
    {"avistop", "stop the movie", "<<avistop"},
    {"flush", "flash the screen white", "<<flush [tenths]"},
    {"quake", "shake the screen", "<<quake [mode]  (1 vertical, 2 horizontal, else both)"},
};

// An entry has no number of its own, its position is the number: "bgm" is 1 here because it is 1
// in kSoundCommands. Inserting a line in only one of the two tables shifts the help of the
// keywords after it.
constexpr CommandHelp kSoundHelp[] = {
    {"se", "play a sound effect from the SePath folder (.wav or .mid)", "--se name[.wav|.mid] [loop]"},
    {"bgm", "play music from the BgmPath folder (.mid or .wav)", "--bgm name[.mid|.wav] [loop]"},
    {"mv", "play a male voice: the whole rest of the line names the .wav of the VoicePath folder", "--mv name"},
    {"wv", "play a female voice: the whole rest of the line names the .wav of the VoicePath folder", "--wv name"},
    {"stop", "stop music and effects", "--stop"},
};

// The order follows how FindCommand searches: it takes the first table keyword that occurs
// anywhere in the text. "endif" contains both "if" and "end", so it stands before them at number
// 2; behind "if", the text "endif" would match "if" instead. A keyword is unique only within its
// family: "load" is number 12 here and number 1 among the screen commands.
constexpr CommandHelp kControlHelp[] = {
    {"set", "assign a flag: a value, or the result of value op value (op + - * /)", "++set fN = value [op value]"},
    {"random", "assign a random value below the maximum to a flag", "++random fN maximum"},
    {"endif", "close the conditional block", "++endif"},
    {"if", "run the lines up to ++else or ++endif only when the condition holds (blocks do not nest)",
     "++if value [== | != | > | < | >= | <= value]"},
    {"else", "the alternative lines of the block", "++else"},
    {"jump", "run the named section next; the rest of this section is skipped", "++jump section"},
    {"wait", "wait for a time, or (mode not 0) for a click with a section to run at the click",
     "++wait [tenths] | ++wait mode tenths [section]"},
    {"getmiditime", "copy the music position into a flag", "++getmiditime fN"},
    {"checkld", "set a flag to 1 when saves exist, else 0", "++checkld fN"},
    {"changesec", "load another script file; the section a >> line named before is looked up there",
     "++changesec script"},
    {"svpoint", "record a save point: where a load resumes and its caption", "++svpoint script section caption"},
    {"save", "open the save dialog, then run the section", "++save section"},
    {"load", "open the load dialog, then run the section", "++load section"},
    {"syssv", "write the system data file", "++syssv"},
    {"sysld", "read the system data file", "++sysld"},
    {"sysinactive", "suspend (1) or resume play", "++sysinactive [1]"},
    {"end", "end the game", "++end"},
    {"sys_exit", "quit the program", "++sys_exit"},
};

constexpr CommandHelp kClickPointHelp[] = {
    {"qset", "define a click point: an area and the section a click on it runs",
     "##qset left top right bottom [section [name]]"},
    {"qimg", "load the click point picture from the graphics folder", "##qimg name"},
    {"qstart", "arm the click points", "##qstart"},
    {"qend", "disarm the click points", "##qend"},
};

// "bmode" keeps its line although its handler does nothing. Without it "hpg", which is number 2 in
// the command table, would show the help of "target".
constexpr CommandHelp kWindowHelp[] = {
    {"bwnd", "show, restart or hide the time window", "@@bwnd [request [value]]"},
    {"bmode", "no effect", "@@bmode"},
    {"hpg", "change the HP gauge", "@@hpg [request [value]]"},
    {"target", "add a target mark or run the target animation", "@@target [request [x [y]]]"},
};

// These must be the addresses of the shared family objects, not copies, because HelpOf recognises
// a family by its address.
constexpr const CommandFamily* kFamilies[] = {&kWindowFamily, &kScreenFamily, &kSoundFamily, &kControlFamily,
                                              &kClickPointFamily};

}  // namespace

// Compares identity, not prefix or contents, so a copy of a family gets the empty span, as does a
// family with no branch here. A new family needs its own array and its own branch.
std::span<const CommandHelp> HelpOf(const CommandFamily& family) {
    if (&family == &kScreenFamily) return kScreenHelp;
    if (&family == &kSoundFamily) return kSoundHelp;
    if (&family == &kControlFamily) return kControlHelp;
    if (&family == &kClickPointFamily) return kClickPointHelp;
    if (&family == &kWindowFamily) return kWindowHelp;
    return {};
}

// Numbers outside the table give null: for the sound family 4 is "stop" and 5 is null. An
// unrecognised family has an empty span, so every number gives null.
const CommandHelp* HelpOf(const CommandFamily& family, int number) {
    const auto help = HelpOf(family);
    if (number < 0 || static_cast<std::size_t>(number) >= help.size()) return nullptr;
    // The pointer leads into the static array behind the span, so it outlives the local variable.
    return &help[static_cast<std::size_t>(number)];
}

std::span<const CommandFamily* const> AllFamilies() { return kFamilies; }

}  // namespace vr
