// The windows' answer to core's questions and notices: message boxes.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/ui_host.h"

namespace kv::ui {

class QtUiHost : public platform::UiHost {
 public:
  void set_parent(QWidget* parent) { parent_ = parent; }
  bool ask_yes_no(std::string_view text) override;
  void notice(std::string_view text) override;
  void pump() override;
  void progress(int, int, std::string_view) override {}
  void request_redraw() override;
  void fit_view() override {
    if (fit) fit();
  }
  void show_element_check() override {}

  // Fits the program's view to the model and draws it; unset: nothing.
  std::function<void()> fit;

 private:
  QWidget* parent_ = nullptr;
};

}  // namespace kv::ui
