/*
 * Builds child widgets that their Qt parent owns and deletes, and centres a window by its current
 * size, so the size must be set first.
 */
#include "updater/window_layout.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vr::updater {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& rect, int fontHeight, const char* utf8) {
    auto* label = new QLabel(QString::fromUtf8(utf8), parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    // Pixels rather than points keep the text in proportion to the fixed `rect` at any DPI.
    font.setPixelSize(fontHeight);
    label->setFont(font);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& rect, const char* utf8) {
    auto* button = new QPushButton(QString::fromUtf8(utf8), parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // Without a screen the window stays where it is.
    if (!screen) return;
    // The available area leaves out panels: 400x200 in 1920x1040 at (0,0) lands at (760,420).
    window->setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

}  // namespace vr::updater
