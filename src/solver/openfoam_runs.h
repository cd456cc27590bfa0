// The run batches of the OpenFOAM panel: the OpenFOAM commands of a mesh,
// solve or VTK run, the blueCFD and ESI forms of kesto_bat.sh in the work
// folder, and running it like a slot run (launch, then the marker wait).
// Commands keep OpenFOAM's spelling; names taken from the case are quoted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/run_slot.h"

namespace kv {
struct Session;
}

namespace kv::solver {

enum class MeshApp { None, Fluent, Unv, Block, BlockM4 };

// The mesh application of a caption, compared without regard to case:
// exact, only the four names count; otherwise a caption containing one does.
MeshApp mesh_app(const std::string& caption, bool exact);

// The commands of a mesh run in the case: the mesh application (a converter
// reads the mesh named after the case; with None, `other` is the command),
// then changeDictionary and setFields when the case has their dictionaries.
std::vector<std::string> mesh_commands(const Session& s, MeshApp app, const std::string& case_folder,
                                       const std::string& case_name, const std::string& other = {});
// A name that may stand as a command: letters, digits, '_', '-' and '.',
// beginning with a letter; no path, blank or shell character.
bool plain_command_name(const std::string& name);
// The solver application as the case's controlDict names it; none when that
// is no plain application name.
std::optional<std::string> solver_command(const Session& s);
// foamToVTK for the last step only or for all steps, by the step choice.
// ESI releases write VTK's XML files unless told to write the legacy ".vtk"
// files this program reads (`legacy`); blueCFD's foamToVTK writes them
// anyway and knows no such option.
std::string vtk_command(const Session& s, bool legacy = false);

bool has_setfields(const Session& s, const std::string& case_folder);

// The lines that put the shell in the case folder.
std::vector<std::string> cd_case_lines(const Session& s, const std::string& case_folder);
// rm -f of the completion marker; cp -f of a file onto it.
std::string marker_removal(const Session& s);
std::string marker_copy(const Session& s, const std::string& from);

// kesto_bat.sh in the work folder.
std::string foam_batch_path(const Session& s);

// The blueCFD environment: its set-up script sourced, its tools on PATH.
std::vector<std::string> blue_environment(const Session& s);

// A run with the OpenFOAM installed on this system: the commands go into
// kesto_foam.sh in the work folder, which bash runs (an OpenFOAM bashrc is
// bash) after sourcing the installation's bashrc, or with the commands'
// folder first on PATH, in the case folder; the run batch returned removes
// the marker (remove_marker), runs it and writes the marker whatever the
// commands did, so a failed command ends the wait; the first failing
// command ends kesto_foam.sh and its status is the run batch's. Empty when
// kesto_foam.sh could not be written.
std::vector<std::string> here_run_lines(Session& s, const std::string& case_folder,
                                        const std::vector<std::string>& commands, bool remove_marker);
// foamToVTK for an installation of unknown edition: the ESI option for
// legacy files first, then without it (the Foundation's foamToVTK writes
// them anyway and refuses the option).
std::string here_vtk_command(const Session& s);

// Writes lines as the run batch and runs it; Refused when it could not be
// written or started, Failed (the error shown) when it ended with a
// non-zero status.
RunEnd run_foam_batch(Session& s, const std::vector<std::string>& lines);

}  // namespace kv::solver
