/*
 * Takes a chosen import item, a run-list entry or a case's VTK folder to the reader of one file.
 * import_item finds the item's row and passes its dialog text to read_nisa_nas_rr, which asks for
 * a file, picks a format mostly by extension and calls a reader through the kWindowReads table.
 * OpenFOAM choices go through read_foam_choice instead, and result files go to Read_Result by way
 * of s.readers.result_file. Run-list entries skip the dialog and go straight to read_listed. The
 * session carries the shared state: a shown stop button blocks a new dialog read, and close_import
 * ends the busy state.
 */
#include "flows/import_command.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "common/settings_record.h"
#include "flows/import_draw.h"
#include "flows/result_read.h"
#include "formats/registry.h"
#include "script/info_state.h"
#include "import/deck_state.h"
#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/foam_common.h"
#include "import/reader_state.h"
#include "main_window/face_set_display.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "view_control/view_steps.h"
#include "model/attr_ranges.h"
#include "model/formats.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/queries.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "results/post_panel_play.h"
#include "session/session.h"
#include "solver/input_type.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

using app::FormatEntry;
using app::WindowRead;
using model::Format;

// Takes the last four characters, so the dot is included just for three-letter extensions:
// "Part.UNV" gives ".unv", but "part.mesh" gives "mesh". A shorter path comes back whole.
std::string extension(std::string_view path) {
  return model::lower_copy(path.size() >= 4 ? path.substr(path.size() - 4) : path);
}

// Closing of every path: the run controls hidden, counts and layout shown.
void close_import(Session& s, const std::string& path) {
  // An empty path means nothing was read; the path shown in the status bar then stays as it was.
  mark_window_busy(s, false);
  s.status.stop_button_shown = false;
  show_emergency_menu(s, false);
  if (!path.empty()) s.status.status_bar3_panel1 = " " + path;
  Panel_56_set(s);
}

// OpenFOAM mode: the chosen file stands for its case.
void read_foam_choice(Session& s, std::string path) {
  import::FoamPanel& panel = s.readers.foam;
  panel.mesh_caption.clear();
  const std::string ext = extension(path);
  if (ext == ".vtk") {
    std::string folder = import::folder_of(import::case_path_text(path));
    // Climbs from the file's own folder through at most three levels. For "cav\VTK\cav_10.vtk" the
    // first pass tests VTK and the second tests cav. When no level holds a controlDict, path keeps
    // its ".vtk" ending and meets the notice further down.
    for (int level = 0; level < 3 && !folder.empty(); ++level, folder = import::folder_of(folder)) {
      if (!import::case_file_exists(s, folder + "\\system\\controlDict")) continue;
      path = folder + "\\system\\controlDict";
      // blockMeshDict is preferred when the case has both files.
      if (import::case_file_exists(s, folder + "\\system\\blockMeshDict")) path = folder + "\\system\\blockMeshDict";
      break;
    }
  } else if (ext == ".unv" || ext == ".geo" || ext == ".msh" || ext == ".neu") {
    panel.mesh_caption = model::Aname_A(path);
    // These two are read directly, and the converter for a later mesh run is noted with them.
    // ".geo" and ".neu" go on to the blockMeshDict of their folder.
    if (ext == ".unv" || ext == ".msh") {
      Read_aba_Draw(s, path);
      panel.case_path = path;
      panel.mesh_tool = ext == ".unv" ? "ideasunvtofoam" : "fluentMeshToFoam";
      panel.mesh_make_enabled = true;
      return;
    }
    path = import::folder_of(import::case_path_text(path)) + "\\system\\blockMeshDict";
  }
  // A dot four characters from the end means a three-letter extension is still there, so the
  // choice did not lead to a case file. "blockMeshDict" and "controlDict" have a "D" at that place
  // and pass.
  if (path.size() >= 4 && path[path.size() - 4] == '.') {
    s.ui.notice(s.app.eng_mode ? "File name is not correct." : "● \\constant\\polyMesh内のファイルを読んで下さい ●");
    return;
  }
  Read_aba_Draw(s, path + "**");
}

