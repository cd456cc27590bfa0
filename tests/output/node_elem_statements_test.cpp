// Node and element output statements in whole script runs: the checks at
// registration, the saved decks and their reading by ccx, meshio and gmsh.
#include "output/node_elem_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/set_array.h"
#include "main_window/main_window_state.h"
#include "output/out_combo.h"
#include "script/output_plan.h"
#include "support/script_run.h"

namespace kv::output {
namespace {

namespace fs = std::filesystem;

// The capacities are assigned before Set_array is called. The limit of 12000 stays above the
// largest node number these tests use, 9999, so a refusal of that number comes from the width
// check and not from a full store.
struct NodeElemRun : kv::test::ScriptRun {
  NodeElemRun() : ScriptRun(false) {
    s.model.caps.out_group_capacity = 40;
    s.model.caps.node_num_max = 12000;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
  // The solver line names a deck, but a path given on the command line decides where the deck is
  // saved: several tests keep the default beam.inp here and read back a.inp, t.inp or n.inp.
  static std::string head(const std::string& deck = "beam.inp") {
    return "パラメータファイル名,_param.txt\n計算ソフト,calculix," + deck + "\n";
  }
  // 36 nodes on a 9 x 2 x 2 grid and eight hexahedra along x.
  static std::string beam_model() {
    std::string t;
    // Numbers run along x first, then y, then z: corner (8, 1, 1) is 1 + 8 + 9 + 18 = 36, the last
    // node.
    auto n = [](int x, int y, int z) { return std::to_string(1 + x + 9 * y + 18 * z); };
    for (int z = 0; z <= 1; ++z)
      for (int y = 0; y <= 1; ++y)
        for (int x = 0; x <= 8; ++x)
          t += "節点," + n(x, y, z) + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + "\n";
    // Each element goes round its z = 0 face and then round the z = 1 face in the same sense. For
    // x = 7 this gives 8, 9, 18, 17, 26, 27, 36, 35, the line the CalculiX test looks for.
    for (int x = 0; x < 8; ++x)
      t += "要素," + n(x, 0, 0) + "," + n(x + 1, 0, 0) + "," + n(x + 1, 1, 0) + "," + n(x, 1, 0) + "," + n(x, 0, 1) + "," +
           n(x + 1, 0, 1) + "," + n(x + 1, 1, 1) + "," + n(x, 1, 1) + "\n";
    // The selections come after the commands that create what they select, and leave all 36 nodes
    // and 8 elements chosen for the output statements that follow.
    return t + "節点選択,ｎ,n,1,36\n要素選択,n,e,1,8\n";
  }
  // An empty list gives an empty text. Without that check, size() - 1 would wrap round to a huge
  // index while a failure message is being built.
  std::string last_message() const {
    return s.script.process_list.empty() ? "" : s.script.process_list[s.script.process_list.size() - 1];
  }
  // Prints the number of points and the number of hexahedra, summed over the cell blocks of that
  // type, so a full beam answers "36 8". The deck's path goes in as an argument, not as part of
  // the Python text.
  kv::test::ProcessResult meshio_counts(const fs::path& deck) {
    return kv::test::run_program(
        "/usr/bin/python3",
        {"-c",
         "import meshio,sys\nm=meshio.read(sys.argv[1])\n"
         "print(len(m.points), sum(len(c.data) for c in m.cells if c.type=='hexahedron'))",
         deck.string()});
  }
};

TEST_F(NodeElemRun, CalculixDeckRunsInCcx) {
  fs::create_directories(drive / "w");
  const fs::path deck = drive / "w" / "beam.inp";
  // A selection made with n replaces the one before it, so each set is chosen just ahead of its
  // card. Steps of 9 from node 1 pick 1, 10, 19, 28 at the x = 0 end, which is held, and from node
  // 9 pick 9, 18, 27, 36 at the x = 8 end, which is loaded.
  const std::string script =
      head() + beam_model() + "節点,37,1.5,2,3\n桁設定,12,2,,-6\n出力,\"*HEADING\"\n出力,\"beam\"\n出力,\"*NODE\"\n"
      "節点出力,calc\n出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素出力,calc\n"
      "出力,\"*NSET,NSET=FIX\"\n節点選択,ｎ,n,1,28,9\n節点出力カード,1,n_num+\",\"\n"
      "出力,\"*NSET,NSET=LOAD\"\n節点選択,ｎ,n,9,36,9\n節点出力カード,1,n_num+\",\"\n"
      "出力,\"*MATERIAL,NAME=STEEL\"\n出力,\"*ELASTIC\"\n出力,\"210000.,0.3\"\n"
      "出力,\"*SOLID SECTION,ELSET=EALL,MATERIAL=STEEL\"\n出力,\"*STEP\"\n出力,\"*STATIC\"\n"
      "出力,\"*BOUNDARY\"\n出力,\"FIX,1,3\"\n出力,\"*CLOAD\"\n出力,\"LOAD,3,-10.\"\n出力,\"*NODE FILE\"\n出力,\"U\"\n"
      "出力,\"*END STEP\"\nend\n";
  ASSERT_EQ(run(script, {deck.string()}), 0) << out.str() << err.str() << last_message();
  const std::string text = kv::test::read_all(deck);
  // The offset 16 is "*HEADING" and "beam", each with its CR LF: 10 + 6 bytes. The width of -6
  // pads numbers with blanks to six characters, where a positive width fills with zeros.
  EXPECT_EQ(text.find("*NODE\r\n     1,0.000000E+00,0.000000E+00,0.000000E+00,\r\n"), 16u) << text.substr(0, 200);
  EXPECT_NE(text.find("     8,     8,     9,    18,    17,    26,    27,    36,    35\r\n"), std::string::npos);
  // ccx takes the job name without its extension and looks for beam.inp in the working folder, so
  // it is started inside w.
  const auto ccx = kv::test::run_program("/usr/bin/ccx", {"-i", "beam"}, drive / "w");
  EXPECT_EQ(ccx.exit_code, 0) << ccx.out << ccx.err;
  EXPECT_TRUE(fs::exists(drive / "w" / "beam.frd"));
}

// Each registered statement offers its rows in the main window's output
// picker: node statements and node cards select nodes, the element statement
// elements; the next run starts its own list.
TEST_F(NodeElemRun, StatementsFillTheOutputPicker) {
  const std::string body = head() + beam_model() + "桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,calc\n要素出力,calc\n"
                           "節点選択,ｎ,n,1,28,9\n節点出力カード,1,n_num+\",\"\n";
  ASSERT_EQ(run(body + "end\n", {(drive / "a.inp").string()}), 0) << last_message();
  const auto& items = s.part<OutCombo>().items;
  // The items count from 0 but the rows of out_combo_ref from 1, so ref[k] belongs to items[k -
  // 1].
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], "1 節点出力 calc");
  EXPECT_EQ(items[1], "2 要素出力 calc");
  EXPECT_EQ(items[2], "3 節点出力カード n_num+,");
  // The second field of a row tells the kinds apart, in line with the plan's codes: 1 for a node
  // statement, 2 for a node card, and 12 or more for elements. The first field is the index of the
  // row's confirmation in process_list.
  const auto& ref = s.output.out_combo_ref;
  EXPECT_LT(ref[1][1], 10);
  EXPECT_GT(ref[2][1], 11);
  EXPECT_EQ(ref[3][1], 2);
  for (int k = 1; k <= 3; ++k) {
    // The confirmation each row names is its statement's own.
    const std::string& msg = s.script.process_list[static_cast<std::size_t>(ref[static_cast<std::size_t>(k)][0])];
    EXPECT_NE(msg.find("出力記述回数"), std::string::npos) << k << " " << msg;
  }
  // The third field must rise from row to row, so the rows keep the order of the statements in the
  // script.
  EXPECT_LT(ref[1][2], ref[2][2]);
  EXPECT_LT(ref[2][2], ref[3][2]);
  ASSERT_EQ(run(head() + beam_model() + "桁設定,12,2,,-6\n要素出力,calc\nend\n", {(drive / "b.inp").string()}), 0) << last_message();
  EXPECT_EQ(s.part<OutCombo>().items, std::vector<std::string>{"1 要素出力 calc"});
}

TEST_F(NodeElemRun, ElementTemperatureLinesInABatchRun) {
  const fs::path deck = drive / "t.inp";
  ASSERT_EQ(run(head() + beam_model() + "桁設定,12,2,,-6\n出力,\"*TEMP\"\n要素出力,calc,temp\nend\n", {deck.string()}), 0) << last_message();
  const std::string text = kv::test::read_all(deck);
  const std::string first = text.substr(0, 7);
  EXPECT_EQ(first, "*TEMP\r\n") << text.substr(0, 200);
  // One line of eight nine-character values per hexahedron, each ended by a comma.
  std::size_t lines = 0;
  // The loop steps over the bytes line by line and counts the lines as it goes. Since lines starts
  // at 0, the element number expected on a line is lines + 1.
  for (std::size_t at = first.size(); at < text.size(); ++lines) {
    const std::size_t end = text.find("\r\n", at);
    // This has to stop the test: with npos, end + 2 would wrap round to 1 and the loop would start
    // over near the beginning of the text.
    ASSERT_NE(end, std::string::npos);
    // 88 is the seven-digit element number with its comma, 8 characters, and eight values of nine
    // characters with a comma each, 80 more.
    EXPECT_EQ(end - at, 88u) << text.substr(at, end - at);
    EXPECT_EQ(text.substr(at, 8), "000000" + std::to_string(lines + 1) + ",");
    at = end + 2;
  }
  EXPECT_EQ(lines, 8u);
}

TEST_F(NodeElemRun, NodeLineOfTheNodeSelectedAlone) {
  const fs::path deck = drive / "n.inp";
  // The last item of the digit setting is a threshold. The 5E-7 of node 18 lies below 0.000001 and
  // is written as zero, while the coordinates of node 17 are far above it and stay.
  ASSERT_EQ(run(head() + "節点,17,1.5,2,3\n節点,18,5E-7,0,0\n桁設定,12,2,,-6,0.000001\n節点選択,ｎ,n,17,18\n節点出力,calc\nend\n",
                {deck.string()}),
            0)
      << last_message();
  EXPECT_EQ(kv::test::read_all(deck),
            "    17,1.500000E+00,2.000000E+00,3.000000E+00,\r\n    18,0.000000E+00,0.000000E+00,0.000000E+00,\r\n");
  EXPECT_EQ(at(18)[0], 5e-7);  // the threshold is for the written text only
}

TEST_F(NodeElemRun, OwnLayoutReadsInMeshio) {
  const fs::path deck = drive / "own.inp";
  // A node line holds four values, the number and x, y, z, and the five quoted pieces are the text
  // before, between and after them. The quotes keep a comma as text where the script would
  // otherwise split the line.
  ASSERT_EQ(run(head() + beam_model() +
                    "桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,\"\",\",\",\",\",\",\",\"\"\n"
                    "出力,\"*ELEMENT,TYPE=C3D8,ELSET=EALL\"\n要素出力,abaqus\nend\n",
                {deck.string()}),
            0)
      << last_message();
  const auto py = meshio_counts(deck);
  EXPECT_EQ(py.exit_code, 0) << py.err;
  EXPECT_EQ(py.out, "36 8\n");
}

TEST_F(NodeElemRun, NastranDeckReadsInGmsh) {
  fs::create_directories(drive / "w");
  const fs::path deck = drive / "w" / "beam.bdf";
  ASSERT_EQ(run(head("beam.bdf") + beam_model() +
                    "桁設定,8,0,,8\n出力,\"BEGIN BULK\"\n節点出力,nastran\n要素出力,chexa\n出力,\"ENDDATA\"\nend\n",
                {deck.string()}),
            0)
      << last_message();
  const std::string text = kv::test::read_all(deck);
  // A free-field Nastran line carries eight data fields after the card name. The element number,
  // the property and six nodes fill the first line, so the last two nodes go on a continuation
  // line that starts with a comma.
  EXPECT_NE(text.find("CHEXA,00000008,00000001,00000008,00000009,00000018,00000017,00000026,00000027\r\n,00000036,00000035\r\n"),
            std::string::npos);
  // With -0 gmsh writes the model it has read and exits without meshing, so the counts below are
  // those of the deck itself.
  const auto g = kv::test::run_program("/usr/bin/gmsh", {deck.string(), "-0", "-o", "beam.msh", "-format", "msh2"},
                                       drive / "w");
  ASSERT_EQ(g.exit_code, 0) << g.out << g.err;
  const std::string msh = kv::test::read_all(drive / "w" / "beam.msh");
  EXPECT_NE(msh.find("$Nodes\n36\n"), std::string::npos);
  EXPECT_NE(msh.find("$Elements\n8\n"), std::string::npos);
}

TEST_F(NodeElemRun, IntegerWidthChecks) {
  // Without a digit setting the width is 0 and so is the limit, which refuses even node 5.
  run(head() + "節点,5,0,0,0\n節点出力,calc\nend\n");
  EXPECT_TRUE(said("エラー　（整数）節点出力での節点桁数不足です。　節点番号の出力桁数=0  出力可能な節点番号上限値=0  "
                   "現モデルの最大節点番号=5"))
      << last_message();
  // The largest number must stay below the limit, not just reach it: with four digits the limit is
  // 9999, so 9999 is refused and 9998 passes.
  struct Case {
    int node;
    bool refused;
  } cases[] = {{9999, true}, {9998, false}};
  for (const Case& c : cases) {
    run(head() + "節点," + std::to_string(c.node) + ",0,0,0\n桁設定,12,2,,4\n節点出力,calc\nend\n");
    EXPECT_EQ(said("エラー　（整数）節点出力での節点桁数不足です。　節点番号の出力桁数=4  出力可能な節点番号上限値=9999  "
                   "現モデルの最大節点番号=" +
                   std::to_string(c.node)),
              c.refused)
        << c.node << " " << last_message();
  }
  // A node command between two statements is refused by the construction
  // guard, so the largest number the statements checked still holds.
  run(head() + "節点,9998,0,0,0\n節点選択,ｎ,n,1,9998\n桁設定,12,2,,4\n節点出力,calc\n節点出力,calc\n節点,9999,1,0,0\n節点出力,calc\nend\n");
  EXPECT_TRUE(said("エラー 節点作成は、節点・要素　出力処理前に実施願います。 　出力数=2")) << last_message();
  // The refused command never created node 9999, so the third statement still sees 9998 as the
  // largest number and has nothing to complain of.
  EXPECT_FALSE(said("エラー　（整数）節点出力での節点桁数不足です。　節点番号の出力桁数=4  出力可能な節点番号上限値=9999  "
                    "現モデルの最大節点番号=9999"))
      << last_message();
  // The limit is base^width - 1, with the sign of the width ignored: 16^4 - 1 = 65535 for -4.
  // Thirty decimal digits do not fit in 64 bits, so the result stays at INT64_MAX.
  EXPECT_EQ(width_limit(8, 10), 99999999);
  EXPECT_EQ(width_limit(-4, 16), 65535);
  EXPECT_EQ(width_limit(30, 10), INT64_MAX);
}

TEST_F(NodeElemRun, FormatRefusals) {
  struct Case {
    std::string line, message;
  } cases[] = {
      {"節点出力,front,x,y", "エラー　入力3番目で　comma　または　blank　指定願います"},
      {"節点出力,\"a\"b\"", "エラー、ダブルクォテーションの使用が不正です。1番目　\"a\"b\""},
      {"節点出力,abc", "エラー、ダブルクォテーションで区切って指定ください。abc"},
      {"要素出力,chexa", "エラー　要素出力での節点桁数不足です。　節点番号の出力桁数=0  出力可能な節点番号上限値=0  現モデルの最大節点番号=8"},
  };
  for (const Case& c : cases) {
    // The element case gets no digit setting, because its expected message is the one for a width
    // of 0. The node cases get a width of 6, so that the width check passes and the format error
    // is what shows.
    run(head() + "節点,1,0,0,0\n節点,2,1,0,0\n節点,3,1,1,0\n節点,4,0,1,0\n節点,5,0,0,1\n節点,6,1,0,1\n節点,7,1,1,1\n"
                 "節点,8,0,1,1\n要素,1,2,3,4,5,6,7,8\n節点選択,ｎ,n,1,8\n要素選択,n,e,1,1\n" +
        (c.line.rfind("要素", 0) == 0 ? "" : "桁設定,12,2,,6\n") + c.line + "\nend\n");
    EXPECT_TRUE(said(c.message)) << c.line << " -> " << last_message();
  }
}

TEST_F(NodeElemRun, HeatBoundaryRegistersItsNodesAndWritesNothingYet) {
  const fs::path deck = drive / "h.inp";
  ASSERT_EQ(run(head() + "節点,1,0,0,0\n節点,2,1,0,0\n節点選択,ｎ,n,2,2\n出力,\"a\"\n伝熱条件出力\n出力,\"b\"\nend\n",
                {deck.string()}),
            0)
      << last_message();
  // The text "a" is entry 1 of the plan, so the heat statement is entry 2. Only node 2 was
  // selected, hence row 1 of the group's column is clear and row 2 is set.
  EXPECT_EQ(s.output.out_plan[2].code, 121);
  EXPECT_FALSE(s.model.out_elem_sel.get(1, 1));
  EXPECT_TRUE(s.model.out_elem_sel.get(2, 1));
  EXPECT_EQ(kv::test::read_all(deck), "a\r\nb\r\n");
}

}  // namespace
}  // namespace kv::output

