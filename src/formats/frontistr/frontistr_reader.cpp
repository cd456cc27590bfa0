/*
 * Reads a FrontISTR mesh file line by line into the model store, the set table and the section
 * table. ReaderFrontistrReader is a small state machine: line() hands a line to the handler of the
 * current mode, and a line starting with "!" ends a block and goes to test(), which opens the next
 * one. A header can name a data file instead, which is then read on the spot while the mode stays
 * Between. read_frontistr() drives the reader and afterwards builds the property list from the
 * sections. The handlers share the first fault, the ended flag, and the positions in the set and
 * face tables, so the order of the headers in the file matters.
 */
#include "formats/frontistr/frontistr_reader.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/deck_header_hook.h"
#include "script/info_state.h"
#include "import/deck_lines.h"
#include "import/deck_state.h"
#include "import/import_sets.h"
#include "import/text_lines.h"
#include "common/window_asks.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/clock.h"
#include "script/messages.h"
#include "script/title_line.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::import {
namespace {

using model::ModelStore;

bool starts_ci(std::string_view line, std::string_view w) {
  return line.size() >= w.size() && model::equal_ignoring_case(line.substr(0, w.size()), w);
}
bool contains_ci(std::string_view line, std::string_view w) { return model::bufcheck_buf(line, w); }
// Characters from..from+n-1 (1-based) of line, ASCII case ignored.
bool chars_are(std::string_view line, std::size_t from, std::string_view w) {
  return line.size() >= from - 1 + w.size() && model::equal_ignoring_case(line.substr(from - 1, w.size()), w);
}

// Says what the coming lines hold. Between covers everything outside a known block, including the
// lines under a header that test() does not know.
enum class Mode { Between, Node, Elem, Surface, Member };

// Lives for one read. It keeps references and views to the session, path, cursor and show, so
// these must outlast it; setting ended stops the loop in read_frontistr().
struct ReaderFrontistrReader {
  ReaderFrontistrReader(Session& session, std::string_view file, bool nodes_only, LineCursor& cursor, const app::ReadShow& shown)
      : s(session), m(session.model), path(file), node_only(nodes_only), cur(cursor), show(shown) {}
  Session& s;
  ModelStore& m;
  std::string_view path;
  bool node_only;
  LineCursor& cur;
  const app::ReadShow& show;
  app::ReadFault fault = app::ReadFault::None;

  Mode mode = Mode::Between;
  bool ended = false;
  int elem_set = 0;     // set the element block joins; 0 none
  int group_set = 0;    // set of the member lines
  int group_kind = 0;   // 1 node, 2 element group; negative: generated lines
  int kind_n = 0;       // node count of the element block's kind
  bool solid = false;   // the element block's header names a solid kind
  bool ordered = false; // elements put in number order (once per read)
  int p = 0;            // faceset_face entries in use
  ElemLookup lookup;
  platform::PumpThrottle pump;
  long long progress = 0;
  std::string cbuf;  // the compressed block line
  std::string dbuf;  // the compressed line of a data file

