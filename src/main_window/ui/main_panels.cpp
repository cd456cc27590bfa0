#include "main_window/ui/main_panels.h"

#include "shell/ui/caption_fit.h"

#include "main_window/colouring.h"
#include "main_window/para_range.h"
#include "selection/bar_state.h"

#include "model/colour_scale.h"
#include "model/path_names.h"
#include "platform/english_words.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

#include "commands/element/elem_check.h"
#include "common/view_panel_state.h"
#include "flows/solver_setup.h"
#include "view_control/colour_scheme.h"
#include "view_control/colour_settings.h"
#include "main_window/face_set_display.h"
#include "main_window/launch_panel.h"
#include "main_window/main_layout.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/run_switches.h"
#include "main_window/start_panel.h"
#include "main_window/ui/combo_fit.h"
#include "main_window/ui/kept_choices.h"
#include "main_window/ui/panel_button.h"
#include "main_window/ui/size_panel.h"
#include "main_window/ui/step_box.h"
#include "main_window/ui/text_panel.h"
#include "view_control/view_control.h"
#include "common/params_state.h"
#include "params/repeat_state.h"
#include "params/row_layout.h"
#include "params/ui/param_row.h"
#include "results/contour_state.h"
#include "script/info_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/ui/handler_links.h"
#include "script/solver_pick.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

struct Control {
  const char* type;    // frame, button, combo, edit, label, progress
  const char* name;
  const char* parent;  // "" the client area, "ToolBar1" the toolbar, else a panel
  const char16_t* caption;
};

// The controls this window makes, parents before children. Controls of
// other panels are placed by name when their owners have made them.
const Control kControls[] = {
    {"button", "Teisi", "ToolBar1", u"停止"},
    {"label", "b_teisi_2", "ToolBar1", u"実行中"},
    {"label", "Panel44", "ToolBar1", u"2次要素"},
    {"button", "P_kajyuu", "ToolBar1", u"荷重"},
    {"button", "P_kousoku", "ToolBar1", u"拘束点"},
    {"button", "nyuryoku_but", "ToolBar1", u"入力情報"},
    {"label", "smooz", "ToolBar1", u"スムーズ"},
    {"button", "BitBtn1", "ToolBar1", u"－"},  // zooms out
    {"button", "BitBtn2", "ToolBar1", u"＋"},
    {"progress", "ProgressBar1", "ToolBar1", u""},
    {"button", "BitBtn_ueue", "", u"↑"},
    {"button", "BitBtn_hida", "", u"←"},
    {"button", "BitBtn_migi", "", u"→"},
    {"button", "BitBtn_sita", "", u"↓"},
    {"button", "BitBtn_chuo", "", u"・"},
    {"button", "Panel_UP", "", u"▲"},
    {"button", "Panel_DN", "", u"▼"},
    {"frame", "PaneL_KetaD", "", u""},
    {"label", "Label6", "PaneL_KetaD", u"表示数値桁数"},
    {"edit", "Edit2D", "PaneL_KetaD", u""},
    {"edit", "Edit3D", "PaneL_KetaD", u""},
    {"combo", "combo_shou", "PaneL_KetaD", u""},
    {"frame", "sansho_para_panel", "", u""},
    {"frame", "t_Panel", "", u""},
    {"frame", "Panel51", "", u""},
    {"frame", "i_Panel", "", u""},
    {"button", "i_Panel_3", "i_Panel", u"描画"},
    {"frame", "elf_panel", "", u""},
    {"frame", "Iro_panel", "", u""},
    {"combo", "ComboBox4", "Iro_panel", u""},
    {"frame", "out_panel", "", u""},
    {"combo", "Combo_OUT", "out_panel", u""},
    {"edit", "Edit_Post", "out_panel", u""},
    {"button", "Out_BT_Red", "out_panel", u"描画"},
    {"button", "out_BT_Blue", "out_panel", u"描画"},
    {"frame", "NodeElem_setp", "", u""},
    {"frame", "face_p", "", u""},
    {"frame", "mesh_h", "", u""},
    {"frame", "men_setp", "", u""},
    {"combo", "combo_me", "men_setp", u""},
    {"combo", "Combo_men", "men_setp", u""},
    {"button", "surface_red", "men_setp", u"描画"},
    {"button", "surface_blue", "men_setp", u"描画"},
    {"frame", "torikomi", "", u""},
    {"frame", "torikomi_2", "", u""},
    {"frame", "Macro_Panel", "", u""},
    {"button", "BitBtn_KHYOUJI", "", u"▼"},
    {"edit", "Edit11", "", u""},
    {"edit", "Edit_input_file", "", u""},
    {"frame", "StatusBar3", "", u""},
    {"frame", "StatusBar1", "", u""},
    {"frame", "kyoyou_panel", "", u""},
    {"label", "Panel70", "kyoyou_panel", u"許容値"},
    {"edit", "Editk", "kyoyou_panel", u""},
    {"frame", "j_panel", "", u""},
    {"frame", "j_Panel_2", "j_panel", u""},
    {"combo", "Entou_Large", "j_Panel_2", u""},
    {"combo", "entou_small", "j_Panel_2", u""},
    {"edit", "edit36", "j_Panel_2", u""},
    {"label", "zahyou_suu_panel", "j_Panel_2", u"円筒座標"},
    {"button", "zent_hyouji", "j_Panel_2", u"全体系"},
    {"button", "ent_hyouji", "j_Panel_2", u"円筒系"},
    {"button", "j_panel2", "j_Panel_2", u"描画"},
    {"frame", "KI_panel_1", "", u""},
    {"frame", "KI_panel_2", "KI_panel_1", u""},
    {"frame", "kpanel", "", u""},
    {"combo", "Combo_static", "", u""},
    {"frame", "para_Panel", "", u""},
    {"edit", "para_edit", "para_Panel", u""},
    {"label", "para_jyouhou", "para_Panel", u""},
    {"button", "Para_red", "para_Panel", u"描画"},
    {"button", "para_blue", "para_Panel", u"描画"},
};

// The toolbar's controls the parameter row does not make.
const char* const kRowExtras[] = {"ProgressBar1", "BitBtn1", "BitBtn2"};

// Controls made elsewhere whose showing follows their place in the state.
bool shown_by_state(const QWidget& w) { return w.property("kv_shown_by_state").toBool(); }

bool is_row_control(const std::string& n) {
  for (const char* r : {"Panel26", "para_combo", "Button1", "Button4", "Button8", "renzoku"})
    if (n == r) return true;
  return n.size() >= 5 && n.compare(0, 4, "Edit") == 0 && n.find_first_not_of("0123456789", 4) == std::string::npos;
}

QWidget* window_named(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

bool set_if(QAction* a, const QString& t) {
  if (a->text() == t) return false;
  a->setText(t);
  return true;
}

}  // namespace

