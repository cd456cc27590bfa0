#include "common/face_build.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "commands/selection/selection_state.h"
#include "common/face_pairs.h"
#include "common/fluent_faces.h"
#include "common/view_panel_state.h"
#include "model/face_list.h"
#include "model/index.h"
#include "platform/page_advice.h"
#include "platform/parallel.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::app {
namespace {

using namespace model;

using Face = std::array<int, 4>;

// The faces of each solid kind by corner slot, in list order.
constexpr Face kTetra0[] = {{1, 2, 3, 3}, {2, 1, 4, 4}, {3, 2, 4, 4}, {1, 3, 4, 4}};
constexpr Face kTetra1[] = {{2, 1, 4, 4}, {3, 2, 4, 4}, {1, 3, 4, 4}, {1, 2, 3, 3}};
constexpr Face kPyramid0[] = {{2, 1, 5, 5}, {3, 2, 5, 5}, {4, 3, 5, 5}, {1, 4, 5, 5}, {1, 2, 3, 4}};
constexpr Face kPyramid1[] = {{1, 2, 3, 4}, {2, 1, 5, 5}, {3, 2, 5, 5}, {4, 3, 5, 5}, {1, 4, 5, 5}};
constexpr Face kWedge0[] = {{1, 2, 3, 4}, {7, 6, 5, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}};
constexpr Face kWedge1[] = {{5, 6, 2, 1}, {6, 7, 3, 2}, {8, 5, 1, 4}, {1, 2, 3, 3}, {7, 6, 5, 5}};
constexpr Face kHexa0[] = {{1, 2, 3, 4}, {8, 7, 6, 5}, {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 8, 4, 3}, {8, 5, 1, 4}};

constexpr int kLimitMargin = 400;
// From this many elements the builders make their rows on every core.
constexpr int kElemsForCores = 50000;

int abs_int(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v); }

// Element rows every per-element table holds.
int elem_rows(const ModelStore& m) {
  std::size_t cap = std::min({m.elem_node.size(), m.elem_attr.size(), m.elem_flag.size(), m.shown_flag.size()});
  return static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max<long long>(0, static_cast<long long>(cap) - 1)));
}

bool is_shell(const TElemNodeRow& en, const TElemAttrRow& at) {
  return (en[0] == 4 && at[1] >= 1) || (en[0] == 8 && at[3] < 0);
}

bool is_solid(int kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 8; }

// The faces of a solid under the convention in force; hexahedra under the
// Marc-style convention read the face table rows backwards.
int solid_faces(const ModelStore& m, int kind, Face* out) {
  auto copy = [&](const auto& t) {
    int n = 0;
    for (const Face& f : t) out[n++] = f;
    return n;
  };
  const bool c = m.face_conv;
  switch (kind) {
    case 4: return c ? copy(kTetra1) : copy(kTetra0);
    case 5: return c ? copy(kPyramid1) : copy(kPyramid0);
    case 6: return c ? copy(kWedge1) : copy(kWedge0);
    default:
      if (!c) return copy(kHexa0);
      for (int f = 1; f <= 6; ++f) {
        const auto& d = m.face_def[z(f)];
        out[f - 1] = {d[4], d[3], d[2], d[1]};
      }
      return 6;
  }
}

void set_corners(const ModelStore& m, TFaceRow& row, const TElemNodeRow& en, const Face& f) {
  for (int k = 0; k < 4; ++k) row[z(k + 2)] = face_corner_row(m, en[z(f[z(k)])]);
}

// The first row of an element: attribute and corners 1 .. min(kind, 4); the
// other corners hold row 0 so that nothing of an earlier build stays.
void first_row(const ModelStore& m, TFaceRow& row, const TElemNodeRow& en, int attr) {
  row[1] = attr;
  // Slot 0 of a layer row holds no corner count (the reader leaves it 0):
  // the corners are the slots it filled.
  for (int k = 1; k <= 4; ++k) row[z(k + 1)] = en[z(k)] >= 1 ? face_corner_row(m, en[z(k)]) : 0;
}

// Twice the signed screen area of corners 1, 2 and 4: above 0 the face is
// turned towards the viewer.
double face_h(const ModelStore& m, const TFaceRow& f) {
  const TNodeRow& p1 = m.node_xyz[z(f[2])];
  const TNodeRow& p2 = m.node_xyz[z(f[3])];
  const TNodeRow& p4 = m.node_xyz[z(f[5])];
  return (p2[4] - p1[4]) * (p4[5] - p1[5]) - (p2[5] - p1[5]) * (p4[4] - p1[4]);
}

// Moves the rows marked kept (facing flag) up, columns 1..5 and the
// selection flag; face_count := their number.
void compact(ModelStore& m, int total) {
  int kept = 0;
  for (int f = 1; f <= total; ++f) {
    if (!m.face_flag[z(f)][0]) continue;
    if (++kept != f) {
      TFaceRow& to = m.face_tab[z(kept)];
      const TFaceRow& from = m.face_tab[z(f)];
      for (std::size_t c = 1; c <= 5; ++c) to[c] = from[c];
      m.face_flag[z(kept)][1] = m.face_flag[z(f)][1];
    }
  }
  m.face_count = kept;
}

