/*
 * Builds the information window and keeps it a mirror of the session. The constructor makes the
 * controls and registers them by name in controls_; from then on the other methods reach them
 * through that map. A click runs a routine on the session and then sync, which copies the
 * session's texts, colours and visibility into the controls. In the middle of sync the window's
 * width is measured from the new texts and everything is laid out again. Typing in the limits box
 * goes the other way and only stores the text in the session.
 */
#include "help/ui/info_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include "common/output_file_boxes.h"
#include "common/params_state.h"
#include "help/info_handlers.h"
#include "help/info_window.h"
#include "output/elem_kinds.h"
#include "platform/english_words.h"
#include "script/info_state.h"
#include "main_window/ui/panel_button.h"
#include "shell/shell_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

using help::BoxLook;

// White leaves the switch and shares the last return, which also serves a value outside the listed
// ones.
QString look_css(BoxLook l) {
  switch (l) {
    case BoxLook::Yellow: return QStringLiteral("background:rgb(255,255,100);color:black;");
    case BoxLook::Lime: return QStringLiteral("background:rgb(0,255,0);color:black;");
    case BoxLook::Blue: return QStringLiteral("background:rgb(220,255,255);color:blue;");
    case BoxLook::Red: return QStringLiteral("background:rgb(255,220,220);color:red;");
    case BoxLook::White: break;
  }
  return QStringLiteral("background:white;color:black;");
}

// Handles line edits and labels; a null or another kind of widget is passed over. Text is written
// only when it differs, otherwise each sync would throw the caret of the editable limits box back
// to the start while the user works in it.
void set_text(QWidget* w, const std::string& cp932) {
  const QString t = view::to_qstring(cp932);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // A path longer than its box shows its beginning, where the folders are.
    if (e->text() != t) {
      e->setText(t);
      e->setCursorPosition(0);
    }
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text() != t) l->setText(t);
  }
}

}  // namespace

