#include "common/system/message_box_qt.h"

#include "common/platform/sjis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>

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

// Room a title bar takes beside its text: the window's icon and buttons.
constexpr int kTitleBarChrome = 140;

// The title bar shows the caption with the program's name after it, as Qt
// titles a window; a box whose text is short would be narrower than that
// and the window manager would elide it. The box's layout gets a spacer as
// wide as the whole title.
void FitTitle(QMessageBox& box) {
    const QString name = QGuiApplication::applicationDisplayName();
    const QString title = name.isEmpty() ? box.windowTitle() : box.windowTitle() + QStringLiteral(" — ") + name;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const int width = QFontMetrics(QApplication::font("QWidget")).horizontalAdvance(title) + kTitleBarChrome;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
    FitTitle(box);
    return box.exec() == QMessageBox::Yes && confirm;
}

void InstallQtMessageBoxes() { InstallMessageBoxShower(ShowQtMessageBox); }

}  // namespace vr
