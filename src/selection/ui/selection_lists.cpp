#include "selection/ui/selection_lists.h"

#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "selection/info_export.h"
#include "selection/info_layout.h"
#include "selection/info_list.h"
#include "view/qt_text.h"

namespace kv::ui {
namespace {

QString rgb(int c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF); }

}  // namespace

int LineListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  return view::to_qstring(lines_[static_cast<std::size_t>(index.row())]);
}

void LineListModel::reload() {
  beginResetModel();
  endResetModel();
}

SelectionLists::SelectionLists(Session& session, QWidget* parent) : QWidget(parent, Qt::Tool), session_(session) {
  setObjectName(QStringLiteral("SelectionLists"));
  auto* grid = new QGridLayout(this);
  const bool en = session_.app.eng_mode;
  nodes_ = new LineListModel(session_.bar.info.node_lines, this);
  elems_ = new LineListModel(session_.bar.info.elem_lines, this);
  node_view_ = new QListView(this);
  elem_view_ = new QListView(this);
  for (QListView* v : {node_view_, elem_view_}) {
    v->setUniformItemSizes(true);  // long lists lay out without measuring each line
    v->setFont(QFont(QStringLiteral("Monospace")));
  }
  node_view_->setModel(nodes_);
  elem_view_->setModel(elems_);
  edit_n_ = new QLabel(this);
  edit_e_ = new QLabel(this);
  status_ = new QLabel(this);
  edit_n_->setObjectName(QStringLiteral("Edit_n"));
  edit_e_->setObjectName(QStringLiteral("Edit_e"));
  panel10_ = new QPushButton(QStringLiteral("再表示"), this);
  panel10_->setObjectName(QStringLiteral("Panel10"));
  grid->addWidget(new QLabel(en ? QStringLiteral("Nodes") : QStringLiteral("選択節点数"), this), 0, 0);
  grid->addWidget(edit_n_, 1, 0);
  grid->addWidget(panel10_, 2, 0);
  grid->addWidget(node_view_, 0, 1, 3, 1);
  grid->addWidget(new QLabel(en ? QStringLiteral("Elements") : QStringLiteral("選択要素数"), this), 3, 0);
  grid->addWidget(edit_e_, 4, 0);
  grid->addWidget(elem_view_, 3, 1, 2, 1);
  grid->addWidget(status_, 5, 0, 1, 2);
  connect(panel10_, &QPushButton::clicked, this, [this] {
    settings_to_core();
    selection::jyouhou_list(session_);
    refresh();
  });

  auto& w = session_.part<selection::InfoWindow>();
  // The whole pane goes to the clipboard at once, converted once.
  w.clipboard = [](const std::string& cp932) {
    if (QClipboard* c = QGuiApplication::clipboard()) c->setText(view::to_qstring(cp932));
  };
  w.save_name = [this] { return QFileDialog::getSaveFileName(this, {}, {}, QStringLiteral("CSV files (*.csv)")).toStdString(); };
  node_pane_ = new LineListModel(w.node_pane, this);
  elem_pane_ = new LineListModel(w.elem_pane, this);
  node_pane_view_ = new QListView(this);
  elem_pane_view_ = new QListView(this);
  node_pane_view_->setModel(node_pane_);
  elem_pane_view_->setModel(elem_pane_);
  for (QListView* v : {node_pane_view_, elem_pane_view_}) {
    v->setUniformItemSizes(true);
    v->setFont(QFont(QStringLiteral("Monospace")));
  }
  grid->addWidget(node_pane_view_, 0, 2, 3, 1);
  grid->addWidget(elem_pane_view_, 3, 2, 2, 1);

  auto button = [this](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  auto* node_row = new QHBoxLayout;
  const char* node_names[] = {"pnode", "px", "py", "pz", "pk"};
  const QString node_caps[] = {en ? QStringLiteral("Node") : QStringLiteral("節点"), QStringLiteral("X"), QStringLiteral("Y"),
                               QStringLiteral("Z"), QStringLiteral("解")};
  for (int k = 0; k < 5; ++k) {
    QPushButton* b = button(node_caps[k], node_names[k]);
    b->setCheckable(true);
    node_row->addWidget(b);
    node_toggles_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, k] {
      if (!session_.bar.info.panel10_shown) return;
      if (k == 4 && !selection::kai_setting(session_)) return refresh();
      selection::Push_on_n2(session_, k + 1);
      refresh();
    });
  }
  QPushButton* copy_n = button(en ? QStringLiteral("Copy") : QStringLiteral("コピー"), "pcopy_n");
  QPushButton* csv_n = button(QStringLiteral("CSV"), "pcopy_ncsv");
  graphr_ = button(QStringLiteral("Graph-R"), "pcopy_graphr");
  graphr_->setCheckable(true);
  combo_nxyz_ = new QComboBox(this);
  combo_nxyz_->setObjectName(QStringLiteral("Combo_nxyz"));
  combo_nxyz_->setEditable(true);
  for (const char* o : {"Node", "X (Ｒ)", "Y (θ)", "Z", "Data", "-Node", "-X (Ｒ)", "-Y (θ)", "-Z", "-Data", "**"})
    combo_nxyz_->addItem(QString::fromUtf8(o));
  for (QWidget* x : {static_cast<QWidget*>(copy_n), static_cast<QWidget*>(csv_n), static_cast<QWidget*>(graphr_),
                     static_cast<QWidget*>(combo_nxyz_)})
    node_row->addWidget(x);
  connect(copy_n, &QPushButton::clicked, this, [this] {
    settings_to_core();
    selection::pcopy_n(session_);
    after_export();
  });
  connect(csv_n, &QPushButton::clicked, this, [this] {
    settings_to_core();
    selection::pcopy_ncsv(session_);
    after_export();
  });
  connect(graphr_, &QPushButton::clicked, this, [this] {
    selection::pcopy_graphr(session_);
    refresh();
  });
  grid->addLayout(node_row, 6, 0, 1, 3);

  auto* elem_row = new QHBoxLayout;
  const char* elem_names[] = {"pe", "pr", "pm", "pt", "pne"};
  const QString elem_caps[] = {en ? QStringLiteral("Element") : QStringLiteral("要素"), en ? QStringLiteral("Real") : QStringLiteral("特性"),
                               en ? QStringLiteral("Mat.") : QStringLiteral("材料"), QStringLiteral("TYPE"),
                               en ? QStringLiteral("Node") : QStringLiteral("節点")};
  for (int k = 0; k < 5; ++k) {
    QPushButton* b = button(elem_caps[k], elem_names[k]);
    b->setCheckable(true);
    elem_row->addWidget(b);
    elem_toggles_.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, k] {
      if (!session_.bar.info.panel10_shown) return;
      auto& e = session_.part<selection::InfoWindow>().elem_on;
      e[static_cast<std::size_t>(k)] = !e[static_cast<std::size_t>(k)];
      refresh();
    });
  }
  QPushButton* copy_e = button(en ? QStringLiteral("Copy") : QStringLiteral("コピー"), "pcopy_e");
  elem_row->addWidget(copy_e);
  connect(copy_e, &QPushButton::clicked, this, [this] {
    settings_to_core();
    selection::pcopy_e(session_);
    after_export();
  });
  grid->addLayout(elem_row, 7, 0, 1, 3);

  // Header buttons: one column of a list to the clipboard.
  auto* head_row = new QHBoxLayout;
  for (int k = 1; k <= 10; ++k) {
    QPushButton* b = button(QString::number(k <= 5 ? k : k - 5), ("Panel" + std::to_string(15 + k)).c_str());
    head_row->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, k] {
      settings_to_core();
      if (k <= 5) selection::header_copy_n(session_, k);
      else selection::header_copy_e(session_, k - 5);
      after_export();
    });
  }
  teisi_ = button(QStringLiteral("停止"), "teisi");
  head_row->addWidget(teisi_);
  connect(teisi_, &QPushButton::clicked, this, [this] { session_.app.stop_flag = true; });
  edit7_ = new QLineEdit(view::to_qstring(session_.bar.info.edit7), this);
  edit7_->setObjectName(QStringLiteral("Edit7"));
  edit8_ = new QLineEdit(view::to_qstring(session_.bar.info.edit8), this);
  edit8_->setObjectName(QStringLiteral("edit8"));
  head_row->addWidget(edit7_);
  head_row->addWidget(edit8_);
  grid->addLayout(head_row, 8, 0, 1, 3);

  // The client size stays within the window's bounds.
  const auto lo = selection::resize_client(0, 0), hi = selection::resize_client(1 << 20, 0);
  setMinimumSize(lo[0], lo[1]);
  setMaximumWidth(hi[0]);
  resize(700, 520);
}

