/*
 * Helps to pick and fill in a script command: it tells which numbered argument boxes a command
 * word uses, offers word lists and two-letter shortcuts, checks typed words, and works out the
 * look of the box row. A word goes through an ordered rule table whose answer is a compact list
 * such as 1-3,5,6; this is expanded into a set of flags, the same form from which the layout
 * computes positions and widths in one pass. The tables and lists are constant, so no call depends
 * on an earlier one.
 */
#include "editor/command_picker.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "model/text.h"

namespace kv::editor {
namespace {

// Box-rule containment is case-insensitive.
bool contains(const CommandWord& x, std::string_view part) { return model::bufcheck_buf(x.w, part); }
using Word = CommandWord;

using Boxes = std::optional<std::string_view>;
// A test has two kinds of answer that must not be mixed up: nullopt means the row does not apply
// and the search goes on, while an empty list means the word is matched and uses no box. The tests
// are plain function pointers, so the lambdas cannot capture anything.
struct Rule {
  int row;
  Boxes (*test)(const Word&);
};

// Tried in order; the first row that gives boxes decides.
constexpr Rule kRules[] = {
    {1, [](const Word& x) -> Boxes { return x.begins("!") ? Boxes("1") : std::nullopt; }},
    {2, [](const Word& x) -> Boxes { return x.lc_begins("loop") ? Boxes("1-3") : std::nullopt; }},
    {3, [](const Word& x) -> Boxes { return x.begins("incl") ? Boxes("1,2") : std::nullopt; }},
    {4, [](const Word& x) -> Boxes {
       // The bare word node has to be caught here, because row 22 looks for a further part such as
       // copy or del and gives nothing without one.
       return x.lc_is("nodecopy") || x.is("節点のコピー") || x.is("節点コピー") || x.is("吸熱管") || x.lc_is("if") ||
                      x.is("節点") || x.lc_is("node")
                  ? Boxes("1-12")
                  : std::nullopt;
     }},
    {5, [](const Word& x) -> Boxes { return x.begins("アイ") ? Boxes("1-4") : std::nullopt; }},
    {6, [](const Word& x) -> Boxes { return x.begins("パラメータフ") ? Boxes("1") : std::nullopt; }},
    {7, [](const Word& x) -> Boxes { return x.begins("出力メ") ? Boxes("") : std::nullopt; }},
    {8, [](const Word& x) -> Boxes { return x.begins("要素並") ? Boxes("1-3") : std::nullopt; }},
    {9, [](const Word& x) -> Boxes { return x.begins("拘束") || x.begins("節点拘束") ? Boxes("1") : std::nullopt; }},
    {10, [](const Word& x) -> Boxes { return x.begins("節点移動") || x.begins("文字") ? Boxes("1,2") : std::nullopt; }},
    {11, [](const Word& x) -> Boxes { return x.begins("描画") || x.lc_is("draw") ? Boxes("1") : std::nullopt; }},
    {12, [](const Word& x) -> Boxes { return x.begins("スム") ? Boxes("1-9") : std::nullopt; }},
    {13, [](const Word& x) -> Boxes { return x.is("節点番号圧縮") ? Boxes("1-3,5,6") : std::nullopt; }},
    {14, [](const Word& x) -> Boxes { return x.is("定数置換") || x.is("要素角度チェック") ? Boxes("1,2") : std::nullopt; }},
    {15, [](const Word& x) -> Boxes { return x.is("定数設定") ? Boxes("1-3") : std::nullopt; }},
    {16, [](const Word& x) -> Boxes { return x.is("対称コピー") ? Boxes("1-6") : std::nullopt; }},
    {17, [](const Word& x) -> Boxes { return x.is("節点追加") ? Boxes("1-5") : std::nullopt; }},
    {18, [](const Word& x) -> Boxes {
       // No clash with the next row: change_para and changed_para already differ at the seventh
       // letter, so neither spelling is a beginning of the other.
       return x.lc_begins("change_para") || x.lc_begins("changepara") ? Boxes("1-8") : std::nullopt;
     }},
    {19, [](const Word& x) -> Boxes {
       return x.lc_begins("changed_para") || x.lc_begins("changedpara") ? Boxes("1,2") : std::nullopt;
     }},
    {20, [](const Word& x) -> Boxes { return x.is("部位設定キー") ? Boxes("1-8") : std::nullopt; }},
    {21, [](const Word& x) -> Boxes {
       if (!x.begins("パラメ") && !x.lc_begins("paramet")) return std::nullopt;
       if (x.w.size() < 13) return "1-3";
       // Tested before the endings, so a word that contains 変更 anywhere takes 1-10 and 12 whatever
       // it ends in.
       if (contains(x, "変更") || contains(x, "change")) return "1-10,12";
       if (x.ends("名")) return "1";
       if (x.ends("警告")) return "1,2";
       if (x.ends("図示")) return "1-11";
       return std::nullopt;
     }},
    {22, [](const Word& x) -> Boxes {
       // The parts are tried from the top and the first one found decides. Node_fill contains none
       // of compre, copy, sel or del, reaches fil and gets boxes 1-9 and 12.
       if (!x.lc_begins("node")) return std::nullopt;
       if (contains(x, "compre")) return "1-3,5,6";
       if (contains(x, "copy")) return "1-12";
       if (contains(x, "sel")) return "1-9";
       if (contains(x, "del")) return "1-3";
       if (contains(x, "fil")) return "1-9,12";
       if (contains(x, "mer")) return "1,2";
       // Not final: the word goes on to the later rows. nodeset, for example, has none of the
       // parts above and is picked up by row 43 with 1-9.
       return std::nullopt;
     }},
    {23, [](const Word& x) -> Boxes { return x.begins("節点") && x.ends("補間") ? Boxes("1-9,12") : std::nullopt; }},
    {24, [](const Word& x) -> Boxes { return x.begins("輪郭") && x.ends("補間") ? Boxes("1-6,10,11") : std::nullopt; }},
    {25, [](const Word& x) -> Boxes { return x.ends("分割数") ? Boxes("1-4,6") : std::nullopt; }},
    {26, [](const Word& x) -> Boxes {
       // Rcover_ij gets the same boxes as the words ending in 分割数 in the row above; the plain word
       // rcover is left to the next row.
       return x.lc_begins("rcover") && std::string_view(x.lc).ends_with("ij") ? Boxes("1-4,6") : std::nullopt;
     }},
    {27, [](const Word& x) -> Boxes { return x.lc_is("rcover") || x.ends("カバー") ? Boxes("1-12") : std::nullopt; }},
    {28, [](const Word& x) -> Boxes { return x.begins("変数") || x.lc_is("temp") ? Boxes("1-11") : std::nullopt; }},
    {29, [](const Word& x) -> Boxes {
       return x.begins("要素属性") || x.begins("属性") || x.begins("材料") || x.begins("要素タイプ") ||
                      x.lc_begins("rea") || x.lc_begins("mat") || x.lc_begins("typ") || x.is("節点削除") ||
                      x.is("要素削除") || x.lc_begins("elemde")
                  ? Boxes("1-3")
                  : std::nullopt;
     }},
    {30, [](const Word& x) -> Boxes { return x.begins("円筒") || x.lc_begins("cyl") ? Boxes("1-6") : std::nullopt; }},
    {31, [](const Word& x) -> Boxes { return x.begins("全体") || x.lc_begins("glob") ? Boxes("") : std::nullopt; }},
    {32, [](const Word& x) -> Boxes {
       // Stands before row 35, which also takes words beginning with elem. So elemcopy gets 1-7
       // here, while elem_copy, with its underscore, passes on to row 35 and gets 1-6.
       return x.is("要素のコピー") || x.is("要素コピー") || x.lc_begins("elemco") ? Boxes("1-7") : std::nullopt;
     }},
    {33, [](const Word& x) -> Boxes {
       return x.begins("項目") || x.is("配列定義") || x.is("配列並替") ? Boxes("1-4") : std::nullopt;
     }},
    {34, [](const Word& x) -> Boxes { return x.begins("選択許容") || x.begins("座標許容") ? Boxes("1,3") : std::nullopt; }},
    {35, [](const Word& x) -> Boxes {
       if (!x.lc_begins("elem")) return std::nullopt;
       if (contains(x, "copy")) return "1-6";
       if (contains(x, "del")) return "1-3";
       // The bare word elem ends up here and is settled by row 42 with 1-8.
       return std::nullopt;
     }},
    {36, [](const Word& x) -> Boxes { return x.is("データバージョン") || x.begins("スクリプトバ") ? Boxes("1") : std::nullopt; }},
    {37, [](const Word& x) -> Boxes { return x.is("スクリプトコマンド") ? Boxes("1-8") : std::nullopt; }},
    {38, [](const Word& x) -> Boxes { return x.begins("球座標") ? Boxes("1-3") : std::nullopt; }},
    {39, [](const Word& x) -> Boxes { return x.is("補間座標系") || x.is("最短補間") ? Boxes("1") : std::nullopt; }},
    {40, [](const Word& x) -> Boxes { return x.is("ファイル名変更") ? Boxes("1,2") : std::nullopt; }},
    {41, [](const Word& x) -> Boxes { return x.ends("ELF") ? Boxes("1-3") : std::nullopt; }},
    {42, [](const Word& x) -> Boxes { return x.is("要素") || x.lc_is("elem") ? Boxes("1-8") : std::nullopt; }},
    {43, [](const Word& x) -> Boxes { return x.is("節点選択") || x.begins("nodese") ? Boxes("1-9") : std::nullopt; }},
    {44, [](const Word& x) -> Boxes { return x.is("要素選択") || x.begins("elemse") ? Boxes("1-7") : std::nullopt; }},
    {45, [](const Word& x) -> Boxes { return x.is("節点出力") ? Boxes("1-5") : std::nullopt; }},
    {46, [](const Word& x) -> Boxes { return x.is("節点番号出力") || x.is("要素出力") ? Boxes("1,2") : std::nullopt; }},
    {47, [](const Word& x) -> Boxes { return x.is("宣言") || x.is("出力") || x.lc_is("output") ? Boxes("1") : std::nullopt; }},
    {48, [](const Word& x) -> Boxes { return x.is("要素出力カード") ? Boxes("1,2,5") : std::nullopt; }},
    {49, [](const Word& x) -> Boxes { return x.is("節点出力カード") ? Boxes("1,2") : std::nullopt; }},
    {50, [](const Word& x) -> Boxes { return x.is("データ拡張子") ? Boxes("1") : std::nullopt; }},
    {51, [](const Word& x) -> Boxes { return x.is("フィン作成") ? Boxes("1,2,4-9") : std::nullopt; }},
    {52, [](const Word& x) -> Boxes { return x.is("要素マージ") ? Boxes("1-5") : std::nullopt; }},
    {53, [](const Word& x) -> Boxes {
       return x.is("節点マージ") || x.is("重複節点削除") || x.is("重複節点処理") || x.is("ファイル入力") ? Boxes("1,2")
                                                                                                         : std::nullopt;
     }},
    {54, [](const Word& x) -> Boxes { return x.is("計算ソフト") || x.lc_is("solver") ? Boxes("1-7") : std::nullopt; }},
    {55, [](const Word& x) -> Boxes { return x.is("桁設定") ? Boxes("1,2,4") : std::nullopt; }},
    {56, [](const Word& x) -> Boxes { return x.lc_is("goto") ? Boxes("1") : std::nullopt; }},
    {57, [](const Word& x) -> Boxes { return x.lc_is("quit") || x.lc_is("end") || x.lc_is("mend") ? Boxes("") : std::nullopt; }},
    {58, [](const Word& x) -> Boxes {
       return x.is("警告表示") || x.begins("エラ") || x.is("高速処理") ? Boxes("1") : std::nullopt;
     }},
    {59, [](const Word& x) -> Boxes { return x.is("コメント") ? Boxes("1") : std::nullopt; }},
};

// The lookup steps through pairs three characters at a time, so each pair needs exactly two
// letters and one blank after it, except at the end. Letters must be lower case, because the typed
// text is lowered before it is compared.
struct Shortcut {
  std::string_view pairs;  // two-letter pairs, blank-separated
  std::string_view word;
};
// Rows are searched from the top, so a pair entered in two rows would give only the word of the
// first.
constexpr Shortcut kShortcuts[] = {
    {"in", "include"},        {"so ks", "計算ソフト"},          {"el rm yo", "要素"},
    {"ep ec yc yp", "要素コピー"}, {"yd ed", "要素削除"},        {"es ys yl", "要素選択"},
    {"yn yk", "要素並替"},    {"st no se", "節点"},             {"sp sc nc np", "節点コピー"},
    {"sm sr nm", "節点マージ"}, {"ss ns", "節点選択"},           {"sh nh hk sf nf fi", "節点補間"},
    {"sd nd", "節点削除"},    {"ze gl", "全体系"},              {"en cy et", "円筒系"},
    {"ha ar", "配列定義"},    {"rc", "Rカバー"},                {"rb", "Rカバー分割数"},
    {"if", "if"},             {"fl fa", "ファイル入力"},        {"he te", "変数"},
    {"ty yt tp", "要素タイプ番号"}, {"zo pr yz re", "要素属性番号"}, {"za ma", "材料番号"},
    {"ky tl tr to sk", "選択許容値"}, {"pf", "パラメータファイル名"}, {"pa", "パラメータ"},
    {"ph", "パラメータ変更"}, {"pk pw", "パラメータ警告"},       {"zc pz", "パラメータ図示"},
    {"sv ve", "スクリプトバージョン"}, {"kt", "桁設定"},         {"it im", "アイテム"},
    {"by be", "描画"},        {"bt bn", "ボタン名"},            {"er", "エラー表示"},
    {"mz zz", "スムージング"}, {"mo ch", "文字列"},             {"ou op sy", "出力"},
    {"sa na", "節点出力カード"}, {"eo", "要素出力"},             {"ea ya", "要素出力カード"},
    {"ot ht rt ut", "最短補間"}, {"co at ah au", "節点番号圧縮"}, {"rk rh ri", "輪郭補間"},
    {"tu nt", "節点追加"},
};

// Compared whole and as typed by Input_Check; the order does not matter.
constexpr std::string_view kKnownWords[] = {
    "文字列", "吸熱管", "計算ソフト", "描画", "要素角度チェック", "要素チェック", "定数置換", "節点番号圧縮", "節点移動",
    "節点選択", "要素選択", "節点拘束", "節点出力", "節点番号出力", "要素出力", "出力", "要素出力カード", "節点出力カード",
    "定数設定", "外部変数", "変数設定", "変数", "配列定義", "配列並替", "円筒座標", "円筒系", "全体座標", "全体系", "節点",
    "節点のコピー", "節点の補間", "節点コピー", "節点補間", "輪郭補間", "節点追加", "補間座標系", "節点削除", "要素削除",
    "対称コピー", "節点座標補間", "最短補間", "要素反転", "要素", "要素コピー", "要素のコピー", "要素属性番号", "要素属性ELF",
    "要素タイプ番号", "材料番号", "属性番号", "タイプ番号", "円筒穴設定", "円筒穴接続", "円筒カバー", "円筒作成", "分割数",
    "円筒分割数", "Rカバー分割数", "Ｒカバー分割数", "Rカバー", "Ｒカバー", "節点マージ", "重複節点削除", "重複節点処理",
    "部位設定キー", "フィン作成", "ファイル入力", "中板", "桁設定", "警告表示", "高速処理",
};
// One entry accepts every word that begins with it: パラメ covers パラメータ and all its longer forms.
constexpr std::string_view kKnownPrefixes[] = {
    "文字", "項目", "スム", "拘束", "エラ", "アイ", "ボタ", "パラメ", "出力メ", "要素並", "選択許", "座標許", "球座標", "スクリプトバ",
};
// Compared with the lowered word, so entries must be in lower case; Node and NODE both match node.
constexpr std::string_view kKnownLower[] = {
    "node", "elem", "if", "goto", "loop", "real", "mat", "type", "loop1", "loop2", "loop3", "loop4", "loop5",
};

}  // namespace

// Keeps the word as typed beside its lowered copy, because some rules compare the exact spelling
// and others ignore the case of Latin letters.
CommandWord command_word(std::string_view word) { return {word, model::lower_copy(word)}; }

// Turns a list of numbers and ranges into flags indexed by box number, so index 0 stays false.
// 1-3,5,6 sets 1, 2, 3, 5 and 6; an empty list skips the loop and leaves every flag false.
BoxSet box_list(std::string_view list) {
  BoxSet b{};
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    std::string_view part = list.substr(0, comma);
    // The last part has no comma. Without this test npos + 1 would wrap round to 0, the list would
    // never get shorter and the loop would not end.
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    int from = 0, to = 0;
    const std::size_t dash = part.find('-');
    // Without a dash, dash is npos and the min brings the end back to that of the part. A part
    // that is no number leaves from at 0.
    std::from_chars(part.data(), part.data() + std::min(dash, part.size()), from);
    // A single number is a range of one; the value is replaced only when a dash follows.
    to = from;
    if (dash != std::string_view::npos) std::from_chars(part.data() + dash + 1, part.data() + part.size(), to);
    // Clamped to the valid boxes, so a range that is too wide cannot write outside the set, and a
    // part read as 0 to 0 sets nothing.
    for (int k = std::max(from, 1); k <= std::min(to, kArgBoxes); ++k) b[static_cast<std::size_t>(k)] = true;
  }
  return b;
}

