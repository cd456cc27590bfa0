/*
 * Reads one step of a series of universal files and fills the post panel from what is on disk.
 * Read_Univ_file_A has resolve turn a name into a base, a step and a file pair, reads the files
 * that exist, then lets step_panel list the steps. The base it leaves in post.buf_moto_unv is what
 * data_set_iter_UNV builds its names from, so stepping needs an earlier read that resolved.
 * read_unv_result is the registry's way in and clears the node numbering first.
 */
#include "formats/unv/unv_series.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "common/params_state.h"
#include "platform/gcc12.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "formats/unv/universal_file.h"
#include "model/set_store.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::results {
namespace {

using std::size_t;
using std::string;

// The highest step, as resolve takes at most three digits from a name; it also sizes the per-step
// tables in step_panel.
constexpr int kLastStep = 999;

bool digit(char c) { return c >= '0' && c <= '9'; }

string thermal_name(const string& base, int n) { return base + (n <= 9 ? "_therm_0" : "_therm_") + std::to_string(n) + ".unv"; }

// A series name resolved: the base, the thermal and structural files and
// the step digits ("A" or "d" when no step was found).
struct Resolved {
  string base, thermal, structural, step;
};

// Characters a..b (1-based) of t in lower case, empty when outside.
string lower_cols(const string& t, long long a, long long b) {
  // Short names make a negative: 10 characters with c - 13 give a = -3. The test returns empty
  // before the cast could turn that into a huge position.
  if (a < 1 || b > static_cast<long long>(t.size()) || a > b) return {};
  return model::lower_copy(t.substr(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + 1)));
}

// Tries the thermal patterns, then the structural one. When nothing fits, r.step stays as the
// caller set it, which is how the caller learns of the failure.
void resolve(const Session& s, string P, Resolved& r) {
  for (int round = 0; round < 4; ++round) {
    const long long c = static_cast<long long>(P.size());
    // The tail is "_therm_", three digits and ".unv", 14 characters in all. B_therm_120.unv has c
    // = 15, so the base is the first character and the step starts at offset 8.
    if (lower_cols(P, c - 13, c - 7) == "_therm_") {
      r.base = P.substr(0, static_cast<size_t>(c - 14));
      r.thermal = P;
      r.step = P.substr(static_cast<size_t>(c - 7), 3);
      r.structural = r.base + r.step + ".unv";
      return;
    }
    if (lower_cols(P, c - 12, c - 6) == "_therm_") {
      r.base = P.substr(0, static_cast<size_t>(c - 13));
      r.thermal = P;
      r.step = P.substr(static_cast<size_t>(c - 6), 2);
      // Structural names carry no padding, so "05" must become "5" to pair with B5.unv; "00"
      // becomes "0".
      if (r.step[0] == '0') r.step.erase(0, 1);
      r.structural = r.base + r.step + ".unv";
      return;
    }
    r.structural = P;
    // At most one k can match. For B12.unv, k = 3 leaves no base, k = 2 gives B and 12, and k = 1
    // leaves B1, which ends in a digit.
    for (int k = 3; k >= 1; --k) {
      if (c < k + 5) continue;
      const string b = P.substr(0, static_cast<size_t>(c - k - 4));
      const string digits = P.substr(static_cast<size_t>(c - k - 4), static_cast<size_t>(k));
      // The model file must stand beside the step file; without it the digits are not taken as a
      // step.
      if (model::Intcheck_0_9(digits) && !digit(b.back()) && result_exists(s, b + ".unv")) {
        r.base = b;
        r.step = digits;
        r.thermal = b + (k >= 2 ? "_therm_" : "_therm_0") + digits + ".unv";
      }
    }
    // Either the loop found the step, or the name ends in digits with no model file and the step
    // stays unset.
    if (c >= 5 && digit(P[static_cast<size_t>(c - 5)])) return;
    const string name = model::Aname(P);
    const string F = model::Dname_path_ya(P) + name;
    // A plain model name falls back to step 2 in the folder of that name, else to step 1 beside
    // the model. The new P matches the two-digit thermal pattern in the next round.
    if (result_folder_exists(s, F) && result_exists(s, F + "\\" + name + "_therm_02.unv")) {
      P = F + "\\" + name + "_therm_02.unv";
    } else if (c >= 4 && result_exists(s, P.substr(0, static_cast<size_t>(c - 4)) + "_therm_01.unv")) {
      P = P.substr(0, static_cast<size_t>(c - 4)) + "_therm_01.unv";
    } else {
      return;
    }
  }
}

