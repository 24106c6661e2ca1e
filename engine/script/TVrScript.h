#pragma once
// The interpreter. One class, whose members live in the folder of the
// subsystem they belong to; this header declares it once.

#include "common/system/TVrSystem.h"
#include "engine/persist/persist_state.h"
#include "engine/persist/tagGAMECONFIG.h"
#include "engine/images/TVrGraph.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/render_state.h"
#include "engine/script/TVrBinIO.h"
#include "common/platform/string_list.h"
#include "engine/script/choice_state.h"
#include "engine/script/click_point_state.h"
#include "engine/script/condition_state.h"
#include "engine/script/flag_state.h"
#include "engine/script/play_observer.h"
#include "engine/script/request_state.h"
#include "engine/script/sound_state.h"
#include "engine/script/tagSCRIPTDATA.h"
#include "engine/script/wait_state.h"

#include <cstdint>
#include <string>
#include <vector>

class QImage;  // the back buffer the screen commands draw into
class QPoint;

namespace vr {

class Presenter;  // the main window's canvas: shows transition frames at once

class TVrScript {
public:
    // Each "CharSet" line of SYSCFG defines a text attribute record.
    TVrScript() {
        Persist.TextAttributeHook = [this](const char* value) { GetDrawTextAttribute(value); };
    }
    TVrScript(const TVrScript&) = delete;
    TVrScript& operator=(const TVrScript&) = delete;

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

    // --- the tick and line execution (tick.cpp) ---

    // Resets play state for a new game, a script change or a loaded game;
    // `full` also clears Busy and all flags.
    void InitScriptSystem(bool full);
    // One game-loop tick: keeps or ends a wait, then runs the section NextTag
    // names. Gives 0 when that section is not in the index, else ReturnCode
    // (1 normal, 2 suspend, 3 resume, 4 end of game, 5 quit). A ScriptError
    // thrown by a command leaves here with Busy cleared.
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

    void JumpTagName(const char* args);   // "jump": the first token runs next
    void JumpTag(const std::string& name);
    void ChangeSection(const char* args); // "changesec": load another script
    void GetWaitTime(const char* args);   // "wait"
    void CloseCondition(const char* args);     // "endif"
    void RequestSaveDialog(const char* args);  // "save"
    void RequestLoadDialog(const char* args);  // "load"
    void SetInactive(const char* args);        // "sysinactive"
    void EndGame(const char* args);            // "end"
    void ExitProgram(const char* args);        // "sys_exit"
    void StopAnimation(const char* args);      // "animend"
    void StopScroll(const char* args);         // "scrlend"
    void SetBattleMode(const char* args);      // "bmode": accepted, no effect

    // --- the sound family's filters by SoundMode and VoiceMode (sound_filters.cpp) ---

    void SoundEffectCommand(const char* args);  // "se"
    void MusicCommand(const char* args);        // "bgm"
    void MaleVoiceCommand(const char* args);    // "mv"
    void FemaleVoiceCommand(const char* args);  // "wv"
    void SoundStopCommand(const char* args);    // "stop"

    // --- flags and value expressions (flags.cpp, random.cpp) ---

    void InitFlagVal();
    // True when `name` is a flag name ("f" or "F" and one to four more
    // characters), with its group and index. Throws when a part does not
    // convert or lies outside the table.
    bool GetFlagIndex(const char* name, std::int32_t& group, std::int32_t& index);
    // A value expression: empty 0, a "cl_" colour, a flag or an integer literal.
    std::int32_t GetFlagValue(const std::string& text);
    std::int32_t GetClickPointColorValue(const std::string& name) const;
    void SetFlagVal(const char* args);     // "set"
    void SetRandomVal(const char* args);   // "random"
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
    void SelectExecSys(const char* args);   // "sys_sel"
    void SelectExecEx(const char* args);    // "select_ex"
    void SelectExecTimed(const char* args); // "select_t"
    void SelectExecPlain(const char* args); // "select"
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

    // --- click points, as far as the interpreter uses them (click_points.cpp) ---

    void StartSensitiveClickPoint();
    void StopSensiteviClickPoint();

    // --- members of subsystems not built yet (pending_members.cpp): each
    //     writes a debug-log line; its subsystem replaces it ---

    void SoundPlay(bool music, const char* args);
    void VoicePlay(const char* args);
    void SoundStop();

    // --- scene, screen, animation and scroll commands (engine/render). A
    //     null canvas or back buffer is left alone; images the readers
    //     refuse end the command with a ScriptError. ---

    // scene_commands.cpp
    void LoadBGImage(const char* args);      // "back"
    bool LoadSprite(const char* args);       // "load"; "draw" with image names
    bool LoadSpriteSet(const char* args);    // "ldset"; false when the set file is missing
    void EraseSprite(const char* args);      // hides the sprites loaded under these names
    // BgBitmap centred on `bitmap` (cut at the right and bottom when larger).
    void DrawBackground(QImage* bitmap, const char* args);
    // For the main window: the image `name` into `bitmap`. A damaged file
    // throws ImageError.
    bool LoadBG(const char* name, QImage& bitmap);
    void Clear(QImage* bitmap);              // fills it black
    void SetScreenRect(const Rect& rect);
    void SetAVIDrawRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // screen_commands.cpp: the command handlers, then what they run
    void LoadSpriteCommand(const char* args);                      // "load"
    void LoadSpriteSetCommand(const char* args);                   // "ldset"
    void DrawCommand(Presenter* canvas, QImage* back, const char* args);   // "draw", then ScreenDirty
    void OutCommand(Presenter* canvas, QImage* back, const char* args);    // "out", then ScreenDirty
    void ClearCommand(Presenter* canvas, QImage* back, const char* args);  // "clear", then ScreenDirty
    void DrawScreen(Presenter* canvas, QImage* back, const char* args);
    void OutScreen(Presenter* canvas, QImage* back, const char* args);
    void ClearScreen(Presenter* canvas, QImage* back, const char* args);   // null args: bare "clear"
    void FlushScreen(Presenter* canvas, QImage* back, const char* args);   // "flush"
    void QuakeScreen(Presenter* canvas, QImage* back, const char* args);   // "quake"

