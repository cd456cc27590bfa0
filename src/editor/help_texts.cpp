#include "editor/help_texts.h"

#include <algorithm>

#include "common/editor_state.h"
#include "editor/command_picker.h"
#include "editor/memo_lines.h"
#include "session/session.h"

namespace kv::editor {
namespace {

using Word = CommandWord;

constexpr std::string_view kParamFile =
    " パラメータファイル名を設定します。パラメータファイル名の最後4文字は　\".txt\"　であり、1文字目が\"-\"もしくは\"_\"　"
    "とします。　又、9～30文字(拡張子こみ)でなければなりません。";
constexpr std::string_view kVersion = " スクリプトのバージョンを設定します";
constexpr std::string_view kTolerance =
    " 選択許容値 , 　　, 座標許容値 ,　を入力して下さい。節点選択と要素選択で座標を比べるときの許容値です。";
constexpr std::string_view kWarning =
    " パラメータ,   （ 置換）変数   を指定下さい　　前者はパラメータとパラメータ変更で設定済である事が必須です。"
    "処理後の値が不一致の場合、パラメータ表示部が青になり、**表示とともに警告を出します。　【入力値が、そのまま使われたかを表示】";
constexpr std::string_view kElemCopy =
    " 要素コピー数,増分値,コピー元最初の要素番号,コピー元最後の要素番号　,入力3番目=sallなら選択要素が対象。"
    "（入力3番目）コピー元最初の要素番号を-Aとすると、最後に作成されたA個の要素をコピー元要素とします。"
    "入力1番目=shellsolidで2番目の値を足しソリッド作成";

struct RowHelpTexts {
  bool (*test)(const Word&);
  std::string_view text;
};

// Tested in order; the last row that holds wins.
constexpr RowHelpTexts kRowsHelpTexts[] = {
    {[](const Word& x) { return x.is("描画"); },
     "1～4を入力　1=選択節点のみ描画　2=選択節点を赤で描画　3=選択要素のみ描画　4=選択要素を赤描画"},
    {[](const Word& x) { return x.begins("!"); },
     "!で始まる行はコメント文となります。　スクリプト実行文の後に記述し、途中からコメント文にすることも可能です"},
    {[](const Word& x) { return x.lc_begins("loop"); },
     "等式１,    等式２,    ステップ数,　　loop～loopend間に記述された文を、変数をステップ値でインクリメント処理実行します。"
     "等式１,等式２は同一変数の等式となります。"},
    {[](const Word& x) { return x.lc_begins("loopend"); }, "loop～loopend間に記述された文をインクリメント処理し実行します"},
    {[](const Word& x) { return x.lc_begins("include"); },
     "「ファイル入力」で読込ファイルの、読込先指定。　　未設定時は、モデル作成スクリプト保存フォルダ内を読む。"},
    {[](const Word& x) { return x.begins("スクリプトバ"); }, kVersion},
    {[](const Word& x) { return x.begins("データバ"); }, kVersion},
    {[](const Word& x) { return x.lc_is("if"); },
     " If 数式(等式または不等式)　,　 then ,  等式 又は beginを記述してください。beginを利用した場合、endifを必ず指定願います"},
    {[](const Word& x) { return x.begins("節点番号圧"); },
     " 開始節点番号(又はcomp) ,   開始節点番号 ,   ,   ,   最小番号の変数名 ,   最大番号の変数名 ,　節点番号を詰めて振り直します。"
     "節点と要素の出力文より前に記述して下さい。"},
    {[](const Word& x) { return x.begins("選択許容"); }, kTolerance},
    {[](const Word& x) { return x.begins("座標許容"); }, kTolerance},
    {[](const Word& x) { return x.lc_is("endif"); },
     "If文からendifまでの区間を　if文で記載された不等式が成立なら実行します。事前にif文を　If 数式　,　 then , beginにて記述しておいて下さい"},
    {[](const Word& x) { return x.lc_is("goto"); },
     "処理を飛ばしてジャンプします。行き先を記述してください。　　行き先はスクリプトの本行から下に、!とともに、本スクリプトファイルに"
     "記載されていなければなりません。"},
    {[](const Word& x) { return x.lc_is("end"); }, "文末に必ず　end　を記述します"},
    {[](const Word& x) { return x.lc_is("quit"); }, "メインウィンドウの【仮作成】ボタンを押すと　quit　記述個所にて処理を停止させます"},
    {[](const Word& x) { return x.begins("出力メ"); }, " 設定諸数値はありません。データ保存のため、出力メニューを表示します。"},
    {[](const Word& x) { return x.begins("要素並"); },
     " 並替種類(rea,mat,typ) ,   番号-1 ,   番号-2 ,　指定した番号の要素をこの順に先頭へ並べ替えます。"},
    {[](const Word& x) { return x.begins("パラ") && x.ends("警告"); }, kWarning},
    {[](const Word& x) { return x.is("定数置換"); }, kWarning},
    {[](const Word& x) { return x.is("要素角度チェック"); },
     " 許容角度 ,   許容辺長さ ,　選択要素の角度と辺の長さを調べます。事前に要素選択が必要です。"},
    {[](const Word& x) { return x.is("定数設定"); },
     " パラメータ文字列 ,    数値 ,を入力して下さい　 （頭文字　n,k,i,j,mで整数化します）。スクリプト全体を通じ同一の値となります。"
     "数値変更は　パラメータ変更　でのみ可能です　メイン画面から値を変更させることでパラメトリック機能を実現させます"},
    {[](const Word& x) { return !x.ends("告") && x.begins("パラメ"); },
     " パラメータ文字列 ,    数値 ,を入力して下さい　 （頭文字　n,k,i,j,mで整数化します）。スクリプト全体を通じ同一の値となります。"
     "数値の変更は、パラメータ変更　でのみ可能です　メイン画面から値を変更させることでパラメトリック機能を実現させます"},
    {[](const Word& x) { return x.ends("図示"); },
     " パラメータ文字列 , 注釈文,　範囲設定(x-y-zｰreal-matをハイフン接続),　最小値,　最大値,　最小値,　最大値"},
    {[](const Word& x) { return x.begins("部位"); },
     " 指標コメンﾄ(\"\"で囲みます) 　　　, 　変数-1，　変数-2, 　変数-3,　変数-4,　変数-5, 　変数-6,　。メイン画面の　パラメータ変更　"
     "で指定する可変数（パラメータ）を指定します"},
    {[](const Word& x) { return x.ends("変更"); },
     " 指標コメンﾄ(\"\"で囲みます) 　　　, 　変数-1，　変数-2, 　変数-3,　変数-4,　変数-5, 　変数-6,　。メイン画面左上部に表示される、"
     "パラメータ変更　で指定する可変数（パラメータ）を指定します"},
    {[](const Word& x) { return x.is("変数設定") || x.is("変数"); },
     " 変数文字列　または　配列文字列 ,    数値 ,を入力して下さい 　（頭文字　n,k,i,j,mで整数化します）。一時的な変数で変更可能です。"
     "a=1などと記載しても同じです。 "},
    {[](const Word& x) { return x.is("配列定義") || x.is("配列設定"); },
     " 文字列  ,    i    , j    , k     ,     を入力して下さい。（頭文字　n,k,i,j,mなら整数化します）"},
    {[](const Word& x) { return x.is("配列並替"); },
     " 配列名 ,   次元 ,   最初の位置 ,   最後の位置 ,   許容差 ,　配列の値を小さい順に並べ替えます。許容差より近い値は1つにします。"},
    {[](const Word& x) { return x.is("円筒座標"); },
     " 原点X ,   原点Y ,   原点Z ,   軸方向X ,   軸方向Y ,   軸方向Z ,　円筒座標系を設定します。"},
    {[](const Word& x) { return x.is("円筒系"); },
     " 原点X ,   原点Y ,   原点Z ,   軸方向X ,   軸方向Y ,   軸方向Z ,　円筒座標系に指定します。"},
    {[](const Word& x) { return x.is("全体座標") || x.is("全体系"); }, " 全体　【直交】座標系に指定します。"},
    {[](const Word& x) { return x.is("項目設定") || x.is("項目"); },
     " 項目番号 ,   項目名 ,   値 ,   注釈 ,　項目を設定します。"},
    {[](const Word& x) { return x.is("節点移動"); }, " 節点番号,Start又はendを指定"},
    {[](const Word& x) { return x.is("節点"); }, " 節点番号,        X    ,   Y   ,   Z ,　      を入力して下さい。"},
    {[](const Word& x) { return x.is("節点のコピー") || x.is("節点コピー"); },
     " コピー数 ,   増分値 , 　最初の節点番号 , 最後の節点番号 , 区切り数 ,　　        　Ｘ増分,  Ｙ増分,  Ｚ増分,。"
     "（最初の節点番号がsallの場合は、選択節点をコピーします）。（その場合は事前に選択節点指定が必要です）"},
    {[](const Word& x) { return x.ends("補間"); },
     " 最初の節点番号 , 最後の節点番号  , 補間数　  , コピー先節点番号,   増分値   ,　最初と最後の節点間隔比率　,  繰返し数 ,   "
     "増分値  ,。4,5番目が空欄ですと節点番号は、均等増分で自動割付、3番目が空欄なら増分値を±１とし、補間数を設定します。"},
    {[](const Word& x) { return x.is("節点座標補間"); },
     " 最初の節点番号 ,   最後の節点番号 ,   補間数 ,   コピー先節点番号 ,   増分値 ,　節点の座標を補間して節点を作成します。"},
    {[](const Word& x) { return x.is("対称コピー"); },
     " 対称面(x,y,z) ,   対称面の座標値 ,   最初の節点番号 ,   最後の節点番号 ,   増分値 ,   繰返し数 ,　節点を面対称にコピーします。"},
    {[](const Word& x) { return x.is("最短補間"); }, " 補間数 ,　2つの節点の間を最短の経路で補間します。"},
    {[](const Word& x) { return x.is("要素属性番号"); },
     " 要素属性番号 ,   最初の要素番号 ,   最後の要素番号 ,　要素属性番号を設定します。sallなら選択要素が対象です。"},
    {[](const Word& x) { return x.is("材料番号"); },
     " 材料番号 ,   最初の要素番号 ,   最後の要素番号 ,　材料番号を設定します。sallなら選択要素が対象です。"},
    {[](const Word& x) { return x.is("要素タイプ番号"); },
     " 要素タイプ番号 ,   最初の要素番号 ,   最後の要素番号 ,　要素タイプ番号を設定します。sallなら選択要素が対象です。"},
    {[](const Word& x) { return x.is("補間座標系"); }, " 座標系(全体系又は円筒系) ,　節点の補間に用いる座標系を指定します。"},
    {[](const Word& x) { return x.is("計算ソフト"); },
     " 計算ソフト名 ,   出力番号 ,   データファイル名 ,   拡張子 ,　出力する計算ソフトを指定します。"},
    {[](const Word& x) { return x.is("接続要素作成"); },
     " 節点番号-1 ,   節点番号-2 ,   要素属性番号 ,　2つの節点を結ぶ要素を作成します。"},
    {[](const Word& x) { return x.is("面要素作成"); },
     " 要素属性番号 ,   材料番号 ,   要素タイプ番号 ,　選択要素の表面に面要素を作成します。事前に要素選択が必要です。"},
    {[](const Word& x) { return x.is("桁設定"); },
     " 桁数(実数に適応) , 　　指数部桁数,　　 ,　　桁数(整数に適応) ,    n,i,j,k,m　で始まる文字は整数とみなします。"
     "要素関連値（e_num　e_matなど）整数とみなします。nで始まりますが、nodexは実数となります。整数桁数は　正：0で埋め出力　"
     "負：ブランクで埋め出力です。"},
    {[](const Word& x) { return x.is("出力"); },
     "整数、実数、文字列【\"\"で囲まれた文字列並び】　を出力します。n,k,i,j,m　で始まる変数を整数、それ以外は実数とみなし、"
     "桁設定で設定された桁数で出力します。nodexは実数　e_numは整数で例外もあります。a+bはaとbの和を出力　[a]+[b]はa,bそれぞれ"
     "桁指定に従い出力です"},
    {[](const Word& x) { return x.is("節点出力"); },
     "選択節点の節点番号と、節点座標を出力します　①～⑤を\"\"で囲って指定します。①節点番号前文字列,　②節点番号とX座標の間の文字列,"
     "　③X座標とY座標の間の文字列,　④Y座標とZ座標の間の文字列,　  ⑤Z座標後の文字列,"},
    {[](const Word& x) { return x.is("節点出力カード"); },
     "節点番号と、節点座標を用いた文字列を、選択節点について出力します　最初はカード番号（最大6）を指定します。節点番号はn_num　"
     "X座標はnodex　Y座標はnodey　Z座標はnodezとします。これらと文字列を+で接続した文字列並びを出力します。"},
    {[](const Word& x) { return x.is("要素出力カード"); },
     "要素番号、要素属性番号、要素タイプ番号、材料番号　節点番号を用いた文字列を選択要素に関し出力　最初はカード番号（最大4）を"
     "指定します。要素番号はe_num　要素属性e_real　要素タイプe_type　材料番号e_mat　節点番号elem1～elem8　elemnはコンマ接続節点"
     "番号です。"},
    {[](const Word& x) { return x.is("要素出力"); },
     "NASTRAN又はNISAⅱ形式のデータを出力します。CQUAD4、CQUADR、CHEXA、NISAを指定します。"},
    {[](const Word& x) { return x.is("節点選択"); },
     " n-新規　a-追加　r-選択 　d-除外　alld-全体から除外　all-全選択　seall-選択要素を構成する節点を選択 　　rev-反転　,。n-節点"
     "　xyz-座標　near-最も近い節点を選択,　最低値　, 　最大値 ,　　（中間値） ,　(2番目=nearなら3～5はx-y-z値指定)"},
    {[](const Word& x) { return x.is("要素選択"); },
     " n-新規　a-追加　r-選択 　d-除外　all-全選択　 rev-反転　salln-選択節点から,   n-節点　xyz-座標 e-要素　real-属性　"
     "mat-材料　typ-タイプ　,　最低値　, 　　最大値 ,　　"},
    {[](const Word& x) { return x.is("節点削除"); },
     " 最初の節点番号 ,   最後の節点番号 ,   増分値 ,　節点を削除します。sallなら選択節点が対象です。"},
    {[](const Word& x) { return x.is("要素削除"); },
     " 最初の要素番号 ,   最後の要素番号 ,   増分値 ,　要素を削除します。sallなら選択要素が対象です。"},
    {[](const Word& x) { return x.is("円筒穴設定"); }, " 穴中心X ,   穴中心Y ,   穴径 ,　円筒の穴を設定します。"},
    {[](const Word& x) { return x.is("円筒カバー２"); }, " 径１, 径２,　円筒Ｚ軸値,　節点番号,"},
    {[](const Word& x) { return x.is("Ｒカバー") || x.is("Rカバー"); },
     " 外周円弧R, 開始節点番号,rev x または ブランク ,分割点(通常0)。外周円弧R=0の場合、Rが0の半円等を作成します。"
     "R=0で丸棒などの作成も可能です。【中実棒の作成でも利用できます】"},
    {[](const Word& x) { return x.is("Rカバー分割数") || x.is("Ｒカバー分割数"); },
     " 分割数I ,   分割数J ,   比率(0.6～2.5) ,   角度(12～78) ,   ,   判定角度 ,　Rカバーの分割数を設定します。"},
    {[](const Word& x) { return x.is("円筒カバー"); }, " Ｚ座標１, 節点番号,　円弧ＳＲ,　Ｚ座標２,"},
    {[](const Word& x) { return x.is("円筒分割数"); },
     " 分割数I ,   分割数J ,   比率 ,   角度 ,   ,   判定角度 ,　円筒の分割数を設定します。"},
    {[](const Word& x) { return x.is("円筒作成"); },
     " 内径 ,   外径 ,   高さ ,   最初の節点番号 ,　円筒を作成します。事前に円筒分割数の設定が必要です。"},
    {[](const Word& x) { return x.is("節点マージ"); },
     " 許容距離 ,   対象(sall又は空欄) ,　距離が許容値以下の節点を1つにまとめます。"},
    {[](const Word& x) { return x.is("要素マージ"); },
     " 許容距離 ,   最初の要素番号 ,   最後の要素番号 ,　重なった要素を1つにまとめます。"},
    {[](const Word& x) { return x.is("重複節点削除"); },
     " 実行時期(1=保存時のみ) ,   許容距離 ,　重なった節点を削除します。"},
    {[](const Word& x) { return x.is("ファイル入力"); },
     " 入力ファイル名  ,　を指定して下さい。本コマンドは、1番目のスクリプトファイルにのみ利用できます。"},
    {[](const Word& x) { return x.is("要素"); },
     " 節点番号-1，　節点番号-2, 　節点番号-3,　節点番号-4,　節点番号-5, 　節点番号-6, 　節点番号-7, 　節点番号-8。"
     "要素を構成する節点番号を順に入力します。"},
    {[](const Word& x) { return x.is("要素コピー"); }, kElemCopy},
    {[](const Word& x) { return x.is("要素のコピー"); }, kElemCopy},
    {[](const Word& x) { return x.begins("エラー"); },
     "　エラー警告文をダブルクォテーションで囲み記述します　　　【エラー警告をメイン画面に出し、スクリプト実行を停止させます】"},
    {[](const Word& x) { return x.is("高速処理"); },
     " loopでの処理過程記述を省略高速化します　1=高速　0=低速　loop処理のみ高速化します。　"},
};
static_assert(std::size(kRowsHelpTexts) == 72);

// Byte offset of the first whole character `c` (CP932), npos when none.
std::size_t find_char(std::string_view t, std::string_view c, std::size_t from = 0) {
  for (std::size_t p = from; p < t.size(); p += char_bytes(t, p))
    if (t.substr(p, c.size()) == c) return p;
  return std::string_view::npos;
}

constexpr std::string_view kNumberNote = "　　　　　　【数値は桁設定に従い出力されます】";
constexpr std::string_view kNameNote = "　　　　　　【記号や全角文字を利用しないで下さい。大文字小文字区別は行いません】";

}  // namespace

std::string help_text(std::string_view word) {
  // Bytes 9 to 14: the parameter-file-name command ("パラメータファ...").
  if (word.size() >= 14 && word.substr(8, 6) == "タファ") return std::string(kParamFile);
  const CommandWord x = command_word(word);
  std::string_view text;
  for (const RowHelpTexts& r : kRowsHelpTexts)
    if (r.test(x)) text = r.text;
  return std::string(text);
}

void Panel_set_only(Session& s, std::string_view word, int window_width, bool combo_enabled) {
  EditorState& ed = s.editor;
  ed.status_text = help_text(word);
  const std::string_view t = ed.status_text;
  int commas = 0, j = 0;
  for (std::size_t p = 0; p < t.size() && commas < 8; p += char_bytes(t, p)) {
    ++j;
    if (t[p] == ',') ed.marker_left[static_cast<std::size_t>(++commas)] = std::min(window_width - 50, 10 * j - 26);
  }
  if (!combo_enabled) ed.status_text.clear();
}

std::vector<std::string> help_window_lines(std::string_view word, std::string_view text) {
  std::vector<std::string> lines{std::string(word)};
  std::string_view t = text;
  if (t.ends_with("】")) {
    const std::size_t open = find_char(t, "【");
    if (open != std::string_view::npos) {
      lines[0] += "    ";
      lines[0] += t.substr(open);
      t = t.substr(0, open);
    }
  }
  if (t.starts_with(' ')) t.remove_prefix(1);
  if (t.starts_with("　")) t.remove_prefix(2);
  for (;;) {
    const std::size_t dot = find_char(t, "。");
    lines.emplace_back(t.substr(0, dot));
    if (dot == std::string_view::npos) break;
    t = t.substr(dot + 2);
  }
  if (word == "要素出力カード" || word == "節点出力カード" || word == "節点出力") lines[0] += kNumberNote;
  if (word == "変数設定" || word == "変数" || word == "定数設定" || word == "外部変数") lines[0] += kNameNote;
  if (word == "節点出力カード") {
    if (lines.size() < 5) lines.resize(5);
    lines[4] += "文字列はダブルクォテーションで囲み、設定します";
  }
  return lines;
}

void Panel_set(Session& s, std::string_view word, int window_width) {
  Panel_set_only(s, word, window_width);
  const HelpWindowLink& help = s.editor.help;
  if (word.empty() || s.status.stop_button_shown || !help.open_from_script || !help.open_from_script()) return;
  if (help.show_lines) help.show_lines(help_window_lines(word, s.editor.status_text));
}

std::string help_menu_word(const Session& s, std::string_view combo_text) {
  if (s.app.eng_mode) return "node";
  // Two characters at least: a one-letter or empty picker opens on the variables.
  return widget_length(combo_text) >= 2 ? std::string(combo_text) : std::string("変数");
}

}  // namespace kv::editor
