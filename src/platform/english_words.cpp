#include "platform/english_words.h"

#include <algorithm>

#include "platform/codepage.h"
#include "platform/paths.h"

namespace kv::platform {

namespace {

// Japanese text -> English text, for every text English mode shows that has
// no English wording elsewhere. Kept together so the wording can be read
// and reviewed in one place.
constexpr EnglishWord kWords[] = {
    // Messages of the script run.
    {"新規選択", "New selection"},
    {"選択域から選択", "Select from the selection"},
    {"追加選択", "Add to the selection"},
    {"除外", "Remove from the selection"},
    {"全体から除外", "Remove from all"},
    // The solver command's summary and the batch panel rows.
    {"以降の処理は、出力回数=", "What follows is for output No.="},
    {"上書き", "OverWrite"},
    {"左記） バッチ編集ファイルが存在しません", "The Batch Making file on the left does not exist"},
    {"バッチ編集ファイル未使用", "Batch Making file not used"},
    {"%1計算ソフト=%2 バッチ順=%3%4 拡張子=%5 バッチ編集ファイル=%6   出力回数=%7",
     "%1Solver=%2 Batch=%3%4 Ext=%5 Batch Making file=%6   Output No.=%7"},
    {"%1計算ソフト=%2　バッチ順=%3%4 データ拡張子=%5 出力回数=%6  Jbat=%7%8%9",
     "%1Solver=%2 Batch=%3%4 Data Ext=%5 Output No.=%6  Jbat=%7 %8%9"},
    {"　ピリオド前のつづり=%1", " Name=%1"},
    {"　ソルバー設定", " Solver_Set"},
    // Main window: panels, buttons and menus without an English row of their own.
    {"F厚-設-元 F枚", "F.Thick-Set-Org F.Num"},
    {"インプット", "Input"},
    {"スクリプト起動パネル幅", "Script Start Panel Width"},
    {"パネル幅", "Panel Width"},
    {"パラメ-タ表_注釈パネル幅", "Parameter Comments Width"},
    {"パラメータ表コラム幅", "Parameter Column Width"},
    {"ボタン幅", "Button Width"},
    {"比較", "Compare"},
    {"流量 水温 バイパス", "Flow Water_Temp. Bypass"},
    {"熱交長-フィン幅 Fピッチ", "HX Length-Fin Width F.Pitch"},
    {"燃料 CO2濃度 燃焼温度", "Fuel CO2 Combustion_Temp."},
    {"節点要素選択パネル幅", "NodeElem Select Panel"},
    {"要素を描画", "Draw Elements"},
    {"枠を描画", "Draw Frame"},
    {"繰返し時", "While Repeating"},
    {"繰返時", "While Repeating"},
    {"通常時", "General Use"},
    {"選択パネル数・描画間隔", "Num. of Select panel  times"},
    {"選択時", "Selected"},
    {"項目幅", "Item width"},
    {"高さ", "Height"},
    {"RH-Vetchデータ新規読込", "Read RH-Vetch Data"},
    {"緊急用", "Emergency"},
    {"計算開始", "Start"},
    {"計　算　中", "Calculating"},
    {"実行中", "Running"},
    {"－", "-"},
    {"＋", "+"},
    {"・", "."},
    {"保存", "Save"},
    {"バッチ情報", "Batch Info."},
    {"パネル消去", "Close Panel"},
    {"温度データを消去", "Delete temperature data"},
    {"温度データを残す", "Keep temperature data"},
    {"計算結果読込　2 &", "Read_Result_File 2 &"},
    {"結果読込", "Read Result"},
    {"メッシュ読込", "Read Mesh"},
    {"メッシュ作成", "Make Mesh"},
    {"そのまま", "As it is"},
    {"1減", "1 less"},
    {"2減", "2 less"},
    {"3減", "3 less"},
    {"荷重", "Load"},
    {"拘束点", "Constraint"},
    {"要素・節点選択　パネル", "Node and Elements Select Panel"},
    {"2次要素", "2nd Order"},
    {"許容値", "Tolerance"},
    {"熱応力解析を行わない（伝熱のみ）", "No thermal stress analysis (heat transfer only)"},
    {"熱応力解析を行う", "Thermal stress analysis"},
    {"VTK-読込", "Read VTK"},
    {"VTK-作成", "Make VTK"},
    {"初期化", "Reset"},
    {"仮作成", "Make"},
    {"全て作成", "Make_All"},
    {"RH_Vetch読込時", "When Reading RH_Vetch"},
    {"形状パラメータ＆Rh-Vetchデータ読込", "Read Shape Parameters & Rh-Vetch Data"},
    {"Rh-Vetchデータ読込", "Read Rh-Vetch Data"},
    {"形状パラメータ読込　緊急用", "Read Shape Parameters (Emergency)"},
    {"形状パラメータ（のみ）読込", "Read Shape Parameters (Only)"},
    {"起動スクリプト 連続実行", "Run Start-up Scripts in Turn"},
    {"修正", "Modify"},
    {"検索", "Search"},
    {"Fluent 面番号", "Fluent Face Num."},
    {"互換レベル_0", "Compatibility_Level_0"},
    {"互換レベル_1", "Compatibility_Level_1"},
    {"互換レベル_2", "Compatibility_Level_2"},
    {"起動時 互換レベル 設定", "Compatibility Level at Start"},
    {"互換レベル", "Compatibility Level"},
    {"&View登録", "&View Set"},
    {"境界条件_情報", "Boundary_Condition_Info."},
    {"優先スクリプト実行", "Run the Priority Script"},
    {"&_スクリプト", "&_Script"},
    {"&_スクリプト１", "&_Script1"},
    {"処理を強制停止  Ctrl+Q", "Stop the Process  Ctrl+Q"},
    {"読込", "Read"},
    {"デ-タ読込 Flunet(3D) or Gmsh (.Msh)", "Read Fluent(3D) or Gmsh (.Msh)"},
    {"デ-タ読込 **** (Ascii) (.txt)", "Read **** (Ascii) (.txt)"},
    {"Setfield実行", "Run Setfields"},
    {"スムーズ", "Smooth"},
    {"回転", "Rotate"},
    {"移動", "Move"},
    {"拡大", "Zoom"},
    {"登録", "Set"},
    {"メッシュのみ", "Mesh only"},
    {"解を読む", "Read the solution"},
    {"クリック　\\constant\\polyMesh\\内　読み登録後に、ボタンを押します",
     "Click, read and register \\constant\\polyMesh\\, then press the button"},
    // Can-body import panels.
    {"取込 (基準設定)", "Import (Reference Setting)"},
    {"逆燃", "Reverse Firing"},
    {"左配置", "Place Left"},
    {"右配置", "Place Right"},
    {"戻す", "Reset"},
    {"一体", "One Body"},
    {"分離", "Separate"},
    {"管距離", "Pipe Distance"},
    {"ファイル名", "File Name"},
    {"フィン板厚", "Fin Thickness"},
    {"Rh-Vetch読み込み", "Read Rh-Vetch"},
    {"高さ　又は　フランジ等　取込データと一致しません　設定が変化したと思われます　寸法一致させ　再構築願います",
     "Height or Flange does not match the Imported Data.  Settings seem changed.  Match the sizes and Rebuild."},
    // Choice boxes whose chosen item is kept as its designed text: the
    // English items they show (the box maps them back to that text).
    {"V17以降", "V17 and later"},
    {"その他", "Other"},
    {"バッチ編集ファイル利用", "Use Batch Making File"},
    {"ＭＡＲＣ", "MARC"},
    {"ELF430.exe  等ダブルクリック", "Double click to read ELF430.exe etc."},
    {"Auto (430以降　C:\\にインスト)", "Auto (430 and later, installed in C:\\)"},
    {"blueCFD-Core-2020内 ダブルクリック", "Double click in blueCFD-Core-2020"},
    {"Auto (C:\\ 又はC:\\ProgramFiles)", "Auto (C:\\ or C:\\ProgramFiles)"},
    {"ESI-OPENCAE\\OpenFOAM\\v2212内 ダブルクリック", "Double click in ESI-OPENCAE\\OpenFOAM\\v2212"},
    {"EXEファイル  等ダブルクリック", "Double click to read the EXE file etc."},
    {"Auto (C:\\にインスト)", "Auto (installed in C:\\)"},
    {"最終ステップのみ", "Last Step Only"},
    {"すべて", "All"},
    {"スクリプト実行後", "Script"},
    {"X (Ｒ)", "X (R)"},
    {"-X (Ｒ)", "-X (R)"},
    {"制限なし", "No Limit"},
    // The batch-making file mark beside them (read-only, kept as set).
    {"未使用", "No use"},
    {"使用", "In use"},
    // Post-processing panel and selection lists.
    {"大", "ax"},
    {"箇", "Lo"},
    {"所", "c."},
    {"最", "M"},
    {"節点", "Node"},
    {"要素", "Element"},
    {"-180～180", "-180 to 180"},
    {"0～360", "0 to 360"},
    {"円筒系 θ", "Cylindrical θ"},
    {"選択を指定して下さい", "Choose the selection"},
    {"解", "Result"},
    {"解成分を設定して下さい", "Choose the result component"},
    {"停止", "Stop"},
    {"全体系", "Global"},
    // Parameter window.
    {"値設定", "Set Value"},
    {"増分", "Increment"},
    {"終了値", "End Value"},
    {"総増分", "Total Increment"},
    {"基本デ-タ名", "Base Data Name"},
    {"パス", "Path"},
    {"_1 _2 _3 　と生成順に名前を付ける", "Name them _1 _2 _3 in order"},
    {"数値パラメータを接続して名前を付ける", "Name them by the numeric parameters"},
    {"数値パラメータ接続　 ＆　 _1 _2 _3  を付ける", "Numeric parameters & _1 _2 _3"},
    {"繰返数   増分設定   増分  処理順", "Repeats   Inc.Set   Inc.  Order"},
    {"設定", "Set"},
    {"派生デ-タ名", "Derived Data Name"},
    {"総保存数", "Total Saved"},
    {"その１", "Part 1"},
    {"その２", "Part 2"},
    {"全表示", "Show All"},
    {"連続処理", "Continuous Run"},
    // Selection panel, script window, colour and display settings.
    {"要b", "Eb"},
    {"要r", "Er"},
    {"節b", "Nb"},
    {"節r", "Nr"},
    {"スクリプトバージョン", "Script Version"},
    {"PrePost定型処理", "PrePost Routines"},
    {"設定保存", "Save Settings"},
    {"X軸  配色", "X Axis  Colours"},
    {"5～50を指定          30～120を指定", "5 to 50          30 to 120"},
    {"線", "Line"},
    {"塗りつぶし", "Fill"},
    {"ポスト", "Post"},
    {"全般", "General"},
    {"要素向き", "Element Direction"},
    // Start-up.
    {"フォルダ %1 が作成されました。　　初回のみ", "Folder %1 has been made (first start only)."},
    {"%1 作成できません。　フォルダを手動作成するか、セキュリティソフトが効いてる場合、外してみて下さい",
     "Cannot make %1. Make the folder yourself, or allow it in the security software."},
    {"うまく行かない場合、%1 予め作成願います。 （フォルダ内、読書可必須）",
     "When this does not help, make %1 beforehand (readable and writable)."},
    {"フォルダ %1 を作成できません", "Cannot make the folder %1"},
    {"%1 を書き込めません。 %2", "Cannot write %1. %2"},
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text without blanks or ideographic spaces around it; front is where
// it starts. Walks by characters so no trail byte is taken for a blank.
std::string_view trimmed(std::string_view t, std::size_t& front) {
  std::size_t first = t.size(), end = 0;
  for (std::size_t k = 0; k < t.size();) {
    const auto c = static_cast<unsigned char>(t[k]);
    const std::size_t n = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && k + 1 < t.size() ? 2 : 1;
    const bool blank = n == 1 ? is_blank(t[k]) : t.substr(k, 2) == "\x81\x40";
    if (!blank) {
      first = std::min(first, k);
      end = k + n;
    }
    k += n;
  }
  front = first == t.size() ? 0 : first;
  return first == t.size() ? std::string_view() : t.substr(first, end - first);
}

}  // namespace

std::span<const EnglishWord> english_words() { return kWords; }

const char* english_word(std::string_view japanese) {
  std::size_t front = 0;
  const std::string_view core = trimmed(japanese, front);
  if (core.empty()) return nullptr;
  for (const EnglishWord& w : kWords) {
    std::size_t key_front = 0;
    if (core == trimmed(w.japanese, key_front)) return w.english;
  }
  return nullptr;
}

std::string in_language(bool english, std::string_view japanese) {
  if (!english) return std::string(japanese);
  std::size_t front = 0;
  const std::string_view core = trimmed(japanese, front);
  const char* e = english_word(core);
  // A numbered text ("登録3", "総保存数 12"): the words, then the number.
  std::string_view number;
  if (!e) {
    std::size_t cut = core.size();
    while (cut > 0 && core[cut - 1] >= '0' && core[cut - 1] <= '9') --cut;
    if (cut > 0 && cut < core.size()) {
      number = core.substr(cut);
      e = english_word(core.substr(0, cut));
      if (e && is_blank(core[cut - 1])) number = core.substr(cut - 1);
    }
  }
  if (!e) return std::string(japanese);
  // Blanks around the text stay; an ideographic space becomes a blank.
  std::string out(front > 0 ? 1 : 0, ' ');
  out += e;
  out += number;
  if (front + core.size() < japanese.size()) out += ' ';
  return out;
}

std::string worded(bool english, std::string_view japanese_template, std::initializer_list<std::string_view> args) {
  const char* e = english ? english_word(japanese_template) : nullptr;
  const std::string_view t = e ? std::string_view(e) : japanese_template;
  std::string out;
  for (std::size_t k = 0; k < t.size(); ++k) {
    const auto c = static_cast<unsigned char>(t[k]);
    if (c == '%' && k + 1 < t.size() && t[k + 1] >= '1' && t[k + 1] <= '9') {
      const auto n = static_cast<std::size_t>(t[k + 1] - '1');
      if (n < args.size()) out += *(args.begin() + n);
      ++k;
      continue;
    }
    out += t[k];
    // The trail byte of a double-byte character is never a "%".
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && k + 1 < t.size()) out += t[++k];
  }
  return out;
}

std::string shown_path(std::string_view cp932_path, const std::filesystem::path& drive_root) {
  auto native = to_native_path(cp932_path, drive_root);
  if (!native) return std::string(cp932_path);
  std::string shown = native->string();
  // A folder keeps its trailing separator.
  if (!cp932_path.empty() && is_path_separator(cp932_path.back()) && !shown.empty() && shown.back() != '/') shown += '/';
  return utf8_to_cp932_lossy(shown);
}

}  // namespace kv::platform
