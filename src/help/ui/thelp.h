// THELP: the help window. It mirrors help::HelpWindow (tabs, lists, the help
// text box, the pictures shown, the link button) and hands its clicks to the
// routines of help/help_window and the example run of shell/help_examples.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "help/help_handlers.h"
#include "help/help_window.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace kv::ui {

class THELP : public QWidget {
  Q_OBJECT

 public:
  // prepared: prepare() has made the help's state already.
  explicit THELP(Session& session, QWidget* parent = nullptr, bool prepared = false);
  // The help's state as the window's creation makes it, for a window made
  // at its first use: the hooks others call it by only change the state and
  // call show_state (which makes and shows the window where the state asks).
  static void prepare(Session& s, const std::function<void()>& show_state);
  ~THELP() override;
  // Shows the state: caption, lists, text box, pictures, button looks.
  void sync();
  QWidget* control(const QString& name) const;
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<THELP, help::HelpCtl>> handler_rows();
  QListWidget* list(int tab) const { return lists_[static_cast<std::size_t>(tab)]; }
  QPlainTextEdit* text_box() const { return list_top_; }
  // The window a menu item shows the help beside (the main window).
  void stand_beside(const QWidget* main) { main_ = main; }
  // What of the other windows it stays below where it shares their columns
  // (the script window's menu row and tool bar), in screen pixels.
  std::function<std::vector<QRect>()> stay_below;
  // Beside that window on its side with more room, level with its top, as
  // wide as the room allows; a place the user moved it to is kept. Within
  // 0.6 of the screen from its left and top.
  void place();
  // It stands where place() put it (the user has not moved nor sized it).
  bool stands_placed() const;
  // At the place the settings kept, as a new start makes it: a place other
  // than its own beside the main window was the user's, and it stays.
  void take_saved_place(QPoint at);
  bool user_placed() const { return user_placed_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void list_clicked(int tab);
  void layout();
  // The shown pictures whole inside the picture panel and clear of one
  // another: a picture lying on another moves beside or below it, one
  // larger than its room is drawn smaller.
  void fit_pictures();
  // At least width x height, grown to hold every picture whole.
  QSize picture_holding_size(int width, int height) const;
  // The narrowest width (window without frame) whose lists and help text box
  // keep their items and a 64-column line whole.
  int least_width() const;
  // The narrowest it stands beside the main window: the lists and a help
  // text box of 24 columns (its lines scroll).
  int narrow_width() const;
  int text_column_width(int columns) const;
  // The topic lists' and the link button's widths in the language shown.
  int list_width() const;
  int link_width() const { return s_.app.eng_mode ? 122 : 90; }
  // The width each tab button's caption needs whole.
  std::array<int, help::kTabs> tab_needs() const;

  Session& s_;
  std::array<QLabel*, 6> bp_{};
  QLabel* bp_r_ = nullptr;
  QWidget* row_ = nullptr;
  QWidget* frame_ = nullptr;  // TabControl1
  std::array<QListWidget*, 6> lists_{};
  QPlainTextEdit* list_top_ = nullptr;
  QWidget* panel1_ = nullptr;
  std::map<QString, QWidget*> controls_;
  bool syncing_ = false;
  const QWidget* main_ = nullptr;
  // The frame's top left and the size as place() set them.
  std::optional<QRect> placed_;
  bool user_placed_ = false;  // kept from the last session
  // Its frame's top left and its size beside the main window (none while
  // that window is hidden).
  std::optional<QRect> beside_place() const;
  QMargins frame_margins() const;  // a window manager's frame round it
};

}  // namespace kv::ui
