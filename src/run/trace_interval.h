// The trace interval: how many executed script lines pass between two
// redraws of the model while a script runs. It is kept as the check mark
// among seven menu items (K10 .. K5000) mirrored as the text of the combo
// Combo_kankaku; the run loop reads it once when a run starts.
#pragma once

#include <array>
#include <string>

namespace kv {
struct Session;
}

namespace kv::script {

inline constexpr std::array<int, 7> kTraceIntervals{10, 50, 100, 500, 1000, 2000, 5000};
inline constexpr int kTraceIntervalNone = 2000;  // in force while no item is checked

struct TraceInterval {
  int checked = 0;          // value of the checked item; 0 none
  std::string combo_text;   // Combo_kankaku's text
};

// The menu item name of a value ("K10" ...); empty for no item's value.
std::string kankaku_item(int value);

// kankaku_set: checks the item of |k| (older values translated for positive
// k: 5 -> 10, 11..40 -> 50, 200 -> 500); positive k also shows k in the combo.
void kankaku_set(Session& s, int k);

// Get_kankaku: the checked item's value, 2000 when none is checked.
int Get_kankaku(Session& s);

// Combo_kankakuChange: digits naming one of the seven values check it
// without writing the combo back; other digits (and an empty text) change
// nothing; any other character selects 2000.
void Combo_kankakuChange(Session& s, const std::string& text);

}  // namespace kv::script
