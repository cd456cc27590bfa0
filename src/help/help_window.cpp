// The help window's creation, tabs, lists, link switch and closing.
#include "help/help_window.h"

#include "common/waits.h"
#include "common/window_asks.h"
#include "help/help_texts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "common/settings_record.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::help {
namespace {

namespace fs = std::filesystem;

struct TabRow {
  std::size_t pad;                        // help text box lines at least
  std::string_view caption_ja, caption_en;  // window caption prefix
};
constexpr TabRow kTabRows[kTabs] = {
    {46, "HELP　 メイン画面操作　　", "HELP How to Use   "},
    {106, "HELP　 スクリプト命令語説明　　", "HELP  Usage of Script  "},
    {66, "HELP　 スクリプト記述ルール　　", "HELP  Rule at writing down script  "},
    {96, "HELP　 簡単な例題の紹介（クリックで簡易実行）　　", "HELP  Sample Script (Click then Script start)  "},
    {95, "HELP　 定型処理　　", "HELP  PrePost Panel  "},
    {61, "HELP　 バッチ編集ファイル", "HELP  Batch Making File"},
};

void set_caption(Session& s, int tab, std::string_view item) {
  HelpWindow& h = s.part<HelpWindow>();
  const TabRow& r = kTabRows[tab];
  h.caption = std::string(s.app.eng_mode ? r.caption_en : r.caption_ja);
  if (tab != 5) h.caption += item;
}

// Calling an empty std::function throws std::bad_function_call, so a topic routine that was not
// set is passed over here.
void call(const std::function<void(Session&, const std::string&)>& f, Session& s, const std::string& t) {
  if (f) f(s, t);
}

// A path that does not convert counts as not there, and the error_code overload turns a file
// system error into false instead of an exception. listbox4_set relies on a true result when it
// dereferences the same conversion.
bool exists_cp932(const Session& s, std::string_view path) {
  std::optional<fs::path> native = platform::to_native_path(path, s.app.drive_root);
  std::error_code ec;
  return native && fs::is_regular_file(*native, ec);
}

bool is_folder_cp932(const Session& s, std::string_view path) {
  std::optional<fs::path> native = platform::to_native_path(path, s.app.drive_root);
  std::error_code ec;
  return native && fs::is_directory(*native, ec);
}

// Asking changes nothing the caller holds.
bool busy(const Session& s) { return s.script.busy || app::ask_main_window(const_cast<Session&>(s), &app::WindowAsks::window_busy); }

// The Japanese example names of the examples list (its non-empty items 0..26).
bool is_example_name(std::string_view item) {
  const std::vector<std::string> ja = list_items(3, false);
  for (std::size_t k = 0; k <= 26 && k < ja.size(); ++k)
    if (!ja[k].empty() && ja[k] == item) return true;
  return false;
}

}  // namespace

std::pair<int, int> window_widths(int screen_width) {
  const int picture = std::min(screen_width - 100, 800);
  return {picture, picture + 50};
}

std::array<std::string, 3> find_help_folders(const fs::path& program_folder) {
  std::array<std::string, 3> out;
  fs::path level = program_folder;
  for (int k = 0; k < 4 && !level.empty(); ++k) {
    auto take = [&](std::size_t e, const char* utf8_name) {
      if (!out[e].empty()) return;
      // The bytes are UTF-8; as a char8_t string the path reads them as such, whatever the
      // platform's narrow encoding is.
      const fs::path folder = level / fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8_name)));
      std::error_code ec;
      if (!fs::is_directory(folder, ec)) return;  // follows links
      // A folder whose name does not convert leaves the slot open for a later candidate. The
      // backslash lets callers append a file name directly.
      if (std::optional<std::string> text = platform::from_native_path(folder)) out[e] = *text + "\\";
    };
    take(0, "\xE4\xBE\x8B\xE9\xA1\x8C");  // 例題
    take(1, "ManuaL");
    take(1, "Help_ManuaL_JP");
    take(2, "Picture");
    const fs::path up = level.parent_path();
    if (up == level) break;  // the root has no level above
    level = up;
  }
  return out;
}

