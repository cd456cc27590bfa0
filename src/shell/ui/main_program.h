// The windowed program as main() starts it: the session answered by message
// boxes, the model view (BakBMP), the windows in their creation order, the
// script window, and the flows between them: the end of a run draws and fits
// the model, the view follows the main window's size, the output menu saves
// the deck, a result read opens the post-processing panel, new windows stay
// on the screen and off the main menu bar. The tests start the same object.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWindow>
#include <map>
#include <set>
#include <vector>
#include <filesystem>
#include <memory>

#include "platform/instance_lock.h"
#include "session/session.h"
#include "shell/ui/qt_ui_host.h"
#include "view/element_view.h"

namespace kv::ui {

class StartupWindows;
class TForm1;
class TForm2;

class MainProgram : public QObject {
 public:
  // drive_root: the folder the program's drive letters map to; markers: the
  // folder of the running-copy markers; program_file: the executable (its
  // folder holds the help and the size class), empty when unknown.
  MainProgram(std::filesystem::path drive_root, std::filesystem::path markers,
              const std::filesystem::path& program_file);
  ~MainProgram() override;

  // The start-up (gate, model-size panel or start-up routine) and the first
  // windows shown. False: the program ends now.
  bool start();

  Session& session() { return session_; }
  QtUiHost& ui() { return ui_; }
  view::ElementView& view() { return view_; }
  StartupWindows& windows() { return *windows_; }
  TForm1& main_window();
  TForm2& script_window();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keep_on_screen(QWidget& w);  // inside the screen, off what the user needs of the others
  std::vector<QRect> needed_parts(const QWidget& except);
  std::vector<QRect> main_controls(const QWidget& except);
  // keep_on_screen now, and again once a window manager has framed it.
  void keep_clear(QWidget& w);
  // The user moved or sized it (or the last session left it there): it is
  // only kept on the screen from now on.
  bool kept(const QWidget& w) const { return kept_.count(&w) > 0; }

 private:
  void connect_view();
  void connect_output_menu();
  void follow_size();   // BakBMP at the re-layout's size, the model drawn again
  void follow_state();  // windows shown as the state says, after every action
  // A move or size the window got: the program's own, or the user's.
  void note_geometry(QWidget& w, bool spontaneous);

  // The places and sizes the program gave each window lately (a window
  // system answers a move and a resize one after the other, each late), and
  // the windows the user moved or sized; those a window manager is framing.
  struct Given {
    std::vector<std::pair<qint64, QPoint>> places;
    std::vector<std::pair<qint64, QSize>> sizes;
  };
  std::map<const QWidget*, Given> given_;
  std::set<const QWidget*> kept_, framing_;
  // Where a new start put the windows the last session left (until shown),
  // by object name: a window made at its first use is found too.
  std::map<QString, QPoint> restored_;
  QElapsedTimer clock_;
  // The window of the program that last had the focus.
  QPointer<QWindow> last_focus_;
  quint64 raised_at_ = 0;  // the press that last raised a tool window

  QtUiHost ui_;
  Session session_;
  view::ElementView view_;
  platform::InstanceMarkers markers_;
  std::unique_ptr<StartupWindows> windows_;
};

}  // namespace kv::ui
