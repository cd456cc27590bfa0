// The command line: kestrovan SCRIPT [OUTPUT] [stop|pause].
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "session/session.h"

namespace kv::app {

struct BatchArgs {
  std::string script;       // CP932 script path, absolute, ".kva" added when it has no extension
  int slot = 0;             // start-up slot 1..30 when argument 1 is a number
  std::string output;       // CP932 output path; empty: nothing is saved
  bool output_given = false;   // a second argument was given (used or not)
  bool keep_on_error = false;  // "stop" or "pause": a script error does not close at once
};

enum ExitCode { kExitOk = 0, kExitScriptError = 1, kExitUsage = 2 };

// Parses the arguments (UTF-8, as the terminal gives them; argv[0] left out).
// Relative paths are taken from cwd; an output shorter than 4 bytes is not
// used; arguments after the fourth are ignored. False with a message in
// *error when argument 1 names no script or slot, or a path has no CP932 form.
bool parse_batch_args(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                      BatchArgs& out, std::string& error);

// The start-up run: without arguments start-up slot 1 runs (provisionally in
// a window-started program) and the program stays; with them the script or
// slot runs to its end, output 1 is saved into argument 2 with the command
// log LIST.txt in the work folder, and the program is to close. Lines saying
// why nothing ran or nothing was saved go to err. Returns the exit status.
int kidou_jikkou(Session& s, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                 std::ostream& err);

// Runs the batch mode: messages in UTF-8 on out, errors on err. Returns the exit status.
int run_batch(Session& s, const std::vector<std::string>& args, const std::filesystem::path& cwd,
              std::ostream& out, std::ostream& err);

// The program started with arguments: the start-up without windows (work
// folders, init file, the checked capacity preset), then run_batch.
int run_command_line(Session& s, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     std::ostream& out, std::ostream& err);

const char* batch_usage();

}  // namespace kv::app
