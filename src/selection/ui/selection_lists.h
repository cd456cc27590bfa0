// The selected node and element lists as the information window shows them:
// two list views over the lines the core built (no widget item per line),
// the counts and the status text.
#pragma once

#include <QAbstractListModel>
#include <QWidget>
#include <span>
#include <string>
#include <vector>

#include "selection/info_export.h"
#include "selection/selection_lists_handlers.h"
#include "session/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;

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

// Form6: absolute places from the core's layout (no layouts for the main
// areas), looks and captions from the core; only shows and edits core state.
class SelectionLists : public QWidget {
  Q_OBJECT

 public:
  // prepared: prepare() has made the lists' state already.
  explicit SelectionLists(Session& session, QWidget* parent = nullptr, bool prepared = false);
  // The lists' state as the window's creation makes it, for a window made
  // at its first show.
  static void prepare(Session& s);
  // Shows the lines, counts, marks, looks and places of the core state.
  void refresh();
  LineListModel* node_model() { return nodes_; }
  LineListModel* elem_model() { return elems_; }
  LineListModel* node_pane_model() { return node_pane_; }
  LineListModel* elem_pane_model() { return elem_pane_; }
  // The window's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<SelectionLists, selection::ListsCtl>> handler_rows();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The boundary drag between the two lists.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  Session& session_;
  LineListModel *nodes_ = nullptr, *elems_ = nullptr;
  QListView *node_view_ = nullptr, *elem_view_ = nullptr;
  QLabel *edit_n_ = nullptr, *edit_e_ = nullptr, *status_ = nullptr, *zahyou_ = nullptr, *prompt_ = nullptr;
  QPushButton* panel10_ = nullptr;
  LineListModel *node_pane_ = nullptr, *elem_pane_ = nullptr;
  QListView *node_pane_view_ = nullptr, *elem_pane_view_ = nullptr;
  std::vector<QPushButton*> node_toggles_, elem_toggles_, node_heads_, elem_heads_;
  QPushButton *graphr_ = nullptr, *teisi_ = nullptr;
  QLineEdit *edit5_ = nullptr, *edit4_ = nullptr, *edit3_ = nullptr, *edit2_ = nullptr;
  QComboBox *edit7_ = nullptr, *edit8_ = nullptr, *combo_nxyz_ = nullptr, *combo_180360_ = nullptr,
            *post_koumoku_ = nullptr;
  QWidget *progress_ = nullptr, *prompt_panel_ = nullptr, *min_max_ = nullptr;
  void build_strip();
  void build_rows();
  void connect_handlers();  // the window's handler table
  void settings_to_core();
  void after_export();
  // Places every direct child from the core's geometry.
  void place();
  void apply_looks();
};

}  // namespace kv::ui
