#pragma once
// Text drawing needs Qt Gui running: one QGuiApplication for the whole test
// program, on the offscreen platform the test entry selects.

#include <QGuiApplication>

namespace vrtest {

inline void EnsureGuiApp() {
    if (QGuiApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "render_text_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace vrtest
