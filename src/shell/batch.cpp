#include "shell/batch.h"

#include "common/run_inputs.h"
#include "common/set_array.h"
#include "main_window/main_form.h"
#include "main_window/main_layout.h"
#include "shell/settings_copies.h"
#include "shell/shutdown.h"
#include "shell/startup.h"
#include "shell/startup_scripts.h"

#include <optional>
#include <ostream>
#include <utility>

#include "main_window/main_window_state.h"
#include "main_window/window_calls.h"
#include "model/model_store.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "output/save.h"
#include "params/build.h"
#include "platform/codepage.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/script_paths.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "shell/shell_state.h"
#include "solver/slot_register.h"
#include "script/solver_pick.h"

namespace kv::app {
namespace fs = std::filesystem;
using platform::cp932_to_utf8_lossy;

const char* batch_usage() {
  return "usage: kestrovan SCRIPT[.kva]|SLOT [OUTPUT] [stop|pause] [stop|pause]\n"
         "       kestrovan            (opens the main window)\n";
}

namespace {

std::string unquote(std::string a) {
  if (a.size() >= 2 && a.front() == '"' && a.back() == '"') a = a.substr(1, a.size() - 2);
  return a;
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool ieq(const std::string& a, const char* b) {
  std::string l;
  for (unsigned char c : a) l += static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c);
  return l == b;
}

// A path argument as CP932, absolute (relative ones are taken from cwd).
bool path_arg(const std::string& utf8, const fs::path& cwd, std::string& out, std::string& error) {
  std::optional<std::string> cp932 = platform::from_native_path(utf8);
  if (!cp932) {
    error = "cannot use the path " + utf8 + ": its name has no CP932 form";
    return false;
  }
  out = std::move(*cp932);
  if (!platform::is_absolute_path(out)) {
    // A substitute for a name CP932 cannot hold could name another folder.
    if (!cwd.is_absolute()) {
      error = "the current folder is not known; give the full path of " + utf8;
      return false;
    }
    std::optional<std::string> base = platform::from_native_path(cwd);
    if (!base) {
      error = "cannot use the current folder " + cwd.string() + " for " + utf8 + ": its name has no CP932 form";
      return false;
    }
    if (base->back() != '/') *base += '/';
    out = *base + out;
  }
  return true;
}

}  // namespace

bool parse_batch_args(const std::vector<std::string>& args, const fs::path& cwd, BatchArgs& out,
                      std::string& error) {
  out = BatchArgs{};
  if (args.empty()) {
    error = "no script or start-up slot given";
    return false;
  }
  std::string a1 = unquote(args[0]);
  if (a1.empty()) {
    error = "the script argument is empty";
    return false;
  }
  if (all_digits(a1)) {
    int n = a1.size() <= 2 ? std::stoi(a1) : 0;
    if (n < 1 || n > 30) {
      error = "there is no start-up slot " + a1 + " (1 to 30)";
      return false;
    }
    out.slot = n;
  } else {
    if (!path_arg(a1, cwd, out.script, error)) return false;
    // A name whose fourth byte from the end is not "." has no extension.
    std::size_t n = out.script.size();
    if (n < 4 || out.script[n - 4] != '.') out.script += ".kva";
    out.slot = 1;
  }
  if (args.size() >= 2) {
    out.output_given = true;
    std::string a2 = unquote(args[1]);
    if (!a2.empty() && !path_arg(a2, cwd, out.output, error)) return false;
    if (out.output.size() < 4) out.output.clear();
  }
  for (std::size_t i = 2; i < args.size() && i < 4; ++i)
    if (ieq(args[i], "stop") || ieq(args[i], "pause")) out.keep_on_error = true;
  return true;
}

namespace {

// Line 1 of the command log at the end of a run: the script, the output and
// the output count in front of the first message.
void rewrite_log_head(Session& s) {
  auto& list = s.script.process_list;
  std::string head = "Script=" + s.script.script_slot[1] + "   Output_Data=" + s.output.out_name[1] + "      " +
                     (s.app.eng_mode ? "Num. of Total Output=" : "出力記述回数=") +
                     std::to_string(s.output.out_text_count) + "  ";
  if (list.empty())
    list.push_back(head);
  else
    list[0] = head + list[0];
}

bool script_exists(Session& s, const std::string& path) { return path.size() > 2 && script::is_script_file(s, path); }

// Why the script cannot be run: something that is not a file stands at its
// path, or nothing does.
std::string script_missing_why(const Session& s, const std::string& path) {
  const auto native = script::script_native_path(s, path);
  std::error_code ec;
  if (native && !native->empty() && fs::exists(fs::status(*native, ec)))
    return " is not a regular file.";
  return " not exist.";
}

// Whether the output would write over the script (one file by identity).
bool is_the_script(const Session& s, const std::string& script, const std::string& output) {
  const auto in = script::script_native_path(s, script);
  const auto out = platform::to_native_path(output, s.app.drive_root);
  return in && out && platform::same_file(*in, *out);
}

// The file the path names as the file system finds it (case folded), its
// missing tail kept; empty when the path names no place.
fs::path found_path(const Session& s, const std::string& cp932) {
  const auto native = platform::to_native_path(cp932, s.app.drive_root);
  if (!native || native->empty()) return {};
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
  return ec ? fs::path() : p;
}

// The program's own files: the folder of its init file holds nothing else,
// and the work folder holds the message list of this run.
bool is_own_file(const Session& s, const std::string& output) {
  const fs::path out = found_path(s, output);
  if (out.empty()) return false;
  if (!s.app.init_file_path.empty()) {
    const fs::path ini = found_path(s, s.app.init_file_path);
    if (!ini.empty() && out.parent_path() == ini.parent_path()) return true;
  }
  const fs::path list = found_path(s, s.app.command_log_path);
  return !list.empty() && out == list;
}

// The path as the user knows it, with the file-system name when that differs.
std::string shown_path(const Session& s, const std::string& cp932) {
  std::string shown = cp932_to_utf8_lossy(cp932);
  auto native = platform::to_native_path(cp932, s.app.drive_root);
  if (native && native->string() != shown) shown += " (" + native->string() + ")";
  return shown;
}

}  // namespace

int kidou_jikkou(Session& s, const std::vector<std::string>& args, const fs::path& cwd, std::ostream& err) {
  AppState& a = s.app;
  const bool command_line = !args.empty();
  // The program closes at the end whenever it was started with an argument.
  auto finish = [&](int status) {
    if (command_line) {
      a.shell.startup_ok = 0;
      a.close_requested = true;
    } else {
      Form1_resize_je(s);
    }
    return status;
  };
  if (s.status.solver_banner_shown) {
    if (command_line) err << "kestrovan: a solver run is going on; nothing runs\n";
    return finish(command_line ? kExitUsage : kExitOk);
  }
  // The priority-script panel sized and centred on the main window (not shown here).
  centre_priority_panel(s);

  if (!command_line) {
    if (script_exists(s, a.settings.kidou_script[1])) kidou_jikkou_j(s, 1);
    return finish(s.script.err_flag ? kExitScriptError : kExitOk);
  }

  BatchArgs b;
  std::string error;
  if (!parse_batch_args(args, cwd, b, error)) {
    err << "kestrovan: " << error << "\n";
    return finish(kExitUsage);
  }
  a.keep_on_error = b.keep_on_error;
  s.script.process_list.clear();
  s.part<RunInputs>().imported.clear();
  // A path replaces slot 1 for this run only: a command-line run never writes the settings.
  if (!b.script.empty()) a.settings.kidou_script[1] = b.script;
  const std::string script = a.settings.kidou_script[static_cast<std::size_t>(b.slot)];

  auto save_log = [&](bool head) {
    if (a.command_log_path.empty()) return;
    if (head) rewrite_log_head(s);
    std::string why;
    if (!script::save_process_list(s, a.command_log_path, &why))
      err << "kestrovan: cannot write the log " << cp932_to_utf8_lossy(a.command_log_path) << ": " << why << "\n";
  };

  bool ok = false;
  if (!b.output.empty()) {
    if (b.output.size() >= 4 && model::lower_copy(b.output.substr(b.output.size() - 4)) == ".unv") {
      // The sibling solver's deck: its radio button when it is set up; else say so, without waiting.
      if (s.solver_pick.e_qlarin.size() > 10)
        s.solver_pick.qlarin_chosen = true;
      else
        err << platform::cp932_to_terminal(solver::solver_ql_missing_text(s)) << "\n";
    }
    // The work folder holds the user's logs and work files: private to the user.
    std::string why;
    if (!ensure_work_folder(s, a.work_folder, &why)) {
      err << "kestrovan: " << why << "\n";
      return finish(kExitUsage);
    }
    a.command_log_path = a.work_folder + "LIST.txt";
    s.output.out_name[1] = b.output;
    std::string msg, reason;
    if (!output::location_check(s, b.output, &reason))
      msg += " Cannot save output data file (" + b.output + ").  " + reason;
    if (!script_exists(s, script)) msg += " Script File " + script + script_missing_why(s, script);
    else if (is_the_script(s, script, b.output))
      msg += " Cannot save output data file (" + b.output + ").  It is the script of this run: nothing was run.";
    else if (is_own_file(s, b.output))
      msg += " Cannot save output data file (" + b.output + ").  It is a file of this program itself: nothing was run.";
    if (!msg.empty()) {
      script::Write_Message(s, 0, msg);
      save_log(false);
      err << platform::cp932_to_terminal(msg) << "\n";
      return finish(kExitUsage);
    }
    ok = true;
  }

  if (!script_exists(s, script)) {
    err << " Script File " << shown_path(s, script) << script_missing_why(s, script) << "\n";
    return finish(kExitUsage);
  }
  kidou_jikkou_j(s, b.slot);
  int status = kExitOk;
  if (s.script.err_flag || a.stop_flag) {
    status = kExitScriptError;
  } else if (ok) {
    // A script with no output statement leaves OUTPUT unused: a usage fault, not a script error.
    const bool nothing = s.output.out_plan_count == 0;
    switch (output::save_after_batch_run(s)) {
      case output::SaveResult::Saved: break;
      case output::SaveResult::Failed: status = nothing ? kExitUsage : kExitScriptError; break;
      case output::SaveResult::Unwritable: status = kExitUsage; break;
    }
    if (nothing)
      err << "kestrovan: the script has no output statement, so the output " << cp932_to_utf8_lossy(b.output)
          << " is not used; nothing was saved\n";
  } else if (b.output_given) {
    err << "kestrovan: the output " << cp932_to_utf8_lossy(unquote(args[1]))
        << " is not used (a path of at least 4 bytes is needed); nothing was saved\n";
    status = kExitUsage;
  }
  save_log(true);
  return finish(status);
}

int run_batch(Session& s, const std::vector<std::string>& args, const fs::path& cwd, std::ostream& out,
              std::ostream& err) {
  s.app.batch_mode = true;
  if (!s.model.allocated) {
    app::AllocResult r = app::Set_array(s);
    if (r != app::AllocResult::Ok) {
      err << "kestrovan: the model store could not be allocated for the capacities in force\n";
      return kExitUsage;
    }
  }
  // Each message reaches the terminal as it is written, so a long run, or
  // one that is stopped, shows how far it came; the save's messages too.
  auto print = [&out](std::string_view message) { out << platform::cp932_to_terminal(message) << std::endl; };
  auto previous = std::exchange(s.script.on_message, print);
  const int status = kidou_jikkou(s, args, cwd, err);
  s.script.on_message = std::move(previous);
  return status;
}

int run_command_line(Session& s, const std::vector<std::string>& args, const fs::path& cwd, std::ostream& out,
                     std::ostream& err) {
  // Arguments that name nothing to run end the program before the start-up.
  BatchArgs b;
  std::string error;
  if (!parse_batch_args(args, cwd, b, error)) {
    err << "kestrovan: " << error << "\n" << batch_usage();
    return kExitUsage;
  }
  // The start-up of the windows without them: init file, language, the
  // preset the init file checked; the model-size panel is never shown.
  form_create(s, true);
  if (!passes_capacity_gate(s)) return kExitOk;
  start_set_A(s);
  // The settings are read as at any start, and never written by a batch run.
  s.app.batch_mode = true;
  // The whole start-up routine runs (start batch, settings, solver
  // detection, allocation); its last step is this run instead of slot 1.
  int status = kExitUsage;
  bool ran = false;
  auto& seam = s.app.shell.seams.start_script;
  auto previous = std::exchange(seam, [&](Session& t) {
    ran = true;
    status = run_batch(t, args, cwd, out, err);
  });
  const StartupResult r = start_macro_18(s, true);
  seam = std::move(previous);
  if (!ran && r != StartupResult::Done)
    err << "kestrovan: the start-up stopped before the run (" << platform::cp932_to_terminal(s.app.shell.size_status)
        << ")\n";
  FormClose(s);  // the command line's close: only the end batch
  return status;
}

}  // namespace kv::app
