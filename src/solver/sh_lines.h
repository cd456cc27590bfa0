// The pieces of a batch file's sh lines: native single-quoted paths and the
// lines every built-in writer uses (drive, folder change, copy, marker).
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::solver {

bool ends_ci(std::string_view t, std::string_view e);

// A UTF-8 text as one single-quoted sh word.
std::string sh_quote(std::string_view utf8);

// The native form (UTF-8) of a CP932 path, found in any case where it exists.
std::string native_text(const Session& s, std::string_view cp932_path);

// A CP932 path as a single-quoted native sh word.
std::string sh_path(const Session& s, std::string_view cp932_path);

// The quoted native folder with its separator, for a pattern to follow it.
std::string sh_folder(const Session& s, std::string_view cp932_folder);

std::string sh_drive_line(const Session& s);                                    // cd '<root>'
std::string sh_cd_line(const Session& s, std::string_view folder);              // cd 'X' || exit 1
std::string sh_copy_line(const Session& s, std::string_view from, std::string_view to);  // cp -f 'A' 'B'
// dir 'result' > '<marker>' ("dir 'result'> ..." without the blank).
std::string sh_marker_line(const Session& s, std::string_view result, bool blank = true);

// "if exist X …": then runs only when the file X exists.
std::string sh_if_exists(const Session& s, std::string_view path, std::string_view then);

// "set V=x": a plain value stays bare, anything else is quoted.
std::string sh_export_line(std::string_view name, std::string_view value);

// "rm -f 'X'".
std::string sh_remove_line(const Session& s, std::string_view path);

// The program word: ".exe", ".bat" and ".sh" dropped, the rest kept.
std::string program_path(std::string_view p);

// The batch file written while the overwrite save runs: the name's
// extension replaced by "_temp.sh".
std::string temp_batch_name(const std::string& b);

std::string without_trailing_separator(std::string t);

// The same file: equal native paths once resolved in any case.
bool same_path(const Session& s, std::string_view a, std::string_view b);

}  // namespace kv::solver
