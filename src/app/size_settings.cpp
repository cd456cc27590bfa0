/*
 * Reads numbers from the texts of a SizeBoxes, forces them into range and writes them back as
 * text. Text that gives no number falls back to a stored size, a default or 0, and the limits
 * apply to that value too.
 */
#include "app/size_settings.h"

#include <algorithm>
#include <charconv>

#include "model/numbers.h"

namespace kv::app {

namespace {

// A digit-only text as its value, else fallback.
int digits_or(const std::string& t, int fallback) {
  if (!model::Intcheck_s1(t)) return fallback;
  int v = fallback;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // Digits too large for an int make from_chars fail, which also gives the fallback.
  return r.ec == std::errc() ? v : fallback;
}

void short_widths_default(SizeBoxes& b) {
  if (b.edit20.size() <= 2) b.edit20 = "152";
  if (b.edit21.size() <= 2) b.edit21 = "152";
}

}  // namespace

void haba_Size_c(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width) {
  sizes[0] = digits_or(b.edit24, sizes[0]);
  sizes[1] = digits_or(b.edit26, sizes[1]);
  sizes[2] = digits_or(b.edit37, sizes[2]);
  sizes[3] = digits_or(b.edit_koum, sizes[3]);
  const int a = screen_width < 1300 ? 70 : 80;
  const int c = 90;
  sizes[0] = std::clamp(sizes[0], a, a + 70);
  // Never below sizes[0]: with 150 and 100 on a 1300 screen, this one becomes 150.
  sizes[1] = std::max(std::clamp(sizes[1], c, c + 90), sizes[0]);
  sizes[2] = std::max(sizes[2], 50);
  sizes[3] = std::clamp(sizes[3], 30, 65);
  b.edit24 = std::to_string(sizes[0]);
  b.edit26 = std::to_string(sizes[1]);
  b.edit37 = std::to_string(sizes[2]);
  b.edit_koum = std::to_string(sizes[3]);
  short_widths_default(b);
}

bool Edit20_21_Check(SizeBoxes& b) {
  // One text of two characters or fewer leaves all three unchanged.
  if (b.edit20.size() <= 2 || b.edit21.size() <= 2 || b.edit42.size() <= 2) return false;
  int a = std::clamp(digits_or(b.edit20, 152), 148, 240);
  int c = std::max(std::clamp(digits_or(b.edit21, 152), 148, 240), a);
  // A PrePost width that is no number takes the designed one.
  int p = std::clamp(digits_or(b.edit42, 140), 120, 160);
  // Rounds down to a multiple of 4, so 150 becomes 148; the lower limits 148 and 120 are multiples
  // themselves, so no result falls below them.
  const auto down4 = [](int v) { return std::to_string(v / 4 * 4); };
  b.edit20 = down4(a);
  b.edit21 = down4(c);
  b.edit42 = down4(p);
  return true;
}

void panel_size_check(SizeBoxes& b, bool rn_vetch) {
  int e40 = digits_or(b.edit40, 0), e39 = digits_or(b.edit39, 0), e42 = digits_or(b.edit42, 0);
  int e41 = digits_or(b.edit41, 0), e38 = digits_or(b.edit38, 0);
  e40 = std::max(e40, rn_vetch ? 270 : 220);
  e39 = std::max(e39, rn_vetch ? 35 : 22);
  e41 = std::max(e41, 200);
  e38 = std::max(e38, rn_vetch ? 25 : 22);
  e42 = std::clamp(e42, 120, 200);
  // These caps come after the minimums; e40 is at least 220 by now, so e41 cannot drop under its
  // own 200.
  e41 = std::min(e41, e40);
  e38 = std::min(e38, e39);
  b.edit40 = std::to_string(e40);
  b.edit39 = std::to_string(e39);
  b.edit42 = std::to_string(e42);
  b.edit41 = std::to_string(e41);
  b.edit38 = std::to_string(e38);
}

void close_size_checks(SizeBoxes& b, std::array<int, 4>& sizes, int screen_width) {
  // Runs before the defaults are filled in, so a short edit20 still stops the check.
  Edit20_21_Check(b);
  short_widths_default(b);
  haba_Size_c(b, sizes, screen_width);
}

}  // namespace kv::app
