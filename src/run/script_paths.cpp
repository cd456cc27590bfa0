/*
 * Turns the CP932 paths written in scripts into file-system paths, reads script files into lines,
 * and looks up files through the folders a script has registered. File tests, reads and
 * comparisons go through script_native_path, whose result may be absent or empty, so callers test
 * for both. set_path resolves a folder with soutai_to_zettai and stores it in script_dir;
 * set_zantei_file later searches those slots, with script_path_mode deciding whether the first hit
 * is enough. read_script_lines also records the form of the file in the session, where
 * script_file_form finds it under the same native path.
 */
#include "run/script_paths.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <system_error>

#include "model/path_names.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/line_reader.h"
#include "platform/paths.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {
namespace {
namespace fs = std::filesystem;

bool sep(char c) { return platform::is_path_separator(c); }


// Calls f(position) for every separator of p, character by character, so the
// 0x5C second byte of 表, 能, ソ ... never counts.
template <class F>
void for_each_separator(std::string_view p, F f) {
  for (std::size_t k = 0; k < p.size(); ++k) {
    // A lead byte at the very end of the text moves k past it and ends the loop, so nothing beyond
    // the text is read.
    if (platform::is_cp932_lead(static_cast<unsigned char>(p[k]))) {
      ++k;
      continue;
    }
    if (sep(p[k])) f(k);
  }
}

// The separator a path already uses ("\" when it has none), so that what is
// appended to it reads the same way.
char separator_style(std::string_view p) {
  char c = '\\';
  for_each_separator(p, [&](std::size_t k) { c = p[k]; });
  return c;
}

// Testing the last byte alone would take a name ending in 表 for one ending in a separator, so the
// position of the last real separator is compared with the end.
bool ends_with_separator(std::string_view p) {
  bool last = false;
  for_each_separator(p, [&](std::size_t k) { last = k + 1 == p.size(); });
  return last;
}

std::string join(std::string_view folder, std::string_view name) {
  std::string r(folder);
  if (!ends_with_separator(folder)) r += separator_style(folder);
  r += name;
  return r;
}

// "上" followed by a separator, counted character by character; *after is the
// position just past the first one.
int count_ue(std::string_view p, std::size_t* after) {
  constexpr std::string_view ue = "上";
  int n = 0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (!platform::is_cp932_lead(static_cast<unsigned char>(p[k]))) continue;
    // A 上 at the very end, with no separator after it, is part of a name and does not count. The
    // step at the foot of the loop passes the trail byte, so a match cannot begin in the middle of
    // a character.
    if (p.substr(k, ue.size()) == ue && k + ue.size() < p.size() && sep(p[k + ue.size()])) {
      if (n++ == 0) *after = k + ue.size() + 1;
    }
    ++k;
  }
  return n;
}

// The number written before "上\": 1..5 in ASCII, full-width or kanji form; 0 otherwise.
int ue_digit(std::string_view head) {
  static constexpr std::string_view forms[5][3] = {
      {"1", "１", "一"}, {"2", "２", "二"}, {"3", "３", "三"}, {"4", "４", "四"}, {"5", "５", "五"}};
  for (int d = 0; d < 5; ++d)
    for (std::string_view f : forms[d])
      if (head == f) return d + 1;
  return 0;
}

// "../" or "..\" at position at.
bool up_step_at(std::string_view p, std::size_t at) {
  // The length test comes first to keep the three reads inside p. A bare ".." at the end has no
  // separator and is not a step.
  return at + 3 <= p.size() && p[at] == '.' && p[at + 1] == '.' && sep(p[at + 2]);
}

int up_steps_from(std::string_view p, std::size_t at) {
  int n = 0;
  while (up_step_at(p, at + 3 * static_cast<std::size_t>(n))) ++n;
  return n;
}

std::string without_trailing_separator(std::string r) {
  // A lone separator is kept, since removing it would leave empty text.
  if (r.size() > 1 && ends_with_separator(r)) r.pop_back();
  return r;
}

bool starts_with_ignoring_case(std::string_view t, std::string_view head) {
  return t.size() >= head.size() && model::equal_ignoring_case(t.substr(0, head.size()), head);
}

