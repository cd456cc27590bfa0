#include "platform/process.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::platform {

bool start_detached(const std::filesystem::path& program, const std::vector<std::string>& args,
                    std::string* error) {
  // Everything the child needs is made before the fork: after it only
  // async-signal-safe calls are allowed.
  std::string path = program.string();
  std::vector<std::string> owned;
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Fork twice so that the started program is nobody's child here: it is
  // reaped by the system, never left as a zombie of this process.
  const pid_t middle = ::fork();
  if (middle < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  if (middle == 0) {
    ::setsid();
    const pid_t child = ::fork();
    if (child == 0) {
      ::execve(path.c_str(), argv.data(), environ);
      ::_exit(127);
    }
    ::_exit(child < 0 ? 1 : 0);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error) *error = "the program could not be started";
    return false;
  }
  return true;
}

}  // namespace kv::platform