MainPanels::MainPanels(Session& s, QMainWindow& form, QWidget& toolbar)
    : QObject(&form), s_(s), form_(form), toolbar_(toolbar) {
  client_ = new QWidget(&form);
  client_->setObjectName(QStringLiteral("client"));
  form.setCentralWidget(client_);
  // The window's own status bar stays hidden (StatusBar1 is the client's):
  // hidden before the first show, it never takes a strip of the client the
  // layout has placed its bottom panels on.
  form.statusBar()->hide();
  toolbar.setParent(client_);
  toolbar.setObjectName(QStringLiteral("ToolBar1"));
  toolbar.show();
  for (const Control& c : kControls) make(c.type, c.name, *c.parent ? find(c.parent) : client_);
  for (const Control& c : kControls) {
    const QString cap = QString::fromUtf16(c.caption);
    if (cap.isEmpty()) continue;
    if (auto* b = qobject_cast<QPushButton*>(own_[c.name])) b->setText(cap);
    if (auto* l = qobject_cast<QLabel*>(own_[c.name])) l->setText(cap);
  }
  // The handlers of these buttons and boxes are the main window's table's.
  auto* themes = static_cast<QComboBox*>(own_["ComboBox4"].data());
  for (int t = 0; t <= 14; ++t) themes->addItem(view::to_qstring(app::theme_name(t, false)));
  auto* equation = static_cast<QComboBox*>(own_["Combo_static"].data());
  for (const char* t : {"ITERATIVE SCALING", "ITERATIVE CHOLESKY", "SPOOLES", "PARDISO", "PASTIX", "", "*Auto*"})
    equation->addItem(QString::fromLatin1(t));
  auto* combo_me = static_cast<QComboBox*>(own_["combo_me"].data());
  for (const char* t : {"面", "要素", "*"}) combo_me->addItem(view::to_qstring(t));
  // The digit panel: a click on its boxes checks them, the caption applies them.
  auto* shou = static_cast<QComboBox*>(own_["combo_shou"].data());
  for (const char16_t* t : {u"指数表示部", u"小数表示部"}) shou->addItem(QString::fromUtf16(t));
  // The view registration buttons, three rows of two in their frame on t_Panel.
  QWidget* frame = make("frame", "zah_set_Pa2", own_["t_Panel"]);
  frame->setGeometry(4, 2, 142, 58);
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "tr" + std::to_string(k);
    QWidget* b = make("button", name.c_str(), frame);
    b->setGeometry(2 + 69 * ((k - 1) % 2), 1 + 19 * ((k - 1) / 2), 68, 18);
  }
  // Below the frame: save the registered views, close the panel. Each button
  // stands on its own captioned panel (Panel50 coloured by the theme), whose
  // rim shows around it.
  for (const auto& [holder, name, caption, x] : {std::tuple{"Panel50", "zah_set_hozon", u"保存", 3},
                                                 std::tuple{"Panel53", "zah_set_end", u"終　了", 75}}) {
    auto* under = static_cast<QLabel*>(make("label", holder, own_["t_Panel"]));
    under->setFrameShape(QFrame::Panel);
    under->setFrameShadow(QFrame::Raised);
    under->setAlignment(Qt::AlignCenter);
    under->setText(QString::fromUtf16(caption));
    under->setGeometry(x, 60, 72, 19);
    auto* b = static_cast<QPushButton*>(make("button", name, under));
    b->setGeometry(1, 1, 70, 17);
    b->setText(QString::fromUtf16(caption));
  }
  // The priority-script notice, centred on the window by the start-up run;
  // its box holds the main window's size text.
  static_cast<QLineEdit*>(make("edit", "Edit32", make("frame", "yusen_panel", client_)))->setReadOnly(true);
  // The thirty start-up buttons; a single click runs the slot.
  for (int n = 1; n <= 30; ++n) {
    const std::string name = "e_mac_" + std::to_string(n);
    make("button", name.c_str(), own_["Macro_Panel"])->setProperty("kv_own_layout", true);  // placed by sync_launch_buttons
  }
  // The repeated run's progress: a row of pattern numbers, then one bar and
  // one marker per pattern.
  QWidget* kpanel2 = make("frame", "kpanel2", own_["kpanel"]);
  kpanel2->setProperty("kv_own_layout", true);
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    auto* number = static_cast<QLabel*>(make("label", ("ptt_" + n).c_str(), kpanel2));
    number->setText(QString::fromStdString(n));
    number->setAlignment(Qt::AlignCenter);
    auto* marker = make("label", ("kr_" + n).c_str(), kpanel2);
    auto* b = static_cast<QProgressBar*>(make("progress", ("ptBar" + n).c_str(), kpanel2));
    for (QWidget* w : {static_cast<QWidget*>(number), marker, static_cast<QWidget*>(b)})
      w->setProperty("kv_own_layout", true);  // placed by sync_repeat_bars
    b->setTextVisible(false);
  }
  for (std::string& name : SizePanel::control_names()) not_made.insert(std::move(name));
  for (std::string& name : TextPanel::control_names()) not_made.insert(std::move(name));
  panels_after_ = last_in_tab_order(form_);
  QWidget* bar1 = own_["StatusBar1"];
  status0_ = new QLabel(bar1);
  status0_->setObjectName(QStringLiteral("StatusBar1_panel0"));
  status1_ = new QLabel(bar1);
  status1_->setObjectName(QStringLiteral("StatusBar1_panel1"));
  status2_ = new QLabel(bar1);
  status2_->setObjectName(QStringLiteral("StatusBar1_panel2"));
  make_strip();
  QWidget* bar3 = own_["StatusBar3"];
  status3_0_ = new QLabel(bar3);
  status3_0_->setObjectName(QStringLiteral("StatusBar3_panel0"));
  status3_1_ = new QLabel(bar3);
  status3_1_->setObjectName(QStringLiteral("StatusBar3_panel1"));
  for (QLabel* l : {status3_0_, status3_1_}) {
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
  }
  step_box_ = new StepBox(s_, *own_["KI_panel_2"]);
  build_display_panels();
  build_side_panels();
  connect(step_box_, &StepBox::changed, this, [this] { form_.update(); });
}

std::vector<QWidget*> MainPanels::focus_controls(QWidget& panel) {
  std::vector<QWidget*> own;
  QWidget* window = panel.window();
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus && panel.isAncestorOf(w)) own.push_back(w);
  return own;
}

void MainPanels::to_tab_place(QWidget& panel, QWidget* after) {
  if (!after) return;
  for (QWidget* w : focus_controls(panel)) {
    QWidget::setTabOrder(after, w);
    after = w;
  }
}

