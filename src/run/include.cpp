/*
 * Swaps the running script for another one in the middle of a run and swaps it back at the
 * included file's end. The line check turns an include line into a form number; include_script
 * uses that number to test the condition and find the name item, then resolves the path, switches
 * cur_script and refills memo_macro. The IncludeFrame carries the return line and script from
 * there to return_from_include, which reads the including file again from disk. It has room for
 * one return point, so an include must be returned from before the next one is taken. Both
 * directions also log the file in Vname and List_Shori_File.
 */
#include "run/include.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "run/precheck.h"
#include "run/script_paths.h"
#include "script/if_forms.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {

// The Japanese form is compared byte for byte; the two ASCII forms match in any letter case.
bool is_include_word(std::string_view item) {
  if (item == "ファイル入力") return true;
  const std::string w = model::lower_copy(item);
  return w == "inputfile" || w == "input_file";
}

namespace {

// No bounds check: the highest index asked for here is 12 (the item after the else name with three
// conditions), so line_tok needs at least 13 entries.
const std::string& item(const ScriptState& st, int k) { return st.line_tok[static_cast<std::size_t>(k)]; }

// Grows the list with empty entries up to index; a negative index is ignored.
void set_entry(std::vector<std::string>& list, int index, std::string_view text) {
  if (index < 0) return;
  auto I = static_cast<std::size_t>(index);
  if (list.size() <= I) list.resize(I + 1);
  list[I].assign(text);
}

// Every node and element that exists now was made before the included file;
// rows freed since an earlier include lose a stale mark.
void mark_made_before(model::ModelStore& m, IncludeFrame& f) {
  // Row 0 is unused and counts are clamped to the rows that exist. With 100 nodes at one include
  // and 80 at the next, rows 1 to 80 are set, 81 to 100 are cleared and high stays 100.
  auto mark = [](model::Rows<model::TFlagRow>& flags, int count, int& high) {
    const int last = static_cast<int>(flags.size()) - 1;
    const int n = std::clamp(count, 0, std::max(last, 0));
    for (int r = 1; r <= n; ++r) flags[static_cast<std::size_t>(r)][4] = true;
    high = std::max(high, count);
    for (int r = n + 1; r <= std::min(high, last); ++r) flags[static_cast<std::size_t>(r)][4] = false;
  };
  mark(m.node_flag, m.node_count, f.node_high);
  mark(m.elem_flag, m.elem_count, f.elem_high);
}

void missing_now(Session& s, int L, const std::string& path) {
  Write_Message(s, L, "ERROR  ERROR Script" + path + " does not exist", "エラー 　ファイル　" + path + " が存在しません (2)");
}

}  // namespace

// The include word can stand in item 0 (plain) or in item 3, 5 or 7 (after one, two or three
// conditions). A plain line with anything in item 2 gives -1, as an extension there makes it the
// file input command instead.
int file_input_line_check(Session& s, int i) {
  const ScriptState& st = s.script;
  for (int p : {0, 3, 5, 7}) {
    if (!is_include_word(item(st, p))) continue;
    if (p == 0) return item(st, 2).empty() ? 0 : -1;
    if (model::lower_copy(item(st, 0)) != "if" || model::lower_copy(item(st, p - 1)) != "then") continue;

    // The conditions and their connectors fill the items between "if" and "then": the word in item
    // 3 gives form 1, in item 5 form 2, in item 7 form 3.
    const int form = (p - 1) / 2;
    int result = -1;
    if (item(st, p + 2).empty()) {
      result = form;
    } else if (model::lower_copy(item(st, p + 2)) == "else" && is_include_word(item(st, p + 3))) {
      const std::string& extra = item(st, p + 5);
      if (extra.empty()) result = form;
      else Write_Message(s, i, "ERROR ERROR File name not accepable " + extra, "エラー　ファイル名記述が不適切です " + extra);
    }
    // Only the first four letters are compared, so an item that merely begins with "then" counts
    // too. The error does not change the returned form.
    if (result >= 1) {
      int thens = 0;
      for (int k = 2; k <= 12; ++k) thens += model::lower_copy(std::string_view(item(st, k)).substr(0, 4)) == "then";
      if (thens != 1) Write_Message(s, i, "ERROR ERROR Duplicate use of then ", "エラー　then　が2度利用されています ");
    }
    return result;
  }
  return -1;
}

