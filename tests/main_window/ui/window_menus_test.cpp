#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "common/constraint_marks.h"
#include "common/constraint_marks.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "heat/can_body.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/main_window.h"
#include "output/out_combo.h"
#include "params/build.h"
#include "platform/ui_host.h"
#include "results/contour_state.h"
#include "script/output_plan.h"
#include "shell/shell_state.h"
#include "shell/ui/startup_windows.h"
#include "support/qt_app.h"
#include "support/script_run.h"
#include "support/test_support.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace kv::ui {
namespace {

// The windows assembled as the program does without arguments, started on a
// registered start-up script.
struct WindowMenus : ::testing::Test {
  static void SetUpTestSuite() { kv::test::qt_app(); }
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  view::ElementView view{s, view::kStartViewWidth, view::kStartViewHeight};
  std::unique_ptr<StartupWindows> w;

  void start(const std::string& script) {
    namespace fs = std::filesystem;
    view::connect_element_view(s, view);
    view::connect_node_marks(s, view);
    s.app.build_config = "32";
    fs::create_directories(drive / "w");
    test::write_all(drive / "w" / "m.kva", script);
    w = std::make_unique<StartupWindows>(s, false);
    w->form1().picture = &view.BakBMP;
    ASSERT_TRUE(w->run_startup(false));
    s.app.settings.kidou_script[1] = (drive / "w" / "m.kva").string();
    w->capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
    w->capacity_panel().start_button()->click();
    ASSERT_EQ(s.app.startup_marker, "start");
  }
};

TEST_F(WindowMenus, EachWindowOnceAsItsOwnClass) {
  start(test::two_hexa_script() + "end\n");
  const std::pair<const char*, const char*> windows[] = {
      {"Form1", "kv::ui::TForm1"},   {"Form2", "kv::ui::TForm2"},   {"Form3", "kv::ui::TForm3"},
      {"Form4", "kv::ui::TForm4"},   {"Form5", "kv::ui::TForm5"},   {"Form6", "kv::ui::SelectionLists"},
      {"Form7", "kv::ui::TForm7"},   {"Form8", "kv::ui::TForm8"},   {"Form10", "kv::ui::TForm10"},
      {"Form11", "kv::ui::TForm11"}, {"Form13", "kv::ui::TForm13"}, {"Form14", "kv::params::ui::TForm14"},
      {"HELP", "kv::ui::THELP"},     {"Form16", "kv::ui::TForm16"}, {"Form17", "kv::params::ui::TForm17"},
      {"Form18", "kv::ui::TForm18"}};
  const std::vector<QString> order = w->creation_order();
  ASSERT_EQ(order.size(), std::size(windows));
  std::set<const QWidget*> seen;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto& [name, cls] = windows[i];
    EXPECT_EQ(order[i], QString::fromLatin1(name));
    const QWidget& win = i == 0 ? static_cast<QWidget&>(w->form1()) : w->window(name);
    EXPECT_EQ(win.objectName(), QString::fromLatin1(name));
    EXPECT_STREQ(win.metaObject()->className(), cls) << name;
    EXPECT_TRUE(seen.insert(&win).second) << name;
    // A window of its own controls, not an empty frame.
    EXPECT_GE(win.findChildren<QWidget*>().size(), 1) << name;
    // No second window of that name anywhere in the program.
    int same = 0;
    for (QWidget* t : QApplication::topLevelWidgets()) same += t->objectName() == QLatin1String(name);
    EXPECT_EQ(same, 1) << name;
  }
  // The size status line is on the status panel's PanelX.
  EXPECT_EQ(w->window("Form16").findChild<QLabel*>(QStringLiteral("PanelX"))->text(), w->status_line());
  EXPECT_TRUE(w->status_line().startsWith(QStringLiteral("*Size_Set=")));
}

// Each item shows its window with the control named.
// Menus the program keeps out of sight: the compatibility menu's items have
// no action of their own (the level is the design panel's choice).
TEST_F(WindowMenus, TheMenusKeptOutOfSightStayHiddenAfterAStartAndASync) {
  start(test::two_hexa_script() + "end\n");
  w->sync();
  for (const char* n : {"gokan", "RjVetch", "Read_Para", "kinkyuu", "k_set", "AutoSize1"}) {
    ASSERT_NE(w->menu_item(n), nullptr) << n;
    EXPECT_FALSE(w->menu_item(n)->isVisible()) << n;
  }
  EXPECT_TRUE(w->menu_item("kidou_mac")->isVisible());
}

