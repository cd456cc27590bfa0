// English mode on the error paths no example reaches: selection command
// errors, bad script lines and import refusals print English only.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "flows/import_command.h"
#include "main_window/main_window_state.h"
#include "platform/codepage.h"
#include "support/english_exceptions.h"
#include "support/script_run.h"

namespace kv::test {
namespace {

std::string utf8(const std::string& cp932) { return platform::cp932_to_utf8_lossy(cp932); }

struct EnglishErrors : ScriptRun {
  // Everything the run said: its message list, the terminal and the notices.
  std::string said() const {
    std::string t;
    for (const std::string& m : messages()) t += utf8(m) + "\n";
    for (const std::string& m : ui.notices) t += utf8(m) + "\n";
    for (const std::string& m : ui.questions) t += utf8(m) + "\n";
    return t + out.str() + err.str();  // the terminal is UTF-8 already
  }
};

TEST_F(EnglishErrors, ScriptErrorsSayNothingInJapanese) {
  const struct {
    const char* script;  // after the two hexahedra
    const char* english;  // a piece of the English message
  } cases[] = {
      // Selection commands.
      {"node_sel,n,line,1,1,1,1,1,1\nend\n", "Error: the two nodes have the same coordinates"},
      {"elem_sel,zz,solid\nend\n", "Error: the 1st item is wrong"},
      // Bad script lines: an unknown word, a value form, an open if block, the solver line.
      {"frobnicate,1,2\nend\n", "frobnicate   Cannot  Complete process."},
      {"temp,a,nearx,1,2,3,7\nend\n", "Error: only selected points can be moved"},
      {"a=0\nif,a>0,then,begin\nb=1\n", "Probably not closed by endif"},
      {"solver,calculix,a.b.inp\nend\n", "Error: the extension in the 2nd item is wrong"},
  };
  for (const auto& c : cases) {
    s.script.process_list.clear();
    ui.notices.clear();
    out.str(""), err.str("");
    run(two_hexa_script() + c.script);
    const std::string t = said();
    EXPECT_NE(t.find(c.english), std::string::npos) << c.script << "\n" << t;
    EXPECT_FALSE(has_japanese(t)) << c.script << "\n" << t;
  }
}

TEST_F(EnglishErrors, ImportRefusalsSayNothingInJapanese) {
  const std::string gone = (drive / "gone.nas").string();
  s.win.form.open_dialog = [&](Session&, const app::OpenRequest&) { return std::optional<std::string>(gone); };
  app::read_nisa_nas_rr(s, ".xyz");
  app::import_item(s, "Read_nas");
  const std::string t = said();
  EXPECT_NE(t.find(".xyz has an unsuitable extension"), std::string::npos) << t;
  EXPECT_NE(t.find("does not exist."), std::string::npos) << t;
  EXPECT_FALSE(has_japanese(t)) << t;
}

}  // namespace
}  // namespace kv::test
