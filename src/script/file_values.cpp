/*
 * Computes three built-in values from the items of the current line: existence of a file or
 * folder, a parameter's change flag, and a digit of an integer. Each function reads its items,
 * works out a number and a description in the session's language, and passes both to
 * finish_builtin before returning the number.
 */
#include "script/file_values.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/numbers.h"
#include "model/text.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "script/builtin_values.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/messages.h"
#include "script/value_items.h"
#include "session/session.h"

namespace kv::script {

namespace {

using namespace value_items;

std::string num_file_values(double v) { return model::number_text(v); }

// Whether the path (with its drive letter) names an existing file or folder;
// links are followed. Paths without a drive letter are never found.
bool path_exists(const Session& s, const std::string& path, bool folder) {
  // The size test comes first so that path[1] can be read.
  if (path.size() < 2 || path[1] != ':' || !platform::has_drive_prefix(path)) return false;
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return false;
  std::error_code ec;
  const std::filesystem::file_status st = std::filesystem::status(platform::resolve_case_insensitive(*native, s.app.folder_listings), ec);
  if (ec || !std::filesystem::exists(st)) return false;
  // Whatever exists and is not a directory counts as a file here, so the test for a file is wider
  // than "regular file".
  return std::filesystem::is_directory(st) == folder;
}

}  // namespace

double exists_value(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string n = lowered(item(st, 2));
  std::string path = item(st, 3);
  // A path into the temporary folder of another drive means the one on the work drive.
  const int p = model::bufcheck_bufjs(path, ":\\kestotemp\\");
  // The drive part of the work folder goes in front of the tail that starts at offset p. The path
  // itself is changed, so the description shows the place that was really tested.
  if (p > 0) path = s.app.work_folder.substr(0, 2) + path.substr(static_cast<std::size_t>(p));

  bool folder;
  if (n.starts_with("file")) {
    folder = false;
  } else if (n.starts_with("folder") || n.starts_with("direct")) {
    folder = true;
  } else {
    Write_Message(s, i, "ERROR Use of File_Exist not correct.");
    return kMissing;
  }
  const double v = path_exists(s, path, folder) ? 1.0 : 0.0;
  const std::string d = s.app.eng_mode ? "if " + path + " exist then 1 no exist then 0.  Result=" + num_file_values(v)
                                       : (folder ? "（フォルダ " : "（ファイル ") + path + " 存在で決定)　結果=" + num_file_values(v);
  finish_builtin(s, "", v, d);
  return v;
}

double parameter_change_value(Session& s, int i) {
  (void)i;
  ScriptState& st = s.script;
  const int k = jtarget_j(s, item(st, 2), 0);
  // An unknown parameter, or an index beyond either table, ends here without a message and without
  // finish_builtin. Index 0 stands for "not found".
  if (k < 1 || static_cast<std::size_t>(k) >= st.jyousuu_name.size() || static_cast<std::size_t>(k) >= st.jyousuu_flag.size())
    return kMissing;
  const std::string& name = st.jyousuu_name[static_cast<std::size_t>(k)];
  double v = st.jyousuu_flag[static_cast<std::size_t>(k)] ? 1.0 : 0.0;
  const bool en = s.app.eng_mode;
  std::string d = platform::worded(en, "（パラメータ%1 変更検知で決定  変更時=1 それ以外=0)  ", {name});
  const std::string& i4 = item(st, 4);
  if (begins(i4, "kido")) {
    d = platform::worded(en, "（パラメータ%1 変更時　起動検知　又は　初回起動時　は　1 それ以外=0)  ", {name});
    // With "only" in the item the change flag no longer counts: a changed parameter gives 1 for
    // "kido" but 0 for "kido_only".
    if (i4.size() > 6 && model::bufcheck_buf(i4, "only")) {
      v = 0.0;
      d = platform::worded(en, "（パラメータ%1 起動検知で決定  初回起動時=1 それ以外=0)  ", {name});
    }
    // This must come after the reset above, so that a start-up run gives 1 for both forms.
    if (st.startup_running) v = 1.0;
  }
  d += num_file_values(v);
  finish_builtin(s, "", v, d);
  return v;
}

// Picks the digit out of the decimal text of item 3. With 4711 in item 3, item 4 = 2 gives 7, -1
// gives 1, 0 gives the length 4, and 5 is refused because the text has only 4 characters.
double digits_value(Session& s, int i) {
  ScriptState& st = s.script;
  const bool eng = s.app.eng_mode;
  // Both errors still end as recognised, with the missing value and the error as description.
  auto refuse = [&](const std::string& text) {
    Write_Message(s, i, text);
    finish_builtin(s, "", kMissing, text);
    return kMissing;
  };
  if (item(st, 3).empty())
    return refuse(eng ? "ERROR 3 rd Input must be Integer " : "エラー 入力③　は 整数　でなければなりません");

  const int n = Buf_to_Int(s, i, item(st, 3));
  // Held as long long so that the absolute value of the smallest int still fits.
  const long long m = Buf_to_Int(s, i, item(st, 4));
  const std::string t = std::to_string(n);
  const long long len = static_cast<long long>(t.size());
  const long long am = std::llabs(m);
  if (len < am) {
    return refuse(eng ? "ERROR 4th Input must be between 1 to " + std::to_string(len) + " otherwise 3th input is too small."
                      : "エラー 入力④の値は 0 ～" + std::to_string(len) + "　でなければなりません　又は　③が桁数不足です");
  }
  double v;
  if (m == 0) {
    v = static_cast<double>(len);
  } else {
    // Counting from the left, position 1 is index 0; from the right, -1 is index len - 1. The
    // length check above keeps both inside the text.
    const char c = t[static_cast<std::size_t>(m > 0 ? m - 1 : len - am)];
    // The minus sign of a negative number is no digit.
    if (c == '-') return refuse(eng ? "ERROR 4th Input points at the minus sign." : "エラー 入力④の位置は負号で数字ではありません");
    v = c - '0';
  }
  finish_builtin(s, "", v, t);
  return v;
}

}  // namespace kv::script
