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
#include "shell/session.h"

namespace kv::help {
namespace {

namespace fs = std::filesystem;

// A word as the tables test it: CP932 bytes, and A-Z lower-cased.
struct Word {
  std::string_view w;
  std::string lc;
  bool begins(std::string_view x) const { return w.starts_with(x); }
  bool ends(std::string_view x) const { return w.ends_with(x); }
  bool is(std::string_view x) const { return w == x; }
  std::string lc_head(std::size_t n) const { return lc.substr(0, n); }
  std::string lc_tail(std::size_t n) const { return lc.size() >= n ? lc.substr(lc.size() - n) : lc; }
};

std::optional<fs::path> native(const Session& s, std::string_view path) {
  return platform::to_native_path(path, s.app.drive_root);
}

bool exists_file(const Session& s, std::string_view path) {
  std::optional<fs::path> n = native(s, path);
  std::error_code ec;
  return n && fs::is_regular_file(*n, ec);
}

std::string manual(Session& s, std::string_view name) {
  return s.part<HelpWindow>().help_folder[1] + std::string(name);
}

// Loads a manual file into the box when it exists; false otherwise.
bool load(Session& s, const std::string& path) {
  if (!exists_file(s, path)) return false;
  std::optional<std::vector<std::string>> lines = read_help_text(*native(s, path));
  if (!lines) return false;
  s.part<HelpWindow>().list_top.lines = std::move(*lines);
  return true;
}

void load_and_reformat(Session& s, std::string_view name) {
  if (load(s, manual(s, name))) list_top_henshu(s);
}

struct Line {
  int n;
  std::string_view text;
};

void write(Session& s, std::initializer_list<Line> lines) {
  TextBox& box = s.part<HelpWindow>().list_top;
  for (const Line& l : lines) box.set(static_cast<std::size_t>(l.n), l.text);
}

// The first table: later matches replace earlier ones.
std::string first_table(const Word& t) {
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
  m(t.is("節点"), "node_j.txt");
  m(t.is("要素"), "elem_j.txt");
  m(t.is("要素コピー"), "elem_copy_j.txt");
  m(t.begins("最短"), "saitan_j.txt");
  m(t.is("円筒系"), "entou_j.txt");
  m(t.is("配列定義"), "hairetu_j.txt");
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

void second_table(const Word& t, std::string& f) {
  auto m = [&f](bool hit, const char* name) {
    if (hit) f = name;
  };
  m(t.begins("描画"), "byouga_j.txt");
  m(t.begins("アイ"), "item_j.txt");
  m(t.begins("ボタ"), "button_j.txt");
  m(t.is("節点選択") || t.lc_head(6) == "nodese", "setten_sentaku_j.txt");
  m(t.is("要素選択") || t.lc_head(6) == "elemse", "youso_sentaku_j.txt");
  m(t.begins("変数"), "hensuu_j.txt");
  m(t.begins("パラ") && t.ends("警告"), "para_keikoku_j.txt");
  m(t.w.size() <= 12 && (t.begins("パラメ") || t.begins("定数")), "parameter_j.txt");
  m(t.begins("節点") && t.ends("コピー"), "node_copy_j.txt");
  m(t.is("節点移動"), "setten_idou_j.txt");
  m(t.is("節点補間") || t.is("節点の補間"), "setten_hokan_j.txt");
  m(t.is("対称コピー"), "taishow_j.txt");
  m(t.is("Rカバー") || t.is("Ｒカバー"), "rcover_j.txt");
  m(t.is("Ｒカバー分割数") || t.is("Rカバー分割数"), "rcover_ij_j.txt");
}

}  // namespace

bool sibling_solver(const Session& s) {
  if (s.app.edition == Edition::QLarinMesh) return true;
  return s.solver_pick.qlarin_chosen && !s.solver_pick.e_qlarin.empty() && exists_file(s, s.solver_pick.e_qlarin);
}

std::string apostrophe_pass(std::string_view line) {
  const std::size_t first = line.find('\'');
  const std::size_t last = line.rfind('\'');
  if (first == std::string_view::npos || first == last) return std::string(line);
  if (last == first + 1) return " ";
  return std::string(line.substr(first + 1, last - first - 1));
}

void list_top_henshu(Session& s) {
  TextBox& box = s.part<HelpWindow>().list_top;
  const std::size_t n = box.lines.size();
  for (std::size_t k = 0; k < n; ++k) box.lines[k] = apostrophe_pass(box.lines[k]);
}

void Picture_del(Session& s) {
  s.ui.pump();
  s.part<HelpWindow>().pictures.clear();
  s.ui.pump();
}

void List_top_shokika(Session& s) {
  HelpWindow& h = s.part<HelpWindow>();
  KV_GCC12_FALSE_RESTRICT(for (std::string& l : h.list_top.lines) l = " ";)
  h.list4_marked = false;
  Picture_del(s);
}

void show_setumei_text(Session& s, std::string_view item) {
  HelpWindow& h = s.part<HelpWindow>();
  TextBox& box = h.list_top;
  box.set(0, item);
  for (std::size_t k = 3; k <= 20; ++k) box.set(k, "");
  h.caption = (s.app.eng_mode ? "HELP introduction of the Scipt " : "HELP スクリプト命令語説明　　") + std::string(item);
  const Word t{item, model::lower_copy(item)};
  std::string f = first_table(t);
  if (f.empty()) {
    if (t.begins("項目") || t.begins("円筒") || t.begins("全体") || t.is("球座標") || t.is("節点追加") ||
        t.is("警告表示") || t.lc == "include") {
      show_setumei_text_2(s, item);
      list_idou(s, item);
      return;
    }
    // "節点番号" goes to the third set too, so its built-in text is reachable.
    if (t.begins("スム") || t.begins("要素属性") || t.begins("属性") || t.lc == "repeat" || t.lc == "end" ||
        t.is("ファイル名変更") || t.is("ファイル入力") || t.is("節点番号")) {
      show_setumei_text_3(s, item);
      list_idou(s, item);
      return;
    }
  }
  if (t.ends("変更")) {
    load(s, manual(s, "para_henkou_j.txt"));
    list_top_henshu(s);
    if (!sibling_solver(s))
      for (std::size_t k = 30; k <= 33; ++k) box.set(k, "");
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
    if (f.ends_with(".txt") && exists_file(s, path)) {
      load(s, path);
      list_top_henshu(s);
    } else if (s.app.edition != Edition::RNVetch) {
      s.ui.notice("file " + path + " not exist");
    }
  }
  list_idou(s, item);
}

void show_setumei_text_2(Session& s, std::string_view item) {
  const Word t{item, model::lower_copy(item)};
  if (t.lc_head(4) == "incl") {
    load_and_reformat(s, "include_path_j.txt");
    std::string program, folder;
    if (auto text = platform::from_native_path(s.app.program_file)) {
      program = model::Aname_A(*text);
      folder = model::Dname_path_yn(*text);
    }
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

void show_setumei_text_3(Session& s, std::string_view item) {
  HelpWindow& h = s.part<HelpWindow>();
  const Word t{item, model::lower_copy(item)};
  if (t.is("ファイル名変更")) {
    load_and_reformat(s, "change_filename_j.txt");
    if (sibling_solver(s)) {
      write(s, {{53, ""}, {54, ""}, {55, "例　熱解析ソルバーの摩擦設定ファイルの名前を変える"},
                {56, "ファイル名変更,\"friction.txt\",\"friction_2.txt\""},
                {57, "メイン画面の摩擦設定の欄に新しい名前が表示されます"}});
      for (int k = 58; k <= 75; ++k) h.list_top.set(static_cast<std::size_t>(k), "");
    }
  } else if (t.begins("スム")) {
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

void list_idou(Session& s, std::string_view topic) {
  HelpWindow& h = s.part<HelpWindow>();
  const Word t{topic, model::lower_copy(topic)};
  const int H = h.window_height;
  h.picture_panel_shown = false;
  bool shown = false;
  int height = h.list_top_height;
  auto show = [&](std::initializer_list<const char*> names) {
    for (const char* n : names) h.pictures.insert(n);
    shown = true;
  };
  if (t.begins("Ｒカバ") || t.begins("Rカバ") || t.lc.starts_with("rcover")) {
    height = std::min(H - 100, 400);
    if (t.is("Ｒカバー分割数") || t.is("Rカバー分割数") || t.lc == "rcover_ij") {
      show({"Rcover_iRA", "Rcover_H"});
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
  if (t.begins("アイ") || t.begins("ボタ") || t.is("描画")) {
    height = std::max(H - 380, 300);
    h.picture_left["teikei_2"] = 3;
    show({"teikei_2", "teikei_1"});
  }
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
  h.list_top_height = shown ? height : h.frame_height - h.list_top_in_frame - 3;
}

}  // namespace kv::help
