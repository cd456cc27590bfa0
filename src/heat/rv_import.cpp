/*
 * Turns the lines of a design data file into the boiler tables, grids, zone meshes, section model
 * and panel texts held in the session. Reader walks the lines strictly forward: header,
 * temperature grid, zone mesh, iteration lines, then the section model after the "AST" line, so
 * counts read early decide how many later lines are consumed. An unusable field throws BadLine,
 * which full() turns into a notice and a partial result; end_steps() then closes complete and
 * stopped reads alike. Read_rh_Vetch wraps this with a fit test before the import and a build or
 * status message after it, steered by the flags the header left behind.
 */
#include "heat/rv_import.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/heat_state.h"
#include "common/settings_record.h"
#include "common/window_asks.h"
#include "heat/boiler_panel.h"
#include "heat/fin_repair.h"
#include "script/info_state.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "script/output_plan.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/evaluator.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::heat {
namespace {

// Shown with the line number when a BadLine is caught, and without one when section() refuses the
// count line.
constexpr const char* kFaulty = "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください";

// A line whose number, flag or count the tables cannot take: the read stops.
struct BadLine {
  // Counted from 1, as LinesRvImport::number() gives it.
  int line;
};

// The lines of the buffer without their CR LF; a read past the end gives an
// empty line, and eof() is true once the last line has been read.
class LinesRvImport {
 public:
  // The text is not copied: the lines handed out point into the caller's buffer, which must
  // outlive the reader.
  explicit LinesRvImport(std::string_view all) : all_(all) {}
  std::string_view next() {
    // Reads past the end are counted too, so a line number in a notice can lie beyond the last
    // line of a short file.
    ++number_;
    if (pos_ >= all_.size()) return {};
    std::size_t end = all_.find('\n', pos_);
    std::string_view line;
    if (end == std::string_view::npos) {
      line = all_.substr(pos_);
      pos_ = all_.size();
    } else {
      line = all_.substr(pos_, end - pos_);
      // Steps over the LF; when the file ends with one, pos_ equals the size here and no extra
      // empty line follows.
      pos_ = end + 1;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  // Already true after the last line is handed out, so a loop that reads first and then tests this
  // must still deal with the line it holds.
  bool eof() const { return pos_ >= all_.size(); }
  int number() const { return number_; }

 private:
  std::string_view all_;
  std::size_t pos_ = 0;
  int number_ = 0;
};

// Columns from..to (from 1, both included) of a line, cut at its end.
std::string_view cols(std::string_view line, std::size_t from, std::size_t to) {
  // Without this test substr would throw for a start well past the end. A line cut short just
  // gives fewer characters: columns 3 to 9 of "abcdef" are "cdef".
  if (from > line.size()) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// Infinities and NaN are refused along with unreadable text, so later arithmetic and range tests
// start from finite numbers.
double real(std::string_view t, int line) {
  double v = 0;
  if (!script::to_real(t, v) || !std::isfinite(v)) throw BadLine{line};
  return v;
}

// An integer field: digits with blanks around and one sign.
int integer(std::string_view t, int line) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // from_chars takes a minus sign but no plus sign, so the plus has to go first.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The end pointer must reach the end of the text, otherwise "12a" would pass as 12; a number too
  // large for int arrives here as an error code.
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) throw BadLine{line};
  return v;
}

// A real read as a count: rounded half to even, within lo..hi.
int count(std::string_view t, int line, int lo, int hi) {
  // Rounding comes before the range test: with hi 8, 8.4 passes as 8 while 8.6 becomes 9 and stops
  // the read. Testing the double first also keeps the cast within int.
  const double v = model::round_half_even(real(t, line));
  if (v < lo || v > hi) throw BadLine{line};
  return static_cast<int>(v);
}

// Flags are single characters, so a blank in a flag column stops the read rather than counting as
// 0.
int digit(char c, int line) {
  if (c < '0' || c > '9') throw BadLine{line};
  return c - '0';
}

// Field c of a header line: columns 10c-7 to 10c+1.
double field(std::string_view line, int c, int n) {
  // Fields are nine wide with one column between them: field 1 is columns 3 to 11, field 2 is 13
  // to 21. Column 1 is left for the line's flag digit.
  return real(cols(line, static_cast<std::size_t>(10 * c - 7), static_cast<std::size_t>(10 * c + 1)), n);
}

// The dot is not tested, so a name ending in "qui" without one passes as well.
bool ends_with_qui(std::string_view name) {
  if (name.size() < 3) return false;
  std::string_view t = name.substr(name.size() - 3);
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); };
  return lower(t[0]) == 'q' && lower(t[1]) == 'u' && lower(t[2]) == 'i';
}

// With the error code overload a file system error counts as "not there" instead of throwing.
bool file_exists(const Session& s, std::string_view name) {
  if (name.empty()) return false;
  auto native = platform::to_native_path(name, s.app.drive_root);
  std::error_code ec;
  return native && std::filesystem::is_regular_file(*native, ec);
}

std::string num_rv_import(double v) { return model::number_text(v); }

