#pragma once
// The interpreter's core: the script and its section index, the tick, the
// five command families, flags and value expressions, conditions, choices,
// waits and the requests a tick leaves for the main window. It needs no
// subsystem: the commands of the subsystems above it (pictures, sound,
// saves) are virtual members that TVrScript overrides. Here they only write
// "未実装のコマンド：" to the debug log, so a script runs on the core alone.

#include "common/platform/string_list.h"
#include "common/platform/text_lines.h"
#include "common/system/TVrSystem.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/choice_state.h"
#include "engine/script/core/click_point_state.h"
#include "engine/script/core/condition_state.h"
#include "engine/script/core/flag_state.h"
#include "engine/script/core/play_observer.h"
#include "engine/script/core/request_state.h"
#include "engine/script/core/return_codes.h"
#include "engine/script/core/section_names.h"
#include "engine/script/core/sound_state.h"
#include "engine/script/core/tagSCRIPTDATA.h"
#include "engine/script/core/wait_state.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QImage;  // the back buffer the screen commands draw into

namespace vr {

class Presenter;  // the main window's canvas: shows transition frames at once

// What ReloadScript did.
struct ScriptReload {
    bool Loaded = false;          // the new text is in place
    bool Rerun = false;           // ... and the section run last runs again
    std::string Section;          // that section, or the one NextTag names (Shift_JIS)
    bool SectionMissing = false;  // the new text lacks Section: the old one stays
};

class ScriptCore {
public:
    ScriptCore() = default;
    virtual ~ScriptCore() = default;
    ScriptCore(const ScriptCore&) = delete;
    ScriptCore& operator=(const ScriptCore&) = delete;

    // --- script file and section index (section_index.cpp) ---

    // Loads `name` (relative to the script folder, with or without
    // extension) and indexes its sections. False with an empty script when
    // no file was found.
    bool LoadScriptFile(const std::string& name);
    // Reserves room for every line that contains "**".
    void SetIndexSize();
    // Builds the section index from ScriptLines.
    void MakeIndexTable();
    // Record `n` of the index, or nullptr when there is none.
    tagSCRIPTDATA* SeekOffset(std::int32_t n);
    // StartLine of the first section named `name` at or after SectionIndex
    // (copied into `record`), or -1.
    std::int32_t GetScriptOffset(const char* name, tagSCRIPTDATA& record);
    // Finds `current` from PrevSectionIndex on; puts the following section's
    // whole header text into `next`. -1 when not found or last.
    std::int32_t GetNextTag(const char* current, std::string& next);
    // The header text of `record`, a record of this script's index.
    std::string_view SectionHeader(const tagSCRIPTDATA& record) const;
    // Whether any section of the index is named `name`, matched as the
    // lookups above match it; moves nothing.
    bool HasSection(std::string_view name) const;

    // --- reading the loaded script again while it plays (script_reload.cpp) ---

    // Loads the script loaded last again, as LoadScriptFile(ScriptName)
    // does, for an author who changed it. The section run last from it runs
    // again from its header at the next tick, with flags kept; when none has
    // run since the load, NextTag runs from the new text. When the new text
    // lacks that section, or the file cannot be read, the old text stays.
    ScriptReload ReloadScript();

    // --- the tick and line execution (tick.cpp) ---

    // Resets play state for a new game, a script change or a loaded game;
    // `full` also clears Busy and all flags.
    void InitScriptSystem(bool full);
    // One game-loop tick: keeps or ends a wait, then runs the section NextTag
    // names. Gives kTickNoSection when that section is not in the index,
    // else ReturnCode (return_codes.h). A ScriptError thrown by a command
    // leaves here with Busy cleared.
    std::int32_t ScriptLoop(Presenter* canvas, QImage* backBuffer);
    // Runs the section `name`; false when it is not in the index.
    bool GetScript(Presenter* canvas, QImage* backBuffer, const char* name);
    // Runs one line: 1 for a command or a comment, 0 for message text.
    std::int32_t TagExec(Presenter* canvas, QImage* backBuffer, const std::string& line, const char* sectionName);
    // Empties `list` when every line of it is "\n"; gives its line count.
    std::int32_t CheckMsgList(StringList& list);

