/*
 * Builds a panel for choosing and checking solvers: grid rows with a radio button, name, choice
 * box, path box and check button as each solver needs, then a work-folder row and two closing
 * buttons. The Session holds the values; the controls show them and reach them through functions
 * stored with each row. A user action runs an entry of the handler table, which changes the
 * session inside run, and run then calls refresh and the changed callback. While refresh writes
 * the controls, filling_ makes the choice handlers ignore the signals this causes. Controls are
 * matched by Qt object name, which also keys the colour maps.
 */
#include "solver/ui/solver_panel_widget.h"

#include <algorithm>
#include <tuple>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "flows/solver_setup.h"
#include "main_window/main_window_state.h"
#include "model/path_names.h"
#include "main_window/ui/kept_choices.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "shell/ui/handler_links.h"
#include "solver/install_detect.h"
#include "solver/openfoam_install.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"
#include "view/qt_text.h"

namespace kv::solver::ui {
namespace {

// Colours are packed with red in the lowest byte, so 255 gives rgb(255,0,0) and 16711680 gives
// rgb(0,0,255). A negative value means no colour and adds nothing, while 0 is black. With both
// negative the result is empty, which as a style sheet clears an earlier colour.
QString colour_css(int bg, int font) {
  QString t;
  if (bg >= 0) t += QStringLiteral("background-color: rgb(%1,%2,%3);").arg(bg & 255).arg((bg >> 8) & 255).arg((bg >> 16) & 255);
  if (font >= 0) t += QStringLiteral("color: rgb(%1,%2,%3);").arg(font & 255).arg((font >> 8) & 255).arg((font >> 16) & 255);
  return t;
}

template <std::size_t N>
std::vector<std::string> list(const char* const (&e)[N]) {
  // N comes from the array's own type, so e + N is its end and the entry tables need no count
  // beside them. No entry may be null, since each one is made into a std::string.
  return {e, e + N};
}

// The second items of three choice boxes, the automatic set-up: they name
// the folder searched, filled in when the panel is shown.
struct AutoItem {
  // The object name by which refresh finds the choice box again.
  const char* box;
  // The %1 stands where refresh puts the shortened folder.
  const char* words;
};
// The constructor takes these by position, 0 for c_elf, 1 for C_Blue and 2 for C_QLArin, so a new
// order here must be followed there. refresh writes the text to item 1, so it has to stay second
// in each box's list.
const AutoItem kAutoItems[] = {{"c_elf", "Auto (430以降　%1 にインスト)"},
                               {"C_Blue", "Auto (%1 又は プログラムフォルダ)"},
                               {"C_QLArin", "Auto (%1 にインスト)"}};

// A radio handler: that solver chosen and its box read back.
template <SolverRadio R>
void choose_and_read_back(Session& s) {
  // Stored first, so that solve_set already finds the new solver in the session.
  s.solver_pick.radio = R;
  solve_set(s);
}

}  // namespace

// The order of calls sets the layout. The title takes grid row 0, each add_row takes the next row,
// and an add_index_combo after it passes rows_.size() to land on the row just added. For instance
// five rows exist once CalculiX is in, so bch_wait goes to grid row 5. A row put between such a
// pair would draw the choice box away from its solver.
SolverPanelWidget::SolverPanelWidget(Session& s, QWidget* parent, bool held_hidden)
    : QFrame(parent), s_(s), held_hidden_(held_hidden) {
  setObjectName(QStringLiteral("a_panel"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("a_panelM"));
  // eventFilter hands the title's mouse events to the a_panelM steps, so the label itself needs no
  // subclass.
  title->installEventFilter(this);
  handle_ = title;
  grid->addWidget(title, 0, 0, 1, 5);
  // The panel's second title bar: its layout keeps it hidden under the first.
  auto* title3 = new QLabel(QStringLiteral("ソルバー設定"), this);
  title3->setObjectName(QStringLiteral("a_panel3"));
  title3->setAutoFillBackground(true);
  title3->hide();

  // Each binding returns a reference into the session, because refresh reads through it and the
  // handlers assign through it. The lambdas must spell out -> std::string&, otherwise they would
  // return a copy and not convert to this function pointer.
  const auto str = [](std::string& (*f)(Session&)) { return Text(f); };
  add_row({SolverRadio::Nei, "T_Nei", "rsol_nei", "c_NEi", "e_NEi", "P_NEi", list(kNeiEntries),
           str([](Session& t) -> std::string& { return t.solver.install.c_nei; }),
           str([](Session& t) -> std::string& { return t.solver.install.e_nei; })});
  add_row({SolverRadio::Abaqus, "t_ABAQ", "Rsol_ABAQ", "C_ABAQ", "E_ABAQ", "P_ABAQ", list(kAbaqEntries),
           str([](Session& t) -> std::string& { return t.solver.c_abaq; }),
           str([](Session& t) -> std::string& { return t.solver.e_abaq; })});
  // The null binding belongs to C_Marc: refresh then leaves the box's text alone, and the handler
  // table has no entry for it.
  add_row({SolverRadio::Marc, "T_Marc", "Rsol_Marc", "C_Marc", "E_Marc", "P_Marc", {"ＭＡＲＣ"}, nullptr,
           str([](Session& t) -> std::string& { return t.solver.panel.e_marc; })});
  // SolverRadio::None goes with a null button name: without a radio button the row's value is
  // never compared with the chosen solver.
  add_row({SolverRadio::None, "T_Spooles", nullptr, "C_Spooles", "E_Spooles", "P_spooles",
           {"ダブルクリック ccx", "Auto", "No_use", "優先"},
           str([](Session& t) -> std::string& { return t.solver.calculix.c_spooles; }),
           str([](Session& t) -> std::string& { return t.solver.calculix.e_spooles; })});
  add_row({SolverRadio::Calculix, "t_Cal", "rsol_cal", "c_cal", "E_CAL", "p_cal", list(kCalEntries),
           str([](Session& t) -> std::string& { return t.solver.calculix.c_cal; }),
           str([](Session& t) -> std::string& { return t.solver.calculix.e_cal; })});
  // The copy choice stands before the CalculiX option on its row.
  add_index_combo("bch_wait", static_cast<int>(rows_.size()), {model::kCopyWaitItems.begin(), model::kCopyWaitItems.end()},
                  [](Session& t) -> int& { return t.solver.bch_wait; });
  // No choice box is named here because C_Front keeps an index and is added by the next call. The
  // path box keeps the name label to column 1, which leaves column 2 free for it; a row with
  // neither boxes nor check button would stretch its label over that column.
  add_row({SolverRadio::Front, "T_Front", "Rsol_Front", nullptr, "E_Front", "p_front", {}, nullptr,
           str([](Session& t) -> std::string& { return t.solver.install.e_front; })});
  add_index_combo("C_Front", static_cast<int>(rows_.size()), list(kFrontEntries),
                  [](Session& t) -> int& { return t.solver.c_front; });
  add_row({SolverRadio::Elf, "T_elf", "rsol_elf", nullptr, "E_ELF", "P_ELF", {}, nullptr,
           str([](Session& t) -> std::string& { return t.solver.panel.e_elf; })});
  add_index_combo("c_elf", static_cast<int>(rows_.size()), {"ELF430  等ダブルクリック", kAutoItems[0].words},
                  [](Session& t) -> int& { return t.solver.panel.c_elf; });
  add_row({SolverRadio::Blue, "T_Blue", "Rsol_Blue", nullptr, "E_Blue", "P_blue", {}, nullptr,
           str([](Session& t) -> std::string& { return t.solver_pick.foam_tools_folder; })});
  add_index_combo("C_Blue", static_cast<int>(rows_.size()),
                  {"blueCFD-Core-2020内 ダブルクリック", kAutoItems[1].words},
                  [](Session& t) -> int& { return t.solver.foam_install.c_blue; });
  add_row({SolverRadio::None, "T_ESI", nullptr, nullptr, "E_ESI", nullptr, {}, nullptr,
           str([](Session& t) -> std::string& { return t.solver.foam_install.esi_folder; })});
  add_index_combo("C_ESI", static_cast<int>(rows_.size()), {"ESI-OPENCAE/OpenFOAM/v2212内 ダブルクリック", "Auto"},
                  [](Session& t) -> int& { return t.solver.foam_install.c_esi; });
  add_row({SolverRadio::Qlarin, "T_Qlarin", "Rsol_Qlarin", nullptr, "E_qlarin", "p_Qlarin", {}, nullptr,
           str([](Session& t) -> std::string& { return t.solver_pick.e_qlarin; })});
  add_index_combo("C_QLArin", static_cast<int>(rows_.size()), {"実行ファイル  等ダブルクリック", kAutoItems[2].words},
                  [](Session& t) -> int& { return t.solver.panel.c_qlarin; });
  add_row({SolverRadio::Other, "T_Other", "Rsol_other", nullptr, nullptr, nullptr, {}, nullptr, nullptr});
  // NISA is kept and saved but the layout hides its row.
  add_row({SolverRadio::Nisa, "T_Nis", "Rsol_Nis", "C_NIS", "E_Nis", "P_Nis", list(kNisEntries),
           str([](Session& t) -> std::string& { return t.solver.c_nis; }),
           str([](Session& t) -> std::string& { return t.solver.panel.e_nis; })});
  // An explicit hide outlasts showing the panel, so refresh need not repeat it, and a hidden
  // widget takes no room in the grid. The controls still exist, so refresh and the handlers treat
  // this row like the others.
  for (const char* n : {"T_Nis", "Rsol_Nis", "C_NIS", "E_Nis", "P_Nis"})
    if (QWidget* w = control(n)) w->hide();

  // The work-folder row.
  auto* work = new QFrame(this);
  work->setObjectName(QStringLiteral("SWork_panel"));
  auto* wl = new QHBoxLayout(work);
  wl->setContentsMargins(2, 2, 2, 2);
  edit22_ = new QLineEdit(work);
  edit23_ = new QLineEdit(work);
  edit25_ = new QLineEdit(work);
  // Each box with its label box before it; the labels keep a light ground of
  // their own on the dark work row.
  for (auto [e, n, label, caption] : {std::tuple{edit22_, "Edit22", "panel37", u"ワ-クフォルダ"},
                                      {edit25_, "Edit25", "panel38", u"バッチファイル"},
                                      {edit23_, "Edit23", "panel39", u"バッチ編集ファイル"}}) {
    auto* l = new QLabel(QString::fromUtf16(caption), work);
    l->setObjectName(QString::fromLatin1(label));
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background-color: rgb(235,235,235); color: black; padding: 0 2px;"));
    wl->addWidget(l);
    e->setObjectName(QString::fromLatin1(n));
    e->setReadOnly(true);
    wl->addWidget(e);
  }
  edit23_->setMaximumWidth(60);
  // rowCount covers the title in row 0 and the twelve solver rows, so this is 13 for the work row,
  // and the two buttons go to row 14.
  const int last = grid->rowCount();
  grid->addWidget(work, last, 0, 1, 5);

  set_ = new QPushButton(this);
  set_->setObjectName(QStringLiteral("sol_Set_panel"));
  close_ = new QPushButton(this);
  close_->setObjectName(QStringLiteral("sol_close_panel"));
  grid->addWidget(set_, last + 1, 2);
  grid->addWidget(close_, last + 1, 3);
  // Linked only now, so that filling the boxes with items above runs no handler.
  kv::ui::connect_rows(*this, handler_rows(), *this);
  refresh();
}

// Each entry ties a control and a user action to a function without captures, and the helpers are
// static so that those functions can use them. The helpers find the row or box by comparing its
// object name with the name of the enumerator. A control renamed in one place alone finds no match
// and its action does nothing.
std::span<const kv::ui::HandlerRow<SolverPanelWidget, SolverCtl>> SolverPanelWidget::handler_rows() {
  using C = SolverCtl;
  using W = SolverPanelWidget;
  using app::Event;
  using kv::ui::Fired;
  static constexpr auto name = [](C c) {
    return QString::fromLatin1(name_of(c).data(), static_cast<qsizetype>(name_of(c).size()));
  };
  // What refresh writes into the radios, boxes and paths is no user's choice.
  static constexpr auto by_user = [](const W& w) { return !w.filling_; };
  // A choice kept by its text: the text, then the box's own step.
  static constexpr auto by_text = [](W& w, C c, const Fired& f, void (*then)(Session&)) {
    // Without this test, setCurrentText in refresh would come back here as a choice and start run,
    // and so refresh, again.
    if (!by_user(w)) return;
    for (Row& r : w.rows_)
      if (r.combo && r.combo->objectName() == name(c))
        w.run([&] {
          // kept_text is the counterpart of shown_text in refresh: the session holds the kept
          // wording, the box the shown one. The store comes before the box's own step, which gets
          // nothing but the session and must find the new text there.
          r.combo_text(w.s_) = kv::ui::kept_text(*r.combo, f.text);
          if (then) then(w.s_);
        });
  };
  // A choice kept by its index.
  static constexpr auto by_index = [](W& w, C c, const Fired& f, void (*then)(Session&)) {
    if (!by_user(w)) return;
    for (auto& entry : w.index_combos_)
      if (entry.first->objectName() == name(c))
        w.run([&] {
          // Assigned through the reference before the step runs, so that a step such as c_elfClick
          // finds the new index in the session.
          entry.second(w.s_) = f.index;
          if (then) then(w.s_);
        });
  };
  // No by_user test is needed, since nothing that refresh calls on a push button emits its click.
  static constexpr auto click = [](W& w, void (*step)(Session&)) { w.run([&w, step] { step(w.s_); }); };
  // A picker opened by a double click.
  static constexpr auto pick = [](W& w, void (*step)(Session&)) {
    if (by_user(w)) click(w, step);
  };
  // Static, because the returned span points into this table after the function has ended.
  static constexpr kv::ui::HandlerRow<W, C> rows[] = {
      {C::rsol_nei, Event::Toggle,
       [](W& w, C c, const Fired& f) {
         // Choosing one radio also switches the former one off, which is a toggle too. The f.on
         // test lets only the newly chosen one act, so a change of solver runs the step once.
         if (!by_user(w)) return;
         for (const Row& r : w.rows_)
           if (f.on && r.button && r.button->objectName() == name(c))
             w.run([&w, radio = r.radio] { app::solver_radioClick(w.s_, static_cast<int>(radio)); });
       },
       10},
      {C::c_NEi, Event::Choose, [](W& w, C c, const Fired& f) { by_text(w, c, f, choose_and_read_back<SolverRadio::Nei>); }},
      {C::C_ABAQ, Event::Choose,
       [](W& w, C c, const Fired& f) { by_text(w, c, f, choose_and_read_back<SolverRadio::Abaqus>); }},
      {C::C_Spooles, Event::Choose, [](W& w, C c, const Fired& f) { by_text(w, c, f, app::C_SpoolesClick); }},
      {C::c_cal, Event::Choose, [](W& w, C c, const Fired& f) { by_text(w, c, f, app::c_calClick); }},
      {C::C_NIS, Event::Choose, [](W& w, C c, const Fired& f) { by_text(w, c, f, nullptr); }},
      {C::C_Front, Event::Choose, [](W& w, C c, const Fired& f) { by_index(w, c, f, nullptr); }},
      {C::c_elf, Event::Choose, [](W& w, C c, const Fired& f) { by_index(w, c, f, app::c_elfClick); }},
      {C::C_Blue, Event::Choose, [](W& w, C c, const Fired& f) { by_index(w, c, f, C_BlueClick); }},
      {C::C_ESI, Event::Choose, [](W& w, C c, const Fired& f) { by_index(w, c, f, C_ESIClick); }},
      {C::C_QLArin, Event::Choose, [](W& w, C c, const Fired& f) { by_index(w, c, f, app::C_QLArinClick); }},
      {C::bch_wait, Event::Choose,
       [](W& w, C c, const Fired& f) {
         // by_index has already stored the choice in bch_wait, so the step takes it from there to
         // pass it on.
         by_index(w, c, f, [](Session& t) { app::set_copy_wait(t, t.solver.bch_wait); });
       }},
      {C::e_NEi, Event::Finish,
       [](W& w, C c, const Fired&) {
         if (!by_user(w)) return;
         for (Row& r : w.rows_)
           if (r.path && r.path->objectName() == name(c))
             w.run([&] {
               // The text goes back through from_qstring as it came through to_qstring in refresh.
               // solve_color_set follows the store, so it works on the new path, and the refresh
               // at the end of run paints the result.
               r.path_text(w.s_) = view::from_qstring(r.path->text());
               solve_color_set(w.s_);
             });
       },
       11},
      {C::P_NEi, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_NEiClick); }},
      {C::P_ABAQ, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_ABAQClick); }},
      {C::P_Marc, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_MarcClick); }},
      {C::P_spooles, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_spoolesClick); }},
      {C::p_cal, Event::Click, [](W& w, C, const Fired&) { click(w, app::p_calClick); }},
      {C::p_front, Event::Click, [](W& w, C, const Fired&) { click(w, app::p_frontClick); }},
      {C::P_ELF, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_ELFClick); }},
      {C::P_blue, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_blueClick); }},
      {C::p_Qlarin, Event::Click, [](W& w, C, const Fired&) { click(w, app::p_QlarinClick); }},
      {C::P_Nis, Event::Click, [](W& w, C, const Fired&) { click(w, app::P_NisClick); }},
      {C::sol_Set_panel, Event::Click, [](W& w, C, const Fired&) { click(w, app::sol_Set_panelClick); }},
      {C::sol_close_panel, Event::Click, [](W& w, C, const Fired&) { click(w, app::sol_close_panelClick); }},
      // The NEi row's two boxes open one picker.
      {C::c_NEi, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::e_NEiDblClick); }},
      {C::e_NEi, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::e_NEiDblClick); }},
      {C::E_Spooles, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_SpoolesDblClick); }},
      {C::E_CAL, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_CALDblClick); }},
      {C::c_cal, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::c_calDblClick); }},
      {C::E_Front, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_FrontDblClick); }},
      {C::E_ELF, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_ELFDblClick); }},
      {C::E_Blue, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_BlueDblClick); }},
      {C::C_Blue, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::C_BlueDblClick); }},
      {C::E_ESI, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_ESIDblClick); }},
      {C::C_ESI, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::C_ESIDblClick); }},
      {C::E_qlarin, Event::DoubleClick, [](W& w, C, const Fired&) { pick(w, app::E_qlarinDblClick); }},
  };
  static_assert(app::no_control_twice(rows));
  return rows;
}

