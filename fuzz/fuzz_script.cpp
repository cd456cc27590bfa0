// Bytes as a script run in batch mode, as the command line runs it. Parts
// after the first (cut at "@@@@" lines) are the files a.kva, b.kva, ... an
// include or call can name; all of it lives on the case's drive.
#include <sstream>

#include "app/batch.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::Case c;
  const auto p = kv::fuzz::parts(data, size);
  for (std::size_t k = 1; k < p.size() && k <= 4; ++k) kv::fuzz::put(std::string(1, static_cast<char>('a' + k - 1)) + ".kva", p[k]);
  const std::string script = kv::fuzz::put("m.kva", p[0]);
  std::ostringstream out, err;
  kv::app::run_batch(*c.s, {script}, kv::fuzz::drive(), out, err);
  return 0;
}
