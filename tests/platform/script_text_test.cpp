/*
 * Feeds byte strings through decode_script_text and compares the encoding found and the CP932 text
 * with a table of cases. Texts that decode are encoded again and compared with the input where the
 * way back is unique. Those that do not decode are checked for the line, the character and the
 * message made from them.
 */
#include "platform/script_text.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace kv::platform {
namespace {

std::string u8(const std::string& cp932) { return cp932_to_utf8(cp932).text; }
const std::string kBom = "\xEF\xBB\xBF";

TEST(ScriptText, ReadsEachEncodingAsCp932) {
  const std::string jp = "描画,1\r\n! 表示と能\r\nend\r\n";  // CP932 bytes; 表 and 能 end in "\"
  struct Case {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    std::string cp932;
  } cases[] = {
      {"CP932 Japanese", jp, TextEncoding::Cp932, jp},
      {"ASCII", "node,1,0,0,0\r\nend\r\n", TextEncoding::Cp932, "node,1,0,0,0\r\nend\r\n"},
      {"UTF-8 Japanese", u8(jp), TextEncoding::Utf8, jp},
      {"UTF-8 with mark", kBom + u8(jp), TextEncoding::Utf8Bom, jp},
      {"mark and ASCII", kBom + "end\n", TextEncoding::Utf8Bom, "end\n"},
      {"wave dash", "! \xE3\x80\x9C\n", TextEncoding::Utf8, "! \x81\x60\n"},  // U+301C as 0x8160
      // Byte runs that only look like UTF-8 stay CP932.
      {"overlong form", "a\xC0\xAF\n", TextEncoding::Cp932, "a\xC0\xAF\n"},
      {"surrogate", "a\xED\xA0\x80\n", TextEncoding::Cp932, "a\xED\xA0\x80\n"},
      {"cut at the end", "a\xE3\x80", TextEncoding::Cp932, "a\xE3\x80"},
  };
  for (const Case& c : cases) {
    const ScriptText t = decode_script_text(c.bytes);
    ASSERT_TRUE(t.ok) << c.what;
    EXPECT_EQ(t.encoding, c.encoding) << c.what;
    EXPECT_EQ(t.cp932, c.cp932) << c.what;
    // Written back, a file comes out as it went in.
    if (c.encoding != TextEncoding::Utf8 || c.bytes == u8(c.cp932)) {
      // A UTF-8 case gets here only if u8 gives its bytes back. U+301C is read as 0x8160, but that
      // code may turn into another character on the way back, so such a case is not held to its
      // input.
      EXPECT_EQ(encode_script_text(t.cp932, t.encoding), c.bytes) << c.what;
    }
  }
}

TEST(ScriptText, ACharacterWithoutCp932FormNamesLineAndCharacter) {
  struct Case {
    std::string bytes;
    std::size_t line;
    // Zero means that the bytes themselves are at fault and there is no character to name, as in
    // the last case.
    char32_t character;
    const char* fault;
  } cases[] = {
      {u8("節点,1,0,0,0\n") + "! caf\xC3\xA9\n", 2, 0xE9, "line 2: character U+00E9 has no CP932 form"},
      {"a\r\nb\r\n" + u8("要素") + " \xF0\x9F\x98\x80\r\n", 3, 0x1F600, "line 3: character U+1F600 has no CP932 form"},
      // After the mark, CP932 bytes are a fault too.
      {kBom + "end\n" + "描画\n", 2, 0, "line 2: bytes that are not UTF-8 after the UTF-8 mark"},
  };
  for (const Case& c : cases) {
    const ScriptText t = decode_script_text(c.bytes);
    EXPECT_FALSE(t.ok) << c.fault;
    EXPECT_EQ(t.bad_line, c.line) << c.fault;
    EXPECT_EQ(t.bad_char, c.character) << c.fault;
    EXPECT_EQ(script_text_fault(t), c.fault);
  }
}

}  // namespace
}  // namespace kv::platform
