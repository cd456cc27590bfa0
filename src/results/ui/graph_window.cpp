/*
 * Shows a table as a curve beside its value grid, and the boundary rows in a second grid. Menu
 * clicks, the table box and the Draw button change the shared GraphState or ask for an entry;
 * cgraph_set then lets the results code decide what to show, sync copies the state into the
 * widgets, and graph_draw paints into bak_bmp_. paintEvent just copies that image to the screen.
 * gpanel_set has to run before a drawing, because it sizes the image and reports the plot area.
 */
#include "results/ui/graph_window.h"

#include "main_window/ui/window_keys.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

#include "common/graph_state.h"
#include "common/params_state.h"
#include "params/values.h"
#include "results/graph.h"
#include "results/graph_handlers.h"
#include "results/table_reader.h"
#include "script/evaluator.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

constexpr int kRowHeight = 21;

// Number texts are ASCII, the same bytes in CP932: no code-page conversion
// for the thousand labels and grid cells of a graph.
QString number(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QLineEdit* box(QWidget* parent, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(x, y, w, kRowHeight);
  return e;
}

}  // namespace

// Builds the widgets in an order that matters, since later positions are taken from earlier ones.
// The widgets have Qt parents, which delete them.
TForm10::TForm10(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  setObjectName(QStringLiteral("Form10"));
  setMinimumHeight(250);
  resize(800, 450);
  gpanel_ = new QFrame(this);
  gpanel_->setObjectName(QStringLiteral("GPanel"));
  gpanel_->setFrameShape(QFrame::Panel);
  gpanel_->setAutoFillBackground(true);
  fpanel_ = new QFrame(this);
  fpanel_->setObjectName(QStringLiteral("FPaneL"));
  fpanel_->setFrameShape(QFrame::Panel);
  fpanel_->hide();

  edit1_ = box(gpanel_, 8, 6, 40);
  edit2_ = box(gpanel_, 48, 6, 40);
  edit1_->setReadOnly(true);
  edit2_->setReadOnly(true);
  gnum_set_ = new QComboBox(gpanel_);
  gnum_set_->setObjectName(QStringLiteral("Gnum_set"));
  gnum_set_->setGeometry(88, 6, 80, kRowHeight);
  grid_t_ = new QTableWidget(0, 2, gpanel_);
  grid_t_->setObjectName(QStringLiteral("StringGrid_T"));
  grid_t_->setGeometry(8, 6 + kRowHeight, 160, 100);
  grid_t_->horizontalHeader()->hide();
  grid_t_->verticalHeader()->hide();
  grid_t_->horizontalHeader()->setDefaultSectionSize(76);
  grid_t_->verticalHeader()->setDefaultSectionSize(18);
  grid_t_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid3_ = new QTableWidget(0, 4, fpanel_);
  grid3_->setObjectName(QStringLiteral("StringGrid3"));
  grid3_->verticalHeader()->hide();
  grid3_->verticalHeader()->setDefaultSectionSize(18);
  grid3_->horizontalHeader()->setDefaultSectionSize(64);
  grid3_->setHorizontalHeaderLabels({s_.app.eng_mode ? QStringLiteral("Node") : QStringLiteral("節点"), QStringLiteral("X"),
                                     QStringLiteral("Y"), QStringLiteral("Z")});
  grid3_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Four columns of 64 and 5 spare pixels make a width of 261.
  grid3_->setGeometry(8, 6, 64 * 4 + 5, 100);
  draw_ = new QPushButton(QStringLiteral("Draw"), gpanel_);
  draw_->setObjectName(QStringLiteral("draw"));
  draw_->setGeometry(8, 0, 50, kRowHeight);
  edit_id1_ = box(gpanel_, 59, 0, 35);
  edit_id2_ = box(gpanel_, 94, 0, 35);
  // The panel takes its width from the grid plus the left margin on both sides: 160 + 2 * 8 = 176.
  // Its right edge is then 180, so the boundary panel starts at 183.
  gpanel_->setGeometry(5, 4, grid_t_->width() + 2 * grid_t_->x(), 200);
  fpanel_->setGeometry(gpanel_->geometry().right() + 3, 4, grid3_->width() + 2 * grid3_->x(), 200);
  edit3_ = new QLineEdit(this);
  edit3_->setObjectName(QStringLiteral("Edit3"));
  edit3_->setReadOnly(true);
  edit3_->setGeometry(gpanel_->geometry().right() + 6, 4, 200, kRowHeight);
  status_ = new QFrame(this);
  status_->setObjectName(QStringLiteral("StatusBar1"));
  status0_ = new QLabel(status_);
  status1_ = new QLabel(status_);
  status0_->setGeometry(2, 1, 270, 18);

  connect_rows(*this, handler_rows(), *this);
  // A click on the boundary grid acts on its own cell: nothing is linked there.
  s_.params.seams.graph_redraw = [this](Session&, int entry) {
    gpanel_set();
    cgraph_set(entry);
  };
  // Sizes the image and sets the plot area before any drawing is asked for.
  gpanel_set();
}

