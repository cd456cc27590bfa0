/*
 * Turns a text item of a script line into the string it stands for. The two entry points, one for
 * settings and one for output, share one path: string variables are replaced first, then variables
 * through a hook, then the quotes are counted, and the count decides whether the text is taken
 * literally or goes to the output text evaluator. The replacements must come before the count
 * because they insert quotes of their own. Failures are written as messages, and for bad quotes or
 * a full-width "！" the error text is also the return value.
 */
#include "script/string_items.h"

#include "model/text.h"
#include "platform/codepage.h"
#include "platform/gcc12.h"
#include "script/info_state.h"
#include "script/literals.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
using model::lower_ascii;
namespace {


// Bytes k.. of t read word (lower case ASCII) ignoring ASCII case.
bool word_at(std::string_view t, std::size_t k, std::string_view word) {
  // Keeps the reads below within t, so callers may try a long word near the end. What follows the
  // word is not checked.
  if (k + word.size() > t.size()) return false;
  for (std::size_t j = 0; j < word.size(); ++j)
    if (lower_ascii(t[k + j]) != word[j]) return false;
  return true;
}

// Quotes inside v are not escaped, so they count as further quotes in the later scan.
std::string in_quotes(std::string_view v) {
  std::string r;
  r.reserve(v.size() + 2);
  r.push_back('"');
  r.append(v);
  r.push_back('"');
  return r;
}

// A value that names itself outside quotes would grow without end.
constexpr int kMaxStringVarReplacements = 1000;

// Examples for q: "ab" gives 2, "ab"x gives 12, and "a"+"b" goes 2, 12, 13, 14. So q == 2 means
// one pair with nothing but blanks after it; first and last mean something only when q is not 0.
struct QuoteScan {
  int q = 0;  // quotes, plus 10 for text after the closing quote of a pair
  std::size_t first = 0, last = 0;
  bool plus = false;  // an unquoted "+"
  bool bang = false;  // an unquoted full-width "！"
};

QuoteScan scan_quotes(std::string_view t) {
  QuoteScan r;
  bool any = false;
  for (std::size_t j = 0; j < t.size(); ++j) {
    const char c = t[j];
    if (c == '"') {
      ++r.q;
      if (!any) r.first = j;
      any = true;
      r.last = j;
      continue;
    }
    // Adding 10 keeps q even, so the odd-count test for an unclosed quote still works. It happens
    // once, as q is then no longer 2.
    if (r.q == 2 && c != ' ') r.q += 10;
    const bool wide = platform::is_cp932_lead(static_cast<unsigned char>(c)) && j + 1 < t.size();
    if (r.q % 2 == 0) {
      if (wide && c == '\x81' && t[j + 1] == '\x49') {
        r.bang = true;
        // The counts are incomplete here, so callers test bang before they use q.
        return r;
      }
      if (c == '+') r.plus = true;
    }
    // Skips the second byte of a CP932 character; otherwise it could be taken for the first byte
    // of another one.
    if (wide) ++j;
  }
  return r;
}

std::string call_buf_to_buf(Session& s, int i, std::string_view t) {
  if (s.script.buf_to_buf) return s.script.buf_to_buf(s, i, t);
  Write_Message(s, i, "ERROR ERROR output text evaluation is not available yet.");
  return std::string(t);
}

// Whether the variable replacement could change t: an unquoted part between
// "+" signs that names a variable or parameter, or an index that is no
// integer literal.
bool has_variable_parts(const Session& s, std::string_view t) {
  bool inside = false;
  std::size_t start = 0;
  // Runs one step past the end with a made-up "+", so the last part is checked like the others.
  for (std::size_t k = 0; k <= t.size(); ++k) {
    const char c = k < t.size() ? t[k] : '+';
    if (c == '"') {
      inside = !inside;
    } else if (c == '[' && !inside) {
      const std::size_t close = t.find(']', k);
      if (close != std::string_view::npos && !Intcheck(t.substr(k + 1, close - k - 1))) return true;
    } else if (c == '+' && !inside) {
      std::string_view part = t.substr(start, k - start);
      if (!part.empty() && part.front() != '"' && part.back() != '"' && jtarget_j(s, part, 7) >= 1) return true;
      start = k + 1;
    }
  }
  return false;
}

std::string call_henkan_buf2_card(Session& s, int i, std::string_view t) {
  if (s.script.henkan_buf2_card) return s.script.henkan_buf2_card(s, i, t);
  // Without the hook, text that needs no replacement passes silently; only text that would come
  // out wrong is reported.
  if (has_variable_parts(s, t)) Write_Message(s, i, "ERROR ERROR variables in a text item are not available yet.");
  return std::string(t);
}

// Step 3 of the quote analysis: the text the item stands for.
std::string quoted_result(Session& s, int i, std::string_view t, const QuoteScan& qs, bool set_form) {
  // An item without quotes is literal for a setting, while for output it goes to the evaluator.
  if (set_form && qs.q == 0) return buf_to_buf_mama(s, i, t);
  // The plus test catches a "+" before the pair, as in x+"a", where q is still 2. The pair ""
  // yields an empty string without an error.
  if (qs.q == 2 && !qs.plus) return buf_to_buf_mama(s, i, t.substr(qs.first + 1, qs.last - qs.first - 1));
  return call_buf_to_buf(s, i, t);
}

void trace(Session& s, int i, std::string_view step, std::string_view t) {
  if (!s.info.shown) return;
  std::string m(step);
  m.append(t);
  Write_Message(s, i, m);
}

}  // namespace

