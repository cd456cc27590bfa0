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

// Starts program with args in a session of its own (led by the program, so
// its id names its process group), in the folder cwd, with
// standard input from /dev/null and standard output and error written to
// log (made anew). Returns the started program's id, or 0 with *error.
int start_logged(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd, const std::filesystem::path& log, std::string* error = nullptr);

// Ends the program of id pid (from start_logged) and everything it started
// (its process group): asked to end, then killed after half a second.
void end_process_group(int pid);

// True while the program of id pid (from start_logged) runs.
bool process_running(int pid);

}  // namespace kv::platform