// The coincident partner named in column 0, or 0. The axis rows of a draw
// leave their own row number there, which a later build's face in that row
// must not read as a partner (it would drop a visible face).
int partner(const TFaceRow& row, int f) {
  const int t = abs_int(row[0]);
  return t == f ? 0 : t;
}

int rows_total(const ModelStore& m) {
  return std::clamp(m.face_total, 0, static_cast<int>(std::min(m.face_tab.size(), m.face_flag.size())) - 1);
}

}  // namespace

namespace {
std::string face_limit_text(const ModelStore& m) {
  return "Num of surface exceed limitation " + std::to_string(std::llabs(static_cast<long long>(m.caps.face_limit)));
}
}  // namespace

void face_limit_error(Session& s) { script::Write_Message(s, 0, "ERROR " + face_limit_text(s.model)); }

namespace {

// What tells the builders apart: the element's selection flag (or, per face,
// whether its corner nodes are shown), the attribute of solid faces (the
// colour value or the face number of the position), and the limit message.
struct Rules {
  int colour_col = 1;
  bool count_esel = true;
  bool flag_per_face = false;
  bool face_numbers = false;
  bool limit_message = false;
  bool colour_without_highlight = false;  // no face highlight: solid faces by colour
  bool progress = false;                  // the main window's progress bar follows
  int row_offset = 0;                     // corners of the first row from element row e + this
  // The script's draw of elements never counted (a run's model): with no
  // pairing at hand one is made, or the reduction would keep every face
  // turned towards the viewer, millions on a large solid.
  bool pair_first = false;
};

// Face number of position k (0-based) of a solid kind.
int face_number(const ModelStore& m, int kind, int k) {
  const auto at = [k](const auto& t) { return t[z(std::min(k + 1, static_cast<int>(t.size()) - 1))]; };
  switch (kind) {
    case 4: return at(m.face_no_tetra);
    case 5: return at(m.face_no_pyramid);
    case 6: return at(m.face_no_wedge);
    default: return m.face_sel[z(std::min(k + 1, 6))];
  }
}

bool corners_shown(const ModelStore& m, const TFaceRow& row) {
  for (std::size_t c = 2; c <= 5; ++c)
    if (row[c] < 1 || !m.node_flag[z(row[c])][1]) return false;
  return true;
}

// The rows mode 0 makes for an element, by corner rows (columns 2..5): one
// row for a shell, a bar or an element of another kind, the face table's
// rows for a solid. The number of rows.
int element_rows(const ModelStore& m, const TElemNodeRow& en, const TElemAttrRow& at, std::array<int, 4>* rows) {
  const int kind = en[0];
  if (is_shell(en, at) || kind == 2 || !is_solid(kind)) {
    const int nk = std::min(kind, 4);
    for (int k = 1; k <= 4; ++k) rows[0][z(k - 1)] = k <= nk ? face_corner_row(m, en[z(k)]) : 0;
    if (!is_shell(en, at) && kind == 2) {
      const int a = face_corner_row(m, en[1]), b = face_corner_row(m, en[2]);
      if (a >= 1 && b >= 1) rows[0][2] = a, rows[0][3] = b;
    }
    return 1;
  }
  Face faces[6];
  const int nf = solid_faces(m, kind, faces);
  int node_row[9];
  for (int k = 1; k <= 8; ++k) node_row[k] = face_corner_row(m, en[z(k)]);
  for (int k = 0; k < nf; ++k)
    for (int j = 0; j < 4; ++j) rows[k][z(j)] = node_row[faces[k][z(j)]];
  return nf;
}

const TElemNodeRow& shown_nodes(const ModelStore& m, int e) {
  if (m.double_shell_faces.empty()) return m.elem_node[z(e)];
  const auto swapped = m.double_shell_faces.find(e);
  return swapped == m.double_shell_faces.end() ? m.elem_node[z(e)] : swapped->second;
}

// What the shown elements' faces are made of: their rows, kinds and node
// slots. Eight fixed pieces of the rows, hashed apart (on the cores for a
// long list) and then together, so the stamp does not depend on the cores.
std::uint64_t shown_stamp(const ModelStore& m) {
  const int ne = elem_rows(m);
  constexpr int kPieces = 8;
  std::array<std::uint64_t, kPieces> piece{};
  platform::run_parts(ne >= kElemsForCores ? platform::worker_count() : 1, kPieces, [&](int, long long from, long long to) {
    for (auto p = from; p < to; ++p) {
      std::uint64_t h = static_cast<std::uint64_t>(p + 1) * 0x9E3779B97F4A7C15ull;
      const auto last = static_cast<int>(static_cast<long long>(ne) * (p + 1) / kPieces);
      for (auto e = static_cast<int>(static_cast<long long>(ne) * p / kPieces) + 1; e <= last; ++e) {
        if (!m.shown_flag[z(e)][2]) continue;
        const TElemNodeRow& en = shown_nodes(m, e);
        std::uint64_t v = static_cast<std::uint32_t>(e);
        for (int k = 0; k <= 8; ++k) v = (v ^ static_cast<std::uint32_t>(en[z(k)])) * 0x100000001B3ull;
        v ^= static_cast<std::uint32_t>(m.elem_attr[z(e)][1]) << 7 ^ static_cast<std::uint32_t>(m.elem_attr[z(e)][3]) << 19;
        h = (h ^ v) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
      }
      piece[z(static_cast<int>(p))] = h;
    }
  });
  std::uint64_t h = static_cast<std::uint64_t>(ne) * 0x9E3779B97F4A7C15ull;
  for (std::uint64_t v : piece) h = (h ^ v) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  return h;
}

// Walks the rows of the shown elements in list order; on(id, key) for every
// row, id = 8 x element row + position. keep(e, k) may pass a row over.
template <class Keep, class On>
void each_shown_row(const ModelStore& m, const Keep& keep, const On& on) {
  const int ne = elem_rows(m);
  std::array<int, 4> rows[6];
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    const int n = element_rows(m, shown_nodes(m, e), m.elem_attr[z(e)], rows);
    for (int k = 0; k < n; ++k)
      if (keep(e, k)) on(static_cast<std::uint32_t>(e) * 8u + static_cast<std::uint32_t>(k), face_key(rows[k][0], rows[k][1], rows[k][2], rows[k][3]));
  }
}

