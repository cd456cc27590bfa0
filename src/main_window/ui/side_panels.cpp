// The main window's parameter comparison panel (sansho_para_panel) and the
// can-body import panels of the model-generator edition (torikomi, with its
// placement buttons, and torikomi_2, the comparison grid and the data names),
// each control joined to its handler by the panels' handler rows.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableWidget>

#include "heat/can_body.h"
#include "common/heat_state.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/panel_button.h"
#include "params/compare.h"
#include "common/params_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"
#include "common/view_panel_state.h"

namespace kv::ui {
namespace {

// The red part is the low byte and the blue part the third: 0x0000FF gives (255, 0, 0), 0xFF0000
// gives (0, 0, 255). Bits above the third byte are ignored.
QColor qcolour_side_panels(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }
// A negative red part means that no colour is set, and the caller's fallback is used instead.
QColor qcolour_side_panels(const heat::Rgb& c, QColor fallback) { return c.r < 0 ? fallback : QColor(c.r, c.g, c.b); }

// Window, Base and WindowText are compared on behalf of all six roles, since the roles of each
// group are set together below. Matching colours leave the widget untouched, so a sync that
// changes nothing sets no palette. The fill must be switched on as well, because a child widget
// otherwise need not paint its Window colour.
void set_colours_side_panels(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  if (p.color(QPalette::Window) == back && p.color(QPalette::Base) == back && p.color(QPalette::WindowText) == text) return;
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, back);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, text);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// Changes the lettering alone and leaves the background to the style, for the placement buttons,
// whose pressed look must stay visible.
void set_text_colour(QWidget* w, const QColor& text) {
  QPalette p = w->palette();
  if (p.color(QPalette::ButtonText) == text && p.color(QPalette::WindowText) == text) return;
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, text);
  w->setPalette(p);
}

void set_geometry(QWidget* w, const QRect& r) {
  if (w->geometry() != r) w->setGeometry(r);
}

// Returns the pointer with the type it came in, so the call can wrap a cast or a `new` and the
// result can still be used as a label, combo or grid.
template <class W>
W* own_layout(W* w) {
  w->setProperty("kv_own_layout", true);  // placed by sync_side_panels
  return w;
}

}  // namespace

