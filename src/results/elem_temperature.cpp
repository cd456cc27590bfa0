/*
 * Names, writes and reads back a text file that holds node temperatures element by element. The
 * writer and the finder derive the path through the same naming function, so a change there must
 * keep both sides in step. Writing builds the whole text in memory from the sorted elements and
 * stores it in one go. Reading checks the count and each line against the model while it stores
 * values in node_vec column 4, so the model's elements and node index must be in place first.
 */
#include "results/elem_temperature.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "common/installed_solvers_ask.h"
#include "model/coords.h"
#include "model/elem_temperature_line.h"
#include "model/numbers.h"
#include "model/sort.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/paths.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "script/messages.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::results {
namespace {

// Strips spaces only, so a tab stays in the field and makes the number unreadable. The result
// points into the caller's text.
std::string_view trimmed(std::string_view f) {
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

// The whole field must be a number: "12a" gives false, though v may then already hold 12.
template <class T>
bool number(std::string_view f, T& v) {
  f = trimmed(f);
  // std::from_chars does not take a leading plus sign.
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  return !f.empty() && ec == std::errc() && end == f.data() + f.size();
}

void bad_number(Session& s, const std::string& file, int line) {
  const std::string n = std::to_string(line);
  script::Write_Message(s, 0, "ERROR number cannot be read. File " + file + " line " + n,
                        "エラー　数値に変換できません。ファイル " + file + " の " + n + " 行目");
}

// Text without its last k bytes, or empty when it is shorter than k.
std::string head(const std::string& t, std::size_t k) { return t.substr(0, t.size() >= k ? t.size() - k : 0); }

// Bottom-face rows of expanded shells take the temperatures of their element's nodes.
void copy_to_bottom_faces(model::ModelStore& m) {
  // The bottom face of element j is row ec + j. The guard asks for rows up to 3 ec, computed in
  // long long so that the product cannot overflow.
  const int ec = m.elem_count;
  if (3LL * ec > static_cast<long long>(m.elem_node.size()) - 1) return;
  for (int j = 1; j <= ec; ++j) {
    const auto J = static_cast<std::size_t>(j), B = static_cast<std::size_t>(ec + j);
    for (int i = 1, mn = model::temperature_nodes(m, j); i <= mn; ++i) {
      const auto I = static_cast<std::size_t>(i);
      const int face = m.elem_node[B][I];
      // A slot without a bottom node is passed over.
      if (face < 1) continue;
      const int to = model::node_row(m, face), from = model::node_row(m, m.elem_node[J][I]);
      // The copy needs both nodes to have a row, so a missing one leaves the target's temperature
      // as it was.
      if (to >= 1 && from >= 1) m.node_vec[static_cast<std::size_t>(to)][4] = m.node_vec[static_cast<std::size_t>(from)][4];
    }
  }
}

}  // namespace

// The suffix is the first two bytes of stress_name. With "_s", "run.out" and "run_s.out" both give
// "run_s.tmp" when writing. The finder gives "run_s.tmp" for "run_s.out" as well, but "run.tmp"
// for "run.frd".
std::string elem_temperature_name(const Session& s, const std::string& data, bool finder) {
  std::string d = data;
  const std::string& caption = s.solver.stress_name;
  std::string suffix = caption.size() >= 2 ? caption.substr(0, 2) : "";
  const std::string low = model::lower_copy(d);
  if (finder && (low.ends_with("_s.out") || low.ends_with(".frd"))) suffix.clear();
  // A path marked with a trailing '*' maps to one fixed file in the work folder, whatever the rest
  // of the path says.
  if (!d.empty() && d.back() == '*') {
    const std::string& work = s.app.work_folder;
    return work + (work.empty() || work.back() == '\\' ? "" : "\\") + "ktemp_te.tmp";
  }
  // The whole 17-character tail goes, so "run.vis_psf.0001.inp" becomes "run" plus suffix and
  // ".tmp".
  if (low.ends_with(".vis_psf.0001.inp") || low.ends_with(".vis_psf.0000.inp")) return head(d, 17) + suffix + ".tmp";
  const std::size_t n = d.size();
  // Compares the suffix and dot before a three-letter extension, so a suffix already in the name
  // is not added twice. An empty suffix cannot match here and falls through to the last line.
  if (n >= 6 && low.substr(n - 6, 3) == model::lower_copy(suffix) + ".") return head(d, 4) + ".tmp";
  return head(d, 4) + suffix + ".tmp";
}

void Output_elem_temp(Session& s, const std::string& data, const std::string& buft) {
  model::ModelStore& m = s.model;
  const std::string file = elem_temperature_name(s, data, false);
  // Cleared first, so that afterwards the flag tells the outcome of this call alone.
  s.script.err_flag = false;
  const int ec = m.elem_count;
  // Starts from the identity order keyed by attribute 4. The lines are then taken through
  // sort_index, because the reader insists that line j carries number j.
  for (int e = 1; e <= ec; ++e) {
    m.sort_index[static_cast<std::size_t>(e)] = e;
    m.sort_key[static_cast<std::size_t>(e)] = m.elem_attr[static_cast<std::size_t>(e)][4];
  }
  model::MergeSort_Perfect(m, 1, ec);
  // The '*' mark is not part of the source name and is left out of the first line.
  std::string text = (data.ends_with("*") ? head(data, 1) : data) + "," + buft + ",\r\n";
  model::append_Num_keta(text, ec, 7);
  text += ",\r\n";
  for (int k = 1; k <= ec; ++k) {
    // A short line would shift every value after it: nothing is written then.
    if (!model::append_elem_temperature_line(m, m.sort_index[static_cast<std::size_t>(k)], text)) {
      s.script.err_flag = true;
      return;
    }
    text += "\r\n";
  }
  const auto native = platform::to_native_path(file, s.app.drive_root);
  std::string error;
  // A path without a native form and a failed write end alike, with a notice and err_flag; the
  // error text is empty in the first case.
  if (!native || !platform::write_file_atomic(platform::resolve_case_insensitive(*native, s.app.folder_listings), text, &error)) {
    s.ui.notice("The element temperature file " + file + " cannot be written. " + error);
    s.script.err_flag = true;
  }
}

int Read_elem_temperature_m(Session& s, const std::string& tdata, bool read_all) {
  model::ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const int ec = m.elem_count;
  const int bar_max = std::max(ec, 10000);
  s.ui.progress(1, bar_max, "");
  platform::LineReader rd;
  const auto native = result_native(s, tdata);
  if (!native || !rd.open(*native)) return 0;
  std::string line;
  int count = 0;
  int at = 0;
  // The line number advances with each attempt, so messages can name the line just read.
  auto next = [&] {
    ++at;
    return rd.next(line);
  };
  bool go = next();
  if (go && read_all) {
    const std::size_t c1 = line.find(',');
    // The label lies between the first two commas: "run.frd,T1," has them at 7 and 10 and gives
    // "T1". Without a second comma the rest of the line is taken.
    const std::size_t c2 = c1 == std::string::npos ? c1 : line.find(',', c1 + 1);
    s.post.temperature_label = c1 == std::string::npos ? "" : line.substr(c1 + 1, c2 == std::string::npos ? c2 : c2 - c1 - 1);
  }
  go = go && next();
  if (go) {
    std::string_view two = line;
    // The writer ends the count with a comma, which would make the number unreadable.
    if (!two.empty() && two.back() == ',') two.remove_suffix(1);
    if (!number(two, count)) {
      bad_number(s, tdata, at);
      go = false;
    }
  }
  if (go && read_all) {
    if (count != ec) {
      s.ui.notice(en ? "Number of Element is not corrrect" : "要素数が、モデルに対して一致しません");
    } else {
      const int step = ec / 10;
      // Kept across lines: a line whose length is neither 48 nor 88 is taken to have as many
      // values as the line before.
      int values = 0;
      for (int j = 1; j <= count; ++j) {
        const auto J = static_cast<std::size_t>(j);
        const int mn = model::temperature_nodes(m, j);
        if (!next()) break;
        int num = 0;
        if (line.size() < 7 || !number(std::string_view(line).substr(0, 7), num)) {
          bad_number(s, tdata, at);
          break;
        }
        // Eight columns come before the values and each value takes ten, so four give 8 + 40 = 48
        // and eight give 88.
        if (line.size() == 48) values = 4;
        if (line.size() == 88) values = 8;
        if (num != j) {
          s.ui.notice((en ? "Element Number is not corrrect" : "要素番号　が、モデルに対して一致しません") + std::string("  ") + line);
          break;
        }
        const auto& attr = m.elem_attr[J];
        // On a mismatch the element's attributes may reduce the count to 4. The comparison after
        // this still refuses the line if the model expects another number.
        if (values != mn) {
          if (attr[3] < 0) values = 4;
          if (values == 8 && attr[1] >= 1) values = 4;
        }
        if (values != mn) {
          s.ui.notice((en ? "Element Data is not corrrect" : "要素が、モデルに対して一致しません") + std::string(" nm=") +
                      std::to_string(values) + " nmx=" + std::to_string(mn) + "  " + line + " Epro3=" + std::to_string(attr[3]) +
                      " Epro1=" + std::to_string(attr[1]));
          break;
        }
        bool ok = true;
        for (int i = 1; i <= mn && ok; ++i) {
          double v = 0;
          // Zero-based start of value i: 8 for the first, 18 for the second, 38 for the fourth.
          // Nine characters are read and the tenth is skipped.
          const auto from = static_cast<std::size_t>(10 * i - 2);
          if (line.size() < from + 9 || !number(std::string_view(line).substr(from, 9), v)) {
            bad_number(s, tdata, at);
            ok = false;
            break;
          }
          const int r = model::node_row(m, m.elem_node[J][static_cast<std::size_t>(i)]);
          if (r < 1) {
            s.ui.notice(en ? "Element Data is not corrrect" : "要素データに問題があります");
            ok = false;
            break;
          }
          // A node shared by several elements is written once for each, and the last one read
          // stays.
          m.node_vec[static_cast<std::size_t>(r)][4] = v;
        }
        if (!ok) break;
        // Progress moves only when step exceeds 10, that is from 110 elements on; 1000 elements
        // report at 10, 110, 210 and so on.
        if (step > 10 && j % step == 10) s.ui.progress(j, bar_max, "");
      }
    }
  }
  // Reached after a broken-off read too, so the bar is closed and the bottom faces get whatever
  // the nodes hold by then.
  if (read_all) {
    s.ui.progress(0, 0, "");
    // Only face layers the CalculiX read just made are rows to fill.
    if (s.post.layer_red && s.post.layer_result == 1) copy_to_bottom_faces(m);
  }
  return count;
}

// The node index is rebuilt first because the reader turns node numbers into rows through it.
void Read_elem_temperature(Session& s, const std::string& data) {
  model::rebuild_node_index(s.model);
  const std::string file = elem_temperature_name(s, data, true);
  if (result_exists(s, file)) {
    Read_elem_temperature_m(s, file, true);
    return;
  }
  const std::string low = model::lower_copy(data);
  const std::size_t n = data.size();
  const bool stress = n >= 6 && low.substr(n - 6, 3) == "_s.";
  // The search runs before e_front is tested below, and only for a stress result, marked by "_s"
  // before a three-letter extension.
  if (const auto& find = s.part<app::InstalledSolversAsk>().find; stress && find) find(s);
  // The missing file is worth a notice only if a ".msh" file of the same base name and the e_front
  // file both exist.
  if (stress && result_exists(s, head(file, 4) + ".msh") && result_exists(s, s.solver.install.e_front))
    s.ui.notice(platform::worded(s.app.eng_mode, "温度データ%1がありません。熱交解析の場合、注意願います", {file}));
}

}  // namespace kv::results
