// The one offscreen application of the bench program: widgets need a
// QApplication, and the painting benches run in the same process.
#pragma once

#include <QApplication>

inline void offscreen_app() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kv_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}
