#include "platform/english_words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/codepage.h"
#include "support/english_exceptions.h"

namespace kv::platform {
namespace {

// Each row: a Japanese text that is CP932, an English text with no Japanese
// character, the same %n marks on both sides, and no Japanese text twice.
TEST(EnglishWords, EveryRowIsJapaneseToPlainEnglish) {
  std::set<std::string> seen;
  for (const EnglishWord& w : english_words()) {
    const auto ja = cp932_to_utf8(w.japanese);
    ASSERT_TRUE(ja.ok) << w.english;
    EXPECT_FALSE(test::has_japanese(w.english)) << w.english;
    EXPECT_NE(std::string(w.english), "") << ja.text;
    EXPECT_TRUE(seen.insert(w.japanese).second) << "twice: " << ja.text;
    for (char n = '1'; n <= '9'; ++n) {
      const std::string mark{'%', n};
      EXPECT_EQ(std::string(w.japanese).find(mark) == std::string::npos,
                std::string(w.english).find(mark) == std::string::npos)
          << ja.text << " / " << w.english;
    }
  }
}

TEST(EnglishWords, LookUpKeepsBlanksAndNumbers) {
  const struct {
    const char* in;
    bool english;
    const char* out;
  } cases[] = {
      {"荷重", true, "Load"},
      {" 互換レベル", true, " Compatibility Level"},
      {"　新規選択", true, " New selection"},  // an ideographic space becomes a blank
      {"登録3", true, "Set3"},
      {"総保存数 12", true, "Total Saved 12"},
      {"&_スクリプト27", true, "&_Script27"},
      {"荷重", false, "荷重"},
      {"未登録の言葉", true, "未登録の言葉"},
      {"12", true, "12"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(in_language(c.english, c.in), c.out) << cp932_to_utf8_lossy(c.in);
}

TEST(EnglishWords, MessagesFillTheirMarksInEitherLanguage) {
  EXPECT_EQ(worded(true, "フォルダ %1 が作成されました。　　初回のみ", {"/home/u/KESTOTEMP"}),
            "Folder /home/u/KESTOTEMP has been made (first start only).");
  EXPECT_EQ(worded(false, "フォルダ %1 が作成されました。　　初回のみ", {"/home/u/KESTOTEMP"}),
            "フォルダ /home/u/KESTOTEMP が作成されました。　　初回のみ");
  // A mark without an argument is dropped; a text without a row stays as it is.
  EXPECT_EQ(worded(true, "%1 を書き込めません。 %2", {"a"}), "Cannot write a. ");
}

TEST(EnglishWords, PathsShowTheDriveRootTheyLieUnder) {
  EXPECT_EQ(shown_path("C:\\KESTOTEMP", "/home/u"), "/home/u/KESTOTEMP");
  EXPECT_EQ(shown_path("C:\\KESTOTEMP\\Kestrovan\\", "/home/u"), "/home/u/KESTOTEMP/Kestrovan/");
  EXPECT_EQ(shown_path("/tmp/a.kva", "/home/u"), "/tmp/a.kva");
  EXPECT_EQ(shown_path("C:\\例題\\平板.kva", "/home/u"), "/home/u/例題/平板.kva");
}

// A text that names a path shows as one; any other text stays as it is.
TEST(EnglishWords, TextsNamingAPathShowThePath) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{"C:\\w\\a.kva", "/home/u/w/a.kva"},
               {"/work/help/例題\\分割領域.kva", "/work/help/例題/分割領域.kva"},
               {"\\KESTOTEMP\\", "/home/u/KESTOTEMP/"},
               {"Script   a\\b", "Script   a\\b"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(shown_if_path(c.text, "/home/u"), c.shown) << c.text;
}

}  // namespace
}  // namespace kv::platform
