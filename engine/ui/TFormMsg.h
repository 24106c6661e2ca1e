#pragma once
// The separate message window of window mode: a borderless window that
// stays on top, shaped by its background picture, showing the speaker and
// four text lines, or up to five choices. It never talks to the
// interpreter: the main window gives it text and asks it to hide; it
// reports the player's clicks, keys and picks through the callbacks.
//
// Its parts are found by their number: the labels "Msg" 1..5 (Msg1 also
// holds the click point's name) and the HP marks "imgHP" 1..7.

#include "common/platform/string_list.h"
#include "engine/ui/choice_label.h"

#include <QFont>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;

namespace vr::ui {

class TFormMsg : public QWidget {
public:
    static constexpr int kLabels = 5;
    static constexpr int kHPMarks = 7;  // kHPMarkCount
    // The designed client size; the background picture sets the real one.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 130;
    // How long the click prompt stays on and off.
    static constexpr int kPromptBlinkMs = 1000;

    // `now` gives the tick clock in milliseconds; with `realTimer` a Qt timer
    // blinks the prompt, otherwise only BlinkPrompt() does (virtual time).
    TFormMsg(QWidget* owner, std::function<std::uint32_t()> now, bool realTimer);

    // The panel picture and the window picture from the configuration; a
    // null image leaves the default. Sizes and shapes the window.
    void SetPictures(const QImage& panel, const QImage& window);
    // The panel picture (`imgBack`): the default or the configured one.
    const QImage& PanelPicture() const { return imgBack_; }
    const QImage& BackBitmap() const { return FBackBitmap; }

    // The labels' font, and the widths of the speaker's label and of the
    // others (in text mode; in select mode Msg1 is as wide as the others).
    static QFont LabelFont();
    static constexpr int kSpeakerWidth = 200;
    static constexpr int kLineWidth = 580;

    // The operations the main window calls.
    void ShowMsgText(const StringList& lines);
    // The same for text that is not the game's own (a translation): line 0
    // empty for no speaker, shown as plain text in `fonts[i]` (the labels'
    // own font where there is none).
    void ShowShownText(const QStringList& lines, const std::vector<QFont>& fonts);
    void HideMsgText();
    void ResetMsgState();
    // The click point's name in Msg1 (Shift_JIS); shows the window too.
    void ShowPointName(const std::string& name);
    void ShowPointText(const QString& name, const QFont& font);
    void HidePointName();
    // The HP gauge: marks 1..n shown. Raising keeps marks above n; setting
    // shows exactly 1..n. Counts beyond the seven marks show all seven,
    // counts below 1 none. The shown marks are always 1..FHPCount.
    void ShowHPImages(std::int32_t n);
    void SetHPImages(std::int32_t n);
    void HideHPImages();
    // Hides the window (its text stays in the labels).
    void Close() { hide(); }
    // Keeps the prompt's blink in step with the clock (every loop tick).
    void BlinkPrompt();

    QLabel* Label(int number) const;
    QLabel* Prompt() const { return clickPrompt_; }
    // HP mark 1..7, or nullptr.
    QLabel* HPMark(int number) const;
    bool PromptBlinking() const { return blinking_; }

    // The controller's highlight over the choices shown (select mode): line
    // `line`, or the one `delta` lines away (wrapping; the first when none
    // is highlighted); the highlighted line (0 none); taking it as a click on it.
    void SetHighlight(int line);
    void StepHighlight(int delta);
    std::int32_t HighlightedLine() const { return FCurLine; }
    void TakeHighlighted() { SelectCurrentLine(); }

    bool FTextShown = false;
    bool FSelectMode = false;
    std::int32_t FCurLine = 0;
    std::int32_t FLineCount = 0;
    std::int32_t FHPCount = 0;  // HP marks shown, 0..7

    // Told to the main window.
    std::function<void()> onAdvance;
    std::function<void()> onSkipStart;
    std::function<void()> onSkipStop;
    std::function<void(int)> onSelect;  // choice 1..5
    // Offered each key first; true when it was taken (the player's comforts).
    std::function<bool(int)> onComfortKey;
    // The mouse wheel: notches > 0 away from the player.
    std::function<void(int)> onWheel;
    // Offered each key press and release before anything else; true when it
    // belongs to a shortcut of the owner's (Alt+Enter's Return).
    std::function<bool(const QKeyEvent&)> onShortcutKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ShowLines(const QStringList& lines, bool speaker, const std::vector<QFont>& fonts, bool plain);
    void SetLabelColor(std::uint32_t color);
    void Highlight(int line);
    void LabelClicked(int number);
    void SelectCurrentLine();
    void StartPrompt();
    void StopPrompt();
    void ApplyShape();

    QImage imgBack_;
    QImage FBackBitmap;
    std::array<ChoiceLabel*, kLabels> labels_{};
    QLabel* clickPrompt_ = nullptr;
    std::array<QLabel*, kHPMarks> hpMarks_{};
    mutable bool hpPictures_ = false;  // the marks' pictures are set
    QTimer msgPrompt_;
    std::function<std::uint32_t()> now_;
    bool realTimer_;
    bool blinking_ = false;
    std::uint32_t blinkStart_ = 0;
    // A drag the platform could not take over: the pointer's offset in the window.
    bool dragging_ = false;
    QPointF dragOffset_;
};

}  // namespace vr::ui
