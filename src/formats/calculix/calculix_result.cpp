/*
 * Loads a finished run from several files whose names are derived from the result file's name.
 * Read_Result_CalculiX empties the counts and the node index, checks that the files exist and
 * agree on their element count, and hands over to read_run. There the deck must come first, since
 * the ".frd" read compares its elements with the deck's; temperatures and the panel's item list
 * follow. A failed check ends the sequence where it stands.
 */
#include "formats/calculix/calculix_result.h"

#include <algorithm>

#include "commands/element/elem_reorder.h"
#include "formats/calculix/abaqus_reader.h"
#include "formats/calculix/calculix_steps.h"
#include "formats/calculix/frd_reader.h"
#include "formats/frontistr/frontistr_reader.h"
#include "import/deck_state.h"
#include "import/import_sets.h"
#include "import/reader_state.h"
#include "model/attr_ranges.h"
#include "model/path_names.h"
#include "model/text.h"
#include "results/elem_temperature.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "session/session.h"

namespace kv::results {
namespace {

// A name shorter than k gives an empty string. "run_s.frd" less 6 characters gives "run", less 4
// gives "run_s".
std::string name_without_tail(const std::string& t, std::size_t k) { return t.substr(0, t.size() >= k ? t.size() - k : 0); }

// Steps 5 to 8 once the files agree; false when a step refused the rest.
bool read_run(Session& s, const std::string& file, const std::string& deck, int mesh_elems) {
  import::Read_aba_file(s, deck, false, app::status_show(s.status));
  const bool en = s.app.eng_mode;
  // mesh_elems is 0 when no heat mesh was counted, and the comparison is then skipped.
  if (mesh_elems >= 1 && mesh_elems != s.model.elem_count) {
    s.ui.notice(en ? "Input File is not correct" : "伝熱解析用デ-タ 応力結果デ-タ 要素数違い（入力デ-タ更新された可能性大-2）");
    return false;
  }
  commands::change_elem_set(s, 0, -1);
  if (model::lower_copy(file).ends_with(".frd")) {
    // Only a fault of this read stops it; an earlier one is kept for the run.
    // The flag is cleared for the read: its messages are told apart by it.
    const bool earlier = s.script.err_flag;
    s.script.err_flag = false;
    const bool failed = Read_Result_CalculiX_frd(s, -1, app::status_show(s.status)) != results::FrdFault::None;
    if (!failed) model::Define_EPmax(s.model, s.status.status_bar1_panel0);
    s.script.err_flag = s.script.err_flag || earlier;
    if (failed) return false;
    results::Read_elem_temperature(s, file);
    // The read above leaves iter_before at the step it holds, so this call finds its step already
    // loaded and only rebuilds the item list.
    results::data_set_Iter_CalculiX(s, std::max(s.post.iter_before, 0));
  }
  commands::change_elem_set(s, 0, 1);
  import::Real_group_to_real_msh(s);
  return true;
}

}  // namespace

void Read_Result_CalculiX(Session& s) {
  model::ModelStore& m = s.model;
  const bool en = s.app.eng_mode;
  const std::string file = s.readers.result_file;
  // 1.
  m.node_count = 0;
  m.elem_count = 0;
  // The ".frd" read takes 20-node elements as solids when this is set and as expanded shells
  // otherwise, so a value from an earlier model must not stay.
  s.deck.c3d20 = false;
  for (int n = 1; n <= m.caps.node_num_max && static_cast<std::size_t>(n) < m.node_index.size(); ++n)
    m.node_index[static_cast<std::size_t>(n)] = 0;
  const std::string deck = name_without_tail(file, 4) + ".inp";
  const std::string temps = name_without_tail(file, 4) + ".tmp";
  const bool chained = model::lower_copy(file).ends_with("_s.frd");
  // The "**" is never looked up, because mesh_there tests chained first.
  const std::string mesh = chained ? name_without_tail(file, 6) + ".msh" : "**";
  // 2.
  if (!results::result_exists(s, deck)) {
    const std::string name = model::Aname_A(deck);
    if (!s.app.batch_mode)
      s.ui.notice(en ? "Input Data File " + name + " Does Not Exist." : "入力ファイル　" + name + "　が存在しません");
    return;
  }
  // 3.
  for (std::size_t k = 1; k <= 4; ++k) m.xyz_work[k] = 0;
  int mesh_elems = 0, temp_elems = 0;
  // 4.
  const bool mesh_there = chained && results::result_exists(s, mesh);
  const bool temps_there = results::result_exists(s, temps);
  if (mesh_there && temps_there) {
    mesh_elems = import::check_frontistr_inFile(s, mesh);
    temp_elems = results::Read_elem_temperature_m(s, temps, false);
    s.ui.progress(0, 0, "");
    // A count of 0 does not refuse the run here; only two positive counts that differ do, before
    // the deck is read.
    if (m.xyz_work[1] >= 1 && mesh_elems >= 1 && temp_elems >= 1 && mesh_elems != temp_elems) {
      s.ui.notice(en ? "Input File is not correct" : "計算入力デ-タ 応力結果デ-タ 要素数違い（入力デ-タ更新された可能性大-1）");
      return;
    }
  } else if (s.app.edition == Edition::RNVetch && chained) {
    std::string text = en ? "does not exist." : "存在しません";
    if (!mesh_there) text = model::Aname_A(mesh) + " " + text;
    if (!temps_there) text = model::Aname_A(temps) + " " + text;
    s.ui.notice(text);
    return;
  }
  read_run(s, file, deck, mesh_elems);
}

bool read_calculix_result(Session& s) {
  Read_Result_CalculiX(s);
  return true;
}

}  // namespace kv::results