// A grid record "9... f1 f2 f3 f4": the four numbers, separated by single
// blanks, f4 running to the end. False for any other line.
bool grid_record(std::string_view line, int n, GridPoint& g) {
  // The first token, the one starting with 9, is split off but not used. Example: values 200 and
  // 1100 give x1 = 1.0 and x2 = 2.0, so g[1] is 2; a third value of 160000 gives g[2] = 0.5.
  if (line.empty() || line[0] != '9') return false;
  std::string_view tok[5];
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t blank = line.find(' ', at);
    if (blank == std::string_view::npos) return false;
    tok[k] = line.substr(at, blank - at);
    at = blank + 1;
  }
  tok[4] = line.substr(at);
  const double x1 = real(tok[1], n) / 1000 + 0.8;
  const double x2 = real(tok[2], n) / 1000 + 0.9;
  g[1] = static_cast<float>(x2 / x1);
  g[2] = static_cast<float>(real(tok[3], n) / 320000);
  g[3] = static_cast<float>(real(tok[4], n) / 320000);
  return true;
}

// One read of one buffer. It writes straight into the session while reading, so a stopped read
// leaves the tables partly filled; an object is meant for a single call of length_only() or
// full().
class Reader {
 public:
  Reader(Session& s, std::string_view bytes, std::string_view pname)
      : s_(s), b_(s.heat.boiler), p_(b_.panels), lines_(bytes), pname_(pname), name_(model::Aname(pname)) {}

  double length_only();
  void full();

 private:
  // How far the read came, for end_steps(): Complete allows the temperature conversion, Quads
  // means a bad line after at least one section quad was kept, Before means the section cannot be
  // used and counts as having no quads.
  enum class Stop { Complete, Quads, Before };
  Stop read_all();
  void header(std::string_view line, int r, bool& reversed);
  void panels_after_header(double creation);
  bool section();
  void paths();
  void end_steps(Stop how);
  // The line is also kept in cur_, which is how section() gets the "AST" line that read_all()
  // stopped on.
  std::string_view next() { return cur_ = lines_.next(); }
  int n() const { return lines_.number(); }

  Session& s_;
  BoilerData& b_;
  BoilerPanels& p_;
  LinesRvImport lines_;
  std::string_view pname_;
  std::string name_;
  std::string_view cur_;
  // Largest iteration number met before the section model; a lone 1 is turned into 0.
  int iterations_ = 0;
  // Section quads kept so far. A value above 0 tells full() that a bad line came inside the quad
  // list.
  int accepted_ = 0;
};

double Reader::length_only() {
  b_.flag_at(1) = 0;
  double length = 0;
  try {
    next();
    for (int r = 2; r <= 77; ++r) {
      b_.flag_at(r) = 0;
      const std::string_view line = next();
      if (r == 25) length = field(line, 1, n());
      if (r == 77) {
        s_.model.xyz_work[1] = field(line, 1, n());
        s_.model.xyz_work[2] = field(line, 5, n());
      }
    }
  } catch (const BadLine& bad) {
    s_.ui.notice(platform::worded(s_.app.eng_mode, "%1 行=%2", {platform::in_language(s_.app.eng_mode, kFaulty), std::to_string(bad.line)}));
    return 0;
  }
  return length;
}

// Resets what the former file left, reads, and runs end_steps() whether the read completed,
// returned early or met a bad line; that last call takes down the progress display put up here.
void Reader::full() {
  // Clear what a full read fills and show it is under way.
  p_.panel_gas.text.clear();
  p_.progress = 0;
  s_.status.progress_shown = true;
  p_.drawing_buttons_shown = false;
  for (int r = 1; r <= 80; ++r)
    for (int c = 1; c <= 7; ++c) b_.para_at(r, c) = 0;
  b_.dpipe_ref = 0;
  const std::string zero = model::Sishago(0, 4);
  p_.rv_v0_info = " RH_Vetch モデル保存時データバージョン=" + zero;
  p_.rv_v1_info = " RH_Vetch モデル作成時データバージョン=" + zero;
  p_.rv_v2_info = " RH_Vetch 計算実行時バージョン=" + zero;
  p_.rv_v3_info = " RH_Vetch 熱応力メッシュ確認時バージョン=" + zero;
  p_.fname_genzai.text = name_;
  // header() sets these counts just on lines of the right length, and the zone loops run by them,
  // so counts of the former file would make the read swallow lines that belong to the next part.
  for (int z = 1; z <= 9; ++z) b_.zone[static_cast<std::size_t>(z)].lines = b_.zone[static_cast<std::size_t>(z)].blocks = 0;
  b_.zone_start[8] = b_.zone_start[9] = 0;
  p_.panel26_shown = false;
  para_init(b_);

  Stop how;
  try {
    how = read_all();
  } catch (const BadLine& bad) {
    // With flag 1 at 0 Read_rh_Vetch will not build from a half-read design.
    b_.flag_at(1) = 0;
    p_.rjvetch_caption = "&データ " + name_ + " 読込未完了×";
    p_.rv_vn.text = name_ + "  ×";
    s_.ui.notice(platform::worded(s_.app.eng_mode, "%1 行=%2", {platform::in_language(s_.app.eng_mode, kFaulty), std::to_string(bad.line)}));
    how = accepted_ > 0 ? Stop::Quads : Stop::Before;
  }
  end_steps(how);
}