    // --- command families (dispatch.cpp; keyword tables in command_table.cpp) ---

    // `text` is the line after its two-character prefix.
    void ScriptEffect(Presenter* canvas, QImage* backBuffer, const char* text);
    void ScriptEffectExec(Presenter* canvas, QImage* backBuffer, const char* args, std::int32_t number);
    void SoundEffect(const char* text);
    void SoundEffectExec(std::int32_t number, const char* args);
    void ExtEffect(const char* text);
    void ExtEffectExec(std::int32_t number, const char* args);
    void ExtEffectEx(const char* text);
    void ExtEffectExecEx(std::int32_t number, const char* args);
    void WndEffect(const char* text);
    void WndEffectExec(std::int32_t number, const char* args);

    // --- commands that steer the interpreter (flow_commands.cpp) ---

    void JumpTagName(const char* args);  // "jump": the first token runs next
    void JumpTag(const std::string& name);
    void ChangeSection(const char* args);   // "changesec": load another script
    void GetWaitTime(const char* args);     // "wait"
    void CloseCondition(const char* args);  // "endif"
    void SetInactive(const char* args);     // "sysinactive"
    void EndGame(const char* args);         // "end"
    void ExitProgram(const char* args);     // "sys_exit"
    void StopAnimation(const char* args);   // "animend"
    void StopScroll(const char* args);      // "scrlend"
    void SetBattleMode(const char* args);   // "bmode": accepted, no effect

    // --- the battle displays' requests (battle_commands.cpp) ---

    void ShowTimeWnd(const char* args);    // "bwnd": request [seconds]
    void ShowHPGage(const char* args);     // "hpg": request [value]; the value may be a flag
    void SetTargetData(const char* args);  // "target": request [x [y]]

    // --- the sound family's filters by SoundMode and VoiceMode (sound_filters.cpp) ---

    void SoundEffectCommand(const char* args);  // "se"
    void MusicCommand(const char* args);        // "bgm"
    void MaleVoiceCommand(const char* args);    // "mv"
    void FemaleVoiceCommand(const char* args);  // "wv"
    void SoundStopCommand(const char* args);    // "stop"

    // --- the music time (music_time.cpp) ---

    void MidiTimeCommand(const char* args);  // "getmiditime": MidiTimeRequest, then GetMIDITime
    // Names the flag the main window writes the music time into, while
    // music is requested or playing.
    void GetMIDITime(const char* args);

    // --- flags and value expressions (flags.cpp, random.cpp) ---

    void InitFlagVal();
    // True when `name` is a flag name ("f" or "F" and one to four more
    // characters), with its group and index. Throws when a part does not
    // convert or lies outside the table.
    bool GetFlagIndex(const char* name, std::int32_t& group, std::int32_t& index);
    // A value expression: empty 0, a "cl_" colour, a flag or an integer literal.
    std::int32_t GetFlagValue(const std::string& text);
    std::int32_t GetClickPointColorValue(const std::string& name) const;
    void SetFlagVal(const char* args);    // "set"
    void SetRandomVal(const char* args);  // "random"
    std::int32_t GetRandVal(std::int32_t low, std::int32_t modulus);
    std::int32_t GetFlagStatus(const char* text);
    void SetFlagStatus(const char* args);

    // --- conditional blocks (conditions.cpp) ---

    void CheckCondition(const char* args);  // "if"
    void ElseCommand(const char* args);     // "else"
    // Moves CurrentLine forward to the next "else" or "endif" marker line.
    void GetNextCondition();

    // --- choices (choices.cpp) ---

    void InitSelectShowList();
    void SelectShowList(const char* args);  // "show_sel"
    void SelectExec(bool timed, bool systemWindow, const char* args);
    void SelectExecSys(const char* args);    // "sys_sel"
    void SelectExecEx(const char* args);     // "select_ex"
    void SelectExecTimed(const char* args);  // "select_t"
    void SelectExecPlain(const char* args);  // "select"
    // Reads the choice window position; a null text is a missing token.
    void SetSelectPos(std::int32_t& counter, const char* horizontal, const char* vertical);
    // The interpreter's part of taking a choice: `tag` runs next.
    void ChoiceTaken(const std::string& tag);
    // Takes visible choice `n` (0-based); false, leaving the choice on offer,
    // when it has no target.
    bool PickChoice(std::int32_t n);
    // Takes the default of a timed choice once its deadline has passed; true
    // when a choice was taken.
    bool CheckSelectTimeout();

