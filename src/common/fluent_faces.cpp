#include "common/fluent_faces.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/element/element_state.h"
#include "common/face_build.h"
#include "common/face_pairs.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/window_asks.h"
#include "model/element_geometry.h"
#include "model/face_list.h"
#include "model/faces.h"
#include "model/solver_codes.h"
#include "model/sort.h"
#include "model/view_transform.h"
#include "script/output_plan.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::app {

using namespace model;

namespace {

using std::size_t;

size_t z(int v) { return static_cast<size_t>(v); }

bool digit(char c) { return c >= '0' && c <= '9'; }

std::string lower(std::string t) {
  for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return t;
}

// Zone and id of a boundary set name; false when the name is no such set.
// face: 1..6 for an element set's face number, 0 for a node set.
bool boundary_name(const std::string& name, int& face, int& zone, int& id) {
  if (name.size() < 10 || name[6] != '_' || !digit(name[7])) return false;
  if (lower(name.substr(0, 5)) != "face_") return false;
  const char f = name[5];
  if (f == 'n' || f == 'N') face = 0;
  else if (f >= '1' && f <= '6') face = f - '0';
  else return false;
  size_t p = 7;
  zone = 0;
  while (p < name.size() && p < 10 && digit(name[p])) zone = zone * 10 + (name[p++] - '0');
  if (p + 1 >= name.size() || name[p] != '_' || !digit(name[p + 1])) return false;
  ++p;
  id = name[p++] - '0';
  if (p < name.size() && digit(name[p])) id = id * 10 + (name[p] - '0');
  return zone >= 1 && id >= 1;
}

int face_rows(const ModelStore& m) {
  const long long cap = static_cast<long long>(std::min({m.face_tab.size(), m.sort_key.size(), m.sort_index.size()})) - 1;
  return static_cast<int>(std::clamp<long long>(m.face_count, 0, std::max(0LL, cap)));
}

// Element number -> element row, for the rows of the face list whose column 1
// holds the number. Sorted (number, row) pairs: numbers need not be rows.
class ElemIndex {
 public:
  explicit ElemIndex(const ModelStore& m) {
    const int n = std::clamp(m.elem_count, 0, static_cast<int>(m.elem_attr.size()) - 1);
    pairs_.reserve(z(n));
    for (int e = 1; e <= n; ++e) pairs_.emplace_back(std::abs(m.elem_attr[z(e)][4]), e);
    std::sort(pairs_.begin(), pairs_.end());
  }
  int row(int number) {
    number = std::abs(number);
    if (number == last_number_) return last_row_;
    const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(number, 0));
    last_number_ = number;
    last_row_ = it != pairs_.end() && it->first == number ? it->second : 0;
    return last_row_;
  }

 private:
  std::vector<std::pair<int, int>> pairs_;
  int last_number_ = -1, last_row_ = 0;
};

// Every face a wall of its element's |type|; face_count + 1 the end mark.
void init_zones(ModelStore& m, int fc, ElemIndex& index) {
  for (int r = 1; r <= fc; ++r) {
    const int e = index.row(m.face_tab[z(r)][1]);
    m.face_zone[z(r)] = {e > 0 ? std::abs(m.elem_attr[z(e)][3]) : 0, 3, 0};
  }
  if (z(fc) + 1 < m.face_zone.size()) m.face_zone[z(fc) + 1] = {100, 100, 0};
}

struct PassCounts {
  int pairs = 0;
  int unpaired = 0, interior = 0, walls = 0;
};

