/*
 * Fills script values into the text template of an output card. henkan_buf2_card works in two
 * passes: it first turns named array indexes into numbers, then cuts the text at each "+" and
 * replaces bare names standing between quoted pieces. hencheck_buf decides whether a piece is a
 * script name, and henkan_naka finds its value and formats it as a quoted text. The digit settings
 * come from s.output, the names and values from s.script, whose tables are used from index 1.
 */
#include "script/card_template.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "model/numbers.h"
#include "model/text.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::script {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Case-blind equality of a stored (any case) name and a lower-cased text.
bool same(std::string_view stored, std::string_view lower) { return model::equal_ignoring_case(stored, lower); }

bool starts(std::string_view t, std::string_view p) { return t.size() >= p.size() && t.substr(0, p.size()) == p; }

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and values near or
// beyond the 64-bit limits are clamped first, because converting a double that does not fit is
// undefined.
std::int64_t rounded_even(double v) {
  if (!(v == v)) return 0;
  const double r = model::round_half_even(v);
  if (r >= 9.2e18) return INT64_MAX;
  if (r <= -9.2e18) return INT64_MIN + 1;
  return static_cast<std::int64_t>(r);
}

// Width of an integer name "keta10".."keta19" or "keta0".."keta9"; -1 for other names.
int width_of(std::string_view key) {
  // The two-digit form must be tried first: keta15 would also pass the second test and give 1
  // instead of 15.
  if ((key.size() == 6 || key.size() == 7) && starts(key, "keta1") && is_digit(key[5])) return 10 + (key[5] - '0');
  if ((key.size() == 5 || key.size() == 6) && starts(key, "keta") && is_digit(key[4])) return key[4] - '0';
  return -1;
}

std::string hex_text(std::int64_t v, int digits, bool upper) {
  const char* d = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Takes the magnitude without overflow: negating INT64_MIN directly is undefined, so 1 is added
  // before the negation and again afterwards as unsigned.
  std::uint64_t u = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
  char buf[24];
  int n = 0;
  do {
    buf[n++] = d[u & 15];
    u >>= 4;
  } while (u != 0);
  std::string out = v < 0 ? "-" : "";
  // The digits lie in buf in reverse order. Zeros fill up to the wanted count and the sign is not
  // counted, so -255 with 4 digits gives -00ff.
  for (int k = n; k < digits; ++k) out += '0';
  while (n > 0) out += buf[--n];
  return out;
}

}  // namespace

// Compares only the end of the text, since anything may stand before the array name: "N,"+tab
// matches an array tab. Empty names are skipped because they would match every text.
bool hairetu_check_mae(const ScriptState& st, std::string_view text) {
  for (int a = 1; a <= st.arr_count && a <= kArrLast; ++a) {
    const std::string& name = st.arr_name[static_cast<std::size_t>(a)];
    if (name.empty() || name.size() > text.size()) continue;
    if (model::equal_ignoring_case(text.substr(text.size() - name.size()), name)) return true;
  }
  return false;
}

// True when the whole text is a variable, a named parameter, the variable of an active loop or an
// array reference. The index of a reference is not examined here.
bool hencheck_buf(const Session& s, std::string_view text) {
  const ScriptState& st = s.script;
  if (text.empty()) return false;
  for (int e = 1; e <= st.hensuu_count; ++e)
    if (same(st.hensuu_name[static_cast<std::size_t>(e)], text)) return true;
  for (int e = 1; e <= st.jyousuu_count; ++e)
    if (same(st.jyousuu_name[static_cast<std::size_t>(e)], text)) return true;
  for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k)
    if (st.loop_active[static_cast<std::size_t>(k)] && same(st.loop_var[static_cast<std::size_t>(k)], text)) return true;
  if (text.back() == ']') {
    for (int a = 1; a <= st.arr_count && a <= kArrLast; ++a) {
      const std::string& name = st.arr_name[static_cast<std::size_t>(a)];
      // The 3 stands for "[", at least one index character and "]", so tab[1] just fits and tab[]
      // does not.
      if (name.empty() || text.size() < name.size() + 3 || text[name.size()] != '[') continue;
      if (model::equal_ignoring_case(text.substr(0, name.size()), name)) return true;
    }
  }
  return false;
}

