/*
 * Rebuilds a mesh and its results from an ABAQUS printed listing. A heading sets the mode, the
 * rows after it go to that mode's handler, and a short line closes the block. The definitions have
 * to come first, because displacements and stresses are placed through the node index and the
 * element rows they build. Stress rows are summed into the nodes' result columns with a
 * contribution count per node, and the sums become averages when the table ends.
 */
#include "formats/calculix/abaqus_dat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "import/reader_state.h"
#include "model/coords.h"
#include "platform/english_words.h"
#include "results/element_axes.h"
#include "results/listing_lines.h"
#include "results/post_panel.h"
#include "session/session.h"
#include "solver/result_kind.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

// Columns of out_elem_sel that flag the node rows a shell or a solid table has reached.
constexpr size_t kShellMark = 21, kSolidMark = 26;

using Stop = ListingStop;

// None also holds for a stress table whose header has no known column, so its rows are passed
// over.
enum class Mode { None, NodeDefs, ElemDefs, NodeOutput, Stress };

struct AbaqusRead : ListingWalk {
  model::ModelStore& m;
  const AbaqusHeaderColumns& find;
  const std::string path;
  Mode mode = Mode::None;
  // Nodes per element of the current stress table: 8 for solids, 4 or 3 for shells, 0 when no
  // supported type is announced.
  int family = 0;
  int s0 = 0, sn = 0, p0 = 0, pn = 0, mises = 0, u1 = 0;
  // Indexed by result column, 1 to 16. For shells, 1-3 are the top and 4-6 the bottom stress along
  // the global axes, 7-8 and 9-10 the principal values of top and bottom, 11 and 12 their Mises
  // stress, 13-14 and 15-16 their own S11 and S22. Solids fill 1-6 with the components.
  std::array<bool, 17> in_use{};
  // The last stress (S11, S22, S12) and principal values of section points
  // 1 (bottom) and 5 (top).
  std::array<double, 3> bot_s{}, top_s{};
  Axis ax1{}, ax2{};

  AbaqusRead(Session& session, const AbaqusHeaderColumns& columns, const app::ReadShow& shown)
      : ListingWalk(session, 1000, 10000, 0), m(session.model), find(columns), path(session.readers.result_file), show(shown) {}
  // A reference, as find is: the caller's objects must outlive the reader.
  const app::ReadShow& show;

  size_t row(int r) const { return static_cast<size_t>(r); }

  // A file that ends inside a heading leaves through Stop, which read() catches.
  void skip(int n) {
    for (int k = 0; k < n; ++k)
      if (!next()) throw Stop{};
  }

  void set_marks(size_t c, bool v, int r) {
    if (row(r) < m.out_elem_sel.rows() && c < m.out_elem_sel.cols()) m.out_elem_sel.set(row(r), c, v);
  }

  // Value column c of an element table (11 characters, or 7 when the
  // eighth is blank or missing) and of a node table.
  double element_value(int c) const {
    // Value 1 starts at column 25; column 32 decides between 25-35 and 25-31.
    const int from = 12 * c + 13;
    const bool wide = l.size() >= static_cast<size_t>(12 * c + 20) && l[static_cast<size_t>(12 * c + 19)] != ' ';
    return real_field(l, from, wide ? from + 10 : from + 6);
  }
  double node_value(int c) const {
    const int from = 12 * c + 5;
    const bool wide = l.size() >= static_cast<size_t>(12 * c + 12) && l[static_cast<size_t>(12 * c + 11)] != ' ';
    return real_field(l, from, wide ? from + 10 : from + 6);
  }
  double coordinate(int k) const {
    // Here the ninth character decides: coordinate 1 is columns 15-22 when column 23 is blank,
    // else 15-26.
    const int from = 13 * k + 2;
    const bool narrow = l.size() >= static_cast<size_t>(13 * k + 10) && l[static_cast<size_t>(13 * k + 9)] == ' ';
    return real_field(l, from, narrow ? from + 7 : from + 11);
  }

  void use(int first, int last) {
    // The rows add to these columns, so they start from 0; columns this table does not bring keep
    // their earlier values.
    for (int c = first; c <= last; ++c) {
      in_use[row(c)] = true;
      for (int r = 1; r <= m.node_count; ++r) m.res_val[row(r)][row(c)] = 0;
    }
  }

  void table_header() {
    mode = Mode::None;
    const std::string h(l);
    s0 = find.element_column("s11", h);
    sn = find.family_count("s11", h);
    p0 = find.element_column("sp1", h);
    pn = find.family_count("sp1", h);
    mises = find.element_column("mises", h);
    // Called after the finders, which need the header line. It must end on the first data row,
    // since line() hands the current line to stress_row() in the same call.
    skip(2);
    in_use.fill(false);
    // sort_tmp_index serves as the count of contributions per node row, the divisor in
    // table_end().
    for (int r = 1; r <= m.node_count; ++r) m.sort_tmp_index[row(r)] = 0;
    if (sn >= 1 && s0 >= 1) use(1, 6), use(13, 16);
    if (pn >= 1 && p0 >= 1) use(7, 10);
    if (mises >= 1) use(11, 12);
    if ((sn >= 1 && s0 >= 1) || (pn >= 1 && p0 >= 1) || mises >= 1) {
      mode = Mode::Stress;
      s.post.layer_result = 1;
    }
  }

