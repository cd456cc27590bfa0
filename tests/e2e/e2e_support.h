// Driving the real program in a test: the windows assembled as main() does
// (ui::MainProgram), on the offscreen platform, with a drive folder of its
// own; its dialogs and questions answered as a user would; the view's
// picture measured. One ProgramUnderTest per test.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/ui/main_program.h"
#include "support/test_support.h"

class QAction;
class QWidget;

namespace kv::test::e2e {

// The examples shipped with the program.
std::filesystem::path example(const std::string& name);

class ProgramUnderTest {
 public:
  ProgramUnderTest();
  // english: the init file names the English interface before the start.
  explicit ProgramUnderTest(bool english);
  // size_panel: an English init file that asks for the model-size panel at
  // the start as the Japanese default one does (a Japanese start writes that).
  ProgramUnderTest(bool english, bool size_panel);
  ~ProgramUnderTest();

  // Starts it as main() does; the model-size panel of a first start is
  // started with its preset, as the user presses Start.
  void start();
  // Ends the program and starts a new one on the same drive folder, as a
  // user starts it again: what the last one wrote (the settings, the
  // start-up slots) is read at this start.
  void restart();

  ui::MainProgram& program() { return *program_; }
  Session& session() { return program_->session(); }
  const std::filesystem::path& drive() const { return drive_.path(); }
  // A copy of a file in the drive folder; returns the copy's path.
  std::filesystem::path copy_in(const std::filesystem::path& file);

  // Registers the script in slot 1 through the script window's registration
  // item and runs it with the window's start button.
  void run_script(const std::filesystem::path& script);
  // A main-menu item by its name ("Output_2", "Dread", ...).
  QAction* menu(const char* name);
  // A window by its object name ("Form1" .. "Form18").
  QWidget& window(const char* name);
  // The view's picture (BakBMP) as the main window shows it.
  QImage picture();

 private:
  void make();
  TempDir drive_;
  std::unique_ptr<ui::MainProgram> program_;
};

// The view head-on (all angles 0), as a user's earlier session may have left
// it; a first start turns it. For measures of a picture's drawn box, which a
// turned view's axis arrows widen.
void head_on(ProgramUnderTest& t);

// The width the main window opens no narrower than: what its controls need,
// or where less, the width a start gives it on this screen.
int least_main_width(ProgramUnderTest& t);

// The beam example run and its CalculiX deck written by the output item, as
// the states after a run and (the deck read back) after a read start; the
// deck's path.
std::filesystem::path run_beam_and_write_deck(ProgramUnderTest& t);

// A press and release of the left button in the middle of w (panels that
// act as buttons answer the press).
void press(QWidget* w);

// A press and release of the left button at a place on the screen: the
// widget there takes it, whichever that is (false when none is there).
bool click_at(QPoint global);
// A left click at the middle of w: through the X server's pointer
// (xdotool) where there is one, w's window raised first, else as events
// sent to w. False when w is hidden or the screen shows something else there.
bool click_on_screen(QWidget* w);
// A double click of the left button there, as the server sends it: press,
// release, double-click press, release.
bool double_click_at(QPoint global);
// The middle of w on the screen.
QPoint centre_of(const QWidget* w);
// A menu item of window w chosen as a user does: a click on its head in the
// menu bar, then on each submenu and the item, where they show on the screen.
// False when a step found nothing to click.
bool click_menu(QWidget& w, const char* item);

// A main-menu item chosen by clicks as above, the main window first brought
// to the front; any message box it opens is answered (see answering below).
void choose_menu(ProgramUnderTest& t, const char* item);

// A key pressed and released on w.
void key(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {});
// What is in the control (or its line edit) replaced by the text, key by
// key, as a user selects all and types; '\n' is the return key.
void type_into(QWidget* w, const QString& text);
// What the X screen shows in a global rectangle.
QImage screen_picture(const QRect& r);
// Pixels that differ between two pictures of one size (all when the sizes differ).
int pixels_changed(const QImage& a, const QImage& b);

// Lets the program's events through for ms milliseconds.
void events_for(int ms);
// On an X server (not offscreen).
bool on_x_screen();
// A picture of the whole X screen, kept as <name>_<window manager>.png in
// KV_DESKTOP_SHOTS when that is set.
void keep_screen(const std::string& name);
// The share of w's own pixels the X screen shows at its place (1 when
// nothing covers it; 1 off an X server).
double seen_share(QWidget& w);

// Busy loops on every core while it lives, each ended after `seconds` at
// the latest.
class LoadedMachine {
 public:
  explicit LoadedMachine(int seconds);
  ~LoadedMachine();
  LoadedMachine(const LoadedMachine&) = delete;
  LoadedMachine& operator=(const LoadedMachine&) = delete;

 private:
  std::vector<int> pids_;
};

// Runs f; meanwhile every modal dialog is answered: a file dialog takes
// `file`, a question gets Yes, a notice OK. The texts of the message boxes
// are returned.
std::vector<std::string> answering(const std::filesystem::path& file, const std::function<void()>& f);

// What a picture shows: the box around the filled areas (pixels whose
// neighbours are all not white: faces, not the axis lines) outside `except`,
// and the colours of areas (strongly saturated, not text; each on at least
// min_pixels pixels) outside `except` and inside it.
struct PictureStats {
  QRect drawn;
  int colours_outside = 0;
  int colours_inside = 0;
};
PictureStats measure(const QImage& picture, const QRect& except = {}, int min_pixels = 12);

// The batch mode of the real executable on the same drive folder.
ProcessResult batch(const std::filesystem::path& drive, const std::filesystem::path& script,
                    const std::filesystem::path& out);

}  // namespace kv::test::e2e