std::string henkan_naka(Session& s, int i, std::string_view name) {
  const ScriptState& st = s.script;
  const output::OutputPlan& dig = s.output;

  // Value: a loop variable of an active level (the deepest wins), else a
  // variable or a named parameter (the parameter wins), else an expression.
  double v = 0.0;
  bool found = false;
  for (int k = 1; k <= st.loop_levels && k <= kLoopLevels; ++k) {
    const auto K = static_cast<std::size_t>(k);
    if (!st.loop_active[K] || !same(st.loop_var[K], name)) continue;
    // The loop value is rebuilt from its counter: counter 2, step 5 and offset 10 give 20. There
    // is no break, so a deeper level with the same variable overwrites it.
    v = static_cast<double>(static_cast<long long>(st.loop_tab.counter[K]) * st.loop_tab.step[K] + st.loop_tab.offset[K]);
    found = true;
  }
  if (!found) {
    for (int e = 1; e <= st.hensuu_count; ++e) {
      if (!same(st.hensuu_name[static_cast<std::size_t>(e)], name)) continue;
      v = st.hensuu_value[static_cast<std::size_t>(e)];
      found = true;
      break;
    }
    // Runs even after a variable was found, which is how the parameter comes to win.
    for (int e = 1; e <= st.jyousuu_count; ++e) {
      if (!same(st.jyousuu_name[static_cast<std::size_t>(e)], name)) continue;
      v = st.jyousuu_value[static_cast<std::size_t>(e)];
      found = true;
      break;
    }
  }
  if (!found) v = Buf_To_Float(s, i, name);

  // Format, chosen by the name (for an array reference, the array's name).
  std::string key = model::lower_copy(name.substr(0, name.find('[')));
  const char f = key.empty() ? '\0' : key[0];
  // The first letter decides: k, i, j, m and n give integers, all others reals. The temperature
  // names n_temp and n_tmp are excepted from the rule, and elemmax is added to it.
  const bool integer = f == 'k' || f == 'i' || f == 'j' || f == 'm' || (f == 'n' && key != "n_temp" && key != "n_tmp") ||
                       key == "elemmax";
  std::string text;
  if (!integer) {
    text = model::henkan_xxx_keta_e2(v, dig.real_digits, dig.exp_digits);
  } else if (const int w = width_of(key); w >= 0) {
    // The name supplies the width and int_digits only its sign: keta5 gives 5 when int_digits is 1
    // or more, otherwise -5.
    text = model::Num_keta(rounded_even(v), dig.int_digits >= 1 ? w : -w);
  } else if (starts(key, "n_hex_")) {
    // key is lower case, so the letter case of the digits is read from the original name: 255 with
    // 4 digits gives 00FF for N_hex_a and 00ff for n_hex_a.
    text = hex_text(rounded_even(v), dig.hex_digits, !name.empty() && name[0] == 'N');
  } else {
    text = model::Num_keta(Roundoff(v), dig.int_digits);
  }
  return "\"" + text + "\"";
}

std::string henkan_buf2_card(Session& s, int i, std::string_view templ) {
  std::string t(templ);

  // 1. Array indexes that are script names become their integer values,
  // scanning from the end (quotes and "+" are not looked at).
  std::size_t end = std::string::npos;
  // Going backwards lets the replacement change the length of t without moving the part still to
  // be scanned.
  for (std::size_t k = t.size(); k-- > 0;) {
    if (t[k] == ']') {
      const bool opens_next = k + 1 < t.size() && t[k + 1] == '[';
      // Only a "]" that closes a single index after a non-digit is remembered. tab[n] with n = 3
      // becomes tab[3], while tab[n1] and both indexes of a[i][j] stay as written in this pass.
      if (!opens_next && !(k > 0 && is_digit(t[k - 1]))) end = k;
    } else if (t[k] == '[') {
      const bool numbered = k + 1 < t.size() && t[k + 1] >= '1' && t[k + 1] <= '9';
      if (!numbered && end != std::string::npos && hairetu_check_mae(s.script, std::string_view(t).substr(0, k))) {
        const std::string index = t.substr(k + 1, end - k - 1);
        if (hencheck_buf(s, index)) t.replace(k + 1, end - k - 1, std::to_string(Buf_to_Int(s, i, index)));
      }
      end = std::string::npos;
    }
  }

  // 2. Segments between the "+" joins; a bare name between quoted pieces is replaced.
  std::array<std::size_t, kTemplateJoins> plus{};
  int joins = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k] != '+') continue;
    // Checked before the store, so plus never overflows. The caller gets the template as it came
    // in, without the index changes of the first pass. A "+" inside quotes counts as a join too.
    if (joins == kTemplateJoins) {
      Write_Message(s, i, "ERROR ERROR Too many + joins in a text (" + std::to_string(kTemplateJoins) + " at most).",
          "エラー　「+」による連結が多すぎます（" + std::to_string(kTemplateJoins) + "個まで）");
      return std::string(templ);
    }
    plus[static_cast<std::size_t>(joins++)] = k;
  }
  // A template without a join keeps even a bare variable name as it is.
  if (joins == 0) return t;
  // Segment g runs from after join g - 1 to before join g.
  auto seg_begin = [&](int g) { return g == 0 ? 0 : plus[static_cast<std::size_t>(g - 1)] + 1; };
  auto seg_end = [&](int g) { return g == joins ? t.size() : plus[static_cast<std::size_t>(g)]; };
  std::array<bool, kTemplateJoins + 1> replace{};
  // All decisions are made on the unchanged text, because henkan_naka adds quotes that would make
  // a neighbouring name look enclosed. In "N,"+n1+",5" the name n1 has a quote on both sides and
  // is replaced; in "N,"+a+b neither a nor b is.
  for (int g = joins; g >= 0; --g) {
    const std::size_t b = seg_begin(g), e = seg_end(g);
    const bool left = g == 0 || (b >= 2 && t[b - 2] == '"');
    const bool right = g == joins || (e + 1 < t.size() && t[e + 1] == '"');
    replace[static_cast<std::size_t>(g)] = left && right && hencheck_buf(s, std::string_view(t).substr(b, e - b));
  }
  // Replaces from the last segment to the first, so the join positions in plus stay valid for the
  // segments still to come.
  for (int g = joins; g >= 0; --g) {
    if (!replace[static_cast<std::size_t>(g)]) continue;
    const std::size_t b = seg_begin(g), e = seg_end(g);
    t.replace(b, e - b, henkan_naka(s, i, t.substr(b, e - b)));
  }
  return t;
}

}  // namespace kv::script