// The step list, the size checks and the movie increment from the files on disk.
void step_panel(Session& s, const string& base, int N) {
  PostPanel& p = s.post;
  model::ModelStore& m = s.model;
  long long tmin = 1LL << 30, tmax = -(1LL << 30), smin = tmin, smax = tmax;
  int L = -1, current = 0;
  bool any_structural = false;
  std::vector<long long> size(kLastStep + 1, 0);
  // thermal_name's and the structural names, from one listing.
  const auto sizes = numbered_sizes(s, {{base + "_therm_", kLastStep, 2}, {base, kLastStep, 1}}, ".unv");
  for (int i = 0; i <= kLastStep; ++i) {
    const long long t = sizes[0][static_cast<size_t>(i)];
    if (t >= 0) {
      size[static_cast<size_t>(i)] = t;
      L = i;
      // Counts the thermal files up to step N to find N's place in the list: with non-empty files
      // for 0, 1, 2 and 5 and N = 2, current is 3 and index 2 picks "2".
      if (i <= N) ++current;
      tmin = std::min(tmin, t), tmax = std::max(tmax, t);
    }
    // A missing file is stored as 0, and sizes are capped at 2^30 so that they fit an int.
    if (static_cast<size_t>(i) < m.sort_tmp_index.size()) m.sort_tmp_index[static_cast<size_t>(i)] = static_cast<int>(std::min<long long>(std::max(t, 0LL), 1LL << 30));
    const long long st = sizes[1][static_cast<size_t>(i)];
    if (st >= 0) {
      any_structural = true;
      smin = std::min(smin, st), smax = std::max(smax, st);
    }
  }
  if (L < 0) return;
  p.iter_items.clear();
  for (int i = 0; i <= L; ++i)
    if (size[static_cast<size_t>(i)] >= 1) {
      p.iter_items.push_back(std::to_string(i));
      p.e_ends = std::to_string(i);
    }
  p.iter_entries = static_cast<int>(p.iter_items.size());
  const int index = current - 1;
  if (index >= 0 && index < p.iter_entries) {
    p.iter_index = index;
    p.iter_text = p.iter_items[static_cast<size_t>(index)];
  }
  // Steps of one series are expected to have files of equal size; a difference only brings a
  // notice and the list stands.
  if (tmin != tmax)
    s.ui.notice("Temperature    Result Data no Good. DataSize_Min_Max=" + std::to_string(tmin) + "_" + std::to_string(tmax));
  if (any_structural && smin != smax)
    s.ui.notice("Stress & Displacement Data no Good. DataSize Min_Max=" + std::to_string(smin) + "_" + std::to_string(smax));
  // The increment grows with the last thermal step: L = 120 gives 10. Below 49 the step being read
  // decides, 1 under step 9 and 2 from there on.
  p.e_step = L >= 500 ? "50" : L >= 199 ? "20" : L >= 99 ? "10" : L >= 49 ? "5" : N < 9 ? "1" : "2";
}

}  // namespace

