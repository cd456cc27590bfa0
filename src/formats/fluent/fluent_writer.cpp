/*
 * Turns the model's face list into the face sections of a Fluent mesh. Save_Elem_Fluent_face has
 * the faces built and given zones, lets face_Plus_reorder drop and sort rows, splits the list into
 * runs of equal zone and boundary id, and writes each run as one section. The steps share two
 * parallel tables with rows from 1: face_tab with a cell in column 1 and corners in 2 to 5, and
 * face_zone with zone, boundary id and other cell. Grouping must follow the sort, since a zone
 * with scattered rows comes out as several sections.
 */
#include "formats/fluent/fluent_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/face_build.h"
#include "common/fluent_faces.h"
#include "common/window_asks.h"
#include "model/face_list.h"
#include "model/path_names.h"
#include "output/deck_files.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"

namespace kv::output {
namespace {

using std::size_t;

// Lower-case hexadecimal of v (sign in front), at least `least` digits.
void put_hex(std::string& line, long long v, int least = 0) {
  char b[24];
  int n = 0;
  // Negating as unsigned keeps even the smallest long long exact. The digits are collected from
  // the lowest up and written backwards; with least 4, 26 gives 001a and -26 gives -001a.
  unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    b[n++] = "0123456789abcdef"[u & 15];
    u >>= 4;
  } while (u != 0 && n < 20);
  while (n < least && n < 20) b[n++] = '0';
  if (v < 0) line += '-';
  while (n > 0) line += b[--n];
}

const char* comment_kind(int b) {
  switch (b) {
    case 2: return "Interior Faces of zone FFF_";
    case 3: return "Wall     Faces of zone FFF_";
    case 4: return "Inlet    Faces of zone FFF_";
    case 5: return "Outlet   Faces of zone FFF_";
    case 7: return "Symmetry Faces of zone FFF_";
    default: return "Boundary Faces of zone FFF_";
  }
}

// The faces to be written over groups 1..j-1, with the consistency check.
int define_men_sum(Session& s, const std::vector<int>& g, int j) {
  const model::ModelStore& m = s.model;
  // A0 and A1 count rows that differ from their group's first row in zone or id. A2 and A3 split
  // the rows to be written into interior and other faces, and A7 is their sum.
  long long A0 = 0, A1 = 0, A2 = 0, A3 = 0, A7 = 0;
  for (int i = 1; i <= j - 1; ++i) {
    const auto& first = m.face_zone[static_cast<size_t>(g[static_cast<size_t>(i)])];
    for (int r = g[static_cast<size_t>(i)]; r < g[static_cast<size_t>(i + 1)]; ++r) {
      const auto& z = m.face_zone[static_cast<size_t>(r)];
      A0 += z[0] != first[0];
      A1 += z[1] != first[1];
      if (z[2] < 0) continue;
      ++A7;
      (z[1] == 2 ? A2 : A3) += 1;
    }
  }
  // The same list counted without the groups: A6 rows to be written, A8 rows whose other cell is
  // not 0, A9 rows where it is negative.
  long long A6 = 0, A8 = 0, A9 = 0;
  for (int r = 1; r <= m.face_count; ++r) {
    const int c1 = m.face_zone[static_cast<size_t>(r)][2];
    A6 += c1 >= 0;
    A8 += c1 != 0;
    A9 += c1 < 0;
  }
  // A second way to the total. With no negative rows, 10 interior faces between two cells and 6
  // walls with other cell 0 give A3 + A8 = 6 + 10 = 16, which is also A7.
  const long long A5 = A9 > 0 ? A8 / 2 + A3 : A3 + A8;
  const bool en = s.app.eng_mode;
  const auto n = [](long long v) { return std::to_string(v); };
  std::string t;
  if (A0 > 0) t = platform::worded(en, "不整合あり [0]=%1 ", {n(A0)}) + t;
  if (A1 > 0) t = platform::worded(en, "不整合あり [1]=%1 ", {n(A1)}) + t;
  if (A6 != A7) t += platform::worded(en, "不整合あり [6][7]=%1_%2", {n(A6), n(A7)});
  if (A5 != A7)
    t += platform::worded(en, "不整合あり 2_3_5_7=%1_%2_%3_%4 [6_8]=%5_%6", {n(A2), n(A3), n(A5), n(A7), n(A6), n(A8)});
  // A mismatch is only reported; the count is returned and declared all the same.
  if (!t.empty()) s.ui.notice(t + " Result=" + std::to_string(A6));
  return static_cast<int>(A6);
}

}  // namespace