// The rows one core made for its piece of the elements. Kept in the session
// from one build to the next: a redraw fills the room the last one took.
// Each on cache lines of its own: the cores write their pieces at once.
struct alignas(64) BuildPiece {
  std::vector<TFaceRow> rows;
  std::vector<unsigned char> flags;
  long long made = 0;
  int chosen = 0;
  void clear() {
    rows.clear();
    flags.clear();
    made = 0;
    chosen = 0;
  }
};
struct BuildPieces {
  std::vector<BuildPiece> pieces;
};

// The builders' reduction, decided row by row as the rows are made.
enum class Reduce { None, All, All3 };

// Per element row, bit k: row k is coincident with a row of an element whose
// flag is off while its own is on (the one shared face that stays).
std::vector<unsigned char> unmatched_partners(const ModelStore& m, const std::vector<unsigned char>& shared,
                                              const std::function<bool(int)>& flag) {
  std::vector<unsigned char> lone(shared.size(), 0);
  FaceMatcher match;
  each_shown_row(
      m, [&](int e, int k) { return (shared[z(e)] >> k) & 1; },
      [&](std::uint32_t id, const FaceKey& key) {
        const long long other = match.offer(key, id);
        if (other < 0) return;
        const int ea = static_cast<int>(other >> 3), eb = static_cast<int>(id >> 3);
        const bool fa = flag(ea), fb = flag(eb);
        if (fa && !fb) lone[z(ea)] |= static_cast<unsigned char>(1u << (other & 7));
        if (fb && !fa) lone[z(eb)] |= static_cast<unsigned char>(1u << (id & 7));
      });
  return lone;
}

// Every shown element on shown nodes only (mele_redu_all3 then reduces as
// mele_redu_all does).
bool all_on_shown_nodes(const ModelStore& m) {
  const int ne = elem_rows(m);
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    const TElemNodeRow& en = m.elem_node[z(e)];
    for (int k = 1; k <= std::clamp(en[0], 0, 10); ++k) {
      const int r = face_corner_row(m, en[z(k)]);
      if (r < 1 || !m.node_flag[z(r)][1]) return false;
    }
  }
  return true;
}

// Some shown element is a solid (only solid faces are ever dropped as shared).
bool any_shown_solid(const ModelStore& m) {
  const int ne = elem_rows(m);
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    const TElemNodeRow& en = m.elem_node[z(e)];
    if (is_solid(en[0]) && !is_shell(en, m.elem_attr[z(e)])) return true;
  }
  return false;
}

