/*
 * Closes the program: it decides whether a close request may go through, writes the settings,
 * deletes work files and starts the user's start and end batch scripts. FormClose leads, running a
 * chain of early exits before the full path of question, settings, clean-up and end batch. The
 * batch paths and row colours live in the shell's shutdown state, where batch_rows_init must put
 * the paths before Execute_Batch_top or Execute_Batch_end looks them up. File system errors are
 * swallowed throughout, so a locked or missing file does not stop the close.
 */
#include "shell/shutdown.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <vector>

#include "common/waits.h"
#include "main_window/window_calls.h"
#include "shell/settings_copies.h"
#include "model/waits.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "selection/bar_state.h"
#include "selection/filter_bar.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "solver/solver_state.h"

namespace kv::app {
namespace fs = std::filesystem;

namespace {

// The unsigned char cast matters because CP932 lead bytes are negative where char is signed, and
// std::tolower is undefined for such values.
std::string lower(std::string_view t) {
  std::string l(t);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l;
}

// Gives nullopt for a path that cannot be mapped, for a folder of that name and for a failed
// status query, so callers treat all three as a missing file.
std::optional<fs::path> existing_file(const Session& s, const std::string& cp932) {
  auto native = platform::native_file_path(cp932, s.app.drive_root, s.app.folder_listings);
  std::error_code ec;
  if (!native || !fs::is_regular_file(*native, ec)) return std::nullopt;
  return native;
}

// Starts a batch file with the shell, without waiting; a failure is not reported.
void start_batch(const fs::path& file) { platform::start_detached("/bin/sh", {file.string()}); }

// The files of one folder by their names in lower case: the clean-up
// names are matched as a case-blind file system would match them.
class FolderFiles {
 public:
  // The folder is listed once, here; files created later are not seen. A folder that cannot be
  // mapped leaves the map empty, so has() is false and remove() does nothing.
  FolderFiles(const Session& s, const std::string& folder) {
    auto native = platform::native_folder_path(folder, s.app.drive_root, s.app.folder_listings);
    if (!native) return;
    std::error_code ec;
    for (fs::directory_iterator it(*native, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code ec2;
      if (it->is_directory(ec2)) continue;
      // A name that cannot be converted is left out of the map and therefore is never deleted.
      auto name = platform::from_native_path(it->path().filename());
      // Names differing only in case share one key: "KTEMP.DAT" and "ktemp.dat" both go under
      // "ktemp.dat", and one remove() deletes both.
      if (name) files_[lower(*name)].push_back(it->path());
    }
  }
  bool has(std::string_view name) const { return files_.count(lower(name)) > 0; }
  // Deletes the files of that name; each name is tried once.
  void remove(std::string_view name) {
    auto it = files_.find(lower(name));
    if (it == files_.end()) return;
    std::error_code ec;
    for (const fs::path& p : it->second) fs::remove(p, ec);
    files_.erase(it);
  }

 private:
  std::map<std::string, std::vector<fs::path>> files_;
};

// Deleted only when Delete_temp finds one of its two marker files; kWorkNames below needs no
// marker.
const char* const kSiblingNames[] = {
    "QTORSEL.DATA", "Ktemp.unv", "Ktemp.ducuv", "Ktemp.tvb",    "Ktemp.pha",    "Ktemp.fbp", "Ktemp.strlx",
    "Ktemp_1.v",    "Ktemp_2.v", "Ktemp_3.v",   "Ktemp.tmtbl", "Ktemp.tvcuv", "Ktemp.csv", "Ktemp_00.csv",
    "Ktemp.tve",    "Ktemp.sve", "Ktemp.dbc",   "Ktemp.lst",    "Ktemp.jpg",    "Ktemp.sta"};

const char* const kWorkNames[] = {
    "Test_sample.kva", "kesto_bat.sh",  "kesto_bat_temp.sh", "qlarin_bat.sh", "qlarin_bat_temp.sh",
    "kesto_bat_CP.sh", "kesto_bas.sh",  "kesto_bat2.sh",     "kesto_bas2.sh", "ktemp54.dat",
    "ktemp.out",       "ktemp.nis",     "ktemp.nas",         "ktemp.inp",     "ktemp.dat",
    "ktemp.frd",       "ktemp.NDP",     "ktemp.LOG",         "ktemp.FNO",     "ktemp.RSF",
    "ktemp.msg",       "ktemp.prt",     "ktemp.com",         "ktemp.odb",     "ktemp.meg",
    "ktemp.mag",       "ktemp.mai",     "ktemp.mao",         "ktemp.mas",     "ktemp.mat",
    "ktemp.mac",       "ktemp.maz",     "ktemp.res.0.1",     "ktemp.cnt",     "ktemp.msh",
    "0.log",           "FSTR.msg",      "FSTR.sta",          "FSTR.sta.0",    "FSTR.dbg.0",
    "hecmw_ctrl.dat",  "rireki.txt",    "Ktdir.OUT"};

}  // namespace

// The work folder is joined without a separator, so it must already end in one. A solver batch
// path that is already set is kept.
void batch_rows_init(Session& s) {
  auto& sd = s.app.shell.shutdown;
  const std::string& w = s.app.work_folder;
  sd.batch.top_path = w + "Kestrovan\\batch_top.sh";
  sd.batch.end_path = w + "Kestrovan\\batch_end.sh";
  if (s.solver.batch_file_path.empty()) s.solver.batch_file_path = w + "kesto_bat.sh";
}

void Delete_temp(Session& s) {
  const std::string& w = s.app.work_folder;
  // An empty work folder ends the whole clean-up, including the temp root's part at the end.
  if (w.empty()) return;
  FolderFiles work(s, w);
  // A run of the sibling solvers leaves its own files and numbered meshes.
  if (work.has("Ktemp.unv") || work.has("QTORSEL.DATA")) {
    for (const char* name : kSiblingNames) work.remove(name);
    const std::string& bat = s.solver.batch_file_path;
    if (bat.size() > 4) {
      std::error_code ec;
      if (auto companion = existing_file(s, bat.substr(0, bat.size() - 4) + "B.sh")) fs::remove(*companion, ec);
    }
    // The mesh number is unpadded, the thermal one has at least two digits: 7 gives ktemp7.unv and
    // ktemp_therm_07.unv, 123 gives ktemp123.unv and ktemp_therm_123.unv. The lookups go to the
    // listing in memory, so absent numbers cost no disk access.
    for (int i = 0; i <= 999; ++i) {
      work.remove("ktemp" + std::to_string(i) + ".unv");
      work.remove("ktemp_therm_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".unv");
    }
  }
  for (const char* name : kWorkNames) work.remove(name);
  FolderFiles temp(s, s.app.temp_root);
  temp.remove("Ktdir.OUT");
}

// True means the start script exists and the task number is not -2, whether or not this call
// started it. The end row is coloured first, so it is up to date even when the result is false.
bool Execute_Batch_top(Session& s) {
  auto& b = s.app.shell.shutdown.batch;
  if (existing_file(s, b.end_path)) {
    b.end_bg = model::RColor(210, 210, 255);
    b.end_font = model::RColor(0, 0, 255);
  } else {
    b.end_bg = model::RColor(225, 255, 255);
    b.end_font = model::RColor(100, 100, 100);
  }
  if (s.app.task_no == -2) return false;
  auto top = existing_file(s, b.top_path);
  if (!top) {
    b.top_bg = model::RColor(255, 255, 225);
    b.top_font = model::RColor(100, 100, 100);
    return false;
  }
  // The white background doubles as the "not started yet" flag. Starting the script turns it pink,
  // so a second call returns true without running the script again; changing these colours changes
  // when it runs.
  if (b.top_bg == model::RColor(255, 255, 255)) {
    start_batch(*top);
    b.top_bg = model::RColor(255, 210, 210);
    b.top_font = model::RColor(255, 0, 0);
    b.panel17 = "Batch_top.sh 実行済です";
  }
  return true;
}

// The file is looked up again at closing time, so an end script added or removed since the
// start-up counts.
void Execute_Batch_end(Session& s) {
  if (auto end = existing_file(s, s.app.shell.shutdown.batch.end_path)) start_batch(*end);
}

// The order of the tests decides what each exit skips. KeepRunning comes only from a refused
// closing question; the other paths close.
CloseResult FormClose(Session& s) {
  auto& sh = s.app.shell;
  const bool e = s.app.eng_mode;
  // The waits only let the windows repaint; the command line has none.
  auto wait = [&](double t) {
    if (!s.app.batch_mode) app::WaitTime(s, t);
  };
  // Common last step of the exits that run the end script; task -2 closes without it.
  auto finish = [&] {
    if (s.app.task_no != -2) Execute_Batch_end(s);
    return CloseResult::Close;
  };
  if (priority_notice_shown(s) || s.app.batch_mode) {
    wait(2.0);
    return finish();
  }
  // A copy stopped by the second-instance guard, or one not started yet.
  if (sh.guard.main_controls_hidden || !s.bar.bar_shown || !s.bar.view_panel_shown) return CloseResult::Close;
  // While a job runs, the close skips Delete_temp, which would remove files from the work folder
  // the job may be using.
  if (s.status.stop_button_shown) {
    s.ui.notice(e ? "Job is executing. Please stop process" : "実行中の処理があります。処理停止が必要。");
    return finish();
  }
  // A result of 1 or more closes without the question and without writing settings, but still
  // cleans up. The notice needs the "start" marker and a result up to 9; 10 closes silently.
  const int r = mihozon_i(s);
  if (r >= 1) {
    if (s.app.startup_marker == "start" && r <= 9)
      s.ui.notice(std::string(e ? "Exit Kestrovan Without Settting" : "設定を変更せず　終了します。") + "  " +
                  std::to_string(r));
    Delete_temp(s);
    wait(0.6);
    return finish();
  }
  selection::form4_cut_elem(s);
  if (sh.startup_ok != 1) return finish();
  if (!app::yes_click(s, "1")) return CloseResult::KeepRunning;
  set_main_caption(s, s.app.edition == Edition::RNVetch      ? "Finish RN-Vetch"
                      : s.app.edition == Edition::QLarinMesh ? "Finish Q-Larin-Mesh"
                                                             : "Finish Kestrovan");
  // Answering no here drops only the settings write; the clean-up and the close still follow.
  bool write = true;
  if (sh.shutdown.main_button_height < 20)
    write = app::yes_click(s, e ? "Settting of the script has changed. Is it OK (Y/N)"
                                  : "登録スクリプトが変更され、次回利用時、ボタン登録は変更されます。良いですか？　(Y/N)");
  if (s.app.settings_state >= 1 && write) Wsetfile_F2(s);
  Delete_temp(s);
  wait(0.9);
  return finish();
}

}  // namespace kv::app
