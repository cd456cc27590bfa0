/*
 * Reads a Marc post file line by line into the model tables and the post panel. Header lines
 * switch a mode, and the lines after them go to the reader for that mode; the element-nodal block
 * is instead consumed whole from its header on. A whole-file read fills nodes and elements and can
 * note where increments begin. A step read depends on that earlier read, as it reuses the model,
 * the header values and the noted offsets. Both end in finish(), also after a fault that was
 * caught.
 */
#include "formats/marc/marc_t19.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "import/reader_state.h"
#include "model/coords.h"
#include "model/result_kinds.h"
#include "platform/english_words.h"
#include "results/listing_lines.h"
#include "results/post_panel.h"
#include "script/dispatch_state.h"
#include "script/solver_pick.h"
#include "session/session.h"
#include "results/result_steps.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

using Stop = ListingStop;

// Increments the step table has room for.
constexpr int kMaxStepsMarcT19 = 9000;
// Components a result row holds.
constexpr int kMaxComponents = 16;

enum class ModeMarcT19 { None, Head, Displacement, Connectivity, Coordinates };

bool digit19(char c) { return c >= '1' && c <= '9'; }

// The smallest position (scanning down from the second-last character) of a
// digit 1..9 followed by one of the followers, and how many such positions
// there are; both 0 when none.
int field_width(string_view l, int from, string_view followers, int& count) {
  count = 0;
  int w = 0;
  // With right-justified fields the smallest match is the end of the first field, which is also
  // the width. "    1    2 " matches at 10 and 5, giving width 5 and count 2.
  for (int k = std::min<int>(from, static_cast<int>(l.size()) - 1); k >= 1; --k) {
    const char c = l[static_cast<size_t>(k - 1)], after = l[static_cast<size_t>(k)];
    if (digit19(c) && followers.find(after) != string_view::npos) {
      ++count;
      w = k;
    }
  }
  return w;
}

struct MarcRead : ListingWalk {
  model::ModelStore& m;
  PostPanel& p;
  const int target;
  const std::string path;
  ModeMarcT19 mode = ModeMarcT19::None;
  int disp_steps = 0, en_steps = 0;
  int disp_row = 0;
  int conn_width = 0, coord_width = 0, node_width = 0;
  int head_fields = 0, head_next = 1;
  bool second_conn_line = false;
  std::string suffix;

  MarcRead(Session& session, int iter_target, const app::ReadShow& shown)
      : ListingWalk(session, 1000, 10000, 0), m(session.model), p(session.post), target(iter_target), path(session.readers.result_file),
        show(shown) {}
  const app::ReadShow& show;

  static size_t z(int r) { return static_cast<size_t>(r); }
  const std::array<int, 11>& order() const { return s.dispatch.copy.ecopy_order; }

  // Fields and columns count from 1: field 2 of width 5 is columns 6 to 10.
  int field(int k, int w) const { return int_field(l, (k - 1) * w + 1, k * w); }
  double real(int k, int w, int from) const { return real_field(l, from + (k - 1) * w, from + k * w - 1); }

  // One bound serves both res_val and node_vec, so it is the smallest of the capacity and the two
  // table sizes.
  int data_rows() const { return std::min<int>(m.caps.data_capacity, static_cast<int>(std::min(m.res_val.size(), m.node_vec.size()))); }

  void data_limit(int step, bool displacement) {
    const std::string dc = std::to_string(m.caps.data_capacity);
    if (s.app.eng_mode)
      notice((displacement ? " exceed Limitation of Number of Datas" : "Exceed Limitation of Number of Datas") + dc + suffix);
    notice(platform::worded(s.app.eng_mode,
                            "許容データ数を%1超えています　データ数上限変更か、結果規模縮小が必要です　ステップ=%2 節点数=%3%4",
                            {dc, std::to_string(step), std::to_string(m.node_count), suffix}));
  }

