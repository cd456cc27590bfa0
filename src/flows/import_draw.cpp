#include "flows/import_draw.h"

#include <array>
#include <optional>
#include <string_view>

#include "commands/selection/selection_state.h"
#include "common/constraint_marks.h"
#include "common/face_numbering.h"
#include "common/run_inputs.h"
#include "common/view_fit.h"
#include "common/view_panel_state.h"
#include "flows/magnet_check.h"
#include "formats/registry.h"
#include "script/info_state.h"
#include "import/text_lines.h"
#include "script/messages.h"
#include "import/deck_state.h"
#include "import/import_guard.h"
#include "import/import_sets.h"
#include "formats/marc/marc_sets.h"
#include "import/mesh_format.h"
#include "formats/nastran/nastran_reader.h"
#include "formats/openfoam/foam_case.h"
#include "formats/openfoam/foam_common.h"
#include "formats/openfoam/foam_dicts.h"
#include "formats/openfoam/polymesh_reader.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/processing_state.h"
#include "main_window/window_calls.h"
#include "view_control/view_control.h"
#include "model/attr_ranges.h"
#include "model/faces.h"
#include "model/fluent_blue.h"
#include "model/formats.h"
#include "model/path_names.h"
#include "model/text.h"
#include "params/build.h"
#include "platform/english_words.h"
#include "common/graph_state.h"
#include "run/run_start.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "model/set_store.h"
#include "session/session.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace {

constexpr std::string_view kAbaqusFaces = "Abaqus 面番号";
constexpr std::string_view kFluentFaces = "Fluent 面番号";

std::string extension_import_draw(const std::string& data) {
  return model::lower_copy(data.size() >= 4 ? std::string_view(data).substr(data.size() - 4) : std::string_view(data));
}

// The registry's entry of a file by its extension; null for no format's.
const app::FormatEntry* entry_of_file(const std::string& data) {
  return formats::entry_of_extension(extension_import_draw(data));
}

bool window_reads(const app::FormatEntry* e, app::WindowRead w) { return e && e->window == w; }

bool ends_ci_import_draw(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && model::equal_ignoring_case(text.substr(text.size() - tail.size()), tail);
}

void set_faces(Session& s, std::string_view label, bool derive) {
  set_face_numbering_label(s, label);
  if (derive) app::face_no_set(s);
}

// The message of a ".msh" format code; shown only in an interactive start.
// A ".msh" file of no kind a reader takes: said with why (UTF-16 text, CR
// line ends) where that is known; a batch run's error in any case.
void refuse_unknown_mesh(Session& s, const std::string& data) {
  if (import::refuse_unreadable_text(s, data)) {
    s.script.err_flag = true;
    return;
  }
  if (!s.app.batch_mode) return;  // the notice said it
  script::Write_Message(s, 0, "ERROR " + data + " is no mesh file of a kind this program reads: it is not read.",
                        "エラー " + data + " は読込める形式のメッシュファイルではありません。読込みません。");
  s.script.err_flag = true;
}

void mesh_code_message(Session& s, int code) {
  std::string_view text;
  if (code == import::kMeshUnknown) text = "不適切な ファイル　です";
  else if (code == import::kMeshFluent2d) text = "Fluent(2D)  フォーマットです";
  else if (const model::FormatRow* row = model::format_of_mesh_code(code)) text = row->mesh_note;
  else return;
  if (!s.app.batch_mode) s.ui.notice(platform::in_language(s.app.eng_mode, text));
}

// The ".msh" reader of a recognised code (not 0), its caption and status
// text; the fault the reader returned.
app::ReadFault read_mesh(Session& s, const std::string& data, int code) {
  const model::FormatRow* row = model::format_of_mesh_code(code);
  if (!row) return app::ReadFault::None;
  if (row->kind == model::Format::AdventureMesh || row->kind == model::Format::CalculixMesh) set_faces(s, kAbaqusFaces, true);
  if (row->kind == model::Format::FluentMesh) set_faces(s, kFluentFaces, true);
  app::ReadFault read = formats::entry_of(row)->read(s, data, app::status_show(s.status));
  if (row->kind == model::Format::GmshMesh) {
    // Elements read are numbered in the Fluent convention; a file refused
    // unread leaves the model as it was.
    if (read != app::ReadFault::Refused && s.model.elem_count >= 1) {
      set_faces(s, kFluentFaces, false);
      s.solver_pick.mesh_source_font = model::kFluentGreen;
    }
    if (read == app::ReadFault::Refused) read = app::ReadFault::Invalid;
  }
  s.script.edit_ver = std::string(row->caption);
  show_file_status(s, std::string(row->status) + model::Aname_A(data));
  return read;
}

