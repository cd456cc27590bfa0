#include "app/ui/size_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/launch_panel.h"
#include "app/main_form.h"
#include "app/main_options.h"
#include "app/prepost_panel.h"
#include "app/ui/panel_button.h"
#include "app/run_history.h"
#include "app/size_settings.h"
#include "app/startup_scripts.h"
#include "run/trace_interval.h"
#include "view/qt_text.h"

namespace kv::ui {

namespace {

struct SizeBox {
  const char* name;
  std::string app::SizeBoxes::*field;
  const char16_t* heading;  // of the group, on its first box
  const char16_t* sub;
};

const SizeBox kBoxes[] = {
    {"Edit24", &app::SizeBoxes::edit24, u"スクリプト起動パネル幅", u"通常時"},
    {"Edit26", &app::SizeBoxes::edit26, nullptr, u"選択時"},
    {"Edit49", &app::SizeBoxes::edit49, nullptr, u"高さ"},
    {"Edit37", &app::SizeBoxes::edit37, u"定型処理パネル", u"ボタン幅"},
    {"Edit42", &app::SizeBoxes::edit42, nullptr, u"パネル幅"},
    {"Edit_koum", &app::SizeBoxes::edit_koum, nullptr, u"項目幅"},
    {"Edit20", &app::SizeBoxes::edit20, u"節点要素選択パネル幅", u"通常時"},
    {"Edit21", &app::SizeBoxes::edit21, nullptr, u"選択時"},
    {"Edit40", &app::SizeBoxes::edit40, u"パラメ-タ表_注釈パネル幅", u"通常時"},
    {"Edit41", &app::SizeBoxes::edit41, nullptr, u"繰返し時"},
    {"Edit39", &app::SizeBoxes::edit39, u"パラメータ表コラム幅", u"通常時"},
    {"Edit38", &app::SizeBoxes::edit38, nullptr, u"繰返時"},
    {"edit_hika", &app::SizeBoxes::edit_hika, nullptr, u"比較"},
};

struct SizeOption {
  const char* name;
  const char16_t* title;
  const char16_t* items[2];
};

const SizeOption kOptions[] = {
    {"j_onof_p", u"流体解析出力", {u"しない", u"する"}},
    {"Location_Teikei", u"定型処理パネル", {u"トップ右", u"トップ下"}},
    {"View_touroku_win", u"Viewメニュー", {u"非表示", u"表示"}},
    {"Rireki_group", u"計算履歴", {u"保存する", u"保存しない"}},
};

// The item an option shows; -1 where the state keeps none.
int option_index(const Session& s, const std::string& name) {
  const app::SettingsFile& f = s.app.shell.settings;
  if (name == "j_onof_p") return f.fluid_output;
  if (name == "Location_Teikei") return f.location_teikei;
  if (name == "Rireki_group") return f.rireki ? 0 : 1;
  return -1;
}

}  // namespace

SizePanel::SizePanel(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("Set_Whole_Style"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  setAutoFillBackground(true);
  setStyleSheet(QStringLiteral("QFrame#Set_Whole_Style{background:rgb(0,0,90);}"
                               "QFrame#Set_Whole_Style QLabel{color:white;}"
                               "QFrame#Set_Whole_Style QGroupBox{background:rgb(205,225,255);}"));
  auto* grid = new QGridLayout(this);
  grid->setSpacing(2);
  grid->setContentsMargins(4, 4, 4, 4);
  int col = -1;
  int row = 0;
  for (const SizeBox& b : kBoxes) {
    if (b.heading) {
      ++col;
      row = 0;
      // The PrePost group's heading lays the panel out again with these sizes.
      QLabel* h = std::string_view(b.name) == "Edit37"
                      ? new PanelButton(this, "teikei_setp", [this] {
                          app::teikei_setpClick(s_);
                          after();
                        })
                      : new QLabel(QString::fromUtf16(b.heading), this);
      h->setText(QString::fromUtf16(b.heading));
      grid->addWidget(h, row++, col);
    }
    grid->addWidget(new QLabel(QString::fromUtf16(b.sub), this), row++, col);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(b.name));
    e->setMaximumWidth(120);
    const auto field = b.field;
    const bool height_box = std::string_view(b.name) == "Edit49";
    connect(e, &QLineEdit::textEdited, this, [this, field, height_box](const QString& t) {
      s_.app.form.size_boxes.*field = view::from_qstring(t);
      // The launch buttons' row height applies as it is typed.
      if (height_box) {
        app::Edit49Change(s_, view::from_qstring(t));
        after();
      }
    });
    grid->addWidget(e, row++, col);
    boxes_[b.name] = e;
  }
  auto* opts = new QHBoxLayout;
  for (const SizeOption& o : kOptions) {
    auto* g = new QGroupBox(QString::fromUtf16(o.title), this);
    g->setObjectName(QString::fromLatin1(o.name));
    auto* v = new QHBoxLayout(g);
    for (int i = 0; i < 2; ++i) {
      auto* r = new QRadioButton(QString::fromUtf16(o.items[i]), g);
      v->addWidget(r);
      const std::string name = o.name;
      connect(r, &QRadioButton::clicked, this, [this, name, i] {
        if (syncing_) return;
        app::SettingsFile& f = s_.app.shell.settings;
        if (name == "j_onof_p") app::j_onof_pClick(s_, i);
        else if (name == "Location_Teikei") {
          f.location_teikei = i;
          app::Location_TeikeiClick(s_);
        }
        else if (name == "Rireki_group") app::Rireki_groupClick(s_, i);
        after();
      });
    }
    opts->addWidget(g);
    options_[o.name] = g;
  }
  grid->addLayout(opts, 9, 0, 1, col + 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("選択パネル数・描画間隔"), this));
  columns_ = new QComboBox(this);
  columns_->setObjectName(QStringLiteral("combo_sentaku_num"));
  for (int k = 1; k <= 6; ++k) columns_->addItem(QString::number(k));
  connect(columns_, &QComboBox::activated, this, [this](int i) {
    app::combo_sentaku_numClick(s_, i);
    after();
  });
  bottom->addWidget(columns_);
  // The start-up panel's design and colour scheme.
  auto* design_panel = new PanelButton(this, "Design_panel", [this] {
    app::Design_panelClick(s_);
    after();
  });
  design_panel->setText(QStringLiteral("起動パネルデザイン"));
  bottom->addWidget(design_panel);
  auto* design = new QComboBox(this);
  design->setObjectName(QStringLiteral("design_combo"));
  for (int k = 1; k <= app::kDesigns; ++k) design->addItem(QString::number(k));
  design->setCurrentIndex(-1);
  connect(design, &QComboBox::activated, this, [this](int i) {
    if (syncing_) return;
    app::design_comboClick(s_, i);
    after();
  });
  bottom->addWidget(design);
  auto* scheme = new QComboBox(this);
  scheme->setObjectName(QStringLiteral("design_color"));
  for (const char16_t* t : {u"格子", u"千鳥", u"同色"}) scheme->addItem(QString::fromUtf16(t));
  connect(scheme, &QComboBox::activated, this, [this](int i) {
    if (syncing_) return;
    app::design_colorClick(s_, i);
    after();
  });
  bottom->addWidget(scheme);
  auto* interval = new QComboBox(this);
  interval->setObjectName(QStringLiteral("Combo_kankaku"));
  interval->setEditable(true);
  for (int v : script::kTraceIntervals) interval->addItem(QString::number(v));
  connect(interval, &QComboBox::editTextChanged, this, [this](const QString& t) {
    if (syncing_) return;
    script::Combo_kankakuChange(s_, view::from_qstring(t));
    after();
  });
  bottom->addWidget(interval);
  bottom->addStretch();
  auto button = [this, bottom](const char* name, const char16_t* caption, void (*f)(Session&)) {
    auto* b = new QPushButton(QString::fromUtf16(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this, f] {
      f(s_);
      after();
    });
    bottom->addWidget(b);
  };
  // The compatibility level, offered until a start-up script has run.
  auto* level_caption = new QLabel(QStringLiteral("互換レベル"), this);
  level_caption->setObjectName(QStringLiteral("Panel54"));
  bottom->addWidget(level_caption);
  auto* level = new QComboBox(this);
  level->setObjectName(QStringLiteral("gokan_c"));
  for (const char* t : {"0", "1", "2"}) level->addItem(QString::fromLatin1(t));
  connect(level, &QComboBox::activated, this, [this](int i) {
    if (syncing_) return;
    s_.app.gokan_c = i;
    after();
  });
  bottom->addWidget(level);
  button("Panel35", u"設定", app::Panel35Click);
  button("Panel30", u"閉じる", app::Panel30Click);
  grid->addLayout(bottom, 10, 0, 1, col + 1);
  // The panel's size is its contents'; the opener places it by that size.
  const QSize want = sizeHint();
  app::place(s_, "Set_Whole_Style").width = want.width();
  app::place(s_, "Set_Whole_Style").height = want.height();
  sync();
}

