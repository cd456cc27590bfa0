// The output text and string statements through script runs.
#include <gtest/gtest.h>

#include "output/text_statements.h"
#include "script/output_plan.h"
#include "support/script_run.h"

namespace kv::output {
namespace {

// Every script here starts with head(), which names the parameter file, the solver and the deck.
// text(k) counts from 1, so text(1) is the first output statement's line.
struct TextRun : kv::test::ScriptRun {
  TextRun() : ScriptRun(false) {}
  static std::string head(const std::string& solver = "calculix") {
    return "パラメータファイル名,_param.txt\n計算ソフト," + solver + ",tank_1.inp\n";
  }
  std::string text(int k) const { return s.output.out_text[static_cast<std::size_t>(k)]; }
};

TEST_F(TextRun, ConversionItemsReplaceTokensAndTexts) {
  s.output.out_name[1] = "C:\\w\\tank_1.inp";
  ASSERT_EQ(run(head() + "出力,\"*INCLUDE,INPUT=aat_4.msh\",,henkan\n出力,\"aat_4\"\n"
                         "出力,\"Old old\",,henkanold->new\n出力,\"a->photo\",,henkana->photo\nend\n"),
            0)
      << out.str();
  EXPECT_EQ(text(1), "*INCLUDE,INPUT=tank_1.msh");
  EXPECT_EQ(text(2), "aat_4");  // no conversion item: as written
  EXPECT_EQ(text(3), "new new");
  EXPECT_EQ(text(4), "a->photo");  // the last separator wins: nothing to convert
  EXPECT_EQ(run(head() + "出力,\"plain\",,henkan\nend\n"), 1);
  EXPECT_TRUE(said("エラー、aat*　dnam* 等が、記載されていません。　又は　変換設定が不適切　plain"));
}

// The section is state carried from line to line: *Cload sets 2 and the data line "1,2" leaves it,
// while *STEP puts it back to 0.
TEST_F(TextRun, KeywordSectionFollowsTheTextLines) {
  ASSERT_EQ(run(head("abaqus") + "出力,\"*BOUNDARY\"\nend\n"), 0);
  EXPECT_EQ(s.output.keyword_section, 1);
  ASSERT_EQ(run(head("abaqus") + "出力,\"*Cload\"\n出力,\"1,2\"\nend\n"), 0);
  EXPECT_EQ(s.output.keyword_section, 2);
  ASSERT_EQ(run(head("abaqus") + "出力,\"*Cload\"\n出力,\"*STEP\"\nend\n"), 0);
  EXPECT_EQ(s.output.keyword_section, 0);
}

// Names match without regard to case. One underscore, a letter for the digit or another prefix
// stops the run.
TEST_F(TextRun, StringVariables) {
  ASSERT_EQ(run(head() + "文字列,CHA__7,\"abc\"\n出力,\"x\"+cha__7\nend\n"), 0) << out.str();
  EXPECT_EQ(text(1), "xabc");
  for (const char* bad : {"cha_7", "cha__x", "chb__1"}) {
    EXPECT_EQ(run(head() + "文字列," + std::string(bad) + ",\"abc\"\nend\n"), 1) << bad;
  }
  EXPECT_TRUE(said("エラー、文字列 cha__0 ～cha__5  設定願います。文字列,chb__1"));
}

// Three quote marks leave one unpaired, which ends the run with an error.
TEST_F(TextRun, MemoFormAndOddQuotes) {
  EXPECT_EQ(run(head() + "出力,\"a\"\"\nend\n"), 1);
  EXPECT_TRUE(said("エラー　不適切な出力記述です"));
}

// The flag picks the separator: "->" with true, "to" with false. An empty destination still counts
// as a separator found, so replacing by nothing differs from an item without one. The number given
// to has_name_token is the text's length.
TEST(ConversionItem, SeparatorsAndModes) {
  Conversion c = conversion_item("henkanold->new", true);
  EXPECT_TRUE(c.given && c.separator);
  EXPECT_EQ(c.source, "old");
  EXPECT_EQ(c.destination, "new");
  c = conversion_item("changeoldtonew", false);
  EXPECT_EQ(c.source, "old");
  EXPECT_EQ(c.destination, "new");
  c = conversion_item("henkanabc->", true);
  EXPECT_TRUE(c.separator);
  EXPECT_EQ(c.destination, "");
  EXPECT_FALSE(conversion_item("other", true).given);
  EXPECT_TRUE(has_name_token("x DNAMy", 7));
  EXPECT_FALSE(has_name_token("plain", 5));
}

}  // namespace
}  // namespace kv::output
