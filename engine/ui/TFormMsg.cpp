/*
 * Runs a frameless message window whose child labels show either dialogue or a list of choices,
 * with FSelectMode deciding which. Text comes in through ShowMsgText or ShowShownText, and both
 * end in ShowLines, which fills the labels and resets the highlight. Mouse, wheel and key events
 * go out through the owner's callbacks, a label click as a pick in select mode and as an advance
 * otherwise. FSelectMode must be set before text is given, since ShowLines reads it for colours,
 * layout and the prompt. Labels filled earlier stay visible until HideMsgText, because ShowLines
 * hides none.
 */
#include "engine/ui/TFormMsg.h"

#include "common/platform/sjis.h"
#include "engine/images/bitmap_region.h"
#include "engine/ui/battle_resources.h"
#include "engine/ui/hp_marks.h"
#include "engine/ui/msg_window_pictures.h"
#include "engine/ui/window_placement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

#include <strings.h>

namespace vr::ui {

namespace {

// In select mode white marks the highlighted choice and silver the others; ShowLines colours
// dialogue white throughout.
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kSilver = 0x00C0C0C0;
constexpr const char* kNoSpeaker = "non";

// Msg1 to Msg5: left, top, width (all 16 high).
struct LabelPlace {
    int left, top, width;
};
// Msg1's entry serves the constructor and the click point's name; ShowLines puts Msg1 at one of
// the two places below instead.
constexpr LabelPlace kLabelPlaces[TFormMsg::kLabels] = {
    {10, 10, 400}, {20, 35, 580}, {20, 57, 580}, {20, 79, 580}, {20, 100, 580},
};
constexpr int kLabelHeight = 16;
// Msg1 holds the speaker in text mode, the first choice in select mode.
constexpr LabelPlace kSpeakerPlace = {10, 10, 200};
constexpr LabelPlace kFirstChoicePlace = {20, 10, 580};
constexpr QPoint kPromptAt{610, 103};
// The key colour of the HP marks' pictures.
constexpr QRgb kMarkKey = 0xFF000000u | kHPMarkKey;

// `picture` with its key colour see-through.
QPixmap KeyedPixmap(const QImage& picture) {
    // With 32 bits a pixel, a scan line can be read and written as an array of QRgb.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x) {
            // Alpha is forced to opaque before comparing, so a pixel matches by its colour alone;
            // 0 makes it fully transparent.
            if ((row[x] | 0xFF000000u) == kMarkKey) row[x] = 0;
        }
    }
    return QPixmap::fromImage(keyed);
}

// Compares the whole line without regard to case: "NON" means no speaker, while an empty line does
// not.
bool IsNoSpeaker(const std::string& line) { return strcasecmp(line.c_str(), kNoSpeaker) == 0; }

// ShowLines lays Msg1 out by these places while the class publishes the widths; changing just one
// of a pair stops the build.
static_assert(kSpeakerPlace.width == TFormMsg::kSpeakerWidth && kFirstChoicePlace.width == TFormMsg::kLineWidth);

}  // namespace

