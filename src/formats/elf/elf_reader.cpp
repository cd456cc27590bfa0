/*
 * Loads ELF mesh and result text files into the model store. A result read first checks the .mao
 * file beside the result for a completed run, then scans the .meg mesh for the coordinate scale
 * and for the offset that keeps MGR2 node numbers apart from MGR1 ones, and only then stores
 * nodes, elements and vectors and averages element vectors onto the nodes. The mesh reader makes
 * the same scan before its own storing pass. The passes share xyz_work, whose slots change meaning
 * on the way (node counts, scale, element counts), and node_index, which has to be cleared before
 * nodes are stored.
 */
#include "formats/elf/elf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/view_panel_state.h"
#include "script/info_state.h"
#include "import/line_file.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/element_geometry.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "script/literals.h"
#include "model/set_store.h"
#include "session/session.h"

namespace kv::import {
namespace {

using std::size_t;

bool begins_ci(std::string_view t, std::string_view key) {
  return t.size() >= key.size() && model::equal_ignoring_case(t.substr(0, key.size()), key);
}

std::string without_blanks(std::string_view t) { return model::buf_short2(t); }

// The fields of a node or element line. Blank form: every blank right after
// a character other than a blank or a comma becomes a comma. Trailing blanks
// are no field.
class FieldsElfReader {
 public:
  // In blank form a run of blanks makes one separator: "MGR1  5 2.0" becomes "MGR1, 5,2.0", three
  // fields, and field() trims the blank that is left. A leading blank is never turned into a
  // comma, so it makes no empty first field.
  void split(std::string_view raw, bool comma_form) {
    text_.assign(model::buf_shorte_view(raw));
    while (!text_.empty() && text_.back() == '\t') text_.pop_back();
    if (!comma_form)
      for (size_t i = text_.size(); i-- > 1;)
        if (text_[i] == ' ' && text_[i - 1] != ' ' && text_[i - 1] != ',') text_[i] = ',';
    // The closing comma gives each field an end in ends_, the last one included. A line that
    // already ends with a comma gets no extra empty field.
    if (text_.empty() || text_.back() != ',') text_ += ',';
    ends_.clear();
    for (size_t i = 0; i < text_.size(); ++i)
      if (text_[i] == ',') ends_.push_back(i);
  }
  int count() const { return static_cast<int>(ends_.size()); }
  // Field k (1-based) trimmed of blanks and tabs.
  std::string_view field(int k) const {
    // A missing field comes back empty, which to_int refuses, so a line that is too short is
    // handled like one with a bad number. The view points into text_ and is good only until the
    // next split.
    if (k < 1 || k > count()) return {};
    const size_t from = k == 1 ? 0 : ends_[static_cast<size_t>(k - 2)] + 1;
    std::string_view f = std::string_view(text_).substr(from, ends_[static_cast<size_t>(k - 1)] - from);
    while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.remove_prefix(1);
    while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) f.remove_suffix(1);
    return f;
  }

 private:
  std::string text_;
  std::vector<size_t> ends_;
};

// The whole text must be one integer that fits: "12.0", "12x" and an empty text fail. v may have
// changed even when the result is false, as "12x" leaves 12 in it.
bool to_int(std::string_view t, long long& v) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Columns a..b (1-based) of a line.
std::string_view columns(std::string_view line, size_t a, size_t b) {
  // A line that ends early gives what it has: columns 4 to 9 of "ABCDE" are "DE". a must be at
  // least 1.
  if (line.size() < a) return {};
  return line.substr(a - 1, std::min(b, line.size()) - a + 1);
}

// The limit messages of the model store; shown unless started with arguments.
enum class Limit { NodeNumber, Nodes, Elements };
void report_limit(Session& s, Limit which) {
  if (s.app.batch_mode) return;
  const bool eng = s.app.eng_mode;
  switch (which) {
    case Limit::NodeNumber: s.ui.notice(eng ? "Node Number        Exceed Limitation." : "節点番号が　上限オーバーです"); break;
    case Limit::Nodes: s.ui.notice(eng ? "Number of Nodes    Exceed Limitation." : "節点数が　  上限オーバーです"); break;
    case Limit::Elements: s.ui.notice(eng ? "Number of Elements Exceed Limitation." : "要素数が  　上限オーバーです"); break;
  }
}

// Has to pass before node_index is read with a number from a file; zero, negative numbers and
// node_num_max itself are refused.
bool number_in_lookup(const model::ModelStore& m, long long n) {
  return n >= 1 && n < m.caps.node_num_max && static_cast<size_t>(n) < m.node_index.size();
}

// Node numbers are looked up while the nodes are stored, so none may be
// left from an earlier model.
void clear_node_index(model::ModelStore& m) {
  for (int n = 1; n <= m.node_index_hw && static_cast<size_t>(n) < m.node_index.size(); ++n)
    m.node_index[static_cast<size_t>(n)] = 0;
}

std::string general(double x) {
  char b[model::kNumTextMax];
  return std::string(b, model::write_number_text(b, x));
}

}  // namespace

