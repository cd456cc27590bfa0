// Files gmsh and meshio wrote, cut at many places and imported as a user
// imports them (the import menu, and decks also by the script's file input
// command): each read is either the whole file's model or refused with a
// line named and nothing kept, never a part of the model without a word (an
// ABAQUS deck, which has no end line, cut at a line end excepted).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "flows/import_draw.h"
#include "model/coords.h"
#include "session/session.h"
#include "shell/batch.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct Model {
  std::vector<model::TElemNodeRow> elements;
  std::vector<std::array<double, 3>> nodes;  // by node number
  bool operator==(const Model&) const = default;
};

Model model_of(const Session& s) {
  Model m;
  for (int e = 1; e <= s.model.elem_count; ++e) m.elements.push_back(s.model.elem_node[static_cast<std::size_t>(e)]);
  for (int r = 1; r <= s.model.node_count; ++r) {
    const auto& p = s.model.node_xyz[static_cast<std::size_t>(r)];
    const auto n = static_cast<std::size_t>(s.model.node_num[static_cast<std::size_t>(r)]);
    if (m.nodes.size() <= n) m.nodes.resize(n + 1);
    m.nodes[n] = {p[1], p[2], p[3]};
  }
  return m;
}

std::string said(const Session& s, const platform::HeadlessUiHost& ui) {
  std::string t;
  for (const auto& n : ui.notices) t += n + "\n";
  for (int k = 0; k < s.script.process_list.size(); ++k) t += s.script.process_list[k] + "\n";
  return t;
}

TEST(PeerCuts, EveryCutIsReadWholeOrRefusedWithItsLine) {
  test::TempDir peer;
  const auto r = test::run_program("/usr/bin/python3",
                                   {fs::path(KV_TEST_DATA) / "import" / "peer_kinds.py", peer.path().string(), "0.5", "quad8", "wedge1"},
                                   peer.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  for (const char* file : {"wedge1.msh", "wedge1.vtk", "wedge1_51.vtk", "wedge1.unv", "wedge1.inp", "wedge1.bdf", "wedge1.stl",
                           "quad8.msh", "quad8_42.vtk", "quad8.unv", "quad8.inp"}) {
    SCOPED_TRACE(file);
    const std::string whole_text = test::read_all(peer / file);
    // The import menu takes NASTRAN decks as ".nas".
    const std::string ext = fs::path(file).extension() == ".bdf" ? ".nas" : fs::path(file).extension().string();
    // Decks are read by the script's file input command too.
    const bool deck = ext == ".nas" || ext == ".inp";
    for (const bool by_script : {false, true}) {
      if (by_script && !deck) continue;
      SCOPED_TRACE(by_script ? "file input command" : "import menu");
      test::TempDir dir;
      platform::HeadlessUiHost ui;
      Session s{ui, dir.path()};
      ASSERT_TRUE(test::small_store(s, 3000, 9000, 20));
      s.app.batch_mode = true;
      s.app.eng_mode = true;
      const std::string path = (dir / ("m" + ext)).string();
      test::write_all(dir / "r.kva", "input_file,m," + ext + "\nend\n");
      auto read = [&](std::size_t cut) {
        ui.notices.clear();
        s.script.process_list.clear();
        s.script.err_flag = false;
        test::write_all(dir / ("m" + ext), whole_text.substr(0, cut));
        if (by_script) {
          std::ostringstream out, err;
          app::run_batch(s, {(dir / "r.kva").string()}, dir.path(), out, err);
        } else if (ext == ".nas") {
          Read_Nei_Draw(s, path);
        } else {
          Read_aba_Draw(s, path);
        }
      };
      read(whole_text.size());
      const Model whole = model_of(s);
      ASSERT_GT(whole.elements.size(), 0u) << said(s, ui);
      ASSERT_FALSE(s.script.err_flag) << said(s, ui);
      // Every byte of the last 40, and 160 places spread over the rest (40
      // for a script run, which costs a run's start each).
      std::vector<std::size_t> cuts;
      const std::size_t spread = by_script ? 40 : 160;
      for (std::size_t k = 0; k < spread; ++k) cuts.push_back(whole_text.size() * k / spread);
      for (std::size_t k = 1; k <= 40 && k < whole_text.size(); ++k) cuts.push_back(whole_text.size() - k);
      int partial = 0;
      for (std::size_t cut : cuts) {
        read(cut);
        const Model got = model_of(s);
        if (got == whole) continue;
        const std::string t = said(s, ui);
        // Nothing kept, and an error of the run that names the line (a file
        // cut before anything of its model, or before its elements, needs none).
        const bool empty = s.model.elem_count == 0 && s.model.node_count == 0;
        const bool line = t.find("line") != std::string::npos || t.find("Line") != std::string::npos ||
                          t.find("no model is read") != std::string::npos;
        const bool refused = empty && s.script.err_flag && (line || cut < 100);
        // A deck has no end line: cut at a line end it is the deck of the
        // lines before, read as such.
        if (ext == ".inp" && cut > 0 && whole_text[cut - 1] == '\n') continue;
        if (!refused && ++partial <= 3)
          ADD_FAILURE() << "cut at " << cut << " of " << whole_text.size() << ": " << got.elements.size() << " of "
                        << whole.elements.size() << " elements kept\n" << t;
      }
      EXPECT_EQ(partial, 0);
    }
  }
}

}  // namespace
}  // namespace kv::app
