#include "platform/process.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::platform {

namespace {

// True while a member of process group pgid that is not a zombie is left.
bool group_alive(int pgid) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(it->path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) continue;
    // After the name: state, parent, process group.
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    long parent = 0, group = 0;
    if (rest >> state >> parent >> group && group == pgid && state != 'Z') return true;
  }
  return false;
}

}  // namespace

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

int start_logged(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd, const std::filesystem::path& log, std::string* error) {
  std::string path = program.string(), folder = cwd.string(), log_path = log.string();
  std::vector<std::string> owned;
  owned.push_back(path);
  owned.insert(owned.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : owned) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The middle process reports the started program's id through a pipe.
  int ids[2];
  if (::pipe2(ids, O_CLOEXEC) != 0) {
    if (error) *error = std::strerror(errno);
    return 0;
  }
  const pid_t middle = ::fork();
  if (middle < 0) {
    if (error) *error = std::strerror(errno);
    ::close(ids[0]);
    ::close(ids[1]);
    return 0;
  }
  if (middle == 0) {
    const pid_t child = ::fork();
    if (child == 0) {
      // A session and process group of its own, led by the returned id:
      // end_process_group reaches everything the program starts.
      ::setsid();
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (in < 0 || out < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::execve(path.c_str(), argv.data(), environ);
      ::_exit(127);
    }
    const int id = child;
    (void)!::write(ids[1], &id, sizeof id);
    ::_exit(child < 0 ? 1 : 0);
  }
  ::close(ids[1]);
  int id = 0;
  if (::read(ids[0], &id, sizeof id) != static_cast<ssize_t>(sizeof id)) id = 0;
  ::close(ids[0]);
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (id <= 0) {
    if (error) *error = "the program could not be started";
    return 0;
  }
  return id;
}

void end_process_group(int pid) {
  if (pid <= 1 || ::killpg(pid, SIGTERM) != 0) return;
  // Half a second to end on their own, then no choice.
  for (int i = 0; i < 10; ++i) {
    ::usleep(50000);
    if (::killpg(pid, 0) != 0) return;
    if (!group_alive(pid)) return;
  }
  ::killpg(pid, SIGKILL);
}

bool process_running(int pid) {
  if (pid <= 0 || ::kill(pid, 0) != 0) return false;
  // Where nobody reaps orphans, an ended program stays as a zombie.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

}  // namespace kv::platform
