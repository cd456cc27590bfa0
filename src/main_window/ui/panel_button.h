// Panels and text boxes whose clicks have handlers (a panel's bevel is its
// state) and the colours the dialogs put on their controls.
#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <map>
#include <string>

namespace kv::ui {

// A colour value r + 256 g + 65536 b as a QColor.
inline QColor qcolour(int v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// Background and text colour of a control, touched only when they change.
inline void set_colours(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  if (p.color(QPalette::Window) == back && p.color(QPalette::Base) == back && p.color(QPalette::WindowText) == text)
    return;
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::Base, back);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

// A control's style sheet, set only when it changes: Qt restyles the control
// and all it holds at each setStyleSheet, the same sheet again included. A
// control not made (null) is passed over. (That restyle also takes in what
// changed on a shown control since its last one, its state and palette: a
// control whose look depends on it is set its sheet each time instead.)
inline void set_sheet(QWidget* w, const QString& css) {
  if (w && w->styleSheet() != css) w->setStyleSheet(css);
}

// A control shown or hidden, touched only when that changes: a control
// shown, even again, is polished at once (and all it holds), shown or not.
// A control not made (null) is passed over.
inline void set_shown(QWidget* w, bool shown) {
  if (w && w->isHidden() == shown) w->setVisible(shown);
}

// root's child of that name, kept once found: found again without walking
// root's tree while it keeps its name and stays under root.
template <class T>
T* kept_child(const QObject& root, std::map<std::string, QPointer<T>>& kept, const std::string& name) {
  const QString qname = QString::fromStdString(name);
  if (auto it = kept.find(name); it != kept.end())
    if (T* o = it->second; o && o->objectName() == qname)
      for (const QObject* p = o->parent(); p; p = p->parent())
        if (p == &root) return o;
  T* o = root.findChild<T*>(qname);
  if (o) kept[name] = o;
  return o;
}

// A panel or label that answers the user: a press sends clicked(), a double
// click doubleClicked() and, unless told otherwise, clicked() again as a
// second press; a window's handler table joins them.
class ClickPanel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickPanel(QWidget* parent, const char* name = nullptr, bool double_is_second_click = true)
      : QLabel(parent), double_is_second_click_(double_is_second_click) {
    if (name) setObjectName(QString::fromLatin1(name));
  }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent*) override {
    if (isEnabled()) emit clicked();
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (isEnabled()) emit doubleClicked();
    if (double_is_second_click_) QLabel::mouseDoubleClickEvent(e);  // which presses again
  }

 private:
  bool double_is_second_click_;
};

// A text box whose click has a handler: a press sends clicked(), a double
// click doubleClicked(), each before the box places its cursor (a double
// click selects a word unless the handler takes it whole).
class ClickEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit ClickEdit(QWidget* parent) : QLineEdit(parent) {}
  void set_double_click_selects(bool on) { double_click_selects_ = on; }

 signals:
  void clicked();
  void doubleClicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    emit clicked();
    QLineEdit::mousePressEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    emit doubleClicked();
    if (double_click_selects_) QLineEdit::mouseDoubleClickEvent(e);
  }

 private:
  bool double_click_selects_ = true;
};

// A panel that acts as a button, raised until its state lowers it; its
// window's handler table joins its clicked().
class PanelButton : public ClickPanel {
  Q_OBJECT

 public:
  PanelButton(QWidget* parent, const char* name) : ClickPanel(parent, name) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAlignment(Qt::AlignCenter);
  }
};

// A raised caption panel drawn like a button panel but not one.
inline QLabel* caption_panel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Raised);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace kv::ui
