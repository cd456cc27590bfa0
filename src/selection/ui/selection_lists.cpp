/*
 * Shows the node and element lists of the session in a tool window, with two text panes, a strip
 * of settings and rows of toggles and copy buttons around them. The session holds the state: a
 * handler stores what it needs there, calls a core routine, and refresh() then brings the controls
 * up to date from the session. Typed settings reach the core through settings_to_core(), so
 * handlers that redo or copy a list call it first. Controls are tied to the core's layout,
 * captions and looks by object name, so a renamed control drops out of them. refresh() ends in
 * apply_looks() and place(), which measure and position what the earlier steps captioned, showed
 * or hid.
 */
#include "selection/ui/selection_lists.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "help/info_item_choice.h"
#include "help/info_redisplay.h"
#include "main_window/main_form.h"
#include "main_window/ui/kept_choices.h"
#include "main_window/ui/panel_button.h"
#include "main_window/ui/window_keys.h"
#include "selection/bar_state.h"
#include "selection/info_export.h"
#include "selection/info_layout.h"
#include "selection/info_list.h"
#include "selection/selection_lists_handlers.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// The lowest byte is red, the next green, the third blue: 225 * 65536 gives rgb(0, 0, 225), and
// 0xFFFFFF gives white.
QString rgb_selection_lists(int c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); }

// A caption panel: text colour on a background, no frame.
void colour(QWidget* w, int back, int text) {
  // A negative background means none, so the label lets what lies behind it show through; the text
  // colour has no such special value.
  set_sheet(w, QStringLiteral("background-color: %1; color: %2").arg(back < 0 ? QStringLiteral("transparent") : rgb_selection_lists(back), rgb_selection_lists(text)));
}

// A lowered control gets an inset border and a raised one an outset border of the same 2 pixels,
// so pressing it does not change the room inside.
void paint_selection_lists(QWidget* w, const selection::ButtonLook& l) {
  set_sheet(w, QStringLiteral("background-color: %1; color: %2; border: 2px %3 rgb(128, 128, 128); padding: 0px")
                   .arg(rgb_selection_lists(l.back), rgb_selection_lists(l.text), l.lowered ? QStringLiteral("inset") : QStringLiteral("outset")));
}

// The member's place in its numbered family, counted from 1.
int lists_nth(selection::ListsCtl c, selection::ListsCtl first) { return static_cast<int>(c) - static_cast<int>(first) + 1; }

// Packed as r + 256 g + 65536 b: the node side is rgb(105, 205, 255) on rgb(0, 0, 175), the
// element side rgb(205, 255, 105) on rgb(0, 105, 0).
const int kNodeBack = 0 + 256 * 0 + 65536 * 175, kNodeText = 105 + 256 * 205 + 65536 * 255;
const int kElemBack = 0 + 256 * 105 + 65536 * 0, kElemText = 205 + 256 * 255 + 65536 * 105;

}  // namespace

// A model stands over either a vector of lines or a pane, and lines_ being null selects the pane.
// A valid parent has no rows, which is what makes this a flat list to Qt.
int LineListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_ ? lines_->size() : pane_->size());
}

// The text is converted when a view asks for the row, so a long list costs only the rows drawn.
// The row is checked against the present size because the source can shrink before the view is
// told by reload().
QVariant LineListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  return view::to_qstring(lines_ ? std::string_view((*lines_)[row]) : (*pane_)[row]);
}

// The models read the session's text in place and get no notice when it changes. A full reset
// makes the views drop their cached rows and ask again; it also clears their selection and current
// row.
void LineListModel::reload() {
  beginResetModel();
  endResetModel();
}

// The value is the index in the items of Combo_180360, where 0 is "-180～180" and 1 is "0～360". A
// caller that passes prepared as true to the constructor must have run this before, as the
// constructor then leaves the value alone.
void SelectionLists::prepare(Session& s) {
  s.bar.info.combo_180360 = 1;  // "0～360" at creation
}

