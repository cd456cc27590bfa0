// The main-operation topics: the text routine and the picture routine. Every
// test is on the CP932 bytes of the topic name.
#include <algorithm>
#include <filesystem>

#include "common/settings_record.h"
#include "help/help_texts.h"
#include "model/text.h"
#include "platform/paths.h"
#include "platform/english_words.h"
#include "session/session.h"

namespace kv::help {
namespace {

// Pairs the topic with a lowercased copy, so each test can pick its strictness. first, last and is
// compare the exact bytes, case included, while contains_ci and direct tests on lc ignore case. A
// literal compared with lc directly must itself be lowercase or it can't match. t is only a
// reference, so the topic string has to outlive the Name.
struct Name {
  const std::string& t;
  std::string lc;
  explicit Name(const std::string& topic) : t(topic), lc(model::lower_copy(topic)) {}
  bool first(std::string_view w) const { return t.starts_with(w); }
  bool last(std::string_view w) const { return t.ends_with(w); }
  bool is(std::string_view w) const { return t == w; }
  // The searched word is lowered too, so both sides have the same form and callers may pass it in
  // either case.
  bool contains_ci(std::string_view w) const { return lc.find(model::lower_copy(w)) != std::string::npos; }
};

// The command-line sample for this build: an sh script.
void command_line(Session& s, TextBox& b) {
  const bool ql = s.app.edition == Edition::QLarinMesh;
  std::string program = "kestrovan";
  // If the program's path can't be converted, the bare name is shown, which a shell would look up
  // on PATH.
  if (auto p = platform::from_native_path(s.app.program_file)) program = *p;
  std::string work = s.app.work_folder;
  // Both conversions must succeed before work changes; otherwise the folder is printed as the
  // settings hold it.
  if (auto n = platform::to_native_path(work, s.app.drive_root))
    if (auto p = platform::from_native_path(*n)) work = *p;
  std::string script = "/home/user/model/plate.kva";
  // In the QLarinMesh edition the sample uses the script registered at index 2 of kidou_script, so
  // it shows the user's own path. Other editions keep the fixed example path.
  if (ql) {
    const std::string slot2 = s.app.settings.kidou_script[2];
    if (auto n = platform::to_native_path(slot2, s.app.drive_root))
      if (auto p = platform::from_native_path(*n)) script = *p;
  }
  // The extension of the sample output follows the edition: .unv for QLarinMesh, .inp otherwise.
  const std::string out = ql ? "/home/user/model/plate.unv" : "/home/user/model/plate.inp";
  b.set(1, "");
  b.set(2, "コマンド: プログラム 入力スクリプト 出力ファイル（3つとも絶対パス、半角空白で区切る）");
  b.set(3, "実行履歴はファイル " + platform::shown_path(s.app.work_folder, s.app.drive_root) + "LIST.txt に書かれます。");
  b.set(4, "スクリプト実行中のエラーでプログラムは直ちに終了し（終了状態 1）、エラーはそのファイルに書かれます。");
  b.set(5, "コマンド自体の誤り（スクリプトがない、出力フォルダがない）はそのファイルの1行目に書かれます。");
  b.set(6, ql ? "出力フォルダと同じ名前の出力ファイル、数字だけの名前の .unv ファイルは保存されません。"
              : "出力フォルダと同じ名前の出力ファイルは保存されません。");
  b.set(7, "");
  b.set(8, "");
  b.set(9, "sh スクリプトの例（スクリプトの拡張子は省略可、出力ファイルには拡張子が必要）:");
  b.set(10, "");
  b.set(11, "#!/bin/sh");
  // The cd has to come before the rm in the next row, since LIST.txt is given without a folder.
  // The quotes keep a work folder with blanks as one argument.
  b.set(12, "cd \"" + work + "\"");
  // With -f the sample also runs when no LIST.txt exists yet, and a history left by an earlier run
  // can't be taken for the new one.
  b.set(13, "rm -f LIST.txt");
  b.set(14, (ql ? program : "\"" + program + "\"") + " " + script + " " + out);
}

}  // namespace

// Writes the title and then walks a chain of tests on the topic name. A branch that returns ends
// the search, so a narrow prefix must stand before a wider one. Some branches write their text and
// go on without returning; they reach the closing done() as long as no later test matches. A topic
// that matches nothing keeps its title and still gets the picture panel placed.
void Panel_set_1(Session& s, const std::string& topic) {
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& b = h.list_top;
  const int H = h.window_height;
  // The box takes 210 pixels but leaves at least 100 of the window: a height of 600 gives 210, a
  // height of 280 gives 180. Branches with long texts replace this value below.
  h.list_top_height = std::min(H - 100, 210);
  List_top_shokika(s);
  b.set(0, topic);
  const Name n(topic);
  // Only adds names to the set; nothing here takes out pictures that are already in it.
  auto show = [&](std::initializer_list<const char*> p) { for (const char* x : p) h.pictures.insert(x); };
  // The picture panel is placed from the box, so list_top_height must have its final value before
  // this is called.
  auto done = [&] { place_picture_panel(h); };

  // Tests the end of the name, so one text serves every topic closing with these words, whatever
  // stands in front.
  if (n.last("リスト表示")) {
    put_lines(b, 2, {"節点と要素の情報リストは、メイン画面の「情報」ボタンで表示します。",
                     "節点座標はメイン画面の全体系・円筒系の表示に従います。",
                     "モデルを変えたら、リストの「更新」で表示し直します。",
                     "", "選択した節点・要素が多いときは、その一部だけを表示します。",
                     "", "表示の範囲は選択パネルで絞り込みます。"});
    return done();
  }
  if (n.is("Execute Script")) {
    put_lines(b, 2, {"The three buttons of the main window:", "  left:   set the figure only (parameters)",
                     "  centre: build the model, whole or partly, as the script says (stops at quit)",
                     "  right:  build the whole model", "", "Double click a start-up button to load its script first."});
    show({"Main_Top"});
  }
  // Both conditions are needed: "Execute Solver" also begins with "execute" but lacks "temp", so
  // it passes on to its own branch further down.
  if (n.lc.starts_with("execute") && n.contains_ci("temp")) {
    put_lines(b, 2, {"Read a script and run it once from the main window's File menu.",
                     "The script is not registered on a button.", "Use it to try a script."});
    return done();
  }
  if (n.is("スクリプト記述")) {
    // The text comes from a manual file rather than from literals. If the file doesn't exist,
    // nothing is loaded into the box.
    load_manual_file(s, "script_kijyutu_j.txt");
    return done();
  }
  // No return here: the name matches none of the later tests and ends at the closing done().
  if (n.is("スクリプト表示")) b.set(2, "メイン画面の「表示」メニューでスクリプトを表示します。");
  if (n.is("Show Script")) {
    put_lines(b, 2, {"Open the script editor from the main window's Script menu.", "The script of the model shown is loaded."});
    show({"debag_1"});
  }
  if (n.lc == "setting script") {
    put_lines(b, 2, {"A script can be put on a start-up button of the main window",
                     "and the model built with one click."});
    show({"Image_touroku"});
  }
  // Compared in lowercase, so "Debug" and "DEBUG" both match. The Japanese topic below shows the
  // same three pictures but takes its text from a file.
  if (n.lc == "debug") {
    put_lines(b, 2, {"Debugging with quit:", "  write a line quit; the run stops at the line holding it.",
                     "  Check the nodes, elements and local cylindrical systems in the main window.",
                     "  Change parameters in the main window and build again.",
                     "  Extend the script little by little, moving quit down.", "",
                     "The run history (LIST.txt) names the line where a run stopped.", "",
                     "The lower picture shows a run stopped at the 25th quit.", ""});
    show({"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
  }
  if (n.first("デバ")) {
    show({"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
    load_manual_file(s, "debug_j.txt");
    return done();
  }
  if (n.is("起動スクリプトボタン登録")) {
    put_lines(b, 2, {"起動スクリプト 1 ～ 30 はメイン画面の「設定」メニューから登録します。",
                     "スクリプト1を登録すると、プログラムは一度終了します。",
                     "次の起動時にスクリプト1が読まれます。",
                     "終了時、変更したボタン登録を有効にするか問い合わせます。",
                     "登録したスクリプトだけがボタンになります。"});
  }
  // Whole-name tests keep this topic and "Draw Elements border" apart. With a prefix test, the
  // shorter name would also catch this one.
  if (n.is("Draw Elements border-2")) {
    put_lines(b, 1, {"Shows how many elements meet at each node, for shell meshes.",
                     "A node shared by too few elements marks a border or a split.",
                     "Call it from the main window, top right.", "",
                     "The two pictures show a model before and after merging border nodes.", "",
                     "Merge coincident nodes with node_merge."});
    show({"mesh_kyoukai_setten"});
  }
  if (n.is("Draw Elements border")) {
    put_lines(b, 1, {"The mesh-border drawing (main window, top right), for solid meshes,",
                     "draws the faces not shared by two elements.", "A split inside a solid model shows as a line.",
                     "", "Upper picture: a split model.", "Lower picture: a sound model.", "",
                     "For shells use the node-sharing drawing."});
    show({"mesh_kyoukai_batu"});
    // Positions are kept in the window object by picture name and outlast this call, so a branch
    // that needs a certain place sets it itself.
    h.picture_top["mesh_kyoukai_batu"] = 5;
    return done();
  }
  if (n.first("Set Size")) {
    // The long key list needs a taller box. The 100 pixel reserve still holds: a window of 450
    // gives 350, and from 500 upwards the box gets 400.
    h.list_top_height = std::min(H - 100, 400);
    put_lines(b, 1, {"Size limits are edited with the initial-settings text editor (Settings menu).",
                     "", "Capacity keys:",
                     "  Node_ele_max   the largest number of nodes and elements",
                     "  Node_Num_max   the largest node number",
                     "  Node_ele_dat   the data rows kept for nodes and elements",
                     "  Node_ele_set   the number of sets",
                     "  Node_ele_out   the number of output groups", "",
                     "Example block for presets 2 and 3:", "  [2]", "  Node_ele_max=200000",
                     "  Node_Num_max=600000", "  Node_ele_dat=200000", "  Node_ele_set=20", "  Node_ele_out=20",
                     "  [3]", "  Node_ele_max=1000000", "  Node_Num_max=3000000", "  Node_ele_dat=1000000",
                     "  Node_ele_set=50", "  Node_ele_out=50", "",
                     "The start picture lets you choose preset 1, 2 or 3."});
    show({"Image_start"});
    return done();
  }
  // Only the text is written here; the picture panel is placed by the closing done().
  if (n.first("コマンド")) command_line(s, b);
  if (n.first("モデル規模")) {
    // Must be set before the return, because done() puts the picture panel under the box at this
    // height.
    h.list_top_height = std::min(H - 100, 400);
    load_manual_file(s, "model_size_j.txt");
    return done();
  }
  // Two topics share one text, and the topic name is inserted into a row so that it fits either.
  if (n.is("スクリプトの起動") || n.first("仮作成")) {
    put_lines(b, 2, {"起動スクリプトのボタンはメイン画面の左下にあります。",
                     "ボタンをダブルクリックすると、そのボタンのスクリプトを読み込みます。",
                     "登録したスクリプトだけがボタンになります。", "",
                     "右の3つのボタン: 数値設定、仮作成（quit で止まる）、作成（全体）。",
                     "「" + topic + "」はスクリプトウインドウからも行えます。",
                     "仮作成ボタンは quit の行で実行を止めます。"});
    return done();
  }
  if (n.first("メッシュ境")) {
    put_lines(b, 1, {"要素境界表示（メイン画面右上）で、ソリッドモデル内部の割れを探します。",
                     "二つの要素に共有されない面を描きます。",
                     "シェルには節点共有表示を使います。", "",
                     "要素を抽出したあとで呼ぶと、抽出した範囲だけを調べます。", "",
                     "上の図: 割れのあるモデル", "下の図: 健全なモデル", ""});
    show({"mesh_kyoukai_batu"});
    h.picture_top["mesh_kyoukai_batu"] = 5;
    return done();
  }
  if (n.last("共有")) {
    put_lines(b, 1, {"節点共有表示は、各節点を共有する要素の数を示します（シェル向け）。",
                     "メイン画面右上のボタンで呼びます。", "",
                     "共有数の少ない節点は境界か割れです。", "",
                     "図: 節点マージの前と後", "", "一致する節点は node_merge でマージします。"});
    show({"mesh_kyoukai_setten"});
    return done();
  }
  // Only these two beginnings are taken, so other names starting with スクリプト, such as the one for
  // temporary execution below, pass on to their own tests.
  if (n.first("スクリプトウ") || n.first("スクリプト読")) {
    put_lines(b, 2, {"quit の行を書いて実行すると、そこで実行が止まります。",
                     "実行履歴と、メイン画面で節点、要素、座標系を確かめます。",
                     "仮作成ボタンは quit で止まります。",
                     "quit を下へ移しながら少しずつ作ります。"});
    show({"debag_1"});
    return done();
  }
  // Writes text only and runs on to the closing done(). The pictures for these topics are added by
  // panel_set_1p, which tests the same lowercase prefix.
  if (n.lc.starts_with("image")) {
    put_lines(b, 2, {"A model is nodes and elements.", "The drawing area is chosen with the selection panels,",
                     "which all work alike.", "Of the four buttons under a panel, two draw nodes",
                     "and two draw elements.", "Red buttons draw the whole model with the selection red,",
                     "blue ones draw only the selection.", ""});
  }
  // Equality on the lowercase name, so the longer "Draw Elements border" topics don't land here.
  if (n.lc == "draw model" || n.lc == "draw nodes" || n.lc == "draw elements") {
    put_lines(b, 1, {"A model is made of nodes and elements.",
                     "Their numbers matter: boundary conditions are given to numbered nodes and elements.",
                     "The selection panels draw them by number ranges or coordinates.", "",
                     "Left buttons draw nodes, right buttons elements.", "Zoom, move and rotate with the step panel."});
    show({"image_idou", "setten_sel_1"});
    return done();
  }
  if (n.is("スクリプトの一時的な実行")) {
    put_lines(b, 2, {"メイン画面の「データ入力」メニューから、スクリプトを読み込んで一度だけ実行します。",
                     "ボタンには登録されません。"});
    return done();
  }
  // The word may stand anywhere in the name, so a topic containing it that gets this far stops
  // here and never reaches the tests below. The name doesn't settle the language of the text;
  // eng_mode does.
  if (n.contains_ci("タスク") || n.contains_ci("task")) {
    if (s.app.eng_mode)
      put_lines(b, 1, {"When the installation is set up for it, a second task can run at the same time.",
                       "The second task uses its own settings file.",
                       "One task can calculate while the other makes a model."});
    else
      put_lines(b, 1, {"インストールが対応していれば、2つ目のタスクを同時に起動できます。",
                     "2つ目のタスクは自分の設定ファイルを使います。", "一方で計算中に、他方でモデルを作れます。"});
    return done();
  }
  if (n.last("拡大")) {
    put_lines(b, 1, {"パネルは「サイズ・デザイン設定」で拡大・縮小できます。",
                     "選択パネルの幅を入力し、「設定」で適用します。", "",
                     "右の図は設定パネルの写しです。", "クリックした部分の幅が拡大して表示されます。", "",
                     "既定に戻すには幅を空にして適用します。"});
    show({"Panel18"});
    // Prepares the fields of the pictured settings panel along with the text. panel_set_1p sets
    // the same values for this topic, so the two places must be changed together.
    h.panel18_edit21 = "188";
    h.panel18_edits_red = true;
    return done();
  }
  // The size is counted in CP932 bytes. The prefix takes 12: six for モデル, one for each half-width
  // bracket and four for 抽出. At least 18 therefore asks for six more bytes, or three double-byte
  // characters, after it.
  if (n.first("モデル(抽出)") && topic.size() >= 18) {
    // A fixed height that replaces the one computed at the top and, unlike the other branches,
    // doesn't depend on the window height.
    h.list_top_height = 115;
    put_lines(b, 1, {"何を: 節点または要素を", "何で: 番号、座標、属性番号、材料番号で",
                     "どこから: 右上の抽出描画パネルから", "どのように: 範囲（最小・増分・最大）を入力して抽出し描画します。",
                     "", "節点のデータ: 番号、座標（x, y, z）", "要素のデータ: 番号、構成節点、属性番号、材料番号、タイプ番号",
                     "", "増分に * を書くと最小から最大までのすべてを選びます。", "",
                     "赤いボタン: モデル全体を描き、選択を赤で", "青いボタン: 選択だけを描く", "",
                     "円筒系の表示中は、座標による選択も円筒系に従います。", "", "図は抽出の考え方を示します。"});
    return done();
  }
  // The sentence on cylindrical selection is the same in several topics below, so it is kept once
  // and put in as a row of each.
  const std::vector<std::string> cyl_note = {"円筒系を表示している間、座標による選択は円筒系に従います。"};
  if (n.is("モデル表示")) {
    put_lines(b, 1, {"モデルは節点と要素、およびそのデータからなります。",
                     "右上の抽出描画ユニットはどれも同じ働きです。",
                     "範囲を入力して節点や要素を抽出し描画します。", "",
                     "増分の欄に * を書くと、最小から最大までを選びます。", "",
                     "下の4つのボタンで節点・要素を描きます。", "", cyl_note[0], "",
                     "ズーム、移動、回転は下のステップパネルで行います。", "",
                     "属性の選択は右の図の欄で行います。"});
    show({"image_idou"});
    return done();
  }
  if (n.is("節点表示")) {
    put_lines(b, 1, {"抽出描画ユニットの下に4つのボタンがあります。",
                     "左の2つは節点用です。", "  左: 選択した節点だけを描く", "  右: 選択を赤、その他を黒で描く",
                     "右の2つは要素用です。", "", "節点座標は情報ウインドウにリスト表示されます。", "",
                     cyl_note[0], "", "番号の範囲は最小・増分・最大で入力します。", "",
                     "増分の * は全範囲を意味します。", ""});
    show({"image_idou"});
    return done();
  }
  if (n.is("節点番号表示")) {
    put_lines(b, 1, {"選択パネルの節点ボタンで節点番号を表示します。",
                     "もう一度押すと節点の点表示に戻ります。", "",
                     "座標と要素番号は情報ウインドウで読みます。", "要素番号は図には描かれません。", "",
                     "図: 節点番号の表示", "", ""});
    show({"Image_setten_1"});
    return done();
  }
  if (n.lc == "draw node number") {
    put_lines(b, 2, {"The node button of the selection panel shows node numbers; pressed again, node points.",
                     "Coordinates and element numbers are read in the information window."});
    show({"Image_setten_1"});
    return done();
  }
  // Must stay ahead of the plain 要素 prefix further down, which would otherwise catch these topics
  // and show the drawing text instead.
  if (n.first("要素番号")) {
    put_lines(b, 1, {"要素番号は図には描かれません。", "",
                     "要素番号: 情報ウインドウの要素リストで調べます。",
                     "要素面番号: 要素選択パネルで面を選ぶと表示されます。",
                     "要素の属性（属性番号、材料番号、タイプ番号）も要素リストで調べます。", "",
                     "左の図: 要素面番号", "右の図: 要素選択パネル", "",
                     "面番号は境界条件の面の指定に使います。", "",
                     "面番号の並びは要素の種類ごとに決まっています。"});
    show({"men_bangou_1", "elem_sel_w"});
    h.picture_left["men_bangou_1"] = 10;
    // Sets the second picture directly against the right edge of the first: with a first picture
    // 300 pixels wide it starts at 10 + 300 = 310. A new picture size moves it along without a
    // change here.
    h.picture_left["elem_sel_w"] = 10 + h.picture_size["men_bangou_1"].first;
    return done();
  }
  // Shared by the Japanese and English axis topics. The panel is placed first because the menu
  // picture's position is worked out from the panel height, which must belong to the current box.
  auto axes_pictures = [&] {
    show({"Image_setten_1", "zahyou_menu"});
    place_picture_panel(h);
    h.picture_left["zahyou_menu"] = 1;
    // Sets the menu picture 3 pixels above the panel's lower edge, but never lower than 328. With
    // a picture 100 high, a panel of 400 gives 297, while a panel of 500 gives 397 and is held at
    // 328.
    h.picture_top["zahyou_menu"] = std::min(h.picture_panel_height - h.picture_size["zahyou_menu"].second - 3, 328);
  };
  if (n.is("座標軸表示")) {
    put_lines(b, 1, {"座標軸は2通りで設定します。", "  右下の全体系・円筒系ボタン", "  表示メニュー", "",
                     "円筒系は定義した順に番号が付きます。", "番号を指定して1つの円筒系を描けます。", "",
                     cyl_note[0], "", "全体系ボタンは 全体系軸 → 全体系と局所系の軸 → 軸なし と切り替わります。", "",
                     "図: 座標軸の表示", ""});
    axes_pictures();
    return done();
  }
  // Accepts the name with or without "and", in any case.
  if (n.lc == "global local coordinate" || n.lc == "global and local coordinate") {
    put_lines(b, 1, {"The coordinate button cycles through:", "  global axes", "  global and local axes", "  no axes",
                     "", "Or use the main window's menu with the same three choices.", "",
                     "Cylindrical systems are numbered in the order of definition.", "",
                     "One of them can be drawn by its number."});
    axes_pictures();
    return done();
  }
  if (n.first("表示向登")) {
    put_lines(b, 2, {"表示の向きは30まで登録できます。", "1. 図を回転して向きを決める",
                     "2. 「表示向登録」で番号を選ぶ", "3. 登録ボタンを押す", "登録した向きは設定ファイルに保存されます。"});
    return done();
  }
  if (n.first("Set(Define)")) {
    put_lines(b, 2, {"Defining a view:", "1. Turn the figure to the direction wanted.", "2. Choose a number (1 to 30).",
                     "3. Press the define button.", "The view is kept in the settings file."});
    show({"Image8"});
    return done();
  }
  if (n.first("表示向設")) {
    b.set(2, "表示の向きは30まで登録でき、番号を選んでその向きで描画します。");
    show({"Image3", "image_idou"});
    return done();
  }
  if (n.lc.starts_with("draw from")) {
    put_lines(b, 2, {"Drawing from defined views:", "up to 30 views can be defined;",
                     "figures 1 to 5 choose a view, the chosen one turns blue.", "Define views with Set(Define) View."});
    show({"Image3"});
    return done();
  }
  // The widest prefix for elements. It takes what the earlier tests left over, such as 要素表示, so a
  // narrower 要素 topic has to be added above it.
  if (n.first("要素")) {
    put_lines(b, 1, {"抽出描画ユニットの下に4つのボタンがあります。",
                     "右の2つは要素用です。", "  左: 選択した要素だけを描く", "  右: 選択を赤、その他を黒で描く",
                     "左の2つは節点用です。", "", "要素の情報は情報ウインドウにリスト表示されます。", "",
                     cyl_note[0], "", "番号の範囲は最小・増分・最大で入力します。", "",
                     "属性番号、材料番号でも抽出できます。", ""});
    show({"image_idou"});
    return done();
  }
  if (n.is("パラメータ設定（数値設定）")) {
    put_lines(b, 1, {"パラメータの行をクリックすると赤くなります。", "現れる入力欄に値を入力します。"});
    return done();
  }
  if (n.is("パラメータ設定（モデル作成）")) {
    put_lines(b, 1, {"メイン画面の3つのボタン:", "  左: 値の設定だけ", "  中: 途中まで作成（quit まで実行）",
                     "  右: 全体を作成", "値を変えたら右のボタンで作り直します。"});
    return done();
  }
  if (n.first("パラメータ比")) {
    put_lines(b, 1, {"作成したモデルのパラメータを保存データと比べます。", "",
                     "1. モデルを作成する", "2. 比較する保存データを選ぶ", "3. 比較を実行する", "",
                     "図の色:", "  赤: 値が異なる", "  黒: 値が同じ", "保存データにないパラメータは空欄です。"});
    return done();
  }
  // Restoring and reading share this text. The branch doesn't return but goes on to the closing
  // done().
  if (n.first("パラメータ復") || n.first("パラメータ読")) {
    put_lines(b, 1, {"保存データからパラメータを復元します。", "",
                     "1. スクリプトのパラメータファイル名命令でファイル名を決める",
                     "2. 入力データを保存する（パラメータファイルも書かれる）",
                     "3. 復元してからモデルを作成する", "",
                     "復元のパラメータは2つまで指定できます。", "", "図: 復元の手順", "",
                     "復元した値はパラメータウインドウに表示されます。"});
    show({"yomikomi", "yomikomi_2", "yomikomi_3"});
  }
  if (n.first("オートイン")) {
    put_lines(b, 1, {"if や loop の行を書いたらオートインデントを実行します。",
                     "文法チェックを兼ねています。", "",
                     "if ブロック、loop ブロック、節点移動ブロックが字下げされます。",
                     "誤った if は字下げされません。", "",
                     "字下げ1段は半角空白3文字です。"});
    return done();
  }
  // Text starts at row 3, one lower than in most English topics, so rows 1 and 2 are not written
  // here.
  if (n.lc.starts_with("auto")) {
    put_lines(b, 3, {"Run Auto Indent after writing if and loop lines; it doubles as a grammar check.",
                     "if blocks, loops and node-move blocks are indented.", "A wrong if is not indented.",
                     "One step is three blanks."});
    return done();
  }
  if (n.is("Set Parameter from data")) {
    put_lines(b, 2, {"Parameters are read from a saved parameter file:",
                     "name the file with the script's parameter-file command, save the input data,",
                     "then restore the parameters and build."});
    show({"yomikomi", "yomikomi_2", "yomikomi_3"});
    return done();
  }
  if (n.first("Compare")) {
    put_lines(b, 2, {"Compare the parameters of the built model with saved data:", "1. Build the model.",
                     "2. Choose the saved data.", "3. Run the comparison.", "Differing values are shown red."});
    return done();
  }
  if (n.is("Set Parameter") || n.is("Set Parameter & Make Model")) {
    put_lines(b, 2, {"Change a parameter: click its row in the list and type the value into its text box.",
                     "The left button sets the values only."});
    show({"Main_Top"});
    return done();
  }
  if (n.is("Make Model")) {
    put_lines(b, 2, {"The centre button builds up to quit (a provisional build),",
                     "the right button builds the whole model."});
    show({"Main_Top"});
    return done();
  }
  if (n.is("保存")) {
    // Writes row 0 a second time, replacing the plain title with one that carries a remark.
    b.set(0, topic + "　（ソルバーの入力ファイルとして保存）");
    put_lines(b, 2, {"メイン画面の左から2番目の「出力」メニューで保存します。", "名前を付けて保存します。",
                     "保存のあと、バッチパネルが表示されます。", "",
                     "保存メニューが出るのは、計算ソフト命令と出力命令のあるスクリプトです。",
                     "出力命令がなければ保存メニューは出ません。"});
    return done();
  }
  if (n.is("Save Data")) {
    b.set(2, "Save the solver input file from the main window's output menu.");
    show({"Image7"});
    return done();
  }
  if (n.is("計算の実行")) {
    // The title from the top of the routine is overwritten with the longer form, as for the save
    // topic.
    b.set(0, topic + "　（CalculiX、FrontISTR などを実行できます）");
    put_lines(b, 2, {"ファイルを登録してから実行します。", "",
                     "登録したファイルは8つまで続けて計算できます。", "",
                     "登録の方法:", "  スクリプトを実行して保存する", "  バッチパネルのファイル欄をダブルクリックする", "",
                     "開始ボタンで計算が始まります。", "計算の終わりは完了マーカーで判断します。", "",
                     "計算中はメニューが使えません。"});
    return done();
  }
  if (n.is("Execute Solver")) {
    b.set(0, topic + "  (CalculiX, FrontISTR, and solvers set by batch-making files)");
    put_lines(b, 2, {"Save the input data.", "The batch panel is shown.", "Press the start button."});
    return done();
  }
  if (n.first("計算結果")) {
    put_lines(b, 1, {"計算結果は「ファイル」メニューから読み込みます。",
                     "計算のあと、バッチパネルのサイズ欄をダブルクリックしても読み込めます。", "",
                     "読み込んだ結果はポスト処理ウインドウで表示します。", ""});
    return done();
  }
  if (n.first("Read Res")) {
    put_lines(b, 1, {"Results are read from the File menu,", "or by double clicking the size box of the batch panel",
                     "after a run (the box must be blue).", "", "The results are shown in the post-processing windows."});
    return done();
  }
  if (n.first("ソルバ")) {
    show({"Panel10", "solver_j"});
    // Moves Panel10 to 800 pixels from the left. The English solver topic shows the same pair of
    // pictures and uses the same position.
    h.picture_left["Panel10"] = 800;
    load_manual_file(s, "solver_set_j.txt");
    return done();
  }
  if (n.is("Set Solver")) {
    put_lines(b, 1, {"Set the solver executables once:", "",
                     "FrontISTR: the full path of fistr1", "CalculiX:  the full path of ccx",
                     "", "Type or paste the path into its box, or choose the file by double click.", "",
                     "A CalculiX installed in its default folder is found without setting.", "",
                     "On this system the CalculiX program is ccx.", "",
                     "Other solvers run through batch-making files.", "",
                     "OpenFOAM (Display > OpenFoam): an installed OpenFOAM of any version is found",
                     "at start-up: the etc/bashrc of $WM_PROJECT_DIR, /usr/lib/openfoam/openfoam*,",
                     "/opt/openfoam*, /opt/OpenFOAM-*, ~/OpenFOAM/OpenFOAM-*, /usr/share/openfoam",
                     "(Debian), else the folder of blockMesh on PATH. It shows green in the ESI box;",
                     "put another installation's folder or etc/bashrc there to use that one.", ""});
    show({"Panel10", "solver_j"});
    h.picture_left["Panel10"] = 800;
    return done();
  }
  if (n.first("画像の")) {
    put_lines(b, 2, {"表示メニューから表示中の図をコピーします。",
                     "節点・要素情報ウインドウの画像ボタンからもコピーできます。"});
    return done();
  }
  if (n.is("Copy and Paste (Graphic)")) {
    put_lines(b, 2, {"Copy the picture from the View menu,",
                     "or from the picture button of the node and element information window."});
    show({"copy_paste"});
    return done();
  }
  // Reached by branches without a return and by unknown topics, so the picture panel is placed for
  // them as well.
  done();
}

// Picks pictures for the topic and adjusts their places and sizes, but writes no text. It reads
// picture_panel_height without placing the panel itself, so the panel must already have been
// placed. Each path leaves through finish(), which keeps the zokusei pictures in step.
void panel_set_1p(Session& s, const std::string& topic) {
  HelpWindow& h = s.part<HelpWindow>();
  const Name n(topic);
  auto show = [&](std::initializer_list<const char*> p) { for (const char* x : p) h.pictures.insert(x); };
  // Makes zokusei_2 follow zokusei_1: both are in the set or neither is, so branches name only the
  // first. The pump comes before the test, so a change its events make to the set is still taken
  // into account.
  auto finish = [&] {
    s.ui.pump();
    if (h.pictures.count("zokusei_1")) h.pictures.insert("zokusei_2");
    else h.pictures.erase("zokusei_2");
  };
  // Put back on each call because the extraction and image topics move this picture to 320.
  // Without it, the next topic showing it would inherit that place.
  h.picture_top["setten_sel_1"] = 3;
  if (n.first("スクリプト読") || n.first("スクリプト表") || n.first("スクリプトウ")) {
    show({"Panel16"});
    return finish();
  }
  // The picture is smaller for the provisional build, 470 by 276 instead of 708 by 410. The size
  // is set for both cases, so the small one doesn't stay when another topic shows Main_Top later.
  h.picture_size["Main_Top"] = n.first("仮作成") ? std::pair{470, 276} : std::pair{708, 410};
  if (n.first("スクリプト記")) {
    show({"scripw_1"});
    return finish();
  }
  if (n.first("パラメータ設")) show({"Main_Top"});
  if (n.first("パラメータ比") || n.first("Compare")) {
    show({"sansho_para_panel"});
    return finish();
  }
  if (n.first("パラメータ復")) {
    show({"yomikomi", "yomikomi_2", "yomikomi_3"});
    return finish();
  }
  if (n.first("Auto") || n.first("オートイン")) {
    show({"auto_indent"});
    return finish();
  }
  if (n.last("拡大")) {
    show({"Panel18"});
    h.panel18_edit21 = "188";
    h.panel18_edits_red = true;
    return finish();
  }
  if (n.is("節点番号表示") || n.is("座標軸表示")) {
    show({"Image_setten_1"});
    if (n.is("座標軸表示")) {
      show({"zahyou_menu"});
      h.picture_left["zahyou_menu"] = 1;
      // Same placing rule as in Panel_set_1: 3 pixels above the lower edge, at most 328. A change
      // to one must be made in the other.
      h.picture_top["zahyou_menu"] = std::min(h.picture_panel_height - h.picture_size["zahyou_menu"].second - 3, 328);
    }
    return finish();
  }
  if (n.is("モデル表示") || n.is("節点表示") || n.is("要素表示") || n.is("Draw Elements")) {
    // Naming zokusei_1 is enough; finish() adds zokusei_2.
    show({"zokusei_1", "setten_sel_1"});
    return finish();
  }
  if (n.is("スクリプトの起動") || n.first("仮作成")) {
    show({"Main_Top"});
    return finish();
  }
  // Start and end are tested together, so other topics that begin with 起動スクリプ don't get the
  // registration picture.
  if (n.first("起動スクリプ") && n.last("登録")) {
    show({"Image_touroku"});
    return finish();
  }
  if (n.first("表示向設")) show({"Image3"});
  if (n.first("表示向登")) show({"Image8"});
  // Looks for 抽出 right after モデル and one bracket. モデル takes 6 bytes in CP932, so the word starts
  // at byte 7 after a half-width bracket and at byte 8 after a full-width one. The size test comes
  // first because compare throws when its start lies beyond the end of the string.
  const bool extraction = n.first("モデル") && topic.size() >= 20 &&
                          (topic.compare(7, 4, "抽出") == 0 || topic.compare(8, 4, "抽出") == 0);
  if (extraction || n.lc.starts_with("image")) {
    show({"Image_NodeSEL_Image", "setten_sel_1"});
    // Overrides the 3 set at the start of the routine for this pair of pictures only.
    h.picture_top["setten_sel_1"] = 320;
    return finish();
  }
  // The 計算 prefix covers both running a calculation and reading its results, so one picture serves
  // the whole group.
  if (n.first("保存") || n.first("計算") || n.is("Execute Solver") || n.first("Read Res")) show({"Image7"});
  if (n.first("画像の") || n.is("Copy and Paste (Graphic)")) show({"copy_paste"});
  finish();
}

// Overwrites seven fields of t with the routines declared in the header. The window reaches the
// texts through these fields, so a new routine needs a field and a line here before it can be
// called that way.
void install_topic_texts(TopicTexts& t) {
  t.panel_set_1 = Panel_set_1;
  t.panel_set_1p = panel_set_1p;
  t.panel_set_3 = Panel_set_3;
  t.panel_set_5 = Panel_set_5;
  t.panel_set_6 = Panel_set_6;
  t.reidai_2 = reidai_2;
  t.reidai_3 = reidai_3;
}

}  // namespace kv::help
