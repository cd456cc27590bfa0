// NEi Nastran: the install folder named on the set-up panel, the version tag
// of its folder name, the VSS and VSN copies of its "nastran.ini" kept in
// the settings folder under the temporary root, the command line of a run
// and the first- and second-stage batch files.
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The install folder with its separator, or empty; sets the program choice
// (0 nastran, 1 nastrancmd) and whether it is offered.
std::string define_nas_direc(Session& s);

// The version tag ("v102.ini", "y2019.ini") of an install folder given with
// its separator; empty when its name carries none.
std::string define_V(const std::string& folda);

// Full names of the configuration copies for the install folder of mfile
// (a path inside it, or the folder with its separator); empty without a tag.
std::string Define_VSN_Name(Session& s, const std::string& mfile);
std::string Define_VSS_Name(Session& s, const std::string& mfile);

// Looks after the copies before a run: the VSS copy's name, one of the
// notes "NastranCMD  VSS 設定なし" / "Nastran VSS 設定なし", or empty.
std::string auto_vss_hozon(Session& s);

// Writes the missing copies of pfolda's "nastran.ini"; the VSS copy's name,
// empty when nothing could be named.
std::string vssn_hozon(Session& s, const std::string& pfolda);

// The command line of a run on ktemp.nas in the work folder (ki 11 the VSN
// copy, 12 the VSS copy); "*" + line when one was found, else empty.
std::string define_buf6ft(Session& s, int ki);

// The batch files of a NASTRAN slot (codes 11, 12) and of its stress stage.
void Make_BatchFile_NEi(Session& s, int k);
void Make_BatchFile2_Nei(Session& s, int k);

}  // namespace kv::solver
