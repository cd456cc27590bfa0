// The files the solver routines look at: CP932 paths found as the file
// system holds them (any ASCII case), small text files read whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::solver {

// The native path of an existing regular file (any case), or none.
std::optional<std::filesystem::path> existing_file(const Session& s, std::string_view path);
bool file_exists(const Session& s, std::string_view path);
bool folder_exists(const Session& s, std::string_view path);
// A program file: ".exe" or ".bat" by name, or an executable regular file.
bool program_file_exists(const Session& s, std::string_view path);
// The native path of the program a path names: an executable regular file,
// "x.exe" found as "x.exe" or as "x" (any case); none otherwise.
std::optional<std::filesystem::path> executable_file(const Session& s, std::string_view path);
// A path text rather than a hint: absolute, "/..." or "X:...".
bool is_drive_path(std::string_view text);

// The native path of a CP932 path, found in any case where it exists; none
// when it names nothing on this machine.
std::optional<std::filesystem::path> native_path(const Session& s, std::string_view path);

// Writes CP932 lines with CR LF ends at path, whole or not at all; false
// (with the reason in *why) when it cannot be written.
bool write_crlf_lines(const Session& s, std::string_view path, const std::vector<std::string>& lines,
                      std::string* why = nullptr);

// The lines of a small text file (LF or CR LF), empty when it does not open.
std::vector<std::string> read_lines(const Session& s, std::string_view path);

}  // namespace kv::solver
