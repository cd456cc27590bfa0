/*
 * Derives a PrePost button number from a script's file name and lets that script preselect an
 * entry for its own button. set_Item_f18 works only after the button command has set
 * button_name_set. It writes nothing but item_index, and checks the position against the entries
 * in the box at that moment, so the list has to be filled first.
 */
#include "run/prepost_link.h"

#include <string>

#include "common/prepost_state.h"
#include "model/path_names.h"
#include "model/text.h"
#include "platform/gcc12.h"
#include "script/evaluator.h"
#include "script/messages.h"
#include "session/session.h"

namespace kv::script {

int Define_Post_Name_k_mfile(Session& s, int i, std::string_view mfile) {
  const std::string low = model::lower_copy(mfile);
  int k = 0;
  if (mfile.size() >= 10 && low.find("prepost") != std::string::npos) {
    for (int n = 1; n <= 15 && k == 0; ++n) {
      // The underscore belongs to the ending, so "_11.kva" is not taken for button 1. The 10-byte
      // minimum keeps the subtraction below from wrapping, as the longest ending has 7 bytes.
      KV_GCC12_FALSE_RESTRICT(const std::string end = "_" + std::to_string(n) + ".kva";)
      if (low.compare(low.size() - end.size(), end.size(), end) == 0) k = n;
    }
  }
  if (k == 0 && i >= 1) {
    const std::string n = model::Aname(mfile);
    Write_Message(s, i, "Error Script File name must be sutch as Prepost_1. Now name of Script=" + n,
                  "エラー　スクリプトファイル名は　Prepost_1などでなくてはなりません　現在のスクリプト=" + n);
  }
  return k;
}

void set_Item_f18(Session& s, int i) {
  PrepostPanel& panel = s.prepost;
  const auto& tok = s.script.line_tok;
  if (!panel.button_name_set) {
    Write_Message(s, i, "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable.",
                  "エラー　先に、ボタン設定を実施してください");
    return;
  }
  const int k = Define_Post_Name_k_mfile(s, i, s.script.script_slot[6]);
  if (k < 1) return;

  const std::string key = model::lower_copy(tok[3]);
  if (key == "value" || key == "float") {
    Buf_To_Float(s, i, tok[4]);  // accepted; the panel is left as it is
    return;
  }
  if (key != "index") {
    Write_Message(s, i, "Error. Write down index or value ");
    return;
  }
  const int p = Buf_to_Int(s, i, tok[4]);
  const bool second_set = tok[1].find('2') != std::string::npos;
  PrepostItemBox& box = (second_set ? panel.pb_it : panel.pa_it)[static_cast<std::size_t>(k)];
  // Positions count from 1; 0, a negative one or one past the last entry selects nothing.
  box.item_index = (p >= 1 && p <= static_cast<int>(box.items.size())) ? p - 1 : -1;
}

}  // namespace kv::script