// The order of the parts is the order of the file. Each part must consume exactly its own lines,
// even those whose content is dropped, or everything after it is read from the wrong place.
Reader::Stop Reader::read_all() {
  // Line 1: versions, grid sizes and grid placement.
  b_.flag_at(1) = 0;
  std::string_view line = next();
  for (int c = 1; c <= 5; ++c) b_.para_at(1, c) = field(line, c, 1);
  const double creation = b_.para_at(1, 3);
  // Provisional: replaced by the saving version once the line proves long enough to hold it.
  b_.dpipe_ref = creation;
  auto incomplete = [&] {
    b_.panels.rjvetch_caption = "&データ " + name_ + " 読込未完了×";
    p_.rv_vn.text = name_ + "  ×";
    return Stop::Before;
  };
  if (line.size() < 111) return incomplete();
  // The first two sizes merely tell how many lines to skip, hence the wide limit; the other two
  // index the temperature grid and are held to its dimensions.
  b_.grid_size[1] = count(cols(line, 73, 81), 1, 0, 1 << 30);
  b_.grid_size[2] = count(cols(line, 83, 91), 1, 0, 1 << 30);
  b_.grid_size[3] = count(cols(line, 93, 101), 1, 0, kGridRows);
  b_.grid_size[4] = count(cols(line, 103, 111), 1, 0, kGridBlocks);
  b_.zone_pos[1] = 0;
  b_.zone_pos[2] = -b_.para_at(1, 4);
  b_.zone_pos[3] = 1.05;
  if (line.size() < 151) return incomplete();
  b_.zone_pos[1] = -real(cols(line, 113, 121), 1);
  b_.zone_pos[3] = real(cols(line, 133, 141), 1);
  const double saved = real(cols(line, 143, 151), 1);
  b_.dpipe_ref = saved;
  // Files saved by a version below 2.91425 keep flag 1 at 0, so Read_rh_Vetch asks for them to be
  // checked instead of building them.
  if (saved >= 2.91425) b_.flag_at(1) = digit(line[0], 1);
  // A version below -1 ends the read here; Read_rh_Vetch reports such a file as compressed data.
  if (creation < -1) {
    b_.flag_at(1) = 0;
    return Stop::Before;
  }
  // header() does not write column 7 of row 7, so this value survives the loop below.
  b_.para_at(7, 7) = std::max(saved, creation);
  const double ac = std::fabs(creation);
  // The number of header lines depends on the creation version: 2.95 gives 120, 2.9 gives 80 and
  // 2.7 gives 60. A wrong count would shift all that follows.
  const int h = ac >= 2.92495 ? 120 : ac >= 2.8209 ? 80 : 60;

  // The other header lines.
  bool reversed = false;
  for (int r = 2; r <= h; ++r) {
    // Cleared before parsing, so a line that turns out bad leaves its flag at 0; the real flag is
    // stored after header() has accepted the line.
    b_.flag_at(r) = 0;
    line = next();
    header(line, r, reversed);
    if (r == 6) {
      // Example with creation version 2.98: 242.5 in row 6, column 9 is within 1 of 241.8 and
      // gives the first label, 243 gives the second.
      p_.teihatu_kouhatu.text =
          std::fabs(b_.para_at(6, 9) - 241.8) < 1 && creation > 2.9732121 ? "低発熱" : "高発熱";
    }
    // An empty line, such as one read past the end, passes a zero byte, which digit() refuses, so
    // a file cut off in the header stops here at the latest.
    b_.flag_at(r) = digit(line.empty() ? '\0' : line[0], n());
  }
  panels_after_header(creation);

  // Each factor may reach 2^30, so the product needs 64 bits; the end-of-file test keeps a huge
  // count from spinning.
  const long long skip = static_cast<long long>(b_.grid_size[1]) * b_.grid_size[2];
  for (long long k = 0; k < skip && !lines_.eof(); ++k) next();
  // The information window's version boxes.
  p_.rv_v0_info = " RH_Vetch モデル保存 Ver.=" + num_rv_import(saved);
  p_.rv_v1_info = " RH_Vetch モデル作成時デ-タ Ver.=" + num_rv_import(creation);
  p_.rv_v2_info = std::fabs(b_.para_at(72, 3)) <= 1.9 ? std::string(" RH_Vetch 計算時バージョン =2.900　以前")
                                                      : " RH_Vetch 計算 Ver.=" + num_rv_import(b_.para_at(72, 3));
  if (b_.para_at(3, 6) < 0.01) b_.para_at(3, 6) = 0.6;
  // end_steps() repeats this test for the rv_v3 panel; the two must change together.
  const bool mesh_checked = b_.para_at(5, 7) >= 0.01 && b_.para_at(72, 4) >= 1;
  p_.rv_v3_info = mesh_checked ? " RH_Vetch 熱応力メッシュ確認 Ver.=" + num_rv_import(b_.para_at(72, 4))
                               : std::string(" RH_Vetch 熱応力メッシュ確認は未完了");

  // The temperature grid, blocks outer, rows inner.
  const int K = b_.grid_size[3], E = b_.grid_size[4];
  for (int p = 1; p <= E; ++p) {
    for (int i = 1; i <= K; ++i) {
      cur_ = next();
      GridPoint& g = b_.grid_at(i, p);
      // A line that is no grid record still uses up its cell, which keeps the following cells
      // aligned. Its 0 becomes -273 if end_steps() converts the grid.
      if (!grid_record(cur_, n(), g)) g[1] = 0;
    }
  }
  if (b_.zone_pos[1] == 0)
    b_.zone_pos[1] = -(b_.para_at(1, 1) - (b_.para_at(2, 1) - 1) * b_.para_at(2, 2)) / 2;
  p_.progress = 1;

  // The zone mesh: only the near-wall zones 8 and 9 are kept.
  for (int j = 1; j <= 9; ++j) {
    const ZoneCounts& z = b_.zone[static_cast<std::size_t>(j)];
    for (int p = 1; p <= z.blocks; ++p) {
      for (int i = 1; i <= z.lines; ++i) {
        cur_ = next();
        // A "vend" mark may be attached to the last number of a line and would make that number
        // unreadable.
        if (cur_.size() >= 4 && cur_.substr(cur_.size() - 4) == "vend") cur_.remove_suffix(4);
        // Lines of zones 1 to 7 are read and dropped, so this test has to come after next().
        if (j < 8) continue;
        // Works on a copy, so a bad number halfway through a line does not leave a half-changed
        // point in the table.
        GridPoint g = b_.zone_grid_at(i, p, j);
        if (grid_record(cur_, n(), g)) b_.zone_grid_at(i, p, j) = g;
      }
    }
  }

  // Iteration lines up to the section model.
  p_.rjvetch_caption = name_ + " データ読込未完了×" + " ";
  // cur_ still holds the last line of the part before, so the loop is skipped if that is already
  // the "AST" line.
  while (cur_.substr(0, 3) != "AST") {
    p_.progress = 2;
    cur_ = next();
    // Tested after the read, so an "AST" line that is the very last line counts as no mesh;
    // section() needs lines after it.
    if (lines_.eof()) {
      b_.flag_at(1) = 0;
      if (!s_.script.busy)
        s_.ui.notice(platform::in_language(s_.app.eng_mode, "メッシュデータがありません。本データではモデル構築不可です。"));
      return Stop::Before;
    }
    // Iteration lines are recognised by a length of 53 and a blank in column 9. The maximum is
    // kept, so their order does not matter.
    if (cur_.size() == 53 && cur_[8] == ' ')
      iterations_ = std::max(iterations_, count(cols(cur_, 1, 9), n(), -(1 << 30), 1 << 30));
  }
  if (iterations_ == 1) iterations_ = 0;
  return section() ? Stop::Complete : Stop::Before;
}