// The order matters: the models are made before the views that take them, all named controls
// before connect_handlers() and the captions, which look them up, and the closing refresh() after
// everything it touches.
SelectionLists::SelectionLists(Session& session, QWidget* parent, bool prepared) : QWidget(parent, Qt::Tool), session_(session) {
  if (!prepared) prepare(session_);
  setObjectName(QStringLiteral("SelectionLists"));
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  nodes_ = new LineListModel(session_.bar.info.node_lines, this);
  elems_ = new LineListModel(session_.bar.info.elem_lines, this);
  node_view_ = new QListView(this);
  elem_view_ = new QListView(this);
  node_view_->setObjectName(QStringLiteral("ListBox_NXYZ"));
  elem_view_->setObjectName(QStringLiteral("ListBox_Elem"));
  for (QListView* v : {node_view_, elem_view_}) {
    v->setUniformItemSizes(true);  // long lists lay out without measuring each line
    v->setFont(QFont(QStringLiteral("Monospace")));
  }
  node_view_->setModel(nodes_);
  elem_view_->setModel(elems_);

  // The core reaches the window through these hooks. save_name and show_now hold this window's
  // pointer, so they may be called only while it exists.
  auto& w = session_.part<selection::InfoWindow>();
  // The whole pane goes to the clipboard at once, converted once.
  w.clipboard = [](const std::string& cp932) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(view::to_qstring(cp932));
  };
  // A cancelled dialog gives an empty string, so an empty name means that no file was chosen.
  w.save_name = [this] { return QFileDialog::getSaveFileName(this, {}, {}, QStringLiteral("CSV files (*.csv)")).toStdString(); };
  // Before a timed wait the window shows its state at once.
  w.show_now = [this] {
    // refresh() only schedules painting, which would wait for the event loop; repaint() draws
    // before the call returns, and so before the core starts its wait.
    refresh();
    repaint();
  };
  node_pane_ = new LineListModel(w.node_pane, this);
  elem_pane_ = new LineListModel(w.elem_pane, this);
  node_pane_view_ = new QListView(this);
  elem_pane_view_ = new QListView(this);
  node_pane_view_->setObjectName(QStringLiteral("Memo_NList"));
  elem_pane_view_->setObjectName(QStringLiteral("Memo_Elist"));
  node_pane_view_->setModel(node_pane_);
  elem_pane_view_->setModel(elem_pane_);
  for (QListView* v : {node_pane_view_, elem_pane_view_}) {
    v->setUniformItemSizes(true);
    v->setFont(QFont(QStringLiteral("Monospace")));
  }

  build_strip();
  build_rows();
  connect_handlers();

  // Captions at creation; the lists' fills set the window caption later.
  for (const auto& [name, text] : selection::info_captions(session_.app.eng_mode)) {
    // "Form6" stands for the window itself; other names are looked up among the buttons, then
    // among the labels. A name that matches neither is skipped without notice.
    const QString q = view::to_qstring(text), n = QString::fromStdString(name);
    if (name == "Form6") setWindowTitle(q);
    else if (auto* b = findChild<QPushButton*>(n)) b->setText(q);
    else if (auto* l = findChild<QLabel*>(n)) l->setText(q);
  }
  // The client size stays within the window's bounds.
  const auto lo = selection::resize_client(0, 0), hi = selection::resize_client(1 << 20, 0);
  // The limits are found by asking resize_client for sizes beyond them: width 0 yields the least
  // width, and 1 << 20 (1048576) the greatest. The height gets a lower limit only.
  setMinimumSize(lo[0], lo[1]);
  setMaximumWidth(hi[0]);
  resize(selection::kInfoClientWidth, selection::kInfoClientHeight);
  // A hidden widget gets its resize event only when it is shown, so the first layout comes from
  // this call and not from the resize above.
  refresh();
}