int face_Plus_reorder(Session& s, int kx) {
  model::ModelStore& m = s.model;
  // 1. Compaction: the faces written (other cell 0 or more) move up.
  int kept = 0;
  for (int r = 1; r <= m.face_count; ++r) {
    const auto R = static_cast<size_t>(r);
    if (m.face_zone[R][2] < 0) continue;
    // kept never passes r, so only rows already handled are overwritten. Column 0 of face_tab
    // stays where it is.
    if (++kept != r) {
      auto& to = m.face_tab[static_cast<size_t>(kept)];
      for (size_t c = 1; c <= 5; ++c) to[c] = m.face_tab[R][c];
      m.face_zone[static_cast<size_t>(kept)] = m.face_zone[R];
    }
  }
  m.face_count = kept;
  // 2.
  int zmin = 0, zmax = 0, bmin = 0, bmax = 0;
  for (int r = 1; r <= kept; ++r) {
    const auto& z = m.face_zone[static_cast<size_t>(r)];
    if (r == 1) {
      zmin = zmax = z[0];
      bmin = bmax = z[1];
    }
    zmin = std::min(zmin, z[0]);
    zmax = std::max(zmax, z[0]);
    bmin = std::min(bmin, z[1]);
    bmax = std::max(bmax, z[1]);
  }
  // 3.
  const long long limit = std::llabs(static_cast<long long>(m.caps.face_limit)) - 2;
  bool refused = false;
  // An empty list leaves the ranges at 0 and must not count as a wrong id.
  if (kept > 0 && (bmin < 2 || bmax > 7)) {
    script::Write_Message(s, 0, "Error BCID should be within 2 to 7.  Min_BCID=" + std::to_string(bmin) +
                                    " Max_BCID=" + std::to_string(bmax));
    refused = true;
  }
  if (2LL * kept > limit) {
    script::Write_Message(s, 0, "Error Model Size Exceed Limitation. Reduce Model Size. otherwise Extend Capacity of Maximum "
                                "Number of Nodes and Elements.   Num=" + std::to_string(kept) + " NM_Max=" +
                                    std::to_string(limit + 2) + " Melem=" + std::to_string(kept));
    refused = true;
  }
  // Compaction stands whatever is returned here: face_count already has the shorter length.
  if (refused || kx != 2) return 0;
  if (2LL * kept == limit) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "配列不足なので、並替えせずに保存します。　並替実施には、再起動＆上限拡大が必要"));
    return 0;
  }
  // 4. One stable sort on (-id, zone): the row number breaks ties.
  std::vector<std::uint64_t> key(static_cast<size_t>(kept));
  for (int r = 1; r <= kept; ++r) {
    const auto& z = m.face_zone[static_cast<size_t>(r)];
    // Id 7 becomes 0, 3 becomes 4 and 2 becomes 5, so an ascending sort puts the interior faces
    // last.
    const std::uint64_t id = static_cast<std::uint64_t>(7 - z[1]);                     // 0..5
    // Flipping the top bit makes unsigned order follow signed order: -1 becomes 7fffffff, below
    // 80000000 for 0.
    const std::uint64_t zone = static_cast<std::uint32_t>(z[0]) ^ 0x80000000u;       // signed order
    // The id starts at bit 58, the zone fills bits 26 to 57 and the row the lowest 26, so the row
    // decides only between equal ids and zones.
    key[static_cast<size_t>(r - 1)] = (id << 58) | (zone << 26) | static_cast<std::uint64_t>(r);
  }
  // Rows fit 26 bits in the key only below 2^26; larger lists take the slower stable sort.
  if (kept < (1 << 26)) {
    std::sort(key.begin(), key.end());
  } else {
    std::vector<int> rows(static_cast<size_t>(kept));
    for (int r = 1; r <= kept; ++r) rows[static_cast<size_t>(r - 1)] = r;
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
      const auto& za = m.face_zone[static_cast<size_t>(a)];
      const auto& zb = m.face_zone[static_cast<size_t>(b)];
      return za[1] != zb[1] ? za[1] > zb[1] : za[0] < zb[0];
    });
    // The packed keys give way to bare row numbers, hence the mask of all ones below.
    for (size_t i = 0; i < rows.size(); ++i) key[i] = static_cast<std::uint64_t>(rows[i]);
  }
  const std::uint64_t mask = kept < (1 << 26) ? (std::uint64_t{1} << 26) - 1 : ~std::uint64_t{0};
  // The rows are gathered in copies first; moving them straight to their new places would
  // overwrite rows still to be read.
  std::vector<model::TFaceRow> tab;
  std::vector<model::TFaceZoneRow> zone;
  tab.reserve(key.size());
  zone.reserve(key.size());
  for (const std::uint64_t kr : key) {
    const auto r = static_cast<size_t>(kr & mask);
    tab.push_back(m.face_tab[r]);
    zone.push_back(m.face_zone[r]);
  }
  for (size_t i = 0; i < key.size(); ++i) {
    auto& to = m.face_tab[i + 1];
    for (size_t c = 1; c <= 5; ++c) to[c] = tab[i][c];
    m.face_zone[i + 1] = zone[i];
  }
  return kept;
}