TEST_F(WindowMenus, ItemsOpenTheirWindows) {
  namespace fs = std::filesystem;
  start("nx==2\nlx==1.5\nパラメータ変更,Size,nx,lx\n" + test::two_hexa_script() + "end\n");
  test::write_all(drive / "w" / "PrePost_1.kva", "button,\"B\"\nend\n");
  s.script.script_slot[1] = test::drive_file(drive.path(), "w/m.kva", test::read_all(drive / "w" / "m.kva"));
  // One load on node 5 for the boundary list.
  s.output.load_count = 1;
  auto& lr = s.model.res_layer;
  lr.at(1, 0, 1) = 5, lr.at(1, 1, 1) = 2.5, lr.at(1, 2, 1) = 0, lr.at(1, 3, 1) = -1;
  app::set_kousoku_max(s);
  ui.queued_answers = {true};  // the initial-settings question
  w->sync();
  EXPECT_TRUE(w->menu_item("h_bound")->isVisible());

  const struct {
    const char* item;
    const char* window;  // "" the main window
    const char* control;
    bool checked;  // the item shows a check mark afterwards
  } cases[] = {
      {"macro_h", "Form2", "memo_macro", true},     {"para_tomo", "Form17", "StringGrid2", true},
      {"p_Post", "Form11", "Label4", true},         {"P_Pre", "Form4", "v_bangou", true},
      {"P_Pre", "Form7", "", true},                 {"P_Prem", "Form18", "Panel1", true},
      {"h_bound", "Form10", "StringGrid3", true},   {"V_info", "Form13", "Script_Num", true},
      {"pane_6", "Form4", "v_bangou", false},       {"shoumen_v", "Form7", "", false},
      {"scrip_sets", "", "e_panel", true},
  };
  for (const auto& c : cases) {
    QAction* a = w->menu_item(c.item);
    ASSERT_NE(a, nullptr) << c.item;
    a->trigger();
    QWidget& win = *c.window ? w->window(c.window) : static_cast<QWidget&>(w->form1());
    EXPECT_TRUE(win.isVisible()) << c.item << " " << c.window;
    if (*c.control) {
      auto* ctl = win.findChild<QWidget*>(QString::fromLatin1(c.control));
      ASSERT_NE(ctl, nullptr) << c.item << " " << c.control;
      EXPECT_TRUE(ctl->isVisible()) << c.item << " " << c.control;
    }
    if (c.checked) { EXPECT_TRUE(a->isChecked()) << c.item; }
  }
  auto* bound = w->window("Form10").findChild<QTableWidget*>(QStringLiteral("StringGrid3"));
  ASSERT_EQ(bound->rowCount(), 1);
  EXPECT_EQ(bound->item(0, 0)->text(), QStringLiteral("5"));
  EXPECT_EQ(bound->item(0, 1)->text(), QStringLiteral("2.5"));
  EXPECT_EQ(bound->item(0, 3)->text(), QStringLiteral("-1"));
  // The hidden mode closes the parameter window again.
  w->menu_item("para_nashi")->trigger();
  EXPECT_FALSE(w->window("Form17").isVisible());
  EXPECT_FALSE(w->menu_item("para_tomo")->isChecked());
}

// A run from the script window shows its model with the filter bar and the view panel.
TEST_F(WindowMenus, ARunFromTheScriptWindowShowsTheFilterBarAndTheViewPanel) {
  start("end\n");
  ASSERT_EQ(s.model.node_count, 0);
  EXPECT_FALSE(w->window("Form4").isVisible());
  EXPECT_FALSE(w->window("Form7").isVisible());
  test::write_all(drive / "w" / "model.kva", test::two_hexa_script() + "end\n");
  auto& form2 = static_cast<TForm2&>(w->window("Form2"));
  form2.open_dialog = [this](const QString&, const QString&) -> std::optional<QString> {
    return QString::fromStdString((drive / "w" / "model.kva").string());
  };
  form2.item(QStringLiteral("macro1"))->trigger();
  form2.findChild<QPushButton*>(QStringLiteral("Sakusei_Start"))->click();
  EXPECT_EQ(s.model.node_count, 12);
  EXPECT_TRUE(w->window("Form4").isVisible());
  EXPECT_TRUE(w->window("Form7").isVisible());
}

