/*
 * Compares the current parameter values, cell by cell, with a reference and marks the lines that
 * differ. The reference is either a snapshot of the current values or a parameter file, and
 * set_hikaku takes both in: it registers the entry, fills the reference and runs para_henka_check.
 * Each cell has two reference slots: slot 0 keeps the snapshot, slot 1 is the one comparisons
 * read. Entry titles and file paths sit in two lists that share one position, so they must be
 * filled and cleared together. The panel's own size belongs to the main window and is read and set
 * through app::ask_main_window, after which place_rows fits the controls to it.
 */
#include "params/compare.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "params/param_reader.h"
#include "params/window_asks.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "results/result_files.h"
#include "script/info_state.h"
#include "session/session.h"

namespace kv::params {
namespace {

// Used in two ways: the back colour of a reference box whose value matches, and the background
// that sansho_setClick tests before it takes the suffix box's text.
constexpr int kWhiteCompare = 0xffffff;

// The title is also stored as the entry's path. Its leading '*' and its length of more than four
// bytes are how hikaku_comboClick tells the snapshot from a file, so a new wording must keep both.
std::string snapshot_title(const Session& s) { return s.app.eng_mode ? "* Parameter Check *" : "* パラメータ比較 *"; }

// Clamped so that loops from 1 to this count stay inside the value arrays; a count of zero or less
// makes them run no times.
int lines(const Session& s) { return std::clamp(s.script.para_line_count, 0, script::kParaLines); }

// The reference in force of every cell becomes its snapshot.
void reference_from_snapshot(Session& s) {
  // Slot 0 stays as it was, so choosing the snapshot entry again can bring it back into force
  // after a file was compared.
  for (int p = 1; p <= lines(s); ++p)
    for (int c = 1; c <= script::kParaCells; ++c) s.params.compare.ref[z(p)][z(c)][1] = s.params.compare.ref[z(p)][z(c)][0];
}

// A reference file read for its values only.
void read_reference(Session& s, const std::string& path) {
  // The mode goes through the shared state and not as an argument, so it has to be set before the
  // read. set_hikaku puts ResultRead back when it is done.
  s.params.reader_mode = ReaderMode::CompareRead;
  Read_para_File(s, path, false);
}

// An empty ending matches nothing, so an unset second suffix lets no file through. The size test
// must come before substr, because the subtraction would wrap round for a longer ending.
bool ends_ci(const std::string& t, const std::string& p) {
  return !p.empty() && t.size() >= p.size() && model::equal_ignoring_case(std::string_view(t).substr(t.size() - p.size()), p);
}

// Algorithm 3 step 5 and step 8: the boxes, the data-name panel and the button.
void place_rows(Session& s, bool differs) {
  // With a combo 20 high, combo_bottom is 22. Without a comparison the name goes to 23, the boxes
  // to 47 and the panel is 39 high, so the boxes lie below its edge. With one, the boxes move up
  // to 23, the name to 45 and the panel grows to 61.
  CompareState& c = s.params.compare;
  c.data_name_height = 14;
  const int combo_bottom = 2 + c.combo_height;
  if (!c.active) {
    c.ha_top = combo_bottom + 25;
    c.data_name_top = combo_bottom + 1;
  } else {
    c.ha_top = combo_bottom + 1;
    c.data_name_top = c.ha_top + 21 + 1;
    // Here the marks are only switched on; set_hikaku and sansho_clear switch them off.
    if (differs) c.marks_shown = true;
  }
  app::ask_main_window(s, &MainWindowAsks::set_compare_panel_height, c.data_name_top + c.data_name_height + 2);
  const int left = c.ha_left[1];
  // The button is set against the right edge with the margin of the first box, and the combo takes
  // what is left less 2 px. Both depend on sansho_width, so a change of that width needs another
  // placing.
  c.sansho_left = app::ask_main_window(s, &MainWindowAsks::compare_panel_width) - c.sansho_width - left;
  c.combo_width = std::max(c.sansho_left - 2 - c.combo_left, 0);
}

}  // namespace

// The cut goes by length and does not look at the ending: with a four-character suffix,
// "case1.abc" gives "case1". A name no longer than the suffix gives an empty title.
std::string define_param_name(const Session& s, const std::string& path) {
  const std::string name = model::Aname_A(path);
  const std::size_t cut = std::min(s.script.para_suffix[0].size(), name.size());
  return name.substr(0, name.size() - cut);
}

// Titles are compared without regard to case, so reading a file again reuses its position, and
// files of the same name in different folders share one entry. A full list returns -1 and leaves
// the selection alone.
int para_set_hikaku(Session& s, const std::string& title) {
  CompareState& c = s.params.compare;
  int found = -1;
  for (int i = 0; i < static_cast<int>(c.items.size()); ++i)
    if (model::equal_ignoring_case(c.items[z(i)], title)) found = i;
  if (found < 0) {
    if (static_cast<int>(c.items.size()) >= kCompareEntries) return -1;
    c.items.push_back(title);
    found = static_cast<int>(c.items.size()) - 1;
  }
  c.itarget = c.item_index = found;
  return found;
}

void set_hikaku(Session& s, const std::string& buf) {
  CompareState& c = s.params.compare;
  const bool en = s.app.eng_mode;
  if (buf.empty() || buf[0] != '*') {
    const std::string title = define_param_name(s, buf);
    const int i = para_set_hikaku(s, title);
    if (i < 0) {
      s.ui.notice(en ? "Exceed Limitation of Max. Num." : "参照可能な登録データ数(10)をオーバーしています");
      return;
    }
    c.combo_text = title;
    read_reference(s, buf);
    c.hikaku_file[z(i)] = buf;
  } else {
    // The question comes only when no comparison is running; a "no" leaves entries and reference
    // values as they were.
    if (!c.active && !s.ui.ask_yes_no(en ? "Copare Parameters OK ?" : "現在の設定を基準とします、ＯＫですか？")) {
      s.params.reader_mode = ReaderMode::ResultRead;
      return;
    }
    const std::string title = snapshot_title(s);
    const int i = para_set_hikaku(s, title);
    if (i < 0) {
      s.ui.notice(en ? "Exceed Limitation of Max. Num." : "参照可能な登録データ数(10)をオーバーしています");
      return;
    }
    c.combo_text = title;
    c.hikaku_file[z(i)] = title;
    // Unnamed cells are copied as well. Slot 1 then equals the current values, so the check that
    // follows finds no difference until a value is changed.
    for (int p = 1; p <= lines(s); ++p)
      for (int k = 1; k <= script::kParaCells; ++k) c.ref[z(p)][z(k)][0] = s.script.para_value[z(p)][z(k)];
    reference_from_snapshot(s);
  }
  c.sansho_blue = true;
  // This must be set before the check, which places the rows by it. The result is then assigned to
  // the marks, so a file equal to the current values also clears old ones.
  c.active = true;
  c.marks_shown = para_henka_check(s, c.item_index, 0) == 1;
  s.params.reader_mode = ReaderMode::ResultRead;
}

// Works in two passes: the boxes for one line, then the marks for each line. The boxes compare all
// cells, while the marks count only named cells up to one column past the grid's width, so the
// grid has to be sized first. A line out of range leaves the boxes unchanged.
int para_henka_check(Session& s, int jm, int jy) {
  (void)jm;  // the reference in force is always compared
  CompareState& c = s.params.compare;
  const script::ScriptState& st = s.script;
  ParamWindow& w = s.params.window;
  const int C = std::min(w.gk.cols + 1, script::kParaCells);
  if (jy == 0) jy = s.params.row.combo_index;
  // 3. The reference values of the shown line.
  if (jy >= 1 && jy <= lines(s))
    for (int k = 1; k <= script::kParaCells; ++k) {
      const double r = c.ref[z(jy)][z(k)][1];
      c.ha[z(k)] = model::number_text(r);
      // The test is exact, with no tolerance, so the smallest difference colours the box.
      c.ha_colour[z(k)] = r != st.para_value[z(jy)][z(k)] ? model::RColor(255, 200, 200) : kWhiteCompare;
    }
  // 4. The marks of every line.
  int result = 0;
  for (int p = 1; p <= lines(s); ++p) {
    double sum = 0;
    // Absolute differences keep opposite changes from cancelling out: 5 and 3 changed to 7 and 1
    // give 4, not 0.
    for (int k = 1; k <= C; ++k)
      if (!st.para_name[z(p)][z(k)].empty()) sum += std::fabs(st.para_value[z(p)][z(k)] - c.ref[z(p)][z(k)][1]);
    if (sum != 0) result = 1;
    // The grid can hold fewer rows than the script has lines, so the row is checked before it is
    // written.
    KV_GCC12_FALSE_RESTRICT(if (p - 1 < w.gc.rows && w.gc.cols >= 1) w.gc.at(0, p - 1) = sum == 0 ? "" : "*";)
  }
  // 5-8.
  place_rows(s, result == 1);
  if (c.data_name != c.combo_text) {
    c.data_name_colour = model::RColor(255, 225, 225);
    c.data_name_font = model::RColor(255, 0, 0);
  } else {
    c.data_name_colour = model::RColor(225, 225, 255);
    c.data_name_font = 0;
  }
  c.sansho_colour = c.data_name_colour;
  // Once an entry exists the button narrows from 55 to 30, and the rows are placed again because
  // the button's left and the combo's width follow from it. In a panel 300 wide with a margin of
  // 2, the button moves from 243 to 268.
  if (!c.items.empty()) {
    c.sansho_width = 30;
    if (s.app.eng_mode) c.sansho_caption = "Read";
    place_rows(s, result == 1);
  }
  return result;
}

void sansho_clear(Session& s) {
  CompareState& c = s.params.compare;
  ParamFileDisplay& f = s.params.file;
  const bool en = s.app.eng_mode;
  app::ask_main_window(s, &MainWindowAsks::hide_compare_panel);
  c.marks_shown = false;
  c.items.clear();
  c.hikaku_file = {};
  c.item_index = -1;
  c.itarget = 0;
  c.active = false;
  c.sansho_blue = false;
  f.edit29.clear();
  f.edit29_shown = false;
  c.combo_text = en ? "Copmare the Parameters" : "パラメータ比較";
  c.data_name = en ? "Data save has not completed" : "ファイル保存　未実施";
  c.sansho_caption = en ? "Compare" : "比較読込";
  c.sansho_width = 55;
}

void para_style(Session& s, int w) {
  CompareState& c = s.params.compare;
  c.ha_width = w;
  c.ha_left[1] = 2;
  // A hidden box takes up no width: with w 30 and box 2 hidden, boxes 1, 2 and 3 start at 2, 32
  // and 32.
  for (int k = 2; k <= script::kParaCells; ++k)
    c.ha_left[z(k)] = c.ha_shown[z(k - 1)] ? c.ha_left[z(k - 1)] + w : c.ha_left[z(k - 1)];
  int e = 6;
  // The panel is at least six boxes wide and reaches to the highest shown box beyond that: with w
  // 30 and box 8 shown last, 30 * 8 + 4 = 244. The width is set before place_rows, which reads it
  // back.
  for (int k = 10; k >= 7; --k)
    if (c.ha_shown[z(k)]) {
      e = k;
      break;
    }
  c.combo_left = c.ha_left[1];
  app::ask_main_window(s, &MainWindowAsks::set_compare_panel_width, w * e + 2 * c.ha_left[1]);
  place_rows(s, c.marks_shown);
  app::ask_main_window(s, &MainWindowAsks::place_compare_panel);
}

void para_style_x(Session& s) {
  if (!app::ask_main_window(s, &MainWindowAsks::compare_panel_shown)) return;
  // The width box is the size settings panel's.
  const std::string box = app::ask_main_window(s, &MainWindowAsks::size_box, SizeBox::CompareColumn);
  // Fewer than nine characters keep stoi within int; other text gives 30. The clamped width is
  // written back to the box, so "50" turns into "40" there.
  int w = model::Intcheck_s1(box) && box.size() < 9 ? std::stoi(box) : 30;
  w = std::clamp(w, 25, 40);
  s.params.compare.edit_hika = std::to_string(w);
  app::ask_main_window(s, &MainWindowAsks::set_size_box, SizeBox::CompareColumn, s.params.compare.edit_hika);
  para_style(s, w);
}

// A mask shorter than ten characters hides the remaining boxes, as does a character other than
// '1'.
void edit_set_ndb(Session& s, const std::string& kbuf) {
  for (int k = 1; k <= script::kParaCells; ++k) {
    const bool on = z(k) <= kbuf.size() && kbuf[z(k - 1)] == '1';
    s.params.row.edit[z(k)].visible = on;
    s.params.compare.ha_shown[z(k)] = on;
  }
}

void sansho_setClick(Session& s) {
  if (s.status.stop_button_shown || !s.view_panel.build_button_visible) return;
  CompareState& c = s.params.compare;
  script::ScriptState& st = s.script;
  // 1.
  if (st.para_suffix[0].size() <= 2 && s.info.para_suffix_bg != kWhiteCompare) st.para_suffix[0] = s.info.para_suffix;
  if (st.para_suffix[0].size() <= 2) return;
  // 2-3.
  if (static_cast<int>(c.items.size()) >= kCompareEntries) {
    // Checked before the dialog opens, so a full list refuses even a file that is already in it.
    s.ui.notice(s.app.eng_mode ? "Exceed Limitation of Max. Num." : "参照可能な登録データ数(10)をオーバーしています");
    return;
  }
  c.sansho_lowered = true;
  // 4-5.
  const std::string& s0 = st.para_suffix[0];
  const std::string& s1 = st.para_suffix[1];
  const bool two = s0.size() > 7 && s1.size() > 7;
  std::string filter, initial_folder;
  const char* head = s.app.edition == Edition::RNVetch       ? "RN-Vetch Parameter files (*"
                     : s.app.edition == Edition::QLarinMesh ? "Q-Larin-Mesh Parameter files (*"
                                                            : "Kestrovan Parameter files (*";
  filter = two ? "Parameter-1 files (*" + s0 + ")|*" + s0 + "| Parameter-2 (*" + s1 + ")|*" + s1
               : std::string(head) + s0 + ")|*" + s0;
  const std::string& folder = s.app.settings.input_folder;
  std::error_code ec;
  // The error_code form returns false for a folder that cannot be examined, where the other form
  // would throw. The dialog then gets no start folder.
  if (const auto native = platform::to_native_path(folder, s.app.drive_root); native && std::filesystem::is_directory(*native, ec))
    initial_folder = folder;
  // 6-7.
  const std::optional<std::string> path = app::ask_main_window(s, &MainWindowAsks::open_file, filter, initial_folder);
  // The dialog can return a name with another ending, so the suffix is tested again here. A
  // cancelled dialog changes nothing and the button is raised.
  if (path && (ends_ci(*path, s0) || (two && ends_ci(*path, s1)))) set_hikaku(s, *path);
  c.sansho_lowered = false;
}

void hikaku_comboClick(Session& s, int index) {
  CompareState& c = s.params.compare;
  if (c.items.empty()) return;
  // Without a running comparison the chosen position does not matter: the choice starts a
  // snapshot.
  if (!c.active) {
    set_hikaku(s, "*");
    return;
  }
  if (index < 0 || index >= static_cast<int>(c.items.size())) return;
  c.item_index = c.itarget = index;
  c.combo_text = c.items[z(index)];
  const std::string& t = c.hikaku_file[z(index)];
  if (!t.empty() && t[0] == '*' && t.size() > 4) {
    reference_from_snapshot(s);
  } else if (!t.empty() && results::result_exists(s, t)) {
    read_reference(s, t);
  }
  para_henka_check(s, 1, 0);
}

void hikaku_comboDblClick(Session& s) {
  if (!s.params.compare.active) set_hikaku(s, "*");
}

void hikaku_panelDblClick(Session& s) {
  if (!s.params.compare.active) set_hikaku(s, "*");
  else para_henka_check(s, s.params.compare.itarget, 0);
}

// The data-source read and the parameter reads ask the same menu item.
void rv_kariClick(Session& s) { s.params.compare.rv_zentai = s.heat.boiler.panels.rv_zentai_checked = false; }
void rv_zentaiClick(Session& s) { s.params.compare.rv_zentai = s.heat.boiler.panels.rv_zentai_checked = true; }

}  // namespace kv::params
