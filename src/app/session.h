// The one object that owns the state of every subsystem. Nothing else holds
// mutable state, so each test and each batch run starts from a fresh Session.
#pragma once

#include <filesystem>

#include "platform/ui_host.h"

namespace kv {

// Application-shell state: language, stop request, where the drive lives.
struct AppState {
  bool eng_mode = false;      // English user interface and messages
  bool stop_flag = false;     // a stop was requested; long operations end
  std::filesystem::path drive_root;  // the folder that "X:\" stands for
};

struct Session {
  Session(platform::UiHost& ui_host, std::filesystem::path drive_root) : ui(ui_host) {
    app.drive_root = std::move(drive_root);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  platform::UiHost& ui;
  AppState app;
  // Each subsystem adds its state struct here as it lands (model store,
  // script state, output plan, solver, results, parameters, ...).
};

}  // namespace kv
