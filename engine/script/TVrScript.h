#pragma once
// The interpreter: the core (script, tick, flags, choices) with the
// subsystems it drives. It holds their objects and connects their commands:
// each handler cuts its arguments, calls the subsystem with plain values and
// sets the interpreter's own fields. The handlers live in commands/, one file
// a family of commands.

#include "common/platform/string_list.h"
#include "engine/images/TVrGraph.h"
#include "engine/persist/persist_state.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/render_state.h"
#include "engine/script/core/script_core.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

class QImage;
class QPoint;

namespace vr {

class Presenter;

class TVrScript : public ScriptCore {
public:
    // Each "CharSet" line of SYSCFG defines a text attribute record.
    TVrScript();

    // --- scene commands (commands/scene_commands.cpp). Images the readers
    //     refuse end the command with a ScriptError. ---

    void LoadBGImage(const char* args) override;           // "back"
    bool LoadSprite(const char* args);                     // "load"; "draw" with image names
    bool LoadSpriteSet(const char* args);                  // "ldset"; false when the set file is missing
    void LoadSpriteCommand(const char* args) override;     // "load"
    void LoadSpriteSetCommand(const char* args) override;  // "ldset"
    void EraseSprite(const char* args);                    // hides the sprites loaded under these names
    // The warning for the picture `path` that did not load: missing, not
    // readable, or already named as outside the game's folders.
    void WarnMissingPicture(const std::string& path);
    // BgBitmap centred on `bitmap` (cut at the right and bottom when larger).
    void DrawBackground(QImage* bitmap, const char* args);
    // For the main window: the image `name` into `bitmap`. A damaged file
    // throws ImageError.
    bool LoadBG(const char* name, QImage& bitmap);
    void Clear(QImage* bitmap);  // fills it black
    void SetScreenRect(const Rect& rect);
    void SetAVIDrawRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

    // --- screen commands (commands/screen_commands.cpp). A null canvas or
    //     back buffer is left alone. ---

    void DrawCommand(Presenter* canvas, QImage* back, const char* args) override;   // DrawScreen, then ScreenDirty
    void OutCommand(Presenter* canvas, QImage* back, const char* args) override;    // OutScreen, then ScreenDirty
    void ClearCommand(Presenter* canvas, QImage* back, const char* args) override;  // ClearScreen, then ScreenDirty
    void DrawScreen(Presenter* canvas, QImage* back, const char* args);
    void OutScreen(Presenter* canvas, QImage* back, const char* args);
    void ClearScreen(Presenter* canvas, QImage* back, const char* args);           // null args: bare "clear"
    void FlushScreen(Presenter* canvas, QImage* back, const char* args) override;  // "flush"
    void QuakeScreen(Presenter* canvas, QImage* back, const char* args) override;  // "quake"

    // --- animation and scrolling (commands/animation_commands.cpp) ---

    void StartAnimation(Presenter* canvas, QImage* back, const char* args) override;  // "animstart"
    void StartScroll(Presenter* canvas, QImage* back, const char* args) override;     // "scroll"
    void GetAnimData(QImage* back, const char* args);
    void AnimExec(QImage* backBuffer) override;
    void GetScrollData(QImage* back, const char* args);
    void ScrollExec(Presenter* canvas, QImage* backBuffer) override;
    // The colour-key blit for the main window (HP gauge, target marks).
    void DrawMaskImage(std::int32_t x, std::int32_t y, QImage& destination, const QImage& source, std::uint32_t key);

    // --- text attributes and text drawing (commands/text_commands.cpp) ---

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

    // --- configuration (commands/config_commands.cpp) ---

    // Reads SYSCFG (.GCS, .BIN or .TXT) from the game folder, if there is one.
    void LoadGameConfig();
    // Sets configuration field `key` (0..13) to `value`, cut to the field;
    // 2 prefixes "\\Software"; 14 hands the value to TextAttributeHook.
    void SetGameConfig(int key, const char* value);
    // A DataIndex naming another file of the save folder is dropped for the
    // default, with a warning naming `file` (where it was read).
    void RefuseClashingSaveIndex(const std::filesystem::path& file);

