/*
 * Runs the parameter window: tabs, seven grids, value boxes and buttons over the session's
 * ParamWindow state. An action passes through the handler table to a core function that changes
 * the state, and sync() then copies the whole state back into the widgets; the widgets hold no
 * values of their own that the core relies on. The core can ask for the same update through the
 * window_sync seam, which the constructor sets and the destructor clears. syncing_ is true during
 * the copy, so that tab and grid changes made by it are not handled as the user's.
 */
#include "params/ui/parameter_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>

#include "common/editor_state.h"
#include "flows/save_flows.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "main_window/ui/panel_button.h"
#include "model/index.h"
#include "params/form17.h"
#include "params/grids.h"
#include "params/parameter_window_handlers.h"
#include "common/params_state.h"
#include "params/repeat.h"
#include "params/repeat_state.h"
#include "params/tabs.h"
#include "params/ui/repeat_panel.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"
#include "common/view_panel_state.h"

namespace kv::params::ui {
namespace {

// The core's colour integers hold red in the lowest byte, then green, then blue: 0x0000ff is pure
// red.
QColor colour(int c) { return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff); }

QString style_of(int bg, int fg) {
  return QStringLiteral("background-color: %1; color: %2;").arg(colour(bg).name(), colour(fg).name());
}

}  // namespace

// One text table of the core as a read-only table for a view.
class GridModel : public QAbstractTableModel {
 public:
  // Keeps a reference to the grid, not a copy, so the grid must outlive the model. An invalid
  // colour leaves that role to the view's own look.
  GridModel(const TextGrid& g, QColor font, QColor back, QObject* parent)
      : QAbstractTableModel(parent), g_(g), font_(font), back_(back) {}
  int rowCount(const QModelIndex& = QModelIndex()) const override { return g_.rows; }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return g_.cols; }
  QVariant data(const QModelIndex& i, int role) const override {
    // The core may shrink the grid before reset() is called, so the limits are checked against its
    // present size. at() takes the column first, then the row.
    if (!i.isValid() || i.row() >= g_.rows || i.column() >= g_.cols) return {};
    if (role == Qt::DisplayRole) return view::to_qstring(g_.at(i.column(), i.row()));
    if (role == Qt::ForegroundRole && font_.isValid()) return font_;
    if (role == Qt::BackgroundRole && back_.isValid()) return back_;
    return {};
  }
  // The table changes behind the model's back, without row or data signals. A full reset makes the
  // view ask again for sizes and texts; it also drops the view's current cell.
  void reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  const TextGrid& g_;
  QColor font_, back_;
};

// Runs h_set before a window exists, with show_state in the place of the window's sync(). A window
// built afterwards with prepared true takes over the seam and does not run h_set again.
void TForm17::prepare(Session& s, std::function<void()> show_state) {
  s.params.seams.window_sync = [show = std::move(show_state)](Session&) { show(); };
  h_set(s);
}

