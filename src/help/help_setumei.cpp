// Command explanations in the help text box: the word-to-file tables, the
// built-in texts, the apostrophe pass, clearing and the position help.
#include <algorithm>
#include <system_error>

#include "help/help_window.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "platform/paths.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::help {
namespace {

namespace fs = std::filesystem;

// A word as the tables test it: CP932 bytes, and A-Z lower-cased.
struct Word {
  // Borrowed view: the caller's text must outlive the Word. Tests on it compare bytes and keep the
  // case, while lc is the Word's own copy for tests that ignore the case of A-Z.
  std::string_view w;
  std::string lc;
  bool begins(std::string_view x) const { return w.starts_with(x); }
  bool ends(std::string_view x) const { return w.ends_with(x); }
  bool is(std::string_view x) const { return w == x; }
  // A word shorter than n comes back whole, because substr clamps the length; it then fails the
  // comparison with an n-letter head.
  std::string lc_head(std::size_t n) const { return lc.substr(0, n); }
  // The size test keeps lc.size() - n from wrapping below zero, which would make substr throw. A
  // shorter word is returned whole.
  std::string lc_tail(std::size_t n) const { return lc.size() >= n ? lc.substr(lc.size() - n) : lc; }
};

// Empty when the path cannot be turned into a native one; callers must test before they
// dereference.
std::optional<fs::path> native(const Session& s, std::string_view path) {
  return platform::to_native_path(path, s.app.drive_root);
}

// A path that does not convert counts as missing, and so does a folder. The error_code overload
// turns a file system error into false instead of an exception.
bool exists_file(const Session& s, std::string_view path) {
  std::optional<fs::path> n = native(s, path);
  std::error_code ec;
  return n && fs::is_regular_file(*n, ec);
}

std::string manual(Session& s, std::string_view name) { return manual_path(s, name); }

// The Japanese command word whose explanation an English word asks for; the
// words the tables already know in English stand for themselves.
std::string_view japanese_word(std::string_view word) {
  struct Pair {
    std::string_view en, ja;
  };
  // Keys must be written in lower case, since the word is lower-cased before the comparison:
  // "Node_Copy" finds "node_copy". Several spellings may share one topic. The Japanese side must
  // match a test in the tables or sets below, or the word gets no explanation.
  static constexpr Pair kWords[] = {
      {"temp", "変数"},
      {"parameter", "パラメータ"},
      {"para", "パラメータ"},
      {"const", "パラメータ"},
      {"draw_parameter", "パラメータ図示"},
      {"para_draw", "パラメータ図示"},
      {"draw_para", "パラメータ図示"},
      {"draw_param", "パラメータ図示"},
      {"changed_parameter", "パラメータ警告"},
      {"changed_para", "パラメータ警告"},
      {"change_parameter", "パラメータ変更"},
      {"change_para", "パラメータ変更"},
      {"parameter_change", "パラメータ変更"},
      {"node", "節点"},
      {"node_copy", "節点コピー"},
      {"nodecopy", "節点コピー"},
      {"node_fill", "節点補間"},
      {"nodefill", "節点補間"},
      {"node_delete", "節点削除"},
      {"nodedel", "節点削除"},
      {"node_merge", "節点マージ"},
      {"nodemerge", "節点マージ"},
      {"node_compress", "節点番号圧縮"},
      {"nodecompress", "節点番号圧縮"},
      {"node_sel", "節点選択"},
      {"elem_sel", "要素選択"},
      {"move_nodes", "節点移動"},
      {"movenode", "節点移動"},
      {"symmcopy", "対称コピー"},
      {"sym_copy", "対称コピー"},
      {"outline_fill", "輪郭補間"},
      {"shape_fill", "輪郭補間"},
      {"short_cut", "最短補間"},
      {"global", "全体系"},
      {"cylind_cordinate", "円筒系"},
      {"cylind_coordinate", "円筒系"},
      {"spherical", "球座標"},
      {"fill_xyz", "補間座標系"},
      {"fill_coordinate", "補間座標系"},
      {"rcover_ij", "Rカバー分割数"},
      {"rcover", "Rカバー"},
      {"elem", "要素"},
      {"elem_copy", "要素コピー"},
      {"elemcopy", "要素コピー"},
      {"elem_check", "要素角度チェック"},
      {"elem_delete", "要素削除"},
      {"edel", "要素削除"},
      {"input_file", "ファイル入力"},
      {"inputfile", "ファイル入力"},
      {"tolerance", "選択許容値"},
      {"set_solver", "計算ソフト"},
      {"solver", "計算ソフト"},
      {"parameterfile", "パラメータファイル名"},
      {"parameter_file", "パラメータファイル名"},
      {"format", "桁設定"},
      {"define_dimension", "配列定義"},
      {"real", "要素属性番号"},
      {"type", "要素タイプ番号"},
      {"mat", "材料番号"},
      {"output", "出力"},
      {"output_node", "節点出力"},
      {"output_node_card", "節点出力カード"},
      {"output_nodecard", "節点出力カード"},
      {"output_elem", "要素出力"},
      {"output_elem_card", "要素出力カード"},
      {"output_elemcard", "要素出力カード"},
      {"draw", "描画"},
      {"item", "アイテム"},
      {"button", "ボタン名"},
      {"error", "エラー表示"},
      {"warning", "警告表示"},
      {"group", "項目"},
      {"change_file_name", "ファイル名変更"},
      {"smoozing", "スムージング"},
      {"sversion", "スクリプトバージョン"},
      {"version", "スクリプトバージョン"},
      {"script_version", "スクリプトバージョン"},
      {"set_char", "文字列"},
  };
  const std::string lc = model::lower_copy(word);
  for (const Pair& p : kWords)
    if (lc == p.en) return p.ja;
  // Unknown words, Japanese ones among them, come back unchanged. The result views either the
  // static table or the caller's own text, so it must not be kept longer than that text.
  return word;
}

// Loads a manual file into the box when it exists; false otherwise.
bool load(Session& s, const std::string& path) {
  // This test also guards the dereference below: exists_file is true only when native() gave a
  // path.
  if (!exists_file(s, path)) return false;
  std::optional<std::vector<std::string>> lines = read_help_text(*native(s, path));
  // On a failed read the box keeps its old lines, because nothing has been stored yet.
  if (!lines) return false;
  // Replaces the whole box, title row included, so rows that are to be added to a manual must be
  // written after the load.
  s.part<HelpWindow>().list_top.lines = std::move(*lines);
  return true;
}

// The apostrophe pass runs only on freshly loaded text. When the file is absent the box stays as
// it was, without a message.
void load_and_reformat(Session& s, std::string_view name) {
  if (load(s, manual(s, name))) list_top_henshu(s);
}

// n is the zero-based row in the box, where row 0 holds the title; text usually views a literal.
struct Line {
  int n;
  std::string_view text;
};

// Rows that are not listed keep what they hold, so an empty string in a list is a deliberate
// clearing of that row and not a filler.
void write(Session& s, std::initializer_list<Line> lines) {
  TextBox& box = s.part<HelpWindow>().list_top;
  for (const Line& l : lines) box.set(static_cast<std::size_t>(l.n), l.text);
}

// The first table: later matches replace earlier ones.
std::string first_table(const Word& t) {
  // Stays empty when no test hits. show_setumei_text reads that as the sign to try the built-in
  // sets, so a new row here takes its word away from them.
  std::string f;
  auto m = [&f](bool hit, const char* name) {
    if (hit) f = name;
  };
  m(t.begins("輪郭"), "rinkaku_j.txt");
  m(t.is("パラメータ図示"), "parameter_zushi_j.txt");
  m(t.is("要素削除"), "elem_del_j.txt");
  m(t.is("節点番号圧縮"), "node_compress_j.txt");
  m(t.is("節点マージ"), "node_merge_j.txt");
  m(t.is("節点削除"), "node_del_j.txt");
  m(t.begins("配列並"), "hairetu_narabi_j.txt");
  // The match must be exact, because "節点" also begins other commands. With a prefix test "節点追加"
  // would get a file name here and never reach its built-in text.
  m(t.is("節点"), "node_j.txt");
  m(t.is("要素"), "elem_j.txt");
  m(t.is("要素コピー"), "elem_copy_j.txt");
  m(t.begins("最短"), "saitan_j.txt");
  m(t.is("円筒系"), "entou_j.txt");
  m(t.is("配列定義"), "hairetu_j.txt");
  // A prefix test leaves the rest of the word open: the English "type" arrives as "要素タイプ番号" and is
  // caught here.
  m(t.begins("要素タイ"), "type_j.txt");
  m(t.is("材料番号"), "zairyou_j.txt");
  m(t.begins("選択許容"), "kyoyou_j.txt");
  m(t.begins("スクリプトバー") || t.begins("データバー"), "version_j.txt");
  m(t.is("計算ソフト"), "solver_j.txt");
  m(t.begins("パラメータフ"), "parameter_file_j.txt");
  m(t.begins("要素角度"), "angle_j.txt");
  m(t.is("桁設定"), "keta_j.txt");
  m(t.is("出力"), "output_j.txt");
  m(t.is("節点出力"), "setten_shuturyoku_j.txt");
  m(t.is("節点出力カード"), "setten_shuturyoku_card_j.txt");
  m(t.is("要素出力カード"), "youso_shuturyoku_card_j.txt");
  m(t.is("要素出力"), "youso_shuturyoku_j.txt");
  // Compares the first four letters in either case, so longer words that begin with quit share
  // this manual.
  m(t.lc_head(4) == "quit", "quit_j.txt");
  m(t.lc == "loop", "loop_j.txt");
  m(t.lc == "loopend", "loopend_j.txt");
  m(t.lc == "if", "if_j.txt");
  m(t.lc == "endif", "endif_j.txt");
  m(t.lc == "goto", "goto_j.txt");
  m(t.begins("エラ"), "error_j.txt");
  m(t.begins("文字"), "moji_j.txt");
  return f;
}

// f comes in with the result of the first table. A hit here replaces it, and without a hit it is
// left alone.
void second_table(const Word& t, std::string& f) {
  auto m = [&f](bool hit, const char* name) {
    if (hit) f = name;
  };
  m(t.begins("描画"), "byouga_j.txt");
  m(t.begins("アイ"), "item_j.txt");
  m(t.begins("ボタ"), "button_j.txt");
  // The second test accepts spellings without the underscore, such as "nodesel" or "NodeSelect",
  // which japanese_word does not translate.
  m(t.is("節点選択") || t.lc_head(6) == "nodese", "setten_sentaku_j.txt");
  m(t.is("要素選択") || t.lc_head(6) == "elemse", "youso_sentaku_j.txt");
  m(t.begins("変数"), "hensuu_j.txt");
  m(t.begins("パラ") && t.ends("警告"), "para_keikoku_j.txt");
  // The size is in bytes, two for each full-width character. "パラメータ" has 10 bytes and passes;
  // "パラメータ警告" and "パラメータ図示" have 14 and are kept out, so that they hold on to the files chosen for
  // them above and in the first table.
  m(t.w.size() <= 12 && (t.begins("パラメ") || t.begins("定数")), "parameter_j.txt");
  m(t.begins("節点") && t.ends("コピー"), "node_copy_j.txt");
  m(t.is("節点移動"), "setten_idou_j.txt");
  m(t.is("節点補間") || t.is("節点の補間"), "setten_hokan_j.txt");
  m(t.is("対称コピー"), "taishow_j.txt");
  // The letter R may be typed in half or full width. These are different bytes, so both forms are
  // listed.
  m(t.is("Rカバー") || t.is("Ｒカバー"), "rcover_j.txt");
  m(t.is("Ｒカバー分割数") || t.is("Rカバー分割数"), "rcover_ij_j.txt");
}

}  // namespace

