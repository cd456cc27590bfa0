#include "params/script_choice.h"

#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "common/window_asks.h"
#include "editor/script_files.h"
#include "params/window_asks.h"
#include "model/index.h"
#include "model/path_names.h"
#include "model/text.h"
#include "model/waits.h"
#include "common/params_state.h"
#include "results/result_files.h"
#include "session/session.h"

namespace kv::params {
namespace {

bool exists(const Session& s, const std::string& p) { return p.size() > 2 && results::result_exists(s, p); }

bool starts_ci(const std::string& t, std::string_view p) {
  return t.size() >= p.size() && model::equal_ignoring_case(std::string_view(t).substr(0, p.size()), p);
}
bool ends_ci(const std::string& t, std::string_view p) {
  return t.size() >= p.size() && model::equal_ignoring_case(std::string_view(t).substr(t.size() - p.size()), p);
}

// X becomes the model script; the PrePost flag follows its routines.
void take(Session& s, const std::string& x) {
  s.script.script_slot[1] = x;
  ParamFileDisplay& f = s.params.file;
  f.prepost_flag = s.params.seams.prepost_init ? s.params.seams.prepost_init(s, x) : false;
}

}  // namespace

void choose_model_script(Session& s, const ScriptChoiceInput& in) {
  ParamFileDisplay& f = s.params.file;
  script::ScriptState& st = s.script;
  const std::string& P = in.path;
  const std::string name = model::Aname(P);
  const bool rn = s.app.edition == Edition::RNVetch;
  // 1.
  f.genz_s = st.script_slot[1];
  f.yomi_s = P;
  f.keep_flag = f.prepost_flag = false;
  // 2.
  const bool H = f.fix1_visible && (f.fix1_checked || s.params.reader_mode != ReaderMode::ResultRead);
  // The script shown in the information window; the current one before any was shown.
  auto shown = [&]() -> std::string { return f.script_path_e.empty() ? st.script_slot[1] : f.script_path_e; };
  const int green = model::RColor(0, 135, 0);
  bool done = false;
  // 3.
  if (rn && !f.fix1_checked) {
    std::string S = st.script_slot[1];
    const auto& k = s.app.settings.kidou_script;
    if (ends_ci(name, "6hn")) S = P;
    else if (starts_ci(name, "12")) S = k[3];
    else if (starts_ci(name, "1")) S = k[1];
    else if (starts_ci(name, "2")) S = k[2];
    f.script_path_e = S;
    take(s, S);
    done = f.prepost_flag;
  }
  if (!done) {
    if (H) {
      // 4. Branch A: the shown script stays.
      f.keep_flag = true;
      take(s, shown());
      f.script_path_e_font = green;
    } else if (P == st.script_slot[1] || in.suffix.empty()) {
      // 5. Branch B.
      const std::string X = in.script_version == st.script_version && exists(s, P) ? P : shown();
      f.keep_flag = true;
      f.script_path_e = X;
      take(s, X);
      f.script_path_e_font = green;
    } else if (exists(s, P)) {
      // Branch C.
      f.script_path_e = P;
      take(s, P);
      f.script_path_e_font = model::RColor(250, 0, 0);
    }
    // 6. A registered start-up script of the same name.
    if (!H && !f.prepost_flag) {
      auto& set = s.app.settings;
      for (int i = 1; i <= 30; ++i) {
        const std::string& k = set.kidou_script[z(i)];
        if (k.empty() || !model::equal_ignoring_case(model::Aname(k), name)) continue;
        f.script_path_e = k;
        take(s, k);
        set.move_steps[0] = i;
        if (!f.keep_flag) s.view_panel.geo.rec.view_set[3] = set.move_steps[z(i)];
        if (f.prepost_flag) break;
      }
    }
  }
  // What a build runs is what the script window shows: the window follows
  // a new model script, or, holding unsaved edits of the script it shows,
  // keeps that script as the model script.
  if (st.script_slot[1] != st.cur_script && (st.cur_slot == 1 || st.cur_script == f.genz_s || st.cur_script.empty())) {
    if (st.script_modified && !st.cur_script.empty()) {
      f.script_path_e = st.cur_script;
      take(s, st.cur_script);
    } else {
      editor::Kirikae_macro_f2(s, 1);
    }
  }
  // 7. The script panel, marked when the file's script differs.
  f.rn_s_panel_shown = false;
  f.rn_s_panel_marked = f.yomi_s != f.genz_s;
  if (rn && !app::ask_main_window(s, &MainWindowAsks::post_window_shown)) {
    if (ends_ci(name, "m") && !model::equal_ignoring_case(name, model::Aname(st.script_slot[1]))) f.rn_s_panel_shown = true;
    f.prepost_flag = true;
  }
}

}  // namespace kv::params
