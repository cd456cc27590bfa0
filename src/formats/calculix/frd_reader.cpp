#include "formats/calculix/frd_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "import/deck_state.h"
#include "import/reader_state.h"
#include "import/text_lines.h"
#include "model/frd_lines.h"
#include "model/numbers.h"
#include "model/result_kinds.h"
#include "script/output_plan.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "platform/line_reader.h"
#include "results/contour_captions.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "script/messages.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::results {
namespace {

constexpr int kMaxSteps = 9000;

std::string_view trimmed_frd_reader(std::string_view f) {
  while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
  while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
  return f;
}

bool to_int(std::string_view f, int& v) {
  f = trimmed_frd_reader(f);
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  return !f.empty() && ec == std::errc() && end == f.data() + f.size();
}

bool to_real(std::string_view f, double& v) {
  f = trimmed_frd_reader(f);
  if (!f.empty() && f.front() == '+') f.remove_prefix(1);
  const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
  // "inf" and "nan" convert, but are no values a model can hold.
  return !f.empty() && ec == std::errc() && end == f.data() + f.size() && std::isfinite(v);
}

// An integer of a ten-character field read as the seven characters ending at
// column `last`; a real as the twelve characters from column `first`.
bool int_at(std::string_view line, std::size_t last, int& v) { return line.size() >= last && to_int(line.substr(last - 7, 7), v); }
bool real_at(std::string_view line, std::size_t first, double& v) {
  return line.size() >= first + 11 && to_real(line.substr(first - 1, 12), v);
}
bool text_at(std::string_view line, std::size_t first, std::string_view t) {
  return line.size() >= first - 1 + t.size() && line.substr(first - 1, t.size()) == t;
}

// Node count of an element node-list record by its length: up to ten
// fields of ten characters after the record key (a 15-node wedge's second
// record holds five).
int list_count(std::size_t len) {
  if (len < 13 || len > 103 || (len - 3) % 10 != 0) return 0;
  return static_cast<int>((len - 3) / 10);
}

// The block name of a block name record (columns 6-13): imaginary parts
// ("DISPI", "STRESSI") and other blocks are told apart by the whole name.
std::string_view block_name(std::string_view line) {
  return line.size() <= 5 ? std::string_view() : trimmed_frd_reader(line.substr(5, std::min<std::size_t>(8, line.size() - 5)));
}

bool node_block_header(std::string_view line) {
  if (line.size() < 37) return false;
  // The header records of the file's head ("1U" user, date, material lines) never are.
  if (text_at(line, 5, "1U")) return false;
  const char c36 = line[35];
  return line[36] == ' ' && c36 >= '0' && c36 <= '9' && line[33] != '.';
}

enum class Kind { None, Disp, Temp, Stress };

// What the first read of the result file found in all its steps, for the
// reads of one step that follow.
struct FrdFileKinds {
  bool temperatures = false;
};

class FrdRead {
 public:
  FrdRead(Session& s, int target, const app::ReadShow& show)
      : s_(s), m_(s.model), p_(s.post), target_(target), file_(s.readers.result_file), show_(show) {}
  void run();
  FrdFault fault() const { return fault_; }
  bool was_cut() const { return cut_; }
  // Steps read whole (on a first read).
  int complete_steps() const { return complete_; }
  // A read of one step that reached the step's end (the next step's header
  // or the file's end) without a fault.
  bool step_read_whole() const { return fault_ == FrdFault::None && !cut_ && l_ >= target_; }
  // No step offered and no value kept.
  void offer_none() {
    no_steps();
    s_.ui.progress(0, 0, "");
  }

