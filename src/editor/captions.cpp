/*
 * Finds the text of a menu item or control by its name, in Japanese or English. A constant table
 * holds both texts side by side, and one lookup walks it from the top, comparing whole names. The
 * exit item stands outside the table because its text also depends on the edition. Nothing is
 * stored between calls, so a change of language reaches a control only when its caption is asked
 * for again.
 */
#include "editor/captions.h"

#include <array>

#include "session/session.h"

namespace kv::editor {
namespace {

// The views point at string literals, which live as long as the program, so the table copies
// nothing and can be constexpr.
struct Row {
  std::string_view name, ja, en;
};

// The length is deduced, so a row can be added without a count to change. Names must match
// exactly, upper and lower case included, and a second row with the same name would not be
// reached. Blanks and & signs inside a text are part of what the caller gets.
constexpr std::array kRows{
    Row{"N2", "スクリプトファイル ", "Script File "},
    Row{"Save2", "上書き保存&", "Save Replace (OverWrite) "},
    Row{"Save1", "  名前変更して保存", "Save Rename "},
    Row{"New1", "　新規作成", "Make New Script"},
    Row{"Pre_n", "  モデル構築用", "For Makeing Model."},
    Row{"Post_N", "  プリ・ポストにおける定型処理用", "For Button Custmizing."},
    Row{"S_shuryou", "スクリプトウィンドウを閉じる", "Close Script Window"},
    Row{"macro0", "スクリプトファイル読込 ", "Read Script File "},
    Row{"macro1", "スクリプト登録－１", "Read Script-1"},
    Row{"macro2", "スクリプト登録－２", "Read Script-2"},
    Row{"macro3", "スクリプト登録－３", "Read Script-3"},
    Row{"macro4", "スクリプト登録－４－参照用", "Read Script-4"},
    Row{"macro5", "スクリプト登録－５－参照用", "Read Script-5"},
    Row{"macro6", "スクリプト登録－６－定型処理用", "Read Script-6-Post"},
    Row{"macrok0", "スクリプトファイル切替 ", "Change Script File  "},
    Row{"macrok1", "スクリプトファイル－１", "Change to Script-1"},
    Row{"macrok2", "スクリプトファイル－２", "Change to Script-2"},
    Row{"macrok3", "スクリプトファイル－３", "Change to Script-3"},
    Row{"macrok4", "スクリプトファイル－４－参照用", "Change to Script-4"},
    Row{"macrok5", "スクリプトファイル－５－参照用", "Change to Script-5"},
    Row{"macrok6", "スクリプトファイル－６－定型処理用", "Change to Script-6-Post"},
    Row{"m_saku", "登録ファイルを１つ削除", "Delete Script File"},
    Row{"m_sakua", "登録ファイルを全て削除", "Delete All Script File"},
    Row{"henshuu", "編集  ", "Copy/Paste  "},
    Row{"Copy1", "コピー", "Copy "},
    Row{"paste1", "ペースト", "Paste "},
    Row{"a_indent", "オートインデント", "Auto Indent"},
    Row{"translate_eng", "読込中のスクリプトを、英語に変換 ", "Translate to English"},
    Row{"trans_form1", "現在のスクリプトを第２エディタに", "Transport to 2nd Editor"},
    Row{"sel_all", "全てを選択", "Sellct ALL"},
    Row{"Draw", "スクリプト実行 ", "Execute "},
    Row{"Trace_draw", "スクリプト実行&", "Execute "},
    Row{"num_quit", " Quit_", "Quit_num "},
    Row{"quit_up", "UP", ""},
    Row{"quit_down", "Down", ""},
    Row{"tandoku", "登録１　のスクリプトを実行", "Execute 1st Script File"},
    Row{"renzoku", "連続実行 (登録1～3)", "Execute All Script File"},
    Row{"tandoku_post", "登録６　のスクリプトを実行", "Execute 6th Script File"},
    Row{"Font2", "設定/HELP", "Font/Help"},
    Row{"Versioninfo", "バージョン情報", "Version infomation"},
    Row{"HELP1", "スクリプトHELP　", "Script HELP  "},
    Row{"HELP_ren", "HELPとの連動", "Connect to HELP"},
    Row{"HELP_REN_ON", "ON", ""},
    Row{"HELP_REN_OF", "OFF", ""},
    Row{"style_M", "スタイル", "Style"},
    Row{"style_t", "縦型", "Upper Lower"},
    Row{"style_y", "横型", "Left Light"},
    Row{"style_p", "スタイル一覧", "Show DetaiL"},
    Row{"guid", "ガイド表示", ""},
    Row{"g_hyouji", "ガイド表示", ""},
    Row{"ghi_hyouji", "ガイド非表示", ""},
    Row{"Font1", "フォントサイズ", "Font Size"},
    Row{"jiku_h", "円筒座標表示設定", "Local_coordinate_Style"},
    // Panels, boxes and lists.
    Row{"Button1", "書込", "Write"},
    Row{"cbutton", "クリア", "Clear"},
    Row{"ken_b2", "検索↓", "Search Down"},
    Row{"ken_b1", "検索↑", "Search UP"},
    Row{"Replace_b", "置換", "Replace"},
    Row{"teisi", "停止", "Stop"},
    Row{"hihyouji", "行番号非表示", "Hide Number"},
    Row{"ghyouji", "行番号表示", "Show Num."},
    Row{"ren_RP", "連続実行", "Execute All"},
    Row{"tan_rp", "１を実行", "Execute 1"},
    Row{"tan_r6", "6を実行", "Exec. 6"},
    Row{"shori_kekka_P", "処理結果", "Processing Result (File)"},
    Row{"henkou_keikoku_panel", "変更されました", "Script has Changed"},
    Row{"PrePost_Panel", "PrePost定型処理", ""},
    Row{"Target_e", "読込", "Target"},
    Row{"Edit_Tikan", "置換", "Replace"},
    Row{"kensaku_combo_2", "検索", "Search"},
    Row{"quit_combo_0", "最後まで実行", "Exec. Until the End"},
    Row{"quit_combo_1", "quitで停止", "Stop at Quit"},
    Row{"script_combo", "スクリプトバージョン", "Sversion"},
    Row{"List_file_0", "登録ファイル", "Script"},
    Row{"List_Shori_File_0", "処理結果", "Used Script"},
    Row{"Style_Set_M", "設定", "Set"},
    Row{"CLOSE_STYLE", "閉じる", "Close"},
    Row{"open_btn", "開く", "Open"},
    Row{"SaveBtn", "保存", "Save"},
    Row{"Sakusei_Start", "実行", "Run"},
};

}  // namespace

std::string caption(std::string_view name, bool eng, Edition edition) {
  if (name == "shuryou") {
    // Each language singles out a different edition, RNVetch here and QLarinMesh in the English
    // line below; the other editions share the common text of that language.
    if (!eng) return edition == Edition::RNVetch ? "RN_Vetch 終了   " : "Kestrovan 終了   ";
    return edition == Edition::QLarinMesh ? "Exit Q-LArin-Mesh" : "Exit Kestrovan";
  }
  // The chosen cell is copied into a string the caller owns. For quit_up in English the en cell is
  // empty, so the result is UP; for Copy1 it is the English text with its trailing blank.
  for (const Row& r : kRows)
    if (r.name == name) return std::string(eng && !r.en.empty() ? r.en : r.ja);
  return {};
}

}  // namespace kv::editor
