// The files read at start-up: the first part as the init file's lines, the
// second as a settings copy read by the start-up's last pass.
#include <cstdlib>
#include <fstream>

#include "app/init_file.h"
#include "app/settings_copies.h"
#include "app/settings_file.h"
#include "fuzz_support.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::Case c;
  const auto p = kv::fuzz::parts(data, size);
  const std::string init(p[0]);
  kv::app::parse_init_lines(kv::platform::split_lines(init), false);
  kv::app::parse_init_lines(kv::platform::split_lines(init), true);
  if (p.size() > 1) kv::app::Readfile_F2x(*c.s, kv::fuzz::put("set.ini", p[1]), 3);
  return 0;
}

// With KV_FUZZ_SEED=<file>, writes the default init file and the settings a
// fresh session would save there, as a seed, and ends.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* seed = std::getenv("KV_FUZZ_SEED");
  if (!seed) return 0;
  kv::fuzz::Case c;
  const std::string text = kv::app::default_init_file(kv::app::InitFlavour::Main64) + "\n@@@@\n" +
                           kv::app::write_settings_text(c.s->app.shell.settings, kv::app::settings_context(*c.s, 3));
  std::ofstream(seed, std::ios::binary) << text;
  std::exit(0);
}
