/*
 * Cuts the text buffer in s.script.display into segments at marker lines and plans their output
 * one by one. Loading a buffer resets the counters in row 0 of mejirusi: column 0 counts the
 * markers set, column 1 the segments planned. Each marker command searches on from the previous
 * marker, closes its own row and opens the next one to the end of the buffer. Each write command
 * then takes the next row in order, so segments come out in the order their markers were set.
 */
#include "run/memo_markers.h"

#include <string>

#include "common/window_asks.h"
#include "model/text.h"
#include "output/plan_codes.h"
#include "platform/codepage.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

// kFirst and kFound are buffer indexes counted from 0; the messages add 1. kFound is the marker's
// line, or the buffer size in the still open last row.
constexpr int kFirst = 1, kFound = 2, kType = 4;  // columns of a segment row

// Characters of a CP932 text (a double-byte character counts once).
int char_count(std::string_view t) {
  int n = 0;
  // A lead byte at the very end moves p past the size, which ends the loop and still counts one
  // character.
  for (std::size_t p = 0; p < t.size(); ++n) p += platform::is_cp932_lead(static_cast<unsigned char>(t[p])) ? 2 : 1;
  return n;
}

bool starts_with_ignoring_case(std::string_view line, std::string_view text) {
  return line.size() >= text.size() && model::equal_ignoring_case(line.substr(0, text.size()), text);
}

// Only the file-input command sets the caption; anything else means no buffer.
bool buffer_loaded(Session& s) {
  const std::string caption = app::ask_main_window(s, &app::WindowAsks::display_save_caption);
  return caption == "*" || caption == "**";
}

bool check_buffer(Session& s, int i) {
  if (buffer_loaded(s)) return true;
  Write_Message(s, i, "Error reading data has not completed.");
  return false;
}

// The text between the quotes of an item written "...", if it is one.
bool quoted(std::string_view item, std::string_view& text) {
  if (item.size() < 2 || item.front() != '"' || item.back() != '"') return false;
  text = item.substr(1, item.size() - 2);
  return true;
}

}  // namespace

// Both captions count as loaded in buffer_loaded. Clearing row 0 is enough to start again, since
// set_mejirusi then fills the rows from 1.
void memo_buffer_loaded(Session& s, bool star_option) {
  app::ask_main_window(s, &app::WindowAsks::set_display_save_caption, star_option ? "**" : "*");
  s.script.mejirusi[0] = {};
}

// Returns the index of the first matching line from first on, or -1. A text of four bytes or
// fewer, also an empty one, is refused. Without a length the whole line must equal the text; with
// one the line must begin with it and have at most length characters. For "*NODE" and 8, "*NODE,
// 1" matches but "*NODE, 12" does not.
int search_memo(Session& s, std::string_view text, int i, int first, int length) {
  const std::string low = model::lower_copy(text);
  if (low.size() <= 4) {
    Write_Message(s, i, "Error too short string. Num. of character less than 4 " + low + " is not accceptable.");
    return -1;
  }
  const auto& buffer = s.script.display;
  const int lines = static_cast<int>(buffer.size());
  const int text_chars = char_count(low);
  for (int k = first < 0 ? 0 : first; k < lines; ++k) {
    const std::string_view line = buffer[static_cast<std::size_t>(k)];
    if (length <= 0) {
      if (model::equal_ignoring_case(line, low)) return k;
    } else if (starts_with_ignoring_case(line, low)) {
      const int n = char_count(line);
      if (n <= length && n >= text_chars) return k;
    }
  }
  return -1;
}

void set_mejirusi(Session& s, int i) {
  auto& mj = s.script.mejirusi;
  const auto& tok = s.script.line_tok;
  // Tested before counting, because marker k also writes row k + 1; the table must have a row
  // kMarkerLast + 1.
  if (mj[0][0] >= kMarkerLast) {
    Write_Message(s, i, "ERROR Exceed Limitation.");
    return;
  }
  check_buffer(s, i);  // an error, but the marker is still recorded

  const int k = ++mj[0][0];
  auto& row = mj[static_cast<std::size_t>(k)];
  // After a marker that was not found (-1) this gives 0, so the search begins at the top again.
  const int start = k == 1 ? 0 : mj[static_cast<std::size_t>(k - 1)][kFound] + 1;
  row[kFirst] = start;

  std::string_view text;
  // quoted() leaves text alone when it fails. With neither item quoted it stays empty, search_memo
  // refuses it and the row records -1.
  const bool q1 = quoted(tok[1], text);
  const bool q2 = quoted(tok[2], text);  // item 2 wins when both are quoted
  if (!q1 && !q2) Write_Message(s, i, "Error setting character (String) is not correct");

  const int length = tok[3].empty() ? 0 : Buf_to_Int(s, i, tok[3]);
  const int lines = static_cast<int>(s.script.display.size());
  const int found = search_memo(s, text, i, start, length);
  const std::string& t4 = tok[4];
  // Anything but 1, 2 or 3, also an empty item, means type 1.
  const int type = (t4 == "1" || t4 == "2" || t4 == "3") ? t4[0] - '0' : 1;
  row[kFound] = found;
  row[kType] = type;
  // The rest of the buffer is the segment after this marker until the next one is set.
  auto& next = mj[static_cast<std::size_t>(k + 1)];
  next[kFirst] = found + 1;
  next[kFound] = lines;
  next[kType] = type;

  const std::string tx(text);
  if (found < 0)
    Write_Message(s, i, "Error " + tx + " does not found at memo data line from " + std::to_string(start) + " to " +
                            std::to_string(lines + 1));
  Write_Message(s, i, tx + " has found at memo data line=" + std::to_string(found + 1) + "  Typ=" + std::to_string(type) +
                          "   1=write after Line   2=write before Line  3=Replace    (" + std::to_string(k) + ")");
}

// Plans the next segment and reports its lines. The limit is tested before the counter and the
// output plan change.
void Set_ShutuRyoku_memo(Session& s, int i) {
  auto& mj = s.script.mejirusi;
  check_buffer(s, i);
  // With ten markers the buffer has eleven segments; there is no twelfth.
  if (mj[0][1] >= kMarkerLast + 1) {
    Write_Message(s, i, "ERROR Exceed Limitation.");
    return;
  }
  const int b = ++mj[0][1];
  if (s.script.set_out_plan_code) s.script.set_out_plan_code(s, s.output.out_plan_count, output::code_of(output::PlanCode::Memo));

  const auto& row = mj[static_cast<std::size_t>(b)];
  const int first = row[kFirst], type = row[kType];
  const int last = row[kFound] - (type == 2 || type == 3 ? 1 : 0);
  std::string m = "Write memo buffa to the OutPut File.   Typ=" + std::to_string(type) + "  (" + std::to_string(b) +
                  ")   Writing Lines are ";
  const auto& before = mj[static_cast<std::size_t>(b - 1)];
  // A type 2 marker line goes ahead of the following segment, here as "10   and 11 to ...". After
  // type 3 it belongs to neither segment. The test b > 1 keeps row 0, which holds counters, from
  // being read as a marker.
  if (b > 1 && before[kType] == 2) m += std::to_string(before[kFound] + 1) + "   and ";
  m += std::to_string(first + 1) + " to " + std::to_string(last + 1);
  Write_Message(s, i, m);
}

}  // namespace kv::script
