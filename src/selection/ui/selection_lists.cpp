#include "selection/ui/selection_lists.h"

#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>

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
    selection::jyouhou_list(session_);
    refresh();
  });
  resize(600, 480);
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
