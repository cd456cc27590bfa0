#include "formats/vtk/vtk_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>
#include <vector>

#include "commands/selection/selection_state.h"
#include "import/line_file.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool begins_ci(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(0, key.size()), key);
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The words of a line, separated by any white space.
std::vector<std::string_view> words(std::string_view t) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && space(t[i])) ++i;
    const size_t b = i;
    while (i < t.size() && !space(t[i])) ++i;
    if (i > b) out.push_back(t.substr(b, i - b));
  }
  return out;
}

enum class Got { Value, End, Bad };

// Values taken from the lines of the file, any number per line; a block of
// values ends with the rest of its last line.
class Values {
 public:
  Values(LineFile& f, int& number) : f_(f), number_(number) {}

  template <class T>
  Got next(T& v) {
    while (true) {
      while (pos_ < line_.size() && space(line_[pos_])) ++pos_;
      if (pos_ < line_.size()) break;
      if (!f_.next(line_)) return Got::End;
      ++number_;
      pos_ = 0;
    }
    const char* b = line_.data() + pos_;
    const char* e = line_.data() + line_.size();
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || (r.ptr < e && !space(*r.ptr))) return Got::Bad;
    // "inf" and "nan" convert, but no coordinate or result is one.
    if constexpr (std::is_floating_point_v<T>)
      if (!std::isfinite(v)) return Got::Bad;
    pos_ = static_cast<size_t>(r.ptr - line_.data());
    return Got::Value;
  }
  // Takes t as the current line, its values not read yet.
  void put_back(std::string t) {
    line_ = std::move(t);
    pos_ = 0;
  }
  // Drops what is left of the current line.
  void end_block() {
    line_.clear();
    pos_ = 0;
  }

 private:
  LineFile& f_;
  int& number_;
  std::string line_;
  size_t pos_ = 0;
};

struct ReaderVtkReader {
  Session& s;
  model::ModelStore& m = s.model;
  bool eng = s.app.eng_mode;
  const std::string& path;
  LineFile file;
  int number = 0;
  Values values{file, number};
  int progress = 1;
  long long counted = 0;

  ReaderVtkReader(Session& session, const std::string& p) : s(session), path(p) {}

  void step() {
    if (++counted % 10000 != 0) return;
    if (progress >= 10000) progress = 1;
    progress = std::min(progress + 1000, 10000);
    s.ui.progress(progress, 10000, "");
    s.ui.pump();
  }
  // A section line read ahead and given back, read again by the next call.
  std::string held;
  bool holding = false;
  bool line(std::string& t) {
    if (holding) {
      holding = false;
      t = std::move(held);
      return true;
    }
    if (!file.next(t)) return false;
    ++number;
    return true;
  }
  // False (with the message) unless a value came.
  template <class T>
  bool value(T& v) {
    const Got g = values.next(v);
    if (g == Got::Value) {
      step();
      return !s.app.stop_flag;
    }
    if (g == Got::Bad) bad_number();
    else short_file();
    return false;
  }
  // An error written ends the read with its fault; a notice leaves it standing.
  app::ReadFault fault = app::ReadFault::None;
  void short_file() {
    // Said as a notice in the window; either way what was read is undone.
    report_cut_file(s, "VTK File ended before its counts were met. " + path + " line " + std::to_string(number),
                    "VTK ファイルが件数の途中で終わっています " + path + " の " + std::to_string(number) + " 行目");
    fault = app::ReadFault::Cut;
    s.script.err_flag = true;
  }
  void bad_number() {
    report_bad_number(s, path, number);
    fault = app::ReadFault::BadNumber;
  }
  void limit(bool nodes) { notice_mesh_limit(s, nodes); }
  static long long count_word(const std::vector<std::string_view>& w, size_t k) {
    long long n = -1;
    if (w.size() > k) std::from_chars(w[k].data(), w[k].data() + w[k].size(), n);
    return n;
  }

  // The element row of each cell of the file; 0 for a cell passed over.
  std::vector<int> cell_row;
  PassedOver passed;

  bool mesh();
  bool build(const std::vector<long long>& start, const std::vector<int>& points, const std::vector<int>& types,
             const std::vector<int>& type_lines);
  bool array(bool cell_data, bool& results);
};

// How a VTK cell type is stored: the cell's point (1-based) in each slot
// 1..10, the sign of the property column (tetrahedron or quadrilateral) and
// of the type column (a quadratic shell). Solids of higher order keep their
// corners, as the other mesh readers keep them.
struct CellKind {
  int points = 0;  // the count the type fixes; 0 any
  model::TElemNodeRow slots{};
  int property = 0, type = 0;
  bool element = true;  // false: points, no element, passed over quietly
};

