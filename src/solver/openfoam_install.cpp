/*
 * Decides which OpenFOAM installation a run uses: blueCFD, the Windows layout of ESI, or one
 * installed on this system, whose folder shares the ESI box. blue_set and ESI_set test the
 * configured folder and fall back to blue_set_m and ESI_set_m, which try fixed candidate folders
 * from the newest down and write a hit into the box and the chooser's item. The marks live in
 * FoamInstall, where a font of 0 means not confirmed. ESI_set reads the blueCFD font to set the
 * chooser, so blue_set has to run before it.
 */
#include "solver/openfoam_install.h"

#include <cctype>
#include <string_view>

#include "import/reader_state.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/install_detect.h"
#include "solver/openfoam_here.h"
#include "solver/solver_files.h"
#include "solver/solver_panel.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

const int kBlue = model::RColor(0, 0, 255);
const int kGreen = model::RColor(0, 128, 0);
const int kGrey = model::RColor(195, 195, 195);
const int kSilver = model::RColor(192, 192, 192);

bool three_of(const Session& s, const std::string& folder, const char* const (&subs)[4]) {
  if (!folder_exists(s, folder)) return false;
  int n = 0;
  for (const char* sub : subs) n += folder_exists(s, folder + "\\" + sub) ? 1 : 0;
  return n >= 3;
}

