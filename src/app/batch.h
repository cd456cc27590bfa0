// The command line: kestrovan SCRIPT [OUTPUT] [stop|pause].
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/session.h"

namespace kv::app {

struct BatchArgs {
  std::string script;       // CP932 script path, absolute, ".kva" added when it has no extension
  int slot = 0;             // start-up slot 1..30 when argument 1 is a number
  std::string output;       // CP932 output path; empty: nothing is saved
  bool keep_on_error = false;  // "stop" or "pause": a script error does not close at once
};

enum ExitCode { kExitOk = 0, kExitScriptError = 1, kExitUsage = 2 };

// Parses the arguments (UTF-8, as the terminal gives them; argv[0] left out).
// Relative paths are taken from cwd. False with a message in *error.
bool parse_batch_args(const std::vector<std::string>& args, const std::filesystem::path& cwd,
                      BatchArgs& out, std::string& error);

// Runs the batch mode: messages in UTF-8 on out, errors on err. Returns the exit status.
int run_batch(Session& s, const std::vector<std::string>& args, const std::filesystem::path& cwd,
              std::ostream& out, std::ostream& err);

// The program started with arguments: the start-up without windows (work
// folders, init file, the checked capacity preset), then run_batch.
int run_command_line(Session& s, const std::vector<std::string>& args, const std::filesystem::path& cwd,
                     std::ostream& out, std::ostream& err);

const char* batch_usage();

}  // namespace kv::app
