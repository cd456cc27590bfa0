/*
 * Turns the program's Japanese CP932 texts into English by lookup in one constant table, and words
 * messages and paths for display. A text is stripped of the blanks around it and compared with the
 * rows' keys, stripped the same way, until one is equal. Labels take this path with a trailing
 * number and outer blanks put back afterwards, while message templates go on to have numbered
 * markers filled from arguments. A text with no row comes out in Japanese. Showing a path does not
 * use the table; it goes to the native form and back to CP932.
 */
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
    // Messages: start-up, saving, panels and notices of the main window (app/).
    {"･･･\\system\\setFieldsDict　 存在しません", "...\\system\\setFieldsDict does not exist"},
    {"%1 は不適切な拡張子です。ファイルを正しく指定してください。", "%1 has an unsuitable extension. Please choose the right file."},
    {"%1 が存在しません。", "%1 does not exist."},
    {"FrontIstr 温度結果 %1", "FrontIstr temperature result %1"},
    {"Marc 入力ファイル形式でありません", "Not a Marc input file"},
    {"2重起動をしますか？", "Start a second task?"},
    {"左下の起動パネル(ボタン)クリック　スクリプトを読込んで下さい (5)",
     "Click the start panel (button) at the lower left and read the script (5)"},
    {"スクリプトを起動してください", "Please start the script"},
    {"%1 を 連続実行 2 に登録します ", "Register %1 as Continuous Run 2 "},
    {"RH-Vetchにて計算実行されておりません。(計算回数０回) 　データ保存＆計算はできません。",
     "RH-Vetch has not run the calculation (0 runs). Data cannot be saved or calculated."},
    {"%1 は計算用ファイルでありません。計算用入力ファイルを指定してください。",
     "%1 is not a file for calculation. Please choose an input file for calculation."},
    {"エラー、ファイル保存に不整合があり、上書できません。　今回の保存数=%1　　前回の保存数=%2",
     "Error: the saved files do not match, cannot overwrite. Files saved now=%1  Files saved last time=%2"},
    {"エラー、ファイル名に不整合があり、上書できません。ファイル名は最後は　%1%2　でなければなりません",
     "Error: the file names do not match, cannot overwrite. The file name must end with %1%2"},
    {"自動設定を実行します 探索箇所=%1", "Start automatic setting. Searched at=%1"},
    {"OKです", "OK"},
    {"アプリケーションを、一旦、終了致します。", "The application will now close."},
    {"入力（寸法倍率）が不適切です", "The input (size scale) is not acceptable"},
    {"ソリッド要素の面積計算は、設定に関わらず、(常時)Calculixの面番号にて実施します。底面=1 上面=2 です",
     "Areas of solid elements are always calculated with the CalculiX face numbers, whatever the setting. Bottom=1 Top=2"},
    // Messages: element commands (commands/element/).
    {"エラー。　初期に　スクリプト「計算ソフト,elf,.meg」　設定を行ってください", "Error. Please set the script line \"solver,elf,.meg\" first"},
    {"エラー、要素コピーの、最初の値は、正の数にして下さい。", "Error: the first value of the element copy must be positive."},
    {"エラー、3番目,4番目の設定値が不適切です。", "Error: the 3rd and 4th values are not acceptable."},
    {"%1に変換しました。　%2　変換要素総数=%3%4", "Changed to %1.  %2  Total changed elements=%3%4"},
    {"エラー　一続きの並びでないと行けません(1) (E1,E2)=(%1,%2)  選択要素数=%3",
     "Error: the elements must be one continuous row (1) (E1,E2)=(%1,%2)  Selected elements=%3"},
    {"エラー　同一要素タイプで実施願います", "Error: please use elements of one element type"},
    {"エラー　1か２を設定します　下段が１　上段は２", "Error: set 1 or 2 (lower row 1, upper row 2)"},
    {"処理を省略  データ読んでないため", "Skipped: no data has been read"},
    {"処理を省略", "Skipped"},
    {"エラー　入力9番目ミス mm=True", "Error: 9th input is wrong mm=True"},
    {"エラー　kp　k1～k2　常に増分１を設定します nst=%1", "Error: kp k1 to k2 always take increment 1 nst=%1"},
    {"エラー　入力3番目（節点番号の増分）に0は指定できません", "Error: the 3rd input (node number increment) cannot be 0"},
    {"吸熱パイプ作成エラー", "Error making the heat absorbing pipe"},
    {"%1　を、２次要素に変換しました。節点マージ値=%2", "%1 changed to 2nd order elements. Node merge value=%2"},
    {"重なり要素はありませんでした", "No overlapping elements"},
    {"%1%2　に設定しました。重なり数＝%3", "%1 set to %2. Overlapping=%3"},
    {"重なり要素の属性番号を。", "Property number of overlapping elements"},
    {"重なり要素の材料番号を。", "Material number of overlapping elements"},
    {"重なり要素のタイプ番号を。", "Type number of overlapping elements"},
    {"エラー　処理を実施しません　　選択点 = %1", "Error: not processed  Selected points = %1"},
    {"処理を実施しません　　選択点 = %1", "Not processed  Selected points = %1"},
    {" 数_KP=", "Count_KP="},
    // Messages: node commands (commands/node/).
    {"エラー。項目１番目の値は、１～３で指定して下さい。", "Error. The 1st item must be 1 to 3."},
    {"座標系%1を補間します。　補間を一度実行すると取り消されます。",
     "Interpolating coordinate system %1. It is cancelled once the interpolation has run."},
    {"エラー 　入力④と⑤　最初のコピー元節点番号　2番目の節点番号が重複です",
     "Error: inputs 4 and 5, the first and the second source node numbers, are the same"},
    {"エラー　球座標など　利用できません", "Error: spherical coordinates and the like cannot be used"},
    {"エラー　節点座標が、球座標中心と一致するので、処理できません。",
     "Error: the node lies on the centre of the spherical system and cannot be handled."},
    {"エラー　コピーする座標順　±x,y,z　節点番号順　±node　のいずれか、又は　最初のコピー元節点番号を入力して下さい",
     "Error: please give the copy order (±x,y,z), the node number order (±node) or the first source node number"},
    {"エラー　コピー元節点で、座標重複節点があります　節点:%1 節点:%2", "Error: source nodes at the same position  Node:%1 Node:%2"},
    {"エラー　コピー元節点で、座標重複節点があります　節点:%1 節点:%2　節点マージ等で重複を省くか、入力8番目に10を入力願います%3",
     "Error: source nodes at the same position  Node:%1 Node:%2  Remove them by node merge, or set 10 as the 8th input%3"},
    {"エラー　コピー元節点で、座標重複節点があります　節点=%1 節点=%2　節点マージ等で重複を省くか、入力5番目を xx,yy,zz とします %3 nn=%4",
     "Error: source nodes at the same position  Node=%1 Node=%2  Remove them by node merge, or set the 5th input to xx,yy,zz %3 nn=%4"},
    {"エラー　節点番号上限 %1 を超えました", "Error Node Number Excced limitation %1"},
    {"エラー　節点数が上限 %1 を超えました", "Error Number of the nodes Excced limitation %1"},
    {"エラーエラー　球座標系は　サポートされておりません。", "Error Error spherical coordinate system is not supported."},
    {"エラー 変数設定数が多すぎます Max=%1kais", "Error too many variables Max=%1kais"},
    {"エラー　分割数%1、に対し、中央部の均等分割メッシュ数=%2 =奇数%3", "Error: divisions %1, equal divisions in the middle=%2 =odd%3"},
    {"エラー　分割数%1、に対し、中央部の均等分割メッシュ数=%2 =偶数%3", "Error: divisions %1, equal divisions in the middle=%2 =even%3"},
    {"片側_回数=%1 R1,R2=%2,%3 総長=%4 (N,Naka)=(%5,%6) (A,AM)=(%7,%8)",
     "One side_count=%1 R1,R2=%2,%3 Total length=%4 (N,Naka)=(%5,%6) (A,AM)=(%7,%8)"},
    {"両側_kai=%1 R1,R2=%2,%3A_B=%4_%5", "Both sides_kai=%1 R1,R2=%2,%3A_B=%4_%5"},
    {"エラー　start　を入力して下さい", "Error: please give start"},
    {"選択節点を移動させました  %1 , %2 , %3%4", "Selected nodes moved  %1 , %2 , %3%4"},
    {"エラー　節点数が%1を超えています。", "Error Total Number of nodes exceed limitation %1"},
    {"エラー　コピー元、節点%1～%2が存在しません。 入力7番目が-1なら、コピーせず処理を飛ばします",
     "Error Error node %1 to %2 does not exist. With -1 as the 7th input the copy is skipped"},
    {"%1%2～%3の座標に沿って補間。　補間数%4　最初の節点番号=%5 増分=%6　最終節点番号=%7 実際の補間数=%8 リトライ数=0 %9",
     "%1 %2 to %3: interpolated along the coordinates. Interpolations %4 First node number=%5 Add=%6 Last node number=%7 Actual interpolations=%8 Retries=0 %9"},
    {"エラー　⑪⑫　両方の設定はできません。　中央部の均等分割メッシュ数は、入力⑪番目（均等分割の片側の数）　⑫番目（均等分割部の総数）　いずれかで設定します。",
     "Error: inputs 11 and 12 cannot both be set. Set the equal divisions in the middle by either input 11 (equal divisions on one side) or input 12 (total equal divisions)."},
    {"エラー　⑪　⑫両方の設定はできません。　中央部の均等分割メッシュ数は、入力⑪番目（均等分割の片側の数）　⑫番目（均等分割部の総数）　いずれかで設定します。",
     "Error: inputs 11 and 12 cannot both be set. Set the equal divisions in the middle by either input 11 (equal divisions on one side) or input 12 (total equal divisions)."},
    {")   比(R1)=(", ")   Ratio(R1)=("},
    {")  幅(1,2)=(", ")  Width(1,2)=("},
    {"(両側) n=", "(Both sides) n="},
    {"(片側) n=", "(One side) n="},
    {" 距離(1,2,3)=(", "Distance(1,2,3)=("},
    {")   比(R1,P1)=(", ")   Ratio(R1,P1)=("},
    {" 処理時間=", "Time="},
    {"選択点の幅そのまま、円弧コピー　　コピー先のＲ=", "Arc copy of the selected points keeping their width  R of the copy="},
    {"～", "-"},
    {"を、幅そのままで、円弧コピー　　コピー先のＲ=", ": arc copied keeping the width  R of the copy="},
    {" 追加開き角度=", "Added opening angle="},
    {" 一層目メッシュ幅=", "First layer mesh width="},
    {" 距離=", "Distance="},
    {" 算出間隔比=", "Calculated spacing ratio="},
    {" 中間部メッシュ数=", "Middle meshes="},
    {" （2つ目）一層目メッシュ幅=", "(2nd) First layer mesh width="},
    {"節点番号=", "Node number="},
    {"　節点数=", "Nodes="},
    {"  座標 (", "Coordinates ("},
    {"　座標を修正します", "coordinates modified"},
    {"　座標を新規で設定します ", "coordinates newly set"},
    {" (4)節点群", "(4)Node chain"},
    {" (2) 節点群", "(2) Node chain"},
    {"節点%1　%2　座標設定を %3 修正します", "Node%1 %2 coordinate set to %3 "},
    // Messages: selection commands (commands/selection/).
    {"エラー 配列が同一 %1 座標値設定に、なっています%2 %3", "Error: the array sets the same %1 coordinate%2 %3"},
    {"エラー 同一 %1 座標に、選択節点があります 節点%2-%3", "Error: selected nodes at the same %1 coordinate Node%2-%3"},
    {"エラー 同一 %1 座標に、選択節点があります", "Error: selected nodes at the same %1 coordinate"},
    {"エラー 配列が同一 %1 座標値設定に、なっています", "Error: the array sets the same %1 coordinate"},
    {"エラー　入力１番目は　n　又は r　に設定願います　　ソリッドの回転確認は、『新規選択』『選択域から選択』 のみ利用可能です",
     "Error: the 1st input must be n or r. The solid rotation check works only with \"New selection\" and \"Select from the selection\""},
    {"%1 を要素選択します。選択用素数＝%2%3", "Select elements %1. Selected elements=%2%3"},
    {"選択節点数=%1  Nmax[1]= %2", "Selected nodes=%1  Nmax[1]= %2"},
    {"選択要素数=%1  選択節点数=%2", "Selected elements=%1  Selected nodes=%2"},
    {"エラー　1番目の項目が誤ってます", "Error: the 1st item is wrong"},
    {"エラー、恐らく、３番目項目入力に問題があります。  ", "Error: the 3rd item is probably wrong."},
    {"エラー　全体系に指定願います", "Error: please use the global system"},
    {"エラー　節点 %1%2 が存在しません", "ERROR No Node Defined %1%2"},
    {"エラー　２節点の座標 が一致しています", "Error: the two nodes have the same coordinates"},
    {"%1　処理後選択数=%2", "%1  Selected after processing=%2"},
    {"エラー　節点移動は　XYZいずれか一つの座標についてのみ実施できます　Nearxなど",
     "Error: nodes can be moved along one of X, Y and Z only (Nearx etc.)"},
    {"設定された節点数=", "Nodes set="},
    {" 節点リスト", "Node list"},
    {"  処理回数=", "Passes="},
    {" スムージング", "Smoothing"},
    {"座標値順に格納　", "stored in coordinate order"},
    {"座標値逆順に格納　", "stored in reverse coordinate order"},
    // Messages: script window (editor/).
    {"スペルを誤っている可能性があります。置換は行いません", "The spelling may be wrong. Nothing is replaced"},
    // Messages: heat-exchanger and magnet models (heat/).
    {"フィン枚数が不適切です  (1,2)=(%1,%2", "Number of fins is not acceptable  (1,2)=(%1,%2"},
    {"給湯熱交換器を取込むことは、できません", "The hot-water heat exchanger cannot be imported"},
    {"給排気フランジ幅を同一設定にして下さい。【　下から2・3番目　右から3番目です　】",
     "Please set the same width for the supply and exhaust flanges. [2nd and 3rd from the bottom, 3rd from the right]"},
    {"パイプ数が多過ぎです。給湯熱交取込は、できません", "Too many pipes. The hot-water heat exchanger cannot be imported"},
    {"RH-Vetchにて計算実行されておりません。(計算回数0回) 　データ保存＆計算はできません。良いですか？",
     "RH-Vetch has not run the calculation (0 runs). Data cannot be saved or calculated. OK?"},
    {"エラー　フィン枚数が多過ぎます。２００枚以下設定して下さい。", "Error: too many fins. Please set 200 or fewer."},
    {"１　フィン開始要素=%1  パイプ開始要素=%2  フィンメッシュ数＝%3  フィン(節点)増分=%4  フィン(節点)開始番号=%5ソルバー=%6",
     "1 Fin start element=%1  Pipe start element=%2  Fin mesh count=%3  Fin (node) add=%4  Fin (node) start number=%5Solver=%6"},
    {"ANSYS　出力設定が　不適切です", "ANSYS output setting is not acceptable"},
    {"（設定点より上の個数が必須）ESS（ダミー節点）=%1 伝熱設定点=%2 後者は前者以下が必須　正面=%3",
     "(Count above the set points is required) ESS (dummy nodes)=%1 Heat set points=%2 The latter must not exceed the former  Front=%3"},
    {" 伝熱設定に不整合あり  %1", " Heat settings do not match  %1"},
    {"エラー　ピッチが短いため、配置困難です", "Error: the pitch is too short to place them"},
    {"%1行目　Magnet記述部は、空白行なしで、記述願います %2", "Line %1: write the Magnet part without blank lines %2"},
    {"%1行目　記述不適切です%2", "Line %1: not acceptable%2"},
    {"magnet 記述に問題があります", "Problem in the magnet description"},
    {"流入幅_ZY=%1,%2  粒子投入域径=%3  粒子投入域が、流入幅超過です。",
     "Inflow width_ZY=%1,%2  Particle inlet diameter=%3  The particle inlet exceeds the inflow width."},
    {"STLメッシュ流入径=%1 設定投入径=%2 投入域＞流入径  流入中心(X,Z)=(%3, %4)",
     "STL mesh inflow diameter=%1 Set inlet diameter=%2 Inlet > inflow diameter  Inflow centre (X,Z)=(%3, %4)"},
    {"STLメッシュ流入幅_XY=%1, %2  粒子投入域幅=%3-%4  粒子投入域が、流入幅超過です。",
     "STL mesh inflow width_XY=%1, %2  Particle inlet width=%3-%4  The particle inlet exceeds the inflow width."},
    {"流入幅_XY=%1,%2 差=%3 流入径=%4", "Inflow width_XY=%1,%2 Difference=%3 Inflow diameter=%4"},
    {" 設定値と実寸差あり、磁石並び数(pitch_magnet) =%1 磁石幅=%2 磁石隙間=%3 総磁石幅STL実寸=%4 設定幅=%5",
     " Set value differs from the real size, magnets in a row (pitch_magnet) =%1 Magnet width=%2 Magnet gap=%3 Total magnet width in STL=%4 Set width=%5"},
    {"%1 行=%2", "%1 Line=%2"},
    {"メッシュデータがありません。本データではモデル構築不可です。", "No mesh data. A model cannot be built from this data."},
    {"本スクリプトは、１缶２回路に対応しておりません", "This script does not support one can with two circuits"},
    {"本スクリプトは、変則１缶２回路に対応しておりません", "This script does not support the irregular one can with two circuits"},
    {"要素属性設定　材料設定を　完了しました", "Element properties and materials have been set"},
    {"Calculix　入力ファイル作成を　完了しました", "Calculix input file has been made"},
    {"データ名    %1 が不適切です。データ＝%2", "Data name    %1 is not acceptable. Data=%2"},
    {"粗密=%1_%2", "Density=%1_%2"},
    {"長さが合致しています　熱交長=", "The lengths match  HX length="},
    {"長さが合致しません　熱交長=", "The lengths do not match  HX length="},
    {"　読込データ熱交長=", "HX length of the data read="},
    {" 燃焼域が一致しています　(前後非)燃焼域=", "The combustion zones match  (front/rear/non-) combustion zone="},
    {" 燃焼域が一致しません　現在の燃焼域=", "The combustion zones do not match  Combustion zone now="},
    {"　読込データ", "Data read"},
    // Messages: mesh import (import/).
    {"MCO4T要素が未設定です", "MCO4T elements are not set"},
    {"属性_材料区分_設定実施 Real_Max:=%1 keisan_s[10]=%2  ksou=%3 nodes_nelem=%4_%5 Ne_outi[10]=%6",
     "Real_Material_Set Real_Max:=%1 keisan_s[10]=%2  ksou=%3 nodes_nelem=%4_%5 Ne_outi[10]=%6"},
    {"エラー　節点番号総数が　上限 %1 を超えました", "Error: total number of nodes exceeds the limit %1"},
    {"部分座標系には対応していません 座標系=%1", "Local coordinate systems are not supported Coordinate system=%1"},
    {"データ形式(%1)に問題があります Line=%2  %3", "Data format (%1) has a problem Line=%2  %3"},
    {"データ形式に問題があります%1", "Data format has a problem%1"},
    {"データ形式に問題があります fixi=%1 %2%3", "Data format has a problem fixi=%1 %2%3"},
    {"整数でありません", "Not an integer"},
    {"%1設定に問題あり   %2", "%1 setting has a problem   %2"},
    {"CELL 構成節点にミスがあります　Nof_N=%1 Nof_N2=%2", "CELL nodes are wrong Nof_N=%1 Nof_N2=%2"},
    // Messages: model store (model/).
    {"エラー　要素不適切です　選択域にソリッドが存在します", "Error: unsuitable elements. There are solids in the selection"},
    {"エラー　要素不適切です　選択域にシェルが存在します", "Error: unsuitable elements. There are shells in the selection"},
    {"（PX2T）要素面数が面数上限=%1 超えています　初期設定にて拡張 が必要です",
     "(PX2T) Number of element faces exceeds the face limit=%1. Enlarge it in the initial settings"},
    {"スクリプトにて、Fluent　指定時のみ有効。現在は正しく表示されません fluent_marc_false",
     "Valid only with Fluent in the script. Not shown correctly now fluent_marc_false"},
    {"エラー　選択節点がありません", "ERROR ERROR No Nodes selected."},
    {"エラー 球座標では利用できません", "Error: not available in spherical coordinates"},
    {"エラー　順番設定は10以下として下さい", "Error: the order must be 10 or less"},
    {"エラー　同じ座標に点が存在しています　　xyzmax_s zmax=", "Error: points at the same coordinate  xyzmax_s zmax="},
    {"エラー　同じ座標に点が存在しています　xyzmin_s  zmin=", "Error: points at the same coordinate xyzmin_s  zmin="},
    {"エラー　同じ座標に点が存在しています　xyzmin_s　zmin=", "Error: points at the same coordinate xyzmin_s zmin="},
    // Messages: output statements (output/).
    {"エラー、整数桁数を6桁以内に設定して下さい   NISAiiに適した設定例：　桁設定,9,1,,6",
     "Error: please set the integer digits to 6 or fewer   Example for NISAii: digits,9,1,,6"},
    {"エラー　入力3番目で　comma　または　blank　指定願います", "Error: please give comma or blank as the 3rd input"},
    {"エラー、節点・要素出力カード　は、利用制限回数上限があります。上限=%1 現在=%2",
     "Error: node and element output cards have a limit. Limit=%1 Now=%2"},
    {"エラー、節点・要素出力        は、利用制限回数上限があります。上限=%1 現在=%2",
     "Error: node and element output has a limit. Limit=%1 Now=%2"},
    {"エラー、出力　は、利用制限回数上限があります。   上限=%1", "Error: output has a limit.   Limit=%1"},
    {"エラー、節点は、ソリッド要素に属している必要があります", "Error: the nodes must belong to solid elements"},
    {"エラー、節点は、シェル要素に属している必要があります", "Error: the nodes must belong to shell elements"},
    {"入力ファイル　出力ファイル　同一で、不適切です", "The input file and the output file are the same: not acceptable"},
    {"出力ファイル名(", "Output file name ("},
    {") 不適切です", ") is not acceptable"},
    // Messages: deck writers (output/writers/).
    {"配列不足なので、並替えせずに保存します。　並替実施には、再起動＆上限拡大が必要",
     "Not enough array space: saved without reordering. Reordering needs a restart with larger limits"},
    {"%1 生成されますが、不完全。（CELL 情報書込不可）　KESTROVANを一度終了。再起動願います。（再々起動必用な可能性もあり）",
     "%1 is made but incomplete (CELL information cannot be written). Close KESTROVAN and start it again (it may take two restarts)"},
    {"設定/スクリプト登録 ⇒ ボタン等サイズ設定⇒（パネル左下）流体解析出力（する）設定の上、（スクリプトでなくKESTROVAN）再起動＆デ-タ再保存必須です。",
     "Settings/Script registration => Button size settings => (lower left) set Fluid analysis output (on), then restart KESTROVAN (not the script) and save the data again."},
    {"板厚がゼロ設定 %1", "Shell thickness is set to zero %1"},
    // Messages: parameters and repeated runs (params/).
    {"RH-Vetch　ファイル　%1　が存在しません", "RH-Vetch file %1 does not exist"},
    {"処理順　が不適切です", "Order of processing is not acceptable"},
    {"派生データ名（パラメータウィンドウ　左下）の設定を行ってください", "Please set the derived data name (parameter window, lower left)"},
    {"処理順（パラメータウィンドウ　右上）の設定を行ってください", "Please set the order of processing (parameter window, upper right)"},
    {"連続保存処理を行います　よいですか？  総保存数=%1", "Save in a continuous run. OK?  Total saved=%1"},
    {"増分値ゼロ　不適切です", "Increment zero is not acceptable"},
    {"増分値は、整数でなければなりません (可変パラメータが整数のため)", "The increment must be an integer (the parameter is an integer)"},
    {"繰り返し変更設定できる、可変パラメータは 上限 5 までです", "At most 5 parameters can be varied in a repeated run"},
    {"復元設定数=", "Restored values="},
    // Messages: result reading and post-processing (results/).
    {"温度データ%1がありません。熱交解析の場合、注意願います", "No temperature data %1. Take care in a heat exchanger analysis"},
    {"胴応力参照時、　裏・表　に設定願います　　現在中立ですが　表示しますか？", "For shell stresses set back or front. Now neutral. Show it?"},
    {"領域が選択されていません。", "No region is selected."},
    {"Kestrovan　で計算されたデータ以外は読めません。注意願います。", "Only data calculated by Kestrovan can be read. Take care."},
    {"８節点要素以外はサポートしておりません。", "Only 8-node elements are supported."},
    {"現在サポートしておりません", "Not supported now"},
    {"節点番号　%1　が、定義されていません", "Node number %1 is not defined"},
    {"8節点要素(ソリッド)と4節点要素(シェル)　以外は未対応です",
     "Only 8-node elements (solid) and 4-node elements (shell) are supported"},
    {"エラー　要素総数が　上限 %1 を超えました", "Error: total number of elements exceeds the limit %1"},
    {"出力ファイルが、不適切です。", "The output file is not acceptable."},
    {"S8 S8R C3D8 のみ対応　他の要素タイプへの対応は作成途上 e1=%1 e2=%2  %3%4", "Only S8 S8R C3D8 are supported e1=%1 e2=%2  %3%4"},
    {"許容データ数を%1超えています　データ数上限変更か、結果規模縮小が必要です　ステップ=%2 節点数=%3%4",
     "Exceeds the data limit %1. Raise the data limit or reduce the result size. Step=%2 Nodes=%3%4"},
    {"エラー　要素番号が　上限 %1 を超えました", "Error: element number exceeds the limit %1"},
    {"エラー　要素総数が　上限 %1 を超えました　、又は　節点番号が上現オーバー",
     "Error: total number of elements exceeds the limit %1, or a node number exceeds its limit"},
    // Messages: script run and command dispatch (run/).
    {"高速処理", "Rapid processing"},
    {"エラー　旧命令 「円筒座標」 は利用できません　「円筒系」を利用願います　または　起動ボタン・実行後描画設定→互換レベル1以下に設定",
     "Error: the old cylindrical coordinate command is not available. Use cylind_coordinate, or set the compatibility level to 1 or lower (start button, drawing after run)"},
    {"エラー　if 文にミスがあります。endif で閉じていない可能性が高いです。", "Error: mistake in an if block. Probably not closed by endif."},
    {"エラー　1つ目に、スクリプトファイルを登録して下さい。", "Error: please register a script file as the first one."},
    {"エラー　記述ミスがあります %1 jx=%2 jm=0", "Error: wrong description %1 jx=%2 jm=0"},
    {"エラー　階層 %1 が深過ぎます。 3以下に設定願います。%2", "Error: level %1 is too deep. Please set 3 or less.%2"},
    // Messages: script language (script/).
    {"エラー　配列ではありません　値=%1 %2", "Error: not an array Value=%1 %2"},
    {"エラー　配列設定 %1 に誤りがあります-1 dimension=%2", "Error: array setting %1 is wrong -1 dimension=%2"},
    {"エラー　変数 %1 に問題があります。", "ERROR ERROR temporary %1 is wrong"},
    {"エラー、配列定義に誤りがあります。", "Error: the array definition is wrong."},
    {"エラー、%1 は、配列宣言されていません。", "Error: %1 is not declared as an array."},
    {"エラー、配列宣言が不適切です。 %1", "Error: the array declaration is not acceptable. %1"},
    {"エラー、配列宣言が不適切です。配列個数は３までです。 %1",
     "Error: the array declaration is not acceptable. Arrays have 3 dimensions at most. %1"},
    {"エラー、%1 は、配列数に問題があります。宣言配列数をオーバーしてます。", "Error: %1 has a wrong array index. It exceeds the declared size."},
    {"エラー、配列宣言が不適切です。%1", "Error: the array declaration is not acceptable.%1"},
    {"エラー、配列数が、定義された値をオーバーしています。%1", "Error: the array index exceeds the defined size.%1"},
    {"エラー、配列は、０以上の値でなければなりません。", "Error: array indexes must be 0 or more."},
    {"エラー、配列数が、定義された値をオーバーしています。(%1, )", "Error: the array index exceeds the defined size.(%1, )"},
    {"並替　%1～%2　%3%4%5%6", "Sort %1 to %2 %3%4%5%6"},
    {"エラー and 　または　or　による記述のみ　可能です　（混在不可）", "Error: use either and or or in one line (not both)"},
    {"エラー　エラー　ループ処理　ステップ数が、０です", "Error Error loop step is 0"},
    {"エラー　移動は　選択点 のみ可能です", "Error: only selected points can be moved"},
    {"エラー　移動は　x,y,z  いずれかのみ可能です", "Error: move along one of x, y and z only"},
    {"（Eと整数の組み合わせ）", "(E and an integer)"},
    {"（記号の利用）", "(symbols)"},
    {"エラー　node と　2節点を　設定願います　%1", "Error: please set node and 2 nodes %1"},
    {"制限オーバーでタイトル設定不可　J=%1 Node_S1=%2 Nsel[5]=%3", "Over the limit, title not set J=%1 Node_S1=%2 Nsel[5]=%3"},
    {"旧形式のデータです、再計算願います　bbuf[2]=%1  %2", "Old data format, please calculate again bbuf[2]=%1  %2"},
    {"エラー 変数設定数が多すぎます Max=%1", "Error too many variables Max=%1"},
    {"エラー 本機能は廃止となりました", "Error: this function has been withdrawn"},
    {"エラー　　節点%1が存在しません", "Error: node %1 does not exist"},
    {"エラー　節点%1　が存在しません", "Error: node %1 does not exist"},
    {"エラー　傾き０では計算できません", "Error: cannot calculate with slope 0"},
    {"エラー  ymin ymax 　記述がない可能性があります%1", "Error: ymin or ymax is probably missing%1"},
    {"エラー  xmin xmax 　記述がない可能性があります%1", "Error: xmin or xmax is probably missing%1"},
    {"エラー　}${　は利用できません。", "Error: }${ cannot be used."},
    {"エラー and 　または　or　による記述のみ　可能です", "Error: write with and or with or only"},
    {"エラー and 　または　or　による記述のみ　可能です　（混在利用は不可）", "Error: write with and or with or only (not both)"},
    {"画像を表示", "Picture shown"},
    {"　にて画像保存しました", "picture saved"},
    // Messages: sets and the filter bar (selection/).
    {"エラー　不適切な、セット名です", "Error: unsuitable set name"},
    // Messages: solver settings, batch files and runs (solver/).
    {"計算用 バッチ編集ファイル　%1　存在を確認しました", "Batch Making file for calculation %1 found"},
    {"計算用 バッチ編集ファイル%1が存在しません。HELP/例題→スクリプトHELP→バッチ編集ファイルに従い、作成願います",
     "Batch Making file for calculation %1 does not exist. Please make it as HELP/Example -> Script HELP -> Batch Making file says"},
    {"読み込みデータが、不適切です。%1", "The data read is not acceptable.%1"},
    {"温度データ %1 から、熱応力計算用入力ファイル  %2　を作成します。よろしいですか？",
     "Make the thermal stress input file %2 from the temperature data %1. OK?"},
    {"データが不適切です  ファイル＝%1", "Data is not acceptable  File=%1"},
    {"実行中の計算は、確実に停止願います。停止後でないと、lst 移動コピーできません。",
     "Make sure the running calculation is stopped. The lst file can be moved only after it stops."},
    {"NEIは規定インスト推奨です。 ProgramFiles以外へのNastranインスト時　NASTRANインストフォルダは　_V100 _V92　等で終わる名前に設定願います　C:\\NEI_V100 等",
     "NEI is best installed where its installer puts it. When Nastran is installed outside Program Files, the NASTRAN folder name must end with _V100, _V92 etc. (C:\\NEI_V100 etc.)"},
    {"ProgramFiles以外へのNastranインスト時　NASTRANインストールフォルダは　_V100 _V92　等で終わる名前に設定願います　C:\\NEI_V100 等  (後からフォルダ名変更でも行ける気配です))",
     "When Nastran is installed outside Program Files, the NASTRAN folder name must end with _V100, _V92 etc. (C:\\NEI_V100 etc.)  (renaming the folder afterwards seems to work)"},
    {"ESI版は、Program Files へのインストールでは実行不可。　フォルダ v%1内にて、環境設定用ファイル記述必須なため",
     "The ESI edition cannot run when installed under Program Files, as the environment file must be written in the folder v%1"},
    {"abaq682.exe など　対象ファイルを　フルパス指定して下さい", "Please give the full path of the target file, such as abaq682.exe"},
    {"計算を停止させました%1", "Calculation stopped%1"},
    {"エラー、4番目設定(通常は未使用)に　ミスがあります。現在までの出力回数は1です　適切数値を入れてください",
     "Error: the 4th setting (normally unused) is wrong. The output count so far is 1. Please give a suitable number"},
    {"エラー、%1つめのファイルが空白です。　出力関連の命令が、一度も実行されていません。", "Error: file %1 is blank. No output command has run."},
    {"エラー、項目2番目 拡張子指定が誤りです。現在の入力＝%1", "Error: the extension in the 2nd item is wrong. Input now=%1"},
    {"熱応力計算を停止させました", "Thermal stress calculation stopped"},
};