int Read_Univ_file_A(Session& s, const std::string& data, const app::ReadShow& show) {
  PostPanel& p = s.post;
  model::ModelStore& m = s.model;
  // During an open run the thermal file of a complete pair is skipped, and so are the missing-file
  // notices and the panel; a thermal file on its own is still read.
  const bool series = s.solver_pick.run_open;
  // 1.
  string path = data;
  bool keep_table = false;
  Resolved r;
  r.step = "A";
  if (path.starts_with("#")) {
    path.erase(0, 1);
    KV_GCC12_FALSE_RESTRICT(r.step = "d";)
  } else if (path.starts_with("*")) {
    path.erase(0, 1);
    KV_GCC12_FALSE_RESTRICT(r.step = "d";)
    keep_table = true;
  }
  // 2.
  resolve(s, path, r);
  p.buf_moto_unv = r.base;
  // 3.
  if (!model::Intcheck_0_9(r.step)) {
    const char before = path.size() >= 5 ? path[path.size() - 5] : ' ';
    if (digit(before)) s.ui.notice("(Integer+.unv) File name not acceptable.");
    else s.ui.notice("buf_iter_itee=(" + r.step + "_" + string(1, before) + ") not correct QLArin Data. ");
    return 0;
  }
  const int N = r.step.size() <= 4 ? std::stoi(r.step) : kLastStep + 1;
  // 4.
  int result = 0;
  const bool thermal = result_exists(s, r.thermal), structural = result_exists(s, r.structural);
  if (thermal && structural && N <= kLastStep) {
    if (!series) Read_Univ_file(s, "*" + r.thermal, show);
    Read_Univ_file(s, "*" + r.structural, show);
    s.readers.result_file = r.step == "0" ? r.thermal : r.structural;
    result = 2;
  } else if (structural) {
    // A lone file is read without the "*", and clearing keep_table makes Pset run below even when
    // the caller asked to keep the table.
    keep_table = false;
    Read_Univ_file(s, r.structural, show);
    s.readers.result_file = r.structural;
    result = 3;
  } else if (thermal) {
    keep_table = false;
    if (!series && N >= 1 && result_exists(s, r.base + std::to_string(N - 1) + ".unv") && !s.solver.b_teisi_2_shown) {
      const string before = std::to_string(N - 1);
      s.ui.notice(s.app.eng_mode ? "No Stress Data. Please Refer " + before : "温度データのみ。 応力は、一つ前 " + before + " 参照願います。");
    }
    Read_Univ_file(s, r.thermal, show);
    s.readers.result_file = r.thermal;
    result = 4;
  } else if (!series) {
    s.ui.notice("Both of the Result File No exist.");
  }
  // 5.
  if (series || result < 2) {
    p.bpanel4_shown = false;
    return result;
  }
  step_panel(s, r.base, N);
  // Step 0 and a thermal file alone bring no displacements for this step, so components 1 to 6 of
  // layer 1 are zeroed lest an earlier step's values remain.
  if (r.step == "0" || result == 4)
    for (int i = 1; i <= m.node_count; ++i)
      for (int c = 1; c <= 6; ++c) m.res_layer.at(static_cast<size_t>(i), c, 1) = 0;
  if (!keep_table) Pset(s, model::code_of(model::ResultKind::Unv));
  return result;
}

bool data_set_iter_UNV(Session& s, int j) {
  PostPanel& p = s.post;
  // 1.
  const bool lowered = s.contour.contour_active;
  // These are copies taken before the read, which can change all of them; the return value
  // compares them with the state afterwards.
  const int index = p.item_index;
  const size_t count = s.sel.post.post_items.size();
  const string text = s.sel.post.post_item;
  const int nodes = s.model.node_count, elems = s.model.elem_count;
  // 2.
  const string& base = p.buf_moto_unv;
  // The structural name is passed on even if only the thermal file exists, since resolve derives
  // the pair from it.
  const string structural = base + std::to_string(j) + ".unv";
  if (!result_exists(s, thermal_name(base, j)) && !result_exists(s, structural)) return false;
  // 3.
  Read_Univ_file_A(s, "*" + structural, app::status_show(s.status));
  // 4. A step without groups takes the series' parameter file.
  if (s.sets.set_count == 0 && s.params.seams.read_para_file) {
    s.params.reader_mode = params::ReaderMode::ResultRead;
    s.params.seams.read_para_file(s, define_parafile_from_result(s, s.readers.result_file), false);
  }
  // 5.
  const auto& items = s.sel.post.post_items;
  // The read may have rebuilt the item table, so the chosen item is looked up again by its text,
  // from the end; without a match the index is left as the read set it.
  for (size_t k = items.size(); k-- > 0;)
    if (items[k] == text) {
      p.item_index = static_cast<int>(k);
      set_post_item(s, text);
      break;
    }
  // 6.
  return p.item_index == index && s.sel.post.post_items.size() == count && s.model.node_count == nodes &&
         s.model.elem_count == elems && lowered;
}

bool read_unv_result(Session& s) {
  // Read_Univ_file relies on an empty node_index and Read_Univ_file_A does not clear it. The
  // outcome goes to post.unv_result; the return value is true even when nothing was read.
  s.model.node_index.zero(1, static_cast<std::size_t>(s.model.caps.node_num_max));
  s.post.unv_result = Read_Univ_file_A(s, s.readers.result_file, app::status_show(s.status));
  return true;
}

}  // namespace kv::results