// The 1-based number of the first line longer than limit bytes (its line
// break not counted); 0 when there is none or the file cannot be read (the
// read that follows says why). Read in pieces: nothing of a long line is kept.
std::size_t first_long_line(const fs::path& file, std::size_t limit) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  // Without a known size the buffer is 64 KiB. If the file could not be opened the loop below does
  // not run and 0 comes back.
  std::vector<char> buf(ec ? std::size_t{1} << 16 : platform::read_buffer_size(size));
  std::size_t line = 1, length = 0;
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    const auto n = static_cast<std::size_t>(in.gcount());
    // line and length live outside the read loop, so a line that spans two buffers is still
    // measured whole. One byte above limit is let through when it is a CR, as it may belong to the
    // line break: with a limit of 10, ten bytes and CR LF pass, while an eleventh byte other than
    // CR, or a twelfth before the LF, ends the scan.
    for (std::size_t k = 0; k < n; ++k) {
      if (buf[k] == '\n') {
        ++line;
        length = 0;
      } else if (++length > limit + 1 || (length == limit + 1 && buf[k] != '\r')) {
        return line;
      }
    }
  }
  return 0;
}

// Gives two spellings of one place the same form: links and dots are resolved as far as the path
// exists, and trailing slashes go, so "/a/b/" equals "/a/b". The root "/" stays. When resolving
// fails, the path is tidied as text only.
fs::path comparable(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  if (ec) c = p.lexically_normal();
  std::string t = c.string();
  while (t.size() > 1 && t.back() == '/') t.pop_back();
  return fs::path(t);
}

// Compares whole components, so "/opt/kit2" does not lie under "/opt/kit" although the text begins
// alike. A folder lies under itself.
bool lies_under(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return true;
}

}  // namespace

std::optional<fs::path> script_native_path(const Session& s, std::string_view path) {
  auto native = platform::to_native_path(path, s.app.drive_root);
  // An absent or empty path is handed back before the folder search, which needs a name to look
  // for.
  if (!native || native->empty()) return native;
  return platform::resolve_case_insensitive(*native, s.app.folder_listings);
}

bool is_script_file(const Session& s, std::string_view path) {
  auto native = script_native_path(s, path);
  std::error_code ec;
  return native && !native->empty() && fs::is_regular_file(*native, ec);
}

bool is_script_folder(const Session& s, std::string_view path) {
  auto native = script_native_path(s, path);
  std::error_code ec;
  return native && !native->empty() && fs::is_directory(*native, ec);
}

// The steps that can fail come first, and lines is cleared only after the text has been decoded,
// so on failure the caller keeps its old lines. The form is recorded last and replaces what an
// earlier read of the same file left.
bool read_script_lines(Session& s, std::string_view path, std::vector<std::string>& lines, std::string* why) {
  auto native = script_native_path(s, path);
  std::error_code ec;
  if (!native || native->empty() || !fs::is_regular_file(*native, ec)) {
    if (why) *why = "not a file";
    return false;
  }
  if (const std::size_t line = first_long_line(*native, kScriptLineBytes)) {
    // Reasons are UTF-8, as the system's own are.
    if (why)
      *why = platform::cp932_to_utf8_lossy(platform::worded(s.app.eng_mode, "%1 行目が %2 バイトを超えています（スクリプトの1行の上限）",
                                                            {std::to_string(line), std::to_string(kScriptLineBytes)}));
    return false;
  }
  std::string bytes;
  if (!platform::read_file_bytes(*native, bytes, why)) return false;
  platform::ScriptText decoded = platform::decode_script_text(std::move(bytes));
  // Gives back whatever memory bytes still holds before the lines are built, which matters for a
  // large file.
  std::string().swap(bytes);
  if (!decoded.ok) {
    if (why) *why = platform::script_text_fault(decoded);
    return false;
  }
  // One pass to count, one to copy: no list of views beside the lines.
  const std::string_view text(decoded.cp932);
  std::size_t count = 0;
  // A final line break does not open another line: "a\nb" counts 2, "a\n" counts 1 and empty text
  // 0. The copying loop below has to split in the same way, as it fills exactly count entries.
  for (std::size_t at = 0; at < text.size(); ++count) {
    const std::size_t nl = text.find('\n', at);
    at = nl == std::string_view::npos ? text.size() : nl + 1;
  }
  lines.clear();
  lines.resize(count);
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t nl = text.find('\n', at);
    std::size_t end = nl == std::string_view::npos ? text.size() : nl;
    const std::size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    // One CR at most is dropped from the end of a line. The test end > at keeps an empty first
    // line from reading the byte before the text.
    if (end > at && text[end - 1] == '\r') --end;
    lines[k].assign(text.substr(at, end - at));
    at = next;
  }
  // The form is taken from text because lines no longer show which line break was used. The
  // encoding is added here, as the decoded text does not tell it.
  ScriptFileForm form = script_file_form_of(text, lines);
  form.encoding = decoded.encoding;
  s.part<ScriptFileForms>().by_file[*native] = form;
  return true;
}