namespace kv::output {
namespace {

// The Fluent statement with the Fluent solver in a save's rebuild: a model
// that is not all hexahedra is refused, the error before the statement's
// confirmation; all hexahedra pass.
struct FluentStatement : kv::test::ScriptRun {
  FluentStatement() {
    // The fluent format is refused while this switch is off, so without it the statement would
    // never get as far as the check of the elements.
    s.win.fluid_output_on = true;
    EXPECT_EQ(app::Set_array(s), app::AllocResult::Ok);
  }
  std::vector<std::string> run_rebuild(const std::string& model) {
    s.output.save_flag[0] = true;  // as the window's save runs the script again
    // The ranges 1 to 12 and 1 to 9 cover both models, the wedge with 6 nodes and the pair of
    // hexahedra with 12; numbers past the last one are allowed.
    run_window("パラメータファイル名,_param.txt\n計算ソフト,fluent,m.msh\n" + model +
               "節点選択,ｎ,n,1,12\n要素選択,n,e,1,9\n桁設定,12,2,,-6\n出力,\"(faces)\"\n要素出力,fluent\nend\n");
    s.output.save_flag[0] = false;
    return messages();
  }
};

TEST_F(FluentStatement, OnlyHexahedraPassInASaveRebuild) {
  // Gives the position of the first message containing the text, or -1 when there is none.
  auto index_of = [](const std::vector<std::string>& l, const std::string& head) {
    for (std::size_t k = 0; k < l.size(); ++k)
      if (l[k].find(head) != std::string::npos) return static_cast<long>(k);
    return -1L;
  };
  // One wedge: six nodes, not eight.
  const auto bad = run_rebuild("節点,1,0,0,0\n節点,2,1,0,0\n節点,3,0,1,0\n節点,4,0,0,1\n節点,5,1,0,1\n節点,6,0,1,1\n"
                               "要素,1,2,3,4,5,6\n");
  const long error = index_of(bad, "Error whole elements should be quadrical solid.");
  const long confirmation = index_of(bad, "Fluent File (Face)");
  // Both positions are asserted before they are compared: a missing error would be -1, which is
  // less than any confirmation's position and would pass the order check.
  ASSERT_GE(error, 0) << (bad.empty() ? "" : bad.back());
  ASSERT_GE(confirmation, 0);
  EXPECT_LT(error, confirmation);
  EXPECT_TRUE(s.script.err_flag);
}

TEST_F(FluentStatement, HexahedraAlonePass) {
  const auto good = run_rebuild(kv::test::two_hexa_script());
  for (const auto& m : good) EXPECT_EQ(m.find("quadrical"), std::string::npos) << m;
  EXPECT_FALSE(s.script.err_flag) << (good.empty() ? "" : good.back());
}

}  // namespace
}  // namespace kv::output