// Covers the one-byte blanks only. The ideographic space needs both its bytes seen together, so
// trimmed() tests for it separately. A line feed or carriage return is no blank here and stays
// part of the text.
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text without blanks or ideographic spaces around it; front is where
// it starts. Walks by characters so no trail byte is taken for a blank.
std::string_view trimmed(std::string_view t, std::size_t& front) {
  // first starts at t.size(), a position no character can have, so it doubles as the mark for a
  // text of nothing but blanks. end needs no such mark, because it is read only when first has
  // been set.
  std::size_t first = t.size(), end = 0;
  // The bytes 83 81 40 show why the walk goes by characters: they are the katakana メ followed by
  // "@", yet a plain byte search would find the ideographic space 81 40 in the middle. Here k goes
  // from 0 to 2, and both characters count as text.
  for (std::size_t k = 0; k < t.size();) {
    // Goes through unsigned char because, where plain char is signed, a lead byte is negative and
    // the range tests would all fail.
    const auto c = static_cast<unsigned char>(t[k]);
    // A lead byte counts as a pair only when another byte follows. A lone one at the very end is
    // taken as a single non-blank character, which keeps k + n within the text. The gap between
    // 0x9F and 0xE0 holds the half-width katakana, which are one byte each in CP932.
    const std::size_t n = ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && k + 1 < t.size() ? 2 : 1;
    // Both bytes are compared only when n is 2, so they are known to exist. 0x81 0x40 is the
    // ideographic space in CP932, which also stands in front of several keys in the table.
    const bool blank = n == 1 ? is_blank(t[k]) : t.substr(k, 2) == "\x81\x40";
    if (!blank) {
      first = std::min(first, k);
      // Overwritten at each non-blank character, so it finishes just past the last one, trail byte
      // included. Blanks between words lie before it and are kept: " ab c " ends with first 1 and
      // end 5, which gives "ab c".
      end = k + n;
    }
    // n is 1 or 2, so the loop moves on at each pass and stays on character boundaries. A step of
    // one after a pair would read the trail byte as a new character.
    k += n;
  }
  // A text of blanks alone reports 0 together with an empty view. Callers have to test the view,
  // since 0 is also what a text without leading blanks gives.
  front = first == t.size() ? 0 : first;
  // The result points into the caller's bytes and is good only as long as they are.
  return first == t.size() ? std::string_view() : t.substr(first, end - first);
}

}  // namespace