    // --- system data, save index, save files and save points
    //     (commands/save_commands.cpp) ---

    // "syssv" and "sysld": the whole flag table to and from SYSDAT.DAT (the
    // commands' argument text is not read).
    void SaveSystemData(const char* args = nullptr) override;
    void LoadSystemData(const char* args = nullptr) override;
    // -1 when the save index is missing or foreign, else the used slots.
    std::int32_t LoadGameDataIndex();
    bool SaveGameDataIndex();
    // "svpoint": resume position, caption and a copy of the flags.
    void SetSavePointData(const char* args) override;
    // "save" and "load": ask the main window for the slot dialog; the whole
    // argument text names the section to continue at after it.
    void RequestSaveDialog(const char* args) override;
    void RequestLoadDialog(const char* args) override;
    // Fills DataIndexList for the dialog; `caption` gets the save point's
    // caption, `afterTag` the pending after-dialog tag (then cleared).
    bool GetGameDataIndex(std::string& caption, std::string& afterTag);
    // Stores a save into `slot` from the dialog's texts in DataIndexList.
    bool SetGameDataIndex(std::int32_t slot);
    void SaveGameData(std::int32_t slot);
    bool LoadGameData(std::int32_t slot);
    // Loads the save `record` describes (a slot's, or one of the player's
    // own saves) as LoadGameData does.
    bool LoadSaveRecord(const tagGAMEDATAINDEX& record);
    // The save file bytes a save made now holds: the position and the save
    // point's flags.
    std::string SaveBytesNow() const;
    // "checkld": sets LoadEnabled and, given a flag, 1 or 0 in it.
    void CheckEnableLoadData(const char* args) override;

    // --- sound, voice and music (commands/sound_commands.cpp). Waves play
    //     through the audio seam (engine/media/audio_output.h); music is left
    //     as a request for the main window. ---

    // "se" and "bgm": a ".mid" file becomes a music request, a ".wav" file
    // plays on the wave channel.
    void SoundPlay(bool music, const char* args) override;
    // "mv" and "wv": the whole argument text names the voice's wave file.
    void VoicePlay(const char* args) override;
    // "stop": music stops, and a music or effect wave.
    void SoundStop() override;
    // The player moves on: a voice stops.
    void VoiceStop();
    void PlayWaveSound(bool loop, bool wait, const std::filesystem::path& file);  // a resolved file
    // Plays a voice heard before again (the backlog): `file` is the real
    // file it played from, `kind` the voice kind it played as.
    void ReplayVoice(std::int32_t kind, const std::string& file);
    void StopWaveSound();
    // Called again and again while a wave played with "wait" holds the
    // script; the main window repaints in it.
    std::function<void()> WaveWaitHook;

    // --- movies (commands/movie_commands.cpp): requests for the main
    //     window, which plays them through the movie seam. ---

    // "aviplay NAME [LEFT [TOP [RIGHT [BOTTOM]]]]": a click wait, and when
    // the file is in the movie folder, a play request with AviRect.
    void AVIPlay(const char* args) override;
    // "avistop": a stop request.
    void AVIStop(const char* args = nullptr) override;

    // --- the colour-keyed click image (commands/click_point_image.cpp) ---

    // "qimg": the image from the graphics folder; a missing file leaves it
    // empty, a damaged one ends the command with a ScriptError (the image
    // stays empty and in force).
    void LoadClickPointImage(const char* args) override;
    void FreeClickPointImage() override;
    std::int32_t ClickPointImageColour(std::int32_t x, std::int32_t y) const override;
    QImage ClickPointImage;  // null: none, or a file that could not be loaded

    TVrSprite Sprite;    // the sprite list, its transitions and pixel operations
    TVrGraph Graph;      // the image loader
    RenderState Render;  // background surface, screen rectangles, skip mode, animation and scroll
    PersistState Persist;
};

}  // namespace vr
