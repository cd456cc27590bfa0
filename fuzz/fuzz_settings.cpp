// The files read at start-up: the first part as the init file's lines, the
// second as a settings copy.
#include <cstdlib>

#include "fuzz_cases.h"
#include "shell/settings_file.h"
#include "shell/shell_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::settings_case({reinterpret_cast<const char*>(data), size});
  return 0;
}

// With KV_FUZZ_SEED=<file>, writes the default init file and the settings a
// fresh session saves, as a seed, and ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seed = std::getenv("KV_FUZZ_SEED");
  if (!seed) return 0;
  kv::fuzz::Case c;
  std::ofstream(seed, std::ios::binary)
      << kv::app::default_init_file(kv::app::InitFlavour::Main64) << "\n@@@@\n"
      << kv::app::write_settings_text(c.s->app.settings, kv::app::settings_context(*c.s, 3));
  std::exit(0);
}
