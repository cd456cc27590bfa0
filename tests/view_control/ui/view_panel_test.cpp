/*
 * Tests the view panel window on a small model with two nodes. Clicks on its buttons go through to
 * the session, where the angles, the page and the scale are checked. Changes made directly in the
 * session reach the window through sync. One test also measures all direct child controls, in both
 * languages and on five pages, to see that nothing is cut off.
 */
#include "view_control/ui/view_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "common/view_panel_state.h"
#include "view_control/view_control.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::ui {
namespace {

// The form is left for the tests to create, because some set the language first. It is declared
// after the session it refers to and so is destroyed before it.
class TForm7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::test::qt_app();
    ASSERT_TRUE(test::small_store(s, 20, 50));
    script::reset_for_run(s);
    test::add_node(s, 1, 0, 0, 0);
    test::add_node(s, 2, 3, 2, 1);
    app::view_preset_start(s);
  }
  double ang(int a) { return s.view_panel.geo.rec.angle(a); }
  bool left_of(int a, int b) { return form->standard(a)->x() < form->standard(b)->x(); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  std::unique_ptr<TForm7> form;
};

TEST_F(TForm7Test, StandardViewsAndColumns) {
  form = std::make_unique<TForm7>(s);
  form->show();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("表示関連"));
  EXPECT_EQ(form->standard(10)->text(), QStringLiteral("下面"));
  // The same button gives different angles by mode: -90 and 180 with Z up, 90 and 0 without.
  s.view_panel.edit5_blue = true;  // Z-up mode
  form->standard(10)->click();
  EXPECT_EQ(ang(1), -90);
  EXPECT_EQ(ang(2), 180);
  s.view_panel.edit5_blue = false;
  form->standard(10)->click();
  EXPECT_EQ(ang(1), 90);
  EXPECT_EQ(ang(2), 0);

  EXPECT_TRUE(left_of(13, 14) && left_of(11, 12) && left_of(9, 10));
  // The digits select which button pairs swap sides: 1 and 3 together swap 13/14 and 9/10, and 2
  // swaps 11/12. The buttons move at the following sync.
  rev_set(s.view_panel, "13");
  form->sync();
  EXPECT_TRUE(left_of(14, 13));
  EXPECT_TRUE(left_of(10, 9));
  EXPECT_TRUE(left_of(11, 12));
  ViewPanelState fresh;
  // Puts the default order back, so the next checks show the effect of digit 2 alone.
  s.view_panel.panel.column_swapped = fresh.panel.column_swapped;
  rev_set(s.view_panel, "2");
  form->sync();
  EXPECT_TRUE(left_of(12, 11));
  EXPECT_TRUE(left_of(13, 14) && left_of(9, 10));

  // The close request is ignored.
  QCloseEvent e;
  // A Qt event starts out accepted, so finding it not accepted shows that the form refused it.
  QApplication::sendEvent(form.get(), &e);
  EXPECT_FALSE(e.isAccepted());
}

// In both languages and on every page, each control lies inside the panel
// and each caption fits its control.
TEST_F(TForm7Test, EveryControlAndCaptionFitsThePanel) {
  for (const bool english : {false, true}) {
    s.app.eng_mode = english;
    // Built anew for each language, replacing the previous form.
    form = std::make_unique<TForm7>(s);
    form->show();
    const QRect inside(QPoint(0, 0), form->size());
    for (int page = 1; page <= 5; ++page) {
      form->page(page)->click();
      // Direct children have their geometry in the form's own coordinates, so it can be compared
      // with a rectangle starting at 0, 0.
      for (QWidget* c : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string what = (english ? "English " : "Japanese ") + c->objectName().toStdString() + " page " +
                                 std::to_string(page);
        EXPECT_TRUE(inside.contains(c->geometry())) << what;
        QString text;
        int room = c->width();
        if (auto* b = qobject_cast<QPushButton*>(c)) text = b->text(), room -= 4;  // the 2 px border
        if (auto* l = qobject_cast<QLabel*>(c)) text = l->text();
        EXPECT_LE(c->fontMetrics().horizontalAdvance(text), room) << what << " \"" << text.toStdString() << "\"";
        // A button loses 2 px at top and bottom to its border, hence the 4.
        EXPECT_LE(c->fontMetrics().height(), c->height() - (qobject_cast<QPushButton*>(c) ? 4 : 0)) << what;
      }
    }
  }
}

TEST_F(TForm7Test, EnglishCaptionsPagesAndSet) {
  s.app.eng_mode = true;
  form = std::make_unique<TForm7>(s);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Set View"));
  EXPECT_EQ(form->standard(9)->text(), QStringLiteral("Top"));
  EXPECT_EQ(form->standard(10)->text(), QStringLiteral("Butom"));
  EXPECT_EQ(form->standard(12)->text(), QStringLiteral("Right"));
  // Entry 0 is unused. Captions in the session replace the built-in ones at sync: entry 4 goes to
  // button 12 and entry 6 to button 10.
  s.view_panel.button_caption = {"", "Front", "Back", "Left", "Righy", "Top", "Buttom"};
  form->sync();
  EXPECT_EQ(form->standard(10)->text(), QStringLiteral("Buttom"));
  EXPECT_EQ(form->standard(12)->text(), QStringLiteral("Righy"));

  form->page(3)->click();
  // Each page holds six views, so button 1 of page 3 is (3 - 1) * 6 + 1 = 13.
  EXPECT_EQ(form->registered(1)->text(), QStringLiteral("View13"));
  EXPECT_EQ(app::current_page(s), 3);

  s.view_panel.view_box = {"", "0", "0", "0", "0", "0", "10"};
  form->box(1)->setText(QStringLiteral("45/2"));
  // Qt emits textEdited for typing but not for setText, so the test emits it to hand the text
  // over.
  emit form->box(1)->textEdited(QStringLiteral("45/2"));
  form->box(6)->setText(QStringLiteral("0"));
  emit form->box(6)->textEdited(QStringLiteral("0"));
  form->set_button()->click();
  EXPECT_EQ(ang(1), 22.5);
  // A scale of 0 is raised to the smallest one, 0.1.
  EXPECT_EQ(s.view_panel.geo.rec.scale(), 0.1);
}

}  // namespace
}  // namespace kv::ui
