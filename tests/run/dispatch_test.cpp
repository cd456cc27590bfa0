/*
 * Feeds script lines to the Japanese and English dispatchers and checks what they leave in the
 * session: messages, error flags and switches. The fixture puts a line into line_tok, either
 * through the tokenizer or token by token, and run() then picks the dispatcher from eng_mode. The
 * routing tests call the choose functions directly and compare the handler they return without
 * running it. Near the end, every word of both command tables is looked up and dispatched in a
 * session of its own.
 */
#include "run/dispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "main_window/main_window_state.h"
#include "run/command_tables.h"
#include "run/copy_options.h"
#include "run/sub_keyword_routing.h"
#include "script/dispatch_state.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::script {
namespace {

// Both texts are compared with their spacing, so the double spaces have to stay as they are.
constexpr std::string_view kUnknownEn = "   Cannot  Complete process.";
constexpr std::string_view kUnknownJa = "  処理を行うことができません";

struct Dispatch : ::testing::Test {
  platform::HeadlessUiHost ui;
  Session s{ui, "/tmp"};

  // Splits a line as the run loop does.
  void line(std::string_view text, int i = 1) { Define_buf2x(s, i, text); }
  // Sets the tokens directly, without the splitting and quote handling of line(). All tokens are
  // emptied first so that none is left over from an earlier line, and the list must not be longer
  // than line_tok.
  void items(std::initializer_list<const char*> list) {
    s.script.line_tok.fill("");
    std::size_t k = 0;
    for (const char* t : list) s.script.line_tok[k++] = t;
  }
  int run(int i = 1) { return s.app.eng_mode ? Baai_wake_eng(s, i) : Baai_wake_jap(s, i, true); }
  std::vector<std::string> messages() const {
    return {s.script.process_list.begin(), s.script.process_list.end()};
  }
  // Gives an empty string while nothing has been written, which keeps the index from running below
  // 0.
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.empty() ? "" : l[l.size() - 1];
  }
  // List_to_Memo holds, for each message, the index of the script line it belongs to; msg_no picks
  // the latest one.
  int last_line() const { return s.script.List_to_Memo[static_cast<std::size_t>(s.script.msg_no)]; }
};

// Looks for both languages whatever the mode. The command word stands in the middle of the
// message, so only the fixed part can be searched for.
bool has_unknown_message(const std::vector<std::string>& list) {
  for (const auto& m : list)
    if (m.find(kUnknownEn) != std::string::npos || m.find(kUnknownJa) != std::string::npos) return true;
  return false;
}

// --- Unknown words and the fall-back ------------------------------------------

TEST_F(Dispatch, AWordNeitherTableKnowsStopsTheRun) {
  s.app.eng_mode = true;
  line("foo,1");
  EXPECT_EQ(run(5), 5);
  // The line counted from 1, as the editor numbers it.
  EXPECT_EQ(messages(), std::vector<std::string>{"Error   foo   Cannot  Complete process.  Unknown command at line 6."});
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_TRUE(s.app.stop_flag);
  EXPECT_EQ(last_line(), 5);
}

TEST_F(Dispatch, UnknownWordInJapaneseModeOnTheFirstLineStaysOnIt) {
  line("foo,1", 0);
  EXPECT_EQ(run(0), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"エラー  foo  処理を行うことができません　1行目: 未知の命令です"});
  EXPECT_EQ(last_line(), 0);  // recorded against its own line, not line 1
}

TEST_F(Dispatch, EachModeTakesTheOtherLanguagesWords) {
  // English word in Japanese mode and Japanese word in English mode both act.
  line("要素反転");
  s.app.eng_mode = true;
  run();
  EXPECT_TRUE(s.dispatch.elem_reverse);
  s.app.eng_mode = false;
  // Without this reset the second half would pass on the flag that the first half set.
  s.dispatch.elem_reverse = false;
  line("elem_reverse");
  run();
  EXPECT_TRUE(s.dispatch.elem_reverse);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Dispatch, CommandsNotBuiltYetSayso) {
  s.dispatch.handlers.add(Handler::Define_button_f18, nullptr);  // as a command nobody registered
  line("ボタン設定,1,a");
  run();
  EXPECT_EQ(messages(), std::vector<std::string>{"ERROR ERROR ボタン設定 is not available yet."});
  EXPECT_TRUE(s.script.err_flag);
}

