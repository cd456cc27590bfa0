#include "model/fluent_blue.h"

#include "shell/session.h"

namespace kv::model {

int fluent_blue_font(const Session& s) {
  const auto& font = s.solver.panel.font;
  const auto it = font.find("fluent_blue");
  return it == font.end() ? kFluentBlack : it->second;
}

void set_fluent_blue_font(Session& s, int colour) { s.solver.panel.font["fluent_blue"] = colour; }

}  // namespace kv::model
