// Every message the program shows or prints has an English wording: the
// sources are read and each call of a message routine that carries a
// Japanese text must also carry its English alternative (a language
// branch, an English argument beside it, or the English-words table).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/english_exceptions.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The routines whose text reaches the message list, the terminal, a notice
// or a question box, and the file-local wrappers that pass their text on.
const std::set<std::string> kMessageCalls = {
    "Write_Message", "notice", "ask_yes_no", "progress", "yes_click", "heat_notice", "limit_notice", "refuse_e",
    "say",           "refuse", "error",      "fail",     "limit",     "request",     "closing",
};
// Calls that choose the wording by language themselves.
const std::set<std::string> kWordingCalls = {"worded", "in_language", "english_word", "msg"};

bool ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Index of the quote that closes the literal opened at i.
std::size_t literal_end(const std::string& t, std::size_t i) {
  const char q = t[i];
  std::size_t k = i + 1;
  while (k < t.size() && t[k] != q) k += t[k] == '\\' ? 2 : 1;
  return std::min(k, t.size() - 1);
}

// Comments blanked (line breaks kept), literals kept.
std::string without_comments(const std::string& t) {
  std::string out = t;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '"' || t[i] == '\'') {
      i = literal_end(t, i) + 1;
    } else if (t.compare(i, 2, "//") == 0) {
      for (; i < t.size() && t[i] != '\n'; ++i) out[i] = ' ';
    } else if (t.compare(i, 2, "/*") == 0) {
      const std::size_t e = std::min(t.find("*/", i + 2), t.size() - 2) + 2;
      for (; i < e; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// Index of the bracket that closes the one at i.
std::size_t closing(const std::string& t, std::size_t i) {
  int depth = 0;
  for (std::size_t k = i; k < t.size(); ++k) {
    const char c = t[k];
    if (c == '"' || c == '\'') k = literal_end(t, k);
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if ((c == ')' || c == ']' || c == '}') && --depth == 0) return k;
  }
  return t.size();
}

std::vector<std::string> top_args(const std::string& a) {
  std::vector<std::string> out;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char c = a[k];
    if (c == '"' || c == '\'') k = literal_end(a, k);
    else if (c == '(' || c == '[' || c == '{') ++depth;
    else if (c == ')' || c == ']' || c == '}') --depth;
    else if (c == ',' && depth == 0) out.push_back(a.substr(start, k - start)), start = k + 1;
  }
  out.push_back(a.substr(start));
  return out;
}

bool names_language(const std::string& condition) {
  static const std::regex words(R"(\b(en|eng|english|is_english|jp)\b|eng_mode|english)");
  static const std::regex flag(R"(^\s*[!(]*\s*(e|E|en|eng)\s*\)*\s*$)");
  return std::regex_search(condition, words) || std::regex_match(condition, flag);
}

std::vector<std::string> literals(const std::string& a) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k] == '"') {
      const std::size_t e = literal_end(a, k);
      out.push_back(a.substr(k + 1, e - k - 1));
      k = e;
    } else if (a[k] == '\'') {
      k = literal_end(a, k);
    }
  return out;
}

// An argument that is the English wording beside a Japanese one.
bool english_argument(const std::string& a) {
  static const std::regex named(R"(\b(en|en_\w+|\w+_en|eng\w*|english\w*|e_text|E)\b)");
  const auto lits = literals(a);
  for (const auto& l : lits)
    if (has_japanese(l)) return false;
  return !lits.empty() || std::regex_search(a, named);
}

