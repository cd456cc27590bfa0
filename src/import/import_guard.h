// What every mesh import ends with: repeated node and element numbers of the
// file resolved (the last definition stands, one warning per kind), and an
// element on a node nobody defined refused with the model put back as it was
// before the read.
#pragma once

#include <cstddef>

namespace kv {
struct Session;
}

namespace kv::import {

class ImportGuard {
 public:
  // Notes the model's extent before a reader adds to it.
  explicit ImportGuard(Session& s);
  // After the reader, for script line `line` (0 for none): false when the
  // read was refused (the error is written and the model restored).
  bool finish(int line);
  // The repeated numbers alone: for a reader that renumbers its elements
  // before it returns (finish then finds none).
  void keep_last_definitions(int line);

 private:
  void drop_repeated_nodes(int line);
  void drop_repeated_elements(int line);
  void restore();

  Session& s_;
  int nodes_ = 0, elems_ = 0, sets_ = 0, face_sets_ = 0, constraints_ = 0;
  int face_fill_ = 0;  // the end of the face-set entries
};

}  // namespace kv::import
