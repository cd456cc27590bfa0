/*
 * Checks the command picker's rules against fixed tables: which argument boxes and list row a word
 * brings up, which listed words have no rule, how short typed text turns into a word, which words
 * count as known, and how the boxes share their row. The expected values are exact, so a changed
 * rule, list or width formula needs its table changed with it. The tests share no state and can
 * run in any order.
 */
#include "editor/command_picker.h"

#include <gtest/gtest.h>

#include "editor/line_compose.h"

namespace kv::editor {
namespace {

// A longer word must meet its own rule before a shorter one it contains: パラメータ警告 gets boxes 1 and
// 2, while plain パラメータ gets 1 to 3. An empty box list still means that a rule matched, as for 全体系
// on row 31, unlike no value at all.
TEST(CommandPicker, BoxSetsFirstMatchWins) {
  struct {
    std::string_view word;
    std::optional<std::string_view> boxes;  // nothing: the row stays as it was
    // Compared only when a rule is expected; the 0 in the other rows is filler.
    int row;
  } cases[] = {
      {"nodesel", "1-9", 22},
      {"Node_sel", "1-9", 22},
      {"Elem_sel", std::nullopt, 0},
      {"パラメータ警告", "1,2", 21},
      {"パラメータ", "1-3", 21},
      {"パラメータ変更", "1-10,12", 21},
      {"パラメータファイル名", "1", 6},
      {"要素属性ELF", "1-3", 29},
      {"ELF", "1-3", 41},
      {"節点座標補間", "1-9,12", 23},
      {"Rカバー分割数", "1-4,6", 25},
      {"loopend", "1-3", 2},
      {"節点", "1-12", 4},
      {"全体系", "", 31},
      {"end", "", 57},
      {"コメント", "1", 59},
      {"", std::nullopt, 0},
      {"endif", std::nullopt, 0},
      {"ボタン名", std::nullopt, 0},
      {"*", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::optional<BoxRule> r = box_set(c.word);
    // Stops the whole test on a mismatch, so past the next line both optionals hold a value and
    // can be dereferenced.
    ASSERT_EQ(r.has_value(), c.boxes.has_value());
    if (!r) continue;
    EXPECT_EQ(r->row, c.row);
    EXPECT_EQ(r->boxes, box_list(*c.boxes));
  }
  EXPECT_FALSE(box_set("要素属性ELF")->elf_boxes());
  EXPECT_TRUE(box_set("ELF")->elf_boxes());
  EXPECT_TRUE(box_set("コメント")->wide_box1());
}

TEST(CommandPicker, EveryListedWordNoRuleTakesIsTheDocumentedOne) {
  std::vector<std::string_view> untaken;
  for (std::string_view w : english_word_list())
    if (!box_set(w)) untaken.push_back(w);
  // Order and repeats count here: each "*" and both "Format" entries stand where the list has
  // them.
  EXPECT_EQ(untaken, (std::vector<std::string_view>{"Draw_Parameter", "*", "*", "*", "*", "Elem_sel", "Elem_Check", "*",
                                                    "Input_file", "Tolerance", "Set_solver", "Parameterfile", "Format",
                                                    "Define_dimension", "Format", "*", "*", "Output_node",
                                                    "Output_node_card", "Output_elem", "Output_elem_card", "*", "Item",
                                                    "Error"}));
  untaken.clear();
  for (std::string_view w : japanese_word_list())
    if (w != " " && !box_set(w)) untaken.push_back(w);
  EXPECT_EQ(untaken, (std::vector<std::string_view>{"endif", "ボタン名"}));
}

TEST(CommandPicker, ListsAndRefine) {
  EXPECT_EQ(japanese_word_list().size(), 80u);  // the entries as listed
  EXPECT_EQ(Combo_refine(japanese_word_list()).size(), 75u);
  EXPECT_EQ(english_word_list().size(), 45u);
}

// Case and a longer ending make no difference in these samples: so and SO agree, as do end and
// endif. A single letter finds nothing.
TEST(CommandPicker, ShortcutsInJapaneseModeOnly) {
  struct {
    std::string_view typed;
    std::optional<std::string_view> word;
  } cases[] = {
      {"so", "計算ソフト"}, {"loop", "出力"},     {"loopend", "出力"}, {"goto", "最短補間"}, {"quit", "アイテム"},
      {"end", "円筒系"},    {"endif", "円筒系"},  {"If", "if"},        {"include", "include"}, {"SO", "計算ソフト"},
      {"s", std::nullopt},  {"xq", std::nullopt}, {"節点", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(shortcut_word(c.typed, false), c.word);
    EXPECT_EQ(shortcut_word(c.typed, true), std::nullopt);
  }
}

// Being known differs from having a box rule: box_set takes loopend, end and Node_sel, yet
// Input_Check refuses them.
TEST(CommandPicker, KnownWords) {
  for (std::string_view w : {"節点", "include", "Changed_parameter", "Node", "Elem", "Real", "Type", "Mat", "パラメータ警告",
                             "nodecopy", "ELEMSEL", "loop3", "要素属性ELF"})
    EXPECT_TRUE(Input_Check(w)) << w;
  for (std::string_view w : {"loopend", "endif", "end", "quit", "!", "Node_sel", "Draw", "", "Output"})
    EXPECT_FALSE(Input_Check(w)) << w;
}

TEST(CommandPicker, TwelveBoxesShareTheRowAndTheLastTakesTheRest) {
  const ArgRowInput in{100, 700, 40, 40, 200, 0};
  ArgRowLayout L = Text_Set_layout(box_list("1-12"), in);
  // 573 / 11 rounds down to 52, so box 12 starts at 672 and gets the 28 left before 700.
  const int w = (600 - 27) / 11;
  EXPECT_EQ(L.width[1], w);
  EXPECT_EQ(L.left[12], 100 + 11 * w);
  EXPECT_EQ(L.left[12] + L.width[12], 700);
  EXPECT_EQ(L.button1_left, 660);
  EXPECT_TRUE(L.cbutton_shown);
  EXPECT_EQ(L.cbutton_left, 550);

  // Box 12 directly after the hidden box 11, which keeps width 20; a mark after box 3.
  L = Text_Set_layout(box_list("1-10,12"), {100, 700, 40, 40, 600, 3});
  EXPECT_EQ(L.width[11], 20);
  EXPECT_EQ(L.gap[3], 12);
  EXPECT_EQ(L.left[12], L.left[11] + 20);
  // 568 / 11 rounds down to 51, after the 12 of the gap and the 20 of box 11 are taken off.
  EXPECT_EQ(L.width[1], (600 - 12 - 20) / 11);  // the hidden box 11 below the last keeps 20
  EXPECT_TRUE(L.marks[0].shown);
  EXPECT_EQ(L.marks[0].box, 3);
  EXPECT_EQ(L.marks[0].left, L.left[3] + L.width[3]);
  EXPECT_FALSE(L.marks[1].shown);
  EXPECT_FALSE(L.cbutton_shown);  // the replace button leaves no room
}

// The sign picks the colours, and a negative argument shows its size as the number: -11 gives 11.
TEST(CommandPicker, BadgeColours) {
  const BadgeLook guide = e_check_c(5), arg = e_check_c(-11);
  EXPECT_EQ(guide.text, (std::array{105, 0, 105}));
  EXPECT_EQ(guide.background, (std::array{195, 215, 195}));
  EXPECT_EQ(arg.number, 11);
  EXPECT_EQ(arg.background, (std::array{0, 0, 205}));
  EXPECT_EQ(arg.text, (std::array{255, 235, 195}));
}

}  // namespace
}  // namespace kv::editor
