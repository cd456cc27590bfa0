/*
 * Reads OpenFOAM dictionaries and a cell field line by line into the session's panel, times, model
 * and element sets. Read_controlDict turns the run's time settings into a list of the time folders
 * present on disk. Read_SetfieldsDict adds each box as a new hexahedron and gathers elements into
 * sets named after the field values. Those set names are what define_alpha_name searches for the
 * field's name, so it needs the sets to exist first. read_0_alpha sorts the mesh cells into sets
 * by field value, and needs the mesh in the store.
 */
#include "formats/openfoam/foam_dicts.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "import/element_sets.h"
#include "import/line_file.h"
#include "formats/openfoam/foam_common.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/queries.h"
#include "model/text.h"
#include "script/literals.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool begins_ci(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(0, key.size()), key);
}

bool ends_ci_foam_dicts(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(t.size() - key.size()), key);
}

// Blank-separated words of a text.
std::vector<std::string_view> words(std::string_view t) {
  // The views point into the caller's text, which must outlive them and stay unchanged.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < t.size()) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    const size_t b = i;
    while (i < t.size() && t[i] != ' ' && t[i] != '\t') ++i;
    if (i > b) out.push_back(t.substr(b, i - b));
  }
  return out;
}

}  // namespace

// Gives -100 when the file cannot be read or has no endTime, the end time when no list is made,
// and otherwise the last time tried, whether or not its folder exists. A key the file lacks leaves
// its value in foam_times as it was.
double Read_controlDict(Session& s, const std::string& path, app::ReadFault* fault) {
  FoamPanel& panel = s.readers.foam;
  FoamTimes& ft = s.readers.foam_times;
  ft.latest = 0;
  double result = -100;
  panel.times_black = false;
  LineFile file;
  if (!case_file_exists(s, path) || !file.open(s, path)) return result;
  panel.application = "**";
  const std::string system = folder_of(path);
  if (case_file_exists(s, system + "\\blockMeshDict")) {
    panel.mesh_tool = "blockmesh";
    panel.mesh_make_enabled = true;
  }
  // Tested second, so the m4 source wins when both files are there.
  if (case_file_exists(s, system + "\\blockMeshDict.m4")) panel.mesh_tool = "blockmesh.m4";

  std::string line, write_control;
  int number = 0;
  while (file.next(line)) {
    // The first 15 lines are passed over as the file's header, so a key placed there is not seen.
    // The count still includes them, which keeps the line number in the bad-number report right.
    if (++number <= 15 || line.size() < 10) continue;
    // Tabs go with the blanks: dictionaries are often indented with them.
    std::string t = model::buf_short2(line);
    const size_t semi = t.rfind(';');
    if (semi != std::string::npos) t.resize(semi);
    struct Key {
      std::string_view name;
      double* target;
    };
    // The value starts right after the key, since the blanks are gone: "endTime 0.5;" has become
    // "endTime0.5", and cutting the 7 characters of the key leaves "0.5".
    const Key reals[] = {{"starttime", &ft.start}, {"endtime", &ft.end}, {"deltat", &ft.delta_t},
                         {"writeinterval", &ft.write_interval}};
    if (begins_ci(t, "startfrom")) {
      panel.retry_shown = model::equal_ignoring_case(t.substr(9), "latesttime");
      continue;
    }
    if (begins_ci(t, "application")) {
      panel.application = t.substr(11);
      continue;
    }
    if (begins_ci(t, "writecontrol")) {
      write_control = t.substr(12);
      continue;
    }
    for (const Key& k : reals) {
      if (!begins_ci(t, k.name)) continue;
      // A bad number ends the read at once. Values read before it stay set, and the list of times
      // is not rebuilt.
      if (!script::to_real(std::string_view(t).substr(k.name.size()), *k.target)) {
        report_bad_number(s, path, number);
        if (fault != nullptr) *fault = app::ReadFault::BadNumber;
        return result;
      }
      if (k.target == &ft.end) result = ft.end;
      break;
    }
  }
  // Under timeStep control the interval counts steps, so it is turned into time: 20 steps of 0.005
  // give 0.1. This waits for the end of the file because the keys may come in any order.
  if (model::equal_ignoring_case(write_control, "timestep")) ft.write_interval *= ft.delta_t;
  // An interval of zero or less would give no usable division, so no list is made.
  if (ft.write_interval > 0) {
    // Rounding absorbs the floating-point error of the division: from 0 to 0.5 by 0.1 gives n = 5
    // and six times to try, 0 to 0.5.
    const double n = model::round_half_even((ft.end - ft.start) / ft.write_interval);
    // Each time costs a folder lookup on disk. Above 300 intervals the list is left as it was and
    // times_black stays false.
    if (n <= 300) {
      panel.times.clear();
      panel.time_index = -1;
      panel.times_black = true;
      const std::string folder = folder_of(system) + "\\";
      for (int i = 0; i <= static_cast<int>(n); ++i) {
        const double t = ft.start + i * ft.write_interval;
        result = t;
        const std::string text = time_text(t);
        // start + i x interval may land a rounding step above the end (0.1 x 3).
        const double slack = 1e-9 * std::max(std::fabs(ft.end), ft.write_interval);
        if (t <= ft.end + slack && case_folder_exists(s, folder + text)) {
          ft.latest = t;
          panel.times.push_back(text);
        }
      }
      // Selects the last time found, or -1 when no folder exists.
      panel.time_index = static_cast<int>(panel.times.size()) - 1;
    }
  }
  return result;
}

