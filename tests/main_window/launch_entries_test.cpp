#include "main_window/launch_entries.h"

#include <gtest/gtest.h>

#include "shell/settings_copies.h"
#include "shell/settings_file.h"
#include "common/params_state.h"
#include "platform/paths.h"
#include "platform/ui_host.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "solver/solver_state.h"
#include "support/test_support.h"

namespace kv::app {
namespace {
namespace fs = std::filesystem;

// A program installed at <drive>/inst/bin: E is that folder, P <drive>/inst.
struct Install : ::testing::Test {
  test::TempDir d;
  platform::HeadlessUiHost ui;
  Session s{ui, d.path()};
  std::string e, p;
  std::vector<std::string> notices;
  Install() {
    fs::create_directories(d / "inst" / "bin");
    s.app.program_file = d / "inst" / "bin" / "kestrovan";
    e = d.path().string() + "/inst/bin/";
    p = d.path().string() + "/inst/";
    ui.notice_sink = [this](std::string_view t) { notices.emplace_back(t); };
  }
  // Writes a file at a CP932 path; returns the path.
  std::string plant(const std::string& cp932, const std::string& bytes = "end\r\n") {
    auto native = platform::to_native_path(cp932, s.app.drive_root);
    EXPECT_TRUE(native) << cp932;
    fs::create_directories(native->parent_path());
    test::write_all(*native, bytes);
    return cp932;
  }
};

TEST(LaunchEntries, LettersAndPairLines) {
  const std::pair<int, const char*> letters[] = {{0, ""}, {1, "A"}, {26, "Z"}, {27, ""}, {-1, ""}};
  for (const auto& [j, want] : letters) EXPECT_EQ(Suti_to_AB(j), want) << j;
  struct Case {
    const char* before;
    const char* line;
    const char* first;
    const char* second;
  };
  const Case cases[] = {
      {"", "a_$$__$$_", "a", ""},
      {"x_$$_y_$$_", "C:\\a.kva_$$_C:\\b.kva_$$_", "C:\\a.kva", "C:\\b.kva"},
      {"x_$$_y_$$_", "", "x", "y"},               // no separator: unchanged
      {"x_$$_y_$$_", "C:\\n.kva_$$_", "C:\\n.kva", "y"},  // one: only the first
      {"x_$$_y_$$_", "_$$__$$_", "", ""},
      {"", "a_$$_b_$$_c_$$_d", "a", "b"},
  };
  for (const Case& c : cases) {
    std::string pair = c.before;
    set_sub_file(pair, c.line);
    const auto [first, second] = pair_texts(pair);
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(second, c.second) << c.line;
  }
}

TEST_F(Install, MainEditionTakesTheLastFolderAndHighestVariant) {
  plant(p + "分子モデル_2\\分子モデル_2.kva");
  const std::string in_e = plant(e + "分子モデル_2\\分子モデル_2.kva");
  EXPECT_EQ(define_Kst_kidou(s, 2), in_e);
  for (const char* v : {"例題\\台形.kva", "伝熱例題Front_CAL\\フィン-パイプ-SHELL.kva", "伝熱例題Front\\フィン-パイプ-SHELL.kva"})
    plant(p + v);
  EXPECT_EQ(define_Kst_kidou(s, 21), p + "伝熱例題Front\\フィン-パイプ-SHELL.kva");
  EXPECT_EQ(define_Kst_kidou(s, 3), "");
  // The Program Files folders lie under the drive root.
  const std::string pf = plant("C:\\Program Files (x86)\\Kestrovan\\KST_Ver15L\\例題\\壁紙_1.kva");
  EXPECT_EQ(define_Kst_kidou(s, 1), pf);
  s.app.eng_mode = true;
  EXPECT_EQ(define_Kst_kidou(s, 1), "");
}

TEST_F(Install, QLarinVersionsAndFolders) {
  plant(e + "レンズアレイ\\ARRAY_9Z.kva");
  const std::string ten = plant(e + "レンズアレイ\\ARRAY_10.kva");
  plant(e + "レンズアレイ\\ARRAY_1x.kva");  // not a version part
  EXPECT_EQ(define_QL_kidou(s, 3), ten);
  // The best version in folders 2 (E) and 6 (the work drive's QLM-Ver15K): folder 6's.
  plant(p + "直方\\SMRG_2.kva");
  plant(e + "直方\\SMRG_3B.kva");
  const std::string six = plant("C:\\Q-Larin-Mesh\\QLM-Ver15K\\直方\\SMRG_3B.kva");
  EXPECT_EQ(define_QL_kidou(s, 4), six);
  EXPECT_EQ(define_QL_kidou(s, 1), "*");
  s.app.eng_mode = true;
  const std::string lens = plant(p + "Meniscus_Lens_Demo\\Glass_S01K0.kva");
  EXPECT_EQ(define_QL_kidou(s, 1), lens);
}

TEST_F(Install, FolderListingsAreReadOncePerChange) {
  plant(e + "レンズアレイ\\ARRAY_2.kva");
  EXPECT_EQ(define_QL_kidou(s, 3), e + "レンズアレイ\\ARRAY_2.kva");
  LaunchFiles& lf = s.part<LaunchFiles>();
  const int read = lf.listings_read;
  EXPECT_EQ(define_QL_kidou(s, 3), e + "レンズアレイ\\ARRAY_2.kva");
  EXPECT_EQ(lf.listings_read, read);
  plant(e + "レンズアレイ\\ARRAY_3.kva");
  EXPECT_EQ(define_QL_kidou(s, 3), e + "レンズアレイ\\ARRAY_3.kva");
  EXPECT_GT(lf.listings_read, read);
}

// Q-Larin-Mesh edition: the installation's script of a slot replaces a
// registered one of the same name stem and an older version.
TEST_F(Install, QLarinNewerBuiltInScriptIsFoundByItsVersion) {
  s.app.edition = Edition::QLarinMesh;
  const std::string own = plant(e + "レンズアレイ\\ARRAY_13A.kva");  // code 1301
  ASSERT_EQ(define_QL_kidou(s, 3), own);
  struct Case {
    std::string cur;
    bool newer;
  };
  const Case cases[] = {
      {plant(p + "old\\ARRAY_12B.kva"), true},   // 1202, same stem
      {plant(p + "old\\array_12z.kva"), true},   // 1226; stems compared without case
      {p + "gone\\ARRAY_12B.kva", true},         // need not exist
      {plant(p + "old\\ARRAY_13A.kva"), false},  // the same version
      {plant(p + "old\\ARRAY_14.kva"), false},   // 1400: newer than the installation's
      {plant(p + "old\\LENS_12B.kva"), false},   // another stem
      {"", true},                                  // nothing registered: no version
      {p + "old\\ARRAY_12.txt", true},           // no script: no version
      {plant(p + "old\\ARRAY_12ア.kva"), true},  // a double-byte character ends no version
  };
  for (const Case& c : cases) {
    s.solver.panel.font.erase("T_Qlarin");
    EXPECT_EQ(hikaku_kidou(s, c.cur, 3), c.newer) << c.cur;
    // The sibling solver's title turns red when the installation's is newer.
    EXPECT_EQ(s.solver.panel.font.count("T_Qlarin") == 1 && s.solver.panel.font["T_Qlarin"] == 0x0000FF, c.newer) << c.cur;
  }
  EXPECT_FALSE(hikaku_kidou(s, p + "old\\ARRAY_12B.kva", 1));  // slot 1 has no script installed
  s.app.edition = Edition::Main;
  EXPECT_FALSE(hikaku_kidou(s, p + "old\\ARRAY_12B.kva", 3));
}

// Both callers take the newer script: the rebuild of the slot list and the
// reading of a settings copy's slot lines.
TEST_F(Install, QLarinSlotsTakeTheNewerInstalledScript) {
  s.app.edition = Edition::QLarinMesh;
  const std::string own3 = plant(e + "レンズアレイ\\ARRAY_13A.kva");
  plant(e + "直方\\SMRG_3B.kva");
  const std::string old3 = plant(p + "old\\ARRAY_12B.kva");
  const std::string mine4 = plant(p + "old\\SMRG_9.kva");  // newer than the installation's SMRG_3B
  auto& slots = s.app.settings.kidou_script;
  slots[3] = old3;
  slots[4] = mine4;
  EXPECT_EQ(Reset_kidou_file(s), 4);
  EXPECT_EQ(slots[3], own3);
  EXPECT_EQ(slots[4], mine4);

  SettingsFile f;
  f.kidou_script[3] = old3;
  f.kidou_script[4] = mine4;
  SettingsContext c;
  c.edition = SettingsEdition::QLarinMesh;
  const fs::path copy = d / "copy.ini";
  test::write_all(copy, write_settings_text(f, c));
  slots[3] = slots[4] = "";
  s.solver.panel.font.erase("T_Qlarin");
  EXPECT_TRUE(Readfile_F2x(s, copy, 3));
  EXPECT_EQ(slots[3], own3);
  EXPECT_EQ(slots[4], mine4);
  EXPECT_EQ(s.solver.panel.font.count("T_Qlarin"), 1u);
  // The Task-2 pass takes no slot lines.
  slots[3] = old3;
  EXPECT_TRUE(Readfile_F2x(s, copy, -3));
  EXPECT_EQ(slots[3], old3);
}

// Q-Larin-Mesh edition: a settings copy none of whose registered scripts
// exists gives slots 1 and 2 the installation's scripts.
TEST_F(Install, QLarinSlotsOneAndTwoTakeTheInstalledScriptsWhenNoneExists) {
  s.app.edition = Edition::QLarinMesh;
  const std::string s1 = plant(e + "レンズ例題\\Glass_S01K0.kva");
  const std::string s2 = plant(e + "レンズ例題\\Glass_M01K0.kva");
  SettingsFile f;
  f.kidou_script[1] = p + "gone\\S.kva";
  f.kidou_script[2] = "";
  f.kidou_script[7] = p + "gone\\other.kva";
  SettingsContext c;
  c.edition = SettingsEdition::QLarinMesh;
  const fs::path copy = d / "none.ini";
  test::write_all(copy, write_settings_text(f, c));
  auto& slots = s.app.settings.kidou_script;
  EXPECT_FALSE(Readfile_F2x(s, copy, 3));  // too few scripts: not enough on its own
  EXPECT_EQ(slots[1], s1);
  EXPECT_EQ(slots[2], s2);
  EXPECT_EQ(slots[7], p + "gone\\other.kva");
}

// A settings read that finds few registered scripts tints the view panel's
// angle fields: at most 28 in the main edition, none in Q-Larin-Mesh.
TEST_F(Install, FewRegisteredScriptsTintTheAngleFields) {
  const std::string one = plant(p + "mine\\a.kva");
  const struct {
    Edition edition;
    SettingsEdition file_edition;
    bool with_script;
    bool tinted;
  } cases[] = {{Edition::Main, SettingsEdition::Main, true, true},
               {Edition::QLarinMesh, SettingsEdition::QLarinMesh, false, true},
               {Edition::QLarinMesh, SettingsEdition::QLarinMesh, true, false},
               {Edition::RNVetch, SettingsEdition::RNVetch, false, false}};
  for (const auto& c : cases) {
    s.app.edition = c.edition;
    s.part<ViewAnglesTint>().on = false;
    SettingsFile f;
    if (c.with_script) f.kidou_script[1] = one;
    SettingsContext ctx;
    ctx.edition = c.file_edition;
    const fs::path copy = d / "tint.ini";
    test::write_all(copy, write_settings_text(f, ctx));
    Readfile_F2x(s, copy, 3);
    EXPECT_EQ(s.part<ViewAnglesTint>().on, c.tinted) << static_cast<int>(c.edition) << " " << c.with_script;
  }
}

TEST_F(Install, RNVetchGoesOnPastOlderVersions) {
  plant(e + "1回路-Ver6J\\1回路-Ver6J.kva");
  const std::string l = plant("C:\\Program Files\\RN_Vetch\\RN_Ver15K\\1回路-Ver6L\\1回路-Ver6L.kva");
  EXPECT_EQ(define_RN_kidou(s, 1), l);
  EXPECT_EQ(define_RN_kidou(s, 2), "*");
  // A K version in E stops the search there.
  const std::string k = plant(e + "1回路-Ver6K\\1回路-Ver6K.kva");
  EXPECT_EQ(define_RN_kidou(s, 1), k);
}

// RN-Vetch: an unapplied edit of the parameter window's lower boxes (7), the
// view buttons (8) or the bar panels (9) sends the slots back to the
// installation's scripts; other pending edits leave them.
TEST_F(Install, RNVetchSlotsReturnToTheInstallationOnSomePendingEdits) {
  s.app.edition = Edition::RNVetch;
  const std::string own = plant(e + "1回路-Ver6J\\1回路-Ver6J.kva");
  const std::string mine = plant(p + "mine\\1回路-Ver6J.kva");
  auto& slots = s.app.settings.kidou_script;
  auto& pending = s.app.shell.shutdown.pending;
  const struct {
    std::string* box;
    bool back;
  } cases[] = {{nullptr, false},
               {&s.params.row.edit_text[1], false},
               {&pending.param_edit[6], true},
               {&pending.view_button[2], true},
               {&pending.bar_panel[5], true}};
  for (const auto& c : cases) {
    slots[1] = mine;
    if (c.box) *c.box = "2*";
    EXPECT_EQ(Reset_kidou_file(s), 5);
    EXPECT_EQ(slots[1], c.back ? own : mine) << (c.box ? *c.box : "none");
    if (c.box) c.box->clear();
  }
}

TEST_F(Install, RNVetchTemplateIsCopiedByteForByte) {
  const std::string bytes = "line1\r\nline2\r\n\xff\r\n";
  const std::string src = plant(p + "1回路-Ver6K\\batch_make_ansys.txt", bytes);
  // No program-data folder: nothing copied.
  EXPECT_EQ(define_RN_kidou(s, -1), "*");
  fs::create_directories(d / "KESTOTEMP" / "Kestrovan");
  EXPECT_EQ(define_RN_kidou(s, -1), src);
  EXPECT_EQ(test::read_all(d / "KESTOTEMP" / "Kestrovan" / "batch_make_ansys.txt"), bytes);
  // An existing copy is kept.
  test::write_all(d / "KESTOTEMP" / "Kestrovan" / "batch_make_ansys.txt", "mine");
  EXPECT_EQ(define_RN_kidou(s, -1), "*");
  EXPECT_EQ(test::read_all(d / "KESTOTEMP" / "Kestrovan" / "batch_make_ansys.txt"), "mine");
}

TEST_F(Install, OpenFoamGoesIntoASlotHoldingItsOwnExample) {
  auto& slots = s.app.settings.kidou_script;
  for (int n : {30, 20, 10}) slots[static_cast<std::size_t>(n)] = "C:\\mine\\s" + std::to_string(n) + ".kva";
  const std::string foam = plant(e + "OpenFoam\\簡単OpenFoam.kva");
  const std::string own29 = plant(e + "例題\\コア磁石.kva");
  slots[29] = own29;
  EXPECT_EQ(define_i30(s), 29);
  EXPECT_EQ(slots[29], foam);
  EXPECT_EQ(define_i30(s), 0);  // already placed
  s.app.eng_mode = true;
  slots[29].clear();
  EXPECT_EQ(define_i30(s), 0);  // the English example is no OpenFOAM case
}

TEST_F(Install, RepointingNeedsTwoProgramFilesSlots) {
  auto& slots = s.app.settings.kidou_script;
  const std::string mine = plant(e + "分子モデル_2\\分子モデル_2.kva");
  slots[2] = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\old2.kva";
  auto_reset(s, 0);
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(slots[2], "C:\\Program Files\\Kestrovan\\KST_Ver15K\\old2.kva");
  slots[5] = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\old5.kva";
  s.app.shell.seams.builtin_start_script = [](Session& t, int i) { return builtin_start_script(t, i); };
  auto_reset(s, 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "起動ボタン登録されたスクリプトが、変更されました。");
  EXPECT_EQ(slots[2], mine);
  // The installation itself under Program Files: nothing changes.
  notices.clear();
  slots[2] = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\old2.kva";
  plant("C:\\Program Files (x86)\\Kestrovan\\KST_Ver15K\\例題\\壁紙_1.kva");
  auto_reset(s, 0);
  EXPECT_TRUE(notices.empty());
}

TEST_F(Install, SlotExistenceIsCachedUntilInvalidated) {
  auto& slots = s.app.settings.kidou_script;
  slots[3] = plant("C:\\w\\a.kva");
  EXPECT_TRUE(slot_files_exist(s)[3]);
  fs::remove(d / "w" / "a.kva");
  EXPECT_TRUE(slot_files_exist(s)[3]);  // no file-system call
  invalidate_slot_files(s);
  EXPECT_FALSE(slot_files_exist(s)[3]);
  slots[3] = plant("C:\\w\\b.kva");  // a new path is looked at
  EXPECT_TRUE(slot_files_exist(s)[3]);
}

TEST(LaunchEntriesBatch, RepointingMessageInBatchMode) {
  for (int count : {1, 2}) {
    test::TempDir d;
    fs::create_directories(d / "KESTOTEMP" / "Kestrovan");
    test::write_all(d / "KESTOTEMP" / "Kestrovan" / "Kestrovan_64H.ini", "English\r\n");
    fs::create_directories(d / "work");
    test::write_all(d / "work" / "s7.kva", "end\r\n");
    SettingsFile f;
    f.kidou_script[7] = "C:\\work\\s7.kva";
    f.kidou_script[3] = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\a3.kva";
    if (count == 2) f.kidou_script[4] = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\a4.kva";
    f.program_path = "C:\\Program Files\\Kestrovan\\KST_Ver15K\\Kestrovan.exe";
    test::write_all(d / "KESTOTEMP" / "Kestrovan" / "Kesto_set_V15J1_eng_64.ini", write_settings_text(f, SettingsContext{}));
    const auto r = test::run_program(KESTROVAN_BIN, {"7"}, d.path(), {"KESTROVAN_DRIVE=" + d.path().string()});
    EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
    const bool shown = (r.out + r.err).find("Whole Script File has changed successfully") != std::string::npos;
    EXPECT_EQ(shown, count == 2) << r.out << r.err;
  }
}

}  // namespace
}  // namespace kv::app
