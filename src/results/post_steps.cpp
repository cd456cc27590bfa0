// The post-processing panel's deformed shape and result steps: the
// magnification, the shape buttons, loading the chosen step and playing the
// steps one after another.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands/selection/selection_state.h"
#include "common/view_panel_state.h"
#include "common/view_rotation.h"
#include "common/waits.h"
#include "import/reader_state.h"
#include "model/numbers.h"
#include "model/result_kinds.h"
#include "model/text.h"
#include "model/view_transform.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "results/contour_state.h"
#include "results/post_panel.h"
#include "results/post_panel_play.h"
#include "results/result_files.h"
#include "results/result_steps.h"
#include "script/literals.h"
#include "script/solver_pick.h"
#include "session/session.h"

namespace kv::results {

namespace {

// Drives the deformed shape and the result steps of the post-processing panel. A chosen step is
// loaded by read_and_draw, which picks the reader from the first three letters of the result kind,
// while D_PaneLClick plays a range of steps and can repeat it. Both meet the shape buttons through
// Henkei, which sets the button state and magnification and then redraws. panel5_grey marks a load
// in progress and forces the undeformed shape, and panel5_raised tells that the chosen step has
// not been set. The stop button works through stop_flag, which the play tests between steps and
// between passes.
void set_magnification(Session& s, double v) {
  auto& mag = s.view_panel.deform_mag;
  mag[1] = mag[2] = mag[3] = v;
  s.part<PostPanelPlay>().heni_e = model::number_text(v);
}

// The view's own angles are handed back, so the orientation stays as it is. The drawing hook is
// preferred; without one a redraw is only requested.
void redraw(Session& s) {
  const auto& rec = s.view_panel.geo.rec;
  app::Kaiten_no_Scale(s, rec.angle(1), rec.angle(2), rec.angle(3));
  if (s.view_panel.hooks.byouga_x) s.view_panel.hooks.byouga_x();
  else s.ui.request_redraw();
}

std::string solver_label(const Session& s) { return model::lower_copy(s.post.data_type.substr(0, 3)); }

}  // namespace

void h_upClick(Session& s) {
  const double m = s.view_panel.deform_mag[1];
  // At 2 or below neither magnification button acts: pressing down goes 10, 8, 6, 4, 2 and stops
  // there. A new number in the edit, taken over by Henkei_nb, gets it moving again.
  if (m > 2) set_magnification(s, model::round_half_even(m + 2));
}

void h_downClick(Session& s) {
  const double m = s.view_panel.deform_mag[1];
  if (m > 2) set_magnification(s, std::max(model::round_half_even(m - 2), 0.0));
}

void Henkei_nb(Session& s, bool hen) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // While a step loads the undeformed shape is shown whatever was asked.
  if (pp.panel5_grey) hen = false;
  s.view_panel.deform_pressed = hen;
  pp.panel1 = {hen, false};
  pp.panel2 = {!hen, false};
  // The edit is read before it is rewritten, so a typed magnification takes effect with the next
  // shape change. A text that is no number is replaced by the stored value.
  if (script::Floatcheck(pp.heni_e)) s.view_panel.deform_mag[1] = std::strtod(pp.heni_e.c_str(), nullptr);
  set_magnification(s, s.view_panel.deform_mag[1]);
}

void Henkei(Session& s, bool hen) {
  Henkei_nb(s, hen);
  redraw(s);
}

void Panel1Click(Session& s) {
  if (static_cast<int>(s.solver_pick.solver_code[10]) == model::code_of(model::ResultKind::Elf) || !iter_ok(s)) return;
  // A distribution on the screen is drawn again on the deformed shape.
  s.model.resort_faces = true;
  Henkei(s, true);
  // Set once more after the drawing, so that the next drawing finds the flag set whatever this one
  // did with it.
  s.model.resort_faces = true;
}

void Panel2Click(Session& s) {
  // A step has been chosen but not set yet, so the press is ignored without a message.
  if (s.post.bpanel4_shown && s.post.panel5_raised) return;
  s.model.resort_faces = true;
  Henkei(s, false);
  s.model.resort_faces = true;
}

std::optional<int> iter_step_number(const std::string& text) {
  std::string head = text;
  // Longer texts must carry an underscore as their fourth or fifth character: "1024_2.5" gives
  // 1024. Up to four characters are read whole, so "7" gives 7, while "12345" names no step.
  if (text.size() > 4) {
    if (text[3] == '_') head = text.substr(0, 3);
    else if (text[4] == '_') head = text.substr(0, 4);
    else return std::nullopt;
  }
  return whole_number(head);
}

void Iterb_on(Session& s, bool on) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // Pressed in means the chosen step is the loaded one. Clearing panel5_grey below also lets
  // Henkei_nb show the deformed shape again, so read_and_draw depends on this call before its last
  // redraw.
  s.post.panel5_raised = !on;
  pp.panel5_grey = false;
  pp.d_panel = {false, false};
  pp.r_panel.grey_text = true;
  // A set step lifts the grey the step guard gave the buttons it refused.
  if (on) pp.panel1.grey_text = pp.panel2.grey_text = pp.b_button.grey_text = false;
}

