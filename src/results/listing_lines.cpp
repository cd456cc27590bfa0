/*
 * Cuts fixed-column fields out of listing lines and walks a listing with one line of look-ahead.
 * The column helpers count from 1 and tolerate short lines, while the number fields throw BadField
 * with the offending text. ListingLines keeps the current line, the next one and their file
 * offsets; ListingWalk adds progress and ends a read by throwing ListingStop.
 */
#include "results/listing_lines.h"

#include <charconv>
#include <cmath>

#include "model/text.h"
#include "results/result_files.h"
#include "script/literals.h"
#include "session/session.h"

namespace kv::results {

// Both ends are included and a short line gives what it has: columns 4 to 9 of "ABCDE" are "DE".
std::string_view cols(std::string_view l, int a, int b) {
  const auto from = static_cast<std::size_t>(a - 1);
  if (a < 1 || b < a || from >= l.size()) return {};
  return l.substr(from, static_cast<std::size_t>(b - a + 1));
}

bool cols_are(std::string_view l, int a, std::string_view text) {
  return a >= 1 && l.size() >= static_cast<std::size_t>(a - 1) + text.size() && l.substr(static_cast<std::size_t>(a - 1), text.size()) == text;
}

bool digit_at(std::string_view l, int k) {
  return k >= 1 && static_cast<std::size_t>(k) <= l.size() && l[static_cast<std::size_t>(k - 1)] >= '0' && l[static_cast<std::size_t>(k - 1)] <= '9';
}

// A column past the end of the line counts as nothing and passes.
bool digit_or_nothing(std::string_view l, int k) { return static_cast<std::size_t>(k) > l.size() || digit_at(l, k); }

// Columns past the end count as blank.
bool blank_cols(std::string_view l, int a, int b) { return cols(l, a, b).find_first_not_of(' ') == std::string_view::npos; }

int int_field(std::string_view l, int a, int b) {
  std::string_view t = model::buf_shortef_view(cols(l, a, b));
  const std::string_view whole = t;
  bool minus = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    minus = t[0] == '-';
    t.remove_prefix(1);
  }
  // A lone sign or an empty field is refused too; the exception carries the field with its sign.
  if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) throw BadField{std::string(whole)};
  // Only the last seven digits count, which keeps the value inside int: "123456789" reads as
  // 3456789.
  if (t.size() > 7) t.remove_prefix(t.size() - 7);
  int v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return minus ? -v : v;
}

double real_field(std::string_view l, int a, int b) {
  const std::string_view t = model::buf_shortef_view(cols(l, a, b));
  double v = 0;
  // Infinity and NaN are refused as well as unreadable text.
  if (!script::to_real(t, v) || !std::isfinite(v)) throw BadField{std::string(t)};
  return v;
}

int node_row_of(const model::ModelStore& m, long long n) {
  if (n < 1 || n > m.caps.node_num_max || static_cast<std::size_t>(n) >= m.node_index.size()) return 0;
  const int r = m.node_index[static_cast<std::size_t>(n)];
  // The row is checked back against node_num, so an index entry that no longer fits gives 0
  // instead of another node's row.
  return r >= 1 && r <= m.node_count && m.node_num[static_cast<std::size_t>(r)] == n ? r : 0;
}

bool ListingLines::open(const Session& s, std::string_view path) {
  const auto native = result_native(s, path);
  number_ = 0;
  primed_ = false;
  return native && reader_.open(*native);
}

bool ListingLines::fill() {
  // Taken before the read, so it is the offset where the line starts.
  ahead_offset_ = reader_.offset();
  return reader_.next(ahead_);
}

bool ListingWalk::next() {
  if (!in.next(s)) return false;
  l = in.line();
  // The position wraps at span_, since the number of lines is not known beforehand.
  if (in.number() % every_ == phase_) s.ui.progress(static_cast<int>(in.number() % span_), span_, "");
  return true;
}

void ListingWalk::need_next() {
  if (!next()) throw ListingStop{};
}

void ListingWalk::notice(const std::string& text) {
  s.ui.notice(text);
  throw ListingStop{app::ReadFault::Refused};
}

bool ListingLines::next(Session& s) {
  if (pump_.due()) s.ui.pump();
  // The first call reads two lines, the current one and the one ahead.
  if (!primed_) {
    primed_ = true;
    have_ahead_ = fill();
  }
  // False comes only once the look-ahead has run out, so the last line is still delivered.
  if (!have_ahead_) return false;
  line_.swap(ahead_);
  line_offset_ = ahead_offset_;
  ++number_;
  have_ahead_ = fill();
  return true;
}

bool ListingLines::seek(std::uint64_t offset, long long number) {
  // The caller gives the number of the line at offset; next() adds the one back. Until then the
  // current line is still the old one.
  number_ = number - 1;
  primed_ = false;
  return reader_.seek(offset);
}

void report_bad_field(Session& s, std::string_view path, long long line, std::string_view field) {
  const std::string n = std::to_string(line), f(field), p(path);
  s.ui.notice(s.app.eng_mode ? "ERROR \"" + f + "\" is not a number. File " + p + " line " + n
                             : "エラー　「" + f + "」は数値に変換できません。ファイル " + p + " の " + n + " 行目");
}

}  // namespace kv::results