  // Ends the read at the first number that cannot be read. The file is passed in because the line
  // may belong to a data file rather than the mesh.
  void bad_number(std::string_view file, int line) {
    report_bad_number(s, file, line);
    failed(app::ReadFault::BadNumber);
    ended = true;
  }
  void failed(app::ReadFault f) {
    // The first fault is kept, so a later one does not hide the cause.
    if (fault == app::ReadFault::None) fault = f;
  }
  // Reports and records the limit but does not end the read; callers that cannot go on set ended
  // themselves.
  void limit_a(const std::string& en, const std::string& ja) {
    script::Write_Message(s, 0, en, ja);
    failed(app::ReadFault::Limit);
  }
  void notice_b(const std::string& text) {
    if (!s.app.batch_mode) s.ui.notice(text);
  }
  void missing(const std::string& file) {
    // A batch run lists it, so the partial model does not pass unnoticed.
    const std::string text = "File " + file + " does not exiist.";
    if (s.app.batch_mode) script::Write_Message(s, 0, text);
    else s.ui.notice(text);
    ended = true;
  }
  void step() {
    // Runs once in 4096 lines, and then when the throttle allows. The total is not known
    // beforehand, so the bar starts again after 200000 lines.
    if ((++progress & 4095) == 0 && pump.due()) {
      s.ui.progress(static_cast<int>(progress % 200000), 200000, "");
      s.ui.pump();
    }
  }
  const ElemLookup& current_lookup() {
    // Rebuilt when the element count has changed since the last build, so a long run of member or
    // surface lines shares one table.
    if (lookup.built_for() != m.elem_count) lookup.build(m);
    return lookup;
  }
  void put_in_order() {
    // Reached from both surface and element group headers; the flag keeps the reordering to one
    // per read.
    if (ordered) return;
    elem_reorder(s);
    ordered = true;
  }
  void clear_set_column(int j) {
    s.sets.clear_members(j, 0, s.sets.rows());
  }
  void join(int e, int j) {
    if (e >= 0) s.sets.set_member(j, static_cast<std::size_t>(e), true);
  }
  // A new set counted in, or an existing one; 0 when the table is full.
  int set_of(const SetHeader& h) {
    if (h.existing) return h.index;
    if (s.sets.set_count >= m.caps.set_capacity) return 0;
    ++s.sets.set_count;
    // The column may still hold marks from before, and a new set has to start empty.
    clear_set_column(s.sets.set_count);
    return s.sets.set_count;
  }

  void surface_line(std::string_view L) {
    // Faces go in after entry p. With p = 3 and two faces added, entries 6 and 7 are set to 0 and
    // p becomes 5.
    const FaceWrite w = set_men_front(s, p, L, current_lookup());
    failed(w.fault);
    const int added = w.count;
    // The zeros mark the end of the used entries: surface_header() finds p again by looking for
    // the first 0.
    for (int k : {p + added + 1, p + added + 2})
      if (static_cast<std::size_t>(k) < m.faceset_face.size()) m.faceset_face[static_cast<std::size_t>(k)] = 0;
    const auto F = static_cast<std::size_t>(m.face_set_count);
    if (F < m.faceset_count.size()) m.faceset_count[F] += added;
    // The count of the next set starts at 0, because this function adds to counts and does not set
    // them.
    if (m.face_set_count <= m.caps.set_capacity && F + 1 < m.faceset_count.size()) m.faceset_count[F + 1] = 0;
    p += added;
  }

  // A data file named by "input=": every line of it, the last included.
  void read_data_file(const std::string& file, int what, int set) {
    std::string bytes;
    if (!read_mesh_file(s, file, bytes)) return;
    LineCursor dc(bytes);
    std::string_view line;
    while (dc.next(line)) {
      step();
      LineRead r = LineRead::Ok;
      if (what == 1) {
        r = set_nodex(s, line);
      } else {
        compress_to(dbuf, line);
        const std::string& L = dbuf;
        if (what == 2) {
          int fields = 0;
          if (m.elem_count <= m.caps.ne_capacity - 1) r = set_elemx(s, L, fields);
        } else if (what == 3) {
          failed(set_nsetx(s, set, L, false));
        } else if (what == 4) {
          failed(set_esetx(s, set, L, false, current_lookup()));
        } else {
          surface_line(L);
        }
      }
      if (r == LineRead::BadNumber) return bad_number(file, dc.number());
      // A limit is noted and the reading goes on, unlike a bad number, which ends it at once.
      if (r == LineRead::Limit) failed(app::ReadFault::Limit);
    }
  }

  // A header's data file: read, missing (the read ends), or none named.
  enum class Data { Read, Missing, None };
  Data data_file(std::string_view L, int what, int set) {
    const std::string file = Input_file_front_check(path, L);
    // "*" is the answer for a header that names no file; its data then follow in the mesh file,
    // and the caller sets the mode for them.
    if (file == "*") return Data::None;
    if (!mesh_file_exists(s, file)) {
      missing(file);
      return Data::Missing;
    }
    read_data_file(file, what, set);
    return Data::Read;
  }

