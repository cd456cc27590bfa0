/*
 * Writes the settings of one session into numbered copies on a temporary drive and reads them into
 * another, as a restart would. Wsetfile_F2 picks the number after the highest one found, writes
 * that copy and prunes the oldest; Readfile_F2 starts from the newest copy and falls back to
 * earlier ones when it is damaged. The two sessions share nothing but the drive, so whatever the
 * second one knows came through the file. The reading session needs the writer's settings_name
 * before Readfile_F2 is called. The last tests cover the numbering itself and the deletion of the
 * copies.
 */
#include "shell/settings_copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "commands/selection/selection_state.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "import/reader_state.h"
#include "main_window/main_form.h"
#include "main_window/main_window_state.h"
#include "solver/solver_state.h"
#include "model/waits.h"
#include "platform/files.h"
#include "results/contour_state.h"
#include "selection/bar_state.h"
#include "shell/shell_state.h"
#include "support/test_support.h"
#include "view_control/view_steps.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// The base name is also copy 0, the first file written. Later copies put their number before the
// extension, so copy 7 is Kesto_set_V15J1_64_7.ini.
constexpr const char* kName = "Kesto_set_V15J1_64.ini";

fs::path folder_of(const test::TempDir& d) { return d / "KESTOTEMP" / "Kestrovan"; }

// A session on a temporary drive whose settings folder exists.
struct Drive {
  // The order of the members matters: s is built from ui and d.path(), so both have to be declared
  // before it, and they outlive it on destruction.
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  std::vector<std::string> notices;
  Drive() {
    fs::create_directories(folder_of(d));
    // create_directories leaves the rights to the umask; this sets both folders to owner only.
    for (const fs::path& f : {d / "KESTOTEMP", folder_of(d)}) ::chmod(f.c_str(), 0700);
    // The name is kept in drive-letter form with the folder in capitals, while the tests look in
    // KESTOTEMP/Kestrovan under the temporary drive. A write therefore has to map both the letter
    // and the case.
    s.app.shell.settings_name = std::string("C:\\KESTOTEMP\\KESTROVAN\\") + kName;
    s.app.shell.settings_name_2t = "C:\\KESTOTEMP\\KESTROVAN\\Kesto_set_V15J1_2T_64.ini";
    // The sink captures this, so a Drive must stay where it was built. The text is copied because
    // a string_view may not outlive the call.
    ui.notice_sink = [this](std::string_view t) { notices.emplace_back(t); };
  }
  fs::path copy(int k) const { return settings_copy_path(folder_of(d) / kName, k); }
  // For the numbering tests only the file name counts, so the content can be a bare "x".
  void plant(int k, const std::string& text = "x") const { test::write_all(copy(k), text); }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_of(d))) names.push_back(e.path().filename().string());
    // A directory iterator gives no fixed order. The sort is by characters, not by number, which
    // is why _1001 comes before _100k and _25000 in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(SettingsCopies, NamesAndNumbers) {
  Drive w;
  const fs::path base = folder_of(w.d) / kName;
  EXPECT_EQ(w.copy(7).filename(), "Kesto_set_V15J1_64_7.ini");
  EXPECT_EQ(Define_Setf2_next(base, 5).path, base);  // no file at all
  EXPECT_EQ(Define_Setf2_read(base, 0), base);
  w.plant(3);
  w.plant(9);
  // Names that are no copy of this base.
  for (const char* other : {"Kesto_set_V15J1_64_07.ini", "Kesto_set_V15J1_64_100k.ini", "Kesto_set_V15J1_2T_64.ini",
                            "Kesto_set_V15J1_64_12.ini.bad"})
    test::write_all(folder_of(w.d) / other, "x");
  // A leading zero, a letter after the number, another base name and a further extension all rule
  // a file out, so 3 and 9 remain, in ascending order.
  EXPECT_EQ(settings_copy_numbers(base), (std::vector<int>{3, 9}));
  // The offset counts back from the newest number by plain arithmetic: 9 - 1 gives 8 although the
  // next existing copy is 3, and 9 - 20 falls below zero and gives the base.
  EXPECT_EQ(Define_Setf2_read(base, 0), w.copy(9));
  EXPECT_EQ(Define_Setf2_read(base, -1), w.copy(8));  // need not exist
  EXPECT_EQ(Define_Setf2_read(base, -20), base);
  // 2, 11 and 2000 are not accepted as counts and fall back to 5, while 3 is taken as it is.
  for (int history : {2, 11, 2000}) EXPECT_EQ(settings_keep_count(history), 5);
  EXPECT_EQ(settings_keep_count(3), 3);
}

