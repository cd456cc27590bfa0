/*
 * Reads a parameter file in two stages. Parser turns the text into a Parsed value and throws a
 * Refusal at the first field that does not fit; apply then copies the values into the session, so
 * a refused file changes no parameter there. The version in the header and the session's reader
 * mode decide how far the parser goes and which parts are applied. Read_para_File fetches the
 * bytes, read_para_bytes settles the encoding and runs both stages, and the PrePost panel is
 * loaded after a successful read.
 */
#include "params/param_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "common/heat_state.h"
#include "script/info_state.h"
#include "import/text_lines.h"
#include "params/window_asks.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "params/compare.h"
#include "common/params_state.h"
#include "params/repeat.h"
#include "params/script_choice.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/files.h"
#include "results/result_files.h"
#include "script/prepost_values.h"
#include "selection/bar_state.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::params {
namespace {

// Converts an int for indexing. A negative argument would wrap to a huge index, so ranges must be
// checked before the value gets here.
std::size_t u_param_reader(int k) { return static_cast<std::size_t>(k); }
constexpr int kWhiteParamReader = 0xffffff;

// The version tests of the reader.
constexpr double kAfterHeader = 1.3024, kAfterTolerance = 1.3308, kFixedPoints = 1.333661, kSets = 1.3493;
// The repeat settings are tested against the signed version, the other blocks against its
// magnitude, so a file with a negative version does not reach them.
constexpr double kRepeatSettings = 13.8, kCellsRebuild = 1.33178;

// One array as read. Flat positions count from 1 with the first index running fastest; dims tells
// how many of the three sizes are in use.
struct Array {
  int dims = 1, n1 = 1, n2 = 1, n3 = 1;
  std::string name;
  std::vector<std::pair<int, double>> values;  // flat position, value
};

// One line of repeat settings. Index 0 of both cell dimensions stays unused, so c and slot match
// the numbering from 1 used in the session.
struct RepeatLine {
  int pattern = 0, line = 0;
  std::array<std::array<double, 4>, 11> cell{};  // [c][slot 1..3]
};

// Everything a file says, parsed and checked before anything is applied.
struct Parsed {
  // Set by read_para_bytes before the parser runs; parsing of such a file stops after the arrays.
  bool utf8 = false;
  // D is the width of the value column in the named-parameter and variable lines. The 12 holds
  // unless the header has at least seven commas and gives its own width.
  int N = 0, D = 12;
  double script_version = 0, v = 0;
  int commas = 0;
  std::string out_path, suffix;
  std::vector<std::string> captions;  // front, back, left, right, top, bottom (as many as given)
  // Unset means the header had no such field; an empty string means the field was there but empty,
  // and apply still passes it on.
  std::optional<std::string> reverse;
  // Element 0 holds the count and the panel numbers follow.
  std::optional<std::vector<int>> misiyou;
  bool more = false;  // the file goes on past the header
  std::string script_path, source_path;
  // Indexed from 1 by parameter line. The entries stay empty unless the mode is ResultRead.
  std::vector<std::vector<std::pair<std::string, double>>> pairs;  // per parameter line
  std::optional<double> sel_tol, move_step;
  bool counts = false;
  int H = 0, R = 0, A = 0;
  std::vector<std::pair<std::string, double>> named, vars;
  std::vector<Array> arrays;
  // Unset leaves the model's entries as they are, whereas an empty list replaces them and so
  // clears them.
  std::optional<std::vector<model::ConstraintEntry>> fixed;
  // Becomes true after the last member row has been read; a zero row or set count leaves it false.
  bool sets = false;
  int M = 0, S = 0;
  std::string kinds;
  std::vector<std::string> set_names;
  std::vector<std::vector<std::uint64_t>> members;  // per new set, bit m - 1 for line m
  bool repeat = false;
  // Both indices count from 1; row 0 is a placeholder.
  std::vector<std::array<double, 11>> base;  // [p][c]
  int base_cells = 7;
  std::optional<int> edit17;
  std::vector<RepeatLine> repeats;
};

// A refusal naming the line and the field.
struct Refusal {
  int line = 0;
  std::string field;
  std::string why;
};

std::string_view trim(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// Accepts a number that fills the whole trimmed text, so "12x" and an empty text give nullopt.
// from_chars ignores the locale and rejects a leading plus, which is why the plus is removed
// first. It does accept "inf" and "nan", hence the isfinite test.
std::optional<double> to_double(std::string_view t) {
  t = trim(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double x = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), x);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

// Positions of the commas of a line (at most max of them).
std::vector<std::size_t> commas_of(std::string_view l, std::size_t max = 1u << 20) {
  std::vector<std::size_t> c;
  for (std::size_t i = 0; i < l.size() && c.size() < max; ++i)
    if (l[i] == ',') c.push_back(i);
  return c;
}

// Field k (from 1): the text between comma k and comma k + 1 (or the line's end).
std::string_view field(std::string_view l, const std::vector<std::size_t>& c, int k) {
  // With "a,b,c" the commas lie at offsets 1 and 3, so field 1 is "b" and field 2 is "c". The text
  // before the first comma cannot be reached, and a field that does not exist comes back empty,
  // which num then refuses.
  if (k < 1 || u_param_reader(k) > c.size()) return {};
  const std::size_t a = c[u_param_reader(k - 1)] + 1;
  const std::size_t b = u_param_reader(k) < c.size() ? c[u_param_reader(k)] : l.size();
  return l.substr(a, b - a);
}

// Fixed-column access: from1 counts from 1, and the result is shorter when the line ends early and
// empty when it starts past the end. A missing number therefore ends as a refusal, not as an
// out-of-range access.
std::string_view cut(std::string_view l, std::size_t from1, std::size_t n) {
  if (from1 < 1 || from1 > l.size()) return {};
  return l.substr(from1 - 1, n);
}

// Walks the text once, line by line, with l_ as the current line. The views point into the
// caller's text, so that text must outlive the parser, and whatever is kept from l_ must be copied
// before the next line is read.
class Parser {
 public:
  Parser(std::string_view text, ReaderMode mode, const Session& s) : lines_(text), mode_(mode), s_(s) {}

  // Turns the thrown Refusal into a return value. After a refusal p is only partly filled and must
  // not be applied.
  std::optional<Refusal> run(Parsed& p) {
    try {
      parse(p);
    } catch (const Refusal& r) {
      return r;
    }
    return std::nullopt;
  }

 private:
  import::LineCursor lines_;
  ReaderMode mode_;
  const Session& s_;
  std::string_view l_;

  // Throws, so the callers need no error path of their own; the line number is the cursor's at
  // that moment.
  [[noreturn]] void refuse(const std::string& fieldname, const std::string& why = "") const {
    throw Refusal{lines_.number(), fieldname, why};
  }
  bool line() { return lines_.next(l_); }
  void need_line(const char* what) {
    if (!line()) refuse(what, "missing line");
  }
  double num(std::string_view t, const std::string& what) const {
    const auto x = to_double(t);
    if (!x) refuse(what);
    return *x;
  }
  // Takes a whole number from 0 to max. The range is checked on the double, before the cast, so
  // the result can serve as a loop bound or index.
  int count(std::string_view t, const std::string& what, int max) const {
    const double x = num(t, what);
    if (x < 0 || x > max || x != std::floor(x)) refuse(what, "more than " + std::to_string(max));
    return static_cast<int>(x);
  }
  // For integer columns that may be written as decimals: 2.5 becomes 3, halves going away from
  // zero. The 1e9 limit keeps the conversion to int in range.
  int rounded(std::string_view t, const std::string& what) const {
    const double x = num(t, what);
    if (std::fabs(x) > 1e9) refuse(what);
    return static_cast<int>(std::lround(x));
  }

  // Reads the blocks in file order, each depending on the cursor standing right after the one
  // before. Older versions return early after the header or after the tolerance line, a comparison
  // read after the named parameters, and a UTF-8 file after the arrays. What was not reached keeps
  // its default in p, and apply tells by the flags and optionals that it is absent.
  void parse(Parsed& p) {
    // Line 1 (the encoding was decided before).
    need_line("header");
    const auto c = commas_of(l_, 24);
    p.commas = static_cast<int>(c.size());
    p.N = count(field(l_, c, 1), "N", script::kParaLines);
    p.script_version = num(field(l_, c, 2), "script version");
    p.v = num(field(l_, c, 3), "version");
    // A header field counts as present when the comma closing it is there too: field 5 ends at
    // comma 6, field 6 at comma 7. The same reasoning gives the limits 9 and 12 in header_rest.
    if (p.commas >= 6) {
      p.out_path = field(l_, c, 4);
      p.suffix = field(l_, c, 5);
    }
    if (p.commas >= 7) {
      p.D = count(field(l_, c, 6), "width", 40);
      // count lets 0 through, but a zero width would leave no column for the values.
      if (p.D < 1) refuse("width");
    }
    // A header-only file ends here with more still false, so apply skips the script, data-source
    // and tolerance steps.
    if (std::fabs(p.v) <= kAfterHeader) return;
    p.more = true;
    header_rest(p, c);
    // Lines 2 and 3.
    need_line("script path");
    p.script_path = l_;
    need_line("data-source path");
    p.source_path = l_;
    // Parameter lines.
    p.pairs.resize(u_param_reader(p.N) + 1);
    // The lines are consumed in every mode to keep the cursor in step; their contents matter in a
    // result read alone.
    for (int k = 1; k <= p.N; ++k) {
      need_line("parameter line");
      if (mode_ == ReaderMode::ResultRead) parameter_pairs(p.pairs[u_param_reader(k)]);
    }
    // Tolerance line.
    need_line("tolerance");
    {
      const auto t = commas_of(l_);
      if (t.size() >= 1) p.sel_tol = num(field(l_, t, 1), "tolerance");
      if (t.size() >= 7) p.move_step = num(field(l_, t, 6), "move step");
    }
    if (std::fabs(p.v) < kAfterTolerance) return;
    // Counts and named parameters.
    need_line("counts");
    {
      const auto t = commas_of(l_);
      p.counts = true;
      p.H = count(field(l_, t, 1), "variable count", script::kNameSlots);
      p.R = count(field(l_, t, 2), "parameter count", script::kNameSlots);
      p.A = count(field(l_, t, 3), "array count", script::kArrLast);
    }
    for (int i = 1; i <= p.R; ++i) {
      need_line("parameter");
      std::string_view value, name;
      // The regular layout has its comma right after the value column: with D = 12, twelve columns
      // of number, a comma, then the name. Otherwise the last comma separates them, so "0.25,abc"
      // gives 0.25 and "abc".
      if (l_.size() > u_param_reader(p.D) && l_[u_param_reader(p.D)] == ',') {
        value = l_.substr(0, u_param_reader(p.D));
        name = l_.substr(u_param_reader(p.D) + 1);
      } else {
        const std::size_t last = l_.rfind(',');
        if (last == std::string_view::npos) refuse("parameter value");
        value = l_.substr(0, last);
        name = l_.substr(last + 1);
      }
      p.named.emplace_back(model::lower_copy(name), num(value, "parameter value"));
    }
    // A comparison read needs nothing beyond the named parameters, and apply returns at the
    // matching place.
    if (mode_ == ReaderMode::CompareRead) return;
    for (int i = 1; i <= p.H; ++i) {
      need_line("variable");
      const double x = num(l_.substr(0, u_param_reader(p.D)), "variable value");
      // The character after the value column is skipped as the separator. A line without a name
      // still adds an entry, because the position in vars is the variable's number.
      p.vars.emplace_back(l_.size() > u_param_reader(p.D) + 1 ? std::string(l_.substr(u_param_reader(p.D) + 1)) : std::string(), x);
    }
    for (int a = 1; a <= p.A; ++a) array(p);
    if (p.utf8) return;
    if (std::fabs(p.v) >= kFixedPoints) fixed_points(p);
    if (std::fabs(p.v) >= kSets) sets(p);
    if (p.v >= kRepeatSettings) repeat_settings(p);
  }

  void header_rest(Parsed& p, const std::vector<std::size_t>& c) {
    if (p.commas >= 9 && s_.app.edition != Edition::RNVetch) {
      const std::string_view f7 = field(l_, c, 7);
      if (f7.size() >= 3) {
        std::vector<std::size_t> q;
        for (std::size_t i = 0; i < f7.size(); ++i)
          if (f7[i] == '"') q.push_back(i);
        // Each inner quote closes one caption and opens the next, so three to seven quotes give
        // two to six captions: "F"B" yields F and B. Any other number of quotes leaves the
        // captions unset.
        if (q.size() >= 3 && q.size() <= 7)
          for (std::size_t k = 0; k + 1 < q.size(); ++k) p.captions.emplace_back(f7.substr(q[k] + 1, q[k + 1] - q[k] - 1));
      }
      p.reverse = std::string(field(l_, c, 8));
    }
    if (p.commas >= 12) {
      // "PrePost_No_Use_" n, then "_" and a panel number per panel.
      std::string_view f = field(l_, c, 11);
      constexpr std::string_view head = "PrePost_No_Use_";
      if (f.size() > head.size() && model::Intcheck1_0_9(f.substr(head.size(), 1))) {
        f.remove_prefix(head.size());
        const std::size_t us = f.find('_');
        // For PrePost_No_Use_2_5_7 the count is 2 and m becomes {2, 5, 7}. If fewer panel numbers
        // follow than the count says, rest runs empty and count refuses the field.
        const int n = count(f.substr(0, us), "PrePost count", script::kMisiyouLast);
        std::vector<int> m{n};
        std::string_view rest = us == std::string_view::npos ? std::string_view() : f.substr(us + 1);
        for (int i = 1; i <= n; ++i) {
          const std::size_t e = rest.find('_');
          m.push_back(count(rest.substr(0, e), "PrePost panel", 99));
          rest = e == std::string_view::npos ? std::string_view() : rest.substr(e + 1);
        }
        p.misiyou = m;
      }
    }
  }

  // Name/value pairs of a parameter line: commas outside double quotes.
  void parameter_pairs(std::vector<std::pair<std::string, double>>& out) {
    std::string l(l_);
    // The added comma closes the last value, so that a pair always lies between three commas. For
    // 1,P,5 the commas of the extended line lie at 1, 3 and 5, which gives one pair, P = 5.
    if (l.empty() || l.back() != ',') l += ',';
    std::vector<std::size_t> c;
    bool inside = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i] == '"') inside = !inside;
      else if (l[i] == ',' && !inside) c.push_back(i);
    }
    const std::size_t pairs = c.size() >= 1 ? (c.size() - 1) / 2 : 0;
    // The limit of kParaCells matters to apply, which stores the pairs in consecutive cells from 1
    // without checking again.
    for (std::size_t i = 1; i <= pairs && out.size() < script::kParaCells; ++i) {
      const std::string name = l.substr(c[2 * i - 2] + 1, c[2 * i - 1] - c[2 * i - 2] - 1);
      const std::string value = l.substr(c[2 * i - 1] + 1, c[2 * i] - c[2 * i - 1] - 1);
      // A pair without a name is dropped before its value is parsed, so an empty value is no error
      // there, and the following pairs move up one cell.
      if (name.empty()) continue;
      out.emplace_back(model::lower_copy(name), num(value, "parameter " + name));
    }
  }

  // Reads a header line with fixed columns (dimensions in 1, sizes from 3, 14 and 25, name from
  // 36) and then one line per value. Each value line carries its own indices, so the order of the
  // lines does not matter.
  void array(Parsed& p) {
    need_line("array");
    Array a;
    a.dims = count(cut(l_, 1, 1), "array dimensions", 3);
    if (a.dims < 1) refuse("array dimensions");
    a.n1 = rounded(cut(l_, 3, 10), "array size 1");
    a.n2 = rounded(cut(l_, 14, 10), "array size 2");
    a.n3 = rounded(cut(l_, 25, 10), "array size 3");
    a.name = model::lower_copy(l_.size() >= 36 ? l_.substr(35) : std::string_view());
    const long long total = static_cast<long long>(a.n1) * a.n2 * a.n3;
    if (a.n1 < 1 || a.n2 < 1 || a.n3 < 1 || total > script::kArrPositions + 1)
      refuse("array " + a.name, "more than " + std::to_string(script::kArrPositions + 1) + " values");
    a.values.reserve(u_param_reader(static_cast<int>(total)));
    for (long long n = 0; n < total; ++n) {
      need_line("array value");
      const int i = rounded(cut(l_, 1, 10), "array index i");
      const int j = rounded(cut(l_, 12, 10), "array index j");
      const int k = rounded(cut(l_, 23, 10), "array index k");
      const double x = num(cut(l_, 34, 12), "array value");
      if (i < 1 || i > a.n1 || j < 1 || j > a.n2 || k < 1 || k > a.n3) refuse("array index");
      // For sizes 4, 3, 2 the indices i = 2, j = 3, k = 2 give 2 + 2 * 4 + 1 * 12 = 22. The index
      // check just before is what keeps two different index triples from sharing a position.
      const long long at = i + static_cast<long long>(j - 1) * a.n1 + static_cast<long long>(k - 1) * a.n1 * a.n2;
      if (at > script::kArrPositions) refuse("array index");
      a.values.emplace_back(static_cast<int>(at), x);
    }
    p.arrays.push_back(std::move(a));
  }

  void fixed_points(Parsed& p) {
    if (!line()) return;
    // A line of another length is not taken for the count: the block stays unset without a
    // refusal. The line is used up all the same, and sets goes on with the next one.
    if (l_.size() != 15) return;
    const std::size_t last = l_.rfind(',');
    // If the line has no comma, npos + 1 wraps to 0 and the number is taken from the start of the
    // line.
    const double x = num(l_.substr(last + 1, 10), "fixed-point count");
    if (x < 0 || x > 2e9 || x != std::floor(x)) refuse("fixed-point count");
    const long long n = static_cast<long long>(x);
    const bool fits = n <= s_.model.caps.ne_capacity;
    // Checked before the reserve, so that an absurd count in the file is refused instead of asking
    // for the memory.
    if (!fits) refuse("fixed-point count", "more than " + std::to_string(s_.model.caps.ne_capacity));
    std::vector<model::ConstraintEntry> e;
    e.reserve(u_param_reader(static_cast<int>(n)));
    for (long long i = 0; i < n; ++i) {
      need_line("fixed point");
      e.push_back({rounded(cut(l_, 1, 10), "fixed-point node"), rounded(cut(l_, 12, 10), "fixed-point direction")});
    }
    p.fixed = std::move(e);
  }

  // A missing or short line, or a zero in either count, means no sets and is no error. Otherwise
  // there follow a line of kinds, one name per set, and M member rows with one character per set.
  void sets(Parsed& p) {
    if (!line() || l_.size() < 32) return;
    const double m = num(cut(l_, 16, 8), "set rows"), n = num(cut(l_, 25, 8), "set count");
    if (m < 0 || n < 0 || m != std::floor(m) || n != std::floor(n)) refuse("set count");
    if (n < 1 || m < 1) return;
    const int cap = s_.sets.set_capacity;
    if (m > s_.model.caps.ne_capacity) refuse("set rows", "more than " + std::to_string(s_.model.caps.ne_capacity));
    // The new sets are added to those already stored, so the sum must fit. It is formed as a
    // double, which avoids an int overflow before n has been limited.
    if (s_.sets.set_count + n > cap) refuse("set count", "more than the " + std::to_string(cap) + " sets the store holds");
    p.M = static_cast<int>(m);
    p.S = static_cast<int>(n);
    need_line("set kinds");
    p.kinds = l_;
    for (int q = 0; q < p.S; ++q) {
      need_line("set name");
      p.set_names.emplace_back(l_);
    }
    // Rounded up to whole 64-bit words: 130 rows need (130 + 63) / 64 = 3.
    const std::size_t words = (u_param_reader(p.M) + 63) / 64;
    p.members.assign(u_param_reader(p.S), std::vector<std::uint64_t>(words, 0));
    platform::PumpThrottle pump;
    for (int r = 0; r < p.M; ++r) {
      if (pump.due()) s_.ui.pump();
      need_line("set member");
      const std::size_t n2 = std::min(l_.size(), u_param_reader(p.S));
      // The file has a row per member line and a column per set; the bits are stored the other way
      // round, per set. Row 70, counted from 0, goes to word 1, bit 6. A row shorter than S leaves
      // the remaining sets without that member.
      for (std::size_t q = 0; q < n2; ++q)
        if (l_[q] == '1') p.members[q][u_param_reader(r) >> 6] |= std::uint64_t{1} << (u_param_reader(r) & 63);
    }
    p.sets = true;
  }

  void repeat_settings(Parsed& p) {
    if (!line()) return;  // "kjyousu"
    p.repeat = true;
    p.base.assign(u_param_reader(p.N) + 1, {});
    for (int k = 1; k <= p.N; ++k) {
      need_line("base values");
      // Each further cell adds 11 characters, so the length of the first line tells the number of
      // cells, and any other length means 7. That number then holds for the later base lines and
      // for the repeat lines.
      if (k == 1) p.base_cells = l_.size() == 94 ? 8 : l_.size() == 105 ? 9 : l_.size() == 116 ? 10 : 7;
      for (int c = 1; c <= p.base_cells; ++c) p.base[u_param_reader(k)][u_param_reader(c)] = num(cut(l_, u_param_reader(11 * (c - 1) + 7), 10), "base value");
    }
    need_line("derived name");
    // Fewer than nine characters keep stoi within the range of int; any other text leaves the
    // index as it was.
    if (model::Intcheck_s1(l_) && l_.size() < 9) p.edit17 = std::stoi(std::string(l_));
    // Five lines are expected per parameter line. Pattern and line number come from the text and
    // later index the repeat settings, so both are checked to start at 1.
    for (int n = 0; n < 5 * p.N; ++n) {
      need_line("repeat settings");
      RepeatLine r;
      r.pattern = count(cut(l_, 1, 5), "pattern", 5);
      r.line = count(cut(l_, 7, 5), "line", p.N);
      if (r.pattern < 1 || r.line < 1) refuse("pattern");
      for (int c = 1; c <= p.base_cells; ++c)
        for (int slot = 1; slot <= 3; ++slot)
          r.cell[u_param_reader(c)][u_param_reader(slot)] = num(cut(l_, u_param_reader(13 + 33 * (c - 1) + 11 * (slot - 1)), 10), "repeat setting");
      p.repeats.push_back(r);
    }
  }
};

