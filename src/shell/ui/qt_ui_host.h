// The windows' answer to core's questions and notices: message boxes.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "platform/clock.h"

#include "platform/ui_host.h"

namespace kv::ui {

class QtUiHost : public platform::UiHost {
 public:
  void set_parent(QWidget* parent) { parent_ = parent; }
  // Shows the state in the windows before events go through, so that a
  // long operation's looks (a run's banner, its stop button) are seen and
  // can be pressed while it waits; at most every 100 ms. Unset: events only.
  std::function<void()> refresh;
  bool ask_yes_no(std::string_view text) override;
  void notice(std::string_view text) override;
  void pump() override;
  // A new status text (a repeated run's "n つめ処理中") is shown at once.
  void progress(int position, int max, std::string_view status) override;
  void request_redraw() override;
  void fit_view() override {
    if (fit) fit();
  }
  void show_element_check() override {}

  // Fits the program's view to the model and draws it; unset: nothing.
  std::function<void()> fit;

 private:
  QWidget* parent_ = nullptr;
  platform::PumpThrottle refreshed_{100};
  std::string status_;  // the status text last shown by progress
};

}  // namespace kv::ui