constexpr model::TElemNodeRow kCorners(int n) {
  model::TElemNodeRow r{};
  for (int k = 1; k <= n; ++k) r[static_cast<size_t>(k)] = k;
  return r;
}
constexpr model::TElemNodeRow kWedge{0, 1, 2, 3, 3, 4, 5, 6, 6, 0, 0};
// VTK's linear wedge turns its triangles the other way round from the
// store's (and from the other formats' and its own quadratic wedges'): each
// is taken backwards, so the solid is not stored inside out.
constexpr model::TElemNodeRow kVtkWedge{0, 1, 3, 2, 2, 4, 6, 5, 5, 0, 0};
constexpr model::TElemNodeRow kTriangle{0, 1, 2, 3, 3, 0, 0, 0, 0, 0, 0};

// nullptr for a type the store holds no row for.
const CellKind* cell_kind(int type, int points) {
  static const CellKind kVertex{1, {}, 0, 0, false}, kPolyVertex{0, {}, 0, 0, false};
  static const CellKind kLine{2, kCorners(2)}, kTri{3, kTriangle}, kQuad{4, kCorners(4), 1},
      kPixel{4, {0, 1, 2, 4, 3, 0, 0, 0, 0, 0, 0}, 1}, kTetra{4, kCorners(4), -1}, kVoxel{8, {0, 1, 2, 4, 3, 5, 6, 8, 7, 0, 0}},
      kHexa{8, kCorners(8)}, kPrism{6, kVtkWedge}, kPyramid{5, kCorners(5)}, kLine3{3, kCorners(3)}, kTri6{6, kWedge, 0, -1},
      kQuad8{8, kCorners(8), 0, -1}, kQuad9{9, kCorners(8), 0, -1}, kTetra10{10, kCorners(10), -1}, kHexa20{20, kCorners(8)},
      kHexa27{27, kCorners(8)}, kPrism15{15, kWedge}, kPrism18{18, kWedge}, kPyramid13{13, kCorners(5)};
  switch (type) {
    case 1: return &kVertex;
    case 2: return &kPolyVertex;
    case 3: return &kLine;
    case 5: return &kTri;
    case 7: return points == 3 ? &kTri : points == 4 ? &kQuad : nullptr;
    case 8: return &kPixel;
    case 9: return &kQuad;
    case 10: return &kTetra;
    case 11: return &kVoxel;
    case 12: return &kHexa;
    case 13: return &kPrism;
    case 14: return &kPyramid;
    case 21: return &kLine3;
    case 22: return &kTri6;
    case 23: return &kQuad8;
    case 24: return &kTetra10;
    case 25: return &kHexa20;
    case 26: return &kPrism15;
    case 27: return &kPyramid13;
    case 28: return &kQuad9;
    case 29: return &kHexa27;
    case 32: return &kPrism18;
    default: return nullptr;
  }
}

constexpr int kVtkPolyhedron = 42;

std::string kind_name(int type) {
  switch (type) {
    case 4: return "VTK_POLY_LINE";
    case 6: return "VTK_TRIANGLE_STRIP";
    case 7: return "VTK_POLYGON";
    case kVtkPolyhedron: return "VTK_POLYHEDRON";
    default: return "VTK cell type " + std::to_string(type);
  }
}

// The type a cell of a list without CELL_TYPES takes: a POLYDATA list by its
// keyword, a cell list by its point count.
int untyped_kind(std::string_view list, long long points) {
  if (begins_ci(list, "vertices")) return 2;
  if (begins_ci(list, "lines")) return points == 2 ? 3 : 4;
  if (begins_ci(list, "triangle_strips")) return 6;
  if (begins_ci(list, "polygons")) return 7;
  switch (points) {
    case 2: return 3;
    case 3: return 5;
    case 4: return 10;
    case 5: return 14;
    case 6: return 13;
    case 8: return 12;
    case 10: return 24;
    default: return -1;
  }
}