// One pass over the shown elements; flag(e) gives the element's selection
// flag. After a pairing, the rows the reduction would drop are not kept (the
// caller then skips its reduction); before one, every row stays for it.
// False when the limit ended the pass.
template <class Flag>
bool build_rows(Session& s, const Rules& rules, const Flag& flag, Reduce reduce, bool& reduced) {
  ModelStore& m = s.model;
  const int ne = elem_rows(m);
  const int limit = face_start_limit(m);
  const int bar_max = std::max(ne, 100), step = std::max(ne / 8, 100);
  FacePairs& pairs = s.part<FacePairs>();
  FaceBuildNote& note = s.part<FaceBuildNote>();
  if (note.no_faces) {
    // Nothing of the model shows: an empty list, left as reduced.
    reduced = true;
    m.face_total = 0;
    return true;
  }
  if ((rules.pair_first || pairs.owed) && reduce != Reduce::None && pairs.shared.empty() && any_shown_solid(m))
    pair_shown_faces(s, false);
  reduced = reduce != Reduce::None && !pairs.shared.empty();
  if (reduced && (pairs.shared.size() != z(ne) + 1 || pairs.stamp != shown_stamp(m)))
    pair_shown_faces(s, pairs.by_material);
  if (reduced && pairs.shared.size() != z(ne) + 1) reduced = false;
  const bool inner = std::abs(s.view_panel.draw_mode) % 10 == 2;
  // Reduce::All keeps a shared face of a chosen element facing an unchosen one.
  std::vector<unsigned char> lone;
  if (reduced && reduce == Reduce::All && !inner && !rules.flag_per_face) {
    bool on = false, off = false;
    for (int e = 1; e <= ne && !(on && off); ++e)
      if (m.shown_flag[z(e)][2] && pairs.shared[z(e)]) (flag(e) ? on : off) = true;
    if (on && off) lone = unmatched_partners(m, pairs.shared, [&](int e) { return static_cast<bool>(flag(e)); });
  }
  const bool by_colour = !rules.face_numbers || (rules.colour_without_highlight && m.face_sel[7] <= -1);
  // The rows of element e that stay, columns 1..5 and the selection flag;
  // reads the store only, so that pieces of the elements can be made apart.
  struct Made {
    TFaceRow row[6];
    bool flag[6];
    int kept = 0, rows = 0;
    bool chosen = false;
  };
  auto make = [&](int e, Made& o) {
    std::array<int, 4> rows[6];
    const bool f = flag(e);
    o.chosen = f;
    o.kept = 0;
    const TElemNodeRow& en = shown_nodes(m, e);
    const TElemAttrRow& at = m.elem_attr[z(e)];
    const int attr = abs_int(at[z(rules.colour_col)]);
    if (reduced && reduce == Reduce::All && pairs.shared[z(e)] != 0 && !(lone.empty() ? 0 : lone[z(e)])) {
      // A solid whose every face lies on another's keeps none of them when
      // each is coloured as a solid face: its rows need not be made.
      const int kind = en[0];
      const int nf = kind == 4 ? 4 : kind == 8 ? 6 : 5;
      bool none = is_solid(kind) && !is_shell(en, at) && pairs.shared[z(e)] == (1u << nf) - 1;
      for (int k = 0; k < nf && none; ++k) none = (by_colour ? attr : face_number(m, kind, k)) >= 0;
      if (none) {
        o.rows = nf;
        return;
      }
    }
    const int nrows = element_rows(m, en, at, rows);
    o.rows = nrows;
    const int kind = en[0];
    const bool single = is_shell(en, at) || kind == 2 || !is_solid(kind);
    const unsigned char shared = reduced ? pairs.shared[z(e)] : 0;
    const unsigned char alone = lone.empty() ? 0 : lone[z(e)];
    for (int k = 0; k < nrows; ++k) {
      TFaceRow& row = o.row[o.kept];
      row[0] = 0;
      if (single) {
        const bool layered = rules.row_offset > 0 && static_cast<std::size_t>(e + rules.row_offset) < m.elem_node.size();
        if (layered) {
          first_row(m, row, m.elem_node[z(e + rules.row_offset)], attr);
          // As Define_Barr: both node rows or neither.
          if (!is_shell(en, at) && kind == 2 && rows[0][2] >= 1) row[4] = rows[0][2], row[5] = rows[0][3];
        } else {
          row[1] = attr;
          for (int j = 0; j < 4; ++j) row[z(j + 2)] = rows[0][z(j)];
        }
      } else {
        row[1] = by_colour ? -attr : -face_number(m, kind, k);
        for (int j = 0; j < 4; ++j) row[z(j + 2)] = rows[k][z(j)];
      }
      const bool rf = rules.flag_per_face ? corners_shown(m, row) : f;
      o.flag[o.kept] = rf;
      bool keep = true;
      const bool on_other = (shared >> k) & 1;
      if (reduced && reduce == Reduce::All) {
        // A solid face of colour 0 (a run's elements have no numbers yet) is
        // still a solid face; kept as a shell's, every face of a large solid
        // would be painted.
        if (row[1] <= -1 || (row[1] == 0 && !single)) {
          const bool candidate = !on_other || (!inner && rf && ((alone >> k) & 1));
          keep = candidate && face_h(m, row) > 0;
        }
      } else if (reduced && reduce == Reduce::All3) {
        if (row[1] == 0) keep = false;
        else if (row[1] <= -1 && on_other && rf) keep = face_h(m, row) > 0;
      }
      o.kept += keep;
    }
  };
  // Rows as built keep column 0 (the pairs a caller put there); reduced rows have none.
  auto put = [&](const Made& o) {
    for (int k = 0; k < o.kept; ++k) {
      const int r = ++m.face_count;
      TFaceRow& to = m.face_tab[z(r)];
      for (std::size_t c = reduced ? 0 : 1; c <= 5; ++c) to[c] = o.row[k][c];
      m.face_flag[z(r)][1] = o.flag[k];
      if (reduced) m.face_flag[z(r)][0] = true;
    }
  };
  long long made = 0;
  bool whole = true;
  const int parts = platform::worker_count();
  if (reduced && !rules.progress && ne >= kElemsForCores && parts > 1) {
    // Pieces of the elements made on the cores, then put in order; a piece
    // list that could reach the limit is made again one element at a time.
    std::vector<BuildPiece>& piece = s.part<BuildPieces>().pieces;
    if (piece.size() < z(parts)) piece.resize(z(parts));
    for (BuildPiece& q : piece) q.clear();
    platform::run_parts(parts, ne, [&](int p, long long from, long long to) {
      Made o;
      BuildPiece& q = piece[z(p)];
      for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
        if (!m.shown_flag[z(e)][2]) continue;
        make(e, o);
        q.made += o.rows;
        q.chosen += o.chosen;
        for (int k = 0; k < o.kept; ++k) {
          q.rows.push_back(o.row[k]);
          q.flags.push_back(o.flag[k]);
        }
      }
    });
    long long kept = 0;
    for (const BuildPiece& q : piece) kept += static_cast<long long>(q.rows.size());
    if (kept < limit) {
      // Each piece put at its place in the list; a long list on all cores.
      std::vector<int> first(piece.size());
      for (std::size_t p = 0; p < piece.size(); ++p) {
        first[p] = m.face_count;
        m.face_count += static_cast<int>(piece[p].rows.size());
        made += piece[p].made;
        if (rules.count_esel) s.sel.esel_count += piece[p].chosen;
      }
      const int copiers = kept >= kElemsForCores ? static_cast<int>(piece.size()) : 1;
      platform::run_parts(copiers, static_cast<long long>(piece.size()),
                          [&](int, long long from, long long to) {
                            for (auto p = from; p < to; ++p) {
                              const BuildPiece& q = piece[z(static_cast<int>(p))];
                              for (std::size_t k = 0; k < q.rows.size(); ++k) {
                                const std::size_t r = z(first[z(static_cast<int>(p))]) + k + 1;
                                m.face_tab[r] = q.rows[k];
                                m.face_flag[r][1] = q.flags[k];
                                m.face_flag[r][0] = true;
                              }
                            }
                          });
      m.face_total = static_cast<int>(std::min<long long>(made, std::numeric_limits<int>::max()));
      return true;
    }
  }
  if (rules.progress) s.ui.progress(1, bar_max, {});
  Made o;
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    if (rules.progress && e % step == 1) s.ui.progress(std::min(e, bar_max), bar_max, {});
    if (m.face_count >= limit) {
      note.cut = face_limit_text(m);
      if (rules.limit_message && !note.quiet) {
        face_limit_error(s);
        if (m.face_build_no == 1 || m.face_build_no == 5) s.ui.notice(face_limit_text(m));
      }
      whole = false;
      break;
    }
    make(e, o);
    if (rules.count_esel && o.chosen) ++s.sel.esel_count;
    made += o.rows;
    put(o);
  }
  m.face_total = static_cast<int>(std::min<long long>(reduced ? made : m.face_count, std::numeric_limits<int>::max()));
  return whole;
}

