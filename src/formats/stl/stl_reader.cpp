#include "formats/stl/stl_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "import/line_file.h"
#include "import/text_lines.h"
#include "script/literals.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

// Word ends of facet lines (5 words) or vertex lines (4 words): the index of
// the blank behind each word in the line with one blank added. Lines of one
// fixed layout, as this system writes them, skip the scan after a while.
class WordEnds {
 public:
  WordEnds(int words, int key_a, int key_b) : words_(words), key_a_(key_a), key_b_(key_b) {}

  // False unless the line holds exactly the expected number of words.
  bool find(std::string& text) {
    text += ' ';
    const bool shortcut = same_ >= 1000 && static_cast<long long>(text.size()) == prev_len_ && read_ == same_ + 1;
    bool ok = shortcut && stored_fit(text);
    if (!ok) ok = scan(text);
    if (!ok) return false;
    const bool same = static_cast<long long>(text.size()) == prev_len_ && ends_[static_cast<size_t>(key_a_)] == prev_a_ &&
                      ends_[static_cast<size_t>(key_b_)] == prev_b_;
    if (same) ++same_;
    prev_len_ = static_cast<long long>(text.size());
    prev_a_ = ends_[static_cast<size_t>(key_a_)];
    prev_b_ = ends_[static_cast<size_t>(key_b_)];
    ++read_;
    return true;
  }
  // Word k (1-based) with the blanks before it.
  std::string_view word(const std::string& text, int k) const {
    const size_t from = k == 1 ? 0 : ends_[static_cast<size_t>(k - 1)] + 1;
    return std::string_view(text).substr(from, ends_[static_cast<size_t>(k)] - from);
  }

 private:
  bool scan(const std::string& text) {
    int n = 0;
    for (size_t i = 1; i < text.size(); ++i) {
      if (text[i - 1] == ' ' || text[i] != ' ') continue;
      if (++n <= words_) ends_[static_cast<size_t>(n)] = i;
    }
    return n == words_;
  }
  // The kept ends still stand behind words of this line.
  bool stored_fit(const std::string& text) const {
    for (int k = 1; k <= words_; ++k) {
      const size_t e = ends_[static_cast<size_t>(k)];
      if (e == 0 || e >= text.size() || text[e] != ' ' || text[e - 1] == ' ') return false;
    }
    return true;
  }

  int words_, key_a_, key_b_;
  std::array<size_t, 6> ends_{};
  long long prev_len_ = -1;
  size_t prev_a_ = 0, prev_b_ = 0;
  long long same_ = 0, read_ = 0;
};

bool is_endsolid(std::string_view line) {
  const size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos) return false;
  line.remove_prefix(b);
  if (line.size() < 8) return false;
  for (size_t j = 0; j < 8; ++j) {
    const char c = line[j];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != "endsolid"[j]) return false;
  }
  return line.size() == 8 || line[8] == ' ' || line[8] == '\t';
}

}  // namespace

app::ReadFault read_STL(Session& s, const std::string& path) {
  s.model.node_count = 0;
  s.model.elem_count = 0;
  return read_STLX(s, path);
}

