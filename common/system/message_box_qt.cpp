#include "common/system/message_box_qt.h"

#include "common/platform/sjis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace vr {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return QMessageBox::Critical;
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::Warning: return QMessageBox::Warning;
        case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

bool ShowQtMessageBox(MessageKind kind, const std::string& sjisText) {
    QApplication::beep();  // the kind's system sound; it does not wait
    const bool confirm = kind == MessageKind::Confirmation;
    QMessageBox box(IconOf(kind), QString::fromUtf8(MessageCaption(kind)), sjis::ToQString(sjisText),
                    confirm ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Yes, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("vrMessageBox"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
    if (confirm) {
        box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        box.setEscapeButton(QMessageBox::No);
    }
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes && confirm;
}

void InstallQtMessageBoxes() { InstallMessageBoxShower(ShowQtMessageBox); }

}  // namespace vr
