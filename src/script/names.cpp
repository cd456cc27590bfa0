/*
 * Decides whether a text can serve as a name and writes the error when it can't. dame_name_buf
 * tests a text in turn against the reserved table, the element forms, the refused characters and
 * the number-with-exponent shape; the first failure writes one message and ends the test.
 * bufcheck_e makes two tests of its own and answers in the opposite sense: its true means usable,
 * while true from dame_name_buf means refused. Messages show item 1 of the current line, which
 * need not equal the tested text.
 */
#include "script/names.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>

#include "model/text.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
using model::lower_ascii;
namespace {

// Built-in values, variables the system fills itself and control words:
// sorted for the binary search.
constexpr std::array<std::string_view, 164> kReserved{
    "ccx_check", "coordinatex", "coordinatey", "coordinatez", "digi_n", "e", "e_ccx_chk",
    "e_item_d1", "e_item_d2", "e_item_x1", "e_item_x2", "e_kariset", "e_mat", "e_num", "e_real",
    "e_scriptv", "e_text_x1", "e_text_x2", "e_typ", "e_type", "e_version", "elemb", "elemm",
    "elemmax", "elemmax_s", "elemmin", "elemmin_s", "elemn", "elems", "elemx", "elemy", "elemz",
    "end", "endif", "esel", "i_radio", "if", "kais", "kouten", "kouten_rx", "kouten_ry", "kouten_x",
    "kouten_y", "kowten", "kowten_rx", "kowten_ry", "kowten_x", "kowten_y", "kyori", "kyorix",
    "kyoriy", "kyoriz", "matmax_s", "matmin_s", "n_num", "n_temp", "n_tmp", "n_tmpj", "n_xyz",
    "nbxyz", "ndis", "near", "nearx", "neary", "nearz", "nkyori", "nmaxmin_s", "nminmax_s", "nmxyz",
    "node", "nodemax", "nodemax_s", "nodemax_v", "nodemaxmin_s", "nodemin", "nodemin_s",
    "nodemin_v", "nodeminmax_s", "nodes", "nodesm", "nodest", "nodesx", "nodesy", "nodesz",
    "nodett", "nodetx", "nodety", "nodetz", "nodeux", "nodeuy", "nodeuz", "nodex", "nodey", "nodez",
    "nsel", "quit", "real", "realmax_s", "realmin_s", "sall", "salln", "salln1", "salln4", "sessen",
    "sessen_px", "sessen_py", "sessen_rx", "sessen_ry", "sessen_x", "sessen_y", "sewsen",
    "sewsen_px", "sewsen_py", "sewsen_rx", "sewsen_ry", "sewsen_x", "sewsen_y", "snear", "snearx",
    "sneary", "snearz", "surface_e", "then", "typemax_s", "typemin_s", "volume_e", "xmai_s",
    "xmax_s", "xmaxmin_s", "xmin_s", "xminmax_s", "xmot", "xori", "xsel", "xxe", "xxj", "xxn",
    "xyzn", "ymai_s", "ymax_s", "ymaxmin_s", "ymin_s", "yminmax_s", "ymot", "yomikomi", "yori",
    "ysel", "yye", "yyj", "yyn", "zahyox", "zahyoy", "zahyoz", "zmai_s", "zmax_s", "zmaxmin_s",
    "zmin_s", "zminmax_s", "zmot", "zori", "zsel", "zze", "zzj", "zzn",
};
// The binary search needs ascending byte order, so a new word goes in at its sorted place and the
// array size grows with it. A size set too large fails here as well, because the unused tail holds
// empty strings, which sort before "zzn".
static_assert(std::ranges::is_sorted(kReserved));
// Length of "nodemaxmin_s". A longer reserved word needs this raised, since fold_short turns away
// longer names before the lookup.
constexpr std::size_t kLongestReserved = 12;

// Names a routine script may set while it runs as routine slot 6.
constexpr std::array<std::string_view, 4> kPrepostItems{"e_item_x1", "e_item_x2", "e_text_x1",
                                                        "e_text_x2"};

inline bool is_digit_names(char c) { return c >= '0' && c <= '9'; }
inline bool one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// The lower-cased name in b when it is short enough to be a word of ours.
bool fold_short(std::string_view name, std::array<char, kLongestReserved>& b, std::string_view& out) {
  // On success out points into b, so b must outlive it, and a second call with the same b
  // overwrites the earlier result.
  if (name.size() > b.size()) return false;
  for (std::size_t k = 0; k < name.size(); ++k) b[k] = lower_ascii(name[k]);
  out = std::string_view(b.data(), name.size());
  return true;
}

bool is_reserved(std::string_view n, Edition edition) {
  return std::ranges::binary_search(kReserved, n) || (edition == Edition::RNVetch && n == "qread");
}

// elm1..elm8 and elem1..elem8.
bool is_element_form(std::string_view n) {
  // "elm1" is the shortest form. "elem12" ends in an allowed digit but leaves "elem1" once that is
  // cut off, so it doesn't match.
  if (n.size() < 4 || n.back() < '1' || n.back() > '8') return false;
  n.remove_suffix(1);
  return n == "elm" || n == "elem";
}

// Bytes refused outside square brackets and anywhere. Byte by byte: the
// second byte of a double-byte character counts too, as "\" in "表" does.
bool breaks_character_rule(std::string_view name, std::string_view outside, std::string_view anywhere) {
  // With + refused outside brackets and = anywhere, "a[i+1]" passes because its + sits at depth 1,
  // while "a+b" and "a[i=1]" are refused.
  int depth = 0;
  for (char c : name) {
    if (c == '[') {
      ++depth;
    } else if (c == ']') {
      // A stray ] must not take depth below 0, or the outside test would be skipped for the
      // characters after it.
      if (depth > 0) --depth;
    } else if (depth == 0 && one_of(c, outside)) {
      return true;
    }
    if (one_of(c, anywhere)) return true;
  }
  return false;
}

// INT_MIN has no positive counterpart in int, so std::abs can't be used on it.
int absolute_line(int i) { return i == INT_MIN ? INT_MAX : std::abs(i); }

void refuse_name(Session& s, int i, char rule, std::string_view buf) {
  const std::string_view item1 = s.script.line_tok[1];
  std::string text;
  if (s.app.eng_mode) {
    text.append("Error ").append(item1).append(" is not acceptable name (").push_back(rule);
    text.append(")").append(buf);
  } else if (rule == '3') {
    text.append("エラー ").append(item1).append(
        " 　は　不適切な名称です。 (整数)+(最後文字eとE)の組合わせは利用できません");
  } else {
    text.append("エラー ").append(item1).append(" 　は　不適切な名称です (").push_back(rule);
    text.append(")").append(buf);
  }
  Write_Message(s, absolute_line(i), text);
}

void refuse_e(Session& s, int i, std::string_view why) {
  const std::string_view item1 = s.script.line_tok[1];
  std::string text;
  if (s.app.eng_mode)
    text.append("ERROR. ").append(item1).append(" not acceptable.");
  else
    text.append("エラー ").append(item1).append(" 　は、  利用できません。").append(why);
  Write_Message(s, i, text);
}

}  // namespace

