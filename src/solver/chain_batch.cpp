/*
 * Builds the sh batch files for two kinds of solver run: the chain of qhx, qorvalead and QTorsel
 * on one .unv deck, and the ELF run. The chain's builder gathers the files that belong to the
 * slot, counts how many lie beside the deck and in its sub folder, and from the counts either
 * gives up with a notice or settles where the data come from. The lines are collected in a vector
 * and written in one go near the end, so an early return writes no batch file. Results and
 * refusals go back through the slot table, whose checked flag is cleared on a refusal.
 */
#include "solver/chain_batch.h"

#include <filesystem>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/gcc12.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/file_copy.h"
#include "solver/front_files.h"
#include "solver/install_detect.h"
#include "solver/marker.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

// The marker line lists this step's file, so for a run named Ktemp it is Ktemp99.unv.
constexpr int kLastStep = 99;  // the chain's last result file

// How a table entry becomes a file name: a FullPath entry keeps only its own file name, Qtorsel
// has one fixed name, and a Suffix is put straight after the deck's stem, so ".unv" on "C:\w\job"
// gives "C:\w\job.unv".
enum class EntryKind { FullPath, Qtorsel, Suffix };

struct Entry {
  EntryKind kind;
  std::string name;       // the table entry
  std::string file_name;  // with its extension
  std::string data_copy;  // where the saved file lies
};

// A relative name (CP932) as one sh word.
std::string word(std::string_view cp932) { return sh_quote(platform::cp932_to_utf8_lossy(cp932)); }

// The program may be entered without its extension, so the name is tried as it stands and then
// with ".exe".
bool program_or_exe(const Session& s, const std::string& p) {
  return program_file_exists(s, p) || program_file_exists(s, p + ".exe");
}

// An absent file is no error, and a removal that fails goes unreported because the error code is
// dropped.
void remove_file(const Session& s, const std::string& path) {
  if (auto f = existing_file(s, path)) {
    std::error_code ec;
    fs::remove(*f, ec);
  }
}

}  // namespace