// Goes through the file once with a small state: region is on after boxToCell, defaults after
// defaultFieldValues, and last_box is the element the next region value belongs to. A file that is
// missing is no fault.
app::ReadFault Read_SetfieldsDict(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  LineFile file;
  if (!case_file_exists(s, path) || !file.open(s, path)) return app::ReadFault::None;
  // New nodes are numbered upward from B, and each box gets its own value above P in attribute 1,
  // so neither meets a number already in the model.
  const int B = model::Nodemax(m);
  int P = 0;
  for (int e = 1; e <= m.elem_count; ++e) P = std::max(P, m.elem_attr[static_cast<size_t>(e)][1]);
  // Worked out at each call, because the boxes raise node_count as they are added.
  const auto new_set_rows = [&] { return 2LL * m.node_count; };
  bool region = false, defaults = false, scalar_done = false, defaults_made = false;
  bool seen_open = false, seen_close = false;
  int boxes = 0, last_box = 0;
  std::string line;
  int number = 0;
  while (file.next(line)) {
    ++number;
    if (line.size() < 9) continue;
    const std::string t = model::buf_short(line);
    const size_t comment = t.find("//");
    const int box_at = model::bufcheck_bufjs(t, "box");
    const int value_at = model::bufcheck_bufjs(t, "fieldValue");
    // The position counts from 1 and the comment from 0. In "//box" they are 3 and 0, so the key
    // lies behind the comment mark and is ignored.
    const auto live = [&](int at) { return at > 0 && (comment == std::string::npos || comment + 1 >= static_cast<size_t>(at)); };
    if (live(box_at)) {
      // Tested first because "boxToCell" contains "box" itself and would otherwise be read as a
      // box with corners.
      if (model::bufcheck_buf(t, "boxtocell")) {
        region = true;
        continue;
      }
      if (!region) {
        s.ui.notice("boxtocell has not set yet. " + line);
        continue;
      }
      // box (x1 y1 z1) (x2 y2 z2);
      std::array<std::vector<std::string_view>, 2> pair;
      size_t from = 0;
      bool both = true;
      for (auto& w : pair) {
        // The corners are cut from the untouched line, since the words are told apart by their
        // blanks.
        const size_t open = line.find('(', from);
        const size_t close = open == std::string::npos ? open : line.find(')', open + 1);
        if (close == std::string::npos) {
          both = false;
          break;
        }
        w = words(std::string_view(line).substr(open + 1, close - open - 1));
        from = close + 1;
      }
      if (!both || pair[0].size() < 3 || pair[1].size() < 3) continue;
      std::array<std::array<double, 3>, 2> c{};
      for (size_t k = 0; k < 2; ++k)
        for (size_t j = 0; j < 3; ++j)
          if (!script::to_real(pair[k][j], c[k][j])) {
            report_bad_number(s, path, number);
            return app::ReadFault::BadNumber;
          }
      // Room for the eight nodes, the element and the highest new node number is checked before
      // anything is added, so no half-made box is left. Boxes added earlier stay.
      if (m.node_count + 8 > m.caps.ne_capacity - 2 || m.elem_count + 1 > m.caps.ne_capacity - 2 ||
          B + 8LL * (boxes + 1) >= m.caps.node_num_max) {
        s.ui.notice(s.app.eng_mode ? "Number of Nodes Exceed Limitation " + std::to_string(m.caps.ne_capacity)
                                   : "節点が上限" + std::to_string(m.caps.ne_capacity) + "を超えています");
        return app::ReadFault::None;
      }
      std::array<int, 9> num{};
      for (int k = 0; k < 8; ++k) {
        const int r = ++m.node_count;
        const auto R = static_cast<size_t>(r);
        // With B = 100 the first box has nodes 101 to 108 and the second 109 to 116.
        num[static_cast<size_t>(k + 1)] = B + 8 * boxes + k + 1;
        m.node_num[R] = num[static_cast<size_t>(k + 1)];
        // The bits of k pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. For k = 5 that is
        // x2, y1, z2.
        m.node_xyz[R][1] = c[static_cast<size_t>(k & 1)][0];
        m.node_xyz[R][2] = c[static_cast<size_t>((k >> 1) & 1)][1];
        m.node_xyz[R][3] = c[static_cast<size_t>(k >> 2)][2];
        model::set_node_index(m, m.node_num[R], r);
      }
      ++boxes;
      last_box = ++m.elem_count;
      auto& row = m.elem_node[static_cast<size_t>(last_box)];
      row = {};
      // Counting by bits visits each face of the box in a zigzag; swapping the third and fourth,
      // and the seventh and eighth, makes the nodes run around it.
      const int order[8] = {1, 2, 4, 3, 5, 6, 8, 7};
      for (size_t k = 0; k < 8; ++k) row[k + 1] = num[static_cast<size_t>(order[k])];
      m.elem_attr[static_cast<size_t>(last_box)][1] = P + boxes;
      set_element_member(s, element_set_of(s, "boxtocell", new_set_rows()), last_box);
      continue;
    }
    if (!live(value_at)) continue;
    bool defaults_test = true;
    if (model::bufcheck_buf(t, "defaultfieldValues")) {
      defaults = true;
    } else if (model::bufcheck_buf(t, "volScalarFieldValue")) {
      defaults_test = false;
      if (!defaults) {
        s.ui.notice("defaultfieldvalues has not set yet.  " + line);
        continue;
      }
      const int k = model::bufcheck_bufjs(line, "volScalarFieldValue");
      // Skipping the 9 letters of "volScalar" makes the set name begin with "FieldValue", the
      // start that define_alpha_name looks for.
      const int j = element_set_of(s, line.substr(static_cast<size_t>(k - 1 + 9)), new_set_rows());
      // Inside a region the value belongs to the box read last; outside it is a default and takes
      // in the elements present so far.
      if (region) {
        set_element_member(s, j, last_box);
      } else {
        for (int e = 1; e <= m.elem_count; ++e) set_element_member(s, j, e);
      }
      // The region ends with its scalar value, so the next box needs a boxToCell line of its own.
      region = false;
      scalar_done = true;
    } else if (model::bufcheck_buf(t, "fieldvalues")) {
      defaults_test = false;
    }
    if (!defaults_test || !defaults || defaults_made) continue;
    if (!seen_close) {
      seen_open = seen_open || line.find('(') != std::string::npos;
      seen_close = line.find(')') != std::string::npos;
    }
    // Opening and closing brackets seen with no scalar value yet mean an empty default list, which
    // gets one set holding the elements present. It is made once.
    if (seen_open && seen_close && !scalar_done) {
      defaults_made = true;
      const int j = element_set_of(s, "defaultfieldValues()", new_set_rows(), true);
      for (int e = 1; e <= m.elem_count + 5; ++e) set_element_member(s, j, e, e <= m.elem_count);
    }
  }
  return app::ReadFault::None;
}

