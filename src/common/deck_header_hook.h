// What the readers of the heat-model decks leave for the thermal-stress
// writers above them: each deck's path goes to the material header scan,
// which the program installs once (s.part<DeckHeaderHook>(); unset, a read
// takes no constants), and the model's property list.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kv {
struct Session;
}

namespace kv::app {

struct DeckHeaderHook {
  // False when a header value is no number: the message is written and the
  // calling read stops.
  std::function<bool(Session&, const std::string& deck)> read_young;
  // The heat result reader's look at the case elements once its temperature
  // table ends (the model-generator edition shows the import panel by it).
  std::function<bool(Session&)> case_check;
  // The diagnostic list k of the heat-model inputs, after a FrontISTR mesh
  // read (k = 1).
  std::function<void(Session&, int k)> write_line_get_temp;
};

// The property list and thickness table of the heat model read last, as the
// FrontISTR mesh reader and the NEi Nastran heat result reader leave them
// for the thermal-stress decks (reached as s.part<StressProperties>()).
inline constexpr int kPropRows = 1000;
struct StressProperties {
  // Rows 1..1000 {property, material}; the rows in use.
  std::vector<std::array<int, 2>> rows = std::vector<std::array<int, 2>>(kPropRows + 1);
  int count = 0;
  // Entry P > 0: shell thickness of row P; entry 1000 + P > 0: row P is solid.
  std::vector<float> thickness = std::vector<float>(2 * kPropRows + 1, 0.0f);
  void clear() {
    rows.assign(kPropRows + 1, {});
    thickness.assign(2 * kPropRows + 1, 0.0f);
    count = 0;
  }
};

// The scan for a deck just opened by a reader, in the model-generator
// edition only; true when the read may go on.
bool read_deck_header(Session& s, const std::string& deck);

}  // namespace kv::app
