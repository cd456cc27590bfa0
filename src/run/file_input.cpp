#include "run/file_input.h"

#include <string>
#include <string_view>

#include "common/run_inputs.h"
#include "common/window_asks.h"
#include "formats/frontistr/frontistr_reader.h"
#include "import/import_guard.h"
#include "formats/nastran/nastran_reader.h"
#include "import/text_lines.h"
#include "formats/registry.h"
#include "model/path_names.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "formats/frontistr/avs_ucd.h"
#include "common/graph_state.h"
#include "results/node_temperature.h"
#include "results/post_panel.h"
#include "results/table_reader.h"
#include "run/memo_markers.h"
#include "run/script_paths.h"
#include "script/messages.h"
#include "selection/set_display.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::script {
namespace {

bool starts(std::string_view t, std::string_view w) { return t.substr(0, w.size()) == w; }
bool ends(std::string_view t, std::string_view w) { return t.size() >= w.size() && t.substr(t.size() - w.size()) == w; }

// One surrounding pair of double quotes, else of apostrophes.
void strip_quotes(std::string& t) {
  for (char q : {'"', '\''}) {
    if (t.size() >= 2 && t.front() == q && t.back() == q) {
      t = t.substr(1, t.size() - 2);
      return;
    }
  }
}

// A table file for the graph window: read into table_x and table_y; a
// missing one is a notice (an error with item 4 "1").
void table_file(Session& s, int i, const std::string& item1, const std::string& ext) {
  const ScriptState& st = s.script;
  const std::string w3 = model::lower_copy(st.line_tok[3]);
  const std::string path = (w3 == "work" || w3 == "kestotemp")
                               ? s.app.work_folder + "kestrovan\\" + item1 + ext
                               : st.script_dir[0] + "\\" + item1 + ext;
  s.graph.menu_shown = true;
  if (import::mesh_file_exists(s, path)) {
    s.graph.menu_caption = s.app.eng_mode ? "View Graph" : "　グラフ表示 ";
    results::Read_table(s, i, path);
    s.graph.edit3_shown = false;
    return;
  }
  const bool must = st.line_tok[4] == "1";
  std::string text;
  if (s.app.eng_mode) {
    text = std::string(must ? "Error " : "") + "Quit Reading data file. Because of no Table Data File " + path;
    s.graph.menu_caption = "View Graph    (No table Data)";
  } else {
    text = std::string(must ? "エラー " : "") + "Tableファイル " + path + " 存在しません。 Tableファイル 読込処理は未実施。";
    s.graph.menu_caption = "　グラフ表示   (Table data なし)";
  }
  s.graph.edit3 = " " + text;
  s.graph.edit3_yellow = true;
  s.graph.edit3_shown = true;
  Write_Message(s, i, text);
}

// GUI mode: the path picked in the main window's field, or "" when none
// is picked yet. The field reads path + " 拡張子=" + extension.
std::string gui_path(Session& s, const std::string& ext, bool& picked) {
  s.script.input_file_font = 0;
  const std::string& t = s.script.input_file_text;
  const bool named = (t.size() >= 2 && t[1] == ':') || (!t.empty() && platform::is_absolute_path(t) && t[0] == '/');
  if (!named && !(t.size() >= 4 && model::equal_ignoring_case(t.substr(t.size() - 4), ext)))
    s.script.input_file_text = "クリックしてファイル名を指定します 拡張子=" + ext;
  s.script.input_file_shown = true;
  picked = named;
  if (!named) return {};
  std::string path;
  if (t.size() > 16 && import::mesh_file_exists(s, t.substr(0, t.size() - 16))) {
    path = t.substr(0, t.size() - 16);
    s.script.input_file_font = 2;
  }
  if (t.size() > 12 && import::mesh_file_exists(s, t.substr(0, t.size() - 12))) {
    path = t.substr(0, t.size() - 12);
    s.script.input_file_font = 1;
  }
  return path;
}

}  // namespace

