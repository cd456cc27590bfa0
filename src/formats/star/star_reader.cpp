/*
 * Builds a model from three files that share a base name: vertices become nodes, cells become
 * elements of 4 or 8 corners, and boundary faces become four-corner elements gathered in sets by
 * region name. Read_Star_file runs the steps in that order on one ReaderStarReader, which holds
 * the line buffers, the progress count and the fault. Lines are cut into words by word_ends and
 * word, not by fixed columns. A bad number or a full store in the first two steps ends the read
 * before the boundary file is opened.
 */
#include "formats/star/star_reader.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "import/deck_lines.h"
#include "import/line_file.h"
#include "import/text_lines.h"
#include "model/model_store.h"
#include "model/text.h"
#include "platform/clock.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

// Word ends of a line: indices of the last character of each word (a
// character other than a blank followed by a blank).
void word_ends(std::string_view line, std::vector<size_t>& ends) {
  // "12 3 " gives ends 1 and 3. A last word with no blank after it is not counted, so vertices()
  // and cells() append a blank first, while boundary() relies on its absence.
  ends.clear();
  for (size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] != ' ' && line[i + 1] == ' ') ends.push_back(i);
}

// Word k (from 1) cut at the ends: from after end k-1 through end k.
std::string_view word(std::string_view line, const std::vector<size_t>& ends, size_t k) {
  // k must lie between 1 and ends.size(). The blanks before a word stay in it: word 2 of "12 3 "
  // is " 3".
  const size_t from = k == 1 ? 0 : ends[k - 2] + 1;
  if (from >= line.size()) return {};
  return line.substr(from, ends[k - 1] + 1 - from);
}

