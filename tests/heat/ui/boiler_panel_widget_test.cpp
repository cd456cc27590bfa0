// The boiler parameter panel mirrors the core's panel state.
#include "heat/ui/boiler_panel_widget.h"

#include <QImage>
#include <QLabel>
#include <cstdlib>
#include <gtest/gtest.h>

#include "common/heat_state.h"
#include "heat/boiler_panel.h"
#include "heat/qui_fixture.h"
#include "heat/rv_import.h"
#include "script/script_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::heat::ui {
namespace {

TEST(BoilerPanelWidgetTest, ShowsTheLoadedDesign) {
  // Qt needs its application object before the first widget is constructed.
  kv::test::qt_app();
  test::TempDir drive;
  platform::HeadlessUiHost host;
  Session s{host, drive.path()};
  s.app.edition = Edition::RNVetch;
  script::reset_for_run(s);
  test::QuiFile q = test::make_qui();
  test::put_field(q.header_line(24), 5, 2);
  // This value and the next come back below as the texts "24 kw" and "0.3".
  test::put_field(q.header_line(25), 5, 24);
  test::put_field(q.header_line(25), 3, 0.3);
  // The design is parsed from memory; the path supplies the name "tiny" that rv_vn shows.
  Read_Rv_bytes(s, q.text(), "C:\\tiny.qui", false);
  BoilerPanelWidget w(s);
  w.refresh();
  // Loading a design is not enough to show the panel: it stays hidden until show_boiler_panel has
  // run and refresh is called again.
  EXPECT_TRUE(w.isHidden());
  show_boiler_panel(s);
  w.refresh();
  EXPECT_FALSE(w.isHidden());
  ASSERT_NE(w.panel("Panel20"), nullptr);
  EXPECT_EQ(w.panel("Panel20")->text(), QStringLiteral("24 kw"));
  EXPECT_EQ(w.panel("gyaku_panel")->text(), QStringLiteral("正燃"));
  EXPECT_EQ(w.panel("somitu_panel")->text(), QStringLiteral("粗密=4 入水順=0"));
  EXPECT_EQ(w.panel("fint_mt")->text(), QStringLiteral("0.3"));
  // No script value "fint": the panel shows the evaluator's answer in green.
  EXPECT_NE(w.panel("fint_st")->styleSheet().indexOf(QStringLiteral("155,255,155")), -1);
  EXPECT_EQ(w.panel("Panel20")->y(), 45);
  EXPECT_EQ(w.width(), s.heat.boiler.panels.rv_panel_width);
  // Built after the design is loaded and shown, this panel is visible without a refresh of its
  // own.
  RvDataPanelWidget d(s);
  EXPECT_FALSE(d.isHidden());
  EXPECT_EQ(d.panel("rv_vn")->text(), QStringLiteral("tiny"));
  EXPECT_EQ(d.panel("rv_time")->text(), QStringLiteral("回数=2500*"));
  EXPECT_EQ(d.panel("rv_v3")->text(), QStringLiteral("確認は未完了"));
  // Qt's y grows downwards, so the larger value means rv_time stands below rv_v3.
  EXPECT_GT(d.panel("rv_time")->y(), d.panel("rv_v3")->y());
  const QImage shot = w.grab().toImage();
  EXPECT_FALSE(shot.isNull());
  // Pictures are saved only when KV_GRAB_DIR is set, so a normal run leaves no files behind.
  if (const char* out = std::getenv("KV_GRAB_DIR")) {
    shot.save(QString::fromUtf8(out) + QStringLiteral("/rv_panel.png"));
    d.grab().toImage().save(QString::fromUtf8(out) + QStringLiteral("/rv_panel_b.png"));
  }
}

}  // namespace
}  // namespace kv::heat::ui