  void element_header(std::string_view L) {
    kind_n = youso_setten_checkx(L);
    solid = solid_check_adv(L);
    const SetHeader h = define_nesett_fromb(s, L);
    elem_set = h.kind >= 1 ? set_of(h) : 0;
    // Taken before the data file is read, so that e0 up to the new count are exactly the rows that
    // file added.
    const int e0 = m.elem_count + 1;
    switch (data_file(L, 2, elem_set)) {
      case Data::Missing: return;
      case Data::None: mode = Mode::Elem; return;
      case Data::Read: break;
    }
    for (int e = e0; e <= m.elem_count; ++e) {
      const auto E = static_cast<std::size_t>(e);
      // The same finishing that element_line() gives to rows in the mesh file: a solid kind of
      // four nodes is marked by a negative attribute 1.
      if (kind_n == 4 && solid) m.elem_attr[E][1] = -std::abs(m.elem_attr[E][1]);
      if (kind_n == 2 || kind_n == 4)
        for (int k = kind_n + 1; k <= 8; ++k) m.elem_node[E][static_cast<std::size_t>(k)] = 0;
      if (elem_set) join(e, elem_set);
    }
    // The rows have already joined the set, and later elements must not.
    elem_set = 0;
  }

  void surface_header(std::string_view L) {
    const int cap = m.caps.set_capacity;
    if (m.face_set_count > cap) {
      limit_a("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(cap),
              "要素面セット　総数が　上限を超えています  上限=" + std::to_string(cap));
      ended = true;
      return;
    }
    define_faceset_fromb(s, L);
    // Counted before the faces are read, since surface_line() adds them to the set at
    // face_set_count.
    ++m.face_set_count;
    // Comes before the surface lines, which find their elements through current_lookup().
    put_in_order();
    p = 0;
    while (static_cast<std::size_t>(p) + 1 < m.faceset_face.size() && m.faceset_face[static_cast<std::size_t>(p) + 1] != 0) ++p;
    if (data_file(L, 5, 0) == Data::None) mode = Mode::Surface;
  }

  void section(std::string_view L) {
    // The sign tells shell (positive) from other sections, the size is the group number.
    const int g = shell_section(s, L);
    SectionRow row;
    row.group = std::abs(g);
    row.kind = section_kind(g);
    row.not_shell = g < 0;
    if (g > 0) {
      std::string_view next;
      // Takes the line after the header straight from the cursor, so line() does not see it. It is
      // a shell's data line, with the thickness before the first comma: "10.0, 5" gives 10.
      if (cur.next(next)) {
        std::string t;
        for (char c : next)
          if (c != '"' && c != ' ') t.push_back(c);
        const std::size_t comma = t.find(',');
        double v = 0;
        if (comma != std::string::npos) {
          if (!field_to_real(std::string_view(t).substr(0, comma), v)) {
            // The row is stored even though the read ends here, so the section stays in the table
            // without its thickness.
            s.deck.section_tab.push_back(row);
            return bad_number(path, cur.number());
          }
          row.thickness = static_cast<float>(v);
        }
      }
    }
    s.deck.section_tab.push_back(row);
  }

  void group_header(std::string_view L) {
    const bool element_group = starts_ci(L, "!egroup");
    // Must come before the members are read, because they are looked up among the elements.
    if (element_group) put_in_order();
    const SetHeader h = define_nesett_fromb(s, L);
    // Checked before set_of(), so the set used below is not 0. The mode stays Between, and the
    // member lines of the refused group then pass through test() without matching a header.
    if (!h.existing && s.sets.set_count >= m.caps.set_capacity) {
      limit_a("ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(s.sets.set_count),
              "エラー　FrontISTR 節点・要素セットが　上限を超えています  上限=" + std::to_string(s.sets.set_count));
      return;
    }
    const int set = set_of(h);
    if (data_file(L, starts_ci(L, "!n") ? 3 : 4, set) != Data::None) return;
    group_set = set;
    // Keeps the sign: a negative kind makes member_line() treat its lines as generated ranges.
    group_kind = h.kind;
    mode = Mode::Member;
  }

