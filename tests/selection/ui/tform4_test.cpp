/*
 * Checks the bar's creation, its refusal to close and its English captions with an application
 * made anew for each test. The application comes first in a test and so outlives the session and
 * the bar, which Qt needs for widgets.
 */
#include "selection/ui/tform4.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/ui_host.h"

namespace kv::ui {
namespace {

// Owns the application, and Qt allows only one at a time. The platform is chosen before it is
// made, since Qt reads the variable then. The arguments are static because the application keeps
// referring to them.
struct App {
  App() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kv_ui_tests";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  std::unique_ptr<QApplication> app;
};

TEST(TForm4, CreationFillsTheFaceTableAndIgnoresClose) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  s.model.face_def[5] = {};
  TForm4 bar(s);
  bar.show();
  EXPECT_EQ(s.model.face_def[5], (std::array<int, 5>{0, 2, 1, 4, 3}));
  EXPECT_EQ(s.model.face_def[6], (std::array<int, 5>{0, 5, 6, 7, 8}));
  EXPECT_EQ(s.sel.filter_rows.row[1].kind_caption, "全ての節点要素を選択");
  // The event starts out accepted, so only the bar can turn this off.
  QCloseEvent close;
  QApplication::sendEvent(&bar, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(bar.isVisible());
}

TEST(TForm4, EnglishCaptionsAndHeight) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  s.app.eng_mode = true;
  TForm4 bar(s);
  auto text = [&](const char* name) {
    if (auto* b = bar.findChild<QPushButton*>(QString::fromLatin1(name))) return b->text();
    if (auto* l = bar.findChild<QLabel*>(QString::fromLatin1(name))) return l->text();
    return QString();
  };
  EXPECT_EQ(text("v_bangou"), QStringLiteral("Node"));
  EXPECT_EQ(text("v_zahyou"), QStringLiteral("Cord."));
  EXPECT_EQ(text("e_sunpou"), QStringLiteral("Tolerance"));
  EXPECT_EQ(text("e_scale"), QStringLiteral("Scale"));
  EXPECT_EQ(bar.height(), 67);
  // The columns start with usable English kinds.
  for (int k = 1; k <= 6; ++k) EXPECT_NE(s.sel.filter_rows.row[k].kind_caption, " *");
  EXPECT_EQ(s.sel.filter_rows.row[1].kind_caption, "Select ALL");
}

}  // namespace
}  // namespace kv::ui