bool ReaderVtkReader::mesh() {
  std::string t;
  long long N = -1;
  // The converter of OpenFOAM writes a field block before the points, so the
  // header is read up to the POINTS line however long it is.
  while (line(t)) {
    const auto w = words(t);
    if (!w.empty() && model::equal_ignoring_case(w[0], "points")) {
      N = count_word(w, 1);
      break;
    }
  }
  if (N < 0) {
    // An error of the run in batch mode, where no one sees a notice.
    if (s.app.batch_mode) script::Write_Message(s, 0, "ERROR VTK File has no POINTS line. " + path, "エラー VTK ファイルに POINTS 行がありません " + path);
    else s.ui.notice(eng ? "VTK File has no POINTS line. " + path : "VTK ファイルに POINTS 行がありません " + path);
    fault = app::ReadFault::Invalid;
    return false;
  }
  if (N > std::min<long long>(m.caps.ne_capacity - 2, m.caps.node_num_max - 1)) {
    limit(true);
    fault = app::ReadFault::Limit;
    return false;
  }
  for (long long i = 0; i < N; ++i) {
    const auto R = static_cast<size_t>(m.node_count + 1);
    for (size_t k = 1; k <= 3; ++k)
      if (!value(m.node_xyz[R][k])) return false;
    ++m.node_count;
    m.node_num[R] = m.node_count;
  }
  values.end_block();
  for (int r = 1; r <= m.node_count; ++r) model::set_node_index(m, m.node_num[static_cast<size_t>(r)], r);
  // Every cell list (POLYDATA may hold several) is read whole before its
  // types, which come after it.
  std::vector<long long> start{0};
  std::vector<int> points, types;
  std::vector<int> type_lines;
  std::vector<char> from_cells;
  const auto blank = [](const std::string& l) { return l.find_first_not_of(" \t\r\v\f") == std::string::npos; };
  while (true) {
    do {
      // Points and no cell list: a file cut after its points.
      if (!line(t)) return start.size() > 1 ? build(start, points, types, type_lines) : (short_file(), false);
    } while (blank(t));
    const auto cw = words(t);
    const bool list = begins_ci(cw[0], "cells") || begins_ci(cw[0], "polygons") || begins_ci(cw[0], "lines") ||
                      begins_ci(cw[0], "vertices") || begins_ci(cw[0], "triangle_strips");
    if (!list) {
      if (model::equal_ignoring_case(cw[0], "cell_types")) break;
      // A METADATA block (VTK 5) runs to its blank line.
      if (model::equal_ignoring_case(cw[0], "metadata")) {
        while (line(t) && !blank(t)) {
        }
        continue;
      }
      // Before any cell list only a data section may stand: any other line
      // would drop every cell unseen.
      if (start.size() == 1 && !model::equal_ignoring_case(cw[0], "point_data") &&
          !model::equal_ignoring_case(cw[0], "cell_data") && !model::equal_ignoring_case(cw[0], "field")) {
        const std::string n = std::to_string(number);
        script::Write_Message(s, 0, "ERROR a cell list (CELLS) or a data section was expected, not \"" + t + "\". File " + path + " line " + n,
                              "エラー セルの一覧 (CELLS) かデータの節があるべき行に \"" + t + "\" があります。ファイル " + path + " の " + n + " 行目");
        fault = app::ReadFault::Invalid;
        return false;
      }
      held = t;
      holding = true;
      return build(start, points, types, type_lines);
    }
    const std::string keyword(cw[0]);
    const int list_line = number;
    const long long cells = count_word(cw, 1), S = count_word(cw, 2);
    if (cells < 0 || S < 0) return bad_number(), false;
    if (static_cast<long long>(start.size()) - 1 + cells > m.caps.ne_capacity - 2) {
      limit(false);
      fault = app::ReadFault::Limit;
      return false;
    }
    const size_t first = start.size() - 1;
    const auto index = [&](long long& p) {
      if (!value(p)) return false;
      if (p < 0 || p >= N) {
        bad_number();
        return false;
      }
      points.push_back(static_cast<int>(p));
      return true;
    };
    if (!line(t)) return short_file(), false;
    const bool v5 = begins_ci(t, "offsets");
    if (v5) {
      // The layout of version 5: the offsets of the cells, then the point
      // indices of all of them.
      std::vector<long long> offsets(static_cast<size_t>(cells));
      for (auto& o : offsets)
        if (!value(o)) return false;
      values.end_block();
      if (!line(t)) return short_file(), false;
      for (size_t i = 1; i < offsets.size(); ++i) {
        const long long c = offsets[i] - offsets[i - 1];
        if (c < 0 || c > S) return bad_number(), false;
        for (long long k = 0; k < c; ++k)
          if (long long p = 0; !index(p)) return false;
        start.push_back(static_cast<long long>(points.size()));
      }
    } else {
      values.put_back(t);
      for (long long taken = 0; taken < S;) {
        long long c = 0;
        if (!value(c)) return false;
        if (c < 0 || taken + 1 + c > S) return bad_number(), false;
        taken += 1 + c;
        for (long long k = 0; k < c; ++k)
          if (long long p = 0; !index(p)) return false;
        start.push_back(static_cast<long long>(points.size()));
      }
    }
    values.end_block();
    // The count of the line; the layout of version 5 gives one offset more.
    const long long want = v5 ? cells - 1 : cells;
    if (static_cast<long long>(start.size() - 1 - first) != want) {
      const std::string n = std::to_string(list_line);
      script::Write_Message(s, 0, "ERROR the cell list does not hold the count of cells it names. File " + path + " line " + n,
                            "エラー セルの数が行の件数と違います。ファイル " + path + " の " + n + " 行目");
      fault = app::ReadFault::Invalid;
      return false;
    }
    // Cells without types (POLYDATA) take theirs from the list.
    for (size_t i = first; i + 1 < start.size(); ++i) {
      types.push_back(untyped_kind(keyword, start[i + 1] - start[i]));
      type_lines.push_back(list_line);
      from_cells.push_back(begins_ci(keyword, "cells"));
    }
  }
  // CELL_TYPES: one type for each cell read.
  const long long T = count_word(words(t), 1);
  if (T != static_cast<long long>(start.size()) - 1) {
    const std::string n = std::to_string(number);
    script::Write_Message(s, 0, "ERROR CELL_TYPES names " + std::to_string(T) + " cells, the cell lists " + std::to_string(start.size() - 1) + ". File " + path + " line " + n,
                          "エラー CELL_TYPES の件数 " + std::to_string(T) + " がセル数 " + std::to_string(start.size() - 1) + " と違います。ファイル " + path + " の " + n + " 行目");
    fault = app::ReadFault::Invalid;
    return false;
  }
  for (long long i = 0; i < T; ++i) {
    int v = 0;
    if (!value(v)) return false;
    // POLYDATA lists are polygons, lines or vertices whatever follows them.
    if (!from_cells[static_cast<size_t>(i)]) continue;
    types[static_cast<size_t>(i)] = v;
    type_lines[static_cast<size_t>(i)] = number;
  }
  values.end_block();
  return build(start, points, types, type_lines);
}