// Hands out the table as a read-only view. The rows have static storage, so the span stays valid
// for the whole run. Keys come as they are written, with the outer blanks that english_word()
// ignores.
std::span<const EnglishWord> english_words() { return kWords; }

const char* english_word(std::string_view japanese) {
  std::size_t front = 0;
  const std::string_view core = trimmed(japanese, front);
  // A blank text has no words to look for; null tells the caller to leave it as it is.
  if (core.empty()) return nullptr;
  // The scan is linear, so the order of rows matters only where two keys are equal after trimming:
  // the earlier row then answers and the later one is never reached. A miss walks the whole table
  // and trims each key afresh, a cost to bear in mind before calling this for every item of a long
  // list.
  for (const EnglishWord& w : kWords) {
    std::size_t key_front = 0;
    if (core == trimmed(w.japanese, key_front)) return w.english;
  }
  // Null rather than the Japanese text, so that in_language() can try again without a trailing
  // number and worded() can fall back to its template.
  return nullptr;
}

// Gives a label in the chosen language. It tries the whole text, then the text without the number
// at its end, and returns a copy of the original when neither has a row. The result owns its
// bytes, so the argument need not outlive it. Markers such as %1 are left as they are; filling
// them is the work of worded().
std::string in_language(bool english, std::string_view japanese) {
  // In Japanese mode the text passes through unchanged, outer ideographic spaces included, and the
  // table is not searched.
  if (!english) return std::string(japanese);
  std::size_t front = 0;
  // front and core together tell what was cut off: front bytes before core, and after it whatever
  // is left of the text. Both are used again at the end to decide where a blank goes back.
  const std::string_view core = trimmed(japanese, front);
  // The whole text is tried first because some rows end in a digit themselves. "互換レベル_0" has its
  // own row, while cutting off the 0 would leave "互換レベル_", which has none.
  const char* e = english_word(core);
  // A numbered text ("登録3", "総保存数 12"): the words, then the number.
  std::string_view number;
  // Only a text without a row of its own is split. For a blank text core is empty, so cut starts
  // and stays at 0 and the split is passed over as well.
  if (!e) {
    // cut walks back over the ASCII digits to where the number begins. Going byte by byte works
    // because a CP932 trail byte is 0x40 or higher and so cannot look like a digit. Full-width
    // digits are two bytes each and are not split off. For "登録3", five bytes long, cut goes from 5
    // to 4 and number becomes "3".
    std::size_t cut = core.size();
    while (cut > 0 && core[cut - 1] >= '0' && core[cut - 1] <= '9') --cut;
    // Rules out both ends. With cut at 0 the text is all digits, or empty, and has no words to
    // look up; with cut at core.size() it has no number, and a second search would only repeat the
    // first miss.
    if (cut > 0 && cut < core.size()) {
      number = core.substr(cut);
      // The words may still end in the blank that stood before the number. english_word() trims
      // it, so "総保存数 12" is looked up as "総保存数" and finds "Total Saved".
      e = english_word(core.substr(0, cut));
      // Takes the blank before the number back into number, since the row's English does not carry
      // it. In "総保存数 12" the words fill bytes 0 to 7, the blank is byte 8 and cut is 9, so number
      // becomes " 12" and the result "Total Saved 12". "登録3" has no blank there and gives "Set3".
      if (e && is_blank(core[cut - 1])) number = core.substr(cut - 1);
    }
  }
  // With no row for either form the caller gets its text back whole, outer blanks and number as
  // they came; up to here only views of it have been taken.
  if (!e) return std::string(japanese);
  // Blanks around the text stay; an ideographic space becomes a blank.
  std::string out(front > 0 ? 1 : 0, ' ');
  out += e;
  // Empty, and so without effect, when the whole text had a row.
  out += number;
  if (front + core.size() < japanese.size()) out += ' ';
  return out;
}