// nullopt means that no rule knows the word. That differs from a rule without boxes: quit gives
// row 57 with every flag false, because the test below asks whether there is a value, not whether
// the list has text.
std::optional<BoxRule> box_set(std::string_view word) {
  const CommandWord x = command_word(word);
  for (const Rule& r : kRules)
    if (Boxes b = r.test(x)) return BoxRule{r.row, box_list(*b)};
  return std::nullopt;
}

// Slides over the text two characters at a time and returns the word for the first pair found. The
// place in the text counts before the order of the table: in xpa the pair xp is unknown, then pa
// gives パラメータ. English mode has no shortcuts, and a single character cannot form a pair.
std::optional<std::string_view> shortcut_word(std::string_view text, bool eng_mode) {
  if (eng_mode || text.size() < 2) return std::nullopt;
  for (std::size_t p = 0; p + 1 < text.size(); ++p) {
    const char pair[2] = {model::lower_ascii(text[p]), model::lower_ascii(text[p + 1])};
    for (const Shortcut& sc : kShortcuts)
      for (std::size_t k = 0; k + 1 < sc.pairs.size(); k += 3)
        if (sc.pairs[k] == pair[0] && sc.pairs[k + 1] == pair[1]) return sc.word;
  }
  return std::nullopt;
}

// Built at the first call and kept until the program ends, so the reference and its views stay
// valid. The entries with a single blank part the groups and are not commands.
const std::vector<std::string_view>& japanese_word_list() {
  static const std::vector<std::string_view> words = {
      "include", "ファイル入力", " ", "スクリプトバージョン", "パラメータ", "パラメータ変更", "パラメータ警告",
      "パラメータ図示", "項目設定", " ", "節点選択", "要素選択", "選択許容値", " ", "変数", "配列定義", "配列並替", " ",
      "円筒系", "全体系", "球座標", " ", "節点", "節点コピー", "節点補間", "最短補間", "スムージング", "節点移動",
      "補間座標系", "節点座標補間", "輪郭補間", "節点追加", " ", "要素", "要素コピー", "要素属性番号", "材料番号",
      "要素タイプ番号", "要素属性ELF", "要素並替", " ", "節点削除", "節点マージ", "要素マージ", "節点番号圧縮", "要素削除",
      " ", "円筒分割数", "円筒作成", "Rカバー分割数", "Rカバー", " ", "If", "endif", "loop", "loopend", "goto", "quit",
      "end", " ", " ", "桁設定", "出力", "節点出力", "節点出力カード", "要素出力", "要素出力カード", "文字列 ", " ",
      "計算ソフト", "ファイル名変更", "パラメータファイル名", "要素角度チェック", "エラー表示", " ", "ボタン名", "アイテム",
      "描画", " ", "!",
  };
  return words;
}