TForm13::TForm13(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  setObjectName(QStringLiteral("Form13"));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
  // The fixed captions are chosen here once. Since sync does not rewrite them, a later change of
  // eng_mode does not reach a window already made.
  const bool en = s_.app.eng_mode;
  // The widths follow the window's (lay_out); the rows are the design's.
  auto* panel9 = new QWidget(this);
  panel9->setObjectName(QStringLiteral("Panel9"));
  controls_["Panel9"] = panel9;
  label("Label2", panel9, en ? QStringLiteral("Kestrovan Version Information")
                             : QStringLiteral("モデリング　可視化　処理ソフト　　Version Information"), 4, 2, 0);
  // Widths and positions given as 0 here are provisional; lay_out sets them. The heights from box
  // and label stay, because lay_out mostly reuses them.
  box("edit4", panel9, 4, 22, 220);
  QLineEdit* limits = box("Edit6", panel9, 228, 22, 0);
  // The box helper makes every line edit read-only; this one is opened again because its text is
  // the user's to change.
  limits->setReadOnly(false);
  // The limits' long line a point smaller (8 at the least): the window then
  // stands beside a main window of 1000 px on a screen of 1600.
  if (QFont f = limits->font(); f.pointSizeF() > 8) {
    // A 10 point font becomes 9, and 8.5 becomes 8. A font sized in pixels reports a negative
    // point size and is left alone. This has to come before the first layout, which measures the
    // text in this font.
    f.setPointSizeF(std::max(8.0, f.pointSizeF() - 1));
    limits->setFont(f);
  }
  label("Panel17", panel9, en ? QStringLiteral("Exec at Start Kestrovan") : QStringLiteral("ファイルがあれば起動時に実行"), 4, 46, 170,
        true);
  box("edit27", panel9, 176, 44, 0, true);
  box("edit26", panel9, 0, 44, 0);
  label("Panel18", panel9, en ? QStringLiteral("Exec at Close Kestrovan") : QStringLiteral("ファイルがあれば終了時に実行"), 4, 46, 170,
        true);
  box("edit28", panel9, 176, 44, 0, true);
  box("edit_task", panel9, 0, 44, 0);
  box("Script_Path_E", this, 0, 70, 0, true);
  box("Script_Num", this, 0, 70, 20);

  // The model line and the data and script line each have a row of their
  // own: at their longest they are wider than half the window.
  auto* panel1 = new QWidget(this);
  panel1->setObjectName(QStringLiteral("Panel1"));
  controls_["Panel1"] = panel1;
  label("sver_inf", panel1, {}, 4, 4, 150);
  box("edit_ver", panel1, 156, 2, 90);
  label("Para_Panel", panel1, en ? QStringLiteral("Parameter file") : QStringLiteral("Parameter_ANSI"), 4, 26, 120);
  box("Para_Edit_E", panel1, 125, 24, 0);
  box("Edit29", panel1, 0, 24, 0);
  box("Model_info_NE", panel1, 0, 48, 0);
  box("Data_Scrip_Model", panel1, 0, 70, 0);
  // The script folders: the current slot's, then the path commands' three,
  // as found and as written.
  auto* folders = new QComboBox(panel1);
  folders->setObjectName(QStringLiteral("SCript_Path"));
  folders->setGeometry(0, 92, 240, 21);
  controls_["SCript_Path"] = folders;
  box("Edit_Save", this, 0, kBelowPanel1, 0);
  box("edit_kaku", this, 0, kBelowPanel1, 35);

  auto* panel2 = new QWidget(this);
  panel2->setObjectName(QStringLiteral("Panel2"));
  controls_["Panel2"] = panel2;
  label("Panel11", panel2, en ? QStringLiteral("Work Folder") : QStringLiteral("ワークエリア"), 2, 4, 90);
  box("Edit21", panel2, 94, 2, 0);
  box("Edit8", this, 3, kBelowPanel1 + 52, 0);
  // The files the saves of outputs 1 and 2 wrote.
  for (int k = 1; k <= 2; ++k) {
    // No geometry is given here; lay_out sets the whole rectangle, height included.
    auto* c = new QComboBox(this);
    c->setObjectName(k == 1 ? QStringLiteral("fname_out_1") : QStringLiteral("fname_out_2"));
    c->setStyleSheet(QStringLiteral("background:rgb(200,255,255);"));
    controls_[k == 1 ? "fname_out_1" : "fname_out_2"] = c;
  }

  auto* panel16 = new QWidget(this);
  panel16->setObjectName(QStringLiteral("Panel16"));
  controls_["Panel16"] = panel16;
  const struct {
    const char* label;
    const char16_t* ja;
    const char* en;
    const char* box;
    int left, top;
  } rows[] = {{"Label_R", u"スクリプト読込", "Read Scripts", "Edit11", 4, 8},
              {"Label_G", u"節点マ-ジ", "Merge Nodes", "Edit18", 4, 28},
              {"Label_Y", u"要素描画", "Draw Elem.", "Edit20", 4, 48},
              {"Label_M", u"節点移動", "Move Nodes", "etime_m", 4, 68},
              {"Label10", u"総所要時間", "Total", "Total_Time", 4, 88},
              {"Label7", u"節点描画-回数", "Draw Nodes", "Edit12", 244, 8},
              {"Label9", u"データ出力", "Output Files", "Edit19", 244, 28}};
  for (const auto& r : rows) {
    label(r.label, panel16, en ? QString::fromLatin1(r.en) : QString::fromUtf16(r.ja), r.left, r.top, 110);
    // The box starts 112 right of its caption and 2 higher. In the second column, 244 + 112 = 356,
    // and 110 more ends at 466, inside the design width of 470.
    box(r.box, panel16, r.left + 112, r.top - 2, 110);
  }
  // Has to be made after Panel16, as does the edition label below: lay_out puts both over that
  // panel's area, and among siblings the one made later stands in front.
  auto* close = new QPushButton(en ? QStringLiteral("Close") : QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("Panel3"));
  controls_["Panel3"] = close;
  connect_rows(*this, handler_rows(), *this);
  label("edition", this, {}, 0, 0, 100);
  setWindowTitle(en ? QStringLiteral("Version Information") : QStringLiteral("Kestrovan　スクリプトなど各種情報"));
  lay_out(kDesignWidth);
  sync();
}

