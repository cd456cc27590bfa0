/*
 * Splits path names into folder, file and stem, derives a picture name from an output name, and
 * decides whether a file name may be used for saving. The splitting rests on find_separators,
 * which walks CP932 text character by character; the _view functions return slices of the caller's
 * string, and their namesakes copy them. Dame_File_name_A combines these pieces with
 * is_local_path, collects its objections in one message and shows it unless it runs in a batch.
 */
#include "model/path_names.h"

#include "model/picture_name.h"
#include "model/text.h"
#include "platform/codepage.h"
#include "platform/english_words.h"
#include "platform/paths.h"
#include "platform/ui_host.h"

namespace kv::model {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The last two separators of name (npos when absent), scanning it character by
// character so that a 0x5C second byte never counts. from: first index looked at.
struct Separators {
  std::size_t last = npos;
  std::size_t before_last = npos;
};

Separators find_separators(std::string_view name, std::size_t from) {
  Separators s;
  // The walk starts at 0 even when from is 1, because a second byte can only be told from a
  // separator by following the characters from the start.
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (platform::is_cp932_lead(static_cast<unsigned char>(name[i]))) {
      ++i;
      continue;
    }
    if (i >= from && platform::is_path_separator(name[i])) {
      s.before_last = s.last;
      s.last = i;
    }
  }
  return s;
}


// Plain byte counting is enough for ' ', '.' and '%': CP932 second bytes start at 0x40, above all
// three.
std::size_t count_byte(std::string_view s, char c) {
  std::size_t n = 0;
  for (char x : s) n += x == c;
  return n;
}

bool ends_with_ignoring_case(std::string_view s, std::string_view tail) {
  return tail.size() <= s.size() &&
         bufcheck_bufje(s, tail) == static_cast<int>(s.size());
}

}  // namespace

bool is_local_path(std::string_view name) {
  // Any first character before the ':' is accepted. A bare or relative name without a drive is not
  // local, and neither is an empty one.
  if (name.size() >= 2 && name[1] == ':') return true;
  // On Linux a path from the root ("/home/...") is on this machine; two
  // leading separators are a network share.
  return !name.empty() && platform::is_path_separator(name[0]) &&
         (name.size() < 2 || !platform::is_path_separator(name[1]));
}

std::string_view Dname_path_ya_view(std::string_view name) {
  // Starting at 1 leaves out a separator in first place: "/home/a.txt" gives "/home/", but
  // "/a.txt" gives an empty folder. The view is valid only as long as the text behind name.
  Separators s = find_separators(name, 1);
  return s.last == npos ? std::string_view() : name.substr(0, s.last + 1);
}

std::string_view Dname_path_yn_view(std::string_view name) {
  Separators s = find_separators(name, 1);
  return s.last == npos ? std::string_view() : name.substr(0, s.last);
}

std::string_view Aname_A_view(std::string_view name) {
  // Here a separator in first place does count, so "/a.txt" gives "a.txt".
  Separators s = find_separators(name, 0);
  return s.last == npos ? name : name.substr(s.last + 1);
}

std::string_view Aname_view(std::string_view name) {
  std::string_view f = Aname_A_view(name);
  // Cuts the last four bytes without looking for a dot, which suits a three-letter extension:
  // "run.dat" gives "run". A name of four bytes or fewer gives an empty stem.
  return f.substr(0, f.size() >= 4 ? f.size() - 4 : 0);
}

std::string Dname_path_ya(std::string_view name) { return std::string(Dname_path_ya_view(name)); }
std::string Dname_path_yn(std::string_view name) { return std::string(Dname_path_yn_view(name)); }
std::string Aname_A(std::string_view name) { return std::string(Aname_A_view(name)); }
std::string Aname(std::string_view name) { return std::string(Aname_view(name)); }

std::string para_picture_name(std::string_view out_name) {
  if (out_name.empty()) return {};
  const std::string_view file = Aname_A_view(out_name);
  const std::size_t dot = file.rfind('.');
  // The dot is sought in the file part only, so one in a folder name is left alone. "/out/run.eps"
  // keeps 12 - (7 - 3) = 8 bytes and becomes "/out/run_temp.jpg".
  const std::size_t keep = dot == std::string_view::npos ? out_name.size() : out_name.size() - (file.size() - dot);
  return std::string(out_name.substr(0, keep)) + "_temp.jpg";
}

std::string Dname(std::string_view name) {
  Separators s = find_separators(name, 0);
  // Two separators are needed to enclose a folder name, and a leading one counts: "/home/x.txt"
  // gives "home".
  if (s.before_last == npos) return {};
  return std::string(name.substr(s.before_last + 1, s.last - s.before_last - 1));
}

bool cal_copy(int bch_wait_index, std::string_view bch_wait_text) {
  // Index 0 decides alone; the text is looked at only for other indexes.
  if (bch_wait_index == 0) return true;
  if (bch_wait_text.size() >= 2) {
    std::string first(bch_wait_text.substr(0, 2));
    fold_ascii_case(first);
    if (first == "no") return false;
  }
  return !bufcheck_buf(bch_wait_text, "しない");
}

// Returns true when the name is refused. A combo4 of "*" skips every check.
bool Dame_File_name_A(platform::UiHost& ui, bool eng, bool batch, std::string_view combo4, std::string_view name,
                      bool boiler_loaded) {
  if (combo4 == "*") return false;
  const std::string_view file = Aname_A_view(name);
  const std::string stem(Aname_view(name));
  std::string m;

  if (!is_local_path(name))
    m += eng ? "File can be only saved at operating PC.  Saving to the Network is not acceptable."
             : "PC内に保存願います。ネットワーク保存等は不可です。";

  const bool blank = count_byte(file, ' ') > 0;
  // One dot is allowed for the extension. Blanks and dots are looked for in the file part only,
  // '%' below in the whole path.
  const bool points = count_byte(file, '.') > 1;
  if (blank) m += eng ? "Name " + stem + "is not aceptable. " : "ファイル名 " + stem + " に　ブランクが利用されています ";
  if (points) m += eng ? "Name " + stem + "is not aceptable. " : "ファイル名 " + stem + " に　ピリオドが利用されています ";

  if (!blank && !points) {
    // A folder whose name holds a blank is taken, as the command line takes
    // it: the run batches quote every path they name.
    const bool percent = count_byte(name, '%') > 0;
    if (percent)
      m += eng ? "Name " + stem + "is not aceptable.  including %. " : "ファイル名 " + stem + " に % が利用されています";
    if (!percent && boiler_loaded) {
      int tail = 0;
      for (const char* t : {"heat", "nisa", "neih", "neis"})
        if (ends_with_ignoring_case(stem, t)) tail = 4;
      for (const char* t : {"_f", "_s"})
        if (ends_with_ignoring_case(stem, t)) tail = 2;
      // Assigns instead of appending, so this message replaces a network objection collected
      // above.
      if (tail != 0)
        m = platform::worded(eng, "ファイル名　%1　は 最後の %2文字が　不適切です。 他のファイル名で保存してください。",
                             {stem, std::to_string(tail)});
    }
  }

  if (m.empty()) return false;
  // A batch run shows nothing and learns of the refusal from the return value alone.
  if (!batch) ui.notice(m);
  return true;
}

}  // namespace kv::model