// Slots 3 and 4 of xyz_work are element counts only after Read_meg_file has run, which
// read_elf_mag does when info is shown. Otherwise slot 3 may hold the mesh scale, so just the two
// node counts are printed.
std::string elf_mag_summary(const Session& s, const std::array<long long, 4>& counts, double factor, long long books) {
  const auto& w = s.model.xyz_work;
  std::string text = s.info.shown
                         ? "MGR_1_4=(" + general(w[1]) + "_" + general(w[2]) + "_" + general(w[3]) + "_" + general(w[4]) + ")"
                         : "MGR_1_2=(" + general(w[1]) + "_" + general(w[2]) + ")";
  text += " MGR_1_4=(" + std::to_string(counts[0]) + "_" + std::to_string(counts[1]) + "_" + std::to_string(counts[2]) +
          "_" + std::to_string(counts[3]) + ") Scale=" + general(factor) + " BOOK=" + std::to_string(books);
  return text;
}

// The fourth character is the type digit, and a c as second letter makes it negative: "MCO4T"
// gives -4, "MGR1" gives 1, "M3ET" gives 0. read_elf_mag takes sizes from 4 up as elements and
// adds the node offset to the negative ones.
int elf_elem_type(std::string_view word) {
  if (word.size() < 4) return 0;
  const char c0 = model::lower_ascii(word[0]), c1 = model::lower_ascii(word[1]);
  if (c0 != 'm' || word[3] < '0' || word[3] > '9') return 0;
  const int v = word[3] - '0';
  return c1 == 'c' ? -v : v;
}

// Scans the mesh without storing nodes and returns what must be added to MGR2 numbers, 0 if the
// two groups share no number. Leaves the distinct node counts in xyz_work[1] and [2] and a scale,
// if one reads, in [3]. A file that does not open gives 0 and leaves xyz_work as it was.
int Read_meg_file_sft(Session& s, const std::string& path, bool* has_scale) {
  model::ModelStore& m = s.model;
  if (has_scale != nullptr) *has_scale = false;
  LineFile file;
  if (!file.open(s, path)) return 0;
  std::vector<char> mark1, mark2;
  long long largest = 0, max1 = -1000000, min2 = 1000000, n1 = 0, n2 = 0;
  bool comma = false;
  FieldsElfReader f;
  std::string line;
  while (true) {
    s.ui.pump();
    if (!file.next(line)) break;
    const std::string c = without_blanks(line);
    if (begins_ci(c, "bookend")) break;
    if (begins_ci(line, "mgsc")) {
      double scale = 0;
      // The value starts at the sixth character; the length test keeps substr within the line.
      if (line.size() >= 6 && script::to_real(std::string_view(line).substr(5), scale)) {
        m.xyz_work[3] = scale;
        if (has_scale != nullptr) *has_scale = true;
      }
    }
    if (!begins_ci(c, "mgr")) continue;
    if (n1 + n2 == 0 && line.find(',') != std::string::npos) comma = true;
    f.split(line, comma);
    long long g = 0;
    // Numbers that do not read or are out of range are passed over silently in this scan; the
    // storing pass is the one that reports them.
    if (!to_int(f.field(2), g) || !number_in_lookup(m, g)) continue;
    largest = std::max(largest, g);
    const auto G = static_cast<size_t>(g);
    if (mark1.size() <= G) {
      mark1.resize(G + 1, 0);
      mark2.resize(G + 1, 0);
    }
    // The marks count a repeated number once per group, so n1 and n2 can be compared with the rows
    // stored later.
    if (begins_ci(c, "mgr1") && !mark1[G]) {
      max1 = std::max(max1, g);
      ++n1;
      mark1[G] = 1;
    }
    if (begins_ci(c, "mgr2") && !mark2[G]) {
      min2 = std::min(min2, g);
      ++n2;
      mark2[G] = 1;
    }
  }
  long long offset = 0;
  // Overlapping ranges alone need no offset; at least one number has to occur in both groups.
  if (max1 >= min2)
    for (size_t g = 1; g < mark1.size(); ++g)
      if (mark1[g] && mark2[g]) {
        offset = max1 - min2 + 1;
        break;
      }
  // Rounds up to the next multiple of 1000, and an exact multiple moves up as well. With max1 1200
  // and min2 1 the offset is 1200, then 2000, so MGR2 node 5 becomes 2005, above every MGR1
  // number.
  if (offset >= 1) offset = offset - offset % 1000 + 1000;
  m.xyz_work[1] = static_cast<double>(n1);
  m.xyz_work[2] = static_cast<double>(n2);
  return static_cast<int>(offset);
}

