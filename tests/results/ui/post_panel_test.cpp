// The post-processing panel window: its controls mirror the core's panel
// state, its clicks run the core's routines, and it cannot be closed.
#include "results/ui/post_panel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "commands/selection/selection_state.h"
#include "model/model_store.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

// Three nodes with the plot values 10, 20 and 30 stand in for a loaded result.
struct TForm11Test : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost host;
  // Members are built in the order they are declared, so the drive and the host must stay above
  // the session that takes them.
  Session s{host, drive.path()};
  TForm11Test() {
    test::qt_app();
    EXPECT_TRUE(test::small_store(s, 20, 100));
    for (int n = 1; n <= 3; ++n) {
      test::add_node(s, n, n, 0, 0);
      s.model.plot_value[static_cast<std::size_t>(n)] = n * 10.0;
      s.model.node_flag[static_cast<std::size_t>(n)][1] = true;
    }
    // These counts are set by hand and must match the number of nodes the loop adds.
    s.sel.sel_rec.sel_count = s.sel.sel_rec.shown_nodes = 3;
    s.sel.post.post_items = {"SX"};
    results::set_post_item(s, "SX");
    s.contour.panel_shown = true;
  }
  // A QLabel has no click() of its own, so a left press is sent to it by object name. sendEvent
  // returns after the handler has run, so the caller can check the result at once. ASSERT_NE
  // requires the void return type.
  void click(const char* name, TForm11& w) {
    auto* b = w.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
  }
};

TEST_F(TForm11Test, DrawButtonTakesTheTypedScale) {
  TForm11 w(s);
  // setText does not emit editingFinished, so the 4 has to reach the core through the button press
  // that follows.
  w.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("4"));
  click("b_button", w);
  const auto& pp = s.part<results::PostPanelPlay>();
  EXPECT_EQ(pp.contour_draws, 1);
  EXPECT_DOUBLE_EQ(s.contour.cont_range[0], 4);
  EXPECT_DOUBLE_EQ(s.contour.cont_range[5], 5);
  // The upper end of the range, cont_range[5], is written back into its field with six decimals.
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("5.000000"));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("b_button"))->frameShadow(), QFrame::Sunken);
  // A scale change raises the button again.
  w.findChild<QWidget*>(QStringLiteral("BitBtn7"))->setFocus();
  // Calls the slot by name, so the test needs no knowledge of the button's class. One click takes
  // the scale from 4 to 5.
  QMetaObject::invokeMethod(w.findChild<QObject*>(QStringLiteral("BitBtn7")), "click");
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("b_button"))->frameShadow(), QFrame::Raised);
  EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("5"));
}

TEST_F(TForm11Test, CloseBoxDoesNothing) {
  TForm11 w(s);
  w.show();
  // A QEvent starts out accepted, so isAccepted() turns false only if the window ignores the
  // event.
  QCloseEvent e;
  QCoreApplication::sendEvent(&w, &e);
  EXPECT_FALSE(e.isAccepted());
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
}  // namespace kv::ui
