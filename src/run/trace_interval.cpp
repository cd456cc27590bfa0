/*
 * Turns interval numbers from scripts and typed combo text into one checked value held in the
 * session. Both inputs end in kankaku_set, where a negative k leaves the combo text alone.
 */
#include "run/trace_interval.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gcc12.h"
#include "session/session.h"

namespace kv::script {

std::string kankaku_item(int value) {
  const bool known = std::find(kTraceIntervals.begin(), kTraceIntervals.end(), value) != kTraceIntervals.end();
  KV_GCC12_FALSE_RESTRICT(return known ? "K" + std::to_string(value) : std::string();)
}

void kankaku_set(Session& s, int k) {
  TraceInterval& t = s.part<TraceInterval>();
  if (k == 5) k = 10;
  else if (k >= 11 && k <= 40) k = 50;
  else if (k == 200) k = 500;
  const int v = std::abs(k);
  // A value without an item stores 0: k = 30 was turned into 50 and is checked, while 60 unchecks
  // and Get_kankaku then yields 2000.
  t.checked = kankaku_item(v).empty() ? 0 : v;
  if (k > 0) t.combo_text = std::to_string(k);
}

int Get_kankaku(Session& s) {
  const int c = s.part<TraceInterval>().checked;
  return c == 0 ? kTraceIntervalNone : c;
}

void Combo_kankakuChange(Session& s, const std::string& text) {
  TraceInterval& t = s.part<TraceInterval>();
  t.combo_text = text;
  const bool digits = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  int value = kTraceIntervalNone;
  if (digits) {
    // Longer digit strings name none of the seven values.
    if (text.empty() || text.size() > 4) return;
    value = std::stoi(text);
  }
  if (!kankaku_item(value).empty()) kankaku_set(s, -value);
}

}  // namespace kv::script
