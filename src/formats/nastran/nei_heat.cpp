/*
 * Walks a printed heat-transfer listing line by line and fills the model store with nodes,
 * elements, property materials and node temperatures. Headings switch the section flags, and
 * examine() hands each line to the reader of the open section. The tables must come in the order
 * grid, elements, properties, temperatures, since each one opens only after the earlier ones or
 * uses their rows. When the element table closes, unused nodes are squeezed out, so temperatures
 * meet the final node rows. Limits, cut files and bad fields leave the walk as exceptions, and
 * read() turns them into a fault after closing up.
 */
#include "formats/nastran/nei_heat.h"

#include <string>

#include "common/deck_header_hook.h"
#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "import/reader_state.h"
#include "model/attr_ranges.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "results/listing_lines.h"
#include "script/title_line.h"
#include "session/session.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

using Stop = ListingStop;

struct HeatRead : ListingWalk {
  model::ModelStore& m;
  const std::string path;
  // Open-table switches, cleared again by the heading or line that ends each table. The latches
  // below (title_read, grid_done, prop_seen, prop_rows) are not reset during a read.
  bool grid = false, elem = false, prop = false, temp = false;
  bool title_read = false, grid_done = false, prop_seen = false, prop_rows = false;
  int grid_rows = 0;

  HeatRead(Session& session, const app::ReadShow& shown)
      : ListingWalk(session, 3000, 200000, 1), m(session.model), path(session.readers.result_file), show(shown) {}
  const app::ReadShow& show;

  size_t row(int r) const { return static_cast<size_t>(r); }

  void title_line() {
    s.heat.boiler.para[289] = 0;
    // Set before parsing, so the title is tried once even if a field fails. The title text kept
    // below drops the first and last characters of the line and gains a leading blank.
    title_read = true;
    std::string bad;
    if (script::Read_title(s, l, &bad) == script::TitleRead::BadField) throw BadField{bad};
    KV_GCC12_FALSE_RESTRICT(s.script.title_line = " " + std::string(cols(l, 2, static_cast<int>(l.size()) - 1));)
  }

  // Up to 1000 lines of the property table; true when its end was met.
  bool property_table() {
    // Pulls its own lines with next(), so rows of this table do not pass through examine(). After
    // 1000 lines without the end heading, prop stays set and the last line read goes on through
    // examine().
    auto& props = s.part<app::StressProperties>();
    int n = 0;
    for (int k = 0; k < 1000; ++k) {
      if (!next()) throw Stop{app::ReadFault::Cut};
      if (cols_are(l, 39, "I S O T R O P I")) {
        prop = false;
        return true;
      }
      // A row holds the property and material fields at least.
      if (l.size() < 22 || !digit_at(l, 9) || !digit_at(l, 22) || !blank_cols(l, 11, 13)) continue;
      prop_rows = true;
      ++n;
      const int p = int_field(l, 5, 9), mat = int_field(l, 19, 22);
      // Indexed by property number, unlike the lists below, which go by running row n. Property 3
      // on material 7 gives face_tab[3][0] = 7, and read() later copies 7 to the elements of
      // property 3.
      if (p >= 1 && row(p) < m.face_tab.size()) m.face_tab[row(p)][0] = mat;
      if (l.size() > 117 && !cols_are(l, 91, "NEi") && !cols_are(l, 92, "NEi") && !blank_cols(l, 71, 73))
        m.work_single[row(n)] = static_cast<float>(real_field(l, 71, 79));
      // The upper half of work_single, from 1001 on, pairs with the thickness at n: property 12 in
      // the third row goes to entry 1003.
      if (l.size() > 37 && cols_are(l, 32, "ELEMENT")) m.work_single[row(1000 + n)] = static_cast<float>(p);
      // The same rows as the property list of the thermal-stress deck.
      props.rows[row(n)] = {p, mat};
      props.thickness[row(n)] = m.work_single[row(n)];
      props.thickness[row(1000 + n)] = m.work_single[row(1000 + n)];
      props.count = n;
    }
    return false;
  }