  // A line outside the blocks, or the line that ended one.
  void test(std::string_view L) {
    // Reset first, so that an unknown header also closes the block before it and its lines are not
    // taken as data.
    mode = Mode::Between;
    if (contains_ci(L, "!node")) {
      if (data_file(L, 1, 0) == Data::None) mode = Mode::Node;
      return;
    }
    if (contains_ci(L, "!element")) return element_header(L);
    if (starts_ci(L, "!sgroup")) return surface_header(L);
    if (starts_ci(L, "!sectio")) return section(L);
    if (starts_ci(L, "!egroup") || starts_ci(L, "!ngroup")) return group_header(L);
  }

  void comment(std::string_view line) {
    // Comment lines carry information for this edition alone; elsewhere they are passed over.
    if (s.app.edition != Edition::RNVetch) return;
    if (chars_are(line, 3, "nodes_nodemax_elem")) {
      for (int k = 0; k < 3; ++k) {
        // Three fields of 7 characters, 8 apart: columns 22 to 28, 30 to 36 and 38 to 44. A blank
        // or absent field counts as 0.
        const std::size_t at = 21 + 8 * static_cast<std::size_t>(k);
        const std::string_view f = at < line.size() ? line.substr(at, 7) : std::string_view();
        double v = 0;
        if (!model::buf_shortef_view(f).empty() && !field_to_real(f, v)) return bad_number(path, cur.number());
        m.xyz_work[static_cast<std::size_t>(k) + 1] = v;
      }
    }
    int& choice = s.solver_pick.combo_static;
    // The tests are not exclusive, so when a line matches two of them the later one decides.
    if (chars_are(line, 13, "scal")) choice = 0;
    if (chars_are(line, 13, "chol")) choice = 1;
    if (chars_are(line, 3, "spoo")) choice = 2;
    if (chars_are(line, 13, "pald") || chars_are(line, 3, "pald")) choice = 3;
  }

  void element_line(std::string_view line) {
    compress_to(cbuf, line);
    const std::string& L = cbuf;
    if (!L.empty() && L[0] == '!') {
      // The block ends here, and its set must not take in elements of the next one.
      elem_set = 0;
      return test(L);
    }
    const int cap = m.caps.ne_capacity;
    const int before = m.elem_count;
    if (m.elem_count <= cap - 1) {
      int fields = 0;
      const LineRead r = set_elemx(s, L, fields);
      if (r == LineRead::BadNumber) return bad_number(path, cur.number());
      if (r == LineRead::Limit) failed(app::ReadFault::Limit);
      if (s.app.stop_flag) {
        ended = true;
        return;
      }
    }
    // The line added no element. Going on would change the attributes and set of the element
    // before it.
    if (m.elem_count == before) return;
    // Compared for equality, so the notice appears as the count reaches this value and not again
    // for the elements after it.
    if (m.elem_count == cap - 2)
      notice_b(s.app.eng_mode ? std::string("Number of elements exceed limitation")
                              : "要素数が上限 " + std::to_string(cap) + " を越えています  FrontISTR　読込中…");
    const auto E = static_cast<std::size_t>(m.elem_count);
    if (kind_n == 8 && solid) m.elem_attr[E][3] = 2;
    if ((kind_n == 2 || kind_n == 4) && solid) m.elem_attr[E][1] = -std::abs(m.elem_attr[E][1]);
    if (kind_n == 2 || kind_n == 4)
      for (int k = kind_n + 1; k <= 8; ++k) m.elem_node[E][static_cast<std::size_t>(k)] = 0;
    if (elem_set) join(m.elem_count, elem_set);
  }

  void node_line(std::string_view line) {
    compress_to(cbuf, line);
    const std::string& L = cbuf;
    if (!L.empty() && L[0] == '!') {
      if (node_only) {
        // A read for nodes alone stops at the first header after the node lines, leaves the node
        // count here and takes the busy sign down, since the caller's full read does not follow in
        // this function.
        s.solver_pick.solver_code[9] = m.node_count;
        show.busy(false);
        ended = true;
        return;
      }
      // The line that closed the block is itself a header, so it is handled now; the cursor has
      // already moved past it.
      return test(L);
    }
    const LineRead r = set_nodex(s, L);
    if (r == LineRead::BadNumber) return bad_number(path, cur.number());
    if (r == LineRead::Limit) failed(app::ReadFault::Limit);
    if (s.app.stop_flag) ended = true;
  }

