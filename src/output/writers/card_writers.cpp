#include "output/writers/card_writers.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "model/sort.h"
#include "output/deck_files.h"
#include "output/template_expand.h"
#include "platform/clock.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "script/tokenizer.h"
#include "shell/session.h"

namespace kv::output {
namespace {

bool has_marker(std::string_view t) { return t.find(script::kPlusMarker) != std::string_view::npos; }

// The group's templates and whether a template needs the full expansion;
// the probe context must be set. Leaves plus_escaped as the probes say.
struct Group {
  std::array<std::string, kNodeCards + 1> templ;
  std::array<CompiledCard, kNodeCards + 1> fast;
  int lines = 0;
  bool arithmetic = false;
};

Group probe_group(Session& s, int max_lines, bool nodes) {
  OutputPlan& o = s.output;
  Group g;
  s.script.use_p = false;
  const auto& row = o.card_line_set[static_cast<std::size_t>(o.card_count)];
  for (int j = 1; j <= max_lines; ++j) {
    if (!row[static_cast<std::size_t>(j)]) continue;
    const std::size_t slot = static_cast<std::size_t>(o.tpl_count + j);
    g.templ[static_cast<std::size_t>(j)] = slot < o.card_tpl.size() ? o.card_tpl[slot] : std::string();
    const std::string& t = g.templ[static_cast<std::size_t>(j)];
    const std::string fast = nodes ? buf_to_bufn(s, t) : buf_to_bufe(s, t);
    const std::string full = buf_to_buf(s, -1, t);
    if (fast != full) g.arithmetic = true;
    if (has_marker(fast) || has_marker(full)) s.script.use_p = true;
    g.lines = j;
  }
  for (int j = 1; j <= g.lines; ++j)
    g.fast[static_cast<std::size_t>(j)] = compile_card(g.templ[static_cast<std::size_t>(j)], nodes, s.script.use_p);
  return g;
}

// Writes card lines 1..lines of the current member.
void write_member(Session& s, DeckFiles& deck, const Group& g, bool last_marc, std::string& line, AxisMemo* memo) {
  for (int j = 1; j <= g.lines; ++j) {
    const auto J = static_cast<std::size_t>(j);
    if (g.arithmetic) {
      line = buf_to_buf(s, -1, g.templ[J]);
    } else {
      line.clear();
      render_card(s, g.fast[J], line, memo);
    }
    if (last_marc) line = c_jyokyo(s, line);
    deck.line_from(line);
  }
}

}  // namespace

std::string c_jyokyo(Session& s, std::string_view line) {
  if (!line.empty() && (line.back() == 'c' || line.back() == 'C')) {
    const std::size_t blank = line.substr(0, line.size() - 1).rfind(' ');
    return blank == std::string_view::npos ? std::string() : std::string(line.substr(0, blank + 1));
  }
  script::Write_Message(s, 0, "Error last character must be c.", "最後は　Cで終わる必要があります.");
  return std::string(line);
}

void set_node_context(Session& s, int r, double scale) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const auto R = static_cast<std::size_t>(r);
  o.card_node_num = m.node_num[R];
  const auto& v = m.node_vec[R];
  o.card_node_temp = v[4];
  auto& w = m.xyz_work;
  for (std::size_t k = 1; k <= 3; ++k) {
    w[k] = m.node_xyz[R][k] / scale;
    w[k + 6] = v[k];
    w[k + 9] = w[k] + w[k + 6];  // the displaced position
  }
}

void set_elem_context(Session& s, int e) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const auto E = static_cast<std::size_t>(e);
  const auto& a = m.elem_attr[E];
  const auto& n = m.elem_node[E];
  o.card_elem = a[4];
  o.card_elem_row = e;
  o.card_elem_real = std::abs(a[1]);
  o.card_elem_mat = std::abs(a[2]);
  o.card_elem_type = std::abs(a[3]);
  for (std::size_t k = 1; k <= 8; ++k) o.card_elem_nodes[k] = n[k];
  o.card_elem_node_count = (a[0] == 4 && n[3] == n[4]) ? 3 : a[0];
}