QWidget* MainPanels::last_in_tab_order(QWidget& window) {
  for (QWidget* w = window.previousInFocusChain(); w && w != &window; w = w->previousInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus) return w;
  return nullptr;
}

void MainPanels::panel_made_later(QWidget& panel, const std::vector<std::string>& names) {
  for (const std::string& name : names) not_made.erase(name);
  const int changed = changed_;
  // Placed as sync_places placed it: its owner shows it.
  for (const std::string& name : names)
    if (const auto p = s_.win.form.places.find(name); p != s_.win.form.places.end() && !is_row_control(name))
      if (QWidget* w = find(name); w && !w->property("kv_own_layout").toBool()) {
        const QRect r(p->second.left, p->second.top, p->second.width, p->second.height);
        if (w->geometry() != r) w->setGeometry(r);
        if (shown_by_state(*w) && w->isHidden() == p->second.visible) w->setVisible(p->second.visible);
      }
  sync_texts(&names);
  sync_font_sizes(&names);
  if (panel_made) panel_made(panel);
  changed_ = changed;
}

SizePanel& MainPanels::size_panel() {
  if (size_panel_) return *size_panel_;
  size_panel_ = new SizePanel(s_, client_);
  // The start made it right after the text panel.
  QWidget* after = panels_after_;
  if (text_panel_)
    if (const std::vector<QWidget*> text = focus_controls(*text_panel_); !text.empty()) after = text.back();
  to_tab_place(*size_panel_, after);
  size_panel_->changed = [this] { sync(); };
  for (const std::string& name : SizePanel::control_names()) not_made.erase(name);
  // Laid out at its place, as the layout keeps it, before its captions are
  // fitted to their room; twice, as the start's syncs gave it all: its own
  // refresh sets captions the English texts then replace, and it measures
  // itself at each.
  auto lay_out = [this] {
    const app::Place& p = app::place(s_, app::Ctl::Set_Whole_Style);
    size_panel_->setGeometry(p.left, p.top, p.width, p.height);
    // (Hidden, it has no resize event to lay it out by.)
    if (QLayout* l = size_panel_->layout()) {
      l->invalidate();
      l->activate();
    }
  };
  for (int pass = 0; pass < 2; ++pass) {
    lay_out();
    if (panel_made) panel_made(*size_panel_);
    size_panel_->sync();
  }
  lay_out();
  return *size_panel_;
}

TextPanel& MainPanels::text_panel() {
  if (text_panel_) return *text_panel_;
  text_panel_ = new TextPanel(s_, client_);
  to_tab_place(*text_panel_, panels_after_);
  // What the syncs gave it while hidden, had it been made at the start;
  // twice, as its own refresh sets captions the English texts then replace.
  const std::vector<std::string> names = TextPanel::control_names();
  for (int pass = 0; pass < 2; ++pass) {
    panel_made_later(*text_panel_, names);
    text_panel_->sync();
  }
  return *text_panel_;
}

QWidget* MainPanels::make(const char* type, const char* name, QWidget* parent) {
  const std::string t = type;
  QWidget* w = nullptr;
  if (t == "button") w = new QPushButton(parent);
  else if (t == "combo") w = new QComboBox(parent);
  else if (t == "edit") w = new QLineEdit(parent);
  else if (t == "label") w = new QLabel(parent);
  else if (t == "progress") w = new QProgressBar(parent);
  else {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Raised);
    w = f;
  }
  w->setObjectName(QString::fromLatin1(name));
  own_[name] = w;
  return w;
}

QWidget* MainPanels::find(const std::string& name) {
  if (name == "ToolBar1") return &toolbar_;
  auto it = own_.find(name);
  if (it != own_.end() && it->second) return it->second;
  // "Window.control" names a control its own window places; no control of
  // this window is named with a dot.
  if (name.find('.') != std::string::npos || not_made.count(name)) return nullptr;
  // Every sync asks for all of them by name.
  return kept_child(form_, found_, name);
}

QObject* MainPanels::control_of(app::Ctl c) {
  const std::string name(app::name_of(c));
  const auto dot = name.find('.');
  QWidget* in = &form_;
  QString child = QString::fromStdString(name);
  if (dot != std::string::npos) {
    const QString window = QString::fromStdString(name.substr(0, dot));
    in = window_named(window);
    if (!in && make_window) in = make_window(window);
    if (!in) return nullptr;
    child = QString::fromStdString(name.substr(dot + 1));
  } else if (QWidget* w = window_named(child)) {
    return w;
  } else if (QWidget* w = make_window ? make_window(child) : nullptr) {
    return w;
  } else if (QWidget* w = find(name)) {
    return w;
  }
  if (auto* a = in->findChild<QAction*>(child)) return a;
  if (auto* m = in->findChild<QMenu*>(child)) return m;
  if (QWidget* w = in->findChild<QWidget*>(child)) return w;
  if (in != &form_ || !make_panels) return nullptr;
  make_panels();
  return find(name);
}

void MainPanels::resized() {
  app::MainForm& f = s_.win.form;
  const QRect outer = form_.frameGeometry();
  f.width = outer.width();
  f.height = outer.height();
  f.client_width = client_->width();
  f.client_height = client_->height();
  f.client_top = client_->mapTo(&form_, QPoint(0, 0)).y();
  // The size guard: minimum sizes, or the fixed size of the size box.
  int nw = f.width, nh = f.height;
  app::FormCanResize(s_, nw, nh);
  if ((nw != f.width || nh != f.height) && !guarding_) {
    guarding_ = true;
    form_.resize(form_.width() + nw - f.width, form_.height() + nh - f.height);
    guarding_ = false;
    return;  // the resize comes back here with the corrected size
  }
  take_other_places();
  app::FormResize(s_);
  sync();
  // Start-up buttons of another width: their captions fitted again.
  if (QWidget* panel = own_["Macro_Panel"]) fit_captions(*panel);
}

// Panels other parts own keep the place and visibility those parts gave
// them, except where the layout moves them. A control whose showing the
// state decides keeps the state's: its widget may not have caught up yet.
void MainPanels::take_other_places() {
  for (auto& [name, p] : s_.win.form.places)
    if (!own_.count(name))
      if (QWidget* w = find(name)) {
        const QRect g = w->geometry();
        p = app::Place{g.left(), g.top(), g.width(), g.height(), shown_by_state(*w) ? p.visible : !w->isHidden()};
      }
  // The text panel not made reads back as a hidden one would: its controls
  // at their places, its save button shown only where the state lets it.
  if (!text_panel_) {
    app::place(s_, app::Ctl::e_panel).visible = false;
    app::Place& save = app::place(s_, app::Ctl::BitBtn8);
    save.visible = save.visible && s_.win.display_save_shown;
  }
}

