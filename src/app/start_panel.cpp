#include "app/start_panel.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "app/session.h"
#include "platform/paths.h"

namespace kv::app {

int slide_height(int h, int s) {
  const double f = std::pow(static_cast<double>(s) / kSlideSteps, 0.2);
  return std::min(h, static_cast<int>(std::lround(h * f)));
}

int kidou_check(const std::array<std::string, 31>& slots,
                const std::function<bool(const std::string&)>& exists) {
  int n = 0;
  for (std::size_t j = 1; j <= 30; ++j)
    if (slots[j].size() > 5 && exists(slots[j])) ++n;
  return n;
}

int kidou_check(Session& s) {
  return kidou_check(s.app.shell.settings.kidou_script, [&s](const std::string& path) {
    const auto native = platform::to_native_path(path, s.app.drive_root);
    std::error_code ec;
    return native && std::filesystem::is_regular_file(*native, ec);
  });
}

}  // namespace kv::app