  void member_line(std::string_view line) {
    if (line.substr(0, 2) == "**") return;
    // An empty line is passed over; a member alone on its line ("3") is not.
    compress_to(cbuf, line);
    const std::string& L = cbuf;
    if (L.empty()) return;
    if (L[0] == '!') return test(L);
    const bool all = group_kind < 0;
    // Kind 1 looks among nodes and kind 2 among elements; the sign has already been turned into
    // the flag for generated lines.
    if (std::abs(group_kind) == 1) failed(set_nsetx(s, group_set, L, all));
    else if (std::abs(group_kind) == 2) failed(set_esetx(s, group_set, L, all, current_lookup()));
  }

  void surface_data(std::string_view line) {
    if (!line.empty() && line[0] == '*') return;
    compress_to(cbuf, line);
    const std::string& L = cbuf;
    if (!L.empty() && L[0] == '!') return test(L);
    // Tested before the line is read, with room left over, because surface_line() writes the faces
    // of the line first and then two zeros behind them.
    if (p >= m.caps.ne_capacity - 10) {
      limit_a("ERROR EXCEED LIMITATION LIMITATION of Surface Set   Max total Num. =" + std::to_string(m.caps.ne_capacity),
              "要素表面セットが　上限を超えています  上限総数=" + std::to_string(m.caps.ne_capacity));
      ended = true;
      return;
    }
    surface_line(L);
  }

  void line(std::string_view line) {
    if (mode == Mode::Between) {
      // Outside a block a "#" line may carry counts or a solver name, so it goes to comment();
      // inside a block it is dropped.
      if (!line.empty() && line[0] == '#') return comment(line);
      return test(line);
    }
    step();
    // A comment line inside a block is never data.
    if (!line.empty() && line[0] == '#') return;
    switch (mode) {
      case Mode::Node: return node_line(line);
      case Mode::Elem:
        if (s.app.stop_flag) {
          ended = true;
          return;
        }
        return element_line(line);
      case Mode::Surface: return surface_data(line);
      case Mode::Member: return member_line(line);
      case Mode::Between: return;
    }
  }
};

}  // namespace

// Folds a group number into its kind, ignoring the sign: 105 gives 5, -202 gives 201, and a number
// not listed, such as 3, gives 1.
int section_kind(int g) {
  switch (std::abs(g)) {
    case 5: case 105: return 5;
    case 6: return 6;
    case 100: case 101: return 100;
    case 201: case 202: return 201;
    default: return 1;
  }
}

// Gives a group number that is positive for a shell section and negative otherwise. In the RNVetch
// edition "type=shell, egrp=shell_105" gives 105 and "type=solid, egrp=solid_5" gives -5. Without
// a number after the name, or in another edition, the result is 1 or -1, so it is not 0.
int shell_section(const Session& s, std::string_view buf) {
  const std::string h = model::lower_copy(buf);
  const std::size_t n = h.size();
  int g = 0;
  if (s.app.edition == Edition::RNVetch) {
    for (std::size_t i = 0; i + 6 <= n; ++i) {
      const bool shell = h.compare(i, 6, "shell_") == 0, solid = h.compare(i, 6, "solid_") == 0;
      if (!shell && !solid) continue;
      int d = 0;
      for (int k = 1; k <= 3; ++k) {
        const std::size_t at = i + 5 + static_cast<std::size_t>(k);
        // A place beyond the end counts like a digit, so "shell_5" at the end of the line gives d
        // = 3, and substr() then cuts the text to "5".
        if (at >= n || (h[at] >= '0' && h[at] <= '9')) d = k;
      }
      int v = 0;
      if (d >= 1 && field_to_int(std::string_view(h).substr(i + 6, static_cast<std::size_t>(d)), v)) g = solid ? -v : v;
    }
  }
  const bool shell = h.find("=shell") != std::string::npos;
  // The sign is set afresh from "=shell" in the header; the one g got from the name is dropped
  // here.
  const int a = std::max(std::abs(g), 1);
  return shell ? a : -a;
}

