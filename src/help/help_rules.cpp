// The rules tab (script rules, units, debugging), the PrePost topics and the
// batch-making rules, and the services the help content shares.
#include <algorithm>
#include <system_error>

#include "help/help_texts.h"
#include "model/text.h"
#include "platform/paths.h"
#include "session/session.h"

namespace kv::help {
namespace {

namespace fs = std::filesystem;

// Tests whether w stands in b at byte pos: at(" Unit", 1, "Un") is true, at("Unit", 1, "Un") is
// false. Positions count bytes, so a Japanese character takes up several of them. pos may be at
// most b.size(), since std::string::compare throws std::out_of_range beyond that.
bool at(const std::string& b, std::size_t pos, std::string_view w) { return b.compare(pos, w.size(), w) == 0 && b.size() >= pos + w.size(); }

// Height for a text that takes the whole frame: it ends 3 above the frame's bottom. With a frame
// height of 600 and the list starting at 40 it is 557.
int long_box(const HelpWindow& h) { return h.frame_height - h.list_top_in_frame - 3; }
// Height for a text with pictures below it: 150 from a window height of 250 up, less in a smaller
// window, such as 120 at a height of 220.
int short_box(const HelpWindow& h) { return std::min(h.window_height - 100, 150); }

}  // namespace

// Overwrites consecutive lines from first on, one per entry. An empty entry overwrites too, while
// lines outside the range keep their text, so callers can combine this with single set calls in
// any order as long as the ranges don't overlap.
void put_lines(TextBox& box, std::size_t first, const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k) box.set(first + k, lines[k]);
}

// Fits the picture panel between the text box and the frame's bottom margin. It reads
// list_top_height, so a caller must settle that height first and call this last.
void place_picture_panel(HelpWindow& h) {
  h.picture_panel_top = h.list_top_in_frame + h.list_top_height + 3;
  // The panel ends where the long box would end. With a frame height of 600, the list at 40 and a
  // box of 150, the top is 193 and the height 40 + 557 - 193 = 404. Under a long box the result is
  // -3, which means there is no room for pictures.
  h.picture_panel_height = h.list_top_in_frame + long_box(h) - h.picture_panel_top;
}

std::string manual_path(Session& s, std::string_view name) {
  // The file name is appended with no separator in between, so this folder entry has to end with
  // one.
  const std::string folder = s.part<HelpWindow>().help_folder[1];
  // English mode reads the English file beside the Japanese one ("_e.txt" for
  // "_j.txt"), the Japanese one when there is none.
  if (s.app.eng_mode && name.ends_with("_j.txt")) {
    // Dropping six characters removes "_j.txt", so "unit_j.txt" becomes "unit_e.txt". The
    // ends_with test above guarantees that the name is long enough for the subtraction.
    const std::string en = folder + std::string(name.substr(0, name.size() - 6)) + "_e.txt";
    // The native form serves just for the existence check. The function returns the unconverted
    // path, and load_manual_file converts it again for itself.
    if (std::optional<fs::path> n = platform::to_native_path(en, s.app.drive_root)) {
      std::error_code ec;
      // With the error_code overload a file that can't be examined counts as absent instead of
      // throwing, and the Japanese name is used.
      if (fs::is_regular_file(*n, ec)) return en;
    }
  }
  // This path is returned without a check that the file exists; load_manual_file makes that check.
  return folder + std::string(name);
}

// Shows a manual file in the text box. Callers pass the Japanese name even in English mode,
// because manual_path picks the language.
void load_manual_file(Session& s, const std::string& name) {
  HelpWindow& h = s.part<HelpWindow>();
  const std::string path = manual_path(s, name);
  if (std::optional<fs::path> n = platform::to_native_path(path, s.app.drive_root)) {
    std::error_code ec;
    // A successful read replaces the whole line list, including the title and any lines set
    // before. If the path can't be converted, or the file is absent or unreadable, the box keeps
    // what the caller put there, so a topic shows at least its title.
    if (fs::is_regular_file(*n, ec))
      if (auto lines = read_help_text(*n)) h.list_top.lines = std::move(*lines);
  }
  // This runs whether or not a file was loaded, so it also has to cope with the lines the caller
  // set.
  list_top_henshu(s);
}

// --- The rules tab ------------------------------------------------------------------