ScriptFileForm script_file_form_of(std::string_view text, const std::vector<std::string>& lines) {
  ScriptFileForm form;
  // Text without a line break keeps the default crlf = true.
  if (const std::size_t nl = text.find('\n'); nl != std::string_view::npos) form.crlf = nl > 0 && text[nl - 1] == '\r';
  form.final_break = text.empty() || text.back() == '\n';
  std::size_t last = lines.size();
  while (last > 0 && lines[last - 1].size() < 2) --last;
  form.blank_tail = 0;
  // Counting stops at the first line that is not empty. For the lines "end", "", "x", "" the last
  // line of two or more bytes is "end", so last is 1 and blank_tail becomes 1, not 2.
  for (std::size_t k = last; k < lines.size() && lines[k].empty(); ++k) ++form.blank_tail;
  return form;
}

std::size_t memo_line_chars(std::string_view line) {
  std::size_t chars = 0;
  // A lead byte with nothing after it counts as one character by itself, so b never steps past the
  // end. "a表b" is four bytes and three characters.
  for (std::size_t b = 0; b < line.size(); ++chars)
    b += platform::is_cp932_lead(static_cast<unsigned char>(line[b])) && b + 1 < line.size() ? 2 : 1;
  return chars;
}

ScriptFileForm script_file_form(Session& s, std::string_view path) {
  auto native = script_native_path(s, path);
  if (!native || native->empty()) return {};
  const auto& known = s.part<ScriptFileForms>().by_file;
  const auto e = known.find(*native);
  return e == known.end() ? ScriptFileForm{} : e->second;
}

platform::TextEncoding script_encoding(Session& s, std::string_view path) { return script_file_form(s, path).encoding; }

bool same_path(const Session& s, std::string_view a, std::string_view b) {
  auto na = script_native_path(s, a), nb = script_native_path(s, b);
  if (!na || !nb || na->empty() || nb->empty()) return a == b;
  return comparable(*na) == comparable(*nb);
}

