// The title line of solver data: the line built from the heat-model values
// and script parameters, its decoding back, old-format and bad lines, and the
// mesh reader that meets it among its opening lines.
#include "script/title_line.h"

#include <gtest/gtest.h>

#include <string>

#include "commands/selection/selection_state.h"
#include "common/heat_state.h"
#include "common/params_state.h"
#include "formats/frontistr/frontistr_reader.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

struct Title : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  heat::TitleValues& tv = s.heat.title_values;
  commands::TSelRec& rec = s.sel.sel_rec;
  Title() { reset_for_run(s); }
  // The script parameters the line is built from.
  void vars() {
    // A failed ASSERT here leaves only vars(); the calling test goes on and is marked as failed.
    for (const auto& [name, v] : std::initializer_list<std::pair<const char*, double>>{
             {"node_s1", 2346}, {"nd4", 7}, {"k_tai", 45000}, {"sui_atu_qrv", 0.5}, {"shoki_ondo_rv", 20},
             {"young", 206000}, {"bouch", 1.2e-5}, {"poason", 0.3}, {"MPA", 2}, {"agousei", 0.5}, {"jondo_1", 12000},
             {"jondo_2", 8}, {"jondo_3", 0}})
      ASSERT_TRUE(add_variable(s, 1, name, v));
  }
};

TEST_F(Title, WrittenAndReadBack) {
  rec.fin_node_start = 12345;
  rec.fin_node_step = 2500;
  rec.pipe_rings = -2;
  s.heat.boiler.count_a() = 3;
  s.heat.boiler.count_b() = 4;
  s.heat.boiler.para[12] = 5;
  s.heat.boiler.para[289] = 3.5;
  s.heat.boiler.fin_tab[3000][1] = 150;
  vars();
  // Several values are shortened on the way out: 2500 is written as 25, 45000 as 450, 1.2e-5 as
  // 120 and 0.3 as 300. A letter carries a second small number: 3.5E is 3.5 with 5, E being the
  // fifth letter, and 7B is the total 3 + 4 with 2 rings.
  const std::string line = Title_rh_vetch(s);
  EXPECT_EQ(line, " Ks,12J,25,3.5E,7,450,0.5,20,7B,2060,120,300,150,0.5B,12B,");
  EXPECT_TRUE(ui.notices.empty());

  // Wiped so that the old values cannot pass for ones read from the line.
  tv = {};
  rec = {};
  s.heat.boiler.para[12] = s.heat.boiler.para[289] = 0;
  s.heat.boiler.fin_tab[3000][1] = 0;
  ASSERT_EQ(Read_title(s, line), TitleRead::Stored);
  // Only whole thousands of the start are kept, so 12345 returns as 12000; likewise the sign of
  // pipe_rings is lost and -2 returns as 2.
  EXPECT_EQ(rec.fin_node_start, 12000);
  EXPECT_EQ(tv.title_fix_node, 2221);
  EXPECT_EQ(rec.fin_node_step, 2500);
  EXPECT_DOUBLE_EQ(s.heat.boiler.para[289], 3.5);
  EXPECT_DOUBLE_EQ(s.heat.boiler.para[12], 5);
  EXPECT_EQ(tv.title_int, 7);
  EXPECT_EQ(tv.node_offset, 45000);
  EXPECT_DOUBLE_EQ(s.params.heat.par_sui_atu_qrv, 0.5);
  EXPECT_DOUBLE_EQ(s.params.heat.par_shoki_ondo_rv, 20);
  EXPECT_EQ(rec.pipe_rings, 2);
  EXPECT_EQ(tv.pipe_total, 7);
  EXPECT_DOUBLE_EQ(tv.stress_ref[0], 206000);
  EXPECT_DOUBLE_EQ(tv.stress_ref[1], 1.2e-5);
  EXPECT_DOUBLE_EQ(tv.stress_ref[2], 0.3);
  EXPECT_DOUBLE_EQ(tv.stress_ref[3], 0.5);
  EXPECT_FLOAT_EQ(s.heat.boiler.fin_tab[3000][1], 150);
  EXPECT_EQ(tv.title_code[0], 12000);
  EXPECT_EQ(tv.title_code[1], 8);
}