// Line 1 names UTF-8 when it contains "utf" and "8," begins in its last ten places.
bool utf8_header(std::string_view first) {
  if (model::lower_copy(first).find("utf") == std::string::npos) return false;
  const long long L = static_cast<long long>(first.size());
  // pos counts from 1 and stops at L - 1 because two characters are compared; a line of 30
  // characters is tested at positions 20 to 29.
  for (long long pos = std::max(1LL, L - 10); pos <= L - 1; ++pos)
    if (first.substr(u_param_reader(static_cast<int>(pos - 1)), 2) == "8,") return true;
  return false;
}

// Copies a completely parsed file into the session; p must come from a run without a refusal. The
// order of the steps matters: the script is chosen before the cell names are compared, and the
// named parameters are stored before those that are also variables are removed. A comparison read
// leaves after the reference values are set.
void apply(Session& s, const std::string& path, const Parsed& p, bool with_source) {
  script::ScriptState& st = s.script;
  ParamsState& ps = s.params;
  ParamFileDisplay& f = ps.file;
  const ReaderMode mode = ps.reader_mode;
  const bool en = s.app.eng_mode;
  // Cleared first because later steps test both; a keep_flag left from an earlier read would
  // suppress the move step.
  f.keep_flag = f.prepost_flag = false;
  // 1-2.
  s.app.settings.input_folder = model::Dname_path_ya(path);
  if (mode != ReaderMode::CompareRead) {
    f.edit13 = model::Dname_path_yn(path);
    f.edit29 = define_param_name(s, path);
    ps.compare.data_name = f.edit29;
    f.edit29_colour = model::RColor(220, 255, 220);
    f.edit29_shown = true;
  }
  // 3-4.
  f.para_panel = p.utf8 ? "Parameter UTF8" : "Parameter ANSI";
  f.version = p.v;
  if (mode != ReaderMode::CompareRead) f.lines = p.N;
  // The file's suffix is displayed when the script has no second suffix of its own and the path
  // really ends in it. The size test must come first, since the subtraction would wrap for a
  // shorter path.
  if (p.commas >= 6 && st.para_suffix[1].empty() && !p.suffix.empty() && path.size() >= p.suffix.size() &&
      model::equal_ignoring_case(std::string_view(path).substr(path.size() - p.suffix.size()), p.suffix)) {
    s.info.para_suffix = p.suffix;
    s.info.para_suffix_font = model::RColor(0, 0, 155);
    s.info.para_suffix_bg = model::RColor(195, 255, 255);
  }
  if (p.more) {
    // 5.
    for (std::size_t b = 0; b < p.captions.size(); ++b) s.view_panel.button_caption[b + 1] = p.captions[b];
    if (p.reverse) rev_set(s.view_panel, *p.reverse);
    if (p.misiyou)
      for (std::size_t i = 0; i < p.misiyou->size(); ++i) st.misiyou[i] = (*p.misiyou)[i];
    s.info.para_panel_bg = s.info.para_suffix_bg;
    f.script_path_e_font = 0;
    st.edit_ver = model::Sishago(st.script_version, 4);
    // 6.
    choose_model_script(s, {p.script_path, p.suffix, p.script_version});
    if (with_source) {
      std::string src = p.source_path;
      const std::string tail = model::Aname_A(src);
      auto ok = [&](const std::string& x) { return x.size() > 2 && results::result_exists(s, x); };
      // When the recorded path leads to no result, the same tail is tried in the folder of the
      // parameter file, which covers files moved together. The notice below then names this second
      // path.
      if (!ok(src)) src = model::Dname_path_ya(path) + tail;
      if (ok(src)) {
        s.heat.boiler.data_file = src;
      } else {
        s.heat.boiler.data_file.clear();
        s.ui.notice(platform::worded(s.app.eng_mode, "RH-Vetch　ファイル　%1　が存在しません", {src}));
      }
    }
    // 7. Name/value pairs of the parameter lines (result reads only).
    if (mode == ReaderMode::ResultRead)
      for (int k = 1; k <= p.N; ++k) {
        if (u_param_reader(k) >= p.pairs.size()) break;
        auto& names = st.para_name[u_param_reader(k)];
        // Names are cleared first, so that cells beyond the pairs of this file do not keep names
        // from an earlier script.
        for (int c = 1; c <= script::kParaCells; ++c) names[u_param_reader(c)].clear();
        int c = 0;
        for (const auto& [name, value] : p.pairs[u_param_reader(k)]) {
          ++c;
          names[u_param_reader(c)] = name;
          st.para_value[u_param_reader(k)][u_param_reader(c)] = value;
          for (int j = 1; j <= st.jyousuu_count; ++j)
            if (model::equal_ignoring_case(st.jyousuu_name[u_param_reader(j)], name)) st.jyousuu_value[u_param_reader(j)] = value;
        }
      }
    // 8.
    if (p.sel_tol) s.sel.sel_tol = *p.sel_tol;
    if (p.move_step && !f.keep_flag) {
      s.view_panel.geo.rec.view_set[3] = *p.move_step;
      s.view_panel.steps.idou = model::number_text(*p.move_step);
      s.view_panel.steps.idou_red = true;
    }
  }
  if (p.counts) {
    // 9-10.
    if (mode != ReaderMode::CompareRead) st.hensuu_count = p.H;
    if (mode != ReaderMode::CompareRead) st.readpara_count = static_cast<int>(p.named.size());
    // The parameter cells named name: their reference values in a comparison
    // read, their values otherwise.
    auto cells_take = [&](const std::string& name, double value) {
      // Visits each cell without stopping at the first match, since the same name may stand in
      // several cells and they must agree.
      for (int k = 1; k <= std::min(st.para_line_count, script::kParaLines); ++k)
        for (int c = 1; c <= script::kParaCells; ++c)
          if (model::equal_ignoring_case(st.para_name[u_param_reader(k)][u_param_reader(c)], name))
            (mode == ReaderMode::CompareRead ? ps.compare.ref[u_param_reader(k)][u_param_reader(c)][1] : st.para_value[u_param_reader(k)][u_param_reader(c)]) = value;
    };
    int i = 0;
    for (const auto& [name, value] : p.named) {
      ++i;
      cells_take(name, value);
      if (mode == ReaderMode::CompareRead) continue;
      st.readpara_name[u_param_reader(i)] = name;
      st.readpara_value[u_param_reader(i)] = value;
      bool known = false;
      // Appended names count too: a name twice in a file is one parameter.
      for (int j = 1; j <= st.jyousuu_count; ++j)
        if (model::equal_ignoring_case(st.jyousuu_name[u_param_reader(j)], name)) {
          st.jyousuu_value[u_param_reader(j)] = value;
          known = true;
        }
      // A name the running script has not defined is kept as a named parameter
      // of its own, read once and defined on no line.
      if (!known && st.jyousuu_count < std::min(st.script_limit[0], static_cast<int>(st.jyousuu_name.size()) - 1)) {
        const std::size_t k = u_param_reader(++st.jyousuu_count);
        st.jyousuu_name[k] = name;
        st.jyousuu_value[k] = value;
        st.jyousuu_flag[k] = 0;
        st.jyousuu_src[k] = script::LineRead{0, 1};
      }
    }
    // The remaining steps would overwrite the current variables, arrays and sets, which a
    // comparison must leave alone.
    if (mode == ReaderMode::CompareRead) {
      f.version = std::fabs(p.v);
      return;
    }
    // 12. The saved data file beside the parameter file.
    const std::string& s0 = st.para_suffix[0];
    const std::string& s1 = st.para_suffix[1];
    auto ends_ci = [&](const std::string& x) {
      return !x.empty() && path.size() >= x.size() &&
             model::equal_ignoring_case(std::string_view(path).substr(path.size() - x.size()), x);
    };
    if (s0.size() >= 4 && model::equal_ignoring_case(std::string_view(s0).substr(s0.size() - 4), ".txt") &&
        s.solver_pick.data_ext.size() == 4) {
      // Chooses how much of the path's end to cut: the second suffix if the path ends in that one
      // and not in the first, otherwise the first. With "_Pam.txt" as the first suffix,
      // run_Pam.txt loses 8 characters and becomes run plus the data extension.
      const std::size_t L = !ends_ci(s0) && ends_ci(s1) && s1.size() >= 4 ? s1.size() : s0.size();
      f.edit_save = path.substr(0, path.size() >= L ? path.size() - L : 0) + s.solver_pick.data_ext;
      f.edit_save_colour = model::RColor(255, 155, 255);
    }
    // 13. Variables.
    i = 0;
    for (const auto& [name, value] : p.vars) {
      ++i;
      st.hensuu_value[u_param_reader(i)] = value;
      st.hensuu_name[u_param_reader(i)] = name;
      if (model::equal_ignoring_case(name, "window_x")) {
        // Clamped before rounding, because the value comes from the file and has to fit an int.
        app::ask_main_window(s, &MainWindowAsks::set_main_width, static_cast<int>(std::lround(std::clamp(value, 0.0, 1e6))));
        s.info.edit32_silver = true;
      }
      if (model::equal_ignoring_case(name, "window_y")) {
        app::ask_main_window(s, &MainWindowAsks::set_main_height, static_cast<int>(std::lround(std::clamp(value, 0.0, 1e6))));
        s.info.edit32_silver = true;
      }
    }
    // 14. Named parameters that are also variables are dropped.
    int kept = 0;
    // Compacts the list in place. kept does not pass j, so no entry is overwritten before it has
    // been read: a, b, c with a variable b become a, c and the count 2. The file's value is then
    // assigned again, the last one winning when a name occurs twice.
    for (int j = 1; j <= st.jyousuu_count; ++j) {
      bool var = false;
      for (int h = 1; h <= st.hensuu_count && !var; ++h) var = model::equal_ignoring_case(st.jyousuu_name[u_param_reader(j)], st.hensuu_name[u_param_reader(h)]);
      if (var) continue;
      ++kept;
      st.jyousuu_name[u_param_reader(kept)] = st.jyousuu_name[u_param_reader(j)];
      st.jyousuu_value[u_param_reader(kept)] = st.jyousuu_value[u_param_reader(j)];
      st.jyousuu_src[u_param_reader(kept)].line = 0;
      for (const auto& [name, value] : p.named)
        if (model::equal_ignoring_case(name, st.jyousuu_name[u_param_reader(kept)])) st.jyousuu_value[u_param_reader(kept)] = value;
    }
    st.jyousuu_count = kept;
    // 15. Arrays.
    int a = 0;
    for (const Array& arr : p.arrays) {
      ++a;
      st.arr_count = a;
      st.arr_name[u_param_reader(a)] = arr.name;
      // Sizes beyond the declared dimensions are stored as 0, though the parser needs them to be
      // at least 1: a two-dimensional array of 4 by 3 is kept as {4, 3, 0, 2}.
      st.arr_dim[u_param_reader(a)] = {arr.n1, arr.dims >= 2 ? arr.n2 : 0, arr.dims >= 3 ? arr.n3 : 0, arr.dims};
      for (const auto& [at, value] : arr.values) st.arr_value(a, at) = value;
    }
    // 16. Fixed points: the count follows its entries.
    if (p.fixed) s.model.constraints.entries = *p.fixed;
    // 17. Sets appended after the existing ones.
    if (p.sets) {
      model::SetStore& store = s.sets;
      const model::ModelStore& m = s.model;
      // Element sets in the file list element numbers, while the store wants rows, so this table
      // translates. Numbers above M cannot occur in the file and are left out; 0 marks a number
      // the model does not have.
      std::vector<int> row_of;  // element number -> row
      for (int r = 1; r <= m.elem_count; ++r) {
        const int num = m.elem_attr[u_param_reader(r)][4];
        if (num >= 1 && num <= p.M) {
          if (row_of.size() <= u_param_reader(num)) row_of.resize(u_param_reader(num) + 1, 0);
          row_of[u_param_reader(num)] = r;
        }
      }
      auto& combo = s.bar.set_panel.items;
      platform::PumpThrottle pump;
      for (int q = 0; q < p.S; ++q) {
        // '2' marks an element set; anything else, including a kinds line that is too short, is
        // read as a node set.
        const int kind = u_param_reader(q) < p.kinds.size() && p.kinds[u_param_reader(q)] == '2' ? 2 : 1;
        const std::string& name = p.set_names[u_param_reader(q)];
        const int j = store.add(name, kind);
        // Without a slot for this set the loop ends, and the sets after it are not added either.
        if (j < 1) break;
        if (std::none_of(combo.begin(), combo.end(), [&](const std::string& x) { return x == name; })) combo.push_back(name);
        const auto& bits = p.members[u_param_reader(q)];
        for (std::size_t w = 0; w < bits.size(); ++w) {
          if (pump.due()) s.ui.pump();
          for (std::uint64_t b = bits[w]; b; b &= b - 1) {
            const int line = static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b))) + 1;
            if (kind == 1) {
              if (line <= m.node_count) store.set_member(j, u_param_reader(line), true);
            } else if (u_param_reader(line) < row_of.size() && row_of[u_param_reader(line)] > 0) {
              store.set_member(j, u_param_reader(row_of[u_param_reader(line)]), true);
            }
          }
        }
      }
      f.progress = p.M;
    }
  }
  // 18.
  f.kpanel_shown = false;
  f.edit12_colour = kWhiteParamReader;
  if (p.repeat) {
    f.edit12 = model::Aname(p.out_path);
    for (int k = 1; k <= p.N; ++k)
      for (int c = 1; c <= p.base_cells; ++c) st.para_base_value[u_param_reader(k)][u_param_reader(c)] = p.base[u_param_reader(k)][u_param_reader(c)];
    if (p.edit17) f.edit17_index = *p.edit17;
    for (const RepeatLine& r : p.repeats)
      for (int c = 1; c <= p.base_cells; ++c)
        for (int slot = 1; slot <= 3; ++slot) {
          const double x = r.cell[u_param_reader(c)][u_param_reader(slot)];
          ps.renzoku_set.at(r.line, c, slot, r.pattern) = x;
          // One first-slot value of 2 or more is enough to colour the field; later values do not
          // set it back.
          if (slot == 1 && x >= 2) f.edit12_colour = model::RColor(225, 255, 225);
        }
    check_g5(s, -1);
  }
  // 19.
  ps.summary.data_scrip_model =
      en ? "  Parameter=" + std::to_string(st.jyousuu_count) + "　temp=" + std::to_string(st.hensuu_count) + "　Dim=" +
               std::to_string(st.arr_count)
         : " パラメータ=" + std::to_string(st.jyousuu_count) + " 変数=" + std::to_string(st.hensuu_count) + " 配列=" +
               std::to_string(st.arr_count) + " 節点/要素セット=" + std::to_string(s.sets.set_count);
  if (!(f.prepost_flag && p.v < -1)) {
    // Up to this version the list of named parameters is rebuilt from the parameter cells,
    // replacing what the steps above put there. This includes files from 1.3308 on, which already
    // carry a named list. A name standing in two cells gives two entries.
    if (std::fabs(p.v) <= kCellsRebuild) {
      st.jyousuu_count = 0;
      for (int k = 1; k <= std::min(p.N, script::kParaLines); ++k)
        for (int c = 1; c <= script::kParaCells; ++c)
          if (!st.para_name[u_param_reader(k)][u_param_reader(c)].empty() && st.jyousuu_count < script::kNameSlots) {
            const int n = ++st.jyousuu_count;
            st.jyousuu_name[u_param_reader(n)] = st.para_name[u_param_reader(k)][u_param_reader(c)];
            st.jyousuu_value[u_param_reader(n)] = st.para_value[u_param_reader(k)][u_param_reader(c)];
          }
    }
    for (int j = 1; j <= st.jyousuu_count; ++j) {
      st.jyousuu_src[u_param_reader(j)].line = 0;
      const std::string& n = st.jyousuu_name[u_param_reader(j)];
      if (n == "sui_atu_qrv") ps.heat.par_sui_atu_qrv = st.jyousuu_value[u_param_reader(j)];
      if (n == "shoki_ondo_rv") s.params.heat.par_shoki_ondo_rv = st.jyousuu_value[u_param_reader(j)];
      if (n == "HEAT_S") s.params.heat.par_heat_s = st.jyousuu_value[u_param_reader(j)];
    }
  }
  // 20.
  f.version = std::fabs(p.v);
}

}  // namespace

