#include "common/face_pairs.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/page_advice.h"

namespace kv::app {

FaceKey face_key(int c1, int c2, int c3, int c4) {
  FaceKey k;
  k.shape = c3 == c4 ? 3 : 4;
  // Five exchanges sort four values.
  auto order = [](int& a, int& b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    a = lo;
    b = hi;
  };
  order(c1, c2);
  order(c3, c4);
  order(c1, c3);
  order(c2, c4);
  order(c2, c3);
  k.c = {c1, c2, c3, c4};
  return k;
}

// Every bit of the corners reaches the low bits the slot is taken from, so
// that the keys of one core's share of the faces (split by tag) still spread
// over all slots.
std::uint32_t FaceMatcher::tag(const FaceKey& k) {
  auto pair = [](int a, int b) { return std::uint64_t{static_cast<std::uint32_t>(a)} << 32 | static_cast<std::uint32_t>(b); };
  std::uint64_t h = pair(k.c[0], k.c[1]) * 0x9E3779B97F4A7C15ull ^ pair(k.c[2], k.c[3]) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(k.shape);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return (static_cast<std::uint32_t>(h) & 0x7FFFFFFFu) | (k.shape == 3 ? 0x80000000u : 0u);
}

void FaceMatcher::grow() {
  std::vector<Slot> old = std::move(slots_);
  platform::reserve_taken(slots_, std::max<std::size_t>(1024, old.size() * 2));
  slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
  for (const Slot& s : old) {
    if (s.id == kEmpty) continue;
    std::size_t i = s.tag & (slots_.size() - 1);
    while (slots_[i].id != kEmpty) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = s;
  }
}

void FaceMatcher::reserve(std::size_t faces) {
  if (!slots_.empty()) return;
  std::size_t n = 1024;
  while (n < faces * 2) n *= 2;
  platform::reserve_taken(slots_, n);
  slots_.assign(n, Slot{});
}

// Linear probing without tombstones: the slots after a freed one move back
// where their probe allows.
void FaceMatcher::erase(std::size_t at) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = at;
  for (std::size_t i = (at + 1) & mask; slots_[i].id != kEmpty; i = (i + 1) & mask) {
    const std::size_t h = slots_[i].tag & mask;
    if (((i - h) & mask) >= ((i - hole) & mask)) {
      slots_[hole] = slots_[i];
      hole = i;
    }
  }
  slots_[hole].id = kEmpty;
  --used_;
}

namespace {
// Four corners compared as two words, without a call.
bool same_corners(const std::array<int, 4>& a, const std::array<int, 4>& b) {
  std::uint64_t x[2], y[2];
  std::memcpy(x, a.data(), sizeof x);
  std::memcpy(y, b.data(), sizeof y);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1])) == 0;
}
}  // namespace

long long FaceMatcher::offer(const FaceKey& k, std::uint32_t id, std::uint32_t t) {
  if (slots_.empty() || (used_ + 1) * 2 > slots_.size()) grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = t & mask;
  for (; slots_[i].id != kEmpty; i = (i + 1) & mask) {
    if (slots_[i].tag == t && same_corners(slots_[i].c, k.c)) {
      const std::uint32_t other = slots_[i].id;
      erase(i);
      return other;
    }
  }
  slots_[i] = Slot{k.c, id, t};
  ++used_;
  return -1;
}

}  // namespace kv::app
