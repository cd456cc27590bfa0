/*
 * Drives a TForm18 window over the session that the ScriptRun fixture holds and checks both
 * directions between them. State written into the session has to appear on the widgets after a
 * refresh, and events sent to the widgets have to come back as changes in the session. Where
 * scripts matter, a PrePost file is written beside the main script, whose path goes into script
 * slot 1 before the form is built.
 */
#include "shell/ui/prepost_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "shell/prepost_loader.h"
#include "shell/prepost_panel.h"
#include "main_window/ui/panel_button.h"
#include "shell/shell_state.h"
#include "support/qt_app.h"
#include "support/script_run.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

struct TForm18Test : test::ScriptRun {
  TForm18Test() : ScriptRun(false) { test::qt_app(); }
};

TEST_F(TForm18Test, ClickOnAUsableButtonRunsItsRoutine) {
  const std::string main = test::drive_file(drive.path(), "w/m.kva", test::two_hexa_script() + "end\n");
  test::drive_file(drive.path(), "w/PrePost_4.kva", "節点選択,ｎ,n,1,3\nend\n");
  ASSERT_EQ(run(test::read_all(drive / "w/m.kva")), 0) << out.str();
  s.script.script_slot[1] = main;
  s.app.settings.button_sizes = {110, 130, 90, 35};
  TForm18 form(s);
  app::post_set(s, 2);
  app::panel_init_temp(s);
  s.prepost.shown = true;
  form.refresh();
  // The box has to start disabled, otherwise finding it enabled after the press would prove
  // nothing about the routine.
  ASSERT_FALSE(form.combo1()->isEnabled());
  const int nodes = s.model.node_count;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers the press before it returns, so the checks can follow without running an
  // event loop.
  QApplication::sendEvent(form.button(4), &press);
  EXPECT_EQ(s.model.node_count, nodes);
  EXPECT_TRUE(form.combo1()->isEnabled());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("  PrePost_4"));
  EXPECT_EQ(form.button(4)->frameShadow(), QFrame::Sunken);
  // Only part of the elements chosen: the b button shows the check mark.
  for (int e = 1; e <= 2; ++e) s.model.elem_flag[static_cast<std::size_t>(e)][2] = e == 1;
  s.view_panel.prepost_elem_buttons = true;
  // The flags were written straight into the session, so the widgets learn of them only through
  // this refresh.
  form.refresh();
  form.selection_button(3)->click();  // esel_b_1
  // The form has not been shown yet, so isVisible() would be false here; isVisibleTo() asks
  // whether the box would appear along with the form.
  EXPECT_TRUE(form.checkbox10()->isVisibleTo(&form));
  form.show();
  const QImage shot = form.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  if (const char* out = std::getenv("KV_TFORM18_PNG")) shot.save(QString::fromLocal8Bit(out));
}

TEST_F(TForm18Test, DefinedListsAndBoxesShowAndTakeTheUsersInput) {
  const std::string main = test::drive_file(drive.path(), "w/m.kva", test::two_hexa_script() + "end\n");
  test::drive_file(drive.path(), "w/PrePost_2.kva", "ボタン名,\"B2\"\nアイテム,num,1,3,1\nアイテム,text,\"7\"\nend\n");
  s.script.script_slot[1] = main;
  TForm18 form(s);
  app::set_post_button_form18_all(s, main);
  form.refresh();
  QComboBox* list = form.item_list(1, 2);
  ASSERT_TRUE(list->isVisibleTo(&form));
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentText(), QStringLiteral("1"));
  EXPECT_FALSE(form.item_list(2, 2)->isVisibleTo(&form));
  auto* box = form.findChild<QLineEdit*>(QStringLiteral("PA_TX02"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisibleTo(&form));
  EXPECT_EQ(box->text(), QStringLiteral("7"));
  EXPECT_EQ(box->palette().color(QPalette::Text), QColor(155, 0, 0));
  // The user's choice and text reach the panel state.
  list->activated(2);
  EXPECT_EQ(s.prepost.pa_it[2].item_index, 2);
  // setText() would not emit textEdited, hence the direct emit; the text is kept as typed, "2*4"
  // and not 8.
  box->textEdited(QStringLiteral("2*4"));
  EXPECT_EQ(s.prepost.pa_tx[2].text, "2*4");
}

TEST_F(TForm18Test, DockingFollowsTheChoice) {
  TForm18 form(s);
  QWidget view, bar;
  view.setGeometry(0, 0, 100, 100);
  bar.setGeometry(500, 0, 600, 60);
  form.set_docked(&view, &bar, nullptr);
  s.app.settings.location_teikei = 1;
  form.dock();
  EXPECT_EQ(form.height(), 63);
  EXPECT_EQ(s.prepost.strip.top, 1);
  s.app.settings.location_teikei = 0;
  // This call gets only the session, not the form; strip.top moving from 1 to 2 shows that the
  // placement was worked out again.
  app::Location_TeikeiClick(s);
  EXPECT_EQ(s.prepost.strip.top, 2);
}

}  // namespace
}  // namespace kv::ui