// Copies the list without the words in kDropped, keeping the order, the blank entries and any
// repeats. Only whole words are dropped: 円筒分割数 goes, Rカバー分割数 stays. The result owns its strings
// and does not depend on the list passed in.
std::vector<std::string> Combo_refine(const std::vector<std::string_view>& words) {
  constexpr std::string_view kDropped[] = {"円筒作成", "円筒分割数", "重複節点削除", "節点座標補間", "要素マージ", "要素属性ELF"};
  std::vector<std::string> kept;
  for (std::string_view w : words)
    if (std::find(std::begin(kDropped), std::end(kDropped), w) == std::end(kDropped)) kept.emplace_back(w);
  return kept;
}

// Lives as long as the Japanese list; here an entry * parts the groups instead of a blank.
const std::vector<std::string_view>& english_word_list() {
  static const std::vector<std::string_view> words = {
      "Temp", "Parameter", "Draw_Parameter", "Changed_parameter", "*", "Node", "Node_copy", "Node_fill", "Node_delete",
      "Node_merge", "Node_sel", "*", "Global", "Cylind_cordinate", "*", "Rcover_ij", "Rcover", "*", "Elem", "Elem_copy",
      "Elem_sel", "Elem_Check", "Elem_delete", "*", "Input_file", "Tolerance", "Set_solver", "Parameterfile", "Format",
      "Define_dimension", "Format", "*", "Real", "Type", "Mat", "*", "Output", "Output_node", "Output_node_card",
      "Output_elem", "Output_elem_card", "*", "Draw", "Item", "Error",
  };
  return words;
}

