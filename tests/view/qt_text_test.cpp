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

}  // namespace
}  // namespace kv::view
