#include "solver/ui/solver_panel_widget.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "solver/solver_panel.h"
#include "view/qt_text.h"

namespace kv::solver::ui {
namespace {

QString colour_css(int bg, int font) {
  QString t;
  if (bg >= 0) t += QStringLiteral("background-color: rgb(%1,%2,%3);").arg(bg & 255).arg((bg >> 8) & 255).arg((bg >> 16) & 255);
  if (font >= 0) t += QStringLiteral("color: rgb(%1,%2,%3);").arg(font & 255).arg((font >> 8) & 255).arg((font >> 16) & 255);
  return t;
}

template <std::size_t N>
std::vector<std::string> list(const char* const (&e)[N]) {
  return {e, e + N};
}

}  // namespace

SolverPanelWidget::SolverPanelWidget(Session& s, QWidget* parent) : QFrame(parent), s_(s) {
  setObjectName(QStringLiteral("a_panel"));
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Raised);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("ソルバー設定"), this);
  title->setObjectName(QStringLiteral("a_panelM"));
  grid->addWidget(title, 0, 0, 1, 4);

  add_row(SolverRadio::Nei, "T_Nei", "rsol_nei", "c_NEi", "e_NEi", list(kNeiEntries),
          [](Session& t) -> std::string& { return t.solver.install.c_nei; },
          [](Session& t) -> std::string& { return t.solver.install.e_nei; });
  add_row(SolverRadio::Nisa, "T_Nis", "Rsol_Nis", "C_NIS", "E_Nis", list(kNisEntries),
          [](Session& t) -> std::string& { return t.solver.c_nis; },
          [](Session& t) -> std::string& { return t.solver.panel.e_nis; });
  add_row(SolverRadio::Marc, "T_Marc", "Rsol_Marc", nullptr, "E_Marc", {}, nullptr,
          [](Session& t) -> std::string& { return t.solver.panel.e_marc; });
  add_row(SolverRadio::Abaqus, "t_ABAQ", "Rsol_ABAQ", "C_ABAQ", "E_ABAQ", list(kAbaqEntries),
          [](Session& t) -> std::string& { return t.solver.c_abaq; },
          [](Session& t) -> std::string& { return t.solver.e_abaq; });
  add_row(SolverRadio::Calculix, "t_Cal", "rsol_cal", "c_cal", "E_CAL", list(kCalEntries),
          [](Session& t) -> std::string& { return t.solver.calculix.c_cal; },
          [](Session& t) -> std::string& { return t.solver.calculix.e_cal; });
  add_row(SolverRadio::None, "T_Spooles", nullptr, "C_Spooles", "E_Spooles", {"ダブルクリック ccx.exe", "No use", "Auto", "優先"},
          [](Session& t) -> std::string& { return t.solver.calculix.c_spooles; },
          [](Session& t) -> std::string& { return t.solver.calculix.e_spooles; });
  add_row(SolverRadio::Front, "T_Front", "Rsol_Front", nullptr, "E_Front", {}, nullptr,
          [](Session& t) -> std::string& { return t.solver.install.e_front; });
  const int front_row = grid->rowCount() - 1;
  add_row(SolverRadio::Elf, "T_elf", "rsol_elf", nullptr, "E_ELF", {}, nullptr,
          [](Session& t) -> std::string& { return t.solver.panel.e_elf; });
  add_row(SolverRadio::Blue, "T_Blue", "Rsol_Blue", nullptr, nullptr, {}, nullptr, nullptr);
  add_row(SolverRadio::Qlarin, "T_Qlarin", "Rsol_Qlarin", nullptr, "E_qlarin", {}, nullptr,
          [](Session& t) -> std::string& { return t.solver.e_qlarin; });
  add_row(SolverRadio::Other, "T_Other", "Rsol_other", nullptr, nullptr, {}, nullptr, nullptr);

  // FrontISTR's start choice is kept by item.
  front_ = new QComboBox(this);
  front_->setObjectName(QStringLiteral("C_Front"));
  for (const char* e : kFrontEntries) front_->addItem(view::to_qstring(e));
  grid->addWidget(front_, front_row, 2);
  connect(front_, &QComboBox::activated, this, [this](int i) {
    if (filling_) return;
    s_.solver.c_front = i;
  });

  // The work-folder row.
  auto* work = new QFrame(this);
  work->setObjectName(QStringLiteral("SWork_panel"));
  auto* wl = new QHBoxLayout(work);
  wl->setContentsMargins(2, 2, 2, 2);
  edit22_ = new QLineEdit(work);
  edit23_ = new QLineEdit(work);
  edit25_ = new QLineEdit(work);
  for (auto [e, n] : {std::pair{edit22_, "Edit22"}, {edit23_, "Edit23"}, {edit25_, "Edit25"}}) {
    e->setObjectName(QString::fromLatin1(n));
    e->setReadOnly(true);
    wl->addWidget(e);
  }
  edit23_->setMaximumWidth(60);
  const int last = grid->rowCount();
  grid->addWidget(work, last, 0, 1, 4);

  auto* set = new QPushButton(QStringLiteral("設定(保存)"), this);
  set->setObjectName(QStringLiteral("sol_Set_panel"));
  auto* close = new QPushButton(QStringLiteral("閉じる"), this);
  close->setObjectName(QStringLiteral("sol_close_panel"));
  grid->addWidget(set, last + 1, 2);
  grid->addWidget(close, last + 1, 3);
  connect(set, &QPushButton::clicked, this, [this] {
    solve_set(s_);
    refresh();
  });
  connect(close, &QPushButton::clicked, this, [this] {
    s_.solver.a_panel_shown = false;
    refresh();
  });
  refresh();
}