// Works in two steps: a byte-order mark selects the decoding into utf8, which then goes to CP932
// one character at a time. Without a mark the bytes are moved to text untouched, so UTF-8 lacking
// its mark is taken as CP932.
std::optional<std::vector<std::string>> read_help_text(const fs::path& native) {
  std::string bytes;
  if (!platform::read_file_bytes(native, bytes)) return std::nullopt;
  std::string text;
  auto u8 = [](std::string_view b) { return b.size() >= 3 && b.substr(0, 3) == "\xEF\xBB\xBF"; };
  const bool bom8 = u8(bytes);
  const bool le = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
  const bool be = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
  std::string utf8;
  if (bom8) {
    utf8 = bytes.substr(3);
  } else if (le || be) {
    auto unit = [&](std::size_t i) -> unsigned {
      const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
      return le ? (a | (b << 8)) : ((a << 8) | b);
    };
    // Starts behind the two mark bytes; an odd last byte has no partner and is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      unsigned c = unit(i);
      if (c >= 0xD800 && c <= 0xDBFF && i + 3 < bytes.size()) {
        const unsigned lo = unit(i + 2);
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
          // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
          i += 2;
        }
      }
      // A surrogate still here has no partner, and UTF-8 has no valid form for it.
      if (c >= 0xD800 && c <= 0xDFFF) c = '?';
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  } else {
    text = std::move(bytes);
  }
  if (bom8 || le || be) {
    // One "?" for each character CP932 cannot hold, whatever its length.
    std::size_t i = 0;
    while (i < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[i]);
      // The lead byte gives the length, 3 for 0xE3. A stray continuation byte counts as 1, so the
      // loop moves on in any case.
      std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      n = std::min(n, utf8.size() - i);
      const platform::Conversion one = platform::utf8_to_cp932(std::string_view(utf8).substr(i, n));
      text += one.ok ? one.text : std::string("?");
      i += n;
    }
  }
  std::vector<std::string> lines;
  for (std::string_view l : platform::split_lines(text)) lines.emplace_back(l);
  return lines;
}

// Selection -1, an index past the end and a tab outside 0..5 all give an empty text, which the
// list routines take as nothing chosen.
std::string selected_text(const HelpWindow& h, int tab) {
  if (tab < 0 || tab >= kTabs) return {};
  const int k = h.selected[static_cast<std::size_t>(tab)];
  const auto& list = h.lists[static_cast<std::size_t>(tab)];
  return k >= 0 && k < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(k)] : std::string();
}

void help_create(Session& s, int screen_width) {
  HelpWindow& h = s.part<HelpWindow>();
  const auto [picture, window] = window_widths(screen_width);
  h.picture_width = picture;
  h.window_width = window;
  if (!s.app.program_file.empty()) h.help_folder = find_help_folders(s.app.program_file.parent_path());
  s.app.help_folder = h.help_folder[2];
  h.hh = 5;
  for (int t = 0; t < kTabs; ++t) h.lists[static_cast<std::size_t>(t)] = list_items(t, s.app.eng_mode);
  h.selected[0] = 0;
  // panel_set_1 stands for the whole set: when it is already set, no texts are installed over the
  // given ones. This has to come before the call that shows the first item.
  if (!h.topics.panel_set_1) install_topic_texts(h.topics);
  call(h.topics.panel_set_1, s, selected_text(h, 0));
  // The link state as the settings file left it.
  RENDOU(s, s.app.settings.help_linked ? 1 : 2);
  h.created = true;
}

// --- Tabs ---------------------------------------------------------------------------

