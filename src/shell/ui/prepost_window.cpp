// TForm18: the PrePost tool panel.
#include "shell/ui/prepost_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "shell/prepost_handlers.h"
#include "shell/prepost_panel.h"
#include "main_window/ui/kept_choices.h"
#include "main_window/ui/panel_button.h"
#include "main_window/ui/screen_fit.h"
#include "model/index.h"
#include "shell/shell_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// A panel that grew beside a bar taking the screen's width moves back in.
void keep_on_screen(QWidget& w) {
  // A hidden window stays where it is. refresh() calls this before it shows the panel, so the call
  // that first shows it does not move it here.
  if (!w.isVisible()) return;
  const QPoint at = fit_on_screen(w.frameGeometry(), w.screen()).topLeft();
  // The window moves by the distance between its frame and the fitted place: a frame at left 1900
  // that fits at 1700 moves 200 to the left.
  if (w.frameGeometry().topLeft() != at) w.move(w.pos() + at - w.frameGeometry().topLeft());
}

// The member's place in its family of fifteen, counted from 1.
int prepost_nth(app::PrepostCtl c, app::PrepostCtl first) { return static_cast<int>(c) - static_cast<int>(first) + 1; }

// The number always has two digits, so "PA_IT" with 3 gives "PA_IT03", spelled like the members of
// PrepostCtl.
QString two_digits(const char* stem, int k) { return QString::fromLatin1(stem) + QString::asprintf("%02d", k); }

// Negative sizes in the state count as 0. The geometry is set only when it differs, because dock()
// comes here on every mouse move.
void place(QWidget* w, const PrepostRect& r) {
  const QRect want(r.left, r.top, std::max(r.width, 0), std::max(r.height, 0));
  if (w->geometry() != want) w->setGeometry(want);
}

// isVisibleTo asks whether the control would show if its parent did. isVisible would be false for
// every control of a hidden panel, and the comparison would then be wrong.
void show_if(QWidget* w, bool v) {
  if (w->isVisibleTo(w->parentWidget()) != v) w->setVisible(v);
}

// Signals are blocked because clearing, filling and choosing would otherwise be reported as
// changes of the box. The list is rebuilt only when its texts differ.
void set_items(QComboBox* box, const PrepostItemBox& b) {
  const QSignalBlocker block(box);
  QStringList want;
  for (const auto& i : b.items) want << view::to_qstring(i);
  QStringList have;
  for (int i = 0; i < box->count(); ++i) have << box->itemText(i);
  if (have != want) {
    box->clear();
    box->addItems(want);
  }
  // Comes after the rebuild, since filling an emptied box makes its first item current. An index
  // of -1 leaves nothing chosen.
  if (box->currentIndex() != b.item_index) box->setCurrentIndex(b.item_index);
}

const QColor kBlack(0, 0, 0);

}  // namespace

// The window flags give a title bar without a close button. The session is kept by reference and
// must outlive the panel, whose destructor still writes to it.
TForm18::TForm18(Session& s, QWidget* parent, bool made_later)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), s_(s) {
  setObjectName(QStringLiteral("Form18"));
  build();
  // Without tracking, moves arrive only while a mouse button is held, and the panel would not
  // follow a plain hover.
  setMouseTracking(true);
  // Set after build(), because dock() and refresh() use the controls it makes.
  s_.prepost.hooks.dock = [this] { dock(); };
  s_.prepost.hooks.refresh = [this] { refresh(); };
  // Made later, it is shown by its maker once placed and coloured.
  if (made_later) return;
  // The state comes first, as refresh() only copies what the state holds.
  make_state(s_);
  refresh();
}

// Touches the session alone, so it works before any window exists. The text for eng_mode is set
// last, so it stands over whatever the initialisation left there.
void TForm18::make_state(Session& s) {
  app::panel_init_comp(s);
  if (s.app.eng_mode) s.prepost.combo1_text = "Script";
}

// Both hooks hold this object's address; left in place, they would call into a destroyed panel.
TForm18::~TForm18() {
  s_.prepost.hooks.dock = nullptr;
  s_.prepost.hooks.refresh = nullptr;
}

