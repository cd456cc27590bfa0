// A file chosen for import in the format KV_FUZZ_FORMAT; parts after the
// first are the companion files the format reads beside it.
#include "fuzz_cases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kv::fuzz::Format* f = kv::fuzz::format(KV_FUZZ_FORMAT);
  if (!f) __builtin_trap();
  kv::fuzz::import_case(*f, {reinterpret_cast<const char*>(data), size});
  return 0;
}