// True for the QLarinMesh edition without looking at the disk. In other editions the solver must
// be chosen, have a path, and that path must be an existing file; the file system is asked last.
bool sibling_solver(const Session& s) {
  if (s.app.edition == Edition::QLarinMesh) return true;
  return s.solver_pick.qlarin_chosen && !s.solver_pick.e_qlarin.empty() && exists_file(s, s.solver_pick.e_qlarin);
}

// Keeps the text between the outermost apostrophes: "A,'node,1',B" has them at 2 and 9, so 9 - 2 -
// 1 = 6 bytes from position 3 remain, "node,1". Apostrophes in between are kept. The byte search
// cannot hit half of a CP932 character, since trail bytes start at 0x40.
std::string apostrophe_pass(std::string_view line) {
  const std::size_t first = line.find('\'');
  const std::size_t last = line.rfind('\'');
  // With no apostrophe or a single one there is no pair, and the line stays whole.
  if (first == std::string_view::npos || first == last) return std::string(line);
  // An empty pair gives one space, the same blank that List_top_shokika writes.
  if (last == first + 1) return " ";
  return std::string(line.substr(first + 1, last - first - 1));
}

// Run this once for each loaded text. A second pass can strip more: "'a 'b' c'" becomes "a 'b' c"
// and then "b". The number of lines does not change.
void list_top_henshu(Session& s) {
  TextBox& box = s.part<HelpWindow>().list_top;
  const std::size_t n = box.lines.size();
  for (std::size_t k = 0; k < n; ++k) box.lines[k] = apostrophe_pass(box.lines[k]);
}