std::string upper3(const std::string& t) {
  std::string r = t.substr(0, 3);
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// The Program-Files drive root; the program's own drive is the same root
// here, so it never differs from it.
std::string pf_root(const Session& s) { return upper3(s.solver.install.program_files); }

bool all_digits_openfoam_install(const std::string& v) {
  if (v.empty()) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string msg(const Session& s, const std::string& en, const std::string& ja) { return s.app.eng_mode ? en : ja; }

// An installation request only while neither folder exists, and at most
// four times between two layouts of the set-up panel.
// The request when no OpenFOAM is found: how to install one on this system.
std::string not_installed_text(const Session& s) {
  return msg(s,
             "OpenFOAM is not installed. Install it (Debian, Ubuntu: sudo apt-get install openfoam) or write its "
             "folder into the ESI box of Solver_Set.",
             "OpenFOAM がインストールされていません。　インストール例 (Debian, Ubuntu): sudo apt-get install openfoam　"
             "又は ソルバー設定の ESI 欄に そのフォルダを入力して下さい");
}

// A system installation also silences the request. The count is kept per kind, 0 for blueCFD and 1
// for ESI, so one does not use up the other's four, and the caller's refusal stands whether or not
// the notice appears.
void install_request(Session& s, int kind, const std::string& text) {
  FoamInstall& fi = s.solver.foam_install;
  if (fi.here || folder_exists(s, s.solver_pick.foam_tools_folder) || folder_exists(s, fi.esi_folder)) return;
  int& shown = fi.install_requests[static_cast<std::size_t>(kind)];
  if (shown >= 4) return;
  ++shown;
  s.ui.notice(text);
  // Shown laid out and coloured as its menu item shows it.
  s.solver.panel.set_pressed = s.solver.panel.close_pressed = false;
  solve_panel_set(s);
}

// Weaker than blue_installation: it looks at the folder's existence and its name, not at the
// marker folders or set-up scripts.
bool blue_box_ok(const Session& s) {
  const std::string& f = s.solver_pick.foam_tools_folder;
  return folder_exists(s, f) && model::bufcheck_buf(f, "bluecfd");
}

void confirmed_green(FoamInstall& fi) {
  fi.esi_font = kGreen;
  fi.esi_bg = model::RColor(205, 255, 205);
}

// The bashrc may be empty; here_run_lines then puts the ESI box's folder on PATH instead of
// sourcing a script.
void take_here(FoamInstall& fi, const FoamHere& h) {
  fi.here = true;
  fi.here_bashrc = h.bashrc.string();
  fi.here_version = h.version;
  confirmed_green(fi);
}

bool esi_box_ok(const Session& s) {
  const std::string& f = s.solver.foam_install.esi_folder;
  return folder_exists(s, f) && model::bufcheck_buf(f, "openfoam");
}

}  // namespace

bool blue_installation(const Session& s, const std::string& folder) {
  static constexpr const char* kSubs[4] = {"docs", "uninstall", "shortcuts", "AddOns"};
  return three_of(s, folder, kSubs);
}

bool blue_usable(const Session& s, const std::string& folder) {
  return file_exists(s, folder + "\\setvars.sh") || file_exists(s, folder + "\\setvars_OF8.sh");
}

bool esi_installation(const Session& s, const std::string& folder) {
  static constexpr const char* kSubs[4] = {"documents", "licenses", "msys64", "thirdParty"};
  return three_of(s, folder, kSubs);
}

bool esi_usable(const Session& s, const std::string& folder, const std::string& v) {
  return file_exists(s, folder + "\\OpenFOAM-MS-DOSPrompt.sh") &&
         file_exists(s, folder + "\\setEnvVariables-v" + v + ".sh");
}

// Setting blue_font to 0 first withdraws an earlier confirmation, so a failed search leaves the
// box unconfirmed. A folder with the marker folders but without a set-up script gives a notice
// before the search.
void blue_set(Session& s) {
  FoamInstall& fi = installed(s).foam_install;
  const std::string& f = s.solver_pick.foam_tools_folder;
  fi.blue_font = 0;
  if (!blue_installation(s, f)) {
    blue_set_m(s);
    return;
  }
  if (blue_usable(s, f)) {
    fi.blue_font = kBlue;
    return;
  }
  s.ui.notice(msg(s, "Cannot find setvars_OF8.sh.   Use　2020.", "設定用　setvars_OF8.sh　確認できません　2020 を御利用願います"));
  blue_set_m(s);
}

void blue_set_m(Session& s) {
  FoamInstall& fi = installed(s).foam_install;
  const std::string root = pf_root(s);
  // Coinciding candidates are tested again, as each base is its own place.
  const std::string bases[] = {root, root, s.solver.install.program_files + "\\"};
  bool found = false;
  // The folder above each candidate is looked for once, not once a year.
  static constexpr const char* kSubs[] = {"", "blueCFD\\", "blue_CFD\\"};
  bool above[2][3][3];
  for (int d = 0; d < 2; ++d)
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        above[d][i][j] = folder_exists(s, bases[j] + kSubs[i] + (d ? kSubs[i] : ""));
  for (int y = 2020; y >= 2016 && !found; --y)
    for (int d = 0; d < 2; ++d)
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
          if (found) break;
          const char* sub = kSubs[i];
          const std::string c = bases[j] + sub + (d ? sub : "") + "blueCFD-Core-" + std::to_string(y);
          if (!above[d][i][j] || !blue_installation(s, c)) continue;
          if (!blue_usable(s, c)) {
            s.ui.notice(msg(s, "Old version of BlueCFD is not acceptable.　needs setvars_OF8.sh or setvars.sh.",
                            "setvars_OF8.sh 又は setvars.sh 確認出来ません。　旧版は、利用できません  "));
            continue;
          }
          found = true;
          s.solver_pick.foam_tools_folder = c;
          fi.items[0] = c;
          fi.blue_font = kBlue;
          fi.blue_bg = model::RColor(205, 205, 255);
        }
  if (!found) fi.blue_bg = kGrey;
  fi.c_blue = 0;
}

// The mark fi.here is cleared before any test, so a refused box cannot keep the mark of an earlier
// one. The box text stays as written: it may name the bashrc itself, which is then sourced, and
// the folder is not needed.
bool here_set(Session& s) {
  FoamInstall& fi = s.solver.foam_install;
  fi.here = false;
  const auto native = platform::to_native_path(fi.esi_folder, s.app.drive_root);
  if (!native || !platform::is_absolute_path(fi.esi_folder)) return false;
  const auto h = foam_here_at(*native);
  if (!h) return false;
  take_here(fi, *h);
  return true;
}

bool here_search(Session& s) {
  FoamInstall& fi = s.solver.foam_install;
  const FoamHerePlaces& at = s.solver.install.foam_here;
  if (at.root.empty()) return false;
  const auto h = find_foam_here(at.root, at.project_dir, at.home, at.path);
  if (!h) return false;
  // Converted before anything is written, so a folder without a form for the box leaves the state
  // untouched.
  const auto folder = platform::from_native_path(h->folder);
  if (!folder) return false;
  fi.esi_folder = *folder;
  fi.items[1] = *folder;
  take_here(fi, *h);
  return true;
}

