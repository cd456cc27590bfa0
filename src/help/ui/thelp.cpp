#include "help/ui/thelp.h"

#include "main_window/ui/window_keys.h"

#include <algorithm>
#include <vector>

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>
#include <functional>
#include <utility>

#include "common/editor_state.h"
#include "editor/command_picker.h"
#include "help/help_handlers.h"
#include "help/help_window.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/ui/panel_button.h"
#include "shell/help_examples.h"
#include "shell/ui/handler_links.h"
#include "view/qt_text.h"
#include "common/view_panel_state.h"

namespace kv::ui {
namespace {

struct TabLook {
  const char16_t* ja;
  const char* en;
  QColor list, active;
};
const TabLook kTabs[help::kTabs] = {
    {u"メイン操作", "Utilize ", QColor(255, 210, 210), QColor(70, 0, 0)},
    {u"スクリプト説明", "Script ", QColor(210, 210, 255), QColor(0, 0, 80)},
    {u"記述ルール 記述法 デバッグ", "Script How To", QColor(210, 255, 210), QColor(0, 80, 0)},
    {u"簡単な例題", "Examples ", QColor(215, 215, 215), QColor(30, 30, 30)},
    {u"スクリプト定型処理", "Button Customize", QColor(255, 255, 215), QColor(50, 50, 0)},
    {u"バッチ編集ファイル", "Batch Script", QColor(255, 225, 255), QColor(50, 0, 50)},
};

// Every picture and picture-like item of the picture panel, with its place.
struct Place {
  const char* name;
  int left, top, width, height;
};
const Place kPictures[] = {
    {"setten_sel_1", 5, 5, 750, 190},       {"Image_start", 1, 1, 700, 190},     {"Image_setten_1", 1, 1, 750, 345},
    {"Image3", 10, 5, 600, 200},            {"Image_touroku", 5, 5, 428, 450},   {"Main_Top", 10, 5, 708, 410},
    {"Image7", 10, 5, 708, 370},            {"Image8", 10, 5, 708, 200},         {"sansho_para_panel", 25, 70, 570, 200},
    {"auto_indent", 5, 68, 672, 231},       {"mesh_kyoukai_setten", 1, 3, 850, 300},
    {"mesh_kyoukai_batu", 20, 303, 750, 300}, {"Image_click_e", 10, 10, 880, 280},
    {"Image_click_e2", 10, 10, 880, 280},   {"Image_dclick_e", 10, 10, 880, 280}, {"Rcover", 1, 15, 300, 300},
    {"Rcover_Rkaku", 320, 20, 300, 300},    {"Rcover_iRA", 1, 35, 270, 300},     {"Rcover_H", 730, 18, 250, 350},
    {"Rcover_Kaku", 780, 1, 227, 435},      {"Image_elem", 0, 1, 400, 360},      {"men_bangou_1", 410, 5, 340, 360},
    {"elem_sel_w", 5, 5, 358, 100},         {"Image_nodecopy", 2, 2, 1000, 430}, {"Image_NodeSEL_Image", 2, 1, 1000, 290},
    {"Image_shortcut", 13, 2, 900, 430},    {"image_nodefill", 2, 1, 1000, 360}, {"double_click", 5, 10, 680, 162},
    {"yomikomi", 5, 5, 441, 100},           {"yomikomi_2", 5, 125, 441, 120},    {"yomikomi_3", 460, 5, 585, 350},
    {"copy_paste", 5, 5, 750, 400},         {"solver_j", 5, 5, 750, 400},        {"debag_1", 5, 5, 750, 400},
    {"touroku_3", 5, 5, 750, 350},          {"scripw_1", 5, 1, 690, 447},        {"Image_Debug_3", 5, 5, 366, 400},
    {"Image_Debug_2", 376, 25, 280, 200},   {"zahyou_jiku", 411, 215, 220, 250}, {"zokusei_1", 5, 205, 370, 150},
    {"zokusei_2", 381, 343, 300, 20},       {"teikei_1", 5, 5, 400, 300},        {"teikei_2", 5, 3, 415, 256},
    {"Image_hyoujikanren_1", 5, 5, 330, 120}, {"zahyou_menu", 5, 5, 300, 200},   {"Rcover_kakuL", 350, 2, 300, 16},
    {"Panel18", 10, 120, 300, 100},         {"Edit_box", 10, 150, 300, 60},      {"image_idou", 410, 220, 300, 112},
};

// The frame of the lists starts at 22 and reaches 2 above the bottom; the
// lists stand 3 inside it.
constexpr int kFrameTop = 22, kListTop = 3;

QString css(const QColor& bg, const QColor& fg) {
  return QStringLiteral("background:%1;color:%2;").arg(bg.name(), fg.name());
}

// A label used as a button.
ClickPanel* button_label(QWidget* parent) {
  auto* b = new ClickPanel(parent);
  b->setAlignment(Qt::AlignCenter);
  b->setFrameShape(QFrame::Panel);
  return b;
}

// The topic lists' width in the language shown.
int topic_list_width(const Session& s) { return s.app.eng_mode ? 160 : 170; }

// The topics place pictures beside one another by these sizes.
void put_picture_sizes(Session& s) {
  for (const Place& p : kPictures) s.part<help::HelpWindow>().picture_size.try_emplace(p.name, p.width, p.height);
}

std::vector<std::string> picker_items(const Session& s) {
  std::vector<std::string> out;
  if (s.app.eng_mode)
    for (std::string_view w : editor::english_word_list()) out.emplace_back(w);
  else
    out = editor::Combo_refine(editor::japanese_word_list());
  return out;
}

// Lines the script window shows in the help text box.
void put_lines(Session& s, const std::vector<std::string>& lines) {
  help::HelpWindow& hw = s.part<help::HelpWindow>();
  help::List_top_shokika(s);
  for (std::size_t k = 0; k < lines.size(); ++k) hw.list_top.set(k, lines[k]);
}

// Creation: sizes, folders, lists.
void create_state(Session& s, const QScreen* screen) {
  help::help_create(s, screen ? screen->geometry().width() : 1024);
  // The command list is copied at start-up, as the filter bar's first showing does.
  help::listbox2_make(s);
  help::HELP_SET(s, 0);
}

// At least width x height, grown to hold every picture whole.
QSize holding_size(Session& s, const QScreen* screen, int width, int height) {
  const help::HelpWindow& h = s.part<help::HelpWindow>();
  // The pictures are drawn at their own size: the window holds the widest
  // and the tallest of them whole beside the lists and under the first
  // topic's text box (200 high), as far as the screen allows.
  int right = 0, bottom = 0;
  for (const Place& p : kPictures) {
    right = std::max(right, p.left + p.width);
    bottom = std::max(bottom, p.top + p.height);
  }
  const int list_column = topic_list_width(s) + 6;
  const int above = kFrameTop + h.list_top_in_frame + 200 + 3, below = kListTop + 2;
  width = std::max(width, list_column + right + h.hh);
  height = std::max(height, above + bottom + below);
  // Room for a window manager's frame and title bar.
  const QRect screen_room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return {std::min(width, screen_room.width() - 10), std::min(height, screen_room.height() - 40)};
}

}  // namespace

THELP::THELP(Session& session, QWidget* parent, bool prepared) : QWidget(parent), s_(session) {
  setObjectName(QStringLiteral("HELP"));
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
  setMinimumHeight(350);  // a lower client area snaps back
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  const bool en = s_.app.eng_mode;
  row_ = new QWidget(this);
  row_->setObjectName(QStringLiteral("top_bpanel"));
  for (int k = 0; k < help::kTabs; ++k) {
    auto* b = button_label(row_);
    b->setObjectName(QStringLiteral("BP_%1").arg(k + 1));
    b->setText(en ? QString::fromLatin1(kTabs[k].en) : QString::fromUtf16(kTabs[k].ja));
    bp_[static_cast<std::size_t>(k)] = b;
    controls_[b->objectName()] = b;
  }
  bp_r_ = button_label(row_);
  bp_r_->setObjectName(QStringLiteral("BP_R"));
  bp_r_->setVisible(!en);  // English mode has no link button
  controls_[QStringLiteral("BP_R")] = bp_r_;
  frame_ = new QWidget(this);
  frame_->setObjectName(QStringLiteral("TabControl1"));
  for (int k = 0; k < help::kTabs; ++k) {
    auto* l = new QListWidget(frame_);
    l->setObjectName(QStringLiteral("ListBox%1").arg(k + 1));
    lists_[static_cast<std::size_t>(k)] = l;
    controls_[l->objectName()] = l;
  }
  connect_rows(*this, handler_rows(), *this);
  for (const char* n : {"click_setumei", "Panel7", "Panel12", "Panel10", "Panel16"}) {
    auto* note = new QLabel(frame_);
    note->setObjectName(QString::fromLatin1(n));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("background:rgb(0,0,60);color:white;padding:4px;"));
    note->hide();
    controls_[note->objectName()] = note;
  }
  static_cast<QLabel*>(controls_[QStringLiteral("click_setumei")])
      ->setText(en ? QStringLiteral("Click an example such as \"Plane Plate 1\" to run it")
                   : QStringLiteral("「平板」などの例題をクリックすると実行します"));
  list_top_ = new QPlainTextEdit(this);
  list_top_->setObjectName(QStringLiteral("list_top"));
  list_top_->setReadOnly(true);
  list_top_->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(12);
  list_top_->setFont(mono);
  controls_[QStringLiteral("list_top")] = list_top_;
  panel1_ = new QWidget(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  panel1_->setAttribute(Qt::WA_StyledBackground);
  panel1_->setStyleSheet(QStringLiteral("#Panel1{background:white;}"));
  controls_[QStringLiteral("Panel1")] = panel1_;
  for (const Place& p : kPictures) {
    auto* pic = new QLabel(panel1_);
    pic->setObjectName(QString::fromLatin1(p.name));
    pic->setGeometry(p.left, p.top, p.width, p.height);
    pic->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pic->hide();
    controls_[pic->objectName()] = pic;
  }
  if (!prepared) put_picture_sizes(s_);

  // Panel18: the replica of the main window's size settings, its two width
  // boxes on the panel's dark brown.
  {
    QWidget* replica = controls_[QStringLiteral("Panel18")];
    replica->setAttribute(Qt::WA_StyledBackground);
    replica->setStyleSheet(QStringLiteral("#Panel18{background:rgb(45,20,10);border:2px outset rgb(90,40,20);}"
                                          "#Panel18 QLabel{color:white;}"));
    const bool english = s_.app.eng_mode;
    const struct {
      const char* label;
      const char16_t* ja;
      const char* en;
      const char* box;
      int top;
    } rows[] = {{"Label20", u"パネル幅 (メイン画面)", "Panel width (main)", "Edit20", 14},
                {"Label21", u"選択パネル幅", "Selection panel width", "Edit21", 50}};
    for (const auto& r : rows) {
      auto* l = new QLabel(english ? QString::fromLatin1(r.en) : QString::fromUtf16(r.ja), replica);
      l->setObjectName(QString::fromLatin1(r.label));
      l->setGeometry(10, r.top, 170, 20);
      auto* e = new QLineEdit(replica);
      e->setObjectName(QString::fromLatin1(r.box));
      e->setReadOnly(true);
      e->setGeometry(190, r.top, 90, 22);
      controls_[e->objectName()] = e;
    }
  }

  // Edit_box: the replica of the main window's floating edit box, its three
  // value boxes as wide as the main window's (synced).
  for (const char* n : {"Edit_min_D", "edit_max_d", "Edit_mid_d"}) {
    auto* e = new QLineEdit(controls_[QStringLiteral("Edit_box")]);
    e->setObjectName(QString::fromLatin1(n));
    e->setReadOnly(true);
    controls_[e->objectName()] = e;
  }

  h.refresh = [this] { sync(); };
  h.script.picker_items = [&s = s_] { return picker_items(s); };
  // The script window reaches the help through these.
  editor::HelpWindowLink& link = s_.editor.help;
  link.open_from_script = [this] {
    const help::HelpWindow& hw = s_.part<help::HelpWindow>();
    return hw.help1_checked && isVisible();
  };
  link.follows = [this] { return s_.part<help::HelpWindow>().linked; };
  link.show_command = [this](std::string_view word) {
    help::follow_word(s_, word);
    sync();
  };
  link.show_lines = [this](const std::vector<std::string>& lines) {
    put_lines(s_, lines);
    sync();
  };
  if (!prepared) create_state(s_, screen());
  resize(picture_holding_size(h.window_width, 600));
  sync();
}

void THELP::prepare(Session& s, const std::function<void()>& show_state) {
  help::HelpWindow& h = s.part<help::HelpWindow>();
  put_picture_sizes(s);
  h.refresh = show_state;
  h.script.picker_items = [&s] { return picker_items(s); };
  // The script window's links, as the window's own behave while it is not shown.
  editor::HelpWindowLink& link = s.editor.help;
  link.open_from_script = [] { return false; };
  link.follows = [&s] { return s.part<help::HelpWindow>().linked; };
  link.show_command = [&s, show_state](std::string_view word) {
    help::follow_word(s, word);
    show_state();
  };
  link.show_lines = [&s, show_state](const std::vector<std::string>& lines) {
    put_lines(s, lines);
    show_state();
  };
  const QScreen* screen = QGuiApplication::primaryScreen();
  create_state(s, screen);
  // The heights the window lays itself out at once made.
  const int H = std::max(holding_size(s, screen, h.window_width, 600).height(), 350);
  h.window_height = H;
  h.frame_height = H - kFrameTop - 2;
}

std::span<const HandlerRow<THELP, help::HelpCtl>> THELP::handler_rows() {
  using C = help::HelpCtl;
  using app::Event;
  // A list of a tab shows its topic; a tab button makes its tab current.
  static constexpr auto list = [](THELP& w, C c, const Fired&) { w.list_clicked(static_cast<int>(c) - static_cast<int>(C::ListBox1)); };
  static constexpr auto tab = [](THELP& w, C c, const Fired&) {
    help::HELP_SET(w.s_, static_cast<int>(c) - static_cast<int>(C::BP_1));
    w.sync();
  };
  static constexpr HandlerRow<THELP, C> rows[] = {
      {C::ListBox1, Event::Click, list},
      {C::ListBox2, Event::Click, list},
      {C::ListBox3, Event::Click, list},
      {C::ListBox4, Event::Click, list},
      {C::ListBox5, Event::Click, list},
      {C::BP_1, Event::Click, tab},
      {C::BP_2, Event::Click, tab},
      {C::BP_3, Event::Click, tab},
      {C::BP_4, Event::Click, tab},
      {C::BP_5, Event::Click, tab},
      {C::BP_6, Event::Click, tab},
      {C::BP_R, Event::Click, [](THELP& w, C, const Fired&) {
         help::BP_RClick(w.s_);
         w.sync();
       }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

THELP::~THELP() {
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.refresh = nullptr;
  h.script.picker_items = nullptr;
  s_.editor.help = {};
}

QWidget* THELP::control(const QString& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

void THELP::list_clicked(int tab) {
  if (syncing_) return;
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.selected[static_cast<std::size_t>(tab)] = lists_[static_cast<std::size_t>(tab)]->currentRow();
  switch (tab) {
    case 0:
      help::Picture_del(s_);
      help::listbox1_set(s_);
      break;
    case 1: help::listbox2_set(s_); break;
    case 2: help::listbox3_set(s_); break;
    case 3:
      // No second example starts from a click let through during the run.
      lists_[3]->setEnabled(false);
      app::ListBox4Click(s_);
      break;
    case 4: help::listbox5_set(s_); break;
    default: break;
  }
  sync();
  if (list_top_->isVisible() && list_top_->isEnabled()) {
    list_top_->setFocus();
    QTextCursor c(list_top_->document()->findBlockByNumber(0));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    list_top_->setTextCursor(c);
    // A narrow box scrolled to the selection's end: the lines are read from their start.
    list_top_->horizontalScrollBar()->setValue(0);
  }
}

void THELP::sync() {
  syncing_ = true;
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  int x = 2;
  for (auto [name, ctl] : {std::pair{"Edit_min_D", app::Ctl::HELP_Edit_min_D}, std::pair{"edit_max_d", app::Ctl::HELP_edit_max_d},
                           std::pair{"Edit_mid_d", app::Ctl::HELP_Edit_mid_d}}) {
    QWidget* e = controls_[QString::fromLatin1(name)];
    const QRect r(x, 2, app::place(s_, ctl).width, 22);
    if (e->geometry() != r) e->setGeometry(r);
    x += r.width();
  }
  setWindowTitle(view::to_qstring(h.caption));
  const QColor grey(190, 190, 230);
  // Raised tab buttons take the colour dialog's swatch 5 ("ボタン5").
  const int sw5 = app::swatch_colour(s_.view_panel.colours, 5);
  const QColor raised(sw5 & 0xFF, (sw5 >> 8) & 0xFF, (sw5 >> 16) & 0xFF);
  for (int k = 0; k < help::kTabs; ++k) {
    QListWidget* l = lists_[static_cast<std::size_t>(k)];
    const auto& items = h.lists[static_cast<std::size_t>(k)];
    bool same = l->count() == static_cast<int>(items.size());
    for (int r = 0; same && r < l->count(); ++r) same = l->item(r)->text() == view::to_qstring(items[static_cast<std::size_t>(r)]);
    if (!same) {
      l->clear();
      for (const std::string& t : items) l->addItem(view::to_qstring(t));
    }
    l->setCurrentRow(h.selected[static_cast<std::size_t>(k)]);
    l->setVisible(h.shown_list == k);
    const QColor fg = k == 3 && h.list4_marked ? QColor(0, 0, 80) : QColor(Qt::black);
    set_sheet(l, QStringLiteral("QListWidget{%1}").arg(css(h.lists_grey ? grey : kTabs[k].list, fg)));
    if (k == 3) l->setEnabled(h.list4_enabled);
    // Tab buttons: the active one lowered in its colour.
    QLabel* b = bp_[static_cast<std::size_t>(k)];
    const bool active = h.tab == k;
    b->setFrameShadow(active ? QFrame::Sunken : QFrame::Raised);
    set_sheet(b, active ? css(kTabs[k].active, Qt::white) : css(raised, Qt::black));
  }
  const bool en = s_.app.eng_mode;
  bp_r_->setFrameShadow(h.linked ? QFrame::Sunken : QFrame::Raised);
  set_sheet(bp_r_, h.linked ? css(QColor(50, 0, 50), Qt::white) : css(QColor(230, 230, 230), Qt::black));
  bp_r_->setText(h.linked ? (en ? QStringLiteral("Connect to HELP") : QStringLiteral("連動させる"))
                          : (en ? QStringLiteral("No Connect to HELP") : QStringLiteral("連動させない")));
  QStringList text;
  for (const std::string& l : h.list_top.lines) text << view::to_qstring(l);
  const QString joined = text.join(QLatin1Char('\n'));
  if (list_top_->toPlainText() != joined) list_top_->setPlainText(joined);
  list_top_->setEnabled(h.list_top_enabled);
  set_sheet(list_top_, QStringLiteral("QPlainTextEdit{%1}").arg(css(h.list_top_grey ? grey : QColor(Qt::white), Qt::black)));
  for (const Place& p : kPictures) {
    QWidget* w = controls_[QString::fromLatin1(p.name)];
    auto moved = h.picture_left.find(p.name);
    auto top = h.picture_top.find(p.name);
    w->move(moved == h.picture_left.end() ? p.left : moved->second, top == h.picture_top.end() ? w->y() : top->second);
    if (auto size = h.picture_size.find(p.name); size != h.picture_size.end() && size->second.first > 0 && size->second.second > 0)
      w->resize(size->second.first, size->second.second);
    w->setVisible(h.pictures.contains(p.name));
  }
  for (const char* n : {"click_setumei", "Panel7", "Panel12", "Panel10", "Panel16"})
    controls_[QString::fromLatin1(n)]->setVisible(h.pictures.contains(n));
  for (const char* n : {"Edit20", "Edit21"}) {
    auto* e = static_cast<QLineEdit*>(controls_[QString::fromLatin1(n)]);
    if (std::string_view(n) == "Edit21") e->setText(view::to_qstring(h.panel18_edit21));
    set_sheet(e, h.panel18_edits_red ? QStringLiteral("QLineEdit{background:rgb(255,205,200);}") : QString());
  }
  layout();
  list_top_->setVisible(h.list_top_shown);
  panel1_->setVisible(h.picture_panel_shown);
  if (h.shown && !isVisible()) {
    place();
    show();
  }
  if (h.main_menus_changed) h.main_menus_changed();
  syncing_ = false;
}

int THELP::list_width() const { return topic_list_width(s_); }

QSize THELP::picture_holding_size(int width, int height) const { return holding_size(s_, screen(), width, height); }

std::array<int, help::kTabs> THELP::tab_needs() const {
  std::array<int, help::kTabs> need{};
  for (std::size_t k = 0; k < need.size(); ++k)
    need[k] = bp_[k]->fontMetrics().horizontalAdvance(bp_[k]->text()) + 2 * bp_[k]->frameWidth() + 2;
  return need;
}

int THELP::text_column_width(int columns) const {
  const QFontMetricsF letters(list_top_->font());
  const double line = columns * letters.horizontalAdvance(QLatin1Char('0')) + 2 * list_top_->document()->documentMargin();
  return static_cast<int>(std::ceil(line)) + 2 * list_top_->frameWidth() +
         list_top_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_top_);
}

int THELP::narrow_width() const { return list_width() + 6 + text_column_width(24) + s_.part<help::HelpWindow>().hh; }

int THELP::least_width() const {
  // Nine lines in ten of the help texts and examples are 64 columns or
  // shorter; the longer ones scroll.
  const int text_box = text_column_width(64);
  const int list_column = list_width() + 6;
  // The tab row holds every caption whole left of the link button.
  int tabs = help::kTabs - 1 + link_width() + 2;
  for (const int n : tab_needs()) tabs += n;
  return std::max(list_column + text_box + s_.part<help::HelpWindow>().hh, tabs);
}

QMargins THELP::frame_margins() const {
  const auto margins = [](const QWidget& w) {
    const QRect f = w.frameGeometry(), g = w.geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  };
  // Until a window manager has framed it, its frame is taken as the main window's.
  return margins(*this).isNull() && main_ ? margins(*main_) : margins(*this);
}

std::optional<QRect> THELP::beside_place() const {
  if (main_ == nullptr || !main_->isVisible()) return std::nullopt;
  QScreen* sc = main_->screen();
  if (!sc) return std::nullopt;
  const QRect whole = sc->geometry(), a = sc->availableGeometry();
  const int max_left = static_cast<int>(std::lround(0.6 * whole.width()));
  const int max_top = static_cast<int>(std::lround(0.6 * whole.height()));
  const QMargins m = frame_margins();
  const int frame_w = m.left() + m.right(), frame_h = m.top() + m.bottom();
  const QRect mf = main_->frameGeometry();
  // No wider than it wants (it then holds every picture at its own size).
  const int want = std::min(picture_holding_size(s_.part<help::HelpWindow>().window_width, 0).width() + frame_w, a.width());
  const int room_right = a.right() - mf.right(), room_left = mf.left() - a.left();
  const bool right = room_right >= room_left;
  const int room = right ? room_right : room_left;
  // On a small screen it narrows to the room beside the main window rather
  // than cover its controls and model: its tabs go on two rows, its text
  // scrolls sideways, its pictures are drawn smaller.
  const bool narrows = room < least_width() + frame_w && room >= narrow_width() + frame_w;
  const int least = std::min(narrows ? room : least_width() + frame_w, want);
  const int width = std::clamp(room, least, want);
  // Too little room beside the main window: at the screen's edge on that
  // side, over as little of the main window as it can.
  int x = right ? (room >= least ? mf.right() + 1 : a.right() + 1 - width) : (room >= least ? mf.left() - width : a.left());
  // Level with the main window's top, so clear of its menu bar, down to the
  // screen's foot; over the main window's edge, below that menu bar.
  int y = std::max(mf.top(), a.top());
  if (const auto* mw = qobject_cast<const QMainWindow*>(main_); room < least && mw && mw->menuWidget())
    y = std::max(y, mw->menuWidget()->mapToGlobal(QPoint(0, mw->menuWidget()->height())).y());
  // Below the script window's menu row and tool bar where it stands over
  // that window, while it keeps its own least height.
  if (stay_below)
    for (const QRect& r : stay_below())
      if (r.left() < x + width && x < r.right() + 1 && r.bottom() >= y && a.bottom() - r.bottom() >= minimumHeight() + frame_h)
        y = r.bottom() + 1;
  int height = a.bottom() + 1 - y;
  if (height - frame_h < minimumHeight()) {
    height = minimumHeight() + frame_h;
    y = std::max(a.top(), a.bottom() + 1 - height);
  }
  // Narrowed to the room beside the main window it stands there whole, also
  // past 0.6 of a small screen: pulled back it would cover the main window.
  x = std::max(narrows ? x : std::min(x, max_left), a.left());
  y = std::min(y, max_top);
  return QRect(x, y, width - frame_w, height - frame_h);
}

void THELP::place() {
  const std::optional<QRect> beside = beside_place();
  QScreen* sc = beside ? main_->screen() : screen();
  if (!sc) return;
  // Never beyond 0.6 of the screen from its left and top: it cannot open off it.
  const QRect whole = sc->geometry();
  const int max_left = static_cast<int>(std::lround(0.6 * whole.width()));
  const int max_top = static_cast<int>(std::lround(0.6 * whole.height()));
  const QPoint at = pos();
  // Where the user moved or sized it, it stays.
  if (!beside || user_placed_ || (placed_ && !stands_placed())) {
    move(std::min(at.x(), max_left), std::min(at.y(), max_top));
    return;
  }
  // Not a resize by the user: the pictures stay shown.
  const bool was = std::exchange(syncing_, true);
  resize(beside->size());
  syncing_ = was;
  move(beside->topLeft());
  placed_ = *beside;
}

void THELP::take_saved_place(QPoint at) {
  move(at);
  // Settings that never held its place hold 0,0. Any other place than the
  // one it gets beside the main window is where the last session's user put it.
  const std::optional<QRect> beside = beside_place();
  user_placed_ = !at.isNull() && beside && beside->topLeft() != at;
  // Sized as beside the main window (the settings keep no size of it), and
  // no taller than the screen's foot below that place.
  if (user_placed_) {
    const QMargins m = frame_margins();
    const int room = main_->screen()->availableGeometry().bottom() + 1 - at.y() - m.top() - m.bottom();
    const bool was = std::exchange(syncing_, true);
    resize(beside->width(), std::max(std::min(beside->height(), room), minimumHeight()));
    syncing_ = was;
  }
}

// A window manager may frame it round the place, not at it (it then goes
// there again once its frame is known).
bool THELP::stands_placed() const {
  return placed_ && size() == placed_->size() && (pos() == placed_->topLeft() || geometry().topLeft() == placed_->topLeft());
}

void THELP::layout() {
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  const int W = width(), H = std::max(height(), 350);
  const int row_h = font().pointSize() + 11 > 0 ? font().pointSize() + 11 : 20;
  row_->setGeometry(0, 0, W - 1, row_h);
  const int link_w = link_width();
  bp_r_->setGeometry(W - 1 - link_w - 1, 0, link_w, row_h);
  const int cap = static_cast<int>(std::lround(bp_r_->x() / 5.0));
  const double f = std::max(font().pointSizeF(), 9.0) * 1.2;
  // A caption cut to the cap takes its own width instead where the row up
  // to the link button holds every caption whole (a narrow window beside
  // the main window), the room left over shared out.
  const std::array<int, help::kTabs> need = tab_needs();
  // The designed widths: each caption's estimate up to the cap, the last up
  // to the link button.
  std::array<int, help::kTabs> w{};
  int needed = help::kTabs - 1, left = 0;
  bool cut = false;
  for (std::size_t k = 0; k < w.size(); ++k) {
    const int estimate = static_cast<int>(std::lround((1.6 + bp_[k]->text().size()) * f));
    w[k] = k + 1 == w.size() ? std::min(bp_r_->x() - left, estimate) : std::min(cap, estimate);
    left += w[k] + 1;
    needed += need[k];
    cut = cut || w[k] < need[k];
  }
  const bool own_widths = cut && needed <= bp_r_->x();
  // Where the row cannot hold them whole (a window narrowed to the room
  // beside the main window on a small screen), the captions go on two rows,
  // as many on the first as it holds, each row's room shared out.
  std::size_t first_row = w.size();
  if (cut && !own_widths) {
    int used = 0;
    first_row = 0;
    while (first_row < w.size() && used + need[first_row] + static_cast<int>(first_row) <= bp_r_->x())
      used += need[first_row++];
    first_row = std::clamp<std::size_t>(first_row, 1, w.size() - 1);
    int rest = static_cast<int>(w.size() - first_row) - 1;
    for (std::size_t k = first_row; k < w.size(); ++k) rest += need[k];
    if (rest > W - 2) first_row = w.size();
  }
  const bool two_rows = first_row < w.size();
  const auto share = [&](std::size_t from, std::size_t to, int room) {
    int sum = static_cast<int>(to - from) - 1;
    for (std::size_t k = from; k < to; ++k) sum += need[k];
    for (std::size_t k = from; k < to; ++k) w[k] = need[k] + std::max(room - sum, 0) / static_cast<int>(to - from);
  };
  if (two_rows) share(0, first_row, bp_r_->x()), share(first_row, w.size(), W - 2);
  left = 0;
  for (std::size_t k = 0; k < w.size(); ++k) {
    if (own_widths) w[k] = need[k] + (bp_r_->x() - needed) / help::kTabs;
    if (two_rows && k == first_row) left = 0;
    bp_[k]->setGeometry(left, two_rows && k >= first_row ? row_h + 1 : 0, w[k], row_h);
    left += w[k] + 1;
  }
  if (two_rows) row_->setGeometry(0, 0, W - 1, 2 * row_h + 1);
  const int frame_top = kFrameTop + (two_rows ? row_h + 1 : 0);
  const int list_w = list_width();
  frame_->setGeometry(0, frame_top, list_w + 2 * kListTop, H - frame_top - 2);
  h.window_height = H;
  h.frame_height = frame_->height();
  const int list_h = frame_->height() - kListTop - 3;
  for (QListWidget* l : lists_) l->setGeometry(kListTop, kListTop, list_w, list_h);
  // A shown note stands on the shown list: at its own top unless that
  // covers an item of the list or a note above it, then just under them;
  // where the frame has no room for that, at the frame's foot with the list
  // ending above it (the list scrolls).
  const int pt = std::max(font().pointSize(), 9);
  QListWidget* shown_list = lists_[static_cast<std::size_t>(std::clamp(h.shown_list, 0, help::kTabs - 1))];
  int below = kListTop + 2 * shown_list->frameWidth() + shown_list->count() * std::max(shown_list->sizeHintForRow(0), 0) + 4;
  int list_end = list_h;
  for (const auto& [name, own_top] : std::initializer_list<std::pair<const char*, int>>{
           {"click_setumei", std::min(pt * 30 + 140, frame_->height() - 60)}, {"Panel7", 250}, {"Panel12", 250}, {"Panel10", 250}, {"Panel16", 250}}) {
    auto* note = static_cast<QLabel*>(controls_[QString::fromLatin1(name)]);
    const int note_w = list_w - 10, note_h = std::max(note->heightForWidth(note_w), 40);
    const int foot = frame_->height() - note_h - 3;
    int top = std::max(own_top, 0);
    if (top < below) top = std::min(below, foot);
    note->setGeometry(5, top, note_w, note_h);
    if (!h.pictures.contains(name)) continue;
    below = top + note_h + 4;
    list_end = std::min(list_end, top - 4 - kListTop);
  }
  if (list_end < list_h) shown_list->setGeometry(kListTop, kListTop, list_w, std::max(list_end, 20));
  const int right_left = list_w + 6;
  const int right_w = W - right_left - h.hh;
  // The text box stands level with the lists' top.
  // It ends with the lists at the latest: a window placed shorter cuts none of it.
  const int text_top = frame_top + h.list_top_in_frame;
  const int room_h = frame_top + kListTop + list_h - text_top;
  int text_h = std::min(h.list_top_height, room_h);
  // In a window placed shorter than the topic was laid out for, the shown
  // pictures keep half the room at least: the text scrolls, the pictures
  // are drawn smaller, none is cut off at the foot.
  const auto in_panel = panel1_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  if (h.picture_panel_shown && std::any_of(in_panel.begin(), in_panel.end(), [](const QWidget* w) { return !w->isHidden(); }))
    text_h = std::min(text_h, room_h - 3 - room_h / 2);
  list_top_->setGeometry(right_left, text_top, right_w, std::max(text_h, 20));
  // The picture panel starts 3 below the text box and ends level with the lists.
  const int panel_top = list_top_->y() + list_top_->height() + 3;
  panel1_->setGeometry(right_left, panel_top, right_w, std::max(frame_top + kListTop + list_h - panel_top, 0));
  fit_pictures();
}

void THELP::fit_pictures() {
  constexpr int gap = 5;
  const QRect room = panel1_->rect();
  if (room.width() <= 2 * gap || room.height() <= 2 * gap) return;
  std::vector<QWidget*> shown;
  for (QWidget* w : panel1_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!w->isHidden()) shown.push_back(w);
  // Top to bottom, left to right: the first keeps its place.
  std::stable_sort(shown.begin(), shown.end(), [](const QWidget* a, const QWidget* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  // A picture's own image, kept aside the first time it is met (the label
  // may show a smaller copy of it).
  const auto image_of = [](QLabel* l) -> QPixmap {
    if (l->pixmap().isNull()) return {};
    const QVariant kept = l->property("kv_picture");
    if (kept.isValid() && l->property("kv_shown").toLongLong() == l->pixmap().cacheKey()) return kept.value<QPixmap>();
    l->setProperty("kv_picture", l->pixmap());
    return l->pixmap();
  };
  const auto smaller = [](QSize size, int w, int h) {
    return size.width() <= w && size.height() <= h ? size : size.scaled(std::max(w, 1), std::max(h, 1), Qt::KeepAspectRatio);
  };
  // Two that share a border line or two do not lie on each other.
  const auto lie_on = [](const QRect& a, const QRect& b) {
    const QRect both = a & b;
    return both.width() > 2 && both.height() > 2;
  };
  std::vector<QRect> placed;
  for (QWidget* w : shown) {
    auto* label = qobject_cast<QLabel*>(w);
    const QPixmap image = label ? image_of(label) : QPixmap();
    // A picture whose file is missing shows nothing: its place may shrink too.
    const bool scales = !image.isNull() || (label && label->text().isEmpty() && label->pixmap().isNull());
    QRect r = w->geometry();
    // A picture takes the size it is drawn at, no more than its place.
    if (!image.isNull()) r.setSize(smaller(image.deviceIndependentSize().toSize(), r.width(), r.height()));
    if (scales) r.setSize(smaller(r.size(), room.width() - 2 * gap, room.height() - 2 * gap));
    // The size panel's replica, wider than a narrowed room, narrows to it:
    // its boxes keep their margin at its right, its captions give up width.
    if (w->objectName() == QLatin1String("Panel18")) {
      r.setWidth(std::min(300, room.width()));
      const int box_left = std::min(190, r.width() - 100);
      for (QLineEdit* e : w->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) e->move(box_left, e->y());
      for (QLabel* l : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->resize(std::min(170, box_left - 20), l->height());
    }
    r.moveLeft(std::clamp(r.left(), 0, std::max(room.width() - r.width(), 0)));
    r.moveTop(std::max(r.top(), 0));
    const int home_left = r.left();
    for (std::size_t tries = 0; tries <= placed.size(); ++tries) {
      const auto hit = std::find_if(placed.begin(), placed.end(), [&r, &lie_on](const QRect& p) { return lie_on(p, r); });
      if (hit == placed.end()) break;
      if (hit->right() + 1 + gap + r.width() <= room.width()) {
        r.moveLeft(hit->right() + 1 + gap);
      } else {
        r.moveLeft(home_left);
        r.moveTop(hit->bottom() + 1 + gap);
      }
    }
    // What reaches beyond the panel is drawn smaller from its top left,
    // which keeps it clear of the others.
    if (scales && (r.right() >= room.width() || r.bottom() >= room.height()))
      r.setSize(smaller(r.size(), room.width() - r.left(), room.height() - r.top()));
    // A panel of pictures cannot be drawn smaller: it moves up into the panel
    // where that leaves the others clear.
    if (!scales && r.bottom() >= room.height() && r.height() <= room.height()) {
      const QRect up = r.translated(0, room.height() - 1 - r.bottom());
      if (std::none_of(placed.begin(), placed.end(), [&up, &lie_on](const QRect& p) { return lie_on(p, up); })) r = up;
    }
    if (w->geometry() != r) w->setGeometry(r);
    if (label && !image.isNull()) {
      const QSize want = smaller(image.deviceIndependentSize().toSize(), r.width(), r.height());
      if (label->pixmap().deviceIndependentSize().toSize() != want) {
        label->setPixmap(want == image.deviceIndependentSize().toSize()
                             ? image
                             : image.scaled(want * image.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        label->setProperty("kv_shown", label->pixmap().cacheKey());
      }
    }
    placed.push_back(r);
  }
}

void THELP::closeEvent(QCloseEvent* e) {
  help::FormClose(s_);
  sync();
  e->accept();
}

// Escape closes the window as its close control does (the window has none
// without a window manager).
void THELP::keyPressEvent(QKeyEvent* e) {
  if (!close_on_escape(*this, *e)) QWidget::keyPressEvent(e);
}

void THELP::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A resize by the user shows the pictures only with the main-operation
  // list (the first showing is no resize). One while the window is being
  // filled comes from its placing on the screen: the lists and pictures
  // follow the new size all the same.
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  if (!syncing_ && e->oldSize().isValid() && isVisible()) h.picture_panel_shown = h.shown_list == 0;
  layout();
  panel1_->setVisible(h.picture_panel_shown);
}

}  // namespace kv::ui