void Save_Elem_Fluent_face(Session& s, DeckFiles& deck) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  // 1-2.
  app::men_make_mac(s, 0);
  // Without a complete face list no section is written. The second notice appears only when the
  // main window does not report fluid output as on.
  if (!app::face_shori_x(s, 0)) {
    s.ui.notice(platform::worded(
        s.app.eng_mode,
        "%1 生成されますが、不完全。（CELL 情報書込不可）　KESTROVANを一度終了。再起動願います。（再々起動必用な可能性もあり）",
        {model::Aname_A(o.out_name[1])}));
    if (!app::ask_main_window(s, &app::WindowAsks::fluid_output_on))
      s.ui.notice(platform::in_language(
          s.app.eng_mode,
          "設定/スクリプト登録 ⇒ "
          "ボタン等サイズ設定⇒（パネル左下）流体解析出力（する）設定の上、（スクリプトでなくKESTROVAN）再起動＆デ-タ再保存必須です。"));
    return;
  }
  app::fluent_face_zones(s);
  // 3.
  const int w = o.eout_opt[static_cast<size_t>(o.out_count)][1];
  // The last digit of w chooses the sort, while the declaration below needs a size of at most 2:
  // 12 sorts but declares nothing. The result is not used; if no sort took place, the faces go out
  // in list order.
  face_Plus_reorder(s, std::abs(w) % 10);
  const int fc = m.face_count;
  // 4. Groups: runs of rows sharing zone and boundary id; g[j] closes the last.
  m.face_zone[static_cast<size_t>(fc) + 1] = {100, 100, 0};
  std::vector<int> g{0, 1};
  int M = 0, bmin = 100;
  for (int r = 2; r <= fc + 1; ++r) {
    const auto& z = m.face_zone[static_cast<size_t>(r)];
    const auto& p = m.face_zone[static_cast<size_t>(r - 1)];
    if (z[0] != p[0] || z[1] != p[1]) g.push_back(r);
  }
  // An empty list gets one empty group, g = 0 1 1, which the writing loop skips.
  if (fc < 1) g.push_back(1);
  const int j = static_cast<int>(g.size()) - 1;
  for (int r = 1; r <= fc; ++r) {
    M = std::max(M, m.face_zone[static_cast<size_t>(r)][1]);
    bmin = std::min(bmin, m.face_zone[static_cast<size_t>(r)][1]);
  }
  // 5. Ids outside 2..7 have no zone kind.
  if (fc > 0 && (M > 7 || bmin < 2)) {
    script::Write_Message(s, 0, "ERROR save_elem_fluent_face()  Bcid_max=" + std::to_string(M) +
                                    " should be within 2 to 7 (interior=2 Wall=2 Inlet=4 Outlet=5  Symmetry=7)");
    return;
  }
  // 6. The smallest zone of each id.
  std::array<int, 8> least{};
  for (int r = 1; r <= fc; ++r) {
    const auto& z = m.face_zone[static_cast<size_t>(r)];
    int& l = least[static_cast<size_t>(z[1])];
    if (l == 0 || z[0] < l) l = z[0];
  }
  // 7-8.
  const int N = define_men_sum(s, g, j);
  const int hd = o.hex_digits;
  std::string line;
  line.reserve(128);
  // Without padding, 725 faces give (13 (0 1 2d5 0)); a negative w adds one more 0 field.
  if (std::abs(w) <= 2) {
    line.assign("(13 (0 ");
    put_hex(line, 1, hd);
    line += ' ';
    put_hex(line, N, hd);
    line += w < 0 ? " 0 0))" : " 0))";
    deck.line_from(line);
  }
  // 9-10.
  platform::PumpThrottle pump;
  int written = 0;
  s.ui.progress(1, 10000, o.status_text);
  for (int i = 1; i <= j - 1; ++i) {
    const int first = g[static_cast<size_t>(i)], last = g[static_cast<size_t>(i + 1)] - 1;
    int count = 0;
    // The header states the index range ahead of the faces, so they are counted first.
    for (int r = first; r <= last; ++r) count += m.face_zone[static_cast<size_t>(r)][2] >= 0;
    if (count == 0) continue;
    const auto& ze = m.face_zone[static_cast<size_t>(last)];
    const int b = ze[1], z = ze[0];
    // Numbers the zones of one id from its smallest: zones 10 and 12 get 1 and 3, the gap staying
    // visible.
    const int G = z - least[static_cast<size_t>(b)] + 1;
    const std::string Gs = std::to_string(G);
    line.assign("(0 \"");
    line += comment_kind(b);
    line += Gs + "/FFF_SOLID_" + Gs + (b == 2 ? "MATPOINT\")" : "\")");
    deck.line_from(line);
    line.assign("(13 (");
    put_hex(line, z);
    line += ' ';
    // Face indices run on across sections: after 10 faces, a section of 6 covers b to 10 in
    // hexadecimal.
    put_hex(line, written + 1, hd);
    line += ' ';
    put_hex(line, written + count, hd);
    line += ' ';
    put_hex(line, b);
    line += " 4)(";
    deck.line_from(line);
    for (int r = first; r <= last; ++r) {
      const auto& zr = m.face_zone[static_cast<size_t>(r)];
      if (zr[2] < 0) continue;
      const auto& f = m.face_tab[static_cast<size_t>(r)];
      line.clear();
      for (size_t c = 2; c <= 5; ++c) {
        // A triangle holds its third corner twice, and the repeat is left out.
        if (c == 5 && f[5] == f[4]) break;
        line += ' ';
        put_hex(line, f[c], hd);
      }
      line += ' ';
      // Column 1 can carry a sign, which is dropped for the file.
      put_hex(line, std::abs(f[1]), hd);
      line += ' ';
      put_hex(line, zr[2], hd);
      deck.line_from(line);
      ++written;
      if (pump.due()) {
        s.ui.pump();
        // The bar stays full beyond 10000 faces.
        s.ui.progress(std::min(written, 10000), 10000, o.status_text);
      }
    }
    deck.line("))");
    // Failure of the output is looked at once per section; the progress bar is still reset
    // afterwards.
    if (deck.failed()) break;
  }
  s.ui.progress(1, 10000, o.status_text);
}

}  // namespace kv::output
