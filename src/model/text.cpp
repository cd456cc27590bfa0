/*
 * Searches, folds, trims and repairs byte strings in CP932. The searches share one scanner that
 * walks buf character by character and hands each match to a callback, whose result decides
 * whether the scan goes on. Removals, folding and number repairs are done in place and trims as
 * views; the forms that return a string copy first or copy the view, and add no rule of their own.
 * No state is kept between calls.
 */
#include "model/text.h"

#include <algorithm>

#include "model/numbers.h"
#include "platform/codepage.h"

namespace kv::model {
namespace {

using platform::is_cp932_lead;


bool lead(char c) { return is_cp932_lead(static_cast<unsigned char>(c)); }

// bufs at byte p of buf, ignoring ASCII case. p starts a character in buf, so
// both sides split into characters alike as long as the bytes agree, and the
// second byte of a double-byte character is compared exactly.
bool match_at(std::string_view buf, std::size_t p, std::string_view bufs) {
  // True while the next byte is the second half of a double-byte character. Such a byte can have
  // the value of an ASCII letter, so folding it would make two different characters equal.
  bool second = false;
  for (std::size_t i = 0; i < bufs.size(); ++i) {
    char a = buf[p + i], b = bufs[i];
    if (!second) {
      a = lower_ascii(a);
      b = lower_ascii(b);
    }
    if (a != b) return false;
    // A second byte whose value also lies in the lead range opens no new character, hence the test
    // of second first.
    second = !second && lead(b);
  }
  return true;
}

// Calls f(p) for every character start p (0-based) where bufs matches;
// f returns false to stop.
template <class F>
void for_each_match(std::string_view buf, std::string_view bufs, F f) {
  const std::size_t n = buf.size(), m = bufs.size();
  if (m == 0 || m > n) return;
  // The step is one character, not the length of a match, so matches may overlap: "aa" is found
  // twice in "aaa". The bound p + m <= n keeps match_at inside buf.
  for (std::size_t p = 0; p + m <= n; p += lead(buf[p]) ? 2 : 1)
    if (match_at(buf, p, bufs) && !f(p)) return;
}

std::string_view::size_type first_non_blank(std::string_view s) { return s.find_first_not_of(' '); }
std::string_view::size_type last_non_blank(std::string_view s) { return s.find_last_not_of(' '); }

bool digit_or_point(char c) { return Intcheck1_0_9_P(std::string_view(&c, 1)); }

}  // namespace

bool bufcheck_buf(std::string_view buf, std::string_view bufs) {
  bool found = false;
  // The negated assignment returns false, which stops the scan at the first match.
  for_each_match(buf, bufs, [&](std::size_t) { return !(found = true); });
  return found;
}

int bufcheck_bufi(std::string_view buf, std::string_view bufs) {
  int count = 0;
  for_each_match(buf, bufs, [&](std::size_t) { return ++count, true; });
  return count;
}

int bufcheck_bufjs(std::string_view buf, std::string_view bufs) {
  int last = 0;
  // Each match overwrites the one before, so the last remains; the + 1 makes it a position from 1
  // and leaves 0 free for no match.
  for_each_match(buf, bufs, [&](std::size_t p) { return last = static_cast<int>(p) + 1, true; });
  return last;
}

int bufcheck_bufje(std::string_view buf, std::string_view bufs) {
  int start = bufcheck_bufjs(buf, bufs);
  // For "ab" in "xabab" the last start is 4 and the end 4 + 2 - 1 = 5.
  return start == 0 ? 0 : start + static_cast<int>(bufs.size()) - 1;
}

void fold_ascii_case(std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A lead byte at the very end moves i past the size, which just ends the loop.
    if (lead(s[i])) ++i;
    else s[i] = lower_ascii(s[i]);
  }
}

std::string lower_copy(std::string_view s) {
  std::string r(s);
  fold_ascii_case(r);
  return r;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lead(a[i])) {
      // A double-byte character compares whole, unfolded.
      if (a[i] != b[i] || (i + 1 < a.size() && a[i + 1] != b[i + 1])) return false;
      ++i;
    } else if (lower_ascii(a[i]) != lower_ascii(b[i])) {
      return false;
    }
  }
  return true;
}

void buf_short_in_place(std::string& buf) { std::erase(buf, ' '); }

void buf_short2_in_place(std::string& buf) {
  std::erase_if(buf, [](char c) { return c == ' ' || c == '\t'; });
}

std::string buf_short(std::string_view buf) {
  std::string s(buf);
  buf_short_in_place(s);
  return s;
}

std::string buf_short2(std::string_view buf) {
  std::string s(buf);
  buf_short2_in_place(s);
  return s;
}

std::string_view buf_shortf_view(std::string_view buf) {
  auto f = first_non_blank(buf);
  return f == std::string_view::npos ? buf : buf.substr(f);
}

std::string_view buf_shorte_view(std::string_view buf) {
  auto l = last_non_blank(buf);
  return l == std::string_view::npos ? buf : buf.substr(0, l + 1);
}

std::string_view buf_shortef_view(std::string_view buf) {
  auto f = first_non_blank(buf);
  // Past this return a non-blank byte exists, so the last one lies at f or later and the length is
  // at least 1.
  if (f == std::string_view::npos) return buf;
  return buf.substr(f, last_non_blank(buf) - f + 1);
}

std::string buf_shortf(std::string_view buf) { return std::string(buf_shortf_view(buf)); }
std::string buf_shorte(std::string_view buf) { return std::string(buf_shorte_view(buf)); }
std::string buf_shortef(std::string_view buf) { return std::string(buf_shortef_view(buf)); }

void buf_to_bufed_in_place(std::string& buf) {
  const std::size_t n = buf.size();
  // For a text of one byte or none, n - 2 would wrap round and the loop would index far outside
  // buf.
  if (n <= 2) return;
  for (std::size_t i = n - 2; i >= 1; --i) {  // 1-based positions n-1 down to 2
    if (buf[i] == 'd' || buf[i] == 'D') {
      buf[i] = 'E';
      return;
    }
  }
}

std::string buf_to_bufed(std::string_view buf) {
  std::string s(buf);
  buf_to_bufed_in_place(s);
  return s;
}

void buf_to_bufe_in_place(std::string& buf) {
  const std::size_t n = buf.size();
  std::size_t at = 0;  // 0-based index of the sign; 0 = none (position 1 never counts)
  for (std::size_t i = 1; i + 1 < n; ++i) {
    // Both neighbours must be numeric, so the sign in "1.5E-3" is passed over. In "1.234-5" the
    // sign at index 5 qualifies and the E goes in before it.
    if ((buf[i] == '-' || buf[i] == '+') && digit_or_point(buf[i - 1]) && digit_or_point(buf[i + 1]))
      at = i;
  }
  if (at > 0) buf.insert(at, 1, 'E');
}

std::string buf_to_bufe(std::string_view buf) {
  std::string s(buf);
  buf_to_bufe_in_place(s);
  return s;
}

}  // namespace kv::model
