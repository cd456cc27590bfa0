// Every control the main window's rules name is a widget, menu item or
// window of the running program: a name that drifted from its widget fails
// here rather than switching nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <string>

#include "e2e/e2e_support.h"
#include "main_window/main_controls.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"

namespace kv::test::e2e {
namespace {

TEST(Controls, EveryEntryOfTheTableHasItsWidget) {
  for (const bool english : {false, true}) {
    ProgramUnderTest t(english);
    t.start();
    ui::MainPanels& panels = t.program().main_window().panels();
    std::string missing;
    for (const app::CtlName& e : app::kCtlNames)
      if (panels.control_of(e.ctl) == nullptr) missing += std::string(e.name) + " ";
    EXPECT_EQ(missing, "") << (english ? "English" : "Japanese");
  }
}

// While the start makes the model store, the parameter row's caption panel
// names the array being made; afterwards it shows its own name again.
TEST(Controls, TheParameterCaptionNamesEachArrayWhileTheStoreIsMade) {
  for (const bool english : {false, true}) {
    ProgramUnderTest t(english);
    QStringList seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&seen] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* l = top->findChild<QLabel*>(QStringLiteral("Panel26")); l && (seen.isEmpty() || seen.back() != l->text()))
          seen << l->text();
    });
    look.start(0);
    t.start();
    look.stop();
    const QStringList want = english ? QStringList{"Node coordinate", "Element ", "Data", "Parameter"}
                                     : QStringList{QString::fromUtf16(u"座標配列確保"), QString::fromUtf16(u"要素配列確保"),
                                                   QString::fromUtf16(u"データ配列確保"), QString::fromUtf16(u"パラメータ表示")};
    qsizetype at = 0;
    bool in_order = true;
    for (const QString& w : want) {
      at = seen.indexOf(w, at);
      in_order = in_order && at >= 0;
      at = std::max<qsizetype>(at, 0) + 1;
    }
    EXPECT_TRUE(in_order) << (english ? "English" : "Japanese") << ": seen " << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(seen.back(), want.back()) << (english ? "English" : "Japanese");
  }
}

}  // namespace
}  // namespace kv::test::e2e
