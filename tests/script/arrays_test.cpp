/*
 * Drives the script commands that declare, assign and sort arrays, and checks what they leave in
 * the session. A command line is tokenized into the session first, and the handler then reads its
 * items from there, so the handler receives only the session and a line number. Results show up in
 * three places: the array tables under s.script, the growing message list, and the error flag.
 * Elements lie at flat positions counted from 1, which the expected values rely on. An array has
 * to be declared before it is used, and error flags raised by one refusal are cleared before the
 * next case.
 */
#include "script/arrays.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

#include <string>

#include "common/graph_state.h"
#include "main_window/main_window_state.h"
#include "script/array_refs.h"
#include "script/evaluator.h"
#include "script/lookup.h"
#include "script/script_state.h"
#include "script/tokenizer.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Arrays : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // ASSERT in SetUp also skips the test body when the store can't be set up. The kv_run variable
  // is added after the reset, so the reset can't take it away again.
  void SetUp() override {
    ASSERT_TRUE(kv::test::small_store(s, 50, 150));
    reset_for_run(s);
    add_variable(s, 0, "kv_run", 0);
  }
  // Tokenizes the line and runs it through handler as line 1.
  void run(void (*handler)(Session&, int), const std::string& line) {
    // Has to come before the handler call, since the handler is given no text and works on the
    // items this leaves in the session.
    Define_buf2x(s, 1, line);
    handler(s, 1);
  }
  void define(const std::string& rest) { run(Set_Hairetu_define, "配列定義," + rest); }
  // The value may carry further items of its own: "w,10" becomes two items after the reference.
  void assign(const std::string& ref, const std::string& value) { run(Set_Hairetu, "配列設定," + ref + "," + value); }
  void sort(const std::string& rest) { run(Set_Hairetu_narabi, "配列並替," + rest); }
  // Gives the array number, which is the first index into arr_value and the array tables. Numbers
  // start at 1 in the order of declaration.
  int array(const std::string& name) { return jtarget_j(s, name, 4); }
  // Reads storage directly by flat position, so a check does not depend on the reference parser
  // being tested.
  double at(const std::string& name, int p) { return s.script.arr_value(array(name), p); }
  std::string last() const {
    const auto& l = s.script.process_list;
    // With no message written the result is empty, so a comparison fails normally instead of
    // indexing at -1.
    return l.empty() ? "" : l[l.size() - 1];
  }
  int messages() const { return s.script.process_list.size(); }
  // A fresh run, so that an expected error does not silence the next case.
  void clear_error() {
    // Only these three flags are reset. Declared arrays, variables and messages stay, which lets a
    // test go on with its earlier declarations; reset_for_run is used where the array table must
    // be empty again.
    s.script.err_flag = false;
    s.status.error_box_shown = false;
    s.app.stop_flag = false;
  }
};

