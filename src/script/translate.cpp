/*
 * Turns script lines with Japanese command words into English ones. translate_english_buf has
 * Define_buf2x cut a line into the session's shared line_tok, swaps words there and joins the
 * items again. translate_english does this line by line and then reads the translated items to
 * follow loops and if blocks, so they have to be used before the next line is cut. Blanks outside
 * quotes and a comment after a command are lost in the cutting.
 */
#include "script/translate.h"

#include <cstddef>

#include "model/numbers.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/gcc12.h"
#include "script/tokenizer.h"
#include "script/translation_pairs.h"
#include "session/session.h"

namespace kv::script {
namespace {

constexpr int kResultItems = 14;  // items 0..13 make the translated line

std::string lower(std::string_view t) {
  std::string r(t);
  model::fold_ascii_case(r);
  return r;
}

bool starts_with(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }
bool ends_with(std::string_view t, std::string_view p) {
  return t.size() >= p.size() && t.substr(t.size() - p.size()) == p;
}

// Start of the character before position `end` (0 when there is none).
std::size_t char_before(std::string_view t, std::size_t end) {
  // Walks from the start because the second byte of a double-byte character can equal an ASCII one
  // such as "_"; stepping back by bytes could misread it.
  std::size_t p = 0, prev = 0;
  while (p < end) {
    prev = p;
    p += platform::is_cp932_lead(static_cast<unsigned char>(t[p])) ? 2 : 1;
  }
  return prev;
}

// Japanese digits at the start of an include path's item 1.
void digit_to_ascii(std::string& item) {
  static constexpr struct {
    std::string_view a, b;
    char digit;
  } kDigits[] = {{"１", "一", '1'}, {"２", "二", '2'}, {"３", "三", '3'}};
  for (const auto& d : kDigits) {
    if (starts_with(item, d.a) || starts_with(item, d.b)) {
      // Both spellings of a digit have the same byte length, so a.size() fits either.
      item.replace(0, d.a.size(), 1, d.digit);
      return;
    }
  }
}

// A parameter word ending in "_N": removes the suffix and returns N, else -1.
int strip_parameter_suffix(std::string& w) {
  // "パラメータ_3" becomes "パラメータ" and gives 3. The suffix has to go before the lookup, which compares
  // whole words.
  if (!starts_with(w, "パ") || w.size() < 4) return -1;
  const std::size_t last = char_before(w, w.size());
  const std::size_t second = char_before(w, last);
  if (last + 1 != w.size() || second + 1 != last || w[second] != '_') return -1;
  if (!model::Intcheck1_0_9(std::string_view(w).substr(last))) return -1;
  const int n = w[last] - '0';
  w.resize(second);
  return n;
}

// The first matching row wins: "エラー表示" stands in rows 44 and 56 and becomes "ERROR".
void translate_word(std::string& item) {
  if (item.size() < 2) return;
  const int n = henkanh();
  for (int r = 1; r <= n; ++r) {
    const KeywordPair& p = henkan(r);
    for (std::string_view j : p.japanese) {
      if (!j.empty() && item == j) {
        item.assign(p.english);
        return;
      }
    }
  }
}

}  // namespace

std::string translate_english_buf(Session& s, std::string_view buf_moto, int /*jrmax*/) {
  if (buf_moto.size() <= 2) return std::string(buf_moto);
  // The index -1 keeps a form such as "a=1" from being rewritten into a command.
  Define_buf2x(s, -1, buf_moto);
  auto& tok = s.script.line_tok;

  std::string t;
  // "変数,a,1" is shortened to "a=1"; a fourth item keeps the command form.
  const bool shorthand = tok[0] == "変数" && tok[3].empty();
  if (shorthand) t = tok[1] + "=" + tok[2];

  const std::string w0 = lower(tok[0]);
  if (w0 == "include" || ends_with(w0, "path")) digit_to_ascii(tok[1]);
  const int suffix = strip_parameter_suffix(tok[0]);

  if (!shorthand) {
    const bool is_if = lower(tok[0]) == "if";
    for (int k = 0; k <= 5; ++k) {
      if (k > 0) {
        if (!is_if) break;
        const std::string prev = lower(tok[static_cast<std::size_t>(k - 1)]);
        // Within an if line only the item after "then" or "else" is looked up, so an argument that
        // happens to equal a keyword keeps its text.
        if (prev != "then" && prev != "else") continue;
      }
      translate_word(tok[static_cast<std::size_t>(k)]);
    }
    // "パラメータ_3" ends as "Parameter_3", but suffixes 0 and 1 are not put back.
    if (suffix >= 2) {
      tok[0] += '_';
      tok[0] += static_cast<char>('0' + suffix);
    }
    for (int k = 0; k < kResultItems; ++k) {
      t += tok[static_cast<std::size_t>(k)];
      t += ',';
    }
  }

  while (!t.empty() && (t.back() == ',' || ends_with(t, ", "))) t.pop_back();

  // Define_buf2x left the marker in place of each quoted "+"; the finished line gets the sign
  // back.
  KV_GCC12_FALSE_RESTRICT(for (std::size_t p = t.find("}${"); p != std::string::npos; p = t.find("}${", p + 1)) t.replace(p, 3, "+");)
  return t;
}

void translate_english(Session& s, std::vector<std::string>& lines) {
  std::size_t count = lines.size();
  while (count > 0 && lines[count - 1].empty()) --count;
  const auto& tok = s.script.line_tok;
  int depth = 0;
  for (std::size_t k = 0; k < count; ++k) {
    std::string& line = lines[k];
    const std::string_view body = model::buf_shortf_view(line);
    if (body.size() <= 2 || body.front() == '!') continue;
    std::string t = translate_english_buf(s, line);
    const std::string w0 = lower(tok[0]);
    // Closing words lower the depth before the indent is made and opening words raise it
    // afterwards, so both ends of a block share a column.
    if (starts_with(w0, "loopend") || w0 == "endif") --depth;
    line.assign(depth > 0 ? static_cast<std::size_t>(depth) * 3 : 0, ' ');
    line += t;
    if (starts_with(w0, "loop") && !starts_with(w0, "loope")) ++depth;
    if (w0 == "if") {
      // An if line opens one level however many "begin" items it has, because "endif" closes just
      // one.
      for (int b : {3, 5, 7, 9}) {
        if (lower(tok[static_cast<std::size_t>(b)]) == "begin") {
          ++depth;
          break;
        }
      }
    }
  }
}

}  // namespace kv::script