void Make_BatchFile_UNV(Session& s, int k) {
  SolverState& sv = s.solver;
  RunFilesState& rf = sv.files;
  const bool save = s.output.save_flag[0];
  // The work folder layout needs both index 0 and the save flag off; every other combination runs
  // in the data's sub folder.
  const bool work_layout = rf.work_qlarin_index == 0 && !save;
  if (!save && rf.work_qlarin_index != 0) rf.work_qlarin_index = 2;

  const std::string& exe = s.solver_pick.e_qlarin;
  // The path must start with a drive ("C:..."); the length test comes first so that exe[1] is not
  // read from a shorter string.
  const bool exe_ok = exe.size() >= 2 && exe[1] == ':' && program_or_exe(s, program_path(exe));
  // The range of k is tested again inside, because a bad slot number also lands here and must not
  // index the rows.
  if (k < 1 || k > 8 || !exe_ok) {
    sv.a_panel_shown = true;
    if (k >= 1 && k <= 8) {
      SlotRow& row = sv.slot_tab.rows[static_cast<std::size_t>(k)];
      row.checked = false;
      row.name.clear();
    }
    return;
  }
  const auto uk = static_cast<std::size_t>(k);
  SlotRow& row = sv.slot_tab.rows[uk];
  const std::string deck = sv.slot_tab.slot_file[uk][1];
  const std::string b = model::Aname(deck);
  // For a deck "C:\w\job.unv", b is "job", d is "C:\w\job" and sub is "C:\w\job\". d is a stem
  // that suffixes are added to, not a folder.
  std::string d = model::Dname_path_ya(deck) + b;
  const std::string sub = d + "\\";
  const std::string q = model::Dname_path_ya(exe);
  const std::string& batch = s.solver.batch_file_path;
  // With copy_lst 1, copyfile may start this file as soon as it exists, so one left by an earlier
  // run has to go before anything else; only the work layout with copy_lst 1 writes it again.
  remove_file(s, mover_batch_name(batch));

  // The slot's own list, or the latest saved one when it holds every entry.
  const auto& table = s.output.slot_out_files;
  // Column 0 holds the latest saved list and columns 1 to 8 the slots; row 0 is not searched.
  auto in_latest = [&](const std::string& n) {
    for (std::size_t r = 1; r <= 30; ++r)
      if (table[r][0] == n) return true;
    return false;
  };
  int last_row = 0;
  bool all_latest = true;
  for (std::size_t r = 1; r <= 30; ++r) {
    const std::string& n = table[r][uk];
    if (n.empty()) continue;
    last_row = static_cast<int>(r);
    if (!in_latest(n)) all_latest = false;
  }
  const std::size_t col = all_latest ? 0 : uk;
  const std::string state = all_latest ? "　Data Files ALL_OK" : "　最新保存ファイルとの比較で、計算対象ファイル群は、構成変化あり";

  const std::string folder = model::Dname_path_ya(d);
  std::vector<Entry> entries;
  for (int r = 1; r <= last_row; ++r) {
    const std::string& n = table[static_cast<std::size_t>(r)][col];
    const std::string lower = model::lower_copy(n);
    // Skipped entries are neither counted nor copied, so they do not help to reach the ten files
    // asked for below.
    if (n.empty() || lower == "_pam.txt" || lower.starts_with("_para")) continue;  // an empty row names nothing
    // The drive test comes first. Such a file is looked for under its own name beside the deck,
    // not at the path in the entry: "D:\x\a.txt" becomes "C:\w\a.txt".
    if (n.size() >= 3 && n[1] == ':' && n[2] == '\\')
      entries.push_back({EntryKind::FullPath, n, model::Aname_A(n), folder + model::Aname_A(n)});
    else if (lower == "qtorsel.data")
      entries.push_back({EntryKind::Qtorsel, n, "qtorsel.data", folder + "qtorsel.data"});
    else
      entries.push_back({EntryKind::Suffix, n, n, d + n});
  }

  // i counts the entries found beside the deck and j those in the sub folder; only names absent
  // beside the deck are gathered in missing.
  int i = 0, j = 0;
  std::string missing, status;
  for (const Entry& e : entries) {
    KV_GCC12_FALSE_RESTRICT(if (file_exists(s, e.data_copy)) ++i;
    else missing += " " + model::Aname_A(e.data_copy);)
  }
  if (folder_exists(s, sub)) {
    for (const Entry& e : entries)
      if (file_exists(s, sub + model::Aname_A(e.data_copy))) ++j;
    // The "REM  " head is five characters long: field_text cuts it off for the slot's row, and the
    // batch file gets "#" in place of "REM".
    status = "REM  (Number_of_Files_At_Data_Saved_Folder)-(Number_of_Files_At_Sub_Folder)=(" + std::to_string(i) + ")-(" +
             std::to_string(j) + ")";
    // The sub folder wins a tie: 12 against 12 takes it, 11 against 12 or 9 against 3 does not.
    // Changing d moves the source of the Suffix copies below.
    if (j >= 10 && j >= i) {
      d = sub + b;
      status += " Use Sub_Folder_Files. ";
    }
  }
  auto field_text = [&]() { return status.size() > 5 ? status.substr(5) : std::string(); };
  // Ten files in one of the two places are enough: 10 and 0 goes on, 9 and 9 stops here with the
  // slot unchecked and no batch file written.
  if (i <= 9 && j <= 9) {
    const std::string notice = "Following Data not Exists.　" + missing;
    s.status.error_box_text = notice;
    s.status.error_box_shown = s.status.error_box_yellow = true;
    row.checked = false;
    row.name = notice + field_text();
    return;
  }
  status += state;
  bool exes = true;
  std::string absent;
  // The library must exist under its exact name, while the programs may also be found with a
  // further ".exe". Missing ones are only noted: the batch file is still written and the slot is
  // unchecked at the end.
  for (const char* name : {"qorvalead.exe", "QTorsel.exe", "libiomp5md.dll", "qhx.exe"}) {
    const std::string p = q + name;
    const bool there = ends_ci(p, ".dll") ? file_exists(s, p) : program_or_exe(s, program_path(p));
    if (!there) exes = false, absent += " " + p;
  }
  status += exes ? "  (Qhx.exe Qorvalead.exe QTorsel.exe)  ExeCutable_Files ALL_OK." : absent;
  if (!exes && !s.app.batch_mode) s.ui.notice("Executable Files not Exist. " + status);

  const std::string w = s.app.work_folder + "Ktemp";
  const std::string stem = work_layout ? w : sub + b;
  std::string friction = q + "qhxin.txt";
  // The run takes its own friction file when the extra entry ends in "_qhxin.txt" (ten
  // characters), and otherwise the common qhxin.txt beside the program. An entry shorter than ten
  // is compared whole and cannot match.
  const std::string& extra = s.output.slot_out_extra[1][col];
  if (!model::equal_ignoring_case(extra, friction) && model::lower_copy(std::string_view(extra).substr(extra.size() >= 10 ? extra.size() - 10 : 0)) == "_qhxin.txt")
    friction = stem + "_qhxin.txt";
  if (!file_exists(s, friction)) s.ui.notice(friction + " does not exist");

  // The status line is a comment in the batch file.
  KV_GCC12_FALSE_RESTRICT(const std::string status_line = "#" + (status.starts_with("REM") ? status.substr(3) : " " + status);)
  const std::string run = work_layout ? "Ktemp" : b;
  // The redirection itself creates the marker file, whose appearance counts as the end of the run,
  // so this line has to stay behind the solver lines.
  const std::string marker = "dir " + word(run + std::to_string(kLastStep) + ".unv") + " > " + sh_quote(native_text(s, marker_path(s)));
  // Both layouts share these lines. The names are relative, so the cd line must come before them,
  // and the order matters because qhx and qorvalead are given the same .unv one after the other.
  std::vector<std::string> solver_lines = {
      sh_path(s, program_path(q + "qhx.exe")) + " " + word(run + ".unv") + " < " + sh_path(s, friction),
      "sleep 1",
      sh_path(s, program_path(q + "qorvalead.exe")) + " master " + word(run + ".unv") + " > " + word(run + ".tvdbc"),
      "sleep 1",
      "export PROG_NAME=" + word("QTorsel.exe " + run),
      "sleep 1",
      sh_path(s, program_path(q + "QTorsel.exe")) + " " + word(run),
  };
  // With the save flag on, the lines go to the temporary name and the file at the batch path is
  // left as it is.
  const std::string out_batch = save ? temp_batch_name(batch) : batch;
  std::vector<std::string> out;
  if (!work_layout) {
    out.push_back(status_line);
    out.push_back(sh_drive_line(s));
    out.push_back(sh_cd_line(s, without_trailing_separator(sub)));
    // Only the stem is quoted; the star stays outside the quotes so that the shell still expands
    // it.
    out.push_back("rm -f " + word(b) + "_therm_*.unv");
    // A digit must follow the stem, so job1.unv to job99.unv go while the deck job.unv stays.
    for (int n = 1; n <= 9; ++n) out.push_back("rm -f " + word(b) + std::to_string(n) + "*.unv");
    out.push_back("sleep 1");
    out.insert(out.end(), solver_lines.begin(), solver_lines.end());
    out.push_back("sleep 1");
    out.push_back("rm -f " + word(b + ".LST"));
    out.push_back(rf.copy_lst == 1 ? "sleep 1" : "cp -f " + sh_path(s, out_batch) + " " + sh_folder(s, sub));
    out.push_back(marker);
  } else {
    const std::string& work = s.app.work_folder;
    const bool own = model::equal_ignoring_case(d, w);  // the data are the work copies themselves
    out.push_back(sh_drive_line(s));
    out.push_back(sh_cd_line(s, without_trailing_separator(work)));
    out.push_back("rm -f " + sh_folder(s, s.app.temp_root) + "ktdir.*");
    if (!own) {  // never the deck itself
      out.push_back("rm -f " + sh_folder(s, work) + "Ktemp.*");
      out.push_back("rm -f " + sh_folder(s, work) + "Ktemp*.unv");
    }
    out.push_back("rm -f " + sh_folder(s, work) + "Ktemp*.csv");
    out.push_back(status_line);
    if (!own) {
      // Old copies are deleted entry by entry before the copying, so a file that the data no
      // longer have cannot be picked up from an earlier run. The ".unv" entry also clears numbered
      // results such as Ktemp12.unv.
      for (const Entry& e : entries) {
        if (e.kind == EntryKind::FullPath) out.push_back("# " + platform::cp932_to_utf8_lossy(e.file_name));
        else if (e.kind == EntryKind::Qtorsel) out.push_back("rm -f " + sh_path(s, work + "QTORSEL.DATA"));
        else if (model::lower_copy(e.name) == ".unv") out.push_back("rm -f " + sh_folder(s, work) + "Ktemp*.unv");
        else out.push_back("rm -f " + sh_path(s, w + e.name));
      }
      out.push_back("sleep 1");
      for (const Entry& e : entries) {
        if (e.kind == EntryKind::FullPath || e.kind == EntryKind::Qtorsel) {
          // Each file under its own name in the work folder.
          if (file_exists(s, sub + e.file_name)) out.push_back(sh_copy_line(s, sub + e.file_name, work + e.file_name));
        } else if (model::lower_copy(e.name) == "_temp.jpg") {
          // The first of the two that exists becomes Ktemp.jpg: job_temp.jpg is preferred to
          // job.jpg.
          for (const std::string& from : {d + "_temp.jpg", d + ".jpg"})
            if (file_exists(s, from)) {
              out.push_back(sh_copy_line(s, from, w + ".jpg"));
              break;
            }
        } else if (file_exists(s, d + e.name)) {
          out.push_back(sh_copy_line(s, d + e.name, w + e.name));
        }
      }
    }
    out.push_back("sleep 2");
    out.push_back("#  After the calculation 　 1-" + std::to_string(kLastStep) + ".unv　therm_01.unv-therm_" +
                  std::to_string(kLastStep) + ".unv  Transport to " + platform::cp932_to_utf8_lossy(d) + "**.unv");
    out.push_back("sleep 1");
    out.insert(out.end(), solver_lines.begin(), solver_lines.end());
    out.insert(out.end(), {"sleep 1", "sleep 1", "sleep 1"});
    // With copy_lst 1 the listing is copied before the marker appears, so whoever waits for the
    // marker finds the copy already attempted. The same line goes into the mover batch file, which
    // copyfile can start later.
    const std::string listing = sh_copy_line(s, w + ".lst", d + ".lst");
    out.push_back(rf.copy_lst == 1 ? listing : marker);
    out.push_back("sleep 1");
    out.push_back(rf.copy_lst == 1 ? marker
                                   : "#  最後の処理は、終了検知のため必須です。 （" + native_text(s, marker_path(s)) +
                                         " 生成で、計算完了とみなす）");
    if (rf.copy_lst == 1)
      write_batch_lines(s, mover_batch_name(batch),
                        {sh_drive_line(s), sh_cd_line(s, without_trailing_separator(work)), listing});
  }
  write_batch_lines(s, out_batch, out);

  const std::string& own_last = last_row > 0 ? table[static_cast<std::size_t>(last_row)][uk] : std::string();
  // A slot whose last entry is not in the latest list is unchecked and shows the batch file's
  // name; this case comes before that of missing programs.
  if (!in_latest(own_last)) {
    row.checked = false;
    row.name = out_batch + field_text();
  } else if (!exes) {
    row.checked = false;
    row.name = status;
  }
}

