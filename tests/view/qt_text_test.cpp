#include "view/qt_text.h"

#include <gtest/gtest.h>

namespace kv::view {
namespace {

TEST(QtText, Cp932LiteralsReachQtAsTheirCharacters) {
  EXPECT_EQ(to_qstring("表示"), QStringLiteral("表示"));
  EXPECT_EQ(to_qstring("～ｱ"), QString::fromUtf16(u"\uFF5E\uFF71"));
  EXPECT_EQ(from_qstring(QStringLiteral("表示")), "表示");
  EXPECT_EQ(to_qstring("a\x80").size(), 2);  // shown as a replacement, not dropped
}

TEST(QtText, LongMostlySevenBitTextsConvertAsAWhole) {
  // Every 7-bit byte, then a long text whose few Japanese lines sit between
  // plain ones, one of them with a trail byte that looks like a backslash.
  std::string ascii;
  for (int c = 1; c < 128; ++c) ascii += static_cast<char>(c);
  EXPECT_EQ(to_qstring(ascii), QString::fromUtf8(ascii.data(), static_cast<qsizetype>(ascii.size())));
  std::string text = "dataformat,3\r\nミーゼス\r\n";
  for (int k = 0; k < 400; ++k) text += "  1.00E+00,  2.50E-01\r\n";
  text += "表\\\r\n";  // 表 is 0x95 0x5C in CP932
  for (int k = 0; k < 400; ++k) text += "-3.00E+02\r\n";
  QString want = QStringLiteral("dataformat,3\r\nミーゼス\r\n");
  for (int k = 0; k < 400; ++k) want += QStringLiteral("  1.00E+00,  2.50E-01\r\n");
  want += QStringLiteral("表\\\r\n");
  for (int k = 0; k < 400; ++k) want += QStringLiteral("-3.00E+02\r\n");
  EXPECT_EQ(to_qstring(text), want);
  EXPECT_EQ(to_qstring(std::string(5000, 'x') + "\x80").size(), 5001);
}

}  // namespace
}  // namespace kv::view