void Save_Node_Card(Session& s, DeckFiles& deck, bool marc) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const auto col = static_cast<std::size_t>(o.out_count);
  const double scale = s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0;

  int probe = 1;
  for (int r = m.node_count; r >= 1; --r)
    if (m.out_elem_sel.get(static_cast<std::size_t>(r), col)) {
      probe = r;
      break;
    }
  set_node_context(s, probe, 1.0);
  const Group g = probe_group(s, kNodeCards, true);

  // Members in ascending node number.
  int count = 0;
  for (int r = 1; r <= m.node_count; ++r) {
    if (!m.out_elem_sel.get(static_cast<std::size_t>(r), col)) continue;
    ++count;
    m.sort_key[static_cast<std::size_t>(count)] = m.node_num[static_cast<std::size_t>(r)];
    m.sort_index[static_cast<std::size_t>(count)] = r;
  }
  bool sorted = true;
  for (int k = 2; k <= count && sorted; ++k)
    sorted = m.sort_key[static_cast<std::size_t>(k - 1)] <= m.sort_key[static_cast<std::size_t>(k)];
  if (!sorted) model::MergeSort_Perfect(m, 1, count);

  const std::string n_s = std::to_string(g.lines), m_s = std::to_string(count);
  if (g.arithmetic)
    o.status_text = eng ? " Save Node Geometry Data Num_of_cards=" + n_s + "  Num_of_Output_Nodes=" + m_s
                        : " カ-ド出力による節点デ-タ保存　【数値演算あり】   カード数=" + n_s + "  出力節点数=" + m_s;
  else
    o.status_text = eng ? " Save Node Geometry Data　Num_of_cards=" + n_s + "  Num_of_Output_Nodes=" + m_s
                        : " カード出力による節点データ保存　　【数値演算なし】   カード数=" + n_s + "  出力節点数=" + m_s;

  platform::PumpThrottle pump;
  std::string line;
  line.reserve(256);
  AxisMemo memo;  // the digit settings stay while the group is written
  for (int k = 1; k <= count; ++k) {
    if ((k & 1023) == 1 && (k == 1 || pump.due())) {
      s.ui.pump();
      s.ui.progress(k, count, o.status_text);
    }
    if (s.app.stop_flag || deck.failed()) return;  // the group is not finished
    set_node_context(s, m.sort_index[static_cast<std::size_t>(k)], scale);
    write_member(s, deck, g, marc && k == count, line, &memo);
  }
  o.status_text += eng ? "   Num_of_Output_Nodes=" + m_s : " 出力節点数=" + m_s;
  o.tpl_count += g.lines;
}

void Save_Elem_card(Session& s, DeckFiles& deck, bool marc) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const auto col = static_cast<std::size_t>(o.out_count);

  int probe = 0, members = 0;
  for (int e = 1; e <= m.elem_count; ++e)
    if (m.out_elem_sel.get(static_cast<std::size_t>(e), col)) {
      if (probe == 0) probe = e;
      ++members;
    }
  if (probe >= 1) {
    // The probe keeps the node slots the context had.
    const auto nodes = o.card_elem_nodes;
    set_elem_context(s, probe);
    o.card_elem_nodes = nodes;
  }
  const Group g = probe_group(s, kElemCards, false);

  const std::string n_s = std::to_string(g.lines);
  o.status_text = eng ? " Save Elements Data.   Num_of_cards=" + n_s
                      : (g.arithmetic ? " カード出力による要素データ保存　　【数値演算あり】    カード数=" + n_s
                                      : " カード出力による要素データ保存　　【数値演算なし】   カード数=" + n_s);
  platform::PumpThrottle pump;
  std::string line;
  line.reserve(256);
  int written = 0;
  for (int e = 1; e <= m.elem_count; ++e) {
    if ((e & 1023) == 1 && (e == 1 || pump.due())) {
      s.ui.pump();
      s.ui.progress(e, m.elem_count, o.status_text);
    }
    if (s.app.stop_flag || deck.failed()) return;
    if (!m.out_elem_sel.get(static_cast<std::size_t>(e), col)) continue;
    ++written;
    set_elem_context(s, e);
    write_member(s, deck, g, marc && written == members, line, nullptr);
  }
  o.status_text += eng ? "   Num_of_Output_Elements=" + std::to_string(written) : " 出力要素数=" + std::to_string(written);
  o.tpl_count += g.lines;
}

}  // namespace kv::output