    // animation.cpp
    void StartAnimation(Presenter* canvas, QImage* back, const char* args);  // "animstart"
    void StartScroll(Presenter* canvas, QImage* back, const char* args);     // "scroll"
    void GetAnimData(QImage* back, const char* args);
    void AnimExec(QImage* backBuffer);
    void GetScrollData(QImage* back, const char* args);
    void ScrollExec(Presenter* canvas, QImage* backBuffer);
    // The colour-key blit for the main window (HP gauge, target marks).
    void DrawMaskImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source,
                       std::uint32_t key);

    // --- text attributes and text drawing (engine/render) ---

    // Adds the text attribute record a "CharSet" value of SYSCFG defines.
    void GetDrawTextAttribute(const char* value);
    void DrawScriptTextSub(std::int32_t index, std::int32_t highlighted, const std::string& text, QImage& bitmap);
    // Draws the speaker line (line 0, unless "non") with record `first` and
    // each further non-empty line with the next record; rectangles are moved
    // down by `yOffset`. Gives the number of lines drawn after line 0.
    std::int32_t DrawScriptText(std::int32_t first, std::int32_t highlighted, std::int32_t yOffset,
                                const StringList& lines, QImage& bitmap);
    // Draws the lines over `frame` in the bottom band of `back` and shows the
    // band on the canvas (back itself is not changed); `yOffset` becomes the
    // band's top.
    std::int32_t DrawCharacterScript(std::int32_t first, std::int32_t highlighted, std::int32_t& yOffset,
                                     const StringList& lines, Presenter* canvas, const QImage& back,
                                     const QImage& frame);
    // True when `point` lies in the rectangle of the last line drawn with
    // record `index`.
    bool CheckDrawTextRect(std::int32_t index, const QPoint& point) const;

    // --- configuration, system data, save index and save files (engine/persist) ---

    // Reads SYSCFG (.GCS, .BIN or .TXT) from the game folder, if there is one.
    void LoadGameConfig();
    // Sets configuration field `key` (0..13) to `value`, cut to the field;
    // 2 prefixes "\\Software"; 14 hands the value to TextAttributeHook.
    void SetGameConfig(int key, const char* value);
    // "syssv" and "sysld": the whole flag table to and from SYSDAT.DAT (the
    // commands' argument text is not read).
    void SaveSystemData(const char* args = nullptr);
    void LoadSystemData(const char* args = nullptr);
    // -1 when the save index is missing or foreign, else the used slots.
    std::int32_t LoadGameDataIndex();
    bool SaveGameDataIndex();
    // "svpoint": resume position, caption and a copy of the flags.
    void SetSavePointData(const char* args);
    // Fills DataIndexList for the dialog; `caption` gets the save point's
    // caption, `afterTag` the pending after-dialog tag (then cleared).
    bool GetGameDataIndex(std::string& caption, std::string& afterTag);
    // Stores a save into `slot` from the dialog's texts in DataIndexList.
    bool SetGameDataIndex(std::int32_t slot);
    void SaveGameData(std::int32_t slot);
    bool LoadGameData(std::int32_t slot);
    // "checkld": sets LoadEnabled and, given a flag, 1 or 0 in it.
    void CheckEnableLoadData(const char* args);

    TVrSystem System;
    TVrBinIO BinIO;
    TVrSprite Sprite;   // the sprite list, its transitions and pixel operations
    TVrGraph Graph;     // the image loader
    RenderState Render; // background surface, screen rectangles, skip mode, animation and scroll

    // The configuration read from SYSCFG; GameConfig.ScriptPath is the folder
    // scripts are loaded from (game-data path, no trailing "\\").
    tagGAMECONFIG GameConfig;
    PersistState Persist;

    StringList ScriptLines;
    std::vector<tagSCRIPTDATA> SectionTable;
    std::int32_t SectionCount = 0;
    std::int32_t SectionIndex = 0;
    std::int32_t PrevSectionIndex = 0;

    // The argument list every command fills with DivideArgs.
    StringList Args;

    // Interpreter state of the tick.
    bool Busy = false;                 // a tick is running; a nested one returns at once
    std::string NextTag;               // the section the next tick runs
    std::int32_t CurrentLine = 0;      // line being executed; commands may move it
    std::int32_t SectionEndLine = 0;   // EndLine of the section being executed
    std::int32_t TargetLineCount = 0;  // ">>name" lines met in this section run
    StringList TargetList;             // branch targets; entry k belongs to visible choice k
    StringList MessageLines;           // header text, then the message lines of the last run
    bool WaitForClick = false;         // the player's click is awaited
    std::int32_t ReturnCode = 0;       // what a section run returns; sticky until InitScriptSystem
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
};

}  // namespace vr
