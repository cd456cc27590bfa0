/*
 * Finds the free faces of hexahedra, or the free edges of quadrilaterals, and either makes shells
 * on them or selects their elements or nodes. build_rows lists the faces in face_tab, mark_shared
 * sorts them by a depth key and turns column 2 negative on those that match a neighbour, and the
 * rows still positive are the free ones. select_free or the shell loop then reads these rows
 * through that sign. All steps share face_tab, sort_key, sort_index and the node index, which has
 * to be rebuilt first.
 */
#include "commands/element/elem_skin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/element/elem_forms.h"
#include "commands/element/elem_rows.h"
#include "commands/node/node_rows.h"
#include "commands/selection/selection_state.h"
#include "model/coords.h"
#include "model/element_geometry.h"
#include "model/faces.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/sort.h"
#include "script/evaluator.h"
#include "script/info_state.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::commands {

using model::ModelStore;

namespace {

std::string str_elem_skin(long long v) { return std::to_string(v); }

// The caption of the main window's ID menu item and the size-class panel,
// which the selection message quotes.
constexpr std::string_view kIdSetCaption = "ID_Set";
constexpr std::string_view kSizeClassPanel = "LARGE";

// Marks an unused plane slot in xyz_work.
constexpr double kNoPlane = 123456789.0;
constexpr int kWindow = 10;  // later faces compared with each face in key order

// Faces of a hexahedron (slots), normals outwards; edges of a quadrilateral.
constexpr int kHexaFaces[6][4] = {{4, 3, 2, 1}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
constexpr int kQuadEdges[4][4] = {{1, 2, 0, 0}, {2, 3, 0, 0}, {3, 4, 0, 0}, {4, 1, 0, 0}};

// Describes what is being skinned, so that hexahedron faces and quadrilateral edges run through
// the same routines. Only the first `corners` entries of a table row are used.
struct Shape {
  int corners;          // 4 face corners, 2 edge ends
  int per;              // faces or edges per element
  const int (*table)[4];
  int node_count;       // the element kind that is accepted
  bool stored_signatures;
};
constexpr Shape kHexa{4, 6, kHexaFaces, 8, true};
constexpr Shape kQuad{2, 4, kQuadEdges, 4, false};

// Signature of a face row: smallest, the smaller and the larger of the
// corners equal to neither extreme (1e7 / -1e7 when none), largest.
std::array<int, 4> signature(const model::TFaceRow& f, int corners) {
  // The result does not depend on the corner order, so the two sides of a shared face agree
  // although they run in opposite directions. Corners 4,9,7,2 give 2,4,7,9, and a face 3,3,5,8
  // gives 3,5,5,8. Absolute values are taken because a shared row has a negative column 2.
  std::array<int, 4> c{};
  for (int k = 0; k < corners; ++k) c[z(k)] = std::abs(f[z(k + 2)]);
  if (corners == 2) return {std::min(c[0], c[1]), std::max(c[0], c[1]), 0, 0};
  const int lo = *std::min_element(c.begin(), c.end()), hi = *std::max_element(c.begin(), c.end());
  int mlo = 10000000, mhi = -10000000;
  for (int v : c)
    if (v != lo && v != hi) mlo = std::min(mlo, v), mhi = std::max(mhi, v);
  return {lo, mlo, mhi, hi};
}

int work_rows(const ModelStore& m) {
  // The smallest of the configured limit and the three work arrays applies, since a face row needs
  // a place in each of them; row 0 is not counted.
  const long long rows = std::min({static_cast<long long>(std::llabs(static_cast<long long>(m.caps.face_limit))),
                                   static_cast<long long>(m.face_tab.size()) - 1, static_cast<long long>(m.sort_key.size()) - 1,
                                   static_cast<long long>(m.sort_index.size()) - 1});
  return static_cast<int>(std::max(0LL, rows));
}

// Face rows of the chosen elements (rows in order); false with the message
// set when an element is of another kind or the rows run out.
bool build_rows(Session& s, const Shape& sh, const std::vector<int>& rows, bool with_face_no, int& F, int& count,
                std::string& message) {
  ModelStore& m = s.model;
  // Keeps 100 rows of the work table free.
  const int limit = work_rows(m) - 100;
  const bool en = s.app.eng_mode;
  F = count = 0;
  for (int e : rows) {
    if (model::define_nm(m, e) != sh.node_count) {
      message = sh.node_count == 8 ? "Error Please select 8-Node Hexa solid elements." : "Error Please select 4-Node Quad Shell Elements.";
      return false;
    }
    // Tested before the element is written, so the rows never pass the limit. On failure the rows
    // of earlier elements remain in face_tab, and the caller must not use them.
    if (F + sh.per > limit) {
      message = en ? "ERROR. Exceed Limitation. "
                   : (sh.node_count == 8 ? "エラー 　六面体露出面⇒シェル要素化にて、（処理対象）要素面数が超過。要素面数上限="
                                          : "エラー 　六面体露出面⇒シェル要素化にて、（処理対象）要素面数が超過。要素数上限=") +
                         str_elem_skin(std::llabs(static_cast<long long>(m.caps.face_limit))) + "　扱えるモデル規模拡張が必要です。";
      return false;
    }
    const auto& r = m.elem_node[z(e)];
    for (int f = 0; f < sh.per; ++f) {
      model::TFaceRow& row = m.face_tab[z(++F)];
      // Column 0 is the face number within the element, needed only for selecting by face; column
      // 1 is the owning element row, and the corners start at column 2.
      row[0] = with_face_no ? f + 1 : 0;
      row[1] = e;
      for (int c = 0; c < sh.corners; ++c) row[z(c + 2)] = std::abs(r[z(sh.table[f][c])]);
    }
    ++count;
  }
  return true;
}

// Sorts the rows by the depth key of a view turned one degree about each
// axis and marks the shared ones (column 2 negative); returns the shared
// count. The title gets " *1*" or " *2*" for faces.
int mark_shared(Session& s, const Shape& sh, int F, std::string& title) {
  ModelStore& m = s.model;
  // The slight turn spreads the keys. Seen straight along an axis, a regular mesh would give whole
  // layers of faces the same depth, and true partners could lie outside the comparison window.
  model::Kaiten_no_Scale(m, 1.0, 1.0, 1.0);
  const std::size_t col = model::depth_column(m);
  const std::size_t idx_size = m.node_index.size();
  auto depth = [&](int n) {
    const int r = n >= 1 && z(n) < idx_size ? m.node_index[z(n)] : 0;
    return r >= 1 ? m.node_xyz[z(r)][col] : 0.0;
  };
  for (int r = 1; r <= F; ++r) {
    const model::TFaceRow& f = m.face_tab[z(r)];
    double key = 0.0;
    // Two faces on the same nodes add up the same depths, so they land next to each other after
    // the sort. A node without a row adds 0.
    for (int c = 0; c < sh.corners; ++c) key += depth(f[z(c + 2)]);
    m.sort_key[z(r)] = key;
    m.sort_index[z(r)] = r;
  }
  model::MergeSort_Perfect(m, 1, F);

  // Signatures by sorted position: stored after the face rows when they fit.
  const bool stored = sh.stored_signatures && 2LL * F <= work_rows(m) - 100;
  if (sh.stored_signatures) title += stored ? " *1*" : " *2*";
  if (stored)
    for (int p = 1; p <= F; ++p) {
      const auto g = signature(m.face_tab[z(m.sort_index[z(p)])], sh.corners);
      model::TFaceRow& w = m.face_tab[z(F + p)];
      for (int c = 0; c < 4; ++c) w[z(c + 2)] = g[z(c)];
    }
  auto sig = [&](int p) {
    if (!stored) return signature(m.face_tab[z(m.sort_index[z(p)])], sh.corners);
    const model::TFaceRow& w = m.face_tab[z(F + p)];
    return std::array<int, 4>{w[2], w[3], w[4], w[5]};
  };
  const double tol = s.sel.sel_tol;
  int shared = 0;
  for (int p = 1; p < F; ++p) {
    const auto a = sig(p);
    for (int q = p + 1; q <= std::min(F, p + kWindow); ++q) {
      // Keys ascend, so the first one beyond the tolerance ends the search. The tolerance is
      // needed because the same depths added in another order can differ by rounding.
      if (m.sort_key[z(q)] > m.sort_key[z(p)] + tol) break;
      const auto b = sig(q);
      long long d = 0;
      // The sum of absolute differences is 0 only when all four signature values agree.
      for (int c = 0; c < 4; ++c) d += std::llabs(static_cast<long long>(a[z(c)]) - b[z(c)]);
      if (d != 0) continue;
      for (int x : {p, q}) {
        int& c2 = m.face_tab[z(m.sort_index[z(x)])][2];
        // The sign is the shared mark and the node number stays readable through abs. Taking the
        // absolute value first keeps a row negative when it is marked a second time.
        c2 = -std::abs(c2);
      }
      shared += 2;
      break;
    }
  }
  return shared;
}

// True when the taken face (edge) of row f lies in one of the planes.
bool in_plane(const ModelStore& m, const model::TFaceRow& f, int corners, double t) {
  auto xyz = [&](int c) -> const model::TNodeRow& {
    const int n = std::abs(f[z(c + 2)]);
    const int r = n >= 1 && z(n) < m.node_index.size() ? m.node_index[z(n)] : 0;
    return m.node_xyz[z(std::max(r, 0))];
  };
  const auto& w = m.xyz_work;
  for (int a = 1; a <= 3; ++a) {
    double spread = 0.0;
    // A spread below t means that the corners agree along axis a, so the face lies square to it
    // and can be compared with the planes of that axis. An edge along z passes for both x and y.
    for (int c = 1; c < corners; ++c) spread += std::fabs(xyz(c)[z(a)] - xyz(0)[z(a)]);
    if (spread >= t) continue;
    const double v = xyz(corners == 4 ? 3 : 0)[z(a)];
    for (int k = 0; k < 3; ++k) {
      // Each axis has three slots, three apart: x planes are at 1, 4, 7 and y planes at 2, 5, 8.
      const double p = w[z(a + 3 * k)];
      if (p != kNoPlane && std::fabs(v - p) < t) return true;
    }
  }
  return false;
}

// Select mode: the script selection of elements or nodes becomes the rows on
// the free faces numbered |ke| (10 any) outside the excluded planes.
std::string select_free(Session& s, int i, const Shape& sh, int F, int ke) {
  ModelStore& m = s.model;
  double t = sh.corners == 4 ? 0.00000005 : 0.00000001;
  const int nodes = model::node_rows_in_use(m), elems = elem_rows_in_use(m);
  // A negative ke selects nodes, a positive one elements; only that kind of selection is cleared.
  // This must come after build_rows, whose rows were taken from the old element selection.
  if (ke < 0)
    for (int r = 1; r <= nodes; ++r) m.node_flag[z(r)][2] = false;
  else
    for (int e = 1; e <= elems; ++e) m.elem_flag[z(e)][2] = false;
  const int P = define_no_surface(s, i);
  // A tolerance given on the script line replaces the default for the face kind.
  if (m.xyz_work[14] > 0.0) t = m.xyz_work[14];
  if (s.info.shown) {
    std::string trace = "2)  KE=" + str_elem_skin(ke) + "  ";
    for (int k = 1; k <= 9; ++k) trace += " k=" + str_elem_skin(k) + "_" + model::number_text(m.xyz_work[z(k)]);
    script::Write_Message(s, i, trace + " TOLELANCE=" + model::number_text(t));
  }
  const int face = std::abs(ke);
  for (int r = 1; r <= F; ++r) {
    const model::TFaceRow& f = m.face_tab[z(r)];
    // A column 2 that is not positive means shared. Face 10 accepts any number, otherwise the face
    // number in column 0 must match.
    if (f[2] <= 0 || (face != 10 && f[0] != face)) continue;
    if (P > 0 && in_plane(m, f, sh.corners, t)) continue;
    if (ke > 0) {
      m.elem_flag[z(f[1])][2] = true;
      continue;
    }
    for (int c = 0; c < sh.corners; ++c) {
      const int n = f[z(c + 2)];
      const int row = n >= 1 && z(n) < m.node_index.size() ? m.node_index[z(n)] : 0;
      if (row >= 1) m.node_flag[z(row)][2] = true;
    }
  }
  // Both kinds are counted over all rows, so the stored totals also cover the selection that was
  // not changed here.
  int ecount = 0, ncount = 0;
  for (int e = 1; e <= elems; ++e) ecount += m.elem_flag[z(e)][2];
  for (int r = 1; r <= nodes; ++r) ncount += m.node_flag[z(r)][2];
  s.sel.esel_count = ecount;
  s.sel.sel_rec.sel_count = ncount;
  std::string msg = "Number of selected elements=" + str_elem_skin(ecount) + " Selected nodes=" + str_elem_skin(ncount) + "    (" +
                    std::string(kIdSetCaption.substr(0, 1)) + " " + std::string(kSizeClassPanel) + ")";
  msg += face == 10 ? " Select whole Surface. " : (sh.corners == 4 ? "  Select SurFace Number=" : "  Select Face Number=") + str_elem_skin(face);
  return msg;
}

}  // namespace

// With ke 0 it makes shells on the free faces of the chosen hexahedra; any other value only
// changes the selection. Every ending from the node index rebuild on goes through finish, so one
// message with the title is shown.
void elem_copy_hexa_quad(Session& s, int i, int ke) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  std::string title = ke == 0 ? " Make Quad Elements." : " Select Elements.";
  std::string message, count_text;
  // 2. The chosen rows, cut to the existing ones.
  std::vector<int> rows;
  const int count_rows = elem_rows_in_use(m);
  // Select mode works on the current selection and does not read items 3 and 4 as a range.
  if (ke != 0 || item_lower(s, 3) == "sall") {
    rows = selected_rows(m);
    title += " from Selected Hexa Solid Elements.";
  } else {
    const int first = item_int(s, i, 3);
    if (s.script.err_flag) return;
    const int last = item_int(s, i, 4);
    if (s.script.err_flag) return;
    if (first >= 0) {
      title += " from Hexa Solid Elenemts No. " + str_elem_skin(first) + " to " + str_elem_skin(last) + ".";
      rows = range_rows(m, first, last);
    } else {
      // The last N is cut to the rows that exist. With 50 rows and item 3 at -8, rows 43 to 50 are
      // taken; -80 takes 1 to 50.
      const long long n = std::min<long long>(-static_cast<long long>(first), count_rows);
      title += " from Last " + str_elem_skin(-static_cast<long long>(first)) + " Hexa Solid Elements.";
      rows = range_rows(m, count_rows - n + 1, count_rows);
    }
  }
  // 3.
  model::rebuild_node_index(m);
  auto finish = [&] { script::Write_Message(s, i, message + title + count_text); };
  // 4., 5.
  int F = 0, chosen = 0;
  if (!build_rows(s, kHexa, rows, ke != 0, F, chosen, message)) return finish();
  if (chosen == 0) {
    message = "ERROR No element selected. ";
    return finish();
  }
  // 6.
  message = en ? "Selected elem.=" + str_elem_skin(chosen) + " Total Num. of Surface=" + str_elem_skin(F) : "処理対象要素=" + str_elem_skin(chosen) + " 総要素面数=" + str_elem_skin(F);
  // 7., 8.
  const int shared = mark_shared(s, kHexa, F, title);
  if (ke != 0) {
    message = select_free(s, i, kHexa, F, ke);
    return finish();
  }
  // 9. Shells on the exposed faces, in key order.
  int K = 0;
  // The free faces are counted before anything is written, so the limit check can refuse the whole
  // job. Two hexahedra with one common face give 12 faces, 2 of them shared, and K = 10.
  for (int p = 1; p <= F; ++p) K += m.face_tab[z(m.sort_index[z(p)])][2] > 0;
  const long long total = static_cast<long long>(m.elem_count) + K;
  if (total >= std::llabs(static_cast<long long>(m.caps.ne_capacity) - 100) || total > elem_row_limit(m)) {
    message = en ? "ERROR ERRR. Exceed Limitation.  Number of Total Elements=" + str_elem_skin(total) + " Limitation=" + str_elem_skin(m.caps.ne_capacity) + "."
                 : "エラー 六面体露出表面⇒シェル要素化にて許容超過。　(元の要素数,追加シェル要素数,予定総要素数)=(" + str_elem_skin(m.elem_count) + "," +
                       str_elem_skin(K) + "," + str_elem_skin(total) + ")　 要素数上限=" + str_elem_skin(m.caps.ne_capacity) + "　扱えるモデル規模拡張が必要。";
    return finish();
  }
  int e = m.elem_count;
  for (int p = 1; p <= F; ++p) {
    const model::TFaceRow& f = m.face_tab[z(m.sort_index[z(p)])];
    if (f[2] <= 0) continue;
    auto& row = m.elem_node[z(++e)];
    // Face columns 2 to 5 become slots 1 to 4 in the order of the face table, so the shell keeps
    // the outward direction. Slots 5 to 10 are cleared because the row may hold old nodes.
    for (int c = 1; c <= 4; ++c) row[z(c)] = f[z(c + 1)];
    for (int c = 5; c <= 10; ++c) row[z(c)] = 0;
    auto& a = m.elem_attr[z(e)];
    const auto& src = m.elem_attr[z(f[1])];
    // The shell takes attributes 1 to 3 from the hexahedron it lies on, whose row is in column 1
    // of the face.
    a[1] = src[1], a[2] = src[2], a[3] = src[3];
    m.elem_flag[z(e)][2] = false;
  }
  m.elem_count = e;
  count_text = en ? "   Num. of Generated Shell Surface=" + str_elem_skin(K) + " Num. of ELminated Surface=" + str_elem_skin(shared)
                  : "  作成面数=" + str_elem_skin(K) + " 重なり（除去）面数=" + str_elem_skin(shared);
  finish();
}

