#include "import/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "model/model_store.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "shell/session.h"

namespace kv::import {
namespace {

std::filesystem::path native(const Session& s, std::string_view path) {
  auto p = platform::to_native_path(path, s.app.drive_root);
  if (!p || p->empty()) return {};
  return platform::resolve_case_insensitive(*p, s.app.folder_listings);
}

}  // namespace

bool mesh_file_exists(const Session& s, std::string_view path) {
  const auto p = native(s, path);
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

PathKind mesh_path_kind(const Session& s, std::string_view path) {
  const auto p = native(s, path);
  std::error_code ec;
  if (p.empty()) return PathKind::Missing;
  const auto st = std::filesystem::status(p, ec);
  if (ec || !std::filesystem::exists(st)) return PathKind::Missing;
  if (std::filesystem::is_regular_file(st)) return PathKind::File;
  return std::filesystem::is_directory(st) ? PathKind::Folder : PathKind::Other;
}

std::pair<std::string, std::string> not_a_file_words(PathKind kind) {
  switch (kind) {
    case PathKind::Folder: return {"is a folder, not a file", "はフォルダです。ファイルを指定してください"};
    case PathKind::Other: return {"is not a regular file (a device or a pipe)", "は通常のファイルではありません (デバイスまたはパイプ)"};
    default: return {"does not exist", "が存在しません"};
  }
}

bool refuse_binary(Session& s, std::string_view path) {
  const auto p = native(s, path);
  std::ifstream in(p, std::ios::binary);
  if (p.empty() || !in) return false;
  char head[4096];
  in.read(head, sizeof head);
  const std::string_view got(head, static_cast<std::size_t>(in.gcount()));
  if (got.find('\0') == std::string_view::npos) return false;
  const std::string P(path);
  script::Write_Message(s, 0, "ERROR " + P + " is a binary file, which is not read: save it as ASCII.",
                        "エラー " + P + " はバイナリ形式のため読めません。ASCII 形式で保存してください。");
  return true;
}

bool read_mesh_file(const Session& s, std::string_view path, std::string& bytes) {
  const auto p = native(s, path);
  std::error_code ec;
  if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return false;
  return platform::read_file_bytes(p, bytes);
}

void report_bad_number(Session& s, std::string_view path, int line) {
  const std::string n = std::to_string(line);
  script::Write_Message(s, 0, "ERROR number cannot be read. File " + std::string(path) + " line " + n,
                        "エラー　数値に変換できません。ファイル " + std::string(path) + " の " + n + " 行目");
}

app::ReadFault report_cut_file(Session& s, const std::string& en, const std::string& ja) {
  if (!s.app.batch_mode) {
    s.ui.notice(s.app.eng_mode ? en : ja);
    return app::ReadFault::None;
  }
  script::Write_Message(s, 0, "ERROR " + en, "エラー " + ja);
  return app::ReadFault::Cut;
}

void report_count_limit(Session& s, bool elements, bool listed) {
  const std::string cap = std::to_string(s.model.caps.ne_capacity);
  const std::string en = std::string("ERROR Number of ") + (elements ? "elements" : "nodes") + " exceed limitation " + cap;
  const std::string ja = std::string("エラー　") + (elements ? "要素数" : "節点数") + "が上限を越えています " + cap;
  if (!s.app.batch_mode) s.ui.notice(s.app.eng_mode ? en : ja);
  if (listed) script::Write_Message(s, 0, en, ja);
}

bool Exceed_limitation(Session& s, bool any_node_count) {
  const model::ModelStore& m = s.model;
  if (m.node_count <= 9 && !any_node_count) return false;
  const auto num = [&](int r) { return r >= 1 ? m.node_num[static_cast<std::size_t>(r)] : 0; };
  const bool number = std::max(num(m.node_count), num(m.node_count - 1)) >= m.caps.node_num_max - 1;
  const int room = m.caps.ne_capacity - 401;
  const bool nodes = m.node_count >= room, elements = m.elem_count >= room;
  if (!number && !nodes && !elements) return false;
  const bool eng = s.app.eng_mode;
  std::string text;
  if (number) text = eng ? "Node Number        Exceed Limitation." : "節点番号が　上限オーバーです";
  if (nodes) text = eng ? "Number of Nodes    Exceed Limitation." : "節点数が　  上限オーバーです";
  if (elements) text = eng ? "Number of Elements Exceed Limitation." : "要素数が  　上限オーバーです";
  s.script.err_flag = true;
  // A batch run lists it, so the partial model does not pass unnoticed.
  if (s.app.batch_mode) script::Write_Message(s, 0, text);
  else s.ui.notice(text);
  return true;
}

void notice_mesh_limit(Session& s, bool nodes) {
  const std::string cap = std::to_string(s.model.caps.ne_capacity);
  const bool eng = s.app.eng_mode;
  if (nodes)
    s.ui.notice(eng ? "Number of Nodes Exceed Limitation " + cap : "節点が上限" + cap + "を超えています");
  else
    s.ui.notice(eng ? "Number of element Exceed Limitation " + cap : "要素数が上限" + cap + "を超えています");
}

}  // namespace kv::import
