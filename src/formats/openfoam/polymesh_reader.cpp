/*
 * Reads the points, faces and owner files of a polyMesh, in that order, into the store's nodes and
 * elements. Both are numbered by their place in the file, so faces can refer to points, and the
 * owner note can split the faces, by position alone. One Reader carries the state across the three
 * files: the stop flag, the fault to return and the binary message. points and faces return false
 * to end the chain, while a binary file lets it go on.
 */
#include "formats/openfoam/polymesh_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "common/installed_solvers_ask.h"
#include "formats/openfoam/foam_common.h"
#include "import/element_sets.h"
#include "import/line_file.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/numbers.h"
#include "model/text.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

// One number after optional blanks; false when there is none.
template <class T>
bool take(const char*& p, const char* end, T& v) {
  while (p < end && *p == ' ') ++p;
  // from_chars skips no blanks itself, hence the loop above, and leaves r.ptr just past the
  // number, where the next call goes on.
  const auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc() || p == end) return false;
  p = r.ptr;
  return true;
}

struct Reader {
  Session& s;
  model::ModelStore& m = s.model;
  bool eng = s.app.eng_mode;
  // Neither text ends in ')'. header() and owner() append a suffix such as " (points)" when they
  // meet a binary file, so a final ')' tells Read_Foam_file to show the message.
  std::string binary = eng ? "cannot Read Binary File."
                           : "バイナリーファイルは読めません polymesh　内の設定を　Ascii　で再構築するか　VTKに変換で読めます";
  int progress = 1;
  bool stopped = false;

  explicit Reader(Session& session) : s(session) {}

  void step(int count) {
    // Acts at items 1, 10001, 20001 and so on. The bar goes 1001, 2001 up to 10000, then starts
    // again from 1, as it shows activity and not a share of the work.
    if (count % 10000 != 1) return;
    if (progress >= 10000) progress = 1;
    progress = std::min(progress + 1000, 10000);
    s.ui.progress(progress, 10000, "");
    s.ui.pump();
    // Once set it stays set for the rest of the read, and the loops test it after each stored
    // item.
    stopped = stopped || s.app.stop_flag;
  }

  // The count line of points or faces; -1 for a binary file (its suffix
  // added to the binary message), -2 when the header holds no count.
  long long header(LineFile& file, const char* suffix) {
    std::string line;
    for (int i = 0; i < 40 && file.next(line); ++i) {
      if (line.size() >= 21 && model::bufcheck_buf(line, "binary")) {
        binary += suffix;
        return -1;
      }
      // Counts of a million and more have seven digits and up: a narrower
      // count line would let the scan eat the first items.
      const std::string t = model::buf_short(line);
      // At most ten characters always fit a long long, so the conversion cannot overflow.
      if (!t.empty() && t.size() <= 10 && model::Intcheck_s1(t)) {
        long long n = 0;
        std::from_chars(t.data(), t.data() + t.size(), n);
        file.next(line);  // "("
        return n;
      }
    }
    return -2;
  }

  app::ReadFault fault = app::ReadFault::None;  // an error written, which drops the read
  // A mesh larger than the store is not read in part.
  void limit(bool nodes) {
    notice_mesh_limit(s, nodes);
    fault = app::ReadFault::Limit;
  }

  // False when the read is to end.
  bool points(const std::string& path, const std::string& hint) {
    LineFile file;
    if (!file.open(s, path)) {
      s.ui.notice(eng ? "Node File " + path + " Does not Exist" + hint : "FOAM 節点データ " + path + " が存在しません" + hint);
      return false;
    }
    const long long count = header(file, " (points)");
    // True, so that faces and owner are still tried and can add their own suffix to the one
    // message.
    if (count == -1) return true;
    // The smaller of the row limit and the node number limit, since here row and number are the
    // same. The test after each point fires on reaching rows, so a mesh of exactly that many
    // points is refused too.
    const long long rows = std::min<long long>(m.caps.ne_capacity - 2, m.caps.node_num_max - 1);
    std::string line;
    int number = 0;
    // A count of -2 never equals node_count, so without a count line the loop runs to the end of
    // the file.
    while (m.node_count != count && file.next(line)) {
      ++number;
      // A point is a line like "(0 0.5 1)"; blank lines and a lone ")" are passed over.
      if (line.size() < 2 || line.front() != '(' || line.back() != ')') continue;
      const char* p = line.data() + 1;
      const char* end = line.data() + line.size() - 1;
      double x = 0, y = 0, z = 0;
      if (!take(p, end, x) || !take(p, end, y) || !take(p, end, z)) {
        report_bad_number(s, path, number);
        fault = app::ReadFault::BadNumber;
        return false;
      }
      // The place in the file gives both row and number: the file's point 0 becomes node 1.
      const int r = ++m.node_count;
      const auto R = static_cast<size_t>(r);
      m.node_num[R] = r;
      m.node_xyz[R][1] = x;
      m.node_xyz[R][2] = y;
      m.node_xyz[R][3] = z;
      model::set_node_index(m, r, r);
      step(m.node_count);
      if (m.node_count >= rows) {
        limit(true);
        return false;
      }
      if (stopped) return false;
    }
    return true;
  }