void Iterb_reset(Session& s) {
  // With a step choice on the panel, a new choice must be confirmed, and the drawn distribution no
  // longer belongs to it. Without one there is nothing to confirm, so the step counts as set.
  if (s.post.bpanel4_shown && s.post.tuika > 9) {
    Iterb_on(s, false);
    bunpu_on(s, false);
  } else {
    Iterb_on(s, true);
  }
}

void IterClick(Session& s) { Iterb_reset(s); }

namespace {

bool playing(Session& s) {
  const PostPanelPlay& pp = s.part<PostPanelPlay>();
  // The status bar's progress counts too, so a read started elsewhere also blocks the step and
  // movie buttons.
  return pp.d_panel.pressed || pp.progress_shown || s.status.progress_shown;
}

}  // namespace

void Panel5Click(Session& s) {
  if (playing(s)) return;
  // A play that was stopped leaves this flag set; it must not carry over into a single load.
  s.app.stop_flag = false;
  read_and_draw(s);
}

void read_and_draw(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  PostPanel& p = s.post;
  // 1.
  pp.panel5_grey = true;
  pp.panel5_enabled = false;
  s.ui.pump();
  auto done = [&] {
    pp.panel5_grey = false;
    pp.panel5_enabled = true;
  };
  // 2., 3.
  const double before = s.view_panel.geo.rec.view_ofs[1];
  const double now = pp.panel2.pressed ? 0 : s.view_panel.deform_mag[1];
  // A text that names no step ends the load before anything is read, but still through done(),
  // which gives the step button back.
  const std::optional<int> step = iter_step_number(p.iter_text);
  if (!step) return done();
  // 4.
  const std::size_t count_before = s.sel.post.post_items.size();
  std::vector<std::string> items = s.sel.post.post_items;
  // Only the first 33 names are kept for the comparison below; count_before was taken earlier and
  // still covers the full list.
  if (items.size() > 33) items.resize(33);
  const std::string chosen = s.sel.post.post_item;
  // 5.
  const bool restore = *step != p.iter_before || before != now;
  if (restore) {
    pp.texts_grey = true;
    app::WaitTime(s, 0.1);
  }
  // 6.
  const std::string label = solver_label(s);
  const StepReads& reads = s.part<StepReads>();
  // A label that matches no branch reads nothing, yet the steps after it still run and the step
  // counts as set.
  if (label == "mar") data_set_Iter_Marc(s, *step);
  else if (label == "nis") data_set_Iter_Nisa(s, *step);
  else if (label == "cal") {
    if (reads.calculix) reads.calculix(s, *step);
  } else if (label == "nei") data_set_Iter_NEinastran(s, *step);
  else if (label == "q-l" || label == "qla") {
    if (reads.unv) reads.unv(s, *step);
    // Recorded here so that a second press on the same step is not taken for a change of step.
    p.iter_before = *step;
    s.contour.side_shown = false;
  } else if (label == "vtk" || label == "ope") {
    if (reads.vtk) reads.vtk(s, *step);
  }
  // 7.
  const auto& now_items = s.sel.post.post_items;
  bool same = now_items.size() == count_before;
  for (std::size_t i = 0; same && i < items.size(); ++i) same = now_items[i] == items[i];
  // The earlier choice is put back only if the read left the item list as it was; otherwise its
  // index could point to another item. With duplicate names the first one is taken.
  if (same) {
    for (std::size_t i = 0; i < now_items.size(); ++i)
      if (now_items[i] == chosen) {
        p.item_index = static_cast<int>(i);
        set_post_item(s, chosen);
        break;
      }
  }
  // 8.
  Iterb_on(s, true);
  if (!s.view_panel.deform_panel_shown) Henkei(s, false);
  // 9.
  if (restore) {
    pp.texts_grey = false;
    // Iterb_on has already cleared panel5_grey, otherwise Henkei would turn this into the
    // undeformed shape. When the deformation panel is hidden, the call above has released
    // deform_pressed and no second drawing follows.
    if (s.view_panel.deform_pressed) {
      s.model.resort_faces = true;
      Henkei(s, true);
    }
  }
  // 10.
  done();
}

std::string unv_step_file(const std::string& base, int i) { return base + std::to_string(i) + ".unv"; }

// The thermal number is padded to two digits and the main one is not: step 3 pairs base3.unv with
// base_therm_03.unv.
std::string unv_therm_file(const std::string& base, int i) {
  return base + (i < 10 ? "_therm_0" : "_therm_") + std::to_string(i) + ".unv";
}

