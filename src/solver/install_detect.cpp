/*
 * Finds the installed solver programs and stores their paths, versions and display colours in the
 * session. Detection can run at once through detect_solvers, or be put off by detect_when_needed,
 * which only marks it as due. The first call to installed() then performs it, so code that reads
 * detection results should fetch the solver state through that function. The separate search
 * routines mostly keep a stored path that still exists and otherwise try known folders, newest
 * version first.
 */
#include "solver/install_detect.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <utility>

#include "common/view_panel_state.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/input_type.h"
#include "solver/openfoam_install.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;


bool program_file(const Session& s, const std::string& p) { return program_file_exists(s, p); }

// The folder above one (given with its separator), with its separator.
std::string parent_folder(const std::string& folder) {
  // A trailing separator is dropped first, so "C:/a/b/" gives "C:/a/". A bare "C:/" has nothing
  // above it and gives an empty string.
  std::size_t end = folder.size();
  if (end > 0 && platform::is_separator_at(folder, end - 1)) --end;
  for (std::size_t p = end; p-- > 0;)
    if (platform::is_separator_at(folder, p)) return folder.substr(0, p + 1);
  return "";
}

// The running program's folder with its separator, empty when unknown.
std::string program_folder(const Session& s) {
  if (s.app.program_file.empty()) return "";
  auto f = platform::from_native_path(s.app.program_file.parent_path());
  return f ? *f + "/" : "";
}

// The first three characters, such as "C:\", of the program files folder.
std::string drive_root(const Session& s) { return s.solver.install.program_files.substr(0, 3); }

std::string upper_copy(std::string t) {
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

// The distribution's CalculiX: /usr/bin/ccx, else "ccx" on the search path.
std::string system_ccx() {
  // /usr/bin comes first, so a ccx there wins over others on the search path.
  std::vector<std::string> dirs{"/usr/bin"};
  if (const char* path = std::getenv("PATH")) {
    std::string all = path;
    for (std::size_t a = 0; a <= all.size();) {
      // Without another colon find returns npos, and the minimum turns that into the end of the
      // string. Empty entries are skipped.
      const std::size_t b = std::min(all.find(':', a), all.size());
      if (b > a) dirs.push_back(all.substr(a, b - a));
      a = b + 1;
    }
  }
  for (const std::string& d : dirs) {
    const fs::path p = fs::path(d) / "ccx";
    std::error_code ec;
    // Relative search path entries are ignored, and the file must be a regular one this user may
    // execute.
    if (p.is_absolute() && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0)
      if (auto cp = platform::from_native_path(p)) return *cp;
  }
  return "";
}

}  // namespace