void SizePanel::after() {
  if (changed) changed();
  else sync();
}

void SizePanel::sync() {
  syncing_ = true;
  const bool v = app::place(s_, "Set_Whole_Style").visible;
  if (isHidden() == v) setVisible(v);
  for (const SizeBox& b : kBoxes) {
    const QString t = view::to_qstring(s_.app.form.size_boxes.*b.field);
    if (boxes_[b.name]->text() != t) boxes_[b.name]->setText(t);
  }
  for (const auto& [name, g] : options_) {
    const auto it = s_.app.form.switches.find(name);
    bool on = it == s_.app.form.switches.end() || it->second.enabled;
    if (name == "Rireki_group") {
      // Without the history's host the group is grey and disabled.
      const solver::RunHistory& h = s_.solver.history;
      on = on && h.group_enabled;
      const int c = h.group_font;
      const QString css = QStringLiteral("QGroupBox#Rireki_group{color:rgb(%1,%2,%3);}").arg(c & 255).arg((c >> 8) & 255).arg((c >> 16) & 255);
      if (g->styleSheet() != css) g->setStyleSheet(css);
    }
    if (g->isEnabled() != on) g->setEnabled(on);
    const int k = option_index(s_, name);
    const auto radios = g->findChildren<QRadioButton*>();
    if (k >= 0 && k < radios.size() && !radios[k]->isChecked()) radios[k]->setChecked(true);
  }
  if (auto* interval = findChild<QComboBox*>(QStringLiteral("Combo_kankaku"))) {
    const QString t = view::to_qstring(s_.part<script::TraceInterval>().combo_text);
    if (interval->currentText() != t) interval->setEditText(t);
  }
  if (auto* level = findChild<QComboBox*>(QStringLiteral("gokan_c"))) {
    if (level->currentIndex() != s_.app.gokan_c) level->setCurrentIndex(s_.app.gokan_c);
    const int colour = s_.part<app::SlotRunLooks>().gokan_c_colour;
    const bool shown = colour < 0 || colour == 0xFFFFFF;
    for (QWidget* w : {static_cast<QWidget*>(level), findChild<QWidget*>(QStringLiteral("Panel54"))})
      if (w && w->isHidden() == shown) w->setVisible(shown);
  }
  const int c = std::max(s_.bar.columns, 1) - 1;
  if (columns_->currentIndex() != c) columns_->setCurrentIndex(c);
  const app::LaunchPanel& lp = s_.part<app::LaunchPanel>();
  const int lc = lp.design_lettering;
  const QString rgb = QStringLiteral("rgb(%1,%2,%3)").arg(lc & 255).arg((lc >> 8) & 255).arg((lc >> 16) & 255);
  if (auto* design = findChild<QComboBox*>(QStringLiteral("design_combo"))) {
    if (design->currentIndex() != lp.design_index) design->setCurrentIndex(lp.design_index);
    const QString css = QStringLiteral("QComboBox{background:%1;}").arg(rgb);
    if (design->styleSheet() != css) design->setStyleSheet(css);
  }
  if (auto* scheme = findChild<QComboBox*>(QStringLiteral("design_color")); scheme && scheme->currentIndex() != lp.design_color)
    scheme->setCurrentIndex(lp.design_color);
  if (auto* button = findChild<QLabel*>(QStringLiteral("Design_panel"))) {
    if (!lp.design_caption.empty() && button->text() != view::to_qstring(lp.design_caption))
      button->setText(view::to_qstring(lp.design_caption));
    const QString css = QStringLiteral("QLabel{color:%1;}").arg(rgb);
    if (button->styleSheet() != css) button->setStyleSheet(css);
  }
  syncing_ = false;
}

}  // namespace kv::ui
