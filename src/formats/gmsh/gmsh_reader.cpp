#include "formats/gmsh/gmsh_reader.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "import/deck_lines.h"
#include "import/line_file.h"
#include "import/text_lines.h"
#include "model/fluent_blue.h"
#include "model/model_store.h"
#include "model/text.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

// Which node field of the line fills each slot 1..10 (0 leaves it empty).
using SlotMap = std::array<int, 11>;

// The slot map of a Gmsh element type and the node count of its lines;
// false for a type not read. Solids of higher order list their corners
// first and keep them: a ten-node tetrahedron its 4, twenty- and
// twenty-seven-node hexahedra their 8, prisms of 15 or 18 nodes their 6,
// pyramids of 13 or 14 nodes their 5. A nine-node quadrilateral is kept as
// the eight-node one, its centre dropped.
bool slot_map(int type, SlotMap& map, int& nodes) {
  static constexpr int kNodes[] = {0, 2, 3, 4, 4, 8, 6, 5, 3, 6, 9, 10, 27, 18, 14, 0, 8, 20, 15, 13};
  switch (type) {
    case 1: map = {0, 1, 2}; break;
    case 2: map = {0, 1, 2, 3, 3}; break;
    case 3: case 4: case 11: map = {0, 1, 2, 3, 4}; break;
    case 5: case 10: case 12: case 16: case 17: map = {0, 1, 2, 3, 4, 5, 6, 7, 8}; break;
    case 6: case 9: case 13: case 18: map = {0, 1, 2, 3, 3, 4, 5, 6, 6}; break;
    case 7: case 14: case 19: map = {0, 1, 2, 3, 4, 5}; break;
    case 8: map = {0, 1, 2, 3}; break;
    default: return false;
  }
  nodes = kNodes[type];
  return true;
}

struct ReaderGmshReader {
  Session& s;
  model::ModelStore& m;
  const std::string& path;
  LineFile file;
  std::string line;
  int line_no = 0;
  std::vector<std::string_view> f;
  GmshFault fault = GmshFault::None;

  ReaderGmshReader(Session& session, const std::string& p) : s(session), m(session.model), path(p) { f.reserve(32); }

  bool next() {
    if (!file.next(line)) return false;
    ++line_no;
    return true;
  }
  // The next counted line; a file that ends before it ends the read.
  bool counted_line() {
    if (next()) return true;
    report_bad_number(s, path, line_no + 1);
    fault = GmshFault::BadNumber;
    return false;
  }
  bool bad() {
    report_bad_number(s, path, line_no);
    fault = GmshFault::BadNumber;
    return false;
  }
  bool no_such_node(int element, int node) {
    const std::string L = std::to_string(line_no);
    script::Write_Message(s, 0,
                          "ERROR Element " + std::to_string(element) + " names node " + std::to_string(node) +
                              ", which no file can hold (node numbers start at 1). File " + path + " line " + L,
                          "エラー　要素 " + std::to_string(element) + " の節点番号 " + std::to_string(node) +
                              " は不適切です (節点番号は 1 以上)。ファイル " + path + " の " + L + " 行目");
    fault = GmshFault::BadNumber;
    return false;
  }
  bool over_limit(bool elements) {
    report_count_limit(s, elements, true);
    fault = GmshFault::Limit;
    return false;
  }
  // The count on the current line, within the capacity.
  bool count(long long& n, bool elements) {
    int v = 0;
    if (!field_to_int(model::buf_shortef_view(line), v) || v < 0) return bad();
    if (v >= m.caps.ne_capacity - 1 || static_cast<size_t>(v) + 1 >= (elements ? m.elem_node.size() : m.node_xyz.size())) {
      return over_limit(elements);
    }
    n = v;
    return true;
  }

  // False when the read is to end.
  bool nodes() {
    long long M = 0;
    if (!count(M, false)) return false;
    // Rows after those the model holds: an append keeps the model.
    const long long base = m.node_count;
    if (base + M + 1 >= static_cast<long long>(m.node_xyz.size()) || base + M >= m.caps.ne_capacity - 1) {
      return over_limit(false);
    }
    for (long long k = 1; k <= M; ++k) {
      if (!counted_line()) return false;
      split_words(line, f);
      int num = 0;
      double xyz[3] = {0, 0, 0};
      if (f.empty() || !field_to_int(f[0], num)) return bad();
      for (size_t j = 1; j <= 3 && j < f.size(); ++j)
        if (!field_to_real(f[j], xyz[j - 1])) return bad();
      const auto R = static_cast<size_t>(base + k);
      m.node_num[R] = num;
      m.node_xyz[R][1] = xyz[0];
      m.node_xyz[R][2] = xyz[1];
      m.node_xyz[R][3] = xyz[2];
      model::set_node_index(m, num, static_cast<int>(R));
      m.node_count = static_cast<int>(R);
    }
    return true;
  }

  long long passed_over = 0;
  int passed_type = 0, passed_line = 0;
  void say_passed_over() {
    if (passed_over == 0) return;
    const std::string N = std::to_string(passed_over), T = std::to_string(passed_type), L = std::to_string(passed_line);
    script::Write_Message(s, 0,
                          "WARNING " + N + " elements of types this reader does not read are passed over (the first of type " + T +
                              ", " + path + " line " + L + ").",
                          " 警告 読込めない型の要素 " + N + " 個を読み飛ばしました (最初は型 " + T + "、" + path + " の " + L + " 行目)。");
  }

