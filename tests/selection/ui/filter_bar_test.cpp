/*
 * Runs the filter bar and the information lists as real Qt widgets over a headless session. State
 * goes both ways: a test changes the session and calls refresh to bring it to the widgets, or
 * sends events and clicks to the widgets and reads the session. Widgets are found by object name,
 * so renaming one breaks its test. The order of locals matters: application, host, session, then
 * widget, so that the widget goes first and the application is there throughout.
 */
#include "selection/ui/filter_bar.h"
#include "selection/ui/selection_lists.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "help/help_window.h"
#include "main_window/main_options.h"
#include "main_window/ui/combo_fit.h"
#include "model/numbers.h"
#include "platform/ui_host.h"
#include "script/script_state.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "model/set_store.h"
#include "support/qt_app.h"
#include "support/test_support.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Has no members, so leaving a test's scope takes nothing down here; the application belongs to
// the shared test support.
struct App {
  App() { kv::test::qt_app(); }
};

TEST(TForm4, CreationFillsTheFaceTableAndIgnoresClose) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  // Row 5 is emptied first, so the values read below must have been written while the bar was
  // made. Slot 0 of a row stays 0 and the four entries follow it.
  s.model.face_def[5] = {};
  TForm4 bar(s);
  bar.show();
  EXPECT_EQ(s.model.face_def[5], (std::array<int, 5>{0, 2, 1, 4, 3}));
  EXPECT_EQ(s.model.face_def[6], (std::array<int, 5>{0, 5, 6, 7, 8}));
  EXPECT_EQ(s.sel.filter_rows.row[1].kind_caption, "全ての節点要素を選択");
  // A new close event starts out accepted, so the bar has to ignore it actively for the check
  // below to hold.
  QCloseEvent close;
  QApplication::sendEvent(&bar, &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_TRUE(bar.isVisible());
}

// A start makes the bar's state without the bar: the mode boxes' width it
// measures is the one the bar's own first mode box needs, and a bar made
// later shows that state without making it again.
TEST(TForm4, TheStateMadeWithoutTheBarIsTheBarsOwn) {
  App a;
  // Both languages are tried because the captions, and with them the measured width, can differ.
  for (const bool english : {false, true}) {
    platform::HeadlessUiHost ui;
    // Two sessions keep the states apart, so the second cannot pick up a value the first bar
    // wrote.
    Session with_bar(ui, "/tmp"), without(ui, "/tmp");
    with_bar.app.eng_mode = without.app.eng_mode = english;
    TForm4 bar(with_bar);
    TForm4::make_state(without);
    const int need = combo_width_for_choices(*bar.findChild<QComboBox*>(QStringLiteral("smode_1")));
    EXPECT_GT(need, 0) << english;
    EXPECT_EQ(without.part<selection::ModeBoxNeed>().width, need) << english;
    EXPECT_EQ(with_bar.part<selection::ModeBoxNeed>().width, need) << english;
    EXPECT_EQ(without.sel.filter_rows.row[1].kind_caption, with_bar.sel.filter_rows.row[1].kind_caption) << english;
    EXPECT_EQ(without.model.face_def, with_bar.model.face_def) << english;
    EXPECT_EQ(bar.height(), TForm4::design_height(with_bar)) << english;
    // Made later, it shows what the state says by then.
    without.sel.filter_rows.row[1].kind_caption = english ? "Select ALL" : "全ての節点要素を選択";
    // Seven more than the measured need is a width that measuring again would not give. Finding it
    // unchanged shows that a bar made with the last argument true leaves the state alone.
    without.part<selection::ModeBoxNeed>().width = need + 7;
    TForm4 later(without, nullptr, true);
    EXPECT_EQ(without.part<selection::ModeBoxNeed>().width, need + 7) << english;
    EXPECT_EQ(later.findChild<QComboBox*>(QStringLiteral("ComboBox_1"))->currentText(),
              view::to_qstring(without.sel.filter_rows.row[1].kind_caption)) << english;
  }
}