// Makes the settings strip of both sides. No positions are given here: place() finds the controls
// by object name. Siblings made later stand above earlier ones, so the order of creation is also
// the stacking order.
void SelectionLists::build_strip() {
  auto& info = session_.bar.info;
  auto label = [this](const char* name, const QString& text = {}) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  auto line = [this](const char* name, const std::string& text) {
    auto* e = new QLineEdit(view::to_qstring(text), this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  auto combo = [this](const char* name, std::initializer_list<const char*> items, bool editable) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    for (const char* i : items) c->addItem(view::to_qstring(i));
    return c;
  };
  QLabel* l4 = label("Label4");
  edit_n_ = label("Edit_n");
  colour(l4, -1, 225 * 65536);
  set_sheet(edit_n_, QStringLiteral("background-color: white; color: rgb(0, 0, 225)"));
  colour(label("label2"), kNodeBack, kNodeText);
  // Caption panels first, so that their boxes stand on top of them.
  for (const char* p : {"Panel6", "PaneL_KetaD", "Panel11", "Panel_180360"}) colour(label(p), kNodeBack, kNodeText);
  for (const char* l : {"Label14", "Label15", "Label9", "Label10", "Label8"}) colour(label(l), -1, kNodeText);
  colour(label("Label_180360", QStringLiteral("円筒系 θ")), -1, kNodeText);
  for (const char* l : {"Label7", "Label13"}) colour(label(l), -1, 0xFFFFFF);
  edit5_ = line("Edit5", info.edit5);
  edit3_ = line("Edit3", info.edit3);
  edit2_ = line("Edit2", info.edit2);
  edit7_ = combo("Edit7", {"tab", ","}, true);
  // The box is editable, so a stored separator that is not among its two items still shows as its
  // text.
  edit7_->setCurrentText(view::to_qstring(info.edit7));
  edit8_ = combo("edit8", {}, true);
  // This box and Combo_nxyz go through a pair of conversions: shown_text on the way from the
  // session to the box, kept_text on the way back in settings_to_core(). Copying the plain text in
  // one direction would break the pair.
  ui::add_kept_items(*edit8_, {"10000", "50000", "制限なし"});
  edit8_->setCurrentText(ui::shown_text(*edit8_, info.edit8));
  // The session stores the index of the choice, not its text, so the order of these two items must
  // stay as it is.
  combo_180360_ = combo("Combo_180360", {"-180～180", "0～360"}, false);
  for (QComboBox* c : {edit7_, edit8_, combo_180360_})
    c->setStyleSheet(QStringLiteral("QComboBox { padding: 0px 1px } QComboBox::drop-down { width: 10px }"));
  zahyou_ = label("zahyou_p", QStringLiteral("全体系"));
  panel10_ = new QPushButton(this);
  panel10_->setObjectName(QStringLiteral("Panel10"));
  graphr_ = new QPushButton(QStringLiteral("Graph-R"), this);
  graphr_->setObjectName(QStringLiteral("pcopy_graphr"));
  // Element side.
  colour(label("Panel5"), kElemBack, kElemText);
  for (const char* l : {"Label11", "Label12"}) colour(label(l), -1, kElemText);
  edit4_ = line("Edit4", info.edit4);
  colour(label("label1"), kElemBack, kElemText);
  edit_e_ = label("Edit_e");
  set_sheet(edit_e_, QStringLiteral("background-color: white; color: ") + rgb_selection_lists(kElemBack));
  colour(label("Label16"), -1, kElemBack);

}

// Makes the toggles, the header and copy buttons, and the panels that lie over the lists. Controls
// with no member of their own are reached later by object name alone.
void SelectionLists::build_rows() {
  auto button = [this](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);  // lowered is checked; the core decides both
    // A click on a button leaves the keyboard focus where it was, for example in a settings box
    // being edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  // The order is relied on elsewhere: index 4, "pk", is the result column that refresh() hides and
  // place() measures, and indexes 1 to 4 take the captions of the same index from toggle_captions.
  const char* node_names[] = {"pnode", "px", "py", "pz", "pk"};
  for (int k = 0; k < 5; ++k) {
    QPushButton* b = button(QStringLiteral("解"), node_names[k]);
    node_toggles_.push_back(b);
  }
  // Index 3, "pt", is the toggle that refresh() sets to "TYPE" each time.
  const char* elem_names[] = {"pe", "pr", "pm", "pt", "pne"};
  for (int k = 0; k < 5; ++k) {
    QPushButton* b = button(QStringLiteral("TYPE"), elem_names[k]);
    elem_toggles_.push_back(b);
  }
  // Header buttons: one column of a list to the clipboard.
  for (int k = 1; k <= 10; ++k) {
    // The names run from "Panel16" to "Panel25": k = 1 to 5 are the node headers, and k = 6,
    // "Panel21", is the first element header. The handler table splits the ten at the same point.
    QPushButton* b = button(QStringLiteral("TYPE"), ("Panel" + std::to_string(15 + k)).c_str());
    (k <= 5 ? node_heads_ : elem_heads_).push_back(b);
  }
  button({}, "pcopy_n");
  button(QStringLiteral("CSV"), "pcopy_ncsv");
  button({}, "pcopy_e");
  auto* narabi = new QLabel(this);
  narabi->setObjectName(QStringLiteral("Pnarabi"));
  narabi->setAlignment(Qt::AlignCenter);
  colour(narabi, kNodeBack, kNodeText);
  combo_nxyz_ = new QComboBox(this);
  combo_nxyz_->setObjectName(QStringLiteral("Combo_nxyz"));
  combo_nxyz_->setEditable(true);
  ui::add_kept_items(*combo_nxyz_, {"Node", "X (Ｒ)", "Y (θ)", "Z", "Data", "-Node", "-X (Ｒ)", "-Y (θ)", "-Z", "-Data", "**"});
  post_koumoku_ = new QComboBox(this);
  post_koumoku_->setObjectName(QStringLiteral("post_koumoku_combo"));

  // Marks and panels shown over the lists.
  for (const char* p : {"Panel_jn", "Panel_JE", "Panel_jn2", "Panel_je2"}) {
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(p));
    l->setAlignment(Qt::AlignCenter);
  }
  auto* warn = new QLabel(QStringLiteral("解成分を設定して下さい"), this);
  warn->setObjectName(QStringLiteral("panel_keikokun"));
  warn->setAlignment(Qt::AlignCenter);
  prompt_panel_ = new QWidget(this);
  prompt_panel_->setObjectName(QStringLiteral("sentaku_sitei"));
  prompt_panel_->setAttribute(Qt::WA_StyledBackground);
  set_sheet(prompt_panel_, QStringLiteral("background-color: rgb(255, 255, 160); border: 2px outset rgb(128, 128, 128)"));
  prompt_ = new QLabel(QStringLiteral("選択を指定して下さい"), prompt_panel_);
  prompt_->setObjectName(QStringLiteral("Panel13"));
  prompt_->setWordWrap(true);
  // The text is a child of the panel, and place() looks only at direct children of the window, so
  // it needs its fixed position here and moves along with the panel.
  prompt_->setGeometry(4, 4, 412, 52);
  colour(prompt_, 200 + 256 * 230 + 65536 * 255, 0);
  teisi_ = new QPushButton(QStringLiteral("停止"), this);
  teisi_->setObjectName(QStringLiteral("teisi"));
  auto* bar = new QProgressBar(this);
  bar->setObjectName(QStringLiteral("ProgressBar1"));
  // An empty range makes Qt show a busy indicator instead of a percentage.
  bar->setRange(0, 0);
  progress_ = bar;

  // The status bar: panels 500 and 200 wide.
  auto* status = new QWidget(this);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status_ = new QLabel(status);
  // Only the status strip itself is a direct child that place() can move; its two labels keep
  // these positions inside it, with a gap of 2 pixels between 500 and 502.
  status_->setGeometry(0, 0, 500, 20);
  auto* status1 = new QLabel(status);
  status1->setObjectName(QStringLiteral("StatusBar1_1"));
  status1->setGeometry(502, 0, 200, 20);

  // The min/max sub-panel, never shown: its boxes only hide it again.
  min_max_ = new QWidget(this);
  min_max_->setObjectName(QStringLiteral("Pmin_max"));
  for (const char* n : {"Plocation", "Edit_Kizami", "edit_Min", "Edit_max", "Edit_kijun"}) {
    auto* e = new QLineEdit(min_max_);
    e->setObjectName(QString::fromLatin1(n));
  }
  for (const char* n : {"combo_kosuu", "combo_location"}) {
    auto* c = new QComboBox(min_max_);
    c->setObjectName(QString::fromLatin1(n));
  }
  min_max_->hide();
}

