/*
 * Holds the fixed table of Japanese command words and their English forms, and looks up picker
 * entries in it. Row 0 is blank so that a row's number is its index. Searches run from row 1 to
 * henkanh() and stop at the first match, so row order decides when a Japanese form occurs twice.
 * The views point at string literals and stay valid for the whole run.
 */
#include "script/translation_pairs.h"

namespace kv::script {
namespace {

// The English words carry their first letter upper-cased, as the translation
// writes them. Row 29 has no English word.
constexpr std::array<KeywordPair, 59> kPairs{{
    {},
    {"Input_File", {"ファイル入力"}},
    {"Sversion", {"スクリプトバージョン"}},
    {"Parameter_File", {"パラメーターファイル", "パラメータファイル名"}},
    {"Tolerance", {"選択許容値", "座標許容値", "許容値"}},
    {"Tolerance", {"許容座標値", "許容", "許容座標"}},
    {"Draw", {"描画"}},
    {"Item", {"アイテム"}},
    {"Button", {"ボタン設定", "ボタン名"}},
    {"Smoozing", {"スムージング"}},
    {"Parameter", {"パラメーター", "パラメータ", "定数"}},
    {"Temp", {"変数設定", "変数"}},
    {"Node_Sel", {"節点選択", "節点の選択"}},
    {"Elem_Sel", {"要素選択", "要素の選択"}},
    {"Define_Dimension", {"配列定義"}},
    {"Group", {"項目設定", "項目"}},
    {"Change_File_Name", {"ファイル名変更", "ファイル名_変更"}},
    {"Change_Parameter", {"パラメーター変更", "パラメータ変更"}},
    {"Changed_Parameter", {"定数置換"}},
    {"Changed_Parameter", {"パラメーター警告", "パラメータ警告"}},
    {"Spherical", {"球座標（暫定）", "球座標"}},
    {"Cylind_Coordinate", {"円筒座標", "円筒系"}},
    {"Fill_XYZ", {"補間座標系", "補間座標"}},
    {"Global", {"全体座標", "全体系", "通常座標"}},
    {"Node", {"節点"}},
    {"Node_Copy", {"節点のコピー", "節点コピー"}},
    {"Node_Fill", {"節点の補間", "節点補間"}},
    {"Outline_Fill", {"輪郭補間"}},
    {"Symmcopy", {"対称コピー"}},
    {"", {"要素属性ELF"}},
    {"Move_Nodes", {"節点移動", "節点の移動"}},
    {"Rcover", {"Rカバー", "Ｒカバー"}},
    {"Rcover_IJ", {"Rカバー分割数", "Ｒカバー分割数"}},
    {"Node_Compress", {"節点番号圧縮"}},
    {"Node_Merge", {"節点マージ", "節点のマージ"}},
    {"Elem_merge", {"要素マージ", "要素のマージ"}},
    {"Node_Delete", {"節点削除"}},
    {"Elem_Delete", {"要素削除"}},
    {"Elem", {"要素"}},
    {"Elem_Check", {"要素角度チェック"}},
    {"Elem_Copy", {"要素のコピー", "要素コピー"}},
    {"Real", {"要素属性番号", "属性番号", "属性値"}},
    {"Mat", {"要素材料番号", "材料番号", "材料値"}},
    {"Type", {"要素タイプ番号", "要素タイプ", "タイプ値"}},
    {"ERROR", {"エラー表示", "エラー"}},
    {"Set_Solver", {"計算ソフト"}},
    {"Draw_parameter", {"パラメータ図示", "パラメーター図示"}},
    {"Short_cut", {"最短補間"}},
    {"Format", {"桁設定"}},
    {"Rapid", {"高速処理"}},
    {"Output", {"出力"}},
    {"Output_Node", {"節点出力"}},
    {"Output_Elem", {"要素出力"}},
    {"Output_NodeCard", {"節点出力カード"}},
    {"Output_ElemCard", {"要素出力カード"}},
    {"Set_Menu", {"出力メニュー表示", "出力メニュー"}},
    {"Warning", {"警告表示", "エラー表示"}},
    {"DISP", {"拘束", "拘束条件"}},
    {"Set_Char", {"文字列"}},
}};

}  // namespace

// Taken from the array's declared size less row 0. If that size exceeds the rows listed, the blank
// rows at the end count too.
int henkanh() { return static_cast<int>(kPairs.size()) - 1; }

// Returns a reference in either case, so a caller needs no null check; row 0 serves as the empty
// answer.
const KeywordPair& henkan(int r) {
  if (r < 1 || r >= static_cast<int>(kPairs.size())) return kPairs[0];
  return kPairs[static_cast<std::size_t>(r)];
}

// Entries are replaced in place, so the list keeps its length and order. Those under 2 bytes stay
// as they are.
void Combo_replace(std::vector<std::string>& entries) {
  const int n = henkanh();
  for (std::string& e : entries) {
    if (e.size() < 2) continue;
    std::string_view english = "*";
    // "*" stays when no row matches; an entry beginning "fcoo" skips the search and gets it
    // directly.
    if (e.rfind("fcoo", 0) != 0) {
      for (int r = 1; r <= n; ++r) {
        const KeywordPair& p = henkan(r);
        // The third form is not compared here, unlike in the script translation: "許容値" becomes "*"
        // in the picker but "Tolerance" in a script line.
        if (e == p.japanese[0] || (!p.japanese[1].empty() && e == p.japanese[1])) {
          english = p.english;
          break;
        }
      }
    }
    e.assign(english);
  }
}

}  // namespace kv::script
