/*
 * Finds, checks and loads the text files that the mesh readers take, and words the errors they
 * share. Paths go through one conversion whose empty result means no usable path. The refuse
 * checks look at the head of a file and the two tail checks at its last 64 KiB, so a large file is
 * judged without being read whole. The reporting functions choose between a window notice and a
 * listed script error by batch mode, and some return the fault with which the caller ends its
 * read.
 */
#include "import/text_lines.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <optional>
#include <vector>
#include <system_error>

#include "model/model_store.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::import {
namespace {

// An empty result stands for a path that does not convert, so callers test p.empty() before
// relying on the file.
std::filesystem::path native(const Session& s, std::string_view path) {
  auto p = platform::to_native_path(path, s.app.drive_root);
  if (!p || p->empty()) return {};
  return platform::resolve_case_insensitive(*p, s.app.folder_listings);
}

// The number of lines of the open file (a last line without its end counts).
long long count_lines(std::ifstream& in) {
  // An earlier read may have left the stream failed, and seekg does nothing on a failed stream.
  in.clear();
  in.seekg(0);
  std::vector<char> buf(1 << 20);
  long long lf = 0, bytes = 0;
  char last = '\n';
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last, short read sets the fail bit but still delivers bytes, so the loop goes by gcount
    // and handles them before the stream is tested again.
    const auto n = in.gcount();
    if (n <= 0) break;
    lf += std::count(buf.data(), buf.data() + n, '\n');
    bytes += n;
    last = buf[static_cast<std::size_t>(n - 1)];
  }
  // "a\nb" has one LF and an open last line, giving 2; "a\nb\n" gives 2 as well.
  return bytes == 0 ? 0 : lf + (last == '\n' ? 0 : 1);
}

}  // namespace

