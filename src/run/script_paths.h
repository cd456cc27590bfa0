// Paths that scripts name: the path command and its include folders, bare
// names looked up in the script folders, relative forms ("./", "../",
// "N上\") made absolute and back, and where scripts may not be saved.
// Paths are CP932 text; "\" and "/" both separate and "X:\" is the drive root.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script_text.h"

namespace kv {
struct Session;
}

namespace kv::script {

// The file-system path of a script path; an entry whose name differs only in
// ASCII case is found in its folder. Empty for text that is not CP932.
std::optional<std::filesystem::path> script_native_path(const Session& s, std::string_view path);
// A regular file (scripts are opened only when they are one), or a folder.
bool is_script_file(const Session& s, std::string_view path);
bool is_script_folder(const Session& s, std::string_view path);
// How a script file was written when it was last read, so the script window
// writes it back as it came: its encoding, its line ends and its end.
struct ScriptFileForm {
  platform::TextEncoding encoding = platform::TextEncoding::Cp932;
  bool crlf = true;         // CR LF line ends; else LF
  bool final_break = true;  // its last line ends with a line end
  // The empty lines after its last line of two or more characters; -1 for
  // a file not read, which gets one after a last line "end".
  int blank_tail = -1;
};
// The form of lines read from text: the first line end decides the kind.
ScriptFileForm script_file_form_of(std::string_view text, const std::vector<std::string>& lines);
// Each script file's form by its file-system path.
struct ScriptFileForms {
  std::map<std::filesystem::path, ScriptFileForm> by_file;
};
// The longest script line a run takes, in characters (a CP932 pair counts
// once); a run refuses a longer line rather than reading a part of it.
inline constexpr std::size_t kMemoLineChars = 4096;
// The longest line of a script file in bytes (1 MiB). A longer line is no
// script text: the file is refused before it is read whole.
inline constexpr std::size_t kScriptLineBytes = std::size_t{1} << 20;
// The characters of a CP932 line (a pair counts once).
std::size_t memo_line_chars(std::string_view line);
// The lines of a script file (CR LF or LF) as CP932, a UTF-8 file converted,
// each whole (the run refuses one above kMemoLineChars). False, with
// a reason in *why and lines untouched, when it is no readable regular file,
// has a line above kScriptLineBytes or holds a character with no CP932 form
// (the reason names its line and the character).
bool read_script_lines(Session& s, std::string_view path, std::vector<std::string>& lines,
                       std::string* why = nullptr);
// The form path was last read in; the default form for a file not read yet.
ScriptFileForm script_file_form(Session& s, std::string_view path);
// Its encoding alone.
platform::TextEncoding script_encoding(Session& s, std::string_view path);
// Whether two paths name the same folder or file (compared as the file
// system resolves them; byte for byte when either is no valid path).
bool same_path(const Session& s, std::string_view a, std::string_view b);

// The path command (line i): registers one of three include folders.
void set_path(Session& s, int i);
// The full path of a bare file name: the current script's folder, or the
// folders of the path command. Empty after an error message.
std::string set_zantei_file(Session& s, int i, std::string_view name);
// The absolute form of path, relative to the folder of the file base. An
// absolute path comes back unchanged. Empty after an error message.
std::string soutai_to_zettai(Session& s, int i, std::string_view base, std::string_view path);
// target written relative to the folder of base (".\x", "..\..\x"); a target
// that shares no folder with base comes back as it is.
std::string zettai_to_soutai(std::string_view base, std::string_view target);
// True when a script at path is not to be saved there: its folder lies under
// the program's install prefix, or it exists and cannot be written.
bool progra_check(const Session& s, std::string_view path);

}  // namespace kv::script