// The Japanese literals of one argument that no language branch or wording
// call covers.
std::vector<std::string> bare_japanese(const std::string& a, std::vector<std::string>* names = nullptr) {
  struct Frame {
    std::size_t since = 0;
    bool guard = false, branch = false, outer = false;
  };
  std::vector<Frame> frames{Frame{}};
  std::vector<std::string> out;
  auto guarded = [&] {
    for (const Frame& f : frames)
      if (f.guard) return true;
    return false;
  };
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char c = a[k];
    Frame& f = frames.back();
    if (c == '"') {
      const std::size_t e = literal_end(a, k);
      const std::string lit = a.substr(k + 1, e - k - 1);
      if (has_japanese(lit) && !guarded()) out.push_back(lit);
      k = e;
    } else if (c == '\'') {
      k = literal_end(a, k);
    } else if (ident(c) && !std::isdigit(static_cast<unsigned char>(c)) && (k == 0 || !ident(a[k - 1]))) {
      // A plain variable: no member, no qualified name, no call or index.
      std::size_t e = k;
      while (e < a.size() && ident(a[e])) ++e;
      std::size_t n = e;
      while (n < a.size() && a[n] == ' ') ++n;
      const bool member = k > 0 && (a[k - 1] == '.' || a[k - 1] == '>' || a[k - 1] == ':');
      const bool applied = n < a.size() && (a[n] == '(' || a[n] == '[' || a[n] == ':' || a[n] == '.' || a[n] == '-');
      if (names && !member && !applied && !guarded()) names->push_back(a.substr(k, e - k));
      k = e - 1;
    } else if (c == '(' || c == '[' || c == '{') {
      std::size_t b = k;
      while (b > 0 && a[b - 1] == ' ') --b;
      std::size_t n = b;
      while (n > 0 && ident(a[n - 1])) --n;
      frames.push_back(Frame{k + 1, kWordingCalls.count(a.substr(n, b - n)) > 0});
    } else if (c == ')' || c == ']' || c == '}') {
      if (frames.size() > 1) frames.pop_back();
    } else if (c == ',') {
      f.since = k + 1;
      if (f.branch) f.guard = f.outer, f.branch = false;
    } else if (c == '?') {
      if (names_language(a.substr(f.since, k - f.since))) f.outer = f.guard, f.guard = true, f.branch = true;
      f.since = k + 1;
    }
  }
  return out;
}

// The block opened by the brace at `open` is the body of an `if` on the
// language, or of the `else` after such a block. closed_by maps each closing
// brace of the function to its opening one.
bool opens_language_branch(const std::string& t, std::size_t from, std::size_t open,
                           const std::map<std::size_t, std::size_t>& closed_by) {
  static const std::regex if_tail(R"(\bif\s*\(([^;{}]*)\)\s*$)");
  static const std::regex else_tail(R"(\belse\s*$)");
  const std::size_t lo = open > from + 400 ? open - 400 : from;
  const std::string back = t.substr(lo, open - lo);
  std::smatch m;
  if (std::regex_search(back, m, if_tail)) return names_language(m[1].str());
  if (!std::regex_search(back, m, else_tail)) return false;
  std::size_t c = lo + static_cast<std::size_t>(m.position(0));
  while (c > from && std::isspace(static_cast<unsigned char>(t[c - 1]))) --c;
  const auto it = c > from && t[c - 1] == '}' ? closed_by.find(c - 1) : closed_by.end();
  return it != closed_by.end() && opens_language_branch(t, from, it->second, closed_by);
}

// The call is the body of an `if` on the language, or of its `else`, or
// lies anywhere inside such a braced block.
bool under_language_if(const std::string& t, std::size_t at) {
  static const std::regex tail(R"((?:\bif\s*\(([^;{}]*)\)|\belse)\s*\{?\s*[\w:.>-]*\s*$)");
  static const std::regex any_if(R"(\bif\s*\(([^;{}]*)\))");
  const std::size_t from = at > 400 ? at - 400 : 0;
  const std::string back = t.substr(from, at - from);
  std::smatch m;
  if (std::regex_search(back, m, tail)) {
    if (m[1].matched && names_language(m[1].str())) return true;
    if (!m[1].matched) {
      const std::string before = back.substr(0, static_cast<std::size_t>(m.position(0)));
      std::string last;
      for (std::sregex_iterator it(before.begin(), before.end(), any_if), end; it != end; ++it) last = (*it)[1].str();
      if (!last.empty() && names_language(last)) return true;
    }
  }
  // The braces open around the call, from the start of its function.
  std::size_t start = t.rfind("\n}", at);
  start = start == std::string::npos ? 0 : start + 2;
  std::vector<std::size_t> open;
  std::map<std::size_t, std::size_t> closed_by;
  for (std::size_t k = start; k < at; ++k) {
    const char c = t[k];
    if (c == '"' || c == '\'') k = literal_end(t, k);
    else if (c == '{') open.push_back(k);
    else if (c == '}' && !open.empty()) closed_by[k] = open.back(), open.pop_back();
  }
  for (auto b = open.rbegin(); b != open.rend(); ++b)
    if (opens_language_branch(t, start, *b, closed_by)) return true;
  return false;
}

