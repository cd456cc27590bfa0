// Repeated runs, their settings: reading a cell of the repeat table, the
// setting panel's apply and summary line, the order proposal, the validation
// of processing orders with the save counts, and the window's handlers.
#pragma once

#include <cstdint>

namespace kv {
struct Session;
}

namespace kv::params {

struct RenzokuSet;

// One cell of one pattern as the run reads it.
struct RepeatCell {
  int count = 0;    // N
  int mode = 0;     // 0 increment, 1 end value, 2 total increment
  double value = 0; // entered value
  int order = 0;    // processing order
  bool varied() const { return count >= 2 && order >= 1; }
};
RepeatCell repeat_cell(const RenzokuSet& t, int line, int cell, int pattern);
// The last value of a varied cell stepping from start.
double repeat_end(const RepeatCell& c, double start);

// Apply (Panel10Click): the setting fields written to the current cell.
void panel_to_grid(Session& s);
// The summary line of the current cell.
void edit11_set(Session& s);
// The order proposal: the count k of other cells with an order when they
// carry 1..k exactly, otherwise 0; c, r from 0.
int define_g5(Session& s, int c, int r, int pattern);
// Validation and save counts: ptx -1 all patterns, 0 the save range, 1..5 one.
bool check_g5(Session& s, int ptx);
// Combinations of the save range (0) or of all patterns (-1); shows the bars.
std::int64_t count_kosuu(Session& s, int ptx);
// The repeat settings are on and their save range makes two models or more:
// a save then saves the base model of a repeated run.
bool repeat_defined(Session& s);
// The value columns the run and the counts go over (StringGridk's).
int repeat_columns(const Session& s);
// The save range's first and last pattern, 1..5 each.
int range_first(Session& s);
int range_last(Session& s);

// Handlers of the parameter window.
void Panel10Click(Session& s);
void Repeat_setClick(Session& s);
// The main menu's repeat-settings item: the same switch while the window's
// save button shows; switched on with the window hidden, the window and
// box come up.
void k_setClick(Session& s);
void ComboBox2Click(Session& s, int index);
void ComboBox3Click(Session& s, int index);
void ComboBox4Click(Session& s, int index);

}  // namespace kv::params
