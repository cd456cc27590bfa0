/*
 * Turns the node and element lists of the information pane into text lines and sends them to the
 * clipboard or a CSV file. Toggle clicks set the column flags; a copy or save reads them, fills
 * the node or element pane line by line, then hands over the pane's whole text, so the pane must
 * be filled before it is sent. The header copies clear the toggles and fill the pane with a single
 * column instead. The session's bar state and the InfoWindow part carry the flags, button looks
 * and prompts between calls. A raised stop flag keeps further lines out of the pane and is lowered
 * once the export is over.
 */
#include "selection/info_export.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/selection/selection_state.h"
#include "common/params_state.h"
#include "common/waits.h"
#include "import/reader_state.h"
#include "model/coords.h"
#include "model/index.h"
#include "model/numbers.h"
#include "model/text.h"
#include "model/waits.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/parallel.h"
#include "script/evaluator.h"
#include "script/handlers.h"
#include "script/literals.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "selection/bar_layout.h"
#include "selection/bar_state.h"
#include "selection/info_layout.h"
#include "selection/info_list.h"
#include "session/session.h"

namespace kv::selection {
namespace {

// A digit box's value, or the run's digit setting when it holds no integer.
int digits(std::string_view box, bool signed_ok, int fallback) {
  int v = 0;
  const bool valid = signed_ok ? script::Intcheck(box) : model::Intcheck_s1(box);
  return valid && read_int(box, v) ? v : fallback;
}

// Printed widths of a list line. The node width may come from a signed box and so be negative,
// which is why room for a line is reckoned from its absolute value.
struct Widths {
  int node = 6, real = 10, exp = 2;
};

// The exponent width is capped by the caller: with 3 in edit3, the whole-line export (cap 2)
// prints two exponent digits, while the single-column copy (cap 1 << 20) keeps three.
Widths node_widths(const Session& s, int exp_max) {
  const auto& info = s.bar.info;
  return {digits(info.edit5, true, s.output.int_digits), digits(info.edit2, false, s.output.real_digits),
          std::min(digits(info.edit3, false, s.output.exp_digits), exp_max)};
}

// The node's three coordinate columns from coordinates divided by the scale:
// x, y, z, or r, θ, z (θ as converted) in a cylindrical system; none in a
// system of another kind. Reads the model only, so lines can be made on
// several threads.
struct PaneCoords {
  // The model is held by reference and must outlive this object; the kind and scale are copied, so
  // a later change of the display scale does not reach lines already under way.
  explicit PaneCoords(const Session& s)
      : m(s.model),
        frame(s.model.csys),
        kind(model::csys_kind(s.model)),
        convert(s.model.csys[0] == 11.0),  // as the conversion routine decides
        scale(s.sel.dim_scale) {}
  // False means no coordinate columns and leaves c untouched. With kind 11 but no conversion, the
  // scaled x, y, z are handed back as they are and the result is still true.
  bool operator()(int j, std::array<double, 3>& c) const {
    if (kind != 0 && kind != 11) return false;
    const auto& p = m.node_xyz[z(j)];
    c = {p[1] / scale, p[2] / scale, p[3] / scale};
    if (kind == 11 && convert) frame.to_local(c[0], c[1], c[2], c.data());
    return true;
  }
  const model::ModelStore& m;
  model::CylFrame frame;
  int kind;
  bool convert;
  double scale;
};

void append_real(std::string& line, double v, const Widths& w) { model::append_henkan_xxx_keta_e2(line, v, w.real, w.exp); }

// A separator of up to 10 bytes passes; at 11 the user gets a notice and false, and both
// whole-line builders then return before adding any data line.
bool separator_info_export(Session& s, std::string& sep) {
  sep = set_tab(s);
  if (sep.size() <= 10) return true;
  s.ui.notice(sep + " not acceptable");
  return false;
}

// An unreadable count box reads as 0, which leaves the node list without lines.
int shown_count(const std::string& t) {
  int v = 0;
  return read_int(t, v) ? v : 0;
}

// Lines of the node list: the shown nodes up to the limit, in sort_index
// order (a system without coordinate columns lists no text but keeps them).
int node_list_lines(const Session& s) {
  // The smaller one wins: 500 nodes in the count box with a limit of 200 give 200 lines, and 50
  // nodes give 50.
  return std::min(shown_count(s.bar.info.edit_n), hyouji_set(s));
}

// The clock is read only every 64 lines: a million lines would otherwise
// spend more time asking the time than making text.
void pump_some(Session& s, platform::PumpThrottle& pump, int i) {
  if ((i & 63) == 0 && pump.due()) s.ui.pump();
}

// Element line columns: the chosen attributes, or the node numbers by the wedge rule.
void append_elem_nodes(std::string& line, const Session& s, int j, int width, const std::string& sep) {
  // A six-node element keeps its nodes in slots 1, 2, 3, 5, 6 and 7, so its fourth printed node is
  // read from slot 5. Other counts read slots 1 to count in order. The count is clamped to 10 to
  // bound the slot index.
  static constexpr std::array<int, 6> kWedge{1, 2, 3, 5, 6, 7};
  const int count = std::clamp(s.model.elem_attr[z(j)][0], 0, 10);
  const auto& en = s.model.elem_node[z(j)];
  for (int q = 1; q <= count; ++q) {
    model::append_Num_keta(line, en[z(count == 6 ? kWedge[z(q - 1)] : q)], width);
    line += sep;
  }
}

// n is the number of pane lines, not of nodes: a Graph-R export of 100 nodes reports 103, as its
// three heading lines are counted too.
std::string count_status(const Session& s, std::size_t n, bool graphr, bool part, bool saved) {
  const bool en = s.app.eng_mode;
  std::string t = en ? "　　　       Number of Saved Data(Lines)=" + std::to_string(n)
                     : "　　　       　" + std::to_string(n) + (saved ? "　個を保存しました。" : "　個をコピーしました。");
  if (graphr) t += " (Graph-R Dataformat,3)";
  if (part) t += en ? " （Save Part of the Data.  saving not complete）" : (saved ? " （一部のみ保存 不完全で注意）" : " （一部のみコピー完）");
  return t;
}

// panel10_shown is the gate the click and copy routines test before they act. The element copies
// lower it while they work, so each of their paths has to come through here or the pane would stay
// locked.
void idle_again(Session& s) {
  s.bar.info.list_font = 0;
  s.bar.info.panel10_shown = true;
}

// The window may bring its own wait; without one the application's wait is used.
void timed_wait(Session& s, double seconds) {
  auto& w = s.part<InfoWindow>();
  if (w.wait) w.wait(seconds);
  else app::WaitTime_2(s, seconds);
}

// The window shows its state now, then waits letting messages through.
void wait_shown(Session& s, double seconds) {
  auto& w = s.part<InfoWindow>();
  if (w.show_now) w.show_now();
  s.ui.pump();
  timed_wait(s, seconds);
  s.ui.pump();
}

// The end of every whole-line export.
void export_end(Session& s) {
  // The stop flag is lowered here because it outlives the loop that saw it: left up, it would keep
  // every line out of the next export.
  auto& w = s.part<InfoWindow>();
  w.prompt_shown = false;
  w.teisi_at = 0;
  s.bar.info.progress_shown = false;
  s.app.stop_flag = false;
}

// The request shown for the wait while no column is chosen.
void request(Session& s, std::string text, bool elem, double seconds) {
  // prompt_shown stays up during the wait, in which messages are let through, so toggle clicks
  // arriving meanwhile are refused. The caller lowers it afterwards with export_end.
  auto& w = s.part<InfoWindow>();
  w.prompt_text = std::move(text);
  w.prompt_elem = elem;
  w.prompt_shown = true;
  wait_shown(s, seconds);
}

// Node axes are named by plain letters here, not by their current captions: with the result column
// the text is the node caption, then X,Y,Z, then the result name. Elements list all five captions.
std::string joined_captions(const Session& s, bool elem, bool with_pk) {
  const auto caps = toggle_captions(s, elem);
  std::string t = caps[0];
  for (int k = 1; k < (elem || with_pk ? 5 : 4); ++k) t += "," + (elem || k == 4 ? caps[z(k)] : std::string(1, "XYZ"[k - 1]));
  return t;
}

// The question before exporting a partial list; true to go on.
bool partial_ok(Session& s, bool save) {
  // The question comes up only when panel_jn is shown and the count exceeds the limit; otherwise
  // the export goes on unasked.
  const auto& info = s.bar.info;
  const int count = shown_count(info.edit_n);
  if (!info.panel_jn || count <= hyouji_set(s)) return true;
  const std::string n = std::to_string(count);
  return s.ui.ask_yes_no(s.app.eng_mode ? std::string("Too many Lines.  Will you copy whole selected lines ?")
                                        : std::string(save ? "選択域を全て保存する場合、（表左）リスト上限を、" : "選択域を全てコピ-する場合、（表左）リスト上限を、") +
                                              n + " より大きくする必要あり。続けますか？");
}

// The result toggle counts only while its button is shown, so a flag left on behind a hidden
// button does not pass as a choice.
bool node_none_chosen(const InfoWindow& w, bool pk_shown) {
  return !w.node_on[0] && !w.node_on[1] && !w.node_on[2] && !w.node_on[3] && !(pk_shown && w.node_on[4]);
}

// Besides an empty name, the two default captions that toggle_captions shows for it count as
// unset, the English one in any letter case.
bool result_unset(const Session& s) {
  const std::string& pk = s.sel.post.result_name;
  return pk.empty() || pk == "解" || model::lower_copy(pk) == "result";
}

// kx 2 only adds the Graph-R remark to the status; the text sent is the pane as it stands.
void memo1_to_clip(Session& s, int kx) {
  auto& w = s.part<InfoWindow>();
  if (w.clipboard) w.clipboard(w.node_pane.text());
  w.warning_shown = false;
  s.bar.info.status = count_status(s, w.node_pane.size(), kx == 2, s.bar.info.panel_jn, false);
  idle_again(s);
}

void memo2_to_clip(Session& s) {
  auto& w = s.part<InfoWindow>();
  if (w.clipboard) w.clipboard(w.elem_pane.text());
  s.bar.info.status = count_status(s, w.elem_pane.size(), false, s.bar.info.panel_je, false);
  idle_again(s);
}

// Shows the stop button when a long export begins, with the bar from 1 to lines.
void long_run(Session& s, int at, int lines, bool shown) {
  // at is 1 for the node list and 2 for the element list; 0 takes the stop button away.
  s.part<InfoWindow>().teisi_at = shown ? at : 0;
  s.bar.info.progress_shown = shown;
  if (shown) s.ui.progress(1, lines, {});
}

// The bar is reset only if it was shown, so the flag has to be tested before it is lowered.
void long_run_end(Session& s) {
  s.part<InfoWindow>().teisi_at = 0;
  if (s.bar.info.progress_shown) s.ui.progress(0, 0, {});
  s.bar.info.progress_shown = false;
}

// The node copy and the node save share every step but the last.
void node_export(Session& s, bool save) {
  auto& w = s.part<InfoWindow>();
  auto& info = s.bar.info;
  // Messages are let through during waits and between lines, so a second press can arrive while a
  // request is still on view; it is dropped here.
  if (!info.panel10_shown || w.prompt_shown) return;
  // kai_setting stands first on purpose of its side effect: it raises the warning for an unset
  // result even when that column is off, but the export is given up only when the column is
  // chosen.
  if (!kai_setting(s) && w.node_on[4]) return;
  info.status.clear();
  const bool en = s.app.eng_mode;
  if (node_none_chosen(w, info.pk_shown)) {
    const std::string t = joined_captions(s, false, info.pk_shown);
    if (save)
      request(s, en ? "Please Push " + t + " and Push copy button." : t + " いずれか押し(複数可)　次に、CSV保存ボタンを押します", false, 1.9);
    else
      request(s, en ? "Please Push " + t + " abd Push copy button." : t + " いずれかを押し(複数可)　次にコピーを押します", false, 2.0);
    return export_end(s);
  }
  (save ? w.look_ncsv : w.look_n) = InfoWindow::Look::busy;
  (save ? w.look_n : w.look_ncsv) = InfoWindow::Look::plain;
  if (!partial_ok(s, save)) {
    (save ? w.look_ncsv : w.look_n) = InfoWindow::Look::plain;
    return export_end(s);
  }
  // Decided from the toggles before the pane is built, as kx also settles the heading lines, the
  // status text and which file extensions are accepted.
  const int kx = graphr_all_ok(s) ? 2 : 1;
  if (construct_memo_n(s, kx)) {
    if (save) memo1_to_csv(s, kx);
    else memo1_to_clip(s, kx);
    (save ? w.look_ncsv : w.look_n) = InfoWindow::Look::done;
  }
  idle_again(s);
  export_end(s);
}

}  // namespace

// True when there is nothing to object to, which includes a result button that is hidden or
// disabled. Otherwise an unset result raises the warning and gives false.
bool kai_setting(Session& s) {
  auto& w = s.part<InfoWindow>();
  if (!s.bar.info.pk_shown || !w.pk_enabled) return true;
  if (result_unset(s)) w.warning_shown = true;
  return !result_unset(s);
}

// The pressed flag alone is not enough: the columns must be exactly x, y, z and result without the
// node number, and the result must still be available.
bool graphr_all_ok(Session& s) {
  const auto& w = s.part<InfoWindow>();
  return w.graphr_pressed && s.bar.info.pk_shown && w.pk_enabled && !w.node_on[0] && w.node_on[1] && w.node_on[2] &&
         w.node_on[3] && w.node_on[4];
}

// k is a command: 1 to 5 flip one column, 0 clears all, 1234 sets the Graph-R columns, and -8
// releases only the Graph-R button. Other values merely reset the looks and the prompt.
void Push_on_n2(Session& s, int k) {
  auto& w = s.part<InfoWindow>();
  w.look_n = w.look_ncsv = InfoWindow::Look::plain;
  w.prompt_shown = false;
  if (k == 0) {
    w.node_on = {};
    w.graphr_pressed = false;
  } else if (k >= 1 && k <= 5) {
    w.node_on[z(k - 1)] = !w.node_on[z(k - 1)];
    // The Graph-R button follows the columns: with x, y and z on and the node number off, k = 5
    // turns the result on and presses the button; k = 1 after that releases it.
    w.graphr_pressed = !w.node_on[0] && w.node_on[1] && w.node_on[2] && w.node_on[3] && w.node_on[4];
  } else if (k == -8) {
    w.graphr_pressed = false;
  } else if (k == 1234) {
    w.node_on = {false, true, true, true, true};
    w.graphr_pressed = true;
  }
}

void Push_on_e2(Session& s, int k) {
  auto& w = s.part<InfoWindow>();
  w.look_e = InfoWindow::Look::plain;
  w.prompt_shown = false;
  if (k == 0) w.elem_on = {};
  else if (k >= 1 && k <= 5) w.elem_on[z(k - 1)] = !w.elem_on[z(k - 1)];
}

// Marks the one header being copied; a value outside 1 to 5 removes the mark.
void Push_on_n(Session& s, int k) {
  auto& w = s.part<InfoWindow>();
  w.header_n = k >= 1 && k <= 5 ? k : 0;
  w.warning_shown = false;
}

void Push_on_e(Session& s, int k) { s.part<InfoWindow>().header_e = k >= 1 && k <= 5 ? k : 0; }

// Resets all three button looks first, so at most one is left working: 1 for the node copy, -1 for
// the node save, 2 for the element copy. 0 only resets and leaves the header marks alone.
void Push_on(Session& s, int k) {
  auto& w = s.part<InfoWindow>();
  w.look_n = w.look_ncsv = w.look_e = InfoWindow::Look::plain;
  w.prompt_shown = false;
  if (k == 1 || k == -1) {
    (k == 1 ? w.look_n : w.look_ncsv) = InfoWindow::Look::working;
    Push_on_n(s, 0);
    w.node_pane_shown = true;
  } else if (k == 2) {
    w.look_e = InfoWindow::Look::working;
    Push_on_e(s, 0);
    w.elem_pane_shown = true;
  }
}

// The short waits give the window time to paint the working mark before the copy keeps this thread
// busy. Pair it with info_working_end, which takes the mark away.
void info_working_begin(Session& s) {
  s.part<InfoWindow>().panel10_working = true;
  wait_shown(s, 0.1);
  timed_wait(s, 0.2);
}

void info_working_end(Session& s) {
  auto& w = s.part<InfoWindow>();
  w.panel10_working = false;
  if (w.show_now) w.show_now();
}

// The captions stand in the order of the node_on and elem_on flags, so one index serves both;
// callers rely on that order.
std::array<std::string, 5> toggle_captions(const Session& s, bool elem) {
  const auto table = info_captions(s.app.eng_mode);
  auto caption = [&table](std::string_view name) {
    for (const auto& [n, c] : table)
      if (n == name) return c;
    // A name not in the table gives an empty caption.
    return std::string();
  };
  if (elem) return {caption("pe"), caption("pr"), caption("pm"), "TYPE", caption("pne")};
  const auto& ax = s.bar.info.axis_caption;
  const std::string& pk = s.sel.post.result_name;
  return {caption("pnode"), ax[0], ax[1], ax[2], pk.empty() ? std::string(s.app.eng_mode ? "Result" : "解") : pk};
}

// Column 5 is the result: it may be switched only when kai_setting agrees, and a successful click
// takes down the warning an earlier refusal left.
void node_toggle_click(Session& s, int k) {
  if (!s.bar.info.panel10_shown || s.part<InfoWindow>().prompt_shown) return;
  if (k == 5) {
    if (!kai_setting(s)) return;
    s.part<InfoWindow>().warning_shown = false;
  }
  Push_on_n2(s, k);
}

void elem_toggle_click(Session& s, int k) {
  if (s.bar.info.panel10_shown && !s.part<InfoWindow>().prompt_shown) Push_on_e2(s, k);
}

// Fills the node pane with the chosen columns, one line per listed node, after three heading lines
// when kx is 2. False means the separator was refused and the pane holds no lines.
bool construct_memo_n(Session& s, int kx) {
  auto& w = s.part<InfoWindow>();
  auto& m = s.model;
  const bool with_value = s.bar.info.pk_shown && w.node_on[4];
  jyouhou_list_2n(s);
  // The looks tell which button started the export, since node_export leaves just one of the two
  // not plain. They must be read before Push_on, which resets both.
  if (w.look_ncsv != InfoWindow::Look::plain) Push_on(s, -1);
  else if (w.look_n != InfoWindow::Look::plain) Push_on(s, 1);
  const int lines = node_list_lines(s);
  long_run(s, 1, lines, lines >= 2000);
  w.node_pane.clear();
  w.node_pane_shown = true;
  std::string sep;
  if (!separator_info_export(s, sep)) return false;
  const Widths wd = node_widths(s, 2);
  const PaneCoords coords(s);
  // Whether angles run from 0 to 360 instead of -180 to 180: a θ of -90 is then printed as 270. It
  // applies to cylindrical systems only.
  const bool raise = model::csys_kind(m) == 11 && s.bar.info.combo_180360 == 1;
  if (kx == 2) {
    w.node_pane.push_back("dataformat,3");
    w.node_pane.push_back(s.sel.post.result_name);
    w.node_pane.push_back(s.readers.result_file);
  }
  // Reads the model only, so blocks of lines can be made side by side.
  auto make = [&](int i, std::string& line) {
    // i is the one-based place in the sorted list and j the node's index in the model; all columns
    // below are read with j.
    const int j = m.sort_index[z(i)];
    line.clear();
    if (w.node_on[0]) {
      model::append_Num_keta(line, m.node_num[z(j)], wd.node);
      line += sep;
    }
    std::array<double, 3> c{};
    if (coords(j, c)) {
      if (raise && c[1] < 0) c[1] += 360.0;
      // Axis a belongs to toggle a + 1, because toggle 0 is the node number.
      for (int a = 0; a < 3; ++a) {
        if (!w.node_on[z(a + 1)]) continue;
        append_real(line, c[z(a)], wd);
        line += sep;
      }
    }
    if (with_value) {
      append_real(line, m.plot_value[z(j)], wd);
      line += sep;
    }
    // Each column puts a separator behind itself, so the last one is cut off here; a line without
    // columns stays empty.
    if (line.size() >= sep.size() && line.ends_with(sep)) line.resize(line.size() - sep.size());
  };
  // Room for the widest line (five columns, each a little wider than asked
  // when a number needs it), so the text is never moved while it grows.
  const std::size_t column = z(std::max(std::abs(wd.node), wd.real) + 8) + sep.size();
  w.node_pane.reserve(w.node_pane.size() + z(lines), w.node_pane.text().size() + z(lines) * (5 * column + 2));
  // Rounds of lines made by all cores; between rounds the window is let
  // through and a Stop keeps the rest of the lines out.
  const auto rounds = platform::rounds_for(lines, 1000);
  // One text per worker, so the threads share no output and need no lock.
  std::vector<PaneText> made(z(rounds.workers));
  platform::PumpThrottle pump;
  for (int i0 = 1; i0 <= lines; i0 += rounds.size) {
    // The last round may be shorter: with rounds of 1000 and 2500 lines, it starts at 2001 and
    // holds 500.
    const int n = std::min(rounds.size, lines - i0 + 1);
    if (pump.due()) s.ui.pump();
    if (lines >= 2000) s.ui.progress(i0, lines, {});
    // A part that gets no lines this round would otherwise still hold the previous round's text,
    // which would be appended twice.
    for (PaneText& part : made) part.clear();
    platform::run_parts(rounds.workers, n, [&](int part, long long b, long long e) {
      PaneText& out = made[z(part)];
      std::string line;
      // k counts from 0 within the round and e is excluded, so the list line is i0 + k.
      for (long long k = b; k < e; ++k) {
        make(i0 + static_cast<int>(k), line);
        out.push_back(line);
      }
    });
    // Tested once the round is made, so a round enters the pane whole or not at all.
    if (s.app.stop_flag) continue;
    // Appending in part order keeps the list order, as long as lower parts are given the earlier
    // lines.
    for (const PaneText& part : made) w.node_pane.append(part);
  }
  long_run_end(s);
  return true;
}

// Fills the node pane with one column: kk 1 is the node number, 2 to 4 the coordinates, 5 the
// plotted value. No separator is added.
void set_memo1n(Session& s, int kk) {
  auto& w = s.part<InfoWindow>();
  auto& m = s.model;
  w.node_pane_shown = true;
  Push_on(s, 0);
  const Widths wd = node_widths(s, 1 << 20);
  const int lines = node_list_lines(s);
  long_run(s, 1, lines, lines > 1999);
  w.node_pane.clear();
  const int cs = model::csys_kind(m);
  // In a system of another kind the pane is left empty, whichever column was asked for.
  if (cs == 0 || cs == 11) {
    const PaneCoords coords(s);
    std::string line;
    platform::PumpThrottle pump;
    for (int i = 1; i <= lines; ++i) {
      const int j = m.sort_index[z(i)];
      pump_some(s, pump, i);
      if (i % 100 == 1 && lines > 1999) s.ui.progress(i, lines, {});
      line.clear();
      if (kk == 1) {
        model::append_Num_keta(line, m.node_num[z(j)], wd.node);
      } else if (kk >= 2 && kk <= 4) {
        std::array<double, 3> c{};
        coords(j, c);  // θ as converted, whatever the range box says
        // kk 2, 3 and 4 pick c[0], c[1] and c[2].
        append_real(line, c[z(kk - 2)], wd);
      } else if (kk == 5) {
        append_real(line, m.plot_value[z(j)], wd);
      }
      if (!s.app.stop_flag) w.node_pane.push_back(line);
    }
  }
  long_run_end(s);
}

// Fills the element pane with one column, in model order. It lowers panel10_shown and greys the
// list; header_copy_e undoes both through memo2_to_clip.
void set_memo2e(Session& s, int kk) {
  auto& w = s.part<InfoWindow>();
  auto& m = s.model;
  s.bar.info.list_font = kGreyFont;
  s.bar.info.panel10_shown = false;
  w.elem_pane_shown = true;
  Push_on(s, 0);
  const int width = digits(s.bar.info.edit4, true, s.output.int_digits);
  const std::string sep = set_tab(s);
  const int lines = static_cast<int>(s.bar.info.elem_lines.size());
  long_run(s, 2, lines, lines > 1999);
  w.elem_pane.clear();
  int i = 0;
  std::string line;
  platform::PumpThrottle pump;
  for (int j = 1; j <= m.elem_count; ++j) {
    if (!m.elem_flag[z(j)][1]) continue;
    // i counts shown elements only, and the walk ends once the list's own number of lines is
    // reached.
    if (++i > lines) break;
    pump_some(s, pump, i);
    if (i % 100 == 1 && lines > 1999) s.ui.progress(i, lines, {});
    line.clear();
    // Maps kk to an attribute slot: kk 1 reads slot 4, while 2, 3 and 4 read slots 1, 2 and 3. The
    // leading 0 only fills index 0, which kk cannot reach here.
    static constexpr std::array<int, 5> kCol{0, 4, 1, 2, 3};
    if (kk >= 1 && kk <= 4) {
      model::append_Num_keta(line, m.elem_attr[z(j)][z(kCol[z(kk)])], width);
      line += sep;
    } else if (kk == 5) {
      append_elem_nodes(line, s, j, width, sep);
    }
    if (!s.app.stop_flag) w.elem_pane.push_back(line);
  }
  long_run_end(s);
}

// Fills the element pane with the chosen columns; false when the separator was refused, with the
// pane already emptied.
bool construct_memo_e(Session& s) {
  auto& w = s.part<InfoWindow>();
  auto& m = s.model;
  const int width = digits(s.bar.info.edit4, false, s.output.int_digits);
  w.elem_pane.clear();
  w.elem_pane_shown = true;
  std::string sep;
  if (!separator_info_export(s, sep)) return false;
  // Shown elements in element-number order, as the list shows them.
  std::vector<int> rows;
  for (int j = 1; j <= m.elem_count; ++j)
    if (m.elem_flag[z(j)][1]) rows.push_back(j);
  // The sort is stable, so elements with equal numbers keep their model order.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](int a, int b) { return m.elem_attr[z(a)][4] < m.elem_attr[z(b)][4]; });
  // Cut after sorting, so a shortened list keeps the lowest element numbers.
  const int lines = static_cast<int>(std::min(rows.size(), s.bar.info.elem_lines.size()));
  long_run(s, 2, lines, lines > 0);
  // Toggles 0 to 3 read attribute slots 4, 1, 2 and 3; toggle 4, the node numbers, is handled
  // apart because it adds several columns.
  static constexpr std::array<int, 4> kCol{4, 1, 2, 3};
  std::string line;
  platform::PumpThrottle pump;
  for (int k = 1; k <= lines; ++k) {
    const int j = rows[z(k - 1)];
    pump_some(s, pump, k);
    if (k % 400 == 1) s.ui.progress(k, lines, {});
    line.clear();
    for (int c = 0; c < 4; ++c) {
      if (!w.elem_on[z(c)]) continue;
      model::append_Num_keta(line, m.elem_attr[z(j)][z(kCol[z(c)])], width);
      line += sep;
    }
    if (w.elem_on[4]) append_elem_nodes(line, s, j, width, sep);
    if (line.ends_with(sep)) line.resize(line.size() - sep.size());
    if (!s.app.stop_flag) w.elem_pane.push_back(line);
  }
  long_run_end(s);
  return true;
}

// An empty result means the name is accepted. Only the last four bytes are compared, in lower
// case, so DATA.CSV passes; Graph-R data (kx 2) takes .csv alone.
std::string save_extension_message(const Session& s, int kx, std::string_view name) {
  const std::string ext = model::lower_copy(name.size() >= 4 ? name.substr(name.size() - 4) : name);
  const bool en = s.app.eng_mode;
  if (kx == 2) return ext == ".csv" ? "" : (en ? "Save data .csv" : "拡張子　.csv　を付けて保存願います");
  if (ext == ".csv" || ext == ".txt") return "";
  return en ? "Save data .txt othewise .csv" : "拡張子　.txt　又は　.csv　を付けて保存願います";
}

// Writes the heading lines and then the pane's text; on failure the user is told and false comes
// back.
bool memo1_to_csv_file(Session& s, int kx, const std::string& path) {
  auto& w = s.part<InfoWindow>();
  std::string heads;
  bool with_heads = kx != 2;
  if (!with_heads && !w.node_pane.empty()) {
    std::string first(w.node_pane.front());
    // Spaces are dropped before the comparison, so a first line such as "data format,3" is
    // recognised too.
    std::erase(first, ' ');
    with_heads = first.starts_with("dataformat");
  }
  if (with_heads) {
    for (int n = 1; n <= 3 && !w.csv_head[z(n)].empty(); ++n) {
      // A copy is needed: set_nodecopy_head takes a view of this text and assigns to the same
      // csv_head entry.
      const std::string item = w.csv_head[z(n)];
      // Headings are worked out at save time, so they name the columns and result file of this
      // moment. Index 0 keeps script messages from being written.
      heads += set_nodecopy_head(s, 0, std::to_string(n), item);
      heads += "\r\n";
    }
  }
  platform::AtomicFile f(path);
  // Each step runs only if the one before succeeded, so commit is reached only with headings and
  // text both written.
  const bool ok = f.open() && f.write(heads) && f.write(w.node_pane.text()) && f.commit();
  if (!ok) {
    f.abandon();
    s.ui.notice((s.app.eng_mode ? "Cannot write " : "書き込めません ") + path + " (" + f.error() + ")");
  }
  return ok;
}

// Asks for a name again until its extension is accepted; an empty name, or no dialog to ask, ends
// without saving. A failed write also ends the loop and leaves the status as it was.
void memo1_to_csv(Session& s, int kx) {
  auto& w = s.part<InfoWindow>();
  for (;;) {
    const std::string name = w.save_name ? w.save_name() : std::string();
    if (name.empty()) break;
    const std::string msg = save_extension_message(s, kx, name);
    if (!msg.empty()) {
      s.ui.notice(msg);
      continue;
    }
    if (memo1_to_csv_file(s, kx, name))
      s.bar.info.status = count_status(s, w.node_pane.size(), kx == 2, s.bar.info.panel_jn, true);
    break;
  }
  idle_again(s);
}

void pcopy_n(Session& s) { node_export(s, false); }

void pcopy_ncsv(Session& s) { node_export(s, true); }

void pcopy_e(Session& s) {
  auto& w = s.part<InfoWindow>();
  auto& info = s.bar.info;
  if (!info.panel10_shown) return;
  info.status.clear();
  const bool en = s.app.eng_mode;
  if (std::none_of(w.elem_on.begin(), w.elem_on.end(), [](bool b) { return b; })) {
    const std::string t = joined_captions(s, true, true);
    request(s, en ? "Please Push " + t + " abd Push copy button." : t + " いずれか押し(複数可)次にコピ-を押します", true, 2.0);
  } else {
    info.list_font = kGreyFont;
    // Locks the pane against further clicks during the copy; idle_again below unlocks it on every
    // path of this branch.
    info.panel10_shown = false;
    Push_on(s, 2);
    w.teisi_at = 2;
    const int count = shown_count(info.edit_e);
    bool go = true;
    if (count > 0 && info.panel_je && count > hyouji_set(s)) {
      const std::string n = std::to_string(count);
      go = s.ui.ask_yes_no(en ? "Add Value " + n + "?  for copy whole data."
                              : "選択域を全てコピ-する場合、（表左）リスト上限を、" + n + " より大きくする必要あり。続けますか？");
    }
    if (!go) {
      w.look_e = InfoWindow::Look::plain;
    } else if (construct_memo_e(s)) {
      memo2_to_clip(s);
      w.look_e = InfoWindow::Look::done;
    }
  }
  idle_again(s);
  export_end(s);
}

// The result column (kk 5) has its own conditions and skips the limit question; the others need
// the pane idle and ask before copying a partial list.
void header_copy_n(Session& s, int kk) {
  auto& info = s.bar.info;
  if (kk == 5) {
    if (!kai_setting(s) || !s.model.post_panel_shown) return;
  } else {
    if (!info.panel10_shown) return;
    const int count = shown_count(info.edit_n);
    if (info.panel_jn && count > hyouji_set(s)) {
      const std::string n = std::to_string(count);
      const std::string en = kk == 4 ? "Too many Lines.  Will you copy whole selected lines ?"
                                     : "Too many Lines. will you copy whole selected lines? ";
      if (!s.ui.ask_yes_no(s.app.eng_mode ? en : "選択域を全てコピ-する場合、（表左）リスト上限を、" + n + " より大きくする必要あり。続けますか？"))
        return;
    }
  }
  if (kk == 1) info_working_begin(s);  // the node-number copy shows the re-display button at work
  jyouhou_list_2n(s);
  Push_on_n(s, kk);
  Push_on_e(s, 0);
  // A header copy and the column toggles exclude each other, so the toggles are cleared before the
  // single column is made.
  Push_on_n2(s, 0);
  set_memo1n(s, kk);
  memo1_to_clip(s, 1);
  if (kk == 1) info_working_end(s);
  s.app.stop_flag = false;
}

// Moves the header mark from the node list to this element column and clears the element toggles,
// then fills the pane and copies it.
void header_copy_e(Session& s, int kk) {
  if (!s.bar.info.panel10_shown) return;
  Push_on_n(s, 0);
  Push_on_e(s, kk);
  Push_on_e2(s, 0);
  set_memo2e(s, kk);
  memo2_to_clip(s);
  s.app.stop_flag = false;
}

// Only chooses the columns; the text is made when copy or save is pressed next. A second press
// clears the choice again.
void pcopy_graphr(Session& s) {
  auto& w = s.part<InfoWindow>();
  if (!s.bar.info.pk_shown || !w.pk_enabled) {
    // graphr_offset is the number of notices left: each refused press uses one up, and at 0 the
    // refusal is silent.
    if (w.graphr_offset >= 1) {
      s.ui.notice(s.app.eng_mode ? "Available only of post process.　 Dataformat,3" : "ポスト処理時のみ利用可能です　（Dataformat,3 型式）");
      --w.graphr_offset;
    }
    Push_on_n2(s, -8);
  } else if (w.graphr_pressed) {
    Push_on_n2(s, 0);
  } else {
    // pk's text is white while it is chosen and grey while no item is set.
    if (w.node_on[4] || result_unset(s))
      s.ui.notice(s.app.eng_mode ? "Please select item otherwise draw output result." : "計算結果の（分布）ポスト表示後、コピー 又は CSV保存 願います");
    Push_on_n2(s, 1234);
    Push_on_n(s, 0);
  }
}

// Works out one heading line and remembers its source for the next save. An index i of 1 or more
// also writes script messages; the file save passes 0. The word "node" only returns a caption and
// stores nothing.
std::string set_nodecopy_head(Session& s, int i, std::string_view item2, std::string_view item3) {
  if (item2 == "node") {
    if (i >= 1) script::Write_Message(s, i, "");
    return "Node" + std::to_string(script::Buf_to_Int(s, i, item3));
  }
  // Heading lines are numbered 1 to 3; any other number gives an empty text and changes nothing.
  const int n = script::Buf_to_Int(s, i, item2);
  if (n < 1 || n > 3) {
    if (i >= 1) script::Write_Message(s, i, "");
    return {};
  }
  auto& w = s.part<InfoWindow>();
  std::string h;
  // Text in double quotes is taken literally without them; the keywords below are looked for in
  // the whole item and replace it.
  if (item3.size() >= 2 && item3.front() == '"' && item3.back() == '"') h = std::string(item3.substr(1, item3.size() - 2));
  const std::string low = model::lower_copy(item3);
  if (low.find("seibun") != std::string::npos || low.find("item") != std::string::npos) {
    h.clear();
    const auto& ax = s.bar.info.axis_caption;
    const std::array<std::string, 5> caps{s.app.eng_mode ? "Node" : "節点", ax[0], ax[1], ax[2], s.sel.post.result_name};
    // Each chosen caption is followed by two spaces: with only x and z on, captions X and Z give
    // "X  Z  ".
    for (int k = 0; k < 5; ++k)
      if (w.node_on[z(k)]) h += caps[z(k)] + "  ";
  }
  // Tested last, so an item holding both kinds of keyword yields the file line.
  if (low.find("file") != std::string::npos || low.find("result") != std::string::npos) {
    if (s.model.post_panel_shown) {
      h = "Result Data " + s.readers.result_file;
    } else {
      h = "Pre Processing ";
      const std::string& d = s.params.summary.data_scrip_model;
      // The script name is added only when it holds at least two backslashes; otherwise the
      // heading ends after the fixed words.
      if (std::count(d.begin(), d.end(), '\\') >= 2) h += d;
    }
  }
  // The item is stored as given, not the finished text, so a later save can work it out afresh.
  w.csv_head[z(n)] = std::string(item3);
  if (i >= 1)
    script::Write_Message(s, i, "Csv heading " + std::to_string(n) + " Output = " + h,
                          "CSV ヘッダ設定 " + std::to_string(n) + " 行目 　出力=" + h);
  return h;
}

void register_info_handlers(script::HandlerTable& t) {
  // The line number and the heading text come from tokens 2 and 3 of the script line.
  t.add(script::Handler::set_nodecopy_head, [](Session& s, int i, int) {
    set_nodecopy_head(s, i, s.script.line_tok[2], s.script.line_tok[3]);
    return i;
  });
}

}  // namespace kv::selection