  void table_end() {
    mode = Mode::None;
    for (int r = 1; r <= m.node_count; ++r) {
      // A node that got 10, 20, 30 and 40 from four elements holds 100 and ends at 25; a node
      // without contributions is left alone, which also avoids dividing by 0.
      const int n = m.sort_tmp_index[row(r)];
      if (n < 1) continue;
      for (size_t c = 1; c <= 16; ++c)
        if (in_use[c]) m.res_val[row(r)][c] /= n;
    }
    family = 0;
  }

  int slot_row(int e, int slot) const { return node_row_of(m, m.elem_node[row(e)][static_cast<size_t>(slot)]); }

  void solid_row(int e, int point) {
    const int r = slot_row(e, point);
    if (r < 1) return;
    ++m.sort_tmp_index[row(r)];
    set_marks(kSolidMark, true, r);
    auto& v = m.res_val[row(r)];
    for (int c = p0; pn >= 1 && p0 >= 1 && c < p0 + std::min(pn, 3); ++c) v[row(c - p0 + 7)] += element_value(c);
    for (int c = s0; sn >= 1 && s0 >= 1 && c < s0 + sn && c - s0 < 6; ++c) v[row(c - s0 + 1)] += element_value(c);
    // A solid has no surfaces, so the top and the bottom column get the same value.
    if (mises >= 1) {
      const double x = element_value(mises);
      v[11] += x, v[12] += x;
    }
  }

  void shell_row(int e, int point) {
    int sp = 0, from = 1, to = family;
    if (l.size() >= 19 && l[18] != ' ') {
      sp = int_field(l, 19, 19);
      from = to = point;
    } else {
      sp = int_field(l, 16, 16);
    }
    // Only the bottom (1) and top (5) section points are kept; those between are passed over.
    if (sp != 1 && sp != 5) return;
    std::array<int, 5> rows{};
    for (int k = from; k <= to; ++k) rows[row(k)] = slot_row(e, k);
    // Counted on the bottom line only: the top line of the same point fills other columns, and
    // counting it too would halve the averages.
    if (sp == 1)
      for (int k = from; k <= to; ++k)
        if (rows[row(k)] >= 1) {
          ++m.sort_tmp_index[row(rows[row(k)])];
          set_marks(kShellMark, true, rows[row(k)]);
        }
    auto add = [&](size_t c, double x) {
      for (int k = from; k <= to; ++k)
        if (rows[row(k)] >= 1) m.res_val[row(rows[row(k)])][c] += x;
    };
    // Two principal values per surface.
    for (int c = p0; pn >= 1 && p0 >= 1 && c < p0 + std::min(pn, 2); ++c) add(row((sp == 1 ? 9 : 7) + c - p0), element_value(c));
    // The bottom stresses wait here until the top line comes, where both surfaces are added
    // together; the bottom line must therefore come first.
    auto& remembered = sp == 1 ? bot_s : top_s;
    for (int c = s0; sn >= 1 && s0 >= 1 && c < s0 + sn && c - s0 < 3; ++c) remembered[row(c - s0)] = element_value(c);
    if (sp == 5) {
      // Turns the shell's own S11 and S22 to the global axes. Absolute values keep the stress's
      // sign whichever way an axis points: with ax1 = (0.6, 0, 0.8), ax2 = (0, 1, 0) and top
      // stresses 10 and 4, columns 1 to 3 get 6, 4 and 8.
      plate_axes(m, e, ax1, ax2);
      for (size_t n = 1; n <= 3; ++n) {
        add(n, top_s[0] * std::fabs(ax1[n]) + top_s[1] * std::fabs(ax2[n]));
        add(n + 3, bot_s[0] * std::fabs(ax1[n]) + bot_s[1] * std::fabs(ax2[n]));
      }
      add(13, top_s[0]), add(14, top_s[1]), add(15, bot_s[0]), add(16, bot_s[1]);
    }
    if (mises >= 1) add(sp == 5 ? 11 : 12, element_value(mises));
  }

  void stress_row() {
    if (l.size() <= 50) return table_end();
    const int e = int_field(l, 1, 12), point = int_field(l, 16, 16);
    if (e < 1 || e > m.elem_count || point < 1 || point > family) return;
    if (family == 8) solid_row(e, point);
    else shell_row(e, point);
  }

  void node_output_row() {
    if (l.size() <= 50) {
      mode = Mode::None;
      return;
    }
    const int n = int_field(l, 1, 11);
    const int r = node_row_of(m, n);
    if (r < 1) notice(platform::worded(s.app.eng_mode, "節点番号　%1　が、定義されていません", {std::to_string(n)}));
    const double x = node_value(u1), y = node_value(u1 + 1), z = node_value(u1 + 2);
    auto& v = m.node_vec[row(r)];
    v[1] = x, v[2] = y, v[3] = z;
  }

