#include "shell/ui/startup_windows.h"

#include "flows/import_command.h"
#include "shell/startup.h"
#include "view_control/axis_display.h"
#include "flows/param_menu.h"
#include "view_control/ui/image_copy_window.h"
#include "view_control/ui/mark_design_dialog.h"
#include "view_control/ui/view_panel.h"
#include "view_control/view_control.h"
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QFileInfo>
#include <QLineEdit>
#include <QLayout>
#include <algorithm>

#include <QAction>
#include <QDesktopServices>
#include <QUrl>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QEvent>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "common/view_panel_state.h"
#include "editor/ui/script_window.h"
#include "flows/foam_panel.h"
#include "flows/result_read.h"
#include "flows/solver_setup.h"
#include "solver/slot_panel.h"
#include "help/help_window.h"
#include "script/info_state.h"
#include "help/ui/info_window.h"
#include "help/ui/thelp.h"
#include "shell/ui/qt_language.h"
#include "main_window/font_sizes.h"
#include "main_window/main_form.h"
#include "common/editor_state.h"
#include "main_window/main_layout.h"
#include "main_window/ui/panel_button.h"
#include "main_window/main_options.h"
#include "main_window/main_window_state.h"
#include "main_window/open_dialog.h"
#include "main_window/processing_state.h"
#include "main_window/run_switches.h"
#include "main_window/size_settings.h"
#include "view_control/ui/colour_dialog.h"
#include "help/ui/help_pictures.h"
#include "main_window/ui/main_panels.h"
#include "main_window/ui/size_panel.h"
#include "shell/ui/prepost_window.h"
#include "main_window/ui/run_menus.h"
#include "main_window/ui/screen_fit.h"
#include "run/ui/status_panel.h"
#include "model/formats.h"
#include "model/path_names.h"
#include "params/compare.h"
#include "params/param_file.h"
#include "common/params_state.h"
#include "params/ui/param_row.h"
#include "params/ui/parameter_picture_window.h"
#include "params/ui/parameter_window.h"
#include "platform/paths.h"
#include "results/ui/graph_window.h"
#include "results/ui/post_panel.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/ui/filter_bar.h"
#include "selection/ui/selection_lists.h"
#include "shell/capacity_handlers.h"
#include "shell/captions.h"
#include "solver/batch_panel.h"
#include "main_window/english_texts.h"
#include "shell/instance_guard.h"
#include "shell/run_history.h"
#include "shell/settings_copies.h"
#include "shell/shell_state.h"
#include "shell/shutdown.h"
#include "shell/startup_scripts.h"
#include "shell/ui/caption_fit.h"
#include "shell/ui/english_widgets.h"
#include "solver/slot_panel.h"
#include "solver/ui/foam_panel_widget.h"
#include "solver/ui/solver_panel_widget.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

// Mouse moves over a tool window let the PrePost panel follow its docking place.
class MouseFollow : public QObject {
 public:
  MouseFollow(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseMove) f_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> f_;
};

// Every other window belongs to the main window: a window manager keeps it
// above the main window (a click in the view leaves it in front) and brings
// it to the front and hides it with the main window. A tool window carries
// that ownership to the server (WM_TRANSIENT_FOR); its own title and close
// hints stay. The ownership is the native windows' only: as a Qt parent the
// main window would also find the other windows' controls among its own.
void own_by_main_window(QWidget& w, QWidget& main) {
  const Qt::WindowFlags hints = w.windowFlags() & ~Qt::WindowType_Mask;
  w.setWindowFlags(hints | Qt::Tool);
  main.winId();
  w.winId();
  if (w.windowHandle() && main.windowHandle()) w.windowHandle()->setTransientParent(main.windowHandle());
}

struct MenuCaption {
  const char* name;
  const char* parent;  // empty: a head of the menu bar
  const char16_t* caption;
};

// The import submenu; its items are in the table of formats.
constexpr const char* kImportMenu = "read_nisa_nas";