// Empties the model before a read; the full run reset only when the text
// panel and its continuous-run list are not both shown.
void reset_model(Session& s) {
  if (!(script_panel_shown(s) && run_list_shown(s))) {

    Button_shoukyo_x(s);
    script::Trace_Shokica(s, true);
  }
  s.model.node_count = 0;
  s.model.elem_count = 0;
  s.sets.set_count = 0;
}

// The node-number lookup emptied for readers that do not clear it themselves.
void clear_node_index(Session& s) {
  model::ModelStore& m = s.model;
  if (m.node_index_hw > 0 && static_cast<std::size_t>(m.node_index_hw) < m.node_index.size())
    m.node_index.zero(1, static_cast<std::size_t>(m.node_index_hw));
  m.node_index_hw = 0;
}

enum class Variant { A, N, M };

void post_read(Session& s, const std::string& data, Variant v) {
  s.status.progress_shown = false;
  model::Define_EPmax(s.model, s.status.status_bar1_panel0);
  if (v == Variant::A) s.view_panel.filter_kind = 6;
  if (s.model.node_count <= 0) return;
  enable_output_menu(s, false);
  s.bar.bar_shown = true;
  s.sel.filter_rows.enabled = true;
  Form7_True(s, true);
  selection::First_show(s);
  app::Auto_Focus(s);
  app::Auto_Size(s);
  s.bar.view_panel_shown = true;
  // The node buttons' display, which the refresh below turns into the
  // elements' display when the model has elements.
  s.view_panel.draw_mode = 1;
  if (v == Variant::M) {
    params::kekka_hyouji(s);
    s.info.predata_deck = data;
    Button_shoukyo_x(s);
  } else {
    s.info.predata_deck = data;
    params::kekka_hyouji(s);
  }
}

// --- OpenFOAM ---

struct FoamTarget {
  std::string case_folder;  // without its final separator
  std::string polymesh;     // the constant\polyMesh folder with its final separator
};

constexpr std::array<std::string_view, 8> kSystemDicts{
    "system\\changedictionarydict", "system\\decomposepardict", "system\\blockmeshdict.m4", "system\\blockmeshdict",
    "system\\setfieldsdict",        "system\\controldict",      "system\\fvsolution",       "system\\fvschemes"};

std::string no_polymesh(const Session& s) {
  return s.app.eng_mode ? "Folder constant\\polymesh not exist. Needs mesh construction."
                        : "フォルダ constant\\polymesh が存在しません。メッシュ作成が必要です。";
}

void set_foam_panel(Session& s, const std::string& case_folder) {
  import::FoamPanel& p = s.readers.foam;
  const std::string unv = case_folder + "\\" + import::name_of(case_folder) + ".unv";
  if (import::case_file_exists(s, unv)) {
    p.case_path = unv;
    p.mesh_tool = "ideasunvtofoam";
    p.mesh_make_enabled = true;
    return;
  }
  p.mesh_tool = "***";
  p.case_path = case_folder;
  if (import::case_file_exists(s, case_folder + "\\Allrun"))
    p.mesh_tool = import::check_allrun(s, case_folder + "\\Allrun");
  if (import::case_file_exists(s, case_folder + "\\system\\blockMeshDict")) p.mesh_tool = "blockMesh";
  p.mesh_make_enabled = p.mesh_tool != "***";
}

// The case and polyMesh folder a chosen file stands for; none when the
// choice names no mesh to read (the model is then left alone).
std::optional<FoamTarget> resolve_foam(Session& s, const std::string& data) {
  std::string path = import::case_path_text(std::string_view(data).substr(0, data.size() - 2));
  for (std::string_view dict : kSystemDicts) {
    if (!ends_ci_import_draw(path, dict)) continue;
    const std::string case_folder = path.substr(0, path.size() - dict.size());
    if (!import::case_folder_exists(s, case_folder + "constant\\polymesh")) {
      const std::string folder = import::folder_of(case_folder + "x");
      s.readers.foam.case_path = folder;
      import::Read_controlDict(s, folder + "\\system\\controlDict");
      s.ui.notice(no_polymesh(s));
      return std::nullopt;
    }
    path = case_folder + "constant\\polymesh";
    break;
  }
  const double code = import::check_polymesh(s, path);
  const std::string folder = import::folder_of(path);
  std::string polymesh;
  if (code == import::kPlaceRunScript) {
    if (import::case_file_exists(s, folder + "\\system\\controldict")) polymesh = folder + "\\constant\\polyMesh\\";
  } else if (code == import::kPlacePolyMesh) {
    polymesh = folder + "\\";
  } else if (code == import::kPlaceConstant) {
    polymesh = folder + "\\Polymesh\\";
  } else if (code == import::kPlaceSystem || code > 0) {
    // A file of the system folder or of a later time folder: the case is the
    // folder above the file's own.
    const std::string case_folder = import::folder_of(folder);
    if (code == import::kPlaceSystem) import::Read_controlDict(s, case_folder + "\\system\\controlDict");
    polymesh = case_folder + "\\constant\\polyMesh\\";
  }
  if (polymesh.empty() || !ends_ci_import_draw(polymesh, "constant\\polymesh\\")) {
    if (code == import::kPlaceRunScript) s.ui.notice(no_polymesh(s));
    return std::nullopt;
  }
  FoamTarget t{polymesh.substr(0, polymesh.size() - 19), polymesh};
  set_foam_panel(s, t.case_folder);
  if (!import::case_folder_exists(s, polymesh)) {
    s.ui.notice(no_polymesh(s));
    return std::nullopt;
  }
  return t;
}

