/*
 * Turns CP932 paths and plain values into the text of single sh lines for a batch file; nothing is
 * run here. Path arguments pass through native_text and then sh_quote, so a blank, a dollar sign
 * or a quote in a name reaches the command unchanged. The returned lines carry no line end.
 */
#include "solver/sh_lines.h"

#include <cctype>

#include "model/text.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "session/session.h"
#include "solver/marker.h"

namespace kv::solver {

bool ends_ci(std::string_view t, std::string_view e) {
  // The size test comes first, since a longer ending would make the subtraction wrap.
  return t.size() >= e.size() && model::equal_ignoring_case(t.substr(t.size() - e.size()), e);
}

std::string sh_quote(std::string_view utf8) {
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // added and the word opened again: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : utf8) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string native_text(const Session& s, std::string_view cp932_path) {
  auto p = platform::to_native_path(cp932_path, s.app.drive_root);
  if (!p || p->empty()) return platform::cp932_to_utf8_lossy(cp932_path);
  return platform::resolve_case_insensitive(*p, s.app.folder_listings).string();
}

std::string sh_path(const Session& s, std::string_view cp932_path) { return sh_quote(native_text(s, cp932_path)); }

std::string sh_folder(const Session& s, std::string_view cp932_folder) {
  std::string n = native_text(s, cp932_folder);
  // The slash goes inside the quotes, so a pattern appended after the closing quote is still
  // expanded by sh.
  if (n.empty() || n.back() != '/') n += '/';
  return sh_quote(n);
}

std::string sh_drive_line(const Session& s) { return "cd " + sh_quote(s.app.drive_root.string()); }

std::string sh_cd_line(const Session& s, std::string_view folder) { return "cd " + sh_path(s, folder) + " || exit 1"; }

std::string sh_copy_line(const Session& s, std::string_view from, std::string_view to) {
  return "cp -f " + sh_path(s, from) + " " + sh_path(s, to);
}

std::string sh_marker_line(const Session& s, std::string_view result, bool blank) {
  // sh creates the marker file before dir runs, so it appears even when the result is missing; it
  // tells only that the batch got this far.
  return "dir " + sh_path(s, result) + (blank ? " > " : "> ") + sh_quote(platform::cp932_to_utf8_lossy(marker_path(s)));
}

std::string sh_if_exists(const Session& s, std::string_view path, std::string_view then) {
  return "[ -e " + sh_path(s, path) + " ] && " + std::string(then);
}

std::string sh_export_line(std::string_view name, std::string_view value) {
  bool plain = true;
  for (char c : value)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-')) plain = false;
  return "export " + std::string(name) + "=" + (plain ? std::string(value) : sh_quote(value));
}

std::string sh_remove_line(const Session& s, std::string_view path) { return "rm -f " + sh_path(s, path); }

std::string program_path(std::string_view p) {
  for (std::string_view e : {".exe", ".bat", ".sh"})
    if (ends_ci(p, e)) return std::string(p.substr(0, p.size() - e.size()));
  return std::string(p);
}

std::string temp_batch_name(const std::string& b) {
  const std::size_t dot = b.rfind('.');
  const std::size_t sep = b.find_last_of("\\/");
  // A dot counts only after the last separator: C:\a.b\run gives C:\a.b\run_temp.sh instead of
  // being cut inside the folder name.
  const std::string stem = dot != std::string::npos && (sep == std::string::npos || dot > sep) ? b.substr(0, dot) : b;
  return stem + "_temp.sh";
}

std::string without_trailing_separator(std::string t) {
  if (!t.empty() && platform::is_path_separator(t.back())) t.pop_back();
  return t;
}

bool same_path(const Session& s, std::string_view a, std::string_view b) { return native_text(s, a) == native_text(s, b); }

}  // namespace kv::solver
