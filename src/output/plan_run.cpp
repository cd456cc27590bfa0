#include "output/plan_run.h"

#include "app/session.h"
#include "model/path_names.h"
#include "output/deck_files.h"
#include "output/output_names.h"
#include "output/writers/card_writers.h"
#include "script/messages.h"

namespace kv::output {
namespace {

bool is_switch_or_setting(int code) { return code == 5 || code == 6 || code == 7 || code == 8; }

}  // namespace

void save_notice(Session& s, const std::string& text) {
  if (s.app.batch_mode)
    script::Write_Message(s, 0, text);
  else
    s.ui.notice(text);
}

void Save_Output_data(Session& s, DeckFiles& deck, int k, int first, int last, const std::string& name) {
  if (name.size() <= 2) return;
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const std::string& original = name;  // switches are named from the given name
  std::string current = name;
  bool deleted = false;
  bool utf8 = o.utf8_default;
  (void)k;  // the information window's per-output fields are not kept

  // A writing entry with no deck open opens the name in force.
  auto ensure_open = [&](bool ansi) {
    if (deck.is_open()) return true;
    return deck.open(current, ansi ? false : utf8);
  };
  auto text_entry = [&]() -> const std::string& {
    ++o.out_text_count;
    static const std::string kNone;
    const auto n = static_cast<std::size_t>(o.out_text_count);
    return n < o.out_text.size() ? o.out_text[n] : kNone;
  };
  auto switch_name = [&](const std::string& entry) {
    current = Change_output_name(s, 0, original, entry);
    ++o.rename_count[4];
    if (o.rename_count[4] == o.rename_count[3]) {
      o.out_name[3] = current;
      o.rename_count[3] = -o.rename_count[3];
    }
  };

  for (int e = first; e <= last; ++e) {
    if (s.app.stop_flag || deck.failed()) break;
    const int code = o.out_plan[static_cast<std::size_t>(e)].code;
    if (deleted && !deck.is_open() && !is_switch_or_setting(code))
      save_notice(s, (eng ? "After deleting file setting file name is necessary."
                          : "ファイル消去後は、新たなデータ出力先ファイル名設定が必要です") +
                         std::string(" jun=") + std::to_string(code));
    switch (code) {
      case 0: {
        const std::string& t = text_entry();
        if (ensure_open(false)) deck.line(t);
        break;
      }
      case 5:
        if (o.keta_count < kKetaRows) {
          const KetaSet& r = o.keta_tab[static_cast<std::size_t>(++o.keta_count)];
          o.real_digits = r.real_digits;
          o.exp_digits = r.exp_digits;
          o.int_digits = r.int_digits;
        }
        break;
      case 6:
      case 7: {
        const std::string entry = text_entry();
        deck.close();
        switch_name(entry);
        deleted = false;
        utf8 = code == 6;
        if (code == 6) deck.open(current, true);
        break;
      }
      case 8: {
        const std::string entry = text_entry();
        deck.close();
        deleted = true;
        switch_name(entry);
        deck.remove(current);
        break;
      }
      case 2:
      case 62:
        ++o.out_count;
        ++o.card_count;
        o.status_text = eng ? "  Save Node data using card output method. (Number and coordinate.)"
                            : "  カード出力による節点座標保存";
        if (ensure_open(code == 62)) Save_Node_Card(s, deck, code == 62);
        break;
      case 12:
      case 63:
        ++o.out_count;
        ++o.card_count;
        o.status_text = eng ? "  Save Element  data using card output method. (Eleneny number and Node number.)"
                            : "  カード出力による要素データ保存";
        if (ensure_open(code == 63)) Save_Elem_card(s, deck, code == 63);
        break;
      case 3:
      case 13:
        break;
      case 30:
        ++o.out_text_count;
        script::Write_Message(s, 0, "ERROR ERROR writing a memo output is not available yet.",
                              "エラー　メモ出力の書込みは、まだ利用できません。");
        break;
      default:
        if (code == 1 || code == 14 || code == 17 || code == 18 || code == 19 || code == 20 || code == 23 ||
            code == 24 || code == 28 || code == 29 || code == 50 || code == 51 || code == 52 || code == 55 ||
            code == 56 || code == 60 || code == 61 || code == 70 || code == 72 || code == 90 || code == 91 ||
            code == 121 || code == 1001 || code == 1002 || code == 2452) {
          ++o.out_count;
          script::Write_Message(s, 0, "ERROR ERROR writing node and element outputs (code " + std::to_string(code) +
                                          ") is not available yet.");
          break;
        }
        save_notice(s, (eng ? "Save Process ERROR Process NUM.=" : "保存処理エラー　処理番号=") + std::to_string(code));
        break;
    }
  }
  deck.close();
  s.ui.progress(0, 0, "");
  o.status_text = eng ? "Write data to file " + current : "データを、  " + current + " に、書き込みました。";
}

}  // namespace kv::output
