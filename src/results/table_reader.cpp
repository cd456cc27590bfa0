/*
 * Reads a text file of tables into the script arrays table_x and table_y and finds a table again
 * by its two identifiers. For table k, table_x[k][1] and [2] hold the identifiers, table_y[k][1]
 * the number of rows, and the pairs start at index 3 in both arrays. Read_table has to close a
 * table before tid12_to_k can find it; the two share graph.tables_closed for that.
 */
#include "results/table_reader.h"

#include <string>

#include "common/graph_state.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/arrays.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::results {
namespace {

// The array of that (lower-case) name: its number, 0 when none.
int array_named(const script::ScriptState& st, std::string_view name) {
  // Searched from the end, so the last of two arrays with the same name wins. Numbering starts at
  // 1, which leaves 0 free for "none".
  for (int a = std::min(st.arr_count, script::kArrLast); a >= 1; --a)
    if (st.arr_name[static_cast<std::size_t>(a)] == name) return a;
  return 0;
}

// Builds the name the script evaluator is given: 'X', 2, 5 gives table_X[2][5].
std::string element(char xy, int k, int j) {
  return std::string("table_") + xy + "[" + std::to_string(k) + "][" + std::to_string(j) + "]";
}

// The text after "id1=" (or "id2=") up to the next ",", double quote or i/I;
// false when the start line has no such key.
bool identifier(std::string_view line, std::string_view key, std::string& value) {
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return false;
  const std::size_t from = at + key.size();
  // With no stop character the rest of the line is taken. Stopping at i lets "id1=3id2=7" give 3
  // without a comma between the keys. When the key is absent, value keeps what it held.
  const std::size_t to = line.find_first_of(",\"iI", from);
  value = std::string(line.substr(from, to - from));
  return true;
}

// The file's lines; empty when it cannot be read.
std::string file_text(const Session& s, std::string_view path) {
  std::string bytes;
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (native && !native->empty()) platform::read_file_bytes(platform::resolve_case_insensitive(*native, s.app.folder_listings), bytes);
  return bytes;
}

// The error on line i, also shown in the graph window's note box.
void refuse(Session& s, int i, std::string_view en, std::string_view ja) {
  const std::string text(s.app.eng_mode ? en : ja);
  script::Write_Message(s, i, text);
  s.graph.edit3 = text;
}

}  // namespace

