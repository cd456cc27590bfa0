#include "solver/marker.h"

#include <filesystem>
#include <system_error>

#include "common/waits.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "solver/solver_files.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> temp_folder(const Session& s) {
  auto native = platform::to_native_path(s.app.temp_root, s.app.drive_root);
  if (!native || native->empty()) return std::nullopt;
  return platform::resolve_case_insensitive(*native, s.app.folder_listings);
}

// Each entry of the temporary root whose name is name in some case spelling.
template <class Each>
void each_spelling(const Session& s, std::string_view name, Each each) {
  auto folder = temp_folder(s);
  std::error_code ec;
  if (!folder) return;
  for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec))
    if (model::equal_ignoring_case(it->path().filename().native(), name)) each(it->path());
}

void remove_spellings(const Session& s, std::string_view name) {
  each_spelling(s, name, [](const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
  });
}

}  // namespace

std::string marker_path(const Session& s) {
  auto folder = temp_folder(s);
  if (!folder) return s.app.temp_root + "ktdir.out";
  return platform::from_native_path(*folder / "ktdir.out").value_or(s.app.temp_root + "ktdir.out");
}

bool marker_exists(const Session& s) {
  bool found = false;
  each_spelling(s, "ktdir.out", [&](const fs::path&) { found = true; });
  return found;
}

void Delete_KTDir(Session& s) {
  remove_spellings(s, "ktdir.out");
  if (s.solver_pick.radio == SolverRadio::Qlarin) {
    remove_spellings(s, "ktemp1.unv");
    remove_spellings(s, "ktemp_therm_01.unv");
  }
  app::WaitTime_2(s, 0.2);
}

namespace {

// The sh word that starts at line[i] (CP932), its quoting taken off: '...'
// as it stands, "..." and bare text with their backslash escapes ("'\''"
// puts an apostrophe into a single-quoted path).
std::string sh_word(std::string_view line, std::size_t i) {
  std::string w;
  char quote = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    const auto b = static_cast<unsigned char>(c);
    // A double-byte character is taken whole: its second byte may be a backslash.
    if (((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < line.size()) {
      w += c;
      w += line[++i];
    } else if (quote == '\'') {
      if (c == '\'') quote = 0;
      else w += c;
    } else if (quote == '"') {
      if (c == '"') quote = 0;
      else if (c == '\\' && i + 1 < line.size() && std::string_view("\"\\$`").find(line[i + 1]) != std::string_view::npos) w += line[++i];
      else w += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\' && i + 1 < line.size()) {
      w += line[++i];
    } else if (c == ' ' || c == '\t' || c == ';' || c == '&' || c == '|' || c == '<' || c == '>' || c == '\r') {
      break;
    } else {
      w += c;
    }
  }
  return w;
}

}  // namespace

bool KTDir_check(const Session& s, std::string_view buf) {
  if (buf.size() <= 27) return false;
  const std::string line = model::lower_copy(buf);
  const std::string marker = model::lower_copy(marker_path(s));
  bool redirect = false;
  for (const std::string& form : {"> " + marker, "> \"" + marker + "\""})
    if (line.find(form) != std::string::npos) redirect = true;
  // The batch writers quote the marker path for sh, so a folder with a blank
  // or an apostrophe is compared as sh reads it.
  for (std::size_t at = line.find("> "); !redirect && at != std::string::npos; at = line.find("> ", at + 1))
    redirect = sh_word(line, at + 2) == marker;
  return redirect && line.find("dir ") != std::string::npos;
}

std::string KTDir_check_B(Session& s, const std::string& batch) {
  const bool en = s.app.eng_mode;
  std::string message = platform::worded(en, "バッチファイル %1 が存在しません", {batch});
  if (file_exists(s, batch)) {
    message = platform::worded(en, "バッチファイル %1 が不適切です。 dir Result_file > %2 が処理の最後に必用", {batch, marker_path(s)});
    const std::vector<std::string> lines = read_lines(s, batch);
    // Line 1 is never the marker line; the batch file is UTF-8.
    for (std::size_t n = 1; n < lines.size(); ++n)
      if (KTDir_check(s, platform::utf8_to_cp932_lossy(lines[n]))) message.clear();
  }
  app::WaitTime_2(s, 0.2);
  return message;
}

void kt_dir_write(Session& s) {
  if (marker_exists(s)) return;  // the solver finished first
  auto folder = temp_folder(s);
  if (!folder || !platform::write_file_atomic(*folder / "ktdir.out", "Calculation has stopped!.\n", nullptr, true)) return;
  s.solver.b_teisi = "stop";
}

void Teisi_Push(Session& s, bool push) {
  SolverState& sv = s.solver;
  // The solver goes first: the waits below let the run go on for a second,
  // and a loaded machine stretches that.
  if (push && sv.running_group > 0) {
    platform::end_process_group(sv.running_group);
    sv.running_group = 0;
  }
  if (sv.slot_tab.panel_shown && sv.b_teisi_2_shown && sv.stop_marker_armed) {
    kt_dir_write(s);
    app::WaitTime_2(s, 0.2);
  }
  sv.stop_marker_armed = false;
  if (!push) {
    sv.teisi_pressed = false;
    return;
  }
  sv.teisi_pressed = true;
  s.app.stop_flag = true;
  // The slots take clicks again at once.
  app::ask_main_window(s, &app::WindowAsks::enable_slot_buttons);
  app::WaitTime_2(s, 0.8);
  sv.teisi_pressed = false;
}

}  // namespace kv::solver
