#include "script/evaluator.h"

#include <cmath>
#include <gtest/gtest.h>

#include "session/session.h"

namespace kv::script {
namespace {

struct Eval : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  double eval(const std::string& e) {
    s.script.err_flag = false;
    s.app.stop_flag = false;
    return Buf_To_Float(s, 3, e);
  }
  std::string last_message() const {
    const auto& l = s.script.process_list;
    return l.empty() ? std::string() : l[l.size() - 1];
  }
  void set_var(const std::string& name, double v) {
    auto& st = s.script;
    ++st.hensuu_count;
    st.hensuu_name[static_cast<std::size_t>(st.hensuu_count)] = name;
    st.hensuu_value[static_cast<std::size_t>(st.hensuu_count)] = v;
  }
};

TEST_F(Eval, OperatorsBindAndRunLeftToRight) {
  struct {
    const char* e;
    double v;
  } cases[] = {
      {"2+3*4", 14}, {"2*3+4", 10}, {"2^3^2", 64}, {"8/2*4", 16}, {"2*(3+4)", 14}, {"(1+2)*3", 9},
      {"-2^2", -4}, {"2*(-3)", -6}, {"(-3)", -3}, {"1e-5*2", 0.00002}, {"2*1e-5", 0.00002},
      {"1e+5", 100000}, {"7\\3", 1}, {"-7\\3", -1}, {"7.6\\2", 0}, {"3>5", 5}, {"3<5", 3},
      {"1+2>2", 3}, {"(-2)^3", -8}, {"", 0}, {"*anything", 0}, {"2^0", 1}, {"0^2", 0},
      {"((1+2)*(3+4))/7", 3}, {"10-2-3", 5}, {"1/3*3", 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(eval(c.e), c.v) << c.e;
    EXPECT_FALSE(s.script.err_flag) << c.e << ": " << last_message();
  }
}

TEST_F(Eval, FunctionsInDegreesWithExactZeros) {
  struct {
    const char* e;
    double v;
  } cases[] = {
      {"sin(30)", 0.5}, {"SIN(30)", 0.5}, {"sin(180)", 0}, {"cos(90)", 0}, {"cos(270)", 0},
      {"asi(1)", 90}, {"aco(1)", 0}, {"ata(1)", 45}, {"inx(-2.5)", -3}, {"inz(-2.5)", -2},
      {"ffn(2.3)", 0.3}, {"ffn(-2.25)", 0.25}, {"abs(-4)", 4}, {"sgn(0)", 1}, {"sgn(-3)", -1},
      {"2*sin(30)+1", 2}, {"sin((1+2)*10)", 0.5}, {"tan(45)", 1},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(eval(c.e), c.v) << c.e;
    EXPECT_FALSE(s.script.err_flag) << c.e << ": " << last_message();
  }
  EXPECT_EQ(eval("sin(180)"), 0.0);
  EXPECT_NEAR(eval("sin(360)"), -2.44929359829471e-16, 1e-28);  // the library sine, 15 digits
  EXPECT_NEAR(eval("tan(89.99)"), 5729.57789312, 1e-6);
}

TEST_F(Eval, ErrorsAreReportedWithTheirMessages) {
  s.app.eng_mode = true;
  struct {
    const char* e;
    const char* msg;
  } cases[] = {
      {"1/0", "ERROR ERROR divide by 0   /0."},
      {"(1+2", "ERROR  (1+2  Usage of () is wrong"},
      {"tan(90)", "Error    tan(90)is not accetable"},
      {"tan(-90)", "Error    tan(-90)is not accetable"},
      {"tan(450)", "Error    tan(450)is not accetable"},
      {"tan(89.996)", "Error    tan(89.996)is not accetable"},
      {"asi(1.1)", "Error Less than -1 or greater than 1 is not acceptable"},
      {"5\\0.4", "ERROR ERROR divide by 0   /0."},
      {"cot(180)", "ERROR ERROR divide by 0   /0."},
      {"x/0", "ERROR ERROR divide by 0   /0."},
      {"tan(270)", "Error    tan(270)is not accetable"},
  };
  set_var("x", 4);
  for (const auto& c : cases) {
    eval(c.e);
    EXPECT_TRUE(s.script.err_flag) << c.e;
    EXPECT_EQ(last_message(), c.msg) << c.e;
  }
  s.app.eng_mode = false;
  eval("1/0");
  EXPECT_EQ(last_message(), "エラー   ０で割られています");
}

TEST_F(Eval, NegativeBaseBelowOneIsReportedButComputed) {
  s.app.eng_mode = true;
  // The group goes on with the absolute value...
  EXPECT_DOUBLE_EQ(Buf_To_Float_2x(s, 0, "-8^0.5"), std::sqrt(8.0));
  EXPECT_EQ(last_message(), "Error Error.  -8is not integer.");
  EXPECT_TRUE(s.script.err_flag);
  // ...but a bracketed group that reported an error ends the expression with 0.
  EXPECT_EQ(eval("(-8)^0.5"), 0.0);
  EXPECT_EQ(last_message(), "Error Error.  -8is not integer.");
}

TEST_F(Eval, UnknownNamesStopTheRun) {
  s.script.line_tok[0] = "temp";
  s.script.line_tok[1] = "a";
  s.script.line_tok[2] = "b+1";
  s.app.eng_mode = true;
  EXPECT_EQ(eval("b+1"), kMissing);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_EQ(last_message(), "Error Error   Parameter or Temporary b　is not defined. ,temp,a,b+1,,,,,, b+1");
  // A sign right after "*" leaves an empty operand.
  eval("2*-3");
  EXPECT_TRUE(s.script.err_flag);
  // In 2+1e+5 the "+" of the exponent is an operator, so "1e" is unknown.
  eval("2+1e+5");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Eval, NamesResolveInOrderLoopVariableThenVariableThenParameter) {
  set_var("A", 2);
  set_var("k", 10);
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "a";
  s.script.jyousuu_value[1] = 99;
  EXPECT_DOUBLE_EQ(eval("a*3"), 6);  // the variable wins over the parameter
  s.script.loop_active[2] = true;
  s.script.loop_var[2] = "k";
  s.script.loop_tab.counter[2] = 3;
  s.script.loop_tab.step[2] = 2;
  s.script.loop_tab.offset[2] = 1;
  EXPECT_DOUBLE_EQ(eval("k"), 7);  // the active loop's value, not the variable
  s.model.xyz_work[1] = 4.5;
  EXPECT_DOUBLE_EQ(eval("nodex*2"), 9);
}

TEST_F(Eval, IndicesAreExpressionsEvenWithASignedGroup) {
  auto& st = s.script;
  st.arr_count = 1;
  st.arr_name[1] = "ab";
  st.arr_dim[1] = ArrDim{5, 0, 0, 1};
  for (int k = 1; k <= 5; ++k) st.arr_value.row(1)[k] = 10.0 * k;
  set_var("i", 2);
  struct {
    const char* e;
    double v;
  } cases[] = {
      {"ab[i+1]", 30}, {"ab[2.5]", 20}, {"AB[1]", 10}, {"2*ab[i]", 40}, {"ab[i]^2", 400},
      // The "0" put before a leading minus inside the index keeps the whole index.
      {"ab[(-1)+3]", 20}, {"ab[(-1)+(-1)+5]", 30}, {"ab[2*(-1)+5]", 30}, {"(-ab[1])", -10},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(eval(c.e), c.v) << c.e;
    EXPECT_FALSE(st.err_flag) << c.e << ": " << last_message();
  }
}

TEST_F(Eval, IntegersRoundHalfToEvenAndRefuseOverflow) {
  EXPECT_EQ(Buf_to_Int(s, 0, "2.5"), 2);
  EXPECT_EQ(Buf_to_Int(s, 0, "3.5"), 4);
  EXPECT_EQ(Buf_to_Int(s, 0, "-2.5"), -2);
  EXPECT_FALSE(s.script.err_flag);
  EXPECT_EQ(Buf_to_Int(s, 0, "3000000000"), 0);
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(Roundoff(2.5), 3);
  EXPECT_EQ(Roundoff(-2.5), -3);
  EXPECT_EQ(Roundoff(1e300), INT_MAX);
  EXPECT_EQ(Roundoff(NAN), 0);
}

TEST_F(Eval, LongGroupsDoNotOverflowTheItemTable) {
  std::string e = "1";
  for (int k = 0; k < 40; ++k) e += "+1";
  EXPECT_DOUBLE_EQ(eval(e), 41);
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Eval, FunctionWrappingAddsOnePairPerCall) {
  EXPECT_EQ(Buf_To_Buf_Sin("2*sin(30)+cos(60)"), "2*(sin(30))+(cos(60))");
  EXPECT_EQ(Buf_To_Buf_Sin("sin(cos(0))"), "(sin(cos(0)))");
  EXPECT_EQ(Buf_To_Buf_Sin("sgn(1)"), "sgn(1)");
  EXPECT_EQ(Buf_To_Buf_Sin("sin(3"), "sin(3");
}

// The left operand of a product walks back to the last operator, over a
// function's bracket: a product that opens the argument and is followed by
// more of it closes the call there. Scripts write such arguments the other
// way round (xxj(k+100*m), not xxj(100*m+k)).
TEST_F(Eval, AProductOpeningAFunctionArgumentClosesTheCall) {
  struct {
    const char* e;
    double v;
  } cases[] = {
      {"abs(2*3-10)", -4}, {"abs(10-2*3)", 4}, {"abs(2*3)-10", -4}, {"inx(7/2+0.5)", 3.5}, {"inx(0.5+7/2)", 4},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(eval(c.e), c.v) << c.e;
    EXPECT_FALSE(s.script.err_flag) << c.e << ": " << last_message();
  }
}

TEST_F(Eval, WriteBackKeepsFifteenDigits) {
  // 1/3 written back into the text as 0.333333333333333, then times 3.
  EXPECT_DOUBLE_EQ(eval("(1/3)*3"), 0.999999999999999);
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

// An operator with nothing on one side is an empty name, as "2*-3" is.
TEST_F(Eval, AnEmptyOperandIsAnError) {
  s.app.eng_mode = true;
  for (const char* e : {"2**3", "2^^3", "2//3", "2*/3", "2*()", "(2*)*3", "1+2**3"}) {
    s.script.process_list.clear();
    eval(e);
    EXPECT_TRUE(s.script.err_flag) << e << " gave no error";
    EXPECT_EQ(last_message().rfind("Error Error   Parameter or Temporary ", 0), 0u) << e << ": " << last_message();
  }
}

// A value that is no finite number never comes out of an expression.
TEST_F(Eval, NonFiniteValuesAreRefused) {
  for (bool english : {true, false}) {
    s.app.eng_mode = english;
    for (const char* e : {"1e400", "1e5000000000", "-1e400", "1e308*10", "2^5000"}) {
      s.script.process_list.clear();
      const double v = eval(e);
      EXPECT_TRUE(std::isfinite(v)) << e;
      EXPECT_TRUE(s.script.err_flag) << e;
      const std::string want = english ? "ERROR Value is not finite" : "エラー 値が有限の数ではありません";
      bool found = false;
      for (const auto& m : s.script.process_list) found = found || m.rfind(want, 0) == 0;
      // Literals are caught as they are read; an overflowing expression
      // may be refused earlier, by its group.
      if (std::string(e).find_first_of("*^") == std::string::npos) { EXPECT_TRUE(found) << e << ": " << last_message(); }
    }
  }
  EXPECT_DOUBLE_EQ(eval("1e308"), 1e308);
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::script