// Accepts a word as soon as one test knows it, going from exact words and beginnings as typed to
// looser tests on the lowered copy. It uses its own tables, not the box rules, so a new command
// has to be entered in both places to be accepted and to get boxes.
bool Input_Check(std::string_view w) {
  const std::string lc = model::lower_copy(w);
  // A view into lc, which therefore has to stay alive and unchanged to the end of the function.
  const std::string_view l = lc;
  if (std::find(std::begin(kKnownWords), std::end(kKnownWords), w) != std::end(kKnownWords)) return true;
  for (std::string_view p : kKnownPrefixes)
    if (w.starts_with(p)) return true;
  // Only 警告 needs パラ in front; the endings 変更 and 図示 are enough by themselves.
  if ((w.starts_with("パラ") && w.ends_with("警告")) || w.ends_with("変更") || w.ends_with("図示")) return true;
  if (std::find(std::begin(kKnownLower), std::end(kKnownLower), l) != std::end(kKnownLower) || l.starts_with("incl"))
    return true;
  // Six letters are enough to tell the commands apart, so nodecopy and any other word beginning
  // with nodeco pass. A shorter word is simply taken whole.
  const std::string_view six = l.substr(0, 6);
  if (l.starts_with("node") && (six == "nodeco" || six == "nodeme" || six == "nodede" || six == "nodefi" || six == "nodese"))
    return true;
  if (l.starts_with("elem") && (six == "elemco" || six == "elemde" || six == "elemse")) return true;
  if (l.starts_with("para") && (l.find("change") != std::string_view::npos || l.find("draw") != std::string_view::npos))
    return true;
  // The reverse order of the test above: Changed_parameter begins with change and has para later
  // on.
  return l.starts_with("change") && l.find("para") != std::string_view::npos;
}