// Pairs the rows of the list with equal corner keys, in row order. With
// zones, pairs of one material become interior faces and pairs of two
// materials are undone.
PassCounts pair_rows(ModelStore& m, int fc, ElemIndex* index) {
  PassCounts n;
  FaceMatcher match;
  for (int b = 1; b <= fc; ++b) {
    const TFaceRow& row = m.face_tab[z(b)];
    const long long other = match.offer(face_key(row[2], row[3], row[4], row[5]), static_cast<std::uint32_t>(b));
    if (other < 0) continue;
    const int a = static_cast<int>(other);
    m.face_tab[z(a)][0] = b;
    m.face_tab[z(b)][0] = a;
    ++n.pairs;
    const int ea = index ? index->row(m.face_tab[z(a)][1]) : 0;
    const int eb = index ? index->row(m.face_tab[z(b)][1]) : 0;
    if (ea >= 1 && eb >= 1) {
      const int ma = std::abs(m.elem_attr[z(ea)][2]), mb = std::abs(m.elem_attr[z(eb)][2]);
      if (ma != mb) {
        m.face_tab[z(a)][0] = m.face_tab[z(b)][0] = 0;
      } else {
        const int na = std::abs(m.elem_attr[z(ea)][4]), nb = std::abs(m.elem_attr[z(eb)][4]);
        const bool a_later = na > nb;  // on a tie the later face is hidden
        m.face_zone[z(a)] = {ma, 2, a_later ? -nb : nb};
        m.face_zone[z(b)] = {mb, 2, a_later ? na : -na};
      }
    }
  }
  if (index) {
    for (int f = 1; f <= fc; ++f) {
      n.unpaired += m.face_tab[z(f)][0] == 0;
      n.interior += m.face_zone[z(f)][1] == 2;
      n.walls += m.face_zone[z(f)][1] == 3;
    }
  }
  return n;
}

// The passes of turned views stop once a pass finds what the one before it
// found; the pairing by corner keys finds every pair at once, so a second pass
// would only repeat it: one pass when nothing was found, else two.
int passes(int watched) { return watched == 0 ? 1 : 2; }

std::string pass_text(int pairs) { return std::to_string(pairs) + ") 内部の重なり消去実行回数=" + std::to_string(passes(pairs)); }

std::string zone_text(const PassCounts& n) {
  const int k = passes(n.interior);
  return " Sum(0-1-2-3)=(" + std::to_string(n.unpaired) + "_" + std::to_string(k == 1 ? 0 : n.interior) + "_" +
         std::to_string(n.interior) + "_" + std::to_string(n.walls) + ") 重なり消去実行回数=" + std::to_string(k);
}

bool zones_fit(const ModelStore& m, int fc) { return z(fc) + 1 < m.face_zone.size(); }

void reproject(Session& s) {
  const ViewRecord& r = s.view_panel.geo.rec;
  Kaiten_no_Scale(s.model, r.angle(1), r.angle(2), r.angle(3));
}

}  // namespace

bool face_shori_x(Session& s, int i) {
  const ModelStore& m = s.model;
  const long long F = std::llabs(static_cast<long long>(m.caps.face_limit));
  const bool sized = m.face_zone.size() > static_cast<size_t>(F) && m.face_zone[0][0] >= F;
  if (!(sized && ask_main_window(s, &WindowAsks::fluid_output_on) && s.app.edition == Edition::Main)) {
    if (i >= 1)
      script::Write_Message(s, i, "Please set Fluid Mesh Output",
                            "流体出力対応に設定願います。（配列拡張のため設定後、再起動必須）");
    return false;
  }
  if (s.solver_pick.solver_code[10] == model::code_of(model::Solver::Fluent) && s.output.save_flag[0] && i >= 1) {
    const int n = std::clamp(m.elem_count, 0, static_cast<int>(m.elem_attr.size()) - 1);
    long long sum = 0;
    for (int e = 1; e <= n; ++e) sum += define_nm(m, e);
    if (sum != 8LL * n) {
      script::Write_Message(s, 0, "Error whole elements should be quadrical solid.",
                            "エラー。（全）要素は、六面体要素でなくてはなりません　　(Sum-Nelem)=(" + std::to_string(sum) +
                                "-" + std::to_string(m.elem_count));
      return false;
    }
  }
  return true;
}

