// The OpenFOAM installations the panel runs through: blueCFD-Core (named by
// year) and the ESI edition (named "v" and four digits), and on this
// system an OpenFOAM installed where its packages put it, in the ESI box. A configured folder
// is confirmed, or the usual places under the drive root are searched; the
// set-up scripts of an installation are sh files (setvars.sh,
// setvars_OF8.sh; OpenFOAM-MS-DOSPrompt.sh, setEnvVariables-v<N>.sh).
#pragma once

#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// The installation tests: three of the four marker folders, and for use the
// set-up scripts (ESI: of version v).
bool blue_installation(const Session& s, const std::string& folder);
bool blue_usable(const Session& s, const std::string& folder);
bool esi_installation(const Session& s, const std::string& folder);
bool esi_usable(const Session& s, const std::string& folder, const std::string& v);

// Confirms the configured blueCFD folder or searches for one.
void blue_set(Session& s);
void blue_set_m(Session& s);
// ESI_set's answer for an OpenFOAM installed on this system, which every
// version test of the ESI edition takes: any version is run.
inline constexpr int kFoamHere = 9000;

// The ESI box confirmed as an OpenFOAM installed on this system: its folder,
// its etc/bashrc, or a folder holding the OpenFOAM commands.
bool here_set(Session& s);
// The search for one (openfoam_here.h); found, the ESI box and the chooser's
// item 1 name its folder.
bool here_search(Session& s);

// The ESI version when the configured folder is confirmed directly, else 0
// (the search has run); then the installation chooser follows the marks.
int ESI_set(Session& s);
void ESI_set_m(Session& s, int floor);
// The blueCFD year in the folder's name: positive with a set-up script
// there, negative without, 0 without a year 2016..2023.
int e_Blue(const Session& s);

// The start-up detection of the main edition: blueCFD, then ESI.
void foam_detect(Session& s);

// The checks before a panel action: true when the folder box is acceptable,
// also when it became so by the automatic search they run on a failure.
bool blue_check(Session& s);
bool ESI_check(Session& s);
// The search combos: item 1 runs the search.
void C_BlueClick(Session& s);
void C_ESIClick(Session& s);
// The chooser's colour after a change of its selection.
void vtk_E1Change(Session& s);

// The text of the chooser's selected item.
std::string chooser_text(const Session& s);

// The installation of a panel run: ESI when the chooser's text names it, or
// else when the ESI folder is confirmed (version 1800 on) and chosen.
bool esi_for_run(Session& s);

}  // namespace kv::solver