TEST(SettingsCopies, AWriteMakesTheNextCopyThenPrunes) {
  Drive w;
  // Copies 0 to 5 make the new one number 6. Five are kept, counting the new one, so 0 and 1 go.
  for (int k = 0; k <= 5; ++k) w.plant(k);
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_EQ(w.files(), (std::vector<std::string>{"Kesto_set_V15J1_64_2.ini", "Kesto_set_V15J1_64_3.ini",
                                                 "Kesto_set_V15J1_64_4.ini", "Kesto_set_V15J1_64_5.ini",
                                                 "Kesto_set_V15J1_64_6.ini"}));
  const auto lines = platform::split_lines(test::read_all(w.copy(6)));
  EXPECT_EQ(lines.size(), 157u + 3);
}

TEST(SettingsCopies, KeepCountLoweredWithManyCopies) {
  Drive w;
  for (int k = 11; k <= 20; ++k) w.plant(k);
  // The write adds copy 21 to the ten planted ones and must then remove eight at once, 11 to 18,
  // not just one copy per write.
  w.s.app.shell.history_count = 3;
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_EQ(settings_copy_numbers(folder_of(w.d) / kName), (std::vector<int>{19, 20, 21}));
}

TEST(SettingsCopies, CopyHundredAlsoWritesAKeepsakeButNotForTaskTwo) {
  Drive w;
  // 99 makes the next copy number 100, which is when the extra 100k file appears. It has the same
  // bytes as copy 100, but its name does not count as a copy.
  w.plant(99);
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_TRUE(fs::exists(folder_of(w.d) / "Kesto_set_V15J1_64_100k.ini"));
  EXPECT_EQ(test::read_all(folder_of(w.d) / "Kesto_set_V15J1_64_100k.ini"), test::read_all(w.copy(100)));

  Drive t;
  // With this task number the write goes to settings_name_2t, so copy 99 has to be planted under
  // that base name to reach 100.
  t.s.app.task_no = -2;
  test::write_all(folder_of(t.d) / "Kesto_set_V15J1_2T_64_99.ini", "x");
  ASSERT_TRUE(Wsetfile_F2(t.s));
  EXPECT_TRUE(fs::exists(folder_of(t.d) / "Kesto_set_V15J1_2T_64_100.ini"));
  EXPECT_FALSE(fs::exists(folder_of(t.d) / "Kesto_set_V15J1_2T_64_100k.ini"));
}

// The written state comes back at the next start.
TEST(SettingsCopies, StartUpReadsWhatTheLastRunWrote) {
  Drive w;
  w.s.app.settings.kidou_script[7] = "C:\\work\\s7.kva";
  // Step 3 comes back both as settings.zoom and as the box text "2.5"; step 1 comes back as the
  // text "4", without decimals.
  app::step_value(w.s, 3) = 2.5;
  app::step_value(w.s, 1) = 4.0;
  w.s.view_panel.geo.rec.view_rot[2][1] = 35;
  w.s.win.gokan_c = 0;
  w.s.app.settings.font_size = 12;
  ASSERT_TRUE(Wsetfile_F2(w.s));

  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  // Readfile_F2 looks for the copies of this name, so it has to be set before the call; a new
  // session on the same drive is not enough.
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  Readfile_F2(next);
  EXPECT_EQ(next.app.settings.kidou_script[7], "C:\\work\\s7.kva");
  EXPECT_EQ(next.app.settings.zoom, 2.5);
  // The view uses the steps and angles read, and the step box shows them.
  EXPECT_EQ(app::step_value(next, 3), 2.5);
  EXPECT_EQ(app::step_value(next, 1), 4.0);
  EXPECT_EQ(next.view_panel.geo.rec.view_rot[2][1], 35);
  EXPECT_EQ(next.view_panel.steps.kakudai, "2.5");
  EXPECT_EQ(next.view_panel.steps.kaiten, "4");
  EXPECT_EQ(next.win.gokan_c, 0);
  EXPECT_EQ(next.app.shell.startup_ok, 1);
  // The stored font size reaches the windows.
  EXPECT_EQ(next.contour.fname_box.height, 23);
  EXPECT_TRUE(sw(next, Ctl::fsize_12).checked);
}