int colour_key(const Session& s) { return std::clamp(s.view_panel.e_zokusei_mat + 1, 1, 3); }

}  // namespace

void men_make_mac(Session& s, int mm) {
  ModelStore& m = s.model;
  auto& sel = s.sel;
  // 1, 2.
  const bool uncounted = sel.sel_rec.shown_elems < 0;
  if (mm != 0) sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  const auto& layer = s.part<ShellLayerHook>().offset;
  const int offset = mm == 1 && m.post_panel_shown && layer ? layer(s) : 0;
  // 3.
  sel.esel_count = 0;
  m.face_count = 0;
  const int ne = elem_rows(m);
  if (ne > 0) {
    // 4.
    ++m.face_build_no;
    for (int e = 1; e <= ne; ++e) {
      TFlagRow& f = m.elem_flag[z(e)];
      if (mm == 2) f[1] = f[2];
      else if (mm == 4) f[1] = !f[4];
    }
    Rules rules;
    rules.colour_col = mm == 1 ? colour_key(s) : 4;
    rules.limit_message = true;
    rules.progress = mm == 0;
    rules.row_offset = offset;
    rules.pair_first = uncounted && mm == 2;
    const int base = sel.sel_rec.elem_base;
    // 5.
    bool reduced = false;
    build_rows(s, rules, [&](int e) { return e < base ? false : (mm == 0 ? true : m.elem_flag[z(e)][1]); },
               mm != 0 ? Reduce::All : Reduce::None, reduced);
    // 6 to 8.
    if (mm != 0 && !reduced) mele_redu_all(s);
  } else {
    m.face_total = 0;
  }
  s.ui.progress(0, 0, {});
}