bool ReaderVtkReader::build(const std::vector<long long>& start, const std::vector<int>& points, const std::vector<int>& types,
                            const std::vector<int>& type_lines) {
  const size_t cells = start.size() - 1;
  cell_row.assign(cells, 0);
  // Polyhedra are solids the store has no row for: the model without them
  // would have holes, so the file is not read.
  long long polyhedra = 0;
  int first = 0;
  for (size_t i = 0; i < cells; ++i)
    if (types[i] == kVtkPolyhedron && polyhedra++ == 0) first = type_lines[i];
  if (polyhedra > 0) {
    const std::string N = std::to_string(polyhedra), L = std::to_string(first);
    script::Write_Message(s, 0,
                          "ERROR " + path + " holds " + N + " VTK_POLYHEDRON cells (the first in line " + L +
                              "), which the model cannot hold: the file is not read.",
                          "エラー " + path + " にはモデルが持てない VTK_POLYHEDRON のセルが " + N + " 個あります (最初は " + L +
                              " 行目)。ファイルを読込みません。");
    fault = app::ReadFault::Invalid;
    return false;
  }
  for (size_t i = 0; i < cells; ++i) {
    const long long c = start[i + 1] - start[i];
    const int* p = points.data() + start[i];
    const CellKind* kind = cell_kind(types[i], static_cast<int>(c));
    if (kind && !kind->element) continue;
    if (!kind) {
      passed.add(types[i] < 0 ? "cells of " + std::to_string(c) + " points" : kind_name(types[i]), type_lines[i]);
      continue;
    }
    if (kind->points != 0 && kind->points != c) {
      const std::string n = std::to_string(type_lines[i]);
      const std::string cell = std::to_string(i + 1), C = std::to_string(c), K = std::to_string(kind->points);
      script::Write_Message(s, 0,
                            "ERROR VTK cell " + cell + " of type " + std::to_string(types[i]) + " has " + C + " points, not " + K + ". File " + path + " line " + n,
                            "エラー VTK セル " + cell + " (型 " + std::to_string(types[i]) + ") の点数が " + C + " です (" + K + " 必要)。ファイル " + path + " の " + n + " 行目");
      fault = app::ReadFault::Invalid;
      return false;
    }
    const auto E = static_cast<size_t>(++m.elem_count);
    auto& row = m.elem_node[E];
    row = {};
    for (size_t k = 1; k <= 10; ++k)
      if (kind->slots[k] != 0) row[k] = p[kind->slots[k] - 1] + 1;
    auto& attr = m.elem_attr[E];
    // The file numbers no cell: cells are numbered in file order.
    attr[4] = m.elem_count;
    if (kind->property != 0) attr[1] = kind->property * (attr[1] == 0 ? 1 : std::abs(attr[1]));
    attr[3] = kind->type != 0 ? -1 : std::abs(attr[3]);
    cell_row[i] = m.elem_count;
  }
  return true;
}