// Box 1 is only checked, never searched for. For box 2 a missing program, or forced, starts a
// search that overwrites the box on success. On failure the text stays and the font turns grey.
bool Cal_Set_SPooles(Session& s, bool forced, int kx) {
  InstallState& in = installed(s).install;
  std::string& box = kx == 1 ? s.solver.calculix.e_cal : s.solver.calculix.e_spooles;
  const auto ux = static_cast<std::size_t>(kx == 1 ? 1 : 2);
  // Accepts a drive path such as "C:\" or a path from the root; a bare name does not count as a
  // stored location.
  const bool full = box.size() >= 3 && ((box[1] == ':' && platform::is_path_separator(box[2])) || box[0] == '/');
  if (full && program_file(s, box)) {
    in.p_cal_font[ux] = kBlack;
    if (!forced) return true;
  }
  static constexpr const char* kBuilds[] = {
      "ccx_29_210_Exodus\\ccx.exe",           "calculix_2.16_4win\\ccx_SPOOLES.exe",
      "calculix_2.17.1_4win\\ccx_SPOOLES.exe", "calculix2.19win64\\ccx\\ccx_2.19.exe",
      "calculix_2.20_4win\\ccx_static.exe",   "calculix_2.21_4win\\ccx_static.exe",
      "calculix_2.22_4win\\ccx_static.exe",   "calculix_2.23_4win\\ccx_static.exe"};
  std::array<std::string, 8> base;
  // Search places in order: the program's folder, up to four folders above it, the work folder,
  // then two install folders that depend on the edition.
  base[0] = program_folder(s);
  for (int i = 1; i <= 4; ++i) base[i] = base[i - 1].size() < 3 ? "" : parent_folder(base[i - 1]);
  base[5] = s.app.work_folder;
  const bool rn = s.app.edition == Edition::RNVetch;
  base[6] = in.program_files_x86 + (rn ? "\\RN_VETCH\\RN_Ver15K\\" : "\\Kestrovan\\KST_Ver15K\\");
  base[7] = in.program_files_x86 + (rn ? "\\RN_VETCH\\RN_Ver15L\\" : "\\Kestrovan\\KST_Ver15L\\");
  bool found = false;
  int best = 0;
  if (kx != 1) {
    // Each folder is looked for once, not once for every build.
    static constexpr const char* kSubs[] = {"", "solver\\", "calculix\\"};
    std::array<std::array<bool, 8>, 3> folder{};
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < base.size(); ++j)
        folder[i][j] = base[j].size() >= 2 && folder_exists(s, base[j] + kSubs[i]);
    for (int n = 1; n <= 8; ++n)
      for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < base.size(); ++j) {
          // Builds are listed from old to new, so a later hit replaces an earlier one. Once a
          // build is found its other locations are skipped: the first place in sub-folder, then
          // base order wins.
          if (n <= best || !folder[i][j]) continue;
          const std::string candidate = base[j] + kSubs[i] + kBuilds[n - 1];
          if (file_exists(s, candidate)) {
            best = n, found = true;
            box = candidate;
          }
        }
    // None of the known builds: the distribution's ccx is the second row.
    if (!found) {
      const std::string ccx = system_ccx();
      if (!ccx.empty()) box = ccx, found = true;
    }
    if (found) in.solver_install_sel[3] = 4;
  }
  in.p_cal_font[ux] = found ? kBlack : model::RColor(128, 128, 128);
  return found;
}

void cal_set(Session& s) {
  installed(s);
  const bool a = Cal_Set_SPooles(s, false, 1);
  const bool b = Cal_Set_SPooles(s, false, 2);
  calc_2_8_check(s, 1);
  calc_2_8_check(s, 2);
  // Only the second program is usable, so the labels mark the first as unused and the second as
  // preferred.
  if (!a && b) {
    s.solver.calculix.c_cal = "No use";
    s.solver.calculix.c_spooles = "優先";
  }
}

