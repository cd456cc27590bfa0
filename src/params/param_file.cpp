/*
 * Builds the text of a parameter file and writes it, into the deck of a running save or straight
 * to disk. para_file_text puts the sections together in a fixed order, with counts ahead of the
 * blocks they describe; the full variant adds sets, arrays and fixed points. Write_combo_jyousuu_M
 * picks the variant from the path and writes one file. Write_combo_jyousuu calls it for the files
 * of a save and updates the names shown in the window, and out_kinkyuuClick runs the same save
 * into the work folder.
 */
#include "params/param_file.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "heat/can_body.h"
#include "common/heat_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "output/deck_files.h"
#include "script/output_plan.h"
#include "output/save.h"
#include "params/compare.h"
#include "params/repeat.h"
#include "common/params_state.h"
#include "params/window_asks.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/view_captions.h"
#include "script/arrays.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"
#include "solver/solver_files.h"
#include "script/solver_pick.h"

namespace kv::params {
namespace {

std::size_t u_param_file(int k) { return static_cast<std::size_t>(k); }

bool ends_with(const std::string& t, std::string_view p) {
  return t.size() >= p.size() && t.compare(t.size() - p.size(), p.size(), p) == 0;
}

// These helpers append to o instead of returning text, so the whole file grows in one string.
void put_E(std::string& o, double x, int w) { model::append_henkan_xxx_k(o, x, w); }
void put_G(std::string& o, double x) { model::append_number_text(o, x); }
void put_Z(std::string& o, long long n, int w) { model::append_Num_keta(o, n, w); }
void crlf(std::string& o) { o += "\r\n"; }
void put_I(std::string& o, long long n) { o += std::to_string(n); }

// The import panel's placement code: -1; in the heater edition 0 for an
// imported name whose ".qui" file lies beside the data source, then with the
// import box ticked 1 for the right placement and 2 for the left (the left
// wins when both are pressed).
int import_placement(Session& s) {
  if (s.app.edition != Edition::RNVetch) return -1;
  const std::string& name = s.heat.boiler.can_panel.fname_torikomi;
  if (name.empty() || !solver::file_exists(s, model::Dname_path_ya(s.heat.boiler.data_file) + name + ".qui")) return -1;
  const heat::ImportPanel& ip = s.part<heat::ImportPanel>();
  if (!app::ask_main_window(s, &app::WindowAsks::keep_results_checked)) return 0;
  return ip.hida ? 2 : ip.migi ? 1 : 0;
}

// Files of the private work folder are the user's only.
bool in_work_folder(const Session& s, const std::string& path) {
  // The path must be longer than the folder name and is compared without case; an empty work
  // folder matches nothing. The writers receive the answer together with the text.
  const std::string& w = s.app.work_folder;
  return !w.empty() && path.size() > w.size() && model::equal_ignoring_case(std::string_view(path).substr(0, w.size()), w);
}

// The set section: the count line, kinds, names and one member line per item
// m, for a node set the node row m, for an element set the element numbered m.
void put_sets(const Session& s, std::string& o, bool full) {
  const model::SetStore& st = s.sets;
  const model::ModelStore& m = s.model;
  std::vector<int> marked;
  // The short variant leaves marked empty, so its set section ends after a count line with 0 sets.
  if (full)
    for (int j = 1; j <= st.set_count; ++j)
      if (st.valid(j) && u_param_file(j) < st.set_mark.size() && st.set_mark[u_param_file(j)]) marked.push_back(j);
  int rows = std::max(m.node_count, m.elem_count);
  // An element numbered beyond both counts still gets its line.
  for (const int j : marked)
    if (st.kind(j) == 2)
      for (int r = 1; r <= m.elem_count; ++r)
        if (st.member(j, u_param_file(r))) rows = std::max(rows, m.elem_attr[u_param_file(r)][4]);
  const int S = static_cast<int>(marked.size());
  o += "Node_Elem_Set_,";
  put_Z(o, rows, 8);
  o += ',';
  put_Z(o, S, 8);
  o += ",00000000,";
  crlf(o);
  if (S == 0) return;
  o += model::NEset_to_12NE(st);
  crlf(o);
  for (const int j : marked) {
    o += st.name(j);
    crlf(o);
  }
  // Every member line at once: S characters and CR LF each, "0" until marked.
  const std::size_t width = u_param_file(S) + 2, start = o.size();
  // The block is sized in one go and filled by position, one column per marked set. With S = 3 a
  // line takes 5 characters, so element 7 in the second set puts its "1" at 6 * 5 + 1 = 31 from
  // start. base points into o, so nothing may be appended until the filling is done.
  o.resize(start + u_param_file(rows) * width, '0');
  char* base = o.data() + start;
  for (int l = 0; l < rows; ++l) {
    base[u_param_file(l) * width + u_param_file(S)] = '\r';
    base[u_param_file(l) * width + u_param_file(S) + 1] = '\n';
  }
  for (int q = 0; q < S; ++q) {
    const int j = marked[u_param_file(q)];
    if (st.kind(j) == 2) {
      for (int r = 1; r <= m.elem_count; ++r) {
        if (!st.member(j, u_param_file(r))) continue;
        const int num = m.elem_attr[u_param_file(r)][4];
        // The element's own number picks the line, not its row r. The range test keeps a number
        // below 1 from writing ahead of the block.
        if (num >= 1 && num <= rows) base[u_param_file(num - 1) * width + u_param_file(q)] = '1';
      }
    } else {
      // Node rows stop at the node count, though the block can have more lines because of the
      // elements.
      for (const int r : st.members(j, 1, std::min(rows, m.node_count))) base[u_param_file(r - 1) * width + u_param_file(q)] = '1';
    }
  }
}

}  // namespace

// Both variants share one layout: a section the short one leaves out still has its count, as 0. D
// is the width passed for most real values and is written in the header too; it is 12, or with
// qlarin_chosen 18 for the full and 22 for the short variant.
std::string para_file_text(Session& s, bool full) {
  const script::ScriptState& st = s.script;
  const ViewPanelState& v = s.view_panel;
  const int D = s.solver_pick.qlarin_chosen ? (full ? 18 : 22) : 12;
  // The clamped number serves both as the written count and as the loop bound, so the two agree
  // even if the stored count is out of range. The other counts below work the same way.
  const int N = std::clamp(st.para_line_count, 0, script::kParaLines);
  std::string o;
  o.reserve(4096);
  // 1. Header.
  o += ',';
  put_Z(o, N, 0);
  o += ',';
  put_G(o, st.script_version);
  o += ',';
  // The sign tells the variants apart: the full one has the version number negated.
  put_G(o, full ? -kParaFileVersion : kParaFileVersion);
  o += ',';
  o += s.output.out_name[1];
  o += ',';
  o += st.para_suffix[0];
  o += ',';
  put_Z(o, D, 0);
  o += ",\"";
  // A button the view panel never captioned shows its designed caption.
  for (int b = 1; b <= 6; ++b) {
    const std::string& c = v.button_caption[u_param_file(b)];
    // One quotation mark closes a caption and opens the next, so the six captions take seven marks
    // in all, as in "A"B"C".
    o += c.empty() ? script::standard_view_caption(b, s.app.eng_mode) : c;
    o += '"';
  }
  o += ',';
  put_G(o, v.button_reverse);
  o += ",,ANSI,PrePost_No_Use_";
  const int off = std::clamp(st.misiyou[0], 0, script::kMisiyouLast);
  put_Z(o, off, 0);
  for (int k = 1; k <= off; ++k) {
    o += '_';
    put_Z(o, st.misiyou[u_param_file(k)], 2);
  }
  o += ',';
  crlf(o);
  // 2-4. Script, data source, parameter-box lines.
  o += st.script_slot[1];
  crlf(o);
  o += s.heat.boiler.data_file;
  crlf(o);
  for (int p = 1; p <= N; ++p) {
    o += '"';
    // A line beyond the stored texts still gets its empty quotes, so N lines follow in any case.
    if (p < st.para_combo.size()) o += st.para_combo[p];
    o += "\",";
    crlf(o);
  }
  // 5. Tolerance line with the can-body import panel's name, placement,
  // arrangement and pipe distance.
  const heat::ImportPanel& ip = s.part<heat::ImportPanel>();
  const std::string& imported = s.heat.boiler.can_panel.fname_torikomi;
  o += "Tolerance_,";
  put_E(o, s.sel.sel_tol, D);
  o += ',';
  o += imported;
  o += ',';
  put_I(o, import_placement(s));
  o += ',';
  put_I(o, ip.combo10);
  o += ',';
  o += ip.edit43;
  o += ',';
  put_E(o, v.geo.rec.view_set[3], D);
  o += ',';
  crlf(o);
  // 6-8. Counts, named parameters, variables.
  const int J = std::clamp(st.jyousuu_count, 0, script::kNameSlots);
  const int H = std::clamp(st.hensuu_count, 0, script::kNameSlots);
  const int A = full ? std::clamp(st.arr_count, 0, script::kArrLast) : 0;
  // The count line gives H before J, but the blocks below come the other way round, J first.
  o += ',';
  put_Z(o, H, 0);
  o += ',';
  put_Z(o, J, 0);
  o += ',';
  put_Z(o, A, 0);
  o += ',';
  crlf(o);
  for (int i = 1; i <= J; ++i) {
    put_E(o, st.jyousuu_value[u_param_file(i)], D);
    o += ',';
    o += st.jyousuu_name[u_param_file(i)];
    crlf(o);
  }
  for (int i = 1; i <= H; ++i) {
    put_E(o, st.hensuu_value[u_param_file(i)], D);
    o += ',';
    o += st.hensuu_name[u_param_file(i)];
    crlf(o);
  }
  // 9. Arrays: sizes of missing dimensions as 1, i outermost.
  for (int a = 1; a <= A; ++a) {
    const script::ArrDim& d = st.arr_dim[u_param_file(a)];
    // An array of two dimensions, 3 by 4, is written with the sizes 3, 4, 1 and followed by 12
    // value lines, k running fastest.
    const int n1 = std::max(d.n1, 1), n2 = d.dims >= 2 ? std::max(d.n2, 1) : 1, n3 = d.dims >= 3 ? std::max(d.n3, 1) : 1;
    put_Z(o, std::clamp(d.dims, 1, 3), 0);
    for (const int n : {n1, n2, n3}) {
      o += ',';
      put_E(o, n, 10);
    }
    o += ',';
    o += st.arr_name[u_param_file(a)];
    crlf(o);
    for (int i = 1; i <= n1; ++i)
      for (int j = 1; j <= n2; ++j)
        for (int k = 1; k <= n3; ++k) {
          const long long at = script::set_hairetu_j(st, a, d.dims, i, j, k);
          put_Z(o, i, 10);
          o += ',';
          put_Z(o, j, 10);
          o += ',';
          put_Z(o, k, 10);
          o += ',';
          // A position outside the value store is written as 0 instead of being skipped, so the
          // number of lines still matches the sizes.
          put_E(o, at >= 0 && at <= script::kArrPositions ? st.arr_value(a, static_cast<int>(at)) : 0.0, 12);
          crlf(o);
        }
  }
  // 10. Fixed points.
  const auto& fix = s.model.constraints.entries;
  o += "Fixp,";
  put_Z(o, full ? static_cast<long long>(fix.size()) : 0, 10);
  crlf(o);
  if (full)
    for (const auto& e : fix) {
      put_Z(o, e.node, 10);
      o += ',';
      put_Z(o, e.code, 10);
      crlf(o);
    }
  // 11-12.
  put_sets(s, o, full);
  o += "kjyousu";
  crlf(o);
  // 13-15. Base values, derived-name index, repeated-run settings.
  for (int p = 1; p <= N; ++p) {
    put_Z(o, p, 5);
    o += ',';
    for (int c = 1; c <= script::kParaCells; ++c) {
      put_E(o, st.para_base_value[u_param_file(p)][u_param_file(c)], 10);
      o += ',';
    }
    crlf(o);
  }
  put_Z(o, s.params.file.edit17_index, 0);
  crlf(o);
  // Five blocks of N lines, one for each t. A line holds three slots for one cell after another,
  // so slot 1 of cell 2 is the fourth value behind the two leading numbers.
  for (int t = 1; t <= 5; ++t)
    for (int p = 1; p <= N; ++p) {
      put_Z(o, t, 5);
      o += ',';
      put_Z(o, p, 5);
      o += ',';
      for (int c = 1; c <= script::kParaCells; ++c)
        for (int slot = 1; slot <= 3; ++slot) {
          put_E(o, s.params.renzoku_set.at(p, c, slot, t), 10);
          o += ',';
        }
      crlf(o);
    }
  return o;
}

// A path ending in "_Pam.txt", in exactly that case, gets the full text and any other the short
// one. A path of two characters or fewer writes nothing and returns true. Within a save the deck's
// answer is returned; outside it a failed write is reported and returns false.
bool Write_combo_jyousuu_M(Session& s, const std::string& tfile, bool mmm) {
  (void)mmm;  // the variant follows from the path
  if (tfile.size() <= 2) return true;
  const bool full = ends_with(tfile, "_Pam.txt");
  // Within a save the file is put in place with its deck.
  if (output::DeckFiles* deck = s.part<output::SaveStage>().deck)
    return deck->add(tfile, para_file_text(s, full), in_work_folder(s, tfile));
  // This reason stays in the message when the path has no native form, because the writer is then
  // not called.
  std::string why = "no such folder";
  if (const auto native = platform::to_native_path(tfile, s.app.drive_root))
    if (platform::write_file_atomic(*native, para_file_text(s, full), &why, in_work_folder(s, tfile))) return true;
  script::Write_Message(s, 0, "ERROR Cannot write the parameter file " + tfile + " (" + why + ")",
                        "エラー　パラメータファイルを書き込めません　" + tfile + "　(" + why + ")");
  return false;
}

// Takes output name k, 1 to 3, cuts its last four characters and adds the suffixes to the rest:
// "beam.dat" with the suffix "_P.txt" gives "beam_P.txt" and "beam_Pam.txt". Without a suffix only
// the second is written and the window shows the "not defined" text.
void Write_combo_jyousuu(Session& s, int k) {
  if (k < 1 || k > 3) return;
  const script::ScriptState& st = s.script;
  ParamFileDisplay& f = s.params.file;
  const std::string& out = s.output.out_name[u_param_file(k)];
  const std::string base = out.substr(0, out.size() >= 4 ? out.size() - 4 : 0);
  const std::string& suffix = st.para_suffix[0];
  // 2-3.
  if (!suffix.empty()) {
    Write_combo_jyousuu_M(s, base + suffix, true);
    f.edit29 = define_param_name(s, base + suffix);
  } else {
    f.edit29 = s.app.eng_mode ? "Not Defined" : "未設定-未出力";
  }
  s.params.compare.data_name = f.edit29;
  f.edit29_colour = model::RColor(255, 210, 255);
  f.edit29_shown = true;
  // 4.
  Write_combo_jyousuu_M(s, base + "_Pam.txt", false);
  // 5. With repeat settings that make a sweep, this save is the sweep's
  // base: its name and folder become the base data name and path.
  if (repeat_defined(s)) f.edit12_colour = model::RColor(225, 255, 225);
  // The colour itself is the state: anything but white marks a sweep base. Once it is green, later
  // saves go on renewing the name and path even when repeat_defined is false, until the colour is
  // set back to white.
  if (f.edit12_colour != 0xffffff) {
    f.edit12 = model::Aname(out);
    f.edit13 = model::Dname_path_yn(out);
    f.edit12_colour = model::RColor(225, 255, 225);
  }
  // 6. A script that switched between its ".txt" and ".csv" suffix leaves
  // only the current file.
  const std::string& old = st.para_suffix[1];
  // Only suffixes of equal length are compared, such as "_P.csv" and "_P.txt". A difference in
  // case alone is left, since where file names ignore case the old name would be the file just
  // written.
  if (!old.empty() && old.size() == suffix.size() && !model::equal_ignoring_case(old, suffix)) {
    const std::string tail = old.substr(old.size() >= 3 ? old.size() - 3 : 0);
    if (tail == "txt" || tail == "csv") {
      // Within a save the removal goes to the deck, as the writes do, and the disk is not touched
      // here.
      if (output::DeckFiles* deck = s.part<output::SaveStage>().deck) {
        deck->remove(base + old);
        return;
      }
      if (const auto native = platform::to_native_path(base + old, s.app.drive_root)) {
        // With an error code neither call throws, so an old file that is absent or cannot be
        // removed does not stop the save.
        std::error_code ec;
        if (std::filesystem::is_regular_file(*native, ec)) std::filesystem::remove(*native, ec);
      }
    }
  }
}

// Saves under a fixed name in the work folder. The output name is replaced only after the user has
// agreed and the folder is ready, so leaving earlier keeps the current one.
void out_kinkyuuClick(Session& s) {
  const bool rn = s.app.edition == Edition::RNVetch;
  if (!app::ask_main_window(s, &MainWindowAsks::param_save_item_usable)) return;
  if (rn && !app::ask_main_window(s, &app::WindowAsks::rjvetch_item_enabled)) return;
  const std::string path = s.app.work_folder + "kinkyuu" + s.solver_pick.data_ext;
  // Cuts and joins the name as Write_combo_jyousuu does, so with a suffix set the question shows
  // the file that save will write.
  const std::string shown = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + s.script.para_suffix[0];
  const std::string q = s.app.eng_mode ? "Write Parameter to the " + shown + "　OK ?" : shown + " を保存します　良いですか？";
  if (!s.ui.ask_yes_no(q)) return;
  // The work folder is private before anything lands in it.
  std::string notice, why;
  const auto folder = platform::to_native_path(s.app.work_folder, s.app.drive_root);
  if (!folder || !platform::ensure_private_folder(*folder, &notice, &why)) {
    script::Write_Message(s, 0, "ERROR Cannot use the work folder " + s.app.work_folder + " " + why,
                          "エラー　作業フォルダを使えません　" + s.app.work_folder + "　" + why);
    return;
  }
  // Must come before the save, which takes both the file names and the name in the header from
  // here. The path stays set afterwards.
  s.output.out_name[1] = path;
  Write_combo_jyousuu(s, 1);
}

}  // namespace kv::params