// Replaces the nodes and elements of the model with those of the mesh. The offset scan must come
// first, since MGR2 numbers are shifted as they are stored. Only a bad number or a missing BOOKEND
// returns a fault; a limit is reported through report_limit and returns None, as does a file that
// does not open.
app::ReadFault Read_meg_file(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  s.view_panel.e_zokusei_mat = 1;
  const long long offset = Read_meg_file_sft(s, path);
  m.node_count = m.elem_count = s.sets.set_count = 0;
  clear_node_index(m);
  // The cap keeps the sum within int before the cast.
  s.ui.progress(1, static_cast<int>(std::min(m.xyz_work[1] + m.xyz_work[2], 2e9)), "");
  LineFile file;
  if (!file.open(s, path)) return app::ReadFault::None;
  long long nodes1 = 0, nodes2 = 0, elems_c = 0, elems = 0;
  bool node_comma = false, elem_comma = false, elem_decided = false;
  int prop = 1, number = 0;
  FieldsElfReader f;
  std::string line;
  const auto bad = [&] {
    report_bad_number(s, path, number);
    return app::ReadFault::BadNumber;
  };
  app::ReadFault fault = app::ReadFault::None;
  while (true) {
    s.ui.pump();
    // The mesh ends with its BOOKEND line; a file that stops before it was cut.
    if (!file.next(line)) {
      fault = report_cut_file(s, "ELF File ended before its BOOKEND line. " + path, "ELF ファイルが BOOKEND 行の前で終わっています " + path);
      break;
    }
    ++number;
    const std::string c = without_blanks(line);
    if (begins_ci(c, "mgr")) {
      // The first node line decides between comma and blank form for all node lines; element lines
      // decide separately below.
      if (m.node_count == 0 && nodes1 + nodes2 == 0) node_comma = line.find(',') != std::string::npos;
      f.split(line, node_comma);
      long long n = 0;
      if (!to_int(f.field(2), n)) return bad();
      const bool second = begins_ci(c, "mgr2");
      if (second) n += offset;
      if (!number_in_lookup(m, n)) return report_limit(s, Limit::NodeNumber), app::ReadFault::None;
      int row = m.node_index[static_cast<size_t>(n)];
      // A repeated node number keeps its row and takes the later coordinates, unlike read_elf_mag,
      // where the first line wins.
      if (row == 0) {
        if (m.node_count >= m.caps.ne_capacity - 401) return report_limit(s, Limit::Nodes), app::ReadFault::None;
        row = ++m.node_count;
        ++(second ? nodes2 : nodes1);
      }
      const auto R = static_cast<size_t>(row);
      m.node_num[R] = static_cast<int>(n);
      for (int k = 1; k <= 3; ++k)
        if (!script::to_real(f.field(k + 2), m.node_xyz[R][static_cast<size_t>(k)])) return bad();
      model::set_node_index(m, static_cast<int>(n), row);
      continue;
    }
    // Node lines have already been taken above, so once a node is stored any other line starting
    // with m is read as an element. Before that such lines are passed over.
    if (m.node_count >= 1 && begins_ci(c, "m")) {
      const bool mgr2 = begins_ci(c, "mco") || begins_ci(c, "mcm");
      // Lines that start with neither mm nor mw keep the value set by the last one that did, or 1
      // at the start.
      if (begins_ci(c, "mm")) prop = 1;
      if (begins_ci(c, "mw")) prop = 3;
      if (!elem_decided) elem_comma = line.find(',') != std::string::npos;
      elem_decided = true;
      f.split(line, elem_comma);
      if (m.elem_count >= m.caps.ne_capacity - 401) return report_limit(s, Limit::Elements), app::ReadFault::None;
      const int e = ++m.elem_count;
      auto& row = m.elem_node[static_cast<size_t>(e)];
      auto& attr = m.elem_attr[static_cast<size_t>(e)];
      row = {};
      long long num = 0, mat = 0;
      if (!to_int(f.field(2), num) || !to_int(f.field(4), mat)) return bad();
      attr[4] = static_cast<int>(num);
      attr[2] = static_cast<int>(mat);
      attr[1] = prop;
      // Fields 1 to 4 are the keyword, the number, one that is not read, and the material; the
      // nodes start at field 5, and at most 8 are taken.
      int cnt = std::clamp(f.count() - 4, 0, 8);
      for (int k = 1; k <= cnt; ++k) {
        const std::string_view t = f.field(k + 4);
        long long v = 0;
        if (t.empty()) continue;
        if (!to_int(t, v)) return bad();
        row[static_cast<size_t>(k)] = static_cast<int>(v);
      }
      // Three nodes are stored as a quadrilateral and six as a solid of eight by repeating
      // corners: 1 2 3 becomes 1 2 3 3, and 1 2 3 4 5 6 becomes 1 2 3 3 4 5 6 6.
      if (cnt == 3) {
        row[4] = row[3];
        cnt = 4;
      } else if (cnt == 6) {
        row = {0, row[1], row[2], row[3], row[3], row[4], row[5], row[6], row[6], 0, 0};
        cnt = 8;
      }
      // Comes after the corners are repeated and runs to the new cnt, so the copies are shifted
      // too.
      if (mgr2)
        for (int k = 1; k <= cnt; ++k) row[static_cast<size_t>(k)] += static_cast<int>(offset);
      ++(mgr2 ? elems_c : elems);
      continue;
    }
    if (begins_ci(c, "bookend")) break;
  }
  s.ui.progress(0, 0, "");
  // Slot 3 now holds an element count in place of the scale, so a caller that needs the scale must
  // take it before this call.
  m.xyz_work[1] = static_cast<double>(nodes1);
  m.xyz_work[2] = static_cast<double>(nodes2);
  m.xyz_work[3] = static_cast<double>(elems_c);
  m.xyz_work[4] = static_cast<double>(elems);
  return fault;
}

