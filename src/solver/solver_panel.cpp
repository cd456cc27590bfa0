/*
 * Keeps three views of each solver choice in step: the number in solver_install_sel, the text in
 * its box and the program path it stands for. solve_set_b goes from numbers to texts; solve_set
 * goes from texts back to numbers, derives the paths and ends in solve_color_set, which reads the
 * solver radio and sets extensions, captions and colours. After stored numbers are loaded,
 * solve_set_b has to run first, or solve_set would overwrite them from the old texts. Colours are
 * kept by control name in the panel's bg, where later steps copy what earlier ones set.
 */
#include "solver/solver_panel.h"

#include <algorithm>
#include <tuple>

#include "common/editor_state.h"
#include "common/window_asks.h"
#include "model/formats.h"
#include "model/text.h"
#include "model/waits.h"
#include "session/session.h"
#include "solver/solver_state.h"
#include "solver/install_detect.h"

namespace kv::solver {

// A choice is stored as its position here plus one, so reordering entries changes what saved
// numbers mean and breaks the match with the folder table in solve_set. The last entry has no such
// number: "other" is stored as 90.
const char* const kNeiEntries[11] = {"V8.4",       "V9",         "V9.1",        "V9.2",        "V10.0_32",
                                     "V10.0_64",   "V101.0_32",  "V101.0_64",   "V102.0_32",   "V102.0_64",
                                     "Other (DoubleClick&ReadNastran)"};
const char* const kNisEntries[7] = {"V12", "V14", "V15", "V16", "V17以降", "その他", "バッチ編集ファイル利用"};
const char* const kAbaqEntries[6] = {"6.8.2 Student Edition", "6.8.4 Student Edition", "6.8.2", "6.8.4", "その他",
                                     "バッチ編集ファイル利用"};
const char* const kCalEntries[4] = {"ダブルクリック ccx", "No use", "Auto", "**"};
const char* const kFrontEntries[3] = {"fistr1　を　ダブルクリックで読む", "フルパスで　fistr1　を記述",
                                      "Batch編集ファイル利用"};

namespace {

// Three colour parts packed into one integer, the first in the low byte: 245 + 235 * 256 + 235 *
// 65536 = 15461365.
constexpr int kPlain = 245 + 235 * 256 + 235 * 65536;
constexpr int kChosen = 255 + 140 * 256 + 255 * 65536;

// The length is checked first, so a text shorter than the prefix is no match.
bool starts_ci(const std::string& t, std::string_view p) {
  return t.size() >= p.size() && model::equal_ignoring_case(std::string_view(t).substr(0, p.size()), p);
}

// Position (from 1) of text among the first n entries; 0 when none matches.
template <std::size_t N>
int entry_of(const std::string& text, const char* const (&entries)[N], std::size_t n = N) {
  // The match is exact, case included. Callers pass a smaller n to leave out closing entries such
  // as "Other", which are stored under numbers of their own; the limit N keeps a larger n inside
  // the array.
  for (std::size_t i = 0; i < std::min(n, N); ++i)
    if (text == entries[i]) return static_cast<int>(i) + 1;
  return 0;
}

// A drive letter path with a backslash, at least "C:\"; "C:/x" and relative paths don't count.
bool full_path(const std::string& p) { return p.size() >= 3 && p[1] == ':' && p[2] == '\\'; }

// Each solver's format and the path field its choice marks.
struct SolverFormat {
  SolverRadio radio;
  model::Format format;
  const char* field;
};
// Radios without a row here give a null format and no marked field. CalculiX has a format but a
// null field, since solve_color_set colours its two rows by their own "*" and "-" marks.
constexpr SolverFormat kSolverFormats[] = {
    {SolverRadio::Qlarin, model::Format::Unv, "E_qlarin"},  {SolverRadio::Nei, model::Format::Nastran, "e_NEi"},
    {SolverRadio::Marc, model::Format::Marc, "E_Marc"},     {SolverRadio::Front, model::Format::FrontistrMesh, "E_Front"},
    {SolverRadio::Abaqus, model::Format::Abaqus, "E_ABAQ"}, {SolverRadio::Calculix, model::Format::Calculix, nullptr},
    {SolverRadio::Elf, model::Format::Elf, "E_ELF"}};

const char* chosen_field(SolverRadio r) {
  for (const SolverFormat& f : kSolverFormats)
    if (f.radio == r) return f.field;
  return nullptr;
}

}  // namespace

std::string batch_make_drive_text(const Session& s) {
  // The first two characters of the work folder are taken as the drive: "D:\work\" gives a text
  // starting "D:\KESTOTEMP\".
  return s.app.work_folder.substr(0, 2) + "\\KESTOTEMP\\KESTROVAN　内の　バッチ編集ファイル　により、バッチ計算指定を行います。";
}

// A number outside the ranges tested here leaves its text as it was; only the FrontISTR index is
// set in every case.
void solve_set_b(Session& s) {
  SolverState& sv = installed(s);
  const auto& sel = sv.install.solver_install_sel;
  if (sel[1] >= 1 && sel[1] <= 10) sv.install.c_nei = kNeiEntries[sel[1] - 1];
  // solve_set knows this text by its "ot" beginning and turns it back into 90.
  if (sel[1] == 90) sv.install.c_nei = "Other";
  if (sel[2] >= 1 && sel[2] <= 6) sv.c_nis = kNisEntries[sel[2] - 1];
  // This text begins with the drive, so solve_set finds no match for it and leaves the number at
  // 20.
  if (sel[2] == 20) sv.c_nis = batch_make_drive_text(s);
  if (sel[2] == 90) sv.c_nis.clear();
  if (sel[5] >= 1 && sel[5] <= 4) sv.c_abaq = kAbaqEntries[sel[5] - 1];
  if (sel[5] == 20) sv.c_abaq = batch_make_drive_text(s);
  if (sel[5] == 90) sv.c_abaq = s.app.eng_mode ? "Other" : "その他";
  // Only the first two entries have a number; the others can't be restored from one.
  if (sel[6] == 1 || sel[6] == 2) sv.calculix.c_cal = kCalEntries[sel[6] - 1];
  // The box index counts from 0 and the stored number from 1. An unset 0 gives index 0, and 5
  // gives 2, so the index stays within the three entries.
  sv.c_front = std::clamp(sel[7] - 1, 0, 2);
}

void solve_set(Session& s) {
  SolverState& sv = installed(s);
  SolverPanel& p = sv.panel;
  auto& sel = sv.install.solver_install_sel;
  // All three boxes are locked first; only an "other" choice below unlocks its own, so leaving
  // "other" locks it again.
  p.e_nei_read_only = p.e_nis_read_only = p.e_abaq_read_only = true;
  // NEi Nastran.
  const std::string& nei = sv.install.c_nei;
  // A text that matches nothing keeps the number already stored. The tests after this one run as
  // well and win when they match.
  if (int e = entry_of(nei, kNeiEntries, 10)) sel[1] = e;
  // The beginnings cover both languages: "その他" and "Other".
  if (nei.starts_with("そ") || starts_ci(nei, "ot")) sel[1] = 90, p.e_nei_read_only = false;
  // NISA.
  if (int e = entry_of(sv.c_nis, kNisEntries, 5)) sel[2] = e;
  if (sv.c_nis.starts_with("バッ") || starts_ci(sv.c_nis, "batc")) sel[2] = 20;
  if (sv.c_nis == "その他") sel[2] = 90, p.e_nis_read_only = false;
  // ABAQUS.
  if (int e = entry_of(sv.c_abaq, kAbaqEntries, 4)) sel[5] = e;
  if (sv.c_abaq.starts_with("バッ") || starts_ci(sv.c_abaq, "batc")) sel[5] = 20;
  if (sv.c_abaq.starts_with("そ") || starts_ci(sv.c_abaq, "ot")) sel[5] = 90, p.e_abaq_read_only = false;
  // CalculiX and FrontISTR.
  if (int e = entry_of(sv.calculix.c_cal, kCalEntries, 2)) sel[6] = e;
  // The reverse of the step in solve_set_b: box index 0 is stored as 1.
  sel[7] = sv.c_front + 1;

  // The programs the choices stand for.
  const std::string& x86 = sv.install.program_files_x86;
  const std::string& pf = sv.install.program_files;
  // Rows stand in the order of kNeiEntries, the flag choosing between the two program folders.
  // "V10.0_64" is number 6, so row 5 is read: flag false, program_files plus "\NEiNastran Engine
  // V100". Number 5 has the same folder name under the x86 one.
  static constexpr struct {
    bool x86;
    const char* folder;
  } kNei[10] = {{true, "\\NEiNastran Engine V84"},   {true, "\\NEiNastran Engine V9"},    {true, "\\NEiNastran Engine V91"},
                {true, "\\NEiNastran Engine V92"},   {true, "\\NEiNastran Engine V100"},  {false, "\\NEiNastran Engine V100"},
                {true, "\\NEi Nastran Engine V101"}, {false, "\\NEi Nastran Engine V101"}, {true, "\\NEi Nastran Engine V102"},
                {false, "\\NEi Nastran Engine V102"}};
  if (sel[1] >= 1 && sel[1] <= 10) sv.install.e_nei = (kNei[sel[1] - 1].x86 ? x86 : pf) + kNei[sel[1] - 1].folder;
  // Only a full path replaces e_nei here; with anything else the path from before stays. The NISA
  // and ABAQUS boxes below take the other path as it is.
  if (sel[1] == 90 && full_path(p.solver_other_path[1])) sv.install.e_nei = p.solver_other_path[1];

  // Numbers 4 and 5 ("V16" and "V17以降") share one folder name.
  static constexpr const char* kNis[5] = {"NISA2-V12", "NISA2-V14", "NISA2-V15", "NISA2", "NISA2"};
  if (sel[2] >= 1 && sel[2] <= 5) p.e_nis = kNis[sel[2] - 1];
  if (sel[2] == 20) p.e_nis = batch_make_drive_text(s);
  if (sel[2] == 90) p.e_nis = p.solver_other_path[2];

  static constexpr const char* kAbaq[4] = {"SIMULIA\\Abaqus\\6.8-2SE\\exec\\abq682se", "SIMULIA\\Abaqus\\6.8-4SE\\exec\\abq684se",
                                           "SIMULIA\\Abaqus\\6.8-2\\exec\\abq682", "SIMULIA\\Abaqus\\6.8-4\\exec\\abq684"};
  // Only the drive root of the program folder is used: "C:\Program Files" is cut to "C:\", giving
  // "C:\SIMULIA\Abaqus\6.8-2SE\exec\abq682se" for number 1.
  if (sel[5] >= 1 && sel[5] <= 4) sv.e_abaq = pf.substr(0, 3) + kAbaq[sel[5] - 1];
  if (sel[5] == 20) sv.e_abaq = batch_make_drive_text(s);
  if (sel[5] == 90) sv.e_abaq = p.solver_other_path[5];
  solve_color_set(s);
}

const model::FormatRow* solver_format(SolverRadio r) {
  for (const SolverFormat& f : kSolverFormats)
    if (f.radio == r) return &model::format_row(f.format);
  return nullptr;
}

void solve_color_set(Session& s) {
  SolverState& sv = installed(s);
  SolverPanel& p = sv.panel;
  auto& bg = p.bg;
  const bool eng = s.app.eng_mode;
  const bool rn = s.app.edition == Edition::RNVetch;
  const SolverRadio r = s.solver_pick.radio;
  // Every path field goes back to plain first, so the field of the solver chosen before loses its
  // mark.
  for (const char* n : {"e_NEi", "E_Nis", "E_Spooles", "E_Marc", "E_Front", "E_ABAQ", "E_CAL", "E_ELF", "E_qlarin", "T_Other"})
    bg[n] = kPlain;

  // The deck and result extensions of the solver's format, and the chosen
  // path field; NISA, OpenFOAM and other keep those of the solver before.
  if (const model::FormatRow* row = solver_format(r)) {
    s.solver_pick.data_ext = std::string(row->ext);
    sv.result_ext = std::string(row->result);
    if (const char* field = chosen_field(r)) bg[field] = kChosen;
  }
  if (r == SolverRadio::Other) bg["T_Other"] = kChosen;
  if (r == SolverRadio::Marc) app::ask_main_window(s, &app::WindowAsks::set_face_label, "Marc");
  if (r == SolverRadio::Abaqus) app::ask_main_window(s, &app::WindowAsks::set_face_label, "ABAQUS");
  if (r == SolverRadio::Elf) app::ask_main_window(s, &app::WindowAsks::set_face_label, "ELF");

  // CalculiX rows: "*" marks the one in use, "-" switches both off.
  const CalculixSetup& c = sv.calculix;
  if (r == SolverRadio::Calculix) {
    const int in_use = model::RColor(255, 90, 255), other = model::RColor(255, 200, 255);
    bg["E_CAL"] = c.t_cal.starts_with("*") ? in_use : other;
    bg["E_Spooles"] = c.t_spooles.starts_with("*") ? in_use : other;
    // Tested last because "-" in either row overrides the "*" colours and greys both.
    if (c.t_cal.starts_with("-") || c.t_spooles.starts_with("-")) bg["E_CAL"] = bg["E_Spooles"] = model::RColor(200, 200, 200);
  }
  // OpenFOAM.
  bg["T_Blue"] = r == SolverRadio::Blue ? kChosen : kWhite;
  bg["T_ESI"] = bg["C_Blue"] = bg["C_ESI"] = bg["T_Blue"];

  // Result-read menu items and the solver caption.
  const std::string prefix = eng ? "Solver=" : "ソルバー=";
  // Set here because the caption switch further down has no case for "other".
  if (r == SolverRadio::Other) p.label5 = prefix + (eng ? "Other" : "その他");
  if (eng) {
    switch (r) {
      case SolverRadio::Nei: p.dread = "&AutoDesk (NEi) Nastran"; break;
      case SolverRadio::Nisa: p.dread = "&Read NISASOFT"; break;
      case SolverRadio::Marc: p.dread = "&Read MARC"; break;
      case SolverRadio::Abaqus: p.dread = "&Read ABAQUS"; break;
      case SolverRadio::Front: p.dread = "&Read FrontISTR"; break;
      case SolverRadio::Calculix: p.dread = "&Read CalculiX"; break;
      case SolverRadio::Elf: p.dread = "&Read ELF"; break;
      case SolverRadio::Blue: p.dread = "&Read OpenFoam"; break;
      default: break;
    }
  } else if (r == SolverRadio::Nei || rn) {
    p.dread = "&AutoDesk (NEi) Nastran 結果読込";
    p.dread_2 = "&FrontISTR CalculiX 結果読込";
  } else {
    switch (r) {
      case SolverRadio::Nisa: p.dread = "&NISASOFT 結果読込"; break;
      case SolverRadio::Marc: p.dread = "&MARC 結果読込"; break;
      case SolverRadio::Abaqus: p.dread = "&ABAQUS 結果読込"; break;
      case SolverRadio::Elf: p.dread = "&ELF 結果読込"; break;
      case SolverRadio::Blue: p.dread = "&OpenFoam 結果読込 (VTK形式)"; break;
      case SolverRadio::Front: p.dread = "&FrontISTR 結果読込", p.dread_2 = "&NEi Nastran 結果読込"; break;
      case SolverRadio::Calculix: p.dread = "&CalculiX 結果読込", p.dread_2 = "&NEi Nastran 結果読込"; break;
      // Q-Larin and "other" have no case, so the menu captions of the solver before stay.
      default: break;
    }
  }
  // Has to come after the captions above, since it replaces both of them. It needs at least 10
  // bytes in the Q-Larin path, so a short leftover text doesn't bring in the pair.
  if (s.solver_pick.e_qlarin.size() > 9 && (r == SolverRadio::Calculix || r == SolverRadio::Qlarin)) {
    p.dread = "&Q-Larin-Results(UNV)";
    p.dread_2 = "&Calculix-Results(FRD)";
    p.dread_2_shown = true;
  }
  switch (r) {
    case SolverRadio::Nei: p.label5 = prefix + "Autodesk(NEi) Nastran"; break;
    case SolverRadio::Nisa: p.label5 = prefix + "NISA"; break;
    case SolverRadio::Marc: p.label5 = prefix + "MARC"; break;
    case SolverRadio::Front: p.label5 = prefix + "FrontISTR"; break;
    case SolverRadio::Abaqus: p.label5 = prefix + "ABAQUS"; break;
    case SolverRadio::Elf: p.label5 = prefix + "ELF"; break;
    case SolverRadio::Calculix: p.label5 = prefix + "CalculiX"; break;
    default: break;
  }
  // For other solvers E_CAL is still plain, so this is plain as well; bch_wait copies it at the
  // end.
  bg["d_cal"] = r == SolverRadio::Calculix ? model::RColor(200, 255, 255) : bg["E_CAL"];

  // Sibling solver and the work-folder row.
  const bool qlarin = r == SolverRadio::Qlarin && s.solver_pick.e_qlarin.size() >= 2 && s.solver_pick.e_qlarin[1] == ':';
  if (qlarin) p.label5 = prefix + "Q-Larin";
  bg["Edit22"] = qlarin ? model::RColor(255, 255, 205) : kWhite;
  // Both fields are refilled from the work folder on every call, replacing whatever they held.
  p.info_edit21 = sv.edit22 = s.app.work_folder;
  if (r == SolverRadio::Marc || r == SolverRadio::Other) {
    bg["Edit23"] = model::RColor(255, 210, 210);
    p.font["Edit23"] = model::RColor(255, 0, 0);
    // Only the exact "unused" text is switched to "in use"; any other text in the field is kept.
    if (sv.edit23 == "未使用") sv.edit23 = "使用";
  } else {
    bg["Edit23"] = model::RColor(200, 200, 200);
    p.font["Edit23"] = model::RColor(128, 128, 128);
    sv.edit23 = "未使用";
    // The script name is joined without a separator, so the work folder must end in one:
    // "D:\work\" gives "D:\work\kesto_bat.sh". Marc and "other" don't pass here and keep their
    // edit25.
    sv.edit25 = s.app.work_folder + (r == SolverRadio::Qlarin ? "qlarin_bat.sh" : "kesto_bat.sh");
  }

  // Followers take the colour of their row's field.
  static constexpr std::pair<const char*, const char*> kFollow[] = {
      {"Edit25", "Edit22"},     {"C_QLArin", "E_qlarin"}, {"T_Qlarin", "E_qlarin"}, {"Copy_LST", "E_qlarin"},
      {"WORK_QLARIN", "E_qlarin"}, {"c_elf", "E_ELF"},    {"T_elf", "E_ELF"},       {"c_NEi", "e_NEi"},
      {"T_Nei", "e_NEi"},       {"nastrancmd", "e_NEi"},  {"C_NIS", "E_Nis"},       {"T_Nis", "E_Nis"},
      {"C_Spooles", "E_Spooles"}, {"T_Spooles", "E_Spooles"}, {"C_Marc", "E_Marc"}, {"T_Marc", "E_Marc"},
      {"C_Front", "E_Front"},   {"T_Front", "E_Front"},   {"C_ABAQ", "E_ABAQ"},     {"t_ABAQ", "E_ABAQ"},
      {"c_cal", "E_CAL"},       {"t_Cal", "E_CAL"},       {"bch_wait", "d_cal"}};
  // Runs last, when the leaders have their final colours. No follower is itself a leader, so the
  // order of the rows doesn't matter.
  for (const auto& [follower, leader] : kFollow) bg[follower] = bg[leader];
}

// Switching off doesn't bring back the pressed buttons that switching on cleared. The mode is a
// flag and not a count, so the end of an inner AutoModeScope also ends it for an outer one.
void auto_mode(Session& s, bool on) {
  SolverPanel& p = s.solver.panel;
  p.auto_mode = on;
  if (on) p.pressed.clear();
}

// Paints over two of the colours set by solve_panel_set; they last until that runs again.
void mark_panel_pressed(SolverPanel& p, bool set) {
  p.bg["a_panel"] = model::RColor(200, 200, 255);
  p.bg[set ? "SWork_panel" : "a_panelM"] = kWhite;
}

void solve_panel_set(Session& s) {
  SolverPanel& p = s.solver.panel;
  // The place is asked for once only, so showing the panel again doesn't move it.
  if (!p.placed) {
    std::tie(p.left, p.top) =
        app::ask_main_window(s, &app::WindowAsks::solver_panel_first_place, s.editor.solver_panel.a_panel.height);
    p.placed = true;
  }
  // The width doubles as the colour counter: once in the seventies it runs 71 to 75 and then, as
  // 75 + 1 reaches 76, back to 71.
  p.close_width = p.close_width + 1 >= 76 ? 71 : p.close_width + 1;
  static constexpr int kSets[5][5][3] = {
      {{65, 20, 0}, {255, 225, 125}, {120, 0, 100}, {245, 200, 210}, {235, 205, 255}},
      {{0, 40, 0}, {235, 255, 185}, {0, 80, 0}, {235, 255, 220}, {205, 255, 225}},
      {{0, 10, 75}, {155, 235, 255}, {25, 0, 80}, {205, 230, 255}, {185, 225, 255}},
      {{50, 0, 50}, {255, 235, 205}, {50, 0, 50}, {255, 165, 205}, {255, 255, 210}},
      {{0, 0, 50}, {255, 215, 255}, {0, 50, 0}, {225, 195, 255}, {225, 225, 255}}};
  // The last digit picks the set: 73 gives 3, the third row. Below 71 the digit can also be 0 or 6
  // to 9, and those fall to set 5, which keeps the row index within the table.
  int k = p.close_width % 10;
  if (k < 1 || k > 5) k = 5;
  // The names must stay in the order of the five colours in a row of kSets.
  const char* names[5] = {"a_panel", "a_panelM", "SWork_panel", "P_NEi", "sol_close_panel"};
  for (int i = 0; i < 5; ++i) {
    const auto& c = kSets[k - 1][i];
    p.bg[names[i]] = model::RColor(c[0], c[1], c[2]);
  }
  p.bg["sol_Set_panel"] = p.bg["sol_close_panel"];
  // These copy P_NEi, so they must follow the loop that gives it the new colour.
  for (const char* n : {"P_blue", "P_ELF", "P_Nis", "P_spooles", "P_Marc", "P_ABAQ", "p_cal", "p_front", "p_Qlarin"})
    p.bg[n] = p.bg["P_NEi"];
  s.solver.a_panel_shown = true;
}

}  // namespace kv::solver
