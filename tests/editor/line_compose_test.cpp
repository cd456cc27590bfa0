/*
 * Follows a script line between its argument boxes and the memo, in both directions. An ArgRow is
 * composed into text, confirmed through the UI host and inserted into the session's memo; a memo
 * line can be split back into a row. The other tests cover the help text found for a word, which
 * also supplies the status line, the marker positions under its commas and the lines of the help
 * window. The headless host queues answers and records questions and notices, so a test can see
 * what the user would have been asked.
 */
#include "editor/line_compose.h"

#include <gtest/gtest.h>

#include "common/editor_state.h"
#include "editor/help_texts.h"
#include "session/session.h"

namespace kv::editor {
namespace {

struct Compose : ::testing::Test {
  // Declared before the session, which is built from it: members are constructed in declaration
  // order and destroyed in reverse.
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // Builds a row as if typed by the user. Boxes count from 1, so the first text lands in text[1];
  // shown takes ranges such as "1-12" or lists such as "2,3".
  ArgRow row(std::string_view word, std::string_view shown, std::vector<std::string> texts) {
    ArgRow r;
    r.word = word;
    r.shown = box_list(shown);
    for (std::size_t k = 0; k < texts.size(); ++k) r.text[k + 1] = texts[k];
    return r;
  }
};

TEST_F(Compose, LinesAsWritten) {
  struct {
    std::string_view word, shown;
    std::vector<std::string> texts;
    std::string_view line;
  } cases[] = {
      {"節点", "1-12", {"1", "0", "0", "0"}, "節点,1,0,0,0"},
      {"出力", "1", {"abc"}, "出力,\"abc\""},
      {"output", "1", {""}, "output,\"\""},
      {"出力", "1", {"\"abc"}, "出力,\"abc"},
      {"変数", "1-11", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "変数,a,b,c,d,e,f,g,h,i,j,k,"},
      {"変数", "1-11", {"a", "", ""}, "変数,a"},
      {"節点", "1-3", {"1", "2,3", "", "hidden"}, "節点,1,2,3"},
  };
  // Empty boxes at the end leave no commas behind, and a box that is not shown is left out even
  // when filled ("hidden"). 出力 and output quote their text, even an empty one, but a text that
  // already begins with a quote is written unchanged. With eleven filled boxes 変数 ends in a comma.
  for (const auto& c : cases) {
    ArgRow r = row(c.word, c.shown, c.texts);
    EXPECT_EQ(compose_line(r), c.line);
  }
  // The three ELF parts are joined without commas into MMB8t and come before the numbered boxes.
  // Box 2 then gives 5, and the empty box 3 adds nothing.
  ArgRow elf = row("ELF", "2,3", {"", "5"});
  elf.elf_shown = true;
  elf.elf = {"MMB", "8", "t"};
  EXPECT_EQ(compose_line(elf), "ELF,MMB8t,5");
}

TEST_F(Compose, WriteAsksAndInsertsAtTheCaretLine) {
  s.script.memo_macro = {"a", "b"};
  // The queued yes answers the confirmation; the question repeats the composed line so the user
  // sees what will be written.
  ui.queued_answers = {true};
  ArgRow r = row("節点", "1-12", {"1", "0", "0", "0"});
  const WriteOutcome out = Add_Memo(s, r, 0);
  EXPECT_EQ(out.result, WriteResult::inserted);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], "節点,1,0,0,0　を、書込んでよいですか？");
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"節点,1,0,0,0", "a", "b"}));
  EXPECT_TRUE(s.script.script_modified);
}

TEST_F(Compose, UnknownDeclinedAndRejectedWriteNothing) {
  s.script.memo_macro = {"a"};
  ArgRow r = row("loopend", "1-3", {"1"});
  EXPECT_EQ(Add_Memo(s, r, 0).result, WriteResult::unknown_word);
  // The word is checked before the user is asked, so an unknown one raises no question.
  EXPECT_TRUE(ui.questions.empty());

  // A known word with no queued answer: the host's reply counts as a no.
  r = row("節点", "1", {"1"});
  EXPECT_EQ(Add_Memo(s, r, 0).result, WriteResult::declined);

  r = row("出力", "1", {"\"a}${b\""});
  // Here the yes is given, so the refusal comes from the line's text and not from the question.
  ui.queued_answers = {true};
  EXPECT_EQ(Add_Memo(s, r, 0).result, WriteResult::rejected);
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back(), "記述ミスがあります");
  // After all three attempts the memo and its change flag are as they were.
  EXPECT_EQ(s.script.memo_macro, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(s.script.script_modified);
}

