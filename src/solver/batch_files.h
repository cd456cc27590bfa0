// The batch file of a run slot: made from its batch-making file or by the
// built-in writer of its solver (CalculiX, ABAQUS, Marc). Batch files are
// POSIX sh scripts: each line of the run becomes one sh line with native,
// single-quoted paths.
#pragma once

#include <string>

#include "solver/sh_lines.h"
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::solver {

// Writes lines (UTF-8) as the sh script at batch_path: UTF-8, LF, mode 0700,
// whole or not at all. False after a notice when it cannot be written.
bool write_batch_lines(Session& s, const std::string& batch_path, const std::vector<std::string>& lines);

// Makes the batch file of run slot k (1..8); the batch file path names it.
void Make_BatchFile(Session& s, int k);

// The lines before a CalculiX run of program p for a slot of code: HOME,
// the ge-oss build's exponent digits, the threads, PASTIX's settings, the
// PARDISO build's process counts; and that build's environment and result
// conversion lines (empty for other programs).
struct CalculixLines {
  std::vector<std::string> head;
  std::string env, conv;
  bool ge_oss = false, pardiso = false;
};
CalculixLines calculix_lines(const Session& s, const std::string& program, double code, const std::string& frd);

void Make_BatchFile_CalculiX(Session& s, int k);
void Make_BatchFile_ABAQ(Session& s, int k);
void Make_BatchFile_Marc(Session& s, int k);

}  // namespace kv::solver
