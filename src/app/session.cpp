/*
 * Constructing a Session sets its drive root, fills the handler table, then installs hooks.
 */
#include "app/session.h"

#include "app/assemble.h"

namespace kv {

Session::Session(platform::UiHost& ui_host, std::filesystem::path drive_root) : ui(ui_host) {
  app.drive_root = std::move(drive_root);
  register_handlers(dispatch.handlers);
  install_hooks(*this);
}

}  // namespace kv
