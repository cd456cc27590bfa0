// The element check command (要素チェック / elem_check) and the angle and
// edge-length check of marked elements it shares with the filter bar.
#pragma once

#include <functional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::commands {

// The filter bar's column for the angle and length check, written after a
// check found bad elements; installed by the program
// (s.part<ElementCheckHook>(); unset, nothing).
struct ElementCheckHook {
  std::function<void(Session&)> set_kcheck_combo;
};

// The error box (Edit11) in the quality check's light green, held with the
// text it was given for: a later text shows in the error colours again
// (s.part<ErrorBoxTint>(); colour -1 none).
struct ErrorBoxTint {
  int colour = -1;
  std::string text;
};

// Item 1: "left"/"hida" the left-handed solids, "bar"/"shell"/"solid" the
// kind of every selected element, else the angle limit of the quality check
// with item 2 its edge-length limit; item 3 = 3 reports without stopping.
int Check_kakudo(Session& s, int i, int arg);

// Checks the shown elements marked in elem_flag column |mm| (2 script
// selection, 3 work mark) against the angle limit k_max (degrees) and the
// edge-length limit nagasa. The bad ones stay marked (column 2, else 1), the
// face list holds the examined faces with the bad ones flagged, and the
// report goes to line i (the error box for i = 0); with i >= 1 and mm >= 1
// a bad element makes the report an error.
void elem_check_from_eok(Session& s, int i, int mm, double k_max, double nagasa);

// Marks left-handed solids (mm < 0) or the other solids (mm > 0) in elem_flag
// column |mm|, combined with the present marks by the selection mode;
// esel_count becomes the number of marked rows and the status shows it. i is
// not used.
void solid_uraomo_Select(Session& s, int i, int mm);

}  // namespace kv::commands
