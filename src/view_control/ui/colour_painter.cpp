#include "view_control/ui/colour_painter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

namespace kv::ui {
namespace {

QColor qcolour_colour_painter(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Boxes and lists show their colour in the base role, everything else in the window role.
bool base_role(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QComboBox*>(w);
}

bool recolour(QWidget* w, int back, int font) {
  const QPalette::ColorRole role = base_role(w) ? QPalette::Base : QPalette::Window;
  const QColor b = qcolour_colour_painter(back);
  QPalette p = w->palette();
  bool change = p.color(role) != b;
  QColor f;
  if (font != app::kKeepFont) {
    f = qcolour_colour_painter(font);
    change = change || p.color(QPalette::WindowText) != f;
  }
  if (!change) return false;
  p.setColor(role, b);
  // Buttons and closed combos paint in the button role; a panel keeps it, so
  // the boxes on the panel keep their own look and stay readable.
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w)) p.setColor(QPalette::Button, b);
  if (font != app::kKeepFont) {
    p.setColor(QPalette::WindowText, f);
    p.setColor(QPalette::Text, f);
    p.setColor(QPalette::ButtonText, f);
  }
  if (role == QPalette::Window) w->setAutoFillBackground(true);
  w->setPalette(p);
  return true;
}

// A panel button is pressed when its bevel is lowered; a real button when checked.
bool pressed(const QWidget* w) {
  if (!w) return false;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isChecked() || b->isDown();
  if (auto* f = qobject_cast<const QFrame*>(w)) return f->frameShadow() == QFrame::Sunken;
  return false;
}

}  // namespace

void ColourPainter::add_window(QWidget* w) { windows_[w->objectName().toStdString()] = w; }

QWidget* ColourPainter::find(const char* window, const char* name) {
  auto wi = windows_.find(window);
  if (wi == windows_.end() || !wi->second) return nullptr;
  if (!*name) return wi->second;
  auto ci = controls_.find(std::string(window) + '.' + name);
  return ci != controls_.end() ? ci->second.data() : nullptr;
}

// One walk over each window's controls per push: controls built since the
// last push are found, and a name no window has costs nothing more.
void ColourPainter::index_controls() {
  controls_.clear();
  for (const auto& [window, w] : windows_) {
    if (!w) continue;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      const QString n = c->objectName();
      if (!n.isEmpty()) controls_.emplace(window + '.' + n.toStdString(), c);
    }
  }
}

app::ColourInputs ColourPainter::read_inputs() {
  app::ColourInputs in;
  if (QWidget* w = find("Form1", "entou_small")) in.entou_small_white = w->palette().color(QPalette::Window) == Qt::white;
  in.ghyouji_pressed = pressed(find("Form2", "ghyouji"));
  in.form5_panel5_pressed = pressed(find("Form5", "Panel5"));
  in.i_panel3_pressed = pressed(find("Form1", "i_Panel_3"));
  in.migi_pressed = pressed(find("Form1", "migi"));
  in.hida_pressed = pressed(find("Form1", "hida"));
  in.b_button_raised = !pressed(find("Form11", "b_button"));
  if (QWidget* w = find("Form1", "list_renzoku")) in.list_renzoku_shown = w->isVisible();
  in.run_buttons_raised = !pressed(find("Form1", "Button1")) && !pressed(find("Form1", "Button4"));
  in.post_panel2_pressed = pressed(find("Form11", "Panel2"));
  if (QWidget* w = find("Form1", "smooz")) in.smooz_red = w->palette().color(QPalette::Window) == QColor(255, 0, 0);
  in.batch_inf_pressed = pressed(find("Form1", "batch_inf"));
  return in;
}

void ColourPainter::push() {
  changed_ = 0;
  index_controls();
  const auto targets = app::colour_targets(s_, read_inputs());
  for (const app::ColourTarget& t : targets)
    if (QWidget* w = find(t.window, t.name))
      if (recolour(w, t.back, t.font)) ++changed_;
}

}  // namespace kv::ui
