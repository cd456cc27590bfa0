// Paths as scripts, settings and decks write them ("\" or "/", drives "X:\")
// and their native form on Linux.
#pragma once

#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::platform {

// The folder that stands for a drive: $KESTROVAN_DRIVE when set and not
// empty, else $HOME, else "/".
std::filesystem::path drive_root_from_env();

// "\" or "/"; a trail byte of a CP932 double-byte character is never one.
constexpr bool is_path_separator(char c) { return c == '\\' || c == '/'; }

// True for "X:" followed by a separator or the end.
bool has_drive_prefix(std::string_view cp932_path);

// Absolute: starts with a separator, or with a drive "X:\".
bool is_absolute_path(std::string_view cp932_path);

// Positions of the separators of a CP932 path, skipping the second byte of
// every double-byte character (so the 0x5C of 表 never splits a path).
bool is_separator_at(std::string_view cp932_path, std::size_t pos);

// Native path for opening a CP932 path. "X:\a\b" and "\a\b" (the root of
// the current drive) become <drive_root>/a/b; both separators become "/"; a
// leading "/" stays a native absolute path and a relative path stays
// relative. Empty when the path holds bytes that are not CP932 or a control
// byte, or names a network share ("\\server\share").
std::optional<std::filesystem::path> to_native_path(std::string_view cp932_path,
                                                    const std::filesystem::path& drive_root);

// CP932 text of a native path, exactly; empty when its name has no CP932
// form (a path is never built from a substitute).
std::optional<std::string> from_native_path(const std::filesystem::path& native);

// The folders that the lookups below had to search, each listed once and
// kept while its modification time stays as it was: probes for files that
// are not there are common (solver detection makes hundreds). One per run,
// owned by its session; a listing mirrors the file system, so lookups
// through a const reference may add to it.
class FolderListings {
 public:
  // The entry of `folder` equal to `name` but for ASCII case; empty when none.
  std::string find(const std::filesystem::path& folder, const std::string& name) const;
  // The entries of `folder` in listing order; empty when it is no folder.
  std::vector<std::string> names(const std::filesystem::path& folder) const;

 private:
  // Runs `use` on the folder's listing (kept or made now) under the lock.
  template <class Use>
  auto with_listing(const std::filesystem::path& folder, Use use) const;
  struct Listing {
    timespec mtime;
    std::vector<std::string> names;
  };
  static constexpr std::size_t kMaxFolders = 1024;
  mutable std::mutex mutex_;
  mutable std::unordered_map<std::string, Listing> kept_;
};

// Where a rule relies on a case-insensitive file system: the path as it
// exists, each component looked up exactly first, then ignoring ASCII case in
// its folder. The path unchanged when no such entry exists.
std::filesystem::path resolve_case_insensitive(const std::filesystem::path& native, const FolderListings& listings);

// The native path of a CP932 folder, matched whatever its case.
std::optional<std::filesystem::path> native_folder_path(std::string_view cp932,
                                                        const std::filesystem::path& drive_root,
                                                        const FolderListings& listings);
// The native path of a CP932 file name whose folder exists, the folder
// matched whatever its case and the name kept as written.
std::optional<std::filesystem::path> native_file_path(std::string_view cp932,
                                                      const std::filesystem::path& drive_root,
                                                      const FolderListings& listings);

}  // namespace kv::platform
