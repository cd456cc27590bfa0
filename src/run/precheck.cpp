/*
 * Loads the current script into the memo and checks it before a run. Read_macrof reads the lines
 * and hands them to loop_check, which splits one line after another into the shared line_tok,
 * pairs loop lines on a stack up to the script's end and stores the subroutine blocks that follow.
 * sub_to_k then finds a stored block by name. All of them share Sub_routine_L, where element 0 is
 * the number of blocks and element k the line count of block k.
 */
#include "run/precheck.h"

#include <algorithm>

#include "common/window_asks.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/clock.h"
#include "run/dispatch.h"
#include "run/include.h"
#include "run/script_paths.h"
#include "script/messages.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

bool ends_with_kva(std::string_view item) {
  return item.size() >= 4 && model::lower_copy(item.substr(item.size() - 4)) == ".kva";
}

// A missing or non-digit character gives 0, which is below the first loop level, so "loopx" is
// refused just as "loop0" is.
int digit_at(std::string_view t, std::size_t k) {
  return k < t.size() && t[k] >= '0' && t[k] <= '9' ? t[k] - '0' : 0;
}

// Forgets the blocks an earlier check of the same file stored, so that
// loading a file again does not add its blocks a second time.
void drop_blocks_of(ScriptState& st, const std::string& file) {
  const int count = std::clamp(st.Sub_routine_L[0], 0, kSubBlocks);
  int kept = 0;
  // Blocks that stay move down over the dropped ones: if block 2 of 3 belongs to this file, block
  // 3 becomes block 2. W never passes K, so no block is overwritten before it has been looked at.
  for (int k = 1; k <= count; ++k) {
    auto K = static_cast<std::size_t>(k);
    if (st.Sub_file[K] == file) continue;
    auto W = static_cast<std::size_t>(++kept);
    // A block already in its place must be skipped, because a string moved onto itself is left
    // with an unspecified value.
    if (W == K) continue;
    st.Sub_name[W] = std::move(st.Sub_name[K]);
    st.Sub_file[W] = std::move(st.Sub_file[K]);
    st.Sub_routine_L[W] = st.Sub_routine_L[K];
    for (int l = 1; l <= std::min(st.Sub_routine_L[K], kSubLines); ++l)
      st.Sub_routine[static_cast<std::size_t>(l)][W] = std::move(st.Sub_routine[static_cast<std::size_t>(l)][K]);
  }
  st.Sub_routine_L[0] = kept;
}

// The stored blocks in the main window's script display.
void list_blocks(Session& s) {
  ScriptState& st = s.script;
  auto& d = s.script.display;
  d.clear();
  for (int k = 1; k <= std::min(st.Sub_routine_L[0], kSubBlocks); ++k) {
    auto K = static_cast<std::size_t>(k);
    d.push_back("-----(" + std::to_string(k) + ")-----");
    for (int l = 1; l <= std::min(st.Sub_routine_L[K], kSubLines); ++l) d.push_back(st.Sub_routine[static_cast<std::size_t>(l)][K]);
  }
  app::ask_main_window(s, &app::WindowAsks::lock_script_display);
  s.status.status_bar4_panel0 = "Sub " + st.cur_script;
}

}  // namespace

bool Read_macrof(Session& s, std::string* why) {
  ScriptState& st = s.script;
  ++st.load_count;
  const std::string& path = st.cur_script;
  // Refused before the read, so the memo keeps its lines, though cur_script already names the new
  // file.
  if (path.size() >= 4 && model::lower_copy(std::string_view(path).substr(path.size() - 4)) == ".qui") {
    if (why) *why = "parametric design data";
    return false;
  }
  const std::uint32_t t0 = platform::clock_ms();
  if (!read_script_lines(s, path, st.memo_macro, why)) return false;
  st.memo_macro.emplace_back(" ");
  for (std::size_t k = 0; k < st.memo_macro.size(); ++k) Line_check(s, static_cast<int>(k), st.memo_macro[k]);
  loop_check(s, 0);
  st.script_modified = false;
  st.load_ms += platform::clock_diff(platform::clock_ms(), t0);
  return true;
}