// The first Japanese literal that a variable takes, with no language branch
// over it, between the start of the function and the call at `at`.
std::string japanese_assigned(const std::string& t, std::size_t at, const std::string& var, std::string* assignment) {
  std::size_t from = t.rfind("\n}", at);
  from = from == std::string::npos ? 0 : from;
  const std::string body = t.substr(from, at - from);
  const std::regex set("\\b" + var + R"(\s*\+?=(?!=))");
  for (std::sregex_iterator it(body.begin(), body.end(), set), end; it != end; ++it) {
    const std::size_t rhs = static_cast<std::size_t>(it->position(0) + it->length(0));
    // The value ends at the semicolon, or at a comma that declares the next name.
    std::size_t stop = rhs;
    for (int depth = 0; stop < body.size() && body[stop] != ';' && !(body[stop] == ',' && depth == 0);) {
      const char c = body[stop];
      if (c == '"' || c == '\'') {
        stop = literal_end(body, stop) + 1;
        continue;
      }
      if (c == '(' || c == '[' || c == '{') ++depth;
      else if (c == ')' || c == ']' || c == '}') --depth;
      ++stop;
    }
    const auto bare = bare_japanese(body.substr(rhs, stop - rhs));
    if (bare.empty() || under_language_if(t, from + static_cast<std::size_t>(it->position(0)))) continue;
    *assignment = body.substr(static_cast<std::size_t>(it->position(0)), stop - static_cast<std::size_t>(it->position(0)));
    return bare.front();
  }
  return {};
}

struct Finding {
  int line;
  std::string call;  // the call's name and arguments
  std::string text;  // the first bare Japanese literal
};

std::vector<Finding> japanese_only_messages(const std::string& source, int* calls_seen = nullptr) {
  const std::string t = without_comments(source);
  std::vector<Finding> out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k] == '"' || t[k] == '\'') {
      k = literal_end(t, k);
      continue;
    }
    if (!ident(t[k]) || (k > 0 && ident(t[k - 1]))) continue;
    std::size_t e = k;
    while (e < t.size() && ident(t[e])) ++e;
    const std::string name = t.substr(k, e - k);
    std::size_t p = e;
    while (p < t.size() && t[p] == ' ') ++p;
    if (p >= t.size() || t[p] != '(' || !kMessageCalls.count(name)) {
      k = e - 1;
      continue;
    }
    const std::size_t close = closing(t, p);
    const std::string args = t.substr(p + 1, close - p - 1);
    if (calls_seen) ++*calls_seen;
    if (!under_language_if(t, k)) {
      const auto parts = top_args(args);
      for (std::size_t a = 0; a < parts.size(); ++a) {
        std::vector<std::string> names;
        auto bare = bare_japanese(parts[a], &names);
        // A text put together before the call counts as written in it.
        std::string assignment;
        for (std::size_t v = 0; bare.empty() && v < names.size(); ++v) {
          std::string lit = japanese_assigned(t, k, names[v], &assignment);
          if (!lit.empty()) bare.push_back(lit);
        }
        if (bare.empty()) continue;
        if ((a > 0 && english_argument(parts[a - 1])) || (a + 1 < parts.size() && english_argument(parts[a + 1]))) continue;
        out.push_back({static_cast<int>(std::count(t.begin(), t.begin() + static_cast<long>(k), '\n')) + 1,
                       assignment + " " + name + "(" + args + ")", bare.front()});
        break;
      }
    }
    k = e - 1;
  }
  return out;
}