  void grid_row() {
    ++grid_rows;
    if (grid_rows % 300 == 1) s.ui.progress(grid_rows % 200000, 200000, "");
    if (digit_or_nothing(l, 9)) {
      const int n = int_field(l, 1, 9);
      // Both limits are tested before the stop, so both messages can appear. With ne_capacity
      // 1000, a node is accepted while node_count is at most 998, making row 999 the last.
      const bool number_ok = n < m.caps.node_num_max, count_ok = m.node_count < m.caps.ne_capacity - 1;
      if (!number_ok)
        s.ui.notice(platform::worded(s.app.eng_mode, "エラー　節点番号上限 %1 を超えました", {std::to_string(m.caps.node_num_max)}));
      if (!count_ok)
        s.ui.notice(platform::worded(s.app.eng_mode, "エラー　節点番号総数が　上限 %1 を超えました", {std::to_string(m.caps.ne_capacity)}));
      if (!number_ok || !count_ok) throw Stop{app::ReadFault::Limit};
      const double x = real_field(l, 31, 40), y = real_field(l, 44, 53), z = real_field(l, 57, 66);
      const int r = ++m.node_count;
      m.node_num[row(r)] = n;
      model::set_node_index(m, n, r);
      auto& p = m.node_xyz[row(r)];
      p[1] = x, p[2] = y, p[3] = z;
      return;
    }
    // Closes the grid table. examine() sees grid cleared and goes on with this same line, which is
    // then tested as an element heading.
    if (cols_are(l, 5, "ELEMENT")) {
      grid = false;
      grid_done = true;
      elem = false;
    }
  }

  void shown(int number) {
    const int r = node_row_of(m, number);
    if (r >= 1) m.node_flag[row(r)][1] = true;
  }

