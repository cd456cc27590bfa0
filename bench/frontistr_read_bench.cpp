// Reading the FrontISTR mesh of a 100 x 100 x 100 box (1,030,301 nodes,
// 1,000,000 hexahedra) that our own node and element writers saved, with
// "!NODE", "!ELEMENT, TYPE=361, EGRP=ALL" and "!END" around their lines
// (target 1 s). bench/frontistr_vs_meshio.sh times whole processes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "bench_support.h"
#include "formats/frontistr/frontistr_reader.h"
#include "output/save.h"
#include "platform/files.h"
#include "script/output_plan.h"

namespace {

constexpr int kCellsFrontistrRead = 100;
constexpr int kPoints = kCellsFrontistrRead + 1;

void build_box_frontistr_read(kv::Session& s) {
  fill_hex_box(s, kCellsFrontistrRead);
  auto& m = s.model;
  for (int r = 1; r <= m.node_count; ++r) m.out_elem_sel.set(static_cast<std::size_t>(r), 1, true);
}

// The lines of one output statement (code 1 nodes, 55 element lines) saved
// into the file path.
bool save_lines(kv::Session& s, int code, const std::filesystem::path& path) {
  auto& o = s.output;
  kv::output::ensure_statement_rows(o, s.model.caps.out_group_capacity);
  o.out_plan.assign(2, {});
  o.out_plan[1] = {code, 1, 1, 1};
  o.out_plan_count = 1;
  o.nout_fmt[1] = std::array<std::string, 6>{"", "", ",", ",", ",", ""};
  o.real_digits = 12;
  o.exp_digits = 2;
  o.int_digits = -8;
  o.out_range[0].first = 1;
  o.out_range[1] = {1, 1};
  o.out_name[1] = path.string();
  return kv::output::hozon_j(s) == kv::output::SaveResult::Saved;
}

// Writes the mesh once per process; empty path when it could not.
std::filesystem::path box_mesh() {
  static std::filesystem::path made;
  if (!made.empty()) return made;
  BenchSession b;
  if (!b.allocate(1100000, 1100000, -4400000)) return {};
  build_box_frontistr_read(b.s);
  const auto tmp = std::filesystem::temp_directory_path();
  const std::string id = std::to_string(::getpid());
  const auto nodes = tmp / ("kv_bench_front_nodes_" + id + ".txt"), elems = tmp / ("kv_bench_front_elems_" + id + ".txt");
  const auto mesh = tmp / ("kv_bench_front_" + id + ".msh");
  if (!save_lines(b.s, 1, nodes) || !save_lines(b.s, 55, elems)) return {};
  std::string a, c;
  kv::platform::read_file_bytes(nodes, a);
  kv::platform::read_file_bytes(elems, c);
  std::ofstream out(mesh, std::ios::binary);
  out << "!HEADER\r\n box\r\n!NODE\r\n" << a << "!ELEMENT, TYPE=361, EGRP=ALL\r\n" << c << "!END\r\n";
  std::error_code ec;
  std::filesystem::remove(nodes, ec);
  std::filesystem::remove(elems, ec);
  made = mesh;
  return made;
}

void BM_ReadFrontistrBox(benchmark::State& state) {
  const auto mesh = box_mesh();
  BenchSession b;
  if (mesh.empty() || !b.allocate(1100000, 1100000, -4400000)) {
    state.SkipWithError("mesh not written or store not allocated");
    return;
  }
  time_fresh_reads(state, b, [&] { kv::import::Read_frontistr_inFile(b.s, mesh.string(), false); });
  if (b.s.model.node_count != kPoints * kPoints * kPoints || b.s.model.elem_count != kCellsFrontistrRead * kCellsFrontistrRead * kCellsFrontistrRead)
    state.SkipWithError("counts differ");
  std::error_code ec;
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(mesh, ec)) / 1e6;
  std::filesystem::remove(mesh, ec);
}
BENCHMARK(BM_ReadFrontistrBox)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
