// kestrovan: with arguments, the command-line batch mode (no window);
// without, the main window. Qt lives in the modules of main/modules.h, so
// that a batch run loads it only when it draws.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "common/face_build.h"
#include "common/view_panel_state.h"
#include "main/modules.h"
#include "output/save.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "results/post_panel_play.h"
#include "shell/batch.h"
#include "session/session.h"
#include "solver/openfoam_here.h"
#include "solver/solver_state.h"
#include "view/start_view.h"

namespace {

namespace fs = std::filesystem;

fs::path program_file() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

// A module beside the program, or null after saying why not.
void* open_module(const fs::path& exe, const char* name) {
  if (exe.empty()) {
    std::cerr << "ERROR Cannot find the program's folder, where " << name << " is" << std::endl;
    return nullptr;
  }
  const fs::path file = exe.parent_path() / name;
  void* m = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!m) std::cerr << "ERROR Cannot load " << file.string() << ": " << dlerror() << std::endl;
  return m;
}

template <class F>
F entry(void* module, const char* name) {
  void* f = dlsym(module, name);
  if (!f) std::cerr << "ERROR " << name << " missing: " << dlerror() << std::endl;
  return reinterpret_cast<F>(f);
}

// The batch view: every drawing and picture hook starts as a stand-in that
// loads the pictures module, whose view then takes the hooks over, and
// passes its call on.
class BatchPictures {
 public:
  BatchPictures(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  BatchPictures(const BatchPictures&) = delete;
  BatchPictures& operator=(const BatchPictures&) = delete;
  ~BatchPictures() {
    if (ahead_.joinable()) ahead_.join();
    if (view_) close_(view_);
  }

  void connect(kv::Session& s) {
    s_ = &s;
    kv::view::centre_view(s.view_panel.geo.rec, kv::view::kStartViewWidth, kv::view::kStartViewHeight);
    auto& h = s.view_panel.hooks;
    stand_in(h.byouga_e, [](kv::Session& t) -> auto& { return t.view_panel.hooks.byouga_e; });
    stand_in(h.byouga_x, [](kv::Session& t) -> auto& { return t.view_panel.hooks.byouga_x; });
    stand_in(h.jpeg_save_all, [](kv::Session& t) -> auto& { return t.view_panel.hooks.jpeg_save_all; });
    stand_in(h.jpeg_save_para, [](kv::Session& t) -> auto& { return t.view_panel.hooks.jpeg_save_para; });
    stand_in(h.byouga_nyuryoku, [](kv::Session& t) -> auto& { return t.view_panel.hooks.byouga_nyuryoku; });
    stand_in(h.byouga_nmaru, [](kv::Session& t) -> auto& { return t.view_panel.hooks.byouga_nmaru; });
    stand_in(h.byouga_nmaru_t, [](kv::Session& t) -> auto& { return t.view_panel.hooks.byouga_nmaru_t; });
    auto& post = s.part<kv::results::PostPanelPlay>();
    stand_in(post.paint_contour, [](kv::Session& t) -> auto& { return t.part<kv::results::PostPanelPlay>().paint_contour; });
    stand_in(post.paint_arrows, [](kv::Session& t) -> auto& { return t.part<kv::results::PostPanelPlay>().paint_arrows; });
    auto& note = s.part<kv::app::FaceBuildNote>();
    stand_in(note.box_hides_model, [](kv::Session& t) -> auto& { return t.part<kv::app::FaceBuildNote>().box_hides_model; });
    s.part<kv::output::SaveSeams>().view_ahead = [this] { load_ahead(); };
  }

 private:
  // The module's view in place of the stand-ins; false when it cannot be
  // loaded (said once), and the stand-ins then draw nothing.
  bool load() {
    if (ahead_.joinable()) ahead_.join();
    if (view_) return true;
    if (failed_) return false;
    failed_ = true;
    void* m = open_module(exe(), kPicturesModule);
    if (!m) return false;
    auto open = entry<kv_pictures_open_fn>(m, "kv_pictures_open");
    close_ = entry<kv_pictures_close_fn>(m, "kv_pictures_close");
    if (!open || !close_) return false;
    view_ = open(*s_, argc_, argv_);
    failed_ = false;
    return true;
  }

  fs::path exe() const { return s_->app.program_file.empty() ? program_file() : s_->app.program_file; }

  // Qt's libraries take a while to load: a save that will make pictures
  // loads the module on a thread of its own while its decks are written.
  // Only the loading happens there (load() then finds it loaded and makes
  // the view on this thread); a failure is said by load().
  void load_ahead() {
    if (view_ || failed_ || ahead_.joinable()) return;
    const fs::path file = exe();
    if (file.empty()) return;
    try {
      ahead_ = std::thread([file = file.parent_path() / kPicturesModule] { dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL); });
    } catch (const std::system_error&) {
      // No thread to spare: the module loads at the first picture as before.
    }
  }

  // The module's view replaces the hook, and with it this closure, while it
  // runs: after load() only locals are used.
  template <class R, class... A, class Get>
  void stand_in(std::function<R(A...)>& hook, Get get) {
    hook = [this, get](A... a) -> R {
      kv::Session& s = *s_;
      const Get own = get;
      if (!load()) return R();
      return own(s)(std::forward<A>(a)...);
    };
  }

  int& argc_;
  char** argv_;
  kv::Session* s_ = nullptr;
  void* view_ = nullptr;
  kv_pictures_close_fn close_ = nullptr;
  bool failed_ = false;
  std::thread ahead_;
};

// The system's font configuration (its rules and font lists, read from
// files) is the largest single piece of a windowed start and needs nothing
// of Qt: it is read on a thread of its own while Qt's libraries load, and Qt
// finds it read. Without the library or a thread, Qt reads it as before.
class FontsAhead {
 public:
  FontsAhead() {
    void* fc = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    auto init = fc ? reinterpret_cast<int (*)()>(dlsym(fc, "FcInit")) : nullptr;
    if (!init) return;
    try {
      thread_ = std::thread(init);
    } catch (const std::system_error&) {
    }
  }
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;
  ~FontsAhead() { wait(); }
  // Before Qt's first font: read twice at once, it would be read twice over.
  void wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args[0] == "-h" || args[0] == "--help") {
      std::cout << kv::app::batch_usage();
      return 0;
    }
    // Declared first: the view and Qt end after the session, as they did
    // when they lived here.
    BatchPictures pictures(argc, argv);
    kv::platform::HeadlessUiHost ui;
    ui.notice_sink = [](std::string_view t) {
      std::cout << kv::platform::cp932_to_terminal(t) << std::endl;
    };
    kv::Session session(ui, kv::platform::drive_root_from_env());
    // The executable and its folder: the size class and the caption suffix come from them.
    const fs::path exe = program_file();
    if (!exe.empty()) {
      session.app.program_file = exe;
      session.app.install_prefix = exe.parent_path();
    }
    session.solver.install.foam_here = kv::solver::foam_here_places_of_process();
    pictures.connect(session);
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return kv::app::run_command_line(session, args, cwd, std::cout, std::cerr);
  }

  FontsAhead fonts;
  void* windows = open_module(program_file(), kWindowsModule);
  auto run = windows ? entry<kv_windows_main_fn>(windows, "kv_windows_main") : nullptr;
  if (!run) return 1;
  fonts.wait();
  return run(argc, argv);
}