void SelectionLists::connect_handlers() { connect_rows(*this, handler_rows(), *this); }

// Each row names a control, the user's action and the handler. A number at the end spreads the row
// over that many controls, counted on from the named one in the order of ListsCtl; the handler
// then learns from its control argument which one fired. Reordering ListsCtl therefore changes
// what these rows cover.
std::span<const HandlerRow<SelectionLists, selection::ListsCtl>> SelectionLists::handler_rows() {
  using C = selection::ListsCtl;
  using W = SelectionLists;
  using app::Event;
  // The lists again with the settings as they stand; a copy with them.
  static constexpr auto redisplay = [](W& w, C, const Fired&) {
    // The typed settings must be stored first, because the redisplay works from the session and
    // knows nothing of the edit boxes.
    w.settings_to_core();
    help::info_redisplay(w.session_);
    w.refresh();
  };
  // The way shared by the copy buttons: store the settings, let the core build and deliver the
  // text, then show what the core changed on the way.
  static constexpr auto copied = [](W& w, void (*copy)(Session&)) {
    w.settings_to_core();
    copy(w.session_);
    w.after_export();
  };
  static constexpr HandlerRow<W, C> kRows[] = {
      {C::Panel10, Event::Click, redisplay},
      {C::Edit7, Event::Choose, redisplay, 2},
      {C::Combo_180360, Event::Choose,
       [](W& w, C, const Fired& f) {
         // settings_to_core() does not cover this box; its index goes to the core as the argument
         // of the next call, and refresh() then sets the box from the session.
         w.settings_to_core();
         help::info_theta_range(w.session_, f.index);
         w.refresh();
       }},
      {C::pcopy_graphr, Event::Click,
       [](W& w, C, const Fired&) {
         selection::pcopy_graphr(w.session_);
         w.refresh();
       }},
      {C::pnode, Event::Click,
       [](W& w, C c, const Fired&) {
         // The core counts the toggles from 1, so "pnode" is 1 while its place in node_toggles_ is
         // 0.
         selection::node_toggle_click(w.session_, lists_nth(c, C::pnode));
         w.refresh();
       },
       5},
      {C::pe, Event::Click,
       [](W& w, C c, const Fired&) {
         selection::elem_toggle_click(w.session_, lists_nth(c, C::pe));
         w.refresh();
       },
       5},
      {C::Panel16, Event::Click,
       [](W& w, C c, const Fired&) {
         // The ten headers are one family here but two in the core. "Panel18" gives k = 3 and
         // copies node column 3; "Panel23" gives k = 8 and copies element column 8 - 5 = 3.
         const int k = lists_nth(c, C::Panel16);
         w.settings_to_core();
         if (k <= 5) {
           selection::header_copy_n(w.session_, k);
         } else {
           selection::header_copy_e(w.session_, k - 5);
         }
         w.after_export();
       },
       10},
      {C::pcopy_n, Event::Click, [](W& w, C, const Fired&) { copied(w, selection::pcopy_n); }},
      {C::pcopy_ncsv, Event::Click, [](W& w, C, const Fired&) { copied(w, selection::pcopy_ncsv); }},
      {C::pcopy_e, Event::Click, [](W& w, C, const Fired&) { copied(w, selection::pcopy_e); }},
      {C::Combo_nxyz, Event::Choose,
       [](W& w, C, const Fired&) {
         // The new order applies at the next fill; headers and toggles go plain.
         w.settings_to_core();
         selection::Push_on_n(w.session_, 0);
         selection::Push_on_n2(w.session_, 0);
         w.refresh();
       }},
      {C::post_koumoku_combo, Event::Choose,
       [](W& w, C, const Fired&) {
         help::post_koumoku_choose(w.session_, view::from_qstring(w.post_koumoku_->currentText()));
         w.refresh();
       }},
      {C::teisi, Event::Click, [](W& w, C, const Fired&) { w.session_.app.stop_flag = true; }},
      {C::combo_kosuu, Event::Choose, [](W& w, C, const Fired&) { w.min_max_->hide(); }, 2},
  };
  // Checks at compile time that the table does not bind a control twice.
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

// Copies the typed settings into the session. refresh() does not write these boxes back, so text
// the user has typed survives a refresh, but the core sees it only after this call. The angle
// range is not included, as its own handler passes it on.
void SelectionLists::settings_to_core() {
  auto& info = session_.bar.info;
  info.edit5 = view::from_qstring(edit5_->text());
  info.edit4 = view::from_qstring(edit4_->text());
  info.edit3 = view::from_qstring(edit3_->text());
  info.edit2 = view::from_qstring(edit2_->text());
  info.edit7 = view::from_qstring(edit7_->currentText());
  info.edit8 = ui::kept_text(*edit8_, edit8_->currentText());
  info.combo_nxyz = ui::kept_text(*combo_nxyz_, combo_nxyz_->currentText());
}

// Ends a copy or export. The order box is set here because refresh() leaves it alone, and it would
// otherwise keep showing an order the core has replaced.
void SelectionLists::after_export() {
  // nxyz_set may have set a "data" order back.
  combo_nxyz_->setCurrentText(ui::shown_text(*combo_nxyz_, session_.bar.info.combo_nxyz));
  refresh();
}

// Measures what depends on the font, has the core compute the rectangles for the present size, and
// applies them by object name. It may widen the window first and then starts over with the new
// width.
void SelectionLists::place() {
  selection::InfoView v = selection::info_view(session_, width(), height());
  // The result column's caption ("Result") and the result items
  // ("UXYZ(ALL)") are wider in English than their designed boxes.
  QWidget* pk = node_toggles_[4];
  // Width less the room for the caption is what the button's frame takes; adding the caption and 1
  // pixel gives the width needed. A button 40 wide with room for 30 and a caption of 37 needs 40 -
  // 30 + 37 + 1 = 48.
  v.pk_need = pk->width() - fit_room(*pk) + caption_width(*pk) + 1;
  int widest = 0;
  for (int k = 0; k < post_koumoku_->count(); ++k)
    widest = std::max(widest, post_koumoku_->fontMetrics().horizontalAdvance(post_koumoku_->itemText(k)));
  // The same sum with the widest item of the box, so that no choice is cut; with no items it comes
  // to the frame and 1 pixel.
  v.item_need = post_koumoku_->width() - fit_room(*post_koumoku_) + widest + 1;
  const auto g = selection::info_geometry(v);
  // The node row stays whole at the designed width and wider: the window
  // grows to its last shown control (a user who narrows it may cut the row).
  int row_end = 0;
  // isHidden() tells whether the control itself was hidden. isVisible() would be false for all of
  // them while the window is not yet shown, and the row would seem empty.
  for (const char* n : {"pk", "pcopy_n", "Pnarabi", "Combo_nxyz", "post_koumoku_combo"})
    if (const QWidget* c = findChild<QWidget*>(QString::fromLatin1(n), Qt::FindDirectChildrenOnly); c && !c->isHidden())
      row_end = std::max(row_end, g.at(n).right() + 2);
  // The window is asked to grow only from the designed width up and below its maximum, so a
  // narrowed window stays as the user left it. If the row ends at 760 in a window of 720 with a
  // maximum of 740, it goes to 740; the next pass finds the maximum reached and lays out with the
  // row cut.
  if (row_end > width() && width() >= selection::kInfoClientWidth && width() < maximumWidth()) {
    resize(std::min(row_end, maximumWidth()), height());
    return place();
  }
  // Names without a direct child are skipped, and controls nested in a panel are not reached: they
  // keep the positions they have within it.
  for (const auto& [name, r] : g.places)
    if (QWidget* c = findChild<QWidget*>(QString::fromStdString(name), Qt::FindDirectChildrenOnly))
      c->setGeometry(r.left, r.top, r.width, r.height);
}

// Gives the controls named by the core their colours and border, and puts the buttons' checked
// state to the core's. Qt flips a checkable button by itself on a click, so this also undoes a
// flip the core did not accept.
void SelectionLists::apply_looks() {
  for (const std::string& n : selection::info_look_names()) {
    QWidget* c = findChild<QWidget*>(QString::fromStdString(n), Qt::FindDirectChildrenOnly);
    if (!c) continue;
    const auto l = selection::info_look(session_, n);
    paint_selection_lists(c, l);
    if (auto* b = qobject_cast<QPushButton*>(c)) {
      // Some of these buttons, "Panel10" among them, were not made checkable, and setChecked() has
      // no effect on a button that is not.
      b->setCheckable(true);
      b->setChecked(l.lowered);
    }
  }
}

// Brings the whole window in line with the session. Texts and visibility come first, because
// place() measures captions and passes over hidden controls when it finds the end of the row. The
// raising comes last and in order, so the prompt panel ends on top of the warning, the progress
// bar and the stop button.
void SelectionLists::refresh() {
  auto& info = session_.bar.info;
  const auto& w = session_.part<selection::InfoWindow>();
  const bool post = session_.model.post_panel_shown;
  nodes_->reload();
  elems_->reload();
  // Until a fill has set a caption, the title given in the constructor stays.
  if (!info.caption.empty()) setWindowTitle(view::to_qstring(info.caption));
  edit_n_->setText(view::to_qstring(info.edit_n));
  edit_e_->setText(view::to_qstring(info.edit_e));
  set_sheet(edit_n_, QStringLiteral("background-color: %1; color: rgb(0, 0, 225)").arg(rgb_selection_lists(info.edit_n_color)));
  set_sheet(edit_e_, QStringLiteral("background-color: %1; color: %2").arg(rgb_selection_lists(info.edit_e_color), rgb_selection_lists(kElemBack)));
  const QString list = QStringLiteral("QListView { background-color: %1; color: %2 }");
  set_sheet(node_view_, list.arg(rgb_selection_lists(info.node_list_color), rgb_selection_lists(info.list_font)));
  set_sheet(elem_view_, list.arg(rgb_selection_lists(info.elem_list_color), rgb_selection_lists(info.list_font)));
  // A partial list's pane takes the list's grey.
  set_sheet(node_pane_view_, list.arg(rgb_selection_lists(info.node_list_color), rgb_selection_lists(info.list_font)));
  set_sheet(elem_pane_view_, list.arg(rgb_selection_lists(info.elem_list_color), rgb_selection_lists(info.list_font)));
  status_->setText(view::to_qstring(info.status));
  panel10_->setVisible(info.panel10_shown);
  // With no coordinate system caption in the session, the label falls back to the word for the
  // global one in the program's language.
  zahyou_->setText(view::to_qstring(info.zahyou_caption.empty() ? std::string(session_.app.eng_mode ? "Global" : "全体系") : info.zahyou_caption));
  colour(zahyou_, -1, info.zahyou_font);
  node_pane_->reload();
  elem_pane_->reload();
  node_pane_view_->setVisible(w.node_pane_shown);
  elem_pane_view_->setVisible(w.elem_pane_shown);

  // Captions that follow the state: axes, result item.
  const auto caps = selection::toggle_captions(session_, false);
  // Starts at 1: the first toggle and header do not take their caption from the state and keep the
  // one from creation.
  for (std::size_t k = 1; k < 5; ++k) {
    node_toggles_[k]->setText(view::to_qstring(caps[k]));
    node_heads_[k]->setText(view::to_qstring(caps[k]));
  }
  node_toggles_[4]->setVisible(info.pk_shown);
  elem_toggles_[3]->setText(QStringLiteral("TYPE"));
  elem_heads_[3]->setText(QStringLiteral("TYPE"));
  graphr_->setVisible(post);
  post_koumoku_->setVisible(post);
  // Empty items are left out, and the box is filled again only when the rest differs from what it
  // holds. Clearing it each time would drop the current choice at every refresh.
  QStringList items, shown;
  for (const std::string& i : session_.sel.post.post_items)
    if (!i.empty()) items << view::to_qstring(i);
  for (int k = 0; k < post_koumoku_->count(); ++k) shown << post_koumoku_->itemText(k);
  if (items != shown) {
    post_koumoku_->clear();
    post_koumoku_->addItems(items);
  }
  // The box is not editable, so an item that is not in its list leaves the current choice
  // unchanged.
  if (!session_.sel.post.info_item.empty()) post_koumoku_->setCurrentText(view::to_qstring(session_.sel.post.info_item));
  combo_180360_->setCurrentIndex(info.combo_180360);
  combo_180360_->setEnabled(info.combo_180360_enabled);

  // Marks, warning, request, stop button.
  const std::pair<const char*, bool> marks[] = {
      {"Panel_jn", info.panel_jn}, {"Panel_JE", info.panel_je}, {"Panel_jn2", info.panel_jn2}, {"Panel_je2", info.panel_je2}};
  for (const auto& [n, shown] : marks)
    if (QWidget* c = findChild<QWidget*>(QString::fromLatin1(n))) c->setVisible(shown);
  if (QWidget* c = findChild<QWidget*>(QStringLiteral("panel_keikokun"))) c->setVisible(w.warning_shown);
  prompt_panel_->setVisible(w.prompt_shown);
  if (!w.prompt_text.empty()) prompt_->setText(view::to_qstring(w.prompt_text));
  // Zero in teisi_at means that the stop button is not wanted; other values show it.
  teisi_->setVisible(w.teisi_at != 0);
  progress_->setVisible(info.progress_shown);
  apply_looks();
  place();
  // The request stands over everything else.
  for (QWidget* top : {static_cast<QWidget*>(teisi_), progress_, findChild<QWidget*>(QStringLiteral("panel_keikokun")), prompt_panel_})
    if (top) top->raise();
}

// Holds the window to the sizes resize_client accepts. A corrected size brings another resize
// event, and the layout is done in that one instead of here.
void SelectionLists::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const auto c = selection::resize_client(width(), height());
  if (c[0] != width() || c[1] != height()) return resize(c[0], c[1]);
  place();
}

