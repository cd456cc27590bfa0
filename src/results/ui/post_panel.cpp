/*
 * Builds the post-processing panel from fixed positions and keeps it in step with the session
 * state. A user action finds its row in the handler table and mostly goes through act, which reads
 * the edit boxes into the state, runs a core routine and writes the state back with sync. The core
 * reaches the panel the other way during plays and movies, through two hooks the constructor
 * stores in the session and the destructor clears. While sync runs, syncing_ is set, so that the
 * check marks it changes are not taken for user actions. No result is kept in the widgets: what
 * sync shows comes from the session.
 */
#include "results/ui/post_panel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "main_window/ui/kept_choices.h"
#include "main_window/ui/panel_button.h"
#include "model/colour_scale.h"
#include "model/numbers.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_handlers.h"
#include "results/post_panel_play.h"
#include "results/value_setters.h"
#include "script/literals.h"
#include "shell/ui/handler_links.h"
#include "view/canvas.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Height shared by the edit boxes and combo boxes; the three combo boxes at the right stack by it,
// at y 0, 21 and 42.
constexpr int kRow = 21;

// The object name has to equal the control's name in PostCtl wherever handler_rows lists the
// control. The parent owns the new box, so nothing here deletes it.
QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(x, y, w, kRow);
  return e;
}

QFrame* group(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* f = new QFrame(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->setFrameShape(QFrame::Panel);
  f->setGeometry(x, y, w, h);
  return f;
}

// Pressed: white text on the theme's dark colour; raised: black on the
// window colour; grey text while refused.
void look(PanelButton* b, const results::ButtonLook& l, bool white_when_pressed = true) {
  b->setFrameShadow(l.pressed ? QFrame::Sunken : QFrame::Raised);
  // With white_when_pressed false, as sync passes for teisi_, a pressed button still sinks but
  // keeps the black text and the window colour of a raised one.
  const bool dark = l.pressed && white_when_pressed;
  // Grey is tested first, so a button that is pressed and refused shows grey text on the dark
  // colour, not white.
  const QColor text = l.grey_text ? QColor(128, 128, 128) : (dark ? Qt::white : Qt::black);
  const QColor back = dark ? qcolour(model::RColor_P(0)) : QColor(0xF0, 0xF0, 0xF0);
  set_colours(b, back, text);
}

void set_text(QLineEdit* e, const std::string& t) {
  const QString q = view::to_qstring(t);
  // QLineEdit::setText moves the cursor to the end and drops the selection and undo history, so a
  // box that already shows the text is left alone. This matters because sync runs after every
  // action.
  if (e->text() != q) e->setText(q);
}

}  // namespace