// Empties the picture set but leaves picture_left and the panel flag alone; list_idou sets those
// for the next topic.
void Picture_del(Session& s) {
  s.ui.pump();
  s.part<HelpWindow>().pictures.clear();
  s.ui.pump();
}

void List_top_shokika(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  // Blanks the text but keeps the number of rows. Caption and heights are not touched.
  KV_GCC12_FALSE_RESTRICT(for (std::string& l : h.list_top.lines) l = " ";)
  h.list4_marked = false;
  Picture_del(s);
}

// Tries the sources in a fixed order: first table, built-in sets, the change commands, the fill
// coordinate text, second table. Each way out calls list_idou, which fits the box height and
// pictures to the topic, so a new early return needs that call too.
void show_setumei_text(Session& s, std::string_view shown) {
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& box = h.list_top;
  // The title goes in first, because the built-in texts mostly start at row 1 and rely on it. A
  // loaded manual replaces it with its own first line.
  box.set(0, shown);
  // Clears the rows that most built-in texts use. Emptying the box as a whole is the work of
  // List_top_shokika.
  for (std::size_t k = 3; k <= 20; ++k) box.set(k, "");
  // The caption carries the word as it was picked, not the Japanese topic that an English word is
  // translated to below.
  h.caption = (s.app.eng_mode ? "HELP introduction of the Script " : "HELP スクリプト命令語説明　　") + std::string(shown);
  // English mode explains an English word by its Japanese command's topic,
  // in the English file and texts.
  const std::string_view item = s.app.eng_mode ? japanese_word(shown) : shown;
  const bool en = s.app.eng_mode;
  // t views item, which points into shown or into the static word table; both last for the whole
  // call.
  const Word t{item, model::lower_copy(item)};
  std::string f = first_table(t);
  if (f.empty()) {
    // The prefix "円筒" does not catch "円筒系" here, since the first table already has a file for it
    // and f is then not empty.
    if (t.begins("項目") || t.begins("円筒") || t.begins("全体") || t.is("球座標") || t.is("節点追加") ||
        t.is("警告表示") || t.lc == "include") {
      show_setumei_text_2(s, item);
      list_idou(s, item);
      return;
    }
    // "節点番号" goes to the third set too, so its built-in text is reachable.
    if (t.begins("スム") || t.begins("要素属性") || t.begins("属性") || t.lc == "repeat" || t.lc == "end" ||
        t.is("ファイル名変更") || t.is("ファイル入力") || t.is("節点番号")) {
      // This set may write row 0 itself, as for smoothing and repeat, so the title has to be
      // looked at after the call and not before.
      show_setumei_text_3(s, item);
      // The title line names the word as the list shows it.
      if (en && item != shown && box.line(0).starts_with(item))
        box.set(0, std::string(shown) + box.line(0).substr(item.size()));
      list_idou(s, item);
      return;
    }
  }
  // "ファイル名変更" ends in the same two characters. It has already been handled and returned above, so
  // this test must stay after the third set.
  if (t.ends("変更")) {
    load(s, manual(s, "para_henkou_j.txt"));
    list_top_henshu(s);
    // Rows 30 to 33 of this manual stay visible only where sibling_solver holds. They are blanked
    // after the load, which would otherwise bring them back.
    if (!sibling_solver(s))
      for (std::size_t k = 30; k <= 33; ++k) box.set(k, "");
    list_idou(s, item);
    return;
  }
  // Neither table has a file for this word, so its text is built in, once for each language.
  if (t.is("補間座標系") && en) {
    write(s, {{1, "Fill_XYZ   names one coordinate: X, Y or Z"},
              {2, ""},
              {3, "The next node fill works only along that coordinate;"},
              {4, "one node fill cancels it."},
              {5, ""},
              {6, "Node, node copy and node fill, the three basic node commands,"},
              {7, "are usually enough: it is rarely needed."}});
    list_idou(s, item);
    return;
  }
  if (t.is("補間座標系")) {
    write(s, {{1, "補間座標系　X / Y / Z　のいずれかの座標を指定します"},
              {2, ""},
              {3, "次の節点補間は、指定した座標の方向にだけ働きます"},
              {4, "一度の節点補間で指定は取り消されます"},
              {5, ""},
              {6, "節点・節点コピー・節点補間の３つの基本命令で"},
              {7, "通常は足りるため、使う機会はまれです"}});
    list_idou(s, item);
    return;
  }
  second_table(t, f);
  if (!f.empty()) {
    const std::string path = manual(s, f);
    // A name without its file leaves the title and the blanked rows in the box. The user is told
    // the path, except in the RNVetch edition, which stays silent; the layout is set in either
    // case.
    if (f.ends_with(".txt") && exists_file(s, path)) {
      load(s, path);
      list_top_henshu(s);
    } else if (s.app.edition != Edition::RNVetch) {
      s.ui.notice("file " + path + " not exist");
    }
  }
  list_idou(s, item);
}

