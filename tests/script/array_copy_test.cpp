/*
 * Exercises lines such as "a[]=b[]*2+c[]", which compute a whole array from others one element at
 * a time. The fixture defines arrays through the script command, writes their elements directly
 * into the store, sends a line through the variable command and then reads back elements, messages
 * and the error flag. One test covers names that clash with string slots, and the last runs a
 * complete script in batch mode.
 */
#include "script/array_copy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "main_window/main_window_state.h"
#include "run/run_start.h"
#include "script/arrays.h"
#include "script/lookup.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::script {
namespace {

struct WholeArray : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // ASSERT_TRUE returns from the function on failure, which a constructor does not allow, so the
  // store is made here.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 50, 150));
    reset_for_run(s);
  }
  // A script line as the run hands it over: "a[]=..." reaches the copy
  // through the variable command.
  void line(const std::string& text) {
    Define_buf2x(s, 1, text);
    Set_hensuu(s, 1);
  }
  // Several names are closed by an empty item before the sizes, as in "a,b,,2,3"; a single name is
  // followed by its sizes directly.
  void define(const std::string& rest) {
    Define_buf2x(s, 1, "配列定義," + rest);
    Set_Hairetu_define(s, 1);
  }
  // Elements are numbered from 1 in one run whatever the dimensions. The name must already be
  // defined, since its index is looked up for each value.
  void fill(const std::string& name, std::initializer_list<double> v) {
    int p = 0;
    for (double x : v) s.script.arr_value(jtarget_j(s, name, 4), ++p) = x;
  }
  double at(const std::string& name, int p) { return s.script.arr_value(jtarget_j(s, name, 4), p); }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // A refused line leaves its flags set, so without this a later check of err_flag could pass on
  // an old error.
  void clear_error() {
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.app.stop_flag = false;
  }
};

TEST_F(WholeArray, AnExpressionOverArraysIsEvaluatedElementByElement) {
  define("a,b,c,,5");
  fill("b", {1, 2, 3, 4, 5});
  fill("c", {10, 20, 30, 40, 50});
  line("a[]=b[]*2+c[]");
  EXPECT_FALSE(s.script.err_flag) << last();
  for (int p = 1; p <= 5; ++p) EXPECT_EQ(at("a", p), 2 * p + 10 * p) << p;
  EXPECT_EQ(last(), "配列 a の値を　配列  b c より置換。総数=5");
  s.app.eng_mode = true;
  // Capital letters and spaces make no difference: A[] is the same array a, and its fifth element
  // becomes 5 + 1 = 6.
  line("A[] = B[] + 1");
  EXPECT_EQ(at("a", 5), 6);
  EXPECT_EQ(last(), "All Value of the array a has replaced by  b.  Num.=5");
}

TEST_F(WholeArray, AConstantACopyAndTheTargetAmongTheSources) {
  define("a,b,,2,3");
  fill("b", {1, 2, 3, 4, 5, 6});
  line("a[]=7*2");
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(at("a", p), 14);
  line("a[]=b[]");
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(at("a", p), p);
  // The target is also a source, so an element's old value must be read before the new one is
  // stored: for p = 3, 3 * 3 - 3 = 6.
  line("a[]=a[]*a[]-b[]");
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(at("a", p), p * p - p);
  EXPECT_FALSE(s.script.err_flag) << last();
}

TEST_F(WholeArray, NegativeValuesKeepTheirSign) {
  define("a,b,c,,3");
  fill("b", {-2, 3, -0.5});
  fill("c", {-1, -2, 2});
  struct {
    const char* line;
    double v[3];
  } cases[] = {
      {"a[]=b[]^2", {4, 9, 0.25}},
      {"a[]=-b[]", {2, -3, 0.5}},
      {"a[]=2^c[]", {0.5, 0.25, 4}},
      {"a[]=c[]*b[]", {2, -6, -1}},
      {"a[]=b[]/c[]", {2, -1.5, -0.25}},
  };
  // A value must enter the expression with its sign attached. The first element of b is -2 and its
  // square must be 4; pasted in as the text -2^2 it could be taken as -(2^2) = -4.
  for (const auto& c : cases) {
    line(c.line);
    EXPECT_FALSE(s.script.err_flag) << c.line << ": " << last();
    for (int p = 1; p <= 3; ++p) EXPECT_DOUBLE_EQ(at("a", p), c.v[p - 1]) << c.line << " " << p;
  }
}

TEST_F(WholeArray, ANameThatEndsAnotherIsNotTouched) {
  define("a,b,ab,,2");
  fill("b", {1, 2});
  fill("ab", {10, 20});
  // b[] is also the end of ab[], so a plain text replacement would damage the longer name. Correct
  // values are 1 + 10 * 3 = 31 and 2 + 20 * 3 = 62.
  line("a[]=b[]+ab[]*3");
  EXPECT_EQ(at("a", 1), 31);
  EXPECT_EQ(at("a", 2), 62);
}

