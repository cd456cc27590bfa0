// A loaded design is what the script's design names read.
#include <gtest/gtest.h>

#include "common/heat_state.h"
#include "heat/qui_fixture.h"
#include "heat/rv_import.h"
#include "support/script_run.h"

namespace kv::heat {
namespace {

struct RvNames : test::ScriptRun {};

TEST_F(RvNames, ScriptsReadTheLoadedDesign) {
  s.app.edition = Edition::RNVetch;
  test::QuiFile q = test::make_qui();
  test::put_field(q.header_line(25), 1, 812.5);
  test::put_field(q.header_line(2), 2, 32);
  test::write_all(drive / "tiny.qui", q.text());
  s.heat.boiler.data_file = "C:\\tiny.qui";
  Read_Rv_data(s, s.heat.boiler.data_file, false);
  ASSERT_TRUE(s.heat.boiler_loaded);
  // Run as the script window runs it: a start-up run (the command line's)
  // would forget the loaded design first.
  ASSERT_EQ(run_window("a=dnaga_rh_vetch\nb=junb_rh_vetch[1][3][0]\nc=pitch_rh_vetch\nend\n"), 0) << out.str();
  EXPECT_EQ(var("a"), 812.5);
  EXPECT_EQ(var("b"), 3);
  EXPECT_EQ(var("c"), 32);
}

}  // namespace
}  // namespace kv::heat
