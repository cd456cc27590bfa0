#include "editor/line_compose.h"

#include <cstdlib>

#include "common/editor_state.h"
#include "common/waits.h"
#include "common/window_asks.h"
#include "editor/line_numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "run/script_paths.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::editor {

std::string compose_line(ArgRow& row) {
  const std::string& w = row.word;
  if (row.elf_shown) {
    std::string code = row.elf[0] + row.elf[1];
    const std::string last = model::lower_copy(row.elf[2]);
    if (last == "r" || last == "k" || last == "t") code += row.elf[2];
    row.text[1] = code;
  }
  std::string& box1 = row.text[1];
  if ((w == "出力" || model::lower_copy(w) == "output") && !(box1.starts_with('"') || box1.ends_with('"')))
    box1 = '"' + box1 + '"';
  std::string line = w;
  for (int k = 1; k <= kArgBoxes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    line += ',';
    // Box 1 is shown while the ELF code boxes stand in for it.
    if (row.shown[i] || (k == 1 && row.elf_shown)) line += row.text[i];
  }
  // A run of two or more trailing commas goes; a single one stays.
  std::size_t p = line.size();
  while (p > 0 && line[p - 1] == ',') --p;
  if (line.size() - p >= 2 && p >= 1) line.resize(p);
  return line;
}

WriteOutcome Add_Memo(Session& s, ArgRow& row, int caret_line) {
  WriteOutcome out;
  if (!Input_Check(row.word)) return out;
  auto& memo = s.script.memo_macro;
  if (caret_line >= 0) {
    out.line = compose_line(row);
    const bool en = s.app.eng_mode;
    if (!app::yes_click(s, en ? "Write down " + out.line + " to the script.  OK ?" : out.line + "　を、書込んでよいですか？")) {
      out.result = WriteResult::declined;
      return out;
    }
    if (!script::Line_check(s, 0, out.line)) {
      s.ui.notice(en ? out.line + " doed not correct" : std::string("記述ミスがあります"));
      out.result = WriteResult::rejected;
    } else {
      const auto at = static_cast<std::size_t>(std::min<int>(caret_line, static_cast<int>(memo.size())));
      memo.insert(memo.begin() + static_cast<std::ptrdiff_t>(at), out.line);
      s.script.script_modified = true;
      out.result = WriteResult::inserted;
    }
  } else {
    out.result = WriteResult::no_caret_line;
  }
  if (s.editor.line_numbers_shown) {
    out.caret = Auto_Num(s, 0);
  } else {
    memo_macro_selset_form2(s);
    const int n = s.script.edit_num_line;
    if (n >= 0) out.caret = memo_macro_focus(s, n);
  }
  return out;
}

void memo_to_textbox(Session& s, int line, ArgRow& row) {
  const auto& memo = s.script.memo_macro;
  s.editor.jmemo = line;
  const std::string text = line >= 0 && line < static_cast<int>(memo.size()) ? memo[static_cast<std::size_t>(line)] : "";
  script::Define_buf2x(s, line, text);
  row.word = s.script.line_tok[0];
  for (std::size_t k = 1; k <= kArgBoxes; ++k) row.text[k] = s.script.line_tok[k];
}

GuideRow edit_sita_set(Session& s, int j) {
  const auto& memo = s.script.memo_macro;
  const int a = std::abs(j);
  if (s.script.edit_num_line != j || j < 1) {
    const std::string text = a < static_cast<int>(memo.size()) ? memo[static_cast<std::size_t>(a)] : "";
    script::Define_buf2x(s, a, text);
  }
  GuideRow g;
  for (std::size_t k = 0; k <= kArgBoxes; ++k) g.items[k] = s.script.line_tok[k];
  g.known = Input_Check(g.items[0]);
  return g;
}

int file_box_kind(std::string_view word) {
  const std::string lc5 = model::lower_copy(word.substr(0, 5));
  if (word == "ファイル入力" || lc5 == "input") return 1;
  return lc5 == "inclu" ? 2 : 0;
}

std::optional<std::string> file_box_text(Session& s, int kind, std::string_view chosen) {
  const std::string& base = s.script.script_slot[1];
  const std::string base_dir = model::lower_copy(model::Dname_path_ya(base));
  const std::string chosen_dir = model::lower_copy(model::Dname_path_ya(chosen));
  if (model::lower_copy(model::Aname(base)) == model::lower_copy(model::Aname(chosen))) {
    s.ui.notice(s.app.eng_mode ? "Selected file is not acceptable  (1)=" + base_dir + " " + base + "   (2)=" + chosen_dir +
                                     " " + std::string(chosen)
                               : "フォルダー　または　ファイル　が不適切です (1)=" + base + "   (2)=" + std::string(chosen));
    return std::nullopt;
  }
  if (kind == 1 && chosen_dir == base_dir) return model::Aname(chosen);
  const std::string target = kind == 2 ? model::Dname_path_yn(chosen) : std::string(chosen);
  s.ui.notice("2)" + target);
  return script::zettai_to_soutai(base, target);
}

std::optional<std::string> para_edit_for_box1(const Session& s, std::string_view word) {
  if (!s.script.script_window_shown || !word.ends_with("図示")) return std::nullopt;
  // Asking changes nothing the caller holds.
  return app::ask_main_window(const_cast<Session&>(s), &app::WindowAsks::param_edit_text);
}

}  // namespace kv::editor
