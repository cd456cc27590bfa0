// GCC 12 takes the fill of the parameter row's array (params/params_state.h),
// inlined into the constructor below, for a write past one of its members:
// a false -Wstringop-overflow of its inliner, met only in this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#include "common/face_build.h"
#include "common/view_rotation.h"
#include "shell/session.h"
#pragma GCC diagnostic pop

#include "commands/element/elem_define.h"
#include "common/axes.h"
#include "common/view_fit.h"
#include "main_window/axis_display.h"
#include "main_window/colouring.h"
#include "main_window/main_options.h"
#include "main_window/view_control.h"
#include "main_window/volume_panel.h"
#include "model/face_list.h"
#include "model/view_transform.h"
#include "selection/filter_bar.h"
#include "shell/assemble.h"
#include "solver/picture_name.h"

namespace kv {
namespace {

// The model store's and the draw command's seams to the view transform, the
// face list and the axes, and the draw command's picture name.
void connect_drawing(Session& s) {
  auto angle = [&s](int a) { return s.view_panel.geo.rec.angle(a); };
  s.model.kaiten_no_scale = [&s](double a, double b, double c) { app::Kaiten_no_Scale(s, a, b, c); };
  s.model.reproject_depth = [&s, angle] { app::Kaiten_zahyou_6(s, angle(1), angle(2), angle(3)); };
  s.model.rebuild_shown_faces = [&s, angle] {
    commands::define_elem_0(s);
    app::Kaiten_no_Scale(s, angle(1), angle(2), angle(3));
  };
  // The face list needs this run's element kinds and its nodes projected (it
  // drops the faces turned away): without them a run's first picture had none.
  s.view_panel.hooks.men_make_mac = [&s](int mode) {
    s.model.rebuild_shown_faces();
    app::men_make_mac(s, mode);
  };
  s.view_panel.hooks.jiku_shokika_0 = [&s] { app::Jiku_shokika_0(s); };
  s.view_panel.hooks.auto_size_m = [&s](int m) { app::Auto_Size_m(s, m); };
  s.view_panel.hooks.auto_focus_m = [&s](int m) { app::Auto_Focus_m(s, m); };
  s.view_panel.hooks.setten_sel4 = [&s] { selection::setten_sel(s, 4); };
  s.view_panel.hooks.panel_reset = [&s] { app::Panel_reset(s); };
  s.view_panel.hooks.ipanel_push = [&s] { app::ipanel_push(s); };
  s.bar.zahyou_set = [&s](int a) { app::zahyou_set(s, a); };
  s.view_panel.hooks.taiseki_reset = [&s] { app::taiseki_on(s, false); };
  s.view_panel.hooks.set_ent_f = [&s](int m) { app::set_ent_f(s, m); };
  s.view_panel.hooks.set_ent_f_reset = [&s] { app::set_ent_f_reset(s); };
  s.view_panel.hooks.button_up = [&s] { app::button_up(s); };
  s.view_panel.hooks.out_chok_jpeg = [](Session& t, int line, std::string_view name) {
    return solver::out_chok_jpeg(t, line, name);
  };
}

}  // namespace

Session::Session(platform::UiHost& ui_host, std::filesystem::path drive_root) : ui(ui_host) {
  app.drive_root = std::move(drive_root);
  register_handlers(dispatch.handlers);
  install_hooks(*this);
  connect_drawing(*this);
}

}  // namespace kv