// The edge counterpart of the select mode: it works on the selected quadrilaterals and makes no
// elements. The sign and size of ke mean the same as in select_free, with edge numbers 1 to 4 and
// 10 for all of them.
void elem_copy_quad_bar(Session& s, int i, int ke) {
  ModelStore& m = s.model;
  std::string title = " Select Quad Elements. from Selected Quad Shell Elements.";
  std::string message;
  model::rebuild_node_index(m);
  int F = 0, chosen = 0;
  const std::vector<int> rows = selected_rows(m);
  if (build_rows(s, kQuad, rows, true, F, chosen, message)) {
    if (chosen == 0) {
      message = "ERROR No Elements Selected.";
    } else {
      mark_shared(s, kQuad, F, title);
      message = select_free(s, i, kQuad, F, ke);
    }
  }
  script::Write_Message(s, i, message + title);
}

// Reads the planes whose faces are not to count as surface, and the tolerance, from items 4 to 11
// into xyz_work. Slots 1 to 9 hold the planes and slot 14 the tolerance, where 0 means that none
// was given. in_plane reads them later, so nothing may overwrite xyz_work in between.
int define_no_surface(Session& s, int i) {
  ModelStore& m = s.model;
  auto& w = m.xyz_work;
  for (int k = 1; k <= 9; ++k) w[z(k)] = kNoPlane;
  w[14] = 0.0;
  std::array<int, 3> counts{};
  std::string listing;
  for (int k = 4; k <= 11; ++k) {
    const std::string t = item_lower(s, k);
    // Shorter items cannot hold a letter, a separator and a value; the check also makes t[2] valid
    // below.
    if (t.size() <= 2) continue;
    const char c = t[0];
    std::size_t from = 0;
    // Both "x=5" and "xd=5" are accepted, with "_" in place of "=" as well; `from` is where the
    // number starts, 2 or 3.
    if ((t[1] == 'd' && (t[2] == '_' || t[2] == '=')))
      from = 3;
    else if (t[1] == '=' || t[1] == '_')
      from = 2;
    if (from != 0 && (c == 'x' || c == 'y' || c == 'z')) {
      const double v = script::Buf_To_Float(s, i, std::string_view(s.script.line_tok[z(k)]).substr(from));
      const int a = c - 'x';
      // The second y plane has a = 1 and a count of 1, so it goes to slot 1 + 1 + 3 = 5. A fourth
      // plane on an axis is counted but not stored, which brings up the message below.
      if (counts[z(a)] < 3) w[z(a + 1 + 3 * counts[z(a)])] = v;
      ++counts[z(a)];
      listing += std::string(1, c) + "=" + model::number_text(v).substr(0, 6) + " ";
    }
    if (t.size() >= 5 && (t.compare(0, 4, "tle_") == 0 || t.compare(0, 4, "tle=") == 0))
      w[14] = script::Buf_To_Float(s, i, std::string_view(s.script.line_tok[z(k)]).substr(4));
  }
  if (counts[0] > 3 || counts[1] > 3 || counts[2] > 3)
    script::Write_Message(s, i, "ERROR Exceed Limitation.  kxyz(1,2,3)=(" + str_elem_skin(counts[0]) + "," + str_elem_skin(counts[1]) + "," + str_elem_skin(counts[2]));
  if (s.info.shown) {
    std::string trace = "2)    " + listing;
    if (!listing.empty()) trace += s.app.eng_mode ? "  (" + listing + " do not take as surface.)" : "  (表面とみなさぬ面 " + listing + ")";
    script::Write_Message(s, i, trace);
  }
  // The total tells select_free whether the plane test is needed at all.
  return counts[0] + counts[1] + counts[2];
}

}  // namespace kv::commands
