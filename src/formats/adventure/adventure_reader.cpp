/*
 * Appends an ADVENTURE mesh to the element and node rows the store already holds. The read goes
 * strictly forward: element count, element lines, node count, node lines. One shared loop raises
 * the row counter and hands the line to a store function, which fills the row that counter names.
 * Since the elements come before the nodes they refer to, their references are shifted after the
 * element block by the node count held at the start.
 */
#include "formats/adventure/adventure_reader.h"

#include <algorithm>
#include <string>

#include "import/deck_lines.h"
#include "import/text_lines.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/text.h"
#include "platform/clock.h"
#include "platform/english_words.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::import {
namespace {

// Fields of a line: runs of characters other than blanks and tabs.
template <class F>
int each_field(std::string_view line, F f) {
  // k counts from 1, so a callback's field number matches the 1-based slots. A refusal gives -1,
  // while a blank line gives 0 and is no failure.
  int k = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (!f(++k, line.substr(i, j - i))) return -1;
    i = j;
  }
  return k;
}

app::ReadFault too_many_fields(Session& s) {
  script::Write_Message(s, 0, "ERROR Number of elements Nodes exceed limitation",
                        "エラー　要素に属する節点が上限 " + std::to_string(s.model.node_slots) + " を越えています");
  return app::ReadFault::Limit;
}

// A count line: its digits (blanks around them allowed).
bool count_line(std::string_view line, long long& n) {
  // False covers two cases, text that is no integer and an integer field_to_int refuses; the
  // element count's caller repeats Intcheck_s1 to tell them apart.
  const std::string_view t = model::buf_shortef_view(line);
  int v = 0;
  if (!model::Intcheck_s1(t) || !field_to_int(t, v)) return false;
  n = v;
  return true;
}

}  // namespace

RowRead bufb_to_elem(Session& s, std::string_view bline) {
  model::ModelStore& m = s.model;
  const auto E = static_cast<std::size_t>(m.elem_count);
  const int slots = std::min(m.node_slots, 10);
  model::TElemNodeRow row{};
  bool over = false;
  // Fields go into a local row first, so one that does not convert leaves the stored nodes
  // untouched. The file counts from 0 and the store keeps 0 for an empty slot, hence v + 1: "0 1 2
  // 3" becomes 1, 2, 3, 4 and six zeros.
  const int k = each_field(bline, [&](int j, std::string_view f) {
    int v = 0;
    if (!field_to_int(f, v)) return false;
    if (j > slots) over = true;
    else row[static_cast<std::size_t>(j)] = v + 1;
    return true;
  });
  if (k < 0) return {-1};
  // All ten slots are written, so nodes left in the row by an earlier mesh cannot survive behind a
  // shorter element.
  for (int j = 1; j <= 10; ++j) m.elem_node[E][static_cast<std::size_t>(j)] = row[static_cast<std::size_t>(j)];
  m.elem_attr[E][4] = m.elem_count;
  if (over) return {slots + 1, too_many_fields(s)};
  m.elem_attr[E][1] = -1;
  return {k};
}

RowRead bufb_to_node(Session& s, std::string_view bline) {
  model::ModelStore& m = s.model;
  const int r = m.node_count;
  const auto R = static_cast<std::size_t>(r);
  double xyz[3] = {0, 0, 0};
  // Only three fields are converted; later ones are merely counted, and a coordinate the line
  // lacks stays 0: "1.5 2" gives (1.5, 2, 0).
  const int k = each_field(bline, [&](int j, std::string_view f) {
    if (j <= 3 && !field_to_real(f, xyz[j - 1])) return false;
    return true;
  });
  if (k < 0) return {-1};
  const app::ReadFault fault = k > m.node_slots ? too_many_fields(s) : app::ReadFault::None;
  m.node_xyz[R][1] = xyz[0];
  m.node_xyz[R][2] = xyz[1];
  m.node_xyz[R][3] = xyz[2];
  m.node_num[R] = r;
  model::set_node_index(m, r, r);
  return {k, fault};
}

