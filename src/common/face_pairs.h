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
  long long offer(const FaceKey& k, std::uint32_t id) { return offer(k, id, tag(k)); }
  // The same with the key's tag given; tagging and prefetching the slots of
  // several faces before offering them lets their memory reads overlap.
  long long offer(const FaceKey& k, std::uint32_t id, std::uint32_t t);
  // The key's hash, its top bit the shape.
  static std::uint32_t tag(const FaceKey& k);
  void prefetch(std::uint32_t t) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[t & (slots_.size() - 1)]);
  }
  std::size_t waiting() const { return used_; }
  // Room for this many waiting faces before the first offer, so that the
  // table does not grow through every size on its way there.
  void reserve(std::size_t faces);
  // f(sorted corners, id) for every waiting face, in no order.
  template <class F>
  void each_waiting(const F& f) const {
    for (const Slot& s : slots_)
      if (s.id != kEmpty) f(s.c, s.id);
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
  struct Slot {
    std::array<int, 4> c{};
    std::uint32_t id = kEmpty;
    std::uint32_t tag = 0;  // kept so that moving slots back hashes no key again
  };
  void grow();
  void erase(std::size_t at);
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace kv::app