// The window's reads, one to a WindowRead: a file of the entry's format
// (null: no format's) chosen from the import item of the offered row.
using WindowReadFn = void (*)(Session&, const std::string&, const FormatEntry*, const model::FormatRow&);
// The numeric value of WindowRead is the index, so the entries must stand in the order of that
// enum.
constexpr WindowReadFn kWindowReads[] = {
    // None
    [](Session& s, const std::string& path, const FormatEntry*, const model::FormatRow&) {
      const std::string ext = extension(path);
      s.ui.notice(s.app.eng_mode ? model::Aname_A(path) + " is not read: no reader takes files ending in \"" + ext + "\"."
                                 : model::Aname_A(path) + " は読込みません。拡張子 \"" + ext + "\" のファイルを読む機能がありません。");
    },
    // Folder: the OpenFOAM item reads through its own mode.
    [](Session&, const std::string&, const FormatEntry*, const model::FormatRow&) {},
    // Nastran
    [](Session& s, const std::string& path, const FormatEntry*, const model::FormatRow&) { Read_Nei_Draw(s, path, true); },
    // Marc
    [](Session& s, const std::string& path, const FormatEntry*, const model::FormatRow&) { Read_Marc_Draw(s, path); },
    // Common
    [](Session& s, const std::string& path, const FormatEntry* entry, const model::FormatRow&) {
      Read_aba_Draw(s, path);
      // entry cannot be null here, because the caller sends a null entry to None.
      if (entry->kind == Format::Elf && !s.app.batch_mode)
        s.ui.notice(s.app.eng_mode ? "Reading Input File has finished" : "■■　Elf Meg ファイルを読みました　■■");
    },
    // Mesh: the CalculiX item reads a ".msh" file as a CalculiX deck.
    [](Session& s, const std::string& path, const FormatEntry*, const model::FormatRow& offered) {
      // read_nisa_nas_rr clears e_cal_red before it asks for the file, so a ".msh" chosen from
      // another item is read with the flag off.
      if (offered.kind == Format::CalculixMesh) {
        s.solver.calculix.e_cal_red = true;
        Read_aba_Draw(s, path);
      } else {
        Read_Nei_Draw(s, path);
      }
    },
};
// Catches a WindowRead added without a table entry. It compares counts only, so two swapped
// entries would still compile.
static_assert(std::size(kWindowReads) == static_cast<std::size_t>(WindowRead::Count));

// Reads a deck of the continuous-run list (".nas", ".inp", ".dat").
void read_listed(Session& s, const std::string& path, std::string_view missing) {
  if (!solver::file_exists(s, path)) {
    s.status.status_bar4_panel0 = path + std::string(missing);
    return;
  }
  // The extension alone picks the reader here. No offered item takes part, and the input class is
  // not tested as it is after the dialog.
  const FormatEntry* entry = formats::entry_of_extension(extension(path));
  if (entry && entry->window == WindowRead::Nastran) Read_Nei_Draw(s, path);
  if (entry && formats::is_inp_deck(*entry)) Read_aba_Draw(s, path);
  if (entry && entry->window == WindowRead::Marc) Read_Marc_Draw(s, path);
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  bpal_visi(s, 1);
  s.status.status_bar4_panel0 = path;
}

}  // namespace

// The tolerance takes in 40 to 40.4: both ends lie 0.2 from 40.2, and the extra 0.01 absorbs
// floating-point rounding. 40.5 is 0.3 away and is refused.
bool inp_class_accepted(double c) { return c == 30 || std::fabs(c - 40.2) < 0.21; }

