// Taking CP932 paths apart (folder, file name, stem) and judging file names
// for saving. "\" and "/" both separate; a 0x5C that is the second byte of a
// double-byte character (表, 予, ソ ...) never does.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kv::platform {
class UiHost;
}

namespace kv::model {

// Folder with its last separator ("C:\表示\a.kva" -> "C:\表示\"); the first
// byte never counts as a separator; "" when there is none.
std::string Dname_path_ya(std::string_view name);
// The same without the separator ("C:\表示").
std::string Dname_path_yn(std::string_view name);
// Name of the last folder, between the last two separators; "" with fewer than two.
std::string Dname(std::string_view name);
// File name after the last separator (a leading one counts); name itself without one.
std::string Aname_A(std::string_view name);
// Aname_A without its last 4 bytes (the extension and its point, ".kva").
std::string Aname(std::string_view name);

// The same cuts as views into name (no copy).
std::string_view Dname_path_ya_view(std::string_view name);
std::string_view Dname_path_yn_view(std::string_view name);
std::string_view Aname_A_view(std::string_view name);
std::string_view Aname_view(std::string_view name);

// The items of the main window's wait-after-copy choice; the last runs the
// deck where it lies.
inline constexpr std::array<std::string_view, 4> kCopyWaitItems{"Copy後の待時間", "1 sec", "1 sec", "Copyしない"};

// Whether calculation files are to be copied, from the wait-after-copy choice
// of the main window (its item index and text).
bool cal_copy(int bch_wait_index, std::string_view bch_wait_text);

// True for a path on this machine: a drive ("X:") or one separator at the
// start; two leading separators are a network share.
bool is_local_path(std::string_view name);

// True when name is not acceptable for saving; the reasons are shown through
// ui unless in batch mode, in English when eng. A colour-scheme text combo4 of
// "*" accepts every name. boiler_loaded: heat-exchanger data is loaded.
bool Dame_File_name_A(platform::UiHost& ui, bool eng, bool batch, std::string_view combo4, std::string_view name,
                      bool boiler_loaded);

}  // namespace kv::model