namespace {

// The built-in explanations of the second set in English.
void second_set_english(Session& s, const Word& t) {
  if (t.lc_head(4) == "incl") {
    load_and_reformat(s, "include_path_j.txt");
    std::string program, folder;
    // When the program path does not convert, both strings stay empty and the row below is still
    // written, without a name or folder.
    if (auto text = platform::from_native_path(s.app.program_file)) {
      program = model::Aname_A(*text);
      folder = model::Dname_path_yn(*text);
    }
    // Must follow the load, which replaces all rows; row 6 of the manual gives way to the actual
    // program name and folder.
    s.part<HelpWindow>().list_top.set(
        6, "With EXE as input 3 the path is relative to the folder of " + program + ": " + folder);
  } else if (t.begins("項目")) {
    write(s, {{1, "Group   puts the parameters into groups"},
              {2, "For the parameter change commands the parameter window"},
              {3, "gets one page for each group."},
              {4, ""},
              {5, "Example"},
              {6, "group,Shape"},
              {7, "change_para1,L,100"},
              {8, "change_para1,W,50"},
              {9, "group,Mesh"},
              {10, "change_para1,NL,10"},
              {11, "change_para1,NW,5"},
              {12, ""},
              {13, "The parameters after a group line stand on the same page"},
              {14, "up to the next group line."},
              {15, ""},
              {16, "The name of the group is the heading of its page."}});
  } else if (t.is("節点追加")) {
    // The example keeps the Japanese command because the word table has no English spelling for
    // it.
    write(s, {{1, "Node_Add   adds nodes where the selected nodes lie farthest apart"},
              {3, "until there are as many nodes as asked."},
              {4, ""},
              {5, "Input 1   the number of nodes afterwards"},
              {6, "Input 2   the first new node number (default: largest node number + 1)"},
              {7, "Input 3   the number increment"},
              {8, "Input 4   the coordinate system"},
              {9, "Input 5   the direction"},
              {10, ""},
              {11, "Example"},
              {12, "節点追加,20,1001,1,0,0"}});
  } else if (t.is("全体系")) {
    write(s, {{1, "Global   sets the global rectangular coordinate system."}});
  } else if (t.is("球座標")) {
    write(s, {{1, "Spherical   inputs 1 to 3 give the centre."},
              {3, "The spherical system is provisional and serves node copy only."},
              {4, "A sphere of nodes: make an arc of nodes, then copy it round"},
              {5, "in the spherical system."}});
  } else if (t.is("警告表示")) {
    write(s, {{1, "Warning   shows the text of input 1 (in double quotation marks)."},
              {2, "Input 2: 1 goes on with the run, 0 stops it."},
              {4, ""},
              {5, "Example 1"},
              {6, "if,L,<,10"},
              {7, "warning,\"L is too small\",0"},
              {8, ""},
              {9, "endif"},
              {10, "Example 2"},
              {11, "if,N,>,100"},
              {12, "warning,\"Too many divisions\",1"},
              {13, "endif"},
              {14, "Example 3   if,T,=,0"},
              {15, "warning,\"The thickness is 0\",0"},
              {16, "endif"}});
  } else if (t.is("円筒座標")) {
    // In English mode cylind_coordinate becomes "円筒系" and gets its manual, so this text answers
    // the word "円筒座標" itself. The empty rows 22 and 27 lie beyond the 3 to 20 that
    // show_setumei_text blanks and must be cleared here.
    write(s, {{1, "Cylind_Coordinate   sets a cylindrical coordinate system."},
              {3, "Inputs 1 to 3   the centre"},
              {4, "Inputs 4 to 6   the rotation angles"},
              {9, "The system set is seen in the axes display."},
              {10, ""},
              {11, "Node fill works round this system."},
              {12, "Example 1"},
              {13, "cylind_coordinate,0,0,0,0,0,0"},
              {15, "Example 2   with the shortest-path switch"},
              {16, "cylind_coordinate,0,0,0,90,0,0"},
              {17, "short_cut,1"},
              {20, "It works as cylind_coordinate"},
              {21, "with the rotation angles negated."},
              {22, ""},
              {26, "See also cylind_coordinate."},
              {27, ""}});
  }
}

}  // namespace

