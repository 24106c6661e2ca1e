/*
 * Offers up to ten texts at fixed label positions and turns the highlighted one into the dialog's
 * result. Both SetChoices overloads go through ShowChoices, which ends in FitToChoices, so the
 * window's size follows the texts. Showing the dialog clears the highlight; from then on mouse
 * moves, arrow keys and controller steps all change it through Highlight, which keeps
 * CurrentChoice and the white label in step. A click, Enter or TakeHighlighted passes
 * CurrentChoice to done().
 */
#include "engine/ui/TFormSysSelect.h"

#include "common/platform/sjis.h"
#include "engine/render/font_faces.h"

#include <QKeyEvent>
#include <QWindow>

#include <algorithm>
#include <cstring>

namespace vr::ui {

namespace {

// Steps of 23 and 22 pixels in turn, which leaves at least 6 pixels between labels 16 high. With
// kLabels raised and no tops added here, the new entries would be 0 and those labels would lie
// over the first line.
constexpr int kLabelTops[TFormSysSelect::kLabels] = {10, 33, 55, 78, 100, 123, 145, 168, 190, 213};
constexpr int kLabelLeft = 10;
constexpr int kLabelHeight = 16;
// SetLabelColor takes 0x00BBGGRR; these two greys read the same in either byte order, another
// colour would not.
constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr std::uint32_t kWhite = 0x00FFFFFF;

}  // namespace

TFormSysSelect::TFormSysSelect(QWidget* parent) : QDialog(parent) {
    setObjectName("FormSysSelect");
    setWindowTitle(QString::fromUtf8("選択"));
    // No caption bar, a thin frame, always on top.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet("QDialog#FormSysSelect { background: black; border: 1px solid #808080; }");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setModal(true);

    const QFont font = DialogFont(16, true);
    // The dialog is the labels' Qt parent and deletes them; labels_ just keeps the pointers, so
    // they must not be deleted through it.
    for (int i = 0; i < kLabels; ++i) {
        auto* label = new ChoiceLabel(this);
        label->setObjectName(QString("Sel%1").arg(i + 1));
        label->setFont(font);
        label->move(kLabelLeft, kLabelTops[i]);
        label->setFixedHeight(kLabelHeight);
        SetLabelColor(*label, kSilver);
        const int number = i + 1;
        // The test skips recolouring all ten labels for every pixel the mouse moves within the
        // same one.
        label->onMove = [this, number] {
            if (CurrentChoice != number) Highlight(number);
        };
        // The result is the highlighted label: the move before the click set it.
        label->onClick = [this] { done(CurrentChoice); };
        labels_[static_cast<std::size_t>(i)] = label;
    }
    // The size with all ten lines in use: 213 + 16 for the last label, plus 10 below it, is 239.
    // FitToChoices replaces it.
    resize(191, 239);
}

void TFormSysSelect::HideChoices() {
    for (ChoiceLabel* label : labels_) label->hide();
}

void TFormSysSelect::ResetChoiceColors() {
    for (ChoiceLabel* label : labels_) SetLabelColor(*label, kSilver);
}

void TFormSysSelect::SetChoices(const StringList& choices) {
    QStringList shown;
    for (const std::string& choice : choices) shown << sjis::ToQString(choice);
    ShowChoices(choices, shown, nullptr);
}

void TFormSysSelect::SetChoices(const StringList& choices, const QStringList& shown, const QString& language) {
    const QFont font = LanguageFont(DialogFont(16, true), language);
    ShowChoices(choices, shown, &font);
}

// A choice keeps its place in the list as its number: an empty or "cl_" text leaves its label
// hidden and the later ones do not move up. With choices A, "", C the labels 1 and 3 show, and
// taking C gives 3. Choices past the tenth are ignored.
void TFormSysSelect::ShowChoices(const StringList& choices, const QStringList& shown, const QFont* font) {
    HideChoices();
    for (std::size_t i = 0; i < choices.size() && i < labels_.size(); ++i) {
        const std::string& text = choices[i];
        if (text.empty() || sjis::Contains(text, "cl_")) continue;
        ChoiceLabel* label = labels_[i];
        // Format and font are set on every call because the labels are reused: a plain-text
        // translation may have been in them before.
        label->setTextFormat(font ? Qt::PlainText : Qt::AutoText);
        label->setFont(font ? *font : DialogFont(16, true));
        label->setText(i < static_cast<std::size_t>(shown.size()) ? shown[static_cast<qsizetype>(i)] : QString());
        label->adjustSize();
        // adjustSize gives the label the width of its text; the height then goes back to 16 so
        // that the rows keep their spacing whatever the font.
        label->setFixedHeight(kLabelHeight);
        label->show();
        LastChoice = static_cast<std::int32_t>(i) + 1;
    }
    FitToChoices();
}

void TFormSysSelect::FitToChoices() {
    int width = 0;
    int height = 0;
    for (ChoiceLabel* label : labels_) {
        // isHidden asks about the label itself. isVisible would be false for every label while the
        // dialog is not yet on screen, and the window would shrink to its margins.
        if (label->isHidden()) continue;
        width = std::max(width, label->width());
        height = std::max(height, label->y() + label->height());
    }
    // With labels 1 to 3 showing, the lowest ends at 55 + 16 = 71 and the window is 81 high. The
    // 20 in the width is kLabelLeft on both sides.
    setFixedSize(width + 20, height + 10);
    CurrentChoice = 0;
}

// Any number outside 1..10 leaves all labels silver; the range test also keeps Label from indexing
// outside the array.
void TFormSysSelect::Highlight(int number) {
    ResetChoiceColors();
    CurrentChoice = number;
    if (number >= 1 && number <= kLabels) SetLabelColor(*Label(number), kWhite);
}

void TFormSysSelect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CurrentChoice = -1;
    ResetChoiceColors();
    activateWindow();
    setFocus();
    // Comes last so that a highlight set by the callback stays; one set before the showing is
    // cleared above.
    if (onShown) onShown();
}

