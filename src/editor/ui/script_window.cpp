/*
 * Builds the script editing window and keeps it in step with the shared Session. Session state is
 * the source: handlers change it through the editor functions, and refresh() then copies it into
 * the menus, lists, memo and buttons, while memo_edited() carries typed text the other way. Two
 * flags, showing_ and combo_changing_, mark changes made by the code so they are not taken for the
 * user's typing. Layout runs from F2_Resize() through lay_search_row() to Text_Box_set(), each
 * reading geometry or search_row_extra_ left by the step before. While stop_button_shown is set a
 * script is running, and the handlers that would alter the command row or the script return early.
 */
#include "editor/ui/script_window.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QStatusBar>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <vector>
#include <cmath>
#include <tuple>

#include "common/editor_state.h"
#include "flows/editor_panel.h"
#include "main_window/ui/panel_button.h"
#include "run/message_nav.h"
#include "common/view_panel_state.h"
#include "editor/captions.h"
#include "editor/command_picker.h"
#include "editor/help_texts.h"
#include "editor/layout.h"
#include "editor/line_numbers.h"
#include "editor/memo_lines.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "editor/script_window_link.h"
#include "editor/search.h"
#include "help/help_window.h"
#include "view_control/colour_scheme.h"
#include "main_window/font_sizes.h"
#include "main_window/main_window_state.h"
#include "main_window/run_switches.h"
#include "main_window/ui/fixed_font.h"
#include "model/text.h"
#include "platform/paths.h"
#include "run/arg_grouping.h"
#include "run/run_start.h"
#include "script/prepost_values.h"
#include "shell/captions.h"
#include "shell/startup_scripts.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

using view::to_qstring;

constexpr int kGuideHeight = 22;  // the row of guide boxes under the memo

// An unconvertible path gives an empty string, so the file dialogs simply open without a proposed
// name.
QString native_of(const Session& s, const std::string& cp932) {
  auto p = platform::to_native_path(cp932, s.app.drive_root);
  return p ? QString::fromStdString(p->string()) : QString();
}

// Folds three cases into nullopt: a cancelled dialog, an empty name, and a name that
// from_native_path cannot express. save_as() still holds the native name, and so can tell the last
// case from a cancel.
std::optional<std::string> script_path_of(const std::optional<QString>& native) {
  if (!native || native->isEmpty()) return std::nullopt;
  return platform::from_native_path(std::filesystem::path(native->toStdString()));
}

void set_geometry(QWidget* w, const editor::Rect& r) { w->setGeometry(r.left, r.top, r.width, r.height); }

// A panel used as a button: lowered (pressed) shows the current run mode.
void set_mode_look(QPushButton* b, bool lowered, int colour) {
  // A checkable button flips itself on a click, so the state is set again here to follow the run
  // mode rather than the click.
  b->setChecked(lowered);
  // The colour is packed with red in the lowest byte, then green, then blue: 0xCDFF9B becomes
  // rgb(155,255,205).
  const QString back = QStringLiteral("background:rgb(%1,%2,%3);").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg((colour >> 16) & 0xFF);
  const QString css = lowered ? QStringLiteral("QPushButton{color:blue;border:2px inset gray;%1}").arg(back)
                              : QStringLiteral("QPushButton{color:gray;border:none;%1}").arg(back);
  set_sheet(b, css);
}

}  // namespace

// The session is held by reference and must outlive the window, since the destructor still writes
// to it.
TForm2::TForm2(Session& session, QWidget* parent) : QMainWindow(parent), s_(session) {
  setObjectName(QStringLiteral("Form2"));
  const bool en = s_.app.eng_mode;
  switch (s_.app.edition) {
    case Edition::QLarinMesh: setWindowTitle(en ? QStringLiteral("Q-Larin-Mesh Script") : QStringLiteral("Q-Larin-Mesh  スクリプト")); break;
    case Edition::RNVetch: setWindowTitle(QStringLiteral("RN-Vetch  スクリプト")); break;
    default: setWindowTitle(en ? QStringLiteral("Kestrovan  Script ") : QStringLiteral("Kestrovan  スクリプト"));
  }
  setMinimumSize(editor::min_window_width(en), editor::kMinWindowHeight);
  // Cancelling gives nullopt rather than an empty string, and script_path_of() passes that on, so
  // callers need one test for "nothing chosen".
  open_dialog = [this](const QString& title, const QString& proposed) -> std::optional<QString> {
    QString f = QFileDialog::getOpenFileName(this, title, proposed, QStringLiteral("Kesto DATA files (*.kva *.KVA)"));
    if (f.isEmpty()) return std::nullopt;
    return f;
  };
  save_dialog = [this](const QString& title, const QString& proposed) -> std::optional<QString> {
    QString f = QFileDialog::getSaveFileName(this, title, proposed, QStringLiteral("Kva (*.kva)"));
    if (f.isEmpty()) return std::nullopt;
    // The suffix test ignores case: "a.KVA" stays as it is, while "a" becomes "a.kva" and "a.txt"
    // becomes "a.txt.kva".
    if (!f.endsWith(QStringLiteral(".kva"), Qt::CaseInsensitive)) f += QStringLiteral(".kva");
    return f;
  };
  // The order matters: connect_help() looks up menu items by name and uses them at once without a
  // null test, and refresh() does the same with the menu items and controls, so both builders must
  // have finished first.
  build_menus();
  build_controls();
  connect_rows(*this, handler_rows(), *this);
  connect_help();
  // Without a screen to ask, a width of 1280 stands in.
  apanel2_set(screen() ? screen()->geometry().width() : 1280);
  s_.script.quit_count[1] = 1;
  resize(900, 600);
  // refresh() comes before Text_Box_set() because it places the search row, and that decides the
  // height and right-hand limits from which the argument boxes are laid out.
  refresh();
  Text_Box_set();
}

// The untranslated name serves as caption key, object name and key in items_, so item() finds the
// action whatever the language. Reusing a name would replace the earlier entry in items_.
QAction* TForm2::add_item(QMenu* menu, const char* name) {
  const std::string cap = editor::caption(name, s_.app.eng_mode, s_.app.edition);
  QAction* a = menu->addAction(to_qstring(cap));
  a->setObjectName(QString::fromLatin1(name));
  items_[QString::fromLatin1(name)] = a;
  return a;
}