// Expects the title and blanked rows from show_setumei_text. A word that no branch knows changes
// nothing. The English function tests the same words in the same order, so a new topic has to be
// added to both.
void show_setumei_text_2(Session& s, std::string_view item) {
  const Word t{item, model::lower_copy(item)};
  if (s.app.eng_mode) return second_set_english(s, t);
  if (t.lc_head(4) == "incl") {
    load_and_reformat(s, "include_path_j.txt");
    std::string program, folder;
    if (auto text = platform::from_native_path(s.app.program_file)) {
      program = model::Aname_A(*text);
      folder = model::Dname_path_yn(*text);
    }
    // Written after the load for the same reason as in English: the load would overwrite it.
    s.part<HelpWindow>().list_top.set(
        6, "入力③を　EXE　とすると、" + program + "（保存場所）" + folder + " に対する 相対パス指定となる");
  } else if (t.begins("項目")) {
    write(s, {{1, "項目　パラメータをグループに分けます"},
              {2, "パラメータ変更の命令で、パラメータウインドウに"},
              {3, "グループごとに１ページが作られます"},
              {4, ""},
              {5, "例"},
              {6, "項目,形状"},
              {7, "パラメータ変更1,L,100"},
              {8, "パラメータ変更1,W,50"},
              {9, "項目,分割"},
              {10, "パラメータ変更1,NL,10"},
              {11, "パラメータ変更1,NW,5"},
              {12, ""},
              {13, "項目の後のパラメータは、次の項目まで"},
              {14, "同じページに並びます"},
              {15, ""},
              {16, "項目の名前はページの見出しになります"}});
  } else if (t.is("節点追加")) {
    write(s, {{1, "節点追加　選択した節点の間隔が最も広い所に節点を加えます"},
              {3, "指定した個数になるまで繰り返します"},
              {4, ""},
              {5, "入力①　加えた後の節点の個数"},
              {6, "入力②　最初の新しい節点番号（省略時は最大節点番号＋１）"},
              {7, "入力③　番号の増分"},
              {8, "入力④　座標系"},
              {9, "入力⑤　方向"},
              {10, ""},
              {11, "例"},
              {12, "節点追加,20,1001,1,0,0"}});
  } else if (t.is("全体系")) {
    write(s, {{1, "全体系　全体の直交座標系を設定します"}});
  } else if (t.is("球座標")) {
    write(s, {{1, "球座標　入力①〜③で中心の座標を指定します"},
              {3, "球座標系は仮のもので、節点コピーにだけ使います"},
              {4, "球状の節点は、円弧状に並べた節点を球座標系で"},
              {5, "回転コピーして作ります"}});
  } else if (t.is("警告表示")) {
    write(s, {{1, "警告表示　入力①の文字列（\"で囲む）を表示します"},
              {2, "入力②が１のとき実行を続け、０のとき実行を止めます"},
              {4, ""},
              {5, "例１"},
              {6, "if,L,<,10"},
              {7, "警告表示,\"L が小さすぎます\",0"},
              {8, ""},
              {9, "endif"},
              {10, "例２"},
              {11, "if,N,>,100"},
              {12, "警告表示,\"分割数が多い\",1"},
              {13, "endif"},
              {14, "例３　if,T,=,0"},
              {15, "警告表示,\"板厚が０です\",0"},
              {16, "endif"}});
  } else if (t.is("円筒座標")) {
    write(s, {{1, "円筒座標　円筒座標系を設定します"},
              {3, "入力①〜③　中心の座標"},
              {4, "入力④〜⑥　回転角"},
              {9, "設定した座標系は座標軸の表示で確認できます"},
              {10, ""},
              {11, "節点補間はこの座標系の周方向に働きます"},
              {12, "例１"},
              {13, "円筒座標,0,0,0,0,0,0"},
              {15, "例２　最短補間と組み合わせる場合"},
              {16, "円筒座標,0,0,0,90,0,0"},
              {17, "最短補間,1"},
              {20, "この命令は円筒系の回転角の符号を"},
              {21, "反転したものと同じです"},
              {22, ""},
              {26, "円筒系も参照してください"},
              {27, ""}});
  }
}

