// The import command: the dialog each kind opens, the deck class check of
// the CalculiX and ABAQUS kinds, a cancelled or refused import, the
// placement of an appended part and the continuous-run list.
#include "flows/import_command.h"

#include <gtest/gtest.h>

#include <string>

#include "common/params_state.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

struct ImportCommand : ::testing::Test {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  std::vector<OpenRequest> asked;
  std::optional<std::string> answer;
  ImportCommand() {
    EXPECT_TRUE(test::small_store(s, 1000, 1000, 8));
    s.win.form.open_dialog = [this](Session&, const OpenRequest& r) {
      asked.push_back(r);
      return answer;
    };
  }
  std::string file(const std::string& name, const std::string& text) {
    test::write_all(dir / name, text);
    return (dir / name).string();
  }
};

const char* const kDeck =
    "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n3, 1, 1, 0\n4, 0, 1, 0\n*ELEMENT, TYPE=S4, ELSET=P1\n1, 1, 2, 3, 4\n"
    "*STEP\n*STATIC, SOLVER=PASTIX\n*END STEP\n";

TEST(ImportFilters, DeckClassesTheCalculixKindsRead) {
  for (double c : {30.0, 40.0, 40.01, 40.1, 40.2, 40.3, 40.4}) EXPECT_TRUE(inp_class_accepted(c)) << c;
  for (double c : {0.0, 20.0, 29.99, 30.1, 40.5, 57.4}) EXPECT_FALSE(inp_class_accepted(c)) << c;
}

TEST_F(ImportCommand, CalculixKindReadsAPastixDeck) {
  s.app.settings.input_folder = dir.path().string() + "/";
  answer = file("job.inp", kDeck);
  import_item(s, "Read_CALX");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].filter, "CalculiX files (*.inp)|*.inp|Data files (*.frd)|*.frd");
  EXPECT_EQ(asked[0].initial_folder, dir.path().string() + "/");
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.win.form.status_text2, "CalculiX Input File  job.inp");
  EXPECT_FALSE(s.win.form.busy);
}

// In the model-generator edition a read leaves the data-source menu shown
// exactly when its parameters-only item is enabled (a read that resets the
// run disables that item).
TEST_F(ImportCommand, TheDataSourceMenuFollowsItsParametersOnlyItem) {
  s.app.edition = Edition::RNVetch;
  answer = file("job.inp", kDeck);
  for (const bool keep : {true, false})
    for (const bool enabled : {true, false}) {
      // The text panel with its continuous-run list shown: the read keeps the run's state.
      place(s, Ctl::e_panel).visible = place(s, Ctl::list_renzoku).visible = keep;
      s.params.read_para_only_enabled = enabled;
      sw(s, Ctl::RjVetch).visible = !enabled;
      import_item(s, "Read_CALX");
      EXPECT_EQ(s.model.node_count, 4);
      EXPECT_EQ(s.params.read_para_only_enabled, keep && enabled);
      EXPECT_EQ(sw(s, Ctl::RjVetch).visible, keep && enabled) << keep << enabled;
    }
}

// The chosen file's extension picks the read, whatever item opened the
// dialog: a ".bdf" deck is the file-input command's alone, a ".msh" under
// the CalculiX mesh item is named by what its first lines hold, and a
// result extension goes to the result read.
TEST_F(ImportCommand, TheChosenExtensionPicksTheRead) {
  answer = file("bulk.bdf", "GRID,1,,0.,0.,0.\n");
  import_item(s, "Read_nas");
  EXPECT_EQ(s.model.node_count, 0);

  answer = file("job.msh", kDeck);
  import_item(s, "Read_Adv");
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.script.edit_ver, "Abaqus CalculiX");
  EXPECT_EQ(s.win.form.status_text2, "Abaqus or Calculix Mesh File job.msh");

  answer = file("job.frd", "");
  import_item(s, "Read_nas");
  EXPECT_EQ(s.readers.result_file, *answer);
}

TEST_F(ImportCommand, CancelledMissingUnknownAndRefused) {
  s.app.settings.input_folder = "C:\\decks\\";
  import_item(s, "Read_nas");  // cancelled
  EXPECT_EQ(s.app.settings.input_folder, "C:\\decks\\");
  EXPECT_EQ(asked.size(), 1u);

  answer = (dir / "gone.nas").string();
  import_item(s, "Read_nas");
  EXPECT_EQ(ui.notices.back(), "gone.nas が存在しません。");

  read_nisa_nas_rr(s, ".xyz");
  EXPECT_EQ(ui.notices.back(), ".xyz は不適切な拡張子です。ファイルを正しく指定してください。");

  // While a run goes on nothing is asked and its controls stay.
  asked.clear();
  s.status.stop_button_shown = true;
  s.win.form.busy = true;
  import_item(s, "Read_nas");
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(s.status.stop_button_shown);
  EXPECT_TRUE(s.win.form.busy);
}

TEST_F(ImportCommand, ContinuousRunListReadsOnlyAnItemItHolds) {
  s.win.form.renzoku_items = {file("a.inp", kDeck), (dir / "missing.inp").string()};
  for (const char* text : {"abc", "0", "3", "1.5", ""}) {
    s.win.form.edit17_text = text;
    read_mac_2_list(s);
    EXPECT_EQ(s.model.node_count, 0) << text;
  }
  s.win.form.edit17_text = "2";
  read_mac_2_list(s);
  EXPECT_EQ(s.status.status_bar4_panel0, (dir / "missing.inp").string() + " not exist");
  s.win.form.edit17_text = " 1";
  read_mac_2_list(s);
  EXPECT_EQ(s.model.node_count, 4);
  EXPECT_EQ(s.status.status_bar4_panel0, s.win.form.renzoku_items[0]);
  s.win.form.renzoku_index = 1;
  list_renzokuClick(s);
  EXPECT_EQ(s.win.form.edit17_text, "2");
}

}  // namespace
}  // namespace kv::app