// The columns are 0 radio, 1 name, 2 choice box, 3 path box and 4 check button, and a null name in
// the spec leaves its column empty. A row with a path box must bring path_text, because refresh
// calls it without a test; combo_text may be null. The widgets are children of the panel, so Qt
// deletes them with it.
void SolverPanelWidget::add_row(RowSpec spec) {
  auto* grid = static_cast<QGridLayout*>(layout());
  // The title holds row 0, so the first call, with rows_ still empty, gets 1. This must be read
  // before the push_back at the end; after that rows_.size() equals this number.
  const int r = static_cast<int>(rows_.size()) + 1;
  Row row{spec.radio, nullptr, nullptr, nullptr, {}, {}};
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(spec.name));
  // A row of a name alone (the batch-making line) reads across the boxes' columns.
  if (!spec.combo && !spec.path && !spec.check)
    grid->addWidget(label, r, 1, 1, 4);
  else
    grid->addWidget(label, r, 1);
  if (spec.button) {
    row.button = new QRadioButton(this);
    row.button->setObjectName(QString::fromLatin1(spec.button));
    // Lets eventFilter swallow mouse clicks on the radio while auto_mode is set.
    row.button->installEventFilter(this);
    grid->addWidget(row.button, r, 0);
  }
  if (spec.combo) {
    row.combo = new QComboBox(this);
    row.combo->setObjectName(QString::fromLatin1(spec.combo));
    // Editable, so that refresh can show a text that is not among the items; a fixed list would
    // ignore it.
    row.combo->setEditable(true);
    kv::ui::add_kept_items(*row.combo, spec.entries);
    grid->addWidget(row.combo, r, 2);
    row.combo_text = spec.combo_text;
  }
  if (spec.path) {
    row.path = new QLineEdit(this);
    row.path->setObjectName(QString::fromLatin1(spec.path));
    row.path->setMinimumWidth(260);
    grid->addWidget(row.path, r, 3);
    row.path_text = spec.path_text;
  }
  if (spec.check) {
    auto* b = new QPushButton(this);
    b->setObjectName(QString::fromLatin1(spec.check));
    grid->addWidget(b, r, 4);
    // Kept for refresh, which sets the caption and the lowered border.
    checks_.push_back(b);
  }
  rows_.push_back(std::move(row));
}