// Any part other than 1 and 2 gets the letters. The lists are static, so the reference stays valid
// after the call; * parts the groups of codes.
const std::vector<std::string_view>& elf_code_items(int part) {
  static const std::vector<std::string_view> codes = {
      "ECO", "ECM", "ECT", "*", "EMB", "EML", "EMM", "EMR", "EMS", "EMT", "*", "ESS", "ESH", "ESN", "EWL", "EWV", "EQL",
      "ESC", "*", "MAB", "MAR", "MAS", "MAT", "*", "MBB", "MBR", "*", "MCF", "MCL", "MCM", "MCO", "MCR", "MCT", "*",
      "MJN", "MJV", "MJW", "MJR", "*", "MMB", "MMM", "MMP", "MMR", "MMS", "MMT", "*", "MQL", "*", "MSS", "MSN", "MSH",
      "*", "MWN", "MWL", "MWV", "MWR", "*", "NMP",
  };
  static const std::vector<std::string_view> digits = {"1", "2", "3", "4", "6", "8"};
  static const std::vector<std::string_view> letters = {" ", "R", "K", "T"};
  return part == 1 ? codes : part == 2 ? digits : letters;
}

// Follows the same choice of part as elf_code_items, and each default is an entry of the list
// given there.
std::string_view elf_code_default(int part) { return part == 1 ? "MMB" : part == 2 ? "8" : "T"; }