// The main menu's Japanese captions, blanks included as they are shown.
const MenuCaption kMenuCaptions[] = {
    {"File1", "", u"データ入力　"},
    {"Output", "", u"データ出力　"},
    {"settei", "", u"設定/スクリプト登録　"},
    {"hyouji", "", u"View/View登録　 "},
    {"hyouji_k", "", u"表示項目 "},
    {"Version_info", "", u"HELP/例題　"},
    {"RjVetch", "", u"RH-Vetchデータ新規読込"},
    {"Read_Para", "", u"形状パラメータ読込"},
    {"kinkyuu", "", u"緊急用"},
    {"Read", "File1", u"  スクリプト読込み　　&"},
    {"Read_Kst", "File1", u"　Kestrovan 標準形式　読込　"},
    {"read_nisa_nas", "File1", u"&(入力)ファイル読込"},
    {"RhVetch1", "File1", u"Rh-Vetch読み込み"},
    {"Output_1", "Output", u"&前回のバッチ計算ファイルに上書保存"},
    {"Output_2", "Output", u"&出力ファイルに名前をつけて保存"},
    {"output_3", "Output", u"熱応力入力ファイルとして保存&"},
    {"out_kinkyuu", "Output", u"緊急用パラメータ保存"},
    {"Dread", "File1", u"計算結果読込　&"},
    {"y_solve", "File1", u"ポストデータ指定（ソルバー設定）　&"},
    {"Dread_2", "File1", u"計算結果読込　2 &"},
    {"kankaku", "settei", u" スクリプト実行時の描画間隔 "},
    {"FsetPre", "settei", u" 要素・節点選択 パネル数   プリ"},
    {"FsetPost", "settei", u" 要素・節点選択 パネル数 ポスト"},
    {"Pset_FM0", "FsetPost", u"そのまま"},
    {"Pset_FM1", "FsetPost", u"1減"},
    {"Pset_FM2", "FsetPost", u"2減"},
    {"Pset_FM3", "FsetPost", u"3減"},
    {"RhVetch_read", "settei", u" RH_Vetch読込時"},
    {"rv_kari", "RhVetch_read", u" 仮作成"},
    {"rv_zentai", "RhVetch_read", u" 全て作成"},
    {"suichoku", "settei", u"画面の垂直方向&"},
    {"jik_Y", "suichoku", u"Y 軸"},
    {"jik_Z", "suichoku", u"Z 軸"},
    {"kidou_0", "settei", u" 起動スクリプト登録"},
    {"mac_num", "settei", u" 起動スクリプト登録削除"},
    {"TS_jikkou", "settei", u" 登録スクリプト実行"},
    {"scrip_set", "settei", u" 初期設定　(言語設定等)"},
    {"scrip_sets", "scrip_set", u" 初期設定　(言語設定等)"},
    {"gokan", "settei", u" 互換レベル"},
    {"gokan_0", "gokan", u" 互換レベル_0"},
    {"gokan_1", "gokan", u" 互換レベル_1"},
    {"gokan_2", "gokan", u" 互換レベル_2"},
    {"gokan_set", "gokan", u" 起動時 互換レベル 設定"},
    {"kidou_mac", "settei", u" ボタン等サイズ設定　デザイン設定"},
    {"FIX1", "settei", u" スクリプト固定"},
    {"N31", "settei", u"フォントサイズ&"},
    {"fsize_9", "N31", u"9"},
    {"fsize_10", "N31", u"10"},
    {"fsize_11", "N31", u"11"},
    {"fsize_12", "N31", u"12"},
    {"fsize_13", "N31", u"13"},
    {"fsize_14", "N31", u"14"},
    {"N38", "settei", u"現在の状態を保存&"},
    {"AutoFucus_set", "settei", u" オートフォーカス設定&"},
    {"Displacement_ON", "AutoFucus_set", u"変位を考慮&"},
    {"Displacement_OF", "AutoFucus_set", u"変位を未考慮&"},
    {"Reading_Result_Data", "settei", u" 非線形･非定常･振動 読込設定&"},
    {"Version_information_Start", "settei", u" バージョン情報&"},
    {"rireki_set", "settei", u" 計算履歴保存"},
    {"rireki_set_no", "rireki_set", u" 履歴保存しない"},
    {"rireki_set_yes", "rireki_set", u" 履歴保存をする"},
    {"kinkyuu_set", "settei", u" 緊急操作部_設定"},
    {"k_hihyouji", "kinkyuu_set", u"スクリプト実行中_緊急操作部_非表示"},
    {"k_hyouji", "kinkyuu_set", u"スクリプト実行中_緊急操作部_表示  Ctrl+Alt+Q"},
    {"s_set", "settei", u" ソルバー設定&"},
    {"Size_set", "settei", u" モデル規模設定  開始"},
    {"Start_KST", "Size_set", u" 開始    Ctrl+T"},
    {"size_set_2", "Size_set", u" モデル規模設定_2    Ctrl+M"},
    {"size_set_3", "Size_set", u" モデル規模設定_3    Ctrl+L"},
    {"node_h", "hyouji", u"節点 &"},
    {"node_h2", "hyouji", u"節点番号 &"},
    {"elem_h", "hyouji", u"要素 &"},
    {"enum_h", "hyouji", u"要素番号&"},
    {"shoumen_v", "hyouji", u"正面&"},
    {"sokumen_v", "hyouji", u"側面&"},
    {"jyoumen_v", "hyouji", u"上面&"},
    {"AutoFocus1", "hyouji", u"Auto_Focus Auto_Size"},
    {"AutoSize1", "hyouji", u"Auto_Size"},
    {"h_zahyou_0", "hyouji", u"座標軸の表示"},
    {"h_zahyou_1", "h_zahyou_0", u" なし"},
    {"h_zahyou_2", "h_zahyou_0", u" 全体座標"},
    {"h_zahyou_3", "h_zahyou_0", u" 全体座標＆円筒座標"},
    {"gcopy", "hyouji", u"画像のコピー 保存 &"},
    {"touroku", "hyouji", u"&View登録"},
    {"touroku1", "touroku", u"登録1"},
    {"touroku2", "touroku", u"登録2"},
    {"touroku3", "touroku", u"登録3"},
    {"touroku4", "touroku", u"登録4"},
    {"touroku5", "touroku", u"登録5"},
    {"touroku6", "touroku", u"登録6"},
    {"macro_h", "hyouji_k", u"　スクリプト表示 "},
    {"macro_h2", "hyouji_k", u"　スクリプト表示(その２) "},
    {"para_h", "hyouji_k", u"　パラメータ　ウィンドウ"},
    {"para_tomo", "para_h", u"  パラメータ　ウィンドウ"},
    {"para_nomi", "para_h", u"  パラメータ　ウィンドウ(のみ)"},
    {"para_nashi", "para_h", u"  パラメータ　ウィンドウ(非表示)"},
    {"k_set", "para_h", u"  繰返し保存の設定"},
    {"spanel_0", "hyouji_k", u"　スクリプト処理表示 "},
    {"spanel_1", "spanel_0", u"  常に表示 "},
    {"spanel_2", "spanel_0", u"  常に非表示 "},
    {"spanel_3", "spanel_0", u"  スクリプト実行時のみ表示 "},
    {"h_Graph", "hyouji_k", u"　グラフ描画 "},
    {"h_bound", "hyouji_k", u"　境界条件_情報 "},
    {"SVTK", "hyouji_k", u"&OpenFoam データ作成用パネル"},
    {"Pane_menu", "hyouji_k", u"要素・節点選択　パネル"},
    {"Pane_1", "Pane_menu", u"&_1"},
    {"Pane_2", "Pane_menu", u"&_2"},
    {"Pane_3", "Pane_menu", u"&_3"},
    {"Pane_4", "Pane_menu", u"&_4"},
    {"Pane_5", "Pane_menu", u"&_5"},
    {"pane_6", "Pane_menu", u"&_6"},
    {"jyouhou_h", "hyouji_k", u"　節点・要素情報表示ウィンドウ "},
    {"jiku_h", "hyouji_k", u"局所_円筒座標_表示設定パネル&"},
    {"p_PrePost", "hyouji_k", u"プリポスト &"},
    {"P_Prem", "p_PrePost", u"　プリ処理(スクリプト) "},
    {"P_Pre", "p_PrePost", u"　プリ処理(デ-タ読) "},
    {"p_Post", "p_PrePost", u"　ポスト処理 "},
    {"yusen", "hyouji_k", u" 優先スクリプト実行"},
    {"bpanel_h", "hyouji_k", u"バッチ計算パネル&"},
    {"V_info", "Version_info", u"バージョン情報/スクリプト情報  "},
    {"SHELP", "Version_info", u"●　スクリプトHELP　"},
    {"HELP_EX", "Version_info", u"●　HELP/簡単な例題　"},
    {"web_page_item", "Version_info", u"Kestrovan 説明書"},
    {"Script_Demo", "Version_info", u"起動スクリプト 連続実行"},
    {"Read_Rhvetch_GUI", "RjVetch", u"Rh-Vetchデータ読込"},
    {"read_para_RN_Nomi", "RjVetch", u"形状パラメータ（のみ）読込"},
    {"Read_Para_And_RV", "RjVetch", u"形状パラメータ＆Rh-Vetchデータ読込"},
    {"Read_para_Kesto", "Read_Para", u"形状パラメータ読込 復元  Ctrl+P"},
    {"Read_para_4", "Read_Para", u"形状パラメータ読込　緊急用"},
    {"kinkyuu_q", "kinkyuu", u"処理を強制停止  Ctrl+Q"},
    // Last of their menus; the view tools caption them by the language and edition.
    {"color_p", "hyouji_k", u"　カラーパレット "},
    {"Exit1", "File1", u"  Kestrovan 終了"},
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

struct RowLook {
  int mode;
  QColor back, text;
};
const RowLook kRowLooks[] = {
    {1, rgb(235, 200, 255), rgb(20, 0, 155)},   {2, rgb(255, 200, 230), rgb(155, 0, 20)},
    {3, rgb(235, 255, 230), rgb(5, 155, 20)},   {11, rgb(235, 230, 235), rgb(20, 0, 155)},
    {12, rgb(235, 220, 240), rgb(155, 0, 20)},  {13, rgb(235, 255, 220), rgb(5, 155, 20)},
    {-1, rgb(225, 220, 235), rgb(20, 0, 135)},  {-2, rgb(225, 210, 220), rgb(105, 0, 20)},
    {-3, rgb(225, 245, 220), rgb(5, 105, 20)},
};

void paint(QWidget* w, const QColor& back, const QColor& text) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Text, text);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

constexpr int kColumns[] = {1, 2, 3, 5, 6};
const char* const kFieldNames[4][7] = {
    {},
    {"", "ENE1", "ENU1", "END1", "", "SET_E1", "Out_E1"},
    {"", "ENE2", "ENU2", "END2", "", "set_e2", "Out_E2"},
    {"", "ENE3", "ENU3", "END3", "", "set_e3", "Out_E3"},
};
constexpr int kFieldLeft[7] = {0, 40, 163, 281, 0, 399, 482};  // 3 px apart
constexpr int kFieldWidth[7] = {0, 120, 115, 115, 0, 80, 75};

// The windows other than the main window, in their order.
constexpr const char* kWindowOrder[] = {"Form2",  "Form3",  "Form4", "Form5",  "Form6",  "Form7",  "Form8", "Form10",
                                        "Form11", "Form13", "Form14", "HELP", "Form16", "Form17", "Form18"};

}  // namespace

