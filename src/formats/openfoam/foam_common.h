// What the OpenFOAM case operations share: case paths with "\" as the one
// separator, existence tests that ignore the case of names (the case files
// are named as on a case-insensitive file system), and the time-folder text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::import {

// Every separator ("\" or "/", never the second byte of a double-byte
// character) written as "\", but a leading one, which tells a native
// absolute path from one on the drive.
std::string case_path_text(std::string_view cp932_path);
// The path up to and without its last separator ("" without one).
std::string folder_of(std::string_view path);
// The text after the last separator.
std::string name_of(std::string_view path);

// The native path of a CP932 path, each name found regardless of case.
std::filesystem::path case_native(const Session& s, std::string_view path);
bool case_file_exists(const Session& s, std::string_view path);
bool case_folder_exists(const Session& s, std::string_view path);

// A time as its folder is named: 15 significant digits, no trailing zeros.
std::string time_text(double t);

}  // namespace kv::import