 private:
  bool next() {
    off_ = rd_.offset();
    // ccx closes every file with a "9999" record: the record before the end
    // tells a whole file from one cut between blocks.
    closed_ = line_.size() >= 4 && line_.size() <= 8 && trimmed_frd_reader(line_) == "9999";
    if (!rd_.next(line_)) {
      at_end_ = true;
      return false;
    }
    ++k_;
    if (++m_count_ >= kBarMax) m_count_ = 1;
    if (m_count_ % 190000 == 1) s_.ui.progress(std::min(m_count_, kBarMax), kBarMax, "");
    if ((k_ & 0xFFFF) == 0) s_.ui.pump();
    return true;
  }
  bool unreadable() {
    // A record that does not read on the file's last line is a cut record.
    if (ends_here()) return cut();
    const std::string n = std::to_string(k_);
    script::Write_Message(s_, 0, "ERROR number cannot be read. File " + file_ + " line " + n,
                          "エラー　数値に変換できません。ファイル " + file_ + " の " + n + " 行目");
    return failed(FrdFault::Unreadable);
  }
  // The file ended where a block still had lines to come (a run killed or a
  // disk filled while it was written).
  bool cut() {
    cut_ = true;
    const std::string n = std::to_string(std::max(l_, 1));
    script::Write_Message(s_, 0, "ERROR The result file ends inside a block (step " + n + "): the values read are incomplete.",
                          "エラー 結果ファイルがブロックの途中で終わっています（ステップ " + n + "）。読み込んだ値は不完全です。");
    return failed(FrdFault::Cut);
  }
  // The file ended between blocks without its closing "9999" record: cut
  // in its head, after its elements, inside a block that is passed over or
  // on its last line.
  bool unclosed() {
    cut_ = true;
    const std::string n = std::to_string(std::max(l_, 1)), L = std::to_string(k_);
    script::Write_Message(s_, 0,
                          "ERROR The result file " + file_ + " ends at line " + L + " without its closing 9999 record (step " + n +
                              "): the file is cut, and the step it ends in is not read.",
                          "エラー 結果ファイル " + file_ + " が " + L + " 行目で終わり、最後の 9999 行がありません（ステップ " + n +
                              "）。ファイルが途中で切れています。その終わるステップは読込みません。");
    return failed(FrdFault::Cut);
  }
  // True when the line held is the file's last (the read ends either way).
  bool ends_here() {
    std::string rest;
    return !rd_.next(rest);
  }
  // The run stops on a fault as on any error.
  bool failed(FrdFault f) {
    fault_ = f;
    s_.script.err_flag = true;
    return false;
  }
  void say(const std::string& text) { s_.ui.notice(text); }
  void status(app::ShowLine line, const std::string& text) { show_.put(line, text); }
  // The deck's load records share the rows the stresses go to: the result
  // model starts with none, so no load value stands for a stress.
  void clear_stress_rows();
  bool capacity(const std::string& text) {
    say(text + std::to_string(m_.caps.ne_capacity));
    return failed(FrdFault::Limit);
  }

  bool node_and_element_blocks();
  bool element_block();
  bool result_header();
  bool data_block(Kind kind, int comps);
  bool seek_step(int step);
  void face_layers();
  void no_steps();
  void finish(bool first_read);