CapacityPanel::CapacityPanel(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("Capa_set_panel"));
  setFrameShape(QFrame::Panel);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("capa_set_panel_2"));
  heading_->setAlignment(Qt::AlignCenter);
  panel3_ = new QFrame(this);
  panel3_->setObjectName(QStringLiteral("capa_set_panel_3"));
  panel4_ = new QFrame(this);
  panel4_->setObjectName(QStringLiteral("capa_set_panel_4"));
  for (int k = 1; k <= 3; ++k) {
    auto* r = new QRadioButton(QString::number(k), this);
    r->setObjectName(QStringLiteral("NER%1").arg(k));
    ner_[static_cast<std::size_t>(k)] = r;
    for (int c : kColumns) {
      // A click colours the field's row.
      auto* f = new ClickPanel(this, kFieldNames[k][c]);
      fields_[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = f;
    }
  }
  men_set_combo_ = new QComboBox(panel4_);
  men_set_combo_->setObjectName(QStringLiteral("men_set_combo"));
  men_set_combo_->setEditable(true);
  for (int i = 1; i <= 6; ++i) men_set_combo_->addItem(QString::number(i));
  capa_start_ = new QPushButton(QStringLiteral("Start"), panel4_);
  capa_start_->setObjectName(QStringLiteral("Capa_Start"));
  capa_start_->setFixedWidth(70);
  connect_rows(*this, handler_rows(), *this);
}

std::span<const HandlerRow<CapacityPanel, app::CapaCtl>> CapacityPanel::handler_rows() {
  using C = app::CapaCtl;
  using P = CapacityPanel;
  using app::Event;
  // A row's choice; a click on a value field of a row (five a row) chooses that row.
  static constexpr auto choose = [](P& p, C c, const Fired&) {
    const int k = static_cast<int>(c) - static_cast<int>(C::NER1) + 1;
    p.s_.app.shell.capa.checked = k;
    app::set_123(p.s_, 10 + k);
    p.sync();
  };
  static constexpr auto field = [](P& p, C c, const Fired&) {
    app::set_123(p.s_, (static_cast<int>(c) - static_cast<int>(C::ENE1)) / 5 + 1);
    p.sync();
  };
  static constexpr HandlerRow<P, C> kRows[] = {
      {C::NER1, Event::Click, choose},
      {C::NER2, Event::Click, choose},
      {C::NER3, Event::Click, choose},
      // What is typed waits in the state for the start button.
      {C::men_set_combo, Event::Edit,
       [](P& p, C, const Fired& f) { p.s_.app.shell.capa.face_text = view::from_qstring(f.text); }},
      {C::Capa_Start, Event::Click,
       [](P& p, C, const Fired&) {
         if (app::capa_start_x(p.s_)) emit p.started();
         p.sync();
       }},
      // The value fields, the set and output fields in the third field's row.
      {C::ENE1, Event::Click, field},
      {C::ENU1, Event::Click, field},
      {C::END1, Event::Click, field, 3},
      {C::ENE2, Event::Click, field},
      {C::ENU2, Event::Click, field},
      {C::END2, Event::Click, field, 3},
      {C::ENE3, Event::Click, field},
      {C::ENU3, Event::Click, field},
      {C::END3, Event::Click, field, 3},
  };
  static_assert(app::no_control_twice(kRows));
  // Five value fields a row, row after row.
  static_assert(static_cast<int>(C::ENE2) - static_cast<int>(C::ENE1) == 5 &&
                static_cast<int>(C::ENE3) - static_cast<int>(C::ENE2) == 5);
  return kRows;
}