void men_make_px2f(Session& s) {
  ModelStore& m = s.model;
  s.sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  s.sel.esel_count = 0;
  m.face_count = 0;
  Rules rules;
  rules.colour_col = colour_key(s);
  rules.face_numbers = true;
  bool reduced = false;
  build_rows(s, rules, [&](int e) { return m.elem_flag[z(e)][1]; }, Reduce::All, reduced);
  if (!reduced) mele_redu_all(s);
}

void Men_make_px3(Session& s) {
  ModelStore& m = s.model;
  if (elem_rows(m) <= 0) return;
  s.sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  m.face_count = 0;
  ++m.face_build_no;
  const int draw_mode = s.view_panel.draw_mode;
  Rules rules;
  rules.colour_col = colour_key(s);
  rules.count_esel = false;
  rules.face_numbers = true;
  rules.flag_per_face = draw_mode < 61;
  rules.colour_without_highlight = true;
  const Reduce reduce = draw_mode == 11 && !all_on_shown_nodes(m) ? Reduce::All3 : Reduce::All;
  bool reduced = false;
  build_rows(s, rules, [&](int e) { return m.elem_flag[z(e)][1]; }, reduce, reduced);
  if (reduced) return;
  if (draw_mode == 11) mele_redu_all3(s);
  else mele_redu_all(s);
}

void Men_make_px2t(Session& s) {
  ModelStore& m = s.model;
  auto& sel = s.sel;
  const int ne = elem_rows(m);
  if (ne <= 0) return;
  sel.sel_rec.shown_elems = count_en_2(s);
  m.resort_faces = true;
  sel.esel_count = 0;
  m.face_count = 0;
  const int colour_col = std::clamp(s.view_panel.e_zokusei_mat + 1, 1, 3);
  const int limit = face_start_limit(m);
  const int highlight = m.face_sel[7];
  const int solid_attr = -abs_int(highlight);
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    if (m.face_count >= limit) {
      s.ui.notice(platform::worded(s.app.eng_mode, "（PX2T）要素面数が面数上限=%1 超えています　初期設定にて拡張 が必要です",
                                   {std::to_string(std::llabs(static_cast<long long>(m.caps.face_limit)))}));
      return;
    }
    const TElemNodeRow& en = m.elem_node[z(e)];
    const TElemAttrRow& at = m.elem_attr[z(e)];
    const int kind = en[0];
    const bool shell = is_shell(en, at);
    if (!shell && kind != 2 && highlight == -3 && (kind == 5 || (kind == 4 && at[1] < 1))) continue;
    const bool flag = m.elem_flag[z(e)][1];
    if (flag) ++sel.esel_count;
    const int r = ++m.face_count;
    TFaceRow& row = m.face_tab[z(r)];
    m.face_flag[z(r)][1] = flag;
    if (shell) {
      first_row(m, row, en, abs_int(at[z(colour_col)]));
      continue;
    }
    first_row(m, row, en, solid_attr);
    if (kind == 2) {
      Define_Barr(m, en[1], en[2]);
    } else if (highlight == -3 && (kind == 6 || kind == 8)) {
      set_corners(m, row, en, Face{8, 7, 6, 5});
    } else {
      set_corners(m, row, en, Face{1, 2, 3, 4});
    }
  }
  m.face_total = m.face_count;
}

void mele_redu_all(Session& s) {
  ModelStore& m = s.model;
  const bool inner = std::abs(s.view_panel.draw_mode) % 10 == 2;
  const int total = rows_total(m);
  auto facing = [&](const TFaceRow& f) { return face_h(m, f) > 0; };
  // Every row is decided on the list as built (the facing flag holds the
  // decision until the drawing sets it), then the kept rows move up.
  const int rows = static_cast<int>(std::min(m.face_tab.size(), m.face_flag.size())) - 1;
  for (int f = 1; f <= total; ++f) {
    const TFaceRow& row = m.face_tab[z(f)];
    bool keep = true;
    if (row[1] <= -1) {
      const int t = partner(row, f);
      bool candidate = t == 0;
      if (t != 0 && !inner && t <= rows) candidate = m.face_flag[z(f)][1] && !m.face_flag[z(t)][1];
      keep = candidate && facing(row);
    }
    m.face_flag[z(f)][0] = keep;
  }
  compact(m, total);
}

