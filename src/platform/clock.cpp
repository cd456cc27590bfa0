/*
 * Reads a steady clock as 32-bit milliseconds and suspends the calling thread.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace kv::platform {

std::uint32_t clock_ms() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void sleep_ms(int ms) {
  // Zero or negative waits return at once.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace kv::platform