void Panel_set_3(Session& s, const std::string& buf) {
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& b = h.list_top;
  List_top_shokika(s);
  b.set(0, buf);
  auto show = [&](const char* p) { h.pictures.insert(p); };
  // The lower-case copy makes the prefix tests for "rule" and "how" ignore case. The Japanese
  // searches further down use it as well and count on lower_copy leaving those bytes unchanged.
  const std::string lc = model::lower_copy(buf);
  // Set once a topic is complete, to skip the remaining blocks. Many branches leave it false, and
  // most tests within a block are independent ifs, so a new topic's text must not also match a
  // later prefix or substring unless both contents are wanted.
  bool done = false;
  // This matches the list item " Unit", whose leading blank puts "Un" at position 1. The text is
  // built in here, whereas the Japanese units topic below loads a file.
  if (at(buf, 1, "Un") || at(buf, 2, "Un") || at(buf, 3, "Un")) {
    h.list_top_height = long_box(h);
    put_lines(b, 1, {"Mixing SI units with lengths in 'mm' causes confusion.",
                     "With lengths in 'mm' the reasonable stress units are N/mm2 or kgf/mm2.",
                     "",
                     "Keep one system for every value of a model:",
                     "",
                     "  Young's modulus of iron   206000 N/mm2     (21000 kgf/mm2)",
                     "  Gravity                   9800 mm/s2       (9.8 m/s2)",
                     "  Density of iron           7.85E-9 t/mm3    (7850 kg/m3)",
                     "",
                     "  N, mm, t (tonne), s go together;",
                     "  kgf, mm, kgf s2/mm, s go together.",
                     "  Check the units of the results likewise.",
                     ""});
  }
  // For " 単位" the match is at position 1, after the one-byte blank.
  if (at(buf, 1, "単") || at(buf, 2, "単") || at(buf, 3, "単")) {
    h.list_top_height = long_box(h);
    // The loaded file replaces the title set above, so it has to bring its own heading.
    load_manual_file(s, "unit_j.txt");
    done = true;
  } else if (buf == "スクリプト記述ルール") {
    h.list_top_height = long_box(h);
    load_manual_file(s, "kijyutu_rule_j.txt");
    done = true;
  }
  if (!done) {
    // The English counterpart of "スクリプト記述ルール" is handed over with its original spelling; the
    // lower-case copy serves only for the test.
    if (lc.substr(0, 4) == "rule") reidai_3(s, buf);
    if (buf == "記述方法") {
      h.list_top_height = short_box(h);
      b.set(1, "スクリプトウインドウはメイン画面の「スクリプト」メニューから開きます。");
      b.set(3, "スクリプトはエディタに直接書くか、");
      b.set(4, "スクリプトガイド（命令語の選択と引数の入力欄）を使って書きます。");
    }
    if (at(buf, 1, "デバ") || at(buf, 2, "デバ") || buf == "How to Debug") {
      h.list_top_height = short_box(h);
      show("Image_Debug_2");
      show("Image_Debug_3");
      load_manual_file(s, "debug_j.txt");
    }
    // The exact comparison includes the leading blank that the item has in the list.
    if (buf == " Auto Indent") {
      h.list_top_height = short_box(h);
      show("auto_indent");
      h.picture_left["auto_indent"] = 5;
      put_lines(b, 3, {"Auto indent fails on a wrongly written block (if, loop),",
                       "so running it also checks the script.",
                       "One indentation step is three blanks.",
                       "Use it after writing if and loop lines."});
      done = true;
    }
  }
  if (!done) {
    if (buf == " オートインデント") {
      h.list_top_height = short_box(h);
      show("auto_indent");
      h.picture_left["auto_indent"] = 5;
      b.set(1, "スクリプトウインドウの「編集」メニュー →「オートインデント」で実行します。");
      put_lines(b, 4, {"文法チェックを兼ねています。",
                       "if ブロック、loop ブロック、節点移動ブロックを字下げします。",
                       "書き方が誤っているブロックは字下げされません。",
                       "字下げ1段は半角空白3文字です。"});
    }
    if (buf == " 直接記述") {
      h.list_top_height = short_box(h);
      show("auto_indent");
      b.set(1, "スクリプトウインドウはメイン画面の「スクリプト」メニューから開きます。");
      b.set(4, "エディタに直接命令を書き、");
      b.set(5, "");
      b.set(6, "1. 命令行を書く");
      b.set(7, "2. 「編集」メニューのオートインデントで字下げと確認をする");
    }
    if (buf == " ガイドを利用" || buf == " ガイドを利用_2") {
      h.list_top_height = short_box(h);
      show("scripw_1");
      // The width on record is kept, or 0 if there is none, and only the height is fitted to the
      // space under the box: a frame of 600 and a box of 150 give 438. The box height must
      // therefore be set before this statement.
      h.picture_size["scripw_1"] = {h.picture_size.count("scripw_1") ? h.picture_size["scripw_1"].first : 0,
                                    h.frame_height - h.list_top_height - 12};
      if (buf == " ガイドを利用_2") {
        show("auto_indent");
        // Puts the second picture 5 to the right of the first: with scripw_1 at 0 and 320 wide,
        // auto_indent starts at 325. The size entry was written just above, so its width can be
        // read here.
        h.picture_left["auto_indent"] = h.picture_left["scripw_1"] + h.picture_size["scripw_1"].first + 5;
        load_manual_file(s, "guide_2_j.txt");
      } else {
        load_manual_file(s, "guide_1_j.txt");
      }
      done = true;
    }
  }
  if (!done) {
    // The double click has to be tested first, because "ダブルクリック" also contains "クリック" and would
    // otherwise get the single-click text.
    const bool dclick = lc.find("ダブルクリ") != std::string::npos;
    if (dclick) {
      h.list_top_height = short_box(h);
      show("Image_click_e2");
      b.set(1, "　");
      put_lines(b, 4, {"スクリプト行をダブルクリックすると、上の引数欄にその行の値が入ります。",
                       "値を書き換え、", "「書込み」ボタンでダブルクリックした位置にその行が書き込まれます。"});
    } else if (lc.find("クリック") != std::string::npos) {
      h.list_top_height = short_box(h);
      show("Image_click_e");
      b.set(1, "スクリプトウインドウはメイン画面の「スクリプト」メニューから開きます。");
      b.set(3, "スクリプト行をクリックすると、下の引数欄にその行の値が入ります。");
      b.set(4, "値が正しく欄に入るかで、その行の書き方が正しいかがわかります。");
    }
    if (lc.substr(0, 3) == "how") {
      h.list_top_height = short_box(h);
      show("Image_click_e");
      b.set(1, "A script is written in two ways.");
      b.set(3, "1) Directly in the editor:");
      put_lines(b, 5, {"   open the script window from the main window's Script menu,",
                       "   type the lines,", "   run Auto Indent from the Edit menu to check the blocks."});
      put_lines(b, 9, {"2) With the script guide:", "   choose a command in the command picker,",
                       "   type its arguments into the boxes,", "   press the write button,",
                       "   the line is written at the cursor,", "   repeat for the next line."});
    }
    // Equality keeps this apart from " Double Click", so the two English tests need no particular
    // order, unlike the Japanese substring tests above.
    if (buf == " Click") {
      h.list_top_height = short_box(h);
      show("Image_click_e");
      b.set(1, "A click on a script line fills the lower argument boxes with its items;");
      b.set(2, "it shows whether the line is written correctly.");
    }
    if (buf == " Double Click") {
      h.list_top_height = short_box(h);
      show("Image_dclick_e");
      b.set(1, "A double click on a script line fills the upper argument boxes");
      b.set(2, "with the line's command and items.");
      put_lines(b, 6, {"1. Double click the line.", "2. Change the values in the boxes.",
                       "3. Press the write button: the line is written at the clicked place."});
    }
    if (buf == " Write down Directly") {
      h.list_top_height = short_box(h);
      show("Image_click_e");
      b.set(1, "Writing directly in the editor of the script window.");
      b.set(3, "Steps:");
      put_lines(b, 5, {"1. Type the script lines in the editor.", "2. Run Auto Indent from the Edit menu",
                       "   to indent and check the blocks."});
    }
    if (buf == " Write down Using Guide") {
      h.list_top_height = short_box(h);
      show("Image_click_e2");
      b.set(1, "Writing with the script guide of the script window.");
      b.set(3, "Steps:");
      put_lines(b, 5, {"1. Click the line after which the new line goes.", "2. Choose a command in the command picker.",
                       "3. Type the arguments into the boxes.", "4. Press the write button.",
                       "5. Check the written line with a click on it.", "   Repeat for the next line."});
    }
  }
  h.list_top_shown = true;
  // This comes last because the branches above decide list_top_height, from which the panel's
  // position follows.
  place_picture_panel(h);
}

