// TForm2: the script window. It shows the editor state of the session and
// hands the user's edits and choices back to the core operations.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "app/session.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kv::ui {

class TForm2 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm2(Session& session, QWidget* parent = nullptr);

  // The file dialogs (tests replace them): title, proposed path; the chosen
  // path (UTF-8 native form of a CP932 script path) or nothing.
  std::function<std::optional<QString>(const QString& title, const QString& proposed)> open_dialog, save_dialog;

  // Lays the window out; nup != 0 first changes the height by nup.
  void F2_Resize(int nup);
  // Shows the session's editor state on the controls.
  void refresh();
  // The colour of the closing flash.
  QColor Close_color() const;
  // Lays out the main window's solver-settings panel for a screen this wide.
  void apanel2_set(int screen_width);

  QAction* item(const QString& name) const;
  QWidget* control(const QString& name) const;
  QPlainTextEdit* memo() const { return memo_; }

  // Menu and button actions.
  void touroku(int k);
  void save_as();
  // Sakusei_Start: the run of the current mode.
  void run();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void build_menus();
  void build_controls();
  QAction* add_item(class QMenu* menu, const char* name);
  void memo_edited();
  void show_memo();

  Session& s_;
  std::map<QString, QAction*> items_;
  std::map<QString, QWidget*> controls_;
  QPlainTextEdit* memo_ = nullptr;
  QListWidget *list_file_ = nullptr, *list_shori_ = nullptr, *list_process_ = nullptr;
  QPushButton *tan_rp_ = nullptr, *ren_rp_ = nullptr, *tan_r6_ = nullptr;
  QComboBox* quit_combo_ = nullptr;
  QLineEdit* edit_num_ = nullptr;
  QLabel *henkou_ = nullptr, *full_path_ = nullptr, *prepost_ = nullptr, *file_now_ = nullptr;
  QWidget* top_migi_ = nullptr;
  QLabel* shori_caption_ = nullptr;
  bool showing_ = false;  // the memo is being filled from the state
};

}  // namespace kv::ui
