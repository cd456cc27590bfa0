/*
 * Carries the step results of a Q-Larin run from the work folder to the deck's save folder while
 * the solver is still going. Two name builders turn a step number into the source and destination
 * paths, and the copying, removal and run protocol all rest on them. StepCopies keeps the state of
 * one run and needs its calls in order: before_launch fixes the slot and the copy mode,
 * after_launch resets the step, pass repeats during the run, after_wait catches up. In copy mode
 * files are fetched from the work folder; otherwise the save folder is only watched for new ones.
 */
#include "solver/step_copies.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/waits.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/file_copy.h"
#include "solver/sh_lines.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"
#include "solver/stress_stage.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

bool in_slot_range(int k) { return k >= 1 && k <= 8; }

// The step part of a name: "_therm_0n" / "_therm_n" / n, "_therm_00" / "0".
std::string step_part(int i) {
  // The two markers are tested before the sign, or 10000 would come out as "_therm_10000".
  // Ordinary steps: 7 gives "_therm_07", 12 gives "_therm_12", -7 gives "7".
  const int n = std::abs(i);
  if (i == 10000) return "_therm_00";
  if (i == -10000) return "0";
  if (i > 0) return (n <= 9 ? "_therm_0" : "_therm_") + std::to_string(n);
  return std::to_string(n);
}

// Has no trailing separator, so callers add the backslash themselves.
std::string save_folder(const std::string& deck) { return model::Dname_path_ya(deck) + model::Aname(deck); }

// The error code is dropped; success is judged by looking for the folder again after a short
// pause.
bool make_folder(Session& s, const std::string& folder) {
  if (folder_exists(s, folder)) return true;
  if (auto p = native_path(s, folder)) {
    std::error_code ec;
    fs::create_directories(*p, ec);
  }
  app::WaitTime_2(s, 0.1);
  return folder_exists(s, folder);
}

void remove_file(const Session& s, const std::string& path) {
  if (auto f = existing_file(s, path)) {
    std::error_code ec;
    fs::remove(*f, ec);
  }
}

}  // namespace

// Only the history name contains the slot number. Step files are named alike for all slots: step 5
// of slot 3 is Ktemp_therm_05.unv, its history Rireki_3.txt.
std::string ktema_name(Session& s, int i, int k) {
  const std::string& w = s.app.work_folder;
  if (!in_slot_range(k)) {
    const std::string name = k == 0 ? w + "Ktemp" + std::to_string(std::abs(i)) + ".unv" : "";
    if (!s.app.batch_mode) s.ui.notice("Temporary name Error. File Name=" + name);
    return name;
  }
  if (i == 30000) return w + "Rireki_" + std::to_string(k) + ".txt";
  return w + "Ktemp" + step_part(i) + ".unv";
}

std::string kdest_name(Session& s, int i, int k) {
  if (!in_slot_range(k)) {
    if (!s.app.batch_mode) s.ui.notice("Destination Error. k shud be from 1 to 8  (k=" + std::to_string(k) + ")");
    return "";
  }
  const std::string& deck = s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)][1];
  const std::string f = save_folder(deck), a = model::Aname(deck);
  if (!folder_exists(s, f) && !s.app.batch_mode) s.ui.notice("Data Save Folder (" + f + " ) does not exist.");
  if (i == 30000) return f + "\\" + a + "_Rireki.txt";
  return f + "\\" + a + step_part(i) + ".unv";
}

int copy_Two_File(Session& s, int k, int i) {
  const int m = std::abs(k);
  if (m >= 9 || i == 0) return 0;
  if (s.solver_pick.radio != SolverRadio::Qlarin) return 0;
  const std::string from = ktema_name(s, i, m), to = kdest_name(s, i, m);
  // A step the solver has not written yet is no error: it gives 0, which the callers take as "not
  // now".
  if (!file_exists(s, from) || (k <= -1 && file_exists(s, to))) return 0;
  const int r = copyfile(s, from, to);
  // The history (30000) and the initial pair (10000, -10000) stay out of this branch, so copying
  // them leaves the slot's result path and the banner alone.
  if (std::abs(i) <= 9999) {
    const std::string n = std::to_string(std::abs(i));
    s.solver.b_teisi_2 = "** " + n + " **     **  Q-Larin  **     ** " + n + " **";
    s.solver.slot_tab.status_bar2 = from + " --> " + to;
    s.solver.slot_tab.slot_file[static_cast<std::size_t>(m)][2] = to;
    if (r == 1) s.solver.slot_tab.rows[static_cast<std::size_t>(m)].name = "** " + n + " **  " + to;
  }
  return r;
}

void all_delete(Session& s, int k, int a, int b) {
  if (!in_slot_range(k)) return;
  const std::string& deck = s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)][1];
  const std::string f = save_folder(deck);
  // A path under four characters has no extension to cut off below.
  if (deck.size() < 4 || !make_folder(s, f)) return;
  const std::string beside = deck.substr(0, deck.size() - 4);
  for (const std::string& base : {beside, f + "\\" + model::Aname(deck)})
    for (int j = a; j <= b; ++j) {
      // For (k, 1, 99) each base loses "_therm_01.unv" with "1.unv", up to "_therm_99.unv" with
      // "99.unv".
      if (j >= 0) remove_file(s, base + (std::abs(j) > 9 ? "_therm_" : "_therm_0") + std::to_string(std::abs(j)) + ".unv");
      if (j > 0) remove_file(s, base + std::to_string(j) + ".unv");
    }
  if (a == 0 && b == 0) remove_file(s, beside + "_Rireki.txt");
}

