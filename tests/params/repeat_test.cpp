// Repeated runs, their settings: the apply of the setting panel with its
// refusals and summary line, the order proposal, the save counts.
#include "params/repeat.h"

#include <gtest/gtest.h>

#include "common/params_state.h"
#include "main_window/main_form.h"
#include "params/grids.h"
#include "params/repeat_state.h"
#include "params/values.h"
#include "support/script_run.h"

namespace kv::params {
namespace {

struct RepeatSettings : kv::test::ScriptRun {
  RepeatSettings() : ScriptRun(false) {
    EXPECT_EQ(run_window("a==10\nnx==0\nb==1\nc==2\nd==3\nパラメータ変更,L,a,nx,b,c,d\nend\n"), 0) << out.str();
    kihon_set_0(s);
    h_set(s);
  }
  ParamWindow& w = s.params.window;
  RepeatState& rs = s.part<RepeatState>();
  // The setting fields of cell (col) in line 1, then 設定.
  void apply(int col, const std::string& count, int mode, const std::string& value, const std::string& order) {
    w.row = 0;
    w.col = col;
    w.edit8z = count;
    w.combo1 = mode;
    w.edit9z = value;
    w.edit10z = order;
    ui.notices.clear();
    Panel10Click(s);
  }
  void set(int cell, int pattern, double count, double order) {
    s.params.renzoku_set.at(1, cell, 1, pattern) = count;
    s.params.renzoku_set.at(1, cell, 3, pattern) = order;
  }
  std::string notice() const { return ui.notices.empty() ? std::string() : ui.notices.back(); }
};

TEST_F(RepeatSettings, ApplyWritesTheCellAndTheSummary) {
  s.params.k_set = true;
  apply(0, "5", 1, "20", "");
  EXPECT_EQ(notice(), "");
  EXPECT_NEAR(s.params.renzoku_set.at(1, 1, 1, 1), 5.1, 1e-12);
  EXPECT_EQ(s.params.renzoku_set.at(1, 1, 2, 1), 20);
  EXPECT_EQ(s.params.renzoku_set.at(1, 1, 3, 1), 1);  // the first order proposed
  EXPECT_EQ(w.g3.at(0, 0), "5M");
  EXPECT_EQ(w.g5.at(0, 0), "1");
  EXPECT_EQ(rs.edit11, "回数=5 初期値=10 増分=2.5 最終値=20");
  EXPECT_TRUE(rs.edit11_shown);
  EXPECT_FALSE(rs.edit9z_blue);
  // A step of a third is cut to seven characters.
  apply(0, "4", 2, "1", "1");
  EXPECT_EQ(rs.edit11, "回数=4 初期値=10 増分=0.33333 最終値=11");
  // Count 1 clears the cell.
  apply(0, "1", 0, "1", "1");
  EXPECT_EQ(s.params.renzoku_set.at(1, 1, 1, 1), 0);
  EXPECT_EQ(w.g3.at(0, 0), "");
  EXPECT_FALSE(rs.edit11_shown);
}

TEST_F(RepeatSettings, RefusedAppliesLeaveTheTable) {
  apply(0, "2", 0, "1", "1");  // order 1 taken by a
  struct {
    int col;
    const char* count;
    int mode;
    const char* value;
    const char* order;
    const char* message;
    bool blue;
  } cases[] = {
      {2, "4", 0, "0", "2", "増分値ゼロ　不適切です", true},
      {2, "2", 1, "1", "2", "増分値ゼロ　不適切です", true},  // end value = base value
      {1, "3", 2, "1", "2", "増分値は、整数でなければなりません (可変パラメータが整数のため)", true},
      {2, "2", 0, "1", "6", "繰り返し変更設定できる、可変パラメータは 上限 5 までです", true},
      {2, "1", 0, "1", "6", "繰り返し変更設定できる、可変パラメータは 上限 5 までです", true},
      {2, "2", 0, "1", "1", "処理順　が不適切です", false},
  };
  for (const auto& c : cases) {
    apply(c.col, c.count, c.mode, c.value, c.order);
    EXPECT_EQ(notice(), c.message) << c.count << " " << c.value << " " << c.order;
    EXPECT_EQ(rs.edit9z_blue, c.blue) << c.message;
    EXPECT_EQ(s.params.renzoku_set.at(1, c.col + 1, 1, 1), 0) << c.message;
    EXPECT_EQ(w.g3.at(c.col, 0), "") << c.message;
  }
  // Total increment 2 over three values of nx steps by 1: accepted.
  apply(1, "3", 2, "2", "2");
  EXPECT_EQ(notice(), "");
  EXPECT_EQ(w.g3.at(1, 0), "3K");
}

TEST_F(RepeatSettings, OrderProposals) {
  EXPECT_EQ(define_g5(s, 0, 0, 1), 0);
  set(1, 1, 2, 1);
  set(2, 1, 2, 2);
  EXPECT_EQ(define_g5(s, 2, 0, 1), 2);  // proposes 3
  set(2, 1, 2, 3);
  EXPECT_EQ(define_g5(s, 2, 0, 1), 0);  // 1 and 3: proposes 1
  // Another pattern does not count; the cell itself does not either.
  EXPECT_EQ(define_g5(s, 0, 0, 2), 0);
  set(2, 1, 0, 0);
  EXPECT_EQ(define_g5(s, 0, 0, 1), 0);
  apply(2, "2", 0, "1", "");
  EXPECT_EQ(w.edit10z, "2");
}

TEST_F(RepeatSettings, SaveCountsOfTheRange) {
  s.params.k_set = true;
  set(1, 1, 3, 1);
  set(3, 1, 4, 2);
  set(4, 1, 1, 3);  // count 1: not varied
  set(5, 2, 5.1, 1);
  ComboBox3Click(s, 0);
  ComboBox4Click(s, 1);
  EXPECT_EQ(rs.hozon_suu, "総保存数=17");
  EXPECT_EQ(rs.save_caption, "基本デ-タ保存");
  EXPECT_EQ(count_kosuu(s, 0), 17);
  EXPECT_TRUE(rs.bars[1].shown && rs.bars[2].shown && !rs.bars[3].shown);
  EXPECT_TRUE(app::place(s, app::Ctl::kpanel).visible);
  ComboBox3Click(s, 1);
  EXPECT_EQ(rs.hozon_suu, "総保存数=5");
  EXPECT_EQ(count_kosuu(s, 0), 5);
  s.params.k_set = false;
  EXPECT_TRUE(check_g5(s, 0));
  EXPECT_EQ(rs.hozon_suu, "総保存数 0");
  EXPECT_EQ(rs.save_caption, "名前つけ保存");
  EXPECT_EQ(count_kosuu(s, -1), 17);
}

TEST_F(RepeatSettings, ValidationOfOrders) {
  ComboBox3Click(s, 0);
  ComboBox4Click(s, 0);
  set(1, 1, 2, 1);
  set(3, 1, 2, 3);  // a gap
  EXPECT_FALSE(check_g5(s, 0));
  EXPECT_TRUE(rs.edit10z_white_text);
  set(3, 1, 2, 2);
  EXPECT_TRUE(check_g5(s, 0));
  EXPECT_FALSE(rs.edit10z_white_text);
  set(4, 1, 2, 2);  // order 2 twice
  EXPECT_FALSE(check_g5(s, 1));
  EXPECT_TRUE(check_g5(s, 2));  // an empty pattern is valid
}

TEST_F(RepeatSettings, CountsAreSixtyFourBit) {
  for (int cell = 1; cell <= 5; ++cell) set(cell, 1, 1000, cell);
  ComboBox3Click(s, 0);
  ComboBox4Click(s, 0);
  EXPECT_TRUE(check_g5(s, 0));
  EXPECT_EQ(count_kosuu(s, 0), 1000000000000000LL);
}

}  // namespace
}  // namespace kv::params
