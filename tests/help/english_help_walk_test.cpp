// English mode: every item of every help tab shows an English page, with the
// help folders the program ships.
#include "help/help_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/command_picker.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "support/english_exceptions.h"
#include "support/test_support.h"

namespace kv::help {
namespace {
namespace fs = std::filesystem;

// The help folder stands beside the parent of the test data folder, hence two steps up.
fs::path help_folder_shipped() { return fs::path(KV_TEST_DATA).parent_path().parent_path() / "help"; }
// Folder names are held in the code page and end in a backslash, so a file name can be appended
// directly.
std::string cp932_folder(const fs::path& p) { return *platform::from_native_path(p) + "\\"; }

struct EnglishHelpWalk : ::testing::Test {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  HelpWindow& h = s.part<HelpWindow>();
  EnglishHelpWalk() {
    s.app.eng_mode = true;
    h.help_folder = {cp932_folder(help_folder_shipped() / fs::path(u8"例題")), cp932_folder(help_folder_shipped() / "ManuaL"),
                     cp932_folder(help_folder_shipped() / "Picture")};
    // The words are copied into strings of their own, as the picker wants a vector of std::string
    // and the list gives views.
    h.script.picker_items = [] {
      std::vector<std::string> out;
      for (std::string_view w : editor::english_word_list()) out.emplace_back(w);
      return out;
    };
    install_topic_texts(h.topics);
    for (int t = 0; t < kTabs; ++t) h.lists[static_cast<std::size_t>(t)] = list_items(t, true);
    listbox2_make(s);
    h.window_height = 700;
    h.frame_height = 660;
  }
  // What the box shows, as UTF-8 lines, and whether more than the title.
  std::string page(bool& more) const {
    std::string text;
    more = false;
    for (std::size_t k = 0; k < h.list_top.lines.size(); ++k) {
      const std::string& l = h.list_top.lines[k];
      text += platform::cp932_to_utf8(l).text + "\n";
      if (k > 0 && l.find_first_not_of(" ") != std::string::npos) more = true;
    }
    return text;
  }
};

// Blanks and asterisks alone make a separator; an empty item counts as one too, since
// find_first_not_of then gives npos.
bool separator_item(const std::string& item) { return item.find_first_not_of(" *") == std::string::npos; }

TEST_F(EnglishHelpWalk, EveryItemOfEveryTabShowsAnEnglishPage) {
  ASSERT_EQ(h.lists[1].size(), editor::english_word_list().size());
  int pages = 0;
  for (int t = 0; t < kTabs; ++t) {
    const auto tab = static_cast<std::size_t>(t);
    for (std::size_t k = 0; k < h.lists[tab].size(); ++k) {
      // A copy, so the name stays valid for the checks below even if a handler rebuilds the list.
      const std::string item = h.lists[tab][k];
      // Tab 5 is exempt because its items are the lines of one note, where a blank line is
      // ordinary text.
      if (t != 5 && separator_item(item)) continue;
      SCOPED_TRACE("tab " + std::to_string(t) + " item " + platform::cp932_to_utf8(item).text);
      EXPECT_FALSE(test::has_japanese(platform::cp932_to_utf8(item).text));
      // Emptied first, so text left by the previous item cannot pass for this one's page.
      h.list_top.lines.clear();
      h.selected[tab] = static_cast<int>(k);
      HELP_SET(s, t);
      // Set a second time so that the handler below reads item k even if HELP_SET has moved the
      // selection.
      h.selected[tab] = static_cast<int>(k);
      switch (t) {
        case 0: listbox1_set(s); break;
        case 1: listbox2_set(s); break;
        case 2: listbox3_set(s); break;
        case 3: listbox4_set(s); break;
        case 4: listbox5_set(s); break;
        default: listbox6_set(s); break;
      }
      bool more = false;
      const std::string text = page(more);
      // "Key & Shaft" has no example in either language: its heading alone.
      if (item != "Key & Shaft") {
        EXPECT_TRUE(more) << "only the title";
      }
      EXPECT_FALSE(test::has_japanese(text)) << text;
      // A caption fails only if it holds Japanese and is also not among the allowed exceptions for
      // "HELP".
      EXPECT_FALSE(test::has_japanese(platform::cp932_to_utf8(h.caption).text) &&
                   !test::japanese_allowed("HELP", platform::cp932_to_utf8(h.caption).text))
          << platform::cp932_to_utf8(h.caption).text;
      ++pages;
      if (t == 5) break;  // one page for the whole note
    }
  }
  // A lower bound of 67 pages, so a walk that skips most items cannot pass unnoticed.
  EXPECT_GE(pages, 37 + 30);
}

// Each English manual file stands beside its Japanese one, and the examples
// it gives are the Japanese file's, line for line.
TEST(EnglishManual, EveryJapaneseFileHasItsEnglishOneWithTheSameExamples) {
  int files = 0;
  for (const auto& e : fs::directory_iterator(help_folder_shipped() / "ManuaL")) {
    const std::string name = e.path().filename().string();
    if (!name.ends_with("_j.txt")) continue;
    ++files;
    // The suffix "_j.txt" is six characters long, so "unit_j.txt" becomes "unit_e.txt".
    const fs::path en = e.path().parent_path() / (name.substr(0, name.size() - 6) + "_e.txt");
    ASSERT_TRUE(fs::exists(en)) << en;
    const std::string bytes = test::read_all(en);
    // The three bytes are the UTF-8 mark; the next check steps over them with substr(3).
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF")) << en;
    EXPECT_FALSE(test::has_japanese(bytes.substr(3))) << en;
    // Collects each script block as one string. The opening line and the lines starting with "!"
    // are dropped, as they may differ by language; the closing "end" is kept because the flag is
    // cleared only after the line is added.
    auto blocks = [](const fs::path& p) {
      std::vector<std::string> out;
      bool in = false;
      const auto lines = read_help_text(p);
      for (const std::string& l : *lines) {
        if (l.starts_with("![script]")) { in = true; out.emplace_back(); continue; }
        if (in && !l.starts_with("!")) out.back() += l + "\n";  // comments are in the file's language
        if (l == "end") in = false;
      }
      return out;
    };
    EXPECT_EQ(blocks(en), blocks(e.path())) << en;
  }
  EXPECT_GE(files, 61);
}

}  // namespace
}  // namespace kv::help
