/*
 * Builds the script editor's window and keeps it in step with a shared Session. A menu item,
 * button or list click changes s_, mostly through editor functions, and refresh() then copies the
 * state back onto the controls and ends by placing them with F2_Resize(). Actions and widgets are
 * looked up by name in items_ and controls_, so build_menus() and build_controls() must run before
 * the first refresh(). Typing in the memo takes a shorter path: memo_edited() writes the text into
 * the session without a refresh(). Layout is put off until the window is visible.
 */
#include "editor/ui/tform2.h"

#include <QComboBox>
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
#include <cmath>
#include <tuple>

#include "editor/captions.h"
#include "editor/layout.h"
#include "editor/memo_lines.h"
#include "editor/run_modes.h"
#include "editor/script_files.h"
#include "platform/paths.h"
#include "run/run_start.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

using view::to_qstring;

// A path that cannot be converted gives an empty string, so the file dialogs then open with no
// proposed path.
QString native_of(const Session& s, const std::string& cp932) {
  auto p = platform::to_native_path(cp932, s.app.drive_root);
  return p ? QString::fromStdString(p->string()) : QString();
}

// Gives nothing both for a cancelled dialog and for a name that cannot be converted. A caller that
// must tell the two apart has to look at the native value as well, as save_as() does.
std::optional<std::string> script_path_of(const std::optional<QString>& native) {
  if (!native || native->isEmpty()) return std::nullopt;
  return platform::from_native_path(std::filesystem::path(native->toStdString()));
}

void set_geometry(QWidget* w, const editor::Rect& r) { w->setGeometry(r.left, r.top, r.width, r.height); }

// A panel used as a button: lowered (pressed) shows the current run mode.
void set_mode_look(QPushButton* b, bool lowered) {
  // The mode buttons are checkable, so Qt flips one by itself when it is clicked. Setting the
  // check from the session's mode here overrides that flip if the mode did not change.
  b->setChecked(lowered);
  b->setStyleSheet(lowered ? QStringLiteral("QPushButton{color:blue;border:2px inset gray;}")
                           : QStringLiteral("QPushButton{color:gray;border:none;}"));
}

}  // namespace

TForm2::TForm2(Session& session, QWidget* parent) : QMainWindow(parent), s_(session) {
  setObjectName(QStringLiteral("Form2"));
  const bool en = s_.app.eng_mode;
  switch (s_.app.edition) {
    case Edition::QLarinMesh: setWindowTitle(en ? QStringLiteral("Q-Larin-Mesh Script") : QStringLiteral("Q-Larin-Mesh  スクリプト")); break;
    case Edition::RNVetch: setWindowTitle(QStringLiteral("RN-Vetch  スクリプト")); break;
    default: setWindowTitle(en ? QStringLiteral("Kestrovan  Script ") : QStringLiteral("Kestrovan  スクリプト"));
  }
  setMinimumSize(editor::min_window_width(en), editor::kMinWindowHeight);
  // An empty name from Qt means the dialog was cancelled and is turned into nullopt, which is what
  // touroku() and save_as() pass on as no choice.
  open_dialog = [this](const QString& title, const QString& proposed) -> std::optional<QString> {
    QString f = QFileDialog::getOpenFileName(this, title, proposed, QStringLiteral("Kesto DATA files (*.kva *.KVA)"));
    if (f.isEmpty()) return std::nullopt;
    return f;
  };
  // The suffix test ignores case: "a" becomes "a.kva", while "a.KVA" is kept as it is.
  save_dialog = [this](const QString& title, const QString& proposed) -> std::optional<QString> {
    QString f = QFileDialog::getSaveFileName(this, title, proposed, QStringLiteral("Kva (*.kva)"));
    if (f.isEmpty()) return std::nullopt;
    if (!f.endsWith(QStringLiteral(".kva"), Qt::CaseInsensitive)) f += QStringLiteral(".kva");
    return f;
  };
  // The order matters here: refresh() dereferences the results of item() and control() without a
  // null check, so both build steps have to be complete before it runs.
  build_menus();
  build_controls();
  // screen() can be null, in which case a width of 1280 is assumed.
  apanel2_set(screen() ? screen()->geometry().width() : 1280);
  s_.script.quit_count[1] = 1;
  resize(900, 600);
  refresh();
}

