/*
 * Reads a printed stress or mode listing in two ways. The first read builds the model, from the
 * deck beside the listing or from the listing's own tables, walks the result blocks and notes the
 * line number and file offset at which each step's blocks start. A step read relies on that model
 * and those tables, and seeks straight to the blocks of its step. In both, headings open a section
 * flag and examine() passes lines to the row readers. Element stresses are summed at the nodes and
 * averaged when the block closes, while grid-point stresses are stored as printed.
 */
#include "formats/nastran/nei_static.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/deck_header_hook.h"
#include "common/deck_header_hook.h"
#include "common/heat_state.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "model/attr_ranges.h"
#include "model/element_geometry.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/gcc12.h"
#include "results/contour_state.h"
#include "results/element_axes.h"
#include "results/listing_lines.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "script/title_line.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "formats/nastran/nastran_reader.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string_view;

// Columns of out_elem_sel, whose rows are node rows here: which nodes have taken shell values and
// which solid values.
constexpr size_t kShellMarkNeiStatic = 11, kSolidMarkNeiStatic = 16;

// The solver's page banner, repeated at the top of every page.
bool page_header(string_view l) {
  return l.size() > 95 && (cols_are(l, 92, "NEi") || cols_are(l, 91, "NEi") || cols_are(l, 90, "ADS"));
}

// Ends the read: a limit or a field that does not convert.
using Stop = ListingStop;

struct NeiRead : ListingWalk {
  model::ModelStore& m;
  PostPanel& post;
  NeiStepTables& steps;
  const std::string path;
  const int target;  // -1 first read, else the step read
  // Any target below 1 counts as a first read, which writes the step tables; a step read only
  // looks them up.
  const bool first;

  // Section switches.
  bool grid = false, elem = false, prop = false, disp = false, gtemp = false;
  // Result blocks now open: plate and solid hold element stresses, surf and vol grid-point
  // stresses.
  bool plate = false, solid = false, surf = false, vol = false;
  // model_read shuts out the listing's grid table, and model_present lets result headings through.
  // Both are set from the start when the model comes from the deck or from an earlier read.
  bool banner = false, model_read = false, model_present = false, tet_follow = false, prop_read = false;
  bool mixed = true, title_read = false;
  // Headings met so far in each family. A family's count is taken as its step number, so the
  // second QUAD heading belongs to step 2.
  int quad = 0, tri = 0, tet = 0, hex = 0, surf_count = 0, vol_count = 0;
  int max_estep = 0, max_nstep = 0, max_mode = 0, plate_ends = 0, solid_ends = 0;
  int gtemp_count = 0;
  bool ended = false;
  // A step read's jump: the line number and offset read next, 0 none.
  int jump_line = 0;
  std::uint64_t jump_offset = 0;
  // Axes of the last plate or solid element worked on. The corner lines that follow a plate
  // element's line reuse them.
  Axis ax1{}, ax2{}, ax3{};

  NeiRead(Session& session, int k, const app::ReadShow& shown)
      : ListingWalk(session, 10000, 100000, 1), m(session.model), post(session.post), steps(session.post.nei_steps), path(session.readers.result_file),
        target(k), first(k < 1), show(shown) {}
  const app::ReadShow& show;

  size_t row(int r) const { return static_cast<size_t>(r); }

  // The next line inside a block; the end of the file ends the read.
  void next_in_block() {
    // The exception leaves walk() at once, and read() still calls finish() with what was gathered.
    if (!next()) {
      ended = true;
      throw Stop{app::ReadFault::Cut};
    }
  }

  // A row or column outside the table is passed over, and mark() then answers false for it.
  void set_mark(int r, size_t c) {
    if (row(r) < m.out_elem_sel.rows() && c < m.out_elem_sel.cols()) m.out_elem_sel.set(row(r), c, true);
  }
  bool mark(int r, size_t c) const {
    return row(r) < m.out_elem_sel.rows() && c < m.out_elem_sel.cols() && m.out_elem_sel.get(row(r), c);
  }