// kx is the number of conditions. Two need "and" or "or" in item 2; three need the same connector
// in items 2 and 4, so mixed chains are refused. The last argument of Set_If_fread_and is 1 for
// "and", 0 for "or".
bool fread_hantei(Session& s, int i, int kx) {
  ScriptState& st = s.script;
  if (kx <= 0) return true;
  if (kx > 3) return false;
  const std::string w2 = model::lower_copy(item(st, 2)), w4 = model::lower_copy(item(st, 4));
  bool ok;
  if (kx == 1) {
    ok = Set_If_fread_and(s, i, 1, 1);
  } else if (kx == 2 && (w2 == "and" || w2 == "or")) {
    ok = Set_If_fread_and(s, i, 2, w2 == "and" ? 1 : 0);
  } else if (kx == 3 && w2 == w4 && (w2 == "and" || w2 == "or")) {
    ok = Set_If_fread_and(s, i, 3, w2 == "and" ? 1 : 0);
  } else {
    // The run stops here; an else file is not taken after this error.
    Write_Message(s, i, "ERROR ERROR Usage of and or or are not good", "エラー　and　or　記述不適切です");
    return false;
  }
  // p is the item of the include word and p + 1 its file name. For kx = 1 the name is item 4,
  // "else" item 5 and the else name item 7, which is copied over item 4.
  const int p = 2 * kx + 1;
  if (!ok && model::lower_copy(item(st, p + 2)) == "else" && item(st, p + 3) == "ファイル入力") {
    const std::string& extra = item(st, p + 5);
    if (!extra.empty()) {
      Write_Message(s, i, "ERROR ERROR File name is not acceptable. " + extra, "エラー　拡張子等は指定できません　" + extra);
      return false;
    }
    auto N = static_cast<std::size_t>(p + 1);
    st.line_tok[N] = item(st, p + 4);
    // The stored length has to follow the replaced item.
    st.len_buf[N] = static_cast<int>(st.line_tok[N].size());
    ok = true;
  }
  return ok;
}