// Works in three stages: the opening of path is turned into levels (how many separators to count
// back in base) and rest (where the remaining text starts), base is cut there, and the joined
// result is checked. Malformed and too deep forms come back empty. A result that does not exist is
// reported but still returned, so a caller that needs it to exist must test it.
std::string soutai_to_zettai(Session& s, int i, std::string_view base, std::string_view path) {
  if (platform::is_absolute_path(path)) return std::string(path);
  const std::size_t n = path.size();

  // A file has an extension of two or three bytes.
  auto extension_dot = [&](std::size_t at) {  // 0-based position of the point
    // The byte after the point may be neither a separator nor a point, otherwise "..\a" would pass
    // as a file with an extension.
    return at + 1 < n && path[at] == '.' && !sep(path[at + 1]) && path[at + 1] != '.';
  };
  const bool file = (n >= 3 && extension_dot(n - 3)) || (n >= 4 && extension_dot(n - 4));

  int levels = 0;          // 1 the folder of base, 2 its parent ...
  std::size_t rest = 0;    // R starts here
  bool malformed = false;
  int jx = 0;
  if (n > 0 && path[0] == '.') {
    if (up_step_at(path, 0)) {
      int ups = up_steps_from(path, 0);
      // With base "C:\a\b\run.txt", "..\..\x" has ups = 2, so levels is 3 and rest is 6. The third
      // separator from the end of base closes "C:\", and the result is "C:\x". The cap at 5 still
      // leaves levels above what the depth test accepts.
      levels = std::min(ups, 5) + 1;
      rest = 3 * static_cast<std::size_t>(ups);
    } else if (n >= 2 && sep(path[1])) {
      int ups = up_steps_from(path, 2);
      // After "./" comes either nothing or an ordinary name; "././x" and ".//x" are malformed.
      // Testing n == 2 first keeps path[2] from being read when it is not there.
      if (ups == 0 && (n == 2 || (path[2] != '.' && !sep(path[2])))) {
        levels = 1;
        rest = 2;
      } else if (ups > 0) {
        levels = std::min(ups, 5) + 1;
        rest = 2 + 3 * static_cast<std::size_t>(ups);
      } else {
        malformed = true;
      }
    } else {
      malformed = true;
    }
  } else {
    std::size_t after = 0;
    jx = count_ue(path, &after);
    if (jx == 0) {
      levels = 1;
      // A plain name lies in the folder of base, with one separator at either end ignored. For a
      // path that is just "\", from is 1 and to is 0; taking the larger keeps rest within the
      // shortened path.
      std::size_t from = n > 0 && sep(path[0]) ? 1 : 0;
      std::size_t to = ends_with_separator(path) ? n - 1 : n;
      rest = from;
      path = path.substr(0, std::max(to, from));
    } else if (jx == 1 && ue_digit(path.substr(0, after - 3)) > 0) {
      // Subtracting 3 removes the two bytes of 上 and its separator, leaving the number. "2上\x"
      // thus gives levels 3, the same as "..\..\x".
      levels = ue_digit(path.substr(0, after - 3)) + 1;
      rest = after;
    } else {
      malformed = true;
    }
  }
  if (malformed) {
    Write_Message(s, i,
                  platform::worded(s.app.eng_mode, "エラー　記述ミスがあります %1 jx=%2 jm=0", {std::string(path), std::to_string(jx)}));
    return {};
  }
  // Level 1 is the folder of base itself, so level 4, three steps up, is the highest accepted.
  if (levels >= 5) {
    Write_Message(s, i,
                  platform::worded(s.app.eng_mode, "エラー　階層 %1 が深過ぎます。 3以下に設定願います。%2",
                                   {std::to_string(levels), std::string(path)}));
    return {};
  }

  // The start folder: base up to its levels-th separator from the end.
  std::size_t seps = 0;
  for_each_separator(base, [&](std::size_t) { ++seps; });
  std::string start;
  // When base has fewer separators than levels, start stays empty. The result is then only the
  // remaining text, and start_found makes it count as not found.
  if (seps >= static_cast<std::size_t>(levels)) {
    std::size_t want = seps - static_cast<std::size_t>(levels), seen = 0;
    for_each_separator(base, [&](std::size_t k) {
      if (seen++ == want) start.assign(base.substr(0, k + 1));
    });
  }
  const bool start_found = !start.empty();
  std::string result = without_trailing_separator(start + std::string(path.substr(std::min(rest, path.size()))));
  Write_Message(s, i, "Path=" + result + (file ? "  Setting_Data_File" : "  Setting_Folder"));

  const bool ok = start_found && (file ? is_script_file(s, result) : is_script_folder(s, result));
  if (!ok) {
    // Walks through the parent folders from the top and names each missing one, which shows where
    // the path first goes wrong. A separator at position 0 has no folder name before it.
    for_each_separator(result, [&](std::size_t k) {
      if (k == 0) return;
      std::string folder = result.substr(0, k);
      if (!is_script_folder(s, folder))
        Write_Message(s, i, "Error " + result + " and  Directory " + folder + " does not exist.");
    });
    Write_Message(s, i, "Error " + result + " does not exist.");
  }
  return result;
}

