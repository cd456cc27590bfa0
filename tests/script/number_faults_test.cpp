// Numbers that are no numbers, run from the command line: the run stops with
// the message and no deck holds them.
#include <gtest/gtest.h>

#include <string>

#include "support/script_run.h"

namespace kv::script {
namespace {

struct NumberFaults : test::ScriptRun {};

TEST_F(NumberFaults, AnInfiniteCoordinateStopsTheRunAndNoDeckIsWritten) {
  const std::string plan =
      "計算ソフト,calculix,d.inp\n出力,\"*NODE\"\n節点選択,ｎ,n,1,1\n節点出力カード,1,n_num+\",\"+n_xyz\nend\n";
  for (const char* value : {"1e400", "1e5000000000"}) {
    out.str("");
    const std::string deck = (drive / (std::string("d") + value + ".inp")).string();
    EXPECT_EQ(run(std::string("node,1,") + value + ",0,0\n" + plan, {deck}), 1) << value;
    EXPECT_NE(out.str().find("ERROR Value is not finite " + std::string(value)), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(deck)) << value;
  }
}

TEST_F(NumberFaults, EmptyOperandsStopTheRun) {
  for (const char* e : {"2**3", "2^^3"}) {
    out.str("");
    EXPECT_EQ(run(std::string("a=") + e + "\nend\n"), 1) << e;
    EXPECT_NE(out.str().find("Parameter or Temporary "), std::string::npos) << e << ": " << out.str();
  }
}

}  // namespace
}  // namespace kv::script
