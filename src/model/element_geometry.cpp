/*
 * Measures face areas and volumes of the elements marked in a flag column, finds and reverses
 * left-handed solids, and checks which element types and node counts occur together. Rows are
 * first sorted into kinds by their filled node slots and the signs of attributes 1 and 3; the kind
 * then selects the face table or volume formula. The per-element functions return multiples of the
 * true measure (twice an area, twice or six times a volume), and the two totals divide them out at
 * the end. Coordinates are read straight through node_index, which must be current before any
 * measuring, since nothing here rebuilds it.
 */
#include "model/element_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/message_channel.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/parallel.h"
#include "platform/ui_host.h"

namespace kv::model {

namespace {

constexpr std::string_view kMixedRefusal =
    "エラー　要素不適切です　ソリッド体積計算  　シェル面積計算　混在はできません";
constexpr std::string_view kLeftHanded = "左回転のソリッド要素が存在します";

// Row of element index ii (sign ignored), or 0 when outside the store.
int elem_row(const ModelStore& m, int ii) {
  // Widened before the sign change, because the smallest int has no positive counterpart in int.
  long long e = ii < 0 ? -static_cast<long long>(ii) : ii;
  if (e < 1 || e >= static_cast<long long>(m.elem_node.size()) ||
      e >= static_cast<long long>(m.elem_attr.size()))
    return 0;
  return static_cast<int>(e);
}

// Coordinates x, y, z of node NUMBER n, or nullptr when it has no row.
const double* node_point(const ModelStore& m, int n) {
  if (n <= 0 || n >= static_cast<int>(m.node_index.size())) return nullptr;
  // The entry is taken as it stands, without node_row's check that the row still holds n.
  int r = m.node_index[static_cast<std::size_t>(n)];
  if (r <= 0 || r >= static_cast<int>(m.node_xyz.size())) return nullptr;
  // Points at column 1, so p[0], p[1], p[2] are x, y, z. The pointer belongs to the store and
  // lasts until node_xyz is reallocated.
  return &m.node_xyz[static_cast<std::size_t>(r)][1];
}

// Takes a row, where node_point takes a node number; mixing the two up compiles but yields another
// node's position.
const double* row_point(const ModelStore& m, int r) {
  if (r <= 0 || r >= static_cast<int>(m.node_xyz.size())) return nullptr;
  return &m.node_xyz[static_cast<std::size_t>(r)][1];
}

struct Vec {
  double x, y, z;
};
Vec sub(const double* a, const double* b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
// The order of the factors sets the sign, and the volume functions rely on that sign to tell the
// orientation.
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(Vec a) { return std::sqrt(dot(a, a)); }

// |(b - a) x (c - a)|: twice the area of triangle a, b, c (node numbers).
double tri2(const ModelStore& m, int a, int b, int c) {
  const double* pa = node_point(m, a);
  const double* pb = node_point(m, b);
  const double* pc = node_point(m, c);
  // A corner without coordinates makes the triangle count as 0, and the rest of the face is still
  // added.
  if (!pa || !pb || !pc) return 0.0;
  return norm(cross(sub(pb, pa), sub(pc, pa)));
}

// Zero and negative entries both count as empty.
bool filled(const TElemNodeRow& r, int k) { return r[static_cast<std::size_t>(k)] > 0; }
bool quad_tetra(const ModelStore& m, const TElemNodeRow& r) {
  // Slots 9 and 10 count as nodes here only when the store is set to hold ten per element.
  return m.node_slots >= 10 && filled(r, 10) && filled(r, 9);
}

enum class MeasureKind { Bar, Shell, Tetra, Pyramid, Hexa, Wedge, QuadTetra };
// The same row can get another kind under another rule: Volume does not recognise pyramids, and
// Area does not let a negative attribute 1 override the later tests.
enum class KindRules { Area, Volume, Orientation };

// The tests run from weak to strong and a later one replaces an earlier result, so their order
// matters. Eight filled slots with different slots 7 and 8 and attribute 3 at -1 go Shell, Hexa
// and back to Shell; with equal slots 7 and 8 the row becomes Wedge and keeps that kind. Outside
// the Area rules a negative attribute 1 has the last word and gives Tetra.
MeasureKind kind_of(const ModelStore& m, int e, KindRules rules) {
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  const TElemAttrRow& a = m.elem_attr[static_cast<std::size_t>(e)];
  MeasureKind k = MeasureKind::Bar;
  if (filled(r, 3) && filled(r, 4)) {
    k = MeasureKind::Shell;
    if (a[1] < 0) k = MeasureKind::Tetra;
    if (rules != KindRules::Volume && filled(r, 5) && r[6] == 0) k = MeasureKind::Pyramid;
    if (filled(r, 5) && filled(r, 8)) {
      k = MeasureKind::Hexa;
      if (r[7] == r[8]) k = MeasureKind::Wedge;
    }
  }
  if (quad_tetra(m, r)) k = MeasureKind::QuadTetra;
  if (k == MeasureKind::Hexa && a[3] < 0) k = MeasureKind::Shell;
  if (rules != KindRules::Area && a[1] < 0) k = MeasureKind::Tetra;
  return k;
}

// Twice the area of a face given as corner slots; three-corner faces pass d = 0.
double face2(const ModelStore& m, const TElemNodeRow& r, int a, int b, int c, int d, bool hexa_table) {
  auto n = [&](int slot) { return r[static_cast<std::size_t>(slot)]; };
  // A four-corner face is split along the diagonal a-c, so a warped face gets the area of its two
  // triangles. A unit square gives 1 + 1 = 2.
  double area = tri2(m, n(a), n(b), n(c));
  if (d == 0) return area;
  // A repeated last corner marks a triangle; the second half would have no area.
  if (hexa_table && n(c) == n(d)) return area;
  return area + tri2(m, n(c), n(d), n(a));
}

// Faces are numbered from 1 in row order, and the entries are node slots. Face 1 also serves
// shells, whose corners are in slots 1..4.
constexpr int kHexFaces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                 {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
// A wedge sits in eight slots with 3 repeated in 4 and 7 in 8, so its triangles are 1 2 3 and 5 6
// 7. The final 0 marks a three-corner face.
constexpr int kWedgeFaces[5][4] = {{1, 2, 3, 0}, {5, 6, 7, 0}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 1, 5, 7}};
constexpr int kPyraFaces[5][4] = {{1, 2, 3, 4}, {1, 2, 5, 0}, {2, 3, 5, 0}, {3, 4, 5, 0}, {4, 1, 5, 0}};
constexpr int kTetraFaces[4][4] = {{1, 2, 3, 0}, {1, 2, 4, 0}, {2, 3, 4, 0}, {3, 1, 4, 0}};

template <std::size_t N>
double table_face2(const ModelStore& m, int ii, int men, const int (&table)[N][4], bool hexa_table) {
  int e = elem_row(m, ii);
  // An element or face number outside the table measures 0 and raises no message.
  if (e == 0 || men < 1 || men > static_cast<int>(N)) return 0.0;
  const int* f = table[men - 1];
  return face2(m, m.elem_node[static_cast<std::size_t>(e)], f[0], f[1], f[2], f[3], hexa_table);
}

// ((P(k1) - P(k0)) x (P(k2) - P(k0))) . (P - P(k0)) / 3 for points.
double tetra_term(const double* p0, const double* p1, const double* p2, const double* p) {
  // The triple product is six times the tetrahedron's volume, so this is twice the volume. Corners
  // at the origin and one unit along x, y and z give 1/3, where the volume is 1/6. The result is
  // negative when p lies behind the face.
  return dot(cross(sub(p1, p0), sub(p2, p0)), sub(p, p0)) / 3.0;
}

bool is_solid_kind(MeasureKind k) {
  return k == MeasureKind::Tetra || k == MeasureKind::QuadTetra || k == MeasureKind::Pyramid ||
         k == MeasureKind::Hexa || k == MeasureKind::Wedge;
}

// Signed volume measure of a solid row by its orientation kind.
double signed_measure(const ModelStore& m, int e, MeasureKind k) {
  // Useful for its sign alone: the tetra branch returns six times the volume and the others twice,
  // so values of different kinds cannot be compared or added.
  switch (k) {
    case MeasureKind::Pyramid: return Pira_taiseki(m, e);
    case MeasureKind::Hexa:
    case MeasureKind::Wedge: return Hexa_taiseki(m, e);
    case MeasureKind::Tetra:
    case MeasureKind::QuadTetra: return tetra_taiseki(m, e);
    default: return 0.0;
  }
}

int last_marked_row(const ModelStore& m) {
  int n = m.elem_count;
  int cap = static_cast<int>(std::min(m.elem_flag.size(), std::min(m.elem_node.size(), m.elem_attr.size())));
  // Row 0 is not used, so the last safe row is the smallest array size less one. Empty arrays give
  // -1, and loops starting at 1 then do not run.
  if (n > cap - 1) n = cap - 1;
  return n;
}

bool marked(const ModelStore& m, int e, int col) {
  // A column outside the flag row counts as unmarked, so a bad column selects no elements.
  return col >= 1 && col < static_cast<int>(TFlagRow{}.size()) &&
         m.elem_flag[static_cast<std::size_t>(e)][static_cast<std::size_t>(col)];
}

bool ends_with(std::string_view t, std::string_view tail) {
  return t.size() >= tail.size() && t.substr(t.size() - tail.size()) == tail;
}

}  // namespace

int define_nm(const ModelStore& m, int e) {
  int row = elem_row(m, e);
  if (row == 0) return 0;
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(row)];
  // The slots are tested from the lowest up and the first gap decides. Slots 1..4 filled and 5
  // empty give 4, for a shell and a tetra alike; attribute 1 has to tell them apart.
  if (!filled(r, 3) || !filled(r, 4)) return 2;
  if (!filled(r, 5) || !filled(r, 8)) return 4;
  if (!filled(r, 9) || !filled(r, 10)) {
    if (r[6] == 0) return 5;
    // A wedge repeats corner 3 in slot 4, so eight filled slots then stand for six nodes.
    if (r[3] == r[4]) return 6;
    return 8;
  }
  return 10;
}

// Takes node rows, not numbers, and a free point as the apex. Returns twice the signed volume, or
// 0 when a row is outside the store.
double Tetra_taiseki_nxyz(const ModelStore& m, int k0, int k1, int k2, double xx, double yy, double zz) {
  const double* p0 = row_point(m, k0);
  const double* p1 = row_point(m, k1);
  const double* p2 = row_point(m, k2);
  if (!p0 || !p1 || !p2) return 0.0;
  const double p[3] = {xx, yy, zz};
  return tetra_term(p0, p1, p2, p);
}

// This and the three functions below return twice the area, which the caller must halve.
double HEX_shell_menseki(const ModelStore& m, int ii, int men) { return table_face2(m, ii, men, kHexFaces, true); }
double Tri_menseki(const ModelStore& m, int ii, int men) { return table_face2(m, ii, men, kWedgeFaces, false); }
double Pira_menseki(const ModelStore& m, int ii, int men) { return table_face2(m, ii, men, kPyraFaces, false); }
double Tetra_menseki(const ModelStore& m, int ii, int men) { return table_face2(m, ii, men, kTetraFaces, false); }

double tetra_taiseki(const ModelStore& m, int ii) {
  int e = elem_row(m, ii);
  if (e == 0) return 0.0;
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  const double* p1 = node_point(m, r[1]);
  const double* p2 = node_point(m, r[2]);
  const double* p3 = node_point(m, r[3]);
  const double* p4 = node_point(m, r[4]);
  if (!p1 || !p2 || !p3 || !p4) return 0.0;
  // Six times the signed volume, from the corners in slots 1..4; further nodes of a ten-node tetra
  // do not enter. Positive when corner 4 lies on the side from which 1, 2, 3 run anticlockwise.
  return dot(cross(sub(p2, p1), sub(p3, p1)), sub(p4, p1));
}

double Hexa_taiseki_2(const ModelStore& m, int i1, int i2, int i3, int i4, double xp, double yp, double zp) {
  // Node numbers to rows; an unknown number gives row 0, whose term is 0.
  const auto row = [&m](int n) {
    return n > 0 && n < static_cast<int>(m.node_index.size()) ? m.node_index[static_cast<std::size_t>(n)] : 0;
  };
  const int r1 = row(i1), r3 = row(i3);
  // The pyramid over the four-corner face is cut along the diagonal i1-i3 into two tetrahedra, and
  // the total is twice its volume. With i3 equal to i4 one tetrahedron is enough.
  double v = Tetra_taiseki_nxyz(m, r1, row(i2), r3, xp, yp, zp);
  if (i3 != i4) v += Tetra_taiseki_nxyz(m, r3, row(i4), r1, xp, yp, zp);
  return v;
}

double Hexa_taiseki(const ModelStore& m, int ii) {
  int e = elem_row(m, ii);
  if (e == 0) return 0.0;
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  // Apex at the mean of the corners that have nodes (a wedge's repeated corners count twice).
  double c[3] = {0.0, 0.0, 0.0};
  int found = 0;
  for (int k = 1; k <= 8; ++k) {
    if (const double* p = node_point(m, r[static_cast<std::size_t>(k)])) {
      c[0] += p[0];
      c[1] += p[1];
      c[2] += p[2];
      ++found;
    }
  }
  if (found == 0) return 0.0;
  for (double& v : c) v /= found;
  // Each face is listed so that its normal points inwards, which makes the terms positive for a
  // right-handed element; changing one row's order would spoil the sum. For a unit cube each face
  // gives 2 x 1 x 0.5 / 3 = 1/3, and six give 2, twice the volume. On a wedge the face 7 8 4 3
  // collapses and adds 0.
  constexpr int kFaces[6][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1},
                                {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};
  double v = 0.0;
  for (const auto& f : kFaces)
    v += Hexa_taiseki_2(m, r[static_cast<std::size_t>(f[0])], r[static_cast<std::size_t>(f[1])],
                        r[static_cast<std::size_t>(f[2])], r[static_cast<std::size_t>(f[3])], c[0], c[1], c[2]);
  return v;
}

double Pira_taiseki(const ModelStore& m, int ii) {
  int e = elem_row(m, ii);
  if (e == 0) return 0.0;
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  // Slot 5 is the apex and slots 1..4 the base; one call on the base gives twice the signed
  // volume.
  const double* apex = node_point(m, r[5]);
  if (!apex) return 0.0;
  return Hexa_taiseki_2(m, r[1], r[2], r[3], r[4], apex[0], apex[1], apex[2]);
}

double solid_shell_menseki_all(const ModelStore& st, MeasureTexts texts, const MessageChannel& msg, int i, int m,
                               int men, double baix) {
  // Areas grow with the square of the scale, so the sign of baix has no effect here.
  const double sc = baix * baix;
  double solid_sum = 0.0, shell_sum = 0.0;
  bool solids = false, shells = false;
  std::string_view refusal;
  const int last = last_marked_row(st);
  int e = 1;
  for (; e <= last; ++e) {
    if (!marked(st, e, m)) continue;
    switch (kind_of(st, e, KindRules::Area)) {
      case MeasureKind::Hexa:
        // A face number the kind does not have adds nothing, but the element still counts as a
        // solid for the mixing test.
        if (men >= 1 && men <= 6) solid_sum += sc * HEX_shell_menseki(st, e, men);
        solids = true;
        break;
      case MeasureKind::Wedge:
        if (men >= 1 && men <= 5) solid_sum += sc * Tri_menseki(st, e, men);
        solids = true;
        break;
      case MeasureKind::Pyramid:
        if (men >= 1 && men <= 5) solid_sum += sc * Pira_menseki(st, e, men);
        solids = true;
        break;
      case MeasureKind::Tetra:
      case MeasureKind::QuadTetra:
        if (men >= 1 && men <= 4) solid_sum += sc * Tetra_menseki(st, e, men);
        solids = true;
        break;
      case MeasureKind::Shell:
        shells = true;
        shell_sum += sc * HEX_shell_menseki(st, e, 1);
        // A shell has a single face, so another face number ends the walk at this element, and the
        // sum so far is dropped.
        if (men != 1) refusal = "エラー　シェル要素は　面番号１に設定願います";
        break;
      case MeasureKind::Bar:
        break;
    }
    if (!refusal.empty()) break;
  }

  double result;
  // The wrong face is reported ahead of mixing. Either refusal returns -1, which an area cannot
  // be.
  if (!refusal.empty()) {
    texts.note = kNoteBadFace;
    result = -1.0;
  } else if (solids && shells) {
    refusal = kMixedRefusal;
    texts.note = kNoteMixed;
    result = -1.0;
  } else {
    // The face functions return twice the area, hence the halving. Marked bars add nothing, so a
    // selection of bars gives 0.
    result = (solid_sum + shell_sum) / 2.0;
  }
  if (i >= 1) texts.caption = "面積";
  texts.weight_shown = false;
  // A leftover debugging notice: a plain line in the message list, so it
  // never holds up a run. Written ahead of a refusal so that the refusal
  // stays the run's last error.
  const int ended_at = e > last ? last : e;
  if (ended_at <= 1) {
    std::string note = " men=";
    append_Num_keta(note, men, 0);
    msg(i, note);
  }
  if (!refusal.empty()) msg(i, platform::in_language(msg.eng, refusal));
  return result;
}

double solid_taiseki_all(const ModelStore& st, MeasureTexts texts, platform::UiHost& ui, const MessageChannel& msg,
                         int i, int m, double baix) {
  const double s2 = baix * baix;
  // Solids scale with the cube and shells with the square. The cube keeps the sign of baix, which
  // the tests after the loop use: baix = -2 gives s2 = 4 and s3 = -8.
  const double s3 = s2 * baix;
  double hexa_sum = 0.0, tetra_sum = 0.0, shell_sum = 0.0;
  bool solids = false, shells = false;
  double result = 0.0;
  bool stopped = false;
  const int last = last_marked_row(st);
  for (int e = 1; e <= last; ++e) {
    if (!marked(st, e, m)) continue;
    double v = 0.0;
    switch (kind_of(st, e, KindRules::Volume)) {
      case MeasureKind::Tetra:
      case MeasureKind::QuadTetra:
        v = tetra_taiseki(st, e);
        tetra_sum += s3 * v;
        solids = true;
        break;
      case MeasureKind::Hexa:
      case MeasureKind::Wedge:
        v = Hexa_taiseki(st, e);
        hexa_sum += s3 * v;
        solids = true;
        break;
      case MeasureKind::Shell:
      case MeasureKind::Pyramid:
        shells = true;
        shell_sum += s2 * HEX_shell_menseki(st, e, 1);
        break;
      case MeasureKind::Bar:
        break;
    }
    // Tested on the unscaled measure, so a negative baix does not look like a left-handed solid.
    // Shells and bars leave v at 0. The first such element ends the walk with -1.
    if (v < 0.0) {
      // Without a message line the notice goes to the user interface instead.
      if (i <= 0)
        ui.notice(kLeftHanded);
      else
        msg(i, kLeftHanded);
      result = -1.0;
      stopped = true;
      break;
    }
  }

  if (!stopped) {
    // Hexa and wedge terms are twice the volume, tetra terms six times and shell terms twice the
    // area, so the sums are kept apart until here.
    result = hexa_sum / 2.0 + tetra_sum / 6.0 + shell_sum / 2.0;
    if (solids && shells) {
      msg(i, kMixedRefusal);
      result = -1.0;
      texts.note = kNoteMixed;
    } else {
      if (solids) {
        // A negative baix asks for shell area, so solids in the selection are refused.
        if (s3 < 0.0) {
          msg(i, platform::in_language(msg.eng, "エラー　要素不適切です　選択域にソリッドが存在します"));
          result = -1.0;
          texts.note = kNoteBadElements;
        }
        texts.weight_shown = true;
      }
      if (shells) {
        // A positive baix asks for solid volume, so shells are refused.
        if (s3 > 0.0) {
          msg(i, platform::in_language(msg.eng, "エラー　要素不適切です　選択域にシェルが存在します"));
          texts.note = kNoteBadElements;
          result = -1.0;
        }
        texts.weight_shown = false;
      }
    }
  }
  if (i >= 1) texts.caption = "体積";
  return result;
}

bool is_left_handed(const ModelStore& m, int e) {
  int r = elem_row(m, e);
  // Rows with a negative attribute 3 are not judged by handedness.
  if (r == 0 || m.elem_attr[static_cast<std::size_t>(r)][3] < 0) return false;
  MeasureKind k = kind_of(m, r, KindRules::Orientation);
  // A solid with missing corner nodes may measure 0, and 0 does not count as left-handed.
  return is_solid_kind(k) && signed_measure(m, r, k) < 0.0;
}

int orientation_select(ModelStore& m, int sel_mode, int mm) {
  // The sign of mm chooses left-handed (negative) or right-handed solids, and its size is the flag
  // column to change.
  const int c = mm < 0 ? -mm : mm;
  if (c < 1 || c >= static_cast<int>(TFlagRow{}.size())) return -1;
  const std::size_t col = static_cast<std::size_t>(c);
  int count = 0;
  const int last = last_marked_row(m);
  for (int e = 1; e <= last; ++e) {
    bool hit;
    if (mm < 0) {
      hit = is_left_handed(m, e);
    } else {
      // The right-handed choice: solids that are not left-handed.
      MeasureKind k = kind_of(m, e, KindRules::Orientation);
      // Written as not below zero, so a flat solid with measure 0 is taken as right-handed.
      hit = is_solid_kind(k) && m.elem_attr[static_cast<std::size_t>(e)][3] >= 0 &&
            !(signed_measure(m, e, k) < 0.0);
    }
    bool& f = m.elem_flag[static_cast<std::size_t>(e)][col];
    // Combines the old flag with the hit: -1 removes hits, 1 keeps the marked hits, 2 adds hits.
    // Other modes ignore the old flag, taking the hits or, below -1, the rest. A marked row that
    // is no hit stays marked for -1, 2 and -2 and is cleared for 0 and 1.
    switch (sel_mode) {
      case -1: f = f && !hit; break;
      case 1: f = f && hit; break;
      case 2: f = f || hit; break;
      default: f = sel_mode < -1 ? !hit : hit; break;
    }
    // Counts the rows marked after the change, not the hits.
    if (f) ++count;
  }
  return count;
}

void solid_kaiten_rev(ModelStore& m, int ii) {
  int e = elem_row(m, ii);
  if (e == 0) return;
  TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  if (quad_tetra(m, r)) return;
  // Slots 1..8 must describe two end faces; bars and rows with four or five nodes are left as they
  // are.
  if (!(filled(r, 3) && filled(r, 4) && filled(r, 5) && filled(r, 8))) return;
  const bool wedge = r[3] == r[4];
  // The slots are overwritten in turn, so the old numbers are read from a copy.
  const TElemNodeRow o = r;
  // The sign of ii chooses the way. Positive exchanges the two end faces, negative reverses the
  // corner order within each; either one alone flips the sign of the volume.
  if (ii > 0) {
    for (int k = 1; k <= 4; ++k) {
      r[static_cast<std::size_t>(k)] = o[static_cast<std::size_t>(k + 4)];
      r[static_cast<std::size_t>(k + 4)] = o[static_cast<std::size_t>(k)];
    }
  } else if (wedge) {
    // A plain reversal of 1 2 3 3 would give 3 3 2 1 and move the repeat to the front. This gives
    // 3 2 1 1, so slots 3 and 4 stay equal, as the wedge tests need.
    r[1] = o[3]; r[2] = o[2]; r[3] = o[1]; r[4] = o[1];
    r[5] = o[7]; r[6] = o[6]; r[7] = o[5]; r[8] = o[5];
  } else {
    r[1] = o[4]; r[2] = o[3]; r[3] = o[2]; r[4] = o[1];
    r[5] = o[8]; r[6] = o[7]; r[7] = o[6]; r[8] = o[5];
  }
}

bool shell_solid_check(const ModelStore& m, const MessageChannel& msg, std::string_view item5, int i, int k) {
  // -100 skips the check altogether.
  if (k == -100) return true;
  if (k == 0) k = 100;
  const bool eng = msg.eng;
  // The sign of k picks the flag column, 2 for positive and 1 for negative; its size is the wanted
  // type. Zero becomes 100, any one type, in column 2.
  const int col = k > 0 ? 2 : 1;

  // The marked elements' kinds, node counts and orders, the first element
  // of each extreme; pieces of the rows on the cores fold in row order, so
  // ties keep the first element as one walk does.
  struct Tally {
    int count = 0;
    bool bars = false, shells = false, solids = false;
    int nm_min = 0, nm_max = 0, nm_min_e = 0, nm_max_e = 0;
    int od_min = 0, od_max = 0, od_min_e = 0, od_max_e = 0;
    void fold(const Tally& o) {
      // An empty tally holds zeros, which would otherwise win as the smallest node count and
      // order.
      if (o.count == 0) return;
      if (count == 0) {
        *this = o;
        return;
      }
      bars = bars || o.bars, shells = shells || o.shells, solids = solids || o.solids;
      // Strict comparisons leave the earlier element in place on a tie, provided the tallies are
      // folded in row order.
      if (o.nm_min < nm_min) nm_min = o.nm_min, nm_min_e = o.nm_min_e;
      if (o.nm_max > nm_max) nm_max = o.nm_max, nm_max_e = o.nm_max_e;
      if (o.od_min < od_min) od_min = o.od_min, od_min_e = o.od_min_e;
      if (o.od_max > od_max) od_max = o.od_max, od_max_e = o.od_max_e;
      count += o.count;
    }
  };
  const int last = last_marked_row(m);
  const auto piece = platform::walk_pieces(platform::parts_for_rows(last), last, Tally{}, [&](Tally& t, long long from, long long to) {
    Tally one;
    // A piece covers from + 1 to to, as rows count from 1. It writes to its own tally and just
    // reads the store, so pieces can run side by side.
    for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
      if (!marked(m, e, col)) continue;
      const TElemAttrRow& a = m.elem_attr[static_cast<std::size_t>(e)];
      const int nm = define_nm(m, e);
      // Sets the count to 1 and puts the other fields back to their defaults, clearing the marks
      // of the previous element.
      one = {1};
      if (nm == 2) one.bars = true;
      else if (nm == 4) (a[1] >= 0 ? one.shells : one.solids) = true;
      else if (nm == 6 || nm == 8) (a[3] < 0 ? one.shells : one.solids) = true;
      else if (nm == 10) one.solids = true;
      // Order 2 is given to ten-node rows and to six- or eight-node shells, the rest get 1.
      const int order = (nm == 10 || ((nm == 6 || nm == 8) && a[3] < 0)) ? 2 : 1;
      one.nm_min = one.nm_max = nm;
      one.nm_min_e = one.nm_max_e = e;
      one.od_min = one.od_max = order;
      one.od_min_e = one.od_max_e = e;
      t.fold(one);
    }
  });
  Tally all;
  for (const Tally& t : piece) all.fold(t);
  const int count = all.count;
  const bool bars = all.bars, shells = all.shells, solids = all.solids;
  const int nm_min = all.nm_min, nm_max = all.nm_max, nm_min_e = all.nm_min_e, nm_max_e = all.nm_max_e;
  const int od_min = all.od_min, od_max = all.od_max, od_min_e = all.od_min_e, od_max_e = all.od_max_e;
  if (count == 0) {
    msg(i, eng ? "ERROR. No element selected." : "エラー　選択要素がありません");
    return false;
  }

