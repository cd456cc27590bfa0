// Table data files read by the file input command into table_x and table_y,
// and tid_to_k finding a table by its identifiers.
#include "results/table_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/graph_state.h"
#include "script/evaluator.h"
#include "support/script_run.h"

namespace kv::results {
namespace {

struct TableReader : kv::test::ScriptRun {
  TableReader() : ScriptRun(false) {}
  // With a first size of 11, ten tables can be read and the eleventh is refused, as the refusal
  // test shows.
  static std::string arrays() { return "配列定義,table_x,11,60\n配列定義,table_y,11,60\n"; }
  // The script with the table file read in front of more lines.
  int read(const std::string& file, const std::string& more = "", const std::string& declared = arrays()) {
    kv::test::write_all(drive / "table_pumps.txt", file);
    return run(declared + "ファイル入力,table_pumps,.txt\n" + more + "end\n");
  }
  // Goes through the script evaluator, so the test sees the array element as a script would, such
  // as table_x[1][3].
  double x(int k, int j) { return script::Buf_To_Float(s, 0, "table_x[" + std::to_string(k) + "][" + std::to_string(j) + "]"); }
  double y(int k, int j) { return script::Buf_To_Float(s, 0, "table_y[" + std::to_string(k) + "][" + std::to_string(j) + "]"); }
  std::string path() const { return s.script.script_dir[0] + "\\table_pumps.txt"; }
  // The newest process message, or an empty text when there is none; it explains a failed run.
  std::string last() const {
    const auto& l = s.script.process_list;
    return l.size() == 0 ? "" : l[l.size() - 1];
  }
};

TEST_F(TableReader, OneTableWithTitleIdentifiersAndTwoRows) {
  ASSERT_EQ(read("Pump A\nflow - head\nstart, id1=1, id2=20\n0.0, 35.2\n10.0, 34.8\nend\n", "変数,k,tid_to_k,1,20\n"), 0)
      << last();
  // Places 1 and 2 of table_x hold the identifiers and place 1 of table_y the number of rows. The
  // data starts at place 3, so row r is at r + 2.
  EXPECT_EQ(x(1, 1), 1);
  EXPECT_EQ(x(1, 2), 20);
  EXPECT_EQ(y(1, 1), 2);
  EXPECT_EQ(x(1, 3), 0);
  EXPECT_EQ(y(1, 3), 35.2);
  EXPECT_EQ(x(1, 4), 10);
  EXPECT_EQ(y(1, 4), 34.8);
  // The lines before the start line form the title, with the blanks inside each of them removed.
  EXPECT_EQ(s.graph.table_title[1], " PumpA  flow-head");
  EXPECT_EQ(var("k"), 1);
  EXPECT_TRUE(said("テーブルデータ読込開始" + path() + "  Start from Jfile=0"));
  EXPECT_TRUE(said("テーブルデータ読込開始" + path() + " Finish at Jfile=1"));
  EXPECT_EQ(s.graph.list, std::vector<int>{1});
  EXPECT_EQ(s.graph.status0, " " + path());
  EXPECT_EQ(s.graph.menu_caption, "　グラフ表示 ");
  EXPECT_TRUE(s.script.table_read);
}

TEST_F(TableReader, IdentifierFormsDataLinesAndWhatClosesATable) {
  const std::string file =
      "start,id1=12id2=7\n"
      "3,4,5\n"
      "a comment\n"
      "7,\n"
      "legend\n"          // closes the table
      "end\n"             // outside a table: ignored
      "restart, id2=9\n"  // a start line; id1 kept
      "1,2\n"
      "2,3\n"
      "end\n"
      "start, ID1=5, id2=7\n"  // capitals are no key: id1 kept
      "1,1\n"
      "end\n";
  // The first table needs no comma between its identifiers, takes 3 and 4 from the row of three
  // numbers, passes over the comment and counts "7," as its second row. The last lookup asks for 5
  // and 7, which no table holds, as the capital key left id1 at 12.
  ASSERT_EQ(read(file, "変数,k1,tid_to_k,12,7\n変数,k2,tid_to_k,12,9\n変数,k3,tid_to_k,5,7\n"), 0) << last();
  EXPECT_EQ(x(1, 1), 12);
  EXPECT_EQ(x(1, 2), 7);
  EXPECT_EQ(x(1, 3), 3);
  EXPECT_EQ(y(1, 3), 4);
  EXPECT_EQ(x(1, 4), 7);
  EXPECT_EQ(y(1, 1), 2);
  EXPECT_EQ(x(2, 1), 12);
  EXPECT_EQ(x(2, 2), 9);
  EXPECT_EQ(y(2, 1), 2);
  EXPECT_EQ(x(3, 1), 12);
  EXPECT_EQ(var("k1"), 1);  // tables 1 and 3 share 12, 7: the first
  EXPECT_EQ(var("k2"), 2);
  EXPECT_EQ(var("k3"), 0);
  EXPECT_EQ(s.graph.list, (std::vector<int>{1, 2, 3}));
}

// The variable must be declared before the file is read, so it is passed with the arrays. With a =
// 4 the identifier a*2 gives 8 and the row gives 4 and 5.
TEST_F(TableReader, ValuesAreScriptExpressions) {
  ASSERT_EQ(read("start,id1=a*2,id2=3\na,a+1\nend\n", "", "変数,a,4\n" + arrays()), 0) << last();
  EXPECT_EQ(x(1, 1), 8);
  EXPECT_EQ(x(1, 3), 4);
  EXPECT_EQ(y(1, 3), 5);
}

TEST_F(TableReader, Refusals) {
  std::string eleven;
  for (int k = 1; k <= 11; ++k) eleven += "start,id1=" + std::to_string(k) + ",id2=0\n1,1\nend\n";
  // The second file ends inside a table, while the third opens a new one before the first is
  // closed; both get the same message.
  struct Case {
    std::string file, declared, message;
  } cases[] = {
      {eleven, arrays(), "Error exceed limitation of number of the table."},
      {"start,id1=1,id2=2\n1,1\n", arrays(), "エラー　 end　記述が抜けています"},
      {"start,id1=1,id2=2\n1,1\nstart,id1=2,id2=2\nend\n", arrays(), "エラー　 end　記述が抜けています"},
      {"start,id1=1,id2=2\nend\n", "配列定義,table_y,11,60\n", "エラー　2次元配列　table_x　table_y　の　配列事前設定が必要です"},
      {"start,id1=1,id2=2\nend\n", "配列定義,table_x,600\n配列定義,table_y,11,60\n",
       "エラー　配列　table_x　table_y　は、二次元配列でなければなりません"},
  };
  for (const Case& c : cases) {
    // The run returns 1, and the refusal is the last message logged even though another script
    // line follows the file input.
    EXPECT_EQ(read(c.file, "変数,a,1\n", c.declared), 1) << c.message;
    EXPECT_EQ(last(), c.message);
  }
  // Ten tables were closed before the eleventh start line.
  ASSERT_EQ(read(eleven.substr(0, eleven.rfind("start")), "変数,k,tid_to_k,10,0\n"), 0) << last();
  EXPECT_EQ(var("k"), 10);
}

TEST_F(TableReader, AFileWithoutTablesLeavesTheNote) {
  // Without a start line the run still returns 0; only the note, the final count of 0 and the
  // unset flag tell that nothing was read.
  ASSERT_EQ(read("just text\n"), 0) << last();
  EXPECT_EQ(s.graph.edit3, "Reading table file is not finished correctly.  Please check table dada file " + path());
  EXPECT_TRUE(said("テーブルデータ読込開始" + path() + " Finish at Jfile=0"));
  EXPECT_FALSE(s.script.table_read);
}

TEST_F(TableReader, TableSearchWithoutTablesOrWithTheMissingValue) {
  ASSERT_EQ(run("変数,k,tid_to_k,1,2\nend\n"), 0);  // no table read in this run: 0 without a search
  EXPECT_EQ(var("k"), 0);
  const auto said_before = s.script.process_list.size();
  // With this first identifier the search returns 0 silently, which the unchanged message count
  // shows; ordinary identifiers below also give 0 but log an error.
  EXPECT_EQ(tid12_to_k(s, 0, -123456789, 2), 0);
  EXPECT_EQ(s.script.process_list.size(), said_before);
  EXPECT_EQ(tid12_to_k(s, 0, 1, 2), 0);
  EXPECT_EQ(last(), "Error Error Reading table data has not finishe yet");
}

}  // namespace
}  // namespace kv::results
