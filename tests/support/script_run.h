// A session with a small model store on a temporary drive, running whole
// scripts through the batch mode as the command line does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "common/set_array.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "run/run_start.h"
#include "shell/batch.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::test {

// Script lines of twelve nodes on a 3 x 2 x 2 grid (x 0..2, y 0..1, z 0..1)
// and two hexahedra.
inline std::string two_hexa_script() {
  std::string t;
  int n = 0;
  for (int z = 0; z <= 1; ++z)
    for (int y = 0; y <= 1; ++y)
      for (int x = 0; x <= 2; ++x)
        t += "節点," + std::to_string(++n) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
  return t + "要素,1,2,5,4,7,8,11,10\n要素,2,3,6,5,8,9,12,11\n";
}

struct ScriptRun : ::testing::Test {
  TempDir drive;
  platform::HeadlessUiHost ui;
  Session s{ui, drive.path()};
  std::ostringstream out, err;

  explicit ScriptRun(bool english = true) {
    auto& k = s.model.caps;
    k.ne_capacity = 2500;
    k.node_num_max = 7500;
    k.data_capacity = 2500;
    k.face_limit = -10000;
    k.set_capacity = 5;
    k.out_group_capacity = 5;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
    s.app.eng_mode = english;
  }
  // Runs the script (bytes as the file holds them) as m.kva, with further
  // command-line arguments; the exit status.
  int run(const std::string& script, const std::vector<std::string>& more = {}) {
    write_all(drive / "m.kva", script);
    std::vector<std::string> args{(drive / "m.kva").string()};
    args.insert(args.end(), more.begin(), more.end());
    return app::run_batch(s, args, drive.path(), out, err);
  }
  // Runs the script as the script window does (slot 1, no start-up reset,
  // so a loaded heat-exchanger design stays); 0, or 1 when the run stopped
  // with an error.
  int run_window(const std::string& script) {
    write_all(drive / "m.kva", script);
    s.script.script_slot[1] = (drive / "m.kva").string();
    script::Macro_jikkou_0(s);
    for (const auto& line : s.script.process_list) out << line << '\n';
    return s.script.err_flag ? 1 : 0;
  }
  std::vector<std::string> messages() const { return {s.script.process_list.begin(), s.script.process_list.end()}; }
  // Value of the script variable written exactly name; -1e300 when none.
  double var(const std::string& name) const {
    for (int k = 1; k <= s.script.hensuu_count; ++k)
      if (s.script.hensuu_name[static_cast<std::size_t>(k)] == name) return s.script.hensuu_value[static_cast<std::size_t>(k)];
    return -1e300;
  }
  bool said(const std::string& text) const {
    const auto& l = s.script.process_list;
    return std::find(l.begin(), l.end(), text) != l.end();
  }
  // Coordinates of node number n; -1e300 when it does not exist.
  std::array<double, 3> at(int n) {
    const int r = model::node_row(s.model, n);
    if (r < 1) return {-1e300, -1e300, -1e300};
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    return {p[1], p[2], p[3]};
  }
};

}  // namespace kv::test