  // The nodes no element uses are dropped, their numbers with them.
  void compact() {
    // Works in place, which is safe for the data because kept never passes r. With rows 2 and 4 of
    // five unused, old rows 3 and 5 become 2 and 3 and node_count becomes 3.
    int kept = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      const bool used = m.node_flag[row(r)][1];
      m.node_flag[row(r)][1] = false;
      if (!used) {
        const int n = m.node_num[row(r)];
        if (n >= 1 && row(n) < m.node_index.size()) m.node_index[row(n)] = 0;
        continue;
      }
      ++kept;
      m.node_num[row(kept)] = m.node_num[row(r)];
      for (size_t c = 1; c <= 3; ++c) m.node_xyz[row(kept)][c] = m.node_xyz[row(r)][c];
    }
    m.node_count = kept;
    // Rows have moved, so the number index is set again, and the used flag is put back because
    // temperature_row() asks for it.
    for (int r = 1; r <= kept; ++r) {
      model::set_node_index(m, m.node_num[row(r)], r);
      m.node_flag[row(r)][1] = true;
    }
  }

  void element_row() {
    int n = 0;
    if (l.size() > 73) {
      if (digit_or_nothing(l, 48)) {
        const int cap = m.caps.ne_capacity;
        n = int_field(l, 1, 9);
        if (m.elem_count + 1 >= cap || n < 1 || n >= cap)
          notice(platform::worded(s.app.eng_mode, "エラー　要素総数が　上限 %1 を超えました", {std::to_string(cap)}));
        ++m.elem_count;
        // The element number itself is the row here. Entry 1 is the property, and entry 3 is 1 for
        // up to four nodes or 2 for the longer node lists.
        auto& a = m.elem_attr[row(n)];
        a[1] = int_field(l, 19, 22);
        a[3] = 1;
        auto& slots = m.elem_node[row(n)];
        slots = {};
        slots[1] = int_field(l, 26, 35);
        slots[2] = int_field(l, 39, 48);
      }
      if (n != 0) {
        auto& slots = m.elem_node[row(n)];
        if (digit_or_nothing(l, 61)) slots[3] = int_field(l, 52, 61);
        // A triangle repeats its third node: 11, 12, 13 is stored as 11, 12, 13, 13.
        slots[4] = digit_or_nothing(l, 74) ? int_field(l, 65, 74) : slots[3];
        if (l.size() > 99 && digit_or_nothing(l, 87) && digit_or_nothing(l, 100)) {
          if (l.size() < 110) {
            // A shorter line holds a six-node element, spread over eight slots: nodes 1 to 6
            // become 1 2 3 3 4 5 6 6. Slot 5 must take slot 4 before slot 4 is overwritten.
            m.elem_attr[row(n)][3] = 2;
            slots[6] = int_field(l, 78, 87);
            slots[7] = int_field(l, 91, 100);
            slots[5] = slots[4];
            slots[8] = slots[7];
            slots[4] = slots[3];
          } else if (l.size() > 124 && digit_or_nothing(l, 126)) {
            m.elem_attr[row(n)][3] = 2;
            slots[5] = int_field(l, 78, 87);
            slots[6] = int_field(l, 91, 100);
            slots[7] = int_field(l, 104, 113);
            slots[8] = int_field(l, 117, 126);
          }
        }
        for (size_t k = 1; k <= 8; ++k)
          if (slots[k] != 0) shown(slots[k]);
      }
    }
    // Every element row has been marked by now, so the unused nodes can go.
    if (n == 0 && cols_are(l, 4, "PROPERTY")) {
      elem = false;
      prop = true;
      prop_seen = true;
      compact();
    }
  }

  void temperature_row() {
    if (digit_or_nothing(l, 9)) {
      const int r = node_row_of(m, int_field(l, 1, 9));
      const double t = real_field(l, 16, 27);
      if (r >= 1 && m.node_flag[row(r)][1]) m.node_vec[row(r)][4] = t;
    }
    if (cols_are(l, 2, "MAXIMUM TEMP")) {
      temp = false;
      const auto& hook = s.part<app::DeckHeaderHook>();
      if (s.app.edition == Edition::RNVetch && hook.case_check) hook.case_check(s);
    }
  }

  // One line; a return is the next line.
  void examine() {
    if (s.app.edition == Edition::RNVetch && !title_read && model::lower_copy(cols(l, 2, 4)) == "ks,") return title_line();
    if (l.size() > 95 && (cols_are(l, 92, "NEi") || cols_are(l, 91, "NEi") || cols_are(l, 90, "ADS"))) return;
    if (!temp && prop_seen && cols_are(l, 6, "GRID      TEMPERATURE")) temp = true;
    if (l.size() < 27) return;
    if (l.size() > 83 && !grid_done && cols_are(l, 44, "G R I D   P O I N T")) grid = true;
    if (prop && property_table()) return;
    // Once grid_row() closes the table, the line falls through to the element heading test.
    if (grid) {
      grid_row();
      if (grid) return;
    }
    if (!elem && l.size() > 50 && grid_done) {
      const bool tri = cols_are(l, 46, "T R I");
      if (cols_are(l, 45, "Q U A D") || cols_are(l, 46, "H E X") || tri) {
        elem = true;
        // Use marks start clean when the table opens. A further type heading met while elem is set
        // does not come here, so marks of earlier types survive.
        for (int r = 1; r <= m.node_count; ++r) m.node_flag[row(r)][1] = false;
        if (tri) s.ui.notice("tri");
      }
    }
    if (elem) element_row();
    if (temp) temperature_row();
  }

  app::ReadFault read() {
    app::ReadFault fault = app::ReadFault::None;
    s.heat.title_values.title_code = {0, 0};
    show.busy(true);
    s.ui.progress(1, 200000, "");
    s.app.stop_flag = false;
    m.node_count = m.elem_count = 0;
    s.part<app::StressProperties>().clear();
    try {
      // The heat deck beside the result carries the material header lines.
      const std::string deck = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".nas";
      if (!app::read_deck_header(s, deck)) throw Stop{app::ReadFault::NotRead};
      // A result that does not open leaves the fault at None with an empty model.
      if (in.open(s, path)) {
        for (int k = 0; k < 160 && next(); ++k) {
        }
        // Thickness and property entries left by earlier work must not show through where a row
        // prints none.
        for (size_t k = 1; k <= 2000; ++k) m.work_single[k] = 0;
        // The line that reaches the end of the file is not examined.
        while (next() && !in.last()) examine();
      }
    } catch (const BadField& bad) {
      report_bad_field(s, path, in.number(), bad.text);
      fault = app::ReadFault::BadNumber;
    } catch (const Stop& stop) {
      fault = stop.fault;
    }
    // Also runs after a fault, on what was read so far. An element whose property has no material
    // keeps its entry 2.
    if (prop_rows) {
      for (int e = 1; e <= m.elem_count; ++e) {
        auto& a = m.elem_attr[row(e)];
        if (a[1] >= 1 && row(a[1]) < m.face_tab.size() && m.face_tab[row(a[1])][0] >= 1) a[2] = m.face_tab[row(a[1])][0];
      }
    }
    std::string status;
    model::Define_EPmax(s.model, status);
    show.put(app::ShowLine::Main, status);
    s.ui.progress(0, 0, "");
    show.busy(false);
    return fault;
  }
};

}  // namespace

app::ReadFault Read_Result_NEi_Heat(Session& s, const app::ReadShow& show) {
  HeatRead r(s, show);
  return r.read();
}

// Returns true whatever the read ended with; the fault is not passed on.
bool read_nei_heat_result(Session& s) {
  Read_Result_NEi_Heat(s, app::status_show(s.status));
  return true;
}

}  // namespace kv::results