  const int mk = k < 0 ? -k : k;
  const int classes = int{bars} + int{shells} + int{solids};
  bool ok = false;
  std::string t;
  // The wanted type must be the sole one present; 100 accepts whichever it is. An unlisted number
  // leaves ok false.
  switch (mk) {
    case 1: ok = bars && !shells && !solids; t = " (Bar)"; break;
    case 2: ok = shells && !bars && !solids; t = " (Shell)"; break;
    case 3: ok = solids && !bars && !shells; t = " (Solid)"; break;
    case 100: ok = classes == 1; t = " (All_Type)"; break;
    default: break;
  }
  std::string h;
  const auto num = [](int v) {
    std::string n;
    append_Num_keta(n, v, 0);
    return n;
  };
  // Differing node counts set ok afresh, whatever the type test said. Wedges beside eight-node
  // solids (6 and 8) pass when item5 ends in "68"; other spreads, such as 4 and 8, do not.
  if (nm_min != nm_max) {
    const bool six_eight = nm_min == 6 && nm_max == 8;
    if (six_eight) h = "Solid68";
    ok = six_eight && ends_with(item5, "68");
    if (eng)
      t += " number of the elements nodes change  set 4th item to shell34 or solid68";
    else
      t += " 構成節点数変動　最小-最大=" + num(nm_min) + "-要素番号" + num(nm_min_e) + "-" + num(nm_max) + "-要素番号" +
           num(nm_max_e) + " ⑤を " + h + " -100(未処理) で回避可能";
  }
  // Differing orders decide last and replace ok once more: the ending "12" alone lets them
  // through.
  if (od_min != od_max) {
    if (shells) h = "shell12";
    if (solids) h = "Solid12";
    ok = ends_with(item5, "12");
    if (eng)
      t += " number of the elements nodes change set 4th item to shell12 solid12";
    else
      t += " 次数変動　最小-最大=" + num(od_min) + "-" + num(od_min_e) + "-" + num(od_max) + "-" + num(od_max_e) + " ⑤を " + h +
           " -100(未処理) で回避可能";
  }
  if (ok) return true;