void TForm18::closeEvent(QCloseEvent* e) { e->ignore(); }  // the panel has no close button

QWidget* TForm18::checkbox10() const { return check10_; }

// Makes each control once, with its object name; the Qt parent owns it. Places, captions, and most
// colours come later from refresh().
void TForm18::build() {
  strip_ = new QFrame(this);
  strip_->setObjectName(QStringLiteral("Panel_B"));
  strip_->setFrameShape(QFrame::Panel);
  strip_->setFrameShadow(QFrame::Sunken);
  strip_->setAutoFillBackground(true);
  // Counted from 1 like the members' names; slot 0 of the sixteen stays null.
  for (int k = 1; k <= 15; ++k) {
    const std::string name = "Panel" + std::to_string(k);
    auto* b = new PanelButton(strip_, name.c_str());
    b->setMouseTracking(true);
    button_[z(k)] = b;
  }
  sbox_ = new QFrame(this);
  sbox_->setObjectName(QStringLiteral("spanel"));
  sbox_->setFrameShape(QFrame::Panel);
  sbox_->setAutoFillBackground(true);
  label1_ = new QLabel(sbox_);
  label1_->setObjectName(QStringLiteral("Label1"));
  combo1_ = new QComboBox(sbox_);
  combo1_->setObjectName(QStringLiteral("ComboBox1"));
  add_kept_items(*combo1_, {"スクリプト実行後", "*"});
  check10_ = new PanelButton(sbox_, "Checkbox10");
  label10_ = new PanelButton(sbox_, "label10");
  for (PanelButton* p : {check10_, label10_}) p->setFrameShadow(QFrame::Sunken);
  static constexpr const char* kSel[4] = {"nsel_b_1", "nsel_r_1", "esel_r_1", "esel_b_1"};
  // Node or element, b (only the chosen) or r (the chosen in red).
  static constexpr const char16_t* kGlyph[4] = {u"節b", u"節r", u"要r", u"要b"};
  // The order matters: refresh() takes the first two as the node buttons and the last two as the
  // element buttons, and pairs each with the same index of sel_button.
  for (int b = 0; b < 4; ++b) {
    auto* btn = new QPushButton(QString::fromUtf16(kGlyph[b]), sbox_);
    btn->setObjectName(QString::fromLatin1(kSel[b]));
    sel_[z(b)] = btn;
  }
  for (int k = 1; k <= 15; ++k) {
    for (int list = 1; list <= 2; ++list) {
      auto* box = new QComboBox(this);
      box->setObjectName(two_digits(list == 1 ? "PA_IT" : "PB_IT", k));
      (list == 1 ? pa_it_ : pb_it_)[z(k)] = box;
    }
    const char* stems[3] = {"PA_TX", "PB_TX", "PC_TX"};
    std::array<QLineEdit*, 16>* boxes[3] = {&pa_tx_, &pb_tx_, &pc_tx_};
    for (int t = 0; t < 3; ++t) {
      // A plain QLineEdit has no click signal, and the handler table has Click rows for these
      // boxes.
      auto* e = new ClickEdit(this);
      e->setObjectName(two_digits(stems[t], k));
      (*boxes[t])[z(k)] = e;
    }
  }
  // Last, because the rows refer to the controls made above.
  connect_rows(*this, handler_rows(), *this);
}

// The kind is a template argument, so each button gets a plain function with the signature a row
// needs: 1 and 2 for nodes, 11 and 12 for elements.
template <int Kind>
void TForm18::selects(TForm18& w, app::PrepostCtl, const Fired&) {
  app::selection_click(w.s_, Kind);
  w.refresh();
}