  // Marks and element values of a model just built.
  void clear_values() {
    for (int r = 1; r <= m.node_count; ++r) {
      if (row(r) < m.out_elem_sel.rows() && m.out_elem_sel.cols() > kSolidMarkNeiStatic) {
        m.out_elem_sel.set(row(r), kShellMarkNeiStatic, false);
        m.out_elem_sel.set(row(r), kSolidMarkNeiStatic, false);
      }
      for (size_t c = 1; c <= 16; ++c) m.res_val[row(r)][c] = 0;
    }
  }
  void clear_res_val() {
    for (int r = 1; r <= m.node_count; ++r)
      for (size_t c = 1; c <= 16; ++c) m.res_val[row(r)][c] = 0;
  }
  void clear_counters() {
    // sort_tmp_index holds, per node row, how many contributions the sums in res_val contain;
    // divide() uses it as the divisor.
    for (int r = 1; r <= m.node_count; ++r) m.sort_tmp_index[row(r)] = 0;
  }

  // Element NUMBER -> element row, in column 0 of node_xyz.
  void build_lookup() {
    // The row index here is an element number, not a node row, while columns 1 to 3 of the same
    // array stay node coordinates. Element number 205 in element row 17 gives node_xyz[205][0] =
    // 17.
    const int cap = m.caps.ne_capacity;
    for (int e = 1; e <= m.elem_count; ++e) {
      const int n = m.elem_attr[row(e)][4];
      if (n >= cap - 1) notice("Error　Element Number Exxceed Limitation. " + std::to_string(cap));
      if (n >= 1) m.node_xyz[row(n)][0] = e;
    }
  }
  int elem_row(int n) const {
    // The same number limit as build_lookup(). Column 0 is a floating value, hence the rounding,
    // and an entry outside the present element rows counts as unknown, returned as 0.
    if (n < 1 || n >= m.caps.ne_capacity - 1) return 0;
    const int e = static_cast<int>(std::lround(m.node_xyz[row(n)][0]));
    return e >= 1 && e <= m.elem_count ? e : 0;
  }
  int elem_node_row(int e, int slot) const { return node_row_of(m, m.elem_node[row(e)][static_cast<size_t>(slot)]); }

  void too_many(bool modes, int n) {
    const std::string limit = std::to_string(modes ? NeiStepTables::kModes : NeiStepTables::kBlocks);
    const std::string what = std::to_string(n) + " (" + path + " line " + std::to_string(in.number()) + ")";
    notice(s.app.eng_mode ? std::string(modes ? "ERROR Mode number " : "ERROR Stress blocks ") + what + " exceed limitation " + limit
                          : std::string(modes ? "エラー　モード番号 " : "エラー　応力ブロック数 ") + what + " が上限 " + limit + " を超えました");
  }

