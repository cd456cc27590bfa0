// Coincident faces found by their corner rows in one pass: a face waits in a
// hash table keyed by its sorted corners until the face of the same corners
// arrives, so memory follows the faces still unmatched, not the model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::app {

// Sorted corner rows and the shape (3 for a triangle, whose third and fourth
// corners are one row, else 4): two faces of equal keys lie on each other.
struct FaceKey {
  std::array<int, 4> c{};
  int shape = 4;
  bool operator==(const FaceKey&) const = default;
};

// Key of the corner rows of a face row (columns 2..5 in walking order).
FaceKey face_key(int c1, int c2, int c3, int c4);

// Faces offered in a fixed order: each meets the one waiting with its key
// (which then stops waiting) or waits itself.
class FaceMatcher {
 public:
  // The id of the waiting face of the same key, or -1 when this one now waits.
  long long offer(const FaceKey& k, std::uint32_t id);
  std::size_t waiting() const { return used_; }

 private:
  struct Slot {
    FaceKey key;
    std::uint32_t id = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  std::size_t home(const FaceKey& k) const;
  void grow();
  void erase(std::size_t at);
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace kv::app
