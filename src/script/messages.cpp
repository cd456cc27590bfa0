#include "script/messages.h"

#include <charconv>
#include <climits>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/output_plan.h"
#include "script/window_asks.h"
#include "session/session.h"

namespace kv::script {

namespace {

constexpr std::string_view kProcessLimitPrefix =
    "Error Exceed Limitation.   Number of Process must be Less than ";
constexpr std::string_view kLineLimitPrefix =
    "Error Exceed Limitation.   Number of writing message must be Less than 9000.  ";

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// File names compared ignoring ASCII case, character by character, so the
// second byte of a double-byte character is never folded.
bool same_file_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (platform::is_cp932_lead(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (ascii_lower(a[i]) != ascii_lower(b[i])) {
      return false;
    }
  }
  return true;
}

// The registered slot whose repeated reads share a line's message.
int repeated_read_slot(const ScriptState& st) {
  if (!st.renzoku) return 1;
  if (st.macrok3) return 3;
  if (st.macrok2) return 2;
  return 1;
}

void append_int(std::string& out, int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void note_command_log(Session& s) {
  ScriptState& st = s.script;
  if (!platform::is_absolute_path(s.app.command_log_path) || st.process_list.empty()) return;
  std::string& first = st.process_list[0];
  first += "    Script=";
  first += st.script_slot[1];
  first += "    Output_Data=";
  first += s.output.out_name[1];
  // The command line saves the list once, when the run ends: saving it here
  // again for every later message would rewrite the whole log each time.
  if (!s.app.keep_on_error) s.app.close_requested = true;
}

}  // namespace

bool is_error_text(std::string_view text) {
  if (text.size() < 4) return false;
  std::string_view head = text.substr(0, 4);
  if (head == "警告" || head == "エラ") return true;
  for (std::size_t i = 0; i < 4; ++i)
    if (ascii_lower(head[i]) != "erro"[i]) return false;
  return true;
}

void Write_Message(Session& s, int line, std::string_view text) {
  ScriptState& st = s.script;
  ++st.msg_calls;

  bool error = st.err_flag || is_error_text(text);
  if (error) {
    if (line < 0) line = (line == INT_MIN) ? INT_MAX : -line;
  } else if (line < 0) {
    return;
  }

  if (line % 5 == 0 && !st.any_loop_active()) s.status.status_bar3_panel1.assign(text);

  ++st.msg_no;
  std::string& item = st.process_list.append();
  if (line >= kMemoLineLast) item += kLineLimitPrefix;
  if (st.msg_no >= st.list_max) {
    item += kProcessLimitPrefix;
    append_int(item, st.list_max);
    item += ' ';
  }
  item += text;
  if (st.on_message) st.on_message(item);

  // Only what fits in the tables is recorded.
  st.last_msg_src = {line, st.read_count};
  if (st.msg_no >= 0 && st.msg_no <= kListLast) {
    st.List_to_Memo[static_cast<std::size_t>(st.msg_no)] = line;
    st.List_to_File[static_cast<std::size_t>(st.msg_no)] = {st.cur_slot, st.read_count};
  }
  set_memo_to_vlist(st, line, st.read_count, st.msg_no);

  // A line of the registered script leads to its latest message whichever
  // read of that file the editor shows.
  const std::string& registered = st.script_slot[static_cast<std::size_t>(repeated_read_slot(st))];
  if (!registered.empty() && same_file_name(st.cur_script, registered)) {
    int reads = st.read_count < kReadLast ? st.read_count : kReadLast;
    for (int k = 1; k <= reads; ++k)
      if (same_file_name(st.Vname[static_cast<std::size_t>(k)], st.cur_script))
        set_memo_to_vlist(st, line, k, st.msg_no);
  }

  if (!error) return;
  s.status.error_box_shown = true;
  s.status.error_box_text = item;
  s.status.error_box_yellow = true;
  st.process_list_yellow = true;
  if (const auto& show = s.part<ScriptWindowAsks>().show_emergency_menu) show(s);
  st.err_msg_no = st.msg_no;
  st.err_flag = true;
  s.app.stop_flag = true;
  if (st.on_error_shown) st.on_error_shown(s.model.node_count >= 1 || s.model.elem_count >= 1);
  note_command_log(s);
}

bool save_process_list(const Session& s, std::string_view cp932_path, std::string* error) {
  auto native = platform::to_native_path(cp932_path, s.app.drive_root);
  if (!native) {
    if (error) *error = "the path is not valid text";
    return false;
  }
  const TextList& list = s.script.process_list;
  std::size_t bytes = 0;
  for (const std::string& line : list) bytes += line.size() + 2;
  std::string text;
  text.reserve(bytes);
  for (const std::string& line : list) {
    text += line;
    text += "\r\n";
  }
  // The log is the user's work: owner-only, in the private work folder.
  return platform::write_file_atomic(*native, text, error, true);
}

void Write_Message(Session& s, int line, std::string_view en, std::string_view ja) {
  Write_Message(s, line, s.app.eng_mode ? en : ja);
}

model::MessageChannel message_channel(Session& s) {
  auto write = [](void* to, int line, std::string_view text) { Write_Message(*static_cast<Session*>(to), line, text); };
  return {write, &s, s.app.eng_mode};
}

}  // namespace kv::script