// Needs the three panels to be in own_ already, as they become the parents here. The other methods
// find the controls again by the names given here and cast them without a check, so a name or a
// control's class must be changed in sync_side_panels too.
void MainPanels::build_side_panels() {
  // The comparison panel.
  QWidget* compare = own_["sansho_para_panel"];
  // The cast is unchecked: the kind passed to make has to produce the class named here.
  auto* combo = own_layout(static_cast<QComboBox*>(make("combo", "hikaku_combo", compare)));
  // Editable only so that sync_side_panels can show a text that is none of the items. The
  // read-only line edit keeps the user from typing into it.
  combo->setEditable(true);
  combo->lineEdit()->setReadOnly(true);
  own_layout(make("button", "sansho_set", compare));
  // The names run ha01 to ha09 and then ha10, without a further zero. sync_side_panels builds them
  // by the same rule and shows a box once its ha_shown flag is set.
  for (int k = 1; k <= 10; ++k) {
    auto* box = own_layout(static_cast<QLabel*>(make("label", (k < 10 ? "ha0" + std::to_string(k) : "ha10").c_str(), compare)));
    box->setFrameShape(QFrame::Box);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->hide();
  }
  auto* name = own_layout(static_cast<QLabel*>(make("label", "hikaku_panel", compare)));
  name->setFrameShape(QFrame::Box);
  name->setLineWidth(1);

  // The import panel: the caption, the check box and placement buttons on
  // their own panel, the arrangement combo and the pipe distance.
  QWidget* import = own_["torikomi"];
  auto* caption = own_layout(static_cast<QLabel*>(make("label", "Label5", import)));
  caption->setText(QStringLiteral("取込 (基準設定)"));
  caption->setGeometry(3, 4, 88, 18);
  // The check box and the three buttons are children of this frame, so their places count from its
  // corner: hida at 54 stands at 92 + 54 = 146 in the import panel.
  QWidget* buttons = own_layout(make("frame", "torikomi_panel", import));
  buttons->setGeometry(92, 1, 192, 24);
  auto* check = new QCheckBox(QStringLiteral("逆燃"), buttons);
  check->setObjectName(QStringLiteral("CheckBox1"));
  // Made with `new` and not through make, so it is entered in own_ here; sync_side_panels would
  // otherwise find a null pointer under the name.
  own_["CheckBox1"] = check;
  check->setGeometry(3, 2, 50, 20);
  const struct {
    const char* name;
    const char16_t* caption;
    int left, width;
  } placement[] = {{"hida", u"左配置", 54, 46}, {"migi", u"右配置", 100, 46}, {"naka", u"戻す", 146, 43}};
  // The buttons stand edge to edge: 54 + 46 = 100 and 100 + 46 = 146. The last ends at 146 + 43 =
  // 189, inside the frame's 192.
  for (const auto& b : placement) {
    auto* w = own_layout(static_cast<QPushButton*>(make("button", b.name, buttons)));
    w->setText(QString::fromUtf16(b.caption));
    w->setGeometry(b.left, 1, b.width, 22);
    // hida and migi stay down to show which placement is in force; naka is a plain push. The
    // string_view compares the letters, where two char pointers would compare addresses.
    w->setCheckable(std::string_view(b.name) != "naka");
  }
  auto* arrangement = own_layout(static_cast<QComboBox*>(make("combo", "ComboBox10", import)));
  // The order of the items matters, because the state keeps the choice as an index (combo10).
  for (const char* t : heat::kArrangements) arrangement->addItem(view::to_qstring(t));
  arrangement->setGeometry(286, 2, 54, 22);
  auto* distance_caption = own_layout(static_cast<QLabel*>(make("label", "label27", import)));
  distance_caption->setText(QStringLiteral("管距離"));
  distance_caption->setGeometry(342, 4, 40, 18);
  auto* distance = own_layout(static_cast<QLineEdit*>(make("edit", "Edit43", import)));
  distance->setGeometry(382, 2, 30, 22);

  // The comparison of the current and the imported can body.
  QWidget* names = own_["torikomi_2"];
  auto* grid = own_layout(new QTableWidget(3, 10, names));
  grid->setObjectName(QStringLiteral("StringGrid2"));
  own_["StringGrid2"] = grid;
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Goes with the grid's height in sync_side_panels, 3 * 16 + 4. With the scroll bars off, higher
  // rows would be cut there and could not be reached.
  grid->verticalHeader()->setDefaultSectionSize(16);
  // Each cell gets its item now: item() returns null for a cell without one, and sync_side_panels
  // uses the result unchecked.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 10; ++c) grid->setItem(r, c, new QTableWidgetItem);
  // fname_t, Fname_FT and fin_FT2 get fixed captions below; the other two show data names that
  // sync_side_panels brings from the state.
  for (const char* n : {"fname_t", "fname_genzai", "fname_torikomi", "Fname_FT", "fin_FT2"}) {
    auto* l = own_layout(static_cast<QLabel*>(make("label", n, names)));
    l->setFrameShape(QFrame::Box);
  }
  static_cast<QLabel*>(own_["fname_t"].data())->setText(QStringLiteral("ファイル名"));
  static_cast<QLabel*>(own_["Fname_FT"].data())->setText(QStringLiteral("フィン板厚2"));
  static_cast<QLabel*>(own_["fin_FT2"].data())->setText(QStringLiteral("フィン板厚"));
  connect_rows(form_, side_handler_rows(), *this);
}