// Returns the second word of the joined names. From "FieldValue alpha.water 0 " the first two
// words end at 9 and 21, and the cut between them gives "alpha.water". Fewer than two words give
// an empty text.
std::string define_alpha_name(const Session& s) {
  std::string joined;
  for (int j = 1; j <= s.sets.set_count; ++j) {
    const std::string& n = s.sets.set_name[static_cast<size_t>(j)];
    if (begins_ci(n, "fieldvalue")) joined += n + " ";
  }
  std::vector<size_t> ends;
  for (size_t i = 0; i + 1 < joined.size() && ends.size() < 2; ++i)
    if (joined[i] != ' ' && (joined[i + 1] == ' ' || joined[i + 1] == '\t')) ends.push_back(i);
  if (ends.size() < 2) return "";
  return model::buf_short2(std::string_view(joined).substr(ends[0] + 1, ends[1] - ends[0]));
}

// Existing sets are found by the ending of their names and used again, so reading another time
// refills them instead of adding new ones.
void read_0_alpha(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  int g0 = 0, g1 = 0, gu = 0;
  for (int j = 1; j <= s.sets.set_count; ++j) {
    const std::string& n = s.sets.set_name[static_cast<size_t>(j)];
    if (n.size() < 10) continue;
    if (ends_ci_foam_dicts(n, "_0_cell")) g0 = j;
    if (ends_ci_foam_dicts(n, "_1_cell")) g1 = j;
    if (ends_ci_foam_dicts(n, "_uni_cell") || ends_ci_foam_dicts(n, "_unf_cell")) gu = j;
  }
  std::vector<char> cell(static_cast<size_t>(m.elem_count) + 1, 0);
  int C = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    // A cell is an element with 8 nodes and attribute 1 equal to 1. C counts them, and a listed
    // field must have exactly that many values.
    cell[static_cast<size_t>(e)] = model::define_nm(m, e) == 8 && m.elem_attr[static_cast<size_t>(e)][1] == 1;
    C += cell[static_cast<size_t>(e)];
  }
  // Emptied before the file is opened, so a read that fails does not leave the groups of an
  // earlier time on show.
  for (int e = 1; e <= m.elem_count; ++e) {
    set_element_member(s, g0, e, false);
    set_element_member(s, g1, e, false);
  }
  LineFile file;
  if (C <= 0 || !case_file_exists(s, path) || !file.open(s, path)) return;
  // group[l]: the group of row l (0 or 1), -1 not read.
  std::vector<signed char> group(static_cast<size_t>(m.elem_count) + 1, -1);
  bool decided = false, listed = false;
  long long N = -1, l = 0;
  int opens = 0, closes = 0;
  std::string line;
  while (file.next(line)) {
    if (!decided) {
      if (line.size() < 20 || !begins_ci(line, "internalfield")) continue;
      decided = true;
      listed = model::bufcheck_buf(line, "nonuniform") && model::bufcheck_buf(line, "list");
      // A uniform field has no list to read, so the loop stops here with decided set and listed
      // not.
      if (!listed || !file.next(line)) break;
      const std::string n = model::buf_short2(line);
      if (!model::Intcheck_s1(n)) break;
      // Twelve digits fit a long long, so the conversion cannot overflow.
      N = std::stoll(n.substr(0, 12));
      if (N != C) break;
      continue;
    }
    if (line.empty()) continue;
    if (line[0] == '(') ++opens;
    if (line[0] == ')') ++closes;
    double v = 0;
    // Values count just between the line starting with "(" and the one starting with ")".
    if (opens != 1 || closes != 0 || line[0] == '(' || !script::to_real(line, v)) continue;
    // The l-th value goes to element row l, which takes the cells to be the first rows, in file
    // order. A value of 0.49 falls in group 0, and 0.5 in group 1.
    if (++l <= m.elem_count) group[static_cast<size_t>(l)] = v < 0.5 ? 0 : 1;
  }
  const std::string F = name_of(path);
  if (decided && !listed) {
    const int j = gu >= 1 ? gu : element_set_of(s, F + "_unf_Cell", m.elem_count, true);
    if (j < 1) return;
    // A set used again takes the name of the field now read.
    s.sets.set_name[static_cast<size_t>(j)] = F + "_unf_Cell";
    s.sets.set_kind[static_cast<size_t>(j)] = 2;
    for (int e = 1; e <= m.elem_count; ++e) set_element_member(s, j, e, cell[static_cast<size_t>(e)] != 0);
    return;
  }
  // The two groups are filled just when the count matched the cells and the list was opened and
  // closed once.
  if (listed && N == C && opens == 1 && closes == 1) {
    const int a = g0 >= 1 ? g0 : element_set_of(s, F + "_0_Cell", m.elem_count, true);
    const int b = g1 >= 1 ? g1 : element_set_of(s, F + "_1_Cell", m.elem_count, true);
    if (a < 1 || b < 1) return;
    s.sets.set_name[static_cast<size_t>(a)] = F + "_0_Cell";
    s.sets.set_name[static_cast<size_t>(b)] = F + "_1_Cell";
    s.sets.set_kind[static_cast<size_t>(a)] = s.sets.set_kind[static_cast<size_t>(b)] = 2;
    for (int e = 1; e <= m.elem_count; ++e) {
      const auto g = group[static_cast<size_t>(e)];
      // Rows without a value hold -1 and so end up in neither set.
      set_element_member(s, a, e, g == 0);
      set_element_member(s, b, e, g == 1);
    }
    return;
  }
  // Reports a list that broke off after some values. A count that differs from C stops the read
  // before the first value, so it ends without this notice.
  if (l >= 1)
    s.ui.notice("Reading " + path + " not complete.  Cx=" + std::to_string(C) + " Nx=" + std::to_string(N) +
                " jm=" + std::to_string(l));
}

}  // namespace kv::import
