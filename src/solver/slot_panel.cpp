/*
 * Lays out the two slot panels and answers their clicks by setting flags and measures in
 * s.solver.slot_tab. BZset_x derives the columns and, when slot_rows gives a row count, hands on
 * to BZset for rows, heights and buttons. t_sakujyo drops slots, moves the kept ones down to close
 * the gaps and lays the panels out again from the new batch_slot. Slots count from 1 to 8; index 0
 * of the slot arrays is not used here.
 */
#include "solver/slot_panel.h"

#include <algorithm>
#include <array>

#include "common/waits.h"
#include "model/waits.h"
#include "script/output_plan.h"
#include "session/session.h"
#include "solver/batch_files.h"
#include "solver/slot_register.h"
#include "solver/solver_state.h"

namespace kv::solver {
namespace {

constexpr int kStatusBar2Height = 19;

bool rn_vetch(const Session& s) { return s.app.edition == Edition::RNVetch; }

// The two panels' widths from the width budget (BZset steps 3-4).
void panel_widths(Session& s) {
  SlotPanelLayout& p = s.solver.slot_tab.panel;
  const int L = std::min(p.right_limit, 1320);
  // With a right_limit of 1320, an edition other than RNVetch gets max(740, 620) = 740 here and an
  // inner width of 732; with panel_left at 0 the second panel starts at 741 and is 578 wide.
  const int W = std::max(rn_vetch(s) ? L / 2 + 30 : L / 2 + 80, slot_panel_least_width(s));
  p.panel_width = W;
  p.inner_width = W - 8;
  p.panel2_left = p.panel_left + W + 1;
  // A narrow window leaves no room: the second panel shrinks to nothing rather than below it.
  p.panel2_width = std::max(L - p.panel2_left - 1, 8);
  // The floor of 8 above keeps this at 0 or more.
  p.inner2_width = p.panel2_width - 8;
  p.panel5_width = p.inner2_width;
}

}  // namespace

int slot_panel_least_width(const Session& s) { return rn_vetch(s) ? 420 : 620; }

// One row more than the filled slots, at least two and at most eight: 0 and 1 give 2, 3 gives 4, 8
// gives 8. A batch_slot outside 0..8 gives 0, which BZset_x takes as keeping the present rows.
int slot_rows(int batch_slot) {
  if (batch_slot == 0 || batch_slot == 1) return 2;
  if (batch_slot >= 2 && batch_slot <= 7) return batch_slot + 1;
  if (batch_slot == 8) return 8;
  return 0;
}

void BZset_x(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  SlotPanelLayout& p = st.panel;
  const int rows = slot_rows(st.batch_slot);
  // A pending overwrite keeps rows and panel sizes; the columns follow the panels as they are.
  if (rows > 0) panel_widths(s);
  p.check_left = 5;
  p.file_left = p.check_left + 16;
  p.file_top = 16;
  p.size_width = rn_vetch(s) ? 50 : 55;
  p.size2_width = rn_vetch(s) ? 50 : 150;
  // Measured once: the flag is cleared below, so later layouts keep the width found here.
  if (p.no_check) {
    // The time box fits a long run time as a finished run shows it (no hundredths).
    const std::string sample = app::Time_Time_S100(s, -2000000);
    // The longer pattern is tested first, because "sec" would match that text too.
    p.time_width = sample.find("sec ") != std::string::npos ? 128 : sample.find("sec") != std::string::npos ? 105 : 95;
    p.no_check = false;
  }
  p.heading_top = p.file_top - 14;
  // The columns are placed from the right edge and the file box takes what is left. An inner width
  // of 732 with a size box of 55 and a time box of 105 gives size_left 674, time_left 568 and
  // file_width 546.
  p.size_left = p.inner_width - p.size_width - 3;
  p.time_left = p.size_left - p.time_width - 1;
  p.file_width = std::min(p.time_left, p.size_left) - p.file_left - 1;
  p.static_left = p.file_left;
  p.size2_left = p.inner2_width - p.size2_width - 3;
  p.stime_left = p.size2_left - p.time_width;
  p.static_width = p.size2_left - p.static_left;
  if (rows > 0) BZset(s, rows);
}

// With n of 0 or less the shown rows and the inner height stay, while widths, panel height and
// button places are still worked out again.
void BZset(Session& s, int n) {
  SlotPanelLayout& p = s.solver.slot_tab.panel;
  if (n > 0) {
    n = std::min(n, 8);
    for (int k = 1; k <= 8; ++k) p.row_shown[static_cast<std::size_t>(k)] = k <= n;
    p.rows = n;
    // file_top is set by BZset_x, so that has to have run before the height is right.
    p.inner_height = p.row_pitch * n + p.file_top + 2;
  }
  panel_widths(s);
  p.panel_height = p.inner_height + 46;
  p.button_top = p.inner_height - kStatusBar2Height + 25;
  p.start_left = p.panel_width - p.start_width - 7;
  p.teisi_left = 4;
  p.teisi_width = p.inner_width;
  p.panel5_top = p.panel_height - p.panel5_height - 3;
  p.panel5_height = 38;
  p.ondo_left = p.panel5_width - 140;
}

void bpanel_hClick(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  BZset_x(s);
  // Has to follow BZset_x, since BZset puts teisi_left back to 4. It lines up the right edges of
  // the two buttons; after a full layout the result is 1.
  st.panel.teisi_left = st.panel.start_left + st.panel.start_width - st.panel.teisi_width;
  if (st.panel_shown) {
    st.panel_shown = false;
    st.panel2_shown = false;
    return;
  }
  st.panel_shown = true;
  // Hiding the first panel hid the second as well; the check box remembers whether it comes back.
  st.panel2_shown = st.panel.check_box2_checked;
  batch_panel2_visible(s);
}

void CheckBox2Click(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  if (!st.panel.check_box2_shown) return;
  st.panel2_shown = st.panel.check_box2_checked;
  st.panel.batch_inf_lowered = st.panel2_shown;
}

void batch_infClick(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  if (!rn_vetch(s) && !st.panel.check_box2_shown) return;
  const bool was = st.panel2_shown;
  st.panel2_shown = !was;
  st.panel.batch_inf_lowered = !was;
  // The check box must follow the panel before the call below, which copies the box back into the
  // panel flag and would otherwise undo the switch. Where the box is not shown, as RNVetch allows,
  // that call returns at once and the values set here stand.
  st.panel.check_box2_checked = st.panel2_shown;
  CheckBox2Click(s);
}

bool bfe_dbl_click_allowed(const Session& s) { return !s.solver.b_teisi_shown; }

void bfeDblClick(Session& s, int k, const std::optional<std::string>& chosen) {
  if (k < 1 || k > 8 || !bfe_dbl_click_allowed(s)) return;
  touroku_bfile_Dyomi(s, k, chosen);
  const auto uk = static_cast<std::size_t>(k);
  // Only a registration that took gets its batch file.
  const bool registered = chosen && s.solver.slot_tab.slot_file[uk][1] == *chosen && s.solver_pick.solver_code[uk] != 0;
  if (registered && k <= 4) Make_BatchFile(s, k);
  // Laid out again whether or not the registration took, and only after it, because the row count
  // comes from batch_slot.
  BZset_x(s);
}

void radio_StressClick(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  st.radio_stress = true;
  st.panel.save_ondo_enabled = false;
  st.panel.delete_ondo_enabled = true;
  st.panel.save_ondo = false;
}

void Radio_netu_nomiClick(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  st.radio_stress = false;
  st.panel.save_ondo_enabled = true;
  st.panel.delete_ondo_enabled = false;
  st.panel.save_ondo = true;
}

bool Button7Click(Session& s) {
  SlotTable& st = s.solver.slot_tab;
  bool any = false;
  for (int k = 1; k <= 4; ++k) {
    const SlotRow& r = st.rows[static_cast<std::size_t>(k)];
    if (r.check_shown && !r.checked && !r.name.empty()) any = true;
  }
  // With no named, unchecked row among slots 1 to 4 the question is not asked. The true returned
  // further down means that it was asked, not that anything was deleted.
  if (!any) return false;
  st.panel.button7_pressed = true;
  t_sakujyo(s, 0);
  st.panel.button7_pressed = false;
  return true;
}

bool t_sakujyo(Session& s, int kyousei) {
  SlotTable& st = s.solver.slot_tab;
  auto& rows = st.rows;
  auto& code = s.solver_pick.solver_code;
  auto& out_files = s.output.slot_out_files;
  std::array<bool, 9> keep{};
  for (int k = 1; k <= 8; ++k) keep[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k)].checked;
  // All eight checked means that nothing is kept, so the whole table is cleared.
  if (std::all_of(keep.begin() + 1, keep.end(), [](bool b) { return b; })) keep.fill(false);
  bool rotated = false;
  bool removed = true;
  if (kyousei == 1) {
    const std::string& last = st.slot_file[8][1];
    // A full table makes room without a question: when slot 8 holds a drive path other than
    // out_name[1], slot 1 is dropped, 2..8 move to 1..7 and slot 8 becomes free. Otherwise the
    // checked slots are kept as usual.
    if (s.output.out_name[1] != last && last.size() >= 2 && last[1] == ':') {
      keep.fill(true);
      keep[1] = false;
      rotated = true;
    }
  } else {
    removed = app::yes_click(s, s.app.eng_mode ? "Delete no checked  Batch Set ?"
                                                 : "（チェックマーク外れた）登録を、すべて消去します。　よろしいですか？");
  }
  if (removed) {
    SlotPanelLayout& p = st.panel;
    for (int k = 1; k <= 8; ++k) {
      SlotRow& r = rows[static_cast<std::size_t>(k)];
      // Every check goes here, which is why keep was filled beforehand and the kept rows are
      // checked again as they move.
      r.check_shown = r.checked = false;
      r.static_name.clear();
      r.batch_make.clear();
      r.static_time.clear();
    }
    // The file boxes reach over the time column until the next layout.
    p.file_width = p.size_left + p.size_width - p.file_left;
    p.static_width = p.size2_left + p.size2_width - p.static_left;
    for (int k = 1; k <= 8; ++k) {
      st.slot_batch_make[static_cast<std::size_t>(k)].clear();
      st.slot_batch_file[static_cast<std::size_t>(k)].clear();
    }
    // Slot k moves to n <= k, which has been read already.
    int n = 0;
    // If slots 2 and 5 are kept, 2 moves to 1 and 5 to 2, batch_slot becomes 2 and slots 3..8 are
    // emptied below.
    for (int k = 1; k <= 8; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (!keep[uk]) continue;
      n = std::min(n + 1, 8);
      const auto un = static_cast<std::size_t>(n);
      const SlotRow from = rows[uk];
      for (int e = 1; e <= 3; ++e) st.slot_file[un][static_cast<std::size_t>(e)] = st.slot_file[uk][static_cast<std::size_t>(e)];
      for (int e = 1; e <= 2; ++e)
        st.slot_solver_opt[un][static_cast<std::size_t>(e)] = st.slot_solver_opt[uk][static_cast<std::size_t>(e)];
      for (int r = 1; r <= 30; ++r) out_files[static_cast<std::size_t>(r)][un] = out_files[static_cast<std::size_t>(r)][uk];
      for (int r = 1; r <= 3; ++r) s.output.slot_out_extra[static_cast<std::size_t>(r)][un] = s.output.slot_out_extra[static_cast<std::size_t>(r)][uk];
      code[un] = code[uk];
      SlotRow& to = rows[un];
      to.name = from.name;
      to.check_shown = to.checked = true;
      to.time = from.time;
      to.label = from.label;
      // The name's colour travels in size_bg, because the loop near the end paints the row's other
      // boxes from that field.
      to.size_bg = from.name_bg;
      to.size = from.size;
      to.batch_file = from.batch_file;
      to.name_font = from.name_font;
      to.label_font = from.label_font;
      to.size_font = from.size_font;
    }
    // Set before BZset_x below, which takes the number of rows from it.
    st.batch_slot = n;
    for (int m = n + 1; m <= 8; ++m) {
      const auto um = static_cast<std::size_t>(m);
      code[um] = 0;
      for (int e = 1; e <= 3; ++e) st.slot_file[um][static_cast<std::size_t>(e)].clear();
      for (int r = 1; r <= 30; ++r) out_files[static_cast<std::size_t>(r)][um].clear();
      for (int r = 1; r <= 3; ++r) s.output.slot_out_extra[static_cast<std::size_t>(r)][um].clear();
      SlotRow& r = rows[um];
      r.time.clear();
      r.label.clear();
      r.size_bg = kWhite;
      r.name.clear();
      r.size.clear();
      r.batch_file.clear();
      r.name_font = r.label_font = r.size_font = kBlack;
    }
    st.panel2_shown = false;
    p.batch_inf_shown = p.batch_inf_lowered = false;
    p.check_box2_shown = p.check_box2_checked = false;
    BZset_x(s);
    st.saved_batch_slot = st.batch_slot;
  }
  // Runs after a declined question too, so the rows then also take the colour of their size box.
  for (int k = 1; k <= 8; ++k) {
    SlotRow& r = rows[static_cast<std::size_t>(k)];
    r.name_bg = r.label_bg = r.time_bg = r.size_bg;
    r.make_bg = r.file_bg = r.static_bg = r.static_size_bg = r.size_bg;
  }
  // After a rotation the seven moved rows keep their check boxes in sight but lose the checks set
  // during the move.
  if (rotated)
    for (int k = 1; k <= 7; ++k) rows[static_cast<std::size_t>(k)].checked = false;
  return removed;
}

}  // namespace kv::solver