// The main window's frames hold their controls, and the controls reach
// their handlers.
TEST_F(WindowMenus, DisplayPanelsHoldTheirControls) {
  start("パラメータファイル名,_param.txt\n計算ソフト,calculix,a.inp\n" + test::two_hexa_script() +
        "桁設定,12,2,,-6\n節点選択,ｎ,n,1,12\n要素選択,n,e,1,2\n出力,\"*NODE\"\n節点出力,calc\n要素出力,calc\nend\n");
  const struct {
    const char* frame;
    std::vector<const char*> controls;
  } frames[] = {
      {"i_Panel", {"e_zokusei_mat", "i_Panel_3"}},
      {"elf_panel", {"elf_real"}},
      {"face_p", {"face_label", "me_all", "me1", "me6"}},
      {"mesh_h", {"solid_check", "mesh_but"}},
      {"NodeElem_setp", {"Combo_NE", "NE_set_byouga_but_blue", "NE_set_byouga_but_Red"}},
      {"StatusBar3", {"StatusBar3_panel0", "StatusBar3_panel1"}},
      {"KI_panel_2", {"kakudai_combo", "BitBtn13", "BitBtn14", "idou_combo", "kaiten_combo", "BitBtn22"}},
      {"sansho_para_panel", {"hikaku_combo", "sansho_set", "ha01", "ha10", "hikaku_panel"}},
      {"torikomi", {"Label5", "torikomi_panel", "CheckBox1", "hida", "migi", "naka", "ComboBox10", "label27", "Edit43"}},
      {"torikomi_2", {"StringGrid2", "fname_t", "fname_genzai", "fname_torikomi", "Fname_FT", "fin_FT2"}},
      {"out_panel", {"Combo_OUT", "Edit_Post", "Out_BT_Red", "out_BT_Blue"}},
  };
  for (const auto& f : frames) {
    auto* frame = w->form1().findChild<QWidget*>(QString::fromLatin1(f.frame));
    ASSERT_NE(frame, nullptr) << f.frame;
    for (const char* c : f.controls) EXPECT_NE(frame->findChild<QWidget*>(QString::fromLatin1(c)), nullptr) << f.frame << " " << c;
  }
  auto button = [this](const char* name) { return w->form1().findChild<QPushButton*>(QString::fromLatin1(name)); };
  // The zoom step one choice up and down; the mark toggles.
  button("BitBtn13")->click();
  EXPECT_EQ(s.view_panel.steps.kakudai, "1.16");
  EXPECT_EQ(w->form1().findChild<QComboBox*>(QStringLiteral("kakudai_combo"))->currentText(), QStringLiteral("1.16"));
  button("BitBtn14")->click();
  EXPECT_EQ(s.view_panel.steps.kakudai, "1.08");
  const bool kajyuu = s.view_panel.marks.kajyuu_pressed;
  button("P_kajyuu")->click();
  EXPECT_NE(s.view_panel.marks.kajyuu_pressed, kajyuu);
  button("nyuryoku_but")->click();
  EXPECT_TRUE(s.view_panel.marks.nyuryoku_pressed);

  // No frame of the client area is left empty; Panel51 only marks the
  // right edge, nryk_hyojyo only shows the edited column's colour beside the
  // floating edit box.
  std::vector<std::string> empty;
  for (QFrame* f : w->form1().findChild<QWidget*>(QStringLiteral("client"))->findChildren<QFrame*>())
    if (std::string(f->metaObject()->className()) == "QFrame" && f->findChildren<QWidget*>().isEmpty())
      empty.push_back(f->objectName().toStdString());
  std::sort(empty.begin(), empty.end());
  EXPECT_EQ(empty, (std::vector<std::string>{"Panel51", "nryk_hyojyo"}));

  // The placement buttons toggle, "戻す" raises both; "分離" hides the pipe distance.
  const heat::ImportPanel& ip = s.part<heat::ImportPanel>();
  button("hida")->click();
  button("migi")->click();
  EXPECT_TRUE(ip.hida && ip.migi);
  EXPECT_TRUE(button("hida")->isChecked());
  button("naka")->click();
  EXPECT_FALSE(ip.hida || ip.migi);
  EXPECT_FALSE(button("migi")->isChecked());
  auto* arrangement = w->form1().findChild<QComboBox*>(QStringLiteral("ComboBox10"));
  arrangement->activated(1);
  EXPECT_EQ(s.heat.boiler.can_panel.combo, "分離");
  EXPECT_TRUE(w->form1().findChild<QWidget*>(QStringLiteral("Edit43"))->isHidden());
  arrangement->activated(0);
  EXPECT_FALSE(w->form1().findChild<QWidget*>(QStringLiteral("Edit43"))->isHidden());

  // A double click on the data name starts the comparison with the current values.
  auto* name = w->form1().findChild<QLabel*>(QStringLiteral("hikaku_panel"));
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  ui.default_answer = true;
  QApplication::sendEvent(name, &dbl);
  EXPECT_TRUE(s.params.compare.active);
  auto* compare = w->form1().findChild<QComboBox*>(QStringLiteral("hikaku_combo"));
  ASSERT_EQ(compare->count(), 1);
  EXPECT_EQ(compare->itemText(0), QStringLiteral("* パラメータ比較 *"));

  // The output picker offers the registered statements under its caption,
  // which the run-end refresh sets.
  params::kekka_hyouji(s);
  w->form1().panels().sync();
  auto* out = w->form1().findChild<QComboBox*>(QStringLiteral("Combo_OUT"));
  ASSERT_EQ(out->count(), 2);
  EXPECT_EQ(out->itemText(1), QStringLiteral("2 要素出力 calc"));
  EXPECT_EQ(out->placeholderText(), QStringLiteral("節点要素出力-履歴"));
  out->activated(1);
  EXPECT_EQ(s.view_panel.display.out.combo_index, 1);
  EXPECT_EQ(out->palette().color(QPalette::Button), QColor(255, 200, 200));  // an element statement
  button("Out_BT_Red")->click();
  EXPECT_TRUE(s.view_panel.display.out.red.lowered);
}