TEST(MessageSources, TheScanTellsBareJapaneseFromWordedMessages) {
  const struct {
    const char8_t* source;  // UTF-8, as the source files are
    bool flagged;
  } cases[] = {
      {u8R"(Write_Message(s, i, "エラー　節点がありません");)", true},
      {u8R"(s.ui.notice("エラー " + name + " が存在しません");)", true},
      {u8R"(Write_Message(s, i, "Error " + a + " 節点" + b, "エラー " + a);)", true},  // Japanese inside the English text
      {u8R"(if (!s.app.batch_mode) s.ui.notice("計算を停止させました");)", true},
      {u8R"(Write_Message(s, i, marked == 0 ? "なし" : "あり");)", true},
      {u8R"(Write_Message(s, i, "Error no node", "エラー　節点がありません");)", false},
      {u8R"(say(s, i, head_en, ja_head + cnt(n));)", false},
      {u8R"(Write_Message(s, i, (en ? "Error " : "エラー ") + f.error);)", false},
      {u8R"(s.ui.notice(platform::worded(s.app.eng_mode, "%1 が存在しません。", {p}));)", false},
      {u8R"(if (s.app.eng_mode) Write_Message(s, i, "Error"); else Write_Message(s, i, "エラー");)", false},
      {u8R"(if (en) { Write_Message(s, i, "Error"); } else { Write_Message(s, i, "エラー"); })", false},
      {u8R"(// Write_Message(s, i, "エラー");
          /* s.ui.notice("エラー"); */)",
       false},
      {u8R"(Write_Message(s, i, "Error Node " + cnt(n));)", false},
      {u8R"(const std::string ja = "エラー"; lookup("エラー");)", false},
      // Texts put together in a variable before the call.
      {u8R"(std::string msg = "エラー　節点"; msg += cnt(n); Write_Message(s, i, msg);)", true},
      {u8R"(std::string msg = "Error Node"; msg += "節点"; s.ui.notice(msg + tail);)", true},
      {u8R"(std::string msg = s.app.eng_mode ? "Error Node" : "エラー　節点"; Write_Message(s, i, msg);)", false},
      {u8R"(std::string m; if (en) m = "Error"; else m = "エラー"; Write_Message(s, i, m);)", false},
      {u8R"(std::string ja = "エラー"; say(s, i, "Error", ja);)", false},
      {u8R"(std::string en = "ERROR", ja = "エラー"; say(s, i, en, ja);)", false},
      {u8R"(std::string m = platform::in_language(en, "エラー"); Write_Message(s, i, m);)", false},
      // Every statement of a language branch's block, whatever ifs come before its else.
      {u8R"(std::string m; if (en) { m = "Error"; if (x) m += "!"; } else { m = "エラー"; m += "節点"; } Write_Message(s, i, m);)", false},
      {u8R"(if (en) { a(); } else { int k = 0; if (k) b(); Write_Message(s, i, "エラー"); })", false},
      {u8R"(std::string m; if (x) { m = "Error"; } else { m = "エラー"; m += "節点"; } Write_Message(s, i, m);)", true},
      {u8R"(if (en) { a(); } if (x) { Write_Message(s, i, "エラー"); })", true},
      {u8R"(void f() {
  std::string m = "エラー";
}
void g() { std::string m = "Error"; Write_Message(s, i, m); })",
       false},
  };
  for (const auto& c : cases) {
    const std::string src = reinterpret_cast<const char*>(c.source);
    EXPECT_EQ(!japanese_only_messages(src).empty(), c.flagged) << src;
  }
}

TEST(MessageSources, EveryJapaneseMessageHasItsEnglishWording) {
  const fs::path src = fs::path(KV_TEST_DATA).parent_path().parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  int files = 0, calls = 0;
  std::set<std::string> used;
  std::ostringstream bad;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rel = entry.path().lexically_relative(src).generic_string();
    for (const Finding& f : japanese_only_messages(text, &calls)) {
      bool kept = false;
      for (const KeptMessage& k : kJapaneseOnlyMessages)
        if (rel == k.file && f.call.find(reinterpret_cast<const char*>(k.text)) != std::string::npos) kept = true, used.insert(k.file);
      for (const KeptText& k : kKeptInEnglish)
        if (*k.control == '\0' && *k.text != u8'\0' && f.call.find(reinterpret_cast<const char*>(k.text)) != std::string::npos) kept = true;
      if (!kept) bad << "src/" << rel << ":" << f.line << ": " << f.text << "  [" << f.call.substr(0, 90) << "]\n";
    }
  }
  // A scan that finds no source or no call proves nothing.
  EXPECT_GT(files, 500);
  EXPECT_GT(calls, 1500);
  EXPECT_EQ(bad.str(), "") << "messages with a Japanese text and no English wording (add the English to platform/english_words)";
  for (const KeptMessage& k : kJapaneseOnlyMessages) EXPECT_TRUE(used.count(k.file)) << "exception no longer needed: " << k.file;
}

}  // namespace
}  // namespace kv::test