void input_infile(Session& s, int i) {
  ScriptState& st = s.script;
  auto& tok = st.line_tok;

  // 1. Only the run's first script and the continuation scripts read files.
  if (st.cur_script != st.Vname[1] && st.cur_script != st.script_slot[2] && st.cur_script != st.script_slot[3] &&
      st.cur_script != st.script_slot[4] && st.cur_script != st.script_slot[5]) {
    Write_Message(s, i, "ERROR input_File can be used only at 1st Script file  " + st.script_slot[1],
                  "エラー 　「ファイル入力」　は、一番目のスクリプトファイル以外に記述できません。" + st.script_slot[1]);
    return;
  }
  // 2. Quotes.
  for (int k = 1; k <= 3; ++k) {
    strip_quotes(tok[static_cast<std::size_t>(k)]);
    st.len_buf[static_cast<std::size_t>(k)] = static_cast<int>(tok[static_cast<std::size_t>(k)].size());
  }
  const std::string item1 = tok[1];
  const std::string ext = model::lower_copy(tok[2]);
  const std::string w3 = model::lower_copy(tok[3]);

  // 3-5. Extension; table files first. ".nis" has no reader and is refused.
  const bool temperatures = ext == ".txt" && starts(w3, "node") && (ends(w3, "ondo") || ends(w3, "temp"));
  // The decks the command reads: NASTRAN (".bdf" bulk data too), Marc,
  // ABAQUS/CalculiX and the ".msh" meshes.
  const app::FormatEntry* entry = formats::entry_of_extension(ext, true);
  const bool deck = entry && entry->deck;
  if ((ext == ".txt" || ext == ".csv") && model::bufcheck_buf(item1, "table")) return table_file(s, i, item1, ext);
  if (!deck && !temperatures) {
    Write_Message(s, i, "ERROR File name is not good.", "エラー、拡張子指定が不適切です");
    return;
  }

  // 6. File name.
  std::string file;
  if (!item1.empty() && item1[0] == '.') {
    file = soutai_to_zettai(s, i, st.cur_script, item1 + ext);
  } else if (item1.find('.') != std::string::npos) {
    Write_Message(s, i, "ERROR  use of 1st input period is not acceptable " + item1 + " " + tok[2],
                  "エラー スペルに問題あり。 入力１番目はピリオド使用不可です。" + item1 + " " + tok[2]);
    return;
  } else {
    file = set_zantei_file(s, i, item1 + ext);
  }
  if (st.err_flag) return;

  // 7. Options.
  bool gui = false, memo = false, star = false;
  for (int k = 3; k <= 5; ++k) {
    const std::string w = model::lower_copy(tok[static_cast<std::size_t>(k)]);
    gui = gui || w == "gui";
    memo = memo || w == "memo" || starts(w, "buff");
    star = star || w.find('*') != std::string::npos;
  }

  // 8. GUI mode.
  const bool result_form = gui && entry && formats::is_inp_deck(*entry) && starts(model::lower_copy(item1), "fro");
  if (gui) {
    bool picked = false;
    const std::string path = gui_path(s, ext, picked);
    if (!picked) return;
    if (!path.empty()) file = path;
  }

  // 9. Existence.
  if (file.empty() || !import::mesh_file_exists(s, file)) {
    const auto kind = file.empty() ? import::PathKind::Missing : import::mesh_path_kind(s, file);
    if (kind == import::PathKind::Missing) {
      Write_Message(s, i, "ERROR File " + file + " does not exist");
    } else {
      const auto [en, ja] = import::not_a_file_words(kind);
      Write_Message(s, i, "ERROR File " + file + " " + en, "エラー ファイル " + file + " " + ja);
    }
    return;
  }

  // Read in any form, the file is an input of the run: no save may write over it.
  s.part<app::RunInputs>().imported.insert(file);

  // 10. The file as text in the buffer.
  std::string note;
  if (memo) {
    std::string bytes;
    import::read_mesh_file(s, file, bytes);
    std::vector<std::string>& lines = s.script.display;
    lines.clear();
    import::LineCursor cur(bytes);
    for (std::string_view l; cur.next(l);) lines.emplace_back(l);
    const std::string name = model::Aname_A(file);
    note = s.app.eng_mode ? " Set " + name + "As Buffa file"
                          : " " + name + " を、バッファとして取込みました  行数=" + std::to_string(lines.size());
    s.status.status_bar4_panel0 = file;
    s.script.display_file = file;
    memo_buffer_loaded(s, star);
    platform::sleep_ms(100);
  }

  // 11. The reader. A blank file was cut before its model.
  if (!result_form && !temperatures && import::refuse_blank_file(s, i, file)) return;
  import::ImportGuard guard(s);
  guard.refuse_model_numbers();
  const app::ReadShow show = app::status_show(s.status);
  if (result_form) {
    s.output.out_name_auto = true;
    if (!results::Read_Front_Datafile_a(s, file, import::Read_frontistr_inFile)) return;
    s.post.data_type = "FrontISTR";
  } else if (temperatures) {
    return results::read_Temperature(s, i, file);
  } else if (entry->window != app::WindowRead::Mesh) {
    // Bulk data ends with ENDDATA: a deck without it was cut. Nothing is read yet.
    if (entry->window == app::WindowRead::Nastran && import::refuse_nastran_without_enddata(s, i, file)) return;
    guard.reader_said(entry->read(s, file, show));
  } else if (const app::FormatEntry* named = formats::entry_of_word(w3)) {
    // A ".msh" file is read as the third word names it.
    guard.reader_said(named->read(s, file, show));
  } else {
    Write_Message(s, i, "ERROR ERROR    3rd item must be set to  Frontsitr otherwise Adventure",
                  "エラー、入力3番目で　Frontsitr Adventure　指定願います (拡張子 .msh　は、Frontsitr Adventure　２形式に対応。いずれかの指定が必須)");
    return;
  }
  s.status.progress_shown = false;
  if (!result_form && !guard.finish(i, file)) return;

  // 12. Closing.
  app::ask_main_window(s, &app::WindowAsks::show_set_lists, s.sets.set_count > 0, s.model.face_set_count > 0);
  selection::list_sets(s);
  Write_Message(s, i, "Reading　Data file (" + file + ")　has finished" + note,
                "ファイル　　" + file + "　を、読込みました。" + note);
}

}  // namespace kv::script