TEST_F(WholeArray, RefusalsChangeNothing) {
  // a and c have the same shape and b differs in its second size only, which is enough to refuse a
  // copy from b.
  define("a,10,1");
  define("b,10,2");
  define("c,10,1");
  struct {
    const char* line;
    const char* ja;
    const char* en;
  } cases[] = {
      {"a[]=b[]", "エラー 配列 a と b 次元(dimension)と配列数は、同じでないと行けません 10-10 2-1 0-0 2-2 ",
       "Error value of dimension of the arrayb must me same to that of a."},
      {"a[]=c[]+q[]", "エラー 配列 q 設定されていません k=2", "Error dimension of array q not defined yet."},
      {"q[]=c[]", "エラー 配列 q 設定されていません k=0", "Error dimension of array q not defined yet."},
      {"a[]=c[]+c[]+c[]+c[]+c[]+c[]+c[]+c[]+c[]", "エラー　記述が不適切です", "Error sentence is not correct."},
      {"a[]c[]=1", "エラー　記述が不適切です", "Error sentence is not correct."},
  };
  for (const auto& c : cases) {
    for (bool en : {false, true}) {
      clear_error();
      s.app.eng_mode = en;
      line(c.line);
      EXPECT_EQ(last(), en ? c.en : c.ja) << c.line;
      EXPECT_TRUE(s.script.err_flag) << c.line;
      // Still zero, so the refusal came before anything was stored.
      EXPECT_EQ(at("a", 1), 0) << c.line;
    }
  }
  // Eight references are still accepted.
  clear_error();
  fill("c", {1});
  // Nine references were refused above; eight of value 1 add up to 8, which fixes the limit
  // between them.
  line("a[]=c[]+c[]+c[]+c[]+c[]+c[]+c[]+c[]");
  EXPECT_EQ(at("a", 1), 8);
}

TEST_F(WholeArray, AFaultOfTheExpressionIsReportedOnce) {
  define("a,b,,4");
  const int before = s.script.process_list.size();
  line("a[]=b[]+nothing");
  EXPECT_TRUE(s.script.err_flag);
  // One evaluator error, then the report (an error too once one was written).
  EXPECT_EQ(s.script.process_list.size(), before + 2);
}

TEST_F(WholeArray, StringSlotNamesClashOnlyWithSlotsInUse) {
  add_variable(s, 0, "cha__2", 1);
  EXPECT_TRUE(check_hens_para_hai(s, 1, 0));  // the slots are not enabled
  s.script.moji_123_enabled = true;
  s.script.moji_123[2] = "";
  EXPECT_TRUE(check_hens_para_hai(s, 1, 0));
  // Slot 2 clashes with the name cha__2 only once the slots are enabled and it holds text.
  s.script.moji_123[2] = "text";
  EXPECT_FALSE(check_hens_para_hai(s, 1, 0));
  EXPECT_EQ(last(), "エラーcha__2 変数で、設定済です");

  // Slot 2 is emptied so that the variable no longer clashes and the next refusal can come only
  // from the constant, whose name is matched in capitals too.
  s.script.moji_123[2] = "";
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "CHA__4";
  s.script.moji_123[4] = "x";
  s.app.eng_mode = true;
  EXPECT_FALSE(check_hens_para_hai(s, 1, 0));
  EXPECT_EQ(last(), "Error CHA__4 has already used at Parameter.");

  s.script.moji_123[4] = "";
  define("cha__5,3");
  s.script.moji_123[5] = "y";
  EXPECT_FALSE(check_hens_para_hai(s, 1, 0));
  EXPECT_EQ(last(), "Error cha__5 has already used at Array.");
  // Slots 6.. and other names never clash.
  s.script.moji_123[5] = "";
  define("cha__6,3");
  add_variable(s, 0, "cha__55", 1);
  s.script.moji_123[6] = "z";
  EXPECT_TRUE(check_hens_para_hai(s, 1, 0));
}

TEST(WholeArrayRun, AWholeArrayLineInAScript) {
  test::TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  ASSERT_TRUE(kv::test::small_store(s, 2500, 7500, 5));
  test::write_all(drive / "m.kva",
                  "配列定義,a,b,c,,3\nloop1,i=1,i=3\nb[i]=i-3\nc[i]=10*i\nloopend\na[] = b[]*2 + c[]\nd[]=1\nend\n");
  std::ostringstream out, err;
  // The loop sets b to -2, -1, 0 and c to 10, 20, 30, so a becomes 6, 18, 30. The later line for d
  // makes the run return 1, but values stored before it remain.
  EXPECT_EQ(app::run_batch(s, {(drive / "m.kva").string()}, drive.path(), out, err), 1);  // d is no array
  const int a = jtarget_j(s, "a", 4);
  ASSERT_GE(a, 1);
  EXPECT_EQ(s.script.arr_value(a, 1), 6);
  EXPECT_EQ(s.script.arr_value(a, 2), 18);
  EXPECT_EQ(s.script.arr_value(a, 3), 30);
}

}  // namespace
}  // namespace kv::script
