// kestrovan: with arguments, the command-line batch mode (no window);
// without, the main window.
#include <QApplication>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/session.h"
#include "app/ui/tform1.h"
#include "platform/codepage.h"
#include "platform/paths.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 1) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args[0] == "-h" || args[0] == "--help") {
      std::cout << kv::app::batch_usage();
      return 0;
    }
    kv::platform::HeadlessUiHost ui;
    ui.notice_sink = [](std::string_view t) {
      std::cout << kv::platform::cp932_to_terminal(t) << std::endl;
    };
    kv::Session session(ui, kv::platform::drive_root_from_env());
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      session.app.program_file = exe;
      session.app.install_prefix = exe.parent_path();
    }
    fs::path cwd = fs::current_path(ec);
    return kv::app::run_command_line(session, args, cwd, std::cout, std::cerr);
  }

  QApplication app(argc, argv);
  // The window layer answers questions and shows notices; until it does, headless.
  kv::platform::HeadlessUiHost ui;
  kv::Session session(ui, kv::platform::drive_root_from_env());
  kv::ui::TForm1 form1(session);
  form1.show();
  return app.exec();
}
