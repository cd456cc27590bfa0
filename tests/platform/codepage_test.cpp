#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kv::platform {
namespace {

TEST(CodePage, LiteralsAreCp932Bytes) {
  const std::string hyouji = "表示";
  ASSERT_EQ(hyouji.size(), 4u);
  EXPECT_EQ(hyouji, std::string("\x95\x5C\x8E\xA6"));
  Conversion u = cp932_to_utf8(hyouji);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.text, std::string("\xE8\xA1\xA8\xE7\xA4\xBA"));
  Conversion back = utf8_to_cp932(u.text);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.text, hyouji);
}

struct RoundTrip {
  const char* cp932;
  const char* utf8;
};

TEST(CodePage, RoundTripsCharactersWithAwkwardBytes) {
  const RoundTrip cases[] = {
      {"\x95\x5C", "\xE8\xA1\xA8"},           // 表: second byte is "\"
      {"\x94\x5C", "\xE8\x83\xBD"},           // 能
      {"\x83\x5C", "\xE3\x82\xBD"},           // ソ
      {"\x81\x60", "\xEF\xBD\x9E"},           // ～ is U+FF5E, not the wave dash
      {"\xB1\xDD\xDF", "\xEF\xBD\xB1\xEF\xBE\x9D\xEF\xBE\x9F"},  // half-width ｱﾝﾟ
      {"a\\b~", "a\\b~"},                     // ASCII keeps "\" and "~"
      {"", ""},
  };
  for (const auto& c : cases) {
    Conversion u = cp932_to_utf8(c.cp932);
    ASSERT_TRUE(u.ok) << c.utf8;
    EXPECT_EQ(u.text, c.utf8);
    Conversion b = utf8_to_cp932(c.utf8);
    ASSERT_TRUE(b.ok) << c.utf8;
    EXPECT_EQ(b.text, c.cp932);
  }
}

TEST(CodePage, UndecodableBytesAreReportedWithTheirOffset) {
  struct Bad {
    std::string in;
    std::size_t offset;
  } cases[] = {
      {"ab\x80" "cd", 2},  // not a character in CP932
      {"x\xA0", 1},        // unassigned single byte
      {"ok\x81", 2},       // lead byte cut off at the end
  };
  for (const auto& c : cases) {
    Conversion r = cp932_to_utf8(c.in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.bad_offset, c.offset);
  }
  std::size_t bad = 0;
  EXPECT_EQ(cp932_to_utf8_lossy("ab\x80" "cd", &bad), "ab\xEF\xBF\xBD" "cd");
  EXPECT_EQ(bad, 1u);
}

TEST(CodePage, UnmappableUnicodeIsReported) {
  Conversion r = utf8_to_cp932("x\xE2\x82\xAC");  // the euro sign has no CP932 form
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.bad_offset, 1u);
  std::size_t bad = 0;
  std::string lossy = utf8_to_cp932_lossy("x\xE2\x82\xAC" "y", &bad);
  EXPECT_EQ(lossy.front(), 'x');
  EXPECT_EQ(lossy.back(), 'y');
  EXPECT_NE(lossy.find('?'), std::string::npos);
  EXPECT_GE(bad, 1u);
}

TEST(CodePage, OneReplacementPerUnmappableCharacter) {
  struct {
    std::string in, out;
    std::size_t bad;
  } cases[] = {
      {"x\xE2\x82\xAC" "y", "x?y", 1},           // euro sign
      {"\xC3\xA9", "?", 1},                      // e acute
      {"a\xF0\x9F\x98\x80\xC3\xA9" "b", "a??b", 2},  // an emoji, then e acute
  };
  for (const auto& c : cases) {
    std::size_t bad = 0;
    EXPECT_EQ(utf8_to_cp932_lossy(c.in, &bad), c.out);
    EXPECT_EQ(bad, c.bad);
  }
}

TEST(CodePage, TerminalLinesShowControlBytes) {
  struct {
    std::string in, out;
  } cases[] = {
      {"plain\ttab", "plain\ttab"},
      {"\x1b[31mred", "^[[31mred"},
      {std::string("a\0b", 3), "a^@b"},
      {"cr\rlf\n", "cr^Mlf^J"},
      {"del\x7f", "del^?"},
      {"\x95\\\x1b", "\xE8\xA1\xA8^["},  // 表 (second byte 0x5C) then ESC
      {"\x80", "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp932_to_terminal(c.in), c.out) << c.in;
}

// A conversion stopped inside a character leaves nothing behind for the next
// one, on its own thread or on others converting at the same time.
TEST(CodePage, EachConversionStartsAfresh) {
  auto round = [] {
    int wrong = 0;
    wrong += cp932_to_utf8("ok\x81").ok;             // a lead byte cut off
    wrong += utf8_to_cp932("ok\xE8\xA1").ok;         // a sequence cut off
    wrong += cp932_to_utf8_lossy("\x95") != "\xEF\xBF\xBD";
    wrong += cp932_to_utf8("\x95\x5C" "a").text != "\xE8\xA1\xA8" "a";
    wrong += utf8_to_cp932("\xE8\xA1\xA8" "a").text != "\x95\x5C" "a";
    return wrong;
  };
  for (int k = 0; k < 3; ++k) EXPECT_EQ(round(), 0);
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int k = 0; k < 200; ++k) wrong += round();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kv::platform
