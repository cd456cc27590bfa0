#include "support/test_support.h"

#include "common/set_array.h"
#include "model/model_store.h"
#include "shell/session.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kv::test {
namespace fs = std::filesystem;

int add_node(Session& s, int n, double x, double y, double z) {
  auto& m = s.model;
  const int r = ++m.node_count;
  m.node_num[r] = n;
  model::set_node_index(m, n, r);
  m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  return r;
}

int add_elem(Session& s, int kind, std::initializer_list<int> nodes, int prop, int type) {
  auto& m = s.model;
  const int e = ++m.elem_count;
  m.elem_node[e] = {};
  m.elem_node[e][0] = kind;
  int k = 1;
  for (int n : nodes) m.elem_node[e][k++] = n;
  m.elem_attr[e] = {static_cast<int>(nodes.size()), prop, 1, type, e};
  return e;
}

bool small_store(Session& s, int ne, int node_num_max, int sets) {
  auto& k = s.model.caps;
  k.ne_capacity = ne;
  k.node_num_max = node_num_max;
  k.data_capacity = ne;
  k.face_limit = -4 * ne;
  k.set_capacity = sets;
  k.out_group_capacity = sets;
  return app::Set_array(s) == app::AllocResult::Ok;
}

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "kvtest.XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string read_all(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void write_all(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string drive_file(const fs::path& drive, const std::string& rel, const std::string& text) {
  const fs::path p = drive / rel;
  fs::create_directories(p.parent_path());
  write_all(p, text);
  std::string w = "C:\\" + rel;
  for (char& c : w)
    if (c == '/') c = '\\';
  return w;
}

namespace {

// Starts program with args and the environment plus env, stdin from
// /dev/null; fa (destroyed here) already routes stdout and stderr. The pid, or -1.
pid_t spawn(const std::string& program, const std::vector<std::string>& args, const fs::path& cwd,
            const std::vector<std::string>& env, posix_spawn_file_actions_t& fa) {
  std::vector<std::string> argv_s{program};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_s;
  for (char** e = environ; *e; ++e) env_s.emplace_back(*e);
  env_s.insert(env_s.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : env_s) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : -1;
}

}  // namespace

ProcessResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const fs::path& cwd, const std::vector<std::string>& env) {
  TempDir io;
  fs::path out_path = io / "out", err_path = io / "err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProcessResult r;
  pid_t pid = spawn(program, args, cwd, env, fa);
  if (pid < 0) return r;
  int status = 0;
  waitpid(pid, &status, 0);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = read_all(out_path);
  r.err = read_all(err_path);
  return r;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& args,
                               const fs::path& cwd, const std::vector<std::string>& env) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, p[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_ = spawn(program, args, cwd, env, fa);
  ::close(p[1]);
  out_fd_ = p[0];
}

RunningProgram::~RunningProgram() {
  kill();
  if (out_fd_ >= 0) ::close(out_fd_);
}

bool RunningProgram::read_line(std::string& line, int timeout_ms) {
  for (;;) {
    std::size_t nl = pending_.find('\n');
    if (nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return true;
    }
    pollfd pfd{out_fd_, POLLIN, 0};
    if (out_fd_ < 0 || ::poll(&pfd, 1, timeout_ms) <= 0) return false;
    char buf[4096];
    ssize_t n = ::read(out_fd_, buf, sizeof buf);
    if (n <= 0) return false;
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

bool RunningProgram::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

void RunningProgram::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace kv::test