TEST_F(Compose, MemoLineBackIntoTheBoxesAndTheGuide) {
  s.script.memo_macro = {"end", "節点,1,2.5,0,0"};
  ArgRow r;
  memo_to_textbox(s, 1, r);
  EXPECT_EQ(r.word, "節点");
  EXPECT_EQ(r.text[2], "2.5");
  EXPECT_EQ(r.text[5], "");
  EXPECT_EQ(s.editor.jmemo, 1);

  const GuideRow g = edit_sita_set(s, -1);
  EXPECT_EQ(g.items[0], "節点");
  EXPECT_TRUE(g.known);
  EXPECT_FALSE(edit_sita_set(s, 0).known);  // "end"
}

TEST_F(Compose, HelpLineLastMatchWins) {
  struct {
    std::string_view word, begins;
  } cases[] = {
      {"loopend", "loop～loopend間に記述された文をインクリメント処理し実行します"},
      {"LOOP", "等式１,"},
      {"パラメータファイル名", " パラメータファイル名を設定します。"},
      {"パラメータ変更", " 指標コメンﾄ"},
      {"節点の補間", " 最初の節点番号 , 最後の節点番号  ,"},
      {"最短補間", " 補間数 ,"},
      {"Node", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string t = help_text(c.word);
    EXPECT_TRUE(t.starts_with(c.begins)) << t;
    // An empty prefix matches any string, so a word without help needs this separate check for an
    // empty text.
    if (c.begins.empty()) {
      EXPECT_TRUE(t.empty());
    }
  }
  EXPECT_EQ(help_text("loopend"), "loop～loopend間に記述された文をインクリメント処理し実行します");
}

TEST_F(Compose, RowsWrittenHereNameTheirArgumentsBetweenCommas) {
  for (std::string_view w : {"節点番号圧縮", "選択許容値", "座標許容値", "要素並替", "要素角度チェック", "配列並替", "円筒座標", "円筒系",
                             "項目設定", "節点座標補間", "対称コピー", "最短補間", "要素属性番号", "材料番号", "要素タイプ番号",
                             "補間座標系", "計算ソフト", "接続要素作成", "面要素作成", "節点削除", "要素削除", "円筒穴設定",
                             "Rカバー分割数", "円筒分割数", "円筒作成", "節点マージ", "要素マージ", "重複節点削除"}) {
    const std::string t = help_text(w);
    // The markers are placed at the commas of the help text, so a row without one would give them
    // no position.
    EXPECT_NE(t.find(','), std::string::npos) << w;
  }
  EXPECT_EQ(help_text("選択許容値"), help_text("座標許容値"));
}

TEST_F(Compose, MarkersUnderTheCommas) {
  Panel_set_only(s, "節点", 900);
  EXPECT_EQ(s.editor.status_text, " 節点番号,        X    ,   Y   ,   Z ,　      を入力して下さい。");
  // The first comma is character 6 and the second character 20. They are 14 characters apart and
  // their markers 140, so a character counts as 10.
  EXPECT_EQ(s.editor.marker_left[1], 34);
  EXPECT_EQ(s.editor.marker_left[2], 174);  // the comma at character 20
  EXPECT_EQ(s.editor.marker_left[5], 0);  // no fifth comma: the marker stays
  Panel_set_only(s, "節点", 100);
  // With 100 in place of 900 the same marker stands at 50 instead of 174.
  EXPECT_EQ(s.editor.marker_left[2], 50);
}

TEST_F(Compose, HelpWindowLines) {
  // The first line joins the word with its remark, and the list ends with an empty line.
  EXPECT_EQ(help_window_lines("Rカバー", help_text("Rカバー")),
            (std::vector<std::string>{"Rカバー    【中実棒の作成でも利用できます】",
                                      "外周円弧R, 開始節点番号,rev x または ブランク ,分割点(通常0)",
                                      "外周円弧R=0の場合、Rが0の半円等を作成します", "R=0で丸棒などの作成も可能です", ""}));
  const auto card = help_window_lines("節点出力カード", help_text("節点出力カード"));
  ASSERT_EQ(card.size(), 5u);
  EXPECT_TRUE(card[0].ends_with("　　　　　　【数値は桁設定に従い出力されます】"));
  EXPECT_EQ(card[4], "文字列はダブルクォテーションで囲み、設定します");
}

}  // namespace
}  // namespace kv::editor