TEST_F(Title, FieldsByPosition) {
  // The step and the offset are multiplied by 100 when small, 25 to 2500 and 450 to 45000. For
  // bouch and poisson it is the large value that is scaled, 120 to 1.2e-5 and 300 to 0.3, while 8
  // and 50 stay. The 2060 also stays, though the longer line of the round trip gives 206000.
  const struct {
    const char* line;
    int step, offset;
    double para289, para12, young, bouch, poisson;
  } cases[] = {
      // Small values are scaled, large ones kept.
      {" Ks,1A,120,,4,1500,0,0,0,2060,8,50,", 120, 1500, 0, 0, 2060, 8, 50},
      {" Ks,1A,25,3.5E,4,450,0,0,0,2060,120,300,", 2500, 45000, 3.5, 5, 2060, 1.2e-5, 0.3},
  };
  for (const auto& c : cases) {
    // A leftover that the empty field of the first line must overwrite with 0.
    s.heat.boiler.para[289] = 9;
    ASSERT_EQ(Read_title(s, c.line), TitleRead::Stored) << c.line;
    EXPECT_EQ(rec.fin_node_step, c.step) << c.line;
    EXPECT_EQ(tv.node_offset, c.offset) << c.line;
    EXPECT_DOUBLE_EQ(s.heat.boiler.para[289], c.para289) << c.line;
    EXPECT_DOUBLE_EQ(s.heat.boiler.para[12], c.para12) << c.line;
    EXPECT_DOUBLE_EQ(tv.stress_ref[0], c.young) << c.line;
    EXPECT_DOUBLE_EQ(tv.stress_ref[1], c.bouch) << c.line;
    EXPECT_DOUBLE_EQ(tv.stress_ref[2], c.poisson) << c.line;
  }
  // Fewer than fourteen fields leave the later values as they were.
  tv.stress_ref[5] = 4;
  tv.title_code[1] = 16;
  ASSERT_EQ(Read_title(s, " Ks,1A,25,"), TitleRead::Stored);
  EXPECT_DOUBLE_EQ(tv.stress_ref[5], 4);
  EXPECT_EQ(tv.title_code[1], 16);
}

TEST_F(Title, OldFormatAndBadFieldsStop) {
  // A line with the dollar sign after Ks is taken as old format, and this start value must survive
  // it.
  rec.fin_node_start = 77;
  const std::string old = " Ks,$25,,1,";
  EXPECT_EQ(Read_title(s, old), TitleRead::OldFormat);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "旧形式のデータです、再計算願います　bbuf[2]=5  " + old);
  EXPECT_EQ(rec.fin_node_start, 77);

  // The fields before the one that does not convert are kept.
  rec.fin_node_step = 5;
  std::string bad;
  EXPECT_EQ(Read_title(s, " Ks,12J,x5,", &bad), TitleRead::BadField);
  EXPECT_EQ(bad, "x5");
  EXPECT_EQ(rec.fin_node_start, 12000);
  EXPECT_EQ(rec.fin_node_step, 5);
}

TEST_F(Title, OutOfRangeStartIsWrittenWithoutFieldOne) {
  // A start of 2000 cannot be written, so the start field is left out and the step follows a $,
  // the same opening as the line Read_title reports as old format. The notice shows 2345, one less
  // than node_s1.
  rec.fin_node_start = 2000;
  rec.fin_node_step = 2500;
  vars();
  s.heat.boiler_loaded = true;
  const std::string line = Title_rh_vetch(s);
  EXPECT_EQ(line.rfind(" Ks,$25,", 0), 0u) << line;
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0], "制限オーバーでタイトル設定不可　J=0 Node_S1=2345 Nsel[5]=2000");
}

TEST_F(Title, FrontistrMeshLineIsDecoded) {
  test::TempDir drive;
  Session t{ui, drive.path()};
  ASSERT_TRUE(test::small_store(t, 100, 100));
  // The title has seven spaces before Ks instead of one and still decodes to the start and step of
  // the round trip.
  const std::string mesh = test::drive_file(drive.path(), "m.msh", "!HEADER\n       Ks,12J,25,\n!NODE\n1, 0.0, 0.0, 0.0\n");
  import::Read_frontistr_inFile(t, mesh, true);
  EXPECT_EQ(t.sel.sel_rec.fin_node_start, 12000);
  EXPECT_EQ(t.heat.title_values.title_fix_node, 2221);
  EXPECT_EQ(t.sel.sel_rec.fin_node_step, 2500);
}

}  // namespace
}  // namespace kv::script