// For sizes 3 and 4, b[3][4] lies at 3 + (4-1)*3 = 12. The refused b[4][1] would work out to 4 +
// 0*3 = 4, the place of b[1][2], so position 4 is checked to show that no neighbour was
// overwritten.
TEST_F(Arrays, AssignmentStoresAtTheFlatPositionAndRefusesIndicesAboveTheSize) {
  define("b,3,4");
  ASSERT_FALSE(s.script.err_flag) << last();
  assign("b[3][4]", "7");
  EXPECT_EQ(at("b", 12), 7.0);
  assign("b[4][1]", "9");
  EXPECT_EQ(last(), "エラー、配列数が、定義された値をオーバーしています。(4, 1, )");
  EXPECT_EQ(at("b", 4), 0.0);
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Arrays, DeclarationFormsGiveNamesSizesAndDimensions) {
  // A single name may be followed directly by its sizes, while several names are closed by an
  // empty item before the sizes. Sizes not given are stored as 0, dims counts those given, and
  // names are kept in lower case.
  struct {
    const char* line;
    const char* names[3];
    ArrDim dim;
  } cases[] = {
      {"a,10", {"a"}, {10, 0, 0, 1}},
      {"a,,10", {"a"}, {10, 0, 0, 1}},
      {"a,b,,3,4", {"a", "b"}, {3, 4, 0, 2}},
      {"A1,2,3,4", {"a1"}, {2, 3, 4, 3}},
      {"p,q,r,,5", {"p", "q", "r"}, {5, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    // Empties the table so that the arrays of each case are numbered from 1 again, which the
    // checks by n below need.
    reset_for_run(s);
    define(c.line);
    EXPECT_FALSE(s.script.err_flag) << c.line << ": " << last();
    int n = 0;
    for (const char* name : c.names) {
      // Entries left out of the initializer are null pointers, so the first null ends the list of
      // names.
      if (!name) break;
      ++n;
      ASSERT_EQ(s.script.arr_name[static_cast<std::size_t>(n)], name) << c.line;
      const ArrDim& d = s.script.arr_dim[static_cast<std::size_t>(n)];
      EXPECT_EQ(d.n1, c.dim.n1) << c.line;
      EXPECT_EQ(d.n2, c.dim.n2) << c.line;
      EXPECT_EQ(d.n3, c.dim.n3) << c.line;
      EXPECT_EQ(d.dims, c.dim.dims) << c.line;
    }
    EXPECT_EQ(s.script.arr_count, n) << c.line;
  }
}

TEST_F(Arrays, DeclarationClearsThePositionsAndReportsTheLastArray) {
  s.app.eng_mode = true;
  // Planted before anything is declared: the first array of the line below gets number 1 and so
  // takes over this row.
  s.script.arr_value(1, 0) = 4;
  s.script.arr_value(1, 3) = 5;
  define("a,b,,3,4");
  EXPECT_EQ(s.script.arr_value(1, 3), 0.0);
  EXPECT_EQ(s.script.arr_value(1, 0), 4.0);  // position 0 is left
  EXPECT_EQ(last(), "Define Dimension  a b  Dimension Number=2 [ 3 4 0 ]");
}

// The same names are tried twice, once with both flags on and once with both off. They are
// switched together, so the result does not tell which one decides.
TEST_F(Arrays, CheckedNamesAreRefusedOnlyWhileDefinitionsAreChecked) {
  for (const char* name : {"0", "result", "Result", "3x"}) {
    reset_for_run(s);
    s.script.macro_h = true;
    s.script.script_window_shown = true;
    define(std::string(name) + ",5");
    EXPECT_TRUE(s.script.err_flag) << name;
    // A refused name must not use up an array number.
    EXPECT_EQ(s.script.arr_count, 0) << name;
    reset_for_run(s);
    s.script.macro_h = false;
    s.script.script_window_shown = false;
    define(std::string(name) + ",5");
    EXPECT_FALSE(s.script.err_flag) << name << ": " << last();
    EXPECT_EQ(s.script.arr_count, 1) << name;
  }
}

TEST_F(Arrays, CheckedDeclarationsRefuseNamesInUse) {
  s.script.macro_h = true;
  // The message for a clash with a variable shows this path without directory and extension, as
  // "model".
  s.script.Vname[1] = "C:\\work\\model.kva";
  s.script.read_count = 1;
  define("a,5");
  define("A,5");
  EXPECT_EQ(last(), "エラー、配列２重定義です。既に1回目で、設定済。");
  clear_error();
  add_variable(s, 7, "v", 1);
  define("v,5");
  EXPECT_EQ(last(), "エラー v 　は、変数で定義済。(ファイル名=model) 7 行目でも定義されてます。");
  // Only "a" was accepted; the second spelling "A" counts as the same name, and "v" is already a
  // variable.
  EXPECT_EQ(s.script.arr_count, 1);
}

// The limit is tested against the whole line before anything is added: 49 + 2 = 51 is refused and
// leaves 49, not 50, while 48 + 2 = 50 just fits.
TEST_F(Arrays, TheTableTakesFiftyArraysAndRefusesAWholeLineBeyond) {
  for (int k = 1; k <= 49; ++k) define("x" + std::to_string(k) + ",2");
  define("y1,y2,,2");
  EXPECT_EQ(s.script.arr_count, 49);
  EXPECT_EQ(last(), "エラー、51個以上の配列定義は出来ません");
  clear_error();
  // The second half starts from an empty table, or the x names would be declared on top of the
  // first 49 arrays.
  reset_for_run(s);
  for (int k = 1; k <= 48; ++k) define("x" + std::to_string(k) + ",2");
  define("y1,y2,,2");
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(s.script.arr_count, 50);
}

// 100*100*2 = 20000 elements are too many, but the array keeps its entry; 151*100 = 15100 still
// fits. In the oversized array the position decides: big[100][100][1] is 100 + 99*100 = 10000 and
// is stored, while [2] as last index adds another 10000 and is refused.
TEST_F(Arrays, SizesAboveTheTableAreReportedButStayDeclared) {
  s.app.eng_mode = true;
  define("big,100,100,2");
  EXPECT_EQ(last(), "ERROR ERROR Dimension number is too big. 20000");
  EXPECT_EQ(s.script.arr_count, 1);
  clear_error();
  define("fits,151,100");
  EXPECT_FALSE(s.script.err_flag) << last();
  // Elements of the oversized array beyond the table are refused, not stored.
  assign("big[100][100][2]", "1");
  EXPECT_TRUE(s.script.err_flag);
  clear_error();
  assign("big[100][100][1]", "1");
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(at("big", 10000), 1.0);
  // Reading past the table is refused like writing: the result is 0 and the error flag is set.
  EXPECT_EQ(Hai_to_Float(s, 1, array("big"), "big[100][100][2]"), 0.0);
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Arrays, TableArraysOfTwoDimensionsShowTheGraphMenu) {
  define("table_x,10,50");
  EXPECT_TRUE(s.graph.menu_shown);
  EXPECT_EQ(s.graph.edit3, " Array table_x not defined. ");
  // With one dimension the text is left alone, which shows in edit3 still naming table_x.
  define("table_y,10");
  EXPECT_EQ(s.graph.edit3, " Array table_x not defined. ");
}

// The references fail for different reasons: wrong number of indices, a missing bracket, text
// after the bracket, an unknown or empty name, no index, more than three indices, and indices
// below 1. b[2][0] shows why the last matters: 2 + (0-1)*3 = -1 lies before the array.
TEST_F(Arrays, MalformedReferencesAreRefusedAndStoreNothing) {
  define("b,3,4");
  define("a,5");
  struct {
    const char* ref;
    const char* message;
  } cases[] = {
      {"b[2]", "エラー、b は、配列数に問題があります。宣言配列数をオーバーしてます。"},
      {"b[1][2", "エラー、配列定義に誤りがあります。"},
      {"a[1]x", "エラー、配列宣言が不適切です。 a[1]x"},
      {"c[1]", "エラー、c は、配列宣言されていません。"},
      {"[1]", "エラー、配列宣言が不適切です。 [1]"},
      {"B", "エラー、配列宣言が不適切です。 b"},
      {"b[1][2][3][4]", "エラー、配列宣言が不適切です。配列個数は３までです。 b[1][2][3][4]"},
      {"b[0][1]", "エラー、配列は、０以上の値でなければなりません。"},
      {"b[2][0]", "エラー、配列は、０以上の値でなければなりません。"},
      {"a[-1]", "エラー、配列は、０以上の値でなければなりません。"},
  };
  for (const auto& c : cases) {
    clear_error();
    // Counting the messages shows that a refusal is reported once and that no later step adds a
    // second text.
    int before = messages();
    assign(c.ref, "5");
    EXPECT_EQ(messages(), before + 1) << c.ref;
    EXPECT_EQ(last(), c.message) << c.ref;
  }
  // Positions 0 to 15 cover the 12 elements of b and the 5 of a, plus some places around them.
  for (int p = 0; p <= 15; ++p) {
    EXPECT_EQ(at("b", p), 0.0) << p;
    EXPECT_EQ(at("a", p), 0.0) << p;
  }
  // The table before the first array is never reached.
  EXPECT_EQ(s.script.arr_value(0, kArrPositions), 0.0);
  s.app.eng_mode = true;
  clear_error();
  assign("[2]", "5");
  EXPECT_EQ(last(), "Error: the array declaration is not acceptable. [2]");
}

// The name decides the type: num holds integers and val holds reals. So 2.5 becomes 3 in num but
// stays 2.5 in val, and -2.5 becomes -3. NUM reaches the same array as num.
TEST_F(Arrays, IntegerArraysRoundHalfAwayFromZero) {
  define("num,3");
  define("val,3");
  struct {
    const char* ref;
    const char* value;
    double stored;
  } cases[] = {{"num[2]", "2.5", 3}, {"num[3]", "-2.5", -3}, {"val[2]", "2.5", 2.5}, {"NUM[1]", "0.4", 0}};
  for (const auto& c : cases) {
    assign(c.ref, c.value);
    std::string ref = c.ref;
    std::string name = ref.substr(0, ref.find('['));
    // Takes the index from the character before the closing bracket, which works for one-digit
    // indices only: in "num[2]" that is the '2'.
    EXPECT_EQ(at(name, ref[ref.size() - 2] - '0'), c.stored) << c.ref;
  }
  EXPECT_FALSE(s.script.err_flag) << last();
}

// Only the Japanese text reports the value that was replaced. The second assignment overwrites
// 1.5, yet the English text gives just the new value.
TEST_F(Arrays, MessagesShowTypeReferenceAndOldValue) {
  define("a,3,5");
  assign("a[2][5]", "1.5");
  EXPECT_EQ(last(), "配列(実数)  a[ 2][5 ] を、1.5 に設定しました。以前の値=0");
  s.app.eng_mode = true;
  assign("a[2][5]", "2");
  EXPECT_EQ(last(), "Array (Real)  a[ 2][5 ] has been set to 2");
}

TEST_F(Arrays, UnfinishedValuesAreRefused) {
  define("a,3");
  // An operator with nothing after it and a parenthesis missing on either side. The message
  // repeats the value as written, and the element keeps its 0.
  for (const char* v : {"3+", "(2", "2)"}) {
    clear_error();
    assign("a[1]", v);
    EXPECT_EQ(last(), std::string("エラー　変数 ") + v + " に問題があります。") << v;
  }
  EXPECT_EQ(at("a", 1), 0.0);
}

// With the box up, the assignment does nothing at all: no store and no message. The count is taken
// after the declaration, which may write a message of its own.
TEST_F(Arrays, NothingChangesWhileTheErrorBoxIsShown) {
  define("a,3");
  s.status.error_box_shown = true;
  int before = messages();
  assign("a[1]", "4");
  EXPECT_EQ(at("a", 1), 0.0);
  EXPECT_EQ(messages(), before);
}

TEST_F(Arrays, ElementReferencesGoThroughTheVariableCommand) {
  define("b,3,4");
  // The items are set by hand here, so those left from the declaration are wiped first; otherwise
  // its later items would be read as part of this command.
  s.script.line_tok.fill("");
  s.script.line_tok[0] = "変数";
  s.script.line_tok[1] = "b[2][3]";
  s.script.line_tok[2] = "6";
  Set_hensuu(s, 1);
  // b[2][3] with a first size of 3 is 2 + (3-1)*3 = 8.
  EXPECT_EQ(at("b", 8), 6.0);
}

TEST_F(Arrays, TableElementsTieToParameterBoxCells) {
  define("table_x,10,50");
  s.script.para_line_count = 1;
  s.script.para_name[1][3] = "w";
  s.script.jyousuu_count = 1;
  s.script.jyousuu_name[1] = "W";
  s.script.jyousuu_value[1] = 4;
  assign("table_x[2][5]", "w,10");
  EXPECT_EQ(at("table_x", 2 + 4 * 10), 4.0);
  EXPECT_EQ(s.script.table_x_link[2][5].cell, 3);
  EXPECT_EQ(s.script.table_x_link[2][5].line, 1);
  // Entry 200 holds the number of ties made, and the ties themselves fill the entries from 1. That
  // leaves 199 usable entries.
  EXPECT_EQ(s.script.tpara_link[200].first, 1.0);
  EXPECT_EQ(s.script.tpara_name[1], "w");
  EXPECT_EQ(s.script.tpara_link[1].value, 4.0);
  EXPECT_NE(last().find("  *X Pick(3-1) Num=2 kx=1 kk=5 atai=4 PARA=w"), std::string::npos) << last();
  // Without "10" (and no Q-Larin solver) nothing is tied.
  assign("table_x[3][5]", "w");
  EXPECT_EQ(s.script.tpara_link[200].first, 1.0);
  // Past the 199th tie the element is refused.
  s.script.tpara_link[200].first = 199;
  assign("table_x[4][5]", "w,10");
  EXPECT_EQ(last(), "エラー　利用回数が許容範囲 200回 を超えました");
  // The refusal also keeps the value itself from being stored.
  EXPECT_EQ(at("table_x", 4 + 4 * 10), 0.0);
}

// Items after the name are direction, first and last position, and tolerance. Sorted, the keys are
// 1, 1.0004, 3, 4, 5; 1.0004 is within 0.001 of 1 and is dropped. The four left fill positions 1
// to 4, and their count, 4, goes into position 5.
TEST_F(Arrays, SortThinsCloseKeysAndStoresTheCount) {
  define("c,5");
  const double v[] = {5, 1, 4, 1.0004, 3};
  for (int k = 0; k < 5; ++k) s.script.arr_value(array("c"), k + 1) = v[k];
  sort("c,1,1,5,0.001");
  ASSERT_FALSE(s.script.err_flag) << last();
  const double expect[] = {1, 3, 4, 5, 4};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(at("c", k + 1), expect[k]) << k;
  EXPECT_NE(last().find("  Total Original Num. 5 has changed to 4 Tolerance=0.001"), std::string::npos) << last();
  // rfind with start 0 returns 0 only if the text begins with this piece.
  EXPECT_EQ(last().rfind("並替　1～5　", 0), 0u) << last();
}

TEST_F(Arrays, SortDirectionsAndRefusals) {
  define("c,4");
  define("d,2,2");
  const int c = array("c");
  for (int k = 1; k <= 4; ++k) s.script.arr_value(c, k) = k;
  sort("c,-1,1,4");
  EXPECT_FALSE(s.script.err_flag) << last();
  // Direction -1 sorts downwards, so 1, 2, 3, 4 becomes 4, 3, 2, 1.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(at("c", k), 5 - k);
  // Refused are a direction other than 1 or -1, a range that starts at 0, runs backwards or passes
  // the size, an undeclared or two-dimensional array, and a sixth item outside the table.
  struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"c,2,1,4", "エラー　設定ミスです　2番目は　1 または　-1　と設定して下さい"},
      {"c,1,0,4", "エラー　設定にミスがあります　入力項目3番目　4番目が間違っています"},
      {"c,1,3,2", "エラー　設定にミスがあります　入力項目3番目　4番目が間違っています"},
      {"c,1,1,5", "エラー　入力4番目が上限を超えています　配列cの　配列数は4です"},
      {"x,1,1,2", "エラー　設定にミスがあります　配列xは、未定義です。"},
      {"d,1,1,2", "エラー　一次元配列のみ並替機能利用可能です。 配列 d は、2 次元です"},
      {"c,1,1,4,0.5,15101", "エラー、配列数が、定義された値をオーバーしています。(15101, )"},
      {"c,1,1,4,0.5,0", "エラー、配列は、０以上の値でなければなりません。"},
  };
  for (const auto& k : cases) {
    clear_error();
    sort(k.args);
    EXPECT_EQ(last(), k.message) << k.args;
  }
  // The values are still in descending order. Apart from the first case the refused lines ask for
  // ascending order, so a sort of c carried out by mistake would show here.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(at("c", k), 5 - k) << "refused sorts change nothing";
}

