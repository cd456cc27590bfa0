// What every fuzz target shares: a private drive folder emptied before each
// input, a session with a small model store on it, and the input cut into
// files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "platform/ui_host.h"

namespace kv::fuzz {

// The folder standing for the drive of this process; emptied by fresh().
const std::filesystem::path& drive();

// A session on drive() with a small store, after emptying the drive.
struct Case {
  platform::HeadlessUiHost ui;
  std::unique_ptr<Session> s;
  Case();
};

// The input cut at lines "@@@@": the first part and the further parts.
std::vector<std::string_view> parts(const std::uint8_t* data, std::size_t size);

// Writes bytes as drive()/name (folders made as needed); its native path.
std::string put(const std::string& name, std::string_view bytes);

}  // namespace kv::fuzz