  bool faces(const std::string& path) {
    LineFile file;
    if (!file.open(s, path)) {
      s.ui.notice(eng ? "Face File " + path + " Does not Exist" : "要素面データ " + path + " が存在しません");
      return false;
    }
    const long long count = header(file, " (faces)");
    if (count == -1) return true;
    bool wide = false;
    std::string line;
    int number = 0;
    while (m.elem_count != count && file.next(line)) {
      ++number;
      if (line.size() < 3 || line.back() != ')') continue;
      // A face left out keeps its row, so that row k stays face k - 1 for
      // the patch sets.
      const int n = line[1] == '(' ? line[0] - '0' : 0;
      // The corner count is a single digit before '(': "4(0 1 5 4)" gives 4. "12(" has no '(' in
      // second place, gives 0 and takes an empty row, as do counts below 3 or above 8.
      if (n < 3 || n > 8) {
        wide = wide || line[1] == '(';
        m.elem_node[static_cast<size_t>(++m.elem_count)] = {};
        m.elem_attr[static_cast<size_t>(m.elem_count)][4] = m.elem_count;
        if (m.elem_count >= m.caps.ne_capacity - 2) {
          limit(false);
          break;
        }
        continue;
      }
      const char* p = line.data() + 2;
      const char* end = line.data() + line.size() - 1;
      std::array<int, 8> c{};
      int got = 0;
      while (got < n && take(p, end, c[static_cast<size_t>(got)])) ++got;
      while (p < end && *p == ' ') ++p;
      // Exactly n corners must stand before the ')': "4(0 1 2)" fails with got at 3, and "3(0 1 2
      // 3)" fails because p stops at the last 3.
      if (got < n || p != end) {
        report_bad_number(s, path, number);
        fault = app::ReadFault::BadNumber;
        return false;
      }
      auto& row = m.elem_node[static_cast<size_t>(++m.elem_count)];
      row = {};
      // Faces carry no numbers: face k - 1 is element k.
      m.elem_attr[static_cast<size_t>(m.elem_count)][4] = m.elem_count;
      // File points count from 0 and nodes from 1, so "4(0 1 5 4)" is stored as 1 2 6 5. A
      // triangle repeats its third corner: "3(0 1 2)" becomes 1 2 3 3.
      for (int k = 0; k < n; ++k) row[static_cast<size_t>(k + 1)] = c[static_cast<size_t>(k)] + 1;
      if (n == 3) row[4] = row[3];
      step(m.elem_count);
      if (m.elem_count >= m.caps.ne_capacity - 2) {
        // Leaves the loop but not the method, so the notice below and the owner step still run;
        // fault already holds Limit.
        limit(false);
        break;
      }
      if (stopped) return false;
    }
    if (wide) s.ui.notice(eng ? "* can only read triangle or quad shell." : "* 面が三角または四角のみに読込み可視対応しています");
    return true;
  }

  void owner(const std::string& path) {
    LineFile file;
    if (!file.open(s, path)) {
      s.ui.notice(eng ? "owner File " + path + " Does not Exist" : "要素面データ " + path + " が存在しません");
      return;
    }
    long long internal = 0;
    std::string line;
    for (int i = 0; i < 40 && file.next(line); ++i) {
      if (line.size() >= 21 && model::bufcheck_buf(line, "binary")) {
        binary += " (owner)";
        internal = 0;
        break;
      }
      const int e = model::bufcheck_bufje(line, "nInternalFaces:");
      if (line.size() < 60 || e < 50) continue;
      // From after the colon up to the third-last character.
      const std::string_view v = model::buf_shortef_view(std::string_view(line).substr(
          static_cast<size_t>(e), line.size() >= static_cast<size_t>(e) + 2 ? line.size() - 2 - static_cast<size_t>(e) : 0));
      // The cut above drops the closing quote and semicolon, so 1200"; leaves 1200. Anything but a
      // whole number gives 0, and then no sets are made.
      const auto r = std::from_chars(v.data(), v.data() + v.size(), internal);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) internal = 0;
      break;
    }
    // Relies on polyMesh order, internal faces first. With 10 faces and 6 internal ones, rows 1 to
    // 6 join the first set and 7 to 10 the second; empty rows count too, which keeps the split in
    // place. The min keeps a larger noted count within the rows read.
    if (internal >= 1) {
      const int a = element_set_of(s, "nInternalFaces", m.elem_count, true);
      for (long long r = 1; a >= 1 && r <= std::min<long long>(internal, m.elem_count); ++r) set_element_member(s, a, r);
      const int b = element_set_of(s, "nBoundaryFaces", m.elem_count, true);
      for (long long r = internal + 1; b >= 1 && r <= m.elem_count; ++r) set_element_member(s, b, r);
    }
    if (s.readers.foam.read_foam_checked) s.solver_pick.foam_solver_chosen = true;
  }
};

}  // namespace

// Chains the three steps with &&, so owner runs only when points and faces both let the read go
// on. The binary message and the panel update follow in either case. None is returned for a
// missing file, a binary file or a stop as well; only an unreadable number or a limit gives a
// fault.
app::ReadFault Read_Foam_file(Session& s, const std::string& folder) {
  Reader r(s);
  FoamPanel& panel = s.readers.foam;
  s.ui.progress(1, 10000, "");
  std::string hint;
  if (!panel.mesh_tool.empty() && panel.mesh_tool[0] != '*')
    hint = (r.eng ? "　Please make Mesh using " : "　メッシュ構築を実施願います ") + panel.mesh_tool;
  if (r.points(folder + "points", hint) && r.faces(folder + "faces")) r.owner(folder + "owner");
  if (!r.binary.empty() && r.binary.back() == ')') s.ui.notice(r.binary);
  // The blueCFD folder may be the solver search's.
  if (const auto& find = s.part<app::InstalledSolversAsk>().find) find(s);
  if (!s.solver_pick.foam_tools_folder.empty() && case_folder_exists(s, s.solver_pick.foam_tools_folder)) panel.panel_shown = true;
  return r.fault;
}

}  // namespace kv::import