// Makes one pass over the memo. A wrong loop or subroutine line ends it at once, while an include
// name with ".kva" is only reported and the pass goes on. Blocks of other files stay in the
// tables, and the blocks found here are numbered after them.
void loop_check(Session& s, int i) {
  ScriptState& st = s.script;
  const bool en = s.app.eng_mode;
  auto error = [&](int line, const std::string& text) {
    // Called from a run line, an error is filed as a read of its own.
    if (i >= 1 && st.read_count < kReadLast) st.Vname[static_cast<std::size_t>(++st.read_count)] = st.cur_script;
    Write_Message(s, line, text);
  };

  if (st.read_count >= kReadLimit) {
    error(0, en ? "ERROR. Total Number of times of reading script file exceed Limitation." : "エラー 　ファイル　読込み回数が多過ぎます");
    return;
  }
  drop_blocks_of(st, st.cur_script);

  const std::string name = model::Aname(st.cur_script);
  // The message quotes line_tok[0], so this has to be called while the tokens of the faulty line j
  // are still the current ones.
  auto loop_error = [&](int row, int j) {
    const std::string J = std::to_string(j), w = st.line_tok[0];
    std::string t;
    switch (row) {
      case 1:
        t = en ? "ERROR ERROR. Macro file" + name + " error.  File " + name + "  Line " + J + " . Loop sentense " + w + " is wrong."
               : "エラー　入力ファイル" + name + "（読込前）事前チェックエラーです。　ファイル " + name + " " + J + " 行目ループ文　" + w + "　が不適切です";
        break;
      case 2:
        t = en ? "ERROR. Macro file" + name + " not correct.  File " + name + "  Line " + J + " . Loop sentense " + w + " is wrong."
               : "エラー　入力ファイル" + name + "　（読込前）事前チェックエラー。　ファイル " + name + " " + J + " 行目ループ文　" + w + "の対応がとれていません。";
        break;
      case 3:
        t = en ? "ERROR. Macro file" + name + " error.  File " + name + "  Line " + J + " . Loop sentense " + w + " is wrong."
               : "エラー　入力ファイル" + name + "（読込前）事前チェックエラー。　ファイル " + name + " " + J + " 行目ループ文　" + w + "　が不適切です";
        break;
      default:
        t = en ? "ERROR. Macro file" + name + " error.  File " + name + "  Line " + J + ". Sabroutine must be located after end sentence. " + w
               : "エラー　入力ファイル" + name + "（読込前）事前チェックエラー。　ファイル " + name + " " + J + " 行目。 Sabroutine は、end 以降に、記述願います。" + w;
    }
    error(j, t);
  };

  // count runs ahead of Sub_routine_L[0], which is raised only at a block's end line. An early
  // return inside a block therefore leaves that block outside the stored number.
  int count = std::clamp(st.Sub_routine_L[0], 0, kSubBlocks);
  int depth = 0;
  bool past_end = false, in_block = false;
  int block_lines = 0;
  const int lines = static_cast<int>(st.memo_macro.size());
  for (int j = 0; j < lines; ++j) {
    const std::string& text = st.memo_macro[static_cast<std::size_t>(j)];
    Define_buf2x(s, 0, text);
    const auto& tok = st.line_tok;
    const std::string w0 = model::lower_copy(tok[0]);
    // The first two tokens are joined, so "end" with an empty second token matches, while "end"
    // followed by "x" gives "endx" and the script goes on.
    if (!past_end && model::lower_copy(tok[0] + tok[1]) == "end") past_end = true;

    if (!past_end) {
      // An include word can stand at items 0, 3, 5 and 7, and its file name is the item right
      // after it.
      for (int p : {0, 3, 5, 7}) {
        const std::string& next = tok[static_cast<std::size_t>(p + 1)];
        if (is_include_word(tok[static_cast<std::size_t>(p)]) && ends_with_kva(next))
          error(j, en ? "ERROR. " + next + "  .kva not necessary." : "エラー 　.kva　不要です" + next);
      }
      const std::size_t len = tok[0].size();
      // The length tells the forms apart: 4 or 5 bytes open a loop, 7 or 8 close one, and other
      // lengths are errors. A missing digit means level 1, so "loop" pairs with "loopend1".
      if (len >= 4 && w0.compare(0, 4, "loop") == 0) {
        if (len == 4 || len == 5) {
          const int level = len == 4 ? 1 : digit_at(tok[0], 4);
          // A sixth open loop would have no level left to take.
          if (level < 1 || level > kLoopLevels || depth >= kLoopLevels) return loop_error(1, j);
          st.loop_check_stack[static_cast<std::size_t>(++depth)] = level;
        } else if ((len == 7 || len == 8) && w0.compare(0, 7, "loopend") == 0) {
          const int level = len == 7 ? 1 : digit_at(tok[0], 7);
          // Loops must close in reverse order: after loop1 and loop2 the top of the stack is 2, so
          // loopend1 is an error here.
          if (depth < 1 || level != st.loop_check_stack[static_cast<std::size_t>(depth)]) return loop_error(2, j);
          --depth;
        } else {
          return loop_error(3, j);
        }
      }
    }

    if (w0 == "subrountine" || w0 == "sub_rountine") {
      if (!past_end) return loop_error(4, j);
      const std::string w2 = model::lower_copy(tok[2]);
      if (w2 == "start") {
        // The table holds ten blocks: refuse the eleventh before writing it.
        if (count >= kSubBlocks) return error(j, "ERROR Exceed limitation of Maximum Time of using subrountine.");
        if (!check_sub_name(s, j, tok[1])) return;
        auto K = static_cast<std::size_t>(++count);
        st.Sub_name[K] = get_sub_name(tok[1]);
        st.Sub_file[K] = st.cur_script;
        st.Sub_routine_L[K] = 0;
        in_block = true;
        block_lines = 0;
      } else if (w2 == "end") {
        in_block = false;
        block_lines = 0;
        st.Sub_routine_L[0] = count;
      } else {
        return error(j, "ERROR Please set Subroutine name and write start or end." + st.cur_script);
      }
      // Keeps the start and end lines themselves out of the stored block.
      continue;
    }
    if (in_block) {
      if (++block_lines > kSubLines) return error(j, "ERROR Too many number of subrountine lines. limitation is 52.");
      auto K = static_cast<std::size_t>(count);
      st.Sub_routine_L[K] = block_lines;
      // The raw text is stored, not the tokens. The line number is the first index and the block
      // number the second, both counted from 1.
      st.Sub_routine[static_cast<std::size_t>(block_lines)][K] = text;
    }
  }

  // A block without its end line is not stored.
  if (in_block) {
    error(lines, "ERROR. Macro file" + name + " setting subroutine is not correct");
    s.app.stop_flag = true;
  }
  if (st.Sub_routine_L[0] >= 1 && st.script_window_shown && !app::ask_main_window(s, &app::WindowAsks::script_display_kept)) list_blocks(s);
}

