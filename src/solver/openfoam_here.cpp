/*
 * Looks for an OpenFOAM on the local file system, either at one given place or through a fixed
 * list of usual places. Both ways end in a FoamHere: a bashrc is read as text for its version and
 * not run, while a hit by an executable blockMesh leaves bashrc and version empty. Nothing is kept
 * between calls, and the search gets its root, home and PATH as arguments.
 */
#include "solver/openfoam_here.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "solver/solver_state.h"

namespace kv::solver {
namespace {

namespace fs = std::filesystem;

bool here_is_file(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool here_is_folder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// The file test comes first because access with X_OK also succeeds for a folder that may be
// entered.
bool here_executable(const fs::path& p) { return here_is_file(p) && ::access(p.c_str(), X_OK) == 0; }

// The value of "export WM_PROJECT_VERSION=..." in the bashrc, quotes taken off.
std::string here_bashrc_version(const fs::path& bashrc) {
  std::ifstream in(bashrc);
  const std::string key = "WM_PROJECT_VERSION=";
  for (std::string l; std::getline(in, l);) {
    std::size_t p = l.find_first_not_of(" \t");
    if (p == std::string::npos || l.compare(p, 7, "export ") != 0) continue;
    p = l.find_first_not_of(" \t", p + 7);
    if (p == std::string::npos || l.compare(p, key.size(), key) != 0) continue;
    std::string v = l.substr(p + key.size());
    // Cuts a trailing comment or command: "v1912" # note becomes v1912 once the quotes are gone,
    // and with none of these characters the whole rest is kept.
    v = v.substr(0, v.find_first_of(" \t#;"));
    std::erase_if(v, [](char c) { return c == '"' || c == '\''; });
    return v;
  }
  return "";
}

FoamHere here_with_bashrc(const fs::path& folder, const fs::path& bashrc) {
  return {folder.lexically_normal(), bashrc.lexically_normal(), here_bashrc_version(bashrc)};
}

// Names compared with their digit runs as numbers, so OpenFOAM-11 comes
// after OpenFOAM-9 and openfoam2312 after openfoam2306.
bool here_newer(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (da && db) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      const std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      // Leading zeros are dropped so that the longer run is the larger number, without a
      // conversion that could overflow: 11 beats 9 by length, 2312 beats 2306 by text. For a run
      // of zeros only, min turns npos into the size and the result is empty.
      const std::string za = na.substr(std::min(na.find_first_not_of('0'), na.size()));
      const std::string zb = nb.substr(std::min(nb.find_first_not_of('0'), nb.size()));
      if (za.size() != zb.size()) return za.size() > zb.size();
      if (za != zb) return za > zb;
      i = ei, j = ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] > b[j];
    ++i, ++j;
  }
  // The compared parts are equal here; the name with more left over sorts first, and equal
  // remainders give false, which std::sort needs.
  return a.size() - i > b.size() - j;
}

// The installations directly in `parent` whose names begin with one of the
// prefixes, newest first.
std::optional<FoamHere> here_newest_in(const fs::path& parent, std::initializer_list<const char*> prefixes) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string n = it->path().filename().string();
    for (const char* p : prefixes)
      if (n.starts_with(p)) {
        names.push_back(n);
        break;
      }
  }
  std::sort(names.begin(), names.end(), here_newer);
  // A newer name without etc/bashrc is passed over in favour of the next older one.
  for (const std::string& n : names)
    if (here_is_file(parent / n / "etc" / "bashrc")) return here_with_bashrc(parent / n, parent / n / "etc" / "bashrc");
  return std::nullopt;
}

}  // namespace

std::optional<FoamHere> foam_here_at(const fs::path& named) {
  if (named.empty() || !named.is_absolute()) return std::nullopt;
  if (here_is_file(named) && named.filename() == "bashrc") {
    const fs::path etc = named.parent_path();
    // /opt/openfoam2312/etc/bashrc gives /opt/openfoam2312, while a bashrc outside a folder named
    // etc gives the folder it lies in.
    return here_with_bashrc(etc.filename() == "etc" ? etc.parent_path() : etc, named);
  }
  if (!here_is_folder(named)) return std::nullopt;
  if (here_is_file(named / "etc" / "bashrc")) return here_with_bashrc(named, named / "etc" / "bashrc");
  if (here_executable(named / "blockMesh")) return FoamHere{named.lexically_normal(), {}, ""};
  return std::nullopt;
}

std::optional<FoamHere> find_foam_here(const fs::path& root, const std::string& project_dir, const std::string& home,
                                       const std::string& path_env) {
  // The bashrc is required here, so a WM_PROJECT_DIR holding just commands does not count, and
  // foam_here_at may still refuse a relative path.
  if (!project_dir.empty() && here_is_file(fs::path(project_dir) / "etc" / "bashrc"))
    if (auto f = foam_here_at(fs::path(project_dir))) return f;
  if (auto f = here_newest_in(root / "usr/lib/openfoam", {"openfoam"})) return f;
  if (auto f = here_newest_in(root / "opt", {"openfoam", "OpenFOAM-"})) return f;
  if (auto f = here_newest_in(root / "opt/OpenFOAM", {"OpenFOAM-"})) return f;
  if (!home.empty())
    if (auto f = here_newest_in(fs::path(home) / "OpenFOAM", {"OpenFOAM-"})) return f;
  if (here_is_file(root / "usr/share/openfoam/etc/bashrc"))
    return here_with_bashrc(root / "usr/share/openfoam", root / "usr/share/openfoam/etc/bashrc");
  // For /a:/b the pieces start at 0 and 3, then a becomes 6, past the size 5, and the loop ends.
  // Empty and relative entries are skipped, and the first folder in PATH order wins, as in a
  // shell.
  for (std::size_t a = 0; a <= path_env.size();) {
    const std::size_t b = std::min(path_env.find(':', a), path_env.size());
    const fs::path d = path_env.substr(a, b - a);
    if (d.is_absolute() && here_executable(d / "blockMesh")) return FoamHere{d.lexically_normal(), {}, ""};
    a = b + 1;
  }
  return std::nullopt;
}

FoamHerePlaces foam_here_places_of_process() {
  auto env = [](const char* n) {
    const char* v = std::getenv(n);
    return std::string(v ? v : "");
  };
  return {"/", env("WM_PROJECT_DIR"), env("HOME"), env("PATH")};
}

}  // namespace kv::solver