// --- PrePost topics -----------------------------------------------------------------

void Panel_set_5(Session& s, const std::string& topic) {
  // Sets a default layout of pictures and box height first, then lets the topic tests fill in the
  // text and, for the panel-location topics, rearrange the pictures. The Japanese topics are
  // mostly compared whole, the English ones mostly by a lower-case prefix.
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& b = h.list_top;
  List_top_shokika(s);
  b.set(0, topic);
  const std::string L = model::lower_copy(topic);
  h.pictures.insert({"Panel12", "teikei_1", "teikei_2"});
  h.picture_left["teikei_2"] = 3;
  // teikei_1 stands to the right of teikei_2 with a gap of 2: a width of 200 puts it at 3 + 200 +
  // 2 = 205. It relies on the width of teikei_2 being on record already.
  h.picture_left["teikei_1"] = 3 + h.picture_size["teikei_2"].first + 2;
  // The text gets more room here than with short_box: 350 from a window height of 450 up, and 300
  // at a height of 400.
  h.list_top_height = std::min(h.window_height - 100, 350);
  h.picture_panel_shown = true;
  // Swaps the left picture for elem_sel_w and moves teikei_1 along, since its default place was
  // worked out from the width of teikei_2. With elem_sel_w 200 wide, teikei_1 starts at 1 + 200 +
  // 3 = 204.
  auto position_pictures = [&] {
    h.pictures.erase("teikei_2");
    h.pictures.insert("elem_sel_w");
    h.picture_left["elem_sel_w"] = 1;
    h.picture_left["teikei_1"] = 1 + h.picture_size["elem_sel_w"].first + 3;
  };
  if (topic == "定型処理ファイル名称") {
    // The sample line "スクリプトバージョン,2.0,,3-4" needs its empty field: the numbers to leave out are
    // the third item after the command name.
    put_lines(b, 1, {"【ファイル名】",
                     "PrePost_1 ～ PrePost_15 の名前のスクリプトがフォルダにあると、ボタンが自動で現れます。",
                     "\"PrePost_\" に半角数字を続けた名前のファイルが定型処理スクリプトです。",
                     "番号は 1 ～ 15 です。",
                     "ファイルはモデル作成スクリプトと同じフォルダに作ります。",
                     "",
                     "【用途】",
                     "定型処理スクリプトはプリ処理、ポスト処理に使います。",
                     "命令は ボタン名、アイテム、節点選択、要素選択、描画 です。",
                     "選んだアイテムに応じて抽出描画を変えるには、アイテム命令と if 文を使います。",
                     "モデルスクリプトのフォルダに作ります。",
                     "スクリプトバージョン命令の3番目の項目で、ある定型処理を使わないようにできます。",
                     "",
                     "【編集】",
                     "スクリプトウインドウで定型処理スクリプトを登録スクリプト6に読み込み、",
                     "スロット6の実行スイッチを入れてから編集します。",
                     "",
                     "【使わない設定】（まれに必要）",
                     "スクリプトバージョン命令の3番目の項目に、使わない定型処理の番号を書きます。",
                     "例: PrePost_3 と PrePost_4 を使わない",
                     "    スクリプトバージョン,2.0,,3-4",
                     "",
                     "【色】",
                     "ボタンとアイテムの色は、表示メニューのカラーパレットで変えます。",
                     "ボタン色4が定型処理ボタンの色、ボタン色5がアイテムの色です。",
                     "それぞれ起動ボタン 19 ～ 24、25 ～ 30 と共通です。",
                     "",
                     "",
                     "",
                     "",
                     "",
                     ""});
  }
  if (topic == "定型処理処理スクリプト記述方法") {
    put_lines(b, 2, {"定型処理スクリプトで使える命令: ボタン名、アイテム、節点選択、要素選択、",
                     "全体系、円筒系、if、loop、式で書く変数、描画。",
                     "モデル作成の命令は使わず、選択と描画だけを書きます。"});
  }
  if (topic == "定型処理パネルの位置") {
    b.set(1, "定型処理パネルは右下の上部、または左上にあります。");
    b.set(3, "マウスでドラッグしてその位置へ動かせます。");
    // Besides the text, this topic and its English counterpart below need the other picture pair.
    position_pictures();
  }
  if (L.starts_with("name")) {
    b.set(1, "");
    b.set(2, "The file name is " + std::string("'") + "Prepost_" + "'" + " followed by a number 1 to 15,");
    b.set(3, "for example Prepost_1.kva or Prepost_12.kva.");
  }
  if (L.starts_with("butt")) {
    b.set(1, "");
    b.set(2, "A button name is free text written in double quotation marks:");
    b.set(3, "   button_name,\"Stress of the fins\"");
    b.set(4, "");
    b.set(5, "Without the marks the blanks of the name may be removed.");
  }
  // "Draw" is matched as a whole word, while the Japanese topic "描画" takes its content from a file
  // further down.
  if (L == "draw") {
    b.set(1, "");
    b.set(3, "");
    b.set(2, "The draw statement takes a number 1 to 4:");
    put_lines(b, 4, {"  1  only the selected nodes", "  2  the unselected nodes black, the selected ones red",
                     "  3  only the selected elements", "  4  the unselected elements black, the selected ones red"});
  }
  if (L.starts_with("how")) {
    b.set(1, "");
    put_lines(b, 2, {"Make a PrePost script from the script window's menu:",
                     "new script, PrePost button customisation;",
                     "or rename a copy of an existing PrePost script file."});
  }
  if (L.starts_with("folda") || L.starts_with("folder")) {
    b.set(1, "");
    b.set(2, "A PrePost script file lies in the same folder as the model-building script.");
  }
  // Both ends are tested: "Location of Prepost Panel" starts with "location" and ends with "l"
  // once in lower case.
  if (L.starts_with("location") && L.ends_with("l")) {
    b.set(1, "");
    b.set(2, "The PrePost panel sits on the left or the right side.");
    b.set(3, "It moves when you click and drag the PrePost button panel.");
    b.set(5, "On a wide screen the right of the selection panel suits it.");
    position_pictures();
  }
  // This item stands in the Japanese list only, although its text is Latin; the comparison ignores
  // case.
  if (L == "if") show_setumei_text(s, topic);
  // The manual file replaces the title set at the start. In English mode load_manual_file still
  // looks for an "_e.txt" file first, whichever language the topic is in.
  if (topic == "描画") load_manual_file(s, "byouga_j.txt");
  if (topic.starts_with("アイ")) load_manual_file(s, "item_j.txt");
  if (topic.starts_with("ボタ")) load_manual_file(s, "button_j.txt");
  // The Japanese and English names of a topic share one branch, so "要素選択" and "elemsel" lead to
  // the same manual. The prefixes "elemse", "nodese" and "temp" exclude each other, so the order
  // of this chain doesn't matter.
  if (topic == "要素選択" || L.starts_with("elemse")) {
    load_manual_file(s, "youso_sentaku_j.txt");
  } else if (topic == "節点選択" || L.starts_with("nodese")) {
    load_manual_file(s, "setten_sentaku_j.txt");
  } else if (topic == "変数" || L.starts_with("temp")) {
    show_setumei_text(s, topic);
  }
  // Uses the height set at the start, which the topic tests in this function don't change
  // themselves.
  place_picture_panel(h);
}