  if (bars) t += eng ? "(Bar)" : "(バー)";
  if (shells) t += eng ? "(Shell)" : "(シェル)";
  if (solids) t += eng ? "(Solid)" : "(ソリッド)";
  // The kinds were appended just above, so with two or more present the text is wrapped as a
  // mixture.
  if (classes >= 2) t = eng ? " Mixing of " + t : " " + t + " 混在";
  t.insert(0, eng ? "ERROR Elements has checked and operation has stopped due to error. "
                  : "エラー 要素タイプ混在 ");
  msg(i, t);
  return false;
}

namespace {
// Shell and solid marks of a row as the shown-element checks see them; a row
// may be both.
void shell_solid_marks(const ModelStore& m, int e, bool& shell, bool& solid) {
  const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
  const TElemAttrRow& a = m.elem_attr[static_cast<std::size_t>(e)];
  shell = solid = false;
  if (!(filled(r, 3) && filled(r, 4))) return;
  const bool f58 = filled(r, 5) && filled(r, 8);
  // Without slots 5 and 8 attribute 1 decides, with them attribute 3. A ten-node row with a
  // negative attribute 3 gets both marks, because quad_tetra adds the solid one regardless.
  shell = (!f58 && a[1] >= 0) || (f58 && a[3] < 0);
  solid = (!f58 && a[1] < 0) || (f58 && a[3] >= 0) || quad_tetra(m, r);
}
}  // namespace

