// TVrSystem's services on desktop windows: the folder dialog, centring a
// window over another, the screen's usable area. They are the component's
// only code on Qt Widgets and build into vr_system_widgets, so that what
// needs no window library does not link one.

#include "TVrSystem.h"

#include "common/platform/sjis.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vr {

namespace {

constexpr const char* kSelectFolderTitle = "フォルダを選んで下さい";

}  // namespace

std::string TVrSystem::SelectFolder(QWidget* owner, const char* title) const {
    QFileDialog dialog(owner, title && *title ? sjis::ToQString(title) : QString::fromUtf8(kSelectFolderTitle));
    dialog.setObjectName(QStringLiteral("SelectFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    std::string folder = dialog.selectedFiles().front().toStdString();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return CheckPathString(folder.c_str());
}

void TVrSystem::CenterWndPosByParent(const QWidget* parent, QWidget* form) const {
    if (parent == nullptr || form == nullptr) return;
    const QRect outer = parent->frameGeometry();
    const QRect own = form->frameGeometry();
    form->move(outer.left() + (outer.width() - own.width()) / 2, outer.top() + (outer.height() - own.height()) / 2);
}

bool TVrSystem::GetDesktopSize(tagRECT& rect) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return false;
    const QRect area = screen->availableGeometry();
    rect = {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return true;
}

}  // namespace vr