void SelectionLists::settings_to_core() {
  auto& info = session_.bar.info;
  info.edit7 = view::from_qstring(edit7_->text());
  info.edit8 = view::from_qstring(edit8_->text());
  info.combo_nxyz = view::from_qstring(combo_nxyz_->currentText());
}

void SelectionLists::after_export() {
  // nxyz_set may have set a "data" order back.
  combo_nxyz_->setCurrentText(view::to_qstring(session_.bar.info.combo_nxyz));
  refresh();
}

void SelectionLists::refresh() {
  const auto& info = session_.bar.info;
  nodes_->reload();
  elems_->reload();
  setWindowTitle(view::to_qstring(info.caption));
  edit_n_->setText(view::to_qstring(info.edit_n));
  edit_e_->setText(view::to_qstring(info.edit_e));
  edit_n_->setStyleSheet(QStringLiteral("background-color: ") + rgb(info.edit_n_color));
  edit_e_->setStyleSheet(QStringLiteral("background-color: ") + rgb(info.edit_e_color));
  node_view_->setStyleSheet(QStringLiteral("QListView { background-color: %1; color: %2 }").arg(rgb(info.node_list_color), rgb(info.list_font)));
  elem_view_->setStyleSheet(QStringLiteral("QListView { background-color: %1; color: %2 }").arg(rgb(info.elem_list_color), rgb(info.list_font)));
  status_->setText(view::to_qstring(info.status));
  panel10_->setVisible(info.panel10_shown);
  const auto& w = session_.part<selection::InfoWindow>();
  node_pane_->reload();
  elem_pane_->reload();
  node_pane_view_->setVisible(w.node_pane_shown);
  elem_pane_view_->setVisible(w.elem_pane_shown);
  for (std::size_t k = 0; k < node_toggles_.size(); ++k) node_toggles_[k]->setChecked(w.node_on[k]);
  for (std::size_t k = 0; k < elem_toggles_.size(); ++k) elem_toggles_[k]->setChecked(w.elem_on[k]);
  node_toggles_[4]->setVisible(info.pk_shown);
  graphr_->setChecked(w.graphr_pressed);
}

void SelectionLists::showEvent(QShowEvent* e) {
  session_.bar.info.shown = true;
  QWidget::showEvent(e);
}

void SelectionLists::hideEvent(QHideEvent* e) {
  session_.bar.info.shown = false;
  QWidget::hideEvent(e);
}

}  // namespace kv::ui