int ESI_set(Session& s) {
  FoamInstall& fi = installed(s).foam_install;
  fi.esi_font = 0;
  int result = 0;
  fi.here = false;
  const std::string f = fi.esi_folder;
  // C:\OpenFOAM\v2006 gives v = 2006, with the letter v fifth and the separator sixth from the
  // end; the size tests keep the indexes inside a shorter text.
  const std::string v = f.size() >= 4 ? f.substr(f.size() - 4) : "";
  const bool named = f.size() >= 6 && platform::is_path_separator(f[f.size() - 6]) &&
                     (f[f.size() - 5] == 'v' || f[f.size() - 5] == 'V');
  const bool install = named && esi_installation(s, f);
  // Not the Windows layout: an OpenFOAM of this system, any version.
  if (!install && here_set(s)) {
    if (fi.blue_font == 0) fi.chosen = 1;
    return kFoamHere;
  }
  if (install && esi_usable(s, f, v)) {
    // A folder such as vbeta can have a script of its own name and still no number, and std::stoi
    // would throw on it.
    if (all_digits_openfoam_install(v)) {
      result = std::stoi(v);
      fi.esi_font = kGreen;
      fi.esi_bg = model::RColor(205, 255, 205);
    } else {
      ESI_set_m(s, 2006);
    }
  } else {
    if (install)
      s.ui.notice(msg(s, "Old version of ESI-OpenCFD is not acceptable.",
                      "設定用バッチファイルが存在しません。　また、旧版は、利用できません  "));
    ESI_set_m(s, 2006);
  }
  // Exactly one confirmed installation takes the chooser; with both or neither confirmed the
  // selection stays.
  if (fi.blue_font == 0 && fi.esi_font != 0) fi.chosen = 1;
  else if (fi.blue_font != 0 && fi.esi_font == 0) fi.chosen = 0;
  return result;
}

void ESI_set_m(Session& s, int floor) {
  FoamInstall& fi = installed(s).foam_install;
  const std::string root = pf_root(s);
  bool found = false;
  int last = 0;
  // The folder above each candidate is looked for once, not once a version.
  static constexpr const char* kRoots[] = {"", "Users\\user\\AppData\\Roaming\\", "Program Files\\"};
  static constexpr std::string_view kParts[] = {"ESI-OpenCFD\\OpenFOAM\\v", "OpenFOAM\\v", "ESI-OpenCFD\\v", "v"};
  bool above[3][4];
  // The part's last letter v is cut off to get the parent: ESI-OpenCFD\OpenFOAM\v becomes
  // ESI-OpenCFD\OpenFOAM\, and a bare v leaves just the root with its prefix.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j)
      above[i][j] = folder_exists(s, root + kRoots[i] + std::string(kParts[j].substr(0, kParts[j].size() - 1)));
  for (int n = 2512; n >= floor && !found; --n) {
    // Leaves the endings 12 and 06: 2512, 2506, 2412 and so on. From floor 2006 and floor 2000
    // alike the last one tried is 2006, as 1912 lies below both.
    if (n % 100 != 12 && n % 100 != 6) continue;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) {
        if (found) break;
        last = n;
        const std::string c = root + kRoots[i] + std::string(kParts[j]) + std::to_string(n);
        if (!above[i][j] || !esi_installation(s, c)) continue;
        if (!esi_usable(s, c, std::to_string(n))) {
          s.ui.notice(msg(s, "Old version of ESI-OpenCFD is not acceptable.",
                          "設定用バッチファイルが存在しません。　又、旧版は、動作確認出来ておりません"));
          continue;
        }
        found = true;
        fi.here = false;
        fi.esi_folder = c;
        fi.items[1] = c;
        fi.esi_bg = model::RColor(205, 255, 205);
        fi.esi_font = kGreen;
      }
  }
  // No Windows layout: the OpenFOAM installed on this system.
  if (!found) found = here_search(s);
  if (!found) fi.esi_bg = kGrey;
  fi.c_esi = 0;
  if (model::bufcheck_buf(fi.esi_folder, "program") && s.solver.a_panel_shown)
    s.ui.notice(platform::worded(
        s.app.eng_mode, "ESI版は、Program Files へのインストールでは実行不可。　フォルダ v%1内にて、環境設定用ファイル記述必須なため",
        {std::to_string(last)}));
}