// The table is static, so the span stays valid after the return. Handlers that need the chosen
// index, the tick or the typed text are written out as lambdas, the others go through runs<>. A
// typed pipe distance is only stored, without after_panel_click, so typing starts no refresh from
// here.
std::span<const HandlerRow<MainPanels, app::Ctl>> MainPanels::side_handler_rows() {
  using C = app::Ctl;
  using P = MainPanels;
  using app::Event;
  static constexpr HandlerRow<P, C> kRows[] = {
      // The comparison panel.
      {C::hikaku_combo, Event::Choose,
       [](P& p, C, const Fired& f) {
         params::hikaku_comboClick(p.s_, f.index);
         p.after_panel_click();
       }},
      {C::sansho_set, Event::Click, runs<&params::sansho_setClick>},
      // A double click on the comparison box or its data name starts a comparison.
      {C::hikaku_combo, Event::DoubleClick, runs<&params::hikaku_comboDblClick>},
      {C::hikaku_panel, Event::DoubleClick, runs<&params::hikaku_panelDblClick>},
      // The import panel: reverse combustion, placement, arrangement, the pipe
      // distance typed.
      {C::CheckBox1, Event::Click,
       [](P& p, C, const Fired& f) {
         heat::CheckBox1Click(p.s_, f.on);
         p.after_panel_click();
       }},
      {C::hida, Event::Click, runs<&heat::hidaClick>},
      {C::migi, Event::Click, runs<&heat::migiClick>},
      {C::naka, Event::Click, runs<&heat::nakaClick>},
      {C::ComboBox10, Event::Choose,
       [](P& p, C, const Fired& f) {
         heat::ComboBox10Click(p.s_, f.index);
         p.after_panel_click();
       }},
      // The typed distance is kept; the parameter file's save reads it.
      {C::Edit43, Event::Edit,
       [](P& p, C, const Fired& f) { p.s_.part<heat::ImportPanel>().edit43 = view::from_qstring(f.text); }},
  };
  // Checked while compiling. It accepts hikaku_combo in two rows, as their events differ (Choose
  // and DoubleClick).
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

// Sets only the visible flags in the two panels' places; no widget is touched here.
void MainPanels::place_side_panels() {
  // The import panels show as the can-body check switched them.
  app::place(s_, app::Ctl::torikomi).visible = s_.heat.boiler.panels.torikomi_shown;
  app::place(s_, app::Ctl::torikomi_2).visible = s_.heat.boiler.can_panel.torikomi_2_shown;
}

// Brings the widgets to the state, one way, and needs build_side_panels to have run. Nearly all
// writes are made only where widget and state differ, which spares repaints and keeps a caret in
// place. The one thing written back is the width of torikomi_2, at the end, since it follows from
// the sizes worked out here.
void MainPanels::sync_side_panels() {
  // The comparison panel.
  const params::CompareState& c = s_.params.compare;
  auto* combo = static_cast<QComboBox*>(own_["hikaku_combo"].data());
  QStringList items;
  for (const std::string& t : c.items) items << view::to_qstring(t);
  QStringList now;
  for (int i = 0; i < combo->count(); ++i) now << combo->itemText(i);
  // The list is refilled only when it differs. clear() also drops the current index and the text,
  // so both are set again after it.
  if (now != items) {
    combo->clear();
    combo->addItems(items);
  }
  // An index past the list is skipped: with 3 items, 3 changes nothing. -1 passes the test and
  // clears the selection.
  if (combo->currentIndex() != c.item_index && c.item_index < combo->count()) combo->setCurrentIndex(c.item_index);
  const QString combo_text = view::to_qstring(c.combo_text);
  // Has to come after the index, because choosing an item in an editable combo puts that item's
  // text into the edit line.
  if (combo->currentText() != combo_text) combo->setEditText(combo_text);
  set_geometry(combo, QRect(c.combo_left, 2, std::max(c.combo_width, 20), c.combo_height));
  const bool reading = s_.params.reader_mode == params::ReaderMode::CompareRead;
  // The background tells whether a comparison is active, the lettering whether its file is being
  // read just now; the two are independent.
  set_colours_side_panels(combo, c.active ? QColor(255, 230, 255) : QColor(Qt::white), reading ? QColor(Qt::blue) : QColor(Qt::black));
  auto* add = static_cast<QPushButton*>(own_["sansho_set"].data());
  const QString caption = view::to_qstring(c.sansho_caption);
  if (add->text() != caption) add->setText(caption);
  set_geometry(add, QRect(c.sansho_left, 2, c.sansho_width, c.combo_height));
  set_colours_side_panels(add, qcolour_side_panels(c.sansho_colour), c.sansho_blue ? QColor(Qt::blue) : QColor(Qt::black));
  // Set on each sync without a comparison: the button is not checkable, and the end of a mouse
  // click raises it even where the state wants it lowered.
  add->setDown(c.sansho_lowered);
  for (int k = 1; k <= 10; ++k) {
    auto* box = static_cast<QLabel*>(own_[k < 10 ? "ha0" + std::to_string(k) : "ha10"].data());
    // The state's arrays are read from 1 to 10 like the names; element 0 is not used here.
    const auto uk = static_cast<std::size_t>(k);
    const QString t = view::to_qstring(c.ha[uk]);
    if (box->text() != t) box->setText(t);
    set_geometry(box, QRect(c.ha_left[uk], c.ha_top, c.ha_width, 21));
    set_colours_side_panels(box, qcolour_side_panels(c.ha_colour[uk]), Qt::black);
    set_shown(box, c.ha_shown[uk]);
  }
  auto* name = static_cast<QLabel*>(own_["hikaku_panel"].data());
  const QString data_name = view::to_qstring(c.data_name);
  if (name->text() != data_name) name->setText(data_name);
  // Spans from the combo's left edge to the right edge of the sansho_set button: combo at 4,
  // button at 120 and 30 wide give 120 + 30 - 4 = 146. The lower limit of 20 keeps the width
  // positive when the state has no useful places yet.
  set_geometry(name, QRect(c.combo_left, c.data_name_top, std::max(c.sansho_left + c.sansho_width - c.combo_left, 20),
                           c.data_name_height));
  set_colours_side_panels(name, qcolour_side_panels(c.data_name_colour), qcolour_side_panels(c.data_name_font));

  // The import panel.
  const heat::ImportPanel& ip = s_.part<heat::ImportPanel>();
  auto* check = static_cast<QCheckBox*>(own_["CheckBox1"].data());
  if (check->isChecked() != s_.win.keep_results) check->setChecked(s_.win.keep_results);
  const QColor grey(128, 128, 128);
  for (const auto& [n, down] : {std::pair{"hida", ip.hida}, std::pair{"migi", ip.migi}}) {
    auto* b = static_cast<QPushButton*>(own_[n].data());
    if (b->isChecked() != down) b->setChecked(down);
    // Grey needs both ip.grey and a raised button. A button that is down keeps black lettering
    // even while the group is grey.
    set_text_colour(b, ip.grey && !down ? grey : QColor(Qt::black));
  }
  // Black once one of the two placements is down, that is, when there is something to undo. Only
  // the colour changes; the button stays enabled.
  set_text_colour(own_["naka"], ip.hida || ip.migi ? QColor(Qt::black) : grey);
  auto* arrangement = static_cast<QComboBox*>(own_["ComboBox10"].data());
  if (arrangement->currentIndex() != ip.combo10) arrangement->setCurrentIndex(ip.combo10);
  auto* distance = static_cast<QLineEdit*>(own_["Edit43"].data());
  // setText would send the caret to the end of the line, so it is left out while the text already
  // matches what the Edit43 handler stored.
  if (distance->text() != view::to_qstring(ip.edit43)) distance->setText(view::to_qstring(ip.edit43));
  set_shown(distance, ip.edit43_shown);

  // The can-body comparison: the grid, the data names, the fin boxes.
  const heat::CanBodyPanel& p = s_.heat.boiler.can_panel;
  auto* grid = static_cast<QTableWidget*>(own_["StringGrid2"].data());
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 10; ++col) {
      QTableWidgetItem* item = grid->item(r, col);
      // The state keeps the grid by column and then row, the widget takes row and then column;
      // hence the swapped indices.
      const QString t = view::to_qstring(p.grid[static_cast<std::size_t>(col)][static_cast<std::size_t>(r)]);
      if (item->text() != t) item->setText(t);
    }
  for (int col = 0; col < 10; ++col)
    if (grid->columnWidth(col) != p.col_width) grid->setColumnWidth(col, p.col_width);
  // Without a width in the state, the ten columns decide: col_width 40 gives 41 * 10 + 4 = 414.
  const int grid_width = p.grid_width > 0 ? p.grid_width : (p.col_width + 1) * 10 + 4;
  set_geometry(grid, QRect(2, 2, grid_width, 3 * 16 + 4));
  const QColor cell = qcolour_side_panels(p.grid_colour, Qt::white);
  set_colours_side_panels(grid, cell, Qt::black);
  // The data names start two pixels right of the grid: at 2 + 414 + 2 = 418 for a grid 414 wide.
  const int left = 2 + grid_width + 2;
  const heat::PanelText& genzai = s_.heat.boiler.panels.fname_genzai;
  const int name_width = genzai.width > 0 ? genzai.width : 150;
  // With the fin boxes shown, the heading takes its own width, at least 40, to leave them room on
  // its line. Without them it is as wide as the names below it.
  const int t_width = p.ft_boxes_shown ? std::max(p.fname_t_width, 40) : name_width;
  set_geometry(own_["fname_t"], QRect(left, 2, t_width, 16));
  set_geometry(own_["fname_genzai"], QRect(left, 19, name_width, 16));
  set_geometry(own_["fname_torikomi"], QRect(left, 36, name_width, 16));
  // The two fin boxes follow the heading without a gap, 30 and 60 wide. Their sum is the 90 in the
  // panel's width below, so the numbers must change together.
  set_geometry(own_["Fname_FT"], QRect(left + t_width, 2, 30, 16));
  set_geometry(own_["fin_FT2"], QRect(left + t_width + 30, 2, 60, 16));
  set_shown(own_["Fname_FT"], p.ft_boxes_shown);
  set_shown(own_["fin_FT2"], p.ft_boxes_shown);
  // An empty name leaves the label as it stands, whereas the imported name below is cleared when
  // its text is empty.
  if (!genzai.text.empty()) static_cast<QLabel*>(own_["fname_genzai"].data())->setText(view::to_qstring(genzai.text));
  auto* imported = static_cast<QLabel*>(own_["fname_torikomi"].data());
  if (imported->text() != view::to_qstring(p.fname_torikomi)) imported->setText(view::to_qstring(p.fname_torikomi));
  // Sets the ordinary colours first, so the mark for a refused import can override them afterwards
  // and disappears on the first sync without the refusal.
  for (const char* n : {"fname_t", "fname_genzai", "fname_torikomi"}) set_colours_side_panels(own_[n], cell, Qt::black);
  const QColor ft = qcolour_side_panels(p.ft_colour, Qt::white);
  for (const char* n : {"Fname_FT", "fin_FT2"}) set_colours_side_panels(own_[n], ft, Qt::black);
  // Post-processing with too many pipes marks the imported name.
  if (p.fname_torikomi == heat::kImportRefused) set_colours_side_panels(imported, QColor(105, 0, 0), Qt::white);
  app::Place& panel = app::place(s_, app::Ctl::torikomi_2);
  // Takes the wider of the name lines and the heading line with its fin boxes. With left 418,
  // names 150 and a heading of 100: max(150, 100 + 90) = 190, so the panel is 418 + 190 + 2 = 610
  // wide.
  panel.width = left + std::max(name_width, t_width + (p.ft_boxes_shown ? 90 : 0)) + 2;
}

}  // namespace kv::ui
