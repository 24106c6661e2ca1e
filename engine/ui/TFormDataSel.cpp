/*
 * Runs the save and load dialog: a list of slots, a preview of the chosen one and buttons to
 * delete, confirm or cancel. The caller sets SaveMode, the slot texts and the pictures, then calls
 * exec, which returns a slot number or kCancel. Pointing or the arrow keys choose a slot
 * (CurrentSlot), and a click or Enter arms it (Armed). Arming enables the confirm button, which
 * closes the dialog with the slot's number. Slot numbers and SlotUsed count from 1, while texts_,
 * GivenTexts and thumbnails_ count from 0.
 */
#include "engine/ui/TFormDataSel.h"

#include "common/platform/clock.h"
#include "common/platform/sjis.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

namespace vr::ui {

namespace {

constexpr int kLabelTops[TFormDataSel::kSlots] = {10, 32, 54, 77, 99, 121, 143, 166, 188, 210};
// The labels are 16 pixels high, not 12, so the 13-pixel glyphs are not cut.
constexpr int kLabelHeight = 16;
// Colours hold blue, green and red from the high byte to the low one, as a Windows COLORREF does:
// kRed is 0xFF in the lowest byte.
constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kLime = 0x0000FF00;
constexpr std::uint32_t kRed = 0x000000FF;
// "－" (full-width minus) marks the text of an empty slot.
constexpr const char* kEmptyMark = "\x81\x7C";
constexpr const char* kSaveHeading = "セーブ";
constexpr const char* kLoadHeading = "ロード";
// The preview, right of the slot list, which keeps its place.
constexpr int kListWidth = 420;
constexpr int kPreviewLeft = kListWidth;
constexpr int kPreviewTop = 10;
constexpr int kPreviewWidth = 160;
constexpr int kPreviewHeight = 120;
constexpr int kDialogWidth = kPreviewLeft + kPreviewWidth + 10;

// "year/month/day hour:minute:second caption": where the date ends.
std::size_t DateEnd(const std::string& text) {
    // "2024/1/5 9:3:7 Title" has its blanks at 8 and 14, so 14 is returned and the caption starts
    // at 15. Without a second blank the whole text counts as the date. Searching by bytes works in
    // Shift_JIS, where 0x20 is never the second byte of a character.
    const std::size_t first = text.find(' ');
    if (first == std::string::npos) return text.size();
    const std::size_t second = text.find(' ', first + 1);
    return second == std::string::npos ? text.size() : second;
}

QToolButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QString::fromUtf8(caption));
    button->setAutoRaise(true);
    button->setGeometry(x, 245, 100, 23);
    button->setFont(DialogFont(12, false));
    // Without focus the buttons leave the keys to the dialog's own keyReleaseEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        "QToolButton { color: white; background: #202020; border: 1px solid #606060; }"
        "QToolButton:disabled { color: #606060; }"
        "QToolButton:hover { background: #404040; }"
        "QToolButton[padHighlight=\"true\"] { border: 2px solid white; }");
    return button;
}

}  // namespace

