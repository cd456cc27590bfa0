#include "shell/help_examples.h"

#include <gtest/gtest.h>

#include <cmath>

#include "help/help_texts.h"
#include "help/help_window.h"
#include "main_window/main_window_state.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "script/info_state.h"
#include "shell/shell_state.h"
#include "support/script_run.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

struct HelpExample : test::ScriptRun {
  help::HelpWindow& h = s.part<help::HelpWindow>();
  fs::path folder;
  HelpExample() : ScriptRun(false) {
    folder = drive / platform::cp932_to_utf8("例題").text;
    fs::create_directories(folder);
    h.help_folder[0] = *platform::from_native_path(folder) + "\\";
    h.lists[3] = help::list_items(3, false);
    h.list_top.pad(96);
  }
  void example(const char* name, const std::string& text) {
    test::write_all(folder / platform::cp932_to_utf8(name).text, text);
  }
  void click(int item) {
    h.selected[3] = item;
    ListBox4Click(s);
  }
};

TEST_F(HelpExample, AnExampleIsLoadedAndRunPastItsQuit) {
  example("平板.kva", "!  sample\n" + test::two_hexa_script() + "quit\n節点,99,5,5,5\n");
  s.app.settings.move_steps[0] = 7;
  click(0);
  EXPECT_EQ(s.script.script_slot[1], h.help_folder[0] + "平板.kva");
  EXPECT_EQ(s.script.cur_slot, 1);
  EXPECT_EQ(s.app.settings.move_steps[0], 0);
  EXPECT_EQ(s.info.script_num, "0");
  EXPECT_EQ(s.win.form.status_text2, " 仮実行スクリプト（サンプル）   平板");
  EXPECT_TRUE(h.list4_marked);
  EXPECT_TRUE(h.list4_enabled);
  EXPECT_EQ(h.list_top.line(0), "!  sample");
  EXPECT_EQ(at(99)[0], 5.0);  // the run went on after quit
  // Clicking it again runs it again.
  example("平板.kva", "!  sample\n節点,98,4,4,4\n");
  click(0);
  EXPECT_EQ(at(98)[0], 4.0);
}

TEST_F(HelpExample, NothingRunsButAnExampleBeginningWithAComment) {
  example("平板その２.kva", test::two_hexa_script());
  click(1);
  EXPECT_EQ(h.list_top.line(0), "節点,1,0,0,0");  // shown
  EXPECT_TRUE(h.list_top_shown);
  EXPECT_EQ(at(1)[0], -1e300);  // not run

  example("例題の簡易実行について.txt", "!  a note\n");
  click(28);
  EXPECT_EQ(h.list_top.line(0), "!  a note");
  EXPECT_FALSE(h.list4_marked);
  EXPECT_EQ(s.info.script_num, "1");  // a note never runs
}

TEST_F(HelpExample, EnglishNotesAndBusyRunsStartNothing) {
  example("平板.kva", "!  sample\n節点,99,5,5,5\n");
  s.script.busy = true;
  click(0);
  EXPECT_EQ(at(99)[0], -1e300);
  EXPECT_TRUE(h.list4_enabled);
  s.script.busy = false;

  h.lists[3] = help::list_items(3, true);
  s.app.eng_mode = true;
  s.script.script_slot[1] = h.help_folder[0] + "平板.kva";
  click(25);  // "about Examples"
  EXPECT_EQ(at(99)[0], -1e300);
  EXPECT_EQ(s.info.script_num, "1");
}

// English mode: a built-in example is shown and, kept as a file in the work
// folder, runs from its click like an example file; a note does not.
TEST_F(HelpExample, EnglishBuiltInExamplesShowAndRun) {
  help::install_topic_texts(h.topics);
  fs::create_directories(drive / "KESTOTEMP");
  s.app.work_folder = "C:\\KESTOTEMP\\";
  s.app.eng_mode = true;
  h.lists[3] = help::list_items(3, true);
  click(0);  // "Plane Plate 1"
  EXPECT_TRUE(h.list_top_shown);
  EXPECT_EQ(s.script.script_slot[1], "C:\\KESTOTEMP\\example_Plane_Plate_1.kva");
  EXPECT_TRUE(fs::is_regular_file(drive / "KESTOTEMP" / "example_Plane_Plate_1.kva"));
  EXPECT_EQ(s.win.form.status_text2, " Temporary Executing of example_Plane_Plate_1");
  EXPECT_EQ(s.model.node_count, 231);
  EXPECT_EQ(s.model.elem_count, 200);
  s.script.script_slot[1].clear();
  click(25);  // "about Examples": a note, shown only
  EXPECT_TRUE(h.list_top_shown);
  EXPECT_EQ(s.script.script_slot[1], "");
}

// English mode: the list's last places show English names but lead to the
// files of the Japanese names.
TEST_F(HelpExample, EnglishNamesOfTheLastPlacesLeadToTheirFiles) {
  s.app.eng_mode = true;
  h.lists[3] = help::list_items(3, true);
  for (int k : {26, 28, 29}) EXPECT_TRUE(platform::is_ascii(h.lists[3][static_cast<std::size_t>(k)])) << k;
  example("例題の簡易実行について.txt", "!  a note\n");
  click(28);
  EXPECT_EQ(h.list_top.line(0), "!  a note");
  EXPECT_FALSE(h.list4_marked);
  example("シュワルツの提灯.kva", "!  lantern\n節点,97,3,3,3\n");
  click(26);
  EXPECT_EQ(s.script.script_slot[1], h.help_folder[0] + "シュワルツの提灯.kva");
  EXPECT_EQ(at(97)[0], 3.0);  // found and run
}

// The plate with a hole as shipped: a quarter plate, eight divisions round
// the hole and six out to its edges, each inner row on the straight line
// from the hole to its edge node.
using ShippedExample = test::ScriptRun;

TEST_F(ShippedExample, ThePlateWithAHoleIsMeshedOutToItsEdges) {
  const fs::path file = fs::path(KV_TEST_DATA).parent_path().parent_path() / "help" / fs::path(u8"例題") / fs::path(u8"円孔板.kva");
  ASSERT_EQ(run(test::read_all(file)), 0) << err.str() << out.str();
  EXPECT_EQ(s.model.node_count, 63);
  EXPECT_EQ(s.model.elem_count, 48);
  for (int i = 0; i <= 6; ++i)
    for (int k = 1; k <= 9; ++k) {
      const auto hole = at(k), edge = at(600 + k), p = at(100 * i + k);
      for (int c = 0; c < 2; ++c) EXPECT_NEAR(p[c], hole[c] + (edge[c] - hole[c]) * i / 6, 1e-9) << 100 * i + k;
      EXPECT_NEAR(std::hypot(hole[0], hole[1]), 20, 1e-9) << k;
      // The edge filled in quarters: up x = 100, then along y = 100.
      EXPECT_NEAR(edge[0], k <= 5 ? 100 : 25.0 * (9 - k), 1e-9) << k;
      EXPECT_NEAR(edge[1], k <= 5 ? 25.0 * (k - 1) : 100, 1e-9) << k;
    }
}

}  // namespace
}  // namespace kv::app
