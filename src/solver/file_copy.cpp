/*
 * Copies one file for a solver run in a way chosen by its name. copyfile first settles both paths
 * and refuses a copy onto itself; a listing is then either left to the mover batch file or
 * streamed line by line, a picture is written and shown, and the rest is read whole and written in
 * one step. Copies to a run history also record the run's end time and duration in the solver
 * state, as a side effect of making their head.
 */
#include "solver/file_copy.h"

#include <filesystem>
#include <system_error>

#include "common/waits.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "session/session.h"
#include "solver/sh_lines.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

constexpr int kReadStep = 50'000, kWriteStep = 10'000, kBarMax = 500'000;

// The head of a run history copy: the elapsed time of the run, then a blank line.
std::string history_head(Session& s, const std::string& to) {
  // Compares the last ten characters, the length of "rireki.txt"; any other destination gets an
  // empty head and leaves the run times untouched.
  if (model::lower_copy(std::string_view(to).substr(to.size() >= 10 ? to.size() - 10 : 0)) != "rireki.txt") return "";
  RunFilesState& f = s.solver.files;
  f.run_ticks3 = platform::clock_ms();
  f.run_stats0 = model::Time_Time_sum(f.run_ticks3, s.solver.run_ticks2);
  return app::Time_Time_S100(s, -f.run_stats0) + "\r\n \r\n";
}

// Names ending in qhx.lst or therm.lst are left out and take the plain byte copy: job.lst is
// streamed, job_therm.lst is not.
bool is_listing(const std::string& from) {
  return ends_ci(from, ".lst") && !ends_ci(from, "qhx.lst") && !ends_ci(from, "therm.lst");
}

// The listing streamed line by line into a temporary file that replaces the
// destination only when whole; a stop keeps the old destination.
int copy_listing(Session& s, const fs::path& from, const fs::path& to, const std::string& head) {
  platform::LineReader in;
  if (!in.open(from)) return 0;
  platform::AtomicFile out(to);
  if (!out.open()) {
    s.ui.notice("ERROR Cannot write " + to.string() + " " + out.error());
    return 0;
  }
  s.status.progress_shown = true;
  s.ui.progress(0, kBarMax, "");
  s.ui.pump();
  out.write(head);
  std::string line;
  long read = 0, written = 0;
  bool stopped = false;
  while (in.next(line)) {
    if (++read % kReadStep == 1) {
      s.ui.progress(static_cast<int>((read - 1) % kBarMax + 1), kBarMax, "");  // the bar wraps
      s.ui.pump();
      if (s.app.stop_flag) {
        stopped = true;
        break;
      }
    }
    if (++written % kWriteStep == 1 && written > 1) {
      s.ui.pump();
      if (s.app.stop_flag) {
        stopped = true;
        break;
      }
    }
    line += "\r\n";
    // A failed write leaves stopped false, so the outcome is decided by commit() below and not by
    // the abandon branch.
    if (!out.write(line)) break;
  }
  if (stopped) {
    out.abandon();
    return 0;
  }
  if (!out.commit()) {
    s.ui.notice("ERROR Cannot write " + to.string() + " " + out.error());
    return 0;
  }
  return 1;
}

}  // namespace

std::string mover_batch_name(const std::string& batch_file) {
  const std::string t = temp_batch_name(batch_file);  // stem + "_temp.sh"
  // Eight is the length of "_temp.sh". "kesto_bat_temp.sh" gives "kesto_bat", which loses its last
  // letter before "B.sh" is added; an empty stem gives just "B.sh".
  const std::string stem = t.substr(0, t.size() - 8);
  return (stem.empty() ? stem : stem.substr(0, stem.size() - 1)) + "B.sh";
}

int copyfile(Session& s, const std::string& from, const std::string& to) {
  const auto src = existing_file(s, from);
  const auto dst = native_path(s, to);
  if (!src || !dst) return 0;
  std::error_code ec;
  // equivalent() reports an error when a file is missing, so the destination's existence is tested
  // first.
  if (fs::exists(*dst, ec) && fs::equivalent(*src, *dst, ec)) return 0;  // the same file
  if (is_listing(from)) {
    const std::string mover = mover_batch_name(s.solver.batch_file_path);
    // The mover batch file carries its own fixed paths, so from and to are not passed on. It runs
    // detached, and the return of 1 does not mean that the copy has finished.
    if (!s.status.stop_button_shown && file_exists(s, mover) && s.solver.files.copy_lst == 1) {
      if (!s.app.batch_mode)
        s.ui.notice(
            platform::in_language(s.app.eng_mode, "実行中の計算は、確実に停止願います。停止後でないと、lst 移動コピーできません。"));
      std::string why;
      if (auto m = native_path(s, mover); !m || !platform::start_detached("/bin/sh", {m->string()}, &why))
        s.ui.notice("ERROR Cannot start the batch file " + mover + " " + why);
      return 1;
    }
    // The head is made before the wait, so the wait does not count in the elapsed time.
    const std::string head = history_head(s, to);
    app::WaitTime_2(s, -0.1);
    return copy_listing(s, *src, *dst, head);
  }
  std::string bytes, why;
  if (!platform::read_file_bytes(*src, bytes, &why)) {
    s.ui.notice("ERROR Cannot read " + from + " " + why);
    return 0;
  }
  s.ui.pump();
  // Pictures leave before the head is made, so no text can get in front of the JPEG bytes.
  if (ends_ci(from, ".jpg") && ends_ci(to, ".jpg")) {
    if (!platform::write_file_atomic(*dst, bytes, &why)) {
      s.ui.notice("ERROR Cannot write " + to + " " + why);
      return 0;
    }
    if (const auto& load = s.part<PictureObject>().load) load(s, to);
    s.ui.pump();
    return 1;
  }
  const std::string head = history_head(s, to);
  app::WaitTime_2(s, -0.1);
  if (!platform::write_file_atomic(*dst, head + bytes, &why)) {
    s.ui.notice("ERROR Cannot write " + to + " " + why);
    return 0;
  }
  return 1;
}

}  // namespace kv::solver