void TFormSysSelect::HighlightFirst() {
    CurrentChoice = 0;
    StepHighlight(1);
}

// Moves one visible choice in the direction of delta's sign. From 1, with 2 hidden and LastChoice
// 3, a step forward tries 2 and lands on 3; the next one wraps to 1.
void TFormSysSelect::StepHighlight(int delta) {
    if (LastChoice < 1) return;
    // With nothing highlighted the start lies just outside the range, so the first step reaches 1
    // going forward or LastChoice going back.
    int next = CurrentChoice >= 1 && CurrentChoice <= LastChoice ? CurrentChoice : (delta > 0 ? 0 : LastChoice + 1);
    // Hidden labels (choices left out) are passed over.
    for (int tries = 0; tries < kLabels; ++tries) {
        next += delta > 0 ? 1 : -1;
        if (next > LastChoice) next = 1;
        if (next < 1) next = LastChoice;
        if (!Label(next)->isHidden()) {
            Highlight(next);
            return;
        }
    }
}

bool TFormSysSelect::TakeHighlighted() {
    if (CurrentChoice < 1 || CurrentChoice > LastChoice) return false;
    done(CurrentChoice);
    return true;
}

void TFormSysSelect::keyPressEvent(QKeyEvent* event) {
    // Keys act on release; Escape must not close the window (there is no
    // cancel key), nor Enter through a default button.
    event->accept();
}

void TFormSysSelect::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends repeated releases; dropping them makes one press count as one step or one
    // choice.
    if (event->isAutoRepeat()) return;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            int next = CurrentChoice + (event->key() == Qt::Key_Up ? -1 : 1);
            if (next > LastChoice) next = 1;
            if (next < 1) next = LastChoice;
            Highlight(next);
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (CurrentChoice >= 1 && CurrentChoice <= kLabels) done(CurrentChoice);
            break;
        default: break;
    }
}

void TFormSysSelect::mousePressEvent(QMouseEvent* event) {
    // Dragging the body moves the window, as a caption drag would.
    if (event->button() == Qt::LeftButton && windowHandle()) windowHandle()->startSystemMove();
}

void TFormSysSelect::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vr::ui
