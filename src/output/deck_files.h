// The files of one save. Every deck is written through an atomic file and
// kept pending until the whole save has succeeded; deletions wait as well.
// So a save that is stopped, fails or is refused leaves every target as it
// was, and a finished save puts all its files in place in plan order.
// A set of several files is synced whole before the first is renamed, and
// the renames are listed in a journal beside them first: a save killed while
// it renames is finished by the next save into that folder (or by
// finish_interrupted_saves), so the set is never left mixed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace kv {
struct Session;
}

namespace kv::output {

// Finishes the saves into folder whose process died while putting their set
// in place (the renames its journal lists that were not done yet) and
// removes their leftover journals; the number of saves finished.
int finish_interrupted_saves(const std::filesystem::path& folder);

class DeckFiles {
 public:
  explicit DeckFiles(const std::filesystem::path& drive_root) : drive_root_(drive_root) {}
  ~DeckFiles() { abandon_all(); }
  DeckFiles(const DeckFiles&) = delete;
  DeckFiles& operator=(const DeckFiles&) = delete;

  // Opens the CP932 path name for writing (utf8: lines are converted); false
  // with error() naming the file when it cannot be created.
  bool open(const std::string& name, bool utf8);
  bool is_open() const { return current_ != nullptr; }
  const std::string& name() const { return current_name_; }
  // Writes one CP932 line and CR LF; false once the deck failed.
  bool line(std::string_view text);
  // The same for a line the caller builds again for the next one: its end
  // is added in place, so the line is copied only into the file's buffer.
  bool line_from(std::string& text);
  // Lines that already end in CR LF, as line() would write them one by one.
  bool lines(std::string_view text);
  // The open deck joins the pending files.
  void close();
  // Closes the deck; the file name is deleted when the save is committed
  // (a regular file only).
  void remove(const std::string& name);
  // A whole file beside the decks (the parameter files), put in place with
  // them; false with error() when it cannot be created or written.
  bool add(const std::string& name, std::string_view bytes, bool owner_only);

  // The names of the pending files (deletions left out), in plan order.
  std::vector<std::string> names() const;

  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }

  // Puts every pending file in place and carries out the deletions, in plan
  // order, holding a lock on their folders so that two saves to the same
  // names put their sets in place one after the other; false with error()
  // at the first that fails.
  bool commit_all();
  void abandon_all();

 private:
  struct Pending {
    std::unique_ptr<platform::AtomicFile> file;  // null for a deletion
    std::filesystem::path remove;
    std::string name;
  };
  void fail(const std::string& name, const std::string& why);
  // The file-system path of a deck name; empty, with the failure noted, when
  // it names none.
  std::optional<std::filesystem::path> native_or_fail(const std::string& name);
  // The first time a folder is written to: an interrupted save there is finished.
  void finish_before_writing(const std::filesystem::path& target);
  // Writes the journal of the pending set; its path, empty when none is needed.
  std::optional<std::filesystem::path> write_journal();

  std::filesystem::path drive_root_;
  std::unique_ptr<platform::AtomicFile> current_;
  std::string current_name_;
  bool utf8_ = false;
  std::vector<Pending> pending_;
  bool failed_ = false;
  std::string error_;
  std::string buffer_;
  std::vector<std::string> finished_folders_;
};

}  // namespace kv::output