  // A header that opens an increment: true when a step read ends here.
  bool increment_header(int counter, int other) {
    // In a step read the counters start at target - 1, so the increment's own header brings one to
    // target, and the next increment's header to target + 1.
    if (target >= 1 && counter == target + 1) return true;
    // An increment begins at whichever block comes first. With displacements first, the counters
    // stand at 1 against 0 and the place is noted; the element-nodal header then finds 1 against 1
    // and leaves it alone.
    if (target == -1 && counter > other && counter <= kMaxStepsMarcT19) {
      if (p.data_iter.size() <= z(counter)) p.data_iter.resize(z(counter) + 1, 0), p.step_offset.resize(z(counter) + 1, 0);
      p.data_iter[z(counter)] = static_cast<int>(in.number());
      p.step_offset[z(counter)] = in.line_offset();
    }
    return false;
  }

  void head_line() {
    // Width and field count come from the first line of the block and hold for those after it. In
    // a step read with the width already set, head_fields is still 0, so the values kept from the
    // whole-file read are not overwritten.
    if (p.marc_head[0] == 0) {
      p.marc_head[0] = field_width(l, static_cast<int>(l.size()) - 1, " ,", head_fields);
      if (p.marc_head[0] == 0) return;
    }
    for (int k = 1; k <= head_fields; ++k) {
      const int v = field(k, p.marc_head[0]);
      if (z(head_next) < p.marc_head.size()) p.marc_head[z(head_next++)] = v;
    }
  }

  void displacement_line() {
    auto put = [&](int first) {
      if (disp_row + 1 >= data_rows()) data_limit(disp_steps, true);
      // Values are stored in the order of the lines, not by node number, so the block has to list
      // nodes in the order of the model's rows.
      auto& v = m.node_vec[z(++disp_row)];
      for (int c = 0; c < 3; ++c) v[z(c + 1)] = real(first + c, 13, 1);
    };
    put(1);
    // Three fields of 13 columns make 39, so a line of 78 columns can hold two nodes. Blank
    // columns 77 and 78 mean the second is absent.
    if (l.size() == 78 && !blank_cols(l, 77, 78)) put(4);
  }

  // The whole element-nodal block from its header line on.
  void element_nodal_block() {
    const int n = p.marc_head[1], e = p.marc_head[3], per = p.marc_head[5], w = p.marc_head[0];
    if (n > kMaxComponents)
      notice(s.app.eng_mode ? "Exceed Limitation of Number of Components " + std::to_string(kMaxComponents)
                            : "成分数が上限 " + std::to_string(kMaxComponents) + " を超えています");
    const int rows = data_rows();
    if (m.node_count >= rows) data_limit(en_steps, false);
    for (int r = 1; r <= m.node_count; ++r) {
      // sort_tmp_index serves here as the number of values summed into each row.
      m.sort_tmp_index[z(r)] = 0;
      for (int c = 1; c <= n; ++c) m.res_val[z(r)][z(c)] = 0;
    }
    for (int el = 1; el <= e; ++el)
      for (int k = 1; k <= per; ++k) {
        // The line is read even when its node has no row, since skipping it would shift the values
        // after it.
        need_next();
        // Values 3 and 4, and 7 and 8, come the other way round from the slots of elem_node, so
        // the third value belongs to slot 4. Positions above 8 keep their number, and those above
        // 10 are read but dropped.
        const int slot = k <= 8 ? order()[z(k)] : k;
        const int R = el <= m.elem_count && slot <= 10 ? node_row_of(m, m.elem_node[z(el)][z(slot)]) : 0;
        if (R >= rows) data_limit(en_steps, false);
        auto* v = R >= 1 ? &m.res_val[z(R)] : nullptr;
        if (v) ++m.sort_tmp_index[z(R)];
        if (n == 1) {
          const double x = field_real(1, w);
          if (v) (*v)[1] += x;
        } else if (n == 8) {
          double x[9] = {};
          for (int c = 1; c <= 6; ++c) x[c] = field_real(c, w);
          need_next();
          x[7] = field_real(1, w), x[8] = field_real(2, w);
          if (v)
            for (int c = 1; c <= 8; ++c) (*v)[z(c)] += x[c];
        }
      }
    for (int r = 1; r <= m.node_count; ++r) {
      const int count = m.sort_tmp_index[z(r)];
      // Rows that no element reached keep 0, and a division by 0 is avoided.
      if (count < 1) continue;
      for (int c = 1; c <= n; ++c) m.res_val[z(r)][z(c)] /= count;
    }
  }
  double field_real(int k, int w) const { return real_field(l, (k - 1) * w + 1, k * w); }