// These boxes keep a number, so index returns a reference that the handler assigns and refresh
// reads. The row must have been added already. Column 2 is normally free, but in row 5 bch_wait
// meets c_cal, and the two then share one holder widget.
void SolverPanelWidget::add_index_combo(const char* name, int row, const std::vector<std::string>& items,
                                        std::function<int&(Session&)> index) {
  auto* c = new QComboBox(this);
  c->setObjectName(QString::fromLatin1(name));
  kv::ui::add_kept_items(*c, items);
  auto* grid = static_cast<QGridLayout*>(layout());
  // A row's option box already there keeps its place after this one.
  if (QLayoutItem* taken = grid->itemAtPosition(row, 2); taken && taken->widget()) {
    QWidget* option = taken->widget();
    // removeWidget deletes the layout item, so the widget had to be read from taken before this.
    // The Row still points to the box, and findChild still reaches it inside the holder, since it
    // searches at every depth.
    grid->removeWidget(option);
    auto* pair = new QWidget(this);
    auto* h = new QHBoxLayout(pair);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    h->addWidget(c);
    // The stretch gives the option box the width that the new box leaves over.
    h->addWidget(option, 1);
    // The pair shares the column the other rows' options set: the panel
    // keeps its width, so its right-hand buttons stay inside the main window.
    pair->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    grid->addWidget(pair, row, 2);
  } else {
    grid->addWidget(c, row, 2);
  }
  index_combos_.emplace_back(c, std::move(index));
}