TEST_F(Arrays, ReferencesInExpressionsReadTheElement) {
  define("ab,3,4");
  const int k = array("ab");
  // Position 12 is ab[3][4] and position 2 is ab[2][1], the two elements read below.
  s.script.arr_value(k, 12) = 7;
  s.script.arr_value(k, 2) = 2;
  EXPECT_EQ(Hai_to_Float(s, 1, k, "ab[3][4]"), 7.0);
  EXPECT_EQ(Buf_To_Float(s, 1, "ab[3][4]*2"), 14.0);
  // Indices round half to even: 2.5 is element 2, 0.5 is 0 and refused.
  EXPECT_EQ(Hai_to_Float(s, 1, k, "ab[2.5][1]"), 2.0);
  EXPECT_FALSE(s.script.err_flag) << last();
  EXPECT_EQ(Hai_to_Float(s, 1, k, "ab[0.5][1]"), 0.0);
  EXPECT_TRUE(s.script.err_flag);
}

// ab[3.5][1] fails as ab[4][1] does, because 3.5 rounds to the even 4 and the first size is 3. A
// refused reference yields 0.
TEST_F(Arrays, ReferenceErrorsInBothLanguages) {
  define("ab,3,4");
  const int k = array("ab");
  struct {
    const char* ref;
    const char* en;
    const char* ja;
  } cases[] = {
      {"ab", "ERROR、Wrong array definition", "エラー、配列に問題があります。ディメンジョンが、０です。"},
      {"ab[1][1][1][1]", "ERROR、Wrong array definition  Number of array exceed limitation.",
       "エラー、配列に問題があります。ディメンジョンが、４以上です。"},
      {"ab[2]", "ERROR、Wrong array definition", "エラー、配列に問題があります。定義された配列数と不一致です。"},
      {"ab[0][1]", "ERROR、Wrong array definition0ab[0][1]", "エラー、配列に問題があります。0ab[0][1]"},
      {"ab[4][1]", "ERROR、Wrong array definition Number of array exceed limitation.",
       "エラー、配列に問題があります。定義した容量を越えています。k,jdim=1,2 ab[4][1]"},
      {"ab[3.5][1]", "ERROR、Wrong array definition Number of array exceed limitation.",
       "エラー、配列に問題があります。定義した容量を越えています。k,jdim=1,2 ab[3.5][1]"},
  };
  // Japanese comes last, so the check after the loop also expects a Japanese text.
  for (bool en : {true, false}) {
    s.app.eng_mode = en;
    for (const auto& c : cases) {
      clear_error();
      EXPECT_EQ(Hai_to_Float(s, 1, k, c.ref), 0.0) << c.ref;
      EXPECT_EQ(last(), en ? c.en : c.ja) << c.ref;
    }
  }
  clear_error();
  // With no name before the bracket the value inside is still returned, here 5, but the error
  // message is written as well.
  EXPECT_EQ(Hai_to_Float(s, 1, k, "[5]"), 5.0);
  EXPECT_EQ(last(), "エラー　配列ではありません　値=5 [5]");
}

