#pragma once
// The save/load slot dialog: ten slot texts, one armed by a click or Enter
// and confirmed by "決定". Its modal result is the slot number 1..10, or -1
// for "キャンセル" and for any other way of closing it. It reads and writes no
// file: the main window hands it the texts and reads them back. A heading
// in the button row says whether it saves or loads. Beside the list, a
// preview shows the highlighted or armed slot's picture (handed in by the
// main window), date and caption.

#include "common/platform/string_list.h"
#include "engine/ui/choice_label.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QToolButton;

namespace vr::ui {

class TFormDataSel : public QDialog {
public:
    static constexpr int kSlots = 10;
    static constexpr int kCancel = -1;

    explicit TFormDataSel(QWidget* parent = nullptr);

    void SetSlotTexts(const StringList& texts);  // Shift_JIS, slot 1 first
    void GetSlotTexts(StringList& texts) const;
    std::string MakeSaveText() const;
    void ClearSlot(int number);
    void ResetSlotColors();
    void SlotKeyAction(bool confirm);

    std::int32_t CurrentSlot = -1;
    std::array<std::int32_t, kSlots + 1> SlotUsed{};  // index 1..10
    std::uint8_t Armed = 0;
    StringList GivenTexts;
    std::uint8_t SaveMode = 0;
    std::string SaveCaption;    // Shift_JIS
    std::string EmptySlotText;  // Shift_JIS

    // The slots' pictures, slot 1 first (null: none), and the one a save
    // made now gets.
    void SetThumbnails(const std::array<QImage, kSlots>& pictures);
    QImage NewSaveThumbnail;
    // The preview: its picture (null when none shows), date and caption.
    QImage PreviewPicture() const { return previewPicture_; }
    QString PreviewDate() const;
    QString PreviewCaption() const;

    ChoiceLabel* Label(int number) const { return labels_[static_cast<std::size_t>(number - 1)]; }
    // The text slot `number` shows (Shift_JIS).
    const std::string& SlotText(int number) const { return texts_[static_cast<std::size_t>(number - 1)]; }

    // The controller: a highlight over the slots, and over the buttons once
    // a slot is armed (決定 first). PadStart highlights slot 1 (loading: the
    // first slot with a save); PadMove goes
    // one slot up or down (wrapping, as the arrow keys), or from button to
    // button; PadAccept arms the slot as Enter does, or presses the button;
    // PadBack disarms as Escape does, or cancels as キャンセル.
    void PadStart();
    void PadMove(int delta);
    void PadAccept();
    void PadBack();
    // The button the controller highlights: 0 none, else 1..3 (データ削除, 決定, キャンセル).
    int PadButtonShown() const { return padButton_; }
    // Told where the controller's highlight went: "slot" and its number, or
    // "button" and its caption (UTF-8).
    std::function<void(const std::string& kind, const std::string& what)> onPadHighlight;
    // Told at the end of each showing.
    std::function<void()> onShown;

    int exec() override;
    void reject() override { done(kCancel); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SlotMove(int number);
    void SlotMouseDown(int number, Qt::MouseButton button);
    void SetSlot(int number, const std::string& text, std::uint32_t color);
    void SetColor(int number, std::uint32_t color);
    void DeleteClick();
    void ShowPreview();
    void StepSlot(int delta);
    QToolButton* PadButtonAt(int number) const;
    void ShowPadButton(int number);

    std::array<ChoiceLabel*, kSlots> labels_{};
    std::array<std::string, kSlots> texts_;
    QLabel* lMode_ = nullptr;  // "セーブ" or "ロード"
    QToolButton* sbDelete_ = nullptr;
    QToolButton* sbApply_ = nullptr;
    QToolButton* sbCancel_ = nullptr;
    QLabel* lPreview_ = nullptr;
    QLabel* lPreviewDate_ = nullptr;
    QLabel* lPreviewCaption_ = nullptr;
    std::array<QImage, kSlots> thumbnails_;
    QImage previewPicture_;
    int padButton_ = 0;
};

}  // namespace vr::ui