// For base "C:\a\b\run.txt" and target "C:\a\c\x.txt" the first 5 bytes agree, so common is 5. One
// separator of base lies beyond that, which gives "..\c\x.txt".
std::string zettai_to_soutai(std::string_view base, std::string_view target) {
  const std::size_t lim = std::min(base.size(), target.size());
  std::size_t equal = 0;  // bytes equal from the start (either separator matches the other)
  while (equal < lim && (base[equal] == target[equal] || (sep(base[equal]) && sep(target[equal])))) ++equal;
  std::size_t common = 0;  // just past the last shared separator
  for_each_separator(base, [&](std::size_t k) {
    // Cutting at a separator of base, not at the first difference, keeps "ab" and "ac" from
    // sharing a folder named "a". A leading separator alone is no shared folder, hence k >= 1.
    if (k >= 1 && k < equal) common = k + 1;
  });
  if (common == 0) return std::string(target);
  int up = 0;
  for_each_separator(base, [&](std::size_t k) { up += k >= common; });
  const char c = separator_style(base);
  std::string r;
  if (up == 0) {
    r = ".";
    r += c;
  }
  for (int k = 0; k < up; ++k) {
    r += "..";
    r += c;
  }
  r += target.substr(common);
  return r;
}

bool progra_check(const Session& s, std::string_view path) {
  auto native = script_native_path(s, path);
  if (!native || native->empty()) return false;
  // A bare file name has no parent, so the current folder is tested in its place.
  const fs::path folder = comparable(native->parent_path().empty() ? fs::path(".") : native->parent_path());
  if (!s.app.install_prefix.empty() && lies_under(folder, comparable(s.app.install_prefix))) return true;
  std::error_code ec;
  // A folder that does not exist is not held to be write-protected here; saving there has to deal
  // with that.
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) != 0;
}

void set_path(Session& s, int i) {
  ScriptState& st = s.script;
  const std::string item1 = st.line_tok[1], item2 = st.line_tok[2], item3 = st.line_tok[3];

  std::string folder, written = item1;
  // An item 3 that ends in "exe" makes the program file the base in place of the script in slot 1.
  // The word is kept in written, so the stored text still shows which base was meant.
  if (item3.size() >= 3 && starts_with_ignoring_case(item3.substr(item3.size() - 3), "exe")) {
    const auto program = platform::from_native_path(s.app.program_file);
    if (!program) {
      Write_Message(s, i, "ERROR. The program's path " + platform::utf8_to_cp932_lossy(s.app.program_file.string()) +
                              " has no CP932 form; " + item1 + " cannot be taken from it.");
      return;
    }
    folder = soutai_to_zettai(s, i, *program, item1);
    written += " " + item3;
  } else {
    folder = soutai_to_zettai(s, i, st.script_slot[1], item1);
  }

  int k = 4;
  // Running downwards leaves k at the lowest empty slot; 4 means that slots 1 to 3 are taken.
  for (int j = 3; j >= 1; --j)
    if (st.script_dir[static_cast<std::size_t>(j)].empty()) k = j;

  // A name with an extension is no folder.
  const int n = static_cast<int>(item1.size());
  // p is a 1-based position in the last four bytes. "lib.txt" has its point at p = 4 with "t"
  // after it and is refused, while the points of "..\lib" lie too far forward to matter. For short
  // names several p fall on position 1, which only repeats the test.
  for (int p = n - 3; p <= n; ++p) {
    const int q = std::max(p, 1);
    if (q > n || item1[static_cast<std::size_t>(q - 1)] != '.') continue;
    const char next = q < n ? item1[static_cast<std::size_t>(q)] : '\0';
    if (q == n || (!sep(next) && next != '.')) {
      Write_Message(s, i, "ERROR. Use of the Period is not acceptable.  " + item1);
      return;
    }
  }

  // Only the model script registers folders.
  if (!same_path(s, model::Dname_path_yn(st.cur_script), st.script_dir[0]) || st.tandoku_post) {
    const std::string name = model::Aname(st.cur_script);
    Write_Message(s, i, "ERROR.  Setting include path at the script " + name + " not acceptable.",
        "エラー   スクリプト " + name + " では設定不可です。 " + st.script_dir[0] + "　内の、モデル作成スクリプトで設定願います。");
    return;
  }
  // soutai_to_zettai returns a path even when nothing is there, so it is tested again before it
  // takes a slot.
  if (!is_script_folder(s, folder)) {
    Write_Message(s, i, "ERROR. Directory " + folder + " does not exist.");
    return;
  }
  if (k == 4) {
    Write_Message(s, i, "ERROR. Exceed Limitation.   Num. of Max Setting=3");
    return;
  }
  // Once the mode is 1 it stays 1, whatever later path lines say. Otherwise an item 2 of 1 selects
  // it, and anything else, or no item, gives 2.
  if (st.script_path_mode != 1) st.script_path_mode = !item2.empty() && Buf_to_Int(s, i, item2) == 1 ? 1 : 2;
  auto K = static_cast<std::size_t>(k);
  // Slots 1 to 3 hold the resolved folders and 4 to 6 the text as written, so the two always lie
  // three apart.
  st.script_dir[K + 3] = written;
  st.script_dir[K] = folder;
  Write_Message(s, i, "Path Folder has set. (" + std::to_string(k) + ") " + folder + "    <" + written + ">");

  if (!st.script_window_shown) return;
  // a starts at 0 so that the script's own folder is compared too. A duplicate is reported once
  // and stays registered; set_zantei_file may then find the same file twice.
  for (int a = 0; a <= k; ++a) {
    for (int b = 1; b <= k; ++b) {
      const std::string& da = st.script_dir[static_cast<std::size_t>(a)];
      if (a == b || da.empty() || !same_path(s, da, st.script_dir[static_cast<std::size_t>(b)])) continue;
      const std::string tail = da + "   J=" + std::to_string(a) + " K=" + std::to_string(b);
      Write_Message(s, i, "Error Duplicate setting of the path. " + tail, "エラー　重複パス設定 " + tail);
      return;
    }
  }
}