// The window's "ＭＳ ゴシック", then the fixed-pitch IPA Gothic in its place.
QFont TFormMsg::LabelFont() {
    QFont font;
    font.setFamilies({QString::fromUtf8("ＭＳ ゴシック"), "IPAGothic"});
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

TFormMsg::TFormMsg(QWidget* owner, std::function<std::uint32_t()> now, bool realTimer)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      now_(std::move(now)),
      realTimer_(realTimer) {
    setObjectName("FormMsg");
    setWindowTitle(QString::fromUtf8("セリフ"));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Wayland has no window shapes for the eye: the parts outside the shape
    // are painted fully transparent instead (the mask still takes the input).
    if (QGuiApplication::platformName().startsWith("wayland")) setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Moves also arrive with no button held, which lets mouseMoveEvent end a drag whose release
    // was not seen.
    setMouseTracking(true);

    const QFont font = LabelFont();
    for (int i = 0; i < kLabels; ++i) {
        auto* label = new ChoiceLabel(this);
        label->setObjectName(QString("Msg%1").arg(i + 1));
        label->setFont(font);
        const LabelPlace& p = kLabelPlaces[i];
        label->setGeometry(p.left, p.top, p.width, kLabelHeight);
        ui::SetLabelColor(*label, kWhite);
        label->setAutoFillBackground(false);
        label->hide();
        // A copy for the lambdas to capture by value, as they run long after the loop variable is
        // gone.
        const int number = i + 1;
        label->onMove = [this, number] {
            // Recolours the labels only when the pointer reaches another line, not on each move
            // within the same one.
            if (FSelectMode && FCurLine != number) Highlight(number);
        };
        label->onClick = [this, number] { LabelClicked(number); };
        labels_[static_cast<std::size_t>(i)] = label;
    }
    clickPrompt_ = new QLabel(this);
    clickPrompt_->setObjectName("ClickPrompt");
    clickPrompt_->setPixmap(QPixmap::fromImage(ClickPromptMark()));
    clickPrompt_->setAttribute(Qt::WA_TransparentForMouseEvents);
    clickPrompt_->move(kPromptAt);
    clickPrompt_->adjustSize();
    clickPrompt_->hide();

    // Stacked 2, 3, ..., 7 with mark 1 on top: later children lie over
    // earlier ones. Their pictures come with the first use (HPMark): most
    // games never show them.
    for (int number : {2, 3, 4, 5, 6, 7, 1}) {
        auto* mark = new QLabel(this);
        mark->setObjectName(QString("imgHP%1").arg(number));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        mark->move(kHPMarkLeft[number - 1], kHPMarkTop);
        mark->hide();
        // Stored by number, not by order of creation: mark 1 is made last but sits at index 0.
        hpMarks_[static_cast<std::size_t>(number - 1)] = mark;
    }

    msgPrompt_.setInterval(kPromptBlinkMs);
    // isHidden tells the label's own state, where isVisible would also be false whenever the
    // window is hidden, so the toggle does not depend on the window.
    connect(&msgPrompt_, &QTimer::timeout, this, [this] { clickPrompt_->setVisible(clickPrompt_->isHidden()); });

    // The default panel must be in place first: with two null images, SetPictures falls back to it
    // for the background.
    imgBack_ = DefaultMsgBack();
    SetPictures(QImage(), QImage());
}

// A null panel keeps the panel already held, while a null window picture drops the previous one
// and uses the panel.
void TFormMsg::SetPictures(const QImage& panel, const QImage& window) {
    if (!panel.isNull()) imgBack_ = panel;
    FBackBitmap = window;
    if (FBackBitmap.isNull()) FBackBitmap = imgBack_;
    setFixedSize(FBackBitmap.size());
    ApplyShape();
    update();
}

// Must follow a change of FBackBitmap. The mask also serves paintEvent, which clips to it when the
// background is translucent.
void TFormMsg::ApplyShape() {
    const QRegion shape = CreateBmpRgnEx(FBackBitmap);
    // A picture all of its key colour has no shape; the window then keeps
    // its rectangle rather than vanish.
    if (shape.isEmpty()) {
        clearMask();
    } else {
        setMask(shape);
    }
}

QLabel* TFormMsg::Label(int number) const {
    if (number < 1 || number > kLabels) return nullptr;
    return labels_[static_cast<std::size_t>(number - 1)];
}

void TFormMsg::SetLabelColor(std::uint32_t color) {
    // The ui:: is needed: inside the class, the member of the same name hides the free function.
    for (ChoiceLabel* label : labels_) ui::SetLabelColor(*label, color);
}

// Silvers the five labels, then whitens one. A number without a label, such as 0, is still stored
// and leaves them all silver.
void TFormMsg::Highlight(int line) {
    FCurLine = line;
    SetLabelColor(kSilver);
    if (QLabel* label = Label(line)) ui::SetLabelColor(*label, kWhite);
}

void TFormMsg::SetHighlight(int line) {
    if (FSelectMode && line >= 1 && line <= FLineCount) Highlight(line);
}

// Only the sign of delta counts, so a step is one line. With 3 lines, forward from 3 gives 4,
// which wraps to 1; back from 1 gives 0, which wraps to 3. With nothing highlighted, a forward
// step takes the first line and a backward one the last.
void TFormMsg::StepHighlight(int delta) {
    if (!FSelectMode || FLineCount < 1) return;
    if (FCurLine < 1) {
        Highlight(delta > 0 ? 1 : FLineCount);
        return;
    }
    const std::int32_t next = FCurLine + (delta > 0 ? 1 : -1);
    Highlight(next < 1 ? FLineCount : next > FLineCount ? 1 : next);
}

void TFormMsg::ShowMsgText(const StringList& lines) {
    QStringList shown;
    for (const std::string& line : lines) shown << sjis::ToQString(line);
    ShowLines(shown, !lines.empty() && !IsNoSpeaker(lines[0]), {}, false);
}

void TFormMsg::ShowShownText(const QStringList& lines, const std::vector<QFont>& fonts) {
    ShowLines(lines, !lines.isEmpty() && !lines[0].isEmpty(), fonts, true);
}

// Line i goes to label i + 1, and empty lines after the first are passed over without closing the
// gap. FLineCount is thus the highest label filled, not a count: "A", "b", "", "d" fills Msg1,
// Msg2 and Msg4 and leaves it at 4.
void TFormMsg::ShowLines(const QStringList& lines, bool speaker, const std::vector<QFont>& fonts, bool plain) {
    auto dress = [&](QLabel& label, qsizetype line) {
        // Format and font are set again for each line because both kinds of text share the labels.
        // Plain text shows markup characters as they are; AutoText lets Qt interpret them.
        label.setTextFormat(plain ? Qt::PlainText : Qt::AutoText);
        const auto i = static_cast<std::size_t>(line);
        label.setFont(i < fonts.size() ? fonts[i] : LabelFont());
    };
    SetLabelColor(FSelectMode ? kSilver : kWhite);
    if (speaker) {
        const LabelPlace& p = FSelectMode ? kFirstChoicePlace : kSpeakerPlace;
        if (FSelectMode) FLineCount = 1;
        QLabel* msg1 = Label(1);
        msg1->setGeometry(p.left, p.top, p.width, kLabelHeight);
        dress(*msg1, 0);
        msg1->setText(lines[0]);
        msg1->show();
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) continue;
        QLabel* label = Label(static_cast<int>(i) + 1);
        // A sixth line or later has no label and is dropped.
        if (!label) continue;
        dress(*label, i);
        label->setText(lines[i]);
        label->show();
        FLineCount = static_cast<std::int32_t>(i) + 1;
    }
    // New choices start with none highlighted, matching the silver set above, so Enter picks
    // nothing until a line is highlighted.
    FCurLine = 0;
    // Showing the window runs showEvent, which starts the prompt, so select mode has to stop it
    // after this call, not before.
    if (isHidden()) show();
    if (FSelectMode) {
        StopPrompt();
        clickPrompt_->hide();
    }
}

