// An OpenFOAM installed on this system as its packages or a build put it:
// the installation's etc/bashrc (any version, ESI or Foundation), or a
// folder whose OpenFOAM commands run as they are (an environment already
// set up, or a wrapper). Native paths throughout.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kv::solver {

struct FoamHere {
  std::filesystem::path folder;  // the installation (WM_PROJECT_DIR), or the commands' folder
  std::filesystem::path bashrc;  // empty: the commands need no environment of their own
  std::string version;           // as the bashrc tells it ("v1912", "11"); may be empty
};

// A named place: an installation folder (holding etc/bashrc), its bashrc
// itself (a file named bashrc, also one beside the folder's etc), or a
// folder holding an executable blockMesh.
std::optional<FoamHere> foam_here_at(const std::filesystem::path& named);

// The search of the usual places, in this order: the environment's
// WM_PROJECT_DIR; the package folders under `root` (/usr/lib/openfoam/openfoam*,
// /opt/openfoam*, /opt/OpenFOAM-*, /opt/OpenFOAM/OpenFOAM-*), the builds under
// `home` (~/OpenFOAM/OpenFOAM-*), Debian's /usr/share/openfoam; the newest
// of a folder first; last the folders of `path_env` that hold blockMesh.
std::optional<FoamHere> find_foam_here(const std::filesystem::path& root, const std::string& project_dir,
                                       const std::string& home, const std::string& path_env);

// The places of this process: "/" and its WM_PROJECT_DIR, HOME and PATH.
struct FoamHerePlaces;
FoamHerePlaces foam_here_places_of_process();

}  // namespace kv::solver