// Stores one header line in row r of the para table. Fields beyond the fifth exist only on longer
// lines, so the length is tested before they are read.
void Reader::header(std::string_view line, int r, bool& reversed) {
  const int ln = n();
  double f[6];
  for (int c = 1; c <= 5; ++c) f[c] = field(line, c, ln);
  if (r == 10) reversed = f[1] < 10;
  const bool rev = reversed && r >= 10 && r <= 20;
  for (int c = 1; c <= 5; ++c) b_.para_at(r, rev ? 6 - c : c) = f[c];
  if (line.size() >= 60) b_.para_at(r, 6) = field(line, 6, ln);
  const std::size_t len = line.size();
  auto zones = [&](int first) {
    for (int k = 0; k < 3; ++k) {
      ZoneCounts& z = b_.zone[static_cast<std::size_t>(first + k)];
      const std::size_t lc = 63 + 5 * static_cast<std::size_t>(k), bc = 78 + 3 * static_cast<std::size_t>(k);
      z.lines = integer(cols(line, lc, lc + 3), ln);
      z.blocks = integer(cols(line, bc, bc + 1), ln);
      // Zones 8 and 9 are stored and must fit their tables; for the others the counts just say how
      // many lines to pass over.
      const bool stored = first + k >= 8;
      if (z.lines < 0 || z.blocks < 0 || (stored && (z.lines > kZoneRows || z.blocks > kZoneBlocks)))
        throw BadLine{ln};
    }
  };
  if ((r == 2 || r == 3) && len == 85) zones(r == 2 ? 1 : 4);
  if (r == 4 && len >= 113) {
    zones(7);
    b_.zone_start[8] = integer(cols(line, 87, 89), ln);
    b_.zone_start[9] = integer(cols(line, 91, 93), ln);
    b_.zone_pos[8] = real(cols(line, 95, 103), ln);
    b_.zone_pos[9] = real(cols(line, 105, 113), ln);
  }
  if (r == 5 && len >= 73) {
    b_.para_at(5, 7) = field(line, 7, ln);
    p_.panel_gas.text = std::string(line.substr(72));
  }
  // The explicit 0 matters: full() clears columns 1 to 7, so column 9 would otherwise keep the
  // former file's value.
  if (r == 6) b_.para_at(6, 9) = len >= 92 ? field(line, 9, ln) : 0;
  if (r == 10 && len >= 80) b_.para_at(10, 8) = field(line, 8, ln);
}

