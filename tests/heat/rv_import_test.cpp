/*
 * Feeds small generated design files to the reader and checks what lands in the session's boiler
 * data, captions and notices. Every test starts from the shared generator and changes the lines it
 * is about, so an expected value can be traced back to the column where the generator wrote it.
 * Tests of the parsing rules hand the bytes over directly, while those of the edition, the
 * length-only read and the open command write a file to the temporary drive and name it by a C:
 * path. One session serves a whole test, so a later read meets whatever the earlier ones left.
 */
#include "heat/rv_import.h"

#include <gtest/gtest.h>

#include <string>

#include "common/heat_state.h"
#include "heat/qui_fixture.h"
#include "main_window/main_window_state.h"
#include "script/script_state.h"
#include "session/session.h"
#include "shell/shell_state.h"
#include "support/test_support.h"

namespace kv::heat {
namespace {

using test::make_qui;
using test::QuiFile;

class RvImportTest : public ::testing::Test {
 protected:
  // The reader imports only in this edition; a test of the refusal sets another one itself.
  void SetUp() override { s.app.edition = Edition::RNVetch; }
  void read(const QuiFile& q, std::string_view name = "C:\\data\\tiny.qui") {
    Read_Rv_bytes(s, q.text(), name, false);
  }
  BoilerData& b() { return s.heat.boiler; }
  const std::vector<std::string>& notices() { return ui.notices; }