// The table is static, so the span returned stays valid after the call.
std::span<const HandlerRow<TForm10, results::GraphCtl>> TForm10::handler_rows() {
  using C = results::GraphCtl;
  using app::Event;
  static constexpr HandlerRow<TForm10, C> rows[] = {
      {C::Gnum_set, Event::Choose,
       [](TForm10& w, C, const Fired& f) {
         // The chosen position is stored in the shared state first; the 100 passed on is not a
         // list position.
         w.s_.graph.selected = f.index;
         w.cgraph_set(100);
       }},
      {C::draw, Event::Click, calls<&TForm10::drawClick>},
      // The clicked cell is the grid's current one by then.
      {C::StringGrid_T, Event::Click,
       [](TForm10& w, C, const Fired& f) { w.StringGrid_TClick(f.index, w.grid_t_->currentColumn()); }},
  };
  // Listing a control twice stops the build.
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Without this, a redraw request after the window is gone would call into a destroyed object.
TForm10::~TForm10() { s_.params.seams.graph_redraw = nullptr; }

void TForm10::sync() {
  const results::GraphState& g = s_.graph;
  if (!g.shown && isVisible()) hide();  // a scan that found no table_x or table_y
  setWindowTitle(view::to_qstring(g.caption));
  // Clearing and refilling the box changes its current index; the blocker keeps those signals from
  // reaching a handler while the list is half built.
  const QSignalBlocker block(gnum_set_);
  gnum_set_->clear();
  for (int t : g.list) gnum_set_->addItem(QStringLiteral("Graph-%1").arg(t));
  // A selection beyond the list, or an empty list, leaves the box with no current entry.
  gnum_set_->setCurrentIndex(g.selected < static_cast<int>(g.list.size()) ? g.selected : -1);
  edit1_->setText(view::to_qstring(g.edit1));
  edit2_->setText(view::to_qstring(g.edit2));
  edit3_->setText(view::to_qstring(s_.graph.edit3));
  edit3_->setStyleSheet(s_.graph.edit3_yellow ? QStringLiteral("background: yellow") : QString());
  edit3_->setVisible(s_.graph.edit3_shown);
  status0_->setText(view::to_qstring(g.status0));
  status1_->setText(view::to_qstring(g.status1));
  grid_t_->setRowCount(static_cast<int>(g.grid.size()));
  for (int r = 0; r < static_cast<int>(g.grid.size()); ++r)
    for (int c = 0; c < 2; ++c) {
      const std::string& text = g.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      QTableWidgetItem* item = grid_t_->item(r, c);
      // Cells are created once and then reused; the grid owns them and deletes them when the row
      // count shrinks.
      if (item == nullptr) grid_t_->setItem(r, c, item = new QTableWidgetItem);
      item->setText(number(text));
    }
}

// Lays the window out for its present size, the status line and the script window. Call it after
// any of these changes.
void TForm10::gpanel_set() {
  const bool status = s_.graph.status_shown;
  status_->setVisible(status);
  const int status_h = status ? 20 : 0;
  status_->setGeometry(0, height() - status_h, width(), status_h);
  // Read from the label, because h_boundClick widens it: 270 wide puts the second label at 276,
  // 400 wide at 406.
  const int status1_left = status0_->geometry().right() + 5;
  status1_->setGeometry(status1_left, 1, std::max(0, width() - status1_left - 2), 18);
  // A height of 450 with the status line gives 450 - 8 - 20 = 422; a very small window gives 0
  // rather than a negative height.
  const int panel_h = std::max(0, height() - 2 * gpanel_->y() - status_h);
  gpanel_->resize(gpanel_->width(), panel_h);
  fpanel_->resize(fpanel_->width(), panel_h);
  const bool script_window = s_.script.script_window_shown;
  // For a panel of 422 the Draw row starts at 422 - 21 - 2 = 399. Without the script window that
  // row is hidden and the grid may reach 12 pixels lower.
  const int draw_top = panel_h - draw_->height() - 2 + (script_window ? 0 : 12);
  draw_->move(draw_->x(), draw_top);
  edit_id1_->move(edit_id1_->x(), draw_top);
  edit_id2_->move(edit_id2_->x(), draw_top);
  for (QWidget* w : {static_cast<QWidget*>(draw_), static_cast<QWidget*>(edit_id1_), static_cast<QWidget*>(edit_id2_)})
    w->setVisible(script_window);
  grid_t_->resize(grid_t_->width(), std::max(0, draw_top - 2 - grid_t_->y()));
  grid3_->resize(grid3_->width(), grid_t_->height());
  // The image is replaced only when the size differs, so a call at the same size keeps the drawn
  // curve. A new image is white and needs a fresh drawing.
  if (bak_bmp_.size() != size()) {
    bak_bmp_ = QImage(size(), QImage::Format_RGB32);
    bak_bmp_.fill(Qt::white);
  }
  edit3_->resize(std::max(0, width() - 5 - edit3_->x()), kRowHeight);
  // Comes last, because it passes on the panel's new size.
  results::set_plot_area(s_, width(), gpanel_->x(), gpanel_->y(), gpanel_->width(), gpanel_->height());
}

// The state is copied to the widgets on failure too, so that a message left there is shown.
bool TForm10::table_set() {
  const bool ok = results::table_set(s_);
  sync();
  return ok;
}

// Opens the window even when no table could be set; the note box then turns yellow.
void TForm10::h_GraphClick() {
  results::GraphState& g = s_.graph;
  if (!table_set()) {
    s_.graph.edit3_yellow = s_.graph.edit3_shown = true;
    // Said once, however often the window is opened without tables.
    static constexpr const char* kNoData = "  ( No Table Data )";
    if (!g.caption.ends_with(kNoData)) g.caption += kNoData;
  }
  fpanel_->hide();
  g.menu_checked = true;
  s_.graph.bound_menu_checked = false;
  // Set before the later sync, which hides a visible window whose state says it is not shown.
  g.shown = true;
  show();
  gpanel_set();
  // The caption may have changed since table_set copied the state, so it is copied again.
  sync();
  cgraph_set(100);
}

void TForm10::h_boundClick() {
  results::GraphState& g = s_.graph;
  const auto rows = results::bound_rows(s_);
  if (!rows.empty()) {
    g.status_shown = true;
    // Widened before gpanel_set, which places the second label to the right of this one.
    status0_->setGeometry(2, 1, 400, 18);
    s_.graph.edit3_shown = false;
    grid3_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 4; ++c)
        grid3_->setItem(r, c, new QTableWidgetItem(view::to_qstring(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    fpanel_->show();
    g.shown = true;
    show();
    raise();
    gpanel_set();
    sync();
  }
  // The menu marks change even when there are no boundary rows and the window is left alone. With
  // menu_checked off, a resize no longer redraws the curve.
  g.menu_checked = false;
  s_.graph.bound_menu_checked = true;
}

void TForm10::blank() {
  bak_bmp_.fill(Qt::white);
  update();
}

// The results code sets table to the one to draw. An answer that is neither Blank nor Draw leaves
// the image as it is.
void TForm10::cgraph_set(int kk) {
  int table = 0;
  const results::GraphShow what = results::cgraph_set(s_, kk, table);
  sync();
  if (what == results::GraphShow::Blank) blank();
  if (what == results::GraphShow::Draw) graph_draw(table);
}

// The plan already holds pixel positions, so nothing is scaled here. The image is wiped first,
// then axes, curve and labels are laid over each other.
void TForm10::graph_draw(int k) {
  const results::GraphPlan plan = results::graph_draw(s_, k);
  s_.status.status_bar3_panel1 = plan.status_line;
  bak_bmp_.fill(Qt::white);
  QPainter p(&bak_bmp_);
  p.setPen(QPen(QColor(0, 0, 255), 1));
  p.drawLine(plan.origin.x, plan.origin.y, plan.x_end.x, plan.x_end.y);
  p.drawLine(plan.origin.x, plan.origin.y, plan.y_end.x, plan.y_end.y);
  p.setPen(QPen(Qt::black, 1));
  // A single point makes no line, so just the axes and labels appear.
  if (plan.curve.size() >= 2) {
    QPolygon curve(static_cast<int>(plan.curve.size()));
    for (std::size_t j = 0; j < plan.curve.size(); ++j) curve.setPoint(static_cast<int>(j), plan.curve[j].x, plan.curve[j].y);
    p.drawPolyline(curve);
  }
  // drawText places text by its baseline while the plan gives the top; a label at y 50 with an
  // ascent of 11 is drawn at 61.
  const int ascent = p.fontMetrics().ascent();
  for (const results::GraphLabel& l : plan.labels) p.drawText(l.at.x, l.at.y + ascent, number(l.text));
  p.end();
  update();
}

void TForm10::drawClick() {
  const double id1 = script::Buf_To_Float(s_, 0, view::from_qstring(edit_id1_->text()));
  const double id2 = script::Buf_To_Float(s_, 0, view::from_qstring(edit_id2_->text()));
  const int k = results::tid12_to_k(s_, 0, id1, id2);
  // The entry that shows table k.
  const auto& list = s_.graph.list;
  // cgraph_set takes the position in the list, not the table number: with the list 1, 2, 3, table
  // 3 is position 2. When no table matches, k is 0 and the drawing stays.
  const auto at = std::find(list.begin(), list.end(), k);
  if (k >= 1 && at != list.end()) cgraph_set(static_cast<int>(at - list.begin()));
}

void TForm10::StringGrid_TClick(int r, int c) {
  const script::CellLink link = results::graph_value_link(s_, r, c);
  // Line and cell count from 1, so a lower value means there is nothing to jump to. Grid positions
  // count from 0, hence the minus 1 below.
  if (link.cell < 1 || link.line < 1) return;
  params::Combo_set2(s_, link.line);
  // The seam may be unset, and calling an empty function would throw.
  if (s_.params.seams.grid2_select) s_.params.seams.grid2_select(s_, link.line - 1, link.cell - 1);
}

void TForm10::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, bak_bmp_);
}

// gpanel_set has just made a white image of the new size, so the curve must be drawn again while
// the graph is the active view.
void TForm10::resizeEvent(QResizeEvent*) {
  gpanel_set();
  if (s_.graph.menu_checked) cgraph_set(100);
}

// Keys that do not close the window go on to the normal Qt handling.
void TForm10::keyPressEvent(QKeyEvent* e) {
  if (!close_on_escape(*this, *e)) QWidget::keyPressEvent(e);
}

// Clears both menu marks and the shown flag, so the shared state agrees with the closed window.
void TForm10::closeEvent(QCloseEvent* e) {
  s_.graph.menu_checked = false;
  s_.graph.shown = false;
  s_.graph.bound_menu_checked = false;
  e->accept();
}

}  // namespace kv::ui
