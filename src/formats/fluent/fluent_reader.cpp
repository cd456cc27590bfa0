/*
 * Reads a three-dimensional Fluent mesh line by line into the model store, numbering nodes and
 * faces from 1 in file order. Reader::read waits for the dimension line, gives section headers to
 * header and passes the data lines after them to node_line or face_line. The sign of dim is the
 * shared switch: negative between sections, positive while a zone's data run. A false result from
 * one of these helpers ends the reading, yet finish still runs and compares the declared totals
 * with what was stored.
 */
#include "formats/fluent/fluent_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/element_sets.h"
#include "import/line_file.h"
#include "common/window_asks.h"
#include "model/fluent_blue.h"
#include "platform/english_words.h"
#include "script/literals.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::import {
namespace {

using std::size_t;

// A hexadecimal field (blanks inside removed); false when it is not one.
bool hex(std::string_view t, long long& v) {
  std::string d;
  for (const char c : t)
    if (c != ' ') d += c;
  if (d.empty()) return false;
  // The whole field must be used up: 1a gives 26, while 1g fails but has already put 1 into v.
  // That is why header sets a failed field to 0 itself.
  const auto r = std::from_chars(d.data(), d.data() + d.size(), v, 16);
  return r.ec == std::errc() && r.ptr == d.data() + d.size();
}

bool dec(std::string_view t, long long& v) {
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v, 10);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool starts_fluent_reader(std::string_view t, std::string_view p) { return t.substr(0, p.size()) == p; }

// Ending of the set name for a boundary id. An id without one keeps the bare number, so id 9 gives
// BCID_9.
const char* suffix(long long type) {
  switch (type) {
    case 2: return "_Internal";
    case 3: return "_Wall";
    case 4: return "_Inlet";
    case 5: return "_Outlet";
    case 7: return "_Symmetry";
    default: return "";
  }
}

struct Reader {
  Session& s;
  model::ModelStore& m = s.model;
  bool eng = s.app.eng_mode;
  int dim = 0;          // 0 unknown; negative outside zone data
  bool faces = false;   // the last header began a face section
  // Fields of the latest header, valid for all data lines after it. A header with fewer fields
  // leaves btype and ftype at their former values.
  long long zone = 0, btype = 0, ftype = 0;
  int set_type = 0, set_zone = 0;
  long long node_decl = 0, face_decl = 0;
  // faces_read counts rows stored completely; the line counters also take lines that are passed
  // over or refused later.
  int face_lines = 0, interior_lines = 0, wall_lines = 0, faces_read = 0;
  int reversed = 0;
  std::string reversed_rows;
  // Words of the current line. They are views into its text and hold only until the next line is
  // read.
  std::vector<std::string_view> f;

  explicit Reader(Session& session) : s(session) {}

  void say(const std::string& text) { s.ui.notice(text); }

  // The element set of that name, appended when new; 0 when the table is full.
  int set_of(const std::string& name) { return element_set_of(s, name, 2LL * m.node_count); }

  // False when the read is to end.
  bool header(const std::string& line) {
    // The caller has checked for four characters and a start of (10 or (13, so the third character
    // tells nodes from faces. The negative dim also closes a section that had no closing line.
    faces = line[2] == '3';
    dim = -std::abs(dim);
    zone = 0;
    const size_t p1 = line.find('(');
    const size_t p2 = p1 == std::string::npos ? p1 : line.find('(', p1 + 1);
    const size_t close = p2 == std::string::npos ? p2 : line.find(')', p2 + 1);
    if (close == std::string::npos) return true;
    // The second bracket pair holds the fields: (13 (5 1 2d 3 4)( gives zone 5, indices 1 to 45,
    // boundary id 3 and face type 4.
    split_words(std::string_view(line).substr(p2 + 1, close - p2 - 1), f);
    if (f.empty() || !hex(f[0], zone)) zone = 0;
    if (f.size() >= 4 && !hex(f[3], btype)) btype = 0;
    if (f.size() >= 5 && !hex(f[4], ftype)) ftype = 0;
    if (zone >= 1 && faces) {
      // Set names carry the ids in decimal, so zone 10 in the file becomes FaceThreadID_16.
      set_type = set_of("BCID_" + std::to_string(btype) + suffix(btype));
      set_zone = set_of("FaceThreadID_" + std::to_string(zone));
      if (set_type == 0 || set_zone == 0) return false;
    }
    if (zone == 0 && f.size() >= 3) {
      long long first = 0, last = 0;
      if (!hex(f[1], first) || !hex(f[2], last)) return true;
      // Zone 0 declares a total instead of opening data: (10 (0 1 2d5 0)) raises node_decl to 725.
      // Of several declarations the largest counts.
      long long& total = faces ? face_decl : node_decl;
      total = std::max(total, last);
      if (first > last) {
        say(platform::worded(s.app.eng_mode, "%1設定に問題あり   %2", {faces ? "FACE" : "NODE", line}));
        return false;
      }
    }
    return true;
  }

