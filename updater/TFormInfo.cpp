/*
 * Builds the small fixed-size progress dialog and keeps its two pieces of state, the step position
 * and the stop request. Steps are counted apart from the bar, which catches up when ShowProgress
 * is called. A stop is merely recorded here; the copying code has to poll StopRequested and end
 * the work itself.
 */
#include "updater/TFormInfo.h"

#include "updater/updater_texts.h"
#include "updater/window_layout.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace vr::updater {

namespace {

// Rectangles are in client coordinates: the stop button ends at 64 + 23 = 87, inside the height of
// 90.
constexpr QSize kClientSize{395, 90};
constexpr QRect kMessageRect{22, 10, 350, 15};
constexpr int kMessageFontHeight = 15;
constexpr QRect kBarRect{17, 45, 360, 16};
constexpr int kInitialMaximum = 100;
// Below the bar, inside the window's own height.
constexpr QRect kStopRect{160, 64, 75, 23};

}  // namespace

TFormInfo::TFormInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormInfo"));
    setWindowTitle(QString::fromUtf8(kInfoCaption));
    setFixedSize(kClientSize);

    lblCopyMsg = MakeLabel(this, QStringLiteral("lblCopyMsg"), kMessageRect, kMessageFontHeight, kInitialCopyMessage);
    pbCopyFiles = new QProgressBar(this);
    pbCopyFiles->setObjectName(QStringLiteral("pbCopyFiles"));
    pbCopyFiles->setGeometry(kBarRect);
    pbCopyFiles->setRange(0, kInitialMaximum);
    pbCopyFiles->setValue(0);
    btnStop = MakeButton(this, QStringLiteral("btnStop"), kStopRect, kStopCaption);
    connect(btnStop, &QPushButton::clicked, this, &TFormInfo::RequestStop);
    CenterOnScreen(this);
}

void TFormInfo::InitProgress(int count) {
    pbCopyFiles->setRange(0, count);
    pbCopyFiles->setValue(0);
    position_ = 0;
}

// Turning the event loop here can deliver a click on the stop button, so StopRequested may have
// changed by the time this returns.
void TFormInfo::SetCopyMessage(const char* utf8) {
    lblCopyMsg->setText(QString::fromUtf8(utf8));
    lblCopyMsg->repaint();
    QCoreApplication::processEvents();
}

// With a maximum of 3, position 2 moves to 3, and a further step stays at 3.
void TFormInfo::StepProgress() {
    const int next = position_ + 1;
    position_ = next < pbCopyFiles->maximum() ? next : pbCopyFiles->maximum();
}

void TFormInfo::ShowProgress() {
    if (pbCopyFiles->value() != position_) pbCopyFiles->setValue(position_);
}

// Needed before each new copy: a stop from an earlier one leaves both the flag and the disabled
// button behind.
void TFormInfo::ClearStop() {
    stopRequested_ = false;
    btnStop->setEnabled(true);
}

// The base reject is deliberately not called, as it would hide the dialog while files are still
// being copied.
void TFormInfo::reject() { RequestStop(); }

void TFormInfo::RequestStop() {
    stopRequested_ = true;
    btnStop->setEnabled(false);
}

}  // namespace vr::updater