  void elements(bool old) {
    long long K = 0;
    if (!count(K, true)) return;
    if (m.elem_count + K + 1 >= static_cast<long long>(m.elem_node.size()) || m.elem_count + K >= m.caps.ne_capacity - 1) {
      over_limit(true);
      return;
    }
    SlotMap map{};
    for (long long k = 1; k <= K; ++k) {
      if (!counted_line()) return;
      split_words(line, f);
      const auto n = static_cast<int>(f.size());
      int number = 0, type = 0, tags = 2;
      if (n < 2 || !field_to_int(f[0], number) || !field_to_int(f[1], type) || number < 1) return static_cast<void>(bad());
      if (!old && (n < 3 || !field_to_int(f[2], tags) || tags < 0)) return static_cast<void>(bad());
      if (old) {
        // The node count of the line settles a type that disagrees with it.
        if (n == 8 && type != 8) type = 2;
        if (n == 9 && type != 4) type = 3;
        if (n == 11 && type != 9) type = 6;
      }
      int need = 0;
      if (!slot_map(type, map, need)) {
        // Points are no elements; any other type passed over is said once.
        if (type != 15 && passed_over++ == 0) {
          passed_type = type;
          passed_line = line_no;
        }
        continue;
      }
      const long long first = static_cast<long long>(tags) + 3;  // index of the first node field
      // A line short of its type's nodes would leave a corner empty.
      if (n - first < need) return static_cast<void>(bad());
      model::TElemNodeRow row{};
      for (size_t j = 1; j <= 10; ++j) {
        if (map[j] == 0) continue;
        const long long at = first + map[j] - 1;
        if (at < n && !field_to_int(f[static_cast<size_t>(at)], row[j])) return static_cast<void>(bad());
        // Gmsh numbers its nodes from 1: 0 or less names none.
        if (at < n && row[j] < 1) return static_cast<void>(no_such_node(number, row[j]));
      }
      const int e = ++m.elem_count;
      const auto E = static_cast<size_t>(e);
      for (size_t j = 1; j <= 10; ++j) m.elem_node[E][j] = row[j];
      model::TElemAttrRow& attr = m.elem_attr[E];
      attr[1] = attr[2] = attr[3] = 1;
      attr[4] = number;
      if (type == 4 || type == 11) attr[1] = -1;
      // Quadratic shells; a nine-node quadrilateral keeps its eight edge nodes.
      if (type == 9 || type == 10 || type == 16) attr[3] = -1;
    }
    // The section's end line: a file without it was cut, and its last line
    // may hold a part of a number.
    if (!next() || !model::equal_ignoring_case(model::buf_shortef_view(line).substr(0, 4), "$end")) cut_section();
  }
  void cut_section() {
    const std::string L = std::to_string(line_no);
    report_cut_file(s, "Gmsh file " + path + " ends inside a section (line " + L + "): the file is cut and is not read.",
                    "Gmsh ファイル " + path + " がセクションの途中で終わっています (" + L + " 行目)。切れたファイルのため読込みません。");
    fault = GmshFault::BadNumber;
  }

  // The version of a "$MeshFormat" section: versions 1 and 2 are read; a
  // later one ends the read with how to write the file in 2.2.
  bool format_read() {
    split_words(line, f);
    double version = 0;
    if (f.empty() || !field_to_real(f[0], version)) return bad();
    if (version < 3) return true;
    const std::string v(f[0]);
    script::Write_Message(s, 0,
                          "ERROR " + path + " is a Gmsh " + v +
                              " file, which is not read. Write the mesh in format 2.2: gmsh -format msh22 (or Mesh.MshFileVersion = 2.2).",
                          "エラー " + path + " は Gmsh " + v +
                              " 形式のため読めません。2.2 形式で出力してください: gmsh -format msh22 (または Mesh.MshFileVersion = 2.2)");
    fault = GmshFault::Version;
    return false;
  }

  void read() {
    if (!file.open(s, path)) {
      fault = GmshFault::NotFound;
      return;
    }
    bool in_nodes = false, in_elems = false, old = false, nodes_read = false;
    while (true) {
      if (!next()) {
        // The file ends before its element section: cut, or no mesh file.
        if (fault == GmshFault::None) cut_section();
        return;
      }
      // Section heads are taken with blanks before them, as gmsh takes them.
      const std::string_view head = model::buf_shortef_view(line).substr(0, 4);
      bool starts = false;
      if (model::equal_ignoring_case(head, "$mes")) {
        if (!next()) return;
        if (!format_read()) return;
        continue;
      }
      if (model::equal_ignoring_case(head, "$nod")) in_nodes = starts = true;
      if (model::equal_ignoring_case(head, "$ele")) in_elems = starts = true;
      if (model::equal_ignoring_case(head, "$elm")) in_elems = old = starts = true;
      if (starts && !next()) return cut_section();
      const bool end = model::equal_ignoring_case(model::buf_shortef_view(line).substr(0, 4), "$end");
      if (in_nodes) {
        if (!nodes_read) {
          nodes_read = true;
          if (!nodes()) return;
        } else if (end) {
          in_nodes = false;
        }
        continue;
      }
      if (in_elems) {
        // The first element section is the last thing read.
        elements(old);
        say_passed_over();
        return;
      }
    }
  }
};

}  // namespace

GmshRead Read_Gmsh(Session& s, const std::string& data) {
  if (refuse_unreadable_text(s, data) || refuse_binary(s, data)) return {GmshFault::Binary, false};
  ReaderGmshReader r(s, data);
  r.read();
  const bool elements = s.model.elem_count >= 1;
  if (elements) s.model.face_conv = true;
  return {r.fault, elements};
}

}  // namespace kv::import
