// The main window's client area: the tool panels placed by code around the
// view, the status bars, and the mirror of the layout, texts and switches
// of MainForm onto whichever controls exist.
#pragma once

#include "main_window/main_controls.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "session/session.h"

class QLabel;
class QMainWindow;

class QLineEdit;

class QPushButton;

namespace kv::ui {

struct Fired;
template <class Widget, class Control>
struct HandlerRow;
class SizePanel;
class StepBox;
class TextPanel;

class MainPanels : public QObject {
  Q_OBJECT

 public:
  // Builds the panels on the window; the parameter row becomes the toolbar.
  MainPanels(Session& s, QMainWindow& form, QWidget& toolbar);
  QWidget& client() { return *client_; }
  // The window's size into the state, the re-layout, and the mirror.
  void resized();
  // A panel of the right-hand column came, went or changed size: the column
  // is placed again; the view keeps its centre and the user's moves.
  void column_changed();
  // Shows the state: places (only where they changed), texts, switches.
  void sync();
  // Controls whose place or look the last sync changed.
  int last_changed() const { return changed_; }
  // The text panel, made at its first use (most starts never open it): when
  // the state shows it, when a control of it is asked for, or here.
  TextPanel& text_panel();
  TextPanel* made_text_panel() const { return text_panel_; }
  // Panels other parts own show the state after every sync; unset: none.
  std::function<void()> after_sync;
  // Runs once the panels stand still: after a sync no other sync holds and
  // no picture being shown started (the drawing has finished). Unset: none.
  std::function<void()> settled;
  // A picture being shown: the syncs it starts leave `settled` to the next.
  void showing_picture(bool on) { showing_ += on ? 1 : -1; }
  // The size and style panel, made at its first use (most starts never open
  // it): when the state shows it, when its size is asked for, or here.
  SizePanel& size_panel();
  SizePanel* made_size_panel() const { return size_panel_; }
  // A panel made at its first use (the size and style panel, the text
  // panel), before it shows the state again: the windows give it what they
  // gave the main window's controls (texts, fonts, colours, switches,
  // fitted captions). Unset: nothing.
  std::function<void(QWidget& panel)> panel_made;
  // One step of the start panel's slide, drawn at once.
  void slide_step();
  // Paints start-up button n yellow, or gives it its look back.
  void mark_launch_button(int n, bool yellow);
  // The widget, menu item or window of a control's entry; null when this
  // program has none by its name.
  QObject* control_of(app::Ctl c);
  // A window made at its first use, made when it or a control of it is
  // asked for by name; null for a window not made so. Unset: none.
  std::function<QWidget*(const QString& window)> make_window;
  // Makes the panels made at their first use, asked for as a control of
  // this window not found; unset: none.
  std::function<void()> make_panels;
  // Panels made at their first use and not made yet: not looked for by name.
  std::set<std::string> not_made;
  // A panel other parts own, made after the start: what the syncs gave the
  // controls of these names while it was not made (their places, the
  // state's texts and fonts, then panel_made), not counted as this sync's
  // changes; its names are looked for from now on.
  void panel_made_later(QWidget& panel, const std::vector<std::string>& names);
  // The controls of a panel that take the focus, in the window's Tab order.
  static std::vector<QWidget*> focus_controls(QWidget& panel);
  // A panel made after the start is put back after `after` in the Tab
  // order, where the start made it, rather than at the window's end.
  static void to_tab_place(QWidget& panel, QWidget* after);
  // The last control Tab reaches now: a panel made later comes after it.
  static QWidget* last_in_tab_order(QWidget& window);
  // The switches' visible and enabled states on the controls (also those of
  // a window made after the last sync).
  void sync_switches();
  // The handler tables of the display panels, the side panels and the
  // floating edit box: control, user action, the handler it runs.
  static std::span<const HandlerRow<MainPanels, app::Ctl>> display_handler_rows();
  static std::span<const HandlerRow<MainPanels, app::Ctl>> side_handler_rows();
  static std::span<const HandlerRow<MainPanels, app::Ctl>> strip_handler_rows();

 protected:

 private:
  QWidget* make(const char* type, const char* name, QWidget* parent);
  QWidget* find(const std::string& name);
  void sync_places();
  void take_other_places();
  // Of all controls, or only of those named.
  void sync_texts(const std::vector<std::string>* only = nullptr);
  void sync_font_sizes(const std::vector<std::string>* only = nullptr);
  void sync_face_sets();  // the face-set panel: set names, display kind, draw panel looks
  void sync_digits();  // the digit panel PaneL_KetaD
  void sync_registration();  // t_Panel and its view registration buttons
  void sync_priority_notice();  // yusen_panel and the size text Edit32
  void sync_error_box();  // Edit11: the run's last error, or the quality check's report
  void sync_panels();  // what sync shows
  void sync_input_file_box();  // Edit_input_file: the file a script's input command reads
  void build_display_panels();  // property, face, solid, axis and output panels, mark toggles
  void sync_display_panels();
  void after_panel_click();  // the windows and their colours follow a display or side panel's handler
  // A display or side panel's handler that runs one core routine.
  template <auto F>
  static void runs(MainPanels& p, app::Ctl, const Fired&) {
    static_cast<void>(F(p.s_));
    p.after_panel_click();
  }
  void build_side_panels();  // the comparison panel and the can-body import panels
  void place_side_panels();  // their visibility into the layout
  void sync_side_panels();
  void sync_repeat_bars();  // ptBar1..ptBar5 on kpanel: one progress bar per repeat pattern
  void sync_launch_buttons();
  void fit_launch_captions();  // the least width the start-up captions need, into the layout  // e_mac_1 .. e_mac_30: names of the slots' scripts, the slot in use

  Session& s_;
  QMainWindow& form_;
  QWidget& toolbar_;
  QWidget* client_;
  QLabel* status0_ = nullptr;
  QLabel* status1_ = nullptr;
  QLabel* status2_ = nullptr;  // the kind and name of the file read or run last
  // The floating edit box: one filter-bar column's range in larger boxes.
  QWidget *strip_ = nullptr, *strip_side_ = nullptr;
  QLineEdit *strip_min_ = nullptr, *strip_max_ = nullptr, *strip_mid_ = nullptr;
  QPushButton* strip_set_ = nullptr;
  void make_strip();
  void sync_strip();
  QLabel* status3_0_ = nullptr;  // StatusBar3: the trace panels
  QLabel* status3_1_ = nullptr;
  StepBox* step_box_ = nullptr;
  TextPanel* text_panel_ = nullptr;
  SizePanel* size_panel_ = nullptr;
  // The last control Tab reached before the text and size panels as the
  // start made them: made later, they take that place in the Tab order again.
  QPointer<QWidget> panels_after_;
  std::map<std::string, QPointer<QWidget>> own_;  // the controls made here
  std::map<std::string, QPointer<QWidget>> found_;  // the other controls find() found by name
  int changed_ = 0;
  // The solver panel shown at the last sync (raised once as it shows).
  bool solver_fronted_ = false;
  int depth_ = 0;    // syncs under way, one inside another
  int showing_ = 0;  // pictures being shown
  bool guarding_ = false;  // a resize the size guard asked for
  bool error_shown_ = false;  // the error box was shown at the last sync
};

}  // namespace kv::ui
