// Node selection by number ranges with repeats, by coordinate windows and
// of the nodes made by the current script file.
#pragma once

#include <cstdint>
#include <string>

namespace kv {
struct Session;
}

namespace kv::commands {

// The repeated number windows of one command, in 64 bits.
struct NumberWindows {
  std::int64_t lower = 1, upper = 1, step = 1;
  std::int64_t count = 1, inc = 0;   // repeats and their increment
  std::int64_t outer = 1, outer_inc = 0;
};

// Whether number n falls in one of the windows: lo <= n <= hi with n - lo a
// multiple of |step| (a step of 0 counts as 1; a negative step with lower >
// upper takes the window the other way round). Each call costs a few
// divisions, however many windows there are.
bool in_number_windows(const NumberWindows& w, std::int64_t n);

// Items 3 to 7 of a number-range line into sel_range, with their checks;
// false after an error (written) or a failed evaluation.
bool read_number_range(Session& s, int i);

// The number range of sel_range with the outer repeat of items 8 and 9,
// combined by sel_mode; sets sel_count.
// Repeated windows cannot extract (mode 1); false after the error.
bool repeats_allowed(Session& s, int i, int repeat_count, int mode);
void set_nselm_n(Session& s, int i);

// False, with an error written, when repeated windows of a unit step overlap.
bool add_hantei(Session& s, int i, const NumberWindows& w);

// Items 3 to 7 of a coordinate line into coord_range and sel_range; the
// kind code (1..3, +30 when both bounds are array elements) and the repeat
// increment.
struct CoordItems {
  int code = 0;
  double inc = 0.0;
};
CoordItems read_coord_range(Session& s, int i, int axis);

// Array and index of a bound "name[idx]"; array 0 when the name is no array.
struct BoundRef {
  int array = 0;
  int index = 0;
  std::string name;
};
// The bounds of items 3 and 4, both looked up in item 3's array.
struct ArrayBounds {
  BoundRef lo, hi;
};
ArrayBounds array_bounds(const Session& s);
// The window of pass p + 1: from the array elements p times the increment
// further on (b set), else both bounds moved by the increment.
void next_window(Session& s, int i, const ArrayBounds* b, int p, double inc);

// Coordinate window on axis code (1..3; 31..33 bounds of later passes from
// array elements) of coordinate-system kind (0, 11, 12), widened by sel_tol,
// repeated sel_range.repeat_count times; sets sel_count. False when the
// window was refused (reported).
bool setten_zahyou_sel(Session& s, int i, int code, int kind, double inc);

// The nodes made by the current script file, combined by sel_mode; no count.
void set_nselm_v(Session& s, int i);

}  // namespace kv::commands