bool blank_line(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

struct ReaderStarReader {
  Session& s;
  model::ModelStore& m;
  bool eng;
  std::string line;
  std::vector<size_t> ends, cols;
  platform::PumpThrottle pump;
  long long made = 0;
  int bar = 1;
  app::ReadFault fault = app::ReadFault::None;  // an error written, which ends the read

  explicit ReaderStarReader(Session& session) : s(session), m(session.model), eng(session.app.eng_mode) {}

  void say(const std::string& en, const std::string& ja) { s.ui.notice(eng ? en : ja); }
  void node_limit() {
    const std::string cap = std::to_string(m.caps.ne_capacity);
    say("Number of Nodes Exceed Limitation " + cap, "節点が上限" + cap + "を超えています");
  }
  void elem_limit() {
    const std::string cap = std::to_string(m.caps.ne_capacity);
    say("Number of element Exceed Limitation " + cap, "要素数が上限" + cap + "を超えています");
  }
  void step() {
    // made runs on through all three files, so the bar moves once per 10000 nodes and elements
    // together. It goes from 1 to 9001 in steps of 1000, then back to 1.
    if (++made % 10000 != 0) return;
    bar += 1000;
    if (bar >= 10000) bar = 1;
    s.ui.progress(bar, 10000, "");
    if (pump.due()) s.ui.pump();
  }
  // Checks both the capacity, with its spare rows, and the real length of elem_node, so that the
  // row after elem_count is a valid index. Call it before raising elem_count.
  bool elem_room() const {
    return m.elem_count < m.caps.ne_capacity - 2 && static_cast<size_t>(m.elem_count) + 1 < m.elem_node.size();
  }

  // False when the read is to end.
  bool vertices(LineFile& f, const std::string& file) {
    int no = 0;
    while (f.next(line)) {
      // Counts blank lines too, so that an error names the line as it stands in the file.
      ++no;
      if (blank_line(line)) continue;
      // Each line by its own fields: the widths of the columns vary from
      // file to file and number to number.
      line += ' ';
      word_ends(line, cols);
      // A number and three coordinates are the least; further words are ignored.
      if (cols.size() < 4) return bad(file, no);
      int num = 0;
      double xyz[3] = {0, 0, 0};
      if (!field_to_int(word(line, cols, 1), num)) return bad(file, no);
      for (size_t k = 0; k < 3; ++k)
        if (!field_to_real(word(line, cols, k + 2), xyz[k])) return bad(file, no);
      if (num >= m.caps.node_num_max) {
        const std::string max = std::to_string(m.caps.node_num_max);
        say("Node Number Exceed Limitation " + max, "節点番号が上限" + max + "を超えています");
        return false;
      }
      // Tested before the write, since the row about to be filled must exist in node_num. The test
      // after the write ends the read on reaching the capacity less two, even at the last vertex.
      if (static_cast<size_t>(m.node_count) + 1 >= m.node_num.size()) {
        node_limit();
        return false;
      }
      const auto R = static_cast<size_t>(++m.node_count);
      m.node_num[R] = num;
      m.node_xyz[R][1] = xyz[0];
      m.node_xyz[R][2] = xyz[1];
      m.node_xyz[R][3] = xyz[2];
      step();
      if (m.node_count >= m.caps.ne_capacity - 2) {
        node_limit();
        return false;
      }
    }
    return true;
  }

  bool bad(const std::string& file, int no) {
    report_bad_number(s, file, no);
    fault = app::ReadFault::BadNumber;
    return false;
  }

  bool cells(LineFile& f, const std::string& file) {
    int no = 0;
    int v[9] = {};
    while (f.next(line)) {
      ++no;
      line += ' ';
      word_ends(line, ends);
      // A cell line is its number, n corners and two more words. Eleven words give n = 8 and seven
      // give n = 4; lines of other lengths are skipped without an error.
      const size_t n = ends.size() >= 3 ? ends.size() - 3 : 0;
      if (n != 4 && n != 8) continue;
      int number = 0;
      if (!field_to_int(word(line, ends, 1), number)) return bad(file, no);
      for (size_t k = 1; k <= n; ++k)
        if (!field_to_int(word(line, ends, k + 1), v[k])) return bad(file, no);
      if (!elem_room()) {
        elem_limit();
        return false;
      }
      const auto E = static_cast<size_t>(++m.elem_count);
      m.elem_attr[E][4] = number;
      for (size_t k = 1; k <= n; ++k) m.elem_node[E][k] = v[k];
      // Keeps four-corner cells apart from boundary faces, which also fill corners 1 to 4 but hold
      // 100 plus their set here.
      if (n == 4) m.elem_attr[E][1] = -1;
      step();
      if (m.elem_count >= m.caps.ne_capacity - 2) {
        elem_limit();
        return false;
      }
    }
    return true;
  }

  // The set that a face of region `name` joins: the last one made when the
  // names agree (case ignored), else a new one; 0 when the table is full.
  int region_set(const std::string& name) {
    // Only the last set is compared, so a region's faces share a set while they follow one
    // another. For the names A A B A a set is added at the first, third and fourth line.
    model::SetStore& sets = s.sets;
    const int last = sets.set_count;
    if (last >= 1 && model::equal_ignoring_case(sets.name(last), name)) return last;
    const int J = sets.set_count < sets.set_capacity ? sets.add(name, 2) : 0;
    if (J == 0) {
      const std::string cap = std::to_string(sets.set_capacity);
      say("Number of sets Exceed Limitation " + cap, "セット数が上限" + cap + "を超えています");
    }
    return J;
  }

  void boundary(LineFile& f, const std::string& file) {
    int no = 0;
    int v[5] = {};
    std::string name;
    while (f.next(line)) {
      ++no;
      // The last word has no counted end: the region name follows the last end.
      while (!line.empty() && line.back() == ' ') line.pop_back();
      word_ends(line, ends);
      // "1 10 11 12 13 2 0 WALL" has seven ends: words 2 to 5 are the corners and WALL, after the
      // last end, is the name.
      if (ends.size() < 7) continue;
      name.clear();
      for (char c : std::string_view(line).substr(ends.back() + 1))
        if (c != ' ') name += c;
      if (name.empty()) continue;
      const int J = region_set(name);
      if (J == 0) return;
      // A line with more than seven ends still finds or adds its set but makes no element.
      if (ends.size() == 7) {
        for (size_t k = 1; k <= 4; ++k)
          if (!field_to_int(word(line, ends, k + 1), v[k])) return static_cast<void>(bad(file, no));
        if (!elem_room()) return elem_limit();
        const int e = ++m.elem_count;
        const auto E = static_cast<size_t>(e);
        // Ties the face to its set: a face of set 3 gets 103. Field 4 takes the element's own row,
        // not the number on the line.
        m.elem_attr[E][1] = 100 + J;
        m.elem_attr[E][4] = e;
        for (size_t k = 1; k <= 4; ++k) m.elem_node[E][k] = v[k];
        s.sets.set_member(J, E, true);
        step();
      }
      if (m.elem_count >= m.caps.ne_capacity - 2) return elem_limit();
    }
  }
};

}  // namespace

// A missing vertex file ends the read with a notice, whereas a cell file that does not open is
// passed over and the boundary is still read. Limits and missing files return None; only a bad
// number sets the fault.
app::ReadFault Read_Star_file(Session& s, const std::string& path) {
  ReaderStarReader r(s);
  s.ui.progress(1, 10000, "");
  // Drops the last four characters, so "duct.cel" leads to "duct.vrt" and "duct.bnd"; a path
  // shorter than four gives an empty base.
  const std::string base = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
  const std::string vrt = base + ".vrt", bnd = base + ".bnd";
  {
    LineFile f;
    if (!f.open(s, vrt)) {
      r.say("Node File " + vrt + " Does not Exist", "節点データ " + vrt + " が存在しません");
      return app::ReadFault::None;
    }
    if (!r.vertices(f, vrt)) return r.fault;
  }
  {
    LineFile f;
    if (f.open(s, path) && !r.cells(f, path)) return r.fault;
  }
  LineFile f;
  if (!f.open(s, bnd)) {
    r.say("Boundary Data File " + bnd + " Does not Exist", "境界条件データ " + bnd + " が存在しません");
    return app::ReadFault::None;
  }
  // Returns nothing, so its outcome is known from r.fault alone.
  r.boundary(f, bnd);
  return r.fault;
}

}  // namespace kv::import
