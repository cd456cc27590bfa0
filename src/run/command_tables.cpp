/*
 * Maps a script line's command word to the code that carries it out, through one ordered table for
 * Japanese words and one for English. Each row pairs a test on the word with an action; run_chain
 * asks find_row for the first row that fits, runs its action, and resumes behind that row when the
 * action answers kGoOn. Most actions pass the line to a handler through run_handler, while a few
 * write messages or change session state themselves. Row order carries meaning, since broad prefix
 * and suffix tests stand behind the narrower ones. The dispatch flag elem_reverse is shared by
 * several actions and outlives the line that sets it.
 */
#include "run/command_tables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/heat_state.h"
#include "common/params_state.h"
#include "common/window_asks.h"
#include "platform/english_words.h"
#include "run/sub_keyword_routing.h"
#include "script/dispatch_state.h"
#include "script/literals.h"
#include "script/messages.h"
#include "script/string_items.h"
#include "script/version.h"
#include "session/session.h"

namespace kv::script {

// ---------------------------------------------------------------------------
// Row actions

namespace {

using C = const CommandWord&;

// The handler is a template argument, so each use in a table becomes a plain function that fits
// the row's act pointer and needs no stored data. The handler's result is passed on unchanged: a
// line number ends the walk, and kHandlerGoOn, the same value as kGoOn, lets later rows try the
// word.
template <Handler H>
int call(Session& s, int i, C) {
  return run_handler(s, i, H);
}

// As call, with a fixed number by which one handler serves several words. Set_Elem_Pro, for
// instance, gets 1 from the 属性 rows, 2 from the 材料 rows and 3 from the タイプ row, and the English
// rows for real, mat and type must use the same numbers.
template <Handler H, int Arg>
int call_with(Session& s, int i, C) {
  return run_handler(s, i, H, Arg);
}

// The language follows the table that is walking the word, not the application's eng_mode, so a
// message matches the script's own language. Actions that use platform::in_language go by eng_mode
// instead.
void say(Session& s, int i, C c, const std::string& en, const std::string& ja) {
  Write_Message(s, i, c.english ? en : ja);
}

// The group of a parameter-change word: its last character when a digit.
int change_group(C c) {
  // The blank stands in for an empty word, because back() on an empty string is undefined; it then
  // falls through to group 1 like any other non-digit.
  char last = c.W.empty() ? ' ' : c.W.back();
  // Only the last character counts: parameterchange3 gives 3, para_change12 gives 2 and not 12,
  // and change_parameter, ending in r, gives 1. A final 0 gives group 0.
  return (last >= '0' && last <= '9') ? last - '0' : 1;
}

// Serves the numbered 変更 row of the Japanese table as well as the E04 and E05 change rows. A
// Japanese word that ends in 変更 itself has its own row, which passes group 1 directly.
int parameter_change(Session& s, int i, C c) { return run_handler(s, i, Handler::Set_Combob, change_group(c)); }

// Item 1 of a warning or error line, expanded, is the message; it stops the
// run only when the expanded text reads as an error.
int message_command(Session& s, int i, C) {
  // A reference into the script state, not a copy: the expansion below replaces item 1 itself, so
  // whatever reads the item later for this line finds the expanded text.
  std::string& text = s.script.line_tok[1];
  text = shutu_buf_to_buf(s, i, text);
  Write_Message(s, i, text);
  return i;
}

// Only raises the flag; no element is touched here. It stays up across lines until a command
// lowers it, as the R cover, the fin commands and 面要素作成 do.
int reverse_elements(Session& s, int i, C) {
  s.dispatch.elem_reverse = true;
  return i;
}

// The word is accepted and answered with a message, and nothing else changes. Returning i rather
// than kGoOn keeps the later rows from trying it.
int rapid_processing(Session& s, int i, C) {
  Write_Message(s, i, platform::in_language(s.app.eng_mode, "高速処理"));
  return i;
}

int face_elements_withdrawn(Session& s, int i, C) {
  Write_Message(s, i, "Error  function 面要素作成 has finished");
  // A reversal asked for ahead of this word must not carry over to the next element command, so
  // the flag is lowered here just as after a command that builds elements.
  s.dispatch.elem_reverse = false;
  return i;
}

// Both output entries are enabled without any condition, unlike in rh_vetch_input, where the
// output2 entry depends on the loaded boiler data.
int output_menus(Session& s, int i, C c) {
  app::ask_main_window(s, &app::WindowAsks::enable_output2_item, true);
  app::ask_main_window(s, &app::WindowAsks::enable_output_item, true);
  say(s, i, c, "　show [output_data] menu", "　メイン画面に出力メニューを表示");
  return i;
}

int rh_vetch_input(Session& s, int i, C c) {
  // In other editions the word still counts as taken: i is returned with no message and no state
  // changed, so a script holding this line runs on there and no later row sees the word.
  if (s.app.edition != Edition::RNVetch) return i;
  app::ask_main_window(s, &app::WindowAsks::enable_rjvetch_item, true);
  app::ask_main_window(s, &app::WindowAsks::enable_output_item, true);
  // This entry follows the state of the data: it is switched off, not merely left alone, when no
  // boiler is loaded at this moment. A script that loads one afterwards has to enable the entry by
  // other means, such as the output menu command.
  app::ask_main_window(s, &app::WindowAsks::enable_output2_item, s.heat.boiler_loaded);
  s.params.read_para_kesto_enabled = false;
  say(s, i, c, "　Set up doe Reading Rh_Vetch has completed.", "　Rh_Vetch読み込みの準備設定を完了");
  return i;
}

// The version label: 6 significant digits written with 4 decimals.
// A word ending in "version" other than "sversion": only the number.
int version_number(Session& s, int i, C) {
  ScriptState& st = s.script;
  double v = 0;
  // The number is read into a local first, and script_version changes only when both the check and
  // the conversion succeed. With an item that is no number the earlier version stays.
  if (Floatcheck(st.line_tok[1]) && to_real(st.line_tok[1], v)) st.script_version = v;
  // Rebuilt on every call, even when item 1 was refused, so the label always agrees with
  // script_version.
  st.edit_ver = version_text(st.script_version);
  return i;
}

// The old cylindrical word follows the compatibility level.
int old_cylinder(Session& s, int i, C) {
  // The level is asked of the main window each time the word is met, so the same script line can
  // lead to different handlers. Level 0 takes Set_Entou; level 1 takes Set_Entou_2, the handler
  // that 円筒系 and the English cylinder words use at every level.
  switch (app::ask_main_window(s, &app::WindowAsks::compat_level)) {
    case 0: return run_handler(s, i, Handler::Set_Entou);
    case 1: return run_handler(s, i, Handler::Set_Entou_2);
    case 2:
      // At level 2 the old word is refused with a message that names 円筒系 as its replacement. The
      // word still counts as taken, so the return value is i and not kGoOn.
      Write_Message(
          s, i,
          platform::in_language(s.app.eng_mode,
                                "エラー　旧命令 「円筒座標」 "
                                "は利用できません　「円筒系」を利用願います　または　起動ボタン・実行後描画設定→互換レベル1以下に設定"));
      return i;
    // A level outside 0 to 2 consumes the word without a handler and without a message.
    default: return i;
  }
}

// Item 2 decides between two handlers: set_to or setto, in any mix of ASCII case, goes to
// set_Item_f18, and everything else to Define_item_text_f18. The English item row has no such
// choice and calls Define_item_text_f18 directly.
int prepost_item(Session& s, int i, C) {
  // Taken as a copy because fold_ascii_case works in place; the handler must still find item 2
  // with the letter case the script gave it.
  std::string low = s.script.line_tok[2];
  model::fold_ascii_case(low);
  return run_handler(s, i, low == "set_to" || low == "setto" ? Handler::set_Item_f18 : Handler::Define_item_text_f18);
}

int r_cover(Session& s, int i, C c) {
  // One prefix row covers two commands, so the ending separates them: Ｒカバー分割数 sets the division
  // count and leaves elem_reverse as it was, while Ｒカバー builds the cover. The English table has
  // separate rows for this, rcover_ij and rcover.
  if (c.ends("割数")) return run_handler(s, i, Handler::Set_ec_bunkatu);
  // The handler's result is dropped on purpose of the fixed return below: the word always counts
  // as taken, and the run goes on from line i even if the handler answers otherwise.
  run_handler(s, i, Handler::Set_R_Cover);
  // Lowered after the handler has run, not before, so that a reversal requested earlier is still
  // visible to this command and ends with it.
  s.dispatch.elem_reverse = false;
  return i;
}

// For commands that use up a pending reversal: the handler runs with elem_reverse as it stands,
// then the flag is lowered. The handler's own result is not passed on, so a handler that returns
// another line or kHandlerGoOn has no effect on the walk; use call where that result matters.
template <Handler H>
int then_no_reverse(Session& s, int i, C) {
  run_handler(s, i, H);
  s.dispatch.elem_reverse = false;
  return i;
}

int output_registration(Session& s, int i, C) { return run_handler(s, i, Handler::register_file_change); }

// Output statements; the English ones must end in "elem", "node" or "card"
// or be "output" (the handler tells after checking the plan limits).
int output_statement(Session& s, int i, C c) { return run_handler(s, i, Handler::register_output, c.english ? 1 : 0); }

// Only the two heat-transfer words are outputs; other words ending in 出力 go on.
int heat_output(Session& s, int i, C c) {
  if (c.is("フィン伝熱条件出力") || c.is("伝熱条件出力")) return run_handler(s, i, Handler::Set_Dennetu_Out);
  // The row's test accepts every word ending in 出力, so declining here is what keeps an unknown one
  // from being swallowed. As this is the last row of the Japanese table, the walk then ends and
  // run_chain reports kGoOn.
  return kGoOn;
}

// Reports the word but does not take it, so the rows behind it are still tried. For type_sel the
// message is written first, and then the row for words beginning "typ" takes the word and runs
// Set_Elem_Pro with 3.
int wrong_sel(Session& s, int i, C) {
  Write_Message(s, i, "Error.  wrong use of script node_sel or elem_sel.");
  return kGoOn;
}

// Same pattern as wrong_sel: the message does not end the walk. With mat_fill the error is
// written, and then the "mat" row takes the word.
int wrong_fill(Session& s, int i, C) {
  Write_Message(s, i, "Error.  wrong use of script fill");
  return kGoOn;
}

// Kind tells the shared routing whether nodes or elements are selected: the node rows pass 1 and
// the element rows 2, in both tables.
template <int Kind>
int selection(Session& s, int i, C) {
  return route_selection(s, i, Kind);
}
// The three copy actions hand on which table is walking the word, since the same routing function
// serves both tables. Its result is returned as it is, so the routing decides whether the walk
// ends.
int node_copy(Session& s, int i, C c) { return route_node_copy(s, i, c.english); }
int sym_copy(Session& s, int i, C c) { return route_sym_copy(s, i, c.english); }
int elem_copy(Session& s, int i, C c) { return route_elem_copy(s, i, c.english); }

// Both prefixes fill four positions, as a Japanese character counts as two. The part after either
// one therefore starts at position 5, which is why the rows that use this test look for 属性, 材料 and
// タイプ there, and why a mixed word such as elem属性 passes too.
bool elem_group(C c) { return c.starts("要素") || c.starts_w("elem"); }

// "変更" ending the word, or followed by one or two more bytes (a group digit).
bool change_near_end(C c) {
  // Positions count from 1 and a Japanese character takes two. パラメータ変更2 has length 15 and 変更 at
  // 11, which is L - 4; with 12 at the end the length is 16 and 11 is L - 5. The length checks
  // come first because L is unsigned and a short word would wrap the subtraction. A word ending
  // exactly in 変更 fails here and belongs to the row ahead.
  const std::size_t L = c.L();
  return (L >= 5 && c.at(L - 4, "変更")) || (L >= 6 && c.at(L - 5, "変更"));
}
// Unlike the Japanese test, this one also accepts the bare ending. parameterchange3 has length 16
// and "change" at 10, which is L - 6; para_change12 has length 13 and "change" at 6, which is L -
// 7. The trailing characters are not checked to be digits; change_group falls back to 1 when the
// last one is not.
bool change_near_end_w(C c) {
  const std::size_t L = c.L();
  return c.ends_w("change") || (L >= 7 && c.at_w(L - 6, "change")) || (L >= 8 && c.at_w(L - 7, "change"));
}

// ---------------------------------------------------------------------------
// The Japanese table

constexpr CommandRow kJapanese[] = {
    {"J01", {"警告", "警告表示"}, [](C c) { return c.starts("警告"); }, message_command},
    {"J01", {"エラー", "エラー表示"}, [](C c) { return c.starts("エラ"); }, message_command},
    {"J02", {"管の外周"}, [](C c) { return c.starts("管の"); }, call<Handler::Npick_wa>},
    {"J03", {"include", "INCLUDE"}, [](C c) { return c.is_w("include"); }, call<Handler::set_path>},
    {"J03", {"script_path"}, [](C c) { return c.ends_w("path"); }, call<Handler::set_path>},
    {"J04", {"最短補間"}, [](C c) { return c.starts("最短補"); }, call<Handler::Define_short>},
    {"J05", {"パラメータ", "パラメーター", "パラメ変更"},
     [](C c) { return c.starts("パラメ") && (c.L() == 10 || c.L() == 12); }, call<Handler::Set_jyousuu>},
    {"J05", {"パラメータ変更", "パラメーター変更"}, [](C c) { return c.starts("パラメ") && c.ends("変更"); },
     call_with<Handler::Set_Combob, 1>},
    {"J05", {"パラメータ変更2", "パラメータ変更12"}, [](C c) { return c.starts("パラメ") && change_near_end(c); },
     parameter_change},
    {"J05", {"パラメータファイル名"}, [](C c) { return c.starts("パラメータフ"); }, call<Handler::Define_param>},
    {"J05", {"パラメータ図示", "パラメーター図示"}, [](C c) { return c.starts("パラメ") && c.ends("図示"); },
     call<Handler::Set_Combo_zu>},
    {"J05", {"パラメータ警告", "パラメーター警告"}, [](C c) { return c.starts("パラメ") && c.ends("警告"); },
     call<Handler::Set_Tikan>},
    {"J06", {"ボタン設定", "ボタン名"}, [](C c) { return c.starts("ボタン"); }, call<Handler::Define_button_f18>},
    {"J07", {"アイテム"}, [](C c) { return c.starts("アイテ"); }, prepost_item},
    {"J08", {"ファイル入力"}, [](C c) { return c.is("ファイル入力"); }, call<Handler::input_infile>},
    {"J08", {"ファイル名変更", "ファイル名_変更"}, [](C c) { return c.starts("ファイ") && c.ends("変更"); },
     output_registration},
    {"J09", {"項目設定", "項目"}, [](C c) { return c.starts("項目"); }, call<Handler::set_koumoku>},
    {"J10", {"拘束", "拘束条件"}, [](C c) { return c.starts("拘束"); }, call<Handler::set_kousoku>},
    {"J10", {"節点拘束"}, [](C c) { return c.is("節点拘束"); }, call<Handler::set_kousoku>},
    {"J11", {"通常座標"}, [](C c) { return c.starts("通常"); }, call<Handler::Set_Tuujyou>},
    {"J11", {"全体座標", "全体系"}, [](C c) { return c.starts("全体"); }, call<Handler::Set_Tuujyou>},
    {"J12", {"球座標", "球座標（暫定）"}, [](C c) { return c.starts("球座標"); }, call<Handler::Set_kyuu>},
    {"J13", {"円筒系"}, [](C c) { return c.is("円筒系"); }, call<Handler::Set_Entou_2>},
    {"J13", {"円筒座標"}, [](C c) { return c.starts("円筒座"); }, old_cylinder},
    {"J13", {"円筒カバー分割数"}, [](C c) { return c.is("円筒カバー分割数"); }, call<Handler::Set_ec_bunkatu>},
    {"J14", {"挟み"}, [](C c) { return c.starts("挟み"); }, call<Handler::set_hasami>},
    {"J15", {"選択許容値", "座標許容値"}, [](C c) { return c.at(5, "許容"); }, call<Handler::Set_kyoyou>},
    {"J15", {"許容値", "許容", "許容座標値"}, [](C c) { return c.starts("許容"); }, call<Handler::Set_kyoyou>},
    {"J16", {"move_nodes", "MoveNode"},
     [](C c) { return c.starts_w("move") && (c.ends_w("node") || c.ends_w("odes")); }, call<Handler::set_node_movem>},
    {"J17", {"スムージング"}, [](C c) { return c.starts("スム") && c.ends("ング"); }, call<Handler::set_poason>},
    {"J18", {"スクリプトバージョン"}, [](C c) { return c.ends("ョン"); }, call<Handler::Set_version>},
    {"J19", {"材料番号", "材料値"}, [](C c) { return c.starts("材料"); }, call_with<Handler::Set_Elem_Pro, 2>},
    {"J20", {"属性番号", "属性値"}, [](C c) { return c.starts("属性"); }, call_with<Handler::Set_Elem_Pro, 1>},
    {"J21", {"定数設定"}, [](C c) { return c.is("定数設定"); }, call<Handler::Set_jyousuu>},
    {"J21", {"定数置換"}, [](C c) { return c.is("定数置換"); }, call<Handler::Set_Tikan>},
    {"J22", {"配列定義"}, [](C c) { return c.is("配列定義"); }, call<Handler::Set_Hairetu_define>},
    {"J22", {"配列並べ替え"}, [](C c) { return c.starts("配列並"); }, call<Handler::Set_Hairetu_narabi>},
    {"J22", {"配列設定"}, [](C c) { return c.is("配列設定"); }, call<Handler::Set_Hairetu>},
    {"J23", {"変数", "変数設定"}, [](C c) { return c.starts("変数"); }, call<Handler::Set_hensuu>},
    // The node group (words beginning 節点 or "node"): a word no row takes goes on.
    {"J24", {"節点選択"}, [](C c) { return c.is("節点選択"); }, selection<1>},
    {"J24", {"nodesel", "NodeSel"}, [](C c) { return c.is_w("nodesel"); }, selection<1>},
    {"J24", {"節点追加"}, [](C c) { return c.is("節点追加"); }, call<Handler::set_nsel_add>},
    {"J24", {"節点番号"}, [](C c) { return c.is("節点番号"); }, call<Handler::set_node_num>},
    {"J24", {"節点"}, [](C c) { return c.is("節点"); }, call<Handler::Set_setten>},
    {"J24", {"node", "NODE"}, [](C c) { return c.is_w("node"); }, call<Handler::Set_setten>},
    {"J24", {"節点移動"}, [](C c) { return c.is("節点移動"); }, call<Handler::set_node_movem>},
    {"J24", {"節点削除"}, [](C c) { return c.is("節点削除"); }, call<Handler::Set_Node_Del>},
    {"J24", {"節点番号圧縮"}, [](C c) { return c.is("節点番号圧縮"); }, call<Handler::Set_Ncompress>},
    {"J24", {"節点コピー", "節点のコピー"}, [](C c) { return c.is("節点コピー") || c.is("節点のコピー"); }, node_copy},
    {"J24", {"nodecopy", "NodeCopy"}, [](C c) { return c.is_w("nodecopy"); }, node_copy},
    {"J24", {"節点補間", "節点の補間"}, [](C c) { return c.is("節点の補間") || c.is("節点補間"); },
     call<Handler::Set_Node_Fill>},
    {"J24", {"nodefill"}, [](C c) { return c.is_w("nodefill"); }, call<Handler::Set_Node_Fill>},
    {"J24", {"節点マージ"}, [](C c) { return c.is("節点マージ"); }, call<Handler::Set_Node_Merge>},
    {"J24", {"重複節点削除"}, [](C c) { return c.is("重複節点削除"); }, call<Handler::Set_Node_Merge>},
    // The element group (words beginning 要素 or "elem"): a word no row takes goes on.
    {"J25", {"要素選択"}, [](C c) { return c.is("要素選択"); }, selection<2>},
    {"J25", {"elemsel"}, [](C c) { return c.is_w("elemsel"); }, selection<2>},
    {"J25", {"要素"}, [](C c) { return c.is("要素"); }, call<Handler::Set_Elem>},
    {"J25", {"elem", "Elem"}, [](C c) { return c.is_w("elem"); }, call<Handler::Set_Elem>},
    {"J25", {"要素反転"}, [](C c) { return c.is("要素反転"); }, reverse_elements},
    {"J25", {"要素コピー"}, [](C c) { return c.is("要素コピー"); }, elem_copy},
    {"J25", {"elemcopy"}, [](C c) { return c.is_w("elemcopy"); }, elem_copy},
    {"J25", {"要素属性番号"}, [](C c) { return elem_group(c) && c.at(5, "属性"); }, call_with<Handler::Set_Elem_Pro, 1>},
    {"J25", {"要素材料番号"}, [](C c) { return elem_group(c) && c.at(5, "材料"); }, call_with<Handler::Set_Elem_Pro, 2>},
    {"J25", {"要素タイプ番号", "要素タイプ"}, [](C c) { return elem_group(c) && c.at(5, "タイプ"); },
     call_with<Handler::Set_Elem_Pro, 3>},
    {"J25", {"要素角度チェック", "要素チェック"}, [](C c) { return c.is("要素角度チェック") || c.is("要素チェック"); },
     call<Handler::Check_kakudo>},
    {"J25", {"要素マージ"}, [](C c) { return c.is("要素マージ"); }, call<Handler::Set_Elem_Shell_Merge>},
    {"J25", {"要素並べ替え"}, [](C c) { return c.starts("要素並"); }, call_with<Handler::set_elem_reorder, 0>},
    {"J25", {"要素削除"}, [](C c) { return c.is("要素削除"); }, call<Handler::set_elem_del>},
    {"J26", {"ソリッド要素削除", "ソリッド要素マージ"},
     [](C c) { return c.is("ソリッド要素削除") || c.is("ソリッド要素マージ"); }, call<Handler::Set_Elem_Shell_Merge>},
    {"J27", {"輪郭補間"}, [](C c) { return c.is("輪郭補間"); }, call<Handler::Set_Node_Fill_Rinkaku>},
    {"J28", {"対称コピー"}, [](C c) { return c.is("対称コピー"); }, sym_copy},
    {"J28", {"symmcopy", "SymmCopy"}, [](C c) { return c.is_w("symmcopy"); }, sym_copy},
    {"J29", {"描画"}, [](C c) { return c.is("描画"); }, call<Handler::Set_Byouga>},
    {"J30", {"取込パネル"}, [](C c) { return c.is("取込パネル"); }, call<Handler::torikomi>},
    {"J31", {"RH-Vetch入力"}, [](C c) { return c.is("RH-Vetch入力"); }, rh_vetch_input},
    {"J32", {"高速処理"}, [](C c) { return c.is("高速処理"); }, rapid_processing},
    {"J33", {"補間座標系"}, [](C c) { return c.is("補間座標系"); }, call<Handler::Set_Hokan_Z>},
    {"J34", {"吸熱管"}, [](C c) { return c.is("吸熱管"); }, call<Handler::set_pipe>},
    {"J35", {"計算ソフト"}, [](C c) { return c.is("計算ソフト"); }, call<Handler::Define_Solver>},
    {"J36", {"桁設定"}, [](C c) { return c.is("桁設定"); }, call<Handler::register_keta>},
    {"J37", {"目印"}, [](C c) { return c.is("目印"); }, call<Handler::set_mejirusi>},
    {"J38", {"部位設定キー"}, [](C c) { return c.is("部位設定キー"); }, call_with<Handler::Set_Combob, 1>},
    {"J39", {"文字列"}, [](C c) { return c.is("文字列"); }, call<Handler::Set_Moji>},
    {"J40", {"Ｒカバー", "Ｒカバー分割数", "ｒカバー"}, [](C c) { return c.starts("Ｒカバ") || c.starts("ｒカバ"); }, r_cover},
    {"J40", {"Rカバー", "Rカバー分割数", "rカバー"}, [](C c) { return c.starts("Rカバ") || c.starts("rカバ"); }, r_cover},
    {"J41", {"面要素作成"}, [](C c) { return c.is("面要素作成"); }, face_elements_withdrawn},
    {"J42", {"フィン壁設定"}, [](C c) { return c.is("フィン壁設定"); }, then_no_reverse<Handler::Define_fin_kabe>},
    {"J43", {"フィン作成"}, [](C c) { return c.is("フィン作成"); }, then_no_reverse<Handler::Set_fin>},
    {"J44", {"2次要素"}, [](C c) { return c.starts("2次"); }, call_with<Handler::niji_sakusei, 1>},
    {"J44", {"２次要素", "二次要素"}, [](C c) { return c.starts("２次") || c.starts("二次"); },
     call_with<Handler::niji_sakusei, 1>},
    {"J45", {"出力メニュー表示", "出力メニュー"}, [](C c) { return c.starts("出力メ"); }, output_menus},
    {"J46", {"節点出力カード", "要素出力カード"}, [](C c) { return c.ends("ード"); }, output_statement},
    {"J46", {"要素出力"}, [](C c) { return c.starts("要素出"); }, output_statement},
    {"J46", {"節点出力", "出力"}, [](C c) { return c.is("節点出力") || c.is("出力"); }, output_statement},
    {"J47", {"伝熱条件出力", "フィン伝熱条件出力"}, [](C c) { return c.ends("出力"); }, heat_output},
};

// ---------------------------------------------------------------------------
// The English table

constexpr CommandRow kEnglish[] = {
    {"E01", {"include", "Include"}, [](C c) { return c.is_w("include"); }, call<Handler::set_path>},
    {"E01", {"script_path"}, [](C c) { return c.ends_w("path"); }, call<Handler::set_path>},
    {"E02", {"group", "Group"}, [](C c) { return c.starts_w("group"); }, call<Handler::set_koumoku>},
    {"E03", {"change_file_name", "Change_File_Name"}, [](C c) { return c.starts_w("change_f"); }, output_registration},
    // Every word beginning "para" is one of the parameter commands.
    {"E04", {"parameter_change", "parameterchange3", "para_change12"},
     [](C c) { return c.starts_w("para") && change_near_end_w(c); }, parameter_change},
    {"E04", {"para_draw"}, [](C c) { return c.starts_w("para") && c.ends_w("draw"); }, call<Handler::Set_Combo_zu>},
    {"E04", {"parameter_file", "Parameter_File"}, [](C c) { return c.starts_w("para") && c.ends_w("file"); },
     call<Handler::Define_param>},
    {"E04", {"parameter", "para", "Parameter"}, [](C c) { return c.starts_w("para"); }, call<Handler::Set_jyousuu>},
    {"E05", {"change_parameter", "Change_Parameter2"}, [](C c) { return c.starts_w("change_p"); }, parameter_change},
    {"E06", {"draw_parameter", "Draw_parameter"}, [](C c) { return c.starts_w("draw") && c.ends_w("meter"); },
     call<Handler::Set_Combo_zu>},
    {"E07", {"item", "Item"}, [](C c) { return c.starts_w("item"); }, call<Handler::Define_item_text_f18>},
    {"E08", {"button"}, [](C c) { return c.starts_w("but"); }, call<Handler::Define_button_f18>},
    {"E09", {"draw_para", "draw_param"}, [](C c) { return c.starts_w("draw_para"); }, call<Handler::Set_Combo_zu>},
    {"E10", {"draw", "Draw"}, [](C c) { return c.starts_w("draw"); }, call<Handler::Set_Byouga>},
    {"E11", {"sversion", "Sversion"}, [](C c) { return c.is_w("sversion"); }, call<Handler::Set_version>},
    {"E12", {"warning"}, [](C c) { return c.starts_w("war"); }, message_command},
    {"E12", {"error", "ERROR"}, [](C c) { return c.starts_w("err"); }, message_command},
    {"E13", {"short_cut"}, [](C c) { return c.starts_w("short_c"); }, call<Handler::Define_short>},
    {"E14", {"input_file", "Input_File"}, [](C c) { return c.starts_w("input") && c.ends_w("file"); },
     call<Handler::input_infile>},
    {"E15", {"global"}, [](C c) { return c.starts_w("glo"); }, call<Handler::Set_Tuujyou>},
    {"E16", {"cylind_coordinate", "Cylind_Coordinate"}, [](C c) { return c.starts_w("cyl"); }, call<Handler::Set_Entou_2>},
    {"E17", {"spherical"}, [](C c) { return c.starts_w("sph"); }, call<Handler::Set_kyuu>},
    {"E18", {"fill_xyz", "fill_XYZ", "fill_coordinate"},
     [](C c) {
       // The two openings admit both the "fill" and the short "fc" spellings. Length 11 is that of
       // fcoordinate, the shortest word meant to pass with the "dinate" ending; fill_coordinate
       // has 15. Words ending in "_xyz" need no length check.
       return (c.starts_w("fc") || c.starts_w("fi")) && ((c.L() >= 11 && c.ends_w("dinate")) || c.ends_w("_xyz"));
     },
     call<Handler::Set_Hokan_Z>},
    {"E19", {"disp", "DISP"}, [](C c) { return c.starts_w("disp"); }, call<Handler::set_kousoku>},
    {"E20", {"smoozing"}, [](C c) { return c.starts_w("smoo"); }, call<Handler::set_poason>},
    {"E21", {"input-rh-vetch"}, [](C c) { return c.is_w("input-rh-vetch"); }, rh_vetch_input},
    {"E22", {"solver", "set_solver", "Set_Solver"}, [](C c) { return c.is_w("solver") || c.is_w("set_solver"); },
     call<Handler::Define_Solver>},
    {"E23", {"define_dimension", "Define_Dimension"}, [](C c) { return c.starts_w("define") && c.ends_w("sion"); },
     call<Handler::Set_Hairetu_define>},
    {"E24", {"changed_parameter", "Changed_Parameter"}, [](C c) { return c.starts_w("changed"); }, call<Handler::Set_Tikan>},
    {"E24", {"replace"}, [](C c) { return c.is_w("replace"); }, call<Handler::Set_Tikan>},
    {"E25", {"tolerance", "Tolerance"}, [](C c) { return c.starts_w("tole"); }, call<Handler::Set_kyoyou>},
    {"E26", {"dim"}, [](C c) { return c.starts_w("dim"); }, call<Handler::Set_Hairetu>},
    {"E27", {"const"}, [](C c) { return c.starts_w("const"); }, call<Handler::Set_jyousuu>},
    {"E28", {"temp"}, [](C c) { return c.starts_w("temp"); }, call<Handler::Set_hensuu>},
    // Every word ending in "sel" is taken here; an unknown one is an error and goes on.
    {"E29", {"node_sel", "nodesel", "Node_Sel"}, [](C c) { return c.ends_w("sel") && c.starts_w("node"); }, selection<1>},
    {"E29", {"elem_sel", "elemsel", "Elem_Sel"}, [](C c) { return c.ends_w("sel") && c.starts_w("elem"); }, selection<2>},
    {"E29", {"xx_sel"}, [](C c) { return c.ends_w("sel"); }, wrong_sel},
    // The node group: other words beginning "node" go on.
    {"E30", {"node", "Node"}, [](C c) { return c.is_w("node"); }, call<Handler::Set_setten>},
    {"E30", {"node_copy", "nodecopy", "Node_Copy"}, [](C c) { return c.starts_w("node") && c.ends_w("copy"); }, node_copy},
    {"E30", {"node_merge", "nodemerge"}, [](C c) { return c.starts_w("nodemer") || c.starts_w("node_mer"); },
     call<Handler::Set_Node_Merge>},
    {"E30", {"node_delete", "nodedel"}, [](C c) { return c.starts_w("nodedel") || c.starts_w("node_del"); },
     call<Handler::Set_Node_Del>},
    {"E30", {"node_compress", "nodecompress"}, [](C c) { return c.starts_w("nodecomp") || c.starts_w("node_com"); },
     call<Handler::Set_Ncompress>},
    // Every word ending in "fill" that the node group left is taken here.
    {"E31", {"node_fill", "Node_Fill"}, [](C c) { return c.ends_w("fill") && c.starts_w("node"); },
     call<Handler::Set_Node_Fill>},
    {"E31", {"outline_fill", "shape_fill"},
     [](C c) { return c.ends_w("fill") && (c.starts_w("shap") || c.starts_w("outl")); },
     call<Handler::Set_Node_Fill_Rinkaku>},
    {"E31", {"xx_fill"}, [](C c) { return c.ends_w("fill"); }, wrong_fill},
    {"E32", {"move_nodes", "Move_Nodes", "movenode"},
     [](C c) { return c.starts_w("move") && (c.ends_w("node") || c.ends_w("odes")); }, call<Handler::set_node_movem>},
    {"E32", {"節点移動"}, [](C c) { return c.is("節点移動"); }, call<Handler::set_node_movem>},
    {"E33", {"ソリッド要素削除", "ソリッド要素マージ"},
     [](C c) { return c.is("ソリッド要素削除") || c.is("ソリッド要素マージ"); }, call<Handler::Set_Elem_Shell_Merge>},
    {"E34", {"symmcopy", "sym_copy"}, [](C c) { return c.starts_w("sym") && c.ends_w("copy"); }, sym_copy},
    {"E35", {"reverse", "elem_reverse"}, [](C c) { return c.ends_w("reverse"); }, reverse_elements},
    // The element group: other words beginning "elem" go on.
    {"E36", {"elem", "Elem"}, [](C c) { return c.is_w("elem"); }, call<Handler::Set_Elem>},
    {"E36", {"elem_copy", "Elem_Copy"}, [](C c) { return c.starts_w("elem") && c.ends_w("copy"); }, elem_copy},
    {"E36", {"elem_merge"}, [](C c) { return c.starts_w("elem") && c.ends_w("erge"); }, call<Handler::Set_Elem_Shell_Merge>},
    {"E36", {"elem_order", "elem_reorder"}, [](C c) { return c.starts_w("elem") && c.ends_w("rder"); },
     call<Handler::Set_elem_order>},
    {"E36", {"elem_check", "Elem_Check"}, [](C c) { return c.starts_w("elem") && c.ends_w("check"); },
     call<Handler::Check_kakudo>},
    {"E37", {"real"}, [](C c) { return c.starts_w("rea"); }, call_with<Handler::Set_Elem_Pro, 1>},
    {"E38", {"type"}, [](C c) { return c.starts_w("typ"); }, call_with<Handler::Set_Elem_Pro, 3>},
    {"E39", {"mat"}, [](C c) { return c.starts_w("mat"); }, call_with<Handler::Set_Elem_Pro, 2>},
    {"E40", {"elem_delete", "Elem_Delete", "edel"},
     [](C c) { return c.starts_w("edel") || c.starts_w("elemde") || c.starts_w("elem_del"); },
     call<Handler::set_elem_del>},
    {"E41", {"set_menu", "set_Menu"}, [](C c) { return c.starts_w("set") && c.ends_w("menu"); }, output_menus},
    {"E42", {"format"}, [](C c) { return c.starts_w("format"); }, call<Handler::register_keta>},
    {"E43", {"shortcut"}, [](C c) { return c.starts_w("short") && c.ends_w("cut"); }, call<Handler::Define_short>},
    {"E44", {"version", "script_version"}, [](C c) { return c.ends_w("version"); }, version_number},
    {"E45", {"set_char", "set_Char"}, [](C c) { return c.starts_w("set_cha"); }, call<Handler::Set_Moji>},
    {"E46", {"rcover", "RCover"}, [](C c) { return c.is_w("rcover"); }, then_no_reverse<Handler::Set_R_Cover>},
    {"E47", {"rcover_ij", "rcover_IJ"}, [](C c) { return c.is_w("rcover_ij"); }, call<Handler::Set_ec_bunkatu>},
    // Output words begin "outp" and end in "elem", "node" or "card", or are "output".
    {"E48", {"output", "output_node", "Output_ElemCard"}, [](C c) { return c.starts_w("outp"); }, output_statement},
};

}  // namespace

// The span refers to a constant table with static storage, so it stays valid for the whole run.
// Keep the order when adding rows: パラメ変更, for example, has length 10 and is taken by the length
// test of the first パラメ row, ahead of the rows that look for 変更.
std::span<const CommandRow> japanese_chain() { return kJapanese; }
// Here too narrow tests must stay ahead of broad ones. draw_para has to come before the "draw"
// row, which would send it to Set_Byouga; the change, draw and file forms of "para" come before
// the row that takes every "para" word; and sversion comes before the test for words ending in
// "version".
std::span<const CommandRow> english_chain() { return kEnglish; }

// A linear search, so when several rows fit, the lowest position wins. The pointer returned points
// into the chain itself, which run_chain relies on to work out the row's index.
const CommandRow* find_row(std::span<const CommandRow> chain, const CommandWord& c, std::size_t from) {
  // A start equal to the chain's size is allowed and finds nothing; run_chain asks for exactly
  // that after the last row has declined.
  for (std::size_t k = from; k < chain.size(); ++k)
    if (chain[k].takes(c)) return &chain[k];
  return nullptr;
}

// An action may already have had effects when it declines, such as the message of wrong_sel, and
// these stay. The same word is then offered to the remaining rows, so one line can pass through
// several actions.
int run_chain(Session& s, int i, std::span<const CommandRow> chain, const CommandWord& c) {
  // The search resumes one past the row that declined. Starting at that row again would find it
  // again, since the word has not changed, and the loop would not end.
  for (const CommandRow* row = find_row(chain, c); row;
       row = find_row(chain, c, static_cast<std::size_t>(row - chain.data()) + 1)) {
    const int r = row->act(s, i, c);
    // Any value other than kGoOn is the line where the run goes on, and it need not be i; the
    // first such answer ends the walk.
    if (r != kGoOn) return r;
  }
  // Reached both when no row fitted and when each row that fitted declined; the caller cannot tell
  // the two apart from the result.
  return kGoOn;
}

}  // namespace kv::script