// --- Batch-making rules -------------------------------------------------------------

void Panel_set_6(Session& s, const std::string&) {
  // The topic text is ignored, so each item of this tab leads to the same page. The language alone
  // decides what is shown.
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& b = h.list_top;
  List_top_shokika(s);
  if (s.app.eng_mode) {
    put_lines(b, 0, {"Batch Making File",
                     "A solver outside the built-in list runs through a batch file",
                     "made from your batch-making file.",
                     "ABAQUS, NEiNASTRAN and NISA need none.",
                     "",
                     "Name: the third item of the solver command, ending in .txt,",
                     "  such as batch_make_marc.txt",
                     "",
                     "Place: the folder KESTROVAN under the work folder",
                     "  (by default under the temporary folder KESTOTEMP).",
                     "",
                     "Line 1: empty (the work folder is used), nyuuryoku, or a work-folder path",
                     "Line 2: empty (the default batch name) or the batch file's name (.sh)",
                     "Line 3: empty",
                     "Line 4 on: the contents of the batch file, ending with a line end",
                     "",
                     "Words replaced in the contents:",
                     "  aat_1  the input file with folder and extension",
                     "  aat_2  the input file with folder, without extension",
                     "  aat_3  the input file name with extension",
                     "  aat_4  the input file name without extension",
                     "  dname  the input file's folder with the trailing slash",
                     "  dnamy  the input file's folder without it",
                     "",
                     "The line before end writes the listing of the result file",
                     "into the marker ktdir.out in the temporary folder;",
                     "its appearance ends the wait for the run.",
                     "",
                     "Example (MARC, makes run_h.sh in the work folder):",
                     "",
                     "run_h.sh",
                     "",
                     "run_marc -jid aat_4 -b no",
                     "ls aat_2.t16 > ktdir.out",
                     "end",
                     "",
                     "The marker is deleted before each run.",
                     "",
                     ""});
  } else {
    // This page is a fuller version, not a line-by-line translation: it also lists aat2h, aat2s,
    // aat4h, aat4s, wname, wdrve and hdrve. A change to the replaced words has to be made in both
    // pages. The blank lines around "run_h.sh" belong to the sample here too.
    put_lines(b, 0, {"バッチ編集ファイル",
                     "【目的】",
                     "組込みのソルバー以外（ANSYS、NASTRAN など）は、",
                     "バッチ編集ファイルから作るバッチファイルで計算します。",
                     "ABAQUS、NEiNASTRAN、NISA、ELF、FrontISTR、CalculiX は不要です。",
                     "",
                     "【名前】",
                     "スクリプトの計算ソフト命令の3番目の項目で指定し、.txt で終わります。",
                     "例: batch_make_marc.txt",
                     "  計算ソフト,marc,dat,batch_make_marc.txt",
                     "  計算ソフト,other,nas,batch_make_nastran.txt",
                     "ファイルはテキストエディタで書きます。",
                     "",
                     "【場所】",
                     "作業フォルダの下の KESTROVAN フォルダに置きます",
                     "（既定では作業ドライブの一時フォルダ KESTOTEMP の下）。",
                     "",
                     "【1 ～ 3 行目】",
                     "1行目: 空（作業フォルダを使う）、nyuuryoku、または作業フォルダのパス",
                     "  nyuuryoku: 2行目がフルパスでなければ、入力ファイルの隣にバッチを作る",
                     "2行目: 空（既定のバッチ名）、または .sh で終わるバッチファイル名",
                     "  フルパスでなければ作業フォルダに作る",
                     "3行目: 空",
                     "バッチの内容は4行目から始まります。",
                     "",
                     "【4行目から】",
                     "内容は end の行で終わります。次の語は置き換えられます。",
                     "  aat_1  入力ファイル（フォルダ、拡張子付き）",
                     "  aat_2  入力ファイル（フォルダ付き、拡張子なし）",
                     "  aat2h  aat_2 の最後の文字を h にしたもの",
                     "  aat2s  aat_2 の最後の文字を s にしたもの",
                     "  aat_3  入力ファイル名（拡張子付き）",
                     "  aat_4  入力ファイル名（拡張子なし）",
                     "  aat4h  aat_4 の最後の文字を h にしたもの",
                     "  aat4s  aat_4 の最後の文字を s にしたもの",
                     "  dname  入力ファイルのフォルダ（/ 付き）",
                     "  dnamy  入力ファイルのフォルダ（/ なし）",
                     "  wname  作業フォルダ",
                     "  wdrve  作業フォルダのドライブ",
                     "  hdrve  入力ファイルのドライブ",
                     "",
                     "【最後のバッチ行】",
                     "end の前の行で、結果ファイルの一覧を一時フォルダの完了マーカー",
                     "ktdir.out に書きます。マーカーは計算開始時に削除され、",
                     "現れると計算の待ちが終わります。",
                     "",
                     "【例】MARC 用（作業フォルダに run_h.sh を作る）",
                     "",
                     "run_h.sh",
                     "",
                     "cd wname",
                     "run_marc -jid aat_4 -b no",
                     "cp aat_2.sts aat2s.txt",
                     "ls aat_2.t16 > ktdir.out",
                     "end",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     "",
                     ""});
  }
  // No box height is chosen in this function, so the panel is placed by the value list_top_height
  // holds at this point.
  place_picture_panel(h);
}

}  // namespace kv::help