// The order matters. The control pointers have no initial value in the header and sync uses nearly
// all of them, so every control must exist before the first sync at the end. Each control gets
// this window or one of the group frames as its parent, which deletes it; hiding a frame therefore
// hides the controls inside it too.
TForm11::TForm11(Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  using namespace results;
  setObjectName(QStringLiteral("Form11"));
  setWindowTitle(QStringLiteral("ポスト処理パネル"));
  const bool en = s_.app.eng_mode;
  results::rank_labels(s_.part<results::PostPanelPlay>(), 1, en);
  // Colour scale.
  auto* head = new QLabel(en ? QStringLiteral("Num Min Auto Step") : QStringLiteral("色数  最小  Auto 増分"), this);
  head->setObjectName(QStringLiteral("Label4"));
  head->setGeometry(4, 0, 186, 16);
  edit1_ = edit(this, "Edit1", 4, 16, 40);
  edit2_ = edit(this, "Edit2", 64, 16, 60);
  edit3_ = edit(this, "Edit3", 144, 16, 46);
  // Makes one half of an up/down pair beside an edit box: each is 11 high, so the lower one starts
  // at 16 + 11 = 27. No member keeps the button; its object name is what remains to find it by.
  auto arrow = [this](const char* name, const char* text, int x, int y) {
    auto* p = new QPushButton(QString::fromLatin1(text), this);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(x, y, 18, 11);
  };
  arrow("BitBtn7", "+", 44, 16);
  arrow("BitBtn10", "-", 44, 27);
  arrow("BitBtn8", "+", 124, 16);
  arrow("BitBtn11", "-", 124, 27);
  arrow("BitBtn9", "+", 190, 16);
  arrow("BitBtn12", "-", 190, 27);
  auto* autob = new QPushButton(QStringLiteral("Auto"), this);
  autob->setObjectName(QStringLiteral("BitBtn16"));
  autob->setGeometry(4, 40, 40, 18);
  // Draw button with the fill boxes.
  bpanel1_ = group(this, "Bpanel1", 48, 40, 176, 44);  // "Lines at Black" whole at 8 points
  b_button_ = new PanelButton(bpanel1_, "b_button");
  b_button_->setText(en ? QStringLiteral("Contour") : QStringLiteral("分布描画"));
  b_button_->setGeometry(2, 2, 70, 40);
  fill_ = new QCheckBox(en ? QStringLiteral("Colored") : QStringLiteral("塗潰し"), bpanel1_);
  fill_->setObjectName(QStringLiteral("CheckBox1"));
  fill_->setGeometry(76, 2, 82, 18);
  black_ = new QCheckBox(en ? QStringLiteral("Lines at Black") : QStringLiteral("境界を黒く"), bpanel1_);
  black_->setObjectName(QStringLiteral("CheckBox2"));
  black_->setGeometry(76, 22, 98, 18);
  // Item, side, node/element.
  items_ = new QComboBox(this);
  items_->setObjectName(QStringLiteral("post_koumoku_combo"));
  items_->setGeometry(214, 0, 110, kRow);
  side_ = new QComboBox(this);
  side_->setObjectName(QStringLiteral("ura_omo_combo"));
  side_->setGeometry(214, kRow, 110, kRow);
  node_elem_ = new QComboBox(this);
  node_elem_->setObjectName(QStringLiteral("Node_Elem"));
  node_elem_->setGeometry(214, 2 * kRow, 110, kRow);
  add_kept_items(*node_elem_, {"節点", "要素"});
  // Marker group.
  bpanel3_ = group(this, "Bpanel3", 4, 88, 96, 46);
  // The names run from Label9 to Label12, one every 10 pixels: the last, i = 3, is Label12 at y
  // 32.
  for (int i = 0; i < 4; ++i) {
    rank_label_[i] = new QLabel(bpanel3_);
    rank_label_[i]->setObjectName(QStringLiteral("Label%1").arg(9 + i));
    rank_label_[i]->setGeometry(2, 2 + 10 * i, 12, 10);
  }
  edit4_ = edit(bpanel3_, "Edit4", 16, 12, 40);
  auto* up = new QPushButton(QStringLiteral("▲"), bpanel3_);
  up->setObjectName(QStringLiteral("BitBtn1"));
  up->setGeometry(58, 4, 20, 18);
  auto* down = new QPushButton(QStringLiteral("▼"), bpanel3_);
  down->setObjectName(QStringLiteral("BitBtn2"));
  down->setGeometry(58, 24, 20, 18);
  // The stop button lies over the marker group but is a child of the window, not of bpanel3_, so
  // sync can show it while that group is hidden. Being created after the group, it is stacked
  // above it.
  teisi_ = new PanelButton(this, "Teisi");
  teisi_->setText(en ? QStringLiteral("Stop") : QStringLiteral("停止"));
  teisi_->setStyleSheet(QStringLiteral("color: red"));
  teisi_->setGeometry(5, 90, 96, kRow - 1);
  teisi_->hide();
  // Deformation group.
  bpanel2_ = group(this, "Bpanel2", 104, 88, 140, 46);
  panel1_ = new PanelButton(bpanel2_, "Panel1");
  panel1_->setText(en ? QStringLiteral("Displace") : QStringLiteral("変形図"));
  panel1_->setGeometry(3, 2, 60, 20);
  panel2_ = new PanelButton(bpanel2_, "Panel2");
  panel2_->setText(en ? QStringLiteral("Original") : QStringLiteral("元の図"));
  panel2_->setGeometry(3, 23, 60, 20);
  auto* l2 = new QLabel(en ? QStringLiteral(" Dis. Scale") : QStringLiteral("変位倍率"), bpanel2_);
  l2->setObjectName(QStringLiteral("Label2"));
  l2->setGeometry(66, 2, 70, 16);
  heni_e_ = edit(bpanel2_, "heni_e", 66, 20, 44);
  auto* hu = new QPushButton(QStringLiteral("+"), bpanel2_);
  hu->setObjectName(QStringLiteral("h_up"));
  hu->setGeometry(112, 20, 18, 10);
  auto* hd = new QPushButton(QStringLiteral("-"), bpanel2_);
  hd->setObjectName(QStringLiteral("h_down"));
  hd->setGeometry(112, 31, 18, 10);
  // Step group, laid out in one row with the buttons below.
  bpanel4_ = group(this, "BPanel4", 248, 88, 180, 64);
  auto* l5 = new QLabel(en ? QStringLiteral("Data_Number") : QStringLiteral("回　数"), bpanel4_);
  l5->setObjectName(QStringLiteral("Label5"));
  l5->setGeometry(3, 2, 80, 14);
  auto* l1 = new QLabel(QStringLiteral("Start_End_Step"), bpanel4_);
  l1->setObjectName(QStringLiteral("Label1"));
  l1->setGeometry(85, 2, 90, 14);
  iter_ = new QComboBox(bpanel4_);
  iter_->setObjectName(QStringLiteral("Iter"));
  iter_->setGeometry(3, 18, 82, kRow);
  e_star_ = edit(bpanel4_, "E_STAR", 85, 18, 25);
  e_ends_ = edit(bpanel4_, "E_ENDS", 110, 18, 40);
  e_step_ = edit(bpanel4_, "E_STEP", 150, 18, 25);
  panel5_ = new PanelButton(bpanel4_, "Panel5");
  panel5_->setText(en ? QStringLiteral("Set") : QStringLiteral("設定"));
  panel5_->setGeometry(3, 41, 74, 19);
  r_panel_ = new PanelButton(bpanel4_, "R_PANEL");
  r_panel_->setText(QStringLiteral("Repeat"));
  r_panel_->setGeometry(77, 41, 45, 19);
  d_panel_ = new PanelButton(bpanel4_, "D_PaneL");
  d_panel_->setText(QStringLiteral("Movie"));
  d_panel_->setGeometry(122, 41, 53, 19);
  // The bar covers the row of iter_ and the three edit boxes: they span x 3 to 175 at y 18, and so
  // does the bar. It is created after them, so it is drawn on top while shown.
  progress_ = new QProgressBar(bpanel4_);
  progress_->setObjectName(QStringLiteral("ProgressBar1"));
  progress_->setGeometry(3, 18, 172, kRow);
  progress_->hide();
  resize(430, 156);
  // Connected once all the controls exist and before the first sync, whose check box changes
  // therefore already reach the handlers and are stopped there by syncing_.
  connect_handlers();
  // While a play runs the window follows it at every step.
  s_.part<results::PostPanelPlay>().panel_sync = [this](Session&) { sync(); };
  // The movie shows every step it reads, in the shape chosen.
  s_.post.redraw_deformed = [this](Session& s) {
    // These steps run in order for each step read: the flag for the faces, then the values, then
    // the drawing, then the panel. With 11, n_atai_set fills plot_value again from the new results
    // and renews the range; run after Henkei it would come too late for this step's picture.
    s.model.resort_faces = true;
    // A distribution on the screen shows each step's own values.
    if (results::contour_shown(s)) results::n_atai_set(s, 11);
    results::Henkei(s, s.view_panel.deform_pressed);
    sync();
    s.ui.pump();
  };
  // First fill: until here the edit boxes are empty and items_, side_ and iter_ have no entries.
  sync();
}