std::span<const HandlerRow<TForm13, help::InfoCtl>> TForm13::handler_rows() {
  using C = help::InfoCtl;
  using app::Event;
  // A click runs its routine, then the window shows the state.
  static constexpr auto then_sync = [](TForm13& w, void (*routine)(Session&)) {
    routine(w.s_);
    w.sync();
  };
  static constexpr HandlerRow<TForm13, C> rows[] = {
      {C::Edit6, Event::Edit, [](TForm13& w, C, const Fired& f) { w.s_.app.capacity_text = view::from_qstring(f.text); }},
      {C::Panel3, Event::Click, [](TForm13& w, C, const Fired&) { then_sync(w, help::Panel3Click); }},
      // A batch row's caption and box switch to the other row.
      {C::Panel17, Event::Click, [](TForm13& w, C, const Fired&) { then_sync(w, help::Panel17Click); }, 2},
      {C::Panel18, Event::Click, [](TForm13& w, C, const Fired&) { then_sync(w, help::Panel18Click); }, 2},
      {C::Script_Path_E, Event::DoubleClick,
       [](TForm13& w, C, const Fired&) { then_sync(w, help::Script_Path_EDblClick); }},
  };
  // A control entered in two rows stops the build.
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Finds what the box needs beyond its text by asking the style for the text area of a box 1000
// wide. If that area is 994 and the text margins are 0, the extra is 1000 - 994 + 4 = 10, and a
// text 200 wide needs 200 + 10 + 2 = 212. The name has to be one registered by box, as the cast is
// not checked.
int TForm13::need_of(const char* name) const {
  auto* e = static_cast<QLineEdit*>(control(name));
  // The box's frame and the margins its text keeps, as the style draws them.
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = QRect(0, 0, 1000, e->height());
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  opt.midLineWidth = 0;
  opt.state |= QStyle::State_Sunken;
  const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  const QMargins m = e->textMargins();
  const int chrome = 1000 - inside.width() + m.left() + m.right() + 4;
  return e->fontMetrics().horizontalAdvance(e->text()) + chrome + 2;
}

int TForm13::width_needed() const {
  // The version box stands at the end of the title line, the limits take
  // the row under it: the window stays narrow enough to stand beside the
  // main window.
  const int version = std::min(need_of("edit4"), 220);
  const int title = control("Label2")->fontMetrics().horizontalAdvance(static_cast<QLabel*>(control("Label2"))->text());
  // With a title of 180 and a version box of 120 the title row asks for 4 + 180 + 8 + 120 + 4 =
  // 316, so the design width of 470 holds; limits needing 600 raise it to 608.
  int w = std::max({kDesignWidth, 4 + title + 8 + version + 4, 4 + need_of("Edit6") + 4, need_of("Model_info_NE"),
                    need_of("Data_Scrip_Model")});
  // Applied last, so the screen's limit wins even over the design width.
  if (const QScreen* sc = screen()) w = std::min(w, sc->availableGeometry().width() - 20);
  return w;
}

// Places everything for width W and fixes the window's size to it. Coordinates are relative to
// each control's parent, so equal y values in different panels are different rows. The parameter
// row is only provisional here; sync divides it afterwards.
void TForm13::lay_out(int W) {
  const int grow = W - kDesignWidth;
  const auto at = [this](const char* name, int x, int y, int w) {
    QWidget* c = control(name);
    c->setGeometry(x, y, w, c->height());
  };
  controls_["Panel9"]->setGeometry(0, 0, W, 92);
  const int version = std::min(need_of("edit4"), 220);
  // For W = 470 and a version box of 120 the title is 338 wide and ends at 342, and the version
  // box starts at 346.
  at("Label2", 4, 2, W - 8 - version - 4);
  control("edit4")->setGeometry(W - 4 - version, 0, version, 21);
  at("Edit6", 4, 22, W - 8);
  at("edit27", 176, 44, 230 + grow);
  at("edit28", 176, 44, 230 + grow);
  // At the design width the batch path ends at 176 + 230 = 406 and this box runs from 410 to 466;
  // both take up the growth, one in width, the other in position.
  at("edit26", 410 + grow, 44, 56);
  at("edit_task", 410 + grow, 44, 56);
  at("Script_Path_E", 0, 70, W - 20);
  at("Script_Num", W - 20, 70, 20);
  // The height comes to 210 - 94 - 2 = 114, just enough for the folder list at 92 with its height
  // of 21.
  controls_["Panel1"]->setGeometry(0, 94, W, kBelowPanel1 - 94 - 2);
  // The script version, or the kind of data read ("Abaqus CalculiX").
  at("edit_ver", 156, 2, std::max(90, need_of("edit_ver")));
  at("Para_Edit_E", 125, 24, W - 129);
  // Starts at the middle of the suffix box's span: for W = 470, 341 / 2 = 170 gives x = 295 and a
  // width of 175. The two overlap until sync cuts or hides one, and sync takes this x as the
  // dividing point.
  at("Edit29", 125 + (W - 129) / 2, 24, W - 125 - (W - 129) / 2);
  at("Model_info_NE", 0, 48, W);
  at("Data_Scrip_Model", 0, 70, W);
  at("SCript_Path", 0, 92, W);
  at("Edit_Save", 0, kBelowPanel1, W - 35);
  at("edit_kaku", W - 35, kBelowPanel1, 35);
  controls_["Panel2"]->setGeometry(3, kBelowPanel1 + 24, W - 6, 26);
  at("Edit21", 94, 2, W - 100);
  at("Edit8", 3, kBelowPanel1 + 52, W - 6);
  // The two lists share the row in halves: for W = 470 each is 232 wide, at 3 and at 235.
  for (int k = 1; k <= 2; ++k)
    control(k == 1 ? "fname_out_1" : "fname_out_2")->setGeometry(3 + (k - 1) * (W - 6) / 2, kBelowPanel1 + 78, (W - 6) / 2, 22);
  controls_["Panel16"]->setGeometry(0, kBelowPanel1 + 102, W, 110);
  // Below the second column of times, clear of "Output Files".
  control("Panel3")->setGeometry(W - 110, kBelowPanel1 + 154, 100, 26);
  at("edition", W - 110, kBelowPanel1 + 186, 100);
  setFixedSize(W, kBelowPanel1 + 216);
}

// The parent widget owns the box; controls_ only points to it. Names must be unique in the window,
// as a second control under the same name would replace the first in the map.
QLineEdit* TForm13::box(const char* name, QWidget* parent, int x, int y, int w, bool clicked) {
  auto* e = clicked ? new ClickEdit(parent) : new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(x, y, w, 21);
  e->setReadOnly(true);
  controls_[name] = e;
  return e;
}

QLabel* TForm13::label(const char* name, QWidget* parent, const QString& text, int x, int y, int w, bool clicked) {
  // A double click switches the row once.
  QLabel* l = clicked ? new ClickPanel(parent, nullptr, false) : new QLabel(parent);
  l->setText(text);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(x, y, w, 18);
  controls_[name] = l;
  return l;
}

// Names are matched exactly, upper and lower case included. An unknown name gives null, which many
// callers here do not check, so a name used in sync or lay_out must have been registered by the
// constructor.
QWidget* TForm13::control(const char* name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

// The order matters: the texts that decide the width are set before lay_out measures them, the
// parameter row is divided after it because lay_out resets that row, and the window is shown or
// hidden last, once it is filled.
void TForm13::sync() {
  const help::InfoWindow& w = s_.info;
  const VersionInfo& v = s_.app.shell.version_info;
  const params::RunSummary& r = s_.params.summary;
  set_text(control("edit4"), v.edit4);
  set_text(control("Edit6"), s_.app.capacity_text);
  set_text(control("Script_Path_E"), platform::shown_if_path(w.script_path_e, s_.app.drive_root));
  set_text(control("Script_Num"), w.script_num);
  {
    auto* folders = static_cast<QComboBox*>(control("SCript_Path"));
    const auto& dir = s_.script.script_dir;
    QStringList items;
    for (std::size_t k = 0; k < dir.size(); ++k) {
      const std::string shown = dir[k].empty() ? std::string() : platform::shown_path(dir[k], s_.app.drive_root);
      // Entries 0 to 3 keep their index and later ones start again at 1, so entry 4 shows 1 and
      // entry 6 shows 3. An empty folder keeps its number with nothing after it.
      items << view::to_qstring(std::to_string(k <= 3 ? k : k - 3) + "  " + shown);
    }
    // Rows are renamed in place or added, not cleared, so the user's choice stays; an empty list
    // reports -1, which becomes the first row.
    const int at = std::max(folders->currentIndex(), 0);
    for (int k = 0; k < items.size(); ++k) {
      if (k >= folders->count()) folders->addItem(items[k]);
      else if (folders->itemText(k) != items[k]) folders->setItemText(k, items[k]);
    }
    folders->setCurrentIndex(at);
    // How the run looks bare names up: the first match (yellow) or the one match (pale yellow).
    const int mode = s_.script.script_path_mode;
    set_sheet(folders, mode == 1   ? QStringLiteral("background:rgb(255,255,0);")
                     : mode == 2 ? QStringLiteral("background:rgb(255,255,150);")
                                 : QString());
  }
  for (const char* n : {"Script_Path_E", "Script_Num"}) set_sheet(control(n), look_css(w.script_path_look));
  set_text(control("Edit_Save"), w.edit_save);
  set_text(control("edit_kaku"), w.edit_kaku);
  set_sheet(control("Edit_Save"), look_css(w.edit_save_look));
  set_text(control("sver_inf"), r.sver_inf);
  set_text(control("edit_ver"), s_.script.edit_ver);
  set_text(control("Para_Edit_E"), s_.info.para_suffix);
  // The parameter caption and suffix box are hidden only when data information is shown and the
  // run summary does not ask for the parameter fields.
  control("Para_Panel")->setVisible(r.para_fields_shown || !w.predata_shown);
  control("Para_Edit_E")->setVisible(r.para_fields_shown || !w.predata_shown);
  set_text(control("Model_info_NE"), r.model_info_ne);
  set_text(control("Data_Scrip_Model"), r.data_scrip_model);
  // The window as wide as its longest line needs.
  lay_out(width_needed());
  // The parameter file's data name shares the suffix row up to the counts
  // box's right edge; without it the suffix box takes the whole row.
  const params::ParamFileDisplay& pf = s_.params.file;
  QWidget* suffix = control("Para_Edit_E");
  QWidget* name = control("Edit29");
  QWidget* counts = control("Data_Scrip_Model");
  // QRect's right is the last pixel inside, hence the 1: a box at 0 with width 470 gives 470.
  const int row_end = counts->geometry().right() + 1;
  set_text(name, pf.edit29);
  name->setVisible(pf.edit29_shown);
  if (pf.edit29_shown) {
    name->setGeometry(name->x(), name->y(), std::max(row_end - name->x(), 10), name->height());
    // The suffix box ends where the name box begins: at a window width of 470 it keeps 295 - 125 =
    // 170. In the other branch it takes 470 - 125 = 345.
    suffix->setGeometry(suffix->x(), suffix->y(), std::max(name->x() - suffix->x(), 10), suffix->height());
    const int c = pf.edit29_colour;
    // The lowest byte is red, then green, then blue: 0x0080FF gives rgb(255,128,0).
    set_sheet(name, QStringLiteral("background:rgb(%1,%2,%3);").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff));
  } else {
    suffix->setGeometry(suffix->x(), suffix->y(), std::max(row_end - suffix->x(), 10), suffix->height());
  }

  set_text(control("Edit21"), platform::shown_path(s_.app.work_folder, s_.app.drive_root));
  // The work-area box carries the element-kind mark of the last save or read.
  if (const int c = s_.part<output::ElemKindMark>().colour; c >= 0)
    set_sheet(control("Edit21"), QStringLiteral("background:rgb(%1,%2,%3);").arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff));
  set_text(control("Edit8"), r.edit8);
  const app::OutputFileBoxes& out = s_.part<app::OutputFileBoxes>();
  for (std::size_t k = 1; k <= 2; ++k) {
    auto* c = static_cast<QComboBox*>(control(k == 1 ? "fname_out_1" : "fname_out_2"));
    QStringList items;
    for (const std::string& n : out.items[k]) items << view::to_qstring(n);
    // The list is refilled only when a name or the count differs, since clearing it would also
    // drop its selection.
    bool same = c->count() == items.size();
    for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == items[i];
    if (!same) {
      c->clear();
      c->addItems(items);
    }
    // Looked up after the refill, because filling an empty list selects its first entry. A name
    // not in the list gives -1, which leaves nothing selected.
    const int at = c->findText(view::to_qstring(out.text[k]));
    if (c->currentIndex() != at) c->setCurrentIndex(at);
  }
  // The start and end batches this system runs, named as it names them.
  set_text(control("edit27"), platform::shown_path(s_.app.work_folder + "Kestrovan\\batch_top.sh", s_.app.drive_root));
  set_text(control("edit28"), platform::shown_path(s_.app.work_folder + "Kestrovan\\batch_end.sh", s_.app.drive_root));
  set_text(control("edit_task"), v.edit_task);
  set_text(control("edit26"), v.edit26);
  // The two batch rows lie on the same spot; these opposite conditions keep exactly one of them
  // visible.
  for (const char* n : {"Panel17", "edit27", "edit26"}) control(n)->setVisible(!w.end_row_shown);
  for (const char* n : {"Panel18", "edit28", "edit_task"}) control(n)->setVisible(w.end_row_shown);
  // The phase times in the order the run keeps them.
  const char* const time_boxes[] = {"", "Edit11", "Edit12", "Edit19", "Edit18", "Edit20", "etime_m"};
  for (std::size_t k = 1; k < std::size(time_boxes); ++k) set_text(control(time_boxes[k]), r.times[k]);
  set_text(control("Total_Time"), r.total_time);
  // The script reading label is yellow while a start-up script runs.
  set_sheet(control("Label_R"), s_.script.startup_running ? QStringLiteral("color:rgb(255,255,0);background:rgb(60,60,60);")
                                                       : QStringLiteral("color:black;"));
  set_text(control("edition"), s_.app.edition == Edition::RNVetch      ? "RN-Vetch"
                               : s_.app.edition == Edition::QLarinMesh ? "Q-Larin"
                                                                       : "Kestrovan");
  set_sheet(control("edition"), QStringLiteral("color:rgb(0,0,100);"));
  const bool lowered = w.close_lowered;
  set_sheet(control("Panel3"), lowered ? QStringLiteral("background:rgb(120,75,55);color:white;") : QString());
  // The session decides visibility: a routine that changes info.shown opens or closes the window
  // through the sync that follows it. The constructor's sync does this too.
  if (isVisible() != s_.info.shown) setVisible(s_.info.shown);
}

// Runs when the window is closed as a window, not when sync hides it, since hiding sends no close
// event. The session's close routine therefore has to be called here.
void TForm13::closeEvent(QCloseEvent* e) {
  help::info_FormClose(s_);
  QWidget::closeEvent(e);
}

}  // namespace kv::ui