namespace {

// One pass over the sibling suite's step files, each step's reads and its
// progress line shown through show.
void unv_pass(Session& s, int first, int last, int inc, const app::ReadShow& show) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  PostPanel& p = s.post;
  // The bar counts ten units per step number, so the last step can reach the end; the floor of 10
  // keeps its range above zero.
  pp.progress_max = std::max(10 * last, 10);
  pp.progress_pos = 1;
  pp.progress_shown = true;
  int head = 0;
  for (int i = first; i <= last; i += inc) {
    pp.progress_pos = 10 * i;
    // The tail is taken from the old head, so this line must come first. The first step shows one
    // star before the text and nine after it, the second two and eight; after seven the head
    // starts again at one.
    const int tail = 9 - head;
    head = head % 7 + 1;
    const std::string stars(static_cast<std::size_t>(head), '*');
    const std::string main = unv_step_file(p.buf_moto_unv, i), therm = unv_therm_file(p.buf_moto_unv, i);
    // A step with either file absent is passed over, but the stop flag is still tested for it.
    if (result_exists(s, main) && result_exists(s, therm)) {
      auto read = [&](const std::string& f) {
        if (pp.read_unv) pp.read_unv(s, "*" + f);
        else if (const auto& read_file = s.part<StepReads>().unv_file) read_file(s, "*" + f, show);
      };
      // The main file is read second, so its values stand wherever both reads set the same thing.
      read(therm);
      read(main);
      s.readers.result_file = main;
      s.model.resort_faces = true;
      Henkei(s, false);
      const std::string want = std::to_string(i);
      for (std::size_t k = 0; k < p.iter_items.size(); ++k)
        if (p.iter_items[k] == want) p.iter_index = static_cast<int>(k), p.iter_text = want;
      p.panel5_raised = false;
      s.ui.pump();
      show.put(app::ShowLine::Main, want + " " + stars + " Reading Stress Data " + std::string(static_cast<std::size_t>(tail), '*'));
      p.iter_before = i;
      pp.played.push_back(i);
      if (pp.panel_sync) pp.panel_sync(s);
    }
    // Tested after the step, so a stop lets the current step finish and keeps it as the loaded
    // one.
    if (s.app.stop_flag) return;
  }
}

}  // namespace

void D_PaneLClick(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  PostPanel& p = s.post;
  // 1.
  if (playing(s)) return;
  // Entries that are no whole numbers start nothing.
  const std::optional<int> a = whole_number(p.e_star), b = whole_number(p.e_ends), c = whole_number(p.e_step);
  if (!a || !b || !c) return;
  // 2., 3.
  pp.d_panel = {true, false};
  p.panel5_raised = true;
  pp.star_text.clear();
  pp.played.clear();
  p.dstep[0] = *a;
  p.dstep[1] = *b;
  p.dstep[2] = *c;
  // An increment of at least 1 is needed for the loop in unv_pass to end. The edits' own numbers
  // stay in dstep unless the "cal" branch replaces them.
  const int first = *a, last = std::max(*b, 1), inc = std::max(*c, 1);
  // A start beyond the end plays nothing, but the closing part below still runs and releases the
  // movie button.
  if (first <= last) {
    // 4.
    s.ui.pump();
    const std::string label = solver_label(s);
    s.app.stop_flag = false;
    s.status.stop_button_shown = true;
    p.teisi_shown = true;
    pp.teisi = {false, false};
    p.bpanel3_shown = false;
    if (pp.bpal_visi) pp.bpal_visi(s, 2);
    if (pp.panel_sync) pp.panel_sync(s);
    // 5.
    do {
      if (label == "cal") {
        p.dstep[1] = last;
        p.dstep[2] = inc;
        // The reader gets only the first step as an argument; the end and increment lie in dstep,
        // and this flag is up just for the length of the read.
        p.movie_down = true;
        if (const auto& read = s.part<StepReads>().frd) read(s, first, app::status_show(s.status));
        p.movie_down = false;
      } else if (label == "qla" || label == "q-l") {
        unv_pass(s, first, last, inc, app::status_show(s.status));
      } else {
        s.ui.notice("cannot use");
      }
      // Lets a press of the stop or repeat button arrive before the loop decides on another pass.
      s.ui.pump();
    } while (!s.app.stop_flag && pp.r_panel.pressed && p.r_panel_shown);
  }
  // 6.
  if (s.app.stop_flag) platform::sleep_ms(500);
  if (pp.bpal_visi) pp.bpal_visi(s, 1);
  pp.progress_shown = false;
  p.bpanel3_shown = true;
  pp.d_panel = {false, false};
  s.status.stop_button_shown = false;
  p.teisi_shown = false;
  pp.r_panel = {false, true};
  Iterb_on(s, true);
}

void R_PANELClick(Session& s) {
  PostPanelPlay& pp = s.part<PostPanelPlay>();
  // Repeat can only be switched on before a play. A click during one releases the button, and the
  // play ends after the current pass.
  if (!pp.r_panel.pressed && !playing(s)) pp.r_panel = {true, false};
  else pp.r_panel = {false, true};
}

}  // namespace kv::results