// The solver set-up panel comes back: choices shown, own paths, the chosen
// solver, and the OpenFOAM folders with their found look.
TEST(SettingsCopies, SolverPanelSurvivesARestart) {
  Drive w;
  for (const char* f : {"blueCFD-Core-2020", "ESI/OpenFOAM/v2212", "Nastran"}) fs::create_directories(w.d / f);
  solver::SolverState& sv = w.s.solver;
  w.s.solver_pick.radio = solver::SolverRadio::Calculix;
  // Choice 90 goes with a path of the user's own: after the restart c_nei reads "Other", and both
  // e_nei and solver_other_path[1] hold the folder.
  sv.install.solver_install_sel[1] = 90;
  sv.install.e_nei = "C:\\Nastran";
  sv.panel.solver_other_path[1] = "C:\\Nastran";
  sv.install.solver_install_sel[5] = 3;
  w.s.solver_pick.foam_tools_folder = "C:\\blueCFD-Core-2020";
  sv.foam_install.esi_folder = "C:\\ESI\\OpenFOAM\\v2212";
  ASSERT_TRUE(Wsetfile_F2(w.s));

  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  Readfile_F2(next);
  const solver::SolverState& n = next.solver;
  EXPECT_EQ(next.solver_pick.radio, solver::SolverRadio::Calculix);
  EXPECT_EQ(n.install.c_nei, "Other");
  EXPECT_EQ(n.install.e_nei, "C:\\Nastran");
  EXPECT_EQ(n.panel.solver_other_path[1], "C:\\Nastran");
  EXPECT_EQ(n.c_abaq, "6.8.2");
  EXPECT_EQ(next.solver_pick.foam_tools_folder, "C:\\blueCFD-Core-2020");
  EXPECT_EQ(n.foam_install.items[0], "C:\\blueCFD-Core-2020");
  EXPECT_EQ(n.foam_install.blue_font, model::RColor(0, 0, 255));
  EXPECT_EQ(n.foam_install.esi_folder, "C:\\ESI\\OpenFOAM\\v2212");
  EXPECT_EQ(n.foam_install.items[1], "C:\\ESI\\OpenFOAM\\v2212");
  EXPECT_EQ(n.foam_install.esi_font, model::RColor(0, 128, 0));
}

// The filter bar's rows come back as the last run left them, all but the
// middle (step) text.
TEST(SettingsCopies, FilterBarRowsSurviveARestart) {
  Drive w;
  // The count is set on the bar but checked in the settings read back. Row 4 is the last row that
  // four columns cover, so a count stored one too low would lose it.
  w.s.bar.columns = 4;
  commands::FilterSetRow& c = w.s.sel.filter_rows.row[4];
  c.kind_caption = "材料番号で選択";
  c.min_text = "2";
  c.max_text = "7";
  c.mid_text = "3";
  c.mode_caption = "除外";
  ASSERT_TRUE(Wsetfile_F2(w.s));

  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  // Taken before the read, so the later check proves that the reader leaves this field alone,
  // whatever a new session starts with.
  const std::string mid_before = next.sel.filter_rows.row[4].mid_text;
  Readfile_F2(next);
  EXPECT_EQ(next.app.settings.filter_columns, 4);
  const commands::FilterSetRow& n = next.sel.filter_rows.row[4];
  EXPECT_EQ(n.kind_caption, "材料番号で選択");
  EXPECT_EQ(n.min_text, "2");
  EXPECT_EQ(n.max_text, "7");
  EXPECT_EQ(n.mid_text, mid_before);
  EXPECT_EQ(n.mode_caption, "除外");
}

