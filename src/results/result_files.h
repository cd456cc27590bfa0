// Result files as the result routines find them: a CP932 path looked up as
// the file system holds it (any ASCII case in its folder).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::results {

// The native path of an existing regular file, or none.
std::optional<std::filesystem::path> result_native(const Session& s, std::string_view path);
bool result_exists(const Session& s, std::string_view path);
// The size in bytes of an existing result file, -1 when there is none.
long long result_size(const Session& s, std::string_view path);
bool result_folder_exists(const Session& s, std::string_view path);

// A family of numbered result files: `prefix` + n + the suffix for n = 0 ..
// `last`, n written in decimal with at least `width` digits.
struct NumberedNames {
  std::string prefix;
  int last = 0, width = 1;
};
// For every family and number, the size result_size gives for its name
// (-1 when none), answered from one listing of the families' folder: a
// series of a thousand steps asks for thousands of names, nearly all absent.
std::vector<std::vector<long long>> numbered_sizes(const Session& s, const std::vector<NumberedNames>& families,
                                                   std::string_view suffix);

// The parameter file that belongs to a result file: its base name +
// "_Pam.txt", with the suffixes of the solvers' own result names taken off
// and, for a series of universal files, the series' first name.
std::string define_parafile_from_result(const Session& s, const std::string& path);

}  // namespace kv::results
