/*
 * Works out where a file switch or deletion points and prepares the folders on the way.
 * Change_output_name splits the coded entry into text and code and either takes the text as a full
 * path, joins it to part of the given name, or leaves the name alone. Only the full path goes
 * through folder_sakusei.
 */
#include "output/output_names.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::output {

// Each separator ends one prefix, so "C:\a\b\f.dat" tests "C:", "C:\a" and "C:\a\b"; what follows
// the last separator is taken as the file name and never made.
void folder_sakusei(Session& s, int i, std::string_view path) {
  int checked = 0, made = 0, failed = 0;
  std::string last_checked, last_made, last_failed;
  bool parent_exists = false;
  for (std::size_t k = 1; k < path.size(); ++k) {
    if (!platform::is_separator_at(path, k)) continue;
    const std::string prefix(path.substr(0, k));
    auto native = platform::to_native_path(prefix, s.app.drive_root);
    std::error_code ec;
    const bool exists = native && std::filesystem::is_directory(*native, ec);
    if (exists || !parent_exists) {  // neither it nor its parent: nothing to make
      ++checked;
      last_checked = prefix;
    } else {
      std::filesystem::create_directory(*native, ec);
      if (std::filesystem::is_directory(*native, ec)) {
        ++made;
        last_made = prefix;
      } else {
        ++failed;
        last_failed = prefix;
      }
    }
    // Tested again after the attempt, so one folder that could not be made keeps the deeper ones
    // from being tried.
    parent_exists = native && std::filesystem::is_directory(*native, ec);
  }
  // Without a line number the folders are still made, only silently.
  if (i < 1) return;
  if (failed > 0)
    script::Write_Message(s, i, "Cannot make new Folder " + last_failed + " Number of failing create Folder=" + std::to_string(failed));
  else if (made > 0)
    script::Write_Message(s, i, "Making new Folder " + last_made +
                                    " has successfully finished.  Number or New Generated Folder=" + std::to_string(made));
  else
    script::Write_Message(s, i, "Checking Folder " + last_checked + " has successfully finished.  Number of checked Folder=" +
                                    std::to_string(checked) + " (Do not have to make New Folder)");
}

std::string Change_output_name(Session& s, int i, std::string_view name, std::string_view entry) {
  if (entry.size() < 3) return std::string(name);
  const std::string code_text = model::buf_shortef(entry.substr(entry.size() - 3));
  const int n = std::atoi(code_text.c_str());
  const std::string t(entry.substr(0, entry.size() - 3));
  if (t.size() >= 3 && t[1] == ':' && (t[2] == '\\' || t[2] == '/')) {
    folder_sakusei(s, i, t);
    return t;
  }
  if (std::abs(n) <= 10) {
    // The code moves the join, counted in bytes. Name "C:\d\abc.dat" (12) with text "_x.txt" (6)
    // and code 2 keeps 12 - 6 + 2 = 8 and gives "C:\d\abc_x.txt". Code 0 replaces as many
    // characters as the text has, a negative code cuts deeper, and one beyond the text's length
    // appends to the whole name.
    const long long keep = static_cast<long long>(name.size()) - static_cast<long long>(t.size()) +
                           std::min<long long>(n, static_cast<long long>(t.size()));
    if (keep <= 0) return t;
    return std::string(name.substr(0, std::min<std::size_t>(static_cast<std::size_t>(keep), name.size()))) + t;
  }
  if (n == 99 || n == 999) return model::Dname_path_ya(name) + t;
  return std::string(name);
}

}  // namespace kv::output