void mele_redu_all3(Session& s) {
  ModelStore& m = s.model;
  // 1. With every shown element on shown nodes, the ordinary reduction.
  const int ne = elem_rows(m);
  int shown = 0, on_shown = 0;
  for (int e = 1; e <= ne; ++e) {
    if (!m.shown_flag[z(e)][2]) continue;
    ++shown;
    const TElemNodeRow& en = m.elem_node[z(e)];
    bool all = true;
    for (int k = 1; k <= std::clamp(en[0], 0, 10) && all; ++k) {
      const int r = face_corner_row(m, en[z(k)]);
      all = r >= 1 && m.node_flag[z(r)][1];
    }
    on_shown += all;
  }
  if (shown == on_shown) {
    mele_redu_all(s);
    return;
  }
  // 2, 3. Of two coincident faces both selected, each turned away is marked.
  const int total = rows_total(m);
  for (int f = 1; f <= total; ++f) m.face_tab[z(f)][0] = partner(m.face_tab[z(f)], f);
  for (int f = 1; f <= total; ++f) {
    TFaceRow& row = m.face_tab[z(f)];
    const int t = row[0];
    if (row[1] > -1 || t < 1 || t > total || !m.face_flag[z(f)][1] || !m.face_flag[z(t)][1]) continue;
    if (face_h(m, row) <= 0) row[0] = -row[0];
    TFaceRow& other = m.face_tab[z(t)];
    if (face_h(m, other) <= 0) other[0] = -abs_int(other[0]);
  }
  // 4.
  for (int f = 1; f <= total; ++f) {
    const TFaceRow& row = m.face_tab[z(f)];
    m.face_flag[z(f)][0] = row[1] >= 1 || (row[1] <= -1 && row[0] >= 0);
  }
  compact(m, total);
}