// A run counts as completed when the file has a second line that does not end in "ERROR". The
// elapsed time is the first readable TIME line to the last; total_time is set either way, to zero
// minutes and seconds if there is none.
bool read_elf_mao(Session& s, const std::string& path) {
  LineFile file;
  bool completed = file.open(s, path);
  std::string line;
  long long start = -1, end = -1;
  if (completed) {
    file.next(line);
    completed = file.next(line) && !(line.size() >= 5 && line.substr(line.size() - 5) == "ERROR");
  }
  if (!completed) {
    s.ui.notice(s.app.eng_mode ? "Calculation has not completed. " : "計算が完了していません。");
  } else {
    while (file.next(line)) {
      if (columns(line, 22, 25) != "TIME") continue;
      long long h = 0, mi = 0, se = 0;
      if (!to_int(columns(line, 34, 35), h) || !to_int(columns(line, 37, 38), mi) || !to_int(columns(line, 40, 41), se))
        continue;
      const long long t = h * 3600 + mi * 60 + se;
      if (start < 0) start = t;
      end = t;
    }
  }
  long long d = 0;
  if (start >= 0) {
    // An end earlier than the start means midnight was passed: 23:50:00 to 00:10:30 is 85800 to
    // 630, and 630 + 86400 - 85800 gives 1230 s, or 20 min 30 s.
    if (end < start) end += 86400;
    d = end - start;
  }
  KV_GCC12_FALSE_RESTRICT(s.readers.total_time = " " + std::to_string(d / 60) + "分" + std::to_string(d % 60) + "秒";)
  s.readers.time_fields.fill("*");
  return completed;
}

