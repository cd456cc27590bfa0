/*
 * Holds the caller for a while without freezing the windows, turns durations into text and puts
 * yes/no questions. Both waits turn their seconds into 100 ms steps through one helper and sleep
 * step by step, pumping window events in between. Clock texts are cut into parts and read as
 * seconds before they are subtracted.
 */
#include "common/waits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/window_asks.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/gcc12.h"
#include "session/session.h"

namespace kv::app {

using namespace model;

namespace {
// Steps of 100 ms in |t| seconds, halves to the even neighbour.
long long steps_of(double t) {
  double n = std::nearbyint(std::fabs(t) * 10.0);
  // NaN fails this comparison too and gives no steps; the cap below keeps an infinite or huge t
  // inside the range of long long.
  if (!(n >= 0.0)) return 0;
  return static_cast<long long>(std::min(n, 1e12));
}
}  // namespace

namespace {
bool digits(std::string_view v) {
  if (v.empty()) return false;
  for (unsigned char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

// h:mm:ss as seconds; fallback when a part is not digits.
long long clock_seconds(std::string_view t, long long fallback) {
  if (t.size() < 7) return fallback;
  // Cut from the end, so the hour may have one digit or several: 9:05:07 gives 9, 05 and 07, or
  // 32707 s.
  std::string_view h = t.substr(0, t.size() - 6);
  std::string_view mi = t.substr(t.size() - 5, 2);
  std::string_view se = t.substr(t.size() - 2, 2);
  if (!digits(h) || !digits(mi) || !digits(se) || h.size() > 9) return fallback;
  return std::atoll(std::string(h).c_str()) * 3600 + std::atoll(std::string(mi).c_str()) * 60 +
         std::atoll(std::string(se).c_str());
}
}  // namespace

void WaitTime(Session& s, double t) {
  long long n = steps_of(t);
  for (long long i = 0; i < n; ++i) {
    // A stop drops only the sleep: the remaining steps still pump events, just without the delay.
    if (!s.app.stop_flag) platform::sleep_ms(100);
    s.ui.pump();
  }
  if (s.app.stop_flag) ask_main_window(s, &WindowAsks::hide_notice_panel);
}

void WaitTime_2(Session& s, double t) {
  long long n = steps_of(t);
  for (long long i = 1; i <= n; ++i) {
    platform::sleep_ms(100);
    if (i % 10 == 0) s.ui.pump();
  }
}

std::string Time_Time_S100(const Session& s, int ms) {
  // Widened before the sign is dropped, since the lowest int has no positive int counterpart.
  long long m = std::llabs(static_cast<long long>(ms));
  long long sec = m / 1000;
  int hundredths = static_cast<int>(std::nearbyint(static_cast<double>(m - 1000 * sec) * 0.1));
  int minutes = static_cast<int>(sec / 60);
  int seconds = static_cast<int>(sec % 60);
  const char* min_word;
  const char* sec_word;
  if (s.app.eng_mode) {
    min_word = "min ";
    sec_word = "sec ";
  } else if (ask_main_window(const_cast<Session&>(s), &WindowAsks::scheme_text).rfind("パ", 0) == 0) {  // asking changes nothing
    min_word = "min ";
    sec_word = "sec";
  } else {
    min_word = " 分 ";
    sec_word = " 秒";
  }
  std::string out;
  if (minutes <= 0) {
    out = Num_keta(seconds, 2) + sec_word;
  } else {
    out = Num_keta(minutes, 2) + min_word + Num_keta(seconds, 2) + sec_word;
  }
  KV_GCC12_FALSE_RESTRICT(if (!(ms < 0 && m > 60000)) out += " " + Num_keta(hundredths, 2);)
  return out;
}

// The same minutes and seconds in both languages: "Total Time=***" told an
// English user nothing.
std::string Time_Time(const Session&, std::string_view later, std::string_view earlier) {
  long long d = clock_seconds(later, 123456) - clock_seconds(earlier, 0);
  // A negative difference means midnight lay between: 0:00:10 less 23:59:50 is -86380, which
  // becomes 20 s.
  if (d < 0) d += 86400;
  long long h = d / 3600, mi = (d / 60) % 60, se = d % 60;
  std::string hh = std::to_string(h);
  if (hh.size() < 2) hh.insert(0, 2 - hh.size(), '0');
  std::string text = hh + ":" + Num_keta(static_cast<int>(mi), 2) + ":" + Num_keta(static_cast<int>(se), 2);
  KV_GCC12_FALSE_RESTRICT(return " " + text.substr(3);)
}

bool yes_click(Session& s, std::string_view text) {
  std::string q;
  if (text == "1") {
    const std::string caption = ask_main_window(s, &WindowAsks::main_caption);
    q = s.app.eng_mode ? "Finish " + caption + " ?" : caption + "     終了しますか ?";
  } else {
    q.assign(text);
  }
  bool yes = s.ui.ask_yes_no(q);
  // The button is looked at after the answer, so one that appeared while the question stood open
  // turns a yes into false.
  return yes && !s.status.stop_button_shown;
}

}  // namespace kv::app