// The way by which handlers change the session. The step comes first, refresh then shows its
// result and settles the panel's size and place, and changed is told last, so its receiver meets
// the panel as it now stands. A session change made outside run stays unseen until the next
// refresh.
void SolverPanelWidget::run(const std::function<void()>& f) {
  f();
  refresh();
  if (changed) changed();
}

// Sees the events of the title and the radios before they do; returning true keeps an event from
// its widget.
bool SolverPanelWidget::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  // While a check or the solver command sets the panel up, the radios keep still.
  const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick;
  if (mouse && s_.solver.panel.auto_mode && qobject_cast<QRadioButton*>(o)) return true;
  if (o == handle_ && (mouse || t == QEvent::MouseMove)) {
    // The cast holds because the test above lets only mouse events through. The point is relative
    // to the title label, which moves along with the panel, not to the window.
    const QPoint q = static_cast<QMouseEvent*>(e)->position().toPoint();
    if (t == QEvent::MouseButtonPress) app::a_panelMMouseDown(s_, q.x(), q.y());
    if (t == QEvent::MouseMove) app::a_panelMMouseMove(s_, q.x(), q.y());
    if (t == QEvent::MouseButtonRelease) app::a_panelMMouseUp(s_);
    // Applies whatever place the step left in the session, by way of place_clear. Unlike run, this
    // does not call changed.
    refresh();
    return true;
  }
  return QFrame::eventFilter(o, e);
}