  bool face_line(const std::string& line) {
    const int n = static_cast<int>(f.size());
    if (n >= 5) {
      ++face_lines;
      if (btype == 2) ++interior_lines;
      if (btype == 3) ++wall_lines;
    }
    int k = 0, first = 0;
    if (ftype == 0 && n >= 6) {
      // In a mixed section the line leads with its own node count: 4 a b c d 1 0 has seven words,
      // so k = 7 - 3 = 4 and the corners start at word 1.
      k = n - 3;
      long long count = 0;
      first = 1;
      if (!dec(f[0], count) || count != k) {
        new_row();
        say(platform::worded(s.app.eng_mode, "CELL 構成節点にミスがあります　Nof_N=%1 Nof_N2=%2", {std::to_string(k), f[0]}));
        return false;
      }
    } else if (ftype >= 3 && n >= 5) {
      // With one type for the whole section the corners start at word 0 and ftype is their count.
      // The cap keeps the value within int until larger faces are refused below.
      k = static_cast<int>(std::min<long long>(ftype, 1000));
      if (n < k + 2) return true;  // too short for its face type: passed over
    } else {
      // Lines that are no face are skipped; a short one with a closing bracket also ends the
      // section.
      if (n <= 3 && line.find(')') != std::string::npos) dim = -dim;
      return true;
    }
    if (k > 4) {
      say("Fluent faces of more than 4 nodes are not supported.  Nof_N=" + std::to_string(k));
      return false;
    }
    if (!new_row()) return false;
    auto& row = m.elem_node[static_cast<size_t>(m.elem_count)];
    auto& attr = m.elem_attr[static_cast<size_t>(m.elem_count)];
    attr[1] = static_cast<int>(zone);
    attr[3] = static_cast<int>(btype);
    s.sets.set_member(set_type, static_cast<size_t>(m.elem_count), true);
    s.sets.set_member(set_zone, static_cast<size_t>(m.elem_count), true);
    long long v = 0;
    for (int j = 1; j <= k; ++j) {
      if (!hex(f[static_cast<size_t>(first + j - 1)], v)) return bad_number(f[static_cast<size_t>(first + j - 1)]);
      row[static_cast<size_t>(j)] = static_cast<int>(v);
    }
    // A triangle repeats its last corner: 7 8 9 is stored as 7 8 9 9.
    if (k == 3) row[4] = row[3];
    long long c0 = 0, c1 = 0;
    if (!hex(f[static_cast<size_t>(first + k)], c0)) return bad_number(f[static_cast<size_t>(first + k)]);
    if (!hex(f[static_cast<size_t>(first + k + 1)], c1)) return bad_number(f[static_cast<size_t>(first + k + 1)]);
    row[7] = static_cast<int>(c0);
    row[8] = static_cast<int>(c1);
    ++faces_read;
    // Interior faces whose first cell number is the larger are stored unchanged and only counted;
    // the first nine row numbers are kept for the notice in finish.
    if (c0 > c1 && btype == 2 && n >= 5) {
      if (++reversed <= 9) reversed_rows += (reversed > 1 ? "_" : "") + std::to_string(m.elem_count);
    }
    return true;
  }

  bool new_row() {
    // Rows start at 1 and end at ne_capacity - 1; the second test keeps the new index inside the
    // array. A refusal changes no count.
    if (m.elem_count >= m.caps.ne_capacity - 1 || static_cast<size_t>(m.elem_count + 1) >= m.elem_node.size()) {
      say(eng ? "Number of Elements Exceed Limitation." : "要素数が  　上限オーバーです");
      return false;
    }
    ++m.elem_count;
    // Faces are numbered in file order, not by the file's face indices.
    m.elem_attr[static_cast<size_t>(m.elem_count)][4] = m.elem_count;
    return true;
  }

