// Whether two paths name one file: by device and inode when both exist,
// else by their paths made absolute with links and "." / ".." resolved as
// far as they exist (a file not made yet).
#pragma once

#include <filesystem>

namespace kv::platform {

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace kv::platform