// Returns false after a notice naming the line and field, with nothing applied. The session's
// reader mode must be set beforehand, since both the parser and apply depend on it.
bool read_para_bytes(Session& s, const std::string& path, std::string_view bytes, bool with_source) {
  // Encoding from line 1; a UTF-8 file is read as CP932 ("?" where it has no form).
  const std::size_t e = bytes.find('\n');
  std::string_view first = bytes.substr(0, e);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  // Declared outside the block because bytes, and with it the parser's views, point into it until
  // parsing ends.
  std::string converted;
  const bool utf8 = utf8_header(first);
  if (utf8) {
    converted = platform::utf8_to_cp932_lossy(bytes);
    bytes = converted;
  }
  Parsed p;
  p.utf8 = utf8;
  Parser parser(bytes, s.params.reader_mode, s);
  if (const auto r = parser.run(p)) {
    const bool en = s.app.eng_mode;
    std::string t = en ? "Parameter file " + path + " not read: line " + std::to_string(r->line) + ", " + r->field
                       : "パラメータファイル " + path + " を読込めません　行 " + std::to_string(r->line) + "　" + r->field;
    if (!r->why.empty()) t += " (" + r->why + ")";
    s.ui.notice(t);
    return false;
  }
  apply(s, path, p, with_source);
  return true;
}

// Sets the line count to -1 first, so that a failed read can be told from a successful one, which
// stores N; a comparison read leaves the count alone. A path without a native form ends quietly, a
// read error with a notice.
void Read_para_File(Session& s, const std::string& path, bool with_source) {
  if (s.params.reader_mode != ReaderMode::CompareRead) s.params.file.lines = -1;
  const auto native = results::result_native(s, path);
  if (!native) {
    s.params.file.version = std::fabs(s.params.file.version);
    return;
  }
  std::string bytes, why;
  if (!platform::read_file_bytes(*native, bytes, &why)) {
    s.ui.notice((s.app.eng_mode ? "Parameter file " + path + " not read: " : "パラメータファイル " + path + " を読込めません　") + why);
    return;
  }
  // The PrePost panel follows the script the information window shows.
  if (read_para_bytes(s, path, bytes, with_source)) {
    const std::string& shown = s.params.file.script_path_e;
    // If no script is shown, the first script slot is used instead. This has to follow the read,
    // because choosing the script is part of apply.
    script::load_prepost_panel(s, shown.empty() ? s.script.script_slot[1] : shown);
  }
}

}  // namespace kv::params