QLabel* CapacityPanel::field(int row, int column) {
  return fields_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void CapacityPanel::sync() {
  const auto& capa = s_.app.shell.capa;
  const int rows = capa.rows();
  setVisible(capa.shown);
  setEnabled(capa.enabled);
  // Geometry: heading at top 10, rows 22 apart below it, the face factor
  // and start button in a 90-pixel column at the right.
  constexpr int kHeadTop = 10, kHeadHeight = 15, kRowStep = 22;
  // The columns as designed, each widened to its longest line (the English
  // ones are longer), the next one after it with the designed gap.
  std::array<int, 7> left{}, width{};
  for (int x = kFieldLeft[1]; int c : kColumns) {
    width[c] = kFieldWidth[c];
    for (int k = 1; k <= 3; ++k)
      width[c] = std::max(width[c], field(k, c)->fontMetrics().horizontalAdvance(view::to_qstring(app::panel_field_text(s_, k, c))) + 8);
    left[c] = x;
    x += width[c] + 3;
  }
  heading_->setGeometry(left[1], kHeadTop, left[6] + width[6] - left[1], kHeadHeight);
  heading_->setText(view::to_qstring(app::panel_heading_text(s_)));
  const int right = heading_->geometry().right() + 1;
  const int row1 = kHeadTop + kHeadHeight + 1;
  for (int k = 1; k <= 3; ++k) {
    const int top = row1 + (k - 1) * kRowStep;
    const bool on = k <= rows;
    ner_[static_cast<std::size_t>(k)]->setGeometry(5, top, 32, 20);
    ner_[static_cast<std::size_t>(k)]->setVisible(on);
    ner_[static_cast<std::size_t>(k)]->setChecked(capa.checked == k);
    for (int c : kColumns) {
      QLabel* f = field(k, c);
      f->setGeometry(left[c], top, width[c], 20);
      f->setText(view::to_qstring(app::panel_field_text(s_, k, c)));
      f->setVisible(on);
      paint(f, Qt::white, Qt::black);
    }
  }
  paint(heading_, rgb(235, 235, 234), Qt::black);
  for (const RowLook& look : kRowLooks) {
    if (look.mode != capa.highlight) continue;
    const int k = std::abs(look.mode) % 10;
    for (int c : kColumns) paint(field(k, c), look.back, look.text);
    paint(heading_, look.back, look.text);
  }
  panel3_->setGeometry(right, kHeadTop, 90, kHeadHeight);
  const int bottom = row1 + (rows == 3 ? 3 : 2) * kRowStep - 2;
  panel4_->setGeometry(right, row1, 90, bottom - row1);
  paint(panel3_, rgb(245, 225, 230), Qt::black);
  paint(panel4_, rgb(245, 225, 230), Qt::black);
  const int start_left = (90 - capa_start_->width()) / 2;
  if (rows == 3) {
    men_set_combo_->setGeometry(start_left, 14, capa_start_->width(), 22);
    capa_start_->move(start_left, 40);
  } else {
    men_set_combo_->setGeometry(start_left, 2, capa_start_->width(), 18);
    capa_start_->setGeometry(start_left, 23, capa_start_->width(), 20);
  }
  men_set_combo_->setVisible(capa.face_combo_shown);
  const QString face = view::to_qstring(capa.face_text);
  if (men_set_combo_->currentText() != face) men_set_combo_->setEditText(face);
  setGeometry(7, 31, right + 90 + 20, rows * kRowStep + kHeadHeight + 2 * kHeadTop - 2);
  paint(this, capa.font_blue ? rgb(235, 200, 210) : rgb(205, 225, 235), capa.font_blue ? Qt::blue : Qt::black);
}

StartupWindows::StartupWindows(Session& s, bool command_line, bool fit_when_shown)
    : s_(s), fit_when_shown_(fit_when_shown) {
  form1_ = std::make_unique<TForm1>(s);
  // The main window's creation: initial state, folders, init file.
  app::form_create(s, command_line);
  app::Eng_set(s);
  qt_texts_ = install_qt_translations(s.app.eng_mode);
  QMenuBar* bar = form1_->menuBar();
  std::map<std::string, QMenu*> menus;
  // The import submenu's items come from the table of formats.
  struct Entry {
    const char* name;
    const char* parent;
    QString caption;
  };
  std::vector<Entry> entries;
  for (const MenuCaption& m : kMenuCaptions) {
    entries.push_back({m.name, m.parent, QString::fromUtf16(m.caption)});
    if (std::string_view(m.name) != kImportMenu) continue;
    for (const model::FormatRow& r : model::kFormats)
      if (!r.item.empty()) entries.push_back({r.item.data(), kImportMenu, view::to_qstring(r.menu_ja)});
  }
  auto has_children = [&entries](const char* name) {
    for (const char* slot_menu : {"kidou_0", "mac_num", "TS_jikkou"})  // filled with the thirty slot items below
      if (std::string_view(slot_menu) == name) return true;
    for (const Entry& m : entries)
      if (std::string_view(m.parent) == name) return true;
    return false;
  };
  for (const Entry& m : entries) {
    const QString& caption = m.caption;
    QMenu* parent = *m.parent ? menus[m.parent] : nullptr;
    QAction* action = nullptr;
    if (!*m.parent || has_children(m.name)) {
      QMenu* menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
      menu->setObjectName(QString::fromLatin1(m.name));
      menus[m.name] = menu;
      action = menu->menuAction();
    } else {
      action = parent->addAction(caption);
    }
    action->setObjectName(QString::fromLatin1(m.name));
  }
  for (const char* hidden :
       {"RjVetch", "kinkyuu", "k_set", "Read_Para", "yusen", "RhVetch_read", "output_3", "Version_information_Start", "AutoSize1",
        "gokan"})
    if (QAction* a = menu_item(hidden)) a->setVisible(false);
  if (QAction* a = menu_item("V_info")) a->setCheckable(true);
  add_slot_menus(menus);
  connect_main_menu();
  // The trace-interval items, Ctrl+Q, the emergency buttons and the continuous-run switch.
  new RunMenus(s, *form1_, *form1_->centralWidget(), [this] { sync(); });
  capa_ = new CapacityPanel(s, form1_.get());
  QObject::connect(capa_, &CapacityPanel::started, form1_.get(), [this] {
    apply_geometry();
    show_view_menu();
    sync();
    if (s_.app.startup_marker == "start") load_pictures();
  });

  // The other windows in their order.
  for (const char* name : kWindowOrder) {
    std::unique_ptr<QWidget> w;
    // The help window is made at its first use (most starts never show it);
    // its state and the hooks to it are made here, in their turn.
    if (std::string_view(name) == "HELP") {
      THELP::prepare(s, [this] { help_state_changed(); });
      continue;
    }
    if (std::string_view(name) == "Form6") {
      SelectionLists::prepare(s);
      continue;
    }
    if (std::string_view(name) == "Form17") {
      params::ui::TForm17::prepare(s, [this] { params_state_changed(); });
      continue;
    }
    // Most starts never show these either: their state is made here.
    if (std::string_view(name) == "Form4") {
      TForm4::make_state(s);
      continue;
    }
    if (std::string_view(name) == "Form13" || std::string_view(name) == "Form10" || std::string_view(name) == "Form8") continue;
    if (std::string_view(name) == "Form3") {
      TForm3::make_state(s);
      continue;
    }
    if (std::string_view(name) == "Form5") {
      TForm5::make_state(s);
      continue;
    }
    if (std::string_view(name) == "Form18") {
      s.prepost.hooks.refresh = [this] { prepost_state_changed(); };
      s.prepost.hooks.dock = [this] { TForm18::dock_unmade(s_, made("Form7"), made("Form4"), made("Form11")); };
      TForm18::make_state(s);
      continue;
    }
    if (std::string_view(name) == "Form7") w = std::make_unique<TForm7>(s);
    else if (std::string_view(name) == "Form11") w = std::make_unique<TForm11>(s);
    else if (std::string_view(name) == "Form14") w = std::make_unique<params::ui::TForm14>(s);
    else if (std::string_view(name) == "Form2") w = std::make_unique<TForm2>(s);
    else w = std::make_unique<TForm16>(s);
    w->setObjectName(QString::fromLatin1(name));
    own_by_main_window(*w, *form1_);
    others_.push_back(std::move(w));
  }
  form1_->panels().make_window = [this](const QString& name) -> QWidget* {
    const std::string n = name.toStdString();
    return made_at_first_use(n) ? &window(n.c_str()) : nullptr;
  };
  // The size and style panel and the text panel, made at their first use,
  // as the main window's controls were given all this at the start.
  form1_->panels().panel_made = [this](QWidget& panel) {
    if (s_.app.eng_mode) put_english_texts(*form1_);
    form1_->panels().sync_switches();
    if (painter_) painter_->push("Form1");
    fit_captions(panel, &caption_widths_);
  };
  static_cast<TForm7&>(window("Form7")).main_changed = [this] { sync(); };
  form1_->view_kept_clear = [this] { static_cast<TForm7&>(window("Form7")).sync(); };
  static_cast<TForm2&>(window("Form2")).after_run = [this] { after_run(); };
  static_cast<TForm2&>(window("Form2")).exit_program = [this] { form1_->close(); };
  connect_help_menus();
  connect_window_menus();
  follow_prepost(window("Form7"));
  // The display menu opens the dialogs built here.
  s.view_panel.display_menu.show_axis_dialog = [this] { form5().open(); };
  s.view_panel.display_menu.show_info_window = [this] {
    auto& w = static_cast<SelectionLists&>(window("Form6"));
    w.show();
    w.refresh();
  };
  s.view_panel.display_menu.show_colour_dialog = [this] {
    sync();  // the post-processing panel, greyed while the dialog is open
    QWidget& w = window("Form3");
    w.show();
    w.raise();
  };
  painter_ = std::make_unique<ColourPainter>(s);
  painter_->add_window(form1_.get());
  for (const auto& w : others_) painter_->add_window(w.get());
  s.view_panel.colours.push = [this] { painter_->push(); };
  for (const char* name : {"bpanel_h", "rireki_set_yes", "rireki_set_no", "h_zahyou_1", "h_zahyou_2", "h_zahyou_3", "Displacement_ON", "Displacement_OF",
                           "jik_Y", "jik_Z", "h_Graph", "jyouhou_h", "color_p"})
    if (QAction* a = menu_item(name)) a->setCheckable(true);
  // Every handler of the main window and its menus, from its table.
  connect_main_handlers();
  // The PrePost tool panel's creation sizes the main window from the screen.
  if (QScreen* screen = form1_->screen()) {
    const QRect r = screen->geometry();
    place_main_window(QRect(100, form1_->y(), std::min(r.width() - 100, 1000), std::min(r.height() - 300, 700)));
  }
  // A large model's redraw locks the windows meanwhile.
  s.view_panel.mouse_hooks.lock_windows = [this](bool lock, bool build_button_visible) {
    if (lock) {
      app::bpal_visi(s_, 2);
      app::pal_visi(s_, 3);
    } else {
      app::bpal_visi(s_, 1);
      if (build_button_visible) app::pal_visi(s_, 1);
      else app::batch_panel_true(s_, true);
    }
    sync();
  };
  form1_->close_handler = [this] {
    copy_geometry_in();
    return app::FormClose(s_) == app::CloseResult::Close;
  };
  // The last step of window creation: the check of the running copies.
  app::kidou_kenti(s);
  sync();
}

// The thirty register, unregister and run items of the start-up slots.
void StartupWindows::add_slot_menus(std::map<std::string, QMenu*>& menus) {
  for (int n = 1; n <= app::kStartSlots; ++n) {
    const QString num = QString::number(n);
    QAction* reg = menus["kidou_0"]->addAction(n == 1 ? QStringLiteral("&_スクリプト１") : QStringLiteral("&_スクリプト") + num);
    reg->setObjectName(n == 1 ? QStringLiteral("set_kidou1") : QStringLiteral("Set_kidou") + num);
    QAction* del = menus["mac_num"]->addAction(QStringLiteral("&_") + num);
    del->setObjectName(QStringLiteral("mp") + num);
    QAction* run = menus["TS_jikkou"]->addAction(QStringLiteral("&_") + num);
    run->setObjectName(QStringLiteral("TS_jikkou_") + num);
  }
}

void StartupWindows::run_slot(int n) {
  app::kidou_jikkou_j(s_, n);
  after_run();
}

// The run's end has drawn and fitted the model already (the run-end refresh).
void StartupWindows::after_run() {
  sync();
  form1_->update();
}

// The main menu's small handlers and the status bar modes.
void StartupWindows::connect_help_menus() {
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.main_menus_changed = [this] {
    const help::HelpWindow& hw = s_.part<help::HelpWindow>();
    if (QAction* a = menu_item("SHELP")) a->setChecked(hw.shelp_checked);
    if (QAction* a = menu_item("HELP_EX")) a->setChecked(hw.help_ex_checked);
  };
  for (const char* name : {"SHELP", "HELP_EX"})
    if (QAction* a = menu_item(name)) a->setCheckable(true);
}

void StartupWindows::connect_main_menu() {
  // Check marks and shortcuts; the handlers come from the main window's table.
  for (const char* name : {"spanel_1", "spanel_2", "spanel_3", "Script_Demo", "fsize_9", "fsize_10", "fsize_11", "fsize_12",
                           "fsize_13", "fsize_14", "Pane_1", "Pane_2", "Pane_3", "Pane_4", "Pane_5", "pane_6",
                           // Whether the emergency menu is offered while a script runs.
                           "k_hihyouji", "k_hyouji",
                           // Ticked after a magnet drum case was checked and shown.
                           "read_rensei",
                           // The build after a data-source read: trial or whole.
                           "rv_kari", "rv_zentai"})
    if (QAction* a = menu_item(name)) a->setCheckable(true);
  if (QAction* a = menu_item("k_hyouji")) a->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));
  // The import and result-read items' dialog is the main window's file-open dialog.
  s_.win.form.open_dialog = [this](Session& s, const app::OpenRequest& asked) -> std::optional<std::string> {
    const app::OpenRequest r = app::remembered_filter(s, asked);
    QFileDialog d(form1_.get());
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::AnyFile);  // a typed name that does not exist is reported after the choice
    d.setNameFilter(QString::fromStdString(app::qt_filter(r.filter)));
    const QStringList filters = d.nameFilters();
    if (r.filter_index >= 1 && r.filter_index <= filters.size()) d.selectNameFilter(filters[r.filter_index - 1]);
    if (!r.initial_folder.empty())
      if (auto native = platform::to_native_path(r.initial_folder, s.app.drive_root))
        d.setDirectory(QString::fromStdString(native->string()));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    QString chosen = d.selectedFiles().front();
    // The dialog reads double quotes in a typed name as a list of names; a
    // typed name holding one is taken as it stands when it names a file.
    if (auto* typed = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); typed && typed->text().contains(QLatin1Char('"'))) {
      const QString as_typed = d.directory().absoluteFilePath(typed->text());
      if (QFileInfo(as_typed).isFile()) chosen = as_typed;
    }
    return platform::from_native_path(QFile::encodeName(chosen).toStdString());
  };
}

