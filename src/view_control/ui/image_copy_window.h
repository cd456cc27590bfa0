// TForm8: the image copy window. While it is shown a red frame with two
// handles lies over the main view; its arrow buttons move the frame's
// corners and its menu saves or copies the framed part.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "view_control/image_files.h"
#include "session/session.h"
#include "shell/ui/handler_links.h"
#include "view_control/image_copy_handlers.h"

class QAction;
class QLineEdit;
class QPainter;
class QPushButton;

namespace kv::view {
class ElementView;
}

namespace kv::ui {

class TForm1;

class TForm8 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm8(Session& session, QWidget* parent = nullptr);
  // Its handler rows: control, user action, the function run.
  static std::span<const HandlerRow<TForm8, app::CopyCtl>> handler_rows();

  // Normalises and limits the frame to the main window's client area, shows
  // its numbers and redraws frame and handles.
  void Edit_set();

  // The main window's client size; unset: the frame is not limited.
  std::function<QSize()> client_size;
  // Repaints the main window (the picture, with the frame while shown).
  std::function<void()> repaint_main;
  // The menu's saves (TForm1.bmp_save, jpeg_save) and the clipboard copy.
  std::function<void(app::PictureKind)> save;
  std::function<void()> copy;

  QLineEdit* edit(int k) { return edit_[static_cast<std::size_t>(k)]; }
  QPushButton* arrow(app::FrameArrow a) { return arrow_[static_cast<std::size_t>(a)]; }
  QAction* menu_item(const char* name) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  Session& s_;
  std::array<QLineEdit*, 7> edit_{};      // Edit1..Edit6
  std::array<QPushButton*, 8> arrow_{};  // by FrameArrow
};

// The red frame and its two handles over the view while the copy window is shown.
void paint_copy_frame(const Session& s, QPainter& p);

// Joins the image copy window to the main window and the element view: its
// saves, its copy, and the frame's redraw by the view.
void connect_copy_window(Session& s, TForm1& form1, TForm8& form8, view::ElementView& v);

// Puts the image copy window, the picture saves and the area and volume
// panel together with the main window and the element view, and captions the
// display menu's colour item and the exit item (the main window's handler
// table joins their handlers). form8 null: the window is made at its first
// show (joined then by connect_copy_window); till then the frame's redraw
// keeps the frame in the state as the window's Edit_set does.
void connect_view_tools(Session& s, TForm1& form1, TForm8* form8, view::ElementView& v);

}  // namespace kv::ui
