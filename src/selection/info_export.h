// The node and element information window's own state and its exports: the
// column toggles, the copy panes, the CSV headings, the node text, the
// one-column copies, the element copy and the CSV save. The filter bar fills
// the lists themselves (selection/info_list).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {
struct Session;
}
namespace kv::script {
struct HandlerTable;
}

namespace kv::selection {

struct InfoWindow {
  // Node toggles pnode, px, py, pz, pk and element toggles pe, pr, pm, pt, pne.
  std::array<bool, 5> node_on{}, elem_on{};
  bool graphr_pressed = false;
  bool pk_enabled = true;
  bool warning_shown = false;  // panel_keikokun
  bool prompt_shown = false;   // sentaku_sitei
  // Copy panes Memo_NList / Memo_Elist (CP932 lines) and whether shown.
  std::vector<std::string> node_pane, elem_pane;
  bool node_pane_shown = false, elem_pane_shown = false;
  // Heading items 1..3 as the script wrote them (index 0 unused).
  std::array<std::string, 4> csv_head{};
  // Window seams: the clipboard (whole text, CR LF ends) and the save dialog
  // (UTF-8 path; empty when cancelled). Unset: no clipboard, saves cancelled.
  std::function<void(const std::string& cp932)> clipboard;
  std::function<std::string()> save_name;
  std::string last_clip;  // the last text handed to the clipboard
  int header_n = 0, header_e = 0;  // chosen header button (Panel16..20, Panel21..25)
  // Looks of the export buttons pcopy_n, pcopy_ncsv and pcopy_e.
  enum class Look { plain, busy, working, done };
  Look look_n = Look::plain, look_ncsv = Look::plain, look_e = Look::plain;
  // The request sentaku_sitei shown while no column is chosen: its text and
  // whether it stands by the element pane (else by the node pane).
  std::string prompt_text;
  bool prompt_elem = false;
  // Stop button teisi: 0 hidden, 1 beside the node pane, 2 beside the element pane.
  int teisi_at = 0;
  // Seams: show the window's state now (before a wait), and the timed wait
  // itself (model::WaitTime_2 when unset).
  std::function<void()> show_now;
  std::function<void(double seconds)> wait;
  // Pixels the Graph-R button stands below Panel10: the outside-results
  // message is shown while it is 1 or more, each showing moving it up.
  int graphr_offset = 3;
};

// The result item check; false shows the warning.
bool kai_setting(Session& s);
// Mode 2 (Graph-R) holds.
bool graphr_all_ok(Session& s);
// Node toggle k 1..5 flips; 0 all plain; the Graph-R button follows.
void Push_on_n2(Session& s, int k);

// Builds the node pane in mode kx (1 columns, 2 Graph-R); false when the
// separator is refused.
bool construct_memo_n(Session& s, int kx);
// One column kk of the node list (1 number, 2..4 coordinates, 5 value).
void set_memo1n(Session& s, int kk);
// One column kk of the shown elements in model order (trailing separator kept).
void set_memo2e(Session& s, int kk);
// The element lines of the chosen element columns; false when the separator is refused.
bool construct_memo_e(Session& s);

// The pane as one text with CR LF line ends.
std::string pane_text(const std::vector<std::string>& lines);
// Node copy (pcopy_n) and node save (pcopy_ncsv) and element copy (pcopy_e).
void pcopy_n(Session& s);
void pcopy_ncsv(Session& s);
void pcopy_e(Session& s);
// One-column copies from the node headers (kk 1..5) and element headers.
void header_copy_n(Session& s, int kk);
void header_copy_e(Session& s, int kk);
// The Graph-R button.
void pcopy_graphr(Session& s);
// Writes the node pane with its headings to path; false (message naming the
// file, old file kept) when it cannot be written.
bool memo1_to_csv_file(Session& s, int kx, const std::string& path);
// The message for a save name of the wrong extension, or "" when it fits.
std::string save_extension_message(const Session& s, int kx, std::string_view name);

// The heading builder over item 2 and item 3; i >= 1 lists the message for
// script line i. Returns the heading text.
std::string set_nodecopy_head(Session& s, int i, std::string_view item2, std::string_view item3);

void register_info_handlers(script::HandlerTable& t);

}  // namespace kv::selection