void read_elf_mag(Session& s, const std::string& path) {
  model::ModelStore& m = s.model;
  const bool eng = s.app.eng_mode;
  s.ui.progress(1, 100000, "");
  const auto done = [&] { s.ui.progress(0, 0, ""); };
  clear_node_index(m);
  m.xyz_work[3] = m.xyz_work[4] = 0;
  s.view_panel.e_zokusei_mat = 1;
  const std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : path;
  if (!mesh_file_exists(s, base + ".mao") || !read_elf_mao(s, base + ".mao")) return done();
  long long offset = 0;
  double factor = 1000;
  const bool mesh = mesh_file_exists(s, base + ".meg");
  if (mesh) {
    bool has_scale = false;
    offset = Read_meg_file_sft(s, base + ".meg", &has_scale);
    if (has_scale && m.xyz_work[3] != 0) {
      // A scale of 0.001 gives a factor of 1000, the same as the default. The factor is taken here
      // because Read_meg_file below overwrites xyz_work[3].
      factor = 1 / m.xyz_work[3];
    } else {
      s.ui.notice(eng ? "The mesh file has no scale line: coordinates are multiplied by 1000."
                      : "メッシュファイルにスケール行がありません　座標を 1000 倍します");
    }
    // Read only for the four counts it leaves in xyz_work for the summary; its nodes and elements
    // are dropped by the resets that follow.
    if (s.info.shown) {
      Read_meg_file(s, base + ".meg");
      clear_node_index(m);
    }
  }
  m.node_count = m.elem_count = s.sets.set_count = 0;
  long long nodes1 = 0, nodes2 = 0, books = 0;
  std::vector<int> elem_row;  // element number -> row
  LineFile file;
  if (!file.open(s, path)) return done();
  std::string line;
  int number = 0;
  // Cases that set this still run the averaging and the final BOOK check on what was read, while
  // those that return through done() skip both.
  bool failed = false;
  const auto real_at = [&](size_t a, size_t b, double& v) { return script::to_real(columns(line, a, b), v); };
  // Wipes the node part and the element part of a row, so it has to run before an M3ET vector is
  // put in the same row.
  const auto clear_row = [&](int r) {
    for (size_t k = 0; k <= 12; ++k) m.res_val[static_cast<size_t>(r)][k] = 0;
  };
  while (!failed) {
    s.ui.pump();
    if (!file.next(line)) break;
    ++number;
    long long n = 0;
    if (begins_ci(line, "BOOK")) {
      ++books;
      // A BOOK line before the first node is only counted; the first one after a node ends the
      // read. One before and one after give the count of 2 tested at the end.
      if (m.node_count >= 1) break;
    } else if (begins_ci(line, "MGR")) {
      if (!to_int(columns(line, 10, 16), n)) {
        report_bad_number(s, path, number);
        failed = true;
        break;
      }
      const bool second = begins_ci(line, "MGR2");
      if (second) n += offset;
      if (!number_in_lookup(m, n)) {
        report_limit(s, Limit::NodeNumber);
        failed = true;
        break;
      }
      std::array<double, 3> x{};
      // Three fields of 19 columns, 20 apart: 26 to 44, 46 to 64 and 66 to 84. They are read
      // before the test for a repeated node, so a bad coordinate there also ends the read.
      for (size_t k = 0; k < 3; ++k)
        if (!real_at(26 + 20 * k, 44 + 20 * k, x[k])) {
          report_bad_number(s, path, number);
          return done();
        }
      if (m.node_index[static_cast<size_t>(n)] != 0) continue;
      if (m.node_count >= m.caps.ne_capacity - 401) {
        report_limit(s, Limit::Nodes);
        failed = true;
        break;
      }
      const int r = ++m.node_count;
      const auto R = static_cast<size_t>(r);
      m.node_num[R] = static_cast<int>(n);
      model::set_node_index(m, static_cast<int>(n), r);
      for (size_t k = 0; k < 3; ++k) m.node_xyz[R][k + 1] = x[k] * factor;
      clear_row(r);
      ++(second ? nodes2 : nodes1);
    } else if (begins_ci(line, "M3ET ")) {
      if (!to_int(columns(line, 10, 16), n)) return report_bad_number(s, path, number), done();
      // Rows start at 1, so 0 stands for an element number not stored before this line. Such a
      // vector is skipped with a notice and the read goes on.
      const int r = n >= 0 && static_cast<size_t>(n) < elem_row.size() ? elem_row[static_cast<size_t>(n)] : 0;
      if (r == 0) {
        s.ui.notice(platform::in_language(s.app.eng_mode, "MCO4T要素が未設定です"));
        continue;
      }
      for (size_t k = 0; k < 3; ++k)
        if (!real_at(42 + 20 * k, 60 + 20 * k, m.res_val[static_cast<size_t>(r)][7 + k]))
          return report_bad_number(s, path, number), done();
    } else if (begins_ci(line, "M3GB")) {
      if (!to_int(columns(line, 10, 16), n)) return report_bad_number(s, path, number), done();
      // M3GB numbers carry no group of their own in the line and always get the MGR2 offset. An
      // unknown node ends the reading loop, not just this line.
      n += offset;
      const int r = number_in_lookup(m, n) ? m.node_index[static_cast<size_t>(n)] : 0;
      if (r == 0) {
        if (!s.app.batch_mode)
          s.ui.notice(eng ? "Post prcessing M3G " + std::to_string(n) + " Does not Exist"
                          : "計算結果において M3G " + std::to_string(n) + " 存在しません mgr2_sft=" + std::to_string(offset));
        break;
      }
      for (size_t k = 0; k < 3; ++k)
        if (!real_at(42 + 20 * k, 60 + 20 * k, m.node_vec[static_cast<size_t>(r)][k + 1]))
          return report_bad_number(s, path, number), done();
    } else {
      const int v = elf_elem_type(line.substr(0, std::min<size_t>(4, line.size())));
      // Drops all other lines as well, since elf_elem_type gives 0 for what is no element keyword.
      if (std::abs(v) < 4) continue;
      if (m.elem_count >= m.caps.ne_capacity - 401) {
        report_limit(s, Limit::Elements);
        failed = true;
        break;
      }
      const int e = ++m.elem_count;
      clear_row(e);
      auto& row = m.elem_node[static_cast<size_t>(e)];
      row = {};
      // Words by their ends: a blank after a non-blank ends a word.
      std::vector<std::string_view> w;
      // Each word keeps the blanks in front of it, as from stays right behind the previous word;
      // to_int strips them.
      size_t from = 0;
      for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) {
          w.push_back(std::string_view(line).substr(from, i + 1 - from));
          from = i + 1;
        }
      long long num = 0, mat = 0;
      if (w.size() < 4 || !to_int(w[1], num) || !to_int(w[3], mat)) return report_bad_number(s, path, number), done();
      m.elem_attr[static_cast<size_t>(e)][4] = static_cast<int>(num);
      m.elem_attr[static_cast<size_t>(e)][2] = static_cast<int>(mat);
      // An element whose number is out of this range is still stored, but M3ET lines cannot find
      // it. Of two with the same number the later one gets the vector.
      if (num >= 0 && num < m.caps.node_num_max) {
        if (elem_row.size() <= static_cast<size_t>(num)) elem_row.resize(static_cast<size_t>(num) + 1, 0);
        elem_row[static_cast<size_t>(num)] = e;
      }
      // Missing node words leave their slots empty.
      for (int k = 1; k <= std::min(std::abs(v), 10) && static_cast<size_t>(k + 3) < w.size(); ++k) {
        long long node = 0;
        if (!to_int(w[static_cast<size_t>(k + 3)], node)) return report_bad_number(s, path, number), done();
        row[static_cast<size_t>(k)] = static_cast<int>(node + (v < 0 ? offset : 0));
      }
    }
  }
  for (int r = 1; r <= m.node_count; ++r) model::set_node_index(m, m.node_num[static_cast<size_t>(r)], r);
  // Stops at slot 6 because slots 7 to 9 of these rows hold element vectors still to be averaged.
  for (int r = 1; r <= m.node_count; ++r)
    for (size_t k = 0; k <= 6; ++k) m.res_val[static_cast<size_t>(r)][k] = 0;
  long long four = 0, other = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    int nm = model::define_nm(m, e);
    ++(nm == 4 ? four : other);
    const auto& ev = m.res_val[static_cast<size_t>(e)];
    // Elements without a vector are left out of the count as well as the sum, so they do not pull
    // the node average down.
    if (std::abs(ev[7]) + std::abs(ev[8]) + std::abs(ev[9]) <= 0) continue;
    const auto& row = m.elem_node[static_cast<size_t>(e)];
    // The repeated corner of a triangle would otherwise count twice at its node.
    if (nm == 4 && row[3] == row[4]) nm = 3;
    for (int k = 1; k <= nm; ++k) {
      const int node = row[static_cast<size_t>(k)];
      const int r = number_in_lookup(m, node) ? m.node_index[static_cast<size_t>(node)] : 0;
      if (r == 0) continue;
      // This can be the very row ev refers to; the sums go to slots 0 to 3 and ev is read from 7
      // to 9, so neither disturbs the other.
      auto& nv = m.res_val[static_cast<size_t>(r)];
      nv[0] += 1;
      for (size_t c = 1; c <= 3; ++c) nv[c] += ev[c + 6];
    }
  }
  for (int i = 1; i <= m.node_count; ++i) {
    auto& rv = m.res_val[static_cast<size_t>(i)];
    auto& vec = m.node_vec[static_cast<size_t>(i)];
    // Slot 0 is the number of elements added: 0.2 and 0.4 average to 0.3. A node with such an
    // average has its node_vec cleared, so the copy below fills slots 4 to 6 only for nodes
    // without one.
    if (std::abs(rv[1]) + std::abs(rv[2]) + std::abs(rv[3]) > 0 && rv[0] >= 1) {
      for (size_t c = 1; c <= 3; ++c) rv[c] /= rv[0];
      rv[4] = rv[5] = rv[6] = 0;
      vec[1] = vec[2] = vec[3] = 0;
    }
    if (std::abs(vec[1]) + std::abs(vec[2]) + std::abs(vec[3]) > 0)
      for (size_t c = 1; c <= 3; ++c) rv[c + 3] = vec[c];
  }
  // Without a mesh file there is nothing to compare the node counts with.
  const double d = mesh ? std::abs(m.xyz_work[1] - static_cast<double>(nodes1)) +
                              std::abs(m.xyz_work[2] - static_cast<double>(nodes2))
                        : 0;
  // Stays silent only if the node counts agree with the mesh, info is not shown and exactly two
  // BOOK lines were met. Any other BOOK count also empties the node list.
  if (!(d < 0.1 && !s.info.shown && books == 2)) {
    if (books != 2) {
      s.ui.notice(eng ? "Wrong Input data of ElF MAG File." : "正常な　ELF MAG 形式でありません");
      m.node_count = 0;
    }
    s.ui.notice(elf_mag_summary(s, {nodes1, nodes2, four, other}, factor, books));
  }
  done();
}

// Returns true whatever happened; a failed read shows only in the notices and in the model.
bool read_elf_result(Session& s) {
  read_elf_mag(s, s.readers.result_file);
  return true;
}

}  // namespace kv::import
