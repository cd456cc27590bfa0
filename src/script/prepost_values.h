// The value names through which a PrePost routine script reads and writes
// the item lists and text boxes of its own button on the PrePost panel
// ("e_item_x1" ... "e_text_x3"), and "e_kariset". Also the little state the
// routine commands share across layers, kept as a session part.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::script {

// Held as s.part<PrepostRunState>().
struct PrepostRunState {
  // The run-origin mark "_" of the script window's start button: set while a
  // run from that button or from the model buttons goes on; the item command
  // then defines every list and box afresh.
  bool fresh_run = false;
  // The panel re-laid out after a definition command (installed by app).
  std::function<void(Session&)> relayout;
  // The panel loaded from the PrePost scripts beside a main script (installed by app).
  std::function<void(Session&, const std::string& main_script)> load_panel;
};

// Loads the PrePost panel for the main script (nothing without the app's loader).
void load_prepost_panel(Session& s, const std::string& main_script);

// False when PrePost number n is on the list of numbers marked unused.
bool prepost_usable(const Session& s, int n);

// Button number of the running routine: the digits after the 8th byte of the
// run's first file name while run mode 6 is selected; 0 when there is none.
int running_prepost(const Session& s);

// The read functions: kk 1 list/box A, 2 list/box B (3 box C); for e_item_x1
// also 11 and 12, the entry counts of lists A and B.
double e_item_d1(Session& s, int i, int kk);
int e_item_x1(Session& s, int i, int kk);
double e_text_x1(Session& s, int i, int kk);
// The write functions: entry n of list kk chosen; text into box kk.
void e_item_x1s(Session& s, int i, int kk, int n);
void e_text_x1s(Session& s, int i, int kk, std::string_view text);
// "e_kariset": -1000 during a save's rebuild, the quit limit in a provisional run, else 0.
int kari_settei(const Session& s);

// True with the value when the lower-cased name is one of the names above.
bool prepost_name_value(Session& s, int i, std::string_view name, double& v);
// After the variable command stored `value` under `name` (lower-cased): in
// run mode 6 the four writable names also set the panel; returns the text
// the command's confirmation gets appended ("" for any other name).
std::string prepost_assign(Session& s, int i, std::string_view name, double value);

}  // namespace kv::script