bool shell_check(const ModelStore& m, int& ura_omo_combo_colour) {
  ura_omo_combo_colour = RColor(255, 255, 255);
  bool shell_met = false, solid_met = false;
  const int last = last_marked_row(m);
  // The walk ends at the first shell, so solid_met tells of the marked rows up to and including
  // that one.
  for (int e = 1; e <= last && !shell_met; ++e) {
    if (!marked(m, e, 1)) continue;
    bool shell, solid;
    shell_solid_marks(m, e, shell, solid);
    shell_met = shell_met || shell;
    solid_met = solid_met || solid;
  }
  if (shell_met) ura_omo_combo_colour = solid_met ? RColor(210, 255, 210) : RColor(255, 210, 210);
  return shell_met;
}

void solid_only_check(const ModelStore& m, bool& solid_only, bool& shell_only) {
  bool shells = false, solids = false;
  const int last = last_marked_row(m);
  // Goes over the rows whatever their flags. Bars set neither mark, so they do not prevent a
  // result, and a model of bars alone leaves both answers false.
  for (int e = 1; e <= last; ++e) {
    bool shell, solid;
    shell_solid_marks(m, e, shell, solid);
    shells = shells || shell;
    solids = solids || solid;
  }
  solid_only = solids && !shells;
  shell_only = shells && !solids;
}

