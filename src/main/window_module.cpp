// The windowed program: the windows, the view and the flows between them
// (also what the tests start).
#include <QApplication>
#include <filesystem>

#include "main/modules.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "shell/ui/main_program.h"

extern "C" __attribute__((visibility("default"))) int kv_windows_main(int& argc, char** argv) {
  namespace fs = std::filesystem;
  QApplication app(argc, argv);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  kv::ui::MainProgram program(kv::platform::drive_root_from_env(), kv::platform::InstanceMarkers::default_folder(),
                              ec ? fs::path() : exe);
  if (!program.start()) return 0;
  return app.exec();
}