// Clears the text from view but leaves the window open, and the labels keep their strings.
void TFormMsg::HideMsgText() {
    StopPrompt();
    for (ChoiceLabel* label : labels_) label->hide();
    clickPrompt_->hide();
}

void TFormMsg::ShowPointName(const std::string& name) {
    QLabel* msg1 = Label(1);
    // ShowLines may have left Msg1 with another width, format or font, so all three are set again
    // before the name goes in.
    msg1->setGeometry(kLabelPlaces[0].left, kLabelPlaces[0].top, kLabelPlaces[0].width, kLabelHeight);
    msg1->setTextFormat(Qt::AutoText);
    msg1->setFont(LabelFont());
    msg1->setText(sjis::ToQString(name));
    msg1->show();
    show();
}

void TFormMsg::ShowPointText(const QString& name, const QFont& font) {
    QLabel* msg1 = Label(1);
    msg1->setGeometry(kLabelPlaces[0].left, kLabelPlaces[0].top, kLabelPlaces[0].width, kLabelHeight);
    msg1->setTextFormat(Qt::PlainText);
    msg1->setFont(font);
    msg1->setText(name);
    msg1->show();
    show();
}

void TFormMsg::HidePointName() { Label(1)->hide(); }

QLabel* TFormMsg::HPMark(int number) const {
    if (number < 1 || number > kHPMarks) return nullptr;
    // The first valid request loads all seven pictures, even when it comes from a call that hides
    // marks. The labels were made without pictures, hence adjustSize.
    if (!hpPictures_) {
        for (int n = 1; n <= kHPMarks; ++n) {
            QLabel* mark = hpMarks_[static_cast<std::size_t>(n - 1)];
            mark->setPixmap(KeyedPixmap(HPMarkPicture(n)));
            mark->adjustSize();
        }
        hpPictures_ = true;
    }
    return hpMarks_[static_cast<std::size_t>(number - 1)];
}

void TFormMsg::ShowHPImages(std::int32_t n) {
    const std::int32_t marks = std::clamp(n, 0, kHPMarks);
    for (int i = 1; i <= marks; ++i) HPMark(i)->show();
    // Marks above n stay: FHPCount keeps counting them, so a later lower
    // SetHPImages hides them all and the gauge never shows a gap.
    FHPCount = std::max(FHPCount, marks);
}

void TFormMsg::SetHPImages(std::int32_t n) {
    const std::int32_t marks = std::clamp(n, 0, kHPMarks);
    // For n = 2 this hides marks 7 down to 3; the next loop then shows 1 and 2.
    for (int i = kHPMarks; i > marks; --i) HPMark(i)->hide();
    for (int i = 1; i <= marks; ++i) HPMark(i)->show();
    FHPCount = marks;
}

void TFormMsg::HideHPImages() { SetHPImages(0); }

// Label texts, FCurLine and FLineCount are left as they are; with select mode off, a label click
// now advances.
void TFormMsg::ResetMsgState() {
    FTextShown = false;
    FSelectMode = false;
    StopPrompt();
    clickPrompt_->hide();
}

void TFormMsg::StartPrompt() {
    blinking_ = true;
    // BlinkPrompt measures its phases from this moment; without a clock it does nothing, so 0
    // serves.
    blinkStart_ = now_ ? now_() : 0;
    if (realTimer_) msgPrompt_.start();
}

