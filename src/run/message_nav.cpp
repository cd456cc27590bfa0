/*
 * Traces a message of the run back to the script line behind it. A click is dropped while the stop
 * button shows or the script is busy; otherwise the message number indexes the origin tables, and
 * the slot, read and line found there set the two file lists, the memo and the line shown. Another
 * file is loaded first, so that the line is shown in the right text.
 */
#include "run/message_nav.h"

#include <algorithm>

#include "model/text.h"
#include "platform/codepage.h"
#include "run/precheck.h"
#include "script/script_state.h"
#include "session/session.h"

namespace kv::script {
namespace {

// A CP932 double-byte character takes two bytes, so a 2-byte entry is one character only when its
// first byte is a lead byte.
bool at_most_one_char(std::string_view t) {
  return t.empty() || t.size() == 1 ||
         (t.size() == 2 && platform::is_cp932_lead(static_cast<unsigned char>(t[0])));
}

// Entry want of a list of n entries, or its last entry when that is smaller.
int select_entry(int want, int n) { return std::min(want, n - 1); }

}  // namespace

bool message_origin(const ScriptState& st, int i, MessageOrigin& out) {
  if (i < 0 || i >= st.process_list.size() || i > kListLast) return false;
  if (at_most_one_char(st.process_list[i])) return false;
  const auto m = static_cast<std::size_t>(i);
  out.slot = st.List_to_File[m].slot;
  out.read = st.List_to_File[m].read;
  out.line = st.List_to_Memo[m];
  out.file = out.read >= 1 && out.read <= kReadLast ? std::string_view(st.Vname[static_cast<std::size_t>(out.read)])
                                                    : std::string_view();
  return true;
}

bool list_click_i(Session& s, int i) {
  ScriptState& st = s.script;
  MessageOrigin o;
  if (!message_origin(st, i, o)) return false;

  // Slots count from 1, entries from 0: slot 3 selects entry 2, and an empty list gives -1.
  if (o.slot >= 1) st.list_file_index = select_entry(o.slot - 1, st.list_file_count);
  // A read whose file is not known keeps the memo as it is.
  if (o.read >= 1 && !o.file.empty() && !model::equal_ignoring_case(o.file, st.cur_script)) {
    st.cur_script.assign(o.file);
    Read_macrof(s);
    st.list_shori_file_index = select_entry(o.read - 1, static_cast<int>(st.List_Shori_File.size()));
    st.jjfile = o.read;
  }
  st.edit_num_line = o.line;
  if (st.show_memo_line) st.show_memo_line(o.line);
  return true;
}

bool ListBox_ProcessClick(Session& s, int selected) {
  if (s.status.stop_button_shown || s.script.busy) return false;
  return list_click_i(s, selected);
}

}  // namespace kv::script
