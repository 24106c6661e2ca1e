// The save/load dialog's controller highlight: over the slots as the arrow
// keys move it, then, once a slot is armed, over the buttons.

#include "engine/ui/TFormDataSel.h"

#include <QStyle>
#include <QToolButton>

namespace vr::ui {

namespace {

constexpr int kPadButtons = 3;  // データ削除, 決定, キャンセル
constexpr int kApplyButton = 2;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

}  // namespace

QToolButton* TFormDataSel::PadButtonAt(int number) const {
    switch (number) {
        case 1: return sbDelete_;
        case 2: return sbApply_;
        case 3: return sbCancel_;
        default: return nullptr;
    }
}

void TFormDataSel::ShowPadButton(int number) {
    padButton_ = number;
    for (int n = 1; n <= kPadButtons; ++n) {
        QToolButton* button = PadButtonAt(n);
        const bool on = n == number;
        if (button->property("padHighlight").toBool() == on) continue;
        button->setProperty("padHighlight", on);
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
    if (number > 0 && onPadHighlight) onPadHighlight("button", PadButtonAt(number)->text().toStdString());
}

void TFormDataSel::PadStart() {
    if (Armed) return;
    // Loading starts at the first slot that holds a save, saving at slot 1.
    int first = 1;
    if (SaveMode != 1) {
        for (int n = kSlots; n >= 1; --n) {
            if (SlotUsed[static_cast<std::size_t>(n)] == 1) first = n;
        }
    }
    CurrentSlot = first - 1;
    StepSlot(1);
    if (onPadHighlight) onPadHighlight("slot", std::to_string(CurrentSlot));
}

void TFormDataSel::PadMove(int delta) {
    if (Armed == 0) {
        StepSlot(delta);
        if (onPadHighlight) onPadHighlight("slot", std::to_string(CurrentSlot));
        return;
    }
    // Among the buttons that can be pressed.
    int next = padButton_ > 0 ? padButton_ : kApplyButton;
    for (int tries = 0; tries < kPadButtons; ++tries) {
        next += delta > 0 ? 1 : -1;
        if (next > kPadButtons) next = 1;
        if (next < 1) next = kPadButtons;
        if (PadButtonAt(next)->isEnabled()) break;
    }
    ShowPadButton(next);
}

void TFormDataSel::PadAccept() {
    if (Armed == 0) {
        if (CurrentSlot < 1 || CurrentSlot > kSlots) {
            PadStart();
            return;
        }
        SlotKeyAction(true);
        if (Armed) ShowPadButton(kApplyButton);
        return;
    }
    QToolButton* button = PadButtonAt(padButton_ > 0 ? padButton_ : kApplyButton);
    if (!button->isEnabled()) return;
    button->click();
    // データ削除 disarms: back to the slots.
    if (isVisible() && Armed == 0) {
        ShowPadButton(0);
        if (CurrentSlot >= 1 && CurrentSlot <= kSlots) SetColor(CurrentSlot, kWhite);
        if (onPadHighlight) onPadHighlight("slot", std::to_string(CurrentSlot));
    }
}

void TFormDataSel::PadBack() {
    if (Armed == 0) {
        // As キャンセル.
        sbCancel_->click();
        return;
    }
    SlotKeyAction(false);
    ShowPadButton(0);
    if (CurrentSlot >= 1 && CurrentSlot <= kSlots) {
        SetColor(CurrentSlot, kWhite);
        if (onPadHighlight) onPadHighlight("slot", std::to_string(CurrentSlot));
    }
}

}  // namespace vr::ui