void MainPanels::column_changed() {
  if (s_.win.form.client_width <= 0) return;
  take_other_places();
  app::Panel_56_set(s_);
  sync();
}

void MainPanels::sync() {
  ++depth_;
  sync_panels();
  if (--depth_ == 0 && showing_ == 0 && settled) settled();
}

void MainPanels::sync_panels() {
  changed_ = 0;
  // The size and style panel and the text panel the state shows are made
  // first, to be placed below.
  if (!size_panel_ && app::place(s_, app::Ctl::Set_Whole_Style).visible) size_panel();
  if (!text_panel_ && app::place(s_, app::Ctl::e_panel).visible) text_panel();
  // The parameter row laid out again when its titles or values need other widths.
  if (static_cast<params::ui::ParamRowWidget&>(toolbar_).measure()) params::edit_button_location(s_);
  // The right-hand column laid out again when the step box needs another width.
  if (step_box_->measure() && s_.win.form.client_width > 0) app::FormResize(s_);
  sync_error_box();
  sync_input_file_box();
  place_side_panels();
  fit_launch_captions();
  sync_priority_notice();
  sync_places();
  sync_strip();
  sync_texts();
  sync_switches();
  if (!form_.statusBar()->isHidden()) form_.statusBar()->hide();
  app::MainForm& f = s_.win.form;
  const QString t0 = view::to_qstring(s_.status.status_bar1_panel0.empty() ? s_.app.shell.size_status
                                                                          : s_.status.status_bar1_panel0);
  if (status0_->text() != t0) status0_->setText(t0);
  const QString t1 = view::to_qstring(f.status_text1);
  if (status1_->text() != t1) status1_->setText(t1);
  // The panels stand inside the bar's frame: drawn over it, the frame's
  // lines would show through their ground.
  const QRect in = static_cast<QFrame*>(own_["StatusBar1"].data())->contentsRect();
  const int h = in.height();
  // The width a panel's line needs.
  auto need = [](const QLabel* l, const QString& t) {
    return t.isEmpty() ? 0 : l->fontMetrics().horizontalAdvance(t) + 2 * l->margin() + 4;
  };
  // The first panel is at least as wide as its line.
  const int w0 = std::max(f.status_width0, need(status0_, t0));
  status0_->setGeometry(2, in.top(), w0, h);
  // The second panel ends with the bar in a narrow window, and there gives
  // the third what its own line leaves spare.
  const int bar_w = in.right() + 1;
  const QString t2 = view::to_qstring(f.status_text2);
  if (status2_->text() != t2) status2_->setText(t2);
  const int left1 = 2 + w0 + 2;
  const int w1 = std::clamp(std::max(need(status1_, t1), bar_w - left1 - 2 - need(status2_, t2)), 0,
                            std::min(f.status_width1, std::max(bar_w - left1, 0)));
  status1_->setGeometry(left1, in.top(), w1, h);
  const int left2 = left1 + w1 + 2;
  status2_->setGeometry(left2, in.top(), std::max(bar_w - left2, 0), h);
  const QString t30 = view::to_qstring(s_.status.status_bar3_panel0), t31 = view::to_qstring(s_.status.status_bar3_panel1);
  if (status3_0_->text() != t30) status3_0_->setText(t30);
  if (status3_1_->text() != t31) status3_1_->setText(t31);
  const int h3 = app::place(s_, app::Ctl::StatusBar3).height;
  const int w30 = s_.status.status_bar3_panel0_width;
  status3_0_->setGeometry(0, 0, w30, h3);
  status3_1_->setGeometry(w30 + 2, 0, std::max(app::place(s_, app::Ctl::StatusBar3).width - w30 - 2, 0), h3);
  step_box_->sync();
  sync_display_panels();
  sync_side_panels();
  sync_font_sizes();
  sync_face_sets();
  sync_digits();
  sync_registration();
  // The filter-bar column menu marks the count the bar shows.
  const int columns = app::panel_set_num(s_);
  for (int k = 1; k <= 6; ++k)
    if (QAction* a = form_.menuBar()->findChild<QAction*>(k == 6 ? QStringLiteral("pane_6") : QStringLiteral("Pane_%1").arg(k))) {
      a->setCheckable(true);
      if (a->isChecked() != (k == columns)) a->setChecked(k == columns);
    }
  sync_launch_buttons();
  sync_repeat_bars();
  if (text_panel_) text_panel_->sync();
  if (size_panel_) {
    size_panel_->sync();
    // Grown by what it shows now: at its place's new size at once.
    const app::Place& p = app::place(s_, app::Ctl::Set_Whole_Style);
    if (const QRect r(p.left, p.top, p.width, p.height); size_panel_->geometry() != r) size_panel_->setGeometry(r);
  }
  static_cast<params::ui::ParamRowWidget&>(toolbar_).refresh();
  // The size settings panel widens and heightens the window it opens on;
  // last, the widgets showing their places: the resize reads the places of
  // panels others own back from them.
  if (app::place(s_, app::Ctl::Set_Whole_Style).visible && !guarding_) {
    app::MainForm& g = s_.win.form;
    const auto [mw, mh] = app::min_window_size(s_);
    if (mw > g.width || mh > g.height) {
      guarding_ = true;
      form_.resize(form_.width() + std::max(mw - g.width, 0), form_.height() + std::max(mh - g.height, 0));
      guarding_ = false;
    }
  }
  if (after_sync) after_sync();
}

void MainPanels::sync_font_sizes(const std::vector<std::string>* only) {
  for (const auto& [name, size] : s_.win.form.font_size) {
    if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
    if (QWidget* w = find(name); w && w->font().pointSize() != size) {
      QFont font = w->font();
      font.setPointSize(size);
      w->setFont(font);
    }
  }
}

void MainPanels::sync_input_file_box() {
  const script::ScriptState& st = s_.script;
  app::Place& p = app::place(s_, app::Ctl::Edit_input_file);
  if (p.visible != st.input_file_shown) {
    p.visible = st.input_file_shown;
    app::macro_panel_hyouji(s_);  // the message line moves up over it
  }
  auto* box = static_cast<QLineEdit*>(own_["Edit_input_file"].data());
  box->setReadOnly(true);
  const QString text = view::to_qstring(st.input_file_text);
  if (box->text() != text) {
    box->setText(text);
    box->setCursorPosition(0);
  }
  // Black once picked; green or blue while the run reads a path it found.
  static constexpr const char* kFont[] = {"black", "green", "blue"};
  const QString css = QStringLiteral("QLineEdit#Edit_input_file{color:%1;}").arg(QLatin1String(kFont[std::clamp(st.input_file_font, 0, 2)]));
  set_sheet(box, css);
}