  platform::HeadlessUiHost ui;
  test::TempDir drive;
  // Built from ui and drive, so it must stay declared after both: members are constructed in this
  // order and destroyed in reverse.
  Session s{ui, drive.path()};
};

TEST_F(RvImportTest, TinyDesignLoads) {
  read(make_qui());
  EXPECT_TRUE(s.heat.boiler_loaded);
  EXPECT_EQ(b().fin_int[3000][4], 2);
  EXPECT_EQ(b().fin_int[3000][1], 2);
  EXPECT_EQ(b().panels.rjvetch_caption, "tiny 読込完了 ");
  EXPECT_EQ(b().panels.rv_vn.text, "tiny");
  EXPECT_EQ(b().flag_at(1), 1);
  EXPECT_DOUBLE_EQ(b().para_at(1, 3), 2.5);
  EXPECT_DOUBLE_EQ(b().para_at(7, 7), 2.95);
  EXPECT_DOUBLE_EQ(b().dpipe_ref, 2.95);
  EXPECT_DOUBLE_EQ(b().zone_pos[1], -3);
  // Path 3 passes pipe row 1 of column 3: one value, one extrapolated after it.
  EXPECT_EQ(b().count_a(), 1);
  EXPECT_EQ(b().count_b(), 0);
  EXPECT_EQ(b().order[1][3][0], 3);
  EXPECT_EQ(b().order[1][3][1], 1);
  EXPECT_DOUBLE_EQ(b().heat_tab[1][0], 30);
  // The value line holds 10, 20 and 30, so the value after the last pipe is 30 + 20 / 2 = 40,
  // which is also the exit value expected below.
  EXPECT_DOUBLE_EQ(b().heat_tab[2][0], 30 + (30 - 10) / 2.0);
  EXPECT_DOUBLE_EQ(b().heat_tab[1][6], (10 + 30) / 2.0);  // entry of pipe row 1
  EXPECT_DOUBLE_EQ(b().heat_tab[1][9], 40);                // exit: the extrapolated value
  EXPECT_DOUBLE_EQ(b().heat_factor[1][1], 0.5);
  // Grid: ratio (0.2 + 0.9) / (0.1 + 0.8) scaled by the reference 300 K, in Celsius.
  EXPECT_NEAR(b().grid_at(2, 2)[1], 1.1 / 0.9 * 300 - 273, 1e-3);
  // Each grid line carries 100 and 200 in its second and third numbers, which come back divided by
  // 1000.
  EXPECT_NEAR(b().grid_at(1, 1)[2], 0.1, 1e-6);
  EXPECT_NEAR(b().grid_at(1, 1)[3], 0.2, 1e-6);
  // Section: node k at (u1 - u4, u2 + u5, -u3); the slice factor by the old method.
  EXPECT_FLOAT_EQ(b().fin_tab[3][1], 3);
  // Node 3 is written as 3, 6, 0.5, 0, 0, which the rule above turns into (3, 6, -0.5).
  EXPECT_FLOAT_EQ(b().fin_tab[3][2], 6);
  EXPECT_FLOAT_EQ(b().fin_tab[3][3], -0.5);
  EXPECT_FLOAT_EQ(b().fin_tab[3000][1], 4);
  EXPECT_NEAR(b().fin_tab[3000][2], 1.85, 1e-6);
  EXPECT_EQ(b().panels.edit2_info, " 旧解法");
  EXPECT_DOUBLE_EQ(b().rows[3000].a, 1500);
  // Quad lines end in row, 2 * row and 3 * row, so the third value of row 2 is 6.
  EXPECT_DOUBLE_EQ(b().rows[2].c, 6);
  EXPECT_EQ(b().panels.rv_time.text, "回数=2500*");
  EXPECT_EQ(b().panels.somitu_panel.text, "粗密=4 入水順=0");
  EXPECT_EQ(b().panels.teihatu_kouhatu.text, "高発熱");
  EXPECT_EQ(s.app.settings.data_folder, "C:\\data\\");
  EXPECT_TRUE(b().panels.drawing_buttons_shown);
  EXPECT_EQ(b().panels.progress, -1);
  EXPECT_EQ(notices().back(), "重なりなし　重なり数=0");
}

// Every stop, early or late in the file, must still show the drawing buttons again, reset the
// progress and leave a caption, with the design not marked as loaded.
TEST_F(RvImportTest, StopsRunTheEndSteps) {
  static constexpr const char* kBad = "&データ tiny 読込未完了×";
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one damages a
    // fresh file in one place.
    void (*change)(QuiFile&);
    const char* notice;  // nullptr: none
    const char* caption;
  };
  // The cases run from a file cut after its AST line to single damaged fields. In the count line,
  // index 15 is column 16, where the right-aligned pipe count has its only digit, so the blank
  // leaves that field empty. The 100-byte first line loses everything from column 101, including
  // the grid's second size at column 103. K = 443 has to stay last, because the check after the
  // loop looks at what this case left behind.
  const Case cases[] = {
      {"AST last line",
       [](QuiFile& q) { q.lines.resize(static_cast<std::size_t>(q.ast) + 1); },
       "メッシュデータがありません。本データではモデル構築不可です。", "tiny データ読込未完了× "},
      {"line 1 of 100 bytes", [](QuiFile& q) { q.lines[0].resize(100); }, nullptr, "&データ tiny 読込未完了×"},
      {"bad number", [](QuiFile& q) { test::put(q.header_line(7), 3, "    1.2.3"); },
       "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください 行=7", kBad},
      {"flag not a digit", [](QuiFile& q) { q.header_line(9)[0] = 'x'; },
       "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください 行=9", kBad},
      {"count line", [](QuiFile& q) { q.lines[static_cast<std::size_t>(q.ast) + 1][15] = ' '; },
       "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください", "tiny データ読込未完了× "},
      {"50 pipes", [](QuiFile& q) { test::put_num(q.lines[static_cast<std::size_t>(q.ast) + 1], 8, 50); },
       "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください 行=", kBad},
      {"K = 443", [](QuiFile& q) { test::put_num(q.lines[0], 93, 443); },
       "データに不具合があります、最新のRh_Vetchにて保存し、再度読み込んでください 行=1", kBad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The session is shared by the cases, so the loaded mark, the caption and the notices are
    // reset to keep one case from passing on the results of another.
    s.heat.boiler_loaded = false;
    b().panels.rjvetch_caption.clear();
    ui.notices.clear();
    QuiFile q = make_qui();
    c.change(q);
    read(q);
    EXPECT_FALSE(s.heat.boiler_loaded);
    EXPECT_EQ(b().flag_at(1), 0);
    EXPECT_TRUE(b().panels.drawing_buttons_shown);
    EXPECT_EQ(b().panels.progress, -1);
    EXPECT_EQ(b().fin_int[3000][4], 0);
    EXPECT_EQ(b().panels.rjvetch_caption, c.caption);
    ASSERT_FALSE(notices().empty());
    if (c.notice) {
      // Compares only the beginning, since a notice may go on after the expected text. A case
      // without an expected text still needs some notice, which the assertion above demands.
      EXPECT_EQ(notices().front().rfind(c.notice, 0), 0u) << notices().front();
    }
  }
  // The refused grid size (the last case) was not taken.
  EXPECT_EQ(b().grid_size[3], 2);
}

TEST_F(RvImportTest, HeaderRules) {
  // Line 10 with field 1 below 10: fields 1-5 of lines 10 to 20 reversed.
  QuiFile q = make_qui();
  for (int r = 10; r <= 21; ++r)
    for (int c = 1; c <= 5; ++c) test::put_field(q.header_line(r), c, c);
  read(q);
  EXPECT_DOUBLE_EQ(b().para_at(10, 1), 5);
  EXPECT_DOUBLE_EQ(b().para_at(20, 5), 1);
  EXPECT_DOUBLE_EQ(b().para_at(21, 1), 1);
  EXPECT_DOUBLE_EQ(b().para_at(10, 8), 4);  // code 0 becomes 4
  EXPECT_EQ(b().panels.rv_v0.text, "粗密=4 正燃 高発熱");

  // Version 2.97325 with an integral code 2 gives 3; 2.97326 with 3 gives 4.
  struct Code {
    double version, code;
    const char* somitu;
  };
  // The version limit is tried from both sides: code 2 is raised at 2.97325 but stays 2 at
  // 2.97326, where 3 is raised instead.
  for (const Code& c : {Code{2.97325, 2, "粗密=3 入水順=0"}, Code{2.97326, 3, "粗密=4 入水順=0"},
                        Code{2.97326, 2, "粗密=2 入水順=0"}}) {
    QuiFile v = make_qui(c.version);
    test::put_field(v.header_line(10), 8, c.code);
    ui.notices.clear();
    read(v);
    EXPECT_EQ(b().panels.somitu_panel.text, c.somitu) << c.version << " " << (notices().empty() ? std::string() : notices().front());
    EXPECT_TRUE(s.heat.boiler_loaded);
  }

  // A 60-line header: rows 61 to 80 are cleared, later rows keep their values.
  b().para_at(70, 1) = 7;
  // Both rows lie beyond the 60 header lines of the next file, so a change in either can only come
  // from the reader's clearing.
  b().para_at(90, 1) = 9;
  read(make_qui());
  EXPECT_EQ(b().para_at(70, 1), 0);
  EXPECT_EQ(b().para_at(90, 1), 9);

  // Saved before 2.91425: the check digit is not taken.
  read(make_qui(2.5, 2.91424));
  EXPECT_TRUE(s.heat.boiler_loaded);
  // The read just before this one, saved at 2.95, takes the digit 1, so 0 here also shows that an
  // old value does not survive.
  EXPECT_EQ(b().flag_at(1), 0);
}

TEST_F(RvImportTest, SectionLines) {
  QuiFile q = make_qui(2.5, 2.95, 2, 2, 4, {{1, 2, 3, 4}, {1, 2, 3, 4}, {2, 3, 4, 4}});
  // Four lines come before the nodes: AST, the counts, the factor and the pipe values. With four
  // nodes, the first quad is therefore at first_node + 4.
  const std::size_t first_node = static_cast<std::size_t>(q.ast) + 4;
  q.lines[first_node].resize(81, ' ');
  // The mark sits in column 81 of a node line, and node 3, whose line ends before that column,
  // counts as kept. Quad lines have theirs in column 71.
  q.lines[first_node][80] = '1';      // kept
  q.lines[first_node + 1].resize(81, ' ');
  q.lines[first_node + 1][80] = '0';  // excluded
  std::string& dropped = q.lines[first_node + 4];
  dropped.resize(71, ' ');
  dropped[70] = '0';
  read(q);
  EXPECT_FALSE(b().fin_skip[1][3]);
  EXPECT_TRUE(b().fin_skip[2][3]);
  EXPECT_FALSE(b().fin_skip[3][3]);
  // The dropped first quad moves the others up; no duplicate is left.
  EXPECT_EQ(b().fin_int[3000][4], 2);
  // Row 1 is now the former second quad, recognised by its 2 from column 41. It equals the dropped
  // quad but is kept, as a dropped quad does not count as its first occurrence. Row 2 is the
  // former third quad, which starts at node 2.
  EXPECT_EQ(b().fin_int[1][4], 4);
  EXPECT_DOUBLE_EQ(b().rows[1].a, 2);
  EXPECT_EQ(b().fin_int[2][1], 2);
}

TEST_F(RvImportTest, OnlyQuiFilesInTheModelGeneratorEdition) {
  const QuiFile q = make_qui();
  // Both files have the same bytes, so the name alone decides; the upper-case extension must be
  // accepted.
  test::write_all(drive / "tiny.QUI", q.text());
  test::write_all(drive / "tiny.txt", q.text());
  s.app.edition = Edition::Main;
  EXPECT_EQ(Read_Rv_data(s, "C:\\tiny.QUI", false), 0);
  EXPECT_FALSE(s.heat.boiler_loaded);
  s.app.edition = Edition::RNVetch;
  Read_Rv_data(s, "C:\\tiny.txt", false);
  EXPECT_FALSE(s.heat.boiler_loaded);
  Read_Rv_data(s, "C:\\tiny.QUI", false);
  EXPECT_TRUE(s.heat.boiler_loaded);
}

TEST_F(RvImportTest, LengthOnlyReadsLengthAndZones) {
  QuiFile q = make_qui(2.95);  // 120 header lines
  test::put_field(q.header_line(25), 1, 812.5);
  test::put_field(q.header_line(77), 1, 40);
  test::put_field(q.header_line(77), 5, 90);
  test::write_all(drive / "b.qui", q.text());
  // A value unlike the file's 812.5, to prove that the length-only read returns the length without
  // storing it in the design.
  b().para_at(25, 1) = 5;
  EXPECT_DOUBLE_EQ(Read_Rv_data(s, "C:\\b.qui", true), 812.5);
  EXPECT_DOUBLE_EQ(s.model.xyz_work[1], 40);
  EXPECT_DOUBLE_EQ(s.model.xyz_work[2], 90);
  EXPECT_DOUBLE_EQ(b().para_at(25, 1), 5);
  EXPECT_FALSE(s.heat.boiler_loaded);
}

TEST_F(RvImportTest, OpenCommandChecksAndReports) {
  test::write_all(drive / "old.qui", make_qui(2.5, 2.91424).text());
  Read_rh_Vetch(s, "C:\\old.qui");
  EXPECT_TRUE(s.heat.boiler_loaded);
  // Because the check digit of so old a file is not taken, the design loads but is reported as
  // unchecked. The version shown is the creation version, not the saved one.
  EXPECT_EQ(s.status.status_bar1_panel0,
            " RH-Vetch　最新版でデータ確認＆保存を行って下さい。データバージョン情報＝2.5");
  EXPECT_TRUE(s.status.error_box_shown);
  EXPECT_EQ(b().data_file, "C:\\old.qui");

  // A checked design builds at once.
  int builds = 0;
  // Replaces the build action with a counter. It is set after the old file was opened, so only
  // later opens are counted.
  b().set_click_rv_read = [&](Session&) { ++builds; };
  test::write_all(drive / "new.qui", make_qui(2.95).text());
  Read_rh_Vetch(s, "C:\\new.qui");
  EXPECT_EQ(builds, 1);

  // The length check refuses another length and imports nothing.
  QuiFile other = make_qui(2.95);
  test::put_field(other.header_line(25), 1, 900);
  test::write_all(drive / "other.qui", other.text());
  b().panels.torikomi_shown = true;
  s.win.keep_results = true;
  ui.notices.clear();
  Read_rh_Vetch(s, "C:\\other.qui");
  // The path still names the previous design, so a refused file must not replace it.
  EXPECT_EQ(b().data_file, "C:\\new.qui");
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices()[0].rfind("長さが合致しません　熱交長=0　読込データ熱交長=900", 0), 0u);

  // A script for one circuit refuses a two-circuit design, which stays loaded.
  script::reset_for_run(s);
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "Ktype";
  s.script.jyousuu_value[1] = 1;
  QuiFile two = make_qui(2.95);
  two.header_line(20)[0] = '1';
  test::write_all(drive / "two.qui", two.text());
  b().panels.torikomi_shown = false;
  Read_rh_Vetch(s, "C:\\two.qui");
  // The count stays at 1 from the earlier file: the refusal comes after the import but before the
  // build.
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(s.heat.boiler_loaded);
  EXPECT_EQ(notices().back(), "本スクリプトは、１缶２回路に対応しておりません");
}

}  // namespace
}  // namespace kv::heat