// The one name is the key for the caption, the object name and the key in items_. A second item
// with the same name would replace the first in the map, and refresh() would then update only the
// newer one. The menu owns the action.
QAction* TForm2::add_item(QMenu* menu, const char* name) {
  const std::string cap = editor::caption(name, s_.app.eng_mode, s_.app.edition);
  QAction* a = menu->addAction(to_qstring(cap));
  a->setObjectName(QString::fromLatin1(name));
  items_[QString::fromLatin1(name)] = a;
  return a;
}

// Returns null for an unknown name. refresh() relies on its names being registered, so renaming an
// item in build_menus() means changing it there too.
QAction* TForm2::item(const QString& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second;
}

QWidget* TForm2::control(const QString& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

// The handlers are connected to triggered, which Qt emits for user activation but not for
// setChecked(). That lets refresh() set the check marks without starting the handlers again.
void TForm2::build_menus() {
  auto menu = [this](const char* name) {
    QMenu* m = menuBar()->addMenu(to_qstring(editor::caption(name, s_.app.eng_mode, s_.app.edition)));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  QMenu* n2 = menu("N2");
  connect(add_item(n2, "Save2"), &QAction::triggered, this, [this] { editor::Save_overwrite(s_); refresh(); });
  connect(add_item(n2, "Save1"), &QAction::triggered, this, [this] { save_as(); });
  QMenu* new1 = n2->addMenu(to_qstring(editor::caption("New1", s_.app.eng_mode, s_.app.edition)));
  connect(add_item(new1, "Pre_n"), &QAction::triggered, this, [this] { editor::Make_new_script(s_, 1); refresh(); });
  connect(add_item(new1, "Post_N"), &QAction::triggered, this, [this] { editor::Make_new_script(s_, 6); refresh(); });
  n2->addSeparator();
  connect(add_item(n2, "S_shuryou"), &QAction::triggered, this, [this] { close(); });
  // The item above closes just this window. This one also sets close_requested, and does so before
  // close(), so that code running during the close can already see it.
  connect(add_item(n2, "shuryou"), &QAction::triggered, this, [this] {
    s_.app.close_requested = true;
    close();
  });

  QMenu* m0 = menu("macro0");
  QMenu* mk = menu("macrok0");
  for (int k = 1; k <= 6; ++k) {
    if (k == 6) {
      m0->addSeparator();
      mk->addSeparator();
    }
    const std::string r = "macro" + std::to_string(k), c = "macrok" + std::to_string(k);
    QAction* reg = add_item(m0, r.c_str());
    reg->setCheckable(true);
    // Qt has already flipped the item's check mark when this runs. The closing refresh() sets it
    // back to what the session holds, for instance after a cancelled dialog.
    connect(reg, &QAction::triggered, this, [this, k] {
      touroku(k);
      // The test comes after touroku() so that it sees slot 6 as the registration left it. It
      // looks at the slot's content and not at the dialog's outcome: a size of 9 keeps the current
      // mode, a size of 10 switches to mode 6.
      if (k == 6 && s_.script.script_slot[6].size() > 9) editor::Renzoku_c(s_, 6);
      refresh();
    });
    QAction* sw = add_item(mk, c.c_str());
    sw->setCheckable(true);
    connect(sw, &QAction::triggered, this, [this, k] { editor::Kirikae_macro_f2(s_, k); refresh(); });
  }
  mk->addSeparator();
  connect(add_item(mk, "m_saku"), &QAction::triggered, this, [this] {
    // cur_slot is read before Renzoku_c() changes the mode, so the slot passed for removal is the
    // one that was current at the click.
    editor::Sakujyo_macro(s_, s_.script.cur_slot);
    editor::Renzoku_c(s_, 1);
    refresh();
  });
  connect(add_item(mk, "m_sakua"), &QAction::triggered, this, [this] {
    for (int k = 1; k <= 6; ++k) editor::Sakujyo_macro(s_, k);
    refresh();
  });

  QMenu* ed = menu("henshuu");
  // memo_ is still null while the menus are built. The handler reads it through this when it is
  // triggered, by which time build_controls() has created it.
  connect(add_item(ed, "Copy1"), &QAction::triggered, this, [this] { memo_->copy(); });
  connect(add_item(ed, "paste1"), &QAction::triggered, this, [this] { memo_->paste(); });
  ed->addSeparator();
  connect(add_item(ed, "translate_eng"), &QAction::triggered, this, [this] {
    editor::translate_eng_click(s_);
    refresh();
  });
  ed->addSeparator();
  add_item(ed, "trans_form1");
  ed->addSeparator();
  connect(add_item(ed, "sel_all"), &QAction::triggered, this, [this] { memo_->selectAll(); });

  QMenu* run = menu("Draw");
  // The local menu pointer named run hides the member function, hence the explicit this.
  connect(add_item(run, "Trace_draw"), &QAction::triggered, this, [this] { this->run(); });
  QMenu* quit = run->addMenu(to_qstring(editor::caption("num_quit", s_.app.eng_mode, s_.app.edition)));
  connect(add_item(quit, "quit_up"), &QAction::triggered, this, [this] { editor::quit_up(s_); refresh(); });
  connect(add_item(quit, "quit_down"), &QAction::triggered, this, [this] { editor::quit_down(s_); refresh(); });
  run->addSeparator();
  for (auto [name, mode] : {std::pair{"tandoku", 1}, std::pair{"renzoku", 3}, std::pair{"tandoku_post", 6}}) {
    QAction* a = add_item(run, name);
    a->setCheckable(true);
    // The mode is copied into the lambda, because the loop variable is gone by the time the user
    // picks the item. The values 1, 3 and 6 are the same ones the three panel buttons pass to
    // Renzoku_c().
    connect(a, &QAction::triggered, this, [this, m = mode] { editor::Renzoku_c(s_, m); refresh(); });
  }

  QMenu* f2 = menu("Font2");
  add_item(f2, "Versioninfo");
  QMenu* style = f2->addMenu(to_qstring(editor::caption("style_M", s_.app.eng_mode, s_.app.edition)));
  for (auto [name, vertical] : {std::pair{"style_t", true}, std::pair{"style_y", false}}) {
    QAction* a = add_item(style, name);
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, v = vertical] {
      s_.editor.style_t = v;
      F2_Resize(0);
      refresh();
    });
  }
  QMenu* fonts = f2->addMenu(to_qstring(editor::caption("Font1", s_.app.eng_mode, s_.app.edition)));
  // refresh() walks the same sizes, 9 to 14, and dereferences each Fsize_ item, so the two loops
  // have to keep the same range.
  for (int size = 9; size <= 14; ++size) {
    QAction* a = fonts->addAction(QStringLiteral("%1&").arg(size));
    a->setObjectName(QStringLiteral("Fsize_%1").arg(size));
    a->setCheckable(true);
    // These captions are built from the number and not looked up, so add_item() is bypassed and
    // the action has to be entered in items_ by hand.
    items_[a->objectName()] = a;
    connect(a, &QAction::triggered, this, [this, size] {
      s_.editor.font_size = size;
      refresh();
    });
  }
  add_item(f2, "jiku_h");
}

