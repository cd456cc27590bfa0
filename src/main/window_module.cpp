// The windowed program: the windows, the view and the flows between them
// (also what the tests start).
#include <QApplication>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "main/modules.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "shell/ui/main_program.h"

namespace {

// The windows' start allocates some twenty megabytes in small pieces (the
// widgets, their texts, the tables), and the first touch of every page of
// them is a fault of its own: on a virtual machine those faults take a good
// part of the time to the first window. The heap grows by that much at once
// here, before any of it is touched, and the kernel is asked to back it
// with huge pages; the allocations that follow are carved out of it. Only
// where the block comes from the heap (not under a sanitizer's allocator).
void heap_in_huge_pages() {
  constexpr std::size_t kSize = std::size_t{24} << 20;
  constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
  // A block this large is mapped apart; given back, it teaches malloc to
  // take blocks of its size from the heap and to keep that much free room
  // there (as the first large block a model gives back would).
  void* volatile apart = std::malloc(kSize);  // volatile: the pair is not optimised away
  std::free(apart);
  const auto end = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
  const std::uintptr_t end0 = end();
  void* block = std::malloc(kSize - 4096);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t end1 = end();
  if (block && end1 - end0 >= kSize / 2 && at < end1 && at + kSize - 4096 <= end1) {
    const std::uintptr_t lo = (at + kHuge - 1) & ~(kHuge - 1), hi = (at + kSize - 4096) & ~(kHuge - 1);
    if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
  }
  std::free(block);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int kv_windows_main(int& argc, char** argv) {
  namespace fs = std::filesystem;
  heap_in_huge_pages();
  QApplication app(argc, argv);
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  kv::ui::MainProgram program(kv::platform::drive_root_from_env(), kv::platform::InstanceMarkers::default_folder(),
                              ec ? fs::path() : exe);
  if (!program.start()) return 0;
  return app.exec();
}
