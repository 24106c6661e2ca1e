#pragma once
// The player's main window: it owns the interpreter, runs the 50 ms game
// loop, presents the back buffer, serves the requests each tick leaves,
// shows dialogue and choices in its message panel, turns clicks and keys
// into advancing the text or taking a choice, and shuts the game down in
// order. Start-up and settings are in main_settings.cpp, the menus in
// main_menus.cpp.

#include "common/system/TVrSystem.h"
#include "engine/persist/autosave_writer.h"
#include "engine/persist/extra_saves.h"
#include "engine/script/TVrScript.h"
#include "engine/ui/blocked_close.h"
#include "engine/ui/click_point_stops.h"
#include "engine/ui/game_loop.h"
#include "engine/ui/pad_input.h"
#include "engine/ui/TFormMsg.h"
#include "engine/ui/TFormTime.h"
#include "engine/ui/volume_levels.h"
#include "engine/ui/translation_layout.h"
#include "engine/translation/catalog.h"
#include "engine/translation/translation_files.h"
#include "engine/ui/screen_view.h"
#include "engine/ui/shortcut_release.h"
#include "engine/ui/text_comfort_state.h"

#include <QImage>
#include <QMainWindow>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;
class QMessageBox;
class QTimer;

namespace vr::ui {

class TFormSysSelect;
class TFormDataSel;
class ScriptWatch;

// What the program entry hands the main window from the command line.
struct StartOptions {
    bool Debug = false;        // "-D": the debug log is on
    std::string StartScript;   // in place of the configured one ("-D"'s second parameter)
    std::string StartSection;  // in place of the configured one ("-D"'s third parameter)
    LoopDriver Driver = LoopDriver::QtTimer;
    // This process holds the player's lock, so no other one writes into the
    // save folder: scratch files left there by a crash can go at start-up.
    bool HoldsPlayerLock = false;
    // Told, in one UTF-8 line, what is missing when the game cannot start as
    // configured (before the error box, if one follows), and what the watch
    // of the scripts did (--watch); may be empty.
    std::function<void(const std::string&)> Report;
    // Told of sections, messages, choices and warnings from the start,
    // before the configuration is read; may be null.
    PlayObserver* Observer = nullptr;
    // "--text-hook": each message shown goes to TextHookOut and the clipboard.
    bool TextHook = false;
    // Given each hooked message (UTF-8, ending in a line feed); may be null.
    std::function<void(const std::string&)> TextHookOut;
    // Autosave on or off for this run, in place of the kept setting (which
    // is then left as it is); nothing: as kept.
    std::optional<bool> Autosave;
    // "--lang": the translation for this run ("" the original), in place of
    // the kept choice (which is then left as it is); nothing: as kept.
    std::optional<std::string> Language;
    // The display is a handheld's (handheld_display.h): the window takes
    // the whole screen with the picture fitted, unless the player's setting
    // says no. The program entry decides; headless play never sets it.
    bool Handheld = false;
    // "--watch": the game's scripts are watched from the start, and the one
    // playing is read again when it changes.
    bool Watch = false;
    // Told of each script file that changed while watched (its real path),
    // e.g. to lint it; may be null.
    std::function<void(const std::filesystem::path&)> ScriptChanged;
};

class TFormMain : public QMainWindow {
public:
    explicit TFormMain(const StartOptions& options, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The choice window and the save/load dialog, created by the program
    // entry after the main window.
    void SetDialogs(TFormSysSelect* sysSelect, TFormDataSel* dataSel);

    // --- the game loop (main_game_loop.cpp) ---
    void GameLoopTimer();
    GameLoop& Loop() { return *gameLoop_; }
    const GameLoop& Loop() const { return *gameLoop_; }

    // --- start-up and settings (main_settings.cpp) ---
    void FormCreate();
    void FormShow();
    void LoadSettings();
    // Confines the names game data gives to the game's folders; a name
    // outside them is reported by NameOutsideGame.
    void ConfineGameNames(const std::vector<std::string>& discs);
    void NameOutsideGame(std::string_view path);
    void SaveSettings();
    void StartGame();
    // No configuration file could be read when the window was created: the
    // game has no folders, no script and no title.
    bool ConfigMissing() const { return configMissing_; }

    // --- presenting and the message panel (main_screen.cpp) ---
    // The back buffer, then the waiting message and panel choices over it.
    void RefreshScreen();
    // The back buffer alone.
    void PresentBackBuffer();
    void ShowMessage();
    void ShowPanelChoices(const StringList& captions);
    void LoadMsgWndImage();

    // --- choices (main_choices.cpp) ---
    void ShowChoiceWindow(const StringList& captions);
    // The choice window's answer: its number 1..10, or 0 for none.
    void ChoiceWindowClosed(int result);
    void ClearChoices();
    void TakeChoice(const std::string& target);
    void Advance();

    // --- game state (main_game_state.cpp) ---
    void SetSkipMode(bool on);
    void SkipStep();
    void ResetGame(bool full);
    void RestartGame();
    void SetSuspended(bool suspend);
    void PlaceMsgWindow(bool centre);
    bool ConfirmExit();

    // --- the save/load dialog (main_data_dialog.cpp) ---
    void OpenDataDialog(bool saveMode);

    // --- the player's own saves (main_extra_saves.cpp): the save point's
    //     picture, the quick save, the autosaves ---
    // F5 and F9, and the tools menu's items: refused, with a note in the
    // title, where the game's own save and load would be refused.
    void mnuQuickSaveClick();
    void mnuQuickLoadClick();
    // Resumes from the autosave `n` (0 the newest).
    void mnuAutoloadClick(std::int32_t n);
    void mnuAutosaveClick();
    bool AutosaveOn() const { return autosaveOn_ && !autosaveStopped_; }
    // The screen as it was when play last passed a save point; null before.
    const QImage& SavePointPicture() const { return savePointPicture_; }
    // Waits until the autosaves handed over are on disk.
    void FlushAutosaves();
    const persist::AutosaveRing& Autosaves() const { return autosaves_; }

    // --- music, movies and the battle displays (main_media.cpp) ---
    void PlayMidi(const std::string& file);
    void StopMidi();
    void UpdateMidiTime();
    // --- movies (main_movie.cpp) ---
    bool PlayMovie(const std::string& file);
    void StopMovie();
    // The movie player says the movie has ended.
    void mpAVIPlayerNotify();
    // Shows the movie's picture when a new one is due, and notices its end.
    void PumpMovie();
    // Draws the movie's last picture again over a repainted screen.
    void RedrawMovie();
    bool MusicMayStart() const;
    // The voice and the wave sound; the sound subsystem plays them.
    void StopVoice();
    void StopSound();

    // --- the battle displays (main_battle.cpp) ---
    // The rings closing in on each point of the target list, then its mark.
    void ShowTargets();
    void AddHPGauge();
    void SetHPGauge();
    void HideHPGauge();
    // The gauge of HPGageValue marks drawn into the message panel's picture.
    void DrawHPGauge();
    // The gauge of HPGageValue again, in the mode just switched to.
    void ReapplyHPGauge();
    // Shows the time window with TimeWndValue, or gives it the value.
    void ShowTimeWindow();
    void HideTimeWindow();
    // Where the time window goes: its right edge on the main window's, its
    // top where the main window's picture begins.
    QPoint TimeWindowPlace() const;

    // --- input (main_input.cpp); positions in game pixels ---
    void FormMouseDown(Qt::MouseButton button, QPoint pos);
    void FormMouseMove(Qt::MouseButtons buttons, QPoint pos);
    void FormKeyUp(int key);

    // --- menus (main_menus.cpp) ---
    void mnuSaveClick() { OpenDataDialog(true); }
    void mnuLoadClick() { OpenDataDialog(false); }
    void mnuSkipStartClick();
    void mnuSkipStopClick();
    void mnuExitClick() { close(); }
    // The voice and the music/sound items (main_sound_options.cpp): `mode`
    // is the VoiceMode or SoundMode the item stands for.
    void mnuPlayVoiceClick(std::int32_t mode);
    void mnuPlaySoundClick(std::int32_t mode);
    void ClearVoiceChecks();
    void ClearSoundChecks();

    // --- the display options (main_display_options.cpp) ---
    void mnuWindowMoveableClick();
    void mnuWindowInitClick() { PlaceMsgWindow(true); }
    void mnuDisplayFullScreenClick();
    // Dialogue and in-window choices go to the message window.
    bool WindowMode() const { return windowMode_; }
    bool FullScreen() const { return fullScreen_; }
    // The windowed picture's size: a whole factor 1..3, or 0 to fit the window.
    void SetWindowScale(std::int32_t factor);
    std::int32_t WindowScale() const { return windowScale_; }
    // Scaling by any factor, smoothed, instead of whole factors only.
    void SetSmoothScaling(bool on);
    // The handheld setting (main_handheld.cpp): on a handheld's display the
    // window goes full screen, the picture fitted and smoothed; off, it
    // stays as the other settings say.
    void mnuHandheldClick();
    bool HandheldShown() const { return handheldShown_; }
    // The window scale and smoothing, kept with the other settings.
    void LoadDisplaySettings();
    void SaveDisplaySettings();
    // Choices are shown in the message window and take its clicks and keys.
    bool WindowChoicesShown() const { return !ChoiceIdle && MsgWindow.FSelectMode && MsgWindow.isVisible(); }

    // --- the text comforts (main_text_comfort.cpp, main_backlog.cpp, the
    //     menu items in main_text_comfort_menu.cpp) ---
    const TextComfortState& Comforts() const { return comfort_; }
    // A click or Enter on the message: a message still being revealed is
    // shown whole first; otherwise Advance.
    void PlayerAdvance();
    void SetTextSpeed(std::int32_t msPerChar);
    void SetAutoSpeed(std::int32_t msPerChar);
    void SetAutoAdvance(bool on);
    bool AutoAdvancing() const { return comfort_.Auto; }
    // Auto-advance will acknowledge the message on screen by itself.
    bool AutoAdvanceWaits() const;
    void SetSkipReadOnly(bool on);
    void SetTextHook(bool on);
    // The backlog, opened while the game waits for the player.
    void OpenBacklog();
    void CloseBacklog();
    bool BacklogShown() const { return comfort_.BacklogOpen; }
    // Keys of the comforts (A, Page Up, and all keys while the backlog is
    // open); true when the key was taken.
    bool TextComfortKey(int key);
    // The mouse wheel: `notches` > 0 away from the player.
    void FormWheel(int notches);
    // --- translations (main_translation.cpp) ---
    // Shows the game in the translation `code` (translations/CODE.po of the
    // game's folder or of its data folder, the data folder's first), or as
    // written for "". False, showing the game as written, when the file
    // cannot be used: what is wrong goes to standard error and the debug
    // log. Scripts, flags and saves never see a translation.
    bool UseTranslation(const std::string& code);
    // The choice of the 言語 menu: used, and kept with the game's settings.
    void ChooseTranslation(const std::string& code);
    const std::string& TranslationCode() const { return translationCode_; }
    bool Translated() const { return translation_.has_value(); }
    // The translations the game has.
    std::vector<tr::TranslationFile> Translations() const;

    // --- the player's own tools (the "ツール(&T)" menu) ---
    // The menu in the menu bar or the pop-up menu.
    QMenu* ToolsMenu(bool popup) const;
    // Volumes (main_volume.cpp): a step of the level, mute on and off; the
    // output hears it at once, the menus show it, the settings keep it.
    void StepVolume(SoundGroup group, int delta);
    void ToggleMute(SoundGroup group);
    const VolumeLevels& Volumes() const { return volumes_; }
    // The screenshot (main_screenshot.cpp): the picture shown, as a PNG in
    // the pictures folder; the title says where for a moment.
    void mnuScreenshotClick();
    // Game folders (main_games.cpp).
    void mnuOpenGameClick();
    // Plays `folder` (UTF-8) next: the window closes as by its exit item,
    // the exit question included, and NextGame names the folder for the
    // program entry. Nothing happens for the game being played.
    void SwitchGame(const std::string& folder);
    const std::string& NextGame() const { return nextGame_; }
    // The games played last, in both menus' "最近のゲーム(&R)".
    void FillRecentGames();
    // Live reload for authors (main_live_reload.cpp): with the watch on, a
    // change to the script playing runs its current section again from the
    // new text; other scripts are read when play next loads them anyway.
    void SetWatchingScripts(bool on);
    bool WatchingScripts() const { return scriptWatch_ != nullptr; }
    void mnuWatchScriptsClick() { SetWatchingScripts(!WatchingScripts()); }
    // A watched file changed: SYSCFG is only reported; a script is told to
    // ScriptChanged and, when it is the one playing, read again.
    void WatchedFileChanged(const std::filesystem::path& file, bool config);

    // --- game controllers (main_pad.cpp) ---
    // Starts reading the pads (brisel: from the pad module once the first
    // picture is up; vrtool: SDL's own, with its virtual controller).
    void StartPads(std::unique_ptr<PadReader> reader);
    PadInput& Pads() { return *pads_; }
    bool PadsConnected() const;
    void PadPressed(PadButton button);
    void PadReleased(PadButton button);

    // --- minimising and restoring (main_app_events.cpp) ---
    void aeMainMinimize();
    void aeMainRestore();
    // The action named `objectName` in the menu bar or the pop-up menu.
    QAction* MenuAction(const QString& objectName) const;
    // The submenu item `objectName` with its menu's items taken away (items
    // the program fills anew); nothing when there is no such submenu.
    QAction* EmptiedSubmenu(const QString& objectName);
    QMenu* PopupMenu() const { return pmSys_; }
    // Choices are drawn in the panel and take clicks and keys.
    bool PanelChoicesShown() const { return !ChoiceIdle && InWindowChoice; }

    ScreenView& View() { return *view_; }
    Presenter& Canvas() { return *presenter_; }

    TVrScript Script;
    TVrSystem System;
    QImage ScreenBitmap;
    QImage MsgBitmap;
    // The separate message window, a top-level window owned by this one.
    TFormMsg& MsgWindow;
    // The battle time window, a top-level tool window owned by this one.
    TFormTime& TimeWindow;
    // The target mark (48 x 48, key colour magenta).
    QImage imgTarget;

    bool Closing = false;
    bool ExitConfirmed = false;
    bool InputEnabled = false;
    bool ChoiceIdle = true;
    bool InWindowChoice = false;
    std::int32_t ChoiceCursor = -1;
    std::int32_t ChoiceLast = 0;
    std::int32_t ChoiceTop = 350;
    bool Skipping = false;
    bool SkippingSaved = false;
    std::int32_t SkipTicks = 0;
    std::int32_t SavedVoiceMode = kVoiceAll;
    std::int32_t SavedSoundMode = kSoundAll;
    std::int32_t MidiClock = 0;
    std::int32_t MidiStartPos = -1;  // where music resumes after a restore, -1 none
    bool TimerWasOn = false;         // the game loop's state when minimised
    std::int32_t FirstRun = 0;
    std::int32_t LastTickCode = kTickNormal;  // what the last game-loop tick's section run returned
    bool PointsArmed = false;                 // click points were armed at the last look
    std::string ShownPointName;               // the click point name under the mouse, empty for none
    std::int32_t ShownHPMarks = 0;            // HP marks on screen (or in the panel's picture)

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A close of the choice window or the save/load dialog by the window
    // system asks the exit question.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window system asked to close this window while a modal window
    // blocks it: with the choice window or the save/load dialog up, that
    // one is asked to close (the exit question); any other keeps it waiting.
    void CloseWhileBlocked();

private:
    // The steps of GameLoopTimer, in their order (main_game_loop.cpp). RunTick
    // and ServeReturnCode give false when the rest of the tick is skipped.
    void EndTimedOutClickWait();
    bool RunTick(std::int32_t& code);
    bool ServeReturnCode(std::int32_t code);
    void ServeMusicRequests();
    void ServeMovieRequest();
    void ServeBattleRequests();
    void ServeTimeWindowRequest();
    // Tells the watcher when the number of HP marks changes.
    void FollowHPMarks(std::int32_t marks);
    void ShowPendingMessage();
    void OfferPendingChoices();
    void OpenRequestedDataDialog();
    void TakeTimedOutChoice();
    void EnableLoadOnceSaved();
    // After the tick's run: the picture and the autosave of a save point
    // passed in it; an autosave writer that has stopped.
    void FollowSavePoint();
    void Autosave();
    void ServeAutosaveFailure();
    // At start: the kept setting, the autosaves on disk, the writer.
    void StartExtraSaves();
    void StopExtraSaves();
    void ShowAutosaveItems();
    bool QuickSaveAllowed(QString& why) const;
    bool LoadAllowed() const;
    // Asks `question` (UTF-8) and loads `record` as the load dialog does;
    // true when the game now plays from it.
    bool ResumeFrom(const tagGAMEDATAINDEX& record, const std::string& question);
    void WriteSlotThumbnail(std::int32_t slot);
    void HandThumbnails();

    void BuildMenus();
    // The controllers' share (main_pad.cpp).
    void ConnectPads();
    void PadInGame(PadButton button);
    void PadAccept();
    void PadMove(PadButton button);
    void PadInMenu(QMenu& menu, PadButton button);
    void PadInMessageBox(QMessageBox& box, PadButton button);
    void OpenPopupByPad();
    std::vector<PointStop> PadPointStops() const;
    void PadHighlightStop(int index);
    // Click points armed or disarmed; choices offered; a dialog shown.
    void PadPointsChanged(bool armed);
    void PadChoicesOffered();
    void PadDialogShown(QWidget* dialog);
    void PadHighlighted(const std::string& kind, const std::string& what);
    // The comforts' items in the "ツール(&T)" menu `tools` of the menu bar
    // or of the pop-up menu.
    void AddTextComfortItems(QMenu* tools, bool popup);
    void CheckTextComfortItems();
    // The text comforts' share of the game-loop tick and of showing a message.
    void StepTextComforts();
    void MessageFirstShown(const StringList& written, const StringList& shown);
    void StepAutoAdvance();
    void LoadReadMarks();
    void SaveReadMarks();
    void HookMessage(const StringList& written);
    void DrawBacklog();
    void MoveBacklog(std::ptrdiff_t by);
    void BacklogClick(Qt::MouseButton button, QPoint pos);
    void ReplayBacklogVoice(std::size_t entry);
    // Alt+Enter for full screen, F12 for the screenshot, on the window itself.
    void ConnectWindowKeys();
    void ConnectMsgWindow();
    void ApplyWindowScale();
    void LoadHandheldSetting();
    void SaveHandheldSetting();
    void ApplyHandheld();
    void LeaveFullScreen();
    // In full screen the menu bar shows only while the pointer is near the top.
    void FollowPointerForMenu();
    // While click points are armed: the name and the pointer over them
    // (main_click_points.cpp).
    void HoverClickPoints(QPoint pos);
    // Notices the points being armed or disarmed since the last call.
    void FollowClickPoints();
    void ShowHoveredName(const std::string& name);
    void SetMenuEnabled(const char* name, bool on);  // the item in both menus
    void SetMenuChecked(const char* name, bool on);
    void DrawPanelChoices();
    void AcknowledgeTimedOutWait();
    void FormClose();
    void ShowError(const std::string& utf8);
    // While a wave played with "wait" holds the script: repaint, leave input
    // queued, run no tick.
    void WhileWaveWaits();
    void Report(const std::string& problem) const;
    // With -D: the debug log's file beside the game's saves, its path reported.
    void OpenDebugLogFile();
    // A saved position that would leave the window mostly off every screen
    // gives way to the centre of the primary screen.
    void KeepOnScreen();

    // Volumes: the captions and check marks of both menus.
    void ShowVolumes();
    void LoadVolumes();
    // A note in the window's title for a few seconds.
    void ShowStatus(const QString& text);

    // Translations: the kept choice or --lang at start; the game's title;
    // the message, choices and names as the translation shows them.
    void StartTranslation();
    void ShowTitle();
    void TranslateShownMessage(const StringList& written);
    void DrawTranslatedMessage();
    void ShowTranslatedChoices(const StringList& captions);
    QString Shown(const std::string& sjis) const;
    // Tells the watcher of choices on offer, and of their translation.
    void TellChoices(std::int32_t mode, const StringList& captions);
    void FillLanguageMenus();

    void ShowMoviePicture(const QImage& picture);
    void CloseMoviePlayer();

    // Reads the playing script again once nothing holds play (a tick, a
    // dialog): until then it is kept pending.
    void ReloadWhenFree();
    void ReloadPlayingScript();

    StartOptions options_;
    ScreenView* view_ = nullptr;
    std::unique_ptr<ViewPresenter> presenter_;
    std::unique_ptr<GameLoop> gameLoop_;
    TFormSysSelect* sysSelect_ = nullptr;
    TFormDataSel* dataSel_ = nullptr;
    QMenu* pmSys_ = nullptr;
    std::vector<QAction*> actions_;
    bool shown_ = false;
    bool configMissing_ = false;
    bool windowMode_ = false;
    bool fullScreen_ = false;
    ShortcutRelease fullScreenKey_;  // Alt+Enter's Return, in both windows
    std::int32_t windowScale_ = 1;
    QRect windowedGeometry_;       // WindowedLeft, WindowedTop and the size before full screen
    QPoint savedPlace_;            // Left and Top as read, kept where windows cannot be placed
    bool minimised_ = false;       // as last seen: the platform's own old state may say otherwise
    QTimer* moviePump_ = nullptr;  // with the Qt timer only
    QRect movieArea_;              // where the movie's pictures go, in game pixels
    bool movieFillsScreen_ = false;
    bool movieShown_ = false;  // a picture of the movie is on screen
    QImage moviePicture_;      // the last one
    TextComfortState comfort_;
    VolumeLevels volumes_;
    std::string nextGame_;
    QString statusTitle_;  // the title while a status note shows it
    QTimer* statusTimer_ = nullptr;
    std::unique_ptr<BlockedCloseWatch> closeWatch_;
    QImage savePointPicture_;           // the screen at the last save point passed
    std::uint32_t seenSavePoints_ = 0;  // SavePointsPassed at the last look
    bool autosaveOn_ = true;            // the setting
    bool autosaveStopped_ = false;      // the folder took no autosave: none more this run
    persist::AutosaveRing autosaves_;
    std::unique_ptr<persist::AutosaveWriter> autosaveWriter_;
    std::optional<tr::Catalog> translation_;
    std::string translationCode_;
    StringList writtenMessage_;            // the message on screen as written (before wrapping)
    TranslatedMessage translatedMessage_;  // the same as translated
    ShownLines shownMessage_;              // the same fitted to its place
    bool smoothScaling_ = false;           // the setting; the view also smooths in handheld mode
    bool handheldOn_ = true;               // the setting
    bool handheldShown_ = false;           // full screen was entered for the handheld
    PadInput* pads_ = nullptr;
    bool padSkipHeld_ = false;            // the left shoulder holds the skip it started
    int padStop_ = -1;                    // the click point stop highlighted, -1 none
    ScriptWatch* scriptWatch_ = nullptr;  // a child of this window while watching
    bool reloadPending_ = false;          // the playing script changed while play was held
    QTimer* reloadRetry_ = nullptr;
};

// Where a movie of `movie` size is shown for the display rectangle
// `aviRect` (left, top, right, bottom in game pixels): a rectangle with
// nothing inside, (0, 0, 0, 0) among them, fits the movie to the 640 x 480
// screen with its aspect kept.
QRect MovieArea(const Rect& aviRect, QSize movie);

}  // namespace vr::ui