  // Entry k of a block table, 0 beyond it.
  template <class T>
  static T at(const std::vector<T>& v, int k) {
    return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)] : T{};
  }

  // Only notes the target. walk() does the seek before the next line, so the line being examined
  // is finished first.
  void jump(int line, std::uint64_t offset) {
    jump_line = line;
    jump_offset = offset;
  }

  // --- the model tables of the output ---

  void grid_row() {
    if (digit_at(l, 22)) {
      const int n = int_field(l, 1, 9);
      // Kept apart from node_count until the coordinates have converted, so a bad field does not
      // leave a half-filled row counted. With ne_capacity 1000 the last row accepted is 998.
      const int count = m.node_count + 1;
      const bool number_ok = n < m.caps.node_num_max, count_ok = count < m.caps.ne_capacity - 1;
      if (!number_ok) s.ui.notice("ERROR Exceed Limitation of Max Node Number " + std::to_string(m.caps.node_num_max));
      if (!count_ok) s.ui.notice("ERROR Exceed Limitation of Number of nodes " + std::to_string(m.caps.ne_capacity));
      if (!number_ok || !count_ok) throw Stop{app::ReadFault::Limit};
      const double x = real_field(l, 31, 40), y = real_field(l, 44, 53), z = real_field(l, 57, 66);
      m.node_count = count;
      m.node_num[row(count)] = n;
      model::set_node_index(m, n, count);
      auto& p = m.node_xyz[row(count)];
      p[1] = x, p[2] = y, p[3] = z;
      return;
    }
    // Stays set for the rest of the read, so every element row after it gets a negative property
    // number.
    if (cols_are(l, 46, "T E T")) tet_follow = true;
    // The same line goes on to element_row(), since elem is tested later in examine().
    if (cols_are(l, 5, "ELEMENT")) {
      grid = false;
      model_read = true;
      elem = true;
    }
  }

  void shown(int number) {
    const int r = node_row_of(m, number);
    if (r >= 1) m.node_flag[row(r)][1] = true;
  }

  void element_row() {
    int e = 0;
    if (digit_or_nothing(l, 22) && l.size() > 73 && digit_at(l, 48)) {
      const int cap = m.caps.ne_capacity;
      const int n = int_field(l, 2, 9);
      if (n < 1 || n >= cap - 1)
        notice(platform::worded(s.app.eng_mode, "エラー　要素番号が　上限 %1 を超えました", {std::to_string(cap)}));
      if (m.elem_count + 1 >= cap || n >= m.caps.node_num_max)
        notice(platform::worded(s.app.eng_mode, "エラー　要素総数が　上限 %1 を超えました　、又は　節点番号が上現オーバー",
                                {std::to_string(cap)}));
      model::TElemNodeRow slots{};
      slots[1] = int_field(l, 26, 35);
      slots[2] = int_field(l, 39, 48);
      if (digit_at(l, 61)) slots[3] = int_field(l, 52, 61);
      // With no fourth node the third is repeated, so four-slot loops work for triangles too.
      slots[4] = digit_at(l, 74) ? int_field(l, 65, 74) : slots[3];
      int type = 1;
      if (l.size() > 99 && digit_at(l, 87) && digit_at(l, 100)) {
        if (l.size() < 110) {
          // Six nodes are spread over eight slots: 21 to 26 become 21 22 23 23 24 25 26 26. The
          // order of the assignments matters, as slot 5 needs the old slot 4.
          type = 2;
          slots[6] = int_field(l, 78, 87);
          slots[7] = int_field(l, 91, 100);
          slots[5] = slots[4];
          slots[8] = slots[7];
          slots[4] = slots[3];
        } else if (l.size() > 124 && digit_at(l, 126)) {
          type = 2;
          slots[5] = int_field(l, 78, 87);
          slots[6] = int_field(l, 91, 100);
          slots[7] = int_field(l, 104, 113);
          slots[8] = int_field(l, 117, 126);
        }
      }
      const int property = int_field(l, 19, 22);
      // Rows follow the order of the listing and the number is kept in entry 4. Column 0 of
      // node_xyz is filled at once, so the listing's own model needs no build_lookup().
      e = ++m.elem_count;
      m.elem_node[row(e)] = slots;
      auto& a = m.elem_attr[row(e)];
      // After a T E T heading, property 5 is stored as -5.
      a[1] = tet_follow ? -std::abs(property) : property;
      a[3] = type;
      a[4] = n;
      m.node_xyz[row(n)][0] = e;
      for (size_t k = 1; k <= 8; ++k)
        if (slots[k] != 0) shown(slots[k]);
    }
    // The first line that starts the property table completes the model. Values and marks are
    // cleared before model_present lets any result heading in.
    if (e == 0 && cols_are(l, 4, "PROPERTY")) {
      elem = false;
      prop = true;
      mixed = model::konzai(m);
      clear_values();
      model_present = true;
    }
  }

  // Up to 1000 lines of the property table; true when its end was met.
  bool property_table() {
    // Takes its lines directly, so page banners inside the table never reach examine(). Without
    // the end heading within 1000 lines, prop stays set.
    int n = 0;
    for (int k = 0; k < 1000; ++k) {
      next_in_block();
      if (cols_are(l, 39, "I S O T R O P")) {
        prop = false;
        return true;
      }
      if (digit_at(l, 9) && digit_at(l, 22) && blank_cols(l, 11, 13)) {
        ++n;
        const int p = int_field(l, 5, 9), mat = int_field(l, 19, 22);
        // Column 1 of face_tab, indexed by property number; finish() carries the material from
        // here to the elements.
        if (p >= 1 && row(p) < m.face_tab.size()) m.face_tab[row(p)][1] = mat;
        prop_read = true;
        if (l.size() > 117 && !blank_cols(l, 71, 73)) m.work_single[row(n)] = static_cast<float>(real_field(l, 71, 79));
        if (l.size() > 37 && cols_are(l, 32, "ELEMENT")) m.work_single[row(1000 + n)] = static_cast<float>(p);
      }
    }
    return false;
  }

  void cylindrical() {
    // Passes over the heading lines down to the first row. The line that ends the loop is then
    // examined like any other.
    for (int k = 0; k < 4; ++k) next_in_block();
    auto& cord = s.deck.nastran.nas_cord;
    while (digit_at(l, 9)) {
      const int id = l[8] - '0';
      // Entry 0 counts the systems, and each has a block of nine entries. For id 5 as the third
      // system, entries 28 to 34 are zeroed and entry 53 (9 * 5 + 8) gets 3, which leads from id
      // to position.
      cord[0] += 1;
      const int i = static_cast<int>(std::lround(cord[0]));
      if (static_cast<size_t>(9 * i + 8) < cord.size())
        for (size_t c = 1; c <= 7; ++c) cord[static_cast<size_t>(9 * i) + c] = 0;
      cord[static_cast<size_t>(9 * id + 8)] = i;
      next_in_block();
    }
  }

  // --- result blocks ---

  void displacement_header() {
    if (cols_are(l, 48, "D I S P L A C E M")) disp = true;
    if (cols_are(l, 50, "E I G E N V E C T")) {
      const int mode = int_field(l, 86, 88);
      // A lower mode than one already met is passed over, so its rows do not replace later
      // vectors.
      if (mode < max_mode) return;
      if (first) {
        if (mode > NeiStepTables::kModes) too_many(true, mode);
        // The line number and offset are stored as a pair, because the seek in step_start() needs
        // both.
        if (mode >= 1) {
          post.data_iter[row(mode)] = static_cast<int>(in.number());
          steps.mode_offset[row(mode)] = in.line_offset();
        }
      }
      disp = true;
      max_mode = mode;
    }
  }

  void displacement_row() {
    if (l.size() >= 110 && digit_at(l, 22)) {
      const int r = node_row_of(m, int_field(l, 1, 9));
      const double x = real_field(l, 28, 40), y = real_field(l, 42, 54), z = real_field(l, 56, 68);
      // The fields are converted first, so a malformed number ends the read even for a node the
      // model does not have.
      if (r < 1) return;
      auto& v = m.node_vec[row(r)];
      v[1] = x, v[2] = y, v[3] = z;
      return;
    }
    if (!cols_are(l, 2, "MAXIMUM")) return;
    disp = false;
    // A first read goes on to the next block. So does a step read whose mode has not come up, as
    // in a listing without eigenvectors.
    if (first || target > max_mode) return;
    const int k = target;
    if (at(steps.eiter_start, k) > in.number()) jump(at(steps.eiter_start, k), at(steps.eiter_offset, k));
    else if (at(steps.niter_start, k) > in.number()) jump(at(steps.niter_start, k), at(steps.niter_offset, k));
    // The step's vectors are read and no stress of it follows: the later
    // modes must not overwrite them.
    else ended = true;
  }

  // An element-stress header of a family: a new step clears the values.
  void element_header(int& counter, bool clears, bool* on) {
    ++counter;
    // Only the first family to reach a step clears the sums. If QUAD opens step 3, a TRI block of
    // step 3 finds max_estep already 3 and leaves the values standing.
    if (counter > max_estep) {
      if (counter > NeiStepTables::kBlocks) too_many(false, counter);
      clear_res_val();
      max_estep = counter;
      if (first) {
        steps.eiter_start[row(counter)] = static_cast<int>(in.number());
        steps.eiter_offset[row(counter)] = in.line_offset();
      }
    }
    // The divisor restarts with each block, as divide() runs at the end of each block.
    if (clears) clear_counters();
    // Null for the TET family, which is counted and may mark the start of a step but opens no row
    // reader.
    if (on) *on = true;
  }

  void point_header(int& counter, bool& on) {
    ++counter;
    // A first read opens every block. A step read opens only its own, and the count matches
    // because step_start() sets it to target - 1.
    if (first) {
      if (counter > NeiStepTables::kBlocks) too_many(false, counter);
      if (counter > max_nstep) {
        max_nstep = counter;
        steps.niter_start[row(counter)] = static_cast<int>(in.number());
        steps.niter_offset[row(counter)] = in.line_offset();
      }
      on = true;
    } else if (counter == target) {
      on = true;
    }
  }

  void stress_headers() {
    // While a block is open its heading is ignored, so the heading repeated on a new page does not
    // count as another step.
    if (!plate) {
      if (cols_are(l, 26, "S T R E S S E S   I N   Q U A")) element_header(quad, true, &plate);
      else if (cols_are(l, 27, "S T R E S S E S   I N   T R I")) element_header(tri, true, &plate);
      else if (cols_are(l, 28, "S T R E S S E S   I N   T E T")) element_header(tet, false, nullptr);
    }
    if (!solid && cols_are(l, 28, "S T R E S S E S   I N   H E X")) element_header(hex, true, &solid);
    if (!surf && cols_are(l, 54, "S T R E S S E S   O N   S U")) point_header(surf_count, surf);
    if (!vol && cols_are(l, 56, "S T R E S S E S   I N   V O")) point_header(vol_count, vol);
  }

  void grid_temperature() {
    if (!gtemp && cols_are(l, 19, "GRID        TEMP")) gtemp = true;
    if (!gtemp || l.size() <= 39 || !digit_or_nothing(l, 9)) return;
    ++gtemp_count;
    const int r = node_row_of(m, int_field(l, 15, 22));
    const double t = real_field(l, 31, 40);
    if (r >= 1) m.node_vec[row(r)][4] = t;
    // The table is taken as finished after as many rows as there are nodes: with 500 nodes, the
    // 500th row closes it. Rows of unknown nodes count too.
    if (gtemp_count == m.node_count) gtemp = false;
  }

  // After an element-stress block ends.
  void element_block_end() {
    if (first) {
      // Each family closing in the same step writes over this, so the entry ends up as the end of
      // the step's last element block.
      steps.eiter_end[row(max_estep)] = static_cast<int>(in.number());
      return;
    }
    const int k = target;
    // Before the recorded end, other families of this step may still follow, so the walk goes on.
    // After it, the step's grid-point block is sought, or the read ends if the step has none.
    if (in.number() < at(steps.eiter_end, k)) return;
    if (at(steps.niter_start, k) > in.number()) jump(at(steps.niter_start, k), at(steps.niter_offset, k));
    else if (at(steps.niter_start, k) == 0) ended = true;
  }
  void point_block_end() {
    if (first) steps.niter_end[row(max_nstep)] = static_cast<int>(in.number());
    else if (in.number() >= at(steps.niter_end, target)) ended = true;
  }

  struct Fibre {
    double nx = 0, ny = 0, major = 0, minor = 0, mises = 0;
  };
  Fibre fibre() const {
    return {real_field(l, 40, 51), real_field(l, 53, 64), real_field(l, 93, 104), real_field(l, 106, 117), real_field(l, 121, 132)};
  }

  // Columns 1 to 3 take the top fibre and 4 to 6 the bottom, weighted by the absolute axis
  // components. With ax1 = (0.6, 0.8, 0), ax2 = (-0.8, 0.6, 0), nx = 10 and ny = 5, column 1 gains
  // 6 + 4 = 10 and column 2 gains 8 + 3 = 11.
  void add_plate(int r, const Fibre& top, const Fibre& bot) {
    ++m.sort_tmp_index[row(r)];
    set_mark(r, kShellMarkNeiStatic);
    auto& v = m.res_val[row(r)];
    for (size_t c = 1; c <= 3; ++c) {
      v[c] += std::fabs(ax1[c]) * top.nx + std::fabs(ax2[c]) * top.ny;
      v[c + 3] += std::fabs(ax1[c]) * bot.nx + std::fabs(ax2[c]) * bot.ny;
    }
    v[7] += top.major, v[8] += top.minor, v[9] += bot.major, v[10] += bot.minor;
    v[11] += top.mises, v[12] += bot.mises;
  }
  // Columns 13 to 16 keep the stresses in the element's own directions. The count is not raised
  // here, so each call needs its add_plate() for the same node.
  void add_local(int r, const Fibre& top, const Fibre& bot) {
    auto& v = m.res_val[row(r)];
    v[13] += top.nx, v[14] += top.ny, v[15] += bot.nx, v[16] += bot.ny;
  }

  // The pair of fibre lines from the current line on.
  void fibre_pair(Fibre& top, Fibre& bot, int distance_from) {
    // The sign of the fibre distance decides which line is the top one. It must be read before
    // next_in_block() replaces the line. Distances -0.5 then 0.5 make the second line the top.
    const bool first_top = real_field(l, distance_from, distance_from + 11) > 0;
    const Fibre one = fibre();
    next_in_block();
    const Fibre two = fibre();
    top = first_top ? one : two;
    bot = first_top ? two : one;
  }

  void divide(int last_col, bool solid_block) {
    for (int r = 1; r <= m.node_count; ++r) {
      const int n = m.sort_tmp_index[row(r)];
      // Nodes this block did not touch keep their values, and the division by zero is avoided.
      if (n < 1) continue;
      auto& v = m.res_val[row(r)];
      for (size_t c = 1; c <= static_cast<size_t>(last_col); ++c)
        if (!solid_block || c != 12) v[c] /= n;
      // Solids have one mises value, so column 12 is not divided but copied from the averaged
      // column 11.
      if (solid_block) v[12] = v[11];
    }
  }

  void plate_row() {
    if (l.size() <= 65) return;
    if (digit_at(l, 9) && !cols_are(l, 2, "MODE")) {
      const int e = elem_row(int_field(l, 2, 9));
      Fibre top, bot;
      // Both lines are consumed before the element is checked, so an unknown element does not
      // leave its second line to be taken for a new row.
      fibre_pair(top, bot, 25);
      if (e < 1) return;
      // The element's own line spreads its values to all its corners. A triangle built by
      // element_row() has its third node in slot 4 too, so that node's sum and count both rise
      // twice.
      for (int k = 1; k <= 4; ++k)
        if (const int r = elem_node_row(e, k); r >= 1) add_local(r, top, bot);
      plate_axes(m, e, ax1, ax2);
      for (int k = 1; k <= 4; ++k)
        if (const int r = elem_node_row(e, k); r >= 1) add_plate(r, top, bot);
    } else if (digit_at(l, 21)) {
      // A corner line gives values for one node, turned with the axes left by the element line
      // above it.
      const int r = node_row_of(m, int_field(l, 14, 21));
      Fibre top, bot;
      fibre_pair(top, bot, 25);
      if (r < 1) return;
      add_local(r, top, bot);
      add_plate(r, top, bot);
    } else if (cols_are(l, 2, "MAXIMUM")) {
      plate = false;
      ++plate_ends;
      divide(16, false);
      element_block_end();
    }
  }

  // Up to 20 lines on to one whose character at is letter (longer than min_length).
  void find_line(int at, char letter, size_t min_length) {
    // Moves on at least one line. The length test comes first, so the letter and the fields read
    // afterwards lie inside the line.
    for (int k = 0; k < 20; ++k) {
      next_in_block();
      if (l.size() > min_length && l[static_cast<size_t>(at - 1)] == letter) return;
    }
  }

  void solid_row() {
    if (l.size() <= 65) return;
    if (digit_at(l, 9) && !cols_are(l, 2, "MODE")) {
      const int e = elem_row(int_field(l, 2, 9));
      // An element takes three lines, X, Y and Z. All are read before the element is checked,
      // which keeps the walk in step with the listing.
      const double nx = real_field(l, 30, 41), p1 = real_field(l, 67, 78), mises = real_field(l, 121, 132);
      find_line(29, 'Y', 100);
      const double ny = real_field(l, 30, 41), p2 = real_field(l, 67, 78);
      find_line(29, 'Z', 100);
      const double nz = real_field(l, 30, 41), p3 = real_field(l, 67, 78);
      if (e < 1) return;
      solid_axes(m, e, ax1, ax2, ax3);
      for (int k = 1; k <= 8; ++k) {
        const int r = elem_node_row(e, k);
        // In a mixed model, a node that already has shell values keeps them, and the solid beside
        // it adds nothing there.
        if (r < 1 || (mark(r, kShellMarkNeiStatic) && mixed)) continue;
        ++m.sort_tmp_index[row(r)];
        set_mark(r, kSolidMarkNeiStatic);
        auto& v = m.res_val[row(r)];
        // The leading 0 lets the columns count from 1, so p1 to p3 land in columns 4 to 6.
        const double p[] = {0, p1, p2, p3};
        for (size_t c = 1; c <= 3; ++c) {
          v[c] += std::fabs(ax1[c]) * nx + std::fabs(ax2[c]) * ny + std::fabs(ax3[c]) * nz;
          v[c + 3] += p[c];
        }
        v[11] += mises;
        v[13] += nx, v[14] += ny, v[15] += nz;
      }
    } else if (cols_are(l, 2, "MAXIMUM")) {
      solid = false;
      ++solid_ends;
      divide(15, true);
      element_block_end();
    }
  }

  void surface_line() {
    const int r = node_row_of(m, int_field(l, 1, 9));
    // A positive fibre distance selects the top layer, anything else the bottom one.
    const int layer = real_field(l, 16, 27) > 0 ? m.caps.layer_top : m.caps.layer_bot;
    const double v[] = {0, real_field(l, 31, 42), real_field(l, 44, 55), real_field(l, 57, 68),
                        real_field(l, 84, 95), real_field(l, 97, 108), real_field(l, 112, 123)};
    if (r < 1 || row(r) >= m.res_layer.rows()) return;
    set_mark(r, kShellMarkNeiStatic);
    // Stored, not summed: these values are printed per node, so no averaging follows.
    for (int c = 1; c <= 6; ++c) m.res_layer.at(row(r), c, layer) = v[c];
  }

  void surface_row() {
    if (l.size() <= 65) return;
    if (l.size() > 100 && !cols_are(l, 2, "MODE") && digit_at(l, 9)) {
      surface_line();
      // Each node has two lines, one per face. A short second line is passed over.
      next_in_block();
      if (l.size() > 100) surface_line();
    } else if (cols_are(l, 2, "MAXIMUM")) {
      surf = false;
      ++plate_ends;
      point_block_end();
    }
  }

  void volume_row() {
    if (l.size() <= 65) return;
    const int bot = m.caps.layer_bot, top = m.caps.layer_top;
    if (digit_at(l, 9) && !cols_are(l, 2, "MODE")) {
      const int r = node_row_of(m, int_field(l, 1, 9));
      const bool has_row = r >= 1 && row(r) < m.res_layer.rows();
      // Writes are dropped for a node without a row, while the three lines are still consumed.
      auto put = [&](int c, int layer, double v) {
        if (has_row) m.res_layer.at(row(r), c, layer) = v;
      };
      if (has_row) set_mark(r, kSolidMarkNeiStatic);
      // A solid has no faces to tell apart, so the two layers serve as two banks: columns 19 to 30
      // and 37 to 48 fill the bottom layer, columns 56 to 67 and 111 to 121 the top one.
      put(1, bot, real_field(l, 19, 30));
      put(4, bot, real_field(l, 37, 48));
      put(1, top, real_field(l, 56, 67));
      put(6, top, real_field(l, 111, 121));
      find_line(18, 'Y', 88);
      put(2, bot, real_field(l, 19, 30));
      put(5, bot, real_field(l, 37, 48));
      put(2, top, real_field(l, 56, 67));
      find_line(18, 'Z', 88);
      put(3, bot, real_field(l, 19, 30));
      put(6, bot, real_field(l, 37, 48));
      put(3, top, real_field(l, 56, 67));
    } else if (cols_are(l, 2, "MAXIMUM")) {
      vol = false;
      ++solid_ends;
      point_block_end();
    }
  }

  void title_line() {
    s.heat.boiler.para[289] = 0;
    title_read = true;
    std::string bad;
    if (script::Read_title(s, l, &bad) == script::TitleRead::BadField) {
      // Reported here and thrown as Stop, so the handler in read() does not report it a second
      // time.
      report_bad_field(s, path, in.number(), bad);
      throw Stop{app::ReadFault::BadNumber};
    }
    KV_GCC12_FALSE_RESTRICT(s.script.title_line = " " + std::string(cols(l, 2, static_cast<int>(l.size()) - 1));)
  }

  // One line, in the order the listing needs.
  void examine() {
    // Banners are dropped only once one has been seen; the first goes through the steps below and
    // sets the flag.
    if (banner && page_header(l)) return;
    if (cols_are(l, 2, "EXECUTION TERMINATED")) {
      ended = true;
      return;
    }
    if (!grid && !model_read && cols_are(l, 44, "G R I D   P O I N T")) grid = true;
    // Heading tests come before the row readers, so a heading line also reaches the reader of the
    // block it has just opened.
    if (!disp && model_present) displacement_header();
    if (model_present) stress_headers();
    grid_temperature();
    if (cols_are(l, 27, "C Y L I")) cylindrical();
    if (prop && property_table()) return;
    if (!banner && l.size() > 100 && page_header(l)) banner = true;
    if (s.app.edition == Edition::RNVetch && !title_read && model::lower_copy(cols(l, 2, 4)) == "ks,") return title_line();
    // The length test covers the last coordinate field, which ends in column 66.
    if (grid && l.size() > 65) grid_row();
    if (elem) element_row();
    if (disp) displacement_row();
    if (solid) solid_row();
    if (plate) plate_row();
    if (surf) surface_row();
    if (vol) volume_row();
  }

  void walk() {
    while (!ended) {
      if (jump_line > 0) {
        // A failed seek ends the walk without a fault.
        if (!in.seek(jump_offset, jump_line)) return;
        jump_line = 0;
      }
      // The line that reaches the end of the file is not examined.
      if (!next() || in.last()) return;
      examine();
    }
  }

  void first_start(DeckReader read_deck) {
    m.node_count = m.elem_count = 0;
    post.data_iter.assign(NeiStepTables::kModes + 1, 0);
    // Blocks noted for an earlier listing would send step reads to wrong places in this one.
    steps = NeiStepTables{};
    const std::string deck = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".nas";
    if (!app::read_deck_header(s, deck)) throw Stop{app::ReadFault::NotRead};
    // With no deck reader or no deck file, the flags stay clear and the model comes from the
    // listing's tables.
    if (read_deck && result_exists(s, deck)) {
      read_deck(s, deck, false, show);
      model_read = model_present = true;
      mixed = model::konzai(m);
      clear_values();
      // Needs the element rows and numbers the deck reader has just stored.
      build_lookup();
    }
    for (int k = 0; k < 160 && next(); ++k) {
    }
  }

  // The eigenvector header of the step, or the file's start.
  void step_start() {
    // The seek lands on this step's blocks, so the first heading of each family must count as the
    // target: for step 3 the counts start at 2.
    quad = tri = tet = hex = surf_count = vol_count = target - 1;
    model_read = model_present = true;
    build_lookup();
    clear_res_val();
    if (!model::konzai(m)) mixed = false;
    // 0 means no eigenvector heading was noted for the step; the walk then starts at the top of
    // the file.
    const int line = at(post.data_iter, target);
    if (line > 0) {
      if (!in.seek(at(steps.mode_offset, target), line) || !next()) return;
      examine();
    }
  }

  void finish() {
    m.csys[0] = 0;
    if (first) {
      if (prop_read) {
        for (int e = 1; e <= m.elem_count; ++e) {
          auto& a = m.elem_attr[row(e)];
          // Elements with a negative property number, set for tetrahedra, are left as they are.
          if (a[1] >= 1 && row(a[1]) < m.face_tab.size() && m.face_tab[row(a[1])][1] >= 1) a[2] = m.face_tab[row(a[1])][1];
        }
      }
      std::string status;
      model::Define_EPmax(s.model, status);
      show.put(app::ShowLine::Main, status);
      if (plate_ends >= 2 || solid_ends >= 2) {
        s.contour.node_elem = "節点";
        post.node_elem_enabled = true;
      }
      post.layer_result = plate_ends != 0 ? 1 : 0;
      // A listing without eigenvectors counts as one step.
      const int modes = std::max(max_mode, 1);
      post.iter_entries = modes;
      post.iter_text = std::to_string(modes);
      post.iter_before = modes;
      post.data_iter[0] = 0;
    }
    s.ui.progress(0, 0, "");
    show.busy(false);
  }

  app::ReadFault read(DeckReader read_deck) {
    app::ReadFault fault = app::ReadFault::None;
    show.busy(true);
    s.ui.progress(1, 100000, "");
    s.app.stop_flag = false;
    s.heat.title_values.title_code = {0, 0};
    s.heat.boiler.fin_tab[3000][1] = 0;
    app::ask_main_window(s, &app::WindowAsks::hide_smoothing_label);
    try {
      // A missing result is not a fault, but finish() must still run to release the busy state.
      if (!in.open(s, path)) {
        finish();
        return app::ReadFault::None;
      }
      if (first) first_start(read_deck);
      else step_start();
      walk();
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

// Flags and counts start fresh with each call. What a step read needs from the first read is kept
// in the session: the model, data_iter and nei_steps.
app::ReadFault Read_result_NEi_Static(Session& s, int iter_target, DeckReader read_deck, const app::ReadShow& show) {
  NeiRead r(s, iter_target, show);
  return r.read(read_deck);
}

// Target -1 asks for a first read, with the deck reader supplying the model where a deck exists.
// True is returned whatever the fault.
bool read_nei_static_result(Session& s) {
  Read_result_NEi_Static(s, -1, import::Read_NEi_file, app::status_show(s.status));
  return true;
}

}  // namespace kv::results