// --- Pre-checks -----------------------------------------------------------------

TEST_F(Dispatch, CommentLinesInBothModes) {
  line("!abc");
  run();
  s.app.eng_mode = true;
  line("!abc");
  run();
  EXPECT_EQ(messages(), (std::vector<std::string>{"　**コメント文**　abc", "　** Comment Line **　abc"}));
  EXPECT_FALSE(s.script.err_flag);
}

TEST_F(Dispatch, ARunOfEmptyLinesLeavesOneEntry) {
  s.script.memo_macro = {"", "", "", "node,1"};
  for (int i = 0; i <= 2; ++i) {
    items({""});
    run(i);
  }
  EXPECT_EQ(messages(), std::vector<std::string>{""});
  EXPECT_EQ(last_line(), 2);
}

// The limit takes effect below the number it names: with a capacity of 300, 200 nodes are already
// refused here, and so are 250 elements further down.
TEST_F(Dispatch, AtCapacityJapaneseStillListsCommentsEnglishDoesNot) {
  s.model.caps.ne_capacity = 300;
  s.model.node_count = 200;
  line("!note");
  run();
  EXPECT_EQ(last(), "　**コメント文**　note");
  line("描画");
  run();
  EXPECT_EQ(last(), "エラー　節点数が 300　を超えています。");

  // A separate session starts with an empty message list, so entry 0 shows that the English
  // dispatcher checks the capacity before it lists the comment.
  Session t{ui, "/tmp"};
  t.app.eng_mode = true;
  t.model.caps.ne_capacity = 300;
  t.model.elem_count = 250;
  Define_buf2x(t, 1, "!note");
  Baai_wake_eng(t, 1);
  EXPECT_EQ(t.script.process_list[0], "Error Total Number of Elements exceed limitation.");
}

// Level 3 is set up for three passes starting at 1. After pass 2 the counter becomes 1 + 2 - 1 =
// 2, the level stays active and no message is written.
TEST_F(Dispatch, LoopEndFinishesItsLevelWhenThePassesAreUsed) {
  ScriptState& st = s.script;
  st.loop_tab.start[3] = 1;
  st.loop_tab.last[3] = 3;
  st.loop_active[3] = true;
  st.loop_iter[3] = 2;
  items({"loopend3"});
  run();
  EXPECT_TRUE(st.loop_active[3]);
  EXPECT_EQ(st.loop_tab.counter[3], 2);  // start + passes - 1
  // The third pass uses up the loop: the level is switched off, its last value falls from 3 to 1,
  // and the only message of the test appears.
  st.loop_iter[3] = 3;
  run();
  EXPECT_FALSE(st.loop_active[3]);
  EXPECT_EQ(st.loop_tab.last[3], 1);
  EXPECT_EQ(messages(), std::vector<std::string>{"●　繰返し処理  ループ= 3　終了"});

  items({"loopend9"});  // no such level
  run();
  EXPECT_TRUE(st.err_flag);
}

// A word such as loop12 is accepted by both dispatchers without any message, not even the one for
// unknown words.
TEST_F(Dispatch, LongerLoopWordsAreSilent) {
  for (bool en : {false, true}) {
    s.app.eng_mode = en;
    items({"loop12", "i=1", "3"});
    run();
  }
  EXPECT_TRUE(messages().empty());
}

// The false condition has to be tried first, because the true one switches elem_reverse on and
// nothing here switches it off.
TEST_F(Dispatch, ATrueIfRunsItsStatement) {
  items({"if", "1<0", "then", "要素反転"});
  run();
  EXPECT_FALSE(s.dispatch.elem_reverse);
  items({"if", "1>0", "then", "要素反転"});
  run();
  EXPECT_TRUE(s.dispatch.elem_reverse);
  EXPECT_FALSE(s.script.err_flag);
}

