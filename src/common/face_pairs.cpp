#include "common/face_pairs.h"

#include <algorithm>
#include <utility>

namespace kv::app {

FaceKey face_key(int c1, int c2, int c3, int c4) {
  FaceKey k;
  k.shape = c3 == c4 ? 3 : 4;
  k.c = {c1, c2, c3, c4};
  std::sort(k.c.begin(), k.c.end());
  return k;
}

std::size_t FaceMatcher::home(const FaceKey& k) const {
  std::uint64_t h = static_cast<std::uint32_t>(k.shape);
  for (int v : k.c) h = (h ^ static_cast<std::uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

void FaceMatcher::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
  for (const Slot& s : old) {
    if (s.id == kEmpty) continue;
    std::size_t i = home(s.key);
    while (slots_[i].id != kEmpty) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = s;
  }
}

// Linear probing without tombstones: the slots after a freed one move back
// where their probe allows.
void FaceMatcher::erase(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = at;
  for (std::size_t i = (at + 1) & mask; slots_[i].id != kEmpty; i = (i + 1) & mask) {
    const std::size_t h = home(slots_[i].key);
    if (((i - h) & mask) >= ((i - hole) & mask)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole].id = kEmpty;
  --used_;
}

long long FaceMatcher::offer(const FaceKey& k, std::uint32_t id) {
  if (slots_.empty() || (used_ + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = home(k);
  for (; slots_[i].id != kEmpty; i = (i + 1) & mask) {
    if (slots_[i].key == k) {
      const std::uint32_t other = slots_[i].id;
      erase(i);
      return other;
    }
  }
  slots_[i] = Slot{k, id};
  ++used_;
  return -1;
}

}  // namespace kv::app
