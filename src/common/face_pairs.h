// Coincident faces found by their corner rows in one pass: a face waits in a
// hash table keyed by its sorted corners until the face of the same corners
// arrives, so memory follows the faces still unmatched, not the model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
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
  long long offer(const FaceKey& k, std::uint32_t id) { return offer(k, id, hash(k)); }
  // The same with the key's hash given; hashing and prefetching the slots of
  // several faces before offering them lets their memory reads overlap.
  long long offer(const FaceKey& k, std::uint32_t id, std::uint32_t h);
  static std::uint32_t hash(const FaceKey& k);
  void prefetch(std::uint32_t h) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[h & (slots_.size() - 1)]);
  }
  // Room for this many waiting faces without growing.
  void reserve(std::size_t faces);
  std::size_t waiting() const { return used_; }
  // The waiting faces (key and id), in no order.
  std::vector<std::pair<FaceKey, std::uint32_t>> waiting_faces() const;
  // Whether a face of this key waits.
  bool holds(const FaceKey& k) const;

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    FaceKey key;
    std::uint32_t id = kEmpty;
    std::uint32_t hash = 0;  // kept so that moving slots back needs no key hashed again
  };
  void grow();
  void erase(std::size_t at);
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace kv::app