int shell_only_check(const ModelStore& m, int mm) {
  int kmin = 1000, kmax = -1000;
  const int last = last_marked_row(m);
  for (int e = 1; e <= last; ++e) {
    if (!marked(m, e, mm)) continue;
    const TElemNodeRow& r = m.elem_node[static_cast<std::size_t>(e)];
    const TElemAttrRow& a = m.elem_attr[static_cast<std::size_t>(e)];
    // A rank rather than a node count: 2 for a bar, 4 for a shell, 6 and above for solids. A
    // four-node tetra therefore gets 6.
    int kn = 2;
    if (filled(r, 3) && filled(r, 4)) {
      kn = a[1] < 0 ? 6 : 4;
      if (filled(r, 5) && filled(r, 8)) kn = r[3] == r[4] ? 6 : 8;
    }
    if (quad_tetra(m, r)) kn = 10;
    if (kn == 8 && a[3] < 0) kn = 4;
    if (kn < kmin) kmin = kn;
    if (kn > kmax) kmax = kn;
  }
  // No marked row leaves the start values crossed.
  if (kmax < kmin) return 0;
  int res = 0;
  // 1 means shells with or without bars, 2 solids alone, 3 solids together with shells or bars,
  // and 0 bars alone. Ranks 2 and 4 give 1, ranks 2 and 8 give 3.
  if (kmin >= 6) res = 2;
  if (kmax == 4) res = 1;
  if (kmax >= 6 && kmin <= 4) res = 3;
  return res;
}

bool konzai(const ModelStore& m) {
  int nmin = 100, nmax = 0;
  const int last = last_marked_row(m);
  for (int e = 1; e <= last; ++e) {
    // Compares node counts over the rows regardless of flags. Wedges beside eight-node solids (6
    // and 8) count as mixed, while shells beside tetras, both 4, do not.
    int nm = define_nm(m, e);
    if (nm < nmin) nmin = nm;
    if (nm > nmax) nmax = nm;
  }
  return nmin != nmax;
}

}  // namespace kv::model
