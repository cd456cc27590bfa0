// kestrovan: with arguments, the command-line batch mode (no window);
// without, the main window.
#include <QApplication>
#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/session.h"
#include "app/ui/tform1.h"
#include "editor/ui/tform2.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "view/element_view.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 1) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args[0] == "-h" || args[0] == "--help") {
      std::cout << kv::app::batch_usage();
      return 0;
    }
    // Pictures are drawn with no display at all.
    kv::view::prefer_offscreen_platform();
    QGuiApplication gui(argc, argv);
    kv::platform::HeadlessUiHost ui;
    ui.notice_sink = [](std::string_view t) {
      std::cout << kv::platform::cp932_to_terminal(t) << std::endl;
    };
    kv::Session session(ui, kv::platform::drive_root_from_env());
    kv::view::ElementView view(session, kv::view::kStartViewWidth, kv::view::kStartViewHeight);
    kv::view::connect_element_view(session, view);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      session.app.program_file = exe;
      session.app.install_prefix = exe.parent_path();
    }
    fs::path cwd = fs::current_path(ec);
    return kv::app::run_batch(session, args, cwd, std::cout, std::cerr);
  }

  QApplication app(argc, argv);
  // The window layer answers questions and shows notices; until it does, headless.
  kv::platform::HeadlessUiHost ui;
  kv::Session session(ui, kv::platform::drive_root_from_env());
  kv::view::ElementView view(session, kv::view::kStartViewWidth, kv::view::kStartViewHeight);
  kv::view::connect_element_view(session, view);
  kv::ui::TForm1 form1(session);
  form1.show();
  // The script window lives as long as the main window; nothing opens it yet but start-up.
  kv::ui::TForm2 form2(session);
  form2.show();
  return app.exec();
}
