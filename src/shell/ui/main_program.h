// The windowed program as main() starts it: the session answered by message
// boxes, the model view (BakBMP), the windows in their creation order, the
// script window, and the flows between them: the end of a run draws and fits
// the model, the view follows the main window's size, the output menu saves
// the deck, a result read opens the post-processing panel, new windows stay
// on the screen and off the main menu bar. The tests start the same object.
#pragma once

#include <QObject>
#include <QRect>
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

 private:
  void connect_view();
  void connect_output_menu();
  void follow_size();   // BakBMP at the re-layout's size, the model drawn again
  void follow_state();  // windows shown as the state says, after every action

  QtUiHost ui_;
  Session session_;
  view::ElementView view_;
  platform::InstanceMarkers markers_;
  std::unique_ptr<StartupWindows> windows_;
};

}  // namespace kv::ui