void HELP_SET(Session& s, int i) {
  HelpWindow& h = s.part<HelpWindow>();
  h.list_top_grey = false;
  h.list_top_enabled = true;
  if (!busy(s)) {
    if (i == -1) i = h.tab;
    h.shelp_checked = i >= 0 && i < kTabs && i != 3;
    h.help_ex_checked = i == 3;
    h.picture_panel_shown = false;
    h.list_top_height = h.frame_height - h.list_top_in_frame - 3;
    if (i >= 0 && i < kTabs) {
      const auto t = static_cast<std::size_t>(i);
      // The command list is copied again whenever nothing or the first item is selected. A
      // selection further down is kept, as open_on_word may have set it just before coming here.
      if (i == 1 && h.selected[1] <= 0) listbox2_make(s);
      h.shown_list = i;
      // Padding precedes the topic routines because TextBox::set drops text for a line the box
      // does not hold.
      h.list_top.pad(kTabRows[t].pad);
      if (i == 0) h.list_top_height = std::min(h.window_height - 100, 200);
      if (i == 4) h.list_top_height = std::min(h.window_height - 100, 350);
      // Tab 1 is left out so that its selected command survives a tab change, and tab 5 shows no
      // list item.
      if ((i == 0 || i == 2 || i == 3 || i == 4) && !h.lists[t].empty()) h.selected[t] = 0;
      switch (i) {
        case 0: listbox1_set(s); break;
        case 1: listbox2_set(s); break;
        case 2: listbox3_set(s); break;
        case 3: listbox4_set(s); break;
        case 4: listbox5_set(s); break;
        default: listbox6_set(s); break;
      }
    }
    h.picture_panel_shown = true;
  }
  s.ui.pump();
  HELP_color_set(s, i);
}

void HELP_color_set(Session& s, int i) {
  HelpWindow& h = s.part<HelpWindow>();
  if (i == -1) i = h.tab;  // the link button's look follows h.linked when shown
  h.tab = i >= 0 && i < kTabs ? i : -1;
}

// k is 1 for on, 2 for off and 0 for whatever h.linked holds. Both checks are cleared first, so at
// most one is set afterwards, and the callback comes last so that it finds the new state.
void RENDOU(Session& s, int k) {
  HelpWindow& h = s.part<HelpWindow>();
  h.ren_on_checked = h.ren_off_checked = false;
  if (k == 0) k = h.linked ? 1 : 2;
  if (k == 1) h.linked = h.ren_on_checked = true;
  if (k == 2) {
    h.linked = false;
    h.ren_off_checked = true;
  }
  s.app.settings.help_linked = h.linked;  // written to the settings file as 1 or 2
  HELP_color_set(s, -1);
  if (h.script_menus_changed) h.script_menus_changed();
}

void BP_RClick(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  h.linked = !h.linked;
  RENDOU(s, 0);
}

void FormClose(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  h.list_top_grey = h.lists_grey = true;
  // The grey is set before the wait and shown is cleared after it, so the window still counts as
  // shown meanwhile. show_window takes back lists_grey; list_top_grey is cleared by HELP_SET or
  // open_on_word.
  app::WaitTime_2(s, 0.7);
  h.help_ex_checked = h.shelp_checked = h.help1_checked = false;
  h.shown = false;
  if (h.script_menus_changed) h.script_menus_changed();
}

void show_window(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  h.lists_grey = false;
  h.shown = true;
}

namespace {

// The script-help items: the command list on the word and its explanation.
void open_on_word(Session& s, std::string_view word) {
  HelpWindow& h = s.part<HelpWindow>();
  show_window(s);
  h.list_top_grey = false;
  h.list_top_enabled = true;
  List2_itemindex_set(s, word);
  if (h.tab != 1) {
    h.shown_list = 1;
    HELP_color_set(s, 1);
    HELP_SET(s, 1);
  }
  // Comes after HELP_SET, which shows the explanation of the selected item; that can differ from
  // the word when the list does not hold it.
  show_setumei_text(s, word);
  h.shelp_checked = true;
  h.help_ex_checked = false;
  h.help1_checked = true;
}

}  // namespace

void HELP1Click(Session& s, std::string_view word) {
  open_on_word(s, word);
  HelpWindow& h = s.part<HelpWindow>();
  if (h.script_menus_changed) h.script_menus_changed();
}

void SHELPClick(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  open_on_word(s, h.script.picker_text ? h.script.picker_text() : std::string());
  // Tab 1 is active by now, so unless busy this runs listbox2_set on the selected command and
  // hands it to the script window too.
  HELP_SET(s, -1);
  if (h.script_menus_changed) h.script_menus_changed();
}