// Lays out the row from combo_right to list_right. Gaps are settled first, then the common width,
// then the left edges that follow from both; only after that can the last box be stretched and the
// gap marks be placed. Boxes that are not used keep a width of 20 and their place in the row.
ArgRowLayout Text_Set_layout(const BoxSet& boxes, const ArgRowInput& in) {
  ArgRowLayout L;
  int last = 0, count = 0;
  for (int k = 1; k <= kArgBoxes; ++k)
    if (boxes[static_cast<std::size_t>(k)]) {
      last = k;
      ++count;
    }
  L.width.fill(20);
  // Group marks: each digit of the code names the box a gap follows (0 is box 10).
  for (int d = in.group_code; d > 0; d /= 10) {
    // Digits are taken from the low end: 360 gives a gap of 18 after box 10, then 12 after box 6
    // and 12 after box 3. A code of 0 or less gives no gaps.
    const int digit = d % 10;
    if (digit == 0) L.gap[10] = 18;
    else L.gap[static_cast<std::size_t>(digit)] = 12;
  }
  // A gap after an unused box is taken back, so it neither uses up width nor gets a mark.
  for (int k = 1; k <= 10; ++k)
    if (!boxes[static_cast<std::size_t>(k)]) L.gap[static_cast<std::size_t>(k)] = 0;
  int gapsum = 0, fixed = 0;
  for (int k = 1; k <= std::min(last, 10); ++k) gapsum += L.gap[static_cast<std::size_t>(k)];
  // Unused boxes before the last used one still take up 20 each; those behind it do not matter.
  for (int k = 1; k < last; ++k)
    if (!boxes[static_cast<std::size_t>(k)]) fixed += 20;
  const int avail = in.list_right - in.combo_right;
  // With all twelve boxes in use, eleven share the width and the last takes what is left: 600
  // without gaps gives 573 / 11 = 52, leaving 28 for box 12. Otherwise all share alike: boxes 1, 2
  // and 5 in 640 leave 600 after the unused 3 and 4, so 200 each. The max avoids a division by
  // zero when no box is used.
  const int w = count == 12 ? (avail - gapsum - 27) / 11 : (avail - gapsum - fixed) / std::max(count, 1);
  for (int k = 1; k <= kArgBoxes; ++k)
    if (boxes[static_cast<std::size_t>(k)]) L.width[static_cast<std::size_t>(k)] = w;
  L.left[1] = in.combo_right;
  for (int k = 1; k <= 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    L.left[i + 1] = L.left[i] + L.width[i] + L.gap[i];
  }
  // Set apart because no gap can follow box 11: the group code names boxes 1 to 10 only.
  L.left[12] = L.left[11] + L.width[11];
  L.button1_left = in.list_right - in.button1_width;
  // Stands 70 clear of button1, but never nearer than 20 to the replace box. The second limit can
  // push it into button1, and then it is hidden: with button1 at 680, a width of 50 and
  // replace_right 620, it would reach 690.
  L.cbutton_left = std::max(L.button1_left - in.cbutton_width - 70, in.replace_right + 20);
  L.cbutton_shown = L.cbutton_left + in.cbutton_width < L.button1_left;
  if (last > 0) {
    const auto i = static_cast<std::size_t>(last);
    // Runs to the right edge less its own gap, which takes up the pixels lost in the whole-number
    // division above. It needs the final left edges, so it cannot move up.
    L.width[i] = in.list_right - L.gap[i] - L.left[i];
  }
  int pos = L.left[1], mark = 0;
  for (int k = 1; k <= 10; ++k) {
    const auto i = static_cast<std::size_t>(k);
    pos += L.width[i] + L.gap[i];
    // pos already includes the gap, so the mark starts at pos less the gap: three boxes of 50 from
    // 100 and a gap of 12 bring pos to 262 and the mark to 250. Only the first three gaps get
    // marks, as there are no more places.
    if (L.gap[i] > 9 && mark < 3) L.marks[static_cast<std::size_t>(mark++)] = {true, k, pos - L.gap[i], L.gap[i]};
  }
  return L;
}

