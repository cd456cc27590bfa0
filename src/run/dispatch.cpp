#include "run/dispatch.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/codepage.h"
#include "run/command_tables.h"
#include "script/dispatch_state.h"
#include "script/if_forms.h"
#include "script/loops.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {

// The buffer of the lower-cased word for this nesting level of dispatchers.
class WordBuffer {
 public:
  explicit WordBuffer(DispatchState& d) : d_(d) { ++d_.depth; }
  ~WordBuffer() { --d_.depth; }
  WordBuffer(const WordBuffer&) = delete;
  WordBuffer& operator=(const WordBuffer&) = delete;
  std::string& get() {
    const int k = d_.depth - 1;
    return k >= 0 && k < DispatchState::kWordBuffers ? d_.word_lower[static_cast<std::size_t>(k)] : spare_;
  }

 private:
  DispatchState& d_;
  std::string spare_;
};

// The comment as written: the item lost its blanks to the tokenizer, which
// reads "A beam of two" as "Abeamoftwo".
std::string comment_text(const ScriptState& st, int i) {
  const std::string& item = st.line_tok[1];
  if (i < 0 || static_cast<std::size_t>(i) >= st.memo_macro.size()) return item;
  const std::string& line = st.memo_macro[static_cast<std::size_t>(i)];
  const std::size_t bang = line.find('!');
  if (bang == std::string::npos) return item;
  std::size_t from = bang + 1;
  while (from < line.size() && (line[from] == ' ' || line[from] == '\t')) ++from;
  std::string text = line.substr(from);
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
  std::string packed;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == ' ' || c == '\t') continue;
    if (platform::is_cp932_lead(c) && k + 1 < text.size()) {
      if (!(c == 0x81 && static_cast<unsigned char>(text[k + 1]) == 0x40)) packed.append(text, k, 2);
      ++k;
      continue;
    }
    packed.push_back(text[k]);
  }
  return packed == item ? text : item;
}

void comment_line(Session& s, int i, bool english) {
  Write_Message(s, i, (english ? "　** Comment Line **　" : "　**コメント文**　") + comment_text(s.script, i));
}

// A run of empty lines leaves one empty entry, for its last line.
void empty_line(Session& s, int i) {
  const auto& memo = s.script.memo_macro;
  const long long next = static_cast<long long>(i) + 1;
  if (next >= 0 && next < static_cast<long long>(memo.size()) && !memo[static_cast<std::size_t>(next)].empty())
    Write_Message(s, i, "");
}

void set_loop_counters(ScriptState& st) {
  for (std::size_t k = 1; k <= static_cast<std::size_t>(kLoopLevels); ++k) {
    long long v = static_cast<long long>(st.loop_tab.start[k]) + st.loop_iter[k] - 1;
    st.loop_tab.counter[k] = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  }
}

// True (after an error) when the model has reached the capacity.
bool over_capacity(Session& s, int i, bool english) {
  const model::ModelStore& m = s.model;
  const long long limit = static_cast<long long>(m.caps.ne_capacity) - 100;
  if (std::max(m.node_count, m.elem_count) < limit) return false;
  const std::string cap = std::to_string(m.caps.ne_capacity);
  if (m.node_count >= limit)
    Write_Message(s, i, english ? "Error Total Number of nodes exceed limitation." : "エラー　節点数が " + cap + "　を超えています。");
  else
    Write_Message(s, i,
                  english ? "Error Total Number of Elements exceed limitation." : "エラー　要素数が　" + cap + "　を超えています。");
  return true;
}

// "loopend" or "loopendN": ends level N once its passes are used up; going
// back to the loop's first line is the run loop's work.
void loop_end(Session& s, int i, const CommandWord& c, bool english) {
  ScriptState& st = s.script;
  int n = 1;
  if (c.L() == 8) {
    const char b = c.W[7];
    n = (b >= '0' && b <= '9') ? b - '0' : 0;  // not a level: refused below
  }
  if (!check_loop_level(s, i, n)) return;
  const auto N = static_cast<std::size_t>(n);
  const long long passes = static_cast<long long>(st.loop_tab.last[N]) - st.loop_tab.start[N];
  if (st.loop_iter[N] <= passes) return;
  st.loop_tab.start[N] = 1;
  st.loop_tab.last[N] = 1;
  st.loop_active[N] = false;
  const std::string level = std::to_string(n);
  Write_Message(s, i, english ? "** iteration loop= " + level + " has finished" : "●　繰返し処理  ループ= " + level + "　終了");
}

// Names the line (counted from 1 in the file being run) and says the word is
// no command, so a typing slip is found without reading the whole list.
void unknown_word(Session& s, int i, std::string_view word) {
  const std::string w(word);
  const std::string n = std::to_string(static_cast<long long>(i) + 1);
  Write_Message(s, i,
                s.app.eng_mode ? "Error   " + w + "   Cannot  Complete process.  Unknown command at line " + n + "."
                               : "エラー  " + w + "  処理を行うことができません　" + n + "行目: 未知の命令です");
}

}  // namespace

int Baai_wake_jap(Session& s, int i, bool first) {
  ScriptState& st = s.script;
  WordBuffer buffer(s.dispatch);
  CommandWord c(st.line_tok[0], buffer.get(), /*english_table=*/false);

  if (c.is("!")) {
    comment_line(s, i, false);
    return i;
  }
  if (c.L() == 0) {
    empty_line(s, i);
    return i;
  }
  set_loop_counters(st);
  if (over_capacity(s, i, false)) return i;
  if (c.is_w("if")) {
    if (!Set_If(s, i)) return i;
    c.take(st.line_tok[0]);  // the statement after "then"
  }
  if (c.starts_w("loopend")) {
    loop_end(s, i, c, false);
    return i;
  }
  if (c.starts_w("loop")) return i;  // longer loop words the run loop does not take

  const int r = run_chain(s, i, japanese_chain(), c);
  if (r != kGoOn) return r;
  if (first) {
    Baai_wake_eng(s, i);
    return i;
  }
  // Unknown to both tables. Recorded against its own line, also the first.
  unknown_word(s, i, st.line_tok[0]);
  return i;
}

int Baai_wake_eng(Session& s, int i) {
  ScriptState& st = s.script;
  WordBuffer buffer(s.dispatch);
  CommandWord c(st.line_tok[0], buffer.get(), /*english_table=*/true);

  set_loop_counters(st);
  if (c.L() == 0) {
    empty_line(s, i);
    return i;
  }
  if (over_capacity(s, i, true)) return i;
  if (c.is("!")) {
    comment_line(s, i, true);
    return i;
  }
  if (c.is_w("if")) {
    if (!Set_If(s, i)) return i;
    c.take(st.line_tok[0]);
  }
  if (c.starts_w("loopend")) {
    loop_end(s, i, c, true);
    return i;
  }

  const int r = run_chain(s, i, english_chain(), c);
  if (r != kGoOn) return r;
  Baai_wake_jap(s, i, false);
  return i;
}

}  // namespace kv::script
