// FrontISTR runs: the program check, the control file "hecmw_ctrl.dat" that
// names the mesh, control and result files, and the built-in batch files
// (on "ktemp" copies in the work folder, or beside the deck by run_front.sh).
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The configured FrontISTR (ELF) program exists as a program file.
bool front_exe_check(const Session& s);
bool elf_exe_check(const Session& s);

// Writes "hecmw_ctrl.dat" beside the mesh (11 lines, CR LF) when the
// FrontISTR program exists; otherwise the path-setting message.
void Make_HECMW_CTRL(Session& s, const std::string& mesh);

// Makes sure the control file exists where the run of a slot with code
// looks for it; an existing one is kept. False (with a message) when not.
bool hecmw_ex_check(Session& s, double code, const std::string& input);

// The save step's part: after a FrontISTR deck is saved (code 55..58, or a
// ".msh" output while the FrontISTR name field is blue) the control file is
// written anew, beside the deck for a negative code, else for "Ktemp.msh".
void hecmw_after_save(Session& s, const std::string& saved);

// The built-in FrontISTR batch file of slot k: on copies in the work folder,
// or (negative code) beside the deck as run_front.sh.
void Make_BatchFile_Front_Kestotemp(Session& s, int k);
void Make_BatchFile_Front_Nyuuryoku(Session& s, int k);

}  // namespace kv::solver