// The script window reaches the main window: a click on a memo line of an
// output statement chooses the statement in the output picker, and a
// drawing command takes the parameter the parameter panel shows.
TEST_F(WindowMenus, TheScriptWindowReachesTheOutputPickerAndTheParameterPanel) {
  start("パラメータファイル名,_param.txt\n計算ソフト,calculix,a.inp\n" + test::two_hexa_script() +
        "桁設定,12,2,,-6\n節点選択,ｎ,n,1,12\n要素選択,n,e,1,2\n出力,\"*NODE\"\n節点出力,calc\n要素出力,calc\nend\n");
  params::kekka_hyouji(s);  // the run-end refresh shows the output panel
  auto& f2 = static_cast<TForm2&>(w->window("Form2"));
  f2.show();
  f2.refresh();  // the memo shows the script the start-up ran
  QApplication::processEvents();
  const auto& memo_lines = s.script.memo_macro;
  const auto at = std::find(memo_lines.begin(), memo_lines.end(), std::string("要素出力,calc"));
  ASSERT_NE(at, memo_lines.end());
  auto* memo = f2.findChild<QPlainTextEdit*>(QStringLiteral("memo_macro"));
  ASSERT_NE(memo, nullptr);
  const QTextBlock block = memo->document()->findBlockByNumber(static_cast<int>(at - memo_lines.begin()));
  memo->setTextCursor(QTextCursor(block));
  memo->ensureCursorVisible();
  QApplication::processEvents();
  const QPointF p = memo->cursorRect(QTextCursor(block)).center();
  QMouseEvent press(QEvent::MouseButtonPress, p, memo->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(memo->viewport(), &press);
  EXPECT_EQ(s.view_panel.display.out.combo_index, 1);
  EXPECT_EQ(w->form1().findChild<QComboBox*>(QStringLiteral("Combo_OUT"))->currentIndex(), 1);

  // "パラメータ図示" chosen while the parameter panel shows its parameter.
  app::place(s, app::Ctl::para_Panel).visible = true;
  text_of(s.win.form, app::Ctl::para_edit).caption = "dd_z1";
  auto* combo = f2.findChild<QComboBox*>(QStringLiteral("script_combo"));
  const int item = combo->findText(QStringLiteral("パラメータ図示"));
  ASSERT_GE(item, 0);
  combo->setCurrentIndex(item);
  combo->activated(item);
  EXPECT_EQ(f2.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text(), QStringLiteral("dd_z1"));
  // Another command leaves box 1 alone.
  f2.findChild<QLineEdit*>(QStringLiteral("Edit1"))->clear();
  const int other = combo->findText(QStringLiteral("パラメータ変更"));
  combo->setCurrentIndex(other);
  combo->activated(other);
  EXPECT_TRUE(f2.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text().isEmpty());
}

// The tool windows' places, and the script and graph windows' sizes, go to
// the settings file with the state and come back at the next start (the
// script window clear of the main window, also where the settings move the
// main window from the screen's edge: one standing on it is put beside).
TEST_F(WindowMenus, WindowPlacesComeBackFromTheSettingsFile) {
  start(test::two_hexa_script() + "end\n");
  const int beside = w->form1().frameGeometry().right() + 120;
  const struct {
    const char* name;
    QRect g;
    bool sized;
  } cases[] = {{"Form2", {beside, 220, 680, 380}, true},  {"Form10", {400, 300, 380, 250}, true},
               {"Form13", {140, 150, 0, 0}, false}, {"Form14", {260, 270, 0, 0}, false},
               {"Form6", {30, 40, 0, 0}, false},    {"HELP", {90, 80, 0, 0}, false},
               {"Form17", {500, 120, 0, 0}, false}};
  for (const auto& c : cases) {
    w->window(c.name).move(c.g.topLeft());
    if (c.sized) w->window(c.name).resize(c.g.size());
  }
  // Settings written at the end leave the menu's save disabled; it saves
  // where they are not (a settings state below 1).
  EXPECT_FALSE(w->menu_item("N38")->isEnabled());
  s.app.settings_state = 0;
  w->menu_item("N38")->setEnabled(true);
  w->menu_item("N38")->trigger();
  w.reset();

  platform::HeadlessUiHost ui2;
  Session t{ui2, drive.path()};
  t.app.build_config = "32";
  StartupWindows again(t, false);
  ASSERT_TRUE(again.run_startup(false));
  again.capacity_panel().face_combo()->setEditText(QStringLiteral("6"));
  again.capacity_panel().start_button()->click();
  for (const auto& c : cases) {
    const QWidget& win = again.window(c.name);
    EXPECT_EQ(win.pos(), c.g.topLeft()) << c.name;
    if (c.sized) { EXPECT_EQ(win.size(), c.g.size()) << c.name; }
  }
}

// Dragging a caption box draws it over the picture and paints where it
// stood white; a large model's redraw locks the menus and the close box.
TEST_F(WindowMenus, MouseHooksReachTheWindows) {
  start(test::two_hexa_script() + "end\n");
  MouseHooks& h = s.view_panel.mouse_hooks;
  for (bool set : {bool(h.draw_box), bool(h.erase_box), bool(h.clear_window), bool(h.para_click), bool(h.lock_windows)})
    EXPECT_TRUE(set);
  h.lock_windows(true, true);
  EXPECT_TRUE(s.win.close_greyed);
  EXPECT_FALSE(w->menu_item("File1")->isVisible());
  h.lock_windows(false, true);
  EXPECT_FALSE(s.win.close_greyed);
  EXPECT_TRUE(w->menu_item("File1")->isVisible());

  // The caption box drawn in its moving look at its new place, its old place white.
  w->form1().resize(900, 700);
  s.win.main_width = 900;
  s.win.main_height = 700;
  s.readers.result_file = "C:\\w\\r.frd";
  view.BakBMP = QImage(900, 700, QImage::Format_RGB32);
  view.BakBMP.fill(Qt::black);
  s.contour.fname_box = {380, 330, 120, 24};
  h.erase_box(ViewBox::Fname);
  s.contour.fname_box.left = 200;
  h.draw_box(ViewBox::Fname);
  const QImage shot = w->form1().grab().toImage();
  EXPECT_EQ(shot.pixelColor(440, 342), QColor(Qt::white));
  int drawn = 0;
  for (int x = 200; x <= 260; ++x)
    for (int y = 332; y <= 350; ++y) drawn += shot.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_GT(drawn, 100);
}

}  // namespace
}  // namespace kv::ui
