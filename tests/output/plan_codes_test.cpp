// The output plan's codes from the statement words: item 1's format, its
// second choice, the refusals, and item 0 overriding whatever item 1 says.
#include "output/plan_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/writer_table.h"
#include "main_window/main_window_state.h"
#include "output/registration.h"
#include "support/script_run.h"

namespace kv::output {
namespace {

struct PlanCodes : kv::test::ScriptRun {
  PlanCodes() : ScriptRun(false) {}
  // Clears the tokens first, so that items of a longer earlier case cannot be read as part of this
  // one. Item 0 is the statement word, item 1 the format and the later items its choices.
  int code(std::initializer_list<std::string> items, bool english, bool* refused) {
    s.script.line_tok = {};
    std::size_t k = 0;
    for (const std::string& t : items) s.script.line_tok[k++] = t;
    return output_code(s, 1, english, refused);
  }
};

TEST_F(PlanCodes, WordsGiveTheirCodes) {
  // The second choice sits at a place that depends on the format: temp is item 2 and turns 55 into
  // 56, while marc has its unit there and takes Kamma as item 3, turning 60 into 61. A node
  // statement gives 1 even with hexa.
  const struct {
    std::initializer_list<std::string> items;
    bool english;
    int code;
  } cases[] = {
      {{"要素出力", "CQUAD4"}, false, 17},       {{"要素出力", "quadr"}, false, 18},
      {{"要素出力", "hexa"}, false, 19},         {{"要素出力", "penta15"}, false, 24},
      {{"要素出力", "tetra10"}, false, 29},      {{"要素出力", "quad4-hexa"}, false, 90},
      {{"要素出力", "chexa_cquadr"}, false, 91}, {{"要素出力", "calculix"}, false, 55},
      {{"要素出力", "Frontistr", "temp"}, false, 56}, {{"要素出力", "dxf_line", "2"}, false, 1002},
      {{"要素出力", "dxfline", "3"}, false, 1001},    {{"要素出力", "univ", "", "2452"}, false, 2452},
      {{"要素出力", "unv"}, false, 70},          {{"要素出力", "nisa2"}, false, 14},
      {{"要素出力", "ansys"}, false, 50},        {{"要素出力", "stl"}, false, 51},
      {{"要素出力", "elf"}, false, 52},          {{"要素出力", "marc", "7"}, false, 60},
      {{"要素出力", "marc", "7", "Kamma"}, false, 61}, {{"要素出力", "marc", "7", "fixed"}, false, -1},
      {{"要素出力", "hexa8"}, false, -1},        {{"出力", "hexa"}, false, 0},
      {{"節点出力", "univ"}, false, 1},          {{"節点出力カード", "1"}, false, 2},
      {{"要素出力カード", "1"}, false, 12},      {{"output_elem", "tetra"}, true, 28},
      {{"Output_Node", "hexa"}, true, 1},        {{"OUTPUT"}, true, 0},
      {{"output_elemcard", "1"}, true, 12},      {{"output_node_card", "1"}, true, 2},
      {{"output_card", "stl"}, true, 51},        {{"output_elem", "hexa8"}, true, -1},
  };
  for (const auto& c : cases) {
    // Starts as true so that the check below shows the call clearing it. A word that is not known
    // gives -1 without counting as refused.
    bool refused = true;
    EXPECT_EQ(code(c.items, c.english, &refused), c.code) << *c.items.begin() << " " << *(c.items.begin() + 1);
    EXPECT_FALSE(refused);
  }
}

TEST_F(PlanCodes, MarcWithoutAUnitAndFluentWithoutFluidOutputAreRefusedWhateverTheStatement) {
  // By its word alone a node statement would give code 1, so the -1 here shows that these two
  // refusals come before the statement word is applied.
  for (const char* word : {"要素出力", "節点出力"}) {
    bool refused = false;
    EXPECT_EQ(code({word, "marc", "u"}, false, &refused), -1) << word;
    EXPECT_TRUE(refused);
    s.win.fluid_output_on = false;
    EXPECT_EQ(code({word, "fluent"}, false, &refused), -1) << word;
    EXPECT_TRUE(refused);
    s.win.fluid_output_on = true;
    // refused is still true from the call before, so the check after this one holds only if a good
    // line resets it.
    EXPECT_EQ(code({word, "fluent"}, false, &refused), std::string(word) == "節点出力" ? 1 : 72) << word;
    EXPECT_FALSE(refused);
  }
}

TEST_F(PlanCodes, EveryRowThatWritesHasItsWriterAndTheRestNone) {
  for (const PlanRow& r : kPlanRows) {
    // Comparing addresses also shows that no two rows share a code, as the lookup would return the
    // same row for both.
    EXPECT_EQ(plan_row_of_code(r.code), &r) << r.text;
    const WriterRow* w = writer_of(r.name);
    EXPECT_EQ(w != nullptr, r.run == EntryRun::Writer) << r.text;
    if (w) {
      EXPECT_EQ(w->code, r.code) << r.text;
    }
  }
  for (const int none : {-1, 4, 9, 10, 11, 15, 122, 2411}) EXPECT_EQ(plan_row_of_code(none), nullptr) << none;
}

}  // namespace
}  // namespace kv::output
