// The launch entries of the built-in start-up scripts: the finders of each
// edition's example script of a slot, the OpenFOAM placement, the pair lines
// of the settings file and the re-pointing of entries left in an old
// installation. Folder listings are read once per folder and kept while
// the folder is unchanged; whether a slot's file exists is kept per path
// until a registration, an unregistration or a settings read.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace kv {
struct Session;
}

namespace kv::app {

// "" for 0, "A" .. "Z" for 1 .. 26, "" for anything else.
std::string Suti_to_AB(int j);

// Fills a pair (kept as first + "_$$_" + second + "_$$_") from one pair line:
// the text before the first separator replaces first, the text between the
// first and the second replaces second; no separator changes nothing.
void set_sub_file(std::string& pair, std::string_view line);
// The two texts of a stored pair.
std::pair<std::string, std::string> pair_texts(std::string_view pair);

// The installation folders the finders search (CP932, separator at the end
// for E, P and temp_root; none for the Program Files folders).
struct InstallFolders {
  std::string e, p;
  std::string program_files, program_files_x86, temp_root;
};
InstallFolders install_folders(Session& s);

// Main edition: the example of slot i (1..30) or "".
std::string define_Kst_kidou(Session& s, int i);
// Q-Larin-Mesh edition: slots 1..4, or "*".
std::string define_QL_kidou(Session& s, int i);
// RN-Vetch edition: slots 1..5, or "*"; -1 installs the ANSYS template.
std::string define_RN_kidou(Session& s, int i);
// Q-Larin-Mesh edition: whether the built-in script of slot i is a newer
// version of the script buf (same name stem, or buf unnumbered, and a
// higher digits-and-letter code); the sibling solver's title turns red then.
// False in the other editions.
bool hikaku_kidou(Session& s, const std::string& buf, int i);
// The finder of the session's edition.
std::string builtin_start_script(Session& s, int i);
// Places the OpenFOAM example into a slot of columns 6..10 that still holds
// its own example; that slot, or 0.
int define_i30(Session& s);
// Re-points the entries when they still lie in a Program Files installation
// the current one does not use; kx is carried for tracing only.
void auto_reset(Session& s, int kx);

// The settings read's share: the slot cache dropped, the OpenFOAM
// placement, the re-pointing when the stored program path asks for it, and
// the saved design.
void launch_after_settings_read(Session& s, bool reinstall);

// Whether each slot's registered file exists ([1..30]), from the cache.
std::array<bool, 31> slot_files_exist(Session& s);
void invalidate_slot_files(Session& s);

// The cached folder listings and slot existence.
struct LaunchFiles {
  struct Listing {
    std::filesystem::file_time_type stamp{};
    std::set<std::string> names;  // CP932 entry names
  };
  std::map<std::filesystem::path, Listing> listings;
  std::array<std::string, 31> slot_path{};
  std::array<bool, 31> slot_exists{};
  std::array<bool, 31> slot_known{};
  int listings_read = 0;  // for tests and the bench: folders actually listed
  int w_set_lettering = -1;  // the information window's w_set label; -1 untouched
};

}  // namespace kv::app
