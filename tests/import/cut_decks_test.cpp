// A small valid deck of each format cut at every byte position and chosen
// for import as a user would: the read always ends, and a model it leaves is
// either whole or comes with a message, never elements on nodes the read did
// not bring.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flows/import_draw.h"
#include "model/coords.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct Deck {
  const char* format;
  const char* name;      // the chosen file
  std::string text;      // cut
  const char* companion; // a further file read beside it, whole ("" none)
  std::string companion_text;
  enum { Aba, Nei, Marc } entry;
};

std::vector<Deck> decks() {
  return {
    {"inp", "m.inp",
     "*NODE\n1, 0, 0, 0\n2, 1, 0, 0\n3, 1, 1, 0\n4, 0, 1, 0\n*ELEMENT, TYPE=S4, ELSET=P1\n1, 1, 2, 3, 4\n"
     "*NSET, NSET=N1\n1, 2\n", "", "", Deck::Aba},
    {"nas", "m.nas",
     "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nGRID,4,,0.,1.,0.\n"
     "CQUAD4,1,1,1,2,3,4\nENDDATA\n", "", "", Deck::Nei},
    {"gmsh", "m.msh",
     "$MeshFormat\n2.2 0 8\n$EndMeshFormat\n$Nodes\n4\n1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n$EndNodes\n"
     "$Elements\n2\n1 2 2 1 1 1 2 3\n2 2 2 1 1 1 3 4\n$EndElements\n", "", "", Deck::Aba},
    {"frontistr", "m.msh",
     "!HEADER\n title\n!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n4,0,1,0\n5,0,0,1\n6,1,0,1\n7,1,1,1\n8,0,1,1\n"
     "!ELEMENT, TYPE=361, EGRP=Solid\n1, 1,2,3,4,5,6,7,8\n!END\n", "", "", Deck::Aba},
    {"fluent", "m.msh",
     "(0 \"fluent\")\n(2 3)\n(10 (0 1 4 0))\n(10 (1 1 4 1 3)\n(\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n))\n"
     "(12 (0 1 1 0))\n(13 (0 1 1 0))\n(13 (3 1 1 3 4)(\n1 2 3 4 1 0\n))\n", "", "", Deck::Aba},
    {"marc", "m.dat",
     "title  job\nsizing 0 1 4\nalloc 10\nelements 139\nsolver\nconnectivity\n         0         0         1\n"
     "         1       139         1         2         3         4\ncoordinates\n         3         4         0         1\n"
     "         1 0.000000000000000+0 0.000000000000000+0 0.000000000000000+0\n"
     "         2 1.000000000000000+0 0.000000000000000+0 0.000000000000000+0\n"
     "         3 1.000000000000000+0 1.000000000000000+0 0.000000000000000+0\n"
     "         4 0.000000000000000+0 1.000000000000000+0 0.000000000000000+0\nend option\n",
     "", "", Deck::Marc},
    {"vtk", "m.vtk",
     "# vtk DataFile Version 2.0\nquad\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 float\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n"
     "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n", "", "", Deck::Aba},
    {"stl", "m.stl",
     "solid t\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 1 0 0\n   vertex 1 1 0\n  endloop\n"
     " endfacet\nendsolid t\n", "", "", Deck::Aba},
    {"elf", "m.meg",
     "MGR1 1 0.0 0.0 0.0\nMGR1 2 1.0 0.0 0.0\nMGR1 3 1.0 1.0 0.0\nMGR1 4 0.0 1.0 0.0\nMQU4 10 0 7 1 2 3 4\nBOOKEND\n", "", "",
     Deck::Aba},
    {"star cells", "m.cel", "1 1 2 3 4 5 6 7 8 1 1\n2 1 2 3 5 1 1\n", "m.vrt",
     "  1  0.0  0.0  0.0\n  2  1.0  0.0  0.0\n  3  1.0  1.0  0.0\n  4  0.0  1.0  0.0\n"
     "  5  0.0  0.0  1.0\n  6  1.0  0.0  1.0\n  7  1.0  1.0  1.0\n  8  0.0  1.0  1.0\n", Deck::Aba},
  };
}

// Element node numbers that name no node of the model.
int dangling(Session& s) {
  int n = 0;
  for (int e = 1; e <= s.model.elem_count; ++e)
    for (int k = 1; k <= 10; ++k) {
      const int v = s.model.elem_node[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)];
      if (v > 0 && model::node_row(s.model, v) < 1) ++n;
    }
  return n;
}

struct Counts {
  int nodes, elems;
};

std::string said_text(const Session& s, const platform::HeadlessUiHost& ui);

// Reads the deck's first `cut` bytes into the session as the user's import
// does; what the read said (notices and run messages).
std::string read_cut(Session& s, platform::HeadlessUiHost& ui, const fs::path& dir, const Deck& d, std::size_t cut) {
  ui.notices.clear();
  s.script.process_list.clear();
  s.script.err_flag = false;
  test::write_all(dir / d.name, d.text.substr(0, cut));
  if (*d.companion) test::write_all(dir / d.companion, d.companion_text);
  const std::string path = (dir / d.name).string();
  if (d.entry == Deck::Aba) Read_aba_Draw(s, path);
  if (d.entry == Deck::Nei) Read_Nei_Draw(s, path);
  if (d.entry == Deck::Marc) Read_Marc_Draw(s, path);
  return said_text(s, ui) + (s.script.err_flag ? "(error)" : "");
}

std::string said_text(const Session& s, const platform::HeadlessUiHost& ui) {
  std::string t;
  for (const auto& n : ui.notices) t += n + "\n";
  for (int k = 0; k < s.script.process_list.size(); ++k) t += s.script.process_list[k] + "\n";
  return t;
}

TEST(CutDecks, EveryCutEndsWholeOrWithAMessage) {
  for (const Deck& d : decks()) {
    SCOPED_TRACE(d.format);
    // One session takes every cut in turn, as a user imports one file after
    // another; each import starts from an emptied model.
    test::TempDir dir;
    platform::HeadlessUiHost ui;
    Session s{ui, dir.path()};
    ASSERT_TRUE(test::small_store(s, 1000, 3000, 4));
    s.app.batch_mode = true;
    // What a whole read says (VTK always names what it read) is no message
    // about the cut.
    const std::string whole_said = read_cut(s, ui, dir.path(), d, d.text.size());
    EXPECT_EQ(s.script.process_list.size(), 0) << whole_said;
    const Counts whole{s.model.node_count, s.model.elem_count};
    ASSERT_GT(whole.elems, 0);
    ASSERT_EQ(dangling(s), 0) << "the whole deck names nodes it does not define";
    for (std::size_t cut = 0; cut < d.text.size(); ++cut) {
      const bool said = read_cut(s, ui, dir.path(), d, cut) != whole_said;
      EXPECT_LE(s.model.node_count, whole.nodes) << "cut at " << cut;
      EXPECT_LE(s.model.elem_count, whole.elems) << "cut at " << cut;
      if (!said) {
        EXPECT_EQ(dangling(s), 0) << "cut at " << cut << ": elements on nodes never read, and no message";
      }
    }
  }
}

}  // namespace
}  // namespace kv::app
