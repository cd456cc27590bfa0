// The program's windows in their creation order, the main window's menus
// and its model-size panel.
#pragma once

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QMenu;

#include "shell/capacity_handlers.h"
#include "shell/settings_file.h"
#include "view_control/ui/colour_painter.h"
#include "main_window/main_handlers.h"
#include "main_window/ui/main_window.h"
#include "shell/ui/handler_links.h"
#include "session/session.h"
#include "shell/startup.h"
#include "shell/ui/caption_fit.h"

namespace kv::params::ui {
class TForm17;
}  // namespace kv::params::ui

namespace kv::ui {

class TForm5;
class TForm8;

// Capa_set_panel: the presets side by side, the face factor and the start.
class CapacityPanel : public QFrame {
  Q_OBJECT

 public:
  CapacityPanel(Session& s, QWidget* parent);
  void sync();  // shows the shell state
  QRadioButton* ner(int k) { return ner_[static_cast<std::size_t>(k)]; }
  QLabel* field(int row, int column);  // columns 1, 2, 3, 5, 6
  QComboBox* face_combo() { return men_set_combo_; }
  QPushButton* start_button() { return capa_start_; }
  // The panel's handler table: control, user action, the handler it runs.
  static std::span<const HandlerRow<CapacityPanel, app::CapaCtl>> handler_rows();

 signals:
  void started();

 private:
  Session& s_;
  QLabel* heading_;
  QFrame* panel3_;
  QFrame* panel4_;
  std::array<QRadioButton*, 4> ner_{};
  std::array<std::array<QLabel*, 7>, 4> fields_{};
  QComboBox* men_set_combo_;
  QPushButton* capa_start_;
};

class SelectionLists;
class THELP;

class StartupWindows {
 public:
  // Creates the windows; the main window's creation runs the shell's
  // initial state and init step. fit_when_shown: a window's captions are
  // first fitted as it is first shown (shown() is told), not while hidden.
  StartupWindows(Session& s, bool command_line, bool fit_when_shown = false);
  ~StartupWindows();

  TForm1& form1() { return *form1_; }
  // "Form2" .. "Form18", "HELP"; the help window, the node and element
  // lists ("Form6") and the parameter window ("Form17") are made by their
  // first call.
  QWidget& window(const char* name) const;
  // The window when it is made already, else null.
  QWidget* made(const char* name) const;
  // The windows made at their first use, not at the start.
  static bool made_at_first_use(std::string_view name);
  ColourPainter& colour_painter() { return *painter_; }
  CapacityPanel& capacity_panel() { return *capa_; }
  // The main window's least outer width with every control of it whole.
  int least_main_width() const;
  // Object names in creation order ("Form1" .. "Form18"; "HELP" in its
  // place, made there or at its first use).
  std::vector<QString> creation_order() const;
  // The axis design dialog, for the display menu's opener.
  TForm5& form5() const;
  QAction* menu_item(const char* name) const;
  QString status_line() const;  // the size status line of the status tool form

  // Gate, preset, start-up routine. False: the program ends now.
  bool run_startup(bool command_line);
  // Mirrors the shell state on the windows.
  void sync();
  // A window of the program is being shown (before it maps): one never shown
  // before gets its captions fitted now.
  void shown(QWidget& w);
  // Runs start-up slot n (1..30) as its button and run item do.
  void run_slot(int n);
  // The windows a new start put at the places the settings kept (outer top
  // left): the places the last session left them at.
  // By object name: a window made later opens there.
  const std::vector<std::pair<QString, QPoint>>& restored_places() const { return restored_; }
  // The image copy window, made at its first use: the program joins it to
  // the view as it is made.
  std::function<void(TForm8&)> copy_window_made;

 private:
  void connect_main_menu();
  void connect_main_handlers();  // the main window's handler rows and the acts they ask for
  void connect_help_menus();
  void connect_window_menus();  // the items that open windows
  void mirror_windows();        // windows shown or hidden as the state asks
  void apply_font_sizes();      // the font menu's sizes on the other windows' lists and grids
  void add_slot_menus(std::map<std::string, QMenu*>& menus);
  void after_run();  // the model drawn and the windows showing the run
  void copy_geometry_in();  // the screen and the windows' places into the state
  void apply_geometry();    // the windows to the places the settings file gave
  void first_places(bool unless_apart = false);  // the places of a first start
  void place_main_window(const QRect& r);  // r: outer top left, inner size
  void show_view_menu();
  std::vector<std::pair<const char*, app::WindowRect*>> geometry_slots();
  void load_pictures();  // the help pictures, when the help window found their folder

  Session& s_;
  std::unique_ptr<QTranslator> qt_texts_;  // Qt's Japanese texts in Japanese mode
  std::unique_ptr<TForm1> form1_;
  // Mutable: the help window joins them at its first use.
  mutable std::vector<std::unique_ptr<QWidget>> others_;
  bool pictures_asked_ = false;  // the help pictures are loaded (as the help window is made)
  THELP& make_help() const;
  // The filter bar, the information window and the PrePost panel, made at
  // their first use (the start makes their state).
  QWidget& make_tool(const char* name) const;
  // The PrePost panel's state changed: its window shows it, made when the
  // state shows the panel.
  void prepost_state_changed() const;
  // A mouse move over w docks a shown PrePost panel.
  void follow_prepost(QWidget& w) const;
  void set_titles() const;  // the windows' titles the state gives
  SelectionLists& make_lists() const;
  params::ui::TForm17& make_params() const;
  void params_state_changed();
  void adopt(std::unique_ptr<QWidget> w) const;
  void help_state_changed();
  std::unique_ptr<ColourPainter> painter_;
  CapacityPanel* capa_ = nullptr;
  std::vector<std::pair<QString, QPoint>> restored_;
  // A start measures no caption of a window it does not show: the windows
  // fitted so far (each one then at every sync).
  bool fit_when_shown_ = false;
  std::set<const QWidget*> fitted_;
  CaptionWidths caption_widths_;  // measured by the fits, kept for the next
  // The menu items found by name: every sync asks for the same ones.
  mutable std::map<std::string, QPointer<QAction>> menu_items_;
  void fit(QWidget& w);
  bool measured_hidden(const QWidget& w) const;
};

}  // namespace kv::ui