TForm17::TForm17(Session& session, QWidget* parent, bool prepared) : QWidget(parent), s_(session) {
  setObjectName(QStringLiteral("Form17"));
  ParamWindow& w = s_.params.window;
  const bool en = s_.app.eng_mode;
  koumoku_ = new QTabBar(this);
  koumoku_->setObjectName(QStringLiteral("koumoku"));
  koumoku_->setShape(QTabBar::RoundedWest);
  koumoku_->setExpanding(false);
  gpanel_ = new QFrame(this);
  gpanel_->setObjectName(QStringLiteral("GPanel"));
  gpanel_->setAutoFillBackground(true);
  gpanel_->installEventFilter(this);
  // With tracking off, move events reach the panel only while a mouse button is held, so
  // eventFilter() sees drags and not plain hovering.
  gpanel_->setMouseTracking(false);
  // Grids: names, marker, values, base values, count, value, order.
  const TextGrid* grids[7] = {&w.g1, &w.gc, &w.g2, &w.gk, &w.g3, &w.g4, &w.g5};
  // Names, colours, models and views share one index with the grids array above. sync() repeats
  // that order, so a grid moved here must be moved there as well.
  const char* names[7] = {"StringGrid1", "StringGridc", "StringGrid2", "StringGridk", "StringGrid3", "StringGrid4", "StringGrid5"};
  const QColor fonts[7] = {QColor(), QColor(), QColor(), QColor(Qt::blue), QColor(128, 0, 128), QColor(0, 0, 128),
                           QColor(0, 128, 0)};
  const QColor backs[7] = {QColor(), QColor(), QColor(), QColor(), QColor(255, 220, 255), QColor(235, 240, 255),
                           QColor(235, 255, 220)};
  for (int k = 0; k < 7; ++k) {
    auto* v = new QTableView(gpanel_);
    v->setObjectName(QString::fromLatin1(names[k]));
    // The view owns its model, so both go when the panel is destroyed.
    models_[z(k)] = new GridModel(*grids[k], fonts[k], backs[k], v);
    v->setModel(models_[z(k)]);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // A minimum of 1 allows row heights below the style's usual smallest section.
    v->verticalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setDefaultSectionSize(w.row_height);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    views_[z(k)] = v;
  }

  edit0_ = new QLineEdit(this);
  edit0_->setObjectName(QStringLiteral("Edit0"));
  edit0_->setReadOnly(true);
  for (int k = 1; k <= 10; ++k) {
    auto* e = new kv::ui::ClickEdit(this);
    e->setObjectName(QStringLiteral("Edit%1").arg(k));
    edits_[z(k)] = e;
  }
  button1_ = button("Button1", QStringLiteral("形状作成"), this);
  button4_ = button("Button4", QStringLiteral("仮作成"), this);
  button8_ = button("Button8", QStringLiteral("値設定"), this);
  teisi_ = button("Teisi", en ? QStringLiteral("Stop") : QStringLiteral("停止"), this);
  teisi_->setStyleSheet(QStringLiteral("color: red;"));
  save_ = button("save", en ? QStringLiteral("Save") : QStringLiteral("名前つけ保存"), this);
  uwagaki_ = button("uwagaki", en ? QStringLiteral("Rewrite") : QStringLiteral("上書保存"), this);
  para_read_ = button("Para_Read", en ? QStringLiteral("Read_Parameter") : QStringLiteral("パラメータ読込"), this);
  panel4_ = button("Panel4", en ? QStringLiteral("Always Top") : QStringLiteral("常にトップ"), gpanel_);
  panel6_ = button("Panel6", en ? QStringLiteral("Draw to the Main Win.") : QStringLiteral("メイン画面にパラメータ表示"), gpanel_);
  shut_ = button("Shut", en ? QStringLiteral("Delete") : QStringLiteral("消去"), gpanel_);
  pstyle_ = button("pStyle", QStringLiteral("Classic"), gpanel_);
  repeat_set_ = button("Repeat_set", en ? QStringLiteral("Set Repeat") : QStringLiteral("繰返設定"), gpanel_);
  cancel_1_ = button("cancel_1", en ? QStringLiteral("Undo") : QStringLiteral("戻す"), this);
  cancel_2_ = button("cancel_2", QStringLiteral("Redo"), this);
  renzoku_ = button("renzoku", QStringLiteral("連続処理"), this);
  kinkyuu_ = button("kinkyuu_panel_3", QStringLiteral("!"), this);
  panel2_ = new kv::ui::PanelButton(gpanel_, "Panel2");
  label3_ = new kv::ui::PanelButton(panel2_, "Label3");
  label4_ = new kv::ui::PanelButton(panel2_, "Label4");
  // The two letters fill the panel exactly: 2 margin + 16 + 16 + 2 margin = 36 wide. Their
  // positions are relative to panel2_, their parent.
  panel2_->setGeometry(0, 0, 36, 20);
  label3_->setGeometry(2, 2, 16, 16);
  label4_->setGeometry(18, 2, 16, 16);
  panel2_->hide();
  kv::ui::connect_rows(*this, handler_rows(), *this);
  // Before a step the lowered button shows.
  for (QPushButton* b : {cancel_1_, cancel_2_}) connect(b, &QPushButton::pressed, this, [b] { b->repaint(); });
  // The repeat panel reports its own actions here, since they do not pass through this window's
  // handler table; sync() comes first so that the window is up to date before the view is redrawn.
  repeat_ = new RepeatPanel(s_, this, [this] {
    sync();
    s_.ui.request_redraw();
    if (after_act) after_act();
  });
  // Replaces whatever prepare() installed. It is set once all controls exist, because sync()
  // touches nearly every one of them.
  s_.params.seams.window_sync = [this](Session&) { sync(); };
  // Last on purpose: a sync that h_set brings about finds a complete window.
  if (!prepared) h_set(s_);
}

