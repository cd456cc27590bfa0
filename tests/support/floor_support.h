// Test helpers of the bottom floors (model/ and platform/): temporary
// folders, running a program, and a small model store. Nothing here knows the
// session, so the floor's own tests link only the floor.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/message_channel.h"

namespace kv::model {
struct ModelStore;
}

namespace kv::test {

// Sizes a model store small for a test, as the program would: ne nodes and
// elements, node numbers below node_num_max, ne result rows, `groups` output
// groups and face_limit face rows (0: -4 x ne). True when it was allocated.
bool small_store(model::ModelStore& m, int ne, int node_num_max, int groups = 2, int face_limit = 0);

// Node number n at (x, y, z) in the next row of the store; returns the row.
int add_node(model::ModelStore& m, int n, double x, double y = 0, double z = 0);
// An element of the kind code and node numbers in the next row, numbered as
// its row; returns the row.
int add_elem(model::ModelStore& m, int kind, std::initializer_list<int> nodes, int prop = 1, int type = 1);

// Collects the messages model routines send, in order, with their script
// lines; `eng` picks the wording of the channels made after it is set.
struct MessageLog {
  std::vector<std::string> lines;
  std::vector<int> at;
  bool eng = false;
  model::MessageChannel channel();
};

// A fresh folder under the system temp folder, removed with its contents at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::string read_all(const std::filesystem::path& p);
void write_all(const std::filesystem::path& p, const std::string& bytes);
// Writes text to drive/rel (folders made) and returns its "C:\" path.
std::string drive_file(const std::filesystem::path& drive, const std::string& rel, const std::string& text);

struct ProcessResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs a program with arguments (no shell), optional extra environment
// entries "NAME=value", in the folder cwd; collects both output streams.
ProcessResult run_program(const std::string& program, const std::vector<std::string>& args,
                          const std::filesystem::path& cwd = {},
                          const std::vector<std::string>& env = {});

// A program started with its standard output on a pipe, read while it runs.
// The destructor kills it when it is still running.
class RunningProgram {
 public:
  RunningProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd = {}, const std::vector<std::string>& env = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  bool started() const { return pid_ > 0; }
  // The next line of standard output without its LF; false at the end of the
  // output or when none came within timeout_ms.
  bool read_line(std::string& line, int timeout_ms);
  bool running();
  // Kills the program and waits for it.
  void kill();

 private:
  int pid_ = -1;
  int out_fd_ = -1;
  std::string pending_;
};

}  // namespace kv::test