  void node_message() {
    show.put(app::ShowLine::Main, " 節点データ　読み込み中　　節点数＝" + std::to_string(m.node_count));
  }

  void connectivity_line() {
    if (conn_width == 0) {
      int count = 0;
      conn_width = field_width(l, static_cast<int>(l.size()) - 1, " ,", count);
      if (conn_width == 0) return;
      node_message();
    }
    const int fields = static_cast<int>(l.size()) / conn_width;
    if (!second_conn_line) {
      if (m.elem_count + 1 >= m.caps.ne_capacity)
        notice(s.app.eng_mode ? "Number of Elements Exceed Limitation." : "要素数が  　上限オーバーです");
      const int e = ++m.elem_count;
      m.elem_node[z(e)] = {};
      m.elem_attr[z(e)] = {0, 1, 0, field(2, conn_width), field(1, conn_width)};
      for (int k = 4; k <= fields && k - 3 <= 10; ++k) m.elem_node[z(e)][z(k - 3)] = field(k, conn_width);
      // The next line in this mode is taken as the rest of this element whatever it holds, so
      // elements have to come in pairs of lines.
      second_conn_line = true;
      return;
    }
    const int e = m.elem_count;
    auto& row = m.elem_node[z(e)];
    // The second line goes on at the first slot that is still 0; nodes past slot 10 are dropped.
    int slot = 1;
    while (slot <= 10 && row[z(slot)] != 0) ++slot;
    for (int k = 1; k <= fields && slot <= 10; ++k) row[z(slot++)] = field(k, conn_width);
    second_conn_line = false;
    switch (m.elem_attr[z(e)][3]) {
      case 127: case 130: case 133: case 134: case 135: case 164: m.elem_attr[z(e)][1] = -std::abs(m.elem_attr[z(e)][1]); break;
      default: break;
    }
  }

  void coordinate_line() {
    if (node_width == 0) {
      int count = 0;
      // A negative coordinate may touch the number, as in "    1-2.5", so the minus sign counts as
      // a follower too.
      node_width = field_width(l, 20, " -", count);
      if (node_width == 0) return;
      // The three coordinates share what remains: 65 columns less 5 for the number leave 20 for
      // each.
      coord_width = (static_cast<int>(l.size()) - node_width) / 3;
      node_message();
    }
    const bool en = s.app.eng_mode;
    if (m.node_count >= m.caps.ne_capacity)
      notice(en ? " exceed Limitation of Number od then Nodes" + std::to_string(m.caps.ne_capacity)
                : "許容節点数を超えています　上限=" + std::to_string(m.caps.ne_capacity) +
                      "　上限変更か、モデル規模縮小が必要です　 節点数=" + std::to_string(m.node_count));
    const int r = ++m.node_count;
    const int number = int_field(l, 1, node_width);
    if (number >= m.caps.node_num_max || number < 1)
      notice(en ? " exceed Limitation of Node Number " + std::to_string(m.caps.node_num_max)
                : "許容節点番号を超えています　上限=" + std::to_string(m.caps.node_num_max) +
                      "　上限変更か、モデル規模縮小が必要です　 節点数=" + std::to_string(m.node_count));
    m.node_num[z(r)] = number;
    auto& xyz = m.node_xyz[z(r)];
    for (int k = 1; k <= 3; ++k) xyz[z(k)] = real(k, coord_width, node_width + 1);
  }