bool ReaderVtkReader::array(bool cell_data, bool& results) {
  std::string t;
  if (!line(t) || (t.empty() && !line(t))) {
    short_file();
    return false;
  }
  const auto w = words(t);
  const std::string name = w.empty() ? std::string() : model::lower_copy(w[0]);
  const long long comps = count_word(w, 1), tuples = count_word(w, 2);
  const long long rows = cell_data ? static_cast<long long>(cell_row.size()) : m.node_count;
  // An array of no components holds no values, however many tuples it names.
  for (long long t1 = 1; comps >= 1 && t1 <= tuples; ++t1) {
    for (long long k = 1; k <= comps; ++k) {
      double v = 0;
      if (!value(v)) return false;
      if (t1 > rows) continue;
      // A cell passed over has no row to take its values.
      const auto T = static_cast<size_t>(cell_data ? cell_row[static_cast<size_t>(t1 - 1)] : t1);
      if (T == 0) continue;
      if (cell_data && name == "cellid" && k == 1) m.elem_attr[T][4] = static_cast<int>(v) + 1;
      if (comps == 3 && k <= 3 && name == "u") {
        if (cell_data) m.res_val[T][static_cast<size_t>(k)] = v;
        else m.node_vec[T][static_cast<size_t>(k)] = v;
      }
      if (comps == 1 && name == "p") {
        if (cell_data) m.res_val[T][4] = v;
        else m.node_vec[T][4] = v;
      }
    }
  }
  values.end_block();
  if (!cell_data && (name == "u" || name == "p")) results = true;
  return true;
}

}  // namespace

app::ReadFault Read_Vtk_file(Session& s, const std::string& path, bool mesh_only) {
  s.ui.progress(1, 10000, "");
  ReaderVtkReader r(s, path);
  if (!r.file.open(s, path)) {
    s.ui.notice(s.app.eng_mode ? "VTK File " + path + " Does not Exist" : "VTK ファイル " + path + " が存在しません");
    return app::ReadFault::None;
  }
  if (refuse_unreadable_text(s, path) || refuse_binary(s, path)) return app::ReadFault::Refused;
  // A file that ends inside a line of values was cut: its last value may be
  // a part of one.
  const auto value_line = [](std::string_view l) {
    const size_t b = l.find_first_not_of(" \t");
    return b != std::string_view::npos && std::string_view("0123456789+-.").find(l[b]) != std::string_view::npos;
  };
  if (const int cut = unended_data_line(s, path, value_line)) return report_unended_line(s, path, cut);
  bool results = false;
  bool ok = r.mesh();
  if (ok && (r.fault = r.passed.say(s, path)) != app::ReadFault::None) ok = false;
  std::string t;
  while (ok && !mesh_only && r.line(t)) {
    // A section line; an attribute line announces its arrays (its last word).
    const auto w = words(t);
    if (w.empty()) continue;
    const bool cell = model::equal_ignoring_case(w[0], "cell_data");
    if (!cell && !model::equal_ignoring_case(w[0], "point_data")) continue;
    // The OpenFOAM converter names its field block "attributes", other
    // writers (meshio: "FieldData") name it as they like.
    if (!r.line(t)) continue;
    const auto a = words(t);
    if (!model::bufcheck_buf(t, "attribute") && !(a.size() == 3 && model::equal_ignoring_case(a[0], "field"))) continue;
    const long long arrays = a.empty() ? 0 : ReaderVtkReader::count_word(a, a.size() - 1);
    for (long long i = 0; ok && i < arrays; ++i) ok = r.array(cell, results);
  }
  if (!ok) return r.fault;
  if (results) {
    s.ui.notice("Reading VTK_Post_data has finished.");
    s.sel.post.post_items = {"P", "U", "V", "W", "Velocity", "Velocity-vector"};
    KV_GCC12_FALSE_RESTRICT(s.sel.post.post_item = "P";)
  } else {
    s.ui.notice("Read only Mesh data.");
  }
  if (s.readers.foam.read_vtk_checked) s.solver_pick.foam_solver_chosen = true;
  return app::ReadFault::None;
}

}  // namespace kv::import