void copy_file_to_folda(Session& s, const std::string& text) {
  if (s.solver_pick.radio != SolverRadio::Qlarin) return;
  std::string f;
  std::vector<std::string> files;
  if (ends_ci(text, ".bat") || ends_ci(text, ".sh")) {
    // "3-run.sh" means slot 3 and file "run.sh": the first character is the slot, the second is
    // skipped.
    const int slot = text.empty() ? 0 : text[0] - '0';
    if (!in_slot_range(slot) || text.size() < 3) return;
    f = save_folder(s.solver.slot_tab.slot_file[static_cast<std::size_t>(slot)][1]);
    files.push_back(text.substr(2));
  } else {
    if (text.size() < 4) return;
    f = save_folder(text);
    const std::string stem = text.substr(0, text.size() - 4), folder = model::Dname_path_ya(text);
    const auto& table = s.output.slot_out_files;
    for (int r = 1; r <= s.output.out_file_count && r < static_cast<int>(table.size()); ++r) {
      const std::string& n = table[static_cast<std::size_t>(r)][0];
      // A table entry is one of three things: this one fixed name in the deck's folder, a full
      // path with a drive, or an ending put after the deck's stem.
      if (model::lower_copy(n) == "qtorsel.data") files.push_back(folder + "QTORSEL.DATA");
      else if (n.find(":\\") != std::string::npos) files.push_back(n);
      else files.push_back(stem + n);
    }
  }
  if (!make_folder(s, f)) {
    script::Write_Message(s, 0, "ERROR. Cannot Make Folder *" + f + "*");
    if (!s.app.batch_mode) s.ui.notice("ERROR. Cannot Make Folder " + f);
    return;
  }
  for (const std::string& file : files) copyfile(s, file, f + "\\" + model::Aname_A(file));
}

// Needs the batch file path set beforehand. One copy line is not enough to switch the copy mode
// on.
bool copy_check(Session& s) {
  int n = 0;
  for (const std::string& l : read_lines(s, s.solver.batch_file_path)) {
    const std::string head = model::lower_copy(std::string_view(l).substr(0, 5));
    if (head.starts_with("copy") || head == "cp -f") ++n;
  }
  return n >= 2;
}

void StepCopies::before_launch(Session& s, int slot) {
  k = slot;
  h = copy_check(s);
  all_delete(s, k, 0, 0);
}

void StepCopies::after_launch(Session& s) {
  j = 1;
  p = false;
  // Without copying, old steps must go now, or pass would take a leftover step 2 for a new one. In
  // copy mode they stay until the new run's first pair appears.
  if (!h) all_delete(s, k, 1, 99);
}

void StepCopies::pass(Session& s) {
  auto& slot = s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)];
  if (h && !p) {
    if (file_exists(s, ktema_name(s, j, k)) && file_exists(s, ktema_name(s, -j, k))) {
      p = true;
      if (j == 1) {
        all_delete(s, k, 1, 99);
        app::WaitTime_2(s, 0.2);
      }
      // Only the temperature file is copied here; its companion follows when a later step turns
      // up.
      if (copy_Two_File(s, k, j) == 1) Read_KtempR(s, k, j);
    }
    return;
  }
  // Looks up to 20 steps ahead, so gaps in the numbering do not stall it. With j = 3 and step 5 as
  // the next file, companion 3 is copied and j becomes 5.
  const int from = j + 1, to = j + 20;
  for (int i = from; i <= to; ++i) {
    if (s.app.stop_flag) return;
    if (h) {
      if (!file_exists(s, ktema_name(s, i, k)) || copy_Two_File(s, k, -j) != 1) continue;
      if (j == 1)
        for (int step : {10000, -10000})
          if (file_exists(s, ktema_name(s, step, k))) copyfile(s, ktema_name(s, step, k), kdest_name(s, step, k));
      j = i;
      p = false;
      app::WaitTime_2(s, 1);
      return;
    }
    // A newer file means step j is complete, so j is shown, not i. The loop goes on and can pass
    // several steps in one call.
    if (file_exists(s, kdest_name(s, i, k))) {
      slot[2] = kdest_name(s, j, k);
      const std::string n = std::to_string(j);
      s.solver.b_teisi_2 = "** " + n + " ** **   Q-Larin   ** ** " + n + " **";
      Read_KtempR(s, k, j);
      j = i;
    }
  }
}

void StepCopies::after_wait(Session& s) {
  if (s.app.stop_flag) return;
  if (h) {
    // The newest step's companion has had no successor to trigger its copy, so it is fetched here.
    // The negative slot keeps copies already made, and the first step that yields nothing ends the
    // loop.
    for (int step = j; step <= 99; ++step) {
      app::WaitTime_2(s, 1);
      const int n = copy_Two_File(s, -k, step) + copy_Two_File(s, -k, -step);
      s.ui.pump();
      if (n == 0) break;
    }
    const std::string first = ktema_name(s, 10000, k), dest = kdest_name(s, 10000, k);
    if (file_exists(s, first) && !file_exists(s, dest)) copyfile(s, first, dest);
  } else if (file_exists(s, kdest_name(s, j, k))) {
    s.solver.slot_tab.slot_file[static_cast<std::size_t>(k)][2] = kdest_name(s, j, k);
  }
  if (s.solver.history.switched_on && s.solver.history.switched_on(s)) copy_Two_File(s, k, 30000);
}

}  // namespace kv::solver
