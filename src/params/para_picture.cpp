/*
 * Finds the JPEG that belongs to the result file read last and has the window show it.
 * show_parametor_picture first tries the result's own name, then shorter names made by cutting
 * known endings off the path, and at last the name patterns. A found picture goes into the
 * ParaPicture part before the window is asked to load it. When there is none, the user gets a
 * notice unless one of the quiet cases applies.
 */
#include "params/para_picture.h"

#include "import/reader_state.h"
#include "model/path_names.h"
#include "model/text.h"
#include "results/post_panel.h"
#include "results/result_files.h"
#include "common/window_asks.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::params {

namespace {

// Returns "" when the piece would start before the path or run past its end, so short paths simply
// fail the comparisons that use it.
std::string lower_at(const std::string& r, std::ptrdiff_t at, std::size_t n) {
  if (at < 0 || static_cast<std::size_t>(at) + n > r.size()) return {};
  return model::lower_copy(std::string_view(r).substr(static_cast<std::size_t>(at), n));
}

std::string head(const std::string& r, std::ptrdiff_t n) { return n > 0 ? r.substr(0, static_cast<std::size_t>(n)) : std::string(); }

}  // namespace

std::string picture_name(const Session& s, const std::string& buf, const std::string& kaku) {
  if (!results::result_exists(s, buf + kaku)) return {};
  if (results::result_exists(s, buf + ".jpg")) return buf + ".jpg";
  if (results::result_exists(s, buf + "_temp.jpg")) return buf + "_temp.jpg";
  return {};
}

// The places are counted from the end and expect a three-letter extension for the short endings:
// in "beam_f.dat" the "_f." starts six characters from the end, which leaves "beam.jpg". A later
// matching rule replaces an earlier one.
std::string picture_by_pattern(const std::string& r) {
  const auto L = static_cast<std::ptrdiff_t>(r.size());
  std::string name;
  if (lower_at(r, L - 17, 9) == ".vis_psf.") name = head(r, L - 17) + ".jpg";
  for (const char* p : {"_f.", "_h.", "_s."})
    if (lower_at(r, L - 6, 3) == p) name = head(r, L - 6) + ".jpg";
  for (const char* p : {"_neis.", "_neih."})
    if (lower_at(r, L - 9, 6) == p) name = head(r, L - 9) + ".jpg";
  return name;
}

void caption_set(Session& s, const std::string& buf) {
  const std::string name = model::Aname_A(buf);
  s.part<ParaPicture>().caption = s.app.eng_mode ? " Parameter Information " + name : "パラメ-タ情報 " + name;
}

void show_parametor_picture(Session& s) {
  const std::string r = s.readers.result_file;
  const auto L = static_cast<std::ptrdiff_t>(r.size());
  if (L < 4) return;
  const std::string ext = lower_at(r, L - 4, 4);
  std::string name = picture_name(s, head(r, L - 4), ext);
  if (name.empty() && ext == ".unv") {
    if (lower_at(r, L - 13, 7) == "_therm_") {
      // Cuts "_therm_", two characters and the extension, 13 in all: "beam_therm_01.unv" leads to
      // the picture of "beam.unv".
      name = picture_name(s, head(r, L - 13), ".unv");
    } else {
      // Tries the name without its last two characters, then without the last one: "beam12.unv"
      // looks for "beam.unv" first and "beam1.unv" next. Each needs that data file to exist as
      // well as its picture.
      name = picture_name(s, head(r, L - 6), ".unv");
      if (name.empty()) name = picture_name(s, head(r, L - 5), ".unv");
    }
  } else if (name.empty()) {
    name = picture_by_pattern(r);
  }
  if (!name.empty() && results::result_exists(s, name)) {
    // Saved from a script without a parameter line: no box, nothing to tell;
    // an earlier result's picture would name the wrong data.
    if (s.params.file.lines == 0) {
      s.part<ParaPicture>().shown = false;
      app::ask_main_window(s, &app::WindowAsks::show_param_picture, false);
      return;
    }
    ParaPicture& pic = s.part<ParaPicture>();
    pic.picture = name;
    caption_set(s, r);
    pic.shown = true;
    app::ask_main_window(s, &app::WindowAsks::show_param_picture, true);
    // The callback may set shown back to false, so the flag is read again after it and the window
    // closed if needed.
    if (pic.show) pic.show(s);
    if (!pic.shown) {  // the window found nothing in it to show
      app::ask_main_window(s, &app::WindowAsks::show_param_picture, false);
      return;
    }
    const std::string ktemp = model::lower_copy(s.app.work_folder + "ktemp");
    if (!s.status.solver_banner_shown && !model::bufcheck_buf(model::lower_copy(name), ktemp))
      app::ask_main_window(s, &app::WindowAsks::show_param_display);
    return;
  }
  if (s.app.batch_mode || s.status.solver_banner_shown || s.solver_pick.qlarin_chosen) return;
  // The notice says the parameter file is missing: a result whose parameter
  // file is there (a repeated run saves its decks without pictures, with
  // their parameter files) has its values read and shown in the box.
  const std::string& pam = s.post.para_file;
  if (!pam.empty() && results::result_exists(s, pam)) return;
  // A file name is added to the notice only when a pattern matched but its picture was absent.
  const std::string n = name.empty() ? std::string() : head(r, L - 4) + ".jpg";
  s.ui.notice((s.app.eng_mode ? "No parameter JPEG file exists: " : "パラメータファイルが存在しません") + n);
}

}  // namespace kv::params