// Lists the names the constructor gives, the panel's own included, and has to be kept in step with
// it by hand. The holder widget from add_index_combo has no name and so is not here.
std::vector<std::string> SolverPanelWidget::control_names() {
  return {"a_panel",   "a_panelM",    "a_panel3",   "T_Nei",     "rsol_nei",  "c_NEi",       "e_NEi",     "P_NEi",
          "t_ABAQ",    "Rsol_ABAQ",   "C_ABAQ",     "E_ABAQ",    "P_ABAQ",    "T_Marc",      "Rsol_Marc", "C_Marc",
          "E_Marc",    "P_Marc",      "T_Spooles",  "C_Spooles", "E_Spooles", "P_spooles",   "t_Cal",     "rsol_cal",
          "c_cal",     "E_CAL",       "p_cal",      "bch_wait",  "T_Front",   "Rsol_Front",  "E_Front",   "p_front",
          "C_Front",   "T_elf",       "rsol_elf",   "E_ELF",     "P_ELF",     "c_elf",       "T_Blue",    "Rsol_Blue",
          "E_Blue",    "P_blue",      "C_Blue",     "T_ESI",     "E_ESI",     "C_ESI",       "T_Qlarin",  "Rsol_Qlarin",
          "E_qlarin",  "p_Qlarin",    "C_QLArin",   "T_Other",   "Rsol_other", "T_Nis",      "Rsol_Nis",  "C_NIS",
          "E_Nis",     "P_Nis",       "SWork_panel", "panel37",  "Edit22",    "panel38",     "Edit25",    "panel39",
          "Edit23",    "sol_Set_panel", "sol_close_panel"};
}