void TFormMsg::StopPrompt() {
    blinking_ = false;
    msgPrompt_.stop();
}

void TFormMsg::BlinkPrompt() {
    // On virtual time only: the Qt timer blinks it on real time.
    if (!blinking_ || realTimer_ || !now_) return;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x100 is
    // 512 ms.
    const std::uint32_t elapsed = now_() - blinkStart_;
    // Even periods are off and odd ones on: 999 ms gives 0, hidden; 1000 gives 1, shown; 2500
    // gives 2, hidden.
    clickPrompt_->setVisible((elapsed / kPromptBlinkMs) % 2 == 1);
}

void TFormMsg::LabelClicked(int number) {
    if (FSelectMode) {
        if (onSelect) onSelect(number);
    } else if (onAdvance) {
        onAdvance();
    }
}

// Shared by Enter and the controller; with FCurLine at 0 it does nothing.
void TFormMsg::SelectCurrentLine() {
    if (FCurLine >= 1 && FCurLine <= kLabels) LabelClicked(FCurLine);
}

void TFormMsg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        // Source mode replaces pixels along with their alpha. Under the default blending, filling
        // with transparent would change nothing.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        if (!mask().isEmpty()) painter.setClipRegion(mask());
    }
    if (FBackBitmap.isNull()) {
        painter.fillRect(rect(), Qt::black);
    } else {
        painter.drawImage(0, 0, FBackBitmap);
    }
}

void TFormMsg::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Hidden first, so the blink begins with its off phase on either clock.
    clickPrompt_->hide();
    StartPrompt();
    // Shown, the window takes the keyboard, as the one the player reads.
    activateWindow();
    setFocus();
}

// Enter, F1, F2 and the arrows act on release; a press is merely offered to the owner's shortcut.
void TFormMsg::keyPressEvent(QKeyEvent* event) {
    if (onShortcutKey) onShortcutKey(*event);
    QWidget::keyPressEvent(event);
}

void TFormMsg::keyReleaseEvent(QKeyEvent* event) {
    if (onShortcutKey && onShortcutKey(*event)) return;
    // A held key can send repeated releases; dropping them makes a held Enter advance once. The
    // shortcut callback above still sees the repeats.
    if (event->isAutoRepeat()) return;
    const int key = event->key();
    if (onComfortKey && onComfortKey(key)) return;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (FSelectMode) {
        if (key == Qt::Key_Up) {
            // Both 0 (none highlighted) and 1 lead up to the last line; Down from 0 gives the
            // first.
            const std::int32_t up = FCurLine - 1;
            Highlight(up < 1 ? FLineCount : up);
        } else if (key == Qt::Key_Down) {
            const std::int32_t down = FCurLine + 1;
            Highlight(down > FLineCount ? 1 : down);
        } else if (enter) {
            SelectCurrentLine();
        }
        // While choices are up, Enter never advances and F1 and F2 do nothing.
        return;
    }
    if (enter) {
        if (onAdvance) onAdvance();
    } else if (key == Qt::Key_F1) {
        if (onSkipStart) onSkipStart();
    } else if (key == Qt::Key_F2) {
        if (onSkipStop) onSkipStop();
    }
}

void TFormMsg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (event->modifiers() & Qt::ShiftModifier) {
        // Shift and the left button move the window. Where a program cannot
        // place its windows (Wayland) the compositor moves it as by its
        // caption, from this press (it takes a move only with the press that
        // starts it). Elsewhere the window follows the pointer itself: a
        // window manager's move may miss the button's release (openbox then
        // goes on moving until the next click), while this window holds the
        // pointer and sees the release.
        if (!WindowsCanBePlaced()) {
            if (windowHandle()) windowHandle()->startSystemMove();
            return;
        }
        dragging_ = true;
        // The grabbed point within the window; mouseMoveEvent subtracts it from the pointer's
        // screen position.
        dragOffset_ = event->position();
        return;
    }
    // In select mode a click on the window itself does nothing, as a choice is picked through its
    // label.
    if (!FSelectMode && onAdvance) onAdvance();
}

void TFormMsg::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    if (event->buttons() & Qt::LeftButton) {
        // Keeps the grabbed point under the pointer: offset (30, 10) and pointer (530, 410) put
        // the window at (500, 400).
        move((event->globalPosition() - dragOffset_).toPoint());
    } else {
        dragging_ = false;
    }
}

void TFormMsg::wheelEvent(QWheelEvent* event) {
    // A standard step is 120, and the division truncates towards zero: 240 gives 2, -120 gives -1,
    // and 60 gives 0, which makes no call.
    const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0 && onWheel) onWheel(notches);
    event->accept();
}

void TFormMsg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace vr::ui
