#include "main_window/ui/run_menus.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/params_state.h"
#include "editor/ui/script_window.h"
#include "flows/editor_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/run_switches.h"
#include "run/trace_interval.h"
#include "shell/ui/handler_links.h"

namespace kv::ui {

RunMenus::RunMenus(Session& s, QMainWindow& form1, QWidget& client, std::function<void()> after_click)
    : QObject(&form1), s_(s), form1_(form1), after_(std::move(after_click)) {
  setObjectName(QStringLiteral("RunMenus"));
  if (QAction* k = item("kankaku")) {
    auto* menu = new QMenu(&form1_);
    menu->setObjectName(QStringLiteral("kankaku_menu"));
    for (int v : script::kTraceIntervals) {
      QAction* a = menu->addAction(v >= 2000 ? QStringLiteral("_%1").arg(v) : QStringLiteral("&_%1").arg(v));
      a->setObjectName(QString::fromStdString(script::kankaku_item(v)));
      a->setCheckable(true);
      intervals_.emplace_back(v, a);
    }
    k->setMenu(menu);
    // A value typed into the style panel's box moves the mark too: the menu
    // shows the interval in force whenever it opens.
    connect(menu, &QMenu::aboutToShow, this, [this] { sync(); });
  }
  if (QAction* q = item("kinkyuu_q")) {
    q->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    q->setShortcutContext(Qt::ApplicationShortcut);
    // The menu head may be hidden; the shortcut still reaches the window.
    form1_.addAction(q);
  }
  for (const char* name : {"FIX1", "scrip_sets", "macro_h2"})
    if (QAction* a = item(name)) a->setCheckable(true);
  auto button = [&client](const char* name) {
    auto* b = new QPushButton(QStringLiteral("■"), &client);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(24, 21);
    // Shown while a solver runs: the main panels' sync, which the run's
    // pump also calls, follows the state's place.
    b->setProperty("kv_shown_by_state", true);
    b->hide();
    return b;
  };
  button("kinkyuu_panel_L1");
  button("kinkyuu_panel_R1");
  // The continuous-run switch sits in the parameter row.
  if (auto* combo = form1_.findChild<QWidget*>(QStringLiteral("para_combo")); combo && combo->parentWidget()) {
    renzoku_ = new QPushButton(QStringLiteral("連続処理"), combo->parentWidget());
    renzoku_->setObjectName(QStringLiteral("renzoku"));
    renzoku_->hide();
  }
  connect_rows(form1_, handler_rows(), *this);
  sync();
}

std::span<const HandlerRow<RunMenus, app::Ctl>> RunMenus::handler_rows() {
  using C = app::Ctl;
  using M = RunMenus;
  using app::Event;
  static constexpr HandlerRow<M, C> kRows[] = {
      // One item per interval, 10 .. 5000.
      {C::K10, Event::Click,
       [](M& m, C c, const Fired&) {
         script::kankaku_set(m.s_, script::kTraceIntervals[static_cast<std::size_t>(static_cast<int>(c) - static_cast<int>(C::K10))]);
         m.after();
       },
       7},
      {C::kinkyuu_q, Event::Click, runs<&app::kinkyuu_qClick>},
      {C::FIX1, Event::Click, runs<&app::FIX1Click>},
      {C::scrip_sets, Event::Click, runs<&app::scrip_setsClick>},
      {C::macro_h2, Event::Click, runs<&app::macro_h2Click>},
      // Both emergency buttons share the handler.
      {C::kinkyuu_panel_L1, Event::Click, runs<&app::kinkyuu_panel_R1Click>},
      {C::kinkyuu_panel_R1, Event::Click, runs<&app::kinkyuu_panel_R1Click>},
      {C::renzoku, Event::Click, runs<&app::renzokuClick>},
      // The notice box: to the script line of the reported error.
      {C::Edit11, Event::Click,
       [](M& m, C, const Fired&) {
         const std::optional<editor::LineSelection> line = app::Editt_click(m.s_);
         if (!line) return;
         m.after();
         // The script window shows the line after its refresh.
         for (QWidget* w : QApplication::topLevelWidgets())
           if (auto* f2 = qobject_cast<TForm2*>(w)) f2->select_line(*line);
       }},
  };
  static_assert(app::no_control_twice(kRows));
  static_assert(name_of(app::nth(C::K10, 6)) == "K5000");
  return kRows;
}

void RunMenus::after() {
  if (after_) after_();
}

QAction* RunMenus::item(const char* name) const {
  return form1_.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

void RunMenus::sync() {
  const int checked = s_.part<script::TraceInterval>().checked;
  for (const auto& [v, a] : intervals_)
    if (a && a->isChecked() != (checked == v)) a->setChecked(checked == v);
  const std::pair<const char*, bool> marks[] = {
      {"FIX1", s_.params.file.fix1_checked}, {"scrip_sets", s_.win.scrip_sets}, {"macro_h2", s_.win.macro_h2}};
  for (const auto& [name, on] : marks)
    if (QAction* a = item(name); a && a->isChecked() != on) a->setChecked(on);
  if (renzoku_) {
    const app::Place& p = app::place(s_, app::Ctl::renzoku);
    const QRect g(p.left, p.top, p.width, p.height);
    if (renzoku_->geometry() != g) renzoku_->setGeometry(g);
    if (renzoku_->isHidden() == p.visible) renzoku_->setVisible(p.visible);
  }
}

}  // namespace kv::ui