namespace {

// The built-in explanations of the third set in English.
void third_set_english(Session& s, const Word& t, std::string_view shown) {
  HelpWindow& h = s.part<HelpWindow>();
  if (t.is("ファイル名変更")) {
    load_and_reformat(s, "change_filename_j.txt");
    // For the sibling solver the rows from 53 on are replaced after the load: 53 to 57 carry the
    // example and 58 to 75 are emptied, so that nothing of the manual shows below it there.
    if (sibling_solver(s)) {
      write(s, {{53, ""}, {54, ""}, {55, "Example: rename the friction settings file of the thermal solver"},
                {56, "change_file_name,\"friction.txt\",\"friction_2.txt\""},
                {57, "The main window shows the new name in its friction setting."}});
      for (int k = 58; k <= 75; ++k) h.list_top.set(static_cast<std::size_t>(k), "");
    }
  } else if (t.begins("スム")) {
    // The title starts with the translated word on purpose: show_setumei_text finds it at the
    // start of row 0 and swaps it, so "スムージング   smoothing" reads "smoozing   smoothing" for the
    // user.
    h.list_top.set(0, std::string(shown) + "   smoothing of a two-dimensional quadrilateral region");
    // The example in row 12 follows inputs 1 to 8 in order: nodes 1 to 11 in steps of 1, repeat
    // count 10, increment 11, 50 iterations, plane 1, factor 1.025. Change the two together.
    write(s, {{1, "Moves the nodes of a region divided into quadrilaterals into a smooth spacing."},
              {2, "Input 1   the first node"},
              {3, "Input 2   the last node"},
              {4, "Input 3   the node number step"},
              {5, "Input 4   the repeat count"},
              {6, "Input 5   the increment"},
              {7, "Input 6   the number of iterations"},
              {8, "Input 7   the plane"},
              {9, "Input 8   the relaxation factor (default 1.025)"},
              {10, ""},
              {11, "Example"},
              {12, "smoozing,1,11,1,10,11,50,1,1.025"},
              {13, ""},
              {14, "The nodes of the border do not move."},
              {15, "The more iterations, the smoother the spacing."},
              {16, ""},
              {17, ""}});
  } else if (t.is("節点番号")) {
    // The English node_compress is translated to "節点番号圧縮", which has a manual in the first table;
    // this text serves the bare "節点番号".
    write(s, {{1, "Node_Compress   renumbers the nodes without gaps (sub-word ncomp)"},
              {3, "Input 1   ncomp"},
              {4, "Input 2   the order of the new numbers"},
              {5, ""},
              {6, ""},
              {7, "   0   by number"},
              {8, "   1   by X coordinate"},
              {9, "   2   by Y coordinate"},
              {10, "   3   by Z coordinate"},
              {11, ""},
              {12, "Example 1"},
              {13, "node_compress,ncomp,0"},
              {14, "Example 2"},
              {15, ""},
              {16, "node_compress,ncomp,1"},
              {17, "The node numbers of the elements change with them."},
              {18, ""}});
  } else if (t.lc == "end") {
    write(s, {{1, "end is written on the last line."}, {2, ""}});
  } else if (t.lc == "repeat") {
    // Row 0 is written too, so the notice replaces the title set by the caller.
    write(s, {{0, "repeat   this command has been abolished"}, {1, ""}, {2, ""}, {3, "Use loop and loopend."},
              {4, ""}, {5, ""}, {6, "(abolished)"}, {7, ""}});
  } else if (t.begins("要素属性") && t.lc_tail(3) == "elf") {
    // Must stand before the general "要素属性" test, which would also accept this word. The
    // lower-cased tail lets "要素属性ELF" match in either case.
    write(s, {{1, "Element attributes for the ELF magnetic field solver"},
              {2, "are set in three steps:"},
              {3, "1  choose the element attribute command for ELF in the script guide,"},
              {4, "2  double click input 1 to open the dialog,"},
              {5, "3  choose the attribute in the dialog and write the line."},
              {6, ""}});
  } else if (t.begins("要素属性")) {
    load_and_reformat(s, "zokusei_j.txt");
  } else if (t.is("ファイル入力")) {
    h.list_top_height = std::min(h.window_height - 100, 300);
    load_and_reformat(s, "file_input_j.txt");
  }
}

}  // namespace