    // --- click points (click_points.cpp) ---

    void SetClickPointData(const char* args);  // "qset": left top right bottom [jump-tag [name]]
    // Appends a rectangle; its names are tokens 5 and 6 of `tokens`, cut to 64 bytes.
    void MakeClickPointDataChain(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                 const StringList& tokens);
    void FreeClickPointDataChain();
    void StartSensitiveClickPoint();
    // Disarms and forgets both kinds of points.
    void StopSensiteviClickPoint();
    void StartClickPointCommand(const char* args);  // "qstart"
    void StopClickPointCommand(const char* args);   // "qend"
    // The first rectangle that contains (x, y), or nullptr.
    const tagCLICKPOINTDATA* CheckClickPointDataChain(std::int32_t x, std::int32_t y) const;
    // A left-button press while points are armed, in main-window client
    // pixels: a rectangle hit disarms and jumps to its section; with the
    // image, any press puts the colour under it into F0 and disarms, so the
    // script goes on at NextTag.
    void CheckMouseDownClickPoint(std::int32_t x, std::int32_t y);
    // A mouse move while points are armed: true, with the point's name in
    // `name`, over a rectangle point.
    bool CheckMouseMoveClickPoint(std::int32_t x, std::int32_t y, std::string& name) const;

    // --- warnings (warnings.cpp) ---

    // Something the script names is missing or not understood (`text`,
    // UTF-8); play goes on. One debug-log line and one Observer warning, at
    // the line being run in ScriptFile. The same warning at the same place
    // right after itself (a request tried again each tick) is not repeated.
    void Warn(const std::string& text);
    // The same at line `line` (1-based; 0: the whole file) of `file`, a real path.
    void WarnAt(const std::filesystem::path& file, std::int32_t line, const std::string& text);
    // A name that exists but leads out of the game's folders (`sjisPath` as
    // it was looked up) is taken as missing: one warning saying so.
    void WarnOutside(const std::string& sjisPath);
    // True when the last warning was WarnOutside for `sjisPath`, or for it
    // with an extension added: a "not found" after it would only repeat it.
    bool RefusedAsOutside(const std::string& sjisPath) const;
    // Warns once per file when `lines`, read from `file`, look like UTF-8
    // text rather than Shift_JIS; also tells NoticeHook.
    void CheckTextEncoding(const TextLines& lines, const std::filesystem::path& file);
    // Told (one UTF-8 line naming the file) what the person at the terminal
    // should see without the debug log: text in the wrong encoding.
    std::function<void(const std::string&)> NoticeHook;
    // A game-data path (Shift_JIS, "\\" joined) as warnings show it: UTF-8,
    // relative to the game folder when inside it, "/" separated.
    std::string ShownPath(const std::string& sjisPath) const;

    // --- commands and tick steps of the subsystems above the core. TVrScript
    //     overrides each; here they write the debug-log line of a command
    //     that is not connected (subsystem_defaults.cpp). ---

    // Pictures: scene, screen, animation and scroll.
    virtual void LoadBGImage(const char* args);                                      // "back"
    virtual void LoadSpriteCommand(const char* args);                                // "load"
    virtual void LoadSpriteSetCommand(const char* args);                             // "ldset"
    virtual void DrawCommand(Presenter* canvas, QImage* back, const char* args);     // "draw"
    virtual void OutCommand(Presenter* canvas, QImage* back, const char* args);      // "out"
    virtual void ClearCommand(Presenter* canvas, QImage* back, const char* args);    // "clear"
    virtual void FlushScreen(Presenter* canvas, QImage* back, const char* args);     // "flush"
    virtual void QuakeScreen(Presenter* canvas, QImage* back, const char* args);     // "quake"
    virtual void StartAnimation(Presenter* canvas, QImage* back, const char* args);  // "animstart"
    virtual void StartScroll(Presenter* canvas, QImage* back, const char* args);     // "scroll"
    // One step of the running animation or scroll, every tick.
    virtual void AnimExec(QImage* backBuffer);
    virtual void ScrollExec(Presenter* canvas, QImage* backBuffer);