  // One line of the file; false when a step read has reached the next increment.
  bool line() {
    if (cols_are(l, 1, "=end=")) mode = ModeMarcT19::None;
    // Headers are tested before the mode is used, so a new block ends the previous one without a
    // closing line.
    if (cols_are(l, 6, "50200")) {
      mode = ModeMarcT19::Head;
      head_next = 1;
      return true;
    }
    if (cols_are(l, 1, "Displacement")) {
      mode = ModeMarcT19::Displacement;
      ++disp_steps;
      // Tested before the row counter is reset or more lines are read, so a step read keeps the
      // displacements of its own increment.
      if (increment_header(disp_steps, en_steps)) return false;
      disp_row = 0;
      for (int k = 0; k < 2; ++k) need_next();
      return true;
    }
    if (cols_are(l, 6, "52300")) {
      mode = ModeMarcT19::None;
      show.put(app::ShowLine::Main, " 応力データ　読み込み中");
      // element_nodal_block finds rows by node number, so the index has to match the nodes read so
      // far.
      model::rebuild_node_index(m);
      ++en_steps;
      if (increment_header(en_steps, disp_steps)) return false;
      element_nodal_block();
      return true;
    }
    if (cols_are(l, 13, "Element Connect")) {
      mode = ModeMarcT19::Connectivity;
      second_conn_line = false;
      return true;
    }
    if (cols_are(l, 13, "Nodal Coordinat")) {
      mode = ModeMarcT19::Coordinates;
      return true;
    }
    switch (mode) {
      case ModeMarcT19::Head: head_line(); break;
      case ModeMarcT19::Displacement: displacement_line(); break;
      case ModeMarcT19::Connectivity: connectivity_line(); break;
      case ModeMarcT19::Coordinates: coordinate_line(); break;
      case ModeMarcT19::None: break;
    }
    return true;
  }

  void finish() {
    s.ui.progress(0, 0, "");
    show.busy(false);
    s.solver_pick.solver_code[10] = model::code_of(model::ResultKind::Marc);
    p.layer_result = 0;
    if (target != -1) return;
    // An increment may lack one of the two blocks, hence the larger count.
    const int n = std::max(disp_steps, en_steps);
    p.iter_items.clear();
    for (int j = 1; j <= n; ++j) p.iter_items.push_back(std::to_string(j));
    p.iter_entries = static_cast<int>(p.iter_items.size());
    p.iter_text = std::to_string(n);
    // This index counts from 0 and is -1 when no increment was found.
    p.iter_index = n - 1;
    p.iter_before = n;
    if (p.data_iter.empty()) p.data_iter.resize(1, 0), p.step_offset.resize(1, 0);
    p.data_iter[0] = 0;
  }

  app::ReadFault read() {
    app::ReadFault fault = app::ReadFault::None;
    show.busy(true);
    s.ui.progress(1, 10000, "");
    auto& co = s.dispatch.copy.ecopy_order;
    const int kOrder[] = {1, 2, 4, 3, 5, 6, 8, 7};
    for (int k = 1; k <= 8; ++k) co[z(k)] = kOrder[k - 1];
    try {
      if (target >= 1) {
        // A step whose place was not noted is not searched for: no line is read, and the tables
        // stay as they are.
        const bool recorded = z(target) < p.data_iter.size() && z(target) < p.step_offset.size() && p.data_iter[z(target)] >= 1;
        disp_steps = en_steps = target - 1;
        if (recorded && in.open(s, path) && in.seek(p.step_offset[z(target)], p.data_iter[z(target)]))
          while (next() && line()) {
          }
      } else {
        m.node_count = m.elem_count = 0;
        p.marc_head.fill(0);
        suffix = "　または、データを一つずつ読込む設定で、対応可能です";
        if (target == -1) p.data_iter.assign(1, 0), p.step_offset.assign(1, 0);
        // Later increments overwrite earlier ones, so the result tables end up with the values
        // read last.
        if (in.open(s, path))
          while (next() && line()) {
          }
      }
    } catch (const BadField& bad) {
      report_bad_field(s, path, in.number(), bad.text);
      fault = app::ReadFault::BadNumber;
    } catch (const Stop& stop) {
      fault = stop.fault;
    }
    finish();
    return fault;
  }
};

}  // namespace

app::ReadFault Read_Result_Marc(Session& s, int iter_target, const app::ReadShow& show) {
  if (iter_target < -1) return app::ReadFault::None;
  return MarcRead(s, iter_target, show).read();
}

bool read_marc_result(Session& s) {
  Read_Result_Marc(s, -1, app::status_show(s.status));
  // finish() stored the number of increments in iter_before; at 0 there is nothing to select.
  if (s.post.iter_before >= 1) data_set_Iter_Marc(s, s.post.iter_before);
  return true;
}

}  // namespace kv::results
