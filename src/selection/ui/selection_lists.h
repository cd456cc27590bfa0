// The selected node and element lists as the information window shows them:
// two list views over the lines the core built (no widget item per line),
// the counts and the status text.
#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <string>
#include <vector>

#include "app/session.h"
#include "selection/info_export.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace kv::ui {

// Rows of a list of CP932 lines, converted only when shown.
class LineListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit LineListModel(const std::vector<std::string>& lines, QObject* parent = nullptr)
      : QAbstractListModel(parent), lines_(&lines) {}
  explicit LineListModel(const selection::PaneText& pane, QObject* parent = nullptr)
      : QAbstractListModel(parent), pane_(&pane) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The lines were rebuilt.
  void reload();

 private:
  const std::vector<std::string>* lines_ = nullptr;
  const selection::PaneText* pane_ = nullptr;
};

class SelectionLists : public QWidget {
  Q_OBJECT

 public:
  explicit SelectionLists(Session& session, QWidget* parent = nullptr);
  // Shows the lines, counts and marks of the core lists.
  void refresh();
  LineListModel* node_model() { return nodes_; }
  LineListModel* elem_model() { return elems_; }
  LineListModel* node_pane_model() { return node_pane_; }
  LineListModel* elem_pane_model() { return elem_pane_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  Session& session_;
  LineListModel *nodes_ = nullptr, *elems_ = nullptr;
  QListView *node_view_ = nullptr, *elem_view_ = nullptr;
  QLabel *edit_n_ = nullptr, *edit_e_ = nullptr, *status_ = nullptr;
  QPushButton* panel10_ = nullptr;
  // Copy panes, column toggles, header and export buttons, settings boxes.
  LineListModel *node_pane_ = nullptr, *elem_pane_ = nullptr;
  QListView *node_pane_view_ = nullptr, *elem_pane_view_ = nullptr;
  std::vector<QPushButton*> node_toggles_, elem_toggles_;
  QPushButton *graphr_ = nullptr, *teisi_ = nullptr;
  QLineEdit *edit7_ = nullptr, *edit8_ = nullptr;
  QComboBox* combo_nxyz_ = nullptr;
  void settings_to_core();
  void after_export();
};

}  // namespace kv::ui
