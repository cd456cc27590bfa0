// The one Qt application of the window and drawing tests (offscreen, on a
// 1600 x 1000 screen), made at first use and kept to the end: tests of
// several files share a process.
#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace kv::test {

inline QApplication& qt_app() {
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KV_TEST_DATA "/ui/offscreen_screen.json");
    static int argc = 1;
    static char name[] = "kv_ui_tests";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() != nullptr) {
      auto* a = qobject_cast<QApplication*>(QCoreApplication::instance());
      if (a == nullptr) {
        std::fputs("a Qt application other than QApplication exists\n", stderr);
        std::abort();
      }
      return a;
    }
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace kv::test
