// Building and editing the mesh after node or element output statements is
// refused (the deck would not hold what the script builds afterwards).
#include <gtest/gtest.h>

#include <string>

#include "support/script_run.h"

namespace kv::script {
namespace {

struct AfterOutput : kv::test::ScriptRun {
  AfterOutput() : ScriptRun(false) {}
  // Looks for a part of a message, because the expected text for 節点補間 is only the end of its
  // refusal.
  bool said_part(const std::string& text) const {
    for (const auto& l : s.script.process_list)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

const std::string kHead = "パラメータファイル名,_param.txt\n計算ソフト,calculix,beam.inp\n";
// Counts as one output, which is the 出力数=1 that the refusals report.
const std::string kOutput = "節点選択,ｎ,n,1,12\n桁設定,12,2,,-6\n出力,\"*NODE\"\n節点出力,calc\n";

// Each case is a complete run in the same session: head, mesh, output, then the one late line.
// Staying at 12 nodes and 2 elements shows that the refused line built or deleted nothing and that
// the meshes of earlier runs do not add up.
TEST_F(AfterOutput, EveryConstructionCommandIsRefused) {
  struct Case {
    const char* line;
    const char* refusal;
  };
  const Case cases[] = {
      {"節点,50,9,9,9", "エラー 節点作成は、節点・要素　出力処理前に実施願います。 　出力数=1"},
      {"節点コピー,2,100,1,1,1,5,0,0", "エラー 節点作成は、節点・要素　出力処理前に実施願います。 　出力数=1"},
      {"節点補間,1,3", "出力処理前に実施願います。 　出力数=1"},
      {"要素コピー,2,100,1,2", "エラー 要素作成編集は、節点・要素　出力処理前に実施願います。 　出力数=1"},
      {"節点削除,1,1", "エラー 節点削除処理は、節点・要素　出力処理前に実施願います。 　出力数=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(kHead + kv::test::two_hexa_script() + kOutput + c.line + "\nend\n"), 1) << c.line;
    EXPECT_TRUE(said_part(c.refusal)) << c.line;
    EXPECT_EQ(s.model.node_count, 12) << c.line;
    EXPECT_EQ(s.model.elem_count, 2) << c.line;
  }
}

TEST_F(AfterOutput, BeforeTheFirstOutputTheSameLinesBuild) {
  // The same node line placed ahead of the output is accepted, giving 12 + 1 = 13 nodes.
  EXPECT_EQ(run(kHead + kv::test::two_hexa_script() + "節点,50,9,9,9\n" + kOutput + "end\n"), 0) << out.str() << err.str();
  EXPECT_EQ(s.model.node_count, 13);
}

}  // namespace
}  // namespace kv::script
