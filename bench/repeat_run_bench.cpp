// A saving repeated run of 10 combinations of a 1,000-hexahedron model: each
// combination runs the script, writes its deck and its parameter files.
// Target: at most 0.1 s per combination (no solver runs here).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/params_state.h"
#include "common/set_array.h"
#include "model/model_store.h"
#include "params/grids.h"
#include "params/repeat.h"
#include "params/repeat_run.h"
#include "params/values.h"
#include "run/run_start.h"
#include "session/session.h"

namespace {
namespace fs = std::filesystem;

// Times a complete saving run over ten values of one parameter. The session writes a script for a
// small box to a temporary folder, allocates the store, runs the script once and then fills in the
// repeat settings as the parameter window would hold them. The benchmark calls the saving run on
// that session and turns notices or error lines into the skip message if it does not finish. The
// folder is removed with the session.
struct RepeatSession {
  kv::platform::HeadlessUiHost ui;
  fs::path dir = fs::temp_directory_path() / "kv_bench_repeat";
  // ui and dir must stay declared above s, because members are initialized in declaration order
  // and s is built from both.
  kv::Session s{ui, dir};
  RepeatSession() {
    // The folder name is fixed, so files left by an interrupted run are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir / "w");
    {
      // The enclosing block closes the stream, so the script is fully on disk before it is run.
      std::ofstream f(dir / "m.kva", std::ios::binary | std::ios::trunc);
      f << "パラメータファイル名,_param.txt\r\n計算ソフト,calculix,.inp\r\np==100\r\nパラメータ変更,Load,p\r\n";
      const int points = 11;
      // Node numbers start at 1 with x fastest: id(0, 0, 0) is 1 and id(10, 10, 10) is 1331.
      auto id = [&](int x, int y, int z) { return 1 + x + points * (y + points * z); };
      for (int z = 0; z < points; ++z)
        for (int y = 0; y < points; ++y)
          for (int x = 0; x < points; ++x) f << "節点," << id(x, y, z) << "," << x << "," << y << "," << z << "\r\n";
      // Corners go round the lower face and then the upper one; the first cell is 1, 2, 13, 12,
      // 122, 123, 134, 133.
      for (int z = 0; z < 10; ++z)
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 10; ++x)
            f << "要素," << id(x, y, z) << "," << id(x + 1, y, z) << "," << id(x + 1, y + 1, z) << ","
              << id(x, y + 1, z) << "," << id(x, y, z + 1) << "," << id(x + 1, y, z + 1) << "," << id(x + 1, y + 1, z + 1) << ","
              << id(x, y + 1, z + 1) << "\r\n";
      // The limits 1331 and 1000 and the loaded node 1331 are tied to the box size above and must
      // change with it.
      f << "節点選択,ｎ,n,1,1331\r\n要素選択,n,e,1,1000\r\n桁設定,12,2,,-6\r\n出力,\"*NODE\"\r\n節点出力,calc\r\n"
           "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\r\n要素出力,calc\r\n出力,\"*CLOAD\"\r\n出力,\"1331,3,\"+p\r\nend\r\n";
    }
    // The capacities must be set before Set_array, which allocates from them.
    auto& k = s.model.caps;
    k.ne_capacity = 5000;
    k.node_num_max = 10000;
    k.data_capacity = 5000;
    k.face_limit = -20000;
    k.set_capacity = 2;
    k.out_group_capacity = 5;
    kv::app::Set_array(s);
    s.script.script_slot[1] = (dir / "m.kva").string();
    kv::script::Macro_jikkou_0(s);
    kv::params::kihon_set_0(s);
    kv::params::h_set(s);
    s.params.file.edit13 = (dir / "w").string();
    s.params.file.edit12 = "cube";
    s.params.file.edit17_index = 0;
    s.params.k_set = true;
    s.params.renzoku_set.at(1, 1, 1, 1) = 10.1;  // p from 100 to 1000 in 10 values
    // With the start value 100 from the script, ten even values give steps of 100.
    s.params.renzoku_set.at(1, 1, 2, 1) = 1000;
    s.params.renzoku_set.at(1, 1, 3, 1) = 1;
    kv::params::ComboBox3Click(s, 0);
    kv::params::ComboBox4Click(s, 0);
    ui.default_answer = true;
  }
  ~RepeatSession() { fs::remove_all(dir); }
};

void BM_SavingRunTenCombinations(benchmark::State& state) {
  RepeatSession r;
  for (auto _ : state) {
    const auto end = kv::params::renzoku_hozon(r.s, true);
    if (end != kv::params::RepeatEnd::Finished) {
      std::string why = std::to_string(static_cast<int>(end));
      for (const std::string& n : r.ui.notices) why += " | " + n;
      for (const std::string& m : r.s.script.process_list)
        if (m.find("ERROR") != std::string::npos || m.find("エラー") != std::string::npos) why += " | " + m;
      state.SkipWithError(("the run did not finish: " + why).c_str());
      // Leaves before the warning scan, so that the first reason is the one reported.
      break;
    }
    // A warning means the model is not the 10 x 10 x 10 box the figure is for.
    for (const std::string& m : r.s.script.process_list)
      if (m.find("WARNING") != std::string::npos || m.find("重複") != std::string::npos) {
        state.SkipWithError(("the box was not built as meant: " + m).c_str());
        return;
      }
  }
  // As a rate this is combinations per second, and inverting it gives seconds per combination: 3
  // iterations in 1.5 s are 30 combinations, or 0.05 s each.
  state.counters["s_per_combination"] =
      benchmark::Counter(10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SavingRunTenCombinations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