StartupWindows::~StartupWindows() {
  s_.view_panel.mouse_hooks.lock_windows = nullptr;
  s_.win.form.open_dialog = nullptr;
  s_.view_panel.colours.push = nullptr;
  s_.view_panel.colours.refresh_dialog = nullptr;
  form1_->panels().make_window = nullptr;
  form1_->panels().panel_made = nullptr;
  s_.win.acts.measure_style_panel = nullptr;
  // The hooks to the help, made while its window was not.
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  h.refresh = nullptr;
  h.script.picker_items = nullptr;
  s_.editor.help = {};
  s_.params.seams.window_sync = nullptr;
  s_.prepost.hooks.refresh = nullptr;
  s_.prepost.hooks.dock = nullptr;
}

void StartupWindows::apply_font_sizes() {
  for (const auto& [key, size] : s_.win.form.font_size) {
    const auto dot = key.find('.');
    if (dot == std::string::npos) continue;
    const QString win = QString::fromStdString(key.substr(0, dot)), control = QString::fromStdString(key.substr(dot + 1));
    if (made_at_first_use(key.substr(0, dot)) && !made(key.substr(0, dot).c_str())) continue;  // set as the window is made
    // The control in its window, else in whichever window holds it.
    QWidget* w = nullptr;
    for (const auto& o : others_)
      if (o->objectName() == win) w = o->findChild<QWidget*>(control);
    for (const auto& o : others_)
      if (!w) w = o->findChild<QWidget*>(control);
    if (w && w->font().pointSize() != size) {
      QFont f = w->font();
      f.setPointSize(size);
      w->setFont(f);
    }
  }
}

QWidget& StartupWindows::window(const char* name) const {
  if (QWidget* w = made(name)) return *w;
  if (std::string_view(name) == "HELP") return make_help();
  if (std::string_view(name) == "Form6") return make_lists();
  if (std::string_view(name) == "Form17") return make_params();
  if (made_at_first_use(name)) return make_tool(name);
  return *form1_;
}

// Most starts never show these.
bool StartupWindows::made_at_first_use(std::string_view name) {
  for (const char* n : {"HELP", "Form6", "Form17", "Form3", "Form4", "Form5", "Form8", "Form10", "Form13", "Form18"})
    if (name == n) return true;
  return false;
}

QWidget* StartupWindows::made(const char* name) const {
  for (const auto& w : others_)
    if (w->objectName() == QLatin1String(name)) return w.get();
  return nullptr;
}

// The help window as made at the start before: owned by the main window,
// at the place the settings keep, its pictures, texts, fonts and colours.
THELP& StartupWindows::make_help() const {
  auto made_help = std::make_unique<THELP>(s_, nullptr, true);
  THELP& help = *made_help;
  help.setObjectName(QStringLiteral("HELP"));
  adopt(std::move(made_help));
  help.stand_beside(form1_.get());
  help.stay_below = [&script = static_cast<TForm2&>(window("Form2"))] {
    std::vector<QRect> out;
    if (!script.isVisible()) return out;
    out.emplace_back(script.menuBar()->mapToGlobal(QPoint(0, 0)), script.menuBar()->size());
    out.push_back(script.tool_row());
    return out;
  };
  auto& self = const_cast<StartupWindows&>(*this);
  if (painter_) {  // else added with the others
    painter_->add_window(&help);
    painter_->push("HELP");
  }
  if (pictures_asked_) self.load_pictures();
  if (s_.app.eng_mode) put_english_texts(help);
  self.apply_font_sizes();
  form1_->panels().sync_switches();
  self.fit(help);
  // Its width beside the main window follows from its fitted captions.
  help.take_saved_place(QPoint(s_.app.settings.help_left, s_.app.settings.help_top));
  return help;
}

// As made at the start before: owned by the main window, docked to the
// windows it docks to, at the place the settings keep, with its colours,
// English texts, fonts, switches, title and fitted captions.
QWidget& StartupWindows::make_tool(const char* name) const {
  auto& self = const_cast<StartupWindows&>(*this);
  const std::string_view n(name);
  std::unique_ptr<QWidget> made_window;
  if (n == "Form4") made_window = std::make_unique<TForm4>(s_, nullptr, true);
  else if (n == "Form18") made_window = std::make_unique<TForm18>(s_, nullptr, true);
  else if (n == "Form3") made_window = std::make_unique<TForm3>(s_, nullptr, true);
  else if (n == "Form5") made_window = std::make_unique<TForm5>(s_, nullptr, true);
  else if (n == "Form10") made_window = std::make_unique<TForm10>(s_);
  else if (n == "Form8") made_window = std::make_unique<TForm8>(s_);
  else made_window = std::make_unique<TForm13>(s_);
  QWidget& w = *made_window;
  w.setObjectName(QString::fromLatin1(name));
  adopt(std::move(made_window));
  if (auto* bar = qobject_cast<TForm4*>(&w)) {
    bar->strip_changed = [this] { const_cast<StartupWindows*>(this)->sync(); };
    bar->set_docked(&window("Form7"), &window("Form11"), form1_.get());
    follow_prepost(*bar);
  } else if (auto* prepost = qobject_cast<TForm18*>(&w)) {
    // It docks beside the filter bar's place, shown or not.
    prepost->set_docked(&window("Form7"), &window("Form4"), &window("Form11"));
  } else if (auto* colours = qobject_cast<TForm3*>(&w)) {
    colours->closed = [this] { const_cast<StartupWindows*>(this)->sync(); };
  }
  for (const auto& [slot, rect] : self.geometry_slots())
    if (n == slot) {
      w.move(rect->left, rect->top);
      // The graph window keeps its size too.
      if (n == "Form10" && rect->width > 0 && rect->height > 0) w.resize(rect->width, rect->height);
    }
  if (painter_) {  // else added with the others
    painter_->add_window(&w);
    painter_->push(name);
  }
  if (s_.app.eng_mode) put_english_texts(w);
  self.apply_font_sizes();
  form1_->panels().sync_switches();
  set_titles();
  self.fit(w);
  // Docked where the windows now stand; shown when the state shows it.
  if (auto* prepost = qobject_cast<TForm18*>(&w)) {
    prepost->dock();
    prepost->refresh();
  } else if (auto* info = qobject_cast<TForm13*>(&w)) {
    info->sync();
  } else if (auto* copy = qobject_cast<TForm8*>(&w); copy && copy_window_made) {
    copy_window_made(*copy);
  }
  return w;
}