void TForm11::connect_handlers() { connect_rows(*this, handler_rows(), *this); }

// The session is held by reference and is not destroyed with the panel. Both hooks capture this,
// so leaving them set would let a later play or movie call into a deleted window.
TForm11::~TForm11() {
  s_.part<results::PostPanelPlay>().panel_sync = nullptr;
  s_.post.redraw_deformed = nullptr;
}

// Copies the eight edit boxes as raw text, without checking that they hold numbers; that is left
// to the routines that use them. The texts have two homes: the band text and the start, end and
// step go to PostPanel, the other four to PostPanelPlay. sync reads them back from the same
// places, so a new box needs a line in both methods.
void TForm11::read_edits() {
  results::PostPanelPlay& pp = s_.part<results::PostPanelPlay>();
  s_.post.band_text = view::from_qstring(edit1_->text());
  pp.edit2 = view::from_qstring(edit2_->text());
  pp.edit3 = view::from_qstring(edit3_->text());
  pp.edit4 = view::from_qstring(edit4_->text());
  pp.heni_e = view::from_qstring(heni_e_->text());
  s_.post.e_star = view::from_qstring(e_star_->text());
  s_.post.e_ends = view::from_qstring(e_ends_->text());
  s_.post.e_step = view::from_qstring(e_step_->text());
}