TEST(SettingsCopies, ColoursAndThemesSurviveARestart) {
  Drive w;
  ColourSettings& c = w.s.view_panel.colours;
  c.design_rgb[0] = 9;
  c.design_rgb[1] = 200;  // shell front red
  // The table is indexed by colour, then theme. Theme 9 is the chosen one, so its colour 34 must
  // turn up in design_rgb[34] after the restart; theme 14 is only stored, and is checked in the
  // table.
  c.palette_tab[34][9] = 12;
  c.palette_tab[45][14] = 77;
  // The back colour in design_rgb[4] is the front colour in [1] times this factor, and the write
  // itself updates it in the running session: 200 x 2.0 = 400 is held at 255. After the restart it
  // is 200 x 0.4 = 80.
  c.brightness_text = "2.0";
  w.s.view_panel.look.contrast = 70;
  w.s.view_panel.x_axis_red = true;
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_EQ(c.design_rgb[4], 255);  // 2.0 x 200, kept to its 3-character field

  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  Readfile_F2(next);
  const ColourSettings& n = next.view_panel.colours;
  EXPECT_EQ(n.design_rgb[0], 9);
  EXPECT_EQ(n.design_rgb[1], 200);
  EXPECT_EQ(n.design_rgb[34], 12);  // theme 9 applied from its stored column
  EXPECT_EQ(n.palette_tab[45][14], 77);
  EXPECT_EQ(n.design_rgb[4], 80);  // the brightness is not stored: 0.4 again
  EXPECT_EQ(n.dialog.selected, 5);
  EXPECT_EQ(next.view_panel.look.contrast, 70);
  EXPECT_TRUE(next.view_panel.x_axis_red);
}

TEST(SettingsCopies, ARejectedNewestCopyIsMovedAsideAndTheOneBeforeStands) {
  for (bool batch : {false, true}) {
    Drive w;
    app::step_value(w.s, 3) = 2.5;
    // The first write makes copy 0 with zoom 2.5, the second copy 1 with 3.5. A result of 2.5
    // after the restart thus shows that copy 0 was read.
    ASSERT_TRUE(Wsetfile_F2(w.s));
    app::step_value(w.s, 3) = 3.5;
    ASSERT_TRUE(Wsetfile_F2(w.s));
    // Line 19 of the newest copy one character short.
    std::string text = test::read_all(w.copy(1));
    std::size_t p = 0;
    for (int line = 1; line < 19; ++line) p = text.find("\r\n", p) + 2;
    text.erase(p, 1);
    test::write_all(w.copy(1), text);

    platform::HeadlessUiHost ui;
    Session next(ui, w.d.path());
    std::vector<std::string> notices;
    ui.notice_sink = [&](std::string_view t) { notices.emplace_back(t); };
    next.app.batch_mode = batch;
    next.app.shell.settings_name = w.s.app.shell.settings_name;
    Readfile_F2(next);
    EXPECT_EQ(next.app.settings.zoom, 2.5);
    EXPECT_FALSE(fs::exists(w.copy(1)));
    // The damaged copy keeps its bytes under the added .bad, a name that no longer counts as a
    // copy.
    EXPECT_EQ(test::read_all(fs::path(w.copy(1).string() + ".bad")), text);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("初期化ミスです"), std::string::npos);
    // The notice is given in both modes, but only an interactive start is marked as failed; a
    // batch start carries on with the older copy.
    EXPECT_EQ(next.app.shell.startup_ok, batch ? 1 : 0);
  }
}

