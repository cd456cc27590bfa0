// Bytes as a script run in batch mode, as the command line runs it; parts
// after the first are the files its includes and calls can name.
#include "fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::script_case({reinterpret_cast<const char*>(data), size});
  return 0;
}