void StartupWindows::prepost_state_changed() const {
  if (QWidget* prepost = made("Form18")) return static_cast<TForm18*>(prepost)->refresh();
  if (s_.prepost.shown) window("Form18");
}

void StartupWindows::follow_prepost(QWidget& w) const {
  w.installEventFilter(new MouseFollow(&w, [this] {
    if (auto* prepost = static_cast<TForm18*>(made("Form18")); prepost && prepost->isVisible()) prepost->follow_mouse();
  }));
}

// A window made at its first use: owned by the main window, in its place
// among the windows.
void StartupWindows::adopt(std::unique_ptr<QWidget> w) const {
  own_by_main_window(*w, *form1_);
  auto at = others_.begin();
  for (const char* name : kWindowOrder) {
    if (w->objectName() == QLatin1String(name)) break;
    if (at != others_.end() && (*at)->objectName() == QLatin1String(name)) ++at;
  }
  others_.insert(at, std::move(w));
}

// The node and element lists as made at the start before: at the place the
// settings keep, their English texts, fonts, switches and fitted captions.
SelectionLists& StartupWindows::make_lists() const {
  auto made_lists = std::make_unique<SelectionLists>(s_, nullptr, true);
  SelectionLists& lists = *made_lists;
  lists.setObjectName(QStringLiteral("Form6"));
  adopt(std::move(made_lists));
  auto& self = const_cast<StartupWindows&>(*this);
  if (painter_) painter_->add_window(&lists);  // else added with the others
  // Start-up runs before it was made hid it already.
  lists.setProperty("hides_seen", s_.part<app::SlotRunLooks>().info_list_hides);
  lists.move(s_.app.settings.f6.left, s_.app.settings.f6.top);
  if (s_.app.eng_mode) put_english_texts(lists);
  self.apply_font_sizes();
  form1_->panels().sync_switches();
  self.fit(lists);
  return lists;
}

// The parameter window as made at the start before: at the place the
// settings keep, its English texts, fonts, colours, switches, caption and
// fitted captions; its steps followed as the main window's parameter row's
// are, its repeat panel's by the main window's list and status line.
params::ui::TForm17& StartupWindows::make_params() const {
  auto made_params = std::make_unique<params::ui::TForm17>(s_, nullptr, true);
  params::ui::TForm17& form17 = *made_params;
  form17.setObjectName(QStringLiteral("Form17"));
  adopt(std::move(made_params));
  auto& self = const_cast<StartupWindows&>(*this);
  form17.after_click = [this] {
    if (const auto& follow = form1_->param_row().after_click) follow();
  };
  form17.after_act = [this] {
    form1_->panels().sync();
    const_cast<StartupWindows*>(this)->sync();
  };
  form17.move(s_.params.window_left, s_.params.window_top);
  if (painter_) {  // else added with the others
    painter_->add_window(&form17);
    painter_->push("Form17");
  }
  if (s_.app.eng_mode) put_english_texts(form17);
  self.apply_font_sizes();
  form17.sync();  // shown here when the state asks
  form1_->panels().sync_switches();
  if (const std::string& title = s_.app.shell.captions.param_window; !title.empty()) form17.setWindowTitle(view::to_qstring(title));
  self.fit(form17);
  return form17;
}

// The parameter state changed with the window not made: made (and shown)
// when the state shows it.
void StartupWindows::params_state_changed() {
  if (QWidget* form17 = made("Form17")) return static_cast<params::ui::TForm17*>(form17)->sync();
  if (s_.params.param_window_shown) make_params();
}

// The help's state changed with its window not made: the window's sync,
// which shows it where the state asks, else only the menus' check marks.
void StartupWindows::help_state_changed() {
  if (QWidget* help = made("HELP")) return static_cast<THELP*>(help)->sync();
  help::HelpWindow& h = s_.part<help::HelpWindow>();
  if (h.shown) return static_cast<THELP&>(make_help()).sync();
  if (h.main_menus_changed) h.main_menus_changed();
}

std::vector<QString> StartupWindows::creation_order() const {
  std::vector<QString> names{form1_->objectName()};
  for (const char* name : kWindowOrder) names.push_back(QString::fromLatin1(name));
  return names;
}

QAction* StartupWindows::menu_item(const char* name) const {
  return kept_child(*form1_->menuBar(), menu_items_, name);
}

QString StartupWindows::status_line() const { return static_cast<TForm16&>(window("Form16")).panel_x()->text(); }

bool StartupWindows::run_startup(bool command_line) {
  if (!app::passes_capacity_gate(s_) || s_.app.close_requested) return false;
  if (command_line) app::start_set_A(s_);
  copy_geometry_in();
  // A first start has no settings copy to give the windows' places.
  const auto base = platform::native_file_path(s_.app.shell.settings_name, s_.app.drive_root, s_.app.folder_listings);
  std::error_code ec;
  const bool first_start = !base || !std::filesystem::exists(app::Define_Setf2_read(*base, 0), ec);
  // The first model of a first start is drawn turned, not head-on.
  if (first_start) app::turn_to_first_start_angles(s_);
  const int ok_before = s_.app.shell.startup_ok;
  const bool done = app::start_macro_18(s_, true) == app::StartupResult::Done;
  // A rejected settings file ends the program before its window opens.
  if (ok_before == 1 && s_.app.shell.startup_ok == 0) return false;
  apply_geometry();
  // The parameter picture window's first place is the least the settings
  // keep for it (80, 100): it stands at the same place at the next start.
  if (first_start) window("Form14").move(80, 100);
  // The filter bar starts as wide as the column count the settings keep, not
  // at its design width, which reaches past the right edge of most screens.
  if (QScreen* screen = form1_->screen()) s_.bar.screen_width = screen->geometry().width();
  selection::Panel_set(s_, s_.app.settings.filter_columns);
  if (QWidget* bar = made("Form4")) static_cast<TForm4*>(bar)->refresh();
  // The settings' place, kept on this screen (they may come from a larger one).
  if (s_.win.main_width >= 500 && s_.win.main_height >= 200)
    place_main_window(fit_on_screen(QRect(s_.win.main_left, s_.win.main_top, s_.win.main_width, s_.win.main_height), form1_->screen()));
  first_places(!first_start);
  restored_.clear();
  // The post panel's place follows the view panel's; the others stand where they were left.
  // (One not made yet opens there once made.)
  if (!first_start)
    for (const auto& [name, rect] : geometry_slots())
      if (std::string_view(name) != "Form11") {
        const QWidget* w = made(name);
        restored_.emplace_back(QString::fromLatin1(name), w ? w->pos() : QPoint(rect->left, rect->top));
      }
  form1_->show();
  show_view_menu();
  // The start-up script ran before the placing settled the window's width.
  if (done) app::refit_startup_status(s_);
  if (done) after_run();  // the start-up script's model
  if (done) load_pictures();
  return true;
}