// Runs one user action. The edits must be read first, both because f may work from them and
// because sync would otherwise overwrite typed text with the old state. Of the edit boxes only
// Edit4 has a row of its own in handler_rows, so a text typed in another one reaches the state at
// the next action of whatever control. after_act may be left empty, hence the test.
template <class F>
void TForm11::act(F f) {
  read_edits();
  f(s_);
  sync();
  if (after_act) after_act();
}

std::span<const HandlerRow<TForm11, results::PostCtl>> TForm11::handler_rows() {
  using namespace results;
  using C = PostCtl;
  using W = TForm11;
  using app::Event;
  // Static storage keeps the returned span valid after the call. The outer lambdas capture nothing
  // and get the window as an argument, so one table serves any instance.
  static constexpr HandlerRow<W, C> rows[] = {
      {C::BitBtn7, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::ColoursUp); }); }},
      {C::BitBtn10, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::ColoursDown); }); }},
      {C::BitBtn8, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::MinUp); }); }},
      {C::BitBtn11, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::MinDown); }); }},
      {C::BitBtn9, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::StepUp); }); }},
      {C::BitBtn12, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::StepDown); }); }},
      {C::BitBtn16, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { scale_button(s, ScaleButton::Auto); }); }},
      {C::b_button, Event::Click, [](W& w, C, const Fired&) { w.act(b_buttonClick); }},
      // A mark set by the panel's own refresh changes nothing: the handler
      // skips it.
      {C::CheckBox1, Event::Toggle,
       [](W& w, C, const Fired& f) {
         if (w.syncing_) return;
         w.act([on = f.on](Session& s) {
           s.contour.fill = on;
           fill_boxes_changed(s);
         });
       }},
      {C::CheckBox2, Event::Toggle,
       [](W& w, C, const Fired& f) {
         if (w.syncing_) return;
         w.act([on = f.on](Session& s) {
           s.contour.black_bounds = on;
           bunpu_on(s, false);
         });
       }},
      {C::post_koumoku_combo, Event::Choose,
       [](W& w, C, const Fired& f) {
         w.act([&w, i = f.index](Session& s) {
           // The index is stored as well as the text, because sync sets the combo box from
           // item_index and would otherwise jump back to the former entry. Both are in place
           // before the core routine runs.
           s.post.item_index = i;
           set_post_item(s, view::from_qstring(w.items_->itemText(i)));
           post_koumoku_comboChange(s);
         });
       }},
      {C::ura_omo_combo, Event::Choose,
       [](W& w, C, const Fired& f) {
         w.act([&w, i = f.index](Session& s) {
           s.post.layer_index = i;
           // The side is kept as the text on display, in the language of the interface;
           // Enzan_atai_set appends it to the caption of the result.
           s.contour.side = view::from_qstring(w.side_->itemText(i));
           ura_omo_comboChange(s);
         });
       }},
      {C::Node_Elem, Event::Choose,
       [](W& w, C, const Fired& f) {
         w.act([&w, i = f.index](Session& s) {
           // Taken through kept_text, the counterpart of add_kept_items, and not from the shown
           // text. The value setters compare it with 節点 or node and treat anything else as element
           // mode.
           s.contour.node_elem = kept_text(*w.node_elem_, i);
           Node_ElemChange(s);
         });
       }},
      {C::BitBtn1, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { rank_step(s, +1); }); }},
      {C::BitBtn2, Event::Click, [](W& w, C, const Fired&) { w.act([](Session& s) { rank_step(s, -1); }); }},
      {C::Edit4, Event::Finish, [](W& w, C, const Fired&) { w.act(Edit4Change); }},
      {C::Teisi, Event::Click, [](W& w, C, const Fired&) { w.act(TeisiClick); }},
      {C::Panel1, Event::Click, [](W& w, C, const Fired&) { w.act(Panel1Click); }},
      {C::Panel2, Event::Click, [](W& w, C, const Fired&) { w.act(Panel2Click); }},
      {C::h_up, Event::Click, [](W& w, C, const Fired&) { w.act(h_upClick); }},
      {C::h_down, Event::Click, [](W& w, C, const Fired&) { w.act(h_downClick); }},
      {C::Iter, Event::Choose,
       [](W& w, C, const Fired& f) {
         w.act([&w, i = f.index](Session& s) {
           s.post.iter_index = i;
           s.post.iter_text = view::from_qstring(w.iter_->itemText(i));
           IterClick(s);
         });
       }},
      {C::Panel5, Event::Click, [](W& w, C, const Fired&) { w.act(Panel5Click); }},
      {C::R_PANEL, Event::Click, [](W& w, C, const Fired&) { w.act(R_PANELClick); }},
      {C::D_PaneL, Event::Click, [](W& w, C, const Fired&) { w.act(D_PaneLClick); }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Goes one way, from the state to the controls, and can be called at any time after construction:
// by act, by the two hooks and by showEvent. Text typed but not yet read by read_edits is
// replaced.
void TForm11::sync() {
  // setChecked below emits a toggle when the mark changes. Without this flag the check box
  // handlers would start act, and with it a core routine and a nested sync, in the middle of the
  // refresh.
  syncing_ = true;
  const results::PostPanelPlay& pp = s_.part<results::PostPanelPlay>();
  const results::PostPanel& p = s_.post;
  set_text(edit1_, p.band_text);
  set_text(edit2_, pp.edit2);
  set_text(edit3_, pp.edit3);
  set_text(edit4_, pp.edit4);
  set_text(heni_e_, pp.heni_e);
  set_text(e_star_, p.e_star);
  set_text(e_ends_, p.e_ends);
  set_text(e_step_, p.e_step);
  const auto& list = s_.sel.post.post_items;
  if (items_->count() != static_cast<int>(list.size())) {
    items_->clear();
    for (const std::string& t : list) items_->addItem(view::to_qstring(t));
  }
  // Set after the refill, since clear() resets the current index.
  items_->setCurrentIndex(p.item_index);
  side_->setVisible(s_.contour.side_shown);
  // Filled once, at the first sync, in the language then set. The order fixes the meaning of
  // layer_index: 0 is the top, 1 the bottom, 2 the middle.
  if (side_->count() == 0) {
    if (s_.app.eng_mode) side_->addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Middle")});
    else side_->addItems({QStringLiteral("表"), QStringLiteral("裏"), QStringLiteral("中立面")});
  }
  side_->setCurrentIndex(p.layer_index);
  {
    // A negative layer_colour means that no colour is set and gives white. The selector names the
    // combo box, so the background is not passed on to its child widgets.
    const QColor bg = view::to_qcolor(p.layer_colour < 0 ? 0xFFFFFF : p.layer_colour);
    side_->setStyleSheet(QStringLiteral("QComboBox#ura_omo_combo { background: %1; }").arg(bg.name()));
  }
  node_elem_->setVisible(s_.contour.node_elem_shown);
  fill_->setChecked(s_.contour.fill);
  black_->setChecked(s_.contour.black_bounds);
  // The mark for black boundaries is offered only with filling on; while hidden it still follows
  // the state.
  black_->setVisible(s_.contour.fill);
  for (int i = 0; i < 4; ++i) rank_label_[i]->setText(view::to_qstring(pp.rank_labels[static_cast<std::size_t>(i)]));
  // The look is put together from two places: whether the button is down comes from PostPanel,
  // whether its text is grey from PostPanelPlay. Panel1 below is split in the same way, with its
  // pressed state in view_panel.
  look(b_button_, {p.b_button_lowered, pp.b_button.grey_text});
  b_button_->setLineWidth(pp.b_bevel);
  look(panel1_, {s_.view_panel.deform_pressed, pp.panel1.grey_text});
  look(panel2_, pp.panel2);
  // The state stores raised while look wants pressed, hence the negation.
  look(panel5_, {!p.panel5_raised, pp.panel5_grey});
  panel5_->setEnabled(pp.panel5_enabled);
  look(d_panel_, pp.d_panel);
  look(r_panel_, pp.r_panel);
  r_panel_->setVisible(p.r_panel_shown);
  look(teisi_, pp.teisi, false);
  teisi_->setVisible(p.teisi_shown);
  bpanel2_->setVisible(s_.view_panel.deform_panel_shown);
  bpanel3_->setVisible(p.bpanel3_shown);
  bpanel4_->setVisible(p.bpanel4_shown);
  if (iter_->count() != static_cast<int>(p.iter_items.size())) {
    iter_->clear();
    for (const std::string& t : p.iter_items) iter_->addItem(view::to_qstring(t));
  }
  iter_->setCurrentIndex(p.iter_index);
  progress_->setVisible(pp.progress_shown);
  // The maximum goes first because QProgressBar ignores a value outside its range. For the same
  // reason the position is capped: position 12 with maximum 10 shows 10 instead of leaving the bar
  // where it was.
  progress_->setMaximum(pp.progress_max);
  progress_->setValue(std::min(pp.progress_pos, pp.progress_max));
  // The empty sheet takes the red away again. Naming Bpanel1 in the selector keeps the colour off
  // the button and check boxes inside the frame.
  bpanel1_->setStyleSheet(pp.bpanel1_red ? QStringLiteral("QFrame#Bpanel1 { background: rgb(100, 0, 0); }") : QString());
  syncing_ = false;
}

// Brings the state up to date each time the panel is shown, then displays it. The magnification
// text is made anew from view_panel, so a value changed elsewhere appears here, and post_mode is
// switched on. All of this has to come before sync, which shows the new texts and the bevel.
void TForm11::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  results::PostPanelPlay& pp = s_.part<results::PostPanelPlay>();
  pp.heni_e = model::number_text(s_.view_panel.deform_mag[1]);
  // Edit4's text counts only if it passes Intcheck; otherwise the former rank stays, where atoi
  // would turn a text without digits into 0.
  if (script::Intcheck(pp.edit4)) s_.contour.maxmin_rank = std::atoi(pp.edit4.c_str());
  pp.b_bevel = 2;
  s_.contour.post_mode = true;
  sync();
}

// The close box is off for good: the panel goes with post-processing.
void TForm11::closeEvent(QCloseEvent* e) { e->ignore(); }

}  // namespace kv::ui
