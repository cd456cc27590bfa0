/*
 * Checks how the names the script language provides itself are recognised and evaluated. A name is
 * first sorted into a family; define_atai then works out its value from the items of the line and
 * reports through zahyoux whether it recognised the name. The variable command depends on that
 * flag: when it is off, the text is evaluated as an ordinary expression instead. State is shared
 * through the session, so the tests reset it first and look at the flag, the text buffer and the
 * message list afterwards.
 */
#include "script/builtin_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/heat_state.h"
#include "script/evaluator.h"
#include "script/parameters.h"
#include "script/script_state.h"
#include "script/variables.h"
#include "session/session.h"

namespace kv::script {
namespace {

struct Builtins : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  Builtins() {
    reset_for_run(s);
    add_variable(s, 0, "kv_run", 0);
  }
  // Fills the items directly, without the tokenizer. Clearing first makes items that are not given
  // read as empty, so leftovers from a previous line can't pass as arguments.
  void items(std::vector<std::string> t) {
    s.script.line_tok.fill("");
    for (std::size_t k = 0; k < t.size(); ++k) s.script.line_tok[k] = t[k];
  }
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
};

TEST_F(Builtins, NamesAreSortedIntoTheirFamilies) {
  using F = BuiltinFamily;
  // Case is ignored, and a minus sign may stand in front, as in "-abstan". Similar spellings are
  // not enough: xmin_s belongs to a family but wmax_s does not, and realmax_s1 fails through one
  // extra character.
  struct {
    const char* name;
    const char* item3;
    F family;
  } cases[] = {
      {"NodeX", "", F::NodeElemCoord},
      {"nodes", "", F::NodeElemCoord},
      {"elemz", "", F::NodeElemCoord},
      {"ｎｏｄｅｘ", "", F::None},  // full-width letters are no name of ours
      {"rx", "", F::CircleCentre},
      {"file_exists", "", F::Exists},
      {"fileexist", "", F::Exists},
      {"distance", "", F::Distance},
      {"dist_a", "", F::Distance},
      {"KYORIX", "", F::Distance},
      {"coordinatex", "", F::CoordDifference},
      {"zahyoy", "", F::CoordDifference},
      {"quadp", "", F::Quadratic},
      {"digi_n", "", F::Digits},
      {"ndis", "", F::DistanceSelection},
      {"volume_e", "", F::VolumeArea},
      {"nearby", "", F::Nearest},
      {"snearz", "", F::Nearest},
      {"ymai_s", "", F::Extent},
      {"xmin_s", "", F::SelectionMin},
      {"realmin_s", "", F::SelectionMin},
      {"matmax_s", "", F::SelectionMax},
      {"typemax_s", "", F::SelectionMax},
      {"wmax_s", "", F::None},
      {"wmai_s", "", F::None},
      {"realmax_s1", "", F::None},
      {"-abstan", "", F::Slope},
      {"kaku", "", F::Slope},
      {"kouten_rxp", "", F::TwoCircles},
      {"kouten_x", "", F::LineConstruction},
      {"sewsen_ry", "", F::LineConstruction},
      {"daen_r", "", F::LineConstruction},
      {"kouten_zz", "", F::UnknownConstruction},
      {"t", "change", F::ParameterChange},
      {"T", "CHANGE", F::ParameterChange},
      {"wmax_s", "change", F::ParameterChange},  // a non-member goes on at the change test
      {"u", "change", F::None},                  // no such parameter
      {"t", "", F::None},
      {"x", "", F::None},
  };
  // Names are stored from slot 1. Registering wmax_s as a parameter shows that it is still looked
  // up there when the third item says change; "u" is not registered and so has no family.
  s.script.jyousuu_count = 2;
  s.script.jyousuu_name[1] = "t";
  s.script.jyousuu_name[2] = "wmax_s";
  for (const auto& c : cases) EXPECT_EQ(builtin_family(s, c.name, c.item3), c.family) << c.name << " " << c.item3;
}

TEST_F(Builtins, ANearestElementWithNoElementStopsTheRun) {
  items({"変数", "a", "Near", "1", "2", "3", "e"});
  EXPECT_EQ(define_atai(s, 1), 0);
  // The name itself was recognised, so the flag is on even though no element could be found. The
  // failure shows in the error flag and the message.
  EXPECT_TRUE(s.script.zahyoux);
  EXPECT_EQ(last(), "エラー　選択要素がありません。");
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(Builtins, AnUnknownNameLeavesNoTrace) {
  // Old values are planted so that the test proves they are cleared, not merely that they were
  // never set.
  s.script.zahyoux = true;
  s.script.buf_atai = "old";
  items({"変数", "a", "wmax_s"});
  EXPECT_EQ(define_atai(s, 1), kMissing);
  EXPECT_FALSE(s.script.zahyoux);
  EXPECT_EQ(s.script.buf_atai, "");
  EXPECT_EQ(s.script.process_list.size(), 0);
}

TEST_F(Builtins, AVariableCalledRxStillWorks) {
  // The variable shares its name with a circle centre. Without arguments the variable's value
  // wins.
  add_variable(s, 1, "rx", 3);
  items({"変数", "a", "rx"});
  EXPECT_EQ(define_atai(s, 1), 3.0);
  EXPECT_TRUE(s.script.zahyoux);
  EXPECT_NE(s.script.buf_atai.find(" に設定  Value=3"), std::string::npos) << s.script.buf_atai;
  EXPECT_EQ(s.script.buf_atai.rfind(" 変数 a を ", 0), 0u) << s.script.buf_atai;
  s.app.eng_mode = true;
  define_atai(s, 1);
  EXPECT_EQ(s.script.buf_atai.rfind(" Temporary Value a set to ", 0), 0u) << s.script.buf_atai;

  // Arguments without a chooser word are refused; with one, the centre is found.
  items({"変数", "a", "rz", "5"});
  define_atai(s, 1);
  EXPECT_EQ(last(), "ERROR write xmin xmax zmin zmax to 8th input.");
  EXPECT_FALSE(s.script.zahyoux);
  // Item 8 chooses which of the possible centres is meant. Whatever the radius of 5 does to the
  // other coordinate, a centre equally far from (0,0) and (1,0) has 0.5 as its first coordinate.
  items({"変数", "a", "rx", "5", "0", "0", "1", "0", "xmax"});
  EXPECT_DOUBLE_EQ(define_atai(s, 1), 0.5);
  EXPECT_TRUE(s.script.zahyoux);
}

// A name that begins like a construction but is none gets a message of its own, unlike wmax_s
// above, which is passed over silently.
TEST_F(Builtins, UnknownConstructionNamesAreErrors) {
  items({"変数", "a", "kouten_zz"});
  define_atai(s, 1);
  EXPECT_EQ(last(), "ERROR　kouten_zz not correct");
  EXPECT_FALSE(s.script.zahyoux);
}

// rx is recognised and its value is used as it is. wmax_s is not, so it goes to the expression
// evaluator, which finds no variable of that name and raises the error.
TEST_F(Builtins, TheVariableCommandUsesTheRecognisedFlag) {
  add_variable(s, 1, "rx", 3);
  items({"変数", "a", "rx"});
  Set_hensuu(s, 1);
  EXPECT_NE(last().find(" Value=3"), std::string::npos) << last();
  items({"変数", "b", "wmax_s"});
  Set_hensuu(s, 1);  // evaluated as an expression: an unknown name
  EXPECT_TRUE(s.script.err_flag);
  const auto& l = s.script.process_list;
  // The text naming the variable is the last but one, as another message follows it.
  EXPECT_NE(l[l.size() - 2].find("変数 wmax_s　が未定義です。"), std::string::npos) << l[l.size() - 2];
}

}  // namespace
}  // namespace kv::script

namespace kv::script {
namespace {

// "e_ccx_chk" is the CalculiX version the two path settings give.
TEST(BuiltinCcxCheck, TakesTheLargerOfTheTwoPathSettings) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  reset_for_run(s);
  // Stands in for the real version check. The larger number is given for the setting other than 1,
  // so a result taken from setting 1 alone would fail.
  s.heat.boiler.calc_2_8_check = [](int jx) { return jx == 1 ? 2.17 : 2.21; };
  EXPECT_DOUBLE_EQ(Buf_To_Float(s, 0, "e_ccx_chk"), 2.21);
  EXPECT_FALSE(s.script.err_flag);
}

}  // namespace
}  // namespace kv::script