// --- Rows carried out in the dispatcher ------------------------------------------

TEST_F(Dispatch, MessageLinesStopOnlyWhenTheirTextIsAnError) {
  line("エラー,\"注意して下さい\"");
  run();
  EXPECT_EQ(last(), "注意して下さい");
  EXPECT_EQ(s.script.line_tok[1], "注意して下さい");
  EXPECT_FALSE(s.script.err_flag);
  s.app.eng_mode = true;
  line("warning,\"Error in the data\"");
  run();
  EXPECT_EQ(last(), "Error in the data");
  EXPECT_TRUE(s.script.err_flag);
}

// The number is kept both as a value and as text with four decimals. A token that is not a number
// leaves the earlier 1.72 in place and writes no message.
TEST_F(Dispatch, VersionWordsOtherThanSversionOnlyStoreTheNumber) {
  s.app.eng_mode = true;
  items({"script_version", "1.72"});
  run();
  EXPECT_DOUBLE_EQ(s.script.script_version, 1.72);
  EXPECT_EQ(s.script.edit_ver, "1.7200");
  items({"version", "abc"});
  run();
  EXPECT_DOUBLE_EQ(s.script.script_version, 1.72);
  EXPECT_TRUE(messages().empty());
}

TEST_F(Dispatch, WithdrawnFaceCommandStopsAndClearsReverse) {
  // Set beforehand so that the check at the end proves the command clears it.
  s.dispatch.elem_reverse = true;
  items({"面要素作成"});
  run();
  EXPECT_EQ(last(), "Error  function 面要素作成 has finished");
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_FALSE(s.dispatch.elem_reverse);
}

TEST_F(Dispatch, RhVetchInputActsOnlyInItsEdition) {
  items({"RH-Vetch入力"});
  run();
  EXPECT_FALSE(s.win.rjvetch_menu_enabled);
  EXPECT_TRUE(messages().empty());

  s.app.edition = Edition::RNVetch;
  s.params.read_para_kesto_enabled = true;
  s.heat.boiler_loaded = true;
  // Runs the same tokens again, so the different outcome comes from the state set just above and
  // not from the line.
  run();
  EXPECT_TRUE(s.win.rjvetch_menu_enabled);
  EXPECT_TRUE(s.win.output_menu_enabled);
  EXPECT_TRUE(s.win.output2_menu_enabled);
  EXPECT_FALSE(s.params.read_para_kesto_enabled);
  EXPECT_EQ(last(), "　Rh_Vetch読み込みの準備設定を完了");
}

TEST_F(Dispatch, OldCylinderWordFollowsTheCompatibilityLevel) {
  s.win.gokan_c = 2;
  items({"円筒座標"});
  run();
  EXPECT_TRUE(last().starts_with("エラー　旧命令 「円筒座標」")) << last();
  // One message only: the refusal of the old word must not be followed by the one for unknown
  // words.
  EXPECT_EQ(messages().size(), 1u);
}

// --- Sub-keyword routing ----------------------------------------------------------

TEST_F(Dispatch, NodeSelectionWordsReachTheNodeSelection) {
  for (const char* w : {"node_sel", "nodesel", "Node_Sel"}) {
    std::string buf;
    CommandWord c(w, buf, true);
    const CommandRow* row = find_row(english_chain(), c);
    ASSERT_NE(row, nullptr) << w;
    EXPECT_EQ(row->id, "E29");
    // Compares addresses, so every spelling must lead to the very same row of the chain.
    EXPECT_EQ(row, find_row(english_chain(), CommandWord("node_sel", buf, true)));
  }
  items({"node_sel", "n"});
  EXPECT_EQ(choose_selection(s, 1).handler, Handler::Set_nsel);
  s.app.eng_mode = true;
  // The selection is incomplete, so it is answered with an error about its inputs. Getting that
  // error instead of the unknown-word message shows that the line reached the node selection.
  run();
  EXPECT_EQ(messages(), std::vector<std::string>{"Error Error Sentence is wrong. n,x,y,z must be set at second input"});
}