// Runs once all header lines are in, because it draws on rows 2, 10, 25 and 57 and on the label
// text set at row 6.
void Reader::panels_after_header(double creation) {
  // The coarse/dense code, mended for two data versions.
  double S = b_.para_at(10, 8);
  if (S == 0) {
    S = 4;
  } else {
    const double d = S - model::round_half_even(S);
    if (s_.script.script_window_shown && s_.info.shown) {
      p_.status_text = platform::worded(s_.app.eng_mode, "粗密=%1_%2", {num_rv_import(S), num_rv_import(d)});
      s_.ui.notice(p_.status_text);
    }
    // The correction applies to whole codes: with creation version 2.97325 a 2 becomes 3, with
    // 2.97326 a 3 becomes 4, and a code such as 2.5 is left as it is.
    if (std::fabs(d) <= 0.001) {
      if (creation == 2.97325) S += 1;
      if (creation == 2.97326 && S == 3) S = 4;
    }
  }
  b_.para_at(10, 8) = S;
  // Combustion direction.
  const bool reverse = b_.para_at(2, 6) >= 0.1;
  p_.gyaku_panel.text = reverse ? "逆燃" : "正燃";
  p_.gyaku_panel.font = reverse ? rgb(155, 0, 155) : rgb(205, 0, 0);
  p_.gyaku_panel.colour = reverse ? rgb(255, 215, 255) : rgb(255, 225, 225);
  p_.rv_panel_colour = reverse ? rgb(105, 0, 105) : rgb(115, 15, 10);
  p_.rv_panel_2_colour = reverse ? rgb(245, 215, 240) : rgb(255, 235, 235);
  p_.qpanel_colour = reverse ? rgb(255, 255, 200) : rgb(255, 200, 255);
  const std::string s_first = num_rv_import(S).substr(0, 1);
  p_.label_gyakunen.text = p_.gyaku_panel.text;
  p_.somitu_panel.text = "粗密=" + s_first + " 入水順=" + num_rv_import(model::round_half_even(b_.inlet_order()));
  p_.rv_v0.text = "粗密=" + s_first + " " + p_.gyaku_panel.text + " " + p_.teihatu_kouhatu.text;
  p_.fint_mt.text = num_rv_import(std::fabs(b_.para_at(25, 3)));
  // The text shows the absolute value, so the sign survives in the colour alone: blue for
  // positive, red for zero or negative.
  p_.fint_mt.font = b_.para_at(25, 3) > 0 ? rgb(0, 0, 255) : rgb(255, 0, 0);
  p_.ryou_rv.text = "非燃焼域 左右-前後";
  p_.ryou_1rv.text = num_rv_import(b_.para_at(57, 1));
  p_.ryou_2rv.text = num_rv_import(b_.para_at(57, 5));
  p_.ryou_1sf.text = num_rv_import(b_.dd_z1());
  p_.ryou_2sf.text = num_rv_import(b_.dd_z2());
  p_.fpanel_colour = p_.qpanel_colour;
}

