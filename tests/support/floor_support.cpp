/*
 * Builds small model stores and runs child programs for tests, along with the scratch files the
 * runs use. A store is sized first and then filled one row at a time; rows count from 1, and
 * adding a node or element advances the store's own counter. Both ways of running a program share
 * one spawn step and differ in where output goes: to files read after the program has ended, or to
 * a pipe read while it works. The pid and the pipe's read end belong to the running-program
 * object, which drops the pid once the child has been waited for.
 */
#include "support/floor_support.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <new>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

#include "model/model_store.h"

// Declared outside the namespace; inside it, the name would mean a different variable.
extern char** environ;

namespace kv::test {
namespace fs = std::filesystem;

bool small_store(model::ModelStore& m, int ne, int node_num_max, int groups, int face_limit) {
  m.release();
  auto& k = m.caps;
  k.ne_capacity = ne;
  k.node_num_max = node_num_max;
  k.data_capacity = ne;
  k.face_limit = face_limit != 0 ? face_limit : -4 * ne;
  k.set_capacity = groups;
  k.out_group_capacity = groups;
  // The rows the program's allocation gives these capacities without fluid
  // output; a positive face limit lends the faces the node rows' depth column.
  const std::size_t N = static_cast<std::size_t>(ne) + 1;
  const std::size_t F = static_cast<std::size_t>(std::abs(k.face_limit));
  // With ne 10 and face_limit 0 the limit becomes -40, so N is 11, F is 40 and R stays 11. With
  // face_limit 40, R grows to 40 and sort_tmp_key is not allocated.
  const std::size_t R = k.face_limit < 1 ? N : std::max(N, F);
  const std::size_t C = 10;
  const std::size_t K = static_cast<std::size_t>(std::max({k.layer_bot, k.layer_top, 2})) + 1;
  const bool ok = m.plot_value.allocate(N) && m.node_num.allocate(N) && m.value_order.allocate(N) &&
                  m.node_xyz.allocate(R) && m.face_zone.allocate(C + 1) && m.elem_node.allocate(N) &&
                  m.node_vec.allocate(N) && m.sort_key.allocate(F) && m.sort_tmp_index.allocate(F) &&
                  (k.face_limit > 0 || m.sort_tmp_key.allocate(F)) && m.sort_index.allocate(F) &&
                  m.face_flag.allocate(F) && m.res_val.allocate(N) && m.res_layer.assign(N, K) &&
                  m.elem_flag.allocate(N) && m.node_flag.allocate(N) &&
                  m.out_elem_sel.assign(N, std::max<std::size_t>(static_cast<std::size_t>(groups) + 1, 27)) &&
                  m.faceset_face.allocate(N) && m.shown_flag.allocate(N) && m.elem_attr.allocate(N) &&
                  m.node_index.allocate(static_cast<std::size_t>(node_num_max) + 1) && m.face_tab.allocate(F + 1);
  // The chain stops at the first table that fails, so earlier ones may already be allocated when
  // release() is called.
  if (!ok) {
    m.release();
    return false;
  }
  m.face_zone[0][0] = static_cast<int>(C);
  m.faceset_name.assign(static_cast<std::size_t>(groups) + 2, std::string());
  m.faceset_count.assign(static_cast<std::size_t>(groups) + 2, 0);
  m.node_label.assign(model::ModelStore::kNodeLabelCapacity + 1, model::NodeLabel{});
  m.node_slots = 10;
  m.N = static_cast<int>(N);
  m.F = static_cast<int>(F);
  m.D = static_cast<int>(N);
  m.R = static_cast<int>(R);
  m.C = static_cast<int>(C);
  m.allocated = true;
  return true;
}

model::MessageChannel MessageLog::channel() {
  // The lambda captures nothing and gets its log through the pointer, so the MessageLog must
  // outlive the channel and stay at its address.
  auto write = [](void* to, int line, std::string_view text) {
    auto& log = *static_cast<MessageLog*>(to);
    log.lines.emplace_back(text);
    log.at.push_back(line);
  };
  return {write, this, eng};
}

// The row is not checked against the capacity: a store sized with ne takes at most ne nodes, in
// rows 1 to ne.
int add_node(model::ModelStore& m, int n, double x, double y, double z) {
  const int r = ++m.node_count;
  m.node_num[r] = n;
  model::set_node_index(m, n, r);
  m.node_xyz[r] = {0, x, y, z, 0, 0, 0};
  return r;
}

int add_elem(model::ModelStore& m, int kind, std::initializer_list<int> nodes, int prop, int type) {
  const int e = ++m.elem_count;
  // Clearing first leaves zeros behind a short node list: nodes {4, 5, 6} fill columns 1 to 3, and
  // the node count in elem_attr is 3.
  m.elem_node[e] = {};
  m.elem_node[e][0] = kind;
  int k = 1;
  for (int n : nodes) m.elem_node[e][k++] = n;
  m.elem_attr[e] = {static_cast<int>(nodes.size()), prop, 1, type, e};
  return e;
}

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so it needs a modifiable buffer.
  std::string tmpl = (fs::temp_directory_path() / "kvtest.XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restores the owner's rights on the top folder in case a test took them away; the error code
  // keeps the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string.
std::string read_all(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void write_all(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// rel must be relative: "a/b.inp" is written below drive and returned as "C:\a\b.inp".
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
  // Pointers are taken only once the string vector is complete, as growing it could move the
  // strings.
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
  // Files, unlike pipes, cannot fill up and block the child while waitpid waits for it.
  posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ProcessResult r;
  pid_t pid = spawn(program, args, cwd, env, fa);
  if (pid < 0) return r;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal gives 128 plus its number, so SIGKILL (9) gives 137; one that
  // never started keeps -1.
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
  // The parent's write end is closed by now; while it stayed open, reading would never reach the
  // end of the output.
  out_fd_ = p[0];
}

RunningProgram::~RunningProgram() {
  kill();
  if (out_fd_ >= 0) ::close(out_fd_);
}

// Serves buffered text first: after a read of "ab\ncd" it returns "ab" and keeps "cd" until the
// rest of that line arrives. The timeout applies to each wait, not to the whole call.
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
  // waitpid has collected the child, so its pid may be reused; forgetting it keeps kill() from
  // hitting another process.
  pid_ = -1;
  return false;
}

void RunningProgram::kill() {
  // This guard matters beyond saving work: a pid of -1 would send the signal to every process the
  // user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

}  // namespace kv::test
