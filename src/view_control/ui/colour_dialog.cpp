/*
 * Builds the colour dialog and links its controls to the colour operations in
 * view_control/colour_settings. A control's signal runs its handler row, the row calls an
 * operation that changes the session, and refresh then writes the session's state back into the
 * widgets. While refresh runs, refreshing_ is set so that the bars and number boxes ignore the
 * values it writes. The constructor must build the widgets and set their language before lay_out
 * measures the texts. The core can also call refresh itself, through the refresh_dialog hook that
 * the dialog installs for its lifetime.
 */
#include "view_control/ui/colour_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "common/view_panel_state.h"
#include "editor/layout.h"
#include "view_control/colour_handlers.h"
#include "view_control/colour_settings.h"
#include "main_window/launch_panel.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/combo_fit.h"
#include "main_window/ui/panel_button.h"
#include "shell/shell_state.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

constexpr std::size_t z(int i) { return static_cast<std::size_t>(i); }

struct SwatchCaption {
  const char16_t* ja;
  const char* en;
};
// Indexed by swatch number, with an empty entry at 0 so that 1 to 15 match swatches_ and the
// swatch numbers of the core.
const SwatchCaption kSwatchCaptions[16] = {
    {u"", ""},
    {u"シェル要素", "Shell_Surface"},
    {u"シェル要素の裏", "Shell_Hide"},
    {u"テキストボックス", "Text_Box"},
    {u"ソリッド要素", "solid"},
    {u"選択描画パネル", "Select_Panel"},
    {u"ポスト処理パネル", "Post_Panel"},
    {u"ボタン1", "View1"},
    {u"ボタン2", "View2"},
    {u"ボタン3", "View3"},
    {u"ボタン4", "View4"},
    {u"ボタン5", "View5"},
    {u"選択ボタンパネル", "Select_Panel"},
    {u"バッチ計算パネル", "Batch_Panel"},
    {u" 起動パネル", "View0"},
    {u"定型処理ボタン", "Prepost Panel"},
};