// Builds a message from a template with markers %1 to %9. The Japanese template is also the key to
// its English row, so new wording at a call must be repeated in the table, or English mode shows
// Japanese. Arguments are copied in as they are and not translated. With "%1 が存在しません。" and the
// argument "a.msh", English mode gives "a.msh does not exist.".
std::string worded(bool english, std::string_view japanese_template, std::initializer_list<std::string_view> args) {
  // The lookup comes before any argument is put in, because a filled message would no longer equal
  // its key. There is no second try without a trailing number, unlike in in_language().
  const char* e = english ? english_word(japanese_template) : nullptr;
  // Without a row the Japanese template is used, and its markers are filled all the same. The view
  // covers either the table's constant text or the caller's template, both of which last through
  // the call.
  const std::string_view t = e ? std::string_view(e) : japanese_template;
  std::string out;
  // Only t is walked, not out, so a "%2" that arrives inside an argument is plain text and is not
  // filled in turn.
  for (std::size_t k = 0; k < t.size(); ++k) {
    const auto c = static_cast<unsigned char>(t[k]);
    // A marker is "%" and exactly one digit from 1 to 9, so "%12" is the first argument followed
    // by "2". A "%" before anything else, or at the end of the text, is copied as it stands. There
    // is no escape: in "%%1" the first "%" is copied and "%1" is then filled.
    if (c == '%' && k + 1 < t.size() && t[k + 1] >= '1' && t[k + 1] <= '9') {
      // Markers count from 1 and args from 0, so "%2" gives n = 1. The digit, not the position,
      // picks the argument, which lets the English change the order: the question about making the
      // thermal stress input file names %2 before %1.
      const auto n = static_cast<std::size_t>(t[k + 1] - '1');
      // A marker without an argument leaves nothing behind: with two arguments, "%3" vanishes from
      // the message. Arguments that the template does not name are ignored.
      if (n < args.size()) out += *(args.begin() + n);
      // Moves onto the digit, and the loop's own step then passes it; otherwise the digit would be
      // copied after the argument.
      ++k;
      continue;
    }
    // Copies a single byte, or the first of a pair whose second byte follows at once. Taking the
    // pair together keeps the walk in step: in "メ%1", bytes 83 81 25 31, a loop that met 81 by
    // itself would take it for a lead byte and copy the "%" with it, losing the marker. English
    // rows need this too, as some hold double-byte characters such as "±" and "θ".
    out += t[k];
    // The trail byte of a double-byte character is never a "%".
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && k + 1 < t.size()) out += t[++k];
  }
  return out;
}

// Gives a program path the form it has on the host's file system. The CP932 path goes through
// to_native_path() with drive_root, and the outcome is brought back to CP932. That last step can
// put "?" in place of characters, so the result is for reading and not for opening a file.
std::string shown_path(std::string_view cp932_path, const std::filesystem::path& drive_root) {
  auto native = to_native_path(cp932_path, drive_root);
  // A path with no native form is shown just as it was given; it is already in CP932 and needs no
  // conversion.
  if (!native) return std::string(cp932_path);
  // These are the native path's bytes, which the last step reads as UTF-8. The "/" is added before
  // that step, and as an ASCII character it is the same byte in both encodings. The look at
  // shown.back() prevents a double "/", and the tests for empty text come first because back()
  // must not be called on an empty string.
  std::string shown = native->string();
  // A folder keeps its trailing separator.
  if (!cp932_path.empty() && is_path_separator(cp932_path.back()) && !shown.empty() && shown.back() != '/') shown += '/';
  // The lossy form keeps the whole path readable: a character that CP932 lacks becomes a single
  // "?", where the strict conversion would stop and drop the rest of the name.
  return utf8_to_cp932_lossy(shown);
}

}  // namespace kv::platform
