// TForm2: the script window. It shows the editor state of the session and
// hands the user's edits and choices back to the core operations.
#pragma once

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

#include "editor/line_compose.h"
#include "editor/script_handlers.h"
#include "shell/ui/handler_links.h"
#include "session/session.h"

class QAction;
class QComboBox;
class QEvent;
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
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm2, editor::ScriptCtl>> handler_rows();
  ~TForm2() override;

  // The file dialogs (tests replace them): title, proposed path; the chosen
  // path (UTF-8 native form of a CP932 script path) or nothing.
  std::function<std::optional<QString>(const QString& title, const QString& proposed)> open_dialog, save_dialog;
  // After a run from this window, or a memo click that chose an output
  // statement in the main window: the other windows show it (unset: nothing).
  std::function<void()> after_run;
  // The file menu's Exit item: the main window closes, which ends the
  // program (unset: this window closes).
  std::function<void()> exit_program;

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
  // The row of buttons under the menu row (open, save, run, search), in
  // screen pixels: what another window must leave free.
  QRect tool_row() const;
  QPlainTextEdit* memo() const { return memo_; }

  // Menu and button actions.
  void touroku(int k);
  void save_as();
  // Sakusei_Start: the run of the current mode.
  void run();

  // The command row: Text_Box_set for the picker's word, the write button.
  void Text_Box_set();
  void write_line();
  // The picker's list becomes the English list (English mode).
  void Combo_replace();
  // Puts the memo's caret on a line as the core asks.
  void select_line(const editor::LineSelection& sel);
  QComboBox* script_combo() const { return script_combo_; }
  QLineEdit* arg_box(int k) const { return edit_[static_cast<std::size_t>(k)]; }
  QLineEdit* guide_box(int k) const { return ec_[static_cast<std::size_t>(k)]; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void connect_help();  // the help window reads the picker and the help menu checks through these
  void build_menus();
  void build_controls();
  // The search row from the search box to the emergency button: each
  // button as wide as its caption, the boxes narrower where the window is.
  void lay_search_row();
  // The summed caption widths of a row of buttons, and the row laid out
  // left to right in the widths given (each at least its caption's).
  int row_need(std::initializer_list<QPushButton*> row) const;
  void lay_row(std::initializer_list<QPushButton*> row, std::initializer_list<int> widths, int top, int height);
  QAction* add_item(class QMenu* menu, const char* name);
  void memo_edited();
  void show_memo();
  void build_command_row(QWidget* c);
  void build_search_row(QWidget* c);
  void script_combo_changed(const QString& text);
  void script_combo_chosen();
  void arg_box_clicked(int k);
  void edit1_double_clicked();
  void check_write(int i);
  void show_badge(int k);
  void show_guide(int j);
  void memo_mouse_down(int line);
  void memo_double_click(int line);
  void search(bool down);
  // True when the help link followed the word.
  bool follow_help(const QString& word);
  editor::ArgRow arg_row() const;

  Session& s_;
  std::map<QString, QAction*> items_;
  std::map<QString, QWidget*> controls_;
  QPlainTextEdit* memo_ = nullptr;
  QListWidget *list_file_ = nullptr, *list_shori_ = nullptr, *list_process_ = nullptr;
  QPushButton *tan_rp_ = nullptr, *ren_rp_ = nullptr, *tan_r6_ = nullptr;
  QComboBox* quit_combo_ = nullptr;
  int quit_extra_ = 0;  // pixels the run-mode box is widened by for its longest choice
  // A window narrower than its tool row shows the search controls on a row
  // of their own under it: the rows below move down by this much.
  int search_row_extra_ = 0;
  QLineEdit* edit_num_ = nullptr;
  QLabel *henkou_ = nullptr, *full_path_ = nullptr, *prepost_ = nullptr, *file_now_ = nullptr;
  QWidget* top_migi_ = nullptr;
  QLabel* shori_caption_ = nullptr;
  bool showing_ = false;  // the memo is being filled from the state

  // The command row, the guide boxes and the search controls.
  QComboBox* script_combo_ = nullptr;
  std::array<QLineEdit*, 13> edit_{};  // Edit1..Edit12 (entry 0 unused)
  std::array<QLineEdit*, 13> ec_{};    // ec0..ec12
  std::array<QLineEdit*, 3> ej_{};     // ej3, ej6, ej9
  std::array<QComboBox*, 3> elf_{};    // ELF_Real_1, ELF_REAL_2, ELF_REAL_3
  std::array<QLabel*, 9> marker_{};    // Label1..Label8 (entry 0 unused)
  QLabel* badge_ = nullptr;            // edit_bnum
  QPushButton *button1_ = nullptr, *cbutton_ = nullptr;
  QComboBox* kensaku_ = nullptr;
  QLineEdit* tikan_ = nullptr;
  QPushButton *ken_b1_ = nullptr, *ken_b2_ = nullptr, *replace_b_ = nullptr;
  QPushButton *ghyouji_ = nullptr, *hihyouji_ = nullptr;
  QLabel* status0_ = nullptr;
  bool combo_changing_ = false;
};

}  // namespace kv::ui