// Gives nullptr for an unknown name. Most callers use the result directly, so a name changed in
// build_menus() must be changed at every lookup too.
QAction* TForm2::item(const QString& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

// The same lookup for widgets, filled by the small name helpers in the build methods. Labels and
// fields made without such a name, like status0_, are not found here.
QWidget* TForm2::control(const QString& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void TForm2::build_menus() {
  // Menu heads and submenus are not entered in items_; item() finds only the entries inside them.
  auto menu = [this](const char* name) {
    QMenu* m = menuBar()->addMenu(to_qstring(editor::caption(name, s_.app.eng_mode, s_.app.edition)));
    m->setObjectName(QString::fromLatin1(name));
    // The processing state shows and hides the head by this name, not the popup.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
  };
  QMenu* n2 = menu("N2");
  add_item(n2, "Save2");
  add_item(n2, "Save1");
  QMenu* new1 = n2->addMenu(to_qstring(editor::caption("New1", s_.app.eng_mode, s_.app.edition)));
  add_item(new1, "Pre_n");
  add_item(new1, "Post_N");
  n2->addSeparator();
  add_item(n2, "S_shuryou");
  add_item(n2, "shuryou");

  QMenu* m0 = menu("macro0");
  QMenu* mk = menu("macrok0");
  // Each k makes a pair, macroK and macrokK, and refresh() walks the same range 1 to 6 to set
  // their ticks. The sixth pair is set apart by a separator in both menus.
  for (int k = 1; k <= 6; ++k) {
    if (k == 6) {
      m0->addSeparator();
      mk->addSeparator();
    }
    const std::string r = "macro" + std::to_string(k), c = "macrok" + std::to_string(k);
    QAction* reg = add_item(m0, r.c_str());
    reg->setCheckable(true);
    QAction* sw = add_item(mk, c.c_str());
    sw->setCheckable(true);
  }
  mk->addSeparator();
  add_item(mk, "m_saku");
  add_item(mk, "m_sakua");

  QMenu* ed = menu("henshuu");
  add_item(ed, "Copy1");
  add_item(ed, "paste1");
  add_item(ed, "a_indent");
  ed->addSeparator();
  add_item(ed, "translate_eng");
  ed->addSeparator();
  add_item(ed, "trans_form1");
  ed->addSeparator();
  add_item(ed, "sel_all");

  QMenu* run = menu("Draw");
  add_item(run, "Trace_draw");
  QMenu* quit = run->addMenu(to_qstring(editor::caption("num_quit", s_.app.eng_mode, s_.app.edition)));
  add_item(quit, "quit_up");
  add_item(quit, "quit_down");
  run->addSeparator();
  for (const char* name : {"tandoku", "renzoku", "tandoku_post"}) add_item(run, name)->setCheckable(true);

  QMenu* f2 = menu("Font2");
  add_item(f2, "Versioninfo");
  QMenu* style = f2->addMenu(to_qstring(editor::caption("style_M", s_.app.eng_mode, s_.app.edition)));
  for (const char* name : {"style_t", "style_y"}) add_item(style, name)->setCheckable(true);
  QMenu* fonts = f2->addMenu(to_qstring(editor::caption("Font1", s_.app.eng_mode, s_.app.edition)));
  // These captions are plain numbers with no entry in the caption table, so the actions are
  // registered by hand instead of through add_item(). refresh() looks up Fsize_9 to Fsize_14, so
  // the two loops must keep the same range.
  for (int size = 9; size <= 14; ++size) {
    QAction* a = fonts->addAction(QStringLiteral("%1&").arg(size));
    a->setObjectName(QStringLiteral("Fsize_%1").arg(size));
    a->setCheckable(true);
    items_[a->objectName()] = a;
  }
  add_item(f2, "jiku_h");
  QAction* help1 = add_item(f2, "HELP1");
  help1->setCheckable(true);
  QMenu* ren = f2->addMenu(to_qstring(editor::caption("HELP_ren", s_.app.eng_mode, s_.app.edition)));
  for (const char* name : {"HELP_REN_ON", "HELP_REN_OF"}) add_item(ren, name)->setCheckable(true);
}

// Hands the help window and the script window link callbacks that reach into this window. They
// capture this and are stored in session parts, so every one set here must be cleared in the
// destructor.
void TForm2::connect_help() {
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.script.picker_text = [this] { return view::from_qstring(script_combo_->currentText()); };
  editor::ScriptWindowLink& link = s_.part<editor::ScriptWindowLink>();
  // This is a copy of the function, not a reference to it, so clearing the help window's callback
  // does not clear this one.
  link.picker_text = h.script.picker_text;
  link.set_first_argument = [this](const std::string& text) { arg_box(1)->setText(to_qstring(text)); };
  h.script.panel_set = [this](const std::string& word) { editor::Panel_set(s_, word, width()); };
  h.script.text_box_set = [this](const std::string& word) {
    // The flag makes script_combo_changed() ignore the text set here; otherwise the word could be
    // treated as a typed shortcut and replaced. The boxes are then laid out by the direct call
    // below.
    combo_changing_ = true;
    script_combo_->setEditText(to_qstring(word));
    combo_changing_ = false;
    Text_Box_set();
  };
  // The help window owns the three tick states; this callback only mirrors them, so a click on one
  // of these items has to go through the help window to last.
  h.script_menus_changed = [this] {
    const help::HelpWindow& hw = s_.part<help::HelpWindow>();
    item(QStringLiteral("HELP1"))->setChecked(hw.help1_checked);
    item(QStringLiteral("HELP_REN_ON"))->setChecked(hw.ren_on_checked);
    item(QStringLiteral("HELP_REN_OF"))->setChecked(hw.ren_off_checked);
  };
  // Called once at the start so the ticks are right before the help state first changes.
  h.script_menus_changed();
}

// Empties the callbacks that capture this, so that nothing in the session can call into a
// destroyed window. The session parts must therefore still exist at this point.
TForm2::~TForm2() {
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.script.picker_text = nullptr;
  h.script.panel_set = nullptr;
  h.script.text_box_set = nullptr;
  h.script_menus_changed = nullptr;
  s_.part<editor::ScriptWindowLink>() = {};
}

// The strip of the tool row in global coordinates, or an empty rectangle before the controls
// exist. With Japanese captions the first button's bottom is 23, giving a height of 26; a search
// row on its own line adds 23 and makes it 49.
QRect TForm2::tool_row() const {
  const QWidget* c = centralWidget();
  const QWidget* first = control(QStringLiteral("open_btn"));
  if (!c || !first) return {};
  return {c->mapToGlobal(QPoint(0, 0)), QSize(c->width(), first->geometry().bottom() + 3 + search_row_extra_)};
}

// Creates every control, mostly with provisional geometry that the layout methods replace. Order
// counts where one widget is parent to another: top_migi_ must exist before build_search_row()
// puts buttons in it, and memo_ before the labels that lie on it. quit_extra_ must also be known
// before the search row is placed.
void TForm2::build_controls() {
  auto* c = new QWidget(this);
  setCentralWidget(c);
  const bool en = s_.app.eng_mode;
  auto name = [this](QWidget* w, const char* n) {
    w->setObjectName(QString::fromLatin1(n));
    controls_[QString::fromLatin1(n)] = w;
    return w;
  };
  auto cap = [this](const char* n) { return to_qstring(editor::caption(n, s_.app.eng_mode, s_.app.edition)); };
  auto button = [&](const char* n, int left, int width) {
    auto* b = new QPushButton(cap(n), c);
    name(b, n);
    b->setGeometry(left, 2, width, en ? 20 : 22);
    return b;
  };
  button("open_btn", 4, 44);
  button("SaveBtn", 50, 44);
  quit_combo_ = new QComboBox(c);
  name(quit_combo_, "quit_combo");
  quit_combo_->addItem(cap("quit_combo_0"));
  quit_combo_->addItem(cap("quit_combo_1"));
  // The box takes its longest choice whole ("Exec. Until the End"); what
  // stands right of it on the row moves along.
  quit_extra_ = std::max(quit_combo_->sizeHint().width() - 120, 0);
  // A size hint of 150 gives an extra of 30, so the start button moves from 222 to 252. A hint of
  // 120 or less gives 0 and the row keeps its base positions.
  const int d = quit_extra_;
  quit_combo_->setGeometry(98, 2, 120 + d, 22);
  button("Sakusei_Start", 222 + d, 50);
  // The quit number: tens and units, shown with "quitで停止".
  for (auto [n, items, left] : {std::tuple{"quit_1kt", editor::kQuit1ktItems, 98}, std::tuple{"quit_2kt", editor::kQuit2ktItems, 137}}) {
    auto* box = new QComboBox(c);
    name(box, n);
    for (int k = 0; k < items; ++k) box->addItem(QString::number(k));
    // The two boxes take 98 to 136 and 137 to 175, which is why refresh() starts the combo at 176
    // while they are shown.
    box->setGeometry(left, 2, 38, 22);
  }
  QPushButton* teisi = button("teisi", 330 + d, 50);
  teisi->hide();  // shown by the run while a script runs
  auto* kinkyuu = new QPushButton(QStringLiteral("!"), c);
  // This button gets its place only in F2_Resize(). lay_search_row() measures against its x, so it
  // must be positioned before the search row is.
  name(kinkyuu, "kinkyuu_panel_4");
  edit_num_ = new ClickEdit(c);
  name(edit_num_, "Edit_Num");
  edit_num_->setReadOnly(true);
  edit_num_->setGeometry(276 + d, 2, 50, 22);

  memo_ = new QPlainTextEdit(c);
  name(memo_, "memo_macro");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono = japanese_fixed_font(s_.editor.font_size);
  if (en) mono.setFamily(QStringLiteral("Times New Roman"));
  memo_->setFont(mono);

  list_process_ = new QListWidget(c);
  name(list_process_, "ListBox_Process");
  top_migi_ = new QWidget(c);
  name(top_migi_, "top_Migi_panel");
  auto mode_button = [&](const char* n) {
    auto* b = new QPushButton(cap(n), top_migi_);
    name(b, n);
    b->setCheckable(true);
    return b;
  };
  tan_rp_ = mode_button("tan_rp");
  ren_rp_ = mode_button("ren_RP");
  tan_r6_ = mode_button("tan_r6");

  list_file_ = new QListWidget(c);
  name(list_file_, "List_file");
  shori_caption_ = new QLabel(cap("shori_kekka_P"), c);
  name(shori_caption_, "shori_kekka_P");
  list_shori_ = new QListWidget(c);
  name(list_shori_, "List_Shori_File");
  file_now_ = new QLabel(c);
  name(file_now_, "File_Now");

  build_command_row(c);
  build_search_row(c);
  status0_ = new QLabel(this);
  statusBar()->addWidget(status0_, 1);

  // These three labels are children of the memo and lie over its text, so F2_Resize() places them
  // in the memo's coordinates, not the window's.
  henkou_ = new QLabel(cap("henkou_keikoku_panel"), memo_);
  name(henkou_, "henkou_keikoku_panel");
  henkou_->setStyleSheet(QStringLiteral("background:rgb(255,255,160);color:red;"));
  full_path_ = new QLabel(memo_);
  name(full_path_, "Full_path_Panel");
  prepost_ = new QLabel(cap("PrePost_Panel"), memo_);
  name(prepost_, "PrePost_Panel");
}

// Makes the command word box and everything that can stand beside it. The argument boxes, marks
// and code boxes start hidden, and Text_Box_set() shows those the chosen word needs. edit_ and
// marker_ are indexed from 1 with slot 0 unused, ec_ from 0, and ej_ and elf_ from 0 to 2.
void TForm2::build_command_row(QWidget* c) {
  auto name = [this](QWidget* w, const QString& n) {
    w->setObjectName(n);
    controls_[n] = w;
  };
  auto cap = [this](const char* n) { return to_qstring(editor::caption(n, s_.app.eng_mode, s_.app.edition)); };
  script_combo_ = new QComboBox(c);
  name(script_combo_, QStringLiteral("script_combo"));
  script_combo_->setEditable(true);
  // Pressing Enter must not add the typed text to the word list.
  script_combo_->setInsertPolicy(QComboBox::NoInsert);
  if (s_.app.eng_mode) {
    for (std::string_view w : editor::english_word_list()) script_combo_->addItem(to_qstring(w));
  } else {
    for (const std::string& w : editor::Combo_refine(editor::japanese_word_list())) script_combo_->addItem(to_qstring(w));
  }
  script_combo_->setEditText(cap("script_combo"));
  script_combo_->setGeometry(4, 25, 150, 22);
  // Ties the box count to the control enumerators, so changing one without the other stops the
  // build instead of shifting box numbers at run time.
  static_assert(static_cast<int>(editor::ScriptCtl::Edit12) - static_cast<int>(editor::ScriptCtl::Edit1) + 1 ==
                editor::kArgBoxes);
  for (int k = 1; k <= editor::kArgBoxes; ++k) {
    auto* e = new ClickEdit(c);
    name(e, QStringLiteral("Edit%1").arg(k));
    e->hide();
    edit_[static_cast<std::size_t>(k)] = e;
  }
  // The guide boxes from the first argument's on answer a click.
  for (int k = 0; k <= editor::kArgBoxes; ++k) {
    auto* e = k == 0 ? new QLineEdit(c) : new ClickEdit(c);
    name(e, QStringLiteral("ec%1").arg(k));
    e->setReadOnly(true);
    ec_[static_cast<std::size_t>(k)] = e;
  }
  for (int m = 0; m < 3; ++m) {
    auto* e = new QLineEdit(c);
    // The names count in threes: ej3, ej6 and ej9 for m of 0, 1 and 2.
    name(e, QStringLiteral("ej%1").arg(3 * m + 3));
    e->setReadOnly(true);
    // A mark stands in a gap of 12 or 18 pixels: no frame, and the smallest
    // readable font, keep its box number whole.
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    QFont small = e->font();
    small.setPointSize(8);
    e->setFont(small);
    e->setStyleSheet(QStringLiteral("QLineEdit{background:rgb(255,205,205);}"));
    e->hide();
    ej_[static_cast<std::size_t>(m)] = e;
  }
  const char* elf_names[] = {"ELF_Real_1", "ELF_REAL_2", "ELF_REAL_3"};
  for (int m = 0; m < 3; ++m) {
    auto* box = new QComboBox(c);
    name(box, QString::fromLatin1(elf_names[m]));
    box->setEditable(true);
    // The code tables count positions from 1, the array from 0.
    for (std::string_view item : editor::elf_code_items(m + 1)) box->addItem(to_qstring(item));
    box->setEditText(to_qstring(editor::elf_code_default(m + 1)));
    box->hide();
    elf_[static_cast<std::size_t>(m)] = box;
  }
  for (int k = 1; k <= 8; ++k) {
    auto* l = new QLabel(QStringLiteral("●"), c);
    name(l, QStringLiteral("Label%1").arg(k));
    l->setStyleSheet(QStringLiteral("color:red;font-size:7px;"));
    // The y of 40 is the command row's top, 25, plus 15. arg_box_clicked() uses the same offset
    // from the row, wherever the row then stands.
    l->setGeometry(0, 40, 8, 8);
    l->hide();
    marker_[static_cast<std::size_t>(k)] = l;
  }
  badge_ = new QLabel(c);
  name(badge_, QStringLiteral("edit_bnum"));
  badge_->setAlignment(Qt::AlignCenter);
  badge_->setGeometry(132, 27, 20, 18);
  badge_->hide();
  button1_ = new QPushButton(cap("Button1"), c);
  name(button1_, QStringLiteral("Button1"));
  button1_->setGeometry(0, 2, 40, 22);
  button1_->hide();
  cbutton_ = new QPushButton(cap("cbutton"), c);
  name(cbutton_, QStringLiteral("cbutton"));
  cbutton_->setGeometry(0, 2, 44, 22);
  cbutton_->hide();
  check_write(0);
}

void TForm2::build_search_row(QWidget* c) {
  auto name = [this](QWidget* w, const char* n) {
    w->setObjectName(QString::fromLatin1(n));
    controls_[QString::fromLatin1(n)] = w;
  };
  auto cap = [this](const char* n) { return to_qstring(editor::caption(n, s_.app.eng_mode, s_.app.edition)); };
  kensaku_ = new QComboBox(c);
  name(kensaku_, "kensaku_combo_2");
  kensaku_->setEditable(true);
  kensaku_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& h : s_.editor.search_history) kensaku_->addItem(to_qstring(h));
  kensaku_->setEditText(cap("kensaku_combo_2"));
  // Starting positions with a gap of 2 between neighbours; 384 lies just right of the stop button,
  // which ends at 380. lay_search_row() later recomputes the places and widths.
  kensaku_->setGeometry(384 + quit_extra_, 2, 110, 22);
  ken_b1_ = new QPushButton(cap("ken_b1"), c);
  name(ken_b1_, "ken_b1");
  ken_b1_->setGeometry(496 + quit_extra_, 2, 56, 22);
  ken_b2_ = new QPushButton(cap("ken_b2"), c);
  name(ken_b2_, "ken_b2");
  ken_b2_->setGeometry(554 + quit_extra_, 2, 56, 22);
  tikan_ = new ClickEdit(c);
  tikan_->setText(cap("Edit_Tikan"));
  name(tikan_, "Edit_Tikan");
  tikan_->setGeometry(612 + quit_extra_, 2, 70, 22);
  replace_b_ = new QPushButton(cap("Replace_b"), c);
  name(replace_b_, "Replace_b");
  replace_b_->setGeometry(684 + quit_extra_, 2, 44, 22);
  replace_b_->hide();
  ghyouji_ = new QPushButton(cap("ghyouji"), top_migi_);
  name(ghyouji_, "ghyouji");
  hihyouji_ = new QPushButton(cap("hihyouji"), top_migi_);
  name(hihyouji_, "hihyouji");
  if (s_.app.eng_mode) {
    // The English captions are longer: a smaller font keeps them inside the panel.
    for (QPushButton* b : {tan_rp_, ren_rp_, tan_r6_, ghyouji_, hihyouji_}) {
      QFont small = b->font();
      small.setPointSize(8);
      b->setFont(small);
    }
  }
}

namespace {

// A button's width for its caption, with room for the lowered bevel it shows
// while pressed.
int caption_need(const QPushButton* b) { return b->fontMetrics().horizontalAdvance(b->text()) + 6; }

}  // namespace

// Used both to share out a row in lay_row() and to set the least column width in F2_Resize(), so
// the column is bounded by the same figure the buttons are laid out with.
int TForm2::row_need(std::initializer_list<QPushButton*> row) const {
  int need = 0;
  for (const QPushButton* b : row) need += caption_need(b);
  return need;
}

// row and widths must have the same length: the widths are stepped along with the buttons and
// nothing checks for the end.
void TForm2::lay_row(std::initializer_list<QPushButton*> row, std::initializer_list<int> widths, int top, int height) {
  // The designed widths while each holds its caption; else each button its
  // need and the rest of the row shared out.
  bool fits = true;
  int total = 0;
  auto w = widths.begin();
  for (const QPushButton* b : row) {
    fits = fits && *w >= caption_need(b);
    total += *w++;
  }
  // Example: widths 49, 49, 52 against needs of 40, 50, 40. The second does not fit, so the spare
  // 20 is shared as 6 each with the remaining 2 going to the first two buttons, giving 47, 57 and
  // 46, again 150 in all. If the needs exceed the total, spare is 0 and the row runs past its
  // designed end.
  const int spare = std::max(total - row_need(row), 0);
  int left = 0, k = 0;
  w = widths.begin();
  for (QPushButton* b : row) {
    const int n = static_cast<int>(row.size());
    const int width = fits ? *w : caption_need(b) + spare / n + (k < spare % n ? 1 : 0);
    b->setGeometry(left, top, width, height);
    left += width;
    ++w;
    ++k;
  }
}

// Decides whether the search controls share the top row or take their own, and records the answer
// in search_row_extra_, which tool_row(), Text_Box_set() and the window layout read. It may be
// called repeatedly, since every position is computed afresh or moved by a difference. Until all
// the controls it handles exist it does nothing.
void TForm2::lay_search_row() {
  constexpr int gap = 2;
  QWidget* corner = control(QStringLiteral("kinkyuu_panel_4"));
  if (corner == nullptr || ken_b1_ == nullptr || ken_b2_ == nullptr || tikan_ == nullptr || replace_b_ == nullptr ||
      script_combo_ == nullptr || badge_ == nullptr)
    return;
  // A button is at least 56 wide and otherwise has 14 pixels around its caption, so longer
  // captions widen the row.
  const auto needs = [](QPushButton* b) { return std::max(56, b->fontMetrics().horizontalAdvance(b->text()) + 14); };
  const int b1 = needs(ken_b1_), b2 = needs(ken_b2_);
  constexpr int kLeastBox = 60, kLeastTikan = 40;
  // With both buttons at 56 this is 218. If quit_extra_ is 0, the shared row then needs the corner
  // button at 604 or further right, which F2_Resize() gives from a central width of 632.
  const int least = kLeastBox + gap + b1 + gap + b2 + gap + kLeastTikan;
  // Beside the run controls where the row holds them whole; else on a row
  // of their own under the tool row, from the window's left.
  const bool own_row = 384 + quit_extra_ + least > corner->x() - gap;
  const int left = own_row ? 4 : 384 + quit_extra_;
  const int end = own_row ? centralWidget()->width() - 4 : corner->x() - gap;
  const int top = own_row ? 25 : 2;
  search_row_extra_ = own_row ? 23 : 0;
  // The search box gives up room first, then the replacement box.
  int box = 110, tikan = 70;
  // Example: left 384, buttons of 56 and end 622 make the row 60 too long. The search box would
  // drop to 50 but stops at 60, and the replacement box then gets the remaining 60 instead of 70.
  const int over = left + box + gap + b1 + gap + b2 + gap + tikan - end;
  if (over > 0) box = std::max(box - over, kLeastBox);
  tikan = std::clamp(end - (left + box + gap + b1 + gap + b2 + gap), kLeastTikan, 70);
  kensaku_->setGeometry(left, top, box, 22);
  // QRect::right() is the last pixel inside the rectangle, so 1 is added before the gap.
  ken_b1_->setGeometry(kensaku_->geometry().right() + 1 + gap, top, b1, 22);
  ken_b2_->setGeometry(ken_b1_->geometry().right() + 1 + gap, top, b2, 22);
  tikan_->setGeometry(ken_b2_->geometry().right() + 1 + gap, top, tikan, 22);
  replace_b_->move(tikan_->geometry().right() + 1 + gap, top);
  // The command row and its marks under the search row.
  if (const int down = 25 + search_row_extra_ - script_combo_->y(); down != 0) {
    // The row moves by the difference from where the combo stands now: 23 down when the search row
    // gets its own line, 23 back up when it returns, and nothing when the combo is already in
    // place. Relative moves keep each mark's offset within the row.
    std::vector<QWidget*> row{script_combo_, badge_};
    for (int k = 1; k <= editor::kArgBoxes; ++k) row.push_back(arg_box(k));
    row.insert(row.end(), ej_.begin(), ej_.end());
    row.insert(row.end(), elf_.begin(), elf_.end());
    // Slot 0 of marker_ never receives a label and must be skipped.
    row.insert(row.end(), marker_.begin() + 1, marker_.end());
    for (QWidget* w : row) w->move(w->x(), w->y() + down);
  }
}

// Reacts to text typed in the command box. A recognised shortcut is replaced by its full word,
// with combo_changing_ set so that the replacement does not come back in here, and the argument
// boxes are then laid out for it.
void TForm2::script_combo_changed(const QString& text) {
  if (combo_changing_) return;
  // isVisibleTo() asks whether the box itself is hidden, whether or not the window is on screen.
  if (script_combo_->isVisibleTo(this)) {
    if (auto word = editor::shortcut_word(view::from_qstring(text), s_.app.eng_mode)) {
      combo_changing_ = true;
      script_combo_->setEditText(to_qstring(*word));
      combo_changing_ = false;
      Text_Box_set();
    }
  }
  // Any typed change takes the write button away, as it was offered for the earlier content.
  button1_->hide();
}

// Runs when a word is picked: lays out its boxes, shows its help if help is following, then fills
// the first argument. The help callbacks may be empty, so each is tested before it is called, and
// help stays still while a script runs.
void TForm2::script_combo_chosen() {
  Text_Box_set();
  const std::string word = view::from_qstring(script_combo_->currentText());
  const editor::HelpWindowLink& help = s_.editor.help;
  if (!s_.status.stop_button_shown && item(QStringLiteral("HELP1"))->isChecked() && help.follows && help.follows() &&
      help.show_command)
    help.show_command(word);
  // A drawing command takes the parameter the main window's panel shows.
  if (auto name = editor::para_edit_for_box1(s_, word)) arg_box(1)->setText(to_qstring(*name));
}

// Lays out the argument row for the current word. During a run, or for a word without a rule, it
// returns before touching anything, so the previous row stays. Texts already in the boxes are
// kept; only places, visibility, marks and code boxes change.
void TForm2::Text_Box_set() {
  if (s_.status.stop_button_shown) return;
  const std::string word = view::from_qstring(script_combo_->currentText());
  const std::optional<editor::BoxRule> rule = editor::box_set(word);
  if (!rule) return;
  // Everything is hidden first, so the code below only has to show what this word uses and nothing
  // remains from the last word.
  for (QWidget* w : ej_) w->hide();
  for (QWidget* w : elf_) w->hide();
  for (int k = 1; k <= editor::kArgBoxes; ++k) arg_box(k)->hide();
  s_.editor.status_text = " ";
  status0_->setText(QStringLiteral(" "));
  editor::ArgRowInput in;
  in.combo_right = script_combo_->geometry().x() + script_combo_->width();
  // The boxes reach the list's right edge, 300 at least where the window holds them.
  in.list_right = std::max(list_shori_->geometry().x() + list_shori_->width(),
                           std::min(in.combo_right + 300, centralWidget()->width() - 4));
  // Example for the limit above: the combo ends at 154, the list at 250 and the central widget is
  // 900 wide; the smaller of 454 and 896 is 454, which beats 250.
  in.button1_width = button1_->width();
  in.cbutton_width = cbutton_->width();
  // The clear button stands right of the top row's last control (the stop
  // button's place, where the search controls have a row of their own).
  const QWidget* top_last = search_row_extra_ > 0 ? control(QStringLiteral("teisi")) : replace_b_;
  in.replace_right = top_last->geometry().x() + top_last->width();
  in.group_code = script::define_dd(word);
  const editor::ArgRowLayout L = editor::Text_Set_layout(rule->boxes, in);
  const int top = script_combo_->y(), h = script_combo_->height();
  for (int k = 1; k <= editor::kArgBoxes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    arg_box(k)->setGeometry(L.left[i], top, L.width[i], h);
    arg_box(k)->setVisible(rule->boxes[i]);
  }
  // The write and clear buttons stand on the top row; the emergency button keeps its corner.
  const int right_limit = centralWidget()->width() - 30;
  // The limit of width minus 30 leaves 2 pixels before the corner button, which F2_Resize() puts
  // at width minus 28.
  button1_->move(std::min(L.button1_left, right_limit - button1_->width()), 2);
  cbutton_->move(L.cbutton_left, 2);
  // Tested after the write button has moved, because its final x decides whether the clear button
  // still has room; if not, the clear button is left out.
  cbutton_->setVisible(L.cbutton_shown && L.cbutton_left + cbutton_->width() < button1_->x());
  for (std::size_t m = 0; m < 3; ++m) {
    const editor::ArgMark& mark = L.marks[m];
    if (!mark.shown) continue;
    ej_[m]->setGeometry(mark.left, top, mark.width, h);
    ej_[m]->setText(QString::number(mark.box));
    ej_[m]->show();
  }
  if (rule->wide_box1()) arg_box(1)->resize(330, h);
  // For these words three code boxes, 64, 40 and 40 wide, stand where the first argument box would
  // be, and the second argument starts 144 further right.
  if (rule->elf_boxes()) {
    int left = L.left[1];
    for (std::size_t m = 0; m < 3; ++m) {
      elf_[m]->setGeometry(left, top, m == 0 ? 64 : 40, h);
      left += elf_[m]->width();
    }
    const QString box1 = arg_box(1)->text();
    // The first box's text is cut by position: "ABCD" gives "ABC", "D" and an empty third part,
    // "ABCDE" gives "ABC", "D" and "E". With three characters or fewer the code boxes keep what
    // they held.
    if (box1.size() > 3) {
      elf_[0]->setEditText(box1.left(3));
      elf_[1]->setEditText(box1.mid(3, 1));
      elf_[2]->setEditText(box1.size() == 5 ? box1.mid(4, 1) : QString());
    }
    arg_box(2)->setGeometry(left, top, arg_box(3)->x() - elf_[2]->x(), h);
    // The first box is hidden but keeps its text, so arg_row() reports it as not shown and sets
    // elf_shown instead.
    arg_box(1)->hide();
    for (QWidget* w : elf_) w->show();
  }
}

// Swaps the word list for the English one. clear() also empties the edit field, so the text is
// saved and put back, and the flag keeps these changes out of the shortcut handling.
void TForm2::Combo_replace() {
  const QString text = script_combo_->currentText();
  combo_changing_ = true;
  script_combo_->clear();
  for (std::string_view w : editor::english_word_list()) script_combo_->addItem(to_qstring(w));
  script_combo_->setEditText(text);
  combo_changing_ = false;
}

// Takes a snapshot of the command row for the editor functions. Hidden boxes are copied too, with
// their text, so a reader must check shown and elf_shown before using a value. Slot 0 of text and
// shown is not filled here.
editor::ArgRow TForm2::arg_row() const {
  editor::ArgRow row;
  row.word = view::from_qstring(script_combo_->currentText());
  for (int k = 1; k <= editor::kArgBoxes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    row.text[i] = view::from_qstring(arg_box(k)->text());
    row.shown[i] = arg_box(k)->isVisibleTo(this);
  }
  row.elf_shown = elf_[0]->isVisibleTo(this);
  for (std::size_t m = 0; m < 3; ++m) row.elf[m] = view::from_qstring(elf_[m]->currentText());
  return row;
}

// Adds the command row to the script. Add_Memo() may rewrite the row it is given, so the first box
// is filled again from the result. The caret line passed in counts from 0.
void TForm2::write_line() {
  if (s_.status.stop_button_shown) return;
  editor::ArgRow row = arg_row();
  const int caret = memo_->textCursor().blockNumber();
  const editor::WriteOutcome out = editor::Add_Memo(s_, row, caret);
  arg_box(1)->setText(to_qstring(row.text[1]));  // quoted or joined from the ELF code boxes
  // refresh() may replace the whole memo text, which resets the cursor, so the line is selected
  // only afterwards.
  refresh();
  select_line(out.caret);
  if (isVisible()) memo_->setFocus();
}

// Shows the marker for argument i and hides the others. 0 clears them all and leaves the badge
// alone; a number above 8 has no marker but still sets the badge.
void TForm2::check_write(int i) {
  for (int k = 1; k <= 8; ++k) marker_[static_cast<std::size_t>(k)]->hide();
  if (i >= 1 && i <= 8) marker_[static_cast<std::size_t>(i)]->show();
  if (i > 0) show_badge(-i);
}

void TForm2::show_badge(int k) {
  const editor::BadgeLook b = editor::e_check_c(k);
  badge_->setText(QString::number(b.number));
  badge_->setStyleSheet(QStringLiteral("QLabel{color:rgb(%1,%2,%3);background:rgb(%4,%5,%6);}")
                            .arg(b.text[0]).arg(b.text[1]).arg(b.text[2])
                            .arg(b.background[0]).arg(b.background[1]).arg(b.background[2]));
  badge_->show();
}

// Clicks on the first six boxes also set up the panel for the word and may open its help; boxes
// beyond that only change the marker and badge.
void TForm2::arg_box_clicked(int k) {
  if (k <= 6) {
    const std::string word = view::from_qstring(script_combo_->currentText());
    editor::Panel_set_only(s_, word, width(), script_combo_->isEnabled());
    // The marker positions are read from the session after the panel call, and the y follows the
    // command row, which may have moved down for the search row.
    for (int m = 1; m <= 8; ++m)
      marker_[static_cast<std::size_t>(m)]->move(s_.editor.marker_left[static_cast<std::size_t>(m)], script_combo_->y() + 15);
    status0_->setText(to_qstring(s_.editor.status_text));
    const editor::HelpWindowLink& help = s_.editor.help;
    if (help.open_from_script && help.open_from_script() && help.show_command) help.show_command(word);
  }
  check_write(k);
}

// A double click on the first argument either explains a special character, lays the row out
// again, or offers a file dialog, depending on the box's text and the command word.
void TForm2::edit1_double_clicked() {
  const std::string box1 = view::from_qstring(arg_box(1)->text());
  // In CP932 the second byte of each of these characters is 0x5C, the backslash. The notice shows
  // the first byte, the second byte and then the whole character.
  for (std::string_view ch : {"表", "能", "ソ", "構", "申", "十"})
    if (box1 == ch) {
      s_.ui.notice(std::string(1, ch[0]) + "  " + std::string(1, ch[1]) + "  " + std::string(ch));
      return;
    }
  button1_->hide();
  // Kind 0 means the word takes no file name here. For the other kinds a cancelled dialog leaves
  // the box's text as it was, though the write button is already hidden.
  const int kind = editor::file_box_kind(view::from_qstring(script_combo_->currentText()));
  if (kind == 0) {
    Text_Box_set();
    return;
  }
  const std::optional<std::string> chosen =
      script_path_of(open_dialog(QStringLiteral("Kesto DATA files (*.kva)"), native_of(s_, s_.script.cur_script)));
  if (!chosen) return;
  if (auto text = editor::file_box_text(s_, kind, *chosen)) arg_box(1)->setText(to_qstring(*text));
}

// Fills the row of guide boxes under the memo for j; the first box turns green when the command is
// known. memo_mouse_down() passes the clicked line negated and afterwards jmemo as it is, so the
// sign must be kept. The badge is hidden, as it belonged to an argument clicked earlier.
void TForm2::show_guide(int j) {
  const editor::GuideRow g = editor::edit_sita_set(s_, j);
  for (int k = 0; k <= editor::kArgBoxes; ++k) guide_box(k)->setText(to_qstring(g.items[static_cast<std::size_t>(k)]));
  guide_box(0)->setStyleSheet(g.known ? QStringLiteral("QLineEdit{background:rgb(155,255,205);}") : QString());
  badge_->hide();
}

// Returns true only when the help was really asked to show the word; memo_double_click() relies on
// this before it fills in a parameter name.
bool TForm2::follow_help(const QString& word) {
  const editor::HelpWindowLink& help = s_.editor.help;
  if (word.isEmpty() || !item(QStringLiteral("HELP1"))->isChecked() || !help.follows || !help.follows() || !help.show_command)
    return false;
  help.show_command(view::from_qstring(word));
  return true;
}

// Handles a click on a memo line. The first half makes the line current and runs only when no
// script is running; the second half refreshes the guide, number field, panels and process list in
// either case.
void TForm2::memo_mouse_down(int line) {
  if (!s_.status.stop_button_shown) {
    ec_[0]->show();
    s_.script.edit_num_line = line;
    s_.editor.edit_num_00 = false;
    s_.editor.jmemo = line;
    s_.editor.search_button_red = 0;
    show_guide(-line);
    follow_help(to_qstring(s_.script.line_tok[0]));
    // The display entry is remembered so that after_run is called only when Memo_pick() really
    // switched it, not on every click.
    const int entry = s_.view_panel.display.out.combo_index;
    editor::Memo_pick(s_, line);
    if (s_.view_panel.display.out.combo_index != entry && after_run) after_run();
    // The write button is offered only when the line numbers are off and the word in the command
    // box passes the input check.
    if (!s_.editor.line_numbers_shown && editor::Input_Check(view::from_qstring(script_combo_->currentText())))
      button1_->show();
  }
  s_.editor.full_path_shown = editor::list_shori_check(s_);
  // The PrePost label never stays without the path label beside it; when the path is shown, its
  // own flag decides.
  if (!s_.editor.full_path_shown) s_.editor.prepost_panel_shown = false;
  show_guide(s_.editor.jmemo);
  edit_num_->setText(to_qstring(editor::edit_num_text(s_)));
  edit_num_->setStyleSheet(QString());
  ken_b1_->setStyleSheet(QString());
  ken_b2_->setStyleSheet(QString());
  full_path_->setVisible(s_.editor.full_path_shown);
  prepost_->setVisible(s_.editor.prepost_panel_shown);
  // The list widget is filled in refresh(), so the session's index may not match its present rows
  // and is checked against the count.
  if (s_.editor.process_list_index >= 0 && s_.editor.process_list_index < list_process_->count())
    list_process_->setCurrentRow(s_.editor.process_list_index);
}

// Takes a script line apart into the command word and its arguments for editing, the reverse of
// write_line().
void TForm2::memo_double_click(int line) {
  editor::ArgRow row;
  editor::memo_to_textbox(s_, line, row);
  cbutton_->hide();
  combo_changing_ = true;  // a word taken from the memo is not a typed shortcut
  script_combo_->setEditText(to_qstring(row.word));
  combo_changing_ = false;
  // The texts go in before Text_Box_set(), because that call splits the first box's text into the
  // code boxes.
  for (int k = 1; k <= editor::kArgBoxes; ++k) arg_box(k)->setText(to_qstring(row.text[static_cast<std::size_t>(k)]));
  Text_Box_set();
  // A parameter name is only filled into an empty first box, so an argument read from the script
  // is not overwritten.
  if (!s_.status.stop_button_shown && follow_help(to_qstring(row.word)) && arg_box(1)->text().isEmpty())
    if (auto name = editor::para_edit_for_box1(s_, row.word)) arg_box(1)->setText(to_qstring(*name));
}

// Searches for the typed text in the given direction, then selects the hit. The selection comes
// after refresh(), which updates the memo and the red mark on the search buttons.
void TForm2::search(bool down) {
  const QString text = kensaku_->currentText();
  const editor::SearchOutcome out = editor::search_button(s_, view::from_qstring(text), down);
  const auto& h = s_.editor.search_history;
  // Rows are rewritten in place and none are added, so the box keeps the number of rows it was
  // built with.
  for (int k = 0; k < static_cast<int>(h.size()); ++k) {
    if (k < kensaku_->count()) kensaku_->setItemText(k, to_qstring(h[static_cast<std::size_t>(k)]));
  }
  // Rewriting the current row can change the edit field as well, so the searched text is put back.
  kensaku_->setEditText(text);
  refresh();
  select_line(out.caret);
}

// Selects a range given in character positions, or does nothing when the range is not valid. Focus
// is taken only if asked for and the window is on screen.
void TForm2::select_line(const editor::LineSelection& sel) {
  if (!sel.valid) return;
  QTextCursor cur(memo_->document());
  // characterCount() includes the closing paragraph separator, so the last cursor position is one
  // less. With 12 characters of text, a start of 10 and a length of 5 select positions 10 to 12.
  const int end = memo_->document()->characterCount() - 1;
  cur.setPosition(std::min(sel.start, end));
  cur.setPosition(std::min(sel.start + sel.length, end), QTextCursor::KeepAnchor);
  memo_->setTextCursor(cur);
  if (sel.take_focus && isVisible()) memo_->setFocus();
}

// Registers a script file in slot k. A cancelled dialog still calls touroku_macro(), with nullopt,
// so that function decides what no choice means.
void TForm2::touroku(int k) {
  const QString title = to_qstring(editor::caption(("macro" + std::to_string(k)).c_str(), s_.app.eng_mode, s_.app.edition));
  std::optional<std::string> chosen = script_path_of(open_dialog(title, native_of(s_, s_.script.cur_script)));
  editor::touroku_macro(s_, k, chosen);
  F2_Resize(0);
}

void TForm2::save_as() {
  if (s_.status.solver_banner_shown) return;
  // The target is settled before the dialog opens, not after the user has finished with it.
  const int target = editor::save_as_target(s_);
  std::optional<QString> native = save_dialog(to_qstring(editor::caption("Save1", s_.app.eng_mode, s_.app.edition)),
                                              native_of(s_, s_.script.cur_script));
  std::optional<std::string> chosen = script_path_of(native);
  // A native name without a converted one means the user did choose, but the name does not fit the
  // script's encoding. The notice tells this from a cancel; save_as() receives nullopt in both
  // cases.
  if (native && !chosen)
    s_.ui.notice(s_.app.eng_mode ? "The chosen name has no CP932 form." : "選んだ名前は CP932 で表せません。");
  editor::save_as(s_, target, chosen);
  refresh();
}

// Runs the script from start to finish inside this call. stop_button_shown doubles as the running
// flag: it bars a second run here and is what the other handlers test.
void TForm2::run() {
  if (s_.status.stop_button_shown || s_.status.solver_banner_shown) return;
  // Set before the first refresh() so that the stop button appears and the replace button goes
  // before the script starts.
  s_.status.stop_button_shown = true;
  app::Sakusei_Start_begin(s_);
  refresh();
  // This button's run defines the PrePost items afresh.
  auto& mark = s_.part<script::PrepostRunState>().fresh_run;
  // The flag is true for this one call only. An early return added between setting and clearing
  // it, or stop_button_shown, would leave that state on after the run.
  mark = true;
  script::Macro_jikkou_0(s_);
  mark = false;
  // Cleared before the closing steps, so that the last refresh() hides the stop button and the row
  // handlers work again.
  s_.status.stop_button_shown = false;
  app::Sakusei_Start_end(s_);
  // The run closed a result's post-processing: the titles say pre-processing again.
  if (!s_.model.post_panel_shown) app::caption_set(s_);
  refresh();
  if (after_run) after_run();
}

// Copies the memo's text back into the script after a user edit. The showing_ test matters:
// without it, text loaded by show_memo() would be reported as a change by the user.
void TForm2::memo_edited() {
  if (showing_) return;
  std::vector<std::string>& memo = s_.script.memo_macro;
  memo.clear();
  // Each text block is one script line. A document always has at least one block, so an emptied
  // memo yields one empty line, not an empty list.
  for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
    memo.push_back(view::from_qstring(b.text()));  // characters CP932 cannot hold become "?"
  editor::memo_changed_by_user(s_);
  editor::memo_macro_selset_form2(s_);
  henkou_->setVisible(s_.script.script_modified);
}

// Joins the script lines with line feeds and shows them. An empty list and a single empty line
// both give empty text.
void TForm2::show_memo() {
  QString text;
  const auto& memo = s_.script.memo_macro;
  for (std::size_t k = 0; k < memo.size(); ++k) {
    if (k) text += QLatin1Char('\n');
    text += to_qstring(memo[k]);
  }
  // Setting the text resets the cursor and the undo history, so it is skipped when nothing
  // differs. A character that became "?" in memo_edited() does differ, and so shows as "?" from
  // the next refresh.
  if (text == memo_->toPlainText()) return;
  showing_ = true;
  memo_->setPlainText(text);
  showing_ = false;
}

// Copies the session state into every widget. Handlers call it after changing the state. Checkable
// items flip themselves on a click, so setting their ticks here also brings them back in line with
// the state.
void TForm2::refresh() {
  const editor::EditorState& ed = s_.editor;
  const script::ScriptState& st = s_.script;
  show_memo();
  for (int k = 1; k <= 6; ++k) {
    const auto i = static_cast<std::size_t>(k);
    item(QStringLiteral("macro%1").arg(k))->setChecked(ed.macro_checked[i]);
    QAction* sw = item(QStringLiteral("macrok%1").arg(k));
    sw->setEnabled(ed.macrok_enabled[i]);
    sw->setChecked(ed.macrok_checked[i]);
  }
  item(QStringLiteral("m_saku"))->setEnabled(ed.m_saku_enabled);
  item(QStringLiteral("m_sakua"))->setEnabled(ed.m_saku_enabled);
  item(QStringLiteral("Save2"))->setEnabled(ed.save2_enabled);
  item(QStringLiteral("Save1"))->setEnabled(ed.save1_enabled);
  item(QStringLiteral("translate_eng"))->setEnabled(ed.translate_eng_enabled);
  control(QStringLiteral("SaveBtn"))->setEnabled(ed.save_btn_enabled);
  item(QStringLiteral("tandoku"))->setChecked(st.tandoku);
  item(QStringLiteral("renzoku"))->setChecked(st.renzoku);
  item(QStringLiteral("tandoku_post"))->setChecked(st.tandoku_post);
  item(QStringLiteral("style_t"))->setChecked(ed.style_t);
  item(QStringLiteral("style_y"))->setChecked(!ed.style_t);
  for (int size = 9; size <= 14; ++size) item(QStringLiteral("Fsize_%1").arg(size))->setChecked(size == ed.font_size);
  QFont f = memo_->font();
  f.setPointSize(ed.font_size);
  memo_->setFont(f);

  const int lowered = editor::lowered_mode_panel(s_);
  set_mode_look(tan_rp_, lowered == 1, app::form2color(s_, 1));
  set_mode_look(ren_rp_, lowered == 3, app::form2color(s_, 3));
  set_mode_look(tan_r6_, lowered == 6, app::form2color(s_, 6));
  ren_rp_->setEnabled(ed.ren_rp_enabled);
  tan_r6_->setEnabled(ed.tan_r6_enabled);
  memo_->setStyleSheet(ed.memo_bg_cyan ? QStringLiteral("QPlainTextEdit{background:rgb(228,255,255);}") : QString());

  list_file_->clear();
  list_file_->addItem(to_qstring(editor::caption("List_file_0", s_.app.eng_mode, s_.app.edition)));
  // The placeholder row stays while all entries are empty. Once one is filled, all of them are
  // listed, empty ones included, so that a row number still equals the entry's index.
  bool any = false;
  for (const auto& row : ed.list_file) any = any || !row.empty();
  if (any) {
    list_file_->clear();
    for (const auto& row : ed.list_file) list_file_->addItem(to_qstring(row));
    if (ed.list_file_index >= 0) list_file_->setCurrentRow(ed.list_file_index);
  }
  list_shori_->clear();
  if (st.List_Shori_File.empty()) list_shori_->addItem(to_qstring(editor::caption("List_Shori_File_0", s_.app.eng_mode, s_.app.edition)));
  for (const auto& row : st.List_Shori_File) list_shori_->addItem(to_qstring(row));
  list_process_->clear();
  for (const auto& m : st.process_list) list_process_->addItem(to_qstring(m));

  quit_combo_->setCurrentIndex(st.quit_combo_item);
  auto* q1 = static_cast<QComboBox*>(control(QStringLiteral("quit_1kt")));
  auto* q2 = static_cast<QComboBox*>(control(QStringLiteral("quit_2kt")));
  // These boxes are not editable, so a text that matches none of their items leaves the selection
  // unchanged.
  q1->setCurrentText(QString::fromStdString(st.quit_1kt));
  q2->setCurrentText(QString::fromStdString(st.quit_2kt));
  q1->setVisible(ed.quit_1kt_shown);
  q2->setVisible(ed.quit_1kt_shown);
  // A negative colour means none was set, and the box keeps its present style. The bytes are
  // packed red lowest, as in set_mode_look().
  if (const int c = s_.part<app::SlotRunLooks>().quit_1kt_colour; c >= 0)
    q1->setStyleSheet(QStringLiteral("QComboBox{background:rgb(%1,%2,%3);}").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff));
  // The combo starts right of the boxes while they are shown.
  quit_combo_->setGeometry(ed.quit_1kt_shown ? 176 : 98, 2, (ed.quit_1kt_shown ? 44 : 120) + quit_extra_, 22);
  // Called directly because F2_Resize() at the end returns early for a hidden window, while the
  // quit boxes may have just changed the row.
  lay_search_row();
  control(QStringLiteral("teisi"))->setVisible(s_.status.stop_button_shown);
  edit_num_->setText(to_qstring(editor::edit_num_text(s_)));
  if (ed.edit_num_found) edit_num_->setStyleSheet(QStringLiteral("QLineEdit{background:rgb(255,210,210);color:red;}"));
  else edit_num_->setStyleSheet(ed.edit_num_blue ? QStringLiteral("QLineEdit{background:rgb(210,210,255);color:rgb(0,0,220);}") : QString());
  // With line numbers on display the memo cannot be typed in, and the trans_form1 entry is
  // disabled further down for the same state.
  memo_->setReadOnly(ed.line_numbers_shown);
  // One flag drives both buttons, so exactly one of the two looks pressed.
  for (auto [b, on] : {std::pair{ghyouji_, true}, std::pair{hihyouji_, false}})
    b->setStyleSheet(ed.line_numbers_shown == on ? QStringLiteral("QPushButton{color:red;border:2px inset gray;}")
                                                 : QStringLiteral("QPushButton{color:rgb(100,100,100);border:none;}"));
  item(QStringLiteral("trans_form1"))->setEnabled(!ed.line_numbers_shown);
  ken_b1_->setStyleSheet(ed.search_button_red == 1 ? QStringLiteral("QPushButton{color:red;}") : QString());
  ken_b2_->setStyleSheet(ed.search_button_red == 2 ? QStringLiteral("QPushButton{color:red;}") : QString());
  replace_b_->setVisible(ed.replace_b_shown && !s_.status.stop_button_shown);
  status0_->setText(to_qstring(ed.status_text));
  // Selected only now that the lists have been refilled, and only within their rows; an index of
  // -1 selects nothing.
  if (ed.process_list_index >= 0 && ed.process_list_index < list_process_->count())
    list_process_->setCurrentRow(ed.process_list_index);
  if (st.list_shori_file_index >= 0 && st.list_shori_file_index < list_shori_->count())
    list_shori_->setCurrentRow(st.list_shori_file_index);
  henkou_->setVisible(st.script_modified);
  full_path_->setText(to_qstring(ed.full_path_caption));
  full_path_->setVisible(ed.full_path_shown);
  prepost_->setVisible(ed.prepost_panel_shown);
  file_now_->setText(to_qstring(s_.editor.file_now_text));
  // Comes last because the layout depends on what was set above: the labels' captions and
  // visibility decide their widths and places.
  F2_Resize(0);
}