void HELP_EXClick(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  show_window(s);
  HELP_SET(s, 3);
  h.help_ex_checked = true;
  h.shelp_checked = false;
  h.help1_checked = true;
  if (h.script_menus_changed) h.script_menus_changed();
}

// Changes the tab without HELP_SET, so busy is not tested, the menu checks stay, and the box has
// to be padded here. It does not test linked either; that is up to the caller.
void follow_word(Session& s, std::string_view word) {
  HelpWindow& h = s.part<HelpWindow>();
  if (h.tab != 1) {
    h.shown_list = 1;
    h.list_top.pad(kTabRows[1].pad);
    HELP_color_set(s, 1);
  }
  List2_itemindex_set(s, word);
  show_setumei_text(s, word);
}

// --- Lists --------------------------------------------------------------------------

void listbox1_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  const std::string item = selected_text(h, 0);
  if (item.size() >= 2) {
    // The item's last character picks the routine: names ending in either of these two go to the
    // one listbox3_set uses for the script rules.
    if (item.ends_with("ル") || item.ends_with("位")) call(h.topics.panel_set_3, s, item);
    else call(h.topics.panel_set_1, s, item);
  }
  set_caption(s, 0, item);
  h.list_top_shown = true;
  call(h.topics.panel_set_1p, s, item);
  s.ui.pump();
}

void listbox2_make(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  h.lists[1] = h.script.picker_items ? h.script.picker_items() : std::vector<std::string>{};
  h.selected[1] = h.lists[1].empty() ? -1 : 0;
}

void listbox2_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  Picture_del(s);
  h.list_top_shown = false;
  const std::string item = selected_text(h, 1);
  if (!item.empty()) {
    if (h.script.panel_set) h.script.panel_set(item);
    show_setumei_text(s, item);
    if (h.script.text_box_set) h.script.text_box_set(item);
  }
  set_caption(s, 1, item);
  h.list_top_shown = true;
}

void listbox3_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  h.picture_panel_shown = false;
  h.list_top_shown = false;
  const std::string item = selected_text(h, 2);
  if (!item.empty()) call(h.topics.panel_set_3, s, item);
  set_caption(s, 2, item);
  h.list_top_shown = true;
  // The picture panel starts 3 pixels below the box and ends level with the lists.
  const int list_height = h.frame_height - h.list_top_in_frame - 3;
  // Comes down to frame_height - list_top_in_frame - list_top_height - 6. With 560, 3 and 200 the
  // panel gets 351 pixels and is shown; with a box height of 554 the result is -3 and it is not.
  const int panel_height = h.list_top_in_frame + list_height - (h.list_top_in_frame + h.list_top_height + 3);
  h.picture_panel_shown = panel_height >= 10;
}

// A built-in example that is a whole script is kept as a file in the work
// folder and registered like an example file, so a click runs it too.
static void mark_built_in_example(Session& s, const std::string& item) {
  HelpWindow& h = s.part<HelpWindow>();
  h.list_top_shown = true;
  const auto& l = h.list_top.lines;
  if (s.app.work_folder.empty() || std::find(l.begin(), l.end(), "end") == l.end()) return;
  std::string name = "example_";
  // A name such as "key 1" becomes "example_key_1"; in the C locale each byte of a Japanese
  // character turns into "_" as well. The cast is needed because isalnum is undefined for a
  // negative char.
  for (char c : item) name += (std::isalnum(static_cast<unsigned char>(c)) != 0) ? c : '_';
  const std::string path = s.app.work_folder + name + ".kva";
  const auto native = platform::to_native_path(path, s.app.drive_root);
  if (!native) return;
  std::string text;
  for (const std::string& x : l) text += x + "\r\n";
  // A failed write leaves the mark and slot 1 as they were, so the slot is not pointed at a file
  // that was not written.
  if (!platform::write_file_atomic(*native, text, nullptr)) return;
  h.list4_marked = true;
  if (s.script.script_slot.size() > 1) s.script.script_slot[1] = path;
}