TFormDataSel::TFormDataSel(QWidget* parent) : QDialog(parent) {
    setObjectName("FormDataSel");
    setWindowTitle(QString::fromUtf8("データ選択"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setFixedSize(kDialogWidth, 275);
    setFocusPolicy(Qt::StrongFocus);
    setModal(true);

    const QFont font = DialogFont(13, true);
    for (int i = 0; i < kSlots; ++i) {
        auto* label = new ChoiceLabel(this);
        label->setObjectName(QString("lData%1").arg(i + 1));
        label->setFont(font);
        label->setGeometry(10, kLabelTops[i], 400, kLabelHeight);
        SetLabelColor(*label, kSilver);
        const int number = i + 1;
        label->onMove = [this, number] { SlotMove(number); };
        label->onPress = [this, number](Qt::MouseButton button) { SlotMouseDown(number, button); };
        labels_[static_cast<std::size_t>(i)] = label;
    }
    // Which dialog this is, in the free space of the button row between
    // "データ削除" and "決定", in the slots' font: white, as a highlighted slot.
    lMode_ = new QLabel(this);
    lMode_->setObjectName("lMode");
    lMode_->setGeometry(110, 245, 101, 23);
    lMode_->setAlignment(Qt::AlignCenter);
    lMode_->setFont(font);
    lMode_->setStyleSheet("QLabel { color: white; background: transparent; }");
    sbDelete_ = MakeButton(this, "sbDelete", "データ削除", 10);
    sbApply_ = MakeButton(this, "sbApply", "決定", 211);
    sbCancel_ = MakeButton(this, "sbCancel", "キャンセル", 315);
    sbApply_->setEnabled(false);
    lPreview_ = new QLabel(this);
    lPreview_->setObjectName("lPreview");
    lPreview_->setGeometry(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight);
    lPreview_->setStyleSheet("QLabel { background: #101010; }");
    lPreviewDate_ = new QLabel(this);
    lPreviewDate_->setObjectName("lPreviewDate");
    lPreviewDate_->setGeometry(kPreviewLeft, kPreviewTop + kPreviewHeight + 6, kPreviewWidth, kLabelHeight);
    lPreviewCaption_ = new QLabel(this);
    lPreviewCaption_->setObjectName("lPreviewCaption");
    lPreviewCaption_->setGeometry(kPreviewLeft, kPreviewTop + kPreviewHeight + 8 + kLabelHeight, kPreviewWidth,
                                  4 * kLabelHeight);
    lPreviewCaption_->setWordWrap(true);
    lPreviewCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* text : {lPreviewDate_, lPreviewCaption_}) {
        text->setFont(DialogFont(12, false));
        text->setStyleSheet("QLabel { color: silver; background: transparent; }");
    }
    connect(sbApply_, &QToolButton::clicked, this, [this] { done(CurrentSlot); });
    connect(sbCancel_, &QToolButton::clicked, this, [this] { done(kCancel); });
    connect(sbDelete_, &QToolButton::clicked, this, [this] { DeleteClick(); });
}

int TFormDataSel::exec() {
    // Qt's own codes share the range: Rejected is 0 and becomes kCancel, but Accepted is 1 and
    // would read as slot 1, so the dialog must close through done with a slot number or kCancel.
    const int result = QDialog::exec();
    // Only the buttons give a slot; anything else is a cancel.
    return (result >= 1 && result <= kSlots) ? result : kCancel;
}

// `number` must be from 1 to kSlots; it is not checked here. SlotUsed is left alone, so a caller
// that changes whether the slot is used sets it itself.
void TFormDataSel::SetSlot(int number, const std::string& text, std::uint32_t color) {
    texts_[static_cast<std::size_t>(number - 1)] = text;
    Label(number)->setText(sjis::ToQString(text));
    SetColor(number, color);
}

void TFormDataSel::SetColor(int number, std::uint32_t color) { SetLabelColor(*Label(number), color); }

void TFormDataSel::SetSlotTexts(const StringList& texts) {
    for (std::size_t i = 0; i < texts.size() && i < kSlots; ++i) {
        // An empty text means no change: the row keeps its text and its SlotUsed.
        if (texts[i].empty()) continue;
        const int number = static_cast<int>(i) + 1;
        texts_[i] = texts[i];
        Label(number)->setText(sjis::ToQString(texts[i]));
        SlotUsed[static_cast<std::size_t>(number)] = sjis::Contains(texts[i], kEmptyMark) ? 0 : 1;
    }
    // Kept as the state to go back to when a slot armed for saving is disarmed.
    GivenTexts = texts;
    ShowPreview();
}

void TFormDataSel::SetThumbnails(const std::array<QImage, kSlots>& pictures) {
    thumbnails_ = pictures;
    ShowPreview();
}

QString TFormDataSel::PreviewDate() const { return lPreviewDate_->text(); }
QString TFormDataSel::PreviewCaption() const { return lPreviewCaption_->text(); }

void TFormDataSel::ShowPreview() {
    const int n = CurrentSlot;
    // SlotUsed alone does not tell: arming an empty slot for saving sets it to 1, and disarming
    // brings back the text but not the flag. So the empty mark in the text counts too.
    const bool used =
        n >= 1 && n <= kSlots && SlotUsed[static_cast<std::size_t>(n)] == 1 && !sjis::Contains(SlotText(n), kEmptyMark);
    if (!used) {
        previewPicture_ = QImage();
        lPreview_->clear();
        lPreviewDate_->clear();
        lPreviewCaption_->clear();
        return;
    }
    // An armed slot in save mode shows the save about to be made.
    previewPicture_ = (SaveMode == 1 && Armed == 1) ? NewSaveThumbnail : thumbnails_[static_cast<std::size_t>(n - 1)];
    if (previewPicture_.isNull()) {
        lPreview_->clear();
    } else {
        lPreview_->setPixmap(QPixmap::fromImage(previewPicture_));
    }
    const std::string& text = SlotText(n);
    const std::size_t end = DateEnd(text);
    lPreviewDate_->setText(sjis::ToQString(text.substr(0, end)));
    lPreviewCaption_->setText(sjis::ToQString(end < text.size() ? text.substr(end + 1) : std::string()));
}

void TFormDataSel::GetSlotTexts(StringList& texts) const {
    texts.clear();
    // These are the texts on show: an armed save slot has its new text, a deleted one
    // EmptySlotText.
    texts.insert(texts.end(), texts_.begin(), texts_.end());
}

std::string TFormDataSel::MakeSaveText() const {
    // Local time of the wall clock in use (virtual in headless play).
    const QDateTime now = QDateTime::fromSecsSinceEpoch(Clock().WallSeconds());
    const QDate d = now.date();
    const QTime t = now.time();
    // Numbers are not padded with zeros, and the blanks matter: DateEnd splits the text at the
    // second one.
    const std::string stamp = std::to_string(d.year()) + "/" + std::to_string(d.month()) + "/" +
                              std::to_string(d.day()) + " " + std::to_string(t.hour()) + ":" +
                              std::to_string(t.minute()) + ":" + std::to_string(t.second()) + " ";
    return stamp + SaveCaption;
}

void TFormDataSel::ClearSlot(int number) {
    if (number < 1 || number > kSlots) return;
    SetSlot(number, EmptySlotText, kRed);
    // Replaces the remembered text as well, or a later disarm would bring the deleted one back.
    if (CurrentSlot >= 1 && CurrentSlot <= static_cast<std::int32_t>(GivenTexts.size()))
        GivenTexts[static_cast<std::size_t>(CurrentSlot - 1)] = EmptySlotText;
}

// Clears the highlight of every slot, so callers colour the chosen one afterwards. Armed must be
// up to date before the call, since the delete button can come on only for an armed slot in save
// mode.
void TFormDataSel::ResetSlotColors() {
    for (int n = 1; n <= kSlots; ++n) SetColor(n, kSilver);
    sbDelete_->setEnabled(SaveMode == 1 && Armed == 1 && !sbDelete_->isEnabled());
}

void TFormDataSel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    lMode_->setText(QString::fromUtf8(SaveMode == 1 ? kSaveHeading : kLoadHeading));
    // -1 is no slot: the preview stays empty until one is chosen.
    CurrentSlot = -1;
    Armed = 0;
    ResetSlotColors();
    sbDelete_->setEnabled(false);
    sbApply_->setEnabled(false);
    ShowPreview();
    ShowPadButton(0);
    activateWindow();
    setFocus();
    if (onShown) onShown();
}