// Reads from the "AST" line in cur_ to the last quad. False means the count line was unusable; a
// bad number throws instead. The session is marked as loaded at the very end.
bool Reader::section() {
  // The section header ("AST" line).
  const int ln = n();
  const std::string_view ast = cur_;
  const int nodes = count(cols(ast, 8, 16), ln, 0, kMaxNodes);
  const int quads = count(cols(ast, 18, 26), ln, 0, kMaxQuads);
  // Row kSectionRows acts as a summary row beside the data: column 1 holds the counts as read,
  // column 2 the factor, and column 4 of fin_int the quads really kept.
  b_.fin_tab[kSectionRows][1] = static_cast<float>(nodes);
  b_.fin_int[kSectionRows][1] = quads;
  double factor = 1;  // without the raw slice value
  const bool new_method = b_.para_at(77, 2) == 1;
  if (ast.size() == 136) {
    const double r = real(cols(ast, 28, 36), ln) / 4.5126;
    // Example: a field of 9.0252 gives r = 2; the new method uses 2, the old one (2 - 1) * 0.85 +
    // 1 = 1.85.
    factor = new_method ? r : (r - 1) * 0.85 + 1;
    b_.fin_tab[kSectionRows][3] = static_cast<float>(real(cols(ast, 38, 46), ln));
    RowValues& ref = b_.rows[kSectionRows];
    ref.a = real(cols(ast, 48, 56), ln);
    // ref.b is the multiplier with which end_steps() turns the grid values into temperatures.
    ref.b = real(cols(ast, 58, 66), ln);
    ref.c = real(cols(ast, 68, 76), ln);
  }
  b_.fin_tab[kSectionRows][2] = static_cast<float>(factor);
  p_.edit2_info = new_method ? " 新解法" : " 旧解法";

  // The count line
  std::string_view line = next();
  const int cl = n();
  // Columns 16 and 26 are the last ones of the two counts, so a digit must stand there in a proper
  // count line.
  if (line.size() < 26 || line[15] < '0' || line[15] > '9' || line[25] < '0' || line[25] > '9') {
    s_.ui.notice(platform::in_language(s_.app.eng_mode, kFaulty));
    b_.flag_at(1) = 0;
    return false;
  }
  const int A = count(cols(line, 8, 16), cl, 0, kMaxPipes);
  const int B = count(cols(line, 18, 26), cl, 0, kMaxPipes);
  // Clears the whole of both paths, so that rows past the new lengths do not keep steps of the
  // former file.
  for (int g = 3; g <= 4; ++g)
    for (int i = 1; i <= kPathRows; ++i) b_.order[static_cast<std::size_t>(i)][static_cast<std::size_t>(g)] = {0, 0};
  for (int i = 1; i <= A + B; ++i) {
    // Entries are five columns apart: entry 1 has its column number in 28 to 29 and its row in 30
    // to 31. The first A belong to path 3, the rest to path 4 counted from 1 again; with A = 12,
    // entry 13 is step 1 of path 4.
    const std::size_t c = 5 * static_cast<std::size_t>(i);
    const int column = integer(cols(line, c + 23, c + 24), cl);
    const int row = integer(cols(line, c + 25, c + 26), cl);
    // paths() uses both numbers as table indices, so they are checked here.
    if ((column != 3 && column != 4) || row < 1 || row > kMaxPipes) throw BadLine{cl};
    const int g = i <= A ? 3 : 4;
    auto& e = b_.order[static_cast<std::size_t>(i <= A ? i : i - A)][static_cast<std::size_t>(g)];
    e = {column, row};
  }
  b_.count_a() = A;
  b_.count_b() = B;
  const std::size_t tail = 5 * static_cast<std::size_t>(A + B);
  // These three counts follow the last entry and may be absent. With A + B = 24 they fill columns
  // 148 to 153, so 153 characters are needed.
  if (line.size() >= tail + 33) {
    b_.fin_count[9] = integer(cols(line, tail + 28, tail + 29), cl);
    b_.fin_count[11] = integer(cols(line, tail + 30, tail + 31), cl);
    b_.fin_count[12] = integer(cols(line, tail + 32, tail + 33), cl);
  }

  // List lines 3 and 4
  line = next();
  int ll = n();
  const int P = count(cols(line, 8, 16), ll, 0, kMaxPipes);
  const int Q = count(cols(line, 18, 26), ll, 0, kMaxPipes);
  // Both lists share one line and the two loops below run over their sum.
  if (P + Q > kMaxPipes) throw BadLine{ll};
  b_.zone[2].list = P;
  b_.zone[3].list = Q;
  auto value = [&](std::string_view l, int i, int at) {
    const std::size_t c = 10 * static_cast<std::size_t>(i);
    return real(cols(l, c + 18, c + 26), at);
  };
  for (int i = 1; i <= P + Q; ++i) {
    const double v = value(line, i, ll);
    if (i <= P) b_.heat_factor[static_cast<std::size_t>(i)][3] = v;
    else b_.heat_factor[static_cast<std::size_t>(i - P)][4] = v;
  }
  line = next();
  ll = n();
  // Row 0 holds the value at the start of each path; paths() needs it as the neighbour of the
  // first pipe.
  b_.heat_tab[0][3] = real(cols(line, 8, 16), ll);
  b_.heat_tab[0][4] = real(cols(line, 18, 26), ll);
  for (int i = 1; i <= P + Q; ++i) {
    const double v = value(line, i, ll);
    if (i <= P) b_.heat_tab[static_cast<std::size_t>(i)][3] = v;
    else b_.heat_tab[static_cast<std::size_t>(i - P)][4] = v;
  }
  // Must come after the order table, its two counts and both value lists are filled.
  paths();

  // Section nodes and quads.
  for (int k = 1; k <= nodes; ++k) {
    line = next();
    const int nl = n();
    double u[6];
    for (int c = 1; c <= 5; ++c) u[c] = real(cols(line, static_cast<std::size_t>(10 * c - 9), static_cast<std::size_t>(10 * c - 1)), nl);
    auto& t = b_.fin_tab[static_cast<std::size_t>(k)];
    // The last two numbers are offsets applied to the first two, and the third changes sign: 10,
    // 5, 2, 0.5, 0.25 is stored as 9.5, 5.25, -2.
    t[1] = static_cast<float>(u[1] - u[4]);
    t[2] = static_cast<float>(u[2] + u[5]);
    t[3] = static_cast<float>(-u[3]);
    // Nodes carry a mark only on lines of 81 characters; without one the node is not skipped.
    b_.fin_skip[static_cast<std::size_t>(k)][3] = line.size() == 81 && digit(line[80], nl) != 1;
  }
  accepted_ = 0;
  for (int k = 1; k <= quads; ++k) {
    line = next();
    const int ql = n();
    std::array<int, 5> q{};
    for (int c = 1; c <= 4; ++c)
      q[static_cast<std::size_t>(c)] =
          count(cols(line, static_cast<std::size_t>(10 * c - 9), static_cast<std::size_t>(10 * c - 1)), ql, 0, kMaxNodes);
    RowValues v{real(cols(line, 41, 49), ql), real(cols(line, 51, 59), ql), real(cols(line, 61, 69), ql)};
    // A quad marked other than 1 is dropped after its numbers were checked, so a bad number in it
    // still stops the read. Kept quads are packed without gaps into rows 1 to accepted_.
    if (line.size() == 71 && digit(line[70], ql) != 1) continue;
    ++accepted_;
    b_.fin_int[static_cast<std::size_t>(accepted_)] = q;
    b_.rows[static_cast<std::size_t>(accepted_)] = v;
  }
  b_.fin_int[kSectionRows][4] = accepted_;
  p_.progress = 3;
  s_.heat.boiler_loaded = true;
  app::ask_main_window(s_, &app::WindowAsks::enable_output_item, true);
  app::ask_main_window(s_, &app::WindowAsks::enable_output2_item, true);
  p_.out_kinkyuu_enabled = true;
  p_.rv_vn.text = name_;
  p_.rjvetch_caption = name_ + " 読込完了" + " ";
  return true;
}