// The start-up looks at the newest copy and the two before it: when the
// newest and the one before are damaged, the third stands.
TEST(SettingsCopies, TwoDamagedCopiesLeaveTheThird) {
  struct {
    std::vector<int> damaged;  // copies 0 (the first written) to 2 (the newest)
    // Copies 0, 1 and 2 hold zooms 1.5, 2.5 and 3.5, so the zoom read back tells which copy was
    // used: with 1 and 2 damaged it is 1.5.
    double zoom;
  } cases[] = {{{2}, 2.5}, {{1, 2}, 1.5}, {{}, 3.5}};
  for (const auto& c : cases) {
    Drive w;
    for (double z : {1.5, 2.5, 3.5}) {
      app::step_value(w.s, 3) = z;
      ASSERT_TRUE(Wsetfile_F2(w.s));
    }
    for (int k : c.damaged) {
      std::string text = test::read_all(w.copy(k));
      std::size_t p = 0;
      for (int line = 1; line < 19; ++line) p = text.find("\r\n", p) + 2;
      text.erase(p, 1);  // line 19 one character short
      test::write_all(w.copy(k), text);
    }
    platform::HeadlessUiHost ui;
    Session next(ui, w.d.path());
    next.app.batch_mode = true;
    next.app.shell.settings_name = w.s.app.shell.settings_name;
    Readfile_F2(next);
    EXPECT_EQ(next.app.settings.zoom, c.zoom) << c.damaged.size();
  }
}

// The PrePost panel's grid follows the button width the settings bring.
TEST(SettingsCopies, ThePrepostGridTakesTheStoredButtonWidth) {
  Drive w;
  w.s.app.settings.button_sizes[2] = 120;
  ASSERT_TRUE(Wsetfile_F2(w.s));
  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  next.app.batch_mode = true;
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  // Set before the read, because the buttons are laid out while the settings are applied. The
  // stored width then shows as the distance between the left edges of neighbouring buttons.
  next.prepost.post_form_typ = 3;
  Readfile_F2(next);
  const auto& b = next.prepost.button;
  EXPECT_EQ(b[2].rect.left - b[1].rect.left, 120);
  EXPECT_EQ(b[5].rect.left, b[2].rect.left);  // the rows below share the columns
}

TEST(SettingsCopies, TooFewStartScriptsOnlyRebuildTheSlotList) {
  Drive w;
  fs::create_directories(w.d / "inst");
  test::write_all(w.d / "inst" / "b1.kva", "end\r\n");
  w.s.app.settings.kidou_script[1] = "C:\\gone\\a1.kva";
  w.s.app.settings.kidou_script[2] = "C:\\gone\\a2.kva";
  ASSERT_TRUE(Wsetfile_F2(w.s));

  platform::HeadlessUiHost ui;
  Session next(ui, w.d.path());
  next.app.shell.settings_name = w.s.app.shell.settings_name;
  // Offers an existing installed script for slot 1 and a path with no file behind it for the
  // others. Slot 1 is therefore replaced, while slot 2 keeps its old entry even though that file
  // is gone too.
  next.app.shell.seams.builtin_start_script = [](Session&, int i) {
    return i == 1 ? std::string("C:\\inst\\b1.kva") : std::string("C:\\inst\\missing.kva");
  };
  Readfile_F2(next);
  // Too few scripts is no damage: the copy is not moved aside and the start counts as good.
  EXPECT_TRUE(fs::exists(w.copy(0)));
  EXPECT_EQ(next.app.shell.startup_ok, 1);
  EXPECT_EQ(next.app.settings.kidou_script[1], "C:\\inst\\b1.kva");
  EXPECT_EQ(next.app.settings.kidou_script[2], "C:\\gone\\a2.kva");  // no installed script to take
}