TEST(TForm4, EachShowingRefillsTheHelpCommandList) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  help::HelpWindow& h = s.part<help::HelpWindow>();
  std::vector<std::string> picker{"節点", "要素"};
  // The hook captures the list by reference, so assigning a new list later changes what the next
  // showing reads.
  h.script.picker_items = [&] { return picker; };
  int refreshed = 0;
  h.refresh = [&] { ++refreshed; };
  TForm4 bar(s);
  bar.show();
  EXPECT_EQ(h.lists[1], picker);
  EXPECT_EQ(h.selected[1], 0);
  EXPECT_EQ(refreshed, 1);
  bar.hide();
  picker = {"node", "element", "quit"};
  // The selection is moved off 0 so that the refill has something to put back.
  h.selected[1] = 2;
  bar.show();
  EXPECT_EQ(h.lists[1], picker);
  EXPECT_EQ(h.selected[1], 0);
  EXPECT_EQ(refreshed, 2);
}

TEST(TForm4, EnglishCaptionsAndHeight) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  // The mode is set before the bar is made, as no refresh follows that could bring in a later
  // change.
  s.app.eng_mode = true;
  TForm4 bar(s);
  // A caption may sit on a button or on a label, so both are tried. An unknown name gives an empty
  // string, which fails the comparison instead of crashing.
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

TEST(TForm4, CountLayoutAndFloatingEditBoxFollowTheCore) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm4 bar(s);
  // A child counts as visible only while its window is shown, so without this the check on column
  // 3 would fail.
  bar.show();
  bar.Panel_set(3);
  EXPECT_EQ(s.bar.columns, 3);
  EXPECT_EQ(bar.width(), s.bar.client_width);
  EXPECT_FALSE(bar.findChild<QComboBox*>(QStringLiteral("ComboBox_4"))->isVisible());
  EXPECT_TRUE(bar.findChild<QComboBox*>(QStringLiteral("ComboBox_3"))->isVisible());

  // A mouse move over column 2's buttons widens it (every column is wider by
  // what its mode box takes beyond the design's 49).
  s.bar.edit21 = "200";
  QWidget* panel2 = bar.findChild<QWidget*>(QStringLiteral("Panel2"));
  // With no button held, Qt hands a move to a widget only if that widget tracks the mouse, so the
  // test also depends on tracking for this panel.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), panel2->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(panel2, &move);
  // The widths are checked relative to the mode box, whose size depends on the font. If it is 60
  // wide, the extra is 11, and the boxes must be 211 and 163 wide and the panel 195.
  const int extra = bar.findChild<QComboBox*>(QStringLiteral("smode_2"))->width() - 49;
  EXPECT_GE(extra, 0);
  EXPECT_EQ(bar.findChild<QComboBox*>(QStringLiteral("ComboBox_2"))->width(), 200 + extra);
  EXPECT_EQ(bar.findChild<QComboBox*>(QStringLiteral("ComboBox_1"))->width(), 152 + extra);
  EXPECT_EQ(panel2->width(), 184 + extra);

  // A double click in column 2's max box opens the floating edit box.
  QLineEdit* max2 = bar.findChild<QLineEdit*>(QStringLiteral("Edit_max_2"));
  // The double click is sent to the edit box itself, and the strip must then carry the number of
  // that box's column.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), max2->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(max2, &dbl);
  EXPECT_TRUE(s.bar.strip.shown);
  EXPECT_EQ(s.bar.strip.caption, "2");
  EXPECT_EQ(s.bar.j_edit_target, 2);
}