// Gives the number and colours of a box's badge; a negative k asks for the reversed look of the
// same box. For 5 the text is 105, 0, 105 on 195, 215, 195; for -5 the number is still 5, with
// 195, 215, 195 as text on 0, 0, 205.
BadgeLook e_check_c(int k) {
  static constexpr std::array<std::array<int, 3>, 13> kLight = {{{0, 0, 0},
                                                                 {195, 195, 255},
                                                                 {195, 195, 235},
                                                                 {195, 195, 215},
                                                                 {195, 195, 195},
                                                                 {195, 215, 195},
                                                                 {195, 235, 195},
                                                                 {195, 255, 195},
                                                                 {215, 255, 195},
                                                                 {235, 255, 195},
                                                                 {255, 255, 195},
                                                                 {255, 235, 195},
                                                                 {255, 215, 195}}};
  // Keeps the index inside kLight for a large k; the number shown is not limited.
  const int a = std::min(std::abs(k), kArgBoxes);
  // The dark colour changes after every three boxes. A negative k falls into the first group, but
  // its look does not use this value.
  const std::array<int, 3> dark = k <= 3 ? std::array{0, 0, 205}
                                  : k <= 6 ? std::array{105, 0, 105}
                                  : k <= 9 ? std::array{0, 105, 0}
                                           : std::array{185, 0, 0};
  const std::array<int, 3>& light = kLight[static_cast<std::size_t>(a)];
  BadgeLook b;
  b.number = std::abs(k);
  if (k >= 0) {
    b.text = dark;
    b.background = light;
  } else {
    b.text = light;
    b.background = {0, 0, 205};
  }
  return b;
}

}  // namespace kv::editor