void SelectionLists::mousePressEvent(QMouseEvent* e) {
  // Only a press on the window itself, between its controls, anchors a drag.
  const QPoint p = e->position().toPoint();
  if (!childAt(p)) selection::info_mouse_down(session_.part<selection::InfoLayout>(), p.x(), p.y());
  QWidget::mousePressEvent(e);
}

void SelectionLists::mouseMoveEvent(QMouseEvent* e) {
  // Only the height of the pointer counts for the drag. The core compares it with the anchor
  // stored at the press and returns true when the layout has to be redone.
  if (selection::info_mouse_move(session_.part<selection::InfoLayout>(), e->position().toPoint().y(), height())) place();
  QWidget::mouseMoveEvent(e);
}

void SelectionLists::mouseReleaseEvent(QMouseEvent* e) {
  selection::info_mouse_up(session_.part<selection::InfoLayout>());
  QWidget::mouseReleaseEvent(e);
}

void SelectionLists::closeEvent(QCloseEvent* e) {
  // Closing only hides the window; the display menu's check mark goes.
  session_.view_panel.jyouhou_h_checked = false;
  // The check mark is kept in the view panel's state, in the switch table and on the menu action,
  // and the three must agree. The action is looked up by name in all top-level windows, as this
  // window holds no pointer to it.
  app::sw(session_, app::Ctl::jyouhou_h).checked = false;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* a = top->findChild<QAction*>(QStringLiteral("jyouhou_h"))) a->setChecked(false);
  QWidget::closeEvent(e);
}

// Keys that close_on_escape does not take go on to Qt's own handling.
void SelectionLists::keyPressEvent(QKeyEvent* e) {
  if (!close_on_escape(*this, *e)) QWidget::keyPressEvent(e);
}

// Together with hideEvent() this keeps info.shown true to the window however it was shown or
// hidden, so the core can ask the session instead of the widget.
void SelectionLists::showEvent(QShowEvent* e) {
  session_.bar.info.shown = true;
  QWidget::showEvent(e);
}

void SelectionLists::hideEvent(QHideEvent* e) {
  session_.bar.info.shown = false;
  QWidget::hideEvent(e);
}

}  // namespace kv::ui
