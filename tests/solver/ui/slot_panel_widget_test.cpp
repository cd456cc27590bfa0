// The run-slot panel's widgets mirror the slot table and its handlers change it.
#include "solver/ui/slot_panel_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "solver/batch_files.h"
#include "solver/slot_panel.h"
#include "solver/solver_state.h"
#include "support/qt_app.h"
#include "support/test_support.h"

namespace kv::solver::ui {
namespace {

// Checks both directions between the slot table and its widgets. Tests fill the session's table,
// open the panel with bpanel_hClick and call refresh() to bring the state to the widgets;
// simulated clicks then go through the handlers, and the table and widgets are read back. Widgets
// are found by their control names, with the slot number at the end for those of a row. The
// headless host supplies queued answers to questions, and a replaced open_dialog returns the file
// to register.
struct SlotPanelWidgetTest : ::testing::Test {
  test::TempDir drive;
  platform::HeadlessUiHost host;
  Session s{host, drive.path()};
  QApplication& app = kv::test::qt_app();  // before any widget member
  QWidget client;
  SlotPanelWidgetTest() { client.resize(1300, 500); }
  // qobject_cast gives null for a missing control as well as for one of another type, so either
  // case is reported with the control's name.
  template <class T>
  T* get(SlotPanelWidget& w, const std::string& name) {
    auto* c = qobject_cast<T*>(w.control(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QString text(SlotPanelWidget& w, const std::string& name) { return get<QLineEdit>(w, name)->text(); }
  // Fills a slot's table entries directly, without reading a deck. Slots count from 1, and
  // batch_slot keeps the highest number registered, whatever the order of calls.
  void register_slot(int k, bool checked) {
    const auto uk = static_cast<std::size_t>(k);
    const std::string n = std::to_string(k);
    SlotTable& st = s.solver.slot_tab;
    st.slot_file[uk][1] = "C:\\w\\d" + n + ".inp";
    s.solver_pick.solver_code[uk] = 40;
    SlotRow& r = st.rows[uk];
    r.check_shown = true;
    r.checked = checked;
    r.name = "d" + n + ".inp";
    r.label = " CalculiX";
    r.size = "  " + n;
    // Red sits in the low byte, so this is the rgb(255,192,203) looked for in the style sheet.
    r.name_bg = r.size_bg = 255 + 192 * 256 + 203 * 65536;
    st.batch_slot = std::max(st.batch_slot, k);
  }
  // sendEvent delivers the event before it returns, so callers can check the effect on the next
  // line.
  static void double_click(QWidget* w) {
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
};

TEST_F(SlotPanelWidgetTest, RowsShowTheSlotsAndAllClearCompacts) {
  SlotPanelWidget w(s, &client);
  EXPECT_TRUE(w.control("Batch_Panel")->isHidden());
  // Slot 2 is left unmarked, which makes it the one the clear button removes later.
  for (int k = 1; k <= 3; ++k) register_slot(k, k != 2);
  bpanel_hClick(s);
  w.refresh();
  client.show();
  EXPECT_FALSE(w.control("Batch_Panel")->isHidden());
  EXPECT_TRUE(w.control("Batch_Panel2")->isHidden());
  // Three registered slots show four rows: the filled ones and one empty row for the next file.
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(w.control("bfe" + std::to_string(k))->isHidden(), k > 4) << k;
  EXPECT_EQ(text(w, "bfe3"), QStringLiteral("d3.inp"));
  EXPECT_EQ(text(w, "jika3"), QStringLiteral(" CalculiX"));
  EXPECT_TRUE(get<QLineEdit>(w, "you1")->styleSheet().contains(QStringLiteral("rgb(255,192,203)")));
  EXPECT_EQ(w.control("jika1")->width(), 95);
  const QString shot = QString::fromStdString((drive.path() / "slot_panel.png").string());
  EXPECT_TRUE(w.control("Batch_Panel")->grab().save(shot));
  // The variable holds the full file name for an extra copy of the picture; without it just the
  // temporary one is saved.
  if (const char* keep = std::getenv("KV_KEEP_GRABS")) w.control("Batch_Panel")->grab().save(QString::fromUtf8(keep));

  // The check box is the slot's mark; "登録クリア" answered YES removes slot 2.
  get<QCheckBox>(w, "cdata_1")->click();
  // The second click restores the mark; slot 1 must be marked again or the clear below would
  // remove it too.
  get<QCheckBox>(w, "cdata_1")->click();
  EXPECT_TRUE(s.solver.slot_tab.rows[1].checked);
  host.queued_answers = {true};
  get<QPushButton>(w, "button7")->click();
  EXPECT_EQ(host.questions.size(), 1u);
  // Slot 3 moves up into the gap. Two slots remain, so row 3 is now the empty one: its box stays
  // visible without a check box, and row 4 hides.
  EXPECT_EQ(text(w, "bfe2"), QStringLiteral("d3.inp"));
  EXPECT_TRUE(text(w, "bfe3").isEmpty());
  EXPECT_EQ(s.solver.slot_tab.batch_slot, 2);
  EXPECT_TRUE(w.control("bfe3")->isVisible());
  EXPECT_TRUE(w.control("bfe4")->isHidden());
  EXPECT_TRUE(w.control("cdata_3")->isHidden());
}

TEST_F(SlotPanelWidgetTest, TheBatchFileMadeLastShowsOverTheHeadings) {
  for (const bool eng : {false, true}) {
    s.app.eng_mode = eng;
    // Both passes share one session, so the flag set by the first must be lowered or the labels
    // would show before the second makes its file.
    s.solver.batch_label_shown = false;
    QWidget own;
    own.resize(1300, 500);
    SlotPanelWidget w(s, &own);
    register_slot(1, true);
    // The second pass finds the panel still open from the first and makes no further click.
    if (!s.solver.slot_tab.panel_shown) bpanel_hClick(s);
    w.refresh();
    // isVisible() is true only when the parents are shown too, while isHidden() tells just the
    // widget's own state.
    own.show();
    QLabel* a = get<QLabel>(w, "batch_label_A");
    QLabel* b = get<QLabel>(w, "batch_label_B");
    EXPECT_TRUE(a->isHidden());
    EXPECT_TRUE(b->isHidden());
    Make_BatchFile(s, 1);
    w.refresh();
    ASSERT_FALSE(s.solver.batch_file_path.empty());
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    const std::string& made = s.solver.batch_file_path;
    // Only the file name is compared. With no separator find_last_of gives npos, and npos + 1 is
    // 0, so the whole text would be used.
    EXPECT_TRUE(b->text().endsWith(QString::fromStdString(made.substr(made.find_last_of("/\\") + 1)))) << b->text().toStdString();
    // Caption at 135, the path just right of it; both reach down to the first slot box, whole.
    EXPECT_EQ(a->geometry().topLeft(), QPoint(135, 1));
    EXPECT_EQ(b->x(), a->x() + a->width() + 1);
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it,
    // where the slot box starts.
    EXPECT_EQ(a->geometry().bottom() + 1, w.control("bfe1")->y());
    EXPECT_EQ(b->height(), a->height());
    // A label narrower than its size hint would cut its text, and the caption's length differs
    // between the two languages.
    for (QLabel* l : {a, b}) EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    EXPECT_GE(a->width(), 62);
  }
}

TEST_F(SlotPanelWidgetTest, DoubleClickRegistersAFile) {
  const std::string deck = test::drive_file(drive.path(), "w/a.inp", "*STEP\n");
  s.solver_pick.data_ext = ".inp";
  int asked = 0;
  s.win.form.open_dialog = [&](Session&, const app::OpenRequest& r) -> std::optional<std::string> {
    ++asked;
    // The filter comes from data_ext without its dot: ".inp" gives "inp|*inp".
    EXPECT_EQ(r.filter, "inp|*inp");
    return deck;
  };
  SlotPanelWidget w(s, &client);
  bpanel_hClick(s);
  w.refresh();
  // While this flag is set a double click must not open the dialog, so the counter stays at 0.
  s.solver.b_teisi_shown = true;
  double_click(w.control("bfe1"));
  EXPECT_EQ(asked, 0);
  s.solver.b_teisi_shown = false;
  double_click(w.control("bfe1"));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(s.solver.slot_tab.slot_file[1][1], deck);
  // No refresh() is called after the double click; the handler has to update the widgets itself.
  EXPECT_EQ(text(w, "bfe1"), QStringLiteral("a.inp"));
  EXPECT_TRUE(get<QCheckBox>(w, "cdata_1")->isChecked());
}

TEST_F(SlotPanelWidgetTest, AnalysisKindRadiosInTheModelGeneratorEdition) {
  s.app.edition = Edition::RNVetch;
  SlotPanelWidget w(s, &client);
  get<QRadioButton>(w, "Radio_netu_nomi")->click();
  // A heat-only run keeps the temperature result and bars deleting it; choosing stress reverses
  // both the mark and the enabled button.
  EXPECT_TRUE(get<QRadioButton>(w, "save_ondo_radio")->isChecked());
  EXPECT_TRUE(get<QRadioButton>(w, "save_ondo_radio")->isEnabled());
  EXPECT_FALSE(get<QRadioButton>(w, "Delete_ondo_radio")->isEnabled());
  get<QRadioButton>(w, "radio_Stress")->click();
  EXPECT_TRUE(get<QRadioButton>(w, "Delete_ondo_radio")->isChecked());
  EXPECT_FALSE(get<QRadioButton>(w, "save_ondo_radio")->isEnabled());
  // The main edition leaves the four to the other edition.
  Session main{host, drive.path()};
  // A second session with the default edition is used, so the edition set above does not reach
  // this panel.
  SlotPanelWidget m(main, &client);
  EXPECT_FALSE(get<QRadioButton>(m, "radio_Stress")->isEnabled());
}

}  // namespace
}  // namespace kv::solver::ui
