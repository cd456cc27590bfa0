/*
 * Builds the panel on which the user sets panel sizes, options and drawing choices, and keeps it
 * in step with the session. The constructor makes the controls from the tables below and joins
 * them to the handler rows by name, so a control's name has to agree in the tables, the rows and
 * sync(). A user's action runs a handler that changes the session, mostly followed by after(),
 * which tells the owner or calls sync(). sync() copies the session back into the controls; while
 * it runs, syncing_ holds off the handlers and the panel's own resizing. The panel's visibility
 * and size live in its place in the session, where, once it is built, this code only lets the size
 * grow.
 */
#include "main_window/ui/size_panel.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <initializer_list>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "main_window/launch_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "shell/prepost_panel.h"
#include "main_window/size_settings.h"
#include "main_window/ui/panel_button.h"
#include "params/grids.h"
#include "run/trace_interval.h"
#include "selection/bar_state.h"
#include "shell/run_history.h"
#include "shell/shell_state.h"
#include "shell/startup_scripts.h"
#include "solver/solver_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {

namespace {

// One size box with its caption. A box without a heading joins the column that the box before it
// is in.
struct SizeBox {
  // Serves as the object name, as the key in boxes_ and as the name that the edit handler compares
  // with its control.
  const char* name;
  // Ties the box to its string in the state: the edit handler writes through it and sync() reads
  // through it, so a new box needs no code of its own there.
  std::string app::SizeBoxes::*field;
  const char* heading_name;  // of the group, on its first box
  const char16_t* heading;
  const char* sub_name;
  // Present in each row of the table, unlike the heading, because each box has its own caption
  // above it.
  const char16_t* sub;
};

// What a box's row was typed (CP932); an option group's item, by the last
// figure of its name.
std::string size_text(const Fired& f) { return view::from_qstring(f.text); }
// "j_onof_p_1" gives '1' - '0' = 1. Only one figure is read, so a group could have at most ten
// items.
int option_item(app::SizeCtl c) { return name_of(c).back() - '0'; }

// The order is the layout: each heading opens a column and the boxes after it go below. The first
// row must therefore have a heading, since the constructor starts before column 0.
const SizeBox kBoxes[] = {
    {"Edit24", &app::SizeBoxes::edit24, "Panel41", u"スクリプト起動パネル幅", "Panel42", u"通常時"},
    {"Edit26", &app::SizeBoxes::edit26, nullptr, nullptr, "Panel43", u"選択時"},
    {"Edit49", &app::SizeBoxes::edit49, nullptr, nullptr, "Panel87", u"高さ"},
    {"Edit37", &app::SizeBoxes::edit37, "teikei_setp", u"定型処理パネル", "Panel60", u"ボタン幅"},
    {"Edit42", &app::SizeBoxes::edit42, nullptr, nullptr, "Panel62", u"パネル幅"},
    {"Edit_koum", &app::SizeBoxes::edit_koum, nullptr, nullptr, "Panel_koumoku", u"項目幅"},
    {"Edit20", &app::SizeBoxes::edit20, "Panel27", u"節点要素選択パネル幅", "Panel31", u"通常時"},
    {"Edit21", &app::SizeBoxes::edit21, nullptr, nullptr, "Panel34", u"選択時"},
    {"Edit40", &app::SizeBoxes::edit40, "Panel65", u"パラメ-タ表_注釈パネル幅", "Panel63", u"通常時"},
    {"Edit41", &app::SizeBoxes::edit41, nullptr, nullptr, "Panel64", u"繰返し時"},
    {"Edit39", &app::SizeBoxes::edit39, "Panel68", u"パラメータ表コラム幅", "Panel66", u"通常時"},
    {"Edit38", &app::SizeBoxes::edit38, nullptr, nullptr, "Panel67", u"繰返時"},
    {"edit_hika", &app::SizeBoxes::edit_hika, nullptr, nullptr, "panel_hikaku", u"比較"},
};

// An option group of exactly two radio buttons; the loops of the constructor and of
// control_names() count to 2 as well.
struct SizeOption {
  const char* name;
  const char16_t* title;
  // The position here is the item's number: it ends the button's name, option_item reads it back,
  // and option_index returns it for the state.
  const char16_t* items[2];
};

const SizeOption kOptions[] = {
    {"j_onof_p", u"流体解析出力", {u"しない", u"する"}},
    {"Location_Teikei", u"定型処理パネル", {u"トップ右", u"トップ下"}},
    {"View_touroku_win", u"Viewメニュー", {u"非表示", u"表示"}},
    {"Rireki_group", u"計算履歴", {u"保存する", u"保存しない"}},
};

// The named controls the constructor makes beside the size boxes and the
// option groups.
constexpr const char* kOtherNames[] = {
    "Set_Whole_Style", "Panel71",  "combo_sentaku_num", "Design_panel",    "design_combo",     "design_color",
    "Combo_kankaku",   "Panel35",  "Panel30",           "Combo_elemNode",  "Panel69",          "set_min_max_f4",
    "hojyo_set_panel", "Edit45",   "Panel83",           "Front_Adv_Keikoku", "data_Edit_combo", "data_read_panel",
    "gokan_c",         "Panel54",  "Panel45",           "Panel81",         "ik_idou",          "Panel82",
    "m_idou"};

// The item an option shows; -1 where the state keeps none.
int option_index(const Session& s, const std::string& name) {
  // Turns the settings into item numbers, the reverse of what the click handlers pass on.
  const app::SettingsFile& f = s.app.settings;
  if (name == "j_onof_p") return f.fluid_output;
  if (name == "Location_Teikei") return f.location_teikei;
  // Reversed, because item 0 is the one that saves: rireki true gives 0, false gives 1.
  if (name == "Rireki_group") return f.rireki ? 0 : 1;
  // Reached for View_touroku_win; sync() then leaves the group's buttons as they are.
  return -1;
}

}  // namespace