// The return value counts tables opened, so after an error it can include one that was never
// closed.
int Read_table(Session& s, int i, std::string_view path) {
  script::ScriptState& st = s.script;
  GraphState& g = s.graph;
  const bool en = s.app.eng_mode;

  // 1.
  KV_GCC12_FALSE_RESTRICT(g.status0 = " " + std::string(path);)
  g.status_shown = true;

  int k = 0;  // tables opened
  const auto finish = [&] {
    // With no table opened the note box is shown, which makes the message put there visible.
    if (k == 0) s.graph.edit3_shown = true;
    return k;
  };

  // 2.
  const int ax = array_named(st, "table_x"), ay = array_named(st, "table_y");
  if (ax == 0 || ay == 0) {
    refuse(s, i, "Error to define 2 dimentional array of both tabel_x and table_y is necesarry. But not defined.",
           "エラー　2次元配列　table_x　table_y　の　配列事前設定が必要です");
    return finish();
  }
  if (st.arr_dim[static_cast<std::size_t>(ax)].dims != 2 || st.arr_dim[static_cast<std::size_t>(ay)].dims != 2) {
    refuse(s, i, "Error both tabel_x and table_y must be 2 dimensional.",
           "エラー　配列　table_x　table_y　は、二次元配列でなければなりません");
    return finish();
  }

  // 3.
  const std::string started = (en ? "Start Reading table data file " : "テーブルデータ読込開始") + std::string(path);
  script::Write_Message(s, i, started + "  Start from Jfile=0");
  // Reset before reading, so that a lookup cannot match tables counted for an earlier file.
  g.tables_closed = 0;

  // 4. Blanks removed from every line; the two lines before a start line
  // are the table's title.
  const std::string text = file_text(s, path);
  std::string before1, before2;
  std::string id1, id2;
  bool open = false;
  int n = 0;  // rows of the open table
  for (std::string_view raw : platform::split_lines(text)) {
    std::string line = model::buf_short(raw);
    if (model::bufcheck_buf(line, "start")) {
      if (open) {
        script::Write_Message(s, i, "Error please write down end", "エラー　 end　記述が抜けています");
        return finish();
      }
      // Tested before k grows, so k stays within the limit when it indexes table_title.
      if (k >= kGraphTables) {
        script::Write_Message(s, i, "Error exceed limitation of number of the table.");
        return finish();
      }
      st.table_read = true;
      // Gives the last identifier a stop character: "start,id1=3,id2=7" yields 3 and 7.
      line += ',';
      ++k;
      open = true;
      n = 0;
      // The older line comes first: "Load" followed by "Steel" gives " Load  Steel".
      g.table_title[static_cast<std::size_t>(k)] = " " + before2 + "  " + before1;
      identifier(line, "id1=", id1);
      identifier(line, "id2=", id2);
      script::Set_Hairetu_to(s, i, element('X', k, 1), id1);
      script::Set_Hairetu_to(s, i, element('X', k, 2), id2);
    } else if (open && model::bufcheck_buf(line, "end")) {
      // The count moves on only at an end line, so an unfinished table stays out of lookups.
      g.jfi[0] = g.tables_closed = k;
      script::Set_Hairetu_to(s, i, element('Y', k, 1), std::to_string(n));
      open = false;
    } else if (open && line.find(',') != std::string::npos) {
      // The first pair goes to index 3, after the two identifiers. From "1.5,20,9" x is 1.5 and y
      // is 20; a third field is ignored.
      ++n;
      const std::size_t c1 = line.find(',');
      const std::size_t c2 = line.find(',', c1 + 1);
      const std::string_view l(line);
      script::Set_Hairetu_to(s, i, element('X', k, n + 2), l.substr(0, c1));
      script::Set_Hairetu_to(s, i, element('Y', k, n + 2), l.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1));
    }
    // An assignment that failed has stopped the run; the rest is not read.
    if (st.err_flag) return finish();
    // The order matters: before1 must be handed on before it is overwritten. This comes last
    // because the move empties line.
    before2 = std::move(before1);
    before1 = std::move(line);
  }

  // 5.
  if (open) {
    script::Write_Message(s, i, "Error please write down end", "エラー　 end　記述が抜けています");
    return finish();
  }
  if (k == 0) {
    s.graph.edit3 = "Reading table file is not finished correctly.  Please check table dada file " + std::string(path);
  } else {
    // The graph window offers the tables from this list, so it is rebuilt as 1 to k with the first
    // selected.
    g.list.clear();
    for (int t = 1; t <= k; ++t) g.list.push_back(t);
    g.selected = 0;
    s.graph.edit3_shown = false;
  }
  // 6.
  script::Write_Message(s, i, started + " Finish at Jfile=" + std::to_string(k));
  return finish();
}

int tid12_to_k(Session& s, int i, double id1, double id2) {
  constexpr double kMissingBound = -123456780.0;
  // Numbers at or below the bound stand for a missing identifier and give 0 without a message.
  if (id1 <= kMissingBound || id2 <= kMissingBound) return 0;
  const int closed = s.graph.tables_closed;
  if (closed < 1) {
    script::Write_Message(s, i, "Error Error Reading table data has not finishe yet");
    return 0;
  }
  for (int k = 1; k <= closed; ++k) {
    // The comparison is exact, so 1 does not find 1.0001. Of two tables with the same identifiers
    // the lower number is returned.
    if (script::Buf_To_Float(s, i, element('X', k, 1)) == id1 && script::Buf_To_Float(s, i, element('X', k, 2)) == id2)
      return k;
  }
  return 0;
}

// Script code reaches the lookup through this pointer.
void register_result_services(script::HandlerTable& t) { t.results.tid12_to_k = tid12_to_k; }

}  // namespace kv::results