// Unlike the second set, some branches here write row 0, so the caller's title is not kept for
// every word. The English function has the same tests in the same order; keep the two alike.
void show_setumei_text_3(Session& s, std::string_view item) {
  HelpWindow& h = s.part<HelpWindow>();
  const Word t{item, model::lower_copy(item)};
  if (s.app.eng_mode) return third_set_english(s, t, item);
  if (t.is("ファイル名変更")) {
    load_and_reformat(s, "change_filename_j.txt");
    if (sibling_solver(s)) {
      write(s, {{53, ""}, {54, ""}, {55, "例　熱解析ソルバーの摩擦設定ファイルの名前を変える"},
                {56, "ファイル名変更,\"friction.txt\",\"friction_2.txt\""},
                {57, "メイン画面の摩擦設定の欄に新しい名前が表示されます"}});
      for (int k = 58; k <= 75; ++k) h.list_top.set(static_cast<std::size_t>(k), "");
    }
  } else if (t.begins("スム")) {
    // In Japanese mode item is the word as shown, so this title needs no later swap.
    h.list_top.set(0, std::string(item) + "　２次元四角形領域のスムージング");
    write(s, {{1, "四角形に分割した領域の節点を滑らかに並べ直します"},
              {2, "入力①　最初の節点"},
              {3, "入力②　最後の節点"},
              {4, "入力③　節点番号の刻み"},
              {5, "入力④　繰り返し数"},
              {6, "入力⑤　増分"},
              {7, "入力⑥　反復回数"},
              {8, "入力⑦　平面"},
              {9, "入力⑧　緩和係数（省略時 1.025）"},
              {10, ""},
              {11, "例"},
              {12, "スムージング,1,11,1,10,11,50,1,1.025"},
              {13, ""},
              {14, "境界の節点は動きません"},
              {15, "反復回数を増やすほど滑らかになります"},
              {16, ""},
              {17, ""}});
  } else if (t.is("節点番号")) {
    write(s, {{1, "節点番号　節点番号を圧縮します（副命令 ncomp）"},
              {3, "入力①　ncomp"},
              {4, "入力②　並べ替えの順序"},
              {5, ""},
              {6, ""},
              {7, "　0　番号順"},
              {8, "　1　X 座標順"},
              {9, "　2　Y 座標順"},
              {10, "　3　Z 座標順"},
              {11, ""},
              {12, "例１"},
              {13, "節点番号,ncomp,0"},
              {14, "例２"},
              {15, ""},
              {16, "節点番号,ncomp,1"},
              {17, "要素の節点番号も合わせて変わります"},
              {18, ""}});
  } else if (t.lc == "end") {
    write(s, {{1, "end は最後の行に書きます"}, {2, ""}});
  } else if (t.lc == "repeat") {
    write(s, {{0, "repeat　この命令は廃止されました"}, {1, ""}, {2, ""}, {3, "loop と loopend を使ってください"},
              {4, ""}, {5, ""}, {6, "（廃止）"}, {7, ""}});
  } else if (t.begins("要素属性") && t.lc_tail(3) == "elf") {
    // As in the English set, the ELF case has to come before the general one below.
    write(s, {{1, "要素属性ELF　ELF 磁場解析用の要素属性を設定します"},
              {2, "設定は３段階です"},
              {3, "１　スクリプトガイドで要素属性ELFを選びます"},
              {4, "２　入力①をダブルクリックしてダイアログを開きます"},
              {5, "３　ダイアログで属性を選び、書込みます"},
              {6, ""}});
  } else if (t.begins("要素属性")) {
    load_and_reformat(s, "zokusei_j.txt");
  } else if (t.is("ファイル入力")) {
    h.list_top_height = std::min(h.window_height - 100, 300);
    load_and_reformat(s, "file_input_j.txt");
  }
}

