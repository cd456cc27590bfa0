// The post-processing panel's own controls that the result routines do not
// touch: the scale edits and buttons, the draw button, the marker rank, the
// deformed-shape buttons, the step loading and the step play, and the vector
// arrows. Held as Session::part<PostPanelPlay>(); the window mirrors it.
//
// What the result routines share with the panel stays in PostPanel
// (Session::post) and ContourState (Session::contour).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::results {

// A panel used as a button: pressed (lowered bevel) or raised; its text may
// be greyed.
struct ButtonLook {
  bool pressed = false;
  bool grey_text = false;
};

// One arrow on the screen: shaft p0-p1, head w1-p1-w2; value picks its colour.
struct Arrow {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
  double value = 0;
};

struct PostPanelPlay {
  // Scale edits Edit2 (minimum), Edit3 (step) and the marker rank Edit4;
  // Edit1 (colours) is PostPanel::band_text.
  std::string edit2 = "0", edit3 = "0", edit4 = "1";
  // The marker caption Label9..Label12.
  std::array<std::string, 4> rank_labels{"最", "大", "箇", "所"};
  // Draw button b_button and its bevel width (1 after arrows).
  ButtonLook b_button;
  int b_bevel = 2;
  // The group Bpanel1 flashed red (an element value of a local item).
  int bpanel1_flashes = 0;
  bool bpanel1_red = false;
  // A distribution or arrows drawn (cleared by a deformed-shape redraw);
  // how many of each were drawn; the arrows of the last vector drawing.
  bool contour_on = false;
  int contour_draws = 0, arrow_draws = 0;
  std::vector<Arrow> arrows;
  // Deformed shape Panel1, undeformed Panel2, magnification heni_e.
  ButtonLook panel1, panel2{true, false};
  std::string heni_e = "10";
  // Step set button Panel5's grey text (a step is being loaded).
  bool panel5_grey = false;
  bool panel5_enabled = true;
  // The scale edits, the step box and the item list greyed while a step loads.
  bool texts_grey = false;
  // Play: D_PaneL (movie), R_PANEL (repeat), Teisi (stop), the progress bar.
  ButtonLook d_panel, r_panel, teisi;
  bool progress_shown = false;
  int progress_pos = 0, progress_max = 10000;
  std::string star_text;
  // The steps a play loaded, in order (what the status showed).
  std::vector<int> played;
  // Seams the window sets: the contour picture painted and the arrows drawn
  // (unset: a redraw is requested); the sibling suite's file read.
  std::function<void(Session&)> paint_contour;
  std::function<void(Session&, const std::vector<Arrow>&)> paint_arrows;
  std::function<int(Session&, const std::string&)> read_unv;
  // Set by the application: the information window's list refreshed, and
  // the colouring key rebuilt after the attribute colouring went back to 0.
  std::function<void(Session&)> info_list;
  std::function<void(Session&)> define_kpr;
  // The main window's panels for a play (2) and after it (1).
  std::function<void(Session&, int)> bpal_visi;
  // The main window after a failed start-up (Max_del), last in every drawing.
  std::function<void(Session&)> max_del;
  // The window shows the state again (during a play).
  std::function<void(Session&)> panel_sync;
};

// Number texts.
// A whole-number text (blanks and a plus sign allowed); none otherwise.
std::optional<int> whole_number(const std::string& t);
// x truncated toward zero at k decimals (k < 0 truncates to tens, hundreds).
std::string Kirisute(double x, int k);

// Scale ladders: the increments the minimum buttons (a), step up (b) and
// step down (c) use for the scale top.
struct ScaleSteps {
  double a, b, c;
};
ScaleSteps scale_increments(double top);
// Decimals of an increment: Round(-log10(inc)).
int increment_decimals(double inc);

// Scale rules.
// False (after the conversion's message) when an edit holds no number.
bool define_color_step(Session& s);
void Define_Auto_Contour(Session& s);
void Check_BScale(Session& s);

// The scale buttons: colours up/down (BitBtn7/10), minimum up/down (8/11),
// step up/down (9/12), Auto (16).
enum class ScaleButton { ColoursUp, ColoursDown, MinUp, MinDown, StepUp, StepDown, Auto };
void scale_button(Session& s, ScaleButton b);

// The draw button pressed (true) or raised: raised means the picture no
// longer shows the settings.
void bunpu_on(Session& s, bool on);
// The picture shows a distribution that still matches the settings: a
// redraw of the elements (a view change, the deformed shape) paints it
// again instead of the plain model.
bool contour_shown(Session& s);
// What a result read leaves: no distribution drawn, the draw button raised
// and the scale edits back to automatic, so the first drawing takes the new
// result's range.
void forget_contour(Session& s);
// The step-confirmation guard; iter_ok also tells the user.
bool iter_ok_start(Session& s);
bool iter_ok(Session& s);
// Draw button (b_button) and the distribution drawing.
void b_buttonClick(Session& s);
void Bunpu_button(Session& s);
// Item, side and node/element changes; fill and black-boundary boxes.
void post_koumoku_comboChange(Session& s);
void ura_omo_comboChange(Session& s);
void Node_ElemChange(Session& s);
// The panel as a script run leaves it: no contour, no steps, closed.
void close_post_panel(Session& s);
void fill_boxes_changed(Session& s);

// The marker group's vertical caption for a rank, in the interface's language.
void rank_labels(PostPanelPlay& pp, int rank, bool english);
// Marker rank: up (+1), down (-1); the rank edit's text changed.
void rank_step(Session& s, int dir);
void Edit4Change(Session& s);
// The stop button.
void TeisiClick(Session& s);

// Deformed shape: magnification buttons, shape buttons.
void h_upClick(Session& s);
void h_downClick(Session& s);
void Henkei_nb(Session& s, bool hen);
void Henkei(Session& s, bool hen);
void Panel1Click(Session& s);
void Panel2Click(Session& s);

// Steps: the step number an Iter text names (none when it names none); the look of the step
// group; loading the chosen step; the play and the repeat button.
std::optional<int> iter_step_number(const std::string& text);
void Iterb_on(Session& s, bool on);
void Iterb_reset(Session& s);
void IterClick(Session& s);
void Panel5Click(Session& s);
void read_and_draw(Session& s);
void D_PaneLClick(Session& s);
void R_PANELClick(Session& s);
// The sibling suite's step files for step i: main and thermal.
std::string unv_step_file(const std::string& base, int i);
std::string unv_therm_file(const std::string& base, int i);

// Vector arrows: the arrows of the shown nodes for the largest magnitude m
// (none when m is 0); the drawing itself.
std::vector<Arrow> velocity_arrows(Session& s, double m);
void draw_velocity_vect(Session& s);

}  // namespace kv::results
