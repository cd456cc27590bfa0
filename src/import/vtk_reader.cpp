#include "import/vtk_reader.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "commands/selection/selection_state.h"
#include "import/line_file.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/messages.h"
#include "script/solver_pick.h"
#include "shell/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool begins_ci(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(0, key.size()), key);
}

// Blank-separated words of a line.
std::vector<std::string_view> words(std::string_view t) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && t[i] == ' ') ++i;
    const size_t b = i;
    while (i < t.size() && t[i] != ' ') ++i;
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
      while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t')) ++pos_;
      if (pos_ < line_.size()) break;
      if (!f_.next(line_)) return Got::End;
      ++number_;
      pos_ = 0;
    }
    const char* b = line_.data() + pos_;
    const char* e = line_.data() + line_.size();
    if (*b == '+') ++b;
    const auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || (r.ptr < e && *r.ptr != ' ' && *r.ptr != '\t')) return Got::Bad;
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
    fault = report_cut_file(s, "VTK File ended before its counts were met. " + path,
                            "VTK ファイルが件数の途中で終わっています " + path);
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

  bool mesh();
  bool array(bool cell_data, bool& results);
};

bool ReaderVtkReader::mesh() {
  std::string t;
  long long N = -1;
  // The converter of OpenFOAM writes a field block before the points, so the
  // header is read up to the POINTS line however long it is.
  while (line(t)) {
    if (begins_ci(t, "point")) {
      N = count_word(words(t), 1);
      break;
    }
  }
  if (N < 0) {
    s.ui.notice(eng ? "VTK File has no POINTS line. " + path : "VTK ファイルに POINTS 行がありません " + path);
    return false;
  }
  if (N > std::min<long long>(m.caps.ne_capacity - 2, m.caps.node_num_max - 1)) {
    limit(true);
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
  if (!line(t)) return true;
  if (t.size() <= 1 && !line(t)) return true;
  const bool volume = begins_ci(t, "cells");
  const auto cw = words(t);
  const long long cells = count_word(cw, 1), S = count_word(cw, 2);
  for (int r = 1; r <= m.node_count; ++r) model::set_node_index(m, m.node_num[static_cast<size_t>(r)], r);
  // A cell of c points, read by take(p) for each point index p.
  const auto cell = [&](int c, auto&& take) {
    if (m.elem_count >= m.caps.ne_capacity - 2) {
      limit(false);
      return false;
    }
    auto& row = m.elem_node[static_cast<size_t>(++m.elem_count)];
    row = {};
    // The file numbers no cell: cells are numbered in file order.
    m.elem_attr[static_cast<size_t>(m.elem_count)][4] = m.elem_count;
    for (int k = 1; k <= c; ++k) {
      int p = 0;
      if (!take(p)) return false;
      if (k <= 10) row[static_cast<size_t>(k)] = p + 1;
    }
    if (c == 3) row[4] = row[3];
    // Four points: the sign of the list tells a tetrahedron from a quadrilateral.
    if (c == 4) m.elem_attr[static_cast<size_t>(m.elem_count)][1] = volume ? -1 : 1;
    if (c == 6) row = {0, row[1], row[2], row[3], row[3], row[4], row[5], row[6], row[6], 0, 0};
    return true;
  };
  if (!line(t)) return true;
  if (begins_ci(t, "offsets")) {
    // The layout of version 5: the offsets of the cells, then the point
    // indices of all of them.
    const long long n = cells;
    if (n - 1 > m.caps.ne_capacity - 2) {
      limit(false);
      return false;
    }
    std::vector<long long> offsets(static_cast<size_t>(std::max(n, 0LL)));
    for (auto& o : offsets)
      if (!value(o)) return false;
    values.end_block();
    if (!line(t)) {
      short_file();
      return false;
    }
    for (size_t i = 1; i < offsets.size(); ++i) {
      const long long c = offsets[i] - offsets[i - 1];
      if (c < 0 || c > S) return bad_number(), false;
      if (!cell(static_cast<int>(c), [&](int& p) { return value(p); })) return false;
    }
  } else {
    values.put_back(t);
    for (long long taken = 0; taken < S;) {
      int c = 0;
      if (!value(c)) return false;
      taken += 1 + c;
      if (!cell(c, [&](int& p) { return value(p); })) return false;
    }
  }
  values.end_block();
  if (!line(t)) return true;
  const auto w = words(t);
  if (!w.empty() && model::equal_ignoring_case(w[0], "cell_types")) {
    const long long T = count_word(w, 1);
    for (long long i = 0; i < T; ++i) {
      int v = 0;
      if (!value(v)) return false;
    }
    values.end_block();
  } else {
    // No cell types (POLYDATA): the line is the next section's header.
    held = t;
    holding = true;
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
  const long long rows = cell_data ? m.elem_count : m.node_count;
  // An array of no components holds no values, however many tuples it names.
  for (long long t1 = 1; comps >= 1 && t1 <= tuples; ++t1) {
    for (long long k = 1; k <= comps; ++k) {
      double v = 0;
      if (!value(v)) return false;
      if (t1 > rows) continue;
      const auto T = static_cast<size_t>(t1);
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
  if (refuse_binary(s, path)) return app::ReadFault::Refused;
  bool results = false;
  bool ok = r.mesh();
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