// Chooses pictures, their left offsets and the text box height by topic. It adds to the picture
// set and does not empty it, so pictures of an earlier topic remain unless Picture_del has run
// before.
void list_idou(Session& s, std::string_view topic) {
  HelpWindow& h = s.part<HelpWindow>();
  const Word t{topic, model::lower_copy(topic)};
  const int H = h.window_height;
  h.picture_panel_shown = false;
  bool shown = false;
  int height = h.list_top_height;
  // Each call adds names and marks the panel as needed; the branch sets the height itself beside
  // it.
  auto show = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) h.pictures.insert(n);
    shown = true;
  };
  if (t.begins("Ｒカバ") || t.begins("Rカバ") || t.lc.starts_with("rcover")) {
    // std::min makes 400 a ceiling: a window height of 450 gives 350, and 700 gives 400.
    height = std::min(H - 100, 400);
    if (t.is("Ｒカバー分割数") || t.is("Rカバー分割数") || t.lc == "rcover_ij") {
      show({"Rcover_iRA", "Rcover_H"});
      // Picture_del does not clear the offsets, so both variants set the same two. If one left
      // them out, it would show its pictures at the places of the other.
      h.picture_left["Rcover_Rkaku"] = 271;
      h.picture_left["Rcover_Kaku"] = 990;
    } else {
      show({"Rcover"});
      h.picture_left["Rcover_Rkaku"] = 280;
      h.picture_left["Rcover_Kaku"] = 780;
    }
    h.picture_left["Rcover_kakuL"] = 100;
    show({"Rcover_kakuL", "Rcover_Rkaku", "Rcover_Kaku"});
  } else if (t.is("要素") || t.is("要素コピー") || t.lc == "elem" || t.lc == "elem_copy" || t.lc == "elemcopy") {
    // The || tests together form the condition of the ?:. With a window height of 420 the element
    // topic gets 270 and the copy topic 320.
    height = t.is("要素") || t.lc == "elem" ? std::min(H - 150, 300) : std::min(H - 100, 400);
    show({"Image_elem", "men_bangou_1"});
  } else if (t.begins("パラメータフ")) {
    height = std::min(H - 100, 400);
    show({"yomikomi", "yomikomi_2", "yomikomi_3"});
  } else if (t.is("ファイル入力")) {
    height = std::min(H - 100, 400);
    show({"double_click"});
  } else if (t.is("If") || t.begins("loop") || t.is("endif")) {
    height = t.is("If") ? std::min(H - 150, 470) : std::min(H - 150, 370);
    show({"auto_indent"});
  } else if (t.begins("スク")) {
    height = std::min(H - 150, 370);
    show({"Image_hyoujikanren_1", "teikei_1"});
  } else if (t.is("quit")) {
    height = std::min(H - 100, 300);
    show({"Image_Debug_2", "Image_Debug_3", "zahyou_jiku"});
  } else if (t.is("節点マージ")) {
    height = std::min(H - 150, 250);
    show({"mesh_kyoukai_setten", "mesh_kyoukai_batu"});
  }
  // From here on the tests stand outside the chain above. A topic that matched in both places
  // would collect the pictures of both and take the later height.
  if (t.begins("アイ") || t.begins("ボタ") || t.is("描画")) {
    // std::max makes 300 a floor here, unlike the ceilings above: a window height of 800 gives
    // 420, and 600 gives 300.
    height = std::max(H - 380, 300);
    h.picture_left["teikei_2"] = 3;
    show({"teikei_2", "teikei_1"});
  }
  // The English spellings count when the word arrives untranslated, as in Japanese mode, where
  // show_setumei_text passes on the shown word as it is.
  if (t.is("節点コピー") || t.lc == "nodecopy" || t.lc == "node_copy") {
    height = std::max(H - 380, 300);
    show({"Image_nodecopy"});
  }
  if (t.is("節点補間") || t.lc == "nodefill" || t.lc == "node_fill") {
    height = std::max(H - 500, 300);
    show({"image_nodefill"});
  }
  if (t.is("最短補間")) {
    height = std::max(H - 500, 200);
    show({"Image_shortcut"});
  }
  h.picture_panel_shown = shown;
  // Without pictures the text box takes the rest of the frame, less 3: a frame height of 600 with
  // the box at 40 gives 557. This also undoes the smaller height left by an earlier topic with
  // pictures.
  h.list_top_height = shown ? height : h.frame_height - h.list_top_in_frame - 3;
}

}  // namespace kv::help