IncludeStep include_script(Session& s, int L, int form, IncludeFrame& f, int& line_bound, long long& result) {
  ScriptState& st = s.script;
  // Must agree with the item fread_hantei overwrites: forms 1, 2 and 3 have the name in items 4, 6
  // and 8.
  const int k = form == 0 ? 1 : 2 * form + 2;
  // Evaluated before the name is copied, because a false condition may put the else name in its
  // place. The result is acted on only after the checks below, so a misplaced include or a bad
  // name ends the run even when its condition is false.
  const bool ok = fread_hantei(s, L, form);

  // Only the run's first file and the continuation scripts include.
  if (st.cur_script != st.Vname[1] && st.cur_script != st.script_slot[2] && st.cur_script != st.script_slot[3]) {
    Write_Message(s, L, "ERROR input_File can be used only at 1st Script file  " + st.cur_script,
        "エラー 「ファイル入力」は、一番目のスクリプトファイル以外に記述できません。  " + item(st, 1) + " " + item(st, 2));
    return IncludeStep::Exit;
  }
  // A copy: loading the file reuses the line items.
  const std::string name = item(st, k);
  if (name.find('.') != std::string::npos && !model::bufcheck_buf(name, ".\\") && !model::bufcheck_buf(name, "./")) {
    Write_Message(s, L, "ERROR USE of period is not acceptable " + name, "エラー(1) スペルに問題があります ピリオド使用不可 " + name);
    return IncludeStep::Exit;
  }
  if (!ok) return IncludeStep::LineDone;

  f.return_line = L;
  f.return_script = st.cur_script;

  // The extension is added here, so the script line names the file without one.
  const std::string file = name + ".kva";
  std::string path;
  if (platform::is_absolute_path(name)) path = file;
  else if (!name.empty() && name[0] == '.') path = soutai_to_zettai(s, L, st.script_slot[1], file);
  else path = set_zantei_file(s, L, file);
  if (path.empty()) return IncludeStep::Exit;  // the lookup has said why

  if (st.read_count >= kReadLimit) {
    Write_Message(s, L, "Error Total number of times of reading script file exceed limitation. ", "エラー 　ファイル　読込回数が多過ぎます。 ");
    return IncludeStep::Exit;
  }
  if (!is_script_file(s, path)) {
    Write_Message(s, L, "Error.  File " + path + " does not exist.", "エラー  スクリプトファイル " + path + " 存在しません。");
    return IncludeStep::Exit;
  }
  // From here cur_script names the included file; the including one is known only through the
  // frame.
  st.cur_script = path;
  mark_made_before(s.model, f);

  bool is_new = true;
  // Runs while memo_macro still holds the including file. A path already in Vname is not new, and
  // its lines are then left out of result.
  for (int r = 1; r <= std::min(st.read_count, kReadLast); ++r) {
    const std::string& v = st.Vname[static_cast<std::size_t>(r)];
    if (v == f.return_script) set_memo_to_vlist(st, L, r, st.msg_no);
    if (v == path) is_new = false;
  }
  // The list is indexed one lower than Vname: the third file read goes to List_Shori_File[2] and
  // Vname[3].
  set_entry(st.List_Shori_File, st.read_count, name);
  // Six bytes are three double-byte characters in CP932.
  if (std::string_view(name).substr(0, 6) == "側面ブ") st.side_block_loaded = true;

  std::string why;
  bool loaded;
  if (st.script_window_shown) {
    loaded = Read_macrof(s, &why);
  } else {
    const std::uint32_t t0 = platform::clock_ms();
    loaded = read_script_lines(s, path, st.memo_macro, &why);
    ++st.load_count;
    st.load_ms += platform::clock_diff(platform::clock_ms(), t0);
  }
  if (!loaded) {
    if (is_script_file(s, path))  // there, but its text does not convert
      Write_Message(s, L, "ERROR Script file " + path + " cannot be read. " + why,
                    "エラー　スクリプトファイル " + path + " を読めません。 " + platform::utf8_to_cp932_lossy(why));
    else
      missing_now(s, L, path);
    return IncludeStep::Exit;
  }
  Write_Message(s, L, "Read Script File (i-file=" + std::to_string(form) + ") " + st.cur_script);

  // line_bound grows at every include, result only for a path not read before.
  const int added = static_cast<int>(st.memo_macro.size()) - 1;
  line_bound += added;
  if (is_new) result += added;
  ++st.read_count;
  st.Vname[static_cast<std::size_t>(st.read_count)] = st.cur_script;
  return IncludeStep::FileLoaded;
}

// On failure the frame stays pending and L is unchanged, but cur_script already names the
// including file.
bool return_from_include(Session& s, IncludeFrame& f, int& L) {
  ScriptState& st = s.script;
  st.cur_script = f.return_script;
  if (!read_script_lines(s, st.cur_script, st.memo_macro)) {
    missing_now(s, L, st.cur_script);
    return false;
  }
  L = f.return_line;
  f.return_line = -10;
  // The return counts as another read. Once read_count has reached kReadLast it stays there, and
  // the last entry is overwritten.
  if (st.read_count < kReadLast) ++st.read_count;
  set_entry(st.List_Shori_File, st.read_count - 1, model::Aname(st.cur_script));
  st.Vname[static_cast<std::size_t>(st.read_count)] = st.cur_script;
  return true;
}

}  // namespace kv::script
