#include "app/batch.h"

#include "app/settings_copies.h"
#include "app/shutdown.h"
#include "app/startup.h"

#include <optional>
#include <ostream>
#include <utility>

#include "model/model_store.h"
#include "output/save.h"
#include "params/build.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "run/run_start.h"
#include "script/script_state.h"

namespace kv::app {
namespace fs = std::filesystem;
using platform::cp932_to_utf8_lossy;

const char* batch_usage() {
  return "usage: kestrovan SCRIPT[.kva] [OUTPUT] [stop|pause]\n"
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
  if (args.empty() || args.size() > 4) {
    error = "wrong number of arguments";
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
    std::string a2 = unquote(args[1]);
    if (a2.empty()) {
      error = "the output argument is empty";
      return false;
    }
    if (!path_arg(a2, cwd, out.output, error)) return false;
  }
  for (std::size_t i = 2; i < args.size(); ++i) {
    if (ieq(args[i], "stop") || ieq(args[i], "pause")) {
      out.keep_on_error = true;
    } else {
      error = "unknown argument " + args[i] + " (stop or pause expected)";
      return false;
    }
  }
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

// The arguments, or the usage on err.
bool parse_or_usage(const std::vector<std::string>& args, const fs::path& cwd, BatchArgs& a, std::ostream& err) {
  std::string error;
  if (parse_batch_args(args, cwd, a, error)) return true;
  err << "kestrovan: " << error << "\n" << batch_usage();
  return false;
}

}  // namespace

int run_batch(Session& s, const std::vector<std::string>& args, const fs::path& cwd, std::ostream& out,
              std::ostream& err) {
  BatchArgs a;
  if (!parse_or_usage(args, cwd, a, err)) return kExitUsage;
  // A slot number runs the script registered in that start-up slot.
  if (a.script.empty()) a.script = s.app.shell.settings.kidou_script[static_cast<std::size_t>(a.slot)];
  s.app.batch_mode = true;
  s.app.keep_on_error = a.keep_on_error;
  auto native = platform::to_native_path(a.script, s.app.drive_root);
  std::error_code ec;
  if (!native || !fs::is_regular_file(*native, ec)) {
    std::string shown = cp932_to_utf8_lossy(a.script);
    if (native && native->string() != shown) shown += " (" + native->string() + ")";
    err << " Script File " << shown << " not exist.\n";
    return kExitUsage;
  }
  if (!a.output.empty()) {
    // The work folder holds the user's logs and work files: private to the user.
    std::string why;
    if (!ensure_work_folder(s, s.app.work_folder, &why)) {
      err << "kestrovan: " << why << "\n";
      return kExitUsage;
    }
    s.app.command_log_path = s.app.work_folder + "LIST.txt";
    s.output.out_name[1] = a.output;
  }
  if (!s.model.allocated) {
    model::AllocResult r = model::Set_array(s);
    if (r != model::AllocResult::Ok) {
      err << "kestrovan: the model store could not be allocated for the capacities in force\n";
      return kExitUsage;
    }
  }

  s.script.script_slot[1] = a.script;
  s.script.tandoku = true;
  s.script.renzoku = false;
  s.script.tandoku_post = false;
  // Each message reaches the terminal as it is written, so a long run, or
  // one that is stopped, shows how far it came; the save's messages too.
  auto print = [&out](std::string_view message) { out << platform::cp932_to_terminal(message) << std::endl; };
  auto previous = std::exchange(s.script.on_message, print);
  auto save_log = [&](bool head) {
    if (s.app.command_log_path.empty()) return;
    if (head) rewrite_log_head(s);
    std::string why;
    if (!script::save_process_list(s, s.app.command_log_path, &why))
      err << "kestrovan: cannot write the log " << cp932_to_utf8_lossy(s.app.command_log_path) << ": " << why << "\n";
  };

  // The output's location is checked before anything runs.
  if (!a.output.empty()) {
    std::string reason;
    if (!output::location_check(s, a.output, &reason)) {
      script::Write_Message(s, 0, " Cannot save output data file (" + a.output + ").  " + reason);
      save_log(false);
      s.script.on_message = std::move(previous);
      return kExitUsage;
    }
  }

  script::Macro_jikkou_0(s);
  // As a start-up run ends: summary, the line shown, the base values that
  // the save's parameter file carries.
  params::finish_start_run(s);
  int status = kExitOk;
  if (s.script.err_flag || s.app.stop_flag) {
    status = kExitScriptError;
  } else if (!a.output.empty()) {
    switch (output::save_after_batch_run(s)) {
      case output::SaveResult::Saved: break;
      case output::SaveResult::Failed: status = kExitScriptError; break;
      case output::SaveResult::Unwritable: status = kExitUsage; break;
    }
  }
  s.script.on_message = std::move(previous);
  save_log(true);
  return status;
}

int run_command_line(Session& s, const std::vector<std::string>& args, const fs::path& cwd, std::ostream& out,
                     std::ostream& err) {
  BatchArgs a;
  if (!parse_or_usage(args, cwd, a, err)) return kExitUsage;
  // The start-up of the windows without them: init file, language, the
  // preset the init file checked; the model-size panel is never shown.
  form_create(s, true);
  if (!passes_capacity_gate(s)) return kExitOk;
  start_set_A(s);
  // The settings are read as at any start, and never written by a batch run.
  s.app.batch_mode = true;
  Execute_Batch_top(s);
  Readfile_F2(s);
  const int status = run_batch(s, args, cwd, out, err);
  FormClose(s);  // the command line's close: only the end batch
  return status;
}

}  // namespace kv::app
