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

#include "common/waits.h"

namespace kv {
struct Session;
}
namespace kv::script {
struct HandlerTable;
}

namespace kv::selection {

// The lines of a copy pane held in one buffer, each followed by CR LF, so the
// clipboard and the file take the text as it stands.
class PaneText {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
    return std::string_view(text_).substr(starts_[i], end - starts_[i] - 2);
  }
  std::string_view front() const { return (*this)[0]; }
  const std::string& text() const { return text_; }
  // Empties the pane; the buffers keep their room for the next export.
  void clear() {
    text_.clear();
    starts_.clear();
  }
  void reserve(std::size_t lines, std::size_t bytes) {
    starts_.reserve(lines);
    text_.reserve(bytes);
  }
  void push_back(std::string_view line) {
    starts_.push_back(text_.size());
    text_ += line;
    text_ += "\r\n";
  }
  void append(const PaneText& more) {
    const std::size_t base = text_.size();
    for (std::size_t st : more.starts_) starts_.push_back(base + st);
    text_ += more.text_;
  }

 private:
  std::string text_;
  std::vector<std::size_t> starts_;
};

struct InfoWindow {
  // Node toggles pnode, px, py, pz, pk and element toggles pe, pr, pm, pt, pne.
  std::array<bool, 5> node_on{}, elem_on{};
  bool graphr_pressed = false;
  bool pk_enabled = true;
  bool warning_shown = false;  // panel_keikokun
  bool prompt_shown = false;   // sentaku_sitei
  // Copy panes Memo_NList / Memo_Elist (CP932 lines) and whether shown.
  PaneText node_pane, elem_pane;
  bool node_pane_shown = false, elem_pane_shown = false;
  // Heading items 1..3 as the script wrote them (index 0 unused).
  std::array<std::string, 4> csv_head{};
  // Window seams: the clipboard (whole text, CR LF ends) and the save dialog
  // (UTF-8 path; empty when cancelled). Unset: no clipboard, saves cancelled.
  std::function<void(const std::string& cp932)> clipboard;
  std::function<std::string()> save_name;
  int header_n = 0, header_e = 0;  // chosen header button (Panel16..20, Panel21..25)
  // Looks of the export buttons pcopy_n, pcopy_ncsv and pcopy_e.
  enum class Look { plain, busy, working, done };
  Look look_n = Look::plain, look_ncsv = Look::plain, look_e = Look::plain;
  // The request sentaku_sitei shown while no column is chosen: its text and
  // whether it stands by the element pane (else by the node pane).
  std::string prompt_text;
  bool prompt_elem = false;
  bool panel10_working = false;  // the re-display button's working look
  // Stop button teisi: 0 hidden, 1 beside the node pane, 2 beside the element pane.
  int teisi_at = 0;
  // Seams: show the window's state now (before a wait), and the timed wait
  // itself (app::WaitTime_2 when unset).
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
// Element toggle k 1..5 flips; 0 all plain.
void Push_on_e2(Session& s, int k);
// Header buttons plain, k 1..5 chosen (node Panel16..20, element Panel21..25).
void Push_on_n(Session& s, int k);
void Push_on_e(Session& s, int k);
// Export buttons plain; k 1 (pcopy_n), -1 (pcopy_ncsv) or 2 (pcopy_e) takes
// the working look and shows its pane.
void Push_on(Session& s, int k);
// The re-display button's working look with its waits (0.1 s, 0.2 s),
// letting window messages through; the caller runs its work and then
// info_working_end.
void info_working_begin(Session& s);
void info_working_end(Session& s);
// A press of node toggle k (1..5) or element toggle k: only while the window
// is idle and no request stands; the result toggle only with an item set.
void node_toggle_click(Session& s, int k);
void elem_toggle_click(Session& s, int k);
// Captions of the node toggles pnode..pk, or of the element toggles pe..pne.
std::array<std::string, 5> toggle_captions(const Session& s, bool elem);

// Builds the node pane in mode kx (1 columns, 2 Graph-R); false when the
// separator is refused.
bool construct_memo_n(Session& s, int kx);
// One column kk of the node list (1 number, 2..4 coordinates, 5 value).
void set_memo1n(Session& s, int kk);
// One column kk of the shown elements in model order (trailing separator kept).
void set_memo2e(Session& s, int kk);
// The element lines of the chosen element columns; false when the separator is refused.
bool construct_memo_e(Session& s);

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
// The save dialog until a fitting name or Cancel, then the save and its status.
void memo1_to_csv(Session& s, int kx);
// The message for a save name of the wrong extension, or "" when it fits.
std::string save_extension_message(const Session& s, int kx, std::string_view name);

// The heading builder over item 2 and item 3; i >= 1 lists the message for
// script line i. Returns the heading text.
std::string set_nodecopy_head(Session& s, int i, std::string_view item2, std::string_view item3);

void register_info_handlers(script::HandlerTable& t);

}  // namespace kv::selection