void read_alpha(Session& s, const std::string& case_folder) {
  const std::string alpha = import::define_alpha_name(s);
  if (alpha.size() > 2) import::read_0_alpha(s, case_folder + "\\0\\" + alpha);
}

// The first fault of a read and the case files read after it.
app::ReadFault first_fault(app::ReadFault a, app::ReadFault b) { return a != app::ReadFault::None ? a : b; }

app::ReadFault read_foam(Session& s, const FoamTarget& t) {
  app::ReadFault f = import::Read_Foam_file(s, t.polymesh);
  import::Read_controlDict(s, t.case_folder + "\\system\\controlDict", &f);
  import::check_polymesh(s, t.case_folder + "\\constant\\polyMesh\\");
  f = first_fault(f, import::Read_SetfieldsDict(s, t.case_folder + "\\system\\setFieldsDict"));
  if (import::case_file_exists(s, t.case_folder + "\\constant\\polyMesh\\boundary"))
    import::check_polymesh_wall(s, t.case_folder + "\\constant\\polyMesh\\boundary");
  read_alpha(s, t.case_folder);
  return f;
}

// A file that gave no node was read as nothing, not as an empty model: a
// file cut before its model, or no file of its kind.
void refuse_empty(Session& s, import::ImportGuard& guard, const std::string& data) {
  if (s.model.node_count > 0 || s.script.err_flag) return;
  script::Write_Message(s, 0, "ERROR " + data + " holds no node: no model is read.", "エラー " + data + " に節点がないため、モデルを読込みません。");
  guard.mark_stopped();
}

// The magnet and powder case input: "input" once in the name, "\input" in the path.
bool is_case_input(const std::string& data) {
  return model::bufcheck_bufi(model::Aname(data), "input") == 1 &&
         model::bufcheck_bufi(import::case_path_text(data), "\\input") >= 1;
}

}  // namespace

void Read_Nei_Draw(Session& s, const std::string& data, bool any_extension) {
  s.part<RunInputs>().imported.insert(data);
  const app::FormatEntry* entry = entry_of_file(data);
  // From the NASTRAN item, a file of any extension but ".msh" is a deck.
  if (any_extension && !window_reads(entry, app::WindowRead::Mesh)) entry = &formats::entry_of(model::Format::Nastran);
  const bool nastran = window_reads(entry, app::WindowRead::Nastran);
  int code = import::kMeshUnknown;
  if (window_reads(entry, app::WindowRead::Mesh)) {
    code = import::adv_check(s, data);
    mesh_code_message(s, code);
    if (code == import::kMeshUnknown) return refuse_unknown_mesh(s, data);
  } else if (!nastran) {
    return;
  }
  s.graph.shown = false;
  const int hensuu = s.script.hensuu_count;
  if (s.app.edition == Edition::QLarinMesh) {
    if (s.deck.import_node_offset == 0) {
      Button_shoukyo_x(s);
      script::Trace_Shokica(s, true);
      s.script.hensuu_count = hensuu;
      s.model.node_count = 0;
      s.model.elem_count = 0;
    }
  } else {
    reset_model(s);
    s.script.hensuu_count = hensuu;
  }
  import::ImportGuard guard(s);
  if (nastran) {
    // Bulk data ends with ENDDATA: a deck without it was cut.
    if (import::refuse_nastran_without_enddata(s, 0, data)) {
      guard.mark_stopped();
    } else {
      guard.reader_said(entry->read(s, data, app::status_show(s.status)));
    }
  } else {
    guard.reader_said(read_mesh(s, data, code));
  }
  refuse_empty(s, guard, data);
  guard.finish(0, data);
  post_read(s, data, Variant::N);
}

void Read_Marc_Draw(Session& s, const std::string& data) {
  s.part<RunInputs>().imported.insert(data);
  const app::FormatEntry* entry = entry_of_file(data);
  if (!window_reads(entry, app::WindowRead::Marc)) return;
  if (!import::check_Marc(s, data)) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "Marc 入力ファイル形式でありません"));
    return;
  }
  reset_model(s);
  set_faces(s, "Marc 面番号", true);
  import::ImportGuard guard(s);
  guard.reader_said(entry->read(s, data, app::status_show(s.status)));
  refuse_empty(s, guard, data);
  guard.finish(0, data);
  s.script.edit_ver = "Marc";
  post_read(s, data, Variant::M);
}

