#include "run/copy_options.h"

#include <array>
#include <string>

#include "platform/gcc12.h"
#include "run/folded_text.h"
#include "script/dispatch_state.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

using Corners = std::array<int, 4>;

// Positions 1..4 of the order by mode 0..5.
constexpr std::array<Corners, 6> kReorder{{{1, 2, 3, 4}, {2, 3, 4, 1}, {3, 4, 1, 2}, {4, 1, 2, 3}, {1, 2, 3, 4}, {8, 7, 6, 5}}};
constexpr std::array<Corners, 6> kReverse{{{4, 3, 2, 1}, {1, 4, 3, 2}, {2, 1, 4, 3}, {3, 2, 1, 4}, {4, 3, 2, 1}, {5, 6, 7, 8}}};

std::string& item1(Session& s) { return s.script.line_tok[1]; }

// The mode of a ".1" .. ".5" suffix, which is then cut off; -1 without one.
int take_suffix_mode(std::string& item) {
  const std::size_t L = item.size();
  if (L < 2 || item[L - 2] != '.' || item[L - 1] < '1' || item[L - 1] > '5') return -1;
  int mode = item[L - 1] - '0';
  item.resize(L - 2);
  return mode;
}

// A tenths digit of 6 to 9 names no node order: refused rather than copied
// with positions outside the element.
bool refuse_mode(Session& s, int i, const std::string& option) {
  Write_Message(s, i, s.app.eng_mode
                          ? "ERROR Element copy option " + option + " : the first decimal must be 0 to 5."
                          : "エラー　要素コピーのオプション " + option + " 　小数第1位は 0～5 を指定願います。");
  return false;
}

// Writes positions 1..10 and index 0 of an order from its first four corners.
void fill_order(std::array<int, 11>& order, int mode, const Corners& first) {
  for (int k = 1; k <= 4; ++k) order[static_cast<std::size_t>(k)] = first[static_cast<std::size_t>(k - 1)];
  for (int k = 1; k <= 4; ++k)
    order[static_cast<std::size_t>(k + 4)] = order[static_cast<std::size_t>(k)] + (mode >= 5 ? -4 : 4);
  order[9] = 9;
  order[10] = 10;
  order[0] = mode;
}

// Ten times the value, rounded half to even; false when it is no Integer.
bool tenths(double v, long long& out) {
  int n = 0;
  if (!to_int(v * 10.0, n)) return false;
  out = n;
  return true;
}

bool reorder_by_value(Session& s, int i, double v) {
  long long v10 = 0;
  if (!tenths(v, v10)) return true;  // the copy handler reports the count itself
  const int mode = static_cast<int>(v10 % 10);
  const std::string option = item1(s);
  item1(s) = std::to_string((v10 - mode) / 10);
  if (mode > 5) return refuse_mode(s, i, option);
  fill_order(s.dispatch.copy.ecopy_order, mode, mode >= 0 ? kReorder[static_cast<std::size_t>(mode)] : kReorder[0]);
  return true;
}

bool reverse_with_mode(Session& s, int i, int mode, const std::string& option) {
  CopyOptions& co = s.dispatch.copy;
  if (mode > 5) return refuse_mode(s, i, option);
  fill_order(co.ecopy_opt, mode, kReverse[static_cast<std::size_t>(mode)]);
  co.ecopy_order = co.ecopy_opt;
  return true;
}

bool reverse_by_value(Session& s, int i, double v) {
  long long v10 = 0;
  if (!tenths(v, v10) || v10 >= -9) return true;
  const long long a = -v10;
  const int mode = static_cast<int>(a % 10);
  const std::string option = item1(s);
  KV_GCC12_FALSE_RESTRICT(item1(s) = "-" + std::to_string((a - mode) / 10);)
  return reverse_with_mode(s, i, mode, option);
}

}  // namespace

bool nnnn_set(Session& s, int i) {
  CopyOptions& co = s.dispatch.copy;
  co.ecopy_opt[0] = 0;
  for (int k = 0; k <= 10; ++k) co.ecopy_order[static_cast<std::size_t>(k)] = k;
  co.ecopy_order[0] = 0;

  FoldedText t(item1(s), s.dispatch.item_lower[1]);
  if (t.at_w(2, "shift")) return true;  // "nshift" and "eshift" keep the plain order
  if (t.starts_w("shell")) return nrer_set(s, i);
  // "--shell" is a documented reversing form: evaluating it as a number
  // would only report an unknown name.
  if (t.starts_w("-shell") || t.starts_w("--shel")) return nrev_set(s, i);
  const double v = Buf_To_Float(s, i, item1(s));
  return v >= 0 ? reorder_by_value(s, i, v) : reverse_by_value(s, i, v);
}

bool nrer_set(Session& s, int i) {
  FoldedText t(item1(s), s.dispatch.item_lower[1]);
  if (t.starts_w("shell")) {
    const int mode = take_suffix_mode(item1(s));
    if (mode < 0) return true;
    fill_order(s.dispatch.copy.ecopy_order, mode, kReorder[static_cast<std::size_t>(mode)]);
    return true;
  }
  if (t.starts_w("-")) return true;
  return reorder_by_value(s, i, Buf_To_Float(s, i, item1(s)));
}

bool nrev_set(Session& s, int i) {
  FoldedText t(item1(s), s.dispatch.item_lower[1]);
  if (t.starts_w("shift")) return true;
  const std::string option = item1(s);
  if (t.starts_w("--shel")) {
    item1(s).erase(0, 1);
    return reverse_with_mode(s, i, 5, option);
  }
  if (t.starts_w("-")) {
    const int mode = take_suffix_mode(item1(s));
    return reverse_with_mode(s, i, mode < 0 ? 0 : mode, option);
  }
  return reverse_by_value(s, i, Buf_To_Float(s, i, item1(s)));
}

}  // namespace kv::script