// The first message comes from the row that matches the word. That row does not end the search, so
// the unknown-word message follows; goes_on lists the rows that behave this way.
TEST_F(Dispatch, OtherSelWordsAreAnErrorAndThenUnknown) {
  s.app.eng_mode = true;
  items({"xx_sel"});
  run();
  EXPECT_EQ(messages(), (std::vector<std::string>{"Error.  wrong use of script node_sel or elem_sel.",
                                                  "Error   xx_sel   Cannot  Complete process.  Unknown command at line 2."}));
}

// Kind 1 is a node selection and kind 2 an element selection. The set routes pass the kind on as
// their argument because both kinds share a handler; the other routes here pass 0.
TEST_F(Dispatch, SelectionRoutes) {
  struct Case {
    std::initializer_list<const char*> items;
    int kind;
    Handler want;
    int arg;
  };
  // Options match in either letter case, and their position counts: set_from as the second token
  // and as the third lead to different handlers. The word add needs sall in the fourth token,
  // otherwise the plain node selection takes the line.
  const Case cases[] = {
      {{"節点選択", "HEAD"}, 1, Handler::set_nodecopy_head, 0},
      {{"要素選択", "head"}, 2, Handler::Set_esel_new, 0},  // head and post are for nodes only
      {{"節点選択", "post"}, 1, Handler::Set_nsel_Post, 0},
      {{"節点選択", "add", "", "sall"}, 1, Handler::set_nsel_add, 0},
      {{"節点選択", "add"}, 1, Handler::Set_nsel, 0},
      {{"要素選択", "Set_To", "a"}, 2, Handler::Set_NEset_to, 2},
      {{"節点選択", "setfrom", "a"}, 1, Handler::Set_NEset_from, 1},
      {{"要素選択", "n", "set_from"}, 2, Handler::Set_NEset_from_2, 2},
      {{"要素選択", "n", "Surface1"}, 2, Handler::Set_esel_face, 0},
      {{"節点選択", "n", "face"}, 1, Handler::Set_esel_face, 0},
  };
  for (const Case& c : cases) {
    items(c.items);
    Routed r = choose_selection(s, c.kind);
    EXPECT_EQ(r.handler, c.want) << *c.items.begin() << " " << *(c.items.begin() + 1);
    EXPECT_EQ(r.arg, c.arg);
  }
}

// The last argument tells whether the English table is asking. With the same head line, false
// gives the head handler and true the ordinary node copy.
TEST_F(Dispatch, NodeCopyHeadOnlyInTheJapaneseTable) {
  items({"節点コピー", "head"});
  EXPECT_EQ(choose_node_copy(s, 1, false).handler, Handler::set_nodecopy_head);
  EXPECT_EQ(choose_node_copy(s, 1, true).handler, Handler::Set_Node_Copy);
  items({"node_copy", "nshift5", "1", "SALL"});
  EXPECT_EQ(choose_node_copy(s, 1, true).handler, Handler::Set_Node_copy_nshift_s);
  items({"node_copy", "1", "1", "snall"});
  EXPECT_EQ(choose_node_copy(s, 1, true).handler, Handler::Set_Node_Copy_s);
}

TEST_F(Dispatch, SymmetricCopyIsRefusedInASphericalSystem) {
  items({"symmcopy", "sall"});
  EXPECT_EQ(choose_sym_copy(s, 1, true).handler, Handler::Set_Node_SymCopy_s);
  s.model.csys[0] = 12;
  // Handler::None means that there is nothing left to run, as the refusal has already been written
  // by the routing itself.
  EXPECT_EQ(choose_sym_copy(s, 1, true).handler, Handler::None);
  EXPECT_EQ(last(), "ERROR Polar coordinate is not acceptable.　set global-cylind-coodinate");
}