void listbox4_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  const std::string item = selected_text(h, 3);
  std::string path;
  if (!item.empty()) {
    List_top_shokika(s);
    h.list_top.set(0, "!  " + item);
    h.pictures.insert("click_setumei");
    h.list_top.pad(69);
    h.list_top_shown = false;
    const std::string lc = model::lower_copy(item);
    // substr from 0 accepts shorter names, and lower case lets "Plate" match. "plat" is tested
    // before "pla", so that name goes to reidai_3 and not to reidai_2.
    const std::string p3 = lc.substr(0, 3), p4 = lc.substr(0, 4);
    if (p3 == "div" || p3 == "pip" || p3 == "rul" || p3 == "mag" || p3 == "abo" || p4 == "plat") {
      call(h.topics.reidai_3, s, item);
      mark_built_in_example(s, item);
    } else if (item == "キー付シャフト" || p3 == "key" || p3 == "pla" || p3 == "she" || p3 == "sol" || p3 == "hai") {
      call(h.topics.reidai_2, s, item);
      mark_built_in_example(s, item);
    } else {
      // The files keep the Japanese names, whatever the list shows.
      const std::vector<std::string> ja = list_items(3, false);
      const int k = h.selected[3];
      const std::string& file = k >= 0 && k < static_cast<int>(ja.size()) ? ja[static_cast<std::size_t>(k)] : item;
      if (file == "モデル構築のコツ" || file == "例題の簡易実行について") path = h.help_folder[0] + file + ".txt";
      if (is_example_name(file)) {
        const std::string sample = s.app.work_folder + "KST_Ver15L\\例題\\";
        path = (is_folder_cp932(s, sample) ? sample : h.help_folder[0]) + file + ".kva";
      }
      // English mode reads the English twin beside the file ("_e" before the extension) when there is one.
      if (s.app.eng_mode && !path.empty()) {
        // Each path built above ends in .txt or .kva, so a dot is found: "a.kva" has the twin
        // "a_e.kva".
        const std::size_t dot = path.rfind('.');
        const std::string twin = path.substr(0, dot) + "_e" + path.substr(dot);
        if (exists_cp932(s, twin)) path = twin;
      }
      if (!path.empty() && exists_cp932(s, path)) {
        if (auto lines = read_help_text(*platform::to_native_path(path, s.app.drive_root))) {
          // The file replaces title and padding alike. If it is missing or unreadable, the box
          // stays hidden as set above.
          h.list_top.lines = std::move(*lines);
          h.list_top_shown = true;
          if (path.ends_with(".kva")) {
            h.list4_marked = true;
            if (s.script.script_slot.size() > 1) s.script.script_slot[1] = path;
          }
        }
      }
    }
  }
  const bool none = h.help_folder[0].empty();
  set_caption(s, 3, none ? std::string(s.app.eng_mode ? "Cannot use now." : "現在利用不可") : item);
}

void listbox5_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  const std::string item = selected_text(h, 4);
  if (!item.empty()) call(h.topics.panel_set_5, s, item);
  set_caption(s, 4, item);
  h.list_top_shown = h.list_top_enabled = true;
}

void listbox6_set(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  call(h.topics.panel_set_6, s, "バッチ編集ファイル");
  set_caption(s, 5, {});
  h.list_top_shown = true;
  h.pictures.insert("Panel7");
}

void List2_itemindex_set(Session& s, std::string_view word_in) {
  HelpWindow& h = s.part<HelpWindow>();
  std::string word(word_in);
  const std::string picker = h.script.picker_text ? h.script.picker_text() : std::string();
  // What stands in the picker outranks the word passed in: for a picker text starting with "!" or
  // "loop" the word is replaced.
  KV_GCC12_FALSE_RESTRICT(if (picker.starts_with("!")) word = "!";)
  if (picker.starts_with("loop")) word = "loop";
  // Has to follow the "loop" test, which "loopend" passes too; the later assignment wins.
  if (picker.starts_with("loopend")) word = "loopend";
  if (word.starts_with("出力メニュ")) word = "出力メニュー表示";
  if (word.starts_with("データバー")) word = "スクリプトバージョン";
  if (word == "パラメーター") word = "パラメータ";
  const auto& list = h.lists[1];
  // Without a break the last of several equal items is selected, and a word not in the list leaves
  // the selection alone.
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k] == word) h.selected[1] = static_cast<int>(k);
}

}  // namespace kv::help