  bool bad_number(std::string_view t) {
    say("Fluent mesh number not correct. " + std::string(t));
    return false;
  }

  bool node_line(const std::string& line) {
    if (static_cast<int>(f.size()) != dim) {
      if (line.find(')') != std::string::npos) dim = -dim;
      return true;
    }
    if (m.node_count >= m.caps.ne_capacity - 1 || static_cast<size_t>(m.node_count + 1) >= m.node_xyz.size()) {
      say(eng ? "Number of Nodes    Exceed Limitation." : "節点数が　  上限オーバーです");
      return false;
    }
    // The node is counted before its coordinates are read, so one that fails to read leaves its
    // row in the store.
    const auto r = static_cast<size_t>(++m.node_count);
    m.node_num[r] = m.node_count;
    for (size_t c = 0; c < 3 && c < f.size(); ++c)
      if (!script::to_real(f[c], m.node_xyz[r][c + 1])) return bad_number(f[c]);
    return true;
  }

  void finish() {
    if (faces_read > 0 && std::abs(dim) == 3) {
      m.face_conv = true;
      app::ask_main_window(s, &app::WindowAsks::set_face_label, "Fluent 面番号");
      s.solver_pick.mesh_source_font = model::kFluentBlue;
    }
    if (reversed > 0)
      say("Num, of Reversible Interior Faces=" + std::to_string(reversed) + " " + reversed_rows +
          " BCID=" + std::to_string(interior_lines));
    if (m.node_count > 0 && faces_read > 0) {
      const std::string node_n = std::to_string(node_decl), node_got = std::to_string(m.node_count);
      const std::string face_n = std::to_string(face_decl), face_got = std::to_string(faces_read);
      std::string t;
      if (m.node_count < node_decl) t += platform::worded(eng, "　節点設定が不足しています %1 節点総数=%2", {node_n, node_got});
      if (m.node_count > node_decl) t += platform::worded(eng, "　節点設定が多過ぎです %1 節点総数=%2", {node_n, node_got});
      if (faces_read < face_decl) t += platform::worded(eng, "　FACE設定が不足しています %1 FACE面数=%2", {face_n, face_got});
      if (faces_read > face_decl) t += platform::worded(eng, "　FACE設定が多過ぎです %1 FACE面数=%2", {face_n, face_got});
      if (!t.empty()) say(t);
    }
  }

  void read(LineFile& file) {
    std::string line;
    while (file.next(line)) {
      if (dim == 0) {
        if (starts_fluent_reader(line, "(2 3)")) dim = -3;
        if (starts_fluent_reader(line, "(2 2)")) {
          say(eng ? "2-dimensional fluent msh data is not supported." : "申訳ありません。3次元形式のみ対応です");
          return;
        }
      }
      if (line.size() >= 4 && (starts_fluent_reader(line, "(10") || starts_fluent_reader(line, "(13"))) {
        if (!header(line)) return;
        // Headers ahead of the dimension line still give their totals, but their data stay unread
        // while dim is 0.
        if (zone < 1 || dim == 0) continue;
        // The zone's data begin with the first line longer than four characters.
        do {
          if (!file.next(line)) return;
        } while (line.size() <= 4);
        dim = std::abs(dim);
      }
      if (dim <= 0) continue;
      split_words(line, f);
      if (faces) {
        if (dim == 3 && !face_line(line)) return;
      } else if (dim >= 2) {
        if (!node_line(line)) return;
      }
    }
  }
};

}  // namespace

app::ReadFault Read_Fluent_msh(Session& s, const std::string& path) {
  // Emptied before the file is opened, so a failed opening leaves no nodes or elements.
  s.model.node_count = 0;
  s.model.elem_count = 0;
  // Its refusals are notices alone, which leave what was read standing.
  LineFile file;
  if (!file.open(s, path)) {
    s.ui.notice("Fluent mesh file can not be opened. " + path);
    return app::ReadFault::None;
  }
  Reader r(s);
  r.read(file);
  r.finish();
  return app::ReadFault::None;
}

}  // namespace kv::import