// Parents decide which coordinates F2_Resize() uses. Most controls sit on the central widget, the
// three mode buttons on top_migi_, and the change, path and pre/post labels on the memo itself,
// where they float over its text.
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
  QPushButton* open = button("open_btn", 4, 44);
  connect(open, &QPushButton::clicked, this, [this] {
    // Opening is ignored while the solver banner or the progress display is up. Otherwise the
    // button does the same as registering a script in slot 1.
    if (s_.app.solver_banner_shown || s_.app.progress_shown) return;
    touroku(1);
    refresh();
  });
  QPushButton* save = button("SaveBtn", 50, 44);
  connect(save, &QPushButton::clicked, this, [this] { editor::Macro_Save_Keikoku(s_); refresh(); });
  quit_combo_ = new QComboBox(c);
  name(quit_combo_, "quit_combo");
  quit_combo_->addItem(cap("quit_combo_0"));
  quit_combo_->addItem(cap("quit_combo_1"));
  quit_combo_->setGeometry(98, 2, 120, 22);
  // activated is emitted for a user's choice only, so the setCurrentIndex() in refresh() does not
  // come back here.
  connect(quit_combo_, &QComboBox::activated, this, [this](int i) { editor::quit_combo_change(s_, i); refresh(); });
  connect(button("Sakusei_Start", 222, 50), &QPushButton::clicked, this, [this] { run(); });
  // The quit number: tens and units, shown with "quitで停止".
  for (auto [n, items, left] : {std::tuple{"quit_1kt", editor::kQuit1ktItems, 98}, std::tuple{"quit_2kt", editor::kQuit2ktItems, 137}}) {
    auto* box = new QComboBox(c);
    name(box, n);
    for (int k = 0; k < items; ++k) box->addItem(QString::number(k));
    box->setGeometry(left, 2, 38, 22);
    // The left edge tells the two boxes apart: the tens box is the one at 98. It ends at 136, the
    // units box runs from 137 to 175, and refresh() moves the run-mode box to 176 while they are
    // shown. Changing 98 in the table above means changing it here as well.
    const bool tens = left == 98;
    connect(box, &QComboBox::activated, this, [this, box, tens](int) {
      (tens ? s_.script.quit_1kt : s_.script.quit_2kt) = box->currentText().toStdString();
    });
  }
  QPushButton* teisi = button("teisi", 330, 50);
  teisi->hide();  // shown by the run while a script runs
  connect(teisi, &QPushButton::clicked, this, [this] { editor::teisi_click(s_); });
  // No geometry is given here because the button follows the window's right edge; F2_Resize()
  // places it.
  auto* kinkyuu = new QPushButton(QStringLiteral("!"), c);
  name(kinkyuu, "kinkyuu_panel_4");
  connect(kinkyuu, &QPushButton::clicked, this, [this] { editor::kinkyuu_click(s_, false); });
  edit_num_ = new QLineEdit(c);
  name(edit_num_, "Edit_Num");
  edit_num_->setReadOnly(true);
  edit_num_->setGeometry(276, 2, 50, 22);

  memo_ = new QPlainTextEdit(c);
  name(memo_, "memo_macro");
  memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono(en ? QStringLiteral("Times New Roman") : QStringLiteral("Monospace"));
  mono.setStyleHint(QFont::Monospace);
  mono.setFixedPitch(true);
  memo_->setFont(mono);
  // textChanged also fires when the program fills the memo, which is why show_memo() raises
  // showing_ around its setPlainText().
  connect(memo_, &QPlainTextEdit::textChanged, this, [this] { memo_edited(); });

  list_process_ = new QListWidget(c);
  name(list_process_, "ListBox_Process");
  top_migi_ = new QWidget(c);
  name(top_migi_, "top_Migi_panel");
  auto mode_button = [&](const char* n, int mode) {
    auto* b = new QPushButton(cap(n), top_migi_);
    name(b, n);
    b->setCheckable(true);
    connect(b, &QPushButton::clicked, this, [this, mode] { editor::Renzoku_c(s_, mode); refresh(); });
    return b;
  };
  tan_rp_ = mode_button("tan_rp", 1);
  ren_rp_ = mode_button("ren_RP", 3);
  tan_r6_ = mode_button("tan_r6", 6);
  if (en) {
    // The English captions are longer: a smaller font keeps them inside the panels.
    for (QWidget* w : {static_cast<QWidget*>(tan_rp_), static_cast<QWidget*>(ren_rp_), static_cast<QWidget*>(tan_r6_)}) {
      QFont small = w->font();
      small.setPointSize(8);
      w->setFont(small);
    }
  }

  list_file_ = new QListWidget(c);
  name(list_file_, "List_file");
  // The row number is the index handed to the core. When the list is empty, refresh() puts a
  // caption in row 0, and a click on that arrives here as 0 too. refresh() also deletes the list's
  // items, so the item pointer must not be used after it.
  connect(list_file_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    editor::pick_list_file(s_, list_file_->row(it));
    refresh();
  });
  shori_caption_ = new QLabel(cap("shori_kekka_P"), c);
  name(shori_caption_, "shori_kekka_P");
  list_shori_ = new QListWidget(c);
  name(list_shori_, "List_Shori_File");
  connect(list_shori_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
    editor::pick_shori_file(s_, list_shori_->row(it));
    refresh();
  });
  file_now_ = new QLabel(c);
  name(file_now_, "File_Now");

  henkou_ = new QLabel(cap("henkou_keikoku_panel"), memo_);
  name(henkou_, "henkou_keikoku_panel");
  henkou_->setStyleSheet(QStringLiteral("background:rgb(255,255,160);color:red;"));
  full_path_ = new QLabel(memo_);
  name(full_path_, "Full_path_Panel");
  prepost_ = new QLabel(cap("PrePost_Panel"), memo_);
  name(prepost_, "PrePost_Panel");
}