  Session& s_;
  model::ModelStore& m_;
  PostPanel& p_;
  const int target_;
  const std::string file_;
  const app::ReadShow& show_;
  FrdFault fault_ = FrdFault::None;
  platform::LineReader rd_;
  std::string line_;
  std::uint64_t off_ = 0;
  int k_ = 0, m_count_ = 0, l_ = 0;
  static constexpr int kBarMax = 200000;
  double prev_time_ = -100.0;
  int prev_step_no_ = INT_MIN;
  double zmin_ = 1e10, zmax_ = -1e10;
  bool seen_temp_ = false, seen_disp_ = false, seen_stress_ = false;
  int disp_blocks_ = 0, stress_blocks_ = 0, temp_blocks_ = 0;
  bool shells_ = false, elements_read_ = false, capacity_fault_ = false;
  bool movie_ = false, cut_ = false, outside_said_ = false, not_read_ = false;
  bool closed_ = false, at_end_ = false;
  // A movie step was read and is not on the screen yet.
  bool frame_due_ = false;
  void movie_frame();
  // The blocks of the step read last: the values of a kind it has none of
  // are not those of another step.
  bool step_disp_ = false, step_stress_ = false, step_temp_ = false;
  void clear_missing_kinds();
  int complete_ = 0;
  int end_step_ = 0, movie_start_ = 0, increment_ = 1;
  std::string stars_;
};

// Node block, then the element block over the rows the deck filled. False
// ends the read.
bool FrdRead::node_and_element_blocks() {
  // The header is looked for on lines 7 to 32, and on while the head's "1U"
  // records go on (many material lines push it down).
  bool found = node_block_header(line_);
  while (!found && (k_ < 32 || text_at(line_, 5, "1U"))) {
    if (!next()) return true;
    found = node_block_header(line_);
  }
  if (!found) return true;
  int i = 0, largest = 0;
  if (!next()) return cut();
  const int cap = m_.caps.ne_capacity, num_max = m_.caps.node_num_max;
  while (line_.size() == 49) {
    ++i;
    if (i >= cap - 10) return capacity("Exceed Limitation of number of the nodes ");
    int num = 0;
    if (!int_at(line_, 13, num)) return unreadable();
    if (num >= num_max - 10) {
      say("Exceed Limitation of Node Number " + std::to_string(num_max));
      return failed(FrdFault::Limit);
    }
    if (num < 1) return unreadable();
    const auto I = static_cast<std::size_t>(i);
    auto& xyz = m_.node_xyz[I];
    if (!real_at(line_, 14, xyz[1]) || !real_at(line_, 26, xyz[2]) || !real_at(line_, 38, xyz[3])) return unreadable();
    m_.node_num[I] = num;
    largest = std::max(largest, num);
    zmin_ = std::min(zmin_, xyz[3]);
    zmax_ = std::max(zmax_, xyz[3]);
    if (!next()) return cut();
    if (m_count_ % 190000 == 1) status(app::ShowLine::Main, " Reading Node data");
  }
  if (line_.size() != 3) {
    // A record cut short at the end of the file is a cut file.
    if (ends_here()) return cut();
    // Only records of 49 characters are read; any other layout is refused
    // here rather than its nodes taken for elements.
    say("The node records of " + file_ + " (line " + std::to_string(k_) + ") are " + std::to_string(line_.size()) +
        " characters long: only records of 49 characters (10-digit node numbers, 12-character coordinates) are read.");
    return failed(FrdFault::Layout);
  }
  m_.node_count = i;
  for (int n = 1; n <= largest; ++n) m_.node_index[static_cast<std::size_t>(n)] = 0;
  for (int r = 1; r <= i; ++r) {
    int& at = m_.node_index[static_cast<std::size_t>(m_.node_num[static_cast<std::size_t>(r)])];
    // A node listed twice: which of its coordinates the results belong to is unknown.
    if (at != 0) {
      const std::string n = std::to_string(m_.node_num[static_cast<std::size_t>(r)]), L = std::to_string(k_ - i + r - 1);
      script::Write_Message(s_, 0, "ERROR Node " + n + " is listed twice in the node block of " + file_ + " (line " + L + "): the file is not read.",
                            "エラー　節点 " + n + " が " + file_ + " の節点ブロックに二度あります (" + L + " 行目)。ファイルを読込みません。");
      m_.node_count = 0;
      return failed(FrdFault::Layout);
    }
    at = r;
  }
  if (target_ == -1) clear_stress_rows();
  if (!next() || !next()) return cut();
  return element_block();
}

bool FrdRead::element_block() {
  const int cap = m_.caps.ne_capacity;
  const int ec = m_.elem_count;
  const int slots = m_.node_slots;
  int i = 0;
  std::array<int, 21> nodes{};
  std::string type = line_.size() >= 18 ? line_.substr(16, 2) : "";
  // The nodes of a node-list record after the n already read (the first 20 kept).
  auto list_nodes = [&](int& n) {
    const int count = list_count(line_.size());
    for (int q = 1; q <= count; ++q) {
      int v = 0;
      if (!int_at(line_, static_cast<std::size_t>(10 * q + 3), v)) return false;
      if (n + q <= 20) nodes[static_cast<std::size_t>(n + q)] = v;
    }
    n += count;
    return true;
  };
  while (line_.size() > 3) {
    // The file's own element number: its order need not be the deck's.
    int number = 0;
    if (!int_at(line_, 13, number)) return unreadable();
    const int record_line = k_;
    if (!next()) return cut();
    ++i;
    if (i >= cap - 10) return capacity("Exceed Limitation of Num. of the Elem. ");
    auto& attr = m_.elem_attr[static_cast<std::size_t>(i)];
    attr[1] = attr[2] = attr[3] = 1;
    attr[4] = number;
    int n = 0;
    if (!list_nodes(n)) return unreadable();
    if (m_count_ % 190000 == 1) status(app::ShowLine::Main, " Reading Elements data");
    if (!next()) return cut();
    // Continuation records, as many as the element has.
    while (text_at(line_, 2, "-2")) {
      if (!list_nodes(n)) return unreadable();
      if (!next()) return cut();
    }
    const std::string own = type;
    type = line_.size() >= 18 ? line_.substr(16, 2) : "";
    auto& row = m_.elem_node[static_cast<std::size_t>(i)];
    for (int q = 1; q <= slots; ++q) row[static_cast<std::size_t>(q)] = 0;
    auto put = [&](std::size_t r, int slot, int q) { m_.elem_node[r][static_cast<std::size_t>(slot)] = nodes[static_cast<std::size_t>(q)]; };
    const auto I = static_cast<std::size_t>(i);
    if (n == 2) {
      put(I, 1, 1), put(I, 2, 2);
    } else if (n == 4 || n == 10) {
      for (int q = 1; q <= n; ++q) put(I, q, q);
      if (own == " 3") attr[1] = -std::abs(attr[1]);
    } else if (n == 6) {
      const int order[9] = {0, 1, 2, 3, 3, 4, 5, 6, 6};
      for (int q = 1; q <= 8; ++q) put(I, q, order[q]);
    } else if (n == 8) {
      for (int q = 1; q <= 8; ++q) put(I, q, q);
      if (own == "10") attr[3] = -std::abs(attr[3]);
    } else if (n == 20 && s_.deck.c3d20) {
      for (int q = 1; q <= 8; ++q) put(I, q, q);
    } else if (n == 20) {
      // An expanded shell: its mid-surface corners, and the two faces as
      // element layers, whatever the element count, once the rows exist.
      if (!shells_ && 3LL * ec > cap) {
        capacity_fault_ = true;
        return capacity("Exceed Limitation of Num. of the Elem.");
      }
      shells_ = true;
      for (int q = 1; q <= 4; ++q) put(I, q, 12 + q);
      if (i <= ec) {
        const auto bot = static_cast<std::size_t>(ec + i), top = static_cast<std::size_t>(2 * ec + i);
        for (int q = 1; q <= slots; ++q) m_.elem_node[bot][static_cast<std::size_t>(q)] = m_.elem_node[top][static_cast<std::size_t>(q)] = 0;
        for (int q = 1; q <= 4; ++q) put(bot, q, q), put(top, q, 4 + q);
      }
    } else {
      if (ends_here()) return cut();
      // Bars, triangles, quadrilaterals, tetrahedra, wedges, hexahedra and
      // expanded shells are read; an element of another node count is not.
      const std::string N = std::to_string(n), L = std::to_string(record_line), E = std::to_string(attr[4]);
      say(s_.app.eng_mode ? "Element " + E + " of " + file_ + " (line " + L + ") has " + N +
                                " nodes, a kind that is not read: the results are not read."
                          : file_ + " の要素 " + E + " (" + L + " 行目) は節点数 " + N + " の読めない種類です。結果は読込みません。");
      not_read_ = true;
      return false;
    }
  }
  if (i != ec) {
    // A last record cut short is a cut file, not another model.
    if (ends_here()) return cut();
    // Layered shells written once a layer, a changed model, expanded cyclic
    // sectors: the rows no longer match the deck's elements.
    say("The result file " + file_ + " has " + std::to_string(i) + " elements, its deck " + std::to_string(ec) +
        ": the results are not read.");
    not_read_ = true;
    return false;
  }
  elements_read_ = true;
  return true;
}

void FrdRead::clear_stress_rows() {
  auto& lr = m_.res_layer;
  output::OutputPlan& o = s_.output;
  const long long used = std::max<long long>(m_.node_count, static_cast<long long>(o.load_count) + o.loaded_node_count);
  o.load_count = 0;
  o.loaded_node_count = 0;
  if (lr.rows() == 0) return;
  const std::size_t last = static_cast<std::size_t>(std::min<long long>(used, static_cast<long long>(lr.rows()) - 1));
  for (std::size_t r = 1; r <= last; ++r)
    for (int c = 0; c <= 6; ++c)
      for (std::size_t layer = 0; layer < lr.layers(); ++layer) lr.at(r, c, static_cast<int>(layer)) = 0;
}

// Moves to the result header of step `step` by its recorded offset.
bool FrdRead::seek_step(int step) {
  const auto S = static_cast<std::size_t>(step);
  if (S >= p_.step_offset.size() || S >= p_.data_iter.size() || !rd_.seek(p_.step_offset[S]) || !rd_.next(line_)) return false;
  k_ = p_.data_iter[S];
  return true;
}

// A result header (the "CL" record) held in line_, with its block. False ends the read.
bool FrdRead::result_header() {
  double time = 0;
  if (!real_at(line_, 13, time)) return unreadable();
  // Symmetric modes share one frequency: the step number tells them apart.
  int step_no = prev_step_no_;
  if (line_.size() >= 63 && !trimmed_frd_reader(std::string_view(line_).substr(58, 5)).empty() &&
      !to_int(std::string_view(line_).substr(58, 5), step_no))
    return unreadable();
  if (s_.app.stop_flag) return false;
  const bool new_step = std::fabs(prev_time_ - time) > 1e-20 || step_no != prev_step_no_;
  prev_step_no_ = step_no;
  if (new_step) {
    // The movie shows a step once all of its blocks are in.
    if (frame_due_) movie_frame();
    ++l_;
    if (l_ >= kMaxSteps) {
      say("Too many Data Steps. ");
      return false;
    }
    if (target_ >= 1 && l_ >= end_step_ + 1) return false;
    if (movie_ && (l_ - movie_start_) % increment_ != 0) {
      const int to = l_ + increment_ - 1;
      if (to >= end_step_ + 1 || to >= p_.dstep[3] + 1) return false;
      p_.iter_index = std::min(to - 1, static_cast<int>(p_.iter_items.size()));
      l_ = to - 1;
      prev_time_ = -100.0;
      prev_step_no_ = INT_MIN;
      if (!seek_step(to)) {
        if (!s_.app.batch_mode) say("Jump_to_CL");
        return false;
      }
      return result_header();
    }
    step_disp_ = step_stress_ = step_temp_ = false;
    status(app::ShowLine::Step, " Step-Time-Lines=" + std::to_string(l_) + "-" + Sishago(time, 3) + "-" + std::to_string(k_));
    if (target_ == -1 && l_ >= 1) {
      const auto L = static_cast<std::size_t>(l_);
      if (p_.data_iter.size() <= L) p_.data_iter.resize(L + 1, 0), p_.step_offset.resize(L + 1, 0);
      p_.data_iter[L] = k_;
      p_.step_offset[L] = off_;
      if (L < m_.work_single.size()) m_.work_single[L] = static_cast<float>(time);
    }
  }
  s_.ui.pump();
  prev_time_ = time;
  if (!next()) return cut();
  Kind kind = Kind::None;
  const std::string_view name = block_name(line_);
  if (name == "NDTEMP") kind = Kind::Temp;
  else if (name == "STRESS") kind = Kind::Stress;
  else if (name == "DISP" || name == "PDISP") kind = Kind::Disp;
  if (kind == Kind::None) return true;
  int comps = 0;
  if (line_.size() < 18 || !to_int(std::string_view(line_).substr(17, 1), comps)) return unreadable();
  for (int c = 0; c < comps; ++c)
    if (!next()) return cut();
  if (kind == Kind::Disp) seen_disp_ = step_disp_ = true, ++disp_blocks_, comps = std::min(comps, 4);
  if (kind == Kind::Temp) seen_temp_ = step_temp_ = true, ++temp_blocks_;
  if (kind == Kind::Stress) seen_stress_ = step_stress_ = true, ++stress_blocks_, comps = std::min(comps, 6);
  // The tensor rows follow the result capacity, which may be below the node rows.
  if (kind == Kind::Stress && static_cast<std::size_t>(m_.node_count) >= m_.res_layer.rows()) {
    say("Exceed Limitation of number of the result data " + std::to_string(m_.caps.data_capacity));
    return failed(FrdFault::Limit);
  }
  if (!data_block(kind, comps)) return false;
  frame_due_ = movie_;
  if (kind == Kind::Disp) {
    if (movie_ || stress_blocks_ % 10 == 1) {
      status(app::ShowLine::Main, " Time=" + model::number_text(time) + "  " + stars_ + " Reading Stress Data " +
                                std::string(8 - stars_.size(), '*'));
      stars_ += '*';
      if (stars_.size() >= 8) stars_.clear();
    }
    if (!movie_) status(app::ShowLine::Main, " STEP=" + std::to_string(l_) + "  Time=" + model::number_text(time));
  }
  return true;
}

void FrdRead::movie_frame() {
  frame_due_ = false;
  p_.iter_index = std::clamp(l_ - 1, 0, static_cast<int>(p_.iter_items.size()));
  if (l_ >= 1 && static_cast<std::size_t>(l_ - 1) < p_.iter_items.size()) p_.iter_text = p_.iter_items[static_cast<std::size_t>(l_ - 1)];
  p_.iter_before = l_;
  m_.resort_faces = true;
  if (p_.redraw_deformed) p_.redraw_deformed(s_);
  else s_.ui.request_redraw();
}

bool FrdRead::data_block(Kind kind, int comps) {
  const int num_max = m_.caps.node_num_max;
  // Records of nodes outside the node block do not count.
  for (int j = 0; j < m_.node_count; ++j) {
    if (!next()) return cut();
    if (line_.size() <= 10) return true;
    int num = 0;
    if (!int_at(line_, 13, num)) return unreadable();
    if (num >= num_max || num < 1) {
      say("Exceed Node Number Limitation " + std::to_string(num_max) + "  Node_Number=" + std::to_string(num));
      return false;
    }
    const int r = m_.node_index[static_cast<std::size_t>(num)];
    if (r < 1 || r > m_.node_count) {
      // Values of a node the model has no row for: skipped, said once.
      if (!outside_said_)
        say("Node " + std::to_string(num) + " of " + file_ + " line " + std::to_string(k_) +
            " is not in the node block: the values of nodes outside it are skipped.");
      outside_said_ = true;
      --j;
      continue;
    }
    const auto R = static_cast<std::size_t>(r);
    if (text_at(line_, 23, "Na") || text_at(line_, 35, "Na") || text_at(line_, 47, "Na")) {
      m_.node_vec[R][1] = m_.node_vec[R][2] = m_.node_vec[R][3] = 0;
      continue;
    }
    double v = 0;
    switch (kind) {
      case Kind::Disp:
        for (int c = 1; c <= comps - 1; ++c) {
          if (!real_at(line_, static_cast<std::size_t>(12 * c + 2), v)) return unreadable();
          m_.node_vec[R][static_cast<std::size_t>(c)] = v;
        }
        break;
      case Kind::Stress:
        for (int c = 1; c <= comps; ++c) {
          if (!real_at(line_, static_cast<std::size_t>(12 * c + 2), v)) return unreadable();
          m_.res_layer.at(R, c, 1) = v;
        }
        break;
      case Kind::Temp:
        if (!real_at(line_, 14, v)) return unreadable();
        m_.node_vec[R][4] = v;
        break;
      case Kind::None: break;
    }
  }
  return true;
}

// Both faces of a mid-surface quadrilateral on its mid-surface; a solid's
// rows copied to both layers.
void FrdRead::face_layers() {
  const int ec = m_.elem_count;
  auto xyz_of = [&](int num) -> model::TNodeRow* {
    if (num < 1 || static_cast<std::size_t>(num) >= m_.node_index.size()) return nullptr;
    const int r = m_.node_index[static_cast<std::size_t>(num)];
    return r >= 1 && r <= m_.node_count ? &m_.node_xyz[static_cast<std::size_t>(r)] : nullptr;
  };
  for (int e = 1; e <= ec; ++e) {
    const auto E = static_cast<std::size_t>(e), bot = static_cast<std::size_t>(ec + e), top = static_cast<std::size_t>(2 * ec + e);
    const auto& row = m_.elem_node[E];
    if (row[7] >= 1 && row[8] >= 1) {
      for (std::size_t q = 1; q <= 8; ++q) m_.elem_node[bot][q] = m_.elem_node[top][q] = row[q];
      continue;
    }
    for (std::size_t q = 1; q <= 4; ++q) {
      const model::TNodeRow* mid = xyz_of(row[q]);
      if (mid == nullptr) continue;
      for (const std::size_t layer : {bot, top})
        if (model::TNodeRow* face = xyz_of(m_.elem_node[layer][q]))
          for (std::size_t c = 1; c <= 3; ++c) (*face)[c] = (*mid)[c];
    }
  }
  p_.layer_red = true;
  p_.layer_result = 1;
}

void FrdRead::no_steps() {
  for (int r = 1; r <= m_.node_count; ++r)
    for (std::size_t c = 1; c <= 4; ++c) m_.node_vec[static_cast<std::size_t>(r)][c] = 0;
  clear_stress_rows();
  p_.iter_items.clear();
  p_.iter_index = -1;
  p_.iter_text.clear();
  p_.iter_entries = 0;
  p_.iter_before = 0;
  if (p_.data_iter.empty()) p_.data_iter.resize(1, 0), p_.step_offset.resize(1, 0);
  p_.data_iter[0] = 0;
  KV_GCC12_FALSE_RESTRICT(p_.e_ends = "0";)
  p_.dstep[3] = 0;
  p_.dstep[4] = k_;
}

void FrdRead::clear_missing_kinds() {
  if (l_ < 1) return;
  const auto rows = static_cast<std::size_t>(m_.node_count);
  if (!step_disp_)
    for (std::size_t r = 1; r <= rows; ++r) m_.node_vec[r][1] = m_.node_vec[r][2] = m_.node_vec[r][3] = 0;
  // A step without temperatures in a file that has them shows none; the
  // temperatures of a thermal run read before a file without any stay.
  if (!step_temp_ && (seen_temp_ || (target_ != -1 && s_.part<FrdFileKinds>().temperatures)))
    for (std::size_t r = 1; r <= rows; ++r) m_.node_vec[r][4] = 0;
  if (!step_stress_ && m_.res_layer.layers() >= 2)
    for (std::size_t r = 1; r <= std::min(rows, m_.res_layer.rows() - 1); ++r)
      for (int c = 1; c <= 6; ++c) m_.res_layer.at(r, c, 1) = 0;
}

void FrdRead::finish(bool first_read) {
  if (shells_ && first_read && elements_read_ && !capacity_fault_) face_layers();
  if (not_read_ || (first_read && (!elements_read_ || l_ < 1) && fault_ != FrdFault::None)) {
    // The elements are not the deck's, or were never read: no step is offered.
    no_steps();
    s_.ui.progress(0, 0, "");
    return;
  }
  if (!cut_ && !movie_) clear_missing_kinds();
  if (!first_read && l_ >= 2) p_.panel5_raised = false;
  if (first_read) {
    s_.part<FrdFileKinds>().temperatures = seen_temp_;
    if (seen_temp_ && !seen_disp_ && !seen_stress_) s_.solver_pick.solver_code[10] = model::code_of(model::ResultKind::CalculixHeat);
    if (cut_) complete_ = --l_;  // the step the file ends in is not offered
    if (cut_ && complete_ < 1) {
      // Cut inside its first step: no step to offer, and none of its values
      // stay to pass for those of nodes it never reached.
      no_steps();
      s_.ui.pump();
      s_.ui.progress(0, 0, "");
      return;
    }
    l_ = std::max(l_, 1);
    p_.iter_items.clear();
    for (int j = 1; j <= l_; ++j) {
      std::string item = std::to_string(j);
      if (l_ > 1) {
        item = model::Num_keta(j, l_ >= 1000 ? 4 : 3) + "_";
        if (static_cast<std::size_t>(j) < m_.work_single.size()) item += Sishago(m_.work_single[static_cast<std::size_t>(j)], 2);
      }
      p_.iter_items.push_back(item);
    }
    p_.iter_index = l_ - 1;
    p_.iter_text = p_.iter_items.back();
    p_.iter_entries = l_;
    p_.iter_before = l_;
    if (p_.data_iter.empty()) p_.data_iter.resize(1, 0), p_.step_offset.resize(1, 0);
    p_.data_iter[0] = 0;
    KV_GCC12_FALSE_RESTRICT(p_.e_star = "1";)
    p_.e_ends = std::to_string(l_);
    p_.dstep[3] = l_;
    p_.dstep[4] = k_;
    p_.e_step = l_ >= 500 ? "50" : l_ >= 199 ? "20" : l_ >= 99 ? "10" : l_ >= 49 ? "5" : l_ >= 9 ? "2" : "1";
    if (shells_ || zmax_ - zmin_ < 1e-8) s_.contour.side_shown = false;
  }
  s_.ui.pump();
  s_.ui.progress(0, 0, "");
}

void FrdRead::run() {
  const auto native = result_native(s_, file_);
  s_.ui.progress(1, kBarMax, "");
  if (!native || !rd_.open(*native)) {
    s_.ui.progress(0, 0, "");
    return;
  }
  const bool first_read = target_ == -1;
  // UTF-16 text or lines ended by CR alone hold no record the reader finds:
  // refused with how to save it, rather than read as an empty model.
  if (first_read && import::refuse_unreadable_text(s_, file_)) {
    failed(FrdFault::Unreadable);
    m_.node_count = 0;
    no_steps();
    s_.ui.progress(0, 0, "");
    return;
  }
  if (first_read) {
    s_.part<FrdFileKinds>().temperatures = false;
    m_.node_count = 0;
    p_.data_iter.assign(1, 0);
    p_.step_offset.assign(1, 0);
    p_.layer_red = false;
    p_.layer_result = 0;
    bool go = true;
    while (go && next()) {
      if (k_ == 7) go = node_and_element_blocks();
      if (go && line_.size() > 20 && model::define_step_cal(line_) >= 1) {
        while ((go = next()) && !text_at(line_, 6, "CL")) {
        }
        if (go) go = result_header();
      }
    }
    if (at_end_ && !closed_ && !cut_ && fault_ == FrdFault::None && !not_read_) unclosed();
  } else {
    movie_ = p_.movie_down;
    movie_start_ = target_;
    end_step_ = target_;
    if (movie_) {
      end_step_ = p_.dstep[1];
      increment_ = std::max(1, p_.dstep[2]);
    }
    if (s_.model.post_panel_shown && p_.tuika > 129) p_.teisi_shown = true;
    l_ = target_ - 1;
    bool go = seek_step(target_) && result_header();
    while (go && next())
      if (line_.size() > 20 && model::define_step_cal(line_) >= 1) {
        while ((go = next()) && !text_at(line_, 6, "CL")) {
        }
        if (go) go = result_header();
      }
    if (frame_due_) movie_frame();
  }
  finish(first_read);
}

}  // namespace

FrdFault Read_Result_CalculiX_frd(Session& s, int iter_target, const app::ReadShow& show) {
  if (iter_target == 0 || iter_target < -1) return FrdFault::None;
  FrdRead r(s, iter_target, show);
  r.run();
  // The arrays hold the part of the cut step that was read: the last whole
  // step is read into them again. The cut's error stopped the run, which
  // must not stop this re-read (the stop stays for the run); a re-read
  // that does not reach the step's end leaves no step and no value.
  if (iter_target == -1 && r.was_cut() && r.complete_steps() >= 1) {
    const bool stopped = std::exchange(s.app.stop_flag, false);
    FrdRead again(s, r.complete_steps(), show);
    again.run();
    if (!again.step_read_whole()) again.offer_none();
    s.app.stop_flag = s.app.stop_flag || stopped;
  }
  return r.fault();
}

}  // namespace kv::results
