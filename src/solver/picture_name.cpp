/*
 * Turns a script's picture name into a full path in stages: quotes are stripped, a leading
 * backslash is refused, the name is completed, then its ending and folder are tested. Each refusal
 * gives the caller an empty string.
 */
#include "solver/picture_name.h"

#include <filesystem>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::solver {

std::string out_chok_jpeg(Session& s, int line, std::string_view name) {
  std::string n(name);
  if (n.size() >= 2 && ((n.front() == '"' && n.back() == '"') || (n.front() == '\'' && n.back() == '\'')))
    n = n.substr(1, n.size() - 2);
  if (!n.empty() && n.front() == '\\') {
    script::Write_Message(s, line, "ERROR illegar name", "エラー　不適切な名称です");
    return {};
  }
  std::string head = n.substr(0, 2);
  model::fold_ascii_case(head);
  // Drive letters run from c to z after case folding, so "a:x.jpg" gets the work folder put in
  // front.
  const bool drive = head.size() == 2 && head[1] == ':' && head[0] >= 'c' && head[0] <= 'z';
  const std::string full = drive ? n : s.app.work_folder + n;

  std::string tail = full.size() >= 5 ? full.substr(full.size() - 5) : full;
  model::fold_ascii_case(tail);
  const bool jpg = tail.ends_with(".jpg") || tail == ".jpeg";
  // This return comes before the folder test, so a wrong ending in a missing folder stays silent.
  if (!jpg) return {};

  // Everything before the last separator (never the trail byte of 表 and its kind).
  const std::string folder = model::Dname_path_yn(full);
  std::error_code ec;
  const auto native = platform::to_native_path(folder.empty() ? std::string_view(".") : std::string_view(folder), s.app.drive_root);
  if (folder.empty() || !native || !std::filesystem::is_directory(*native, ec)) {
    script::Write_Message(s, line, "ERROR illegar name", "エラー　不適切な名称です。　 フォルダ" + folder + "が存在しません。");
    return {};
  }
  return full;
}

}  // namespace kv::solver