void read_nisa_nas_rr(Session& s, const std::string& kaku) {
  // A run in progress keeps its stop panel, emergency buttons and busy mark.
  if (s.status.stop_button_shown) return;
  // The remembered folder is offered only while it still exists; otherwise the request keeps its
  // default.
  OpenRequest req;
  if (!s.app.settings.input_folder.empty() && solver::folder_exists(s, s.app.settings.input_folder))
    req.initial_folder = s.app.settings.input_folder;
  show_param_picture(s, false);
  // Cleared before the read, so that a stop left from earlier does not carry over into it.
  s.app.stop_flag = false;
  check_magnet_case(s, false);

  const model::FormatRow* const offered = model::format_of_dialog(kaku);
  if (!offered) {
    s.ui.notice(platform::worded(s.app.eng_mode, "%1 は不適切な拡張子です。ファイルを正しく指定してください。", {kaku}));
    return close_import(s, "");
  }
  req.filter = std::string(offered->filter);
  const bool foam_mode = offered->kind == Format::Foam;
  s.solver.calculix.e_cal_red = false;
  const std::optional<std::string> chosen = ask_file_to_open(s, req);
  if (!chosen) {
    bpal_visi(s, 1);
    show_en(s);
    return close_import(s, "");
  }
  const std::string path = *chosen;
  const std::string ext = extension(path);
  // own is null when no format claims the extension. Such a file gets the NASTRAN reader only
  // under the NASTRAN item; under another item entry stays null.
  const FormatEntry* const own = formats::entry_of_extension(ext);
  const FormatEntry& offered_entry = *formats::entry_of(offered);
  // The NASTRAN item reads a deck of any extension no other format owns
  // (gmsh writes ".bdf").
  const FormatEntry* const entry = !own && offered_entry.window == WindowRead::Nastran ? &offered_entry : own;

  if (!solver::file_exists(s, path)) {
    s.ui.notice(platform::worded(s.app.eng_mode, "%1 が存在しません。", {model::Aname_A(path)}));
  } else {
    if (entry && formats::is_inp_deck(*entry)) {
      // This test comes before the class test, so a result file with a deck extension goes to
      // Read_Result instead of being refused as input.
      if (model::bufcheck_buf(path, ".vis_psf")) {
        if (s.info.shown) s.ui.notice(platform::worded(s.app.eng_mode, "FrontIstr 温度結果 %1", {path}));
        s.readers.result_file = path;
        Read_Result(s);
        return close_import(s, path);
      }
      // The class is tested only when the offered item itself reads such decks. In batch mode a
      // refused deck ends the import without a notice.
      if (formats::is_inp_deck(offered_entry)) {
        const double c = solver::Input_type(s, path);
        if (!inp_class_accepted(c)) {
          if (!s.app.batch_mode) s.ui.notice("Input Data Type= " + model::number_text(c));
          return close_import(s, path);
        }
      }
    }
    // Emptied so that a mesh read does not leave the name of an earlier result behind; the result
    // branch below sets it again.
    s.readers.result_file.clear();
    bpal_visi(s, 2);
    show_param_window(s, false);
    // Set only after the refusals above; each way out from here passes through close_import, which
    // takes the busy mark off.
    mark_window_busy(s, true);
    // A result leaves here, before the contour is switched off and before the input folder is
    // updated.
    if (model::is_result_extension(ext)) {
      s.readers.result_file = path;
      Read_Result(s);
      return close_import(s, path);
    }
    // A mesh takes the result's place: the contour and its legend go with it.
    results::bunpu_on(s, false);
    if (foam_mode) {
      read_foam_choice(s, path);
    } else {
      // A null entry becomes None, whose table entry tells the user that no reader takes the
      // extension.
      kWindowReads[static_cast<std::size_t>(entry ? entry->window : WindowRead::None)](s, path, entry, *offered);
      // A ".msh" read names its format by what it found in the file.
      if (offered_entry.window != WindowRead::Mesh && !offered->status.empty())
        show_file_status(s, std::string(offered->status) + model::Aname_A(path));
      model::Define_EPmax(s.model, s.status.status_bar1_panel0);
      define_Tolerance_idou_post(s);
    }
  }
  // Follows the item the user chose, not the extension of the file.
  s.deck.last_import_marc = offered->kind == Format::Marc;
  neset_visible(s);
  // The next dialog opens in this folder.
  s.app.settings.input_folder = model::Dname_path_ya(path);
  bpanel_gray(s);
  bpal_visi(s, 1);
  show_en(s);
  close_import(s, path);
}

// Turns "caption|pattern" pairs into Qt's filter form. "Nastran (*.nas)|*.nas" loses the bracketed
// part of its caption, gains the upper-case pattern and becomes "Nastran (*.nas *.NAS)"; pairs are
// joined with ";;".
std::string qt_filter(std::string_view vcl) {
  std::vector<std::string> parts;
  // The text after the last bar is a part too, so an empty filter gives one empty part, no pair
  // and an empty result.
  for (std::size_t p = 0;;) {
    const std::size_t bar = vcl.find('|', p);
    parts.emplace_back(vcl.substr(p, bar == std::string_view::npos ? std::string_view::npos : bar - p));
    if (bar == std::string_view::npos) break;
    p = bar + 1;
  }
  std::string out;
  // Steps by pairs; a last caption without a pattern is dropped.
  for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
    std::string caption = parts[k];
    // Searching from the end removes only the final bracket, so earlier brackets in a caption
    // stay.
    const std::size_t open = caption.rfind(" (");
    if (open != std::string::npos && caption.ends_with(")")) caption.erase(open);
    std::string pattern = parts[k + 1];
    if (pattern != "*") {
      // The names match in any case, as on the file system the kinds come from.
      const std::string given = pattern;
      std::string lower = model::lower_copy(given), upper = given;
      for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      for (const std::string& v : {lower, upper})
        if (v != given) pattern += " " + v;
    }
    if (!out.empty()) out += ";;";
    out += caption + " (" + pattern + ")";
  }
  return out;
}