void MainPanels::sync_error_box() {
  // Shown when a message or a check shows it; panels that hide it keep it
  // hidden until the next one.
  if (s_.status.error_box_shown != error_shown_) {
    error_shown_ = s_.status.error_box_shown;
    app::Place& p = app::place(s_, app::Ctl::Edit11);
    p.visible = error_shown_;
    // Its designed place lies below the foot of a main window a small
    // screen keeps short: it stands where the re-layout puts it, over the
    // run slots' toggle.
    if (p.visible && p.top + p.height > form_.centralWidget()->height()) app::macro_panel_hyouji(s_);
  }
  auto* box = static_cast<QLineEdit*>(own_["Edit11"].data());
  box->setReadOnly(true);
  // Named like the parameter row's boxes, so placed here.
  const app::Place& p = app::place(s_, app::Ctl::Edit11);
  if (box->geometry() != QRect(p.left, p.top, p.width, p.height)) box->setGeometry(p.left, p.top, p.width, p.height);
  if (box->isHidden() == p.visible) {
    box->setVisible(p.visible);
    // In front of the volume panel, which a short window brings up beside
    // the run slots' toggle: the whole notice shows and takes its click.
    if (p.visible) box->raise();
  }
  const QString text = view::to_qstring(s_.status.error_box_text);
  if (box->text() != text) {
    box->setText(text);
    box->setCursorPosition(0);
  }
  const commands::ErrorBoxTint& tint = s_.part<commands::ErrorBoxTint>();
  int c = -1;
  if (tint.colour >= 0 && tint.text == s_.status.error_box_text) c = tint.colour;
  else if (s_.status.error_box_yellow) c = 0x00FFFF;
  const QString css = c < 0 ? QString()
                            : QStringLiteral("QLineEdit#Edit11{background:rgb(%1,%2,%3);}")
                                  .arg(c & 0xFF)
                                  .arg((c >> 8) & 0xFF)
                                  .arg((c >> 16) & 0xFF);
  set_sheet(box, css);
}

void MainPanels::sync_repeat_bars() {
  const params::RepeatState& rs = s_.part<params::RepeatState>();
  const app::Place& p = app::place(s_, app::Ctl::kpanel);
  QWidget* kpanel2 = own_["kpanel2"];
  const QRect inner(2, 2, std::max(p.width - 4, 8), std::max(p.height - 4, 8));
  if (kpanel2->geometry() != inner) kpanel2->setGeometry(inner);
  // Numbers 18 wide in a row from x = 2; the markers right of the last
  // number up to the panel's edge less twice that margin; the bars from the
  // first number to the markers.
  constexpr int kLeft = 2, kCell = 18;
  const int number_height = std::max(8, inner.height() / 3);
  const int kr_left = kLeft + 5 * kCell;
  const int kr_width = std::max(inner.width() - 2 * kLeft - kr_left, 2);
  const int h = std::max(3, (inner.height() - number_height - 2) / 5);
  const int theme = app::palette_theme(s_);
  const int chosen = s_.params.window.pattern;
  for (int k = 1; k <= 5; ++k) {
    const std::string n = std::to_string(k);
    auto* number = static_cast<QLabel*>(own_["ptt_" + n].data());
    const QRect ng(kLeft + (k - 1) * kCell, 1, kCell, number_height);
    if (number->geometry() != ng) number->setGeometry(ng);
    // The chosen pattern stands out in the theme's dark colour; the others
    // are grey on the panel.
    const int c = model::RColor_P(theme);
    const QString css = k == chosen ? QStringLiteral("QLabel{color:white;background:rgb(%1,%2,%3);}")
                                          .arg(c & 0xff).arg((c >> 8) & 0xff).arg((c >> 16) & 0xff)
                                    : QStringLiteral("QLabel{color:rgb(128,128,128);}");
    set_sheet(number, css);
    const int top = number_height + 2 + (k - 1) * h;
    QWidget* marker = own_["kr_" + n];
    const QRect mg(kr_left, top, kr_width, h - 1);
    if (marker->geometry() != mg) marker->setGeometry(mg);
    // An apply turns the markers' text grey on the panel's colour.
    QPalette mp = marker->palette();
    const QColor text = rs.markers_grey ? QColor(128, 128, 128) : QColor(Qt::black);
    if (mp.color(QPalette::WindowText) != text) {
      mp.setColor(QPalette::WindowText, text);
      marker->setPalette(mp);
    }
    auto* b = static_cast<QProgressBar*>(own_["ptBar" + n].data());
    const params::PatternBar& bar = rs.bars[static_cast<std::size_t>(k)];
    const QRect g(kLeft, top, kr_left - kLeft, h - 1);
    if (b->geometry() != g) b->setGeometry(g);
    if (b->isHidden() == bar.shown) b->setVisible(bar.shown);
    if (b->maximum() != bar.max) b->setMaximum(std::max(bar.max, 1));
    if (b->value() != bar.position) b->setValue(std::clamp(bar.position, 0, std::max(bar.max, 1)));
  }
}

void MainPanels::fit_launch_captions() {
  // The width the widest start-up caption needs at 8 points, with the
  // button's own margins: narrower buttons would cut it.
  int need = 0;
  const app::MainForm& f = s_.win.form;
  for (int n = 1; n <= 30; ++n) {
    const std::string name = "e_mac_" + std::to_string(n);
    auto* b = qobject_cast<QPushButton*>(own_[name].data());
    const auto t = f.texts.find(name);
    if (!b || t == f.texts.end() || !t->second.caption || t->second.caption->empty()) continue;
    QString text = view::to_qstring(*t->second.caption);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QStringLiteral("\x01"), QStringLiteral("&"));
    QFont small = b->font();
    if (small.pointSizeF() > 0) small.setPointSizeF(8);
    else small.setPixelSize(11);
    // The style's margins around a button's caption, whatever its width now.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = QRect(0, 0, 200, 20);
    const int chrome = std::max(200 - b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width(), 8);
    need = std::max(need, QFontMetrics(small).horizontalAdvance(text) + chrome);
  }
  app::LaunchPanel& lp = s_.part<app::LaunchPanel>();
  if (need == lp.least_width) return;
  lp.least_width = need;
  if (!app::place(s_, app::Ctl::Macro_Panel).visible || s_.win.form.client_width <= 0) return;
  app::FormResize(s_);
}