// The parent owns the bar, as Qt parents do, so nothing here deletes it. The same holds for the
// combo and label helpers below.
QScrollBar* bar(QWidget* parent, const char* name, int max) {
  auto* b = new QScrollBar(Qt::Horizontal, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setRange(0, max);
  return b;
}

QComboBox* combo(QWidget* parent, const char* name, std::initializer_list<const char16_t*> items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  for (const char16_t* i : items) c->addItem(QString::fromUtf16(i));
  return c;
}

QLabel* label(QWidget* parent, const char* name, const char16_t* text) {
  auto* l = new QLabel(QString::fromUtf16(text), parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

// Lets the brightness base follow the selected swatch from the start. The body touches only the
// session and no widget.
void TForm3::make_state(Session& s) { s.view_panel.colours.dialog.change = true; }

// The order matters: build creates what the later steps use, english_texts replaces captions, and
// lay_out measures the final captions against the size set by resize.
TForm3::TForm3(Session& session, QWidget* parent, bool made_later) : QWidget(parent, Qt::Tool), s_(session) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("カラー設定"));
  build();
  if (s_.app.eng_mode) english_texts();
  // Wide enough for every caption at 8 points in either language.
  resize(570, thema_panel_->geometry().bottom() + 3);
  // A dialog made later leaves the change flag as the session already has it.
  if (!made_later) make_state(s_);
  // The hook captures this dialog, so it must not outlive it; the destructor clears it.
  s_.view_panel.colours.refresh_dialog = [this] { refresh(); };
  lay_out();
}

// rgb_move and dialog_show test the hook before calling it, so an empty one simply skips the
// refresh.
TForm3::~TForm3() { s_.view_panel.colours.refresh_dialog = nullptr; }

// Creates the widgets under their object names. Some get their final place here; the swatches, the
// buttons, the brightness bar and the boxes of the start panel and axis rows get theirs in
// lay_out.
void TForm3::build() {
  auto& c = s_.view_panel.colours;
  thema_panel_ = new QFrame(this);
  thema_panel_->setObjectName(QStringLiteral("Thema_panel"));
  thema_panel_->setGeometry(2, 3, 110, 262);
  rgb_label_ = label(thema_panel_, "RGB", u"テーマ　　　　");
  rgb_label_->setGeometry(4, 3, 100, 16);
  list_ = new QListWidget(thema_panel_);
  list_->setObjectName(QStringLiteral("color_ListBox"));
  list_->setGeometry(4, 21, 102, 236);
  // Rows are added in theme order, so a row number is the theme number; refresh and
  // color_list_click rely on that.
  for (int t = 0; t <= app::kThemes; ++t) list_->addItem(view::to_qstring(app::theme_name(t, s_.app.eng_mode)));

  panel3_ = new QFrame(this);
  panel3_->setObjectName(QStringLiteral("Panel3"));
  panel3_->setGeometry(114, 3, 210, 130);
  // Entry 0 is a filler, as bars and edits count from 1 like the components of a swatch.
  const char* names[4] = {"", "RGBBar1", "RGBBar2", "RGBBar3"};
  const char* edit_names[4] = {"", "Edit1", "Edit2", "Edit3"};
  const QColor edit_back[4] = {{}, QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255)};
  for (int i = 1; i <= 3; ++i) {
    label(panel3_, i == 1 ? "Label_R" : i == 2 ? "Label_G" : "Label_B", i == 1 ? u"R" : i == 2 ? u"G" : u"B")
        ->setGeometry(4, 6 + 26 * (i - 1), 12, 18);
    bars_[z(i)] = bar(panel3_, names[i], 255);
    // Rows are 26 px apart, so the three bars start at y = 6, 32 and 58.
    bars_[z(i)]->setGeometry(18, 6 + 26 * (i - 1), 96, 18);
    auto* e = new QLineEdit(QStringLiteral("0"), panel3_);
    e->setObjectName(QString::fromLatin1(edit_names[i]));
    e->setGeometry(118, 5 + 26 * (i - 1), 38, 20);
    set_colours(e, edit_back[i], Qt::white);
    edits_[z(i)] = e;
  }
  aka2_ = label(panel3_, "aka2", u"明るさ");
  aka2_->setGeometry(4, 84, 40, 18);
  akarusa_bar_ = bar(panel3_, "akarusa_bar", 100);
  akarusa_bar_->setValue(50);

  aka_ = new QFrame(this);
  aka_->setObjectName(QStringLiteral("aka"));
  label1_ = label(aka_, "Label1", u"コントラスト");
  label1_->setGeometry(60, 2, 90, 16);
  label5_ = label(aka_, "Label5", u"シェーディングなし");
  label5_->setGeometry(40, 40, 110, 16);
  con_bar_ = bar(aka_, "con_bar", 100);
  con_bar_->setGeometry(58, 20, 96, 18);
  shade_xyz_ = combo(aka_, "shade_xyz", {u"X", u"Y", u"Z", u"なし"});
  shade_xyz_->setGeometry(4, 18, 50, 22);
  edit4_ = new QLineEdit(QStringLiteral("シェル裏"), aka_);
  edit4_->setObjectName(QStringLiteral("Edit4"));
  edit4_->setReadOnly(true);
  edit4_->setGeometry(4, 44, 50, 20);
  shell_combo_ = combo(aka_, "shell_UColor_combo", {u"同色", u"別の色"});
  shell_combo_->setGeometry(58, 44, 96, 22);
  edit5_ = new QLineEdit(view::to_qstring(c.brightness_text), aka_);
  edit5_->setObjectName(QStringLiteral("Edit5"));
  edit5_->setGeometry(4, 68, 200, 20);
  label6_ = label(aka_, "Label6", u"シェル裏明るさ　0.3～0.6");
  label6_->setGeometry(4, 90, 200, 16);
  aka_->setGeometry(114, 133, 210, 132);

  // The captions start in Japanese; english_texts overwrites them when the session is in English
  // mode.
  for (int k = 1; k <= app::kSwatches; ++k) {
    auto* p = new PanelButton(this, app::kSwatchNames[z(k)]);
    p->setText(QString::fromUtf16(kSwatchCaptions[k].ja));
    swatches_[z(k)] = p;
  }
  // select_swatch ignores swatch 2 as well, so the two must change together.
  swatches_[2]->setEnabled(false);  // the shell back is derived from the front

  panel2_ = new PanelButton(this, "Panel2");
  panel5_ = new PanelButton(this, "Panel5");
  panel5_->setText(QStringLiteral("設定保存"));
  shut_ = new PanelButton(this, "shut");
  shut_->setText(QStringLiteral("閉じる"));

  design_panel_ = new PanelButton(this, "Design_panel");
  design_panel_->setText(QStringLiteral("起動パネルデザイン  配色"));
  design_combo_ = combo(this, "design_combo", {u"1", u"2", u"3", u"4", u"5"});
  design_color_ = combo(this, "design_color", {u"格子", u"千鳥", u"同色"});
  xjiku_panel_ = caption_panel(this, "Xjiku_panel");
  xjiku_panel_->setText(QStringLiteral("X軸  配色"));
  xjiku_combo_ = combo(this, "xjiku_combo", {u"Blue", u"Red"});
  d_panel_ = new QLabel(this);
  d_panel_->setObjectName(QStringLiteral("d_panel"));
  d_panel_->hide();
  // Linked last, when the controls named in the rows exist and their starting values no longer
  // reach a handler.
  connect_rows(*this, handler_rows(), *this);
}