namespace {

// lines: the first fault of a line that was stored all the same (the read
// goes on).
app::ReadFault read_adventure(Session& s, std::string_view MshFile, const app::ReadShow& show, app::ReadFault& lines) {
  model::ModelStore& m = s.model;
  s.app.stop_flag = false;
  // Left up: the draw after the read takes it down.
  show.busy(true);
  std::string bytes;
  if (!read_mesh_file(s, MshFile, bytes)) return app::ReadFault::None;
  LineCursor cur(bytes);
  platform::PumpThrottle pump;
  long long progress = 0;
  auto step = [&] {
    // The mask lets the clock be asked only once in 4096 lines.
    if ((++progress & 4095) == 0 && pump.due()) {
      s.ui.progress(static_cast<int>(progress % 200000), 200000, "");
      s.ui.pump();
    }
  };
  const int cap = m.caps.ne_capacity;
  auto notice = [&](const std::string& text) {
    if (!s.app.batch_mode) s.ui.notice(text);
  };
  // Every counted line must be there and convert.
  auto next_or_fail = [&](std::string_view& line) {
    if (cur.next(line)) return true;
    // The cursor stands on the last line it gave, so the missing one is the next.
    report_bad_number(s, MshFile, cur.number() + 1);
    return false;
  };

  std::string_view line;
  // Counted lines into the rows after those the model holds (an append keeps
  // the model); false when one is missing or does not convert.
  auto rows = [&](long long count, int& counter, RowRead (*store)(Session&, std::string_view)) {
    const int base = counter;
    // One row stays free below the capacity. With cap 1000 and 10 rows held, 988 more pass (10 +
    // 988 + 1 = 999), and 989 are refused before a line is stored.
    if (base + count + 1 >= cap) {
      report_count_limit(s, &counter == &m.elem_count, true);
      return app::ReadFault::Limit;
    }
    for (long long i = 1; i <= count; ++i) {
      step();
      if (!next_or_fail(line)) return app::ReadFault::BadNumber;
      // Raised before the call because the store functions write to the row it names; if the line
      // does not convert, it is set back so that the failed row is not counted.
      counter = base + static_cast<int>(i);
      const RowRead r = store(s, line);
      if (lines == app::ReadFault::None) lines = r.fault;
      if (r.fields < 0) {
        counter = base + static_cast<int>(i) - 1;
        report_bad_number(s, MshFile, cur.number());
        return app::ReadFault::BadNumber;
      }
    }
    return app::ReadFault::None;
  };
  auto bad_number = [&] {
    report_bad_number(s, MshFile, cur.number());
    return app::ReadFault::BadNumber;
  };
  long long E = 0;
  if (!next_or_fail(line)) return app::ReadFault::BadNumber;
  if (!count_line(line, E)) {
    // Text that is no integer counts as no elements after a notice, and the next line is then read
    // as the node count; an integer that does not convert ends the read.
    if (!model::Intcheck_s1(model::buf_shortef_view(line))) {
      notice(platform::in_language(s.app.eng_mode, "整数でありません"));
      E = 0;
    } else {
      return bad_number();
    }
  }
  if (E >= cap - 1) {
    report_count_limit(s, true, true);
    return app::ReadFault::Limit;
  }
  // Both are taken before rows() raises the counters. With 100 nodes held, file index 0 was stored
  // as 1 and becomes 101, the row the file's first node will get.
  const int first_elem = m.elem_count + 1, node_base = m.node_count;
  if (const app::ReadFault f = rows(E, m.elem_count, bufb_to_elem); f != app::ReadFault::None) return f;
  // The file counts its nodes from 0 after the nodes already held.
  if (node_base > 0)
    for (int e = first_elem; e <= m.elem_count; ++e)
      for (std::size_t j = 1; j <= 10; ++j)
        if (m.elem_node[static_cast<std::size_t>(e)][j] != 0) m.elem_node[static_cast<std::size_t>(e)][j] += node_base;
  long long N = 0;
  if (!next_or_fail(line)) return app::ReadFault::BadNumber;
  if (!count_line(line, N)) return bad_number();
  // The node number limit applies as well, because a node's row is also its number.
  if (N >= cap - 1 || N >= m.caps.node_num_max) {
    // Only a notice: the elements' missing nodes refuse the read.
    report_count_limit(s, false, false);
    return app::ReadFault::None;
  }
  return rows(N, m.node_count, bufb_to_node);
}

}  // namespace

app::ReadFault Read_Adventure_inFile(Session& s, std::string_view MshFile, const app::ReadShow& show) {
  app::ReadFault lines = app::ReadFault::None;
  const app::ReadFault f = read_adventure(s, MshFile, show, lines);
  // The fault that ended the read outranks one from a line that was stored anyway.
  return f != app::ReadFault::None ? f : lines;
}

}  // namespace kv::import
