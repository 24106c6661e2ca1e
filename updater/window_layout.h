#pragma once
// Controls placed at fixed pixel positions, as the updater's windows lay
// them out.

#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vr::updater {

// A centred label of `fontHeight` pixels showing `utf8`.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& rect, int fontHeight, const char* utf8);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& rect, const char* utf8);
// Moves a window to the middle of its screen.
void CenterOnScreen(QWidget* window);

}  // namespace vr::updater