// A cancelled dialog still reaches touroku_macro(), as an empty choice. Only the layout is redone
// here, so the callers run refresh() themselves to show the new state.
void TForm2::touroku(int k) {
  const QString title = to_qstring(editor::caption(("macro" + std::to_string(k)).c_str(), s_.app.eng_mode, s_.app.edition));
  std::optional<std::string> chosen = script_path_of(open_dialog(title, native_of(s_, s_.script.cur_script)));
  editor::touroku_macro(s_, k, chosen);
  F2_Resize(0);
}

void TForm2::save_as() {
  if (s_.app.solver_banner_shown) return;
  // The target is settled before the dialog opens, so it reflects the state at the moment the user
  // asked to save.
  const int target = editor::save_as_target(s_);
  std::optional<QString> native = save_dialog(to_qstring(editor::caption("Save1", s_.app.eng_mode, s_.app.edition)),
                                              native_of(s_, s_.script.cur_script));
  std::optional<std::string> chosen = script_path_of(native);
  // A native name without a converted one means the user did choose a file but its name does not
  // fit CP932. A plain cancel leaves both empty and gives no notice.
  if (native && !chosen)
    s_.ui.notice(s_.app.eng_mode ? "The chosen name has no CP932 form." : "選んだ名前は CP932 で表せません。");
  editor::save_as(s_, target, chosen);
  refresh();
}

