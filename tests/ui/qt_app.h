#pragma once
// The one QApplication of the ui tests, made on first use and never
// destroyed: Qt's GUI objects must not be torn down by static destructors.

#include <QApplication>

namespace vrtest {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vrtest