void SolverPanelWidget::add_row(SolverRadio radio, const char* name, const char* button_name, const char* combo_name,
                                const char* path_name, std::vector<std::string> entries,
                                std::function<std::string&(Session&)> combo_text,
                                std::function<std::string&(Session&)> path_text) {
  auto* grid = static_cast<QGridLayout*>(layout());
  const int r = grid->rowCount();
  Row row{radio};
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  grid->addWidget(label, r, 1);
  if (button_name) {
    row.button = new QRadioButton(this);
    row.button->setObjectName(QString::fromLatin1(button_name));
    grid->addWidget(row.button, r, 0);
    connect(row.button, &QRadioButton::toggled, this, [this, radio](bool on) {
      if (filling_ || !on) return;
      s_.solver.radio = radio;
      solve_color_set(s_);
      refresh();
    });
  }
  if (combo_name) {
    row.combo = new QComboBox(this);
    row.combo->setObjectName(QString::fromLatin1(combo_name));
    row.combo->setEditable(true);
    for (const std::string& e : entries) row.combo->addItem(view::to_qstring(e));
    grid->addWidget(row.combo, r, 2);
    row.combo_text = combo_text;
    // A choice is read back at once for the CalculiX, NEi and ABAQUS boxes.
    const bool reads_back = std::string_view(combo_name) == "c_cal" || std::string_view(combo_name) == "c_NEi" ||
                            std::string_view(combo_name) == "C_ABAQ";
    connect(row.combo, &QComboBox::textActivated, this, [this, combo_text, reads_back](const QString& t) {
      if (filling_) return;
      combo_text(s_) = view::from_qstring(t);
      if (reads_back) solve_set(s_);
      refresh();
    });
  }
  if (path_name) {
    row.path = new QLineEdit(this);
    row.path->setObjectName(QString::fromLatin1(path_name));
    row.path->setMinimumWidth(260);
    grid->addWidget(row.path, r, 3);
    row.path_text = path_text;
    connect(row.path, &QLineEdit::editingFinished, this, [this, p = row.path, path_text] {
      if (filling_) return;
      path_text(s_) = view::from_qstring(p->text());
      solve_color_set(s_);
      refresh();
    });
  }
  rows_.push_back(std::move(row));
}

QWidget* SolverPanelWidget::control(const std::string& name) const {
  return findChild<QWidget*>(QString::fromStdString(name));
}

void SolverPanelWidget::paint(QWidget* w, const std::string& name) {
  const auto& p = s_.solver.panel;
  const auto bg = p.bg.find(name);
  const auto font = p.font.find(name);
  w->setStyleSheet(colour_css(bg == p.bg.end() ? -1 : bg->second, font == p.font.end() ? -1 : font->second));
}

void SolverPanelWidget::refresh() {
  filling_ = true;
  SolverState& sv = s_.solver;
  const std::string names[] = {"T_Nei", "T_Nis", "T_Marc", "t_ABAQ", "t_Cal", "T_Spooles", "T_Front", "T_elf", "T_Blue", "T_Qlarin", "T_Other"};
  const std::string captions[] = {"NEi Nastran", "NISA", "Marc", "ABAQUS", sv.calculix.t_cal, sv.calculix.t_spooles,
                                  "FrontISTR", "ELF", "OpenFOAM", sv.panel.t_qlarin, s_.app.eng_mode ? "Other" : "その他"};
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (auto* l = findChild<QLabel*>(QString::fromStdString(names[i]))) {
      l->setText(view::to_qstring(captions[i]));
      paint(l, names[i]);
    }
  for (Row& r : rows_) {
    if (r.button) {
      r.button->setChecked(sv.radio == r.radio);
      paint(r.button, r.button->objectName().toStdString());
    }
    if (r.combo) {
      r.combo->setCurrentText(view::to_qstring(r.combo_text(s_)));
      paint(r.combo, r.combo->objectName().toStdString());
    }
    if (r.path) {
      r.path->setText(view::to_qstring(r.path_text(s_)));
      paint(r.path, r.path->objectName().toStdString());
    }
  }
  const auto& p = sv.panel;
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("e_NEi"))) e->setReadOnly(p.e_nei_read_only);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_Nis"))) e->setReadOnly(p.e_nis_read_only);
  if (auto* e = findChild<QLineEdit*>(QStringLiteral("E_ABAQ"))) e->setReadOnly(p.e_abaq_read_only);
  front_->setCurrentIndex(std::clamp(sv.c_front, 0, 2));
  paint(front_, "C_Front");
  edit22_->setText(view::to_qstring(sv.edit22));
  edit23_->setText(view::to_qstring(sv.edit23));
  edit25_->setText(view::to_qstring(sv.edit25));
  for (QLineEdit* e : {edit22_, edit23_, edit25_}) paint(e, e->objectName().toStdString());
  for (const char* n : {"a_panelM", "SWork_panel", "sol_Set_panel", "sol_close_panel"})
    if (auto* w = control(n)) paint(w, n);
  // The frame's own colour only, so that its rows keep theirs.
  const auto bg = p.bg.find("a_panel");
  if (bg != p.bg.end())
    setStyleSheet(QStringLiteral("QFrame#a_panel { ") + colour_css(bg->second, -1) + QStringLiteral(" }"));
  if (p.placed) move(p.left, p.top);
  setVisible(sv.a_panel_shown);
  if (isVisible()) adjustSize();
  filling_ = false;
}

}  // namespace kv::solver::ui
