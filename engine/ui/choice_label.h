#pragma once
// A label of the choice window and the save/load dialog: reports the mouse
// moving over it and the buttons pressed and clicked on it.

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace vr::ui {

class ChoiceLabel : public QLabel {
public:
    explicit ChoiceLabel(QWidget* parent) : QLabel(parent) { setMouseTracking(true); }

    std::function<void()> onMove;
    std::function<void(Qt::MouseButton)> onPress;
    std::function<void()> onClick;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        if (onMove) onMove();
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (onPress) onPress(event->button());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A click is a press and a release inside the label.
        if (onClick && rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton) onClick();
        event->accept();
    }
};

// A label's colour (0x00BBGGRR) as its text colour on black.
void SetLabelColor(QLabel& label, std::uint32_t color);

// The dialogs' Windows face as a Qt font of `pixels` height.
QFont DialogFont(int pixels, bool bold);

}  // namespace vr::ui