void TFormDataSel::SlotMove(int number) {
    // An armed slot stays chosen while the pointer passes over others.
    if (Armed != 0 || CurrentSlot == number) return;
    ResetSlotColors();
    CurrentSlot = number;
    SetColor(number, kWhite);
    ShowPreview();
}

// Arms or disarms a slot. A button other than the left one disarms the armed slot; a button other
// than the right one arms a slot when none is armed. In save mode arming writes the new date and
// caption into the row at once, and disarming puts the text from GivenTexts back.
void TFormDataSel::SlotMouseDown(int number, Qt::MouseButton button) {
    if (button != Qt::LeftButton && Armed == 1 && CurrentSlot == number) {
        Armed = 0;
        if (SaveMode == 1 && static_cast<std::size_t>(number - 1) < GivenTexts.size())
            SetSlot(number, GivenTexts[static_cast<std::size_t>(number - 1)], kSilver);
        ResetSlotColors();
    } else if (button != Qt::RightButton && Armed == 0) {
        if (SaveMode == 1) {
            SlotUsed[static_cast<std::size_t>(number)] = 1;
            SetSlot(number, MakeSaveText(), kSilver);
        } else if (SlotUsed[static_cast<std::size_t>(number)] != 1) {
            return;  // an empty slot cannot be loaded
        }
        Armed = 1;
        CurrentSlot = number;
        ResetSlotColors();
        SetColor(number, kLime);
    } else {
        return;  // another slot while one is armed: no reaction
    }
    sbApply_->setEnabled(Armed == 1);
    ShowPreview();
}

void TFormDataSel::SlotKeyAction(bool confirm) {
    if (CurrentSlot < 1 || CurrentSlot > kSlots) return;
    // Keys go through the mouse code, so both follow the same rules.
    SlotMouseDown(CurrentSlot, confirm ? Qt::LeftButton : Qt::RightButton);
}

// Works on the armed slot only and disarms it. The row stays red until the colours are next reset,
// for example when the pointer moves to another slot.
void TFormDataSel::DeleteClick() {
    if (Armed != 1 || CurrentSlot < 1 || CurrentSlot > kSlots) return;
    if (SlotUsed[static_cast<std::size_t>(CurrentSlot)] != 0) {
        SlotUsed[static_cast<std::size_t>(CurrentSlot)] = 0;
        ClearSlot(CurrentSlot);
    }
    Armed = 0;
    ShowPreview();
}

void TFormDataSel::StepSlot(int delta) {
    // From -1 a step down gives 0 and a step up gives -2, so both start at the last slot.
    int next = CurrentSlot + delta;
    if (next > kSlots) next = 1;
    if (next < 1) next = kSlots;
    ResetSlotColors();
    CurrentSlot = next;
    SetColor(next, kWhite);
    ShowPreview();
}

void TFormDataSel::keyPressEvent(QKeyEvent* event) {
    // Keys act on release; Escape disarms instead of closing.
    event->accept();
}

void TFormDataSel::keyReleaseEvent(QKeyEvent* event) {
    // Qt sends repeated releases while a key is held; skipping them makes one press one step.
    if (event->isAutoRepeat()) return;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down: {
            if (Armed) break;
            StepSlot(event->key() == Qt::Key_Up ? -1 : 1);
            break;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter just arms: while a slot is armed it does nothing, so a second press does not
            // confirm.
            if (!Armed) SlotKeyAction(true);
            break;
        case Qt::Key_Escape:
            if (Armed) SlotKeyAction(false);
            break;
        default: break;
    }
}

}  // namespace vr::ui