// Hai_to_Floatj returns the flat position, not the element. With i = 2, a[i+1] gives 3 and
// ab[i+1][4] gives 3 + 3*3 = 12. A refusal returns 0, which can't be mistaken for an element
// because positions start at 1.
TEST_F(Arrays, PositionReferencesEvaluateFullExpressions) {
  define("a,5");
  define("ab,3,4");
  add_variable(s, 1, "i", 2);
  EXPECT_EQ(Hai_to_Floatj(s, 1, array("a"), "a[i+1]"), 3);
  EXPECT_EQ(Hai_to_Floatj(s, 1, array("ab"), "ab[i+1][4]"), 12);
  EXPECT_FALSE(s.script.err_flag) << last();
  // Here i-2 is 0, below the first element, and i*3 is 6, one above the declared 5.
  struct {
    const char* ref;
    const char* ja;
  } cases[] = {
      {"a", "エラー、配列に問題があります。a"},
      {"a[1][1]", "エラー、配列に問題があります。定義された配列数と不一致です。"},
      {"a[i-2]", "エラー、配列に問題があります。配列数＝0"},
      {"a[i*3]", "エラー、配列数が不足です。宣言数＝5 使用配列数＝6"},
  };
  for (const auto& c : cases) {
    clear_error();
    EXPECT_EQ(Hai_to_Floatj(s, 1, array("a"), c.ref), 0) << c.ref;
    EXPECT_EQ(last(), c.ja) << c.ref;
  }
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

TEST_F(Arrays, FlatPositionsAreColumnMajorFromOne) {
  define("p,3,4");
  define("q,2,3,4");
  ASSERT_FALSE(s.script.err_flag) << last();
  // The first index runs fastest. For p it is 2 + 2*3 = 8; for q, with sizes 2, 3, 4, it is 2 +
  // 2*2 + 3*6 = 24, the last element, and a step in the third index moves by 2*3 = 6, hence 7 for
  // (1, 1, 2).
  EXPECT_EQ(set_hairetu_j(s.script, array("p"), 2, 2, 3, 0), 8);
  EXPECT_EQ(set_hairetu_j(s.script, array("q"), 3, 2, 3, 4), 24);
  EXPECT_EQ(set_hairetu_j(s.script, array("q"), 3, 1, 1, 2), 7);
  EXPECT_EQ(set_hairetu_j(s.script, array("q"), 3, 1, 1, 1), 1);
  // Index 0 of a later dimension is refused before it can address below the row.
  assign("q[1][1][0]", "5");
  EXPECT_EQ(last(), "エラー、配列は、０以上の値でなければなりません。");
}

// The three increments are items 6, 7 and 8 of the line. hairetu_check_k judges one item alone:
// the array number, 0 if it is no array reference, or -1 if the array can't be used.
// hairetu_check_A looks at the three together and returns which one is the array, or 0. The other
// two must belong to the same pair, m/mm or k/kk, so "m,dx[],k" is refused, and a name without
// brackets does not count as an array.
TEST_F(Arrays, ArrayIncrementsOfANodeCopyLine) {
  define("dx,5");
  define("dd,2,2");
  ASSERT_FALSE(s.script.err_flag) << last();
  struct {
    const char* line;
    int k6;      // hairetu_check_k on item 6
    int axis;    // hairetu_check_A
    const char* message;  // last message written, "" for none
  } cases[] = {
      {"dx[],m,m", 1, 1, ""},
      {"-DX[],mm,mm", 1, 1, ""},
      {"+dx[],k,k", 1, 1, ""},
      {"m,m,dx[]", 0, 3, ""},
      {"kk,dx[],kk", 0, 2, ""},
      {"dx,m,m", 0, 0, ""},
      {"m,m,m", 0, 0, ""},
      {"m,dx[],k", 0, 0,
       "エラー　配列設定に誤りがあります x増分 y増分 z増分　ひとつだけ配列設定して　残りは m mm または k kk として下さい"},
      {"dx[],dx[],m", 1, 0,
       "エラー　配列設定に誤りがあります x増分 y増分 z増分　ひとつだけ配列設定して　残りは m mm または k kk として下さい"},
      {"dd[],m,m", -1, 0, "エラー　配列設定 dd[] に誤りがあります-1 dimension=2"},
      {"zz[],m,m", -1, 0, "エラー　配列設定 zz[] に誤りがあります-1 dimension=-1"},
  };
  for (const auto& c : cases) {
    for (bool english : {false, true}) {
      s.app.eng_mode = english;
      clear_error();
      // The command word is item 0 and five numbers follow, which puts the first increment at item
      // 6.
      Define_buf2x(s, 1, std::string("ノードコピー,2,100,1,2,1,") + c.line);
      // Taken before both checks, so a message from either one counts.
      const int before = messages();
      EXPECT_EQ(hairetu_check_k(s, 1, 6), c.k6) << c.line;
      EXPECT_EQ(hairetu_check_A(s, 1), c.axis) << c.line;
      const bool wrote = messages() > before;
      EXPECT_EQ(wrote, *c.message != '\0') << c.line;
      // Cases without a message end here, since last() would return a text from an earlier case.
      if (!wrote) continue;
      // The one-direction refusal has its own English text; the others take theirs from the English words.
      const std::string expected = !english                                        ? std::string(c.message)
                                   : std::string(c.message).find("x増分") != std::string::npos ? "ERROR ERROR array should be set at 1-direction"
                                   : std::string(c.message).find("dd[]") != std::string::npos
                                       ? "Error: array setting dd[] is wrong -1 dimension=2"
                                       : "Error: array setting zz[] is wrong -1 dimension=-1";
      EXPECT_EQ(last(), expected) << c.line << " english " << english;
      EXPECT_TRUE(s.script.err_flag) << c.line;
    }
  }
}

}  // namespace
}  // namespace kv::script
