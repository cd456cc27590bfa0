// The mesh readers show what they read only through the sink their caller
// gives them, and say how the read ended as a value: the session's status
// lines and progress flag stay as the caller left them, and a caller that
// gives no sink shows nothing.
#include "common/read_show.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "formats/adventure/adventure_reader.h"
#include "formats/calculix/abaqus_reader.h"
#include "formats/elf/elf_reader.h"
#include "formats/fluent/fluent_reader.h"
#include "formats/frontistr/frontistr_reader.h"
#include "formats/marc/marc_reader.h"
#include "formats/nastran/nastran_reader.h"
#include "formats/star/star_reader.h"
#include "formats/stl/stl_reader.h"
#include "formats/vtk/vtk_reader.h"
#include "model/set_store.h"
#include "session/session.h"
#include "support/test_support.h"

namespace kv::import {
namespace {

using app::ReadFault;
using app::ReadShow;
using app::ShowLine;

const char* kMarc =
    "title  job\nsizing 0 1 4\nalloc 10\nelements 139\nsolver\nconnectivity\n         0         0         1\n"
    "         1       139         1         2         3         4\ncoordinates\n         3         4         0         1\n"
    "         1 0.000000000000000+0 0.000000000000000+0 0.000000000000000+0\n"
    "         2 1.000000000000000+0 0.000000000000000+0 0.000000000000000+0\n"
    "         3 1.000000000000000+0 1.000000000000000+0 0.000000000000000+0\n"
    "         4 0.000000000000000+0 1.000000000000000+0 0.000000000000000+0\nend option\n";

struct Case {
  const char* name;
  const char* file;
  std::string text;
  std::function<ReadFault(Session&, const std::string&, const ReadShow&)> read;
  std::vector<std::string> shown;  // in order: "+" / "-" the progress bar, "main:", "detail:" lines
  ReadFault fault;
  int nodes, elems;
};

std::vector<Case> cases() {
  auto inp = [](Session& s, const std::string& p, const ReadShow& w) { return Read_aba_file(s, p, false, w); };
  auto marc = [](Session& s, const std::string& p, const ReadShow& w) { return Read_Marc_file(s, p, w); };
  auto front = [](Session& s, const std::string& p, const ReadShow& w) { return Read_frontistr_inFile(s, p, false, w); };
  auto adv = [](Session& s, const std::string& p, const ReadShow& w) { return Read_Adventure_inFile(s, p, w); };
  auto nas = [](Session& s, const std::string& p, const ReadShow& w) {
    return Read_NEi_file(s, p, false, w) ? ReadFault::None : ReadFault::Invalid;
  };
  const std::string inp_deck = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT,TYPE=S3\n1,1,2,3\n";
  const std::string front_deck = "!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n!ELEMENT, TYPE=231\n1,1,2,3\n";
  return {
      {"inp", "m.inp", inp_deck, inp,
       {"+", "detail:　Reading Node Geometry data", "detail:　Reading Elements Data", "-"}, ReadFault::None, 3, 1},
      {"inp bad number", "m.inp", "*NODE\n1,0,0,0\n2,x,0,0\n", inp,
       {"+", "detail:　Reading Node Geometry data", "-"}, ReadFault::BadNumber, 1, 0},
      {"inp wrong node count", "m.inp", "*NODE\n1,0,0,0\n2,1,0,0\n*ELEMENT,TYPE=S3\n1,1,2\n", inp,
       {"+", "detail:　Reading Node Geometry data", "-"}, ReadFault::Invalid, 2, 1},
      {"marc", "m.dat", kMarc, marc,
       {"+", "detail:　要素データ　読み込み中", "main: 要素データ　読み込み中　　要素数＝1", "detail:　節点データ　読み込み中",
        "main: 節点データ　読み込み中　　節点数＝0", "-"},
       ReadFault::None, 4, 1},
      // The bar is left up: the draw after the read takes it down.
      {"frontistr", "m.msh", front_deck, front, {"+"}, ReadFault::None, 3, 1},
      {"frontistr bad number", "m.msh", "!NODE\n1,0,0,0\n2,x,0,0\n", front, {"+"}, ReadFault::BadNumber, 1, 0},
      {"adventure", "m.msh", "1\n0 1 2 3\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n", adv, {"+"}, ReadFault::None, 4, 1},
      {"adventure bad number", "m.msh", "1\n0 1 2 3\n4\n0 0 0\n1 x 0\n", adv, {"+"}, ReadFault::BadNumber, 1, 1},
      {"nastran", "m.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nGRID,2,,1.,0.,0.\nGRID,3,,1.,1.,0.\nCTRIA3,1,1,1,2,3\nENDDATA\n", nas,
       {"+", "main: Construct Elements Data", "-"}, ReadFault::None, 3, 1},
  };
}

TEST(ReadShow, ReadersShowThroughTheirCallerAndReturnTheirFault) {
  for (const Case& c : cases()) {
    test::TempDir dir;
    platform::HeadlessUiHost ui;
    Session s{ui, dir.path()};
    ASSERT_TRUE(test::small_store(s, 1000, 3000, 8));
    s.app.batch_mode = true;
    s.status.status_bar1_panel0 = "main before";
    s.status.status_bar3_panel0 = "step before";
    test::write_all(dir / c.file, c.text);
    std::vector<std::string> shown;
    ReadShow show;
    show.progress = [&](bool on) { shown.push_back(on ? "+" : "-"); };
    show.line = [&](ShowLine l, const std::string& text) {
      shown.push_back((l == ShowLine::Main ? "main:" : l == ShowLine::Step ? "step:" : "detail:") + text);
    };
    const ReadFault fault = c.read(s, (dir / c.file).string(), show);
    std::string said;
    for (int k = 0; k < s.script.process_list.size(); ++k) said += s.script.process_list[k] + "\n";
    for (const std::string& n : ui.notices) said += n + "\n";
    EXPECT_EQ(fault, c.fault) << c.name << "\n" << said;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(s.model.node_count, c.nodes) << c.name;
    EXPECT_EQ(s.model.elem_count, c.elems) << c.name;
    // What the session shows is the caller's to set.
    EXPECT_EQ(s.status.status_bar1_panel0, "main before") << c.name;
    EXPECT_EQ(s.status.status_bar3_panel0, "step before") << c.name;
    EXPECT_FALSE(s.status.progress_shown) << c.name;
  }
}

// A store of 1000 rows and 8 sets holding no model, in a batch run or a window.
struct SmallRead {
  test::TempDir dir;
  platform::HeadlessUiHost ui;
  Session s{ui, dir.path()};
  explicit SmallRead(bool batch) {
    EXPECT_TRUE(test::small_store(s, 1000, 3000, 8));
    s.model.node_count = s.model.elem_count = 0;
    s.app.batch_mode = batch;
  }
  // The messages, then the notices, a line each; *times: how many hold text.
  std::string said(const std::string& text = {}, int* times = nullptr) const {
    std::string all;
    auto add = [&](const std::string& prefix, const std::string& line) {
      all += prefix + line + "\n";
      if (times) *times += line.find(text) != std::string::npos;
    };
    for (int k = 0; k < s.script.process_list.size(); ++k) add("", s.script.process_list[k]);
    for (const std::string& n : ui.notices) add("notice: ", n);
    return all;
  }
};

// The readers of the mesh menu return the fault that drops what they read:
// an error written (a number, a binary file, a file cut short, a line that
// does not read) is one, in a window said by a notice; a notice that names
// no fault of the file (a STAR-CD model without its boundary file) leaves
// what was read standing.
TEST(ReadShow, MeshMenuReadersReturnTheFaultOfTheErrorTheyWrote) {
  const std::string vtk_head = "# vtk DataFile Version 2.0\nm\nASCII\nDATASET UNSTRUCTURED_GRID\n";
  const std::string vtk_tail = "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n";
  auto vtk = [](Session& s, const std::string& p) { return Read_Vtk_file(s, p, true); };
  auto stl = [](Session& s, const std::string& p) { return read_STL(s, p); };
  auto star = [](Session& s, const std::string& p) { return Read_Star_file(s, p); };
  auto elf = [](Session& s, const std::string& p) { return Read_meg_file(s, p); };
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // the first is the one chosen
    std::function<ReadFault(Session&, const std::string&)> read;
    bool batch;
    ReadFault fault;
    bool noticed;  // a notice said it, not the messages
  } cases[] = {
      {"vtk", {{"m.vtk", vtk_head + "POINTS 3 double\n0 0 0 1 0 0 0 1 0\n" + vtk_tail}}, vtk, true, ReadFault::None, true},
      {"vtk bad number", {{"m.vtk", vtk_head + "POINTS 3 double\n0 0 0 1 x 0 0 1 0\n" + vtk_tail}}, vtk, true,
       ReadFault::BadNumber, false},
      {"vtk cut, batch", {{"m.vtk", vtk_head + "POINTS 3 double\n0 0 0 1 0 0\n"}}, vtk, true, ReadFault::Cut, false},
      {"vtk cut, window", {{"m.vtk", vtk_head + "POINTS 3 double\n0 0 0 1 0 0\n"}}, vtk, false, ReadFault::Cut, true},
      {"vtk binary", {{"m.vtk", vtk_head + std::string("POINTS 1 float\n\0\0\0\0", 19)}}, vtk, true, ReadFault::Refused, false},
      {"stl binary", {{"m.stl", std::string("solid\0\0\0", 8)}}, stl, true, ReadFault::Refused, false},
      {"stl bad normal", {{"m.stl", "solid a\n  facet normal 0 0 x\n"}}, stl, true, ReadFault::Refused, false},
      {"stl bad normal, window", {{"m.stl", "solid a\n  facet normal 0 0 x\n"}}, stl, false, ReadFault::Refused, true},
      {"star bad number", {{"m.cel", "1 1 2 3 4 1 1\n"}, {"m.vrt", "  1  0.0  x  0.0\n"}}, star, true,
       ReadFault::BadNumber, false},
      {"star without boundary file", {{"m.cel", "1 1 2 3 4 1 1\n"}, {"m.vrt", "  1  0.0  0.0  0.0\n"}}, star, true,
       ReadFault::None, true},
      {"elf bad number", {{"m.meg", "MGR1 1 0 0 0\nMGR1 2 x 0 0\nBOOKEND\n"}}, elf, true, ReadFault::BadNumber, false},
      {"elf cut, batch", {{"m.meg", "MGR1 1 0 0 0\n"}}, elf, true, ReadFault::Cut, false},
      {"elf cut, window", {{"m.meg", "MGR1 1 0 0 0\n"}}, elf, false, ReadFault::None, true},
  };
  for (const auto& c : cases) {
    SmallRead r(c.batch);
    Session& s = r.s;
    const platform::HeadlessUiHost& ui = r.ui;
    for (const auto& [name, text] : c.files) test::write_all(r.dir / name, text);
    const ReadFault fault = c.read(s, (r.dir / c.files.front().first).string());
    const std::string said = r.said();
    EXPECT_EQ(fault, c.fault) << c.name << "\n" << said;
    // The run's error flag says the same as the value.
    EXPECT_EQ(s.script.err_flag, c.fault != ReadFault::None) << c.name << "\n" << said;
    EXPECT_EQ(!ui.notices.empty(), c.noticed) << c.name << "\n" << said;
  }
}

// The set, face and constraint routines below the readers say their errors
// as values: the reader returns the fault of an error such a routine wrote,
// the error is said once, and a limit that only a window's notice names
// (or a notice of the Fluent reader) leaves the read without a fault.
TEST(ReadShow, ErrorsOfTheRoutinesBelowAReaderAreItsFault) {
  const std::string tri = "*NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n*ELEMENT,TYPE=S3\n1,1,2,3\n";
  const std::string front_tri = "!NODE\n1,0,0,0\n2,1,0,0\n3,1,1,0\n!ELEMENT, TYPE=231\n1,1,2,3\n";
  const std::string fluent = "(2 3)\n(10 (0 1 3 0 3))\n(10 (1 1 3 1 3)(\n0 0 0\n1 0 0\n0 1 0\n))\n"
                             "(13 (0 1 1 0))\n(13 (3 1 1 3 3)(\n1 2 3 1 0\n))\n";
  auto inp = [](Session& s, const std::string& p) { return Read_aba_file(s, p, false); };
  auto marc = [](Session& s, const std::string& p) { return Read_Marc_file(s, p); };
  auto front = [](Session& s, const std::string& p) { return Read_frontistr_inFile(s, p, false); };
  auto adv = [](Session& s, const std::string& p) { return Read_Adventure_inFile(s, p); };
  auto flu = [](Session& s, const std::string& p) { return Read_Fluent_msh(s, p); };
  auto nas = [](Session& s, const std::string& p) { return Read_NEi_file(s, p, false) ? ReadFault::None : ReadFault::Invalid; };
  auto full_constraints = [](Session& s) { s.model.constraints.entries.resize(static_cast<std::size_t>(s.model.caps.ne_capacity)); };
  auto full_sets = [](Session& s) { s.sets.set_count = s.model.caps.set_capacity; };
  auto full_face_sets = [](Session& s) { s.model.face_set_count = s.model.caps.set_capacity; };
  const std::string restraints = "ERROR Number of restraints exceed limitation 1000";
  // Eleven nodes on an element line: more than a row has slots.
  const std::string adv_long = "1\n0 1 2 3 0 1 2 3 0 1 2\n4\n0 0 0\n1 0 0\n0 1 0\n0 0 1\n";
  const struct {
    const char* name;
    const char* file;
    std::string text;
    std::function<ReadFault(Session&, const std::string&)> read;
    std::function<void(Session&)> before;
    bool batch;
    ReadFault fault;
    std::string said;  // the message or notice that names it
    int times = 1;     // how often it is said
  } cases[] = {
      {"inp constraint", "m.inp", tri + "*BOUNDARY\n1,1\n", inp, full_constraints, true, ReadFault::Limit, restraints},
      {"inp constraint, window", "m.inp", tri + "*BOUNDARY\n1,1\n", inp, full_constraints, false, ReadFault::Limit, restraints},
      {"inp face set", "m.inp", tri + "*SURFACE,NAME=F\n1,S1\n", inp, full_face_sets, true, ReadFault::Limit,
       "ERROR EXCEED LIMITATION LIMITATION=8"},
      {"inp node number", "m.inp", "*NODE\n1,0,0,0\n5000,1,0,0\n", inp, nullptr, true, ReadFault::Limit, "5000"},
      {"inp node number, window", "m.inp", "*NODE\n1,0,0,0\n5000,1,0,0\n", inp, nullptr, false, ReadFault::None, "5000"},
      {"marc node count", "m.dat", kMarc, marc, [](Session& s) { s.model.caps.ne_capacity = 3; }, true, ReadFault::Limit,
       "ERROR Number of nodes exceed limitation 3"},
      {"marc node set", "m.dat", std::string(kMarc) + "define node set a\n1 2\n", marc, full_sets, true, ReadFault::Limit,
       "ERROR EXCEED LIMITATION LIMITATIO=8"},
      {"frontistr node group", "m.msh", front_tri + "!NGROUP, NGRP=A\n1,2\n", front, full_sets, true, ReadFault::Limit,
       "ERROR EXCEED LIMITATION LIMITATIO=8"},
      {"frontistr node group, window", "m.msh", front_tri + "!NGROUP, NGRP=A\n1,2\n", front, full_sets, false,
       ReadFault::Limit, "ERROR EXCEED LIMITATION LIMITATIO=8"},
      {"frontistr surface", "m.msh", front_tri + "!SGROUP, SGRP=F\n1,1,1,2,1,3\n", front,
       [](Session& s) { s.model.caps.ne_capacity = 12; }, true, ReadFault::Limit,
       "ERROR EXCEED LIMITATION    LIMITATION of Surface Set Num. =12"},
      {"frontistr node number", "m.msh", "!NODE\n1,0,0,0\n5000,1,0,0\n", front, nullptr, true, ReadFault::Limit, "5000"},
      {"adventure element fields", "m.msh", adv_long, adv, nullptr, true, ReadFault::Limit,
       "ERROR Number of elements Nodes exceed limitation"},
      {"adventure element fields, window", "m.msh", adv_long, adv, nullptr, false, ReadFault::Limit,
       "ERROR Number of elements Nodes exceed limitation"},
      // Both sets of the face zone are refused, each with its notice.
      {"fluent set table", "m.msh", fluent, flu, full_sets, true, ReadFault::None, "ERROR EXCEED LIMITATION LIMITATIO=8", 2},
      {"fluent set table, window", "m.msh", fluent, flu, full_sets, false, ReadFault::None,
       "ERROR EXCEED LIMITATION LIMITATIO=8", 2},
      {"nastran constraint", "m.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nSPC,1,1,123\nENDDATA\n", nas, full_constraints, true,
       ReadFault::Invalid, restraints},
      {"nastran constraint, window", "m.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nSPC,1,1,123\nENDDATA\n", nas,
       full_constraints, false, ReadFault::Invalid, restraints},
      {"nastran set table", "m.nas", "BEGIN BULK\nGRID,1,,0.,0.,0.\nSPC,1,1,123\nENDDATA\n", nas, full_sets, true,
       ReadFault::Invalid, "ERROR EXCEED LIMITATION LIMITATIO=8"},
  };
  for (const auto& c : cases) {
    SmallRead r(c.batch);
    Session& s = r.s;
    s.app.eng_mode = true;
    if (c.before) c.before(s);
    test::write_all(r.dir / c.file, c.text);
    const ReadFault fault = c.read(s, (r.dir / c.file).string());
    int times = 0;
    const std::string said = r.said(c.said, &times);
    EXPECT_EQ(fault, c.fault) << c.name << "\n" << said;
    EXPECT_EQ(times, c.times) << c.name << "\n" << said;
    EXPECT_EQ(s.script.err_flag, c.fault != ReadFault::None) << c.name << "\n" << said;
  }
}

// The caller's usual sink writes the session's lines and flag.
TEST(ReadShow, TheStatusSinkWritesTheSessionsLines) {
  StatusState st;
  const ReadShow show = app::status_show(st);
  show.busy(true);
  show.put(ShowLine::Main, "a");
  show.put(ShowLine::Step, "b");
  show.put(ShowLine::Detail, "c");
  EXPECT_TRUE(st.progress_shown);
  EXPECT_EQ(st.status_bar1_panel0, "a");
  EXPECT_EQ(st.status_bar3_panel0, "b");
  EXPECT_EQ(st.status_bar3_panel1, "c");
  show.busy(false);
  EXPECT_FALSE(st.progress_shown);
}

}  // namespace
}  // namespace kv::import
