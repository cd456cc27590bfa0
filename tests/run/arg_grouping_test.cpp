/*
 * Checks the integer code that define_dd returns for a command word, in Japanese and English
 * spellings. Each pair of the table is independent of the others, and a failure prints its word.
 */
#include "run/arg_grouping.h"

#include <gtest/gtest.h>

namespace kv::script {
namespace {

// Letter case does not matter, and a longer word can have a code of its own: 節点 gives 48 but 節点削除
// gives 1. Anything unmatched, the empty word included, gives 369.
TEST(ArgGrouping, CodesByWord) {
  struct {
    const char* word;
    int code;
  } cases[] = {
      {"節点選択", 258},       {"NodeSel", 258},       {"ElemSel", 258},   {"global", 36},
      {"Grobal_x", 36},        {"円筒座標", 36},       {"桁設定", 4},       {"要素", 48},
      {"Element", 48},         {"節点", 48},           {"NODE", 48},        {"変数", 258},
      {"Temp", 258},           {"パラメータ警告", 258}, {"節点削除", 1},     {"要素削除", 1},
      {"NodeDelete", 1},      {"elemDel", 1},        {"Parameter_2", 258}, {"要素出力カード", 2},
      {"節点出力", 2},         {"Output_NodeCard", 2}, {"OUTPUT", 2},       {"If", 135},
      {"Rカバー", 479},        {"Ｒカバー", 479},      {"Rカバー分割数", 2}, {"Ｒカバー分割数", 2},
      {"節点のコピー", 258},   {"節点コピー", 258},    {"NodeCopy", 258},  {"節点補間", 368},
      {"nodefill", 368},      {"要素コピー", 246},    {"ElemCopy", 246},  {"節点マージ", 2},
      {"NodeMerge", 2},       {"描画", 369},          {"unknown", 369},    {"", 369},
      {"節", 369},             {"ifx", 369},
      {"Node_Copy", 369},  // its first 6 bytes read "node_c"
  };
  for (const auto& c : cases) EXPECT_EQ(define_dd(c.word), c.code) << c.word;
}

}  // namespace
}  // namespace kv::script