int pair_shown_faces(Session& s, bool by_material) {
  ModelStore& m = s.model;
  FacePairs& pairs = s.part<FacePairs>();
  const int ne = elem_rows(m);
  platform::reserve_taken(pairs.shared, z(ne) + 1);
  pairs.shared.assign(z(ne) + 1, 0);
  pairs.by_material = by_material;
  pairs.owed = false;
  pairs.stamp = shown_stamp(m);
  // Faces meet in list order, each the one waiting with its key: the first
  // with the second, the third with the fourth. On several cores each takes
  // a piece of the list. A key whose faces are all in one piece, in even
  // number, pairs there as in one walk. The faces of a key left waiting at
  // the end of some piece, and of any other key on their corners, are found
  // again and paired in list order.
  const int parts = ne >= kElemsForCores ? platform::worker_count() : 1;
  auto paired = [&](std::uint32_t a, std::uint32_t b) {
    return !by_material || std::abs(m.elem_attr[a >> 3][2]) == std::abs(m.elem_attr[b >> 3][2]);
  };
  auto set_bit = [&](std::uint32_t id, bool on) {
    unsigned char& bits = pairs.shared[id >> 3];
    const auto bit = static_cast<unsigned char>(1u << (id & 7));
    bits = on ? static_cast<unsigned char>(bits | bit) : static_cast<unsigned char>(bits & ~bit);
  };
  // Corner rows of the faces left waiting, and their node numbers (row 0, a
  // corner of no node, leaves every element to be looked at again).
  const std::size_t rows = z(std::max(m.node_count, 0)) + 1;
  std::vector<std::uint64_t> corner_row, corner_number;
  if (parts > 1) {
    platform::reserve_taken(corner_row, rows / 64 + 1);
    corner_row.assign(rows / 64 + 1, 0);
    platform::reserve_taken(corner_number, m.node_index.size() / 64 + 1);
    corner_number.assign(m.node_index.size() / 64 + 1, 0);
  }
  std::atomic<bool> every{false};
  auto mark = [](std::vector<std::uint64_t>& bits, std::size_t i) {
    std::atomic_ref<std::uint64_t>(bits[i >> 6]).fetch_or(std::uint64_t{1} << (i & 63), std::memory_order_relaxed);
  };
  auto marked = [](const std::vector<std::uint64_t>& bits, long long i) {
    return i >= 0 && static_cast<std::size_t>(i >> 6) < bits.size() && ((bits[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1);
  };
  using Face = std::pair<FaceKey, std::uint32_t>;
  struct alignas(64) Piece {  // written by its core alone, on lines of its own
    int count = 0;
    bool left = false;        // a face waited at the piece's end
    std::vector<Face> again;  // faces on marked corners only, in order
  };
  std::vector<Piece> piece(z(parts));
  // Both faces of a pair within a piece belong to its own elements.
  platform::run_parts(parts, ne, [&](int p, long long from, long long to) {
    Piece& q = piece[z(p)];
    FaceMatcher match;
    // The faces waiting at once are about those of the piece's outside: a
    // dozen times its element count to the power 2/3 covers a slab of a box.
    const double elems = static_cast<double>(to - from);
    match.reserve(static_cast<std::size_t>(std::min(6.0 * elems, 12.0 * std::cbrt(elems * elems))));
    // An element's faces are tagged and their slots fetched before any is offered.
    std::array<int, 4> rows_of[6];
    FaceKey key[6];
    std::uint32_t tag[6];
    for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
      if (!m.shown_flag[z(e)][2]) continue;
      const int n = element_rows(m, shown_nodes(m, e), m.elem_attr[z(e)], rows_of);
      for (int k = 0; k < n; ++k) {
        key[k] = face_key(rows_of[k][0], rows_of[k][1], rows_of[k][2], rows_of[k][3]);
        tag[k] = FaceMatcher::tag(key[k]);
        match.prefetch(tag[k]);
      }
      for (int k = 0; k < n; ++k) {
        const std::uint32_t id = static_cast<std::uint32_t>(e) * 8u + static_cast<std::uint32_t>(k);
        const long long other = match.offer(key[k], id, tag[k]);
        if (other < 0 || !paired(static_cast<std::uint32_t>(other), id)) continue;
        set_bit(static_cast<std::uint32_t>(other), true);
        set_bit(id, true);
        ++q.count;
      }
    }
    if (parts == 1) return;
    q.left = match.waiting() > 0;
    match.each_waiting([&](const std::array<int, 4>& c, std::uint32_t) {
      for (int r : c) {
        mark(corner_row, z(r));
        const long long number = r >= 1 && z(r) < m.node_num.size() ? std::llabs(static_cast<long long>(m.node_num[z(r)])) : 0;
        if (number >= 1 && static_cast<std::size_t>(number) < m.node_index.size())
          mark(corner_number, static_cast<std::size_t>(number));
        else
          every = true;
      }
    });
  });
  int count = 0;
  bool left = false;
  for (const Piece& q : piece) count += q.count, left = left || q.left;
  if (!left) return count;
  // Every face whose corners are all marked: a key is taken with all its
  // faces or none, and a key not left waiting anywhere (its faces in even
  // number in each piece) pairs again as it did.
  platform::run_parts(parts, ne, [&](int p, long long from, long long to) {
    Piece& q = piece[z(p)];
    std::array<int, 4> rows_of[6];
    for (auto e = static_cast<int>(from) + 1; e <= to; ++e) {
      if (!m.shown_flag[z(e)][2]) continue;
      const TElemNodeRow& en = shown_nodes(m, e);
      bool near = every;
      for (int k = 1; k <= 8 && !near; ++k) near = marked(corner_number, std::llabs(static_cast<long long>(en[z(k)])));
      if (!near) continue;
      const int n = element_rows(m, en, m.elem_attr[z(e)], rows_of);
      for (int k = 0; k < n; ++k) {
        const auto& c = rows_of[k];
        if (marked(corner_row, c[0]) && marked(corner_row, c[1]) && marked(corner_row, c[2]) && marked(corner_row, c[3]))
          q.again.emplace_back(face_key(c[0], c[1], c[2], c[3]), static_cast<std::uint32_t>(e) * 8u + static_cast<std::uint32_t>(k));
      }
    }
  });
  // Their pairs made within the pieces are undone, then made in list order;
  // the keys are split over the cores by their tags.
  std::vector<int> change(z(parts), 0);
  auto put_bit = [&](std::uint32_t id, bool on) {
    std::atomic_ref<unsigned char> bits(pairs.shared[id >> 3]);
    const auto bit = static_cast<unsigned char>(1u << (id & 7));
    if (on)
      bits.fetch_or(bit, std::memory_order_relaxed);
    else
      bits.fetch_and(static_cast<unsigned char>(~bit), std::memory_order_relaxed);
  };
  platform::run_parts(parts, parts, [&](int p, long long, long long) {
    // The slot bits of the tags must stay spread within a core's keys.
    auto mine = [&](const FaceKey& key) {
      const std::uint64_t h = static_cast<std::uint32_t>(FaceMatcher::tag(key) * 0x9E3779B1u);
      return static_cast<int>((h * static_cast<std::uint64_t>(parts)) >> 32) == p;
    };
    for (const Piece& q : piece) {
      FaceMatcher match;
      for (const auto& [key, id] : q.again) {
        if (!mine(key)) continue;
        const long long other = match.offer(key, id);
        if (other >= 0 && paired(static_cast<std::uint32_t>(other), id)) --change[z(p)];
        put_bit(id, false);
      }
    }
    FaceMatcher match;
    for (const Piece& q : piece)
      for (const auto& [key, id] : q.again) {
        if (!mine(key)) continue;
        const long long other = match.offer(key, id);
        if (other < 0 || !paired(static_cast<std::uint32_t>(other), id)) continue;
        put_bit(static_cast<std::uint32_t>(other), true);
        put_bit(id, true);
        ++change[z(p)];
      }
  });
  for (int c : change) count += c;
  return count;
}

int count_en_2(Session& s) {
  ModelStore& m = s.model;
  const long long cap =
      static_cast<long long>(std::min({m.shown_flag.size(), m.elem_node.size(), m.elem_attr.size()})) - 1;
  const int rows = static_cast<int>(std::clamp<long long>(m.elem_count, 0, std::max(0LL, cap)));
  int c = 0;
  for (int e = 1; e <= rows; ++e)
    if (m.shown_flag[static_cast<std::size_t>(e)][2]) ++c;
  const int figure = s.sel.sel_rec.shown_elems;
  if (figure >= 0 && figure != c && c >= 1) {
    if (m.rebuild_shown_faces) m.rebuild_shown_faces();
    men_ura_omo_taiou(s);
  }
  return c;
}

}  // namespace kv::app
