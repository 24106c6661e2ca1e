// The text comforts' items in the "ツール(&T)" menu of the menu bar and of
// the pop-up menu: the text speed, auto-advance and its speed, skipping read
// text only, the backlog and the text hook. Object names follow the other
// menus: "mnu" + name in the menu bar, "pmnu" + name in the pop-up menu.

#include "engine/ui/TFormMain.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <functional>

namespace vr::ui {

namespace {

struct SpeedItem {
    const char* name;
    const char* caption;
    std::int32_t msPerChar;
};

constexpr SpeedItem kTextSpeeds[] = {
    {"TextSpeedInstant", "瞬時(&I)", kTextSpeedInstant},
    {"TextSpeedFast", "速い(&F)", kTextSpeedFast},
    {"TextSpeedNormal", "普通(&N)", kTextSpeedNormal},
    {"TextSpeedSlow", "遅い(&S)", kTextSpeedSlow},
};

constexpr SpeedItem kAutoSpeeds[] = {
    {"AutoSpeedFast", "速い(&F)", kAutoSpeedFast},
    {"AutoSpeedNormal", "普通(&N)", kAutoSpeedNormal},
    {"AutoSpeedSlow", "遅い(&S)", kAutoSpeedSlow},
};

// The keys are the window's own (A and Page Up reach it in either window);
// the menu only names them after a tab.
constexpr const char* kAutoCaption = "オートモード(&A)\tA";
constexpr const char* kSkipReadCaption = "既読のみスキップ(&K)";
constexpr const char* kBacklogCaption = "バックログ(&B)\tPgUp";
constexpr const char* kHookCaption = "テキストフック(&H)";
constexpr const char* kTextSpeedCaption = "文字の表示速度(&S)";
constexpr const char* kAutoSpeedCaption = "オートの速さ(&D)";

}  // namespace

void TFormMain::AddTextComfortItems(QMenu* tools, bool popup) {
    if (!tools) return;
    const QString prefix = popup ? "pmnu" : "mnu";
    auto item = [&](QMenu* menu, const char* name, const char* caption, bool checkable, std::function<void()> handler) {
        auto* action = new QAction(QString::fromUtf8(caption), this);
        action->setObjectName(prefix + name);
        action->setCheckable(checkable);
        menu->addAction(action);
        actions_.push_back(action);
        connect(action, &QAction::triggered, this, std::move(handler));
        return action;
    };
    auto submenu = [&](const char* name, const char* caption) {
        auto* menu = new QMenu(QString::fromUtf8(caption), this);
        menu->setObjectName(prefix + name);
        tools->addMenu(menu);
        actions_.push_back(menu->menuAction());
        return menu;
    };

    // After the volumes, the screenshot and the game folders.
    tools->addSeparator();
    QMenu* textSpeed = submenu("TextSpeed", kTextSpeedCaption);
    auto* textGroup = new QActionGroup(textSpeed);
    for (const SpeedItem& s : kTextSpeeds) {
        textGroup->addAction(item(textSpeed, s.name, s.caption, true, [this, ms = s.msPerChar] { SetTextSpeed(ms); }));
    }
    tools->addSeparator();
    item(tools, "AutoAdvance", kAutoCaption, true, [this] { SetAutoAdvance(!comfort_.Auto); });
    QMenu* autoSpeed = submenu("AutoSpeed", kAutoSpeedCaption);
    auto* autoGroup = new QActionGroup(autoSpeed);
    for (const SpeedItem& s : kAutoSpeeds) {
        autoGroup->addAction(item(autoSpeed, s.name, s.caption, true, [this, ms = s.msPerChar] { SetAutoSpeed(ms); }));
    }
    item(tools, "SkipReadOnly", kSkipReadCaption, true, [this] { SetSkipReadOnly(!comfort_.Settings.SkipReadOnly); });
    tools->addSeparator();
    item(tools, "Backlog", kBacklogCaption, false, [this] { OpenBacklog(); });
    item(tools, "TextHook", kHookCaption, true, [this] { SetTextHook(!comfort_.Hook); });
}

void TFormMain::CheckTextComfortItems() {
    for (const SpeedItem& s : kTextSpeeds) SetMenuChecked(s.name, comfort_.Settings.TextSpeed == s.msPerChar);
    for (const SpeedItem& s : kAutoSpeeds) SetMenuChecked(s.name, comfort_.Settings.AutoSpeed == s.msPerChar);
    SetMenuChecked("AutoAdvance", comfort_.Auto);
    SetMenuChecked("SkipReadOnly", comfort_.Settings.SkipReadOnly);
    SetMenuChecked("TextHook", comfort_.Hook);
}

}  // namespace vr::ui
