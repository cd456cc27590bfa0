// The items of the help window's six lists, Japanese and English.
#include "help/help_window.h"

namespace kv::help {
namespace {

using Items = std::vector<std::string_view>;

// The rows stand in tab order, counted from 0, and row 1 is empty. An item's text doubles as its
// key: Panel_set_3 and Panel_set_5 compare topics by exact text, prefix or substring, so " 直接記述"
// must keep its leading blank, and rewording an item calls for the same change in those tests.
// Empty strings are blank rows between groups.
const Items kJa[kTabs] = {
    {"スクリプトの起動", "スクリプト表示", "スクリプトウインドウ", "スクリプト記述", "オートインデント", "スクリプト読込",
     "デバッグ", "スクリプト記述ルール", "起動スクリプトボタン登録", "スクリプトの一時的な実行", "",
     "モデル(抽出)表示(理解のイメ-ジ図)", "モデル表示", "節点表示", "節点番号表示", "要素表示", "要素番号・要素面番号表示",
     "節点要素 属性-構成 リスト表示", "座標軸表示", "", "メッシュ境界表示", "節点要素共有", "モデル表示パネル拡大", "",
     "表示向設定（登録視点で描画）", "表示向登録", "", "パラメータ設定（数値設定）", "パラメータ設定（モデル作成）",
     "パラメータ復元（保存データから）", "パラメータ比較（モデル別の差異確認機能）", "", "仮作成・作成", "保存", "計算の実行",
     "計算結果読込み", "ソルバーの設定（初期のみ）", "", "画像のコピー＆ペースト", "", "コマンドベース（非GUI）動作",
     "モデル規模の設定", "２タスク目の起動"},
    {},
    {"スクリプト記述ルール", "", "記述方法", " 直接記述", " ガイドを利用", " ガイドを利用_2", "", " クリック",
     " ダブルクリック", " オートインデント", " 単位", "", "デバッグ方法", ""},
    {"平板", "平板その２", "平板その３", "平板その４", "四角ソリッド", "四角ソリッドその２", "シェルパイプ",
     "シェルパイプその２", "ソリッドパイプ", "ソリッドパイプその２", "円柱", "円筒接触", "輪", "輪郭補間_使用例",
     "ヘアピンパイプ", "ヘアピンパイプその２", "ソリッドヘアピン", "", "分割領域", "", "R付き四角", "円孔板", "コア磁石", "",
     "パイプ-フィン", "パイプ-フィンその２", "シュワルツの提灯", "", "例題の簡易実行について", "モデル構築のコツ"},
    {"定型処理ファイル名称", "", "定型処理処理スクリプト記述方法", "ボタン名", "アイテム", "節点選択", "要素選択", "変数",
     "if", "描画", "", "定型処理パネルの位置"},
    {"バッチ編集ファイルを用い　", "任意にバッチ計算を", "行うことが可能です", "", "FrontISTR", "CalculiX", "FrontISTR",
     "Abaqus", "NEiNastran", "ELF", "NISA　　の場合", "", "本設定を用いず", "計算可能です", "（HELPメイン操作",
     "　ソルバーの設定参照）"},
};

// Each row has as many items as its Japanese row (43, 0, 14, 30, 12 and 16), because list_items
// lays one over the other by position. The same position need not mean the same topic: item 3 of
// row 0 is "スクリプト記述" there and "Debug" here, so a topic has to be told by its text, not by its
// index.
const Items kEn[kTabs] = {
    {"Execute Script", "Setting Script", "Show Script", "Debug", "Execute Script(Temporary)", "Auto Indent", "",
     "Image of select area & draw models", "Draw model", "Draw nodes", "Draw Elements", "Draw node Number",
     "Global Local coordinate", "Draw Elements border", "Draw Elements border-2", "", "Draw from defined View",
     "Set(Define) View", "", "Set Parameter", "Set Parameter & Make Model", "Set Parameter from data",
     "Compare Parameters", "", "Make Model", "Save Data", "Execute Solver", "Read Result Data", "Set Solver", "", "",
     "Copy and Paste (Graphic)", "", "", "", "Set Size Limitation", "", "", "", "", "", "", "Start a 2nd Task"},
    {},
    {"Rule of the Scripts", "How to write down script", " Write down Directly", " Write down Using Guide", " **",
     " Click", " Double Click", " Auto Indent", " Unit", "", "", "", "How to Debug", ""},
    {"Plane Plate 1", "Plane Plate 2", "Plane Plate 3", "Plane Hexa Solid 1", "Plane Hexa Solid 2", "Shell Pipe 1",
     "Shell Pipe 2", "Solid Pipe 1", "Solid Pipe 2", "Solid Shaft", "", "", "Hairpin Shell Pipe 1",
     "Hairpin Shell Pipe 2", "Hairpin Solid Pipe", "Divided Area", "Key & Shaft", "", "Plate with a Hole",
     "Magnet Model", "Pipe Fin 1", "Pipe Fin 2", "", "", "Rule of the Scripts", "about Examples",
     "Schwarz Lantern", "", "Running the Examples Quickly", "Hints for Building Models"},
    {"Name of the Prepost Script", "Folder of Prepost Script File", "How to make Prepost Script File", "Button name",
     "Nodesel", "elemsel", " ", "Temp", "Draw", " ", "Location of Prepost Panel", ""},
    {"Batch Making File ", " ", "User can do batch calculation", "using Batch Making File. ", " ",
     "Use of Batch Making Files", "are not necessary", "for following solvers.", " ", " Abaqus", " NEiNASTRAN",
     " NISA", " CalculiX", "", "", "how to set for CalculiX"},
};

}  // namespace

std::vector<std::string> list_items(int tab, bool eng_mode) {
  // Tabs count from 0; an index out of range gives an empty list, just as tab 1 does.
  if (tab < 0 || tab >= kTabs) return {};
  // The copies are owned strings, so a caller can change them without touching the tables.
  std::vector<std::string> out(kJa[tab].begin(), kJa[tab].end());
  // The Japanese row fixes the length, and its text would stay wherever the English row were
  // shorter. An empty English item still replaces: in tab 4, item 1 goes from "" to "Folder of
  // Prepost Script File" and item 11 from "定型処理パネルの位置" to "".
  if (eng_mode)
    for (std::size_t k = 0; k < kEn[tab].size() && k < out.size(); ++k) out[k] = std::string(kEn[tab][k]);
  return out;
}

}  // namespace kv::help