// The pipe values in the order each water path passes them, with one
// value extrapolated past the last pipe, and each pipe's entry and exit value.
void Reader::paths() {
  // In heat_tab columns 3 and 4 hold the values by pipe position and columns 0 and 1 the same
  // values in path order; columns 6, 7 and 9, 10 receive entry and exit values by pipe position.
  auto& t = b_.heat_tab;
  for (int g = 3; g <= 4; ++g) {
    const int m = g == 3 ? b_.count_a() : b_.count_b();
    const std::size_t c = static_cast<std::size_t>(g - 3);
    auto step = [&](int i) { return b_.order[static_cast<std::size_t>(i)][static_cast<std::size_t>(g)]; };
    for (int i = 1; i <= m; ++i) {
      const auto [k, n] = step(i);
      b_.heat_factor[static_cast<std::size_t>(i)][static_cast<std::size_t>(g - 2)] =
          b_.heat_factor[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
      t[static_cast<std::size_t>(i)][c] = t[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }
    t[0][c] = t[0][static_cast<std::size_t>(g)];
    if (m >= 1) {
      const std::size_t um = static_cast<std::size_t>(m);
      // Goes half a step beyond the last pipe: 60 then 70 gives 75. With a single pipe the step is
      // taken from row 0, which is why that row is copied first.
      t[um + 1][c] = t[um][c] + (t[um][c] - t[um - 1][c]) / 2;
    }
    for (int i = 1; i <= m; ++i) {
      const auto [k, n] = step(i);
      const std::size_t ui = static_cast<std::size_t>(i), un = static_cast<std::size_t>(n);
      // Entry is the mean with the previous value, exit the mean with the next. From a start of 20
      // and pipes 40 and 60, the first pipe gets 30 and 50, the second 50 and the extrapolated 70.
      // A loop of its own, because it needs the next value in path order.
      t[un][static_cast<std::size_t>(3 + k)] = (t[ui - 1][c] + t[ui][c]) / 2;
      t[un][static_cast<std::size_t>(6 + k)] = i == m ? t[ui + 1][c] : (t[ui][c] + t[ui + 1][c]) / 2;
    }
  }
}

// The end of every read, complete or stopped.
void Reader::end_steps(Stop how) {
  std::string report;
  // Replaces the kept count with the one Refine_fin returns. After Stop::Before it is handed 0, so
  // leftover quads are not used.
  b_.fin_int[kSectionRows][4] = Refine_fin(b_, how == Stop::Before ? 0 : accepted_, &report);
  s_.ui.notice(report);
  // The multiplier comes from the section header, so a stopped read leaves the grids unconverted.
  // The conversion works in place and must run once per read: a stored 4 with a multiplier of 300
  // becomes 927.
  if (how == Stop::Complete) {
    const float kelvin = static_cast<float>(b_.rows[kSectionRows].b);
    for (int i = 1; i <= b_.grid_size[3]; ++i)
      for (int p = 1; p <= b_.grid_size[4]; ++p) {
        float& v = b_.grid_at(i, p)[1];
        v = v * kelvin - 273;
      }
    for (int j = 8; j <= 9; ++j) {
      const ZoneCounts& z = b_.zone[static_cast<std::size_t>(j)];
      for (int i = 1; i <= z.lines; ++i)
        for (int p = 1; p <= z.blocks; ++p) {
          float& v = b_.zone_grid_at(i, p, j)[1];
          v = v * kelvin - 273;
        }
    }
  }
  // Drops the ten characters " RH_Vetch " and leaves the version part for the narrower panel.
  p_.rv_v2.text = p_.rv_v2_info.size() > 10 ? p_.rv_v2_info.substr(10) : std::string();
  const bool mesh_checked = b_.para_at(5, 7) >= 0.01 && b_.para_at(72, 4) >= 1;
  p_.rv_v3.text = mesh_checked ? "確認 Ver.=" + num_rv_import(b_.para_at(72, 4)) : std::string("確認は未完了");
  // Taken before the colours below overwrite it: green marks a former result with too few
  // iterations, and that mark is carried over while the main window's keep-results box is checked.
  const bool was_green = p_.rv_time.font == rgb(0, 128, 0);
  p_.rv_time.text = "回数=" + std::to_string(iterations_);
  if (iterations_ <= 15000) {
    p_.rv_time.text += "*";
    p_.rv_time.colour = rgb(100, 200, 255);
    p_.rv_time.font = rgb(0, 0, 255);
  } else {
    p_.rv_time.colour = rgb(255, 200, 200);
    p_.rv_time.font = rgb(255, 0, 0);
  }
  // Example: 1500 iterations get both marks and a green font, 10000 just the star in blue, 20000
  // no mark and red, unless the green is carried over.
  if (iterations_ <= 2000 || (app::ask_main_window(s_, &app::WindowAsks::keep_results_checked) && was_green)) {
    p_.rv_time.text += " ×";
    p_.rv_time.font = rgb(0, 128, 0);
  }
  s_.app.settings.data_folder = model::Dname_path_ya(pname_);
  p_.progress = -1;
  s_.status.progress_shown = false;
  p_.drawing_buttons_shown = true;
}

}  // namespace

double Read_Rv_data(Session& s, std::string_view pname, bool dnaga_nomi) {
  if (s.app.edition != Edition::RNVetch) {
    s.heat.boiler.panels.smooz_shown = false;
    return 0;
  }
  s.heat.boiler.panels.smooz_shown = false;
  if (!ends_with_qui(pname) || !file_exists(s, pname)) return 0;
  // The bytes live here until Read_Rv_bytes returns, which the reader's views into them rely on.
  std::string bytes, error;
  const auto native = platform::to_native_path(pname, s.app.drive_root);
  if (!native || !platform::read_file_bytes(*native, bytes, &error)) {
    s.ui.notice(std::string(pname) + " : " + platform::utf8_to_cp932_lossy(error));
    return 0;
  }
  return Read_Rv_bytes(s, bytes, pname, dnaga_nomi);
}

double Read_Rv_bytes(Session& s, std::string_view bytes, std::string_view pname, bool dnaga_nomi) {
  Reader r(s, bytes, pname);
  if (dnaga_nomi) return r.length_only();
  r.full();
  return 0;
}

void Read_rh_Vetch(Session& s, std::string_view chosen) {
  if (s.app.edition != Edition::RNVetch || chosen.empty()) return;
  BoilerData& b = s.heat.boiler;
  // Without Ktype in the script the value is 0 and neither circuit test below applies.
  const int ktype = script_defines(s, "Ktype") ? script::Buf_to_Int(s, 0, "Ktype") : 0;
  // The chosen design must fit the current one.
  if (b.panels.torikomi_shown && app::ask_main_window(s, &app::WindowAsks::keep_results_checked)) {
    // Length-only mode leaves the para table alone, so the current design can still be read from
    // it below; the two zone limits are fetched at once because xyz_work is shared.
    const double L = Read_Rv_data(s, chosen, true);
    const double z1f = s.model.xyz_work[1], z2f = s.model.xyz_work[2];
    const double L0 = b.para_at(25, 1), z1 = std::fabs(b.dd_z1()), z2 = std::fabs(b.dd_z2());
    bool ok = std::fabs(L0 - L) <= 0.01;
    std::string t = ok ? platform::in_language(s.app.eng_mode, "長さが合致しています　熱交長=")
                       : platform::in_language(s.app.eng_mode, "長さが合致しません　熱交長=");
    t += num_rv_import(L0) + platform::in_language(s.app.eng_mode, "　読込データ熱交長=") + num_rv_import(L);
    // Length has to agree within 0.01, each zone limit within 2. Both tests feed one message, and
    // either one failing ends the command before anything is imported.
    if (std::fabs(z1 - z1f) < 2 && std::fabs(z2 - z2f) < 2) {
      t += platform::in_language(s.app.eng_mode, " 燃焼域が一致しています　(前後非)燃焼域=") + num_rv_import(z1) + "-" + num_rv_import(z2);
    } else {
      t += platform::in_language(s.app.eng_mode, " 燃焼域が一致しません　現在の燃焼域=") + num_rv_import(z1) + "-" + num_rv_import(z2) +
           platform::in_language(s.app.eng_mode, "　読込データ") + num_rv_import(z1f) + "-" + num_rv_import(z2f);
      ok = false;
    }
    s.ui.notice(t);
    if (!ok) return;
  }
  b.data_file = std::string(chosen);
  if (!ends_with_qui(b.data_file) || !file_exists(s, b.data_file)) return;
  // Set back to true by section() alone within this import, so a stopped read leaves the boiler
  // marked as not loaded.
  s.heat.boiler_loaded = false;
  b.panels.rv_panel_shown = false;
  b.panels.rv_panel_b_shown = false;
  Read_Rv_data(s, b.data_file, false);
  app::ask_main_window(s, &app::WindowAsks::enable_output_item, true);
  if (ktype == 1 && (b.flag_at(20) >= 1 || b.flag_at(55) >= 1)) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "本スクリプトは、１缶２回路に対応しておりません"));
    return;
  }
  if (ktype == 2 && b.flag_at(55) >= 1) {
    s.ui.notice(platform::in_language(s.app.eng_mode, "本スクリプトは、変則１缶２回路に対応しておりません"));
    return;
  }
  // A design checked in the design program builds at once.
  if (b.flag_at(1) == 1) {
    s.script.kari_mode = !b.panels.rv_zentai_checked;
    s.app.stop_flag = false;
    s.output.save_flag[0] = false;
    if (b.set_click_rv_read) b.set_click_rv_read(s);
    return;
  }
  // Otherwise the status asks for the data to be checked.
  const double creation = b.para_at(1, 3);
  // The compressed case carries its version as a negative number, so the sign is removed for
  // display.
  std::string status = creation < -1
      ? " 圧縮データで利用不可です。RH-Vetch　最新版でデータ確認＆保存を行って下さい。データバージョン情報＝" + num_rv_import(std::fabs(creation))
      : " RH-Vetch　最新版でデータ確認＆保存を行って下さい。データバージョン情報＝" + num_rv_import(creation);
  s.status.status_bar1_panel0 = status;
  s.status.error_box_text = status;
  s.status.error_box_shown = true;
  b.panels.error_box_aqua = true;
}

}  // namespace kv::heat
