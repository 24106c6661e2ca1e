#pragma once
// The choice window of "sys_sel": up to ten lines on black, highlighted by
// the mouse or the arrow keys and taken by a click or Enter. A modal dialog
// whose result is the chosen number 1..10; closing it any other way gives
// 0 (Rejected), which takes no choice.

#include "common/platform/string_list.h"
#include "engine/ui/choice_label.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace vr::ui {

class TFormSysSelect : public QDialog {
public:
    static constexpr int kLabels = 10;

    explicit TFormSysSelect(QWidget* parent = nullptr);

    // Fills, shows and sizes the labels from the Shift_JIS texts.
    void SetChoices(const StringList& choices);
    // The same with `shown[i]` (a translation, plain text, in `language`'s
    // font) shown in place of `choices[i]`.
    void SetChoices(const StringList& choices, const QStringList& shown, const QString& language);
    void HideChoices();
    void ResetChoiceColors();
    void FitToChoices();

    std::int32_t CurrentChoice = 0;  // highlighted label 1..10; -1 when shown
    std::int32_t LastChoice = 0;     // last label SetChoices made visible

    ChoiceLabel* Label(int number) const { return labels_[static_cast<std::size_t>(number - 1)]; }

    // The controller's highlight: the first visible choice, or the visible
    // one `delta` steps away (wrapping; the first when none is highlighted).
    void HighlightFirst();
    void StepHighlight(int delta);
    // Takes the highlighted choice as a click on it would; false when none is.
    bool TakeHighlighted();

    // Told at the end of each showing.
    std::function<void()> onShown;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ShowChoices(const StringList& choices, const QStringList& shown, const QFont* font);
    void Highlight(int number);

    std::array<ChoiceLabel*, kLabels> labels_{};
};

}  // namespace vr::ui