TEST(SettingsCopies, BatchRunsARegisteredSlotAndLeavesTheCopyAlone) {
  test::TempDir d;
  fs::create_directories(d / "KESTOTEMP" / "Kestrovan");
  for (const fs::path& f : {d / "KESTOTEMP", d / "KESTOTEMP" / "Kestrovan"}) ::chmod(f.c_str(), 0700);
  test::write_all(d / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini", "English\r\n");
  fs::create_directories(d / "work");
  test::write_all(d / "work" / "s7.kva", "end\r\n");
  SettingsFile f;
  f.kidou_script[7] = "C:\\work\\s7.kva";
  // With "English" in the init file the program reads the base name that contains eng. A file
  // without a number is enough, being copy 0.
  const fs::path copy = d / "KESTOTEMP" / "Kestrovan" / "Kesto_set_V15J1_eng_64.ini";
  const std::string text = write_settings_text(f, SettingsContext{});
  test::write_all(copy, text);
  const std::vector<std::string> env{"KESTROVAN_DRIVE=" + d.path().string()};

  auto r = test::run_program(KESTROVAN_BIN, {"7"}, d.path(), env);
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Finish prcess Script."), std::string::npos) << r.out;

  // Slot 8 has no script in the planted copy, so the run ends with code 2 and a message on the
  // error stream.
  r = test::run_program(KESTROVAN_BIN, {"8"}, d.path(), env);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find(" Script File "), std::string::npos) << r.err;

  // Neither the good run nor the failed one may write settings: the bytes are the same and no
  // further copy has appeared.
  EXPECT_EQ(test::read_all(copy), text);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(d / "KESTOTEMP" / "Kestrovan")) ++files;
  EXPECT_EQ(files, 2u);  // the init file and the copy
}

// The generations as a series of writes and reads sees them.
TEST(SettingsCopies, GenerationsFromNoneToAHighNumber) {
  Drive w;
  const fs::path base = folder_of(w.d) / kName;
  // Offset 1 asks for the next copy to write, 0 for the newest and a negative one for earlier
  // copies. On an empty folder both 1 and 0 give the base.
  EXPECT_EQ(Define_Setf2(w.s, base, 1), base);
  EXPECT_EQ(Define_Setf2(w.s, base, 0), base);
  EXPECT_EQ(w.s.app.shell.version_info.w_set, "0");  // nothing found: kept
  w.plant(0);
  EXPECT_EQ(Define_Setf2(w.s, base, 1), w.copy(1));
  EXPECT_EQ(Define_Setf2(w.s, base, -1), base);
  fs::remove(w.copy(0));
  // Numbering goes on from the highest copy, so the gap below 12 does not matter: the write makes
  // 17, and of the six copies 12 is pruned.
  for (int k = 12; k <= 16; ++k) w.plant(k);
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_EQ(settings_copy_numbers(base), (std::vector<int>{13, 14, 15, 16, 17}));
  EXPECT_EQ(Define_Setf2(w.s, base, 0), w.copy(17));
  EXPECT_EQ(w.s.app.shell.version_info.w_set, "17");

  // No ceiling: the copy after 20000 is found as the newest.
  w.plant(20000);
  ASSERT_TRUE(Wsetfile_F2(w.s));
  EXPECT_TRUE(fs::exists(w.copy(20001)));
  EXPECT_EQ(Define_Setf2(w.s, base, 0), w.copy(20001));
  // 20001 - 2 is 19999, a copy that never existed; the caller has to check for the file.
  EXPECT_EQ(Define_Setf2(w.s, base, -2), w.copy(19999));
}

// Copies 0 to 1000 go; the keepsakes and any later copy stay.
TEST(SettingsCopies, DeleteAllKeepsTheKeepsakes) {
  Drive w;
  for (int k : {0, 1, 7, 999, 1000, 1001, 25000}) w.plant(k);
  for (const char* other : {"Kesto_set_V15J1_64_100k.ini", "Kesto_set_V15J1_64_07.ini"})
    test::write_all(folder_of(w.d) / other, "x");
  delete_all_setf2(w.s, folder_of(w.d) / kName);
  EXPECT_EQ(w.files(), (std::vector<std::string>{"Kesto_set_V15J1_64_07.ini", "Kesto_set_V15J1_64_1001.ini",
                                                 "Kesto_set_V15J1_64_100k.ini", "Kesto_set_V15J1_64_25000.ini"}));
  // Deleting the copies also takes back the mark of a good start.
  EXPECT_EQ(w.s.app.shell.startup_ok, 0);
}

}  // namespace
}  // namespace kv::app