int e_Blue(const Session& s) {
  const std::string& f = s.solver_pick.foam_tools_folder;
  int result = 0;
  // The years run upwards and the whole path is searched, so with two years in it the earlier one
  // is returned: D:\2016\blueCFD-Core-2020 gives 2016, or -2016 without a set-up script.
  if (f.size() > 6)
    for (int y = 2016; y <= 2023; ++y)
      if (f.find(std::to_string(y)) != std::string::npos) {
        result = -y;
        break;
      }
  if (blue_usable(s, f)) result = result < 0 ? -result : result;
  return result;
}

void foam_detect(Session& s) {
  blue_set(s);
  ESI_set(s);
}

bool blue_check(Session& s) {
  installed(s);
  if (blue_box_ok(s)) return true;
  blue_set_m(s);
  if (!blue_box_ok(s)) {
    install_request(s, 0, not_installed_text(s));
    return false;
  }
  s.ui.notice(msg(s, "Setting of BlueCFD has completed.", "blueCFD 設定完了です"));
  return true;
}

// A box that passes esi_box_ok is accepted without a version test. Otherwise ESI_set must answer
// 2000 or more; it returns 0 even when its own search succeeded, so the box is tested again after
// ESI_set_m.
bool ESI_check(Session& s) {
  installed(s);
  if (esi_box_ok(s) || ESI_set(s) >= 2000) return true;
  ESI_set_m(s, 2000);
  // The second ESI_set is for a system folder whose name fails the text test, such as a bare
  // folder of commands: here_set confirms it and kFoamHere passes the limit.
  if (!esi_box_ok(s) && ESI_set(s) < 2000) {
    install_request(s, 1, not_installed_text(s));
    return false;
  }
  s.ui.notice(msg(s, "Setting of ESI-OpenCFD has completed.", "ESI-OpenCFD 設定完了です"));
  return true;
}

void C_BlueClick(Session& s) {
  installed(s);
  if (s.solver.foam_install.c_blue != 1) return;
  s.ui.notice(platform::worded(s.app.eng_mode, "自動設定を実行します 探索箇所=%1", {pf_root(s)}));
  blue_set_m(s);
}

void C_ESIClick(Session& s) {
  installed(s);
  if (s.solver.foam_install.c_esi != 1) return;
  s.ui.notice(platform::worded(s.app.eng_mode, "自動設定を実行します 探索箇所=%1", {pf_root(s)}));
  ESI_set_m(s, 2000);
}

void vtk_E1Change(Session& s) {
  FoamInstall& fi = installed(s).foam_install;
  // A selected installation shows its background only while its font marks it confirmed, otherwise
  // silver. Another value of chosen leaves the colour alone.
  if (fi.chosen == 0) fi.chooser_colour = fi.blue_font == kBlue ? fi.blue_bg : kSilver;
  else if (fi.chosen == 1) fi.chooser_colour = fi.esi_font == kGreen ? fi.esi_bg : kSilver;
}

std::string chooser_text(const Session& s) {
  const FoamInstall& fi = s.solver.foam_install;
  return fi.chosen == 0 || fi.chosen == 1 ? fi.items[static_cast<std::size_t>(fi.chosen)] : "";
}

bool esi_for_run(Session& s) {
  const FoamInstall& fi = installed(s).foam_install;
  // Tested first because a system folder need not have openfoam in its name.
  if (fi.here && fi.chosen == 1) return true;
  const std::string t = chooser_text(s);
  if (model::bufcheck_buf(t, "opencfd") || model::bufcheck_buf(t, "openfoam")) return true;
  // ESI_set can move chosen, so it has to run before chosen is read. A usable v1912 passes with
  // 1912, and a system installation with kFoamHere.
  return ESI_set(s) >= 1800 && s.solver.foam_install.chosen == 1;
}

}  // namespace kv::solver
