/*
 * Slides the start-up button panel in and out and counts the start-up scripts that exist. The
 * toggle picks the direction from the panel's visibility, and the slide changes the panel's place
 * step by step before restoring it.
 */
#include "main_window/start_panel.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "common/settings_record.h"
#include "main_window/main_form.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::app {

int slide_height(int h, int s) {
  // The small exponent makes the growth steep at first: for h = 100, step 1 gives 46, step 25
  // gives 87 and step 50 gives 100.
  const double f = std::pow(static_cast<double>(s) / kSlideSteps, 0.2);
  return std::min(h, static_cast<int>(std::lround(h * f)));
}

int kidou_check(const std::array<std::string, 31>& slots,
                const std::function<bool(const std::string&)>& exists) {
  int n = 0;
  // Slot 0 is not counted.
  for (std::size_t j = 1; j <= 30; ++j)
    if (slots[j].size() > 5 && exists(slots[j])) ++n;
  return n;
}

void kidou_apear(Session& s, int k, const std::function<void()>& step) {
  sw(s, Ctl::BitBtn_KHYOUJI).enabled = false;
  Place& p = place(s, Ctl::Macro_Panel);
  // A copy, since p refers to the live place that the loop changes.
  const Place saved = p;
  const bool hiding = k == 3;
  for (int i = 1; i <= kSlideSteps; ++i) {
    // Hiding runs the same heights backwards, from step 50 down to 1.
    const int st = hiding ? kSlideSteps + 1 - i : i;
    const int h = slide_height(saved.height, st);
    p.height = h;
    p.top = saved.top + saved.height - h;
    if (!hiding && st == 1) p.visible = true;
    if (step) step();
  }
  const bool visible = !hiding;
  p = saved;
  p.visible = visible;
  sw(s, Ctl::BitBtn_KHYOUJI).enabled = true;
}

bool BitBtn_KHYOUJIClick(Session& s, const std::function<void()>& step) {
  if (s.win.form.busy) return false;
  kidou_apear(s, place(s, Ctl::Macro_Panel).visible ? 3 : 4, step);
  macro_panel_hyouji(s);
  return true;
}

int kidou_check(Session& s) {
  return kidou_check(s.app.settings.kidou_script, [&s](const std::string& path) {
    const auto native = platform::to_native_path(path, s.app.drive_root);
    std::error_code ec;
    // The error code overload makes a failed query count as a missing file instead of throwing.
    return native && std::filesystem::is_regular_file(*native, ec);
  });
}

}  // namespace kv::app