TEST(TForm4, AChosenSetColoursItsBoxAndHidesTheOtherButtons) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  // The two sets need this room, so the test stops here if it cannot be had.
  ASSERT_TRUE(s.sets.allocate(5, 50));
  s.sets.add("wall", 1);
  s.sets.add("beam", 2);
  TForm4 bar(s);
  bar.show();
  s.sel.filter_rows.row[2].kind_caption = "節点・要素セット";
  // This applies the kind to the column's state; the refresh after it brings the set box to the
  // screen.
  selection::Change_combo_f(s, 2);
  bar.refresh();
  QComboBox* box = bar.findChild<QComboBox*>(QStringLiteral("combo_NE_2"));
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  const auto buttons = bar.findChild<QWidget*>(QStringLiteral("Panel2"))->findChildren<QPushButton*>();
  // The buttons are taken by position below, so their number is fixed first.
  ASSERT_EQ(buttons.size(), 4);
  // Setting the edit text emits the box's text signal, so colour and buttons must follow without a
  // refresh.
  box->setEditText(QStringLiteral("wall"));
  EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("rgb(200, 200, 255)"))) << box->styleSheet().toStdString();
  EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("color: blue")));
  EXPECT_FALSE(buttons[0]->isHidden());
  EXPECT_TRUE(buttons[2]->isHidden());
  EXPECT_TRUE(buttons[3]->isHidden());
  box->setEditText(QStringLiteral("beam"));
  EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("rgb(255, 200, 200)")));
  EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("color: red")));
  // The hiding is reversed for an element set: the node set left this button and hid the last two.
  EXPECT_TRUE(buttons[0]->isHidden());
  // A name that is no set must undo both effects, giving a white box and the buttons back.
  box->setEditText(QStringLiteral("nothing"));
  EXPECT_TRUE(box->styleSheet().contains(QStringLiteral("rgb(255, 255, 255)")));
  EXPECT_FALSE(buttons[0]->isHidden());
  EXPECT_FALSE(buttons[3]->isHidden());
}

// Under a cylindrical display a coordinate column's boxes show the tint and
// the bar the inner cylindrical panel's colour; other columns keep theirs.
TEST(TForm4, CoordinateColumnTintReachesTheBoxes) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm4 bar(s);
  bar.show();
  s.sel.filter_rows.row[2].kind_caption = "座標X";
  s.sel.filter_rows.row[3].kind_caption = "節点番号で選択";
  // The lowest byte is red in these colours, so 0xFF0000 appears as rgb(0, 0, 255). In the same
  // way 0x123456 becomes 0x56, 0x34, 0x12, which is rgb(86, 52, 18).
  s.nodes.panel.panel_colour = 0xFF0000;
  s.nodes.panel.panel2_colour = 0x123456;
  app::set_ent_f(s, 2);
  // Column 3 selects by node number, so the same call must leave it without a tint.
  app::set_ent_f(s, 3);
  bar.refresh();
  for (const char* n : {"ComboBox_2", "Edit_min_2", "Edit_max_2", "Edit_mid_2"}) {
    auto* w = bar.findChild<QWidget*>(QString::fromLatin1(n));
    ASSERT_NE(w, nullptr) << n;
    EXPECT_TRUE(w->styleSheet().contains(QStringLiteral("color: rgb(0, 0, 255)"))) << n << " " << w->styleSheet().toStdString();
  }
  EXPECT_TRUE(bar.findChild<QWidget*>(QStringLiteral("Panel2"))->styleSheet().contains(QStringLiteral("rgb(0, 0, 255)")));
  // The leading semicolon and space keep the search from matching the end of background-color.
  EXPECT_FALSE(bar.findChild<QWidget*>(QStringLiteral("ComboBox_3"))->styleSheet().contains(QStringLiteral("; color:")));
  EXPECT_TRUE(bar.styleSheet().contains(QStringLiteral("rgb(86, 52, 18)"))) << bar.styleSheet().toStdString();
  // Back to global axes: the bar and the column lose the tint.
  s.nodes.panel.panel_colour = -1;
  // The inner panel's colour still holds 0x123456 here, so the bar must lose its tint because the
  // outer colour is -1.
  app::set_ent_f_reset(s);
  bar.refresh();
  EXPECT_FALSE(bar.findChild<QWidget*>(QStringLiteral("ComboBox_2"))->styleSheet().contains(QStringLiteral("; color:")));
  EXPECT_FALSE(bar.styleSheet().contains(QStringLiteral("rgb(86, 52, 18)")));
}