// A row ending in 15 covers fifteen consecutive members from the one it names. The handler gets
// the member that was used and works out its place with prepost_nth.
std::span<const HandlerRow<TForm18, app::PrepostCtl>> TForm18::handler_rows() {
  using C = app::PrepostCtl;
  using F = TForm18;
  using app::Event;
  // The item lists' choices (not the refresh's own), the boxes' texts, the
  // clicks into the boxes, the routine buttons, by the member's place in its
  // family of fifteen.
  static constexpr auto pick = [](F& w, C c, const Fired& f) {
    if (w.refreshing_) return;
    // Relies on the PB_IT members following the PA_IT ones in the enumeration: PB_IT03 picks in
    // list 2 at place 3, PA_IT03 in list 1 at place 3.
    if (c >= C::PB_IT01)
      app::item_pick(w.s_, 2, prepost_nth(c, C::PB_IT01), f.index);
    else
      app::item_pick(w.s_, 1, prepost_nth(c, C::PA_IT01), f.index);
    w.refresh();
  };
  // What is typed into a box waits in the state for the routine.
  static constexpr auto typed = [](F& w, C c, const Fired& f) {
    const std::string text = view::from_qstring(f.text);
    // Tested from the last family back to the first. With the PA test first, a PC_TX member would
    // pass it too and its text would land in the wrong array.
    if (c >= C::PC_TX01) w.s_.prepost.pc_tx[z(prepost_nth(c, C::PC_TX01))].text = text;
    else if (c >= C::PB_TX01) w.s_.prepost.pb_tx[z(prepost_nth(c, C::PB_TX01))].text = text;
    else w.s_.prepost.pa_tx[z(prepost_nth(c, C::PA_TX01))].text = text;
  };
  // A click into any of the boxes refreshes the buttons' availability.
  static constexpr auto box_click = [](F& w, C, const Fired&) {
    app::text_box_click(w.s_);
    w.refresh();
  };
  static constexpr HandlerRow<F, C> kRows[] = {
      {C::nsel_b_1, Event::Click, selects<1>},
      {C::nsel_r_1, Event::Click, selects<2>},
      {C::esel_r_1, Event::Click, selects<12>},
      {C::esel_b_1, Event::Click, selects<11>},
      {C::PA_IT01, Event::Choose, pick, 15},
      {C::PB_IT01, Event::Choose, pick, 15},
      {C::PA_TX01, Event::Edit, typed, 15},
      {C::PB_TX01, Event::Edit, typed, 15},
      {C::PC_TX01, Event::Edit, typed, 15},
      {C::PA_TX01, Event::Click, box_click, 15},
      {C::PB_TX01, Event::Click, box_click, 15},
      {C::PC_TX01, Event::Click, box_click, 15},
      // The fifteen routine buttons.
      {C::Panel1, Event::Click,
       [](F& w, C c, const Fired&) {
         // The button's place is the routine's number: Panel7 runs 7. The refresh then shows what
         // the routine changed in the state.
         app::PrePost_jikkou(w.s_, prepost_nth(c, C::Panel1));
         w.refresh();
       },
       15},
      {C::Checkbox10, Event::Click,
       [](F& w, C, const Fired&) {
         app::Checkbox10Click(w.s_);
         w.refresh();
       }},
      {C::label10, Event::Click,
       [](F& w, C, const Fired&) {
         app::label10Click(w.s_);
         w.refresh();
       }},
  };
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

// Copies the whole panel state into the controls. Most setters run only on a difference, so
// repeated calls disturb little.
void TForm18::refresh() {
  // While this is set, the item lists' handler returns at once, so filling the lists is not taken
  // for a pick.
  refreshing_ = true;
  const PrepostPanel& p = s_.prepost;
  const QString title = view::to_qstring(p.caption);
  if (windowTitle() != title) setWindowTitle(title);
  if (isEnabled() != p.enabled) setEnabled(p.enabled);
  // A negative colour means none is given, and the present one stays.
  if (p.colour >= 0) set_colours(this, qcolour(p.colour), kBlack);
  place(strip_, p.strip);
  place(sbox_, p.sbox);
  if (p.sbox_colour >= 0) set_colours(sbox_, qcolour(p.sbox_colour), kBlack);
  sbox_->setFrameShadow(p.sbox_lowered ? QFrame::Sunken : QFrame::Raised);
  sbox_->setLineWidth(p.sbox_bevel);
  if (sbox_->isEnabled() != p.sbox_enabled) sbox_->setEnabled(p.sbox_enabled);
  for (int k = 1; k <= 15; ++k) {
    const PrepostButton& b = p.button[z(k)];
    PanelButton* w = button_[z(k)];
    const QString caption = view::to_qstring(b.caption);
    if (w->text() != caption) w->setText(caption);
    place(w, b.rect);
    show_if(w, b.shown);
    // A button that is not usable is drawn flat, with no frame and a line width of 0.
    w->setFrameShape(b.usable ? QFrame::Panel : QFrame::NoFrame);
    w->setLineWidth(b.usable ? 2 : 0);
    w->setFrameShadow(b.lowered ? QFrame::Sunken : QFrame::Raised);
    set_colours(w, qcolour(b.colour), qcolour(b.font));
    for (int list = 1; list <= 2; ++list) {
      const PrepostItemBox& it = (list == 1 ? p.pa_it : p.pb_it)[z(k)];
      QComboBox* box = (list == 1 ? pa_it_ : pb_it_)[z(k)];
      set_items(box, it);
      place(box, it.rect);
      show_if(box, it.shown);
      if (it.colour >= 0) set_colours(box, qcolour(it.colour), kBlack);
    }
    const std::array<const PrepostTextBox*, 3> tx{&p.pa_tx[z(k)], &p.pb_tx[z(k)], &p.pc_tx[z(k)]};
    const std::array<QLineEdit*, 3> te{pa_tx_[z(k)], pb_tx_[z(k)], pc_tx_[z(k)]};
    for (std::size_t t = 0; t < 3; ++t) {
      const QString text = view::to_qstring(tx[t]->text);
      // setText moves the cursor to the end and drops the undo history, so an equal text is left
      // alone.
      if (te[t]->text() != text) te[t]->setText(text);
      place(te[t], tx[t]->rect);
      show_if(te[t], tx[t]->shown);
      // A box defined by its script writes in dark red until the layout makes it black.
      const QColor font = tx[t]->font_black ? kBlack : QColor(155, 0, 0);
      // With no colour given, the box's own background is passed back, so the font colour can
      // still change.
      set_colours(te[t], tx[t]->colour >= 0 ? qcolour(tx[t]->colour) : te[t]->palette().color(QPalette::Base), font);
    }
  }
  label1_->setText(view::to_qstring(p.label1_caption));
  // The label is as wide as its caption ("PrePost_15" is longer than the design's "Script").
  place(label1_, {p.label1.left, p.label1.top, std::max(p.label1.width, label1_->sizeHint().width()), p.label1.height});
  place(combo1_, p.combo1);
  if (combo1_->isEnabled() != p.combo1_enabled) combo1_->setEnabled(p.combo1_enabled);
  {
    // Keeps the program's own change of the text from being signalled as an edit.
    const QSignalBlocker block(combo1_);
    if (combo1_->currentText() != view::to_qstring(p.combo1_text)) combo1_->setEditText(view::to_qstring(p.combo1_text));
  }
  label10_->setText(view::to_qstring(p.label10_caption));
  place(label10_, p.label10);
  show_if(label10_, p.label10_shown);
  set_colours(label10_, p.label10_red ? QColor(255, 0, 0) : qcolour(kPrepostFace), kBlack);
  place(check10_, p.checkbox10);
  show_if(check10_, p.checkbox10_shown);
  const bool node = s_.view_panel.prepost_node_buttons, elem = s_.view_panel.prepost_elem_buttons;
  for (int b = 0; b < 4; ++b) {
    place(sel_[z(b)], p.sel_button[z(b)]);
    sel_[z(b)]->setEnabled(b < 2 ? node : elem);
  }
  const QSize client(p.client_width, p.client_height);
  // A width of 0 or less means no size is set yet. The size is the client area, without the frame.
  if (p.client_width > 0 && size() != client) resize(client);
  // After the resize, since a panel that grew may now reach past the screen's edge.
  keep_on_screen(*this);
  // Shown only now, when its controls are placed and coloured.
  if (isVisible() != p.shown) setVisible(p.shown);
  refreshing_ = false;
}

// The pointers are not owned: a window that is destroyed must first be replaced here, or dock()
// would read a dangling one.
void TForm18::set_docked(QWidget* view_panel, QWidget* filter_bar, QWidget* post_panel) {
  view_panel_ = view_panel;
  filter_bar_ = filter_bar;
  post_panel_ = post_panel;
}

namespace {

// A null window leaves its fields at their defaults. Heights and widths include the frame, as x()
// and y() do, so a place plus a size gives the outer edge.
PrepostDockInput docked_to(const Session& s, const QWidget* view_panel, const QWidget* filter_bar, const QWidget* post_panel) {
  PrepostDockInput in;
  in.choice = s.app.settings.location_teikei;
  if (view_panel) {
    in.view_left = view_panel->x();
    in.view_top = view_panel->y();
    in.view_height = view_panel->frameGeometry().height();
  }
  if (filter_bar) {
    in.bar_left = filter_bar->x();
    in.bar_width = filter_bar->frameGeometry().width();
  }
  // A hidden post panel counts as absent, and its place is not read.
  in.post_shown = post_panel && post_panel->isVisible();
  if (in.post_shown) {
    in.post_left = post_panel->x();
    in.post_top = post_panel->y();
    in.post_width = post_panel->frameGeometry().width();
  }
  return in;
}

// The dock's state; frame: the height the window's frame adds.
PrepostDock dock_state(Session& s, const PrepostDockInput& in, int frame) {
  const PrepostDock d = app::form18_idou(in);
  app::apply_dock(s, d);
  PrepostPanel& p = s.prepost;
  // Without a move the height stays. A client height wins over an outer one, and negative means
  // not given. An outer height of 600 with a frame of 30 gives a client height of 570, never below
  // 0.
  if (d.moves) {
    if (d.client_height >= 0) p.client_height = d.client_height;
    else if (d.outer_height >= 0) p.client_height = std::max(d.outer_height - frame, 0);
  }
  return d;
}

}  // namespace

// Adds the panel's own place, which docked_to cannot know because it also serves a panel without a
// window.
PrepostDockInput TForm18::dock_input() const {
  PrepostDockInput in = docked_to(s_, view_panel_, filter_bar_, post_panel_);
  in.panel_left = x();
  in.panel_top = y();
  return in;
}

// No frame is known yet, so 0 is used and an outer height of 600 is stored as 600; dock() later
// takes off the real frame.
void TForm18::dock_unmade(Session& s, const QWidget* view_panel, const QWidget* filter_bar, const QWidget* post_panel) {
  dock_state(s, docked_to(s, view_panel, filter_bar, post_panel), 0);
}

void TForm18::dock() {
  const PrepostDock d = dock_state(s_, dock_input(), frameGeometry().height() - height());
  PrepostPanel& p = s_.prepost;
  // Every mouse move docks: only what changed is touched.
  place(strip_, p.strip);
  place(sbox_, p.sbox);
  const QSize client(p.client_width, p.client_height);
  if (p.client_width > 0 && size() != client) resize(client);
  // Comes after the resize, so the fit to the screen below uses the new size.
  if (d.moves) {
    // Positions are hints: a window system may keep its own. Beside a bar
    // that takes the screen's width the panel stays on the screen.
    const QPoint at = fit_on_screen(QRect(QPoint(d.left, d.top), frameGeometry().size()), screen()).topLeft();
    if (pos() != at) move(at);
  }
}

// Runs on each mouse move over the panel: the post panel is put in its place, the choice is
// updated, then the panel docks.
void TForm18::follow_mouse() {
  PrepostDockInput in = dock_input();
  // The post panel goes directly under the view panel: a top of 100 and a framed height of 300 put
  // it at 400. post_shown is true only when post_panel_ is not null.
  if (in.post_shown && view_panel_) {
    const QPoint under(in.view_left, in.view_top + in.view_height);
    if (post_panel_->pos() != under) post_panel_->move(under);
  }
  const int choice = app::mouse_set_idou(in);
  // Stored before docking, because docked_to reads the choice from the settings.
  if (choice != in.choice) s_.app.settings.location_teikei = choice;
  app::form18_idou(s_);
}

void TForm18::mouseMoveEvent(QMouseEvent* e) {
  follow_mouse();
  QWidget::mouseMoveEvent(e);
}

}  // namespace kv::ui
