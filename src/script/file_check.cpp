/*
 * Refreshes the editor's file name, path panel, colours and translation caption in one pass.
 * edit10check compares the current script with the paths recorded in Vname and writes the outcome
 * into s.editor and s.prepost. The texts are set first, because the caption at the end is built
 * from the file name text.
 */
#include "script/file_check.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::script {
namespace {

// An empty path, a path with no native form and a file system error all count as absent. So does a
// folder, since only a regular file passes.
bool file_exists(const Session& s, std::string_view path) {
  if (path.empty()) return false;
  auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
}

}  // namespace

int file_blue() { return model::RColor(0, 0, 255); }
int file_green() { return model::RColor(0, 128, 0); }
int file_red() { return model::RColor(255, 0, 0); }
int file_black() { return 0; }
int file_bg_known() { return model::RColor(240, 255, 230); }
int file_bg_prepost() { return model::RColor(230, 235, 250); }

void edit10check(Session& s) {
  AppState& a = s.app;
  const ScriptState& st = s.script;
  const std::string& path = st.cur_script;
  const std::string_view name = model::Aname_view(path);

  // 1.
  if (file_exists(s, path)) {
    // Both texts keep their former content when the file is absent, so the caption then still
    // shows the earlier name.
    s.editor.file_now_text.assign(name);
    s.editor.full_path_text = path;
  }

  bool read_by_run = false;
  std::string lname(name);
  model::fold_ascii_case(lname);
  if (lname.compare(0, 7, "prepost") == 0) {
    // 2.
    s.editor.file_now_font = file_black();
    s.editor.file_now_bg = file_bg_prepost();
  } else {
    // 3.
    bool name_match = false;
    // Entries are used from 1 up; the clamp keeps r inside Vname whatever the count holds.
    const int reads = std::clamp(st.read_count, 0, kReadLast);
    for (int r = 1; r <= reads; ++r) {
      const std::string& v = st.Vname[static_cast<std::size_t>(r)];
      // A whole-path match ends the search and wins. A match of the name alone is only remembered,
      // since a later entry may still match the whole path.
      if (model::equal_ignoring_case(path, v)) {
        read_by_run = true;
        break;
      }
      if (model::equal_ignoring_case(name, model::Aname_view(v))) name_match = true;
    }
    if (read_by_run) {
      s.editor.file_now_font = file_blue();
      s.editor.full_path_font = file_blue();
    } else {
      // 4.
      s.editor.file_now_font = name_match ? file_green() : file_red();
      s.editor.file_now_bg = file_bg_known();
    }
  }
  if (!read_by_run) {
    // 5.
    s.editor.full_path_font = s.editor.file_now_font;
    s.editor.full_path_bg = s.editor.file_now_bg;
    s.prepost.panel_bg = s.editor.file_now_bg;
  }
  // 6.
  s.editor.translate_eng_caption = a.eng_mode ? "Translate Script " + s.editor.file_now_text + " to English"
                                       : "スクリプト " + s.editor.file_now_text + " 英語に変換";
}

}  // namespace kv::script
