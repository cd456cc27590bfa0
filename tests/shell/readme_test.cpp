// The README's first-script walk-through, run as a new user types it: its
// shell lines in order (the checkout's ./run.sh being the built program),
// the script saved where it says, and the deck solved by ccx.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

struct Block {
  std::string language, text;
};

// The fenced blocks of one "## " section of a markdown text.
std::vector<Block> blocks_of_section(const std::string& md, const std::string& heading) {
  std::vector<Block> out;
  const std::size_t from = md.find("\n## " + heading + "\n");
  if (from == std::string::npos) return out;
  const std::size_t to = md.find("\n## ", from + 1);
  std::istringstream in(md.substr(from, to == std::string::npos ? std::string::npos : to - from));
  std::string line;
  Block* open = nullptr;
  while (std::getline(in, line)) {
    if (line.starts_with("```")) {
      if (open) {
        open = nullptr;
      } else {
        out.push_back({line.substr(3), {}});
        open = &out.back();
      }
    } else if (open) {
      open->text += line + "\n";
    }
  }
  return out;
}

TEST(Readme, TheFirstScriptWalkThroughWorksAsWritten) {
  const fs::path top = fs::path(KV_TEST_DATA).parent_path().parent_path();
  const std::vector<Block> blocks = blocks_of_section(test::read_all(top / "README.md"), "A first script");
  std::string script;
  std::vector<std::string> shell;  // each block's lines, then the point where the script is saved
  for (const Block& b : blocks) {
    if (b.language == "kva") {
      script = b.text;
      shell.push_back("");
    }
    if (b.language != "sh") continue;
    std::istringstream in(b.text);
    for (std::string l; std::getline(in, l);)
      if (!l.empty()) shell.push_back(l);
  }
  ASSERT_FALSE(script.empty()) << "the walk-through's script";
  ASSERT_GE(shell.size(), 3u);

  test::TempDir home;
  const fs::path folder = home / "kestrovan-first";
  const std::vector<std::string> env{"HOME=" + home.path().string(), "KESTROVAN_DRIVE=", "OMP_NUM_THREADS=1"};
  for (std::string line : shell) {
    if (line.empty()) {
      ASSERT_TRUE(fs::is_directory(folder)) << "the folder the script is saved in";
      test::write_all(folder / "first.kva", script);
      continue;
    }
    for (std::size_t p; (p = line.find("./run.sh")) != std::string::npos;)
      line.replace(p, 8, std::string("'") + KESTROVAN_BIN + "'");
    const test::ProcessResult r = test::run_program("/bin/sh", {"-c", line}, top, env);
    ASSERT_EQ(r.exit_code, 0) << line << "\n" << r.out << r.err;
    EXPECT_EQ(r.out.find("*ERROR"), std::string::npos) << line << "\n" << r.out;
  }
  for (const char* f : {"first.inp", "first_Pam.txt", "first_param.txt", "first.frd", "first.dat"})
    EXPECT_TRUE(fs::is_regular_file(folder / f)) << f;
  // ccx solved it: the displacements of the 8 nodes are in its result file.
  const std::string frd = test::read_all(folder / "first.frd");
  EXPECT_NE(frd.find("DISP"), std::string::npos);
  // The deck as a reader sees it: one hexahedron of the 8 corners, each once,
  // in the order that gives it a positive volume (ccx solves a degenerate one
  // without a word).
  const auto py = test::run_program(
      "/usr/bin/python3",
      {"-c",
       "import meshio,sys\nm=meshio.read(sys.argv[1])\n"
       "h=[c for b in m.cells if b.type=='hexahedron' for c in b.data]\n"
       "p=m.points\n"
       "def v(c):\n"
       " a,b,d,e=(p[c[i]] for i in (0,1,3,4))\n"
       " return float(((b-a)[0]*((d-a)[1]*(e-a)[2]-(d-a)[2]*(e-a)[1])-(b-a)[1]*((d-a)[0]*(e-a)[2]-(d-a)[2]*(e-a)[0])"
       "+(b-a)[2]*((d-a)[0]*(e-a)[1]-(d-a)[1]*(e-a)[0])))\n"
       "print(len(p),len(h),sorted(set(int(x) for x in h[0])) if h else [],v(h[0])>0 if h else None)",
       (folder / "first.inp").string()});
  EXPECT_EQ(py.exit_code, 0) << py.err;
  EXPECT_EQ(py.out, "8 1 [0, 1, 2, 3, 4, 5, 6, 7] True\n") << test::read_all(folder / "first.inp");
  EXPECT_EQ(fs::exists(home / "KESTOTEMP" / "LIST.txt"), true) << "the log lies in the work folder";
}

}  // namespace
}  // namespace kv::app