std::string buf_to_buf_mama(const Session& s, int, std::string_view buf) {
  std::string r(buf);
  // use_p belongs to the line tokenized last, so buf should come from that line.
  if (!s.script.use_p) return r;
  KV_GCC12_FALSE_RESTRICT(for (std::size_t k = r.find(kPlusMarker); k != std::string::npos; k = r.find(kPlusMarker, k + 1))
    r.replace(k, kPlusMarker.size(), "+");)
  return r;
}

std::string henkan_cha(Session& s, int i, std::string_view buf) {
  const ScriptState& st = s.script;
  std::string t(buf);
  if (!st.moji_123_enabled) return t;
  int replacements = 0;
  for (bool again = true; again;) {
    again = false;
    // Tests before decrementing because p is unsigned: a text of 6 characters starts at 1 and
    // tries only position 0.
    for (std::size_t p = t.size() >= 6 ? t.size() - 6 + 1 : 0; p-- > 0;) {
      if (!word_at(t, p, "cha__") || t[p + 5] < '0' || t[p + 5] > '9') continue;
      // A name touching a quote is literal text. This also stops a value that is just another such
      // name from being replaced, since it has been put in quotes.
      if ((p + 6 < t.size() && t[p + 6] == '"') || (p >= 1 && t[p - 1] == '"')) continue;
      const char digit = t[p + 5];
      // Reached when a value holds its own name with other text on both sides; the partly replaced
      // text is returned.
      if (++replacements > kMaxStringVarReplacements) {
        Write_Message(s, i, std::string("ERROR. cha__") + digit + " is replaced too many times.");
        return t;
      }
      const std::string& value = st.moji_123[static_cast<std::size_t>(digit - '0')];
      t.replace(p, 6, in_quotes(value));
      if (value.empty() || value == "*") Write_Message(s, i, std::string("ERROR. cha__") + digit + " has not set.");
      // The value may itself contain names, so the search restarts from the new end of the text.
      again = true;
      break;
    }
  }
  return t;
}

std::string set_buf_to_buf(Session& s, int i, std::string_view buf) {
  std::string t = henkan_cha(s, i, buf);
  t = call_henkan_buf2_card(s, i, t);
  const QuoteScan qs = scan_quotes(t);
  if (qs.bang) {
    std::string e = s.app.eng_mode ? "ERROR at Input 1st item" : "エラー　 「！」は利用できません";
    Write_Message(s, i, e);
    return e;
  }
  std::string r = quoted_result(s, i, t, qs, true);
  // An empty item is an error, but a pair of quotes with nothing between them is not.
  if (qs.q % 2 == 1 || t.empty()) {
    r = s.app.eng_mode ? std::string("ERROR at Input 1st item")
                       : "エラー　ダブルクオテーション不適  または　文字列未記載  K0=" + std::to_string(qs.q) + " 文字列=" + r;
    Write_Message(s, i, r);
  }
  return r;
}

std::string shutu_buf_to_buf(Session& s, int i, std::string_view buf) {
  const ScriptState& st = s.script;
  std::string t = henkan_cha(s, i, buf);
  trace(s, i, "0)", t);
  t = call_henkan_buf2_card(s, i, t);
  trace(s, i, "1)", t);

  // Special names, right to left; a replaced name is not looked at again.
  for (std::size_t p = t.size() >= 6 ? t.size() - 6 + 1 : 0; p-- > 0;) {
    // Replacing at p leaves everything to its left unchanged, so the lower positions still to be
    // tried stay valid whatever the length of the new text.
    if (p >= 1 && t[p - 1] == '"') continue;
    if (word_at(t, p, "mtitle")) {
      t.replace(p, 6, in_quotes(st.title_line));
    } else if (word_at(t, p, "rn_tit")) {
      std::string title;
      if (st.title_rh_vetch)
        title = st.title_rh_vetch();
      else
        Write_Message(s, i, "ERROR ERROR rn_tit is not available yet.");
      t.replace(p, 6, in_quotes(title));
    } else if (word_at(t, p, "data_name")) {
      t.replace(p, 9, in_quotes(st.output_name));
    }
  }
  trace(s, i, "2)", t);

  const QuoteScan qs = scan_quotes(t);
  std::string r;
  if (qs.bang) {
    r = s.app.eng_mode ? "ERROR at Input 1st item" : "エラー（出力）  「！」は利用できません";
    // Here the quotes are checked before evaluation, so the evaluator never receives an output
    // text with an odd count.
    Write_Message(s, i, r);
  } else if (qs.q % 2 == 1 || t.empty()) {
    std::string shown = t;
    model::fold_ascii_case(shown);
    r = s.app.eng_mode ? std::string("ERROR at Input 1st item")
                       : "エラー　（出力）ダブルクオテーションが不適切  又は　出力が未記載です  k0=" + std::to_string(qs.q) +
                             " 出力文字列=" + shown;
    Write_Message(s, i, r);
  } else {
    r = quoted_result(s, i, t, qs, false);
  }
  trace(s, i, "3)", r);
  return r;
}

}  // namespace kv::script