// The search for "(" starts at the second byte, so at least one byte of name must come before it:
// "f()" passes and "(x)" fails.
bool check_sub_name(Session& s, int i, std::string_view subroutine) {
  if (subroutine.size() > 2 && subroutine.back() == ')' && subroutine.find('(', 1) != std::string_view::npos) return true;
  Write_Message(s, i, "ERROR Please set Subroutine name correctly." + s.script.cur_script);
  return false;
}

// "calc(A)" gives "calc" and "calc" stays "calc", so a block is found whether or not the caller
// writes the brackets.
std::string get_sub_name(std::string_view subroutine) {
  if (subroutine.empty() || subroutine.back() != ')') return std::string(subroutine);
  const std::size_t open = subroutine.find('(');
  return open == std::string_view::npos ? std::string() : std::string(subroutine.substr(0, open));
}

int sub_to_k(Session& s, int i, std::string_view subroutine) {
  const ScriptState& st = s.script;
  const std::string name = get_sub_name(subroutine);
  // Going down from the highest number lets the block stored last win when two files define the
  // same name. Blocks count from 1, which leaves 0 free to mean none.
  for (int k = std::min(st.Sub_routine_L[0], kSubBlocks); k >= 1; --k)
    if (model::equal_ignoring_case(st.Sub_name[static_cast<std::size_t>(k)], name)) return k;
  if (i >= 1) Write_Message(s, i, "ERROR subrountine name is not correct.");
  return 0;
}

}  // namespace kv::script