bool dame_name_buf(Session& s, std::string_view buf, int i) {
  const ScriptState& st = s.script;
  if (!st.script_window_shown) return false;

  std::array<char, kLongestReserved> b{};
  std::string_view n;
  // The exemption looks at item 1, not at buf, and skips every test below, including the one for
  // empty text.
  if (st.routine_slot6_mode && fold_short(st.line_tok[1], b, n) &&
      std::ranges::find(kPrepostItems, n) != kPrepostItems.end())
    return false;

  const bool short_name = fold_short(buf, b, n);
  // Refusing empty text here is also what lets buf.back() be read further down.
  if (buf.empty() || (short_name && is_reserved(n, s.app.edition))) {
    refuse_name(s, i, '1', buf);
    return true;
  }
  if ((short_name && is_element_form(n)) ||
      breaks_character_rule(buf, "+\\><-*/", "#$%&^=~!?\"")) {
    refuse_name(s, i, '2', buf);
    return true;
  }
  // "12e" reads like the start of a number with an exponent. The digits are
  // looked for in item 1, the name the messages show.
  const std::string_view item1 = st.line_tok[1];
  const std::size_t L = buf.size();
  // For "12e" in both buf and item 1, L is 3 and item1[0] and item1[1] are digits, so it is
  // refused. Only the first digit and the one before the e are looked at, so "1a2e" is refused
  // too. The size test keeps item1[L - 2] in range when item 1 is shorter than buf.
  if (lower_ascii(buf.back()) == 'e' && L >= 2 && item1.size() >= L - 1 && is_digit_names(item1[0]) &&
      is_digit_names(item1[L - 2])) {
    refuse_name(s, i, '3', buf);
    return true;
  }
  return false;
}

bool dame_name(Session& s, int i) { return dame_name_buf(s, s.script.line_tok[1], i); }

bool bufcheck_e(Session& s, std::string_view buf, int i) {
  // Refuses "e12" and "E+5", and also a lone "e", because all_of is true for an empty rest; "e1x"
  // goes on to the character test.
  if (!buf.empty() && lower_ascii(buf[0]) == 'e' &&
      std::all_of(buf.begin() + 1, buf.end(), [](char c) { return is_digit_names(c) || c == '+' || c == '-'; })) {
    refuse_e(s, i, platform::in_language(s.app.eng_mode, "（Eと整数の組み合わせ）"));
    return false;
  }
  if (breaks_character_rule(buf, "\\-+*/", "^=:;&%$#?><\"")) {
    refuse_e(s, i, platform::in_language(s.app.eng_mode, "（記号の利用）"));
    return false;
  }
  return true;
}

bool is_integer_name(std::string_view name) {
  if (name.empty()) return false;
  char c = model::lower_ascii(name[0]);
  return c == 'n' || c == 'k' || c == 'i' || c == 'j' || c == 'm';
}

}  // namespace kv::script
