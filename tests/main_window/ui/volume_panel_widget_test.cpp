/*
 * Drives the volume panel widget over a single unit-cube element put straight into the session's
 * model. One test changes session flags and reads the mode combo after a sync; the other works the
 * controls as a user would and reads the result boxes. Both raise volume_panel_shown before the
 * widget is built.
 */
#include "main_window/ui/volume_panel_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "common/fluent_faces.h"
#include "main_window/main_window_state.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "selection/bar_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

// The mode combo lists what the face pairing offered, in the session's language.
TEST(VolumePanelWidget, TheModeComboListsThePairingsChoice) {
  kv::test::qt_app();
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  ASSERT_TRUE(kv::test::small_store(s, 20, 40));
  script::reset_for_run(s);
  const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int k = 0; k < 8; ++k) kv::test::add_node(s, k + 1, p[k][0], p[k][1], p[k][2]);
  s.model.shown_flag[static_cast<std::size_t>(kv::test::add_elem(s, 0, {1, 2, 3, 4, 5, 6, 7, 8}))][2] = true;
  s.bar.volume_panel_shown = true;
  VolumePanelWidget w(s);
  auto items = [&w] {
    QStringList l;
    for (int k = 0; k < w.mode()->count(); ++k) l << w.mode()->itemText(k);
    return l;
  };
  // No sync has run yet, so building the widget must already have filled the combo.
  EXPECT_EQ(items(), (QStringList{QStringLiteral("面積"), QStringLiteral("体積")}));
  s.app.eng_mode = true;
  for (bool face_panel : {false, true}) {
    s.win.face_p_shown = face_panel;
    // The pairing runs again after the flag changes and before sync, which brings its new choice
    // into the combo.
    app::men_ura_omo_taiou(s);
    w.sync();
    EXPECT_EQ(items(), face_panel ? (QStringList{QStringLiteral("Surface"), QStringLiteral("Volume")})
                                  : QStringList{QStringLiteral("Surface")});
    EXPECT_EQ(w.mode()->currentText(), QStringLiteral("Surface"));
  }
}

TEST(VolumePanelWidget, CalculatesAndResetsOnAClickIntoAnEdit) {
  kv::test::qt_app();
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  ASSERT_TRUE(kv::test::small_store(s, 20, 40));
  script::reset_for_run(s);
  const double p[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  for (int k = 0; k < 8; ++k) kv::test::add_node(s, k + 1, p[k][0], p[k][1], p[k][2]);
  s.model.elem_flag[static_cast<std::size_t>(kv::test::add_elem(s, 0, {1, 2, 3, 4, 5, 6, 7, 8}))][1] = true;
  s.bar.volume_panel_shown = true;
  VolumePanelWidget w(s);
  w.show();
  w.mode()->setCurrentIndex(1);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it by
  // hand; textEdited after setText below is the same case.
  emit w.mode()->activated(1);
  EXPECT_TRUE(w.density()->isVisibleTo(&w));
  EXPECT_FALSE(w.face()->isVisibleTo(&w));
  w.scale()->setText(QStringLiteral("10"));
  emit w.scale()->textEdited(QStringLiteral("10"));
  w.button()->click();
  // The unit cube's volume of 1 is multiplied by the scale cubed: 10 * 10 * 10 = 1000.
  EXPECT_EQ(w.result()->text(), QStringLiteral("1.0000E+03"));
  EXPECT_EQ(w.weight()->text(), QStringLiteral("1.0000E+03"));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the press before it returns, so the reset shows at once; the scale typed
  // earlier survives it.
  QCoreApplication::sendEvent(w.density(), &press);
  EXPECT_EQ(w.result()->text(), QStringLiteral("0"));
  EXPECT_EQ(w.scale()->text(), QStringLiteral("10"));
}

}  // namespace
}  // namespace kv::ui