void StartupWindows::copy_geometry_in() {
  if (QScreen* screen = form1_->screen()) {
    s_.app.screen_width = screen->geometry().width();
    s_.app.screen_height = screen->geometry().height();
  }
  // The place a start moves the main window to: a window manager frames it
  // round that place (its title bar above it), so the inside's top left is
  // kept; kept as the outer frame's, each start would open it a title bar
  // higher. (The tool windows, placed again as they are shown, open with
  // their frames at their places: theirs is kept.)
  s_.win.main_left = form1_->geometry().x();
  s_.win.main_top = form1_->geometry().y();
  s_.win.main_width = form1_->width();
  s_.win.main_height = form1_->height();
  // The tool windows' places (and the sizes the settings file keeps).
  app::SettingsFile& f = s_.app.settings;
  // A window never made keeps the settings' place.
  for (const auto& [name, rect] : geometry_slots())
    if (const QWidget* w = made(name)) *rect = {w->x(), w->y(), w->width(), w->height()};
  if (const QWidget* help = made("HELP")) {
    f.help_left = help->x();
    f.help_top = help->y();
  }
  if (const QWidget* form17 = made("Form17")) {
    s_.params.window_left = form17->x();
    s_.params.window_top = form17->y();
  }
}

std::vector<std::pair<const char*, app::WindowRect*>> StartupWindows::geometry_slots() {
  app::SettingsFile& f = s_.app.settings;
  return {{"Form2", &f.f2},   {"Form4", &f.f4},   {"Form6", &f.f6},   {"Form7", &f.f7},  {"Form10", &f.f10},
          {"Form11", &f.f11}, {"Form13", &f.f13}, {"Form14", &f.f14}};
}

void StartupWindows::show_view_menu() {
  // The view menu head as the idle state shows it, from the start: appearing
  // at the end of the first job it would push the heads right of it.
  if (!app::shown(s_, app::Ctl::BitBtn_migi)) return;
  s_.win.hyouji_menu_shown = true;
  app::sw(s_, app::Ctl::hyouji).visible = true;
}

void StartupWindows::place_main_window(const QRect& r) {
  // move() places the outer frame: a window manager's title bar stays on the screen.
  form1_->resize(r.size());
  form1_->move(r.topLeft());
}

// The least width the main window shows every control whole at. Each part
// that sets it stands where the window's width does not move it, so the
// measure is the same at any width the window has now: the model-size
// panel; the size/design panel and the solver panel where their menu items
// open them; the status bar's panels; the window's own least width.
// (The client spans the window's width; before the window is first shown
// its layout has not sized the client yet, so the window's own width counts.)
int StartupWindows::least_main_width() const {
  int need = app::min_window_size(s_).first;
  need = std::max(need, capa_->geometry().right() + 1 + 8);
  const int style_width = std::max(app::place(s_, app::Ctl::Set_Whole_Style).width, 0);
  need = std::max(need, 60 + style_width + 30);  // as opened with the solver panel shut
  // The solver panel lays itself out at its rows' own width where that is
  // more than its design width (the longer Japanese captions).
  // (Made for it, if not yet.)
  const int solver_width = std::max(s_.editor.solver_panel.a_panel.width, form1_->solver_panel().sizeHint().width());
  const app::Place& macro = app::place(s_, app::Ctl::Macro_Panel);
  need = std::max(need, macro.left + solver_width + 8);
  // The run-slot panel stands at the window's left edge from its least
  // width: in a short window it reaches up beside the digit panel at the
  // client's right edge, which then must stand clear of it.
  need = std::max(need, macro.left + solver::slot_panel_least_width(s_) + 2 +
                            app::place(s_, app::Ctl::PaneL_KetaD).width + 2);
  // The first two status panels at their least widths (the first one's
  // passing lines, such as the model size's at a start, may be longer: its
  // own width grows for them), the third with its line (a script's or a
  // file's name).
  int status = 8 + 355 + 285;
  if (const auto* l = form1_->findChild<QLabel*>(QStringLiteral("StatusBar1_panel2")); l && !l->text().isEmpty())
    status += l->fontMetrics().horizontalAdvance(l->text()) + 2 * l->margin() + 4;
  return std::max(need, status);
}

// The first start's places: the view panel and the filter bar in a row at
// the top of the screen, the main window under them and the script window at
// its right (no narrower than its controls), the main window narrowed for it
// where the screen is too small; else the script window takes the nearest
// place off what the main window shows. A new start keeps the settings'
// places unless the script window would stand on the main window (the
// settings keep the main window 80 px or more from the screen's left edge,
// where the first start may have put it at the edge to make room).
void StartupWindows::first_places(bool unless_apart) {
  QScreen* screen = form1_->screen();
  if (!screen) return;
  const QRect a = screen->availableGeometry();
  constexpr int kTitle = 30, kBorder = 6;  // a window manager's frame, at most
  QWidget& script = window("Form2");
  const int script_min = std::max({600, script.minimumWidth(), script.minimumSizeHint().width()});
  app::SettingsFile& f = s_.app.settings;
  const QRect main_frame = form1_->geometry().adjusted(-kBorder, -kTitle, 2 * kBorder + 4, kBorder);
  if (unless_apart && !main_frame.intersects(QRect(f.f2.left, f.f2.top, f.f2.width, f.f2.height))) return;
  // A new start keeps the main window's top where the last session left it.
  const int top = unless_apart ? form1_->y()
                               : std::max(f.f7.top, f.f4.top) + std::max(window("Form7").height(), TForm4::design_height(s_)) + kTitle + 4;
  if (top + 300 > a.bottom()) return;
  const int height = std::min(form1_->height(), a.bottom() - top - kTitle - kBorder);
  // Without room at its right for the script window, the main window moves
  // to the screen's left edge and gives up width for it, but never below the
  // width its own controls need (a narrower one the settings gave is the
  // user's and stays).
  int main_left = form1_->x(), main_width = form1_->width();
  // The solver panel's choice boxes name the drive folder, known only now.
  if (auto* solver = form1_->made_solver_panel()) solver->refresh();
  if (a.right() + 1 - (main_left + main_width + 4 * kBorder + 4) < script_min) {
    main_left = a.left() + 2;  // a frame's border stays on the screen
    const int room = a.width() - 2 - 4 * kBorder - 4 - script_min;
    if (room < main_width) {
      // The size/design panel measured with the captions the start gave it
      // (made for it, if not yet).
      form1_->panels().size_panel().sync();
      main_width = std::max(room, std::min(main_width, least_main_width()));
    }
  }
  place_main_window(QRect(main_left, top, main_width, height));
  const int left = form1_->x() + form1_->width() + 2 * kBorder + 4;
  const int script_width = std::min(a.right() + 1 - left - 2 * kBorder, std::max(900, script_min));
  if (script_width < script_min) {
    // The screen holds not both side by side: the script window gives way,
    // narrower than its tool row (cut at its right end until the user
    // widens it) rather than over the main window's controls. In less than
    // 200 px it keeps its place, and once shown takes the nearest one off
    // those controls.
    if (script_width < 200) return;
    script.setMinimumWidth(script_width);
  }
  // Kept as the settings' place, which the model-size panel's start applies again.
  f.f2 = {left, top, script_width, height};
  script.resize(f.f2.width, f.f2.height);
  script.move(left, top);
}

void StartupWindows::apply_geometry() {
  const app::SettingsFile& f = s_.app.settings;
  // Only the script window and the graph window keep their sizes; the others size themselves.
  for (const auto& [name, rect] : geometry_slots()) {
    QWidget* made_window = made(name);
    if (!made_window) continue;  // placed there as it is made
    QWidget& w = *made_window;
    w.move(rect->left, rect->top);
    const std::string_view n(name);
    // A script window narrower than its tool row was given way by an earlier
    // start (or sized so by the user): it keeps that width.
    if (n == "Form2" && rect->width >= 200 && rect->width < w.minimumWidth()) w.setMinimumWidth(rect->width);
    if ((n == "Form2" || n == "Form10") && rect->width > 0 && rect->height > 0) w.resize(rect->width, rect->height);
  }
  if (QWidget* help = made("HELP")) static_cast<THELP*>(help)->take_saved_place(QPoint(f.help_left, f.help_top));
  if (QWidget* form17 = made("Form17")) form17->move(s_.params.window_left, s_.params.window_top);
}