// stop_button_shown doubles as the mark of a run in progress: a second start while it is set
// returns at once. The first refresh() makes the stop button visible before the script begins, and
// the second hides it and shows the results.
void TForm2::run() {
  if (s_.app.stop_button_shown || s_.app.solver_banner_shown) return;
  s_.app.stop_button_shown = true;
  refresh();
  script::Macro_jikkou_0(s_);
  s_.app.stop_button_shown = false;
  refresh();
}

void TForm2::memo_edited() {
  // Text put in by show_memo() came from the session, so copying it back would only mark an
  // unedited script as modified.
  if (showing_) return;
  std::vector<std::string>& memo = s_.script.memo_macro;
  memo.clear();
  // The whole memo is rebuilt from the document's blocks, one string per line. An emptied document
  // still has one block, so the session then holds a single empty string and not an empty list.
  for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
    memo.push_back(view::from_qstring(b.text()));  // characters CP932 cannot hold become "?"
  s_.script.script_modified = true;
  editor::memo_macro_selset_form2(s_);
  henkou_->setVisible(true);
}

// Lines are joined with a newline between them, so {"a", "b"} becomes "a\nb". An empty list and a
// list with one empty string both give empty text.
void TForm2::show_memo() {
  QString text;
  const auto& memo = s_.script.memo_macro;
  for (std::size_t k = 0; k < memo.size(); ++k) {
    if (k) text += QLatin1Char('\n');
    text += to_qstring(memo[k]);
  }
  // setPlainText() would reset the caret and the undo history, so equal text is left alone. If
  // memo_edited() stored a "?" for a character, the texts differ and the next refresh() replaces
  // what the user typed.
  if (text == memo_->toPlainText()) return;
  showing_ = true;
  memo_->setPlainText(text);
  showing_ = false;
}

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

  // The result is compared with 1, 3 and 6; with another value all three panels look raised.
  const int lowered = editor::lowered_mode_panel(s_);
  set_mode_look(tan_rp_, lowered == 1);
  set_mode_look(ren_rp_, lowered == 3);
  set_mode_look(tan_r6_, lowered == 6);
  ren_rp_->setEnabled(ed.ren_rp_enabled);
  tan_r6_->setEnabled(ed.tan_r6_enabled);
  memo_->setStyleSheet(ed.memo_bg_cyan ? QStringLiteral("QPlainTextEdit{background:rgb(228,255,255);}") : QString());

  list_file_->clear();
  list_file_->addItem(to_qstring(editor::caption("List_file_0", s_.app.eng_mode, s_.app.edition)));
  bool any = false;
  // The caption row stays unless some row has text. Once one does, the empty rows are added as
  // well, so that a row number stays the index in ed.list_file: {"", "b"} shows two rows, with "b"
  // at row 1.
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
  // The box is not editable, so this selects the item with that text and leaves the selection
  // unchanged when there is none.
  q1->setCurrentText(QString::fromStdString(st.quit_1kt));
  q2->setCurrentText(QString::fromStdString(st.quit_2kt));
  // One flag shows both digit boxes. With it set, the run-mode box shrinks to 44 pixels from 176
  // and ends at 220; without it, it takes 120 pixels from 98 and ends at 218. Either way it stays
  // left of the run button at 222.
  q1->setVisible(ed.quit_1kt_shown);
  q2->setVisible(ed.quit_1kt_shown);
  // The combo starts right of the boxes while they are shown.
  quit_combo_->setGeometry(ed.quit_1kt_shown ? 176 : 98, 2, ed.quit_1kt_shown ? 44 : 120, 22);
  control(QStringLiteral("teisi"))->setVisible(s_.app.stop_button_shown);
  edit_num_->setText(st.edit_num_line >= 0 ? QString::number(st.edit_num_line) : QString());
  edit_num_->setStyleSheet(ed.edit_num_blue ? QStringLiteral("QLineEdit{background:rgb(210,210,255);color:rgb(0,0,220);}") : QString());
  henkou_->setVisible(st.script_modified);
  full_path_->setText(to_qstring(ed.full_path_caption));
  full_path_->setVisible(ed.full_path_shown);
  prepost_->setVisible(ed.prepost_panel_shown);
  file_now_->setText(to_qstring(s_.app.file_now_text));
  // Layout comes last because it depends on what was just set, such as whether prepost_ is
  // visible.
  F2_Resize(0);
}

