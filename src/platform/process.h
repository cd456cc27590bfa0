// Starting another program without waiting for it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kv::platform {

// Starts program with args (argv[1..]; no shell parses them) in a session of
// its own and returns at once; the program outlives this one. False with
// *error only when no process could be made; a program that then fails to
// run is not reported.
bool start_detached(const std::filesystem::path& program, const std::vector<std::string>& args,
                    std::string* error = nullptr);

}  // namespace kv::platform