std::string set_zantei_file(Session& s, int i, std::string_view name) {
  ScriptState& st = s.script;
  if ((name.size() == 13 || name.size() == 14) && starts_with_ignoring_case(name, "prepost_")) {
    // Five bytes from the end is the character before a three-letter extension: "prepost_1.txt"
    // has 13 bytes and "1" at index 8, "prepost_12.txt" has 14 and "2" at index 9.
    const char d = name[name.size() - 5];
    if (d >= '0' && d <= '9') {
      Write_Message(s, i, "Error Prepost_* script file cannot be applied.",
          "エラー 定型処理用スクリプト、Prepost_1　等に適応不可。　起動スクリプトフォルダ内 Prepost_ "
          "スクリプト検知＆ボタン設定実施しており、それが困難になるため");
      return {};
    }
  }
  // Before any slot was shown the folder of the running script stands in.
  const std::string home = st.script_dir[0].empty() ? model::Dname_path_yn(st.cur_script) : st.script_dir[0];
  // set_path fills the lowest slot first, so an empty slot 1 means no folder is registered. The
  // name is then joined without testing that the file exists.
  if (st.script_dir[1].empty()) return join(home, name);

  int found = 0;
  std::string result, where;
  for (int d = 0; d <= 3; ++d) {
    const std::string& folder = d == 0 ? home : st.script_dir[static_cast<std::size_t>(d)];
    if (folder.empty()) continue;
    std::string candidate = join(folder, name);
    if (!is_script_file(s, candidate)) continue;
    // In mode 1 the order decides: the script's folder, then slots 1 to 3. In the other mode the
    // search goes on, so that a name found in several folders can be reported.
    if (st.script_path_mode == 1) return candidate;
    ++found;
    result = std::move(candidate);
    where += " " + folder;
  }
  if (found == 1) return result;
  const std::string nm(name);
  if (found == 0) {
    Write_Message(s, i, "Error file " + nm + " does not exist.");
    return {};
  }
  const std::string count = std::to_string(found);
  Write_Message(s, i, "Error file " + nm + " exist at " + count + " folders. " + where,
      "エラー " + nm + " " + count + " フォルダ内に（重複）存在。 " + where);
  // After the duplicate message the file from the highest slot is returned, since each hit
  // replaced the one before.
  return result;
}

}  // namespace kv::script