std::vector<std::string> import_item_names() {
  std::vector<std::string> names;
  for (const model::FormatRow& r : model::kFormats)
    if (!r.item.empty()) names.emplace_back(r.item);
  return names;
}

void import_item(Session& s, std::string_view name) {
  s.deck.import_node_offset = 0;
  const model::FormatRow* row = nullptr;
  // The loop runs on after a match, so the last row with that name would win.
  for (const model::FormatRow& r : model::kFormats)
    if (r.item == name) row = &r;
  if (!row) return;
  // The CalculiX item reads ABAQUS decks while the ABAQUS solver is chosen.
  if (row->kind == Format::Calculix && s.solver_pick.radio == solver::SolverRadio::Abaqus && s.app.edition != Edition::QLarinMesh)
    row = &model::format_row(Format::Abaqus);
  // The VTK and OpenFOAM items carry a check mark while their import runs.
  bool* mark = row->kind == Format::Vtk    ? &s.readers.foam.read_vtk_checked
               : row->kind == Format::Foam ? &s.readers.foam.read_foam_checked
                                           : nullptr;
  // The read returns only when it is over, so the mark spans both dialog and read, and it also
  // comes off after a cancel.
  if (mark) *mark = true;
  read_nisa_nas_rr(s, std::string(row->dialog));
  if (mark) *mark = false;
}

void list_renzokuClick(Session& s) {
  // The list counts from 0 and the number box from 1. Without a choice the box keeps its number.
  if (const int i = run_list_choice(s); i >= 0) set_number_box(s, i + 1);
}

void list_renzokuDblClick(Session& s) {
  const int i = run_list_choice(s);
  const std::vector<std::string>& items = run_list_items(s);
  if (i < 0 || i >= static_cast<int>(items.size())) return;
  read_listed(s, items[static_cast<std::size_t>(i)], " does not exist.");
}

void read_mac_2_list(Session& s) {
  // Only a whole number naming an item of the list reads anything.
  const std::string text = model::buf_shortef(number_box_text(s));
  int k = 0;
  for (char c : text) {
    // The limit on k is tested before the next digit is added: at most 100000000 * 10 + 9 =
    // 1000000009, which fits a 32-bit int.
    if (c < '0' || c > '9' || k > 100000000) return;
    k = k * 10 + (c - '0');
  }
  const std::vector<std::string>& items = run_list_items(s);
  // An empty box, 0 and numbers past the end of the list are turned away here, so k - 1 is a valid
  // index below.
  if (text.empty() || k < 1 || k > static_cast<int>(items.size())) return;
  choose_run_list_item(s, k - 1);
  read_listed(s, items[static_cast<std::size_t>(k - 1)], " not exist");
}

void Read_VTKG2Click(Session& s) {
  // read_nisa_nas_rr has the same guard, but testing here keeps the folder settings untouched
  // during a run.
  if (s.status.stop_button_shown) return;
  const std::string folder = import::case_path_text(s.readers.foam.case_path);
  if (!import::case_folder_exists(s, folder)) return;
  if (!import::case_folder_exists(s, folder + "\\VTK")) {
    s.ui.notice(s.app.eng_mode ? "Vtk File does not exist" : "VTK ファイルが存在しません");
    return;
  }
  if (!import::case_has_vtk_file(s, folder, import::name_of(folder))) return;
  if (vtk_reads_results(s)) {

    s.app.settings.result_folder = folder + "\\VTK\\";
    return Dread_click_1(s, 70);
  }
  // The dialog opens in input_folder, and a completed read overwrites it. The user's own folder is
  // therefore kept aside and put back after the read, whatever its outcome.
  const std::string noted = s.app.settings.input_folder;
  s.app.settings.input_folder = folder + "\\VTK\\";
  // This route bypasses import_item, so the node offset has to be reset here as well.
  s.deck.import_node_offset = 0;
  read_nisa_nas_rr(s, std::string(model::format_row(Format::Vtk).dialog));
  s.app.settings.input_folder = noted;
}

}  // namespace kv::app