    // Sound: what the sound filters let through.
    virtual void SoundPlay(bool music, const char* args);
    virtual void VoicePlay(const char* args);
    virtual void SoundStop();

    // Movies: a play or stop request for the main window.
    virtual void AVIPlay(const char* args);  // "aviplay"
    virtual void AVIStop(const char* args);  // "avistop"

    // Saves: save points, the slot dialog, system data, the load check.
    virtual void SetSavePointData(const char* args);     // "svpoint"
    virtual void RequestSaveDialog(const char* args);    // "save"
    virtual void RequestLoadDialog(const char* args);    // "load"
    virtual void SaveSystemData(const char* args);       // "syssv"
    virtual void LoadSystemData(const char* args);       // "sysld"
    virtual void CheckEnableLoadData(const char* args);  // "checkld"

    // Click points: the colour-keyed image.
    virtual void LoadClickPointImage(const char* args);  // "qimg"
    virtual void FreeClickPointImage();
    // The image's colour at (x, y) as 0x00BBGGRR; -1 outside the image or
    // without one.
    virtual std::int32_t ClickPointImageColour(std::int32_t x, std::int32_t y) const;

    TVrSystem System;
    TVrBinIO BinIO;

    // The configuration read from SYSCFG; GameConfig.ScriptPath is the folder
    // scripts are loaded from (game-data path, no trailing "\\").
    tagGAMECONFIG GameConfig;

    TextLines ScriptLines;
    std::filesystem::path ScriptFile;  // the real file ScriptLines came from; empty when none
    std::string ScriptName;            // the name LoadScriptFile was given for it
    std::vector<tagSCRIPTDATA> SectionTable;
    SectionNames SectionByName;  // built with SectionTable
    std::int32_t SectionCount = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t PrevSectionIndex = 0;

    // Interpreter state of the tick.
    bool Busy = false;    // a tick is running; a nested one returns at once
    std::string NextTag;  // the section the next tick runs
    // The record of the section run last from ScriptLines; -1 when none has
    // run since the script was loaded.
    std::int32_t RunSectionIndex = -1;
    std::int32_t CurrentLine = 0;      // line being executed; commands may move it
    std::int32_t SectionEndLine = 0;   // EndLine of the section being executed
    std::int32_t TargetLineCount = 0;  // ">>name" lines met in this section run
    StringList TargetList;             // branch targets; entry k belongs to visible choice k
    StringList MessageLines;           // header text, then the message lines of the last run
    bool WaitForClick = false;         // the player's click is awaited
    std::int32_t ReturnCode = 0;       // what a section run returns (return_codes.h); sticky until InitScriptSystem
    bool ScreenDirty = false;          // the main window must present the back buffer
    bool AnimActive = false;           // an animation advances every tick
    bool ScrollActive = false;         // a scroll advances every tick

    WaitState Waits;
    FlagState Flags;
    ConditionState Conditions;
    ChoiceState Choices;
    RequestState Requests;
    SoundState Sound;
    ClickPointState ClickPoints;

    // Told of sections, messages and choices as they come; none by default.
    PlayObserver* Observer = nullptr;

protected:
    // The argument text of a command cut into tokens at kArgDelims. Each
    // handler keeps its own list, so a command that runs another inside it
    // (a "draw" that loads sprites, "checkld" that sets a flag) never sees
    // its tokens change underneath it.
    StringList CutArgs(const char* args, std::int32_t expected) const;

private:
    // The last warning: where (file and line) and what.
    std::string lastWarningWhere_;
    std::string lastWarningText_;
    std::string refusedName_;  // the name of the last warning, when WarnOutside gave it
    std::set<std::filesystem::path> encodingWarned_;
};

}  // namespace vr
