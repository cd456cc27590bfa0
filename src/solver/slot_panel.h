// The run-slot panel's rules without widgets: the full layout and the row
// count, the second panel's toggles, the file boxes' double-click, the
// analysis-kind choice, and the removal of unchecked registrations with the
// compaction of the slot table.
#pragma once

#include <optional>
#include <string>

namespace kv {
struct Session;
}

namespace kv::solver {

// Rows shown for batch_slot: 2 for 0 or 1, batch_slot + 1 up to 7, 8 for 8;
// 0 for any other value (the rows stay as they are).
int slot_rows(int batch_slot);

// The first panel's least width: a narrower budget leaves it this wide.
int slot_panel_least_width(const Session& s);

// Full layout of both panels, then BZset with the row count of batch_slot.
// Reads SlotPanelLayout::panel_left and right_limit.
void BZset_x(Session& s);

// Shows rows 1..n (n > 0), sizes the panels and places the buttons.
void BZset(Session& s, int n);

// The display menu's item: shows or hides the panel.
void bpanel_hClick(Session& s);

// The second panel by its check box (only while the box is shown) and by the button.
void CheckBox2Click(Session& s);
void batch_infClick(Session& s);

// A double-click on file box k (1..8): registers the chosen file (nullopt: the
// dialog was cancelled); slots 1-4 also write their batch file. Ignored
// while a run series shows its banner.
bool bfe_dbl_click_allowed(const Session& s);
void bfeDblClick(Session& s, int k, const std::optional<std::string>& chosen);

// The analysis kind: "熱応力解析を行う" and "熱応力解析を行わない（伝熱のみ）".
void radio_StressClick(Session& s);
void Radio_netu_nomiClick(Session& s);

// "登録クリア": the removal when slots 1-4 hold an unchecked registration;
// true when it asked.
bool Button7Click(Session& s);

// Removes the unchecked registrations and moves the kept slots to 1..n.
// kyousei 1: no question, and when slot 8 holds a full path other than the
// first output file the oldest slot is given up instead. True when the
// removal took place.
bool t_sakujyo(Session& s, int kyousei);

}  // namespace kv::solver