void MainPanels::sync_launch_buttons() {
  const auto& scripts = s_.app.settings.kidou_script;
  const app::LaunchPanel& lp = s_.part<app::LaunchPanel>();
  const app::MainForm& f = s_.win.form;
  auto css_rgb = [](int c) { return QStringLiteral("rgb(%1,%2,%3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); };
  if (QWidget* panel = own_["Macro_Panel"]; panel && lp.painted) {
    const QString css = QStringLiteral("QFrame#Macro_Panel{background:%1;}").arg(css_rgb(lp.panel_colour));
    set_sheet(panel, css);
  }
  for (int n = 1; n <= 30; ++n) {
    const auto un = static_cast<std::size_t>(n);
    const std::string name = "e_mac_" + std::to_string(n);
    auto* b = static_cast<QPushButton*>(own_[name].data());
    // The layouts of the start-up panel place the buttons; until the first
    // one runs they share the panel in three rows of ten.
    auto it = f.places.find(name);
    const app::Place& mp = app::place(s_, app::Ctl::Macro_Panel);
    const app::Place p = it != f.places.end()
                             ? it->second
                             : app::Place{1 + ((n - 1) % 10) * std::max(10, (mp.width - 2) / 10),
                                          1 + ((n - 1) / 10) * std::max(6, (mp.height - 2) / 3),
                                          std::max(10, (mp.width - 2) / 10), std::max(6, (mp.height - 2) / 3), true};
    const QRect g(p.left, p.top, p.width, p.height);
    if (b->geometry() != g) b->setGeometry(g);
    if (b->isHidden() == p.visible) b->setVisible(p.visible);
    auto t = f.texts.find(name);
    const QString text = t != f.texts.end() && t->second.caption ? view::to_qstring(*t->second.caption) : QString();
    if (b->text() != text) b->setText(text);
    const QString tip = view::to_qstring(platform::shown_if_path(scripts[un], s_.app.drive_root));
    if (b->toolTip() != tip) b->setToolTip(tip);
    if (b->isEnabled() == scripts[un].empty()) b->setEnabled(!scripts[un].empty());  // a free slot has nothing to run
    if (b->property("yellow").toBool() || !lp.painted) continue;
    // A lowered outer bevel marks the slot of the model's script.
    const int bevel = lp.bevel_width[un];
    const QString css = QStringLiteral("QPushButton{background:%1;color:%2;border:%3px %4 gray;}")
                            .arg(css_rgb(lp.colour[un]), css_rgb(f.e_mac_font[un]))
                            .arg(bevel)
                            .arg(lp.lowered[un] ? QStringLiteral("inset") : QStringLiteral("outset"));
    set_sheet(b, css);
  }
}

void MainPanels::mark_launch_button(int n, bool yellow) {
  QWidget* b = own_["e_mac_" + std::to_string(n)];
  if (!b) return;
  b->setProperty("yellow", yellow);
  b->setStyleSheet(yellow ? QStringLiteral("QPushButton{background:yellow;}") : QString());
  if (!yellow) sync_launch_buttons();
  b->repaint();
}

void MainPanels::slide_step() {
  QWidget* w = own_["Macro_Panel"];
  const app::Place& p = app::place(s_, app::Ctl::Macro_Panel);
  const QRect before = w->isVisible() ? w->geometry() : QRect();
  w->setGeometry(p.left, p.top, p.width, p.height);
  if (w->isHidden() == p.visible) w->setVisible(p.visible);
  // Drawn now; events wait until the slide is over.
  client_->repaint(before.united(w->geometry()));
  std::this_thread::sleep_for(std::chrono::milliseconds(app::kSlideStepMs));
}

void MainPanels::sync_digits() {
  auto* panel = static_cast<QFrame*>(own_["PaneL_KetaD"].data());
  const app::MainForm& f = s_.win.form;
  panel->setFrameShadow(f.keta_raised ? QFrame::Raised : QFrame::Sunken);
  panel->setLineWidth(f.keta_raised ? 2 : 1);
  const QString css = f.keta_colour < 0 ? QString()
                                         : QStringLiteral("QFrame#PaneL_KetaD{background:rgb(%1,%2,%3);}")
                                               .arg(f.keta_colour & 0xFF)
                                               .arg((f.keta_colour >> 8) & 0xFF)
                                               .arg((f.keta_colour >> 16) & 0xFF);
  set_sheet(panel, css);
  for (const auto& [name, text] : {std::pair{"Edit2D", &s_.contour.edit2d}, std::pair{"Edit3D", &s_.contour.edit3d}}) {
    auto* e = static_cast<QLineEdit*>(own_[name].data());
    if (e->text() != view::to_qstring(*text)) e->setText(view::to_qstring(*text));
  }
  auto* shou = static_cast<QComboBox*>(own_["combo_shou"].data());
  if (shou->currentIndex() != s_.contour.combo_shou) shou->setCurrentIndex(s_.contour.combo_shou);
}

void MainPanels::sync_registration() {
  const ViewPanelWindow& p = s_.view_panel.panel;
  // Its place follows it, so the layout neither hides it again nor draws under it.
  app::place(s_, app::Ctl::t_Panel).visible = p.t_panel_shown;
  if (QWidget* t = own_["t_Panel"]; t && t->isHidden() == p.t_panel_shown) {
    t->setVisible(p.t_panel_shown);
    // Opened by the user: in front of the volume panel, which a short
    // window brings up onto its buttons.
    if (p.t_panel_shown) t->raise();
  }
  for (int k = 1; k <= 6; ++k) {
    auto* b = static_cast<QPushButton*>(own_["tr" + std::to_string(k)].data());
    const auto uk = static_cast<std::size_t>(k);
    const std::string& cap = p.reg_caption[uk];
    const QString text = cap.empty() ? QStringLiteral("登録%1").arg(k) : view::to_qstring(cap);
    if (b->text() != text) b->setText(text);
    if (b->isHidden() == p.tr_shown) b->setVisible(p.tr_shown);
    const PanelLook& look = p.tr[uk];
    const QString css = QStringLiteral("background:rgb(%1,%2,%3);color:rgb(%4,%5,%6);")
                            .arg(look.color & 0xFF).arg((look.color >> 8) & 0xFF).arg((look.color >> 16) & 0xFF)
                            .arg(look.font & 0xFF).arg((look.font >> 8) & 0xFF).arg((look.font >> 16) & 0xFF);
    set_sheet(b, css);
  }
  auto* save = static_cast<QPushButton*>(own_["zah_set_hozon"].data());
  if (save->isEnabled() != p.hozon_enabled) save->setEnabled(p.hozon_enabled);
  // Lowered once the views are saved; grey text where the end of the program saves them.
  const QString save_css = QStringLiteral("QPushButton#zah_set_hozon{%1%2}")
                               .arg(p.hozon_grey ? QStringLiteral("color:rgb(150,150,150);") : QString())
                               .arg(p.hozon_lowered ? QStringLiteral("border-style:inset;border-width:2px;") : QString());
  set_sheet(save, save_css);
}

void MainPanels::sync_priority_notice() {
  app::place(s_, app::Ctl::yusen_panel).visible = s_.win.yusen_panel_shown;
  // The size text in the colours its reading gave it: blue a fixed size,
  // red a size asked for with "*", silver once a script set the size.
  auto* box = static_cast<QLineEdit*>(own_["Edit32"].data());
  const help::InfoWindow& info = s_.info;
  const QString text = view::to_qstring(info.edit32);
  if (box->text() != text) box->setText(text);
  QColor back(255, 255, 255), font(0, 0, 0);
  if (info.edit32_silver) back = QColor(192, 192, 192);
  else if (info.edit32_look == help::BoxLook::Blue) back = QColor(220, 255, 255), font = QColor(0, 0, 255);
  else if (info.edit32_look == help::BoxLook::Red) back = QColor(255, 220, 220), font = QColor(255, 0, 0);
  const QString css = QStringLiteral("QLineEdit#Edit32{background:%1;color:%2;}").arg(back.name(), font.name());
  set_sheet(box, css);
}

void MainPanels::sync_face_sets() {
  const model::ModelStore& m = s_.model;
  auto* sets = static_cast<QComboBox*>(own_["Combo_men"].data());
  QStringList names;
  for (int j = 1; j <= m.face_set_count && static_cast<std::size_t>(j) < m.faceset_name.size(); ++j)
    names << view::to_qstring(m.faceset_name[static_cast<std::size_t>(j)]);
  QStringList now;
  for (int i = 0; i < sets->count(); ++i) now << sets->itemText(i);
  if (now != names) {
    sets->clear();
    sets->addItems(names);
  }
  if (sets->currentIndex() != s_.view_panel.combo_men_index) sets->setCurrentIndex(s_.view_panel.combo_men_index);
  auto* equation = static_cast<QComboBox*>(own_["Combo_static"].data());
  if (equation->currentIndex() != s_.solver_pick.combo_static) equation->setCurrentIndex(s_.solver_pick.combo_static);
  auto* kind = static_cast<QComboBox*>(own_["combo_me"].data());
  if (kind->currentIndex() != s_.view_panel.display.colouring.combo_me) kind->setCurrentIndex(s_.view_panel.display.colouring.combo_me);
  // Resting: light panel, coloured caption; lowered: coloured panel, white caption.
  const auto look = [](QWidget* w, bool lowered, const char* light, const char* strong) {
    const QString css = lowered ? QStringLiteral("background:%1;color:white;").arg(QLatin1String(strong))
                                : QStringLiteral("background:%1;color:%2;").arg(QLatin1String(light), QLatin1String(strong));
    set_sheet(w, css);
  };
  look(own_["surface_blue"], s_.view_panel.surface_blue_lowered, "rgb(210,210,255)", "blue");
  look(own_["surface_red"], s_.view_panel.surface_red_lowered, "rgb(255,210,210)", "red");
}


void MainPanels::make_strip() {
  strip_side_ = make("frame", "nryk_hyojyo", client_);
  strip_ = make("frame", "Edit_box", client_);
  own_.erase("nryk_hyojyo");  // shown with the strip, not by their places
  own_.erase("Edit_box");
  auto* clear = static_cast<QLabel*>(make("label", "Panel55", strip_));
  clear->setAlignment(Qt::AlignCenter);
  strip_min_ = static_cast<QLineEdit*>(make("edit", "Edit_min_D", strip_));
  strip_max_ = static_cast<QLineEdit*>(make("edit", "edit_max_d", strip_));
  strip_mid_ = static_cast<QLineEdit*>(make("edit", "Edit_mid_d", strip_));
  strip_set_ = static_cast<QPushButton*>(make("button", "f4_edit_set", strip_));
  strip_set_->setText(QString::fromUtf16(u"設定"));
  connect_rows(*strip_, strip_handler_rows(), *this);
  for (QWidget* w : {strip_side_, strip_, static_cast<QWidget*>(clear), static_cast<QWidget*>(strip_min_),
                     static_cast<QWidget*>(strip_max_), static_cast<QWidget*>(strip_mid_), static_cast<QWidget*>(strip_set_)})
    own_.erase(w->objectName().toStdString());
  strip_->hide();
  strip_side_->hide();
}

std::span<const HandlerRow<MainPanels, app::Ctl>> MainPanels::strip_handler_rows() {
  using C = app::Ctl;
  using P = MainPanels;
  // A typed text is kept until "設定" writes it into the column.
  static constexpr auto typed = [](P& p, C c, const Fired& f) {
    selection::EditStrip& st = p.s_.bar.strip;
    (c == C::Edit_min_D ? st.min_text : c == C::edit_max_d ? st.max_text : st.mid_text) = view::from_qstring(f.text);
  };
  static constexpr HandlerRow<P, C> kRows[] = {
      {C::Edit_min_D, app::Event::Edit, typed},
      {C::edit_max_d, app::Event::Edit, typed},
      {C::Edit_mid_d, app::Event::Edit, typed},
      {C::f4_edit_set, app::Event::Click,
       [](P& p, C, const Fired&) {
         app::f4_edit_setClick(p.s_);
         p.sync();
       }},
  };
  static_assert(app::no_control_twice(kRows));
  return kRows;
}

void MainPanels::sync_strip() {
  const selection::EditStrip& st = s_.bar.strip;
  const auto colour = [](QWidget* w, int back, int font) {
    const QString css = QStringLiteral("background:rgb(%1,%2,%3);color:rgb(%4,%5,%6);")
                            .arg(back & 255).arg((back >> 8) & 255).arg((back >> 16) & 255)
                            .arg(font & 255).arg((font >> 8) & 255).arg((font >> 16) & 255);
    set_sheet(w, css);
  };
  const auto text = [](QLineEdit* e, const std::string& t) {
    const QString q = view::to_qstring(t);
    if (e->text() != q) e->setText(q);
  };
  if (auto* clear = strip_->findChild<QLabel*>(QStringLiteral("Panel55"))) {
    const QString caption = s_.app.eng_mode ? QStringLiteral("Delete") : QString::fromUtf16(u"消去");
    if (clear->text() != caption) clear->setText(caption);
  }
  text(strip_min_, st.min_text);
  text(strip_max_, st.max_text);
  text(strip_mid_, st.mid_text);
  strip_mid_->setVisible(st.mid_shown);
  colour(strip_, st.strip_color, 0);
  colour(strip_side_, st.side_color, 0);
  for (QLineEdit* e : {strip_min_, strip_mid_}) colour(e, st.box_color, 0);
  colour(strip_max_, st.box_color, st.max_font);
  colour(strip_set_, st.set_pressed ? 0x370000 : st.box_color, st.set_pressed ? 0xFFFFFF : 0);
  strip_->setToolTip(view::to_qstring(st.caption));
  if (strip_->isHidden() == st.shown) {
    strip_->setVisible(st.shown);
    strip_side_->setVisible(st.shown);
    if (st.shown) {
      strip_side_->raise();
      strip_->raise();
    }
  }
}

void MainPanels::sync_places() {
  app::MainForm& f = s_.win.form;
  // The digit panel widens to the left until its list box shows the longer
  // choice of either language whole ("Num. of Decimal").
  if (auto* shou = static_cast<QComboBox*>(own_["combo_shou"].data())) {
    app::Place& box = app::place(s_, app::Ctl::combo_shou);
    const int more = combo_width_for_choices(*shou) - box.width;
    if (more > 0) {
      box.width += more;
      app::Place& panel = app::place(s_, app::Ctl::PaneL_KetaD);
      panel.width += more;
      panel.left -= more;
      app::place(s_, app::Ctl::Label6).width += more;
    }
  }
  app::place(s_, app::Ctl::StatusBar3).visible = f.statusbar3_shown;
  app::place(s_, app::Ctl::StatusBar1).top = f.client_height - app::place(s_, app::Ctl::StatusBar1).height;
  app::place(s_, app::Ctl::StatusBar1).width = f.client_width;
  app::place(s_, app::Ctl::StatusBar3).top = app::place(s_, app::Ctl::StatusBar1).top - app::place(s_, app::Ctl::StatusBar3).height;
  app::place(s_, app::Ctl::StatusBar3).width = f.client_width;
  auto put = [this](const std::string& name, const app::Place& p, bool own) {
    QWidget* w = find(name);
    if (!w || w->property("kv_own_layout").toBool()) return;  // its panel places it
    const QRect r(p.left, p.top, p.width, p.height);
    bool changed = false;
    if (w->geometry() != r) {
      w->setGeometry(r);
      changed = true;
    }
    if ((own || shown_by_state(*w)) && w->isHidden() == p.visible) {
      w->setVisible(p.visible);
      changed = true;
    }
    changed_ += changed ? 1 : 0;
  };
  for (const auto& [name, p] : f.places)
    if (!is_row_control(name)) put(name, p, own_.count(name) > 0 && name != "Teisi");
  for (const char* n : kRowExtras) put(n, app::place_named(s_, n), n != std::string("ProgressBar1"));
  if (QWidget* w = find("Teisi")) {
    // The showcase run places it below the toolbar, over the view.
    QWidget* on = w->y() >= toolbar_.height() ? client_ : &toolbar_;
    if (w->parentWidget() != on) {
      const QRect r = w->geometry();
      w->setParent(on);
      w->setGeometry(r);
    }
    if (on == client_) w->raise();
    if (w->isHidden() == s_.status.stop_button_shown) w->setVisible(s_.status.stop_button_shown);
  }
  if (QWidget* w = find("ProgressBar1"); w && w->isHidden() == s_.status.progress_shown) w->setVisible(s_.status.progress_shown);
  // The solver panel, opened by the user, stands in front of the run slots
  // and the volume panel, which a short window brings up to it (the text and
  // size panels raise themselves as they show).
  if (QWidget* w = find("a_panel")) {
    if (w->isVisible() && !solver_fronted_) w->raise();
    solver_fronted_ = w->isVisible();
  }
}

void MainPanels::sync_texts(const std::vector<std::string>* only) {
  for (const auto& [name, t] : s_.win.form.texts) {
    if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
    const QString qn = QString::fromStdString(name);
    if (QAction* a = form_.menuBar()->findChild<QAction*>(qn)) {
      if (t.caption) changed_ += set_if(a, view::to_qstring(*t.caption));
      if (t.hidden) a->setVisible(false);
      continue;
    }
    QWidget* w = find(name);
    if (!w) continue;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (const auto& [k, item] : t.items)
        if (k < c->count() && c->itemText(k) != view::to_qstring(item)) c->setItemText(k, view::to_qstring(item));
      // A box whose own refresh shows its setting takes the language's choice
      // and text once, so the user's later choice stays shown.
      const bool once = keeps_items(*c);
      if (t.index >= 0 && t.index < c->count() && (!once || c->property("kv_set_index").toInt() != t.index + 1)) {
        if (c->currentIndex() != t.index) c->setCurrentIndex(t.index);
        c->setProperty("kv_set_index", t.index + 1);
      }
      if (t.caption && c->isEditable() && (!once || c->property("kv_set_text").toString() != view::to_qstring(*t.caption))) {
        c->setEditText(view::to_qstring(*t.caption));
        c->setProperty("kv_set_text", view::to_qstring(*t.caption));
      }
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      if (t.caption) g->setTitle(view::to_qstring(*t.caption));
      const auto radios = g->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      for (const auto& [k, item] : t.items)
        if (k < radios.size()) radios[k]->setText(view::to_qstring(item));
      if (t.index >= 0 && t.index < radios.size()) radios[t.index]->setChecked(true);
    } else if (t.caption) {
      const QString q = view::to_qstring(*t.caption);
      if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(q);
      else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(q);
      else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(q);
    }
    if (t.hidden) w->setVisible(false);
  }
}

void MainPanels::sync_switches() {
  const auto& sh = s_.app.shell;
  for (const auto& [name, sw] : s_.win.form.switches) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) {
      if (QAction* a = form_.menuBar()->findChild<QAction*>(QString::fromStdString(name))) {
        bool v = sw.visible;
        if (name == "Output" || name == "hyouji_k" || name == "Version_info" || name == "hyouji") v = v && sh.menus_ok;
        if (name == "hyouji") v = v && s_.win.hyouji_menu_shown;
        if (a->isVisible() != v) a->setVisible(v);
        if (a->isEnabled() != sw.enabled) a->setEnabled(sw.enabled);
        if (a->isCheckable() && a->isChecked() != sw.checked) a->setChecked(sw.checked);
        continue;
      }
      if (QWidget* w = window_named(QString::fromStdString(name))) {
        if (w->isEnabled() != sw.enabled) w->setEnabled(sw.enabled);
        continue;
      }
      if (QWidget* w = find(name); w && w->isEnabled() != sw.enabled) w->setEnabled(sw.enabled);
      continue;
    }
    QWidget* win = window_named(QString::fromStdString(name.substr(0, dot)));
    if (!win) continue;
    const QString child = QString::fromStdString(name.substr(dot + 1));
    QAction* a = win->findChild<QAction*>(child);
    // A menu is shown in its bar through its head; shown itself it would pop up loose.
    if (auto* m = a ? nullptr : win->findChild<QMenu*>(child)) a = m->menuAction();
    if (a) {
      a->setVisible(sw.visible);
      a->setEnabled(sw.enabled);
    } else if (QWidget* w = win->findChild<QWidget*>(child)) {
      if (w->isHidden() == sw.visible) w->setVisible(sw.visible);
      if (w->isEnabled() != sw.enabled) w->setEnabled(sw.enabled);
    }
  }
}

}  // namespace kv::ui