namespace {

app::ReadFault read_frontistr(Session& s, std::string_view MshFile, bool node_only, const app::ReadShow& show) {
  ModelStore& m = s.model;
  // A flag left set by an earlier run would end this one at its first node or element line.
  s.app.stop_flag = false;
  // Left up after a whole read: the draw after it takes it down.
  show.busy(true);
  // Row 0 is a blank one, so that the sections count from 1.
  s.deck.section_tab.assign(1, SectionRow{});
  app::ReadFault fault = app::ReadFault::None;
  std::string bytes;
  if (!app::read_deck_header(s, std::string(MshFile))) return fault;
  if (read_mesh_file(s, MshFile, bytes)) {
    LineCursor cur(bytes);
    ReaderFrontistrReader r(s, MshFile, node_only, cur, show);
    std::string_view line;
    // The opening lines: parameter title lines are decoded; a !NODE header
    // among them starts the read at once.
    for (int k = 0; k < 3 && cur.next(line); ++k) {
      if (line.size() >= 10 && line.substr(7, 3) == "Ks,") {
        if (script::Read_title(s, line) == script::TitleRead::BadField) {
          // Sets ended, which keeps the main loop below from starting.
          r.bad_number(MshFile, cur.number());
          break;
        }
        continue;
      }
      if (starts_ci(line, "!node")) {
        // Sets the mode to Node, or reads the named data file, so the loop below goes on with the
        // line after this header.
        r.test(line);
        break;
      }
    }
    while (!r.ended && cur.next(line)) r.line(line);
    fault = r.fault;
  }
  // The steps from here on run after a fault too, so what was read before it still gets its groups
  // and properties.
  if (m.elem_count >= 1) {
    app::ask_main_window(s, &app::WindowAsks::set_face_label, "FrontISTR 面番号");
    m.face_conv = false;
    Real_group_to_real_msh(s);
  }
  // The sections as the property list of the thermal-stress decks.
  auto& props = s.part<app::StressProperties>();
  props.clear();
  // Sections beyond the size of the property table are left out.
  const int rows = std::min(s.deck.section_count(), app::kPropRows);
  for (int p = 1; p <= rows; ++p) {
    const SectionRow& r = s.deck.section_tab[static_cast<std::size_t>(p)];
    props.rows[static_cast<std::size_t>(p)] = {r.group, r.group};
    // The table has two halves: shells keep their thickness at p, the others get 1 at kPropRows +
    // p. Section 2 as a solid therefore goes to kPropRows + 2.
    if (r.not_shell) props.thickness[static_cast<std::size_t>(app::kPropRows + p)] = 1;
    else props.thickness[static_cast<std::size_t>(p)] = r.thickness;
  }
  props.count = rows;
  s.info.edit_save = std::string(MshFile);
  // The hook is optional and is called when one has been set.
  if (const auto& dump = s.part<app::DeckHeaderHook>().write_line_get_temp) dump(s, 1);
  return fault;
}

}  // namespace

app::ReadFault Read_frontistr_inFile(Session& s, std::string_view MshFile, bool node_only, const app::ReadShow& show) {
  return read_frontistr(s, MshFile, node_only, show);
}

// A quick look at the counts without loading the mesh. It looks at no more than five lines, stops
// at the node header, and gives the third count rounded to a whole number, or 0 when no count line
// is found. The three counts also stay in xyz_work[1] to [3], as comment() leaves them.
int check_frontistr_inFile(Session& s, std::string_view MshFile) {
  std::string bytes;
  if (!read_mesh_file(s, MshFile, bytes)) return 0;
  LineCursor cur(bytes);
  std::string_view line;
  for (int k = 0; k < 5 && cur.next(line); ++k) {
    if (starts_ci(line, "!node")) break;
    if (!chars_are(line, 3, "nodes_nodemax_elem")) continue;
    for (int f = 0; f < 3; ++f) {
      // The same columns as in comment(); the two have to be changed together.
      const std::size_t at = 21 + 8 * static_cast<std::size_t>(f);
      double v = 0;
      if (at < line.size()) field_to_real(line.substr(at, 7), v);
      s.model.xyz_work[static_cast<std::size_t>(f) + 1] = v;
    }
    return static_cast<int>(model::round_half_away(s.model.xyz_work[3]));
  }
  return 0;
}

}  // namespace kv::import
