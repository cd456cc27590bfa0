// GCC 12 takes the fill of the parameter row's array (common/params_state.h),
// inlined into the constructor below, for a write past one of its members:
// a false -Wstringop-overflow of its inliner, met only in this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
#include "common/face_build.h"
#include "common/view_rotation.h"
#include "session/session.h"
#include "common/params_state.h"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "commands/element/element_state.h"
#include "commands/node/node_state.h"
#include "commands/selection/selection_state.h"
#include "common/editor_state.h"
#include "common/prepost_state.h"
#include "common/view_panel_state.h"
#include "common/heat_state.h"
#include "script/info_state.h"
#include "import/deck_state.h"
#include "import/reader_state.h"
#include "main_window/main_window_state.h"
#include "script/dispatch_state.h"
#include "script/output_plan.h"
#include "results/contour_state.h"
#include "common/graph_state.h"
#include "results/post_panel.h"
#include "selection/bar_state.h"
#include "model/set_store.h"
#include "shell/shell_state.h"
#include "solver/solver_state.h"

#include "commands/element/elem_define.h"
#include "common/axes.h"
#include "common/view_fit.h"
#include "view_control/axis_display.h"
#include "main_window/colouring.h"
#include "main_window/main_options.h"
#include "view_control/view_control.h"
#include "main_window/volume_panel.h"
#include "model/face_list.h"
#include "model/view_transform.h"
#include "params/build.h"
#include "selection/filter_bar.h"
#include "shell/assemble.h"
#include "solver/picture_name.h"

namespace kv {
namespace {

// The model store's and the draw command's seams to the view transform, the
// face list and the axes, and the draw command's picture name.
void connect_drawing(Session& s) {
  // Reads the view record when called, not when connected, so the hooks that copy this lambda use
  // the angles of that moment. It holds a reference to the session, as the other capturing lambdas
  // here do, so the Session must stay at one address for as long as the hooks can run.
  auto angle = [&s](int a) { return s.view_panel.geo.rec.angle(a); };
  s.model.kaiten_no_scale = [&s](double a, double b, double c) { app::Kaiten_no_Scale(s, a, b, c); };
  s.model.reproject_depth = [&s, angle] { app::Kaiten_zahyou_6(s, angle(1), angle(2), angle(3)); };
  // The elements are defined first, then the nodes are projected with the three current angles;
  // men_make_mac below relies on both being done before it builds its list.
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
  // This callback and out_chok_jpeg capture nothing and work on the session handed to them as t.
  // The part is created here if nothing asked for it earlier.
  s.part<params::WholeModelRedraw>().colouring_redraws = [](Session& t) { return app::ipanel_push_lists_and_draws(t); };
  s.bar.zahyou_set = [&s](int a) { app::zahyou_set(s, a); };
  // The argument is fixed at false, so this hook can only switch off, never on.
  s.view_panel.hooks.taiseki_reset = [&s] { app::taiseki_on(s, false); };
  s.view_panel.hooks.set_ent_f = [&s](int m) { app::set_ent_f(s, m); };
  s.view_panel.hooks.set_ent_f_reset = [&s] { app::set_ent_f_reset(s); };
  s.view_panel.hooks.button_up = [&s] { app::button_up(s); };
  s.view_panel.hooks.out_chok_jpeg = [](Session& t, int line, std::string_view name) {
    return solver::out_chok_jpeg(t, line, name);
  };
}

}  // namespace

// Holds the subsystem states by value, so a single allocation creates them all and they end
// together. They are built in the order listed, shell first and params last, and destroyed in
// reverse. A new state needs its member here and its initialiser in the constructor below.
struct Session::Rooms {
  ShellState shell;
  app::MainWindowState win;
  PrepostPanel prepost;
  help::InfoWindow info;
  heat::HeatState heat;
  output::OutputPlan output;
  solver::SolverState solver;
  solver::SolverPick solver_pick;
  commands::SelectionState sel;
  selection::BarState bar;
  model::SetStore sets;
  commands::ElementState elem;
  commands::NodeState nodes;
  ViewPanelState view_panel;
  results::ContourState contour;
  results::PostPanel post;
  results::GraphState graph;
  editor::EditorState editor;
  import::DeckState deck;
  import::ReaderState readers;
  script::DispatchState dispatch;
  params::ParamsState params;
};

// Allocates Rooms, then initialises the session's members from it. C++ follows the order of
// declaration in the class, not the order of this list, so rooms_ must be declared ahead of every
// member that reads through it; otherwise those initialisers would dereference a pointer not yet
// set.
Session::Session(platform::UiHost& ui_host, std::filesystem::path drive_root)
    : ui(ui_host),
      rooms_(std::make_unique<Rooms>()),
      app(rooms_->shell, rooms_->shell.settings),
      win(rooms_->win),
      prepost(rooms_->prepost),
      info(rooms_->info),
      heat(rooms_->heat),
      output(rooms_->output),
      solver(rooms_->solver),
      solver_pick(rooms_->solver_pick),
      sel(rooms_->sel),
      bar(rooms_->bar),
      sets(rooms_->sets),
      elem(rooms_->elem),
      nodes(rooms_->nodes),
      view_panel(rooms_->view_panel),
      contour(rooms_->contour),
      post(rooms_->post),
      graph(rooms_->graph),
      editor(rooms_->editor),
      deck(rooms_->deck),
      readers(rooms_->readers),
      dispatch(rooms_->dispatch),
      params(rooms_->params) {
  // The parameter is moved from here, so later code must read app.drive_root. The body runs once
  // all members exist, which lets the calls below take *this. connect_drawing comes last, so where
  // install_hooks has set the same hook, the assignment made there is the one that stays.
  app.drive_root = std::move(drive_root);
  register_handlers(dispatch.handlers);
  install_hooks(*this);
  connect_drawing(*this);
}

// Defaulted here, after Rooms is defined, because the unique_ptr can only delete a complete type.
Session::~Session() = default;

}  // namespace kv