// The boxes take their colours without making their lists (a box that is
// not editable makes it when opened). A refresh that changes nothing
// restyles no control of the bar and puts no box's items in again (each
// would reach all the control holds); a colour that changes restyles the
// control it is on.
TEST(TForm4, ColoursMakeNoListsAndAnUnchangedRefreshRestylesAndRefillsNothing) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm4 bar(s);
  for (const char* n : {"smode_1", "ELF_min_1", "ELF_max_1"}) {
    auto* box = bar.findChild<QComboBox*>(QString::fromLatin1(n));
    ASSERT_NE(box, nullptr) << n;
    EXPECT_FALSE(box->styleSheet().isEmpty()) << n;
    // The children are searched because asking the box for its view would itself create the list.
    EXPECT_TRUE(box->findChildren<QAbstractItemView*>().isEmpty()) << n << " made its list";
  }
  bar.show();
  // Counts style changes on the widgets it watches. Returning false lets the event go on to the
  // widget, so counting does not alter what happens.
  struct Restyles : QObject {
    int seen = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::StyleChange) ++seen;
      return false;
    }
  } restyles;
  int inserted = 0;
  // The filter goes on after the first showing, so styling done up to then is not counted.
  for (QWidget* w : bar.findChildren<QWidget*>()) w->installEventFilter(&restyles);
  // Putting items in again would insert rows into the box's model even if the text and count came
  // out the same, so the insertions themselves are counted.
  for (QComboBox* c : bar.findChildren<QComboBox*>())
    QObject::connect(c->model(), &QAbstractItemModel::rowsInserted, &bar, [&] { ++inserted; });
  auto* kind = bar.findChild<QComboBox*>(QStringLiteral("ComboBox_1"));
  const QString text = kind->currentText();
  const int count = kind->count();
  bar.refresh();
  EXPECT_EQ(restyles.seen, 0);
  EXPECT_EQ(inserted, 0);
  EXPECT_EQ(kind->currentText(), text);
  EXPECT_EQ(kind->count(), count);
  // Kept items still show the row's choice; one not among them shows the first.
  auto* mode = bar.findChild<QComboBox*>(QStringLiteral("smode_1"));
  ASSERT_GE(mode->count(), 2);
  // The choice goes to the second item and back to the first, so each refresh has to move the box
  // while its items stay.
  for (const auto& [caption, index] : {std::pair{view::from_qstring(mode->itemText(1)), 1}, {std::string(), 0}}) {
    s.sel.filter_rows.row[1].mode_caption = caption;
    bar.refresh();
    EXPECT_EQ(mode->currentIndex(), index) << caption;
  }
  EXPECT_EQ(inserted, 0);
  // With red in the lowest byte, 0x00FFFF is yellow, rgb(255, 255, 0).
  s.bar.tol_color = 0x00FFFF;
  bar.refresh();
  // No exact number is asked for, since a style sheet set on one control can reach its children
  // too.
  EXPECT_GT(restyles.seen, 0);
  EXPECT_TRUE(bar.findChild<QLineEdit*>(QStringLiteral("Edit1"))->styleSheet().contains(QStringLiteral("rgb(255, 255, 0)")));
}

