// Pushes the colour targets of the core into the windows: a palette per
// control, set only when its colour changed. The painter alone knows the
// windows' and controls' object names behind the core's named entries.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "view_control/colour_scheme.h"
#include "session/session.h"

namespace kv::ui {

class ColourPainter {
 public:
  explicit ColourPainter(Session& s) : s_(s) {}
  // The top-level windows by object name ("Form1" .. "Form18", "HELP").
  void add_window(QWidget* w);
  // window: only that window's controls (one made after the last push).
  void push(const char* window = nullptr);
  // The window's and the control's object names of a themed entry ("" for
  // the window itself).
  static std::pair<const char*, const char*> object_names(app::Themed at);
  // Controls recoloured by the last push (for the bench and tests).
  int last_changed() const { return changed_; }

 private:
  QWidget* find(const char* window, const char* name);
  QWidget* find(app::Themed at);
  void index_controls();
  app::ColourInputs read_inputs();

  Session& s_;
  std::unordered_map<std::string, QPointer<QWidget>> windows_;
  std::unordered_map<std::string, QPointer<QWidget>> controls_;  // "window.name", first found
  int changed_ = 0;
};

}  // namespace kv::ui