TEST_F(Dispatch, ElementCopyForms) {
  struct Case {
    const char* option;
    bool english;
    Handler want;
  };
  // A pair of shapes may be written with a hyphen, an underscore or, as hexabar shows, no
  // separator. The option shell.2 names no pair and falls to the general element copy.
  const Case cases[] = {
      {"solidshell", false, Handler::Set_Elem_Copy_solid_shell},
      {"Hexa-Quad", false, Handler::elem_copy_hexa_quad},
      {"hexa_bar", false, Handler::elem_copy_hexa_bar},
      {"hexabar", false, Handler::elem_copy_hexa_bar},
      {"quad_triangle", true, Handler::elem_copy_quad_tri},
      {"quad-bar", false, Handler::elem_copy_quad_bar},
      {"shellshell", true, Handler::Set_Elem_Copy_solid_solid},
      {"node_to_shell", false, Handler::set_elemcopy_nodeshell},
      {"node_shell", true, Handler::set_elemcopy_nodeshell},
      {"shells", true, Handler::Set_Elem_Copy_shell_solid},
      {"eshift", false, Handler::Set_Elem_Copy_eshift},
      {"shell.2", true, Handler::Set_Elem_Copy},
  };
  for (const Case& c : cases) {
    items({"elem_copy", c.option});
    EXPECT_EQ(choose_elem_copy(s, 1, c.english).handler, c.want) << c.option;
  }
  items({"要素コピー", "nshift", "100", "sall"});
  Routed r = choose_elem_copy(s, 1, false);
  EXPECT_EQ(r.handler, Handler::Set_Elem_Copys);
  // The sall form of the element copy hands its handler the argument 1.
  EXPECT_EQ(r.arg, 1);
  EXPECT_FALSE(s.script.err_flag);
}

// --- Copy options -------------------------------------------------------------------

TEST_F(Dispatch, CopyOptionWords) {
  struct Case {
    const char* option;
    std::array<int, 11> order;  // index 0 the mode
    const char* item_after;
  };
  // Places 1 to 4 and 5 to 8 are rearranged as two groups, while 9 and 10 stay put. Mode 2 turns
  // each group by two places, so 1 2 3 4 becomes 3 4 1 2, and a leading minus then reverses it to
  // 2 1 4 3. Mode 5 gives 8 7 6 5 4 3 2 1, and --shell is that mode with each group reversed: 5 6
  // 7 8 1 2 3 4. The mode digit is cut from the token afterwards.
  const Case cases[] = {
      {"shell.2", {2, 3, 4, 1, 2, 7, 8, 5, 6, 9, 10}, "shell"},
      {"SHELL.1", {1, 2, 3, 4, 1, 6, 7, 8, 5, 9, 10}, "SHELL"},
      {"shell", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "shell"},
      {"-shell", {0, 4, 3, 2, 1, 8, 7, 6, 5, 9, 10}, "-shell"},
      {"-shell.2", {2, 2, 1, 4, 3, 6, 5, 8, 7, 9, 10}, "-shell"},
      {"--shell", {5, 5, 6, 7, 8, 1, 2, 3, 4, 9, 10}, "-shell"},
      {"3.1", {1, 2, 3, 4, 1, 6, 7, 8, 5, 9, 10}, "3"},
      {"2.5", {5, 8, 7, 6, 5, 4, 3, 2, 1, 9, 10}, "2"},
      {"-3.2", {2, 2, 1, 4, 3, 6, 5, 8, 7, 9, 10}, "-3"},
      {"-0.5", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "-0.5"},
      {"4", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "4"},
      {"nshift", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "nshift"},
  };
  for (const Case& c : cases) {
    items({"elem_copy", c.option});
    // No valid order contains -1, so the comparison also proves that all eleven places are
    // written, even for an option that changes nothing.
    s.dispatch.copy.ecopy_order.fill(-1);
    EXPECT_TRUE(nnnn_set(s, 1)) << c.option;
    EXPECT_EQ(s.dispatch.copy.ecopy_order, c.order) << c.option;
    EXPECT_EQ(s.script.line_tok[1], c.item_after) << c.option;
  }
  EXPECT_FALSE(s.script.err_flag);  // "--shell" is not evaluated as a name
  EXPECT_EQ(s.dispatch.copy.ecopy_opt[0], 0);
}