void TForm2::F2_Resize(int nup) {
  // On a visible window the resize can reach resizeEvent(), which calls this method again with 0.
  // That inner call does not resize, so the nesting ends there.
  if (nup != 0) resize(width(), height() + nup);
  // Bounds are written back into the sizes: a window not shown yet has no size to bound them by.
  if (!isVisible()) return;
  QWidget* c = centralWidget();
  // The stored sizes are bounded first, since F2_layout() works from the same editor state.
  editor::clamp_sizes(s_.editor, c->width(), c->height());
  const editor::WindowLayout L = editor::F2_layout(s_.editor, c->width(), c->height(), s_.app.eng_mode, false, 0);
  set_geometry(memo_, L.memo);
  set_geometry(list_process_, L.message_list);
  set_geometry(top_migi_, L.top_migi);
  set_geometry(list_file_, L.list_file);
  set_geometry(list_shori_, L.shori_list);
  set_geometry(file_now_, L.file_now);
  set_geometry(shori_caption_, L.shori_caption);
  const int P = L.top_migi.width;
  // The first two buttons take the rounded third and the last takes the rest, less 3 pixels. For P
  // = 200, third is 66, so the last button starts at 132, is 65 wide and ends at 197.
  const int third = static_cast<int>(std::lround(P / 3.0 - 1));
  const int h = L.top_migi.height;
  tan_rp_->setGeometry(0, 0, third, h);
  ren_rp_->setGeometry(third, 0, third, h);
  tan_r6_->setGeometry(P - 3 - (P - 2 * third - 3), 0, P - 2 * third - 3, h);
  control(QStringLiteral("kinkyuu_panel_4"))->setGeometry(c->width() - 28, 2, 24, 22);
  // Read only after the memo has its new geometry, since the labels below are placed from its
  // lower edge. The viewport's size leaves out the scroll bars, which keeps the labels clear of
  // them.
  const int mw = memo_->viewport()->width(), mh = memo_->viewport()->height();
  henkou_->adjustSize();
  henkou_->move(mw - 24 - henkou_->width(), mh - 1 - henkou_->height());
  prepost_->setGeometry(5, mh - 18, prepost_->sizeHint().width(), 17);
  // The path label starts just right of prepost_ when that is visible: a width of 60 from 5 ends
  // at 65, and the path starts at 66. When it is hidden the path takes its place at 5. The width
  // below is held to at least 10 in a narrow memo.
  const int fp_left = prepost_->isVisible() ? prepost_->width() + 6 : 5;
  full_path_->setGeometry(fp_left, mh - 18, std::max(10, mw - 20 - fp_left), 17);
}

QColor TForm2::Close_color() const {
  const editor::Rgb c = editor::Close_color(s_.app.combo4_index);
  return QColor(c.r, c.g, c.b);
}

void TForm2::apanel2_set(int screen_width) { s_.editor.solver_panel = editor::apanel2_set(screen_width); }

void TForm2::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  F2_Resize(0);
}

void TForm2::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  s_.script.script_window_shown = true;
  // The calls made while the window was hidden returned before placing anything, so this lays out
  // the controls with the real size.
  F2_Resize(0);
}

}  // namespace kv::ui
