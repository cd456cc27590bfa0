#include "platform/zero_array.h"

#include "platform/page_advice.h"
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>

#include <cstdint>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace kv::platform {
namespace {

std::size_t page_size() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// Below this a range is cheaper to write than to give back.
constexpr std::size_t kGiveBackBytes = 64 * 1024;
// Tables from this size on ask for huge pages (see map_zero_pages).
constexpr std::size_t kHugePageBytes = 16 * 1024 * 1024;
// Tables from this size up to kHugePageBytes start on a 2 MB block, so that
// huge pages asked for later (ask_huge_pages) cover their first rows. Larger
// ones are left where they fall: on a block, their partly used blocks would
// hold some megabytes more in a large model.
constexpr std::size_t kHugeBlock = 2 * 1024 * 1024;
constexpr std::size_t kBlockStartBytes = 2 * kHugeBlock;

bool all_zero(const unsigned char* p, std::size_t n) {
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    if (w != 0) return false;
  }
  for (; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

// Zeros are written only where a byte is not zero yet: a page never written
// reads as zero without being taken, and writing it would take it (a whole
// 2 MB huge page at once), so clearing a range nobody wrote costs reads.
void clear(unsigned char* p, std::size_t n) {
  if (!all_zero(p, n)) std::memset(p, 0, n);
}

}  // namespace

ZeroPages map_zero_pages(std::size_t bytes) {
  const std::size_t page = page_size();
  if (bytes == 0 || bytes > SIZE_MAX - 3 * page) return {};
  const std::size_t body = (bytes + page - 1) / page * page;
  // A huge page covers only a 2 MB block wholly inside the table.
  const bool on_block = body >= kBlockStartBytes && body < kHugePageBytes;
  const std::size_t slack = on_block ? kHugeBlock : 0;
  const std::size_t length = body + 2 * page + slack;
  // Address space only: the kernel commits each page at its first write.
  void* base = mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return {};
  auto* first = static_cast<unsigned char*>(base) + page;
  if (on_block) {
    const auto a = reinterpret_cast<std::uintptr_t>(first);
    first += (kHugeBlock - a % kHugeBlock) % kHugeBlock;
  }
  if (mprotect(first, body, PROT_READ | PROT_WRITE) != 0) {
    munmap(base, length);
    return {};
  }
  // Large tables are written in long runs: one fault per 2 MB instead of one
  // per page where the kernel offers huge pages on request. Smaller ones
  // (script tables, flag rows of the start-up size) are mostly read or
  // written in part, and a huge page is taken and zeroed whole even by a
  // read of one byte.
  if (body >= kHugePageBytes) madvise(first, body, MADV_HUGEPAGE);
  return {base, length, first + (body - bytes)};
}

void ask_huge_pages(unsigned char* p, std::size_t n) {
  if (n == 0) return;
  const std::size_t page = page_size();
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t lo = a / page * page, hi = (a + n + page - 1) / page * page;
  madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

bool take_pages(unsigned char* p, std::size_t n) {
  if (n == 0) return true;
  const std::size_t page = page_size();
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t lo = a / page * page, hi = (a + n + page - 1) / page * page;
  return madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_POPULATE_WRITE) == 0 || errno != EINVAL;
}

bool take_pages_on_cores(unsigned char* p, std::size_t n) {
  // Below a few blocks the threads cost more than they share.
  constexpr std::size_t kOnCoresBytes = 4 * kHugeBlock;
  if (n < kOnCoresBytes) return take_pages(p, n);
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = a / kHugeBlock, end = (a + n + kHugeBlock - 1) / kHugeBlock;
  std::atomic<bool> ok{true};
  run_parts(worker_count(), static_cast<long long>(end - first), [&](int, long long from, long long to) {
    const std::uintptr_t lo = std::max(a, (first + static_cast<std::uintptr_t>(from)) * kHugeBlock);
    const std::uintptr_t hi = std::min(a + n, (first + static_cast<std::uintptr_t>(to)) * kHugeBlock);
    if (hi > lo && !take_pages(reinterpret_cast<unsigned char*>(lo), hi - lo)) ok = false;
  });
  return ok;
}

void unmap_zero_pages(ZeroPages& p) {
  if (p.base) munmap(p.base, p.length);
  p = {};
}

void zero_bytes(unsigned char* p, std::size_t n) {
  if (n == 0) return;
  const std::size_t page = page_size();
  if (n < kGiveBackBytes) {
    clear(p, n);
    return;
  }
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t lo = (a + page - 1) / page * page;
  const std::uintptr_t hi = (a + n) / page * page;
  clear(p, lo - a);
  // Private anonymous pages read as zero again after MADV_DONTNEED.
  if (hi > lo && madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_DONTNEED) != 0)
    std::memset(reinterpret_cast<void*>(lo), 0, hi - lo);
  clear(reinterpret_cast<unsigned char*>(hi), a + n - hi);
}

}  // namespace kv::platform