// The seam holds a pointer to this window; left in place, the next call from the core would use a
// destroyed object.
TForm17::~TForm17() { s_.params.seams.window_sync = nullptr; }

// Buttons take no focus, so clicking one leaves the keyboard in the value box being edited.
QPushButton* TForm17::button(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The rows are static, so the span outlives the call. Three helpers carry the common endings:
// click for button steps, cell for grid clicks, and pick for grids that store the shared cell
// first.
std::span<const kv::ui::HandlerRow<TForm17, Form17Ctl>> TForm17::handler_rows() {
  using C = Form17Ctl;
  using W = TForm17;
  using app::Event;
  using kv::ui::Fired;
  // A button of the window runs its step, then the window, the toggles' looks
  // (form17color) and the view follow.
  static constexpr auto click = [](W& w, void (*run)(Session&)) {
    // The order matters: the step changes the state, sync() shows it here, then the toggle
    // colours, the view and the other windows follow from the finished state.
    run(w.s_);
    w.sync();
    if (w.s_.view_panel.colours.push) w.s_.view_panel.colours.push();
    w.s_.ui.request_redraw();
    if (w.after_click) w.after_click();
  };
  // A grid cell clicked: the row and column of the cell.
  static constexpr auto cell = [](W& w, const Fired& f, auto&& run) {
    // sync() sets the current cell of the grids itself; acting on that would run a click handler
    // from inside the update.
    if (w.syncing_) return;
    run(f.index, f.column);
    w.sync();
  };
  // The base-value, count, value and order grids share one current cell.
  static constexpr auto pick = [](W& w, const Fired& f, int grid) {
    // The cell is stored before grid_pick runs, as the call itself passes only the grid's number.
    // The numbers are 1 for the base values and 3, 4 and 5 for the grids with those names.
    cell(w, f, [&w, grid](int row, int col) {
      w.s_.params.window.row = row;
      w.s_.params.window.col = col;
      grid_pick(w.s_, grid);
    });
  };
  // The fixed/variable switch.
  static constexpr auto switch_kind = [](W& w, C, const Fired&) {
    form17::kirikae(w.s_);
    w.sync();
  };
  static constexpr kv::ui::HandlerRow<W, C> rows[] = {
      {C::koumoku, Event::Choose,
       [](W& w, C, const Fired& f) {
         // Removing and adding tabs in sync() changes the current tab several times, and an
         // emptied bar reports index -1. Neither is a choice of the user.
         if (w.syncing_ || f.index < 0) return;
         koumokuChange(w.s_, f.index);
         w.sync();
       }},
      {C::StringGrid1, Event::Click,
       [](W& w, C, const Fired& f) { cell(w, f, [&w](int row, int) { form17::stringgrid1Click(w.s_, row); }); }},
      {C::StringGridc, Event::Click,
       [](W& w, C, const Fired& f) { cell(w, f, [&w](int row, int) { form17::StringGridcClick(w.s_, row); }); }},
      {C::StringGrid2, Event::Click,
       [](W& w, C, const Fired& f) { cell(w, f, [&w](int row, int col) { form17::stringgrid2Click(w.s_, row, col); }); }},
      {C::StringGridk, Event::Click, [](W& w, C, const Fired& f) { pick(w, f, 1); }},
      {C::StringGrid3, Event::Click, [](W& w, C, const Fired& f) { pick(w, f, 3); }},
      {C::StringGrid4, Event::Click, [](W& w, C, const Fired& f) { pick(w, f, 4); }},
      {C::StringGrid5, Event::Click, [](W& w, C, const Fired& f) { pick(w, f, 5); }},
      {C::Edit1, Event::Edit,
       [](W& w, C c, const Fired& f) {
         // Box numbers start at 1: Edit1 gives 1 and the tenth box gives 10, provided that the
         // Form17Ctl values are consecutive. No sync() follows, so the box is left alone while it
         // is being typed in.
         form17::EditChange(w.s_, static_cast<int>(c) - static_cast<int>(C::Edit1) + 1, view::from_qstring(f.text));
       },
       10},
      {C::Edit1, Event::Click,
       [](W& w, C c, const Fired&) {
         form17::EditClick(w.s_, static_cast<int>(c) - static_cast<int>(C::Edit1) + 1);
         w.sync();
       },
       10},
      {C::Button1, Event::Click, [](W& w, C, const Fired&) { click(w, form17::Button1Click); }},
      {C::Button4, Event::Click, [](W& w, C, const Fired&) { click(w, form17::Button4Click); }},
      {C::Button8, Event::Click, [](W& w, C, const Fired&) { click(w, form17::Button8Click); }},
      {C::Teisi, Event::Click, [](W& w, C, const Fired&) { click(w, form17::TeisiClick); }},
      {C::save, Event::Click,
       [](W& w, C, const Fired&) {
         ParamWindow& pw = w.s_.params.window;
         // The look must be synced before the file dialog opens, because the dialog blocks until
         // it is answered. A cancelled dialog returns an empty name and nothing is saved, but the
         // button is raised again either way.
         pw.save_pressed = w.s_.params.k_set;
         w.sync();
         const QString name = QFileDialog::getSaveFileName(&w);
         if (!name.isEmpty()) app::save_rename(w.s_, view::from_qstring(name));
         pw.save_pressed = false;
         w.sync();
       }},
      {C::uwagaki, Event::Click,
       [](W& w, C, const Fired&) {
         click(w, [](Session& s) {
           s.params.window.uwagaki_pressed = s.params.k_set;
           app::save_rewrite(s);
           s.params.window.uwagaki_pressed = false;
         });
       }},
      {C::Para_Read, Event::Click, [](W& w, C, const Fired&) { click(w, form17::Para_ReadClick); }},
      {C::Panel4, Event::Click,
       [](W& w, C, const Fired&) {
         click(w, form17::Panel4Click);
         w.apply_stay_on_top();
       }},
      {C::Panel6, Event::Click, [](W& w, C, const Fired&) { click(w, form17::Panel6Click); }},
      {C::Shut, Event::Click,
       [](W& w, C, const Fired&) {
         // The lowered look is shown before close(), which runs closeEvent() and through it
         // FormClose; the flag is cleared only after that has returned.
         w.s_.params.window.shut_pressed = true;
         w.sync();
         w.close();
         w.s_.params.window.shut_pressed = false;
       }},
      {C::pStyle, Event::Click, [](W& w, C, const Fired&) { click(w, form17::pStyleClick); }},
      {C::Repeat_set, Event::Click, [](W& w, C, const Fired&) { click(w, Repeat_setClick); }},
      {C::cancel_1, Event::Click,
       [](W& w, C, const Fired&) { click(w, [](Session& s) { form17::cancel_mp(s, -1); }); }},
      {C::cancel_2, Event::Click, [](W& w, C, const Fired&) { click(w, [](Session& s) { form17::cancel_mp(s, 1); }); }},
      {C::renzoku, Event::Click, [](W& w, C, const Fired&) { click(w, app::form17_renzokuClick); }},
      {C::kinkyuu_panel_3, Event::Click, kv::ui::calls<&W::kinkyuu_panel_3Click>},
      // The fixed/variable switch and its two letters.
      {C::Panel2, Event::Click, switch_kind},
      {C::Label3, Event::Click, switch_kind},
      {C::Label4, Event::Click, switch_kind},
  };
  // Stops the build when the same control and action are listed twice.
  static_assert(app::no_control_twice(rows));
  return rows;
}

// The emergency button: on a small model under a tentative build it brings
// the idle buttons back; otherwise it forces the stop and the idle state.
void TForm17::kinkyuu_panel_3Click() {
  // Exactly 100 nodes still counts as small; 101 takes the forced stop, and so does any model
  // whose main-row Button4 is hidden.
  if (s_.model.node_count <= 100 && s_.params.row.button4.visible) {
    // The stop button's state is kept across pal_visi and Button_Draw and put back, so this branch
    // restores the idle buttons without altering it. If Button1 is already visible there is
    // nothing to restore.
    const bool teisi = s_.status.stop_button_shown;
    if (!s_.params.row.button1.visible) {
      app::pal_visi(s_, 1);
      app::Button_Draw(s_);
      s_.status.stop_button_shown = teisi;
    }
  } else {
    // The stop request goes first, then the busy flag and the solver banner are cleared, and only
    // then are the buttons drawn, so that they are drawn for an idle state.
    form17::TeisiClick(s_);
    s_.script.busy = false;
    s_.status.solver_banner_shown = false;
    app::pal_visi(s_, 1);
    app::Button_Draw(s_);
  }
  app::macro_panel_hyouji(s_);
  sync();
}

void TForm17::apply_stay_on_top() {
  const bool on = s_.params.window.stay_on_top;
  // sync() calls this each time, so an unchanged setting must return early; otherwise the window
  // would be hidden and shown again at every update.
  if (on == on_top_shown_) return;
  on_top_shown_ = on;
  // Read before the flag changes, because setWindowFlag hides a visible window. A window that was
  // hidden stays hidden.
  const bool was_shown = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (was_shown) show();  // X11 takes a new flag only when the window is shown again
}

// Copies the whole state into the widgets, and may be called at any time after construction. Later
// steps override earlier ones in places, such as the visibility of the stop and continuous-run
// buttons, so their order has to be kept.
void TForm17::sync() {
  syncing_ = true;
  ParamsState& ps = s_.params;
  ParamWindow& w = ps.window;
  const bool en = s_.app.eng_mode;
  setWindowTitle(view::to_qstring(w.caption));
  // Tabs.
  bool same = koumoku_->count() == static_cast<int>(w.tabs.size());
  // The comparison stops at the first differing text and is skipped when the counts differ.
  // Rebuilding only on a change keeps the bar from flickering and losing its tab.
  for (int k = 0; same && k < koumoku_->count(); ++k) same = koumoku_->tabText(k) == view::to_qstring(w.tabs[z(k)]);
  if (!same) {
    while (koumoku_->count()) koumoku_->removeTab(0);
    for (const std::string& t : w.tabs) koumoku_->addTab(view::to_qstring(t));
  }
  if (koumoku_->currentIndex() != w.tab) koumoku_->setCurrentIndex(w.tab);
  // Geometry is relative to the widget's parent: the grids and the buttons made on gpanel_ are
  // placed inside that panel, the others in the window.
  auto put = [](QWidget* q, const RowControl& c) {
    q->setGeometry(c.left, c.top, c.width, c.height);
    q->setVisible(c.visible);
  };
  put(koumoku_, w.koumoku);
  // The tab bar goes to the bottom of the stack, so where it overlaps other children of the window
  // they cover it.
  koumoku_->lower();
  put(gpanel_, w.gpanel);
  QPalette pal = gpanel_->palette();
  // Yellow marks a drag in progress; otherwise the panel is a very dark red.
  pal.setColor(QPalette::Window, w.dragging_look ? QColor(255, 255, 0) : QColor(55, 0, 0));
  gpanel_->setPalette(pal);
  // Grids.
  const TextGrid* grids[7] = {&w.g1, &w.gc, &w.g2, &w.gk, &w.g3, &w.g4, &w.g5};
  const QString modern = QStringLiteral(
      "QTableView { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f6ff, stop:1 #dde3f5);"
      " gridline-color: #9aa4c8; }");
  for (int k = 0; k < 7; ++k) {
    QTableView* v = views_[z(k)];
    // The reset comes before the column widths, so that the view knows the present number of
    // columns when they are set.
    models_[z(k)]->reset();
    put(v, grids[k]->box);
    for (int c = 0; c < grids[k]->cols; ++c) v->setColumnWidth(c, grids[k]->col_width);
    v->setStyleSheet(w.modern ? modern : QString());
  }
  // The five value grids share one current cell, but differ in size. With col 2, a grid of one
  // column is skipped and keeps no current cell, while a grid of three columns marks its last one.
  for (int k : {2, 3, 4, 5, 6})
    if (w.row < grids[k]->rows && w.col < grids[k]->cols) views_[z(k)]->setCurrentIndex(models_[z(k)]->index(w.row, w.col));
  // The name and marker grids follow label_row, which is separate from the shared cell, and use
  // column 0.
  for (int k : {0, 1})
    if (w.label_row < grids[k]->rows) views_[z(k)]->setCurrentIndex(models_[z(k)]->index(w.label_row, 0));
  // Boxes.
  put(edit0_, w.edit0);
  edit0_->setText(view::to_qstring(w.edit0_text));
  for (int k = 1; k <= 10; ++k) {
    QLineEdit* e = edits_[z(k)];
    put(e, w.edit[z(k)]);
    const QString t = view::to_qstring(w.edit_text[z(k)]);
    // setText moves the cursor to the end, so writing an equal text would disturb someone typing
    // in the middle of a value.
    if (e->text() != t) e->setText(t);
    // Colour 0 means no colour of its own and is drawn white.
    e->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour(w.edit_colour[z(k)] ? w.edit_colour[z(k)] : kWhite).name()));
  }
  // Buttons and their looks.
  put(button1_, w.button1);
  put(button4_, w.button4);
  put(button8_, w.button8);
  put(teisi_, w.teisi);
  // The stop button is the main window's: shown only while it is.
  teisi_->setVisible(w.teisi.visible && s_.status.stop_button_shown);
  put(save_, w.save);
  put(uwagaki_, w.uwagaki);
  put(para_read_, w.para_read);
  put(panel4_, w.panel4);
  put(panel6_, w.panel6);
  put(shut_, w.shut);
  put(pstyle_, w.pstyle);
  put(repeat_set_, w.repeat_set);
  put(cancel_1_, w.cancel_1);
  put(cancel_2_, w.cancel_2);
  put(kinkyuu_, w.kinkyuu);
  put(renzoku_, w.renzoku);
  label3_->setText(view::to_qstring(w.label3));
  label4_->setText(view::to_qstring(w.label4));
  // Shown with the main window's switch once a continuous pair is loaded;
  // lowered while continuous runs are chosen.
  renzoku_->setVisible(w.renzoku.visible || s_.editor.continuous_panels_shown);
  renzoku_->setDown(s_.editor.continuous_panels_lowered);
  // These buttons share gpanel_ with the grids, so they are raised to keep the grids from covering
  // them.
  for (QPushButton* b : {panel4_, panel6_, shut_, pstyle_, repeat_set_}) b->raise();
  // The three build buttons take their lowered look from the main window's row, so both windows
  // show the same step as running.
  button1_->setDown(ps.row.button1_pressed);
  button4_->setDown(ps.row.button4_pressed);
  button8_->setDown(ps.row.button8_pressed);
  save_->setDown(w.save_pressed);
  uwagaki_->setDown(w.uwagaki_pressed);
  para_read_->setDown(w.para_read_pressed);
  shut_->setDown(w.shut_pressed);
  // Undo and redo take their place from the window's state, but whether they show, work or look
  // lowered comes from ParamsState; this overrides the visibility set by put().
  cancel_1_->setVisible(ps.undo_shown);
  cancel_1_->setEnabled(ps.undo_enabled);
  cancel_1_->setDown(ps.undo_pressed);
  if (ps.undo_highlighted) cancel_1_->setStyleSheet(style_of(rgb(205, 255, 255), 0));
  cancel_2_->setVisible(ps.redo_shown);
  cancel_2_->setEnabled(ps.redo_enabled);
  cancel_2_->setDown(ps.redo_pressed);
  pstyle_->setText(w.modern ? QStringLiteral("Modern") : QStringLiteral("Classic"));
  pstyle_->setStyleSheet(w.modern ? style_of(rgb(195, 195, 255), rgb(70, 70, 155)) : style_of(rgb(255, 195, 195), rgb(155, 70, 70)));
  panel4_->setStyleSheet(w.stay_on_top ? style_of(rgb(0, 0, 100), rgb(255, 255, 155)) : QString());
  // The button is lit only in the mode WindowAndBox; in the others an empty style sheet returns it
  // to the normal look.
  panel6_->setStyleSheet(ps.mode == ParaMode::WindowAndBox ? style_of(rgb(0, 0, 100), rgb(255, 255, 155)) : QString());
  repeat_set_->setStyleSheet(ps.k_set ? style_of(rgb(80, 0, 0), rgb(255, 255, 155)) : QString());
  if (en) {
    // The captions of the main window's build buttons.
    button1_->setText(QStringLiteral("Make_All"));
    button4_->setText(QStringLiteral("Make"));
    button8_->setText(QStringLiteral("Set_Fig."));
  }
  // A caption held by the repeat state replaces the one given at construction; an empty one leaves
  // the button's text as it is.
  if (const std::string& c = s_.part<RepeatState>().save_caption; !c.empty()) save_->setText(view::to_qstring(c));
  // The repeat panel is synced before its height is read, and its row is added below the client
  // area: a client height of 300 and a row of 40 fix the window at 340.
  repeat_->sync(w.client_height, w.client_width);
  setFixedSize(w.client_width, w.client_height + repeat_->row_height());
  apply_stay_on_top();
  // The state decides whether the window shows. Comparing first avoids needless show and hide
  // calls.
  if (isVisible() != ps.param_window_shown) setVisible(ps.param_window_shown);
  // Cleared last, so changes made by any step above are still ignored by the handlers.
  syncing_ = false;
}

// Passes presses, drags and releases on the panel to the core in the panel's own coordinates, then
// syncs so that a drag is followed at each move. Returning false lets the panel handle the event
// as well.
bool TForm17::eventFilter(QObject* o, QEvent* e) {
  const auto t = e->type();
  if (o == gpanel_ && (t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease)) {
    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (t == QEvent::MouseButtonPress) form17::GPanelMouseDown(s_, p.x(), p.y());
    else if (t == QEvent::MouseMove) form17::GPanelMouseMove(s_, p.x(), p.y());
    else form17::GPanelMouseUp(s_, p.x(), p.y());
    sync();
    return false;
  }
  return false;
}

void TForm17::closeEvent(QCloseEvent* e) {
  // The core is told before the close is accepted, whether it came from the Shut button or the
  // title bar. Accepting hides the window; it is destroyed only if Qt::WA_DeleteOnClose is set.
  form17::FormClose(s_);
  e->accept();
}

}  // namespace kv::params::ui
