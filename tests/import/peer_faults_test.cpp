// Files gmsh wrote, spoilt as a hostile user spoils them (a node 0 or -1, a
// stray line, a number no double holds, UTF-16, blanks before every line)
// and imported through the import menu: each is read whole, as the file it
// was made from, or refused with its reason and nothing kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flows/import_draw.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

using Edit = std::function<std::string(const std::string&)>;

// The line that starts at or before byte at, changed by edit.
std::string change_line(const std::string& text, std::size_t at, const std::function<std::string(std::string)>& edit) {
  const std::size_t nl = at == 0 ? std::string::npos : text.rfind('\n', at - 1);
  const std::size_t begin = nl == std::string::npos ? 0 : nl + 1;
  const std::size_t end = text.find('\n', begin);
  return text.substr(0, begin) + edit(text.substr(begin, end - begin)) + text.substr(end);
}
// The line's last word replaced by w.
std::string last_word(std::string l, const std::string& w) {
  while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
  return l.substr(0, l.find_last_of(' ') + 1) + w;
}
// The last element line of a .msh file.
Edit msh_node(const std::string& w) {
  return [w](const std::string& t) { return change_line(t, t.find("$EndElements") - 1, [&](std::string l) { return last_word(l, w); }); };
}
// The last node line of the element dataset of a .unv file.
Edit unv_node(const std::string& w) {
  return [w](const std::string& t) {
    const std::size_t set = t.find("\n  2412\n");
    return change_line(t, t.find("\n    -1", set), [&](std::string l) { return last_word(l, w); });
  };
}
// The first node of the last CPENTA card (fixed fields of 8).
Edit bdf_node(const std::string& w) {
  return [w](const std::string& t) {
    return change_line(t, t.rfind("\nCPENTA") + 1, [&](std::string l) { return l.replace(24, 8, (w + "        ").substr(0, 8)); });
  };
}
// The last CPENTA card's property field (columns 17-24) left blank, as
// meshio writes every element card.
Edit bdf_no_property() {
  return [](const std::string& t) { return change_line(t, t.rfind("\nCPENTA") + 1, [](std::string l) { return l.replace(16, 8, 8, ' '); }); };
}
// UTF-16 (little-endian, with its mark) of an ASCII text.
std::string utf16(const std::string& t) {
  std::string u = "\xFF\xFE";
  for (char c : t) u += std::string{c, '\0'};
  return u;
}

struct Case {
  const char* file;
  const char* what;
  Edit edit;
  const char* said;  // the refusal's words; nullptr: read whole
};

TEST(PeerFaults, EachSpoiltFileIsReadWholeOrRefusedWithItsReason) {
  test::TempDir peer;
  const auto r = test::run_program("/usr/bin/python3", {fs::path(KV_TEST_DATA) / "import" / "peer_kinds.py", peer.path().string(), "0.5", "wedge1"},
                                   peer.path());
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::vector<Case> cases{
      {"wedge1.msh", "node 0", msh_node("0"), "names node 0"},
      {"wedge1.msh", "node -1", msh_node("-1"), "names node -1"},
      {"wedge1.msh", "blanks before every line",
       [](const std::string& t) {
         std::string o;
         for (std::size_t p = 0; p < t.size();) {
           const std::size_t e = t.find('\n', p);
           o += "  " + t.substr(p, e - p + 1);
           p = e + 1;
         }
         return o;
       },
       nullptr},
      {"wedge1.msh", "UTF-16", utf16, "UTF-16"},
      {"wedge1.unv", "node 0", unv_node("0"), "names node 0"},
      {"wedge1.unv", "node -1", unv_node("-1"), "names node -1"},
      {"wedge1.bdf", "node -1", bdf_node("-1"), "a node number below 1"},
      {"wedge1.bdf", "a blank property field", bdf_no_property(), "(the PID field, columns 17-24, is blank: a property number is expected)"},
      {"wedge1.bdf", "a node field not a number", bdf_node("1x"), "(the G1 field, columns 25-32, holds \"1x\": a node number is expected)"},
      {"wedge1.vtk", "a stray line before CELLS",
       [](const std::string& t) { return t.substr(0, t.find("\nCELLS") + 1) + "stray\n" + t.substr(t.find("\nCELLS") + 1); },
       "a cell list (CELLS) or a data section was expected"},
      {"wedge1.vtk", "inf", [](const std::string& t) { return change_line(t, t.find('\n', t.find("POINTS")) + 1, [](std::string l) { return "inf" + l.substr(l.find(' ')); }); },
       "number cannot be read"},
      {"wedge1.vtk", "nan", [](const std::string& t) { return change_line(t, t.find('\n', t.find("POINTS")) + 1, [](std::string l) { return "nan" + l.substr(l.find(' ')); }); },
       "number cannot be read"},
      {"wedge1.stl", "1e400", [](const std::string& t) { return change_line(t, t.find("vertex"), [](std::string l) { return last_word(l, "1e400"); }); },
       "number not correct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.what);
    const std::string whole = test::read_all(peer / c.file);
    const std::string spoilt = c.edit(whole);
    ASSERT_NE(spoilt, whole);
    // The import menu takes NASTRAN decks as ".nas".
    const std::string ext = fs::path(c.file).extension() == ".bdf" ? ".nas" : fs::path(c.file).extension().string();
    auto read = [&](const std::string& text, Session& s) {
      const fs::path path = s.app.drive_root / ("m" + ext);
      test::write_all(path, text);
      if (ext == ".nas") Read_Nei_Draw(s, path.string());
      else Read_aba_Draw(s, path.string());
    };
    test::TempDir dir_a, dir_b;
    platform::HeadlessUiHost ui_a, ui_b;
    Session a{ui_a, dir_a.path()}, b{ui_b, dir_b.path()};
    for (Session* s : {&a, &b}) {
      ASSERT_TRUE(test::small_store(*s, 3000, 9000, 20));
      s->app.batch_mode = s->app.eng_mode = true;
    }
    read(whole, a);
    ASSERT_GT(a.model.elem_count, 0);
    read(spoilt, b);
    std::string said;
    for (const auto& n : ui_b.notices) said += n + "\n";
    for (int k = 0; k < b.script.process_list.size(); ++k) said += b.script.process_list[k] + "\n";
    if (!c.said) {
      EXPECT_FALSE(b.script.err_flag) << said;
      ASSERT_EQ(b.model.elem_count, a.model.elem_count) << said;
      ASSERT_EQ(b.model.node_count, a.model.node_count) << said;
      for (int e = 1; e <= a.model.elem_count; ++e)
        EXPECT_EQ(b.model.elem_node[static_cast<std::size_t>(e)], a.model.elem_node[static_cast<std::size_t>(e)]) << "element " << e;
      continue;
    }
    EXPECT_TRUE(b.script.err_flag) << said;
    EXPECT_EQ(b.model.elem_count, 0) << said;
    EXPECT_EQ(b.model.node_count, 0) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace kv::app