void Make_BatchFile_Elf(Session& s, int k) {
  installed(s);
  if (k < 1 || k > 8) return;
  const auto uk = static_cast<std::size_t>(k);
  SlotTable& st = s.solver.slot_tab;
  const std::string f = st.slot_file[uk][1];
  // Paths of three characters or fewer are refused, since size() - 4 would wrap round. The four
  // characters cut off are the extension with its dot: "C:\w\m.mai" gives "C:\w\m".
  if (f.size() <= 3) return;
  const std::string p = f.substr(0, f.size() - 4);
  const std::string& g = s.app.work_folder;
  // The run works on ktemp names inside the work folder and copies .mag and .mao back beside the
  // deck; the marker line comes last so that it follows both copies.
  const std::vector<std::string> out = {
      sh_drive_line(s),
      sh_cd_line(s, without_trailing_separator(g)),
      "rm -f " + sh_folder(s, g) + "ktemp.*",
      sh_copy_line(s, p + ".meg", g + "ktemp.meg"),
      sh_copy_line(s, p + ".mai", g + "ktemp.mai"),
      sh_path(s, program_path(s.solver.panel.e_elf)) + " ktemp.mai",
      "cp -f ktemp.mag " + sh_path(s, p + ".mag"),
      "cp -f ktemp.mao " + sh_path(s, p + ".mao"),
      sh_marker_line(s, p + ".mag"),
  };
  // The run starts the file written here.
  s.solver.batch_file_path = g + "kesto_bat.sh";
  write_batch_lines(s, s.solver.batch_file_path, out);
  // The slot's result entry is set now, before the run has produced the file.
  st.slot_file[uk][2] = p + ".mag";
}

}  // namespace kv::solver
