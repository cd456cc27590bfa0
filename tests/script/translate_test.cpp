/*
 * Feeds Japanese script text to the translator and compares the English result literally. Single
 * lines go through translate_english_buf by way of the fixture's tr(), whole scripts through
 * translate_english, which rewrites the vector in place and also sets the indentation. The keyword
 * table behind both is probed at its edges.
 */
#include "script/translate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/script_state.h"
#include "script/translation_pairs.h"
#include "session/session.h"

namespace kv::script {
namespace {

class TranslateTest : public ::testing::Test {
 protected:
  std::string tr(std::string_view line) { return translate_english_buf(s, line); }

  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
};

// Rows count from 1 to 58. Row 29 exists but has no English word, and the numbers just outside, 0
// and 59, must give an empty word as well.
TEST_F(TranslateTest, KeywordTable) {
  EXPECT_EQ(henkanh(), 58);
  EXPECT_EQ(henkan(20).english, "Spherical");
  EXPECT_EQ(henkan(29).english, "");
  EXPECT_EQ(henkan(0).english, "");
  EXPECT_EQ(henkan(59).english, "");
}

// Blanks after commas disappear, and a three-item variable line turns into an assignment: "変数, a,
// 5" becomes "a=5". Text without a matching keyword passes through unchanged.
TEST_F(TranslateTest, Lines) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"変数, a, 5", "a=5"},
      {"変数,a,5,int", "Temp,a,5,int"},           // a fourth item: word by word
      {"節点, 1, 0, 0, 0", "Node,1,0,0,0"},
      {"節点のコピー,1,2", "Node_Copy,1,2"},
      {"球座標（暫定）,0,0", "Spherical,0,0"},
      {"エラー表示,abc", "ERROR,abc"},             // the first row with the form decides
      {"要素属性ELF,1", ",1"},
      {"xyz,節点,3", "xyz,節点,3"},                // only item 0 outside if lines
      {"if,a,>,1,then,節点,1", "if,a,>,1,then,Node,1"},
      {"if,a,>,1,else,要素,1", "if,a,>,1,else,Elem,1"},
      {"if,a,>,1,then,節点,1,else,要素,2", "if,a,>,1,then,Node,1,else,要素,2"},  // items 0..5 only
      {"include,２,sub.kva", "include,2,sub.kva"},
      {"script_path,一", "script_path,1"},
      {"パラメータ_1,w,3", "Parameter,w,3"},
      {"パラメータ_3,w,3", "Parameter_3,w,3"},
      {"文字列,cha__1,\"a+b\"", "Set_Char,cha__1,\"a+b\""},
      {"ab", "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(tr(c.in), c.out) << c.in;
}

// Three blanks go in front per open block, replacing the indentation the line came with. "loop"
// and "if ... begin" open a block, and the closing line already stands at the outer level: "b=k"
// gets six blanks inside two loops, "loopend2" three. An if with its command on the same line
// opens nothing, and the "!" line is neither translated nor indented.
TEST_F(TranslateTest, ScriptIndentsLoopAndIfBlocks) {
  std::vector<std::string> lines{
      "loop,k,1,3",
      "  節点,k,0,0,0",
      "! 変数,keep,1",
      "loop2,j,1,2",
      "変数,b,k",
      "loopend2",
      "loopend",
      "if,a,>,1,then,begin",
      "変数,c,1",
      "endif",
      "if,a,>,1,then,変数,c,2",
      "変数,d,1",
      "",
      "",
  };
  translate_english(s, lines);
  // The number of lines must stay the same, including the two empty ones at the end.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "loop,k,1,3",
                       "   Node,k,0,0,0",
                       "! 変数,keep,1",
                       "   loop2,j,1,2",
                       "      b=k",
                       "   loopend2",
                       "loopend",
                       "if,a,>,1,then,begin",
                       "   c=1",
                       "endif",
                       "if,a,>,1,then,Temp,c,2",
                       "d=1",
                       "",
                       "",
                   }));
}

}  // namespace
}  // namespace kv::script
