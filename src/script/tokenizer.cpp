#include "script/tokenizer.h"

#include <string>

#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
using model::lower_ascii;
namespace {

// Holds a quoted comma while the line is cut at its commas. CP932 text never
// holds this byte, so a "|" of the line (or of "ポ") is left alone.
constexpr char kQuotedComma = '\xFF';

inline unsigned char u(char c) { return static_cast<unsigned char>(c); }
inline bool is_trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// word is lower case ASCII.
bool starts_with_ci(std::string_view t, std::string_view word) {
  if (t.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (lower_ascii(t[k]) != word[k]) return false;
  return true;
}

// Byte k begins a character (is not the second byte of a double-byte one).
bool starts_character(std::string_view t, std::size_t k) {
  std::size_t p = 0;
  while (p < k) p += platform::is_cp932_lead(u(t[p])) ? 2 : 1;
  return p == k;
}

struct Prefixes {
  std::string_view variable, parameter, warning, string;
};
constexpr Prefixes kJapanese{"変数,", "パラメータ,", "パラメーター警告,", "文字列,"};
constexpr Prefixes kEnglish{"temp,", "parameter,", "changed_para,", "set_char,"};

struct Counts {
  int shifts = 0;  // "<<" or ">>" outside quotes and comment
  int pairs = 0;   // "==" likewise
};

// Blanks, tabs and full-width blanks outside quotes dropped, a quoted "+" as
// the plus marker.
Counts first_scan(std::string_view line, std::string& w, bool& use_p) {
  Counts n;
  w.clear();
  int quotes = 0;
  bool comment = false;
  const std::size_t len = line.size();
  for (std::size_t k = 0; k < len; ++k) {
    const char c = line[k];
    if (c == '"') ++quotes;
    if (quotes & 1) {
      if (c == '+') {
        w.append(kPlusMarker);
        use_p = true;
      } else {
        w.push_back(c);
      }
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    if (!comment && k + 1 < len) {
      const char d = line[k + 1];
      if ((c == '<' && d == '<') || (c == '>' && d == '>') || (c == '=' && d == '=')) {
        ++(c == '=' ? n.pairs : n.shifts);
        w.push_back(c);
        w.push_back(d);
        ++k;
        continue;
      }
      // A double-byte character moves as one, so a second byte 0x81 before
      // an "@" is not taken for the start of a full-width blank.
      if (platform::is_cp932_lead(u(c)) && is_trail(u(d))) {
        if (!(u(c) == 0x81 && u(d) == 0x40)) {
          w.push_back(c);
          w.push_back(d);
        }
        ++k;
        continue;
      }
    }
    w.push_back(c);
    if (c == '!') comment = true;
  }
  return n;
}

// Start (0-based) of the last "<<" or ">>", npos when there is none.
std::size_t last_shift(std::string_view w) {
  for (std::size_t k = w.size(); k >= 2; --k) {
    const char a = w[k - 2], b = w[k - 1];
    if ((a == '<' && b == '<') || (a == '>' && b == '>')) return k - 2;
  }
  return std::string_view::npos;
}

// dst := a + b + "," + c, then swapped into w; both buffers keep their room.
void rebuild(std::string& w, std::string& dst, std::string_view a, std::string_view b,
             std::string_view c) {
  dst.clear();
  dst.append(a).append(b).push_back(',');
  dst.append(c);
  w.swap(dst);
}

void rebuild4(std::string& w, std::string& dst, std::string_view head, std::string_view a,
              std::string_view b, std::string_view c) {
  dst.clear();
  dst.append(head).append(a).append(b).push_back(',');
  dst.append(c);
  w.swap(dst);
}

void finish(ScriptState& st, int last_found) {
  for (int k = last_found + 1; k <= kTokLast; ++k) st.line_tok[k].clear();
  for (int k = 0; k <= kTokLast; ++k) st.len_buf[k] = static_cast<int>(st.line_tok[k].size());
}

}  // namespace

void Define_buf2x(Session& s, int i, std::string_view line) {
  ScriptState& st = s.script;
  std::string& w = st.tok_work;
  const Counts counts = first_scan(line, w, st.use_p);

  if (!w.empty() && w[0] == '!') {
    KV_GCC12_FALSE_RESTRICT(st.line_tok[0].assign("!");)
    st.line_tok[1].assign(w, 1);
    finish(st, 1);
    return;
  }

  // Second scan: quoted commas protected, commas and "=" counted, the comment cut.
  // Positions are 1-based; those not met stay at the length.
  const std::size_t L = w.size();
  int Q = 0, C = 0, E = 0, commas_before_last_eq = 0;
  std::size_t first_comma = L, first_eq = L, split = L;
  bool protected_comma = false;
  for (std::size_t k = 0; k < w.size(); ++k) {
    const char c = w[k];
    if (c == '"') {
      ++Q;
    } else if (c == ',') {
      if (Q & 1) {
        w[k] = kQuotedComma;
        protected_comma = true;
      } else if (C++ == 0) {
        first_comma = k + 1;
      }
    } else if (c == '=') {
      if (++E == 1) first_eq = k + 1;
      if (C == 0) split = k + 1;
      commas_before_last_eq = C;
    } else if (c == '!' && !(Q & 1)) {
      w.resize(k);
      break;
    }
  }

  if (i >= 0) {
    const Prefixes& px = s.app.eng_mode ? kEnglish : kJapanese;
    std::string_view var_prefix = px.variable;
    if (E == 1 && C >= 1 && first_comma < first_eq) E = 0;
    bool string_form = false;
    if (E >= 1 && first_eq == 7 && starts_with_ci(w, "cha__") && w[5] >= '0' && w[5] <= '5') {
      E = 1;
      split = 7;
      string_form = true;
      var_prefix = px.string;
    }
    if (Q == 0 || string_form) {
      const std::string_view wv = w;
      if (E == 2 && (commas_before_last_eq == 1 || commas_before_last_eq == 4) &&
          (model::bufcheck_buf(wv, "koute") || model::bufcheck_buf(wv, "kowte") ||
           model::bufcheck_buf(wv, "sesse"))) {
        E = 1;
        split = first_eq;
      }
      if (E == 1) {
        if (C == 0 || split < first_comma)
          rebuild(w, st.tok_work2, var_prefix, wv.substr(0, split - 1), wv.substr(split));
      } else if (E == 2 && counts.pairs == 1) {
        const std::size_t pair = first_eq - 1;  // 0-based start of "=="
        if (C == 0 || pair + 2 < first_comma)
          rebuild(w, st.tok_work2, px.parameter, wv.substr(0, pair), wv.substr(pair + 2));
      }
      if (counts.shifts == 1) {
        const std::string_view cur = w;
        const std::size_t q = last_shift(cur);
        if (q != std::string_view::npos) {
          if (starts_with_ci(cur, "if")) {
            const std::size_t comma = q == 0 ? std::string_view::npos : cur.rfind(',', q - 1);
            const std::size_t keep = comma == std::string_view::npos ? 0 : comma + 1;
            rebuild4(w, st.tok_work2, cur.substr(0, keep), px.warning, cur.substr(keep, q - keep),
                     cur.substr(q + 2));
          } else {
            rebuild(w, st.tok_work2, px.warning, cur.substr(0, q), cur.substr(q + 2));
          }
        }
      }
    }
  }

  // Split at the commas; the comma that would open a 22nd item ends the line.
  int k = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = w.find(',', start);
    if (comma == std::string::npos) {
      st.line_tok[k].assign(w, start);
      break;
    }
    st.line_tok[k].assign(w, start, comma - start);
    if (k == kTokLast) break;
    ++k;
    start = comma + 1;
  }

  if (protected_comma) {
    for (char& c : st.line_tok[0])
      if (c == kQuotedComma) c = '|';
    for (int j = 1; j <= k; ++j)
      for (char& c : st.line_tok[j])
        if (c == kQuotedComma) c = ',';
  }

  std::string& t0 = st.line_tok[0];
  const std::string_view head = std::string_view(t0).substr(0, 4);
  const bool keep_spelling = Q == 0 && (head == "部位" || head == "パラ" || head == "エラ" ||
                                        head == "ファ" || starts_with_ci(head, "inpu"));
  if (!keep_spelling) {
    if (t0.size() >= 8 && t0.compare(4, 2, "の") == 0 && starts_character(t0, 4)) t0.erase(4, 2);
    if (t0 == "定数設定") t0.assign("パラメータ");
  }

  finish(st, k);
}

bool Line_check(Session& s, int i, std::string_view line) {
  if (line.size() <= 2) return true;
  const std::string_view checked = line.substr(0, line.find('!'));
  if (checked.find(kPlusMarker) == std::string_view::npos) return true;
  std::string text = platform::in_language(s.app.eng_mode, "エラー　}${　は利用できません。");
  text += std::to_string(i);
  Write_Message(s, i, text);
  return false;
}

}  // namespace kv::script
