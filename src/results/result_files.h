// Result files as the result routines find them: a CP932 path looked up as
// the file system holds it (any ASCII case in its folder).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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

// The parameter file that belongs to a result file: its base name +
// "_Pam.txt", with the suffixes of the solvers' own result names taken off
// and, for a series of universal files, the series' first name.
std::string define_parafile_from_result(const Session& s, const std::string& path);

}  // namespace kv::results