void set_BC_ID_FaceThread_ID(Session& s) {
  ModelStore& m = s.model;
  const int fc = face_rows(m);
  if (!zones_fit(m, fc)) return;
  // The element of each row and the row's place among its element's faces:
  // face F of an element is its F-th row, whatever the element's kind.
  ElemIndex index(m);
  std::vector<std::pair<int, int>> of_row(z(fc) + 1);
  for (int r = 1, k = 0; r <= fc; ++r) {
    const int number = std::abs(m.face_tab[z(r)][1]);
    k = r > 1 && number == std::abs(m.face_tab[z(r - 1)][1]) ? k + 1 : 1;
    of_row[z(r)] = {index.row(number), k};
  }
  for (int j = 1; j <= s.sets.set_count; ++j) {
    const size_t J = z(j);
    if (!s.sets.valid(j)) break;
    int face = 0, zone = 0, id = 0;
    if (!boundary_name(s.sets.set_name[J], face, zone, id)) continue;
    const bool node_set = face == 0;
    if (node_set != (s.sets.set_kind[J] == 1)) continue;
    for (int r = 1; r <= fc; ++r) {
      bool hit = true;
      if (node_set) {
        for (size_t c = 2; c <= 5 && hit; ++c) {
          const int n = m.face_tab[z(r)][c];
          hit = n >= 1 && s.sets.member(j, z(n));
        }
      } else {
        const auto [e, k] = of_row[z(r)];
        hit = e >= 1 && k == face && s.sets.member(j, z(e));
      }
      if (hit) {
        m.face_zone[z(r)][0] = zone;
        m.face_zone[z(r)][1] = id;
      }
    }
  }
}

void men_ura_omo_taiou(Session& s) {
  ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  // 1.-2. Only the Fluent face table needs every face as a row; the drawing
  // keeps its pairs by element (FacePairs).
  bool fluent = s.solver_pick.solver_code[10] == model::code_of(model::Solver::Fluent) && face_shori_x(s, 0) && m.face_conv;
  auto& list = s.script.process_list;
  int fc = 0;
  if (fluent) {
    men_make_mac(s, 0);
    fc = face_rows(m);
    for (int f = 1; f <= fc; ++f) m.face_tab[z(f)][0] = 0;
    // 3.
    if (m.face_zone.empty() || fc >= m.face_zone[0][0] - 1 || !zones_fit(m, fc)) {
      const std::string text = en ? "Error Exceed Limitation of model size" : "エラー　モデル規模が許容範囲を超えています。";
      s.status.error_box_text = text;
      s.status.error_box_shown = true;
      s.status.error_box_yellow = true;
      s.script.process_list_yellow = true;
      if (!list.empty() && (list[list.size() - 1].empty() || list[list.size() - 1].back() != '*'))
        list[list.size() - 1] = text + "**";
      fluent = false;
    }
  }
  // 4.-5. A save's picture that shows none of the model pairs nothing; the
  // next build that reduces does.
  std::string status;
  if (!fluent && s.part<FaceBuildNote>().no_faces) {
    FacePairs& pairs = s.part<FacePairs>();
    pairs.shared.clear();
    pairs.owed = true;
  } else if (fluent) {
    ElemIndex index(m);
    status = "Fluent_面処理実施 sum5=";
    init_zones(m, fc, index);
    set_BC_ID_FaceThread_ID(s);
    status += zone_text(pair_rows(m, fc, &index));
    pair_shown_faces(s, true);
  } else {
    status = "ソリッド内部キャンセル面数=(" + pass_text(pair_shown_faces(s, false));
  }
  s.status.status_bar1_panel0 = status;
  // 6.
  if (const auto& checked = s.part<PairingNoteHook>().p_prem_checked; checked && checked(s) && !list.empty()) {
    std::string& last = list[list.size() - 1];
    if (last.empty() || last.back() != '*') last += "     " + status + "**";
  }
  std::vector<std::string>& modes = s.part<AreaVolumeItems>().items;
  modes = {en ? "Surface" : "面積"};
  if (ask_main_window(s, &WindowAsks::face_panel_shown)) modes.push_back(en ? "Volume" : "体積");
  s.elem.taiseki_panel = modes[0];
  reproject(s);
}

void fluent_face_zones(Session& s) {
  ModelStore& m = s.model;
  const int fc = face_rows(m);
  if (!zones_fit(m, fc)) return;
  for (int f = 1; f <= fc; ++f) m.face_tab[z(f)][0] = 0;
  ElemIndex index(m);
  init_zones(m, fc, index);
  set_BC_ID_FaceThread_ID(s);
  pair_rows(m, fc, &index);
  reproject(s);
}

}  // namespace kv::app