void StartupWindows::load_pictures() {
  pictures_asked_ = true;
  QWidget* help = made("HELP");
  if (!help) return;  // loaded as the window is made
  const std::string& folder = s_.app.help_folder;
  if (folder.size() <= 3) return;
  auto native = platform::to_native_path(folder, s_.app.drive_root);
  if (native) load_help_pictures(*native, *help, {}, s_.app.eng_mode);
  if (auto* start = help->findChild<QWidget*>(QStringLiteral("Image_start"))) start->setEnabled(true);
}

void StartupWindows::sync() {
  const auto& sh = s_.app.shell;
  QMenuBar* bar = form1_->menuBar();
  if (QMenu* file1 = bar->findChild<QMenu*>(QStringLiteral("File1"))) file1->setTitle(view::to_qstring(s_.win.file1_caption));
  for (const char* name : {"Output", "hyouji_k", "Version_info"})
    if (QAction* a = menu_item(name)) a->setVisible(sh.menus_ok);
  if (QAction* a = menu_item("hyouji")) a->setVisible(s_.win.hyouji_menu_shown && sh.menus_ok);
  if (QAction* a = menu_item("Size_set")) a->setVisible(sh.size_set_menu_shown);
  for (const char* name : {"kidou_0", "mac_num", "scrip_set"})
    if (QAction* a = menu_item(name)) a->setEnabled(!sh.guard.task2_menus_disabled);
  static_cast<TForm16&>(window("Form16")).sync();
  form1_->statusBar()->showMessage(view::to_qstring(sh.size_status));
  capa_->sync();
  form1_->refresh_solver_panels();
  // Check marks of the axis display mode and of the vertical axis.
  const ViewPanelState& vp = s_.view_panel;
  for (int k = 1; k <= 3; ++k)
    if (QAction* a = menu_item(("h_zahyou_" + std::to_string(k)).c_str())) a->setChecked(vp.axis_display == k);
  if (QAction* a = menu_item("h_zahyou_3")) a->setEnabled(vp.axis_display3_enabled);
  if (QAction* a = menu_item("jik_Y")) a->setChecked(!vp.z_vertical);
  if (QAction* a = menu_item("jik_Z")) a->setChecked(vp.z_vertical);
  form1_->setWindowTitle(view::to_qstring(s_.win.main_caption));
  set_titles();
  if (QWidget* info = made("Form13")) static_cast<TForm13*>(info)->sync();
  else if (s_.info.shown) window("Form13");  // made, and shown as it is made
  mirror_windows();
  if (QAction* a = menu_item("V_info")) a->setChecked(s_.info.shown);
  // The emergency save names the file it writes once a run or the language set it.
  if (QAction* a = menu_item("out_kinkyuu")) {
    if (!s_.params.out_kinkyuu_caption.empty()) a->setText(view::to_qstring(s_.params.out_kinkyuu_caption));
    // Offered as the save under a name is.
    const auto k = s_.win.form.switches.find(name_of(app::Ctl::out_kinkyuu));
    a->setEnabled(s_.win.output2_menu_enabled && (k == s_.win.form.switches.end() || k->second.enabled));
  }
  for (const char* name : {"k_hihyouji", "k_hyouji"})
    if (QAction* a = menu_item(name)) {
      const auto k = s_.win.form.switches.find(name);
      a->setChecked(k != s_.win.form.switches.end() && k->second.checked);
    }
  if (QAction* a = menu_item("kinkyuu")) a->setVisible(s_.win.emergency_menu_shown);
  // A start-up run hides the selected-item information window.
  if (QWidget* lists = made("Form6"))
    if (const int hides = s_.part<app::SlotRunLooks>().info_list_hides; lists->property("hides_seen").toInt() != hides) {
      lists->setProperty("hides_seen", hides);
      lists->hide();
    }
  // The data-source read belongs to the model-generator edition.
  for (const char* name : {"RhVetch1", "RhVetch_read"})
    if (QAction* a = menu_item(name)) a->setVisible(s_.app.edition == Edition::RNVetch);
  if (QAction* a = menu_item("rv_kari")) a->setChecked(!s_.params.compare.rv_zentai);
  if (QAction* a = menu_item("rv_zentai")) a->setChecked(s_.params.compare.rv_zentai);
  // The position preset chosen and the repeat settings carry a check mark.
  for (int k = 0; k <= 3; ++k)
    if (QAction* a = menu_item(("Pset_FM" + std::to_string(k)).c_str())) {
      a->setCheckable(true);
      a->setChecked(s_.win.pset_fm == k);
    }
  if (QAction* a = menu_item("k_set")) {
    a->setCheckable(true);
    a->setChecked(s_.params.k_set);
  }
  // The parameter-read menus follow the panel switching.
  for (const char* name : {"RjVetch", "Read_Para"})
    if (QAction* a = menu_item(name)) {
      const auto k = s_.win.form.switches.find(name);
      a->setVisible(k != s_.win.form.switches.end() && k->second.visible);
      a->setEnabled(k == s_.win.form.switches.end() || k->second.enabled);
    }
  form1_->panels().sync();
  apply_font_sizes();
  prepost_state_changed();  // its title is captionx and the caption line
  if (auto* r = form1_->findChild<RunMenus*>(QStringLiteral("RunMenus"))) r->sync();
  // Last: the English texts and the captions as every window now shows them.
  if (s_.app.eng_mode) {
    put_english_texts(*form1_);
    for (const auto& w : others_) put_english_texts(*w);
  }
  fit(*form1_);
  for (const auto& w : others_) fit(*w);
}

void StartupWindows::set_titles() const {
  const auto& c = s_.app.shell.captions;
  const std::pair<const char*, const std::string*> titles[] = {
      {"Form2", &c.script},      {"Form3", &c.colour_dialog}, {"Form4", &c.filter_bar},  {"Form7", &c.view_panel},
      {"Form11", &c.post_panel}, {"Form13", &c.info_window},  {"Form17", &c.param_window}};
  for (const auto& [name, title] : titles)
    for (const auto& w : others_)
      if (w->objectName() == QLatin1String(name) && (!title->empty() || std::string_view(name) == "Form7"))
        w->setWindowTitle(view::to_qstring(*title));
}

// The windows a start measures while they are hidden (the main window's
// least width and the script window's beside it, the bars' heights above
// them) are fitted at every sync; the others from their first show on.
bool StartupWindows::measured_hidden(const QWidget& w) const {
  if (&w == form1_.get()) return true;
  for (const char* name : {"Form2", "Form4", "Form7"})
    if (w.objectName() == QLatin1String(name)) return true;
  return false;
}

void StartupWindows::fit(QWidget& w) {
  if (fit_when_shown_ && !w.isVisible() && !fitted_.count(&w) && !measured_hidden(w)) return;
  fitted_.insert(&w);
  fit_captions(w, &caption_widths_);
}

void StartupWindows::shown(QWidget& w) {
  if (!fit_when_shown_ || fitted_.count(&w)) return;
  if (&w != form1_.get() && std::none_of(others_.begin(), others_.end(), [&w](const auto& o) { return o.get() == &w; })) return;
  fitted_.insert(&w);
  fit_captions(w, &caption_widths_);
  // Laid out with the fitted fonts before it maps, as a window fitted while hidden is.
  if (QLayout* l = w.layout()) l->activate();
}

}  // namespace kv::ui

namespace kv::ui {

TForm5& StartupWindows::form5() const { return static_cast<TForm5&>(window("Form5")); }

}  // namespace kv::ui