// Lays out the whole window; nup first changes the height by that many pixels, and 0 just lays it
// out again.
void TForm2::F2_Resize(int nup) {
  // On a visible window this resize leads back here through resizeEvent() with nup 0, which does
  // not resize again, so it ends there.
  if (nup != 0) resize(width(), height() + nup);
  // Bounds are written back into the sizes: a window not shown yet has no size to bound them by.
  if (!isVisible()) return;
  QWidget* c = centralWidget();
  // The file-list column is never narrower than its button rows' captions.
  const int least_column = std::max(row_need({tan_rp_, ren_rp_, tan_r6_}), row_need({hihyouji_, ghyouji_})) + 3;
  // The 3 added to the least column matches the rows below, whose widths add up to three less than
  // the panel.
  editor::clamp_sizes(s_.editor, c->width(), c->height(), least_column + (s_.editor.style_t ? 6 : 4));
  // The corner button first: the search row's place depends on it, the
  // memo's top on that.
  control(QStringLiteral("kinkyuu_panel_4"))->setGeometry(c->width() - 28, 2, 24, 22);
  // Must come before F2_layout(), which takes search_row_extra_ to find the memo's top.
  lay_search_row();
  const editor::WindowLayout L =
      editor::F2_layout(s_.editor, c->width(), c->height(), s_.app.eng_mode, true, kGuideHeight, search_row_extra_);
  set_geometry(memo_, L.memo);
  set_geometry(list_process_, L.message_list);
  set_geometry(top_migi_, L.top_migi);
  set_geometry(list_file_, L.list_file);
  set_geometry(list_shori_, L.shori_list);
  set_geometry(file_now_, L.file_now);
  set_geometry(shori_caption_, L.shori_caption);
  const int P = L.top_migi.width;
  // Example: a panel width of 150 gives a third of 49, and the run mode row becomes 49, 49 and 49.
  // The lower row becomes 81 and 66; both end at 147.
  const int third = static_cast<int>(std::lround(P / 3.0 - 1));
  // The run modes above, the line-number switches below.
  const int h = L.top_migi.height / 2;
  lay_row({tan_rp_, ren_rp_, tan_r6_}, {third, third, P - 2 * third - 3}, 0, h);
  lay_row({hihyouji_, ghyouji_}, {P / 2 + 6, P - 3 - (P / 2 + 6)}, h, L.top_migi.height - h);
  // Whole-pixel division may leave a few pixels free at the right end. The floor of 10 keeps the
  // boxes visible under a very narrow memo.
  const int guide_w = std::max(L.memo.width / (editor::kArgBoxes + 1), 10);
  for (int k = 0; k <= editor::kArgBoxes; ++k)
    guide_box(k)->setGeometry(L.memo.left + k * guide_w, L.memo.bottom(), guide_w, kGuideHeight);
  // The viewport leaves out the scroll bars, so labels placed by its size do not cover them.
  const int mw = memo_->viewport()->width(), mh = memo_->viewport()->height();
  henkou_->adjustSize();
  henkou_->move(mw - 24 - henkou_->width(), mh - 1 - henkou_->height());
  prepost_->setGeometry(5, mh - 18, prepost_->sizeHint().width(), 17);
  // With the PrePost label 70 wide it covers 5 to 74, and the path label starts at 76. Without it
  // the path takes its place at 5.
  const int fp_left = prepost_->isVisible() ? prepost_->width() + 6 : 5;
  full_path_->setGeometry(fp_left, mh - 18, std::max(10, mw - 20 - fp_left), 17);
}

QColor TForm2::Close_color() const {
  const editor::Rgb c = editor::Close_color(s_.view_panel.combo4_index);
  return QColor(c.r, c.g, c.b);
}

void TForm2::apanel2_set(int screen_width) { s_.editor.solver_panel = editor::apanel2_set(screen_width); }

// F2_Resize() goes first, since Text_Box_set() reads the list's edge, the command row's top and
// search_row_extra_ from it.
void TForm2::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  F2_Resize(0);
  Text_Box_set();
}

// The first full layout happens here, because F2_Resize() does nothing while the window is not
// visible. Together with hideEvent() it keeps script_window_shown in step with the window.
void TForm2::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  s_.script.script_window_shown = true;
  F2_Resize(0);
}

void TForm2::hideEvent(QHideEvent* e) {
  QMainWindow::hideEvent(e);
  s_.script.script_window_shown = false;
}

}  // namespace kv::ui
