// TForm10: the graph window. It lists the script's tables that have points,
// shows the chosen one in its value grid and paints it as a line graph into
// its picture; the state and the geometry are the core's (results/graph).
#pragma once

#include <QImage>
#include <QWidget>

#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "results/graph_handlers.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kv::ui {

class TForm10 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm10(Session& session, QWidget* parent = nullptr);
  ~TForm10() override;
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm10, results::GraphCtl>> handler_rows();

  // The main window's Graph menu item: scan, lay out, show, draw.
  void h_GraphClick();
  void h_boundClick();  // the load view: the loaded nodes and their totals
  bool table_set();          // scan (core) and mirror the list
  void gpanel_set();         // layout
  void cgraph_set(int kk);   // choose entry kk (100 the chosen), fill the grid, draw
  void graph_draw(int k);    // paint table k into the picture
  void drawClick();          // draw the table named by the identifier boxes
  void StringGrid_TClick(int r, int c);

  const QImage& picture() const { return bak_bmp_; }
  QComboBox* list() { return gnum_set_; }
  QTableWidget* grid() { return grid_t_; }
  QLineEdit* id_box(int k) { return k == 1 ? edit_id1_ : edit_id2_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void sync();   // the state's texts into the controls
  void blank();  // the picture white, shown

  Session& s_;
  QImage bak_bmp_;
  QFrame* gpanel_ = nullptr;
  QFrame* fpanel_ = nullptr;
  QLineEdit *edit1_ = nullptr, *edit2_ = nullptr, *edit3_ = nullptr;
  QLineEdit *edit_id1_ = nullptr, *edit_id2_ = nullptr;
  QComboBox* gnum_set_ = nullptr;
  QTableWidget* grid_t_ = nullptr;
  QTableWidget* grid3_ = nullptr;
  QPushButton* draw_ = nullptr;
  QFrame* status_ = nullptr;
  QLabel *status0_ = nullptr, *status1_ = nullptr;
};

}  // namespace kv::ui