bool mesh_file_exists(const Session& s, std::string_view path) {
  const auto p = native(s, path);
  // With an error code the query returns false on failure instead of throwing.
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

PathKind mesh_path_kind(const Session& s, std::string_view path) {
  const auto p = native(s, path);
  std::error_code ec;
  if (p.empty()) return PathKind::Missing;
  const auto st = std::filesystem::status(p, ec);
  // Any status error, such as a folder that may not be searched, also counts as Missing.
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

namespace {
// The first 4 KiB of the file; nullopt when it cannot be opened.
std::optional<std::string> text_lines_head(Session& s, std::string_view path) {
  const auto p = native(s, path);
  std::ifstream in(p, std::ios::binary);
  if (p.empty() || !in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to the bytes really read; otherwise the zero fill of a short file would look like NULs in
  // it and refuse_binary would reject plain text.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}
}  // namespace

bool refuse_binary(Session& s, std::string_view path) {
  const auto head = text_lines_head(s, path);
  // A file that cannot be opened is not refused here, so the caller has to report it. ASCII
  // characters in UTF-16 hold NULs too, so refuse_unreadable_text must run first if such a file is
  // to get its own message.
  if (!head || head->find('\0') == std::string::npos) return false;
  const std::string P(path);
  script::Write_Message(s, 0, "ERROR " + P + " is a binary file, which is not read: save it as ASCII.",
                        "エラー " + P + " はバイナリ形式のため読めません。ASCII 形式で保存してください。");
  return true;
}

bool refuse_blank_file(Session& s, int i, std::string_view path) {
  const auto head = text_lines_head(s, path);
  // A full 4096 bytes means the file may go on past the head, so it is not judged blank. An empty
  // file has an empty head and is refused.
  if (!head || head->size() == 4096 || head->find_first_not_of(" \t\r\n") != std::string::npos) return false;
  const std::string P(path);
  script::Write_Message(s, i, "ERROR " + P + " holds no node: no model is read.", "エラー " + P + " に節点がないため、モデルを読込みません。");
  return true;
}

bool refuse_unreadable_text(Session& s, std::string_view path) {
  const auto head = text_lines_head(s, path);
  if (!head) return false;
  const std::string_view got(*head);
  const std::string P(path);
  const bool bom = got.size() >= 2 && ((got[0] == '\xFF' && got[1] == '\xFE') || (got[0] == '\xFE' && got[1] == '\xFF'));
  // Without a byte-order mark, a NUL in either of the first two bytes decides: "A" is 41 00 in
  // little-endian and 00 41 in big-endian order. A NUL further on does not count as UTF-16.
  if (bom || (got.size() >= 2 && got.find('\0') != std::string_view::npos && (got[0] == '\0' || got[1] == '\0'))) {
    script::Write_Message(s, 0, "ERROR " + P + " is UTF-16 text, which is not read: save it as ASCII (or Shift-JIS) text.",
                          "エラー " + P + " は UTF-16 のテキストのため読めません。ASCII (または Shift-JIS) で保存してください。");
    return true;
  }
  // Lines are split at LF, so a file with CR alone would come out as one single line.
  if (got.find('\n') == std::string_view::npos && got.find('\r') != std::string_view::npos) {
    script::Write_Message(s, 0, "ERROR " + P + " ends its lines with CR alone, which is not read: save it with LF or CR LF line ends.",
                          "エラー " + P + " の行末が CR のみのため読めません。行末を LF または CR LF にして保存してください。");
    return true;
  }
  return false;
}

bool read_mesh_file(const Session& s, std::string_view path, std::string& bytes) {
  const auto p = native(s, path);
  std::error_code ec;
  // Folders and pipes are turned away before the open, which could block on a pipe.
  if (p.empty() || !std::filesystem::is_regular_file(p, ec)) return false;
  return platform::read_file_bytes(p, bytes);
}

int unended_data_line(const Session& s, std::string_view path, bool (*is_data)(std::string_view)) {
  const auto p = native(s, path);
  std::ifstream in(p, std::ios::binary);
  if (p.empty() || !in) return 0;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<long long>(in.tellg());
  // tellg gives -1 on failure, so this covers that case as well as the empty file.
  if (size <= 0) return 0;
  const long long tail = std::min<long long>(size, 65536);
  std::string t(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  in.read(t.data(), tail);
  if (!in || t.back() == '\n') return 0;
  const std::size_t lf = t.rfind('\n');
  std::string_view last(t);
  if (lf != std::string::npos) last.remove_prefix(lf + 1);
  // A file cut between CR and LF leaves the CR behind; is_data gets the line without it.
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  if (!is_data(last)) return 0;
  // Only a file refused is counted through.
  return static_cast<int>(std::min<long long>(count_lines(in), INT32_MAX));
}

bool tail_has_line(const Session& s, std::string_view path, bool (*is_end)(std::string_view), int& lines) {
  lines = 0;
  const auto p = native(s, path);
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened returns true, so this check does not report it as cut.
  if (p.empty() || !in) return true;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<long long>(in.tellg());
  // A failed tellg counts as size 0. With nothing in the tail the loop is skipped, and an empty
  // file ends as false with lines at 0.
  const long long tail = std::min<long long>(std::max<long long>(size, 0), 65536);
  std::string t(static_cast<std::size_t>(tail), '\0');
  in.seekg(size - tail);
  in.read(t.data(), tail);
  std::string_view rest(t);
  while (!rest.empty()) {
    const std::size_t lf = rest.find('\n');
    // When no LF is left, substr takes all of the rest, so a last line without its end is tested
    // too before the loop stops.
    std::string_view l = rest.substr(0, lf);
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    if (is_end(l)) return true;
    if (lf == std::string_view::npos) break;
    rest.remove_prefix(lf + 1);
  }
  lines = static_cast<int>(std::min<long long>(count_lines(in), INT32_MAX));
  return false;
}

app::ReadFault report_unended_line(Session& s, std::string_view path, int line) {
  const std::string P(path), L = std::to_string(line);
  report_cut_file(s, "The file " + P + " ends inside its line " + L + ", which has no line end: the file is cut and is not read.",
                  "ファイル " + P + " は " + L + " 行目の途中で終わっています (行末がありません)。切れたファイルのため読込みません。");
  // Cut in both modes: the None that report_cut_file returns after a window notice is dropped,
  // since the message says the file is not read.
  return app::ReadFault::Cut;
}

void PassedOver::add(std::string_view kind, int line, long long count) {
  // A linear search keeps the kinds in the order first met, which is the order say lists them in.
  for (auto& [k, n] : kinds_)
    if (k == kind) {
      n += count;
      return;
    }
  // Must come before emplace_back: only the first kind of the file finds the list empty and sets
  // the line to be named.
  if (kinds_.empty()) line_ = line;
  kinds_.emplace_back(kind, count);
}

app::ReadFault PassedOver::say(Session& s, std::string_view path) const {
  if (kinds_.empty()) return app::ReadFault::None;
  long long total = 0;
  std::string list;
  // Three of kind A and one of kind B give the list "3 A, 1 B" and the total 4.
  for (const auto& [k, n] : kinds_) {
    total += n;
    list += (list.empty() ? "" : ", ") + std::to_string(n) + " " + k;
  }
  const std::string N = std::to_string(total), P(path), L = std::to_string(line_);
  const std::string en = N + " elements of kinds this reader does not read are passed over (" + list + "; the first in " + P + " line " + L + ").";
  const std::string ja = "読込めない種類の要素 " + N + " 個を読み飛ばしました (" + list + "、最初は " + P + " の " + L + " 行目)。";
  if (s.app.batch_mode) {
    script::Write_Message(s, 0, "ERROR " + en, "エラー " + ja);
    return app::ReadFault::Invalid;
  }
  script::Write_Message(s, 0, "WARNING " + en, " 注意 " + ja);
  return app::ReadFault::None;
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
  // In batch mode the box is left out, so the caller gets a message there only with listed set.
  if (!s.app.batch_mode) s.ui.notice(s.app.eng_mode ? en : ja);
  if (listed) script::Write_Message(s, 0, en, ja);
}

bool Exceed_limitation(Session& s, bool any_node_count) {
  const model::ModelStore& m = s.model;
  // Up to nine nodes, this return also skips the element count unless any_node_count is set.
  if (m.node_count <= 9 && !any_node_count) return false;
  // Rows start at 1; with no node or a single one, the rows asked for below that read as 0.
  const auto num = [&](int r) { return r >= 1 ? m.node_num[static_cast<std::size_t>(r)] : 0; };
  // Only the last two rows are looked at, not the highest number in the model. With node_num_max
  // 100, number 99 is already too high.
  const bool number = std::max(num(m.node_count), num(m.node_count - 1)) >= m.caps.node_num_max - 1;
  // Stops short of the full capacity: with ne_capacity 1000 the room is 599, and the 599th node or
  // element sets off the limit.
  const int room = m.caps.ne_capacity - 401;
  const bool nodes = m.node_count >= room, elements = m.elem_count >= room;
  if (!number && !nodes && !elements) return false;
  const bool eng = s.app.eng_mode;
  std::string text;
  // Each later line overwrites the text, so elements win over nodes and nodes over the number.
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
