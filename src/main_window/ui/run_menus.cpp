#include "main_window/ui/run_menus.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/params_state.h"
#include "flows/editor_panel.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "main_window/run_switches.h"
#include "run/trace_interval.h"

namespace kv::ui {

RunMenus::RunMenus(Session& s, QMainWindow& form1, QWidget& client, std::function<void()> after_click)
    : QObject(&form1), s_(s), form1_(form1), after_(std::move(after_click)) {
  setObjectName(QStringLiteral("RunMenus"));
  auto on = [this](QAction* a, std::function<void()> f) {
    if (!a) return;
    connect(a, &QAction::triggered, this, [this, f] {
      f();
      if (after_) after_();
    });
  };
  if (QAction* k = item("kankaku")) {
    auto* menu = new QMenu(&form1_);
    menu->setObjectName(QStringLiteral("kankaku_menu"));
    for (int v : script::kTraceIntervals) {
      QAction* a = menu->addAction(v >= 2000 ? QStringLiteral("_%1").arg(v) : QStringLiteral("&_%1").arg(v));
      a->setObjectName(QString::fromStdString(script::kankaku_item(v)));
      a->setCheckable(true);
      on(a, [this, v] { script::kankaku_set(s_, v); });
    }
    k->setMenu(menu);
  }
  if (QAction* q = item("kinkyuu_q")) {
    q->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    q->setShortcutContext(Qt::ApplicationShortcut);
    // The menu head may be hidden; the shortcut still reaches the window.
    form1_.addAction(q);
    on(q, [this] { app::kinkyuu_qClick(s_); });
  }
  if (QAction* f = item("FIX1")) f->setCheckable(true);
  on(item("FIX1"), [this] { app::FIX1Click(s_); });
  if (QAction* f = item("scrip_sets")) f->setCheckable(true);
  on(item("scrip_sets"), [this] { app::scrip_setsClick(s_); });
  if (QAction* m = item("macro_h2")) m->setCheckable(true);
  on(item("macro_h2"), [this] { app::macro_h2Click(s_); });
  auto button = [this, &client](const char* name) {
    auto* b = new QPushButton(QStringLiteral("■"), &client);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(24, 21);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this] {
      app::kinkyuu_panel_R1Click(s_);
      if (after_) after_();
    });
    return b;
  };
  left_ = button("kinkyuu_panel_L1");
  right_ = button("kinkyuu_panel_R1");
  // The continuous-run switch sits in the parameter row.
  if (auto* combo = form1_.findChild<QWidget*>(QStringLiteral("para_combo")); combo && combo->parentWidget()) {
    renzoku_ = new QPushButton(QStringLiteral("連続処理"), combo->parentWidget());
    renzoku_->setObjectName(QStringLiteral("renzoku"));
    renzoku_->hide();
    connect(renzoku_, &QPushButton::clicked, this, [this] {
      app::renzokuClick(s_);
      if (after_) after_();
    });
  }
  if (auto* edit11 = form1_.findChild<QWidget*>(QStringLiteral("Edit11"))) edit11->installEventFilter(this);
  sync();
}

bool RunMenus::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && o->objectName() == QLatin1String("Edit11")) {
    if (app::Editt_click(s_) && after_) after_();
  }
  return QObject::eventFilter(o, e);
}

QAction* RunMenus::item(const char* name) const {
  return form1_.menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

void RunMenus::sync() {
  const int checked = s_.part<script::TraceInterval>().checked;
  for (int v : script::kTraceIntervals)
    if (QAction* a = form1_.findChild<QAction*>(QString::fromStdString(script::kankaku_item(v))))
      if (a->isChecked() != (checked == v)) a->setChecked(checked == v);
  const std::pair<const char*, bool> marks[] = {
      {"FIX1", s_.params.file.fix1_checked}, {"scrip_sets", s_.win.scrip_sets}, {"macro_h2", s_.win.macro_h2}};
  for (const auto& [name, on] : marks)
    if (QAction* a = item(name); a && a->isChecked() != on) a->setChecked(on);
  for (QPushButton* b : {left_, right_}) {
    const bool shown = app::place_named(s_, b->objectName().toStdString()).visible;
    if (b->isHidden() == shown) b->setVisible(shown);
  }
  if (renzoku_) {
    const app::Place& p = app::place(s_, app::Ctl::renzoku);
    const QRect g(p.left, p.top, p.width, p.height);
    if (renzoku_->geometry() != g) renzoku_->setGeometry(g);
    if (renzoku_->isHidden() == p.visible) renzoku_->setVisible(p.visible);
  }
}

}  // namespace kv::ui