// Derives the version from the program's path, not by running it. Returns 0 when nothing is
// recognised, which is then displayed as "0" in grey.
double calc_2_8_check(Session& s, int jx) {
  InstallState& in = installed(s).install;
  const std::string p = model::lower_copy(jx == 2 ? s.solver.calculix.e_spooles : s.solver.calculix.e_cal);
  double v = 0;
  if (p.size() > 4) {
    std::vector<std::size_t> seps;  // separators among all but the last three characters
    for (std::size_t i = 0; i + 3 < p.size(); ++i)
      if (platform::is_separator_at(p, i)) seps.push_back(i);
    const std::size_t n = seps.size();
    // Matches ...\bconverged\calculix\folder\program. This layout has its version in a start-up
    // script under "bconverged", so the path is cut after that folder and the script is read
    // instead.
    if (model::bufcheck_buf(p, "bconverged") && n >= 4 && p.compare(seps[n - 4] + 1, 10, "bconverged") == 0 &&
        p.compare(seps[n - 3] + 1, 8, "calculix") == 0) {
      const std::string startup = (jx == 2 ? s.solver.calculix.e_spooles : s.solver.calculix.e_cal).substr(0, seps[n - 3] + 1) +
                                  "common\\site\\cmdStartup.bat";
      if (file_exists(s, startup)) v = Input_type_cmtstartup(s, startup);
    } else {
      int passed = 0;
      // Walks backwards from the file name through at most three folders above it, so the number
      // nearest the program wins.
      for (std::size_t i = p.size() - 4; i-- > 0 && v == 0;) {
        if (platform::is_separator_at(p, i)) ++passed;
        if (p[i] != '2' || passed > 3) continue;
        const std::string t1 = p.substr(i + 1, 2), t2 = i + 2 < p.size() ? p.substr(i + 2, 2) : "";
        // The two digits may follow the 2 directly or after one character: "2.21" matches 21
        // through t2, "210" matches 10 through t1. The results are 2.21 and 2.1.
        for (int m = 29; m >= 10 && v == 0; --m)
          if (t1 == std::to_string(m) || t2 == std::to_string(m)) v = m / 100.0 + 2;
      }
    }
  }
  const auto ux = static_cast<std::size_t>(jx == 2 ? 2 : 1);
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", v);
  in.ve_cal[ux] = text;
  // Versions from 2.1 on get a green field with red text, others a grey one.
  in.ve_cal_bg[ux] = v >= 2.1 ? model::RColor(220, 255, 220) : model::RColor(200, 200, 200);
  in.ve_cal_font[ux] = v >= 2.1 ? model::RColor(255, 0, 0) : model::RColor(55, 55, 55);
  return v;
}

void NEi_set(Session& s) {
  InstallState& in = installed(s).install;
  const bool drive = in.e_nei.size() >= 2 && in.e_nei[1] == ':';
  std::string f = in.e_nei;
  if (!f.empty() && !platform::is_path_separator(f.back())) f += '\\';
  // A stored folder on a drive that holds either program name is kept as it is.
  if (drive && (file_exists(s, f + "NASTRAN.EXE") || file_exists(s, f + "NASTRANCMD.EXE"))) return;
  const std::string root = drive_root(s);
  for (const std::string& b : {in.program_files_x86 + "\\", in.program_files + "\\", root + "NEi\\", root}) {
    // A missing base folder saves 52 file checks, two prefixes times 26 versions.
    if (!folder_exists(s, b)) continue;
    for (const char* prefix : {"NEiNastran Engine V", "NEi Nastran Engine V"})
      for (int v = 105; v >= 80; --v) {
        const std::string c = b + prefix + std::to_string(v);
        if (file_exists(s, c + "\\NASTRAN.EXE")) {
          // Stores the folder, not the program. The index "0" set with it selects the NEiNASTRAN
          // caption in status_texts.
          in.e_nei = c;
          in.c_nei = "Other";
          in.solver_install_sel[1] = 90;
          KV_GCC12_FALSE_RESTRICT(s.solver.nastrancmd_index = "0";)
          return;
        }
      }
  }
}

void Front_set(Session& s) {
  InstallState& in = installed(s).install;
  // A stored program that still exists is kept and its field tinted; otherwise the search looks
  // beside this program and one folder up.
  if (in.e_front.size() > 3 && file_exists(s, in.e_front)) {
    in.e_front_bg = model::RColor(225, 225, 255);
    return;
  }
  const std::string g0 = program_folder(s);
  if (g0.empty()) return;
  for (const std::string& g : {g0, parent_folder(g0)}) {
    // The sub-folder is looked for once, not once for every name in it.
    const bool sub = folder_exists(s, g + "Frontistr\\");
    // The suffix is the outer loop, so every plain name is tried before any lettered one:
    // fistr1_v43.exe is taken ahead of fistr1_v44a.exe.
    for (const char* suffix : {"", "a", "b", "c", "d", "e"})
      for (const char* name : {"fistr1_v44", "fistr1_v43", "fistr1_v42", "fistr1_v4", "fistr1"})
        for (const std::string& c : {g + name + suffix + ".exe", sub ? g + "Frontistr\\" + name + suffix + ".exe" : std::string()})
          if (!c.empty() && file_exists(s, c)) {
            in.e_front = c;
            return;
          }
  }
}