TEST_F(Dispatch, ReversalsLeaveTheOrderInTheWorkArrayToo) {
  // A minus sign and a mode digit together: after the reversal both arrays must agree, including
  // the mode 3 in place 0.
  items({"elem_copy", "-shell.3"});
  ASSERT_TRUE(nnnn_set(s, 1));
  EXPECT_EQ(s.dispatch.copy.ecopy_opt, s.dispatch.copy.ecopy_order);
  EXPECT_EQ(s.dispatch.copy.ecopy_opt[0], 3);
}

// The digit 7 stands for no order, so nnnn_set returns false and raises the error flag; place 5
// holds its unchanged value.
TEST_F(Dispatch, TenthsWithoutAnOrderAreRefused) {
  items({"elem_copy", "3.7"});
  EXPECT_FALSE(nnnn_set(s, 1));
  EXPECT_TRUE(s.script.err_flag);
  EXPECT_EQ(s.dispatch.copy.ecopy_order[5], 5);
}

// --- Both tables, every word --------------------------------------------------------

// Rows that write an error and let the chain go on to the unknown-word message.
bool goes_on(std::string_view id) { return id == "E29" || id == "E31"; }

// Looks up every word of every row and then dispatches it. A word that an earlier row of the chain
// already claims fails the address comparison, so adding a word or moving a row can break a row
// further down.
void walk(std::span<const CommandRow> chain, bool english) {
  platform::HeadlessUiHost ui;
  for (const CommandRow& row : chain) {
    ASSERT_NE(row.words[0], "") << row.id;
    for (std::string_view word : row.words) {
      // Unused places in a row's word list are empty; the check above requires at least the first
      // to be filled.
      if (word.empty()) continue;
      std::string buf;
      CommandWord c(word, buf, english);
      EXPECT_EQ(find_row(chain, c), &row) << row.id << " " << word;

      // Each word gets a new session, since flags, messages or a stop left by one command could
      // change how the next is treated.
      auto s = std::make_unique<Session>(ui, "/tmp");
      s->app.eng_mode = english;
      s->script.line_tok[0] = std::string(word);
      // Only the command word is given, so a handler may well complain about missing inputs. Such
      // errors are accepted, as only the unknown-word message is examined.
      english ? Baai_wake_eng(*s, 2) : Baai_wake_jap(*s, 2, true);
      std::vector<std::string> list(s->script.process_list.begin(), s->script.process_list.end());
      // An element output word without a format has no output code: its
      // error goes on to the unknown-word message as well.
      const bool last_is_xx = (goes_on(row.id) && word.starts_with("xx_")) || (row.id == "J46" && word == "要素出力");
      // Checked in both directions: the listed exceptions must produce the unknown-word message
      // and all other words must not.
      EXPECT_EQ(has_unknown_message(list), last_is_xx) << row.id << " " << word;
    }
  }
}

TEST(DispatchTables, EveryJapaneseWordReachesItsRow) { walk(japanese_chain(), false); }
TEST(DispatchTables, EveryEnglishWordReachesItsRow) { walk(english_chain(), true); }

// Having a name and being available are separate things: a handler registered as nullptr, as in
// CommandsNotBuiltYetSayso, is reported as not available.
TEST_F(Dispatch, HandlersHaveNames) {
  EXPECT_EQ(handler_name(Handler::Set_hensuu), "Set_hensuu");
  EXPECT_EQ(handler_name(Handler::set_Item_f18), "set_Item_f18");
  EXPECT_TRUE(handler_available(s, Handler::Set_hensuu));
}

}  // namespace
}  // namespace kv::script
