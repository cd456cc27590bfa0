/*
 * Checks the table of Japanese forms and English words from three sides: through translated lines,
 * row by row through henkan, and through Combo_replace, which rewrites a list of entries in place.
 */
#include "script/translation_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/translate.h"
#include "session/session.h"

namespace kv::script {
namespace {

TEST(TranslationPairs, ItemZeroTranslated) {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};
  EXPECT_EQ(translate_english_buf(s, "節点のコピー,1,2"), "Node_Copy,1,2");
  EXPECT_EQ(translate_english_buf(s, "球座標（暫定）,0,0,0"), "Spherical,0,0,0");
  EXPECT_EQ(translate_english_buf(s, "パラメーター警告,a,1"), "Changed_Parameter,a,1");
}

TEST(TranslationPairs, EveryRowHasAFormAndACapitalisedWord) {
  for (int r = 1; r <= henkanh(); ++r) {
    const KeywordPair& p = henkan(r);
    EXPECT_FALSE(p.japanese[0].empty()) << r;
    // Row 29 is skipped only after the check above, so it too must have a Japanese form.
    if (r == 29) continue;  // no English word
    // Fatal, because the next check reads the first character of the word.
    ASSERT_FALSE(p.english.empty()) << r;
    EXPECT_FALSE(p.english[0] >= 'a' && p.english[0] <= 'z') << r;
  }
}

// Two spellings of one command give the same word, an entry the table does not resolve becomes
// "*", and the entries "x" and "" stay as they are. The list keeps its length and order.
TEST(TranslationPairs, PickerList) {
  std::vector<std::string> entries{"節点のコピー", "節点コピー", "許容座標", "許容", "エラー表示", "要素属性ELF",
                                   "不明な語",     "fcoordinate", "x",     "",     "タイプ値"};
  Combo_replace(entries);
  EXPECT_EQ(entries, (std::vector<std::string>{"Node_Copy", "Node_Copy", "*", "Tolerance", "ERROR", "", "*", "*",
                                               "x", "", "*"}));
}

}  // namespace
}  // namespace kv::script