app::ReadFault read_STLX(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  LineFile file;
  if (!file.open(s, path)) {
    s.ui.notice("Ascii STL File can not be opened. " + path);
    return app::ReadFault::None;
  }
  if (refuse_unreadable_text(s, path) || refuse_binary(s, path)) return app::ReadFault::Refused;
  const int cap = m.caps.ne_capacity;
  // Node numbers are rows, so they must also fit the node-number lookup.
  const long long rows = std::min<long long>({static_cast<long long>(cap) - 400, static_cast<long long>(m.node_index.size()) - 4,
                                              static_cast<long long>(m.node_xyz.size()) - 4,
                                              static_cast<long long>(m.node_num.size()) - 4});
  WordEnds facet(5, 3, 4), vertex(4, 2, 3);
  std::string line;
  int line_no = 0;
  // Any white space separates words.
  auto next = [&](std::string& l) {
    if (!file.next(l)) return false;
    ++line_no;
    if (l.find('\t') != std::string::npos) std::replace(l.begin(), l.end(), '\t', ' ');
    return true;
  };
  // What was read is undone by the caller once a notice ended the read.
  constexpr app::ReadFault kStopped = app::ReadFault::Refused;
  next(line);  // the solid line
  bool ended = false;
  // A line that does not read ends the read: the line is named; in a batch
  // run, where no one sees a notice, it is an error of the run.
  auto say = [&](const std::string& text) {
    const std::string t = text + " (" + path + " line " + std::to_string(line_no) + ")";
    if (s.app.batch_mode) script::Write_Message(s, 0, "ERROR " + t);
    else s.ui.notice(t);
    s.script.err_flag = true;
  };
  auto number = [&](const WordEnds& w, const std::string& text, int k, double& v) {
    // A value beyond the doubles (1e400), "inf" or "nan" is no coordinate.
    if (script::to_real(w.word(text, k), v) && std::isfinite(v)) return true;
    say("Ascii STL File number not correct. " + std::string(w.word(text, k)));
    return false;
  };
  while (next(line)) {
    if (is_endsolid(line)) {
      ended = true;
      break;
    }
    if (m.node_count >= rows || m.elem_count >= cap - 1) {
      s.ui.notice("Number of nodes exceed limitation.  Nodes=" + std::to_string(m.node_count) +
                  " Limitation=" + std::to_string(cap));
      return app::ReadFault::Limit;
    }
    const std::string as_read = line;
    if (!facet.find(line)) {
      say("Ascii STL File normal vector format not correct. " + as_read);
      return kStopped;
    }
    std::array<double, 3> n{};
    for (int k = 0; k < 3; ++k)
      if (!number(facet, line, k + 3, n[static_cast<size_t>(k)])) return kStopped;
    next(line);  // outer loop
    std::array<int, 3> p{};
    for (int v = 0; v < 3; ++v) {
      const bool got = next(line);
      const int r = ++m.node_count;
      const auto R = static_cast<size_t>(r);
      m.node_num[R] = r;
      m.node_index[R] = r;
      if (!got || !vertex.find(line)) {
        say("Ascii STL File node vertex format not correct.");
        return kStopped;
      }
      for (int k = 0; k < 3; ++k)
        if (!number(vertex, line, k + 2, m.node_xyz[R][static_cast<size_t>(k + 1)])) return kStopped;
      p[static_cast<size_t>(v)] = r;
    }
    next(line);  // endloop
    next(line);  // endfacet
    const auto& P1 = m.node_xyz[static_cast<size_t>(p[0])];
    const auto& P2 = m.node_xyz[static_cast<size_t>(p[1])];
    const auto& P3 = m.node_xyz[static_cast<size_t>(p[2])];
    const double ax = P2[1] - P3[1], ay = P2[2] - P3[2], az = P2[3] - P3[3];
    const double bx = P1[1] - P3[1], by = P1[2] - P3[2], bz = P1[3] - P3[3];
    const std::array<double, 3> c{ay * bz - by * az, az * bx - bz * ax, ax * by - ay * bx};
    double u = 0, t = 0;
    for (size_t k = 0; k < 3; ++k) {
      u += (n[k] - c[k]) * (n[k] - c[k]);
      t += (n[k] + c[k]) * (n[k] + c[k]);
    }
    auto& row = m.elem_node[static_cast<size_t>(++m.elem_count)];
    // Facets carry no numbers: each is numbered by its row.
    m.elem_attr[static_cast<size_t>(m.elem_count)][4] = m.elem_count;
    if (t > u) {
      row[1] = p[2];
      row[3] = p[0];
    } else {
      row[1] = p[0];
      row[3] = p[2];
    }
    row[2] = p[1];
    row[4] = row[3];
    for (size_t j = 5; j <= 10; ++j) row[j] = 0;
  }
  // A file cut short has no endsolid line: what it holds is not the surface.
  if (!ended) {
    const std::string L = std::to_string(line_no);
    report_cut_file(s, "Ascii STL File ends without its endsolid line (line " + L + "). " + path,
                    "STL ファイルが endsolid 行の前で終わっています (" + L + " 行目) " + path);
    s.script.err_flag = true;
    return app::ReadFault::Cut;
  }
  return app::ReadFault::None;
}

}  // namespace kv::import
