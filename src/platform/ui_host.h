// What core asks of the windows: questions, notices, letting events through,
// progress and redraws. The windows implement it; batch mode and the tests use
// HeadlessUiHost.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

class UiHost {
 public:
  virtual ~UiHost() = default;
  // Modal yes/no question (CP932 text); true for yes.
  virtual bool ask_yes_no(std::string_view text) = 0;
  // A notice the user must see (a message box in the windows).
  virtual void notice(std::string_view text) = 0;
  // Let pending window events through (the stop button among them).
  virtual void pump() = 0;
  // Progress of a long operation: position of max (max 0 hides it) and a status text.
  virtual void progress(int position, int max, std::string_view status) = 0;
  // The model or a view setting changed: repaint when convenient.
  virtual void request_redraw() = 0;
  // Fit the whole model into the view, elements drawn.
  virtual void fit_view() = 0;
  // Switch the filter bar's columns to the element angle and length check.
  virtual void show_element_check() = 0;
};

// No windows: questions take a preset answer (no, unless queued otherwise),
// notices are kept in a log and passed to an optional sink.
class HeadlessUiHost : public UiHost {
 public:
  bool ask_yes_no(std::string_view text) override;
  void notice(std::string_view text) override;
  void pump() override {
    ++pump_count;
    if (on_pump) on_pump();
  }
  void progress(int position, int max, std::string_view status) override;
  void request_redraw() override { ++redraw_count; }
  void fit_view() override { ++fit_count; }
  void show_element_check() override { ++element_check_count; }

  bool default_answer = false;
  std::deque<bool> queued_answers;   // answered first, in order
  std::vector<std::string> questions;
  std::vector<std::string> notices;
  std::function<void(std::string_view)> notice_sink;
  std::function<void()> on_pump;     // stands in for events, e.g. a stop press
  int pump_count = 0;
  int redraw_count = 0;
  int fit_count = 0;
  int element_check_count = 0;
  std::string last_status;
};

}  // namespace kv::platform