// Pairs each control and event with a function. The lambdas capture nothing and get the dialog as
// an argument, which lets the table be a compile-time constant.
std::span<const HandlerRow<TForm3, app::ColourCtl>> TForm3::handler_rows() {
  using C = app::ColourCtl;
  using W = TForm3;
  using app::Event;
  // The bar's or box's row, counted from 1. A position the refresh sets
  // is not the user's.
  static constexpr auto nth = [](C c, C first) { return static_cast<int>(c) - static_cast<int>(first) + 1; };
  // Without this test, the setValue calls in refresh would come back here as if the user had
  // dragged the bar, and would store the colours again.
  static constexpr auto rgb_bar = [](W& w, C c, const Fired& f) {
    if (w.refreshing_) return;
    app::rgb_bar_scroll(w.s_, nth(c, C::RGBBar1), f.index);
    w.refresh();
  };
  static constexpr auto rgb_edit = [](W& w, C c, const Fired& f) {
    if (w.refreshing_) return;
    const int row = nth(c, C::Edit1);
    // Must be read before the refresh, which replaces the box's text with the stored number.
    auto shown = app::rgb_edit_change(w.s_, row, view::from_qstring(f.text));
    w.refresh();
    // The edit keeps what was typed unless the value was clamped.
    const QSignalBlocker b(w.edits_[z(row)]);
    w.edits_[z(row)]->setText(shown ? view::to_qstring(*shown) : f.text);
  };
  // A chosen entry's step, then the dialog shows the state.
  static constexpr auto chosen = [](W& w, void (*step)(Session&, int), int index) {
    // The step may already have refreshed the dialog through the hook, but rgb_move does that
    // before color_set derives the shell back. The refresh after the step shows the final colours.
    step(w.s_, index);
    w.refresh();
  };
  // The swatch number is the distance from p_omo plus one, so the enumerators must stand in swatch
  // order: p_sol, three places after p_omo, gives 4.
  static constexpr auto swatch = [](W& w, C c, const Fired&) {
    app::select_swatch(w.s_, nth(c, C::p_omo));
    w.refresh();
  };
  // Static storage is required, because the span returned below points into this table after the
  // function has ended.
  static constexpr HandlerRow<W, C> rows[] = {
      {C::color_ListBox, Event::Click,
       [](W& w, C, const Fired&) { chosen(w, app::color_list_click, w.list_->currentRow()); }},
      {C::RGBBar1, Event::Scroll, rgb_bar},
      {C::RGBBar2, Event::Scroll, rgb_bar},
      {C::RGBBar3, Event::Scroll, rgb_bar},
      // The boxes answer a value set by code too: the bars' refresh writes them.
      {C::Edit1, Event::Change, rgb_edit},
      {C::Edit2, Event::Change, rgb_edit},
      {C::Edit3, Event::Change, rgb_edit},
      {C::akarusa_bar, Event::Scroll,
       [](W& w, C, const Fired& f) {
         // refresh sets this bar too; answering that would scale the colour from a position the
         // user did not choose.
         if (!w.refreshing_) chosen(w, app::akarusa_bar_scroll, f.index);
       }},
      {C::con_bar, Event::Scroll,
       [](W& w, C, const Fired& f) {
         if (!w.refreshing_) chosen(w, app::con_bar_scroll, f.index);
       }},
      {C::shade_xyz, Event::Choose, [](W& w, C, const Fired& f) { chosen(w, app::shade_xyz_click, f.index); }},
      {C::shell_UColor_combo, Event::Choose,
       [](W& w, C, const Fired& f) { w.s_.view_panel.look.same_colour = f.index == 0; }},
      {C::Edit5, Event::Edit,
       [](W& w, C, const Fired& f) { w.s_.view_panel.colours.brightness_text = view::from_qstring(f.text); }},
      {C::design_combo, Event::Choose, [](W& w, C, const Fired& f) { chosen(w, app::design_comboClick, f.index); }},
      {C::design_color, Event::Choose, [](W& w, C, const Fired& f) { chosen(w, app::design_colorClick, f.index); }},
      {C::xjiku_combo, Event::Choose, [](W& w, C, const Fired& f) { chosen(w, app::jiku_color, f.index); }},
      {C::p_omo, Event::Click, swatch},
      {C::p_ura, Event::Click, swatch},
      {C::p_box, Event::Click, swatch},
      {C::p_sol, Event::Click, swatch},
      {C::p_pa1, Event::Click, swatch},
      {C::p_pa2, Event::Click, swatch},
      {C::p_ve1, Event::Click, swatch},
      {C::p_ve2, Event::Click, swatch},
      {C::p_ve3, Event::Click, swatch},
      {C::p_ve4, Event::Click, swatch},
      {C::p_ve5, Event::Click, swatch},
      {C::p_ve0, Event::Click, swatch},
      {C::p_bat, Event::Click, swatch},
      {C::p_ve6, Event::Click, swatch},
      {C::P_tei, Event::Click, swatch},
      {C::Panel2, Event::Click,
       [](W& w, C, const Fired&) {
         app::reset_click(w.s_);
         w.refresh();
       }},
      // Shown only while the settings state is below 1, which the reader
      // never leaves below 0: the save has nothing to write from here.
      {C::Panel5, Event::Click, [](W&, C, const Fired&) {}},
      {C::shut, Event::Click, kv::ui::calls<&W::shut_click>},
      {C::Design_panel, Event::Click,
       [](W& w, C, const Fired&) {
         // The next design (1 after the last) goes to the main window's panel.
         const auto& d = w.s_.view_panel.colours.dialog;
         // The combo has five entries, so index 2 leads to 3 and index 4 wraps to 0.
         chosen(w, app::design_comboClick, d.design_combo >= w.design_combo_->count() - 1 ? 0 : d.design_combo + 1);
       }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// Replaces the Japanese captions and then adjusts the places that depend on text width. The item
// texts must be set before the widths are measured.
void TForm3::english_texts() {
  rgb_label_->setText(QStringLiteral("Thema"));
  aka2_->setText(QStringLiteral("Brightness"));
  label1_->setText(QStringLiteral("Contrust"));
  label5_->setText(QStringLiteral("NO shading"));
  shade_xyz_->setItemText(3, QStringLiteral("No shading"));
  edit4_->setText(QStringLiteral("Shell bottom"));
  shell_combo_->setItemText(0, QStringLiteral("Same color"));
  shell_combo_->setItemText(1, QStringLiteral("Different color"));
  label6_->setText(QStringLiteral("Brightness of shell behind"));
  for (int k = 1; k <= app::kSwatches; ++k) swatches_[z(k)]->setText(QString::fromLatin1(kSwatchCaptions[k].en));
  shut_->setText(QStringLiteral("Exit"));
  design_panel_->setText(QStringLiteral("Start Panel Color"));
  design_color_->setItemText(0, QStringLiteral("Latticed"));
  design_color_->setItemText(1, QStringLiteral("Staggered"));
  design_color_->setItemText(2, QStringLiteral("Plane"));
  aka2_->move(1, aka2_->y());
  // The shading box takes "No shading" whole; the contrast bar takes the
  // rest of the row. The colour bars keep the design's place, clear of
  // their number boxes.
  shade_xyz_->setFixedWidth(combo_width_for_choices(*shade_xyz_));
  // Qt's right() is the last pixel inside, hence the + 1 in the widths below. The contrast bar
  // keeps its right end at 153: with a shading box 80 px wide it would start at 86 and be 68 px
  // wide.
  const int bar_left = shade_xyz_->geometry().right() + 3;
  con_bar_->setGeometry(bar_left, con_bar_->y(), con_bar_->geometry().right() + 1 - bar_left, con_bar_->height());
  // Ends level with the contrast bar: 154 - 4 gives a width of 150.
  edit5_->setFixedWidth(con_bar_->geometry().right() + 1 - edit5_->x());
  label6_->move(10, label6_->y());
  label5_->move(68, label5_->y());
  label1_->move(4, label1_->y());
}

// The swatches in rows beside the bars, the buttons on the bottom line.
void TForm3::lay_out() {
  // The shell-back box holds its caption; the colour choice takes the rest
  // of its row.
  const int caption = std::max(50, edit4_->fontMetrics().horizontalAdvance(edit4_->text()) + 14);
  edit4_->setGeometry(4, edit4_->y(), caption, edit4_->height());
  edit4_->setCursorPosition(0);
  const int choice_left = edit4_->geometry().right() + 5;
  shell_combo_->setGeometry(choice_left, shell_combo_->y(), aka_->width() - 4 - choice_left, shell_combo_->height());
  // The colour bars' frame ends at pixel 323, so the right-hand column starts at 330.
  const int L = panel3_->geometry().right() + 1 + 6;
  // Made even so that two halves fill the row exactly: a dialog 570 px wide gives w = 230 and half
  // = 115.
  const int w = ((width() - L - 10) / 2) * 2;
  const int h = 20, half = w / 2;
  auto place = [&](int k, int left, int top, int width) { swatches_[z(k)]->setGeometry(left, top, width, h); };
  int top = rgb_label_->y() + thema_panel_->y();
  // The place calls set the screen order, which differs from the swatch numbers; the clicks follow
  // the control, not the position.
  place(1, L, top, half);
  place(4, L + half, top, w - half);
  top += h;
  place(6, L, top, half);
  place(2, L + half, top, half);
  top += h + 7;
  place(13, L, top, half);
  place(12, L + half, top, w - half);
  top += h;
  place(14, L, top, half);
  place(5, L + half, top, w - half);
  top += h;
  place(15, L, top, half);
  place(3, L + half, top, w - half);
  top += h + 7;
  const int vw = static_cast<int>(std::lround(w / 5.0));
  for (int k = 7; k <= 10; ++k) place(k, L + (k - 7) * vw, top, vw);
  // The last view button takes what remains, so rounding in vw cannot leave a gap or overrun the
  // row. At w = 230, the five are 46 px each.
  place(11, L + 4 * vw, top, L + w - (L + 4 * vw));
  top += h;
  // The start panel's caption across the row, its two list boxes under it,
  // each as wide as its longest choice; the axis colours beside their box.
  const int row_h = design_combo_->sizeHint().height() + 1;
  design_panel_->setGeometry(L, top, w, row_h);
  top += row_h;
  const int number_w = combo_width_for_choices(*design_combo_);
  design_combo_->setGeometry(L, top, number_w, row_h);
  // The box is never narrower than its longest choice, even if that goes past the end of the row.
  design_color_->setGeometry(L + number_w + 1, top, std::max(w - number_w - 1, combo_width_for_choices(*design_color_)), row_h);
  top += row_h;
  const int axis_w = combo_width_for_choices(*xjiku_combo_);
  xjiku_panel_->setGeometry(L, top, w - axis_w - 1, row_h);
  xjiku_combo_->setGeometry(L + w - axis_w, top, axis_w, row_h);
  const int bottom = thema_panel_->geometry().bottom() + 1;
  // At least a third of the row, and more when the caption needs it; the save button takes the
  // rest of that line.
  const int shut_w = std::max(shut_->sizeHint().width(), w / 3);
  // The close button above the right end of the bottom line, which the
  // reset button takes whole for its long caption.
  shut_->setGeometry(L + w - shut_w, bottom - 2 * h, shut_w, h);
  panel5_->setGeometry(L, bottom - 2 * h, shut_->x() - L, h);
  panel2_->setGeometry(L, bottom - h, w, h);
  // The lower edge is tied to the frame's height: 130 - 18 - 6 + 1 puts the bar at y = 107, in
  // line with the colour bars above.
  akarusa_bar_->setGeometry(bars_[1]->x(), panel3_->height() - 18 - bars_[1]->y() + 1, bars_[1]->width(), 18);
}

// Copies the session's state into the widgets and changes no session data itself. It runs after
// the handlers and through the hook, so it has to cope with repeated calls and with no swatch
// selected.
void TForm3::refresh() {
  // Set before the first widget is touched. A return added before the end would leave it set, and
  // the bars and number boxes would stop answering.
  refreshing_ = true;
  const auto& c = s_.view_panel.colours;
  const auto& d = c.dialog;
  for (int k = 1; k <= app::kSwatches; ++k) {
    QLabel* p = swatches_[z(k)];
    const bool sel = d.selected == k;
    // The selected swatch shows the bevel from the state: 2 after select_only. The others are
    // raised with a line of 1.
    p->setLineWidth(sel ? d.bevel : 1);
    p->setFrameShadow(sel ? QFrame::Sunken : QFrame::Raised);
    // The caption turns red only for a swatch clicked by the user; one picked by Sell_set keeps
    // black.
    set_colours(p, qcolour(app::swatch_colour(c, k)), sel && d.selected_red ? Qt::red : Qt::black);
  }
  for (int i = 1; i <= 3; ++i) {
    // Without a selection the index would fall below the first swatch, so the bars and boxes show
    // 0.
    const int v = d.selected ? std::clamp(c.design_rgb[z(3 * d.selected - 3 + i)], 0, 255) : 0;
    bars_[z(i)]->setValue(v);
    const QString t = QString::number(v);
    // Written only when different, because setText moves the cursor to the end and would disturb
    // typing.
    if (edits_[z(i)]->text() != t) edits_[z(i)]->setText(t);
  }
  akarusa_bar_->setValue(d.akarusa_pos);
  // The theme number at index 0 is the list row.
  if (list_->currentRow() != c.design_rgb[0]) list_->setCurrentRow(c.design_rgb[0]);
  // The button is visible only while the settings state is 0 or lower.
  panel5_->setVisible(s_.app.settings_state < 1);  // the save never writes from here
  panel2_->setText(view::to_qstring(d.reset_caption));
  panel2_->setFrameShadow(d.reset_pressed ? QFrame::Sunken : QFrame::Raised);
  set_colours(panel2_, panel2_->palette().color(QPalette::Window), d.reset_pressed ? Qt::red : Qt::black);
  const QString bright = view::to_qstring(c.brightness_text);
  // The text follows brightness_text, which color_set rewrites; an entry that is not a number thus
  // shows as the fallback factor after the next refresh.
  if (edit5_->text() != bright) edit5_->setText(bright);
  const auto& look = s_.view_panel.look;
  // The state counts 1 to 4 and the box rows 0 to 3; state 4 is the "no shading" row.
  shade_xyz_->setCurrentIndex(std::clamp(look.shade_xyz, 1, 4) - 1);
  con_bar_->setValue(look.contrast);
  shell_combo_->setCurrentIndex(look.same_colour ? 0 : 1);
  label5_->setVisible(look.shading_off);
  // The frame turns white while shading is off, along with the label made visible above.
  set_colours(aka_, look.shading_off ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button), Qt::black);
  design_combo_->setCurrentIndex(std::clamp(d.design_combo, 0, 4));
  design_color_->setCurrentIndex(std::clamp(d.design_color, 0, 2));
  const bool red = s_.view_panel.x_axis_red;
  xjiku_combo_->setCurrentIndex(red ? 1 : 0);
  set_colours(xjiku_panel_, red ? QColor(100, 0, 0) : QColor(0, 0, 100), red ? QColor(255, 155, 100) : QColor(0, 255, 255));
  // The axis box uses the X axis colour from the state for its text, so jiku_color must have
  // filled axis_color before.
  set_colours(xjiku_combo_, red ? QColor(255, 255, 100) : QColor(0, 255, 255), qcolour(s_.view_panel.axis_color[1]));
  refreshing_ = false;
}

// dialog_show resets the dialog's state and applies the colours, so the refresh comes after it.
// lay_out is repeated here because fonts and size hints may differ from those at construction.
void TForm3::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  lay_out();
  set_colours(design_panel_, QColor(0, 0, 40), Qt::white);
  app::dialog_show(s_);
  refresh();
}

void TForm3::closeEvent(QCloseEvent* e) {
  // The session is told first, so that shown is already false when the closed callback runs.
  app::dialog_close(s_);
  QWidget::closeEvent(e);
  if (closed) closed();
}

// Shows the button pressed and the dialog in its closing colour, then closes after a delay. The
// timer is used because sleeping here would keep the new colours from being painted.
void TForm3::shut_click() {
  shut_->setFrameShadow(QFrame::Sunken);
  set_colours(shut_, Qt::black, Qt::white);
  // The closing colour depends on the theme row of the main window's combo.
  const editor::Rgb f = editor::Close_color(s_.view_panel.combo4_index);
  set_colours(this, QColor(f.r, f.g, f.b), Qt::black);
  // Passing this as the context drops the call if the dialog is destroyed within the 900 ms.
  QTimer::singleShot(900, this, [this] {
    close();
    // Raised again so that the button does not look pressed at the next show.
    shut_->setFrameShadow(QFrame::Raised);
  });
}

}  // namespace kv::ui
