/*
 * Keeps the mesh-source colour in the caller's map under one key; a missing key reads as black.
 */
#include "model/fluent_blue.h"

namespace kv::model {

int fluent_blue_font(const std::map<std::string, int>& font) {
  const auto it = font.find("fluent_blue");
  return it == font.end() ? kFluentBlack : it->second;
}

void set_fluent_blue_font(std::map<std::string, int>& font, int colour) { font["fluent_blue"] = colour; }

}  // namespace kv::model