void Read_aba_Draw(Session& s, const std::string& data) {
  s.part<RunInputs>().imported.insert(data);
  s.graph.shown = false;
  std::optional<FoamTarget> foam;
  const bool foam_path = data.size() >= 2 && data.ends_with("**");
  using model::Format;
  const app::FormatEntry* entry = foam_path ? nullptr : entry_of_file(data);
  const Format kind = entry ? entry->kind : Format::Foam;
  const model::FormatRow* row = entry ? &formats::row_of(*entry) : nullptr;
  // The entry's own reader, its progress on the status lines.
  const auto read = [&] { return entry->read(s, data, app::status_show(s.status)); };
  const bool common = window_reads(entry, app::WindowRead::Common);
  int code = import::kMeshUnknown;
  if (foam_path) {
    foam = resolve_foam(s, data);
    if (!foam) return;
  } else if (window_reads(entry, app::WindowRead::Mesh)) {
    code = import::adv_check(s, data);
    mesh_code_message(s, code);
    if (code == import::kMeshUnknown) return refuse_unknown_mesh(s, data);
  } else if (!common) {
    return;
  }
  reset_model(s);
  s.app.stop_flag = false;
  import::ImportGuard guard(s);

  if (foam) {
    guard.reader_said(read_foam(s, *foam));
  } else if (common && formats::is_inp_deck(*entry)) {
    set_faces(s, kAbaqusFaces, true);
    guard.reader_said(read());
    if (s.model.elem_count > 0) import::Real_group_to_real_msh(s);
    s.script.edit_ver = std::string(row->caption);
  } else if (kind == Format::Elf) {
    set_faces(s, kAbaqusFaces, false);
    clear_node_index(s);
    guard.reader_said(read());
    s.script.edit_ver = std::string(row->caption);
  } else if (kind == Format::Vtk) {
    clear_node_index(s);
    app::ReadFault f = read();
    s.script.edit_ver = std::string(row->caption);
    const std::string case_folder = import::folder_of(import::folder_of(import::case_path_text(data)));
    guard.reader_said(first_fault(f, import::Read_SetfieldsDict(s, case_folder + "\\system\\setFieldsDict")));
    read_alpha(s, case_folder);
  } else if (kind == Format::Unv) {
    set_faces(s, kAbaqusFaces, false);
    clear_node_index(s);
    // Any fault drops what was read (a number that does not read, a cut
    // file, a capacity reached, kinds passed over in a batch run), as does
    // an error in the case files read after it.
    const app::ReadFault f = read();
    if (f != app::ReadFault::None) guard.mark_stopped();
    if (f == app::ReadFault::None && (s.model.node_count == 0 || s.model.elem_count == 0)) {
      script::Write_Message(s, 0, "ERROR " + data + " holds no node or no element dataset (2411, 2412): no model is read.",
                            "エラー " + data + " に節点または要素のデータセット (2411, 2412) がないため、モデルを読込みません。");
      guard.mark_stopped();
    }
    s.script.edit_ver = std::string(row->caption);
    if (s.solver_pick.radio != solver::SolverRadio::Qlarin) {
      const std::string case_folder = import::folder_of(data);
      app::ReadFault cf = app::ReadFault::None;
      import::Read_controlDict(s, case_folder + "\\system\\controlDict", &cf);
      guard.reader_said(first_fault(cf, import::Read_SetfieldsDict(s, case_folder + "\\system\\setFieldsDict")));
      read_alpha(s, case_folder);
    }
  } else if (kind == Format::CaseText) {
    clear_node_index(s);
    if (is_case_input(data)) define_stl(s, data);
    s.script.edit_ver = std::string(row->caption);
  } else if (common) {
    clear_node_index(s);
    guard.reader_said(read());
    s.script.edit_ver = std::string(row->caption);
  } else if (code == import::kMeshFluent2d) {
    set_faces(s, kFluentFaces, true);
    app::ReadFault f = app::ReadFault::None;
    import::Read_controlDict(s, import::folder_of(import::case_path_text(data)) + "\\system\\controlDict", &f);
    guard.reader_said(f);
  } else {
    guard.reader_said(read_mesh(s, data, code));
  }
  s.solver.calculix.e_cal_red = false;
  // A magnet case (".txt") is built here, not read from a mesh file.
  if (kind != Format::CaseText) {
    refuse_empty(s, guard, data);
    guard.finish(0, foam ? foam->polymesh : data);
  }
  post_read(s, data, Variant::A);
}

}  // namespace kv::app