// Tries versions 700 down to 430 in steps of 10, each on every root before the next lower one. For
// 700 on C that is C:\elf700\bin\magh1700_64.exe. With no hit the stored path stays.
void elf_set_m(Session& s) {
  installed(s);
  std::vector<std::string> roots{upper_copy(drive_root(s))};
  // The program's own drive, when its path names one.
  const std::string own = program_folder(s);
  // Compared in upper case, so the same drive is not searched twice.
  if (platform::has_drive_prefix(own) && upper_copy(own.substr(0, 3)) != roots[0])
    roots.push_back(upper_copy(own.substr(0, 3)));
  for (int n = 70; n >= 43; --n)
    for (const std::string& r : roots) {
      const std::string v = std::to_string(10 * n);
      const std::string c = r + "elf" + v + "\\bin\\magh1" + v + "_64.exe";
      if (file_exists(s, c)) {
        s.solver.panel.e_elf = c;
        return;
      }
    }
}

void elf_set(Session& s) {
  installed(s);
  if (!file_exists(s, s.solver.panel.e_elf)) elf_set_m(s);
}

void QLA_set_b(Session& s) {
  const std::string own = program_folder(s);
  // A second drive is tried only when the program lies on a drive other than C.
  const bool second = platform::has_drive_prefix(own) && model::lower_copy(own.substr(0, 1)) != "c";
  for (const char* rest : {"QLarin\\GUI\\bin\\QTorsel.exe", "Demo_CD_QLARIN\\QLarin\\GUI\\bin\\QTorsel.exe"}) {
    std::string probe = drive_root(s) + rest;
    for (int pass = 0; pass < (second ? 2 : 1); ++pass) {
      // Only the drive letter changes; the rest of the probe path is reused.
      if (pass == 1) probe[0] = model::lower_copy(own.substr(0, 1))[0];
      if (file_exists(s, probe)) {
        s.solver_pick.e_qlarin = probe;
        s.solver.panel.t_qlarin = "Q-LArin";
        return;
      }
    }
  }
}

// Works on s.solver directly instead of through installed(), so calling it does not set off a
// detection that is still due.
void QLA_set(Session& s) {
  SolverState& sv = s.solver;
  if (s.solver_pick.e_qlarin.size() < 2 || s.solver_pick.e_qlarin[1] != ':' || !file_exists(s, s.solver_pick.e_qlarin)) {
    QLA_set_b(s);
    return;
  }
  sv.panel.t_qlarin = "Q-LArin";
  sv.work_qlarin_enabled = true;
  s.view_panel.deform_mag[1] = 1.0;  // the post panel's box shows it
}

namespace {
// Everything but the sibling solver, which reads and sets nothing of these.
void detect_the_rest(Session& s) {
  // ELF and OpenFOAM are looked for in the Main edition only.
  if (s.app.edition == Edition::Main) {
    elf_set(s);
    foam_detect(s);
  }
  cal_set(s);
  NEi_set(s);
  Front_set(s);
}
}  // namespace

void detect_solvers(Session& s) {
  // Cleared first, because the searches below call installed() and would otherwise start the same
  // detection again.
  s.part<SolverDetection>().due = false;
  detect_the_rest(s);
  QLA_set(s);
}

void detect_when_needed(Session& s) {
  QLA_set(s);
  // Postpones the slower searches to the first installed() call; only the sibling solver is looked
  // up right away.
  s.part<SolverDetection>().due = true;
}

SolverState& installed(Session& s) {
  // The flag is reset before the searches start. They call installed() themselves, and with the
  // flag still set that would recurse without end.
  if (std::exchange(s.part<SolverDetection>().due, false)) detect_the_rest(s);
  return s.solver;
}

}  // namespace kv::solver
