// The batch files of the sibling suite's chain (thermal solver, mesh
// conversion, structural solver on one universal mesh) and of ELF.
#pragma once

namespace kv {
struct Session;
}

namespace kv::solver {

// The chain's batch file of slot k (1..8), in the work folder on "Ktemp"
// copies or in the data's sub folder; the outcome shows in the slot's row.
void Make_BatchFile_UNV(Session& s, int k);

// The ELF batch file of slot k: the run on "ktemp" copies in the work folder.
void Make_BatchFile_Elf(Session& s, int k);

}  // namespace kv::solver
