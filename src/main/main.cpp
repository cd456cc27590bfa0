// kestrovan: with arguments, the command-line batch mode (no window);
// without, the main window.
#include <QApplication>
#include <QGuiApplication>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "shell/batch.h"
#include "shell/session.h"
#include "shell/ui/main_program.h"
#include "view/element_view.h"
#include "view/node_marks.h"

namespace {

// The executable and its folder: the size class and the caption suffix come from them.
void locate_program(kv::Session& session) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    session.app.program_file = exe;
    session.app.install_prefix = exe.parent_path();
  }
}

QtMessageHandler qt_messages = nullptr;

// Qt looks for a Wayland socket in the runtime folder before it loads any
// platform, the off-screen one too; without XDG_RUNTIME_DIR that look only
// warns, about a folder the off-screen platform never uses.
void without_runtime_folder_notice(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  qt_messages(type, context, text);
}

// The Qt application of the batch mode: fonts and pictures, no display.
std::unique_ptr<QGuiApplication> offscreen_application(int& argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qt_messages = qInstallMessageHandler(without_runtime_folder_notice);
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(qt_messages);
  return app;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc > 1) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args[0] == "-h" || args[0] == "--help") {
      std::cout << kv::app::batch_usage();
      return 0;
    }
    // Qt is started only when a first picture is painted, and then off
    // screen: a batch run never talks to a display.
    std::unique_ptr<QGuiApplication> gui;
    kv::platform::HeadlessUiHost ui;
    ui.notice_sink = [](std::string_view t) {
      std::cout << kv::platform::cp932_to_terminal(t) << std::endl;
    };
    kv::Session session(ui, kv::platform::drive_root_from_env());
    kv::view::ElementView view(session, kv::view::kStartViewWidth, kv::view::kStartViewHeight, true);
    view.before_paint = [&gui, &argc, argv] { gui = offscreen_application(argc, argv); };
    kv::view::connect_element_view(session, view);
    kv::view::connect_node_marks(session, view);
    locate_program(session);
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return kv::app::run_command_line(session, args, cwd, std::cout, std::cerr);
  }

  QApplication app(argc, argv);
  // The windows, the view and the flows between them (also what the tests start).
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  kv::ui::MainProgram program(kv::platform::drive_root_from_env(), kv::platform::InstanceMarkers::default_folder(),
                              ec ? fs::path() : exe);
  if (!program.start()) return 0;
  return app.exec();
}