  void element_definition() {
    if (l.size() <= 47) {
      mode = Mode::None;
      // Clears the flags of an earlier read; the stress tables set them anew.
      for (int r = 1; r <= m.node_count; ++r) set_marks(kShellMark, false, r), set_marks(kSolidMark, false, r);
      return;
    }
    // The line's length gives the node count: 30 characters, then 10 per node, so 70 means 4.
    const int n = l.size() == 60 ? 3 : l.size() == 70 ? 4 : l.size() == 110 ? 8 : 0;
    if (n == 0) notice(platform::in_language(s.app.eng_mode, "8節点要素(ソリッド)と4節点要素(シェル)　以外は未対応です"));
    if (m.elem_count + 1 >= m.caps.ne_capacity)
      notice(platform::worded(s.app.eng_mode, "エラー　要素総数が　上限 %1 を超えました", {std::to_string(m.caps.ne_capacity)}));
    model::TElemNodeRow slots{};
    for (int k = 1; k <= n; ++k) slots[row(k)] = int_field(l, 10 * k + 21, 10 * k + 30);
    // A triangle is stored as a four-node shell with its third node repeated.
    if (n == 3) slots[4] = slots[3];
    const int number = int_field(l, 20, 29), property = int_field(l, 30, 40);
    // The count is raised after the fields are converted, so a bad field leaves no half-filled
    // row.
    const int e = ++m.elem_count;
    m.elem_node[row(e)] = slots;
    m.elem_attr[row(e)][4] = number;
    m.elem_attr[row(e)][1] = property;
  }

  void node_definition() {
    if (l.size() <= 47) {
      mode = Mode::None;
      // Later blocks look up nodes by number, which needs this index.
      model::rebuild_node_index(m);
      return;
    }
    const int n = int_field(l, 1, 11);
    if (n < 1 || n >= m.caps.node_num_max)
      notice("ERROR Exceed Limitation of Max Node Number " + std::to_string(m.caps.node_num_max));
    if (m.node_count + 1 >= m.caps.ne_capacity - 1)
      notice("ERROR Exceed Limitation of Number of nodes " + std::to_string(m.caps.ne_capacity));
    const double x = coordinate(1), y = coordinate(2), z = coordinate(3);
    const int r = ++m.node_count;
    m.node_num[row(r)] = n;
    auto& p = m.node_xyz[row(r)];
    p[1] = x, p[2] = y, p[3] = z;
  }

  // Headings are tested in every mode, so a new one also ends a block that had no short line. Each
  // skip() stops on the block's first row, and the switch below handles that row in the same call.
  void line() {
    if (cols_are(l, 34, "N O D E   D E F I N ")) {
      mode = Mode::NodeDefs;
      skip(4);
    } else if (cols_are(l, 31, "E L E M E N T   D E ")) {
      mode = Mode::ElemDefs;
      skip(4);
    } else if (cols_are(l, 40, "N O D E   O U T P U ")) {
      mode = Mode::NodeOutput;
      skip(7);
      u1 = find.node_column("u1", std::string(l));
      skip(2);
      if (u1 == 0) notice(platform::in_language(s.app.eng_mode, "出力ファイルが、不適切です。"));
    } else {
      if (cols_are(l, 4, "THE FOLLOWING"))
        family = cols_are(l, 78, "C3D8") ? 8 : cols_are(l, 78, "S4") ? 4 : cols_are(l, 78, "S3") ? 3 : 0;
      if (family >= 3 && cols_are(l, 5, "ELEMENT  PT")) table_header();
    }
    switch (mode) {
      case Mode::Stress: return stress_row();
      case Mode::NodeOutput: return node_output_row();
      case Mode::ElemDefs: return element_definition();
      case Mode::NodeDefs: return node_definition();
      case Mode::None: return;
    }
  }

  app::ReadFault read() {
    app::ReadFault fault = app::ReadFault::None;
    show.busy(true);
    s.ui.progress(1, 10000, "");
    m.node_count = m.elem_count = 0;
    // Both kinds of stop are caught here, so the progress bar and the busy state are reset after a
    // cut read too.
    try {
      if (in.open(s, path))
        while (next()) line();
    } catch (const BadField& bad) {
      report_bad_field(s, path, in.number(), bad.text);
      fault = app::ReadFault::BadNumber;
    } catch (const Stop& stop) {
      fault = stop.fault;
    }
    s.ui.progress(0, 0, "");
    show.busy(false);
    return fault;
  }
};

}  // namespace

app::ReadFault Read_Result_Abaqus(Session& s, const AbaqusHeaderColumns& columns, const app::ReadShow& show) {
  AbaqusRead r(s, columns, show);
  return r.read();
}

bool read_abaqus_result(Session& s) {
  // The column finders and the show object are temporaries that last until this call returns, as
  // long as the reader refers to them.
  Read_Result_Abaqus(s, {solver::define_e11, solver::define_e11n, solver::define_u1}, app::status_show(s.status));
  return true;
}

}  // namespace kv::results