// Searches children at every depth, so boxes inside the work row or a holder widget are found as
// well. The name must match in upper and lower case; the result is null when there is none.
QWidget* SolverPanelWidget::control(const std::string& name) const {
  return findChild<QWidget*>(QString::fromStdString(name));
}

// Looks the name up in the session's two colour maps and replaces the widget's whole style sheet,
// so a colour gone from the maps also goes from the screen. more comes after the colours: in a
// pressed button its white text wins over a mapped font colour, as the later declaration counts.
// QLabel is itself a QFrame in Qt, hence the second test, which leaves the selector form to plain
// frames such as SWork_panel.
void SolverPanelWidget::paint(QWidget* w, const std::string& name, const QString& more) {
  const auto& p = s_.solver.panel;
  const auto bg = p.bg.find(name);
  const auto font = p.font.find(name);
  const QString css = colour_css(bg == p.bg.end() ? -1 : bg->second, font == p.font.end() ? -1 : font->second);
  // A frame's colours are its own: its boxes and labels keep theirs.
  if (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w) && !css.isEmpty())
    w->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(QString::fromStdString(name), css) + more);
  else
    w->setStyleSheet(css + more);
}

void SolverPanelWidget::refresh() {
  // Held until the last line. A return added in between must clear it, or the choice handlers
  // would ignore the user from then on.
  filling_ = true;
  // Shown, the panel needs what is installed.
  const bool on_screen = s_.solver.a_panel_shown && !held_hidden_;
  // Chosen before the captions are built, since some of them are read from it.
  SolverState& sv = on_screen ? installed(s_) : s_.solver;
  const bool eng = s_.app.eng_mode;
  const std::string names[] = {"T_Nei", "T_Nis", "T_Marc", "t_ABAQ", "t_Cal", "T_Spooles", "T_Front",
                               "T_elf", "T_Blue", "T_ESI", "T_Qlarin", "T_Other"};
  const std::string captions[] = {"AutoDesk(NEi)Nastran", "NISA-II", "Marc", "ABAQUS", sv.calculix.t_cal,
                                  sv.calculix.t_spooles, "FrontISTR", "ELF", "blueCFD", "ESI-OpenCAE",
                                  sv.panel.t_qlarin,
                                  eng ? "Using Batch making Script" : "Other　バッチ編集ファイルを用いてバッチファイルを設定"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (auto* l = findChild<QLabel*>(QString::fromStdString(names[i]))) {
      // names and captions are paired by position and the loop counts by names, so a new solver
      // needs an entry at the same place in both.
      l->setText(view::to_qstring(captions[i]));
      // A name without a colour of its own stands on the frame's dark ground: light text.
      paint(l, names[i], s_.solver.panel.font.count(names[i]) ? QString() : QStringLiteral("color: rgb(255,255,255);"));
    }
  for (Row& r : rows_) {
    if (r.button) {
      // The session decides which radio is set, so a choice that a step changed or refused shows
      // here at once.
      r.button->setChecked(s_.solver_pick.radio == r.radio);
      paint(r.button, r.button->objectName().toStdString());
    }
    if (r.combo) {
      if (r.combo_text) r.combo->setCurrentText(kv::ui::shown_text(*r.combo, r.combo_text(s_)));
      paint(r.combo, r.combo->objectName().toStdString());
    }
    if (r.path) {
      r.path->setText(view::to_qstring(r.path_text(s_)));
      paint(r.path, r.path->objectName().toStdString());
    }
  }
  // The automatic choices name the folder they search: the user's drive folder.
  // A long folder is shortened in its middle: the box sizes to its longest
  // item, and a deep folder would widen the panel past the main window.
  constexpr int kRootRoom = 120;
  const QString whole_root = view::to_qstring(platform::utf8_to_cp932_lossy(s_.app.drive_root.string()));
  for (const AutoItem& a : kAutoItems)
    if (auto* c = findChild<QComboBox*>(QLatin1String(a.box)); c && c->count() > 1) {
      // Measured in pixels with the box's own font, so the cut follows the font and not the number
      // of letters. The text then goes back to the session's string form, which worded takes.
      const std::string root = view::from_qstring(c->fontMetrics().elidedText(whole_root, Qt::ElideMiddle, kRootRoom));
      const QString shown = view::to_qstring(platform::worded(eng, a.words, {root}));
      // Item 1 is rewritten only when the language or folder has changed its text, so an ordinary
      // refresh leaves the list alone.
      if (c->itemText(1) != shown) c->setItemText(1, shown);
    }
  for (auto& [c, index] : index_combos_) {
    // An index outside the list is shown as the nearest item, while the session keeps its value:
    // with two items, 5 shows item 1 and -1 shows item 0. The box needs at least one item, since
    // clamp requires its lower bound not to exceed the upper.
    c->setCurrentIndex(std::clamp(index(s_), 0, c->count() - 1));
    paint(c, c->objectName().toStdString());
  }
  // The OpenFOAM folders: coloured once confirmed.
  const FoamInstall& fi = sv.foam_install;
  // Must stay after the loop over rows_, whose paint call gives the same box its mapped colours;
  // this sheet replaces them.
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_Blue")))
    e->setStyleSheet(colour_css(fi.blue_bg, fi.blue_font));
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_ESI"))) e->setStyleSheet(colour_css(fi.esi_bg, fi.esi_font));
  const auto& p = sv.panel;
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("e_NEi"))) e->setReadOnly(p.e_nei_read_only);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_Nis"))) e->setReadOnly(p.e_nis_read_only);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_ABAQ"))) e->setReadOnly(p.e_abaq_read_only);
  // Check buttons: lowered after a good check.
  for (QPushButton* b : checks_) {
    const std::string n = b->objectName().toStdString();
    b->setText(eng ? QStringLiteral("Check") : QStringLiteral("確認"));
    paint(b, n, p.pressed.count(n) ? QStringLiteral("border: 2px inset grey;") : QString());
  }
  // Sets QLabel's text through its Qt property, so handle_ needs no cast. The second title bar
  // reads the same property back just below, which keeps the two captions alike.
  handle_->setProperty("text", eng ? QStringLiteral("Set Solver") : QStringLiteral("ソルバー設定"));
  if (auto* t3 = qobject_cast<QLabel*>(control("a_panel3"))) {
    t3->setText(handle_->property("text").toString());
    // That bar is in no layout, so it gets its place by hand: with the first at y 4 and 20 high,
    // it starts at 24.
    t3->setGeometry(handle_->x(), handle_->y() + handle_->height(), handle_->width(), handle_->height());
  }
  set_->setText(eng ? QStringLiteral("Set") : QStringLiteral("設定(保存)"));
  close_->setText(eng ? QStringLiteral("Close") : QStringLiteral("閉じる"));
  // The read-only folder and batch boxes name their files as this system does.
  const auto shown = [this](const std::string& p) {
    return view::to_qstring(platform::shown_if_path(p, s_.app.drive_root));
  };
  edit22_->setText(shown(sv.edit22));
  // Read-only: the shown word may be English, the kept one stays as set.
  edit23_->setText(shown(platform::in_language(eng, sv.edit23)));
  edit25_->setText(shown(sv.edit25));
  for (QLineEdit* e : {edit22_, edit23_, edit25_}) paint(e, e->objectName().toStdString());
  // The set and close panels lowered while pressed.
  for (const char* n : {"a_panelM", "SWork_panel", "sol_Set_panel", "sol_close_panel"})
    if (auto* w = control(n)) {
      // Compared by pointer, so the title and the work row in this list can never be drawn as
      // lowered.
      const bool down = (w == set_ && p.set_pressed) || (w == close_ && p.close_pressed);
      paint(w, n, down ? QStringLiteral("border: 2px inset grey; color: white;") : QString());
    }
  // The frame's own colour only, so that its rows keep theirs.
  const auto bg = p.bg.find("a_panel");
  if (bg != p.bg.end())
    setStyleSheet(QStringLiteral("QFrame#a_panel { ") + colour_css(bg->second, -1) + QStringLiteral(" }"));
  // Size and place follow in this order because place_clear reckons with height(). isVisible is
  // also false while the parent is not shown, and the size is then left for a later refresh.
  setVisible(on_screen);
  if (isVisible()) adjustSize();
  place_clear();
  filling_ = false;
}

// Finds a top for the panel that clears the batch panel and the window's lower edge. With top 300,
// height 400 and the batch panel at 650, 704 passes 650, so top becomes 246; in a window 600 high,
// 646 is still too low and it becomes 200. Neither step goes below 26, even if the panel then does
// not fit. The session's own top is left unchanged, so the panel returns to it once there is room.
void SolverPanelWidget::place_clear() {
  const SolverPanel& p = s_.solver.panel;
  // Without a place in the session the panel stays where it is.
  if (!p.placed) return;
  int top = p.top;
  const auto batch = s_.win.form.places.find(name_of(app::Ctl::Batch_Panel));
  if (s_.solver.slot_tab.panel_shown && batch != s_.win.form.places.end() && top + height() + 4 > batch->second.top)
    top = std::max(batch->second.top - height() - 4, 26);
  // Its rows lay themselves out taller than the design's: in a window a
  // small screen keeps short it rises to show them whole.
  if (const QWidget* face = parentWidget(); face && top + height() > face->height()) top = std::max(face->height() - height(), 26);
  // Moves only on a real change, as refresh comes through here each time.
  if (pos() != QPoint(p.left, top)) move(p.left, top);
}

}  // namespace kv::solver::ui