// A surface kind greys the bar and a tinted coordinate column gives it the
// cylindrical panel's colour: the bar's own background shows the colour
// between its controls.
TEST(TForm4, TheBarsBackgroundShowsItsGreyAndItsTint) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  TForm4 bar(s);
  bar.show();
  // Gives the part of the bar's pixels that have exactly this colour, with its controls drawn in.
  // For example, 300 matches in 1000 pixels give 0.3; the conversion to double prevents a
  // whole-number division.
  const auto share = [&](QColor c) {
    const QImage im = bar.grab().toImage();
    long n = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) n += im.pixelColor(x, y) == c;
    return double(n) / (im.width() * im.height());
  };
  const QColor grey(200, 200, 200), tint(0x56, 0x34, 0x12);
  // The limits lie well apart: under 0.05 counts as absent, over 0.2 as present. This leaves room
  // for controls covering the background and for stray pixels of the same colour.
  EXPECT_LT(share(grey), 0.05);
  s.sel.filter_rows.grey = true;
  bar.refresh();
  EXPECT_GT(share(grey), 0.2);
  // Grey is switched off before the tint is set, so that only one of the two asks for the
  // background.
  s.sel.filter_rows.grey = false;
  s.bar.back_color = 0x123456;
  bar.refresh();
  EXPECT_GT(share(tint), 0.2);
  s.bar.back_color = -1;
  bar.refresh();
  EXPECT_LT(share(tint), 0.05);
}

TEST(SelectionLists, ShowsTheCoreLinesThroughAModel) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  SelectionLists lists(s);
  lists.show();
  EXPECT_TRUE(s.bar.info.shown);
  s.bar.info.node_lines = {"000001,a", "000002,b"};
  // The lines were written straight into the state, so the model's rows are checked only after a
  // refresh.
  lists.refresh();
  ASSERT_EQ(lists.node_model()->rowCount(), 2);
  // Model rows count from 0, so index 1 is the second line.
  EXPECT_EQ(lists.node_model()->data(lists.node_model()->index(1), Qt::DisplayRole).toString(), QStringLiteral("000002,b"));
  EXPECT_EQ(lists.elem_model()->rowCount(), 0);
  lists.hide();
  EXPECT_FALSE(s.bar.info.shown);
}

TEST(SelectionLists, CopiesTheChosenColumnsToTheClipboard) {
  App a;
  platform::HeadlessUiHost ui;
  Session s(ui, "/tmp");
  ASSERT_TRUE(kv::test::small_store(s, 100, 100));
  script::reset_for_run(s);
  for (int n = 1; n <= 2; ++n) {
    s.model.node_num[n] = n;
    // Slot 0 is not a coordinate: x, y and z stand in slots 1 to 3, which puts the nodes at (1, 0,
    // 5) and (2, 0, 5).
    s.model.node_xyz[n] = {0, double(n), 0, 5, 0, 0, 0};
    s.model.node_flag[n][1] = true;
  }
  s.model.node_count = 2;
  SelectionLists lists(s);
  lists.show();
  // The order matters: the first button lists the chosen nodes, the next two pick the columns, and
  // the last copies them. The y button is left alone, so y must not appear in the text.
  lists.findChild<QPushButton*>(QStringLiteral("Panel10"))->click();
  lists.findChild<QPushButton*>(QStringLiteral("px"))->click();
  lists.findChild<QPushButton*>(QStringLiteral("pz"))->click();
  lists.findChild<QPushButton*>(QStringLiteral("pcopy_n"))->click();
  ASSERT_EQ(lists.node_pane_model()->rowCount(), 2);
  // The expected numbers come from the program's own formatter, so the test fixes the columns, the
  // comma and the line ends. Each row ends in a carriage return and line feed, the last one
  // included.
  const std::string line = model::henkan_xxx_keta_e2(1.0, 10, 2) + "," + model::henkan_xxx_keta_e2(5.0, 10, 2);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(line + "\r\n" + model::henkan_xxx_keta_e2(2.0, 10, 2) + "," +
                                                                          model::henkan_xxx_keta_e2(5.0, 10, 2) + "\r\n"));
}

}  // namespace
}  // namespace kv::ui