// The order counts: first all the controls, then the handlers, then the measuring, and last
// sync(), which looks for the controls by name and raises the place's size where its texts need
// more.
SizePanel::SizePanel(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("Set_Whole_Style"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  // The name in the selectors keeps the dark background to this frame. A QLabel is a QFrame too,
  // so a rule for plain QFrame would also paint the captions and the inner frames.
  setStyleSheet(QStringLiteral("QFrame#Set_Whole_Style{background:rgb(0,0,90);}"
                               "QFrame#Set_Whole_Style QLabel{color:white;}"
                               "QFrame#Set_Whole_Style QGroupBox{background:rgb(205,225,255);}"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->setContentsMargins(4, 4, 4, 4);
  // Starts at -1 so that the first heading moves it to 0. After the loop it is the last column,
  // and col + 1 is the number of columns the wide rows span.
  int col = -1;
  int row = 0;
  for (const SizeBox& b : kBoxes) {
    if (b.heading) {
      ++col;
      row = 0;
      // The PrePost group's heading lays the panel out again with these sizes.
      QLabel* h = std::string_view(b.name) == "Edit37" ? new PanelButton(this, "teikei_setp")
                                                       : new QLabel(QString::fromUtf16(b.heading), this);
      h->setObjectName(QString::fromLatin1(b.heading_name));
      // Needed for the PanelButton, which was made without a caption; for the plain label it
      // repeats the same text.
      h->setText(QString::fromUtf16(b.heading));
      grid->addWidget(h, row++, col);
    }
    auto* sub = new QLabel(QString::fromUtf16(b.sub), this);
    sub->setObjectName(QString::fromLatin1(b.sub_name));
    grid->addWidget(sub, row++, col);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(b.name));
    e->setMaximumWidth(120);
    grid->addWidget(e, row++, col);
    boxes_[b.name] = e;
  }
  auto* opts = new QHBoxLayout;
  for (const SizeOption& o : kOptions) {
    auto* g = new QGroupBox(QString::fromUtf16(o.title), this);
    g->setObjectName(QString::fromLatin1(o.name));
    auto* v = new QHBoxLayout(g);
    // Buttons with the same parent exclude each other in Qt, so the group box as parent is what
    // makes the two a choice. Their order of creation is the order in which sync() finds them.
    for (int i = 0; i < 2; ++i) {
      auto* r = new QRadioButton(QString::fromUtf16(o.items[i]), g);
      // An item is named by its group and its place in it.
      r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(o.name)).arg(i));
      v->addWidget(r);
    }
    opts->addWidget(g);
    options_[o.name] = g;
  }
  // Row 9 has to lie below the longest column. Three boxes take a heading and three pairs, rows 0
  // to 6; four would end at row 8, and a fifth would run into this row.
  grid->addLayout(opts, 9, 0, 1, col + 1);
  auto* bottom = new QHBoxLayout;
  auto* panel71 = new QLabel(QStringLiteral("選択パネル数・描画間隔"), this);
  panel71->setObjectName(QStringLiteral("Panel71"));
  bottom->addWidget(panel71);
  columns_ = new QComboBox(this);
  columns_->setObjectName(QStringLiteral("combo_sentaku_num"));
  // The items count from 1 and the index from 0, so the index is the number of columns less one.
  for (int k = 1; k <= 6; ++k) columns_->addItem(QString::number(k));
  bottom->addWidget(columns_);
  // The start-up panel's design and colour scheme.
  auto* design_panel = new PanelButton(this, "Design_panel");
  design_panel->setText(QStringLiteral("起動パネルデザイン"));
  bottom->addWidget(design_panel);
  auto* design = new QComboBox(this);
  design->setObjectName(QStringLiteral("design_combo"));
  for (int k = 1; k <= app::kDesigns; ++k) design->addItem(QString::number(k));
  // The first item added to a combo becomes the current one; -1 shows no design until sync()
  // brings the state's.
  design->setCurrentIndex(-1);
  bottom->addWidget(design);
  auto* scheme = new QComboBox(this);
  scheme->setObjectName(QStringLiteral("design_color"));
  for (const char16_t* t : {u"格子", u"千鳥", u"同色"}) scheme->addItem(QString::fromUtf16(t));
  bottom->addWidget(scheme);
  auto* interval = new QComboBox(this);
  interval->setObjectName(QStringLiteral("Combo_kankaku"));
  // Editable, so that intervals outside the list can be typed. The handler therefore takes the
  // text and not an index.
  interval->setEditable(true);
  for (int v : script::kTraceIntervals) interval->addItem(QString::number(v));
  bottom->addWidget(interval);
  bottom->addStretch();
  for (auto [name, caption] : {std::pair{"Panel35", u"設定"}, std::pair{"Panel30", u"閉じる"}}) {
    auto* b = new QPushButton(QString::fromUtf16(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    bottom->addWidget(b);
  }
  grid->addLayout(bottom, 10, 0, 1, col + 1);
  // Takes rows 11 and 12, directly below the bottom row at 10.
  add_further_rows(grid, 11, col + 1);
  // The panel's own refresh sets the interval's text: no user's choice.
  connect_rows(*this, handler_rows(), *this, [this](const HandlerRow<SizePanel, app::SizeCtl>& r, app::SizeCtl c, const Fired& f) {
    // One check here serves all the rows. Without it, a text set by sync() would run its handler,
    // whose after() could start another sync inside the first.
    if (!syncing_) r.run(*this, c, f);
  });
  // The panel's size is its contents'; the opener places it by that size.
  const QSize want = sizeHint();
  // Set outright, as the starting size; sync() and event() only raise it later.
  app::place(s_, app::Ctl::Set_Whole_Style).width = want.width();
  app::place(s_, app::Ctl::Set_Whole_Style).height = want.height();
  sync();
}

// Works from the tables alone and needs no widget. Boxes and options added to the tables are
// included by themselves, but any other control made in the constructor or in add_further_rows()
// has to be added to kOtherNames by hand.
std::vector<std::string> SizePanel::control_names() {
  std::vector<std::string> names(std::begin(kOtherNames), std::end(kOtherNames));
  for (const SizeBox& b : kBoxes) {
    // A box that opens a column gives three names, any other two: Edit24 adds Panel41 and Panel42,
    // Edit26 only Panel43.
    for (const char* n : {b.name, b.heading_name, b.sub_name})
      if (n) names.emplace_back(n);
  }
  for (const SizeOption& o : kOptions) {
    names.emplace_back(o.name);
    // Must build the names as the constructor does: Rireki_group gives Rireki_group_0 and
    // Rireki_group_1.
    for (int i = 0; i < 2; ++i) names.push_back(std::string(o.name) + "_" + std::to_string(i));
  }
  return names;
}

// Puts a caption and a combo side by side at the end of the row. Both are children of the panel,
// which owns them; the layout only places them. The first item is the current one on return, and
// the caller gets the combo to change that.
QComboBox* SizePanel::combo(QLayout* row, const char* name, const char16_t* caption, const char* caption_name,
                            std::initializer_list<const char16_t*> items) {
  auto* l = new QLabel(QString::fromUtf16(caption), this);
  l->setObjectName(QString::fromLatin1(caption_name));
  row->addWidget(l);
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  for (const char16_t* i : items) c->addItem(QString::fromUtf16(i));
  row->addWidget(c);
  return c;
}

// Fills the grid rows `at` and `at` + 1 across all columns. The controls get their names here and
// their values in sync(), apart from those that are fixed.
void SizePanel::add_further_rows(QGridLayout* grid, int at, int span) {
  auto* row = new QHBoxLayout;
  // The node/element set panel choice; the form offers it for show.
  QComboBox* elem_node = combo(row, "Combo_elemNode", u"Node_Elem_Set_Panel", "Panel69", {u"not Visible", u"Visible"});
  // Replaces the first item, which addItem had made the current one.
  elem_node->setCurrentIndex(1);
  // The floating edit strip: its placement and width.
  combo(row, "set_min_max_f4", u"Sub input panel", "hojyo_set_panel", {u"右", u"中", u"左", u"非表示"});
  auto* e45 = new QLineEdit(this);
  e45->setObjectName(QStringLiteral("Edit45"));
  e45->setMaximumWidth(60);
  row->addWidget(e45);
  // A second row keeps the panel as wide as its size boxes.
  QHBoxLayout* first = row;
  // From here on `row` is the second line, while `first` still receives the Panel45 frame near the
  // end.
  row = new QHBoxLayout;
  // The hint panel's width on the main window.
  auto* l83 = new QLabel(QStringLiteral("左上主画面パラメタパネル幅"), this);
  l83->setObjectName(QStringLiteral("Panel83"));
  row->addWidget(l83);
  auto* front = new QLineEdit(this);
  front->setObjectName(QStringLiteral("Front_Adv_Keikoku"));
  front->setMaximumWidth(60);
  row->addWidget(front);
  // The parameter window's input boxes: "-4" .. "+5" pixels.
  combo(row, "data_Edit_combo", u"表入力部の幅", "data_read_panel",
        {u"-4", u"-3", u"-2", u"-1", u"0", u"+1", u"+2", u"+3", u"+4", u"+5"});
  // The items are the levels themselves in order, so the chosen index can be stored as the level
  // without a conversion.
  combo(row, "gokan_c", u"互換レベル", "Panel54", {u"0", u"1"});
  // The drawing options while zooming and moving: fixed, shown for information.
  auto* p45 = new QFrame(this);
  p45->setObjectName(QStringLiteral("Panel45"));
  auto* v45 = new QGridLayout(p45);
  v45->setContentsMargins(2, 2, 2, 2);
  // In each row the first pair is the caption label and the second the combo with its only item,
  // as name and text.
  const std::pair<const char*, const char16_t*> rows45[][2] = {
      {{"Panel81", u"拡大-縮小-移動 描画"}, {"ik_idou", u"要素を描画"}},
      {{"Panel82", u"マウス移動時の描画"}, {"m_idou", u"枠を描画"}},
  };
  for (int r = 0; r < 2; ++r) {
    auto* l = new QLabel(QString::fromUtf16(rows45[r][0].second), p45);
    l->setObjectName(QString::fromLatin1(rows45[r][0].first));
    v45->addWidget(l, r, 0);
    auto* c = new QComboBox(p45);
    c->setObjectName(QString::fromLatin1(rows45[r][1].first));
    c->addItem(QString::fromUtf16(rows45[r][1].second));
    c->setEnabled(false);
    v45->addWidget(c, r, 1);
  }
  // Goes into the first line, after the edit strip's width, although it is built after the second
  // line's controls. The stretches that follow keep both lines to the left.
  first->addWidget(p45);
  first->addStretch();
  row->addStretch();
  grid->addLayout(first, at, 0, 1, span);
  grid->addLayout(row, at + 1, 0, 1, span);
}

// Each row joins a control and an event to a lambda that passes on the index, text or item. Most
// end with after(); the plain size boxes and Edit45 only store their text, so typing there starts
// no refresh from here. The table is static, so the returned span stays valid.
std::span<const HandlerRow<SizePanel, app::SizeCtl>> SizePanel::handler_rows() {
  using C = app::SizeCtl;
  using P = SizePanel;
  using app::Event;
  static constexpr HandlerRow<P, C> kRows[] = {
      // What is typed waits in the boxes' state for the apply and close
      // buttons; the launch buttons' height applies as it is typed.
      {C::Edit24, Event::Edit,
       [](P& p, C c, const Fired& f) {
         // One lambda serves all the boxes that only store their text, and finds the field by the
         // control's name. That is twelve of the thirteen in kBoxes; Edit49 has its own row next.
         for (const SizeBox& b : kBoxes)
           if (name_of(c) == b.name) p.s_.win.form.size_boxes.*b.field = size_text(f);
       },
       12},
      {C::Edit49, Event::Edit,
       [](P& p, C, const Fired& f) {
         // Stored as well as passed on, since the sync() that after() may start writes the stored
         // text into the box and would otherwise undo the typing.
         p.s_.win.form.size_boxes.edit49 = size_text(f);
         app::Edit49Change(p.s_, size_text(f));
         p.after();
       }},
      // The option groups, a row an item.
      {C::j_onof_p_0, Event::Click,
       [](P& p, C c, const Fired&) {
         app::j_onof_pClick(p.s_, option_item(c));
         p.after();
       },
       2},
      {C::Location_Teikei_0, Event::Click,
       [](P& p, C c, const Fired&) {
         // Stored before the call, because Location_TeikeiClick receives only the session and can
         // learn the choice only from there.
         p.s_.app.settings.location_teikei = option_item(c);
         app::Location_TeikeiClick(p.s_);
         p.after();
       },
       2},
      {C::Rireki_group_0, Event::Click,
       [](P& p, C c, const Fired&) {
         app::Rireki_groupClick(p.s_, option_item(c));
         p.after();
       },
       2},
      {C::teikei_setp, Event::Click,
       [](P& p, C, const Fired&) {
         app::teikei_setpClick(p.s_);
         p.after();
       }},
      // Filter-bar columns, the start-up panel's design and scheme, the
      // drawing interval.
      {C::combo_sentaku_num, Event::Choose,
       [](P& p, C, const Fired& f) {
         // Passes the index, which is one less than the number shown: choosing "3" sends 2.
         app::combo_sentaku_numClick(p.s_, f.index);
         p.after();
       }},
      {C::Design_panel, Event::Click,
       [](P& p, C, const Fired&) {
         app::Design_panelClick(p.s_);
         p.after();
       }},
      {C::design_combo, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::design_comboClick(p.s_, f.index);
         p.after();
       }},
      {C::design_color, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::design_colorClick(p.s_, f.index);
         p.after();
       }},
      {C::Combo_kankaku, Event::Edit,
       [](P& p, C, const Fired& f) {
         // Passes the text as it stands in the edit line, whether picked from the list or typed.
         script::Combo_kankakuChange(p.s_, size_text(f));
         p.after();
       }},
      {C::Panel35, Event::Click,
       [](P& p, C, const Fired&) {
         app::Panel35Click(p.s_);
         p.after();
       }},
      {C::Panel30, Event::Click,
       [](P& p, C, const Fired&) {
         app::Panel30Click(p.s_);
         p.after();
       }},
      // The edit strip's place and width, the hint panel's width, the
      // parameter window's input boxes, the compatibility level.
      {C::set_min_max_f4, Event::Choose,
       [](P& p, C, const Fired& f) {
         app::set_min_max_f4Click(p.s_, f.index);
         p.after();
       }},
      {C::Edit45, Event::Edit, [](P& p, C, const Fired& f) { p.s_.part<app::EditStripWidth>().edit45 = size_text(f); }},
      {C::Front_Adv_Keikoku, Event::Finish,
       [](P& p, C, const Fired& f) {
         // The text has to be in the state first, as Front_Adv_KeikokuClick gets nothing but the
         // session. The event is Finish, so half-typed widths are not applied.
         p.s_.win.form.front_adv_text = size_text(f);
         app::Front_Adv_KeikokuClick(p.s_);
         p.after();
       }},
      {C::data_Edit_combo, Event::Choose,
       [](P& p, C, const Fired& f) {
         // Keeps the position in the list and not the pixels: "-4" is 0, "0" is 4 and "+5" is 9,
         // so the pixels are the index less 4. It is stored before h_set, which is handed only the
         // session.
         p.s_.app.settings.data_edit_combo = f.index;
         params::h_set(p.s_);
         p.after();
       }},
      {C::gokan_c, Event::Choose,
       [](P& p, C, const Fired& f) {
         p.s_.win.gokan_c = f.index;
         p.after();
       }},
  };
  // A control entered twice for the same event stops the compilation.
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

// Enlarges an open panel when its contents come to need more room, for example after a longer
// caption. It does nothing during sync(), which measures by itself once all the texts are in.
bool SizePanel::event(QEvent* e) {
  const bool done = QFrame::event(e);
  if (e->type() == QEvent::LayoutRequest && !syncing_) {
    app::Place& p = app::place(s_, app::Ctl::Set_Whole_Style);
    const QSize want = sizeHint();
    // Each side grows on its own and neither shrinks: a place of 600 by 300 and a wish of 640 by
    // 280 give 640 by 300.
    if (want.width() > p.width || want.height() > p.height) {
      p.width = std::max(p.width, want.width());
      p.height = std::max(p.height, want.height());
      setGeometry(p.left, p.top, p.width, p.height);
    }
  }
  return done;
}

// With `changed` set, refreshing is left to that callback and the panel does not sync itself here.
void SizePanel::after() {
  if (changed) changed();
  else sync();
}

// Copies the session into the controls, writing mostly where the two differ. syncing_ is raised at
// the start and cleared only on the last line, so a return added in between would leave the
// handlers dead from then on.
void SizePanel::sync() {
  syncing_ = true;
  app::Place& p = app::place(s_, app::Ctl::Set_Whole_Style);
  const bool v = p.visible;
  // isHidden() tells whether this panel itself was hidden. isVisible() would also be false under a
  // hidden parent, and the comparison would then call setVisible again on each sync.
  if (isHidden() == v) {
    setVisible(v);
    // Opened, in front of the run slots a short window brings up to it.
    if (v) raise();
  }
  // Its size is its contents' as they read now (the English texts are longer
  // than the designed ones): the opener places it by that size.
  for (QComboBox* c : findChildren<QComboBox*>())
    if (c->sizeAdjustPolicy() != QComboBox::AdjustToContents) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // Room on the design button for the caption a chosen design gives it:
  // the panel, and the main window's least width, keep their widths then.
  if (auto* button = findChild<QLabel*>(QStringLiteral("Design_panel"))) {
    const QMargins c = button->contentsMargins();
    // Measures the caption that a chosen design would give, not the one showing now. A text of 120
    // with contents margins of 3 on each side and a margin of 1 gives 120 + 3 + 3 + 2 + 2 = 130.
    const int whole = button->fontMetrics().horizontalAdvance(view::to_qstring(app::chosen_design_caption(s_))) + c.left() +
                      c.right() + 2 * button->margin() + 2;
    if (button->minimumWidth() != whole) button->setMinimumWidth(whole);
  }
  for (const SizeBox& b : kBoxes) {
    const QString t = view::to_qstring(s_.win.form.size_boxes.*b.field);
    // The text is left alone when equal, so the caret stays put in a box whose typing has already
    // been stored.
    if (boxes_[b.name]->text() != t) boxes_[b.name]->setText(t);
  }
  for (const auto& [name, g] : options_) {
    const auto it = s_.win.form.switches.find(name);
    // A group without an entry in the switches counts as enabled.
    bool on = it == s_.win.form.switches.end() || it->second.enabled;
    if (name == "Rireki_group") {
      // Without the history's host the group is grey and disabled.
      const solver::RunHistory& h = s_.solver.history;
      on = on && h.group_enabled;
      const int c = h.group_font;
      // The colour has red in its lowest byte: 0x0000FF becomes rgb(255,0,0). The sheet is bound
      // to the group's name, so it does not reach the radio buttons inside.
      const QString css = QStringLiteral("QGroupBox#Rireki_group{color:rgb(%1,%2,%3);}").arg(c & 255).arg((c >> 8) & 255).arg((c >> 16) & 255);
      set_sheet(g, css);
    }
    if (g->isEnabled() != on) g->setEnabled(on);
    const int k = option_index(s_, name);
    const auto radios = g->findChildren<QRadioButton*>();
    // Only the chosen button is checked, and the other goes out by itself. With -1 neither is
    // touched.
    if (k >= 0 && k < radios.size() && !radios[k]->isChecked()) radios[k]->setChecked(true);
  }
  if (auto* interval = findChild<QComboBox*>(QStringLiteral("Combo_kankaku"))) {
    const QString t = view::to_qstring(s_.part<script::TraceInterval>().combo_text);
    if (interval->currentText() != t) interval->setEditText(t);
  }
  // From a count to an index, with anything below 1 treated as one column: 3 gives 2, and 0 gives
  // 0.
  const int c = std::max(s_.bar.columns, 1) - 1;
  if (columns_->currentIndex() != c) columns_->setCurrentIndex(c);
  const app::LaunchPanel& lp = s_.part<app::LaunchPanel>();
  const int lc = lp.design_lettering;
  const QString rgb = QStringLiteral("rgb(%1,%2,%3)").arg(lc & 255).arg((lc >> 8) & 255).arg((lc >> 16) & 255);
  if (auto* design = findChild<QComboBox*>(QStringLiteral("design_combo"))) {
    if (design->currentIndex() != lp.design_index) design->setCurrentIndex(lp.design_index);
    // The same colour fills the background of this combo and, further down, the lettering of the
    // Design_panel button.
    const QString css = QStringLiteral("QComboBox{background:%1;}").arg(rgb);
    set_sheet(design, css);
  }
  if (auto* scheme = findChild<QComboBox*>(QStringLiteral("design_color")); scheme && scheme->currentIndex() != lp.design_color)
    scheme->setCurrentIndex(lp.design_color);
  if (auto* button = findChild<QLabel*>(QStringLiteral("Design_panel"))) {
    // Until the state has a caption, the button keeps the text the constructor gave it.
    if (!lp.design_caption.empty() && button->text() != view::to_qstring(lp.design_caption))
      button->setText(view::to_qstring(lp.design_caption));
    const QString css = QStringLiteral("QLabel{color:%1;}").arg(rgb);
    set_sheet(button, css);
  }
  if (auto* place = findChild<QComboBox*>(QStringLiteral("set_min_max_f4")); place && place->currentIndex() != s_.bar.strip.placement)
    place->setCurrentIndex(s_.bar.strip.placement);
  if (auto* e45 = findChild<QLineEdit*>(QStringLiteral("Edit45"))) {
    const QString t = view::to_qstring(s_.part<app::EditStripWidth>().edit45);
    if (e45->text() != t) e45->setText(t);
  }
  if (auto* front = findChild<QLineEdit*>(QStringLiteral("Front_Adv_Keikoku"))) {
    const QString t = view::to_qstring(s_.win.form.front_adv_text);
    // A box that has the focus is not overwritten: its text reaches the state only when editing
    // finishes, so a sync in the meantime would throw away what is half typed.
    if (front->text() != t && !front->hasFocus()) front->setText(t);
    // Its text (a caption in English) shown whole.
    const int whole = std::max(60, front->fontMetrics().horizontalAdvance(t) + 14);
    // Minimum and maximum together fix the width, which follows the state's text. A text 100 wide
    // gives 114; one 30 wide gives 44 and is raised to 60.
    if (front->maximumWidth() != whole) {
      front->setMinimumWidth(whole);
      front->setMaximumWidth(whole);
    }
  }
  if (auto* input = findChild<QComboBox*>(QStringLiteral("data_Edit_combo"));
      input && input->currentIndex() != s_.app.settings.data_edit_combo)
    input->setCurrentIndex(s_.app.settings.data_edit_combo);
  if (auto* level = findChild<QComboBox*>(QStringLiteral("gokan_c"))) {
    if (level->currentIndex() != s_.win.gokan_c) level->setCurrentIndex(s_.win.gokan_c);
    // A start-up script has set the level: the row is gone.
    const int c = s_.part<app::SlotRunLooks>().gokan_c_colour;
    // A negative colour or white leaves the row showing; any other colour hides both the combo and
    // its caption.
    const bool show = c < 0 || c == 0xFFFFFF;
    for (QWidget* w : {static_cast<QWidget*>(level), findChild<QWidget*>(QStringLiteral("Panel54"))})
      if (w && w->isHidden() == show) w->setVisible(show);
  }
  // Measured last, with all it now shows.
  if (QLayout* l = layout()) l->activate();
  // The layout has been activated just before, so the hint already counts the texts and widths set
  // above.
  const QSize want = sizeHint();
  // Only the place is raised here, not the widget's geometry. Shorter texts later on leave the
  // size as it was, so the panel does not jump between syncs.
  if (want.width() > p.width) p.width = want.width();
  if (want.height() > p.height) p.height = want.height();
  // Layout requests that Qt has queued meanwhile arrive after this line. event() then compares
  // them with the place just raised and resizes only if still more room is needed.
  syncing_ = false;
}

}  // namespace kv::ui
