#include "formats/calculix/abaqus_reader.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/constraint_marks.h"
#include "common/run_inputs.h"
#include "common/settings_record.h"
#include "common/view_panel_state.h"
#include "import/deck_lines.h"
#include "import/deck_state.h"
#include "import/face_sets.h"
#include "import/import_sets.h"
#include "import/line_file.h"
#include "import/text_lines.h"
#include "model/constraint_table.h"
#include "model/coords.h"
#include "model/model_store.h"
#include "model/numbers.h"
#include "model/path_names.h"
#include "model/text.h"
#include "script/output_plan.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/pages_ahead.h"
#include "common/graph_state.h"
#include "platform/parallel.h"
#include "script/messages.h"
#include "model/set_store.h"
#include "session/session.h"
#include "script/solver_pick.h"

namespace kv::import {
namespace {

using model::ModelStore;

bool starts(std::string_view t, std::string_view w) { return t.substr(0, w.size()) == w; }

// Files nested deeper than this are not opened (a file that includes itself).
constexpr std::size_t kMaxOpenFiles = 16;

// The fields of a compressed data line: texts between commas, the end of
// the line closing the last one.
void split_fields(std::string_view line, std::vector<std::string_view>& out) {
  out.clear();
  if (line.empty()) return;
  std::size_t from = 0;
  while (true) {
    const std::size_t c = line.find(',', from);
    if (c == std::string_view::npos) {
      if (from < line.size()) out.push_back(line.substr(from));
      return;
    }
    out.push_back(line.substr(from, c - from));
    from = c + 1;
  }
}

// The node count of the element type a header names. Truss and beam types
// follow their definition (T3D2 two nodes, B32 three); other types the
// header rules. line: the type is a line element.
int element_nodes(std::string_view L, bool& line) {
  line = false;
  const std::size_t at = L.find("type=");
  if (at != std::string_view::npos) {
    std::string_view t = L.substr(at + 5);
    t = t.substr(0, t.find(','));
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (t.size() >= 4 && t[0] == 't' && (t[1] == '2' || t[1] == '3') && t[2] == 'd' && digit(t[3])) {
      line = true;
      return t[3] - '0';
    }
    if (t.size() >= 3 && t[0] == 'b' && (t[1] == '2' || t[1] == '3') && digit(t[2])) {
      line = true;
      return t[2] == '2' ? 3 : 2;
    }
  }
  return youso_setten_checkx(L);
}

// The node count a CalculiX/ABAQUS element type name fixes (c3d8r 8, s4r 4,
// cps6 6, t3d2 2, b32 3 ...); 0 for a name not known here, whose elements
// are passed over and said.
int exact_nodes(std::string_view t) {
  auto digits_at = [&](std::size_t i) {
    int v = 0;
    std::size_t k = i;
    while (k < t.size() && k < i + 2 && t[k] >= '0' && t[k] <= '9') v = v * 10 + (t[k++] - '0');
    return k == i ? 0 : v;
  };
  auto prefix = [&](std::string_view p) { return t.substr(0, p.size()) == p; };
  if (prefix("c3d") || prefix("dc3d")) {
    const int n = digits_at(t.find("3d") + 2);
    return n == 4 || n == 6 || n == 8 || n == 10 || n == 15 || n == 20 ? n : 0;
  }
  if (prefix("stri65")) return 6;
  if (prefix("stri3")) return 3;
  for (std::string_view p : {"cps", "cpe", "cax", "m3d", "ds", "sfm3d", "r3d", "f3d"})
    if (prefix(p)) {
      const int n = digits_at(p.size());
      return n == 3 || n == 4 || n == 6 || n == 8 ? n : 0;
    }
  if (t.size() >= 2 && t[0] == 's' && t[1] >= '0' && t[1] <= '9') {
    const int n = digits_at(1);
    return n == 3 || n == 4 || n == 6 || n == 8 ? n : 0;
  }
  if (t.size() >= 3 && t[0] == 's' && t[1] == 'c') {
    const int n = digits_at(2);
    return n == 6 || n == 8 ? n : 0;
  }
  if (t.size() >= 4 && t[0] == 't' && (t[1] == '2' || t[1] == '3') && t[2] == 'd') return digits_at(3) == 2 || digits_at(3) == 3 ? digits_at(3) : 0;
  if (t.size() >= 3 && t[0] == 'b' && (t[1] == '2' || t[1] == '3') && (t[2] == '1' || t[2] == '2')) return t[2] == '1' ? 2 : 3;
  return 0;
}

// The type word of a compressed ELEMENT header ("" for none).
std::string_view type_word(std::string_view L) {
  const std::size_t at = L.find("type=");
  if (at == std::string_view::npos) return {};
  std::string_view t = L.substr(at + 5);
  return t.substr(0, t.find(','));
}

// The freedoms a boundary type word fixes (the line is compressed: lower
// case); nullptr for no type word.
const char* boundary_type_dofs(std::string_view w) {
  static constexpr std::pair<std::string_view, const char*> kTypes[] = {
      {"encastre", "123456"}, {"pinned", "123"}, {"xsymm", "156"},  {"ysymm", "246"},
      {"zsymm", "345"},       {"xasymm", "234"}, {"yasymm", "135"}, {"zasymm", "126"}};
  for (const auto& [word, dofs] : kTypes)
    if (w == word) return dofs;
  return nullptr;
}

// The lines of a node or element block are read ahead in chunks, and the
// numbers of their data lines converted, on other cores; the reader takes
// the lines one by one in file order, as it takes lines read one at a time,
// and stores their fields. A chunk's conversion ends at its first keyword
// line, which ends the block.
enum class AheadKind : unsigned char { Data, Comment, Keyword };
template <class F>
struct AheadLine {
  std::uint32_t from = 0, size = 0;  // the line in its chunk, without its end
  std::uint32_t taken = 0;           // its bytes with the end
  AheadKind kind = AheadKind::Data;
  F fields;  // of a data line
};

template <class F>
class LinesAhead {
 public:
  using ReadFields = F (*)(std::string_view);
  LinesAhead(LineFile& file, ReadFields read_fields)
      : file_(file), read_fields_(read_fields), next_offset_(file.offset()), taken_to_(next_offset_) {}
  LinesAhead(const LinesAhead&) = delete;
  LinesAhead& operator=(const LinesAhead&) = delete;
  ~LinesAhead() { finish(); }

  // The next line of the block; nullptr when there is none (the file ended,
  // or finish() was called), the file then going on after the last line taken.
  const AheadLine<F>* take() {
    while (!finished_) {
      if (current_ != nullptr) {
        Chunk& c = *current_;
        if (at_ < c.lines.size()) {
          const AheadLine<F>& l = c.lines[at_++];
          taken_to_ = c.offset + l.from + l.taken;
          return &l;
        }
        const bool last = c.last;
        release(current_);
        current_ = nullptr;
        if (last) break;
      }
      current_ = next_chunk();
      at_ = 0;
      if (current_ == nullptr) break;
    }
    finish();
    return nullptr;
  }
  std::string_view text(const AheadLine<F>& l) const { return {current_->text.data() + l.from, l.size}; }

  // Stops reading ahead; the file goes on after the last line taken.
  void finish() {
    if (finished_) return;
    finished_ = true;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : producers_) t.join();
    producers_.clear();
    file_.seek(taken_to_);
  }

 private:
  // A block's first chunks are read here, small ones growing, as a block
  // may be a few lines; after kThreadAfter bytes, chunks of kChunk bytes
  // are read and converted by other threads while the lines are taken.
  static constexpr std::size_t kFirstChunk = std::size_t{16} << 10;
  static constexpr std::size_t kChunk = std::size_t{256} << 10;
  static constexpr std::uint64_t kThreadAfter = std::uint64_t{1} << 20;
  static constexpr int kMaxProducers = 3;
  static constexpr std::size_t kSlots = kMaxProducers + 2;

  struct Chunk {
    std::uint64_t offset = 0;  // the file offset of text[0]
    std::vector<char> text;
    std::vector<AheadLine<F>> lines;
    bool last = false;     // the block or the file ends in it
    long long index = -1;  // the chunk it holds; -1: free
    bool ready = false;
  };

  Chunk* next_chunk() {
    if (producers_.empty()) {
      if (inline_ended_) return nullptr;
      if (next_offset_ - first_offset_ < kThreadAfter) {
        Chunk& c = slots_[0];
        if (!fill_next(c)) return nullptr;
        inline_ended_ = c.last;
        return &c;
      }
      base_ = next_offset_;
      const int n = std::clamp(platform::worker_count() - 1, 1, kMaxProducers);
      for (int i = 0; i < n; ++i) producers_.emplace_back([this] { produce(); });
    }
    const long long k = consume_index_++;
    Chunk& c = slots_[static_cast<std::size_t>(k) % kSlots];
    std::unique_lock<std::mutex> lock(mutex_);
    if (next_index_ == k && k <= last_index_ && c.index < 0) {
      // No other thread has taken it yet (they get no core, say): read here.
      ++next_index_;
      c.index = k;
      c.ready = false;
      lock.unlock();
      fill_and_publish(c, k, scratch_);
      lock.lock();
    }
    wake_.wait(lock, [&] { return (c.index == k && c.ready) || k > last_index_; });
    return c.index == k && c.ready ? &c : nullptr;
  }

  void fill_and_publish(Chunk& c, long long k, std::string& scratch) {
    bool ok = false;
    try {
      ok = fill_range(c, k, scratch);
    } catch (...) {
      ok = false;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // A chunk that cannot be read ends the block's lines there: they
      // are then read one at a time after the last one taken.
      if (!ok) c.lines.clear();
      c.last = c.last || !ok;
      c.ready = true;
      if (c.last) last_index_ = std::min(last_index_, k);
    }
    wake_.notify_all();
  }

  void release(Chunk* c) {
    if (producers_.empty()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      c->index = -1;
      c->ready = false;
    }
    wake_.notify_all();
  }

  void produce() {
    std::string scratch;
    for (;;) {
      Chunk* c = nullptr;
      long long k = 0;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] {
          return stop_ || next_index_ > last_index_ || slots_[static_cast<std::size_t>(next_index_) % kSlots].index < 0;
        });
        if (stop_ || next_index_ > last_index_) return;
        k = next_index_++;
        c = &slots_[static_cast<std::size_t>(k) % kSlots];
        c->index = k;
        c->ready = false;
      }
      fill_and_publish(*c, k, scratch);
    }
  }

  // Bytes of the file from `at` into text[have..want): fewer at its end; -1
  // when it cannot be read.
  long long read_at(std::vector<char>& text, std::size_t have, std::size_t want, std::uint64_t at) const {
    if (text.size() < want) text.resize(want);
    std::size_t got = have;
    while (got < want) {
      const ssize_t n = ::pread(file_.descriptor(), text.data() + got, want - got, static_cast<off_t>(at + got - have));
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(got);
  }

  // The lines that start in [base_ + k kChunk, base_ + (k + 1) kChunk).
  bool fill_range(Chunk& c, long long k, std::string& scratch) const {
    const std::uint64_t start = base_ + static_cast<std::uint64_t>(k) * kChunk;
    const std::uint64_t from = k == 0 ? start : start - 1;  // a line starts at start when the byte before ends one
    c.offset = from;
    c.last = false;
    c.lines.clear();
    long long got = read_at(c.text, 0, kChunk + 1, from);
    if (got < 0) return false;
    auto total = static_cast<std::size_t>(got);
    bool at_end = total < kChunk + 1;
    std::size_t first = 0;
    if (k > 0) {
      const auto* nl = static_cast<const char*>(std::memchr(c.text.data(), '\n', total));
      first = nl ? static_cast<std::size_t>(nl - c.text.data()) + 1 : total;
    }
    const auto limit = static_cast<std::size_t>(start + kChunk - from);  // the lines start before it
    if (first >= limit || first >= total) {
      c.last = at_end && first >= total;
      return true;
    }
    // The range's last line is read to its end.
    std::size_t size = 0;
    for (;;) {
      std::size_t tail = std::min(total, limit - 1);
      while (tail > first && c.text[tail - 1] != '\n') --tail;
      const auto* nl = static_cast<const char*>(std::memchr(c.text.data() + tail, '\n', total - tail));
      if (nl != nullptr || at_end) {
        size = nl ? static_cast<std::size_t>(nl - c.text.data()) + 1 : total;
        break;
      }
      got = read_at(c.text, total, total * 2, from + total);
      if (got < 0) return false;
      at_end = static_cast<std::size_t>(got) < total * 2;
      total = static_cast<std::size_t>(got);
    }
    if (size > UINT32_MAX) return false;
    convert(std::string_view(c.text.data(), size), first, c.lines, scratch);
    c.last = (at_end && size == total) || (!c.lines.empty() && c.lines.back().kind == AheadKind::Keyword);
    return true;
  }

  // The next chunk after the lines read so far, whole lines only.
  bool fill_next(Chunk& c) {
    c.offset = next_offset_;
    c.lines.clear();
    c.last = false;
    const std::size_t want = chunk_;
    chunk_ = std::min(chunk_ * 2, kChunk);
    long long got = read_at(c.text, 0, want, c.offset);
    if (got <= 0) return false;
    auto size = static_cast<std::size_t>(got);
    bool at_end = size < want;
    std::size_t cut = size;
    for (;;) {
      if (at_end) {
        cut = size;
        break;
      }
      cut = size;
      while (cut > 0 && c.text[cut - 1] != '\n') --cut;
      if (cut > 0) break;
      got = read_at(c.text, size, size * 2, c.offset + size);  // a line longer than the chunk
      if (got < 0) return false;
      at_end = static_cast<std::size_t>(got) < size * 2;
      size = static_cast<std::size_t>(got);
    }
    if (cut > UINT32_MAX) return false;
    next_offset_ += cut;
    convert(std::string_view(c.text.data(), cut), 0, c.lines, scratch_);
    c.last = (at_end && cut == size) || (!c.lines.empty() && c.lines.back().kind == AheadKind::Keyword);
    return true;
  }

  void convert(std::string_view text, std::size_t from, std::vector<AheadLine<F>>& out, std::string& c) const {
    const std::size_t to = text.size();
    while (from < to) {
      const auto* nl = static_cast<const char*>(std::memchr(text.data() + from, '\n', to - from));
      const std::size_t end = nl ? static_cast<std::size_t>(nl - text.data()) : to;
      AheadLine<F>& l = out.emplace_back();
      l.from = static_cast<std::uint32_t>(from);
      l.taken = static_cast<std::uint32_t>((nl ? end + 1 : end) - from);
      std::size_t size = end - from;
      if (size > 0 && text[from + size - 1] == '\r') --size;
      l.size = static_cast<std::uint32_t>(size);
      const std::string_view raw = text.substr(from, size);
      from += l.taken;
      if (raw.size() >= 2 && raw[0] == '*' && raw[1] == '*') {
        l.kind = AheadKind::Comment;
        continue;
      }
      compress_to(c, raw);
      if (!c.empty() && c[0] == '*') {
        l.kind = AheadKind::Keyword;
        return;
      }
      l.fields = read_fields_(c);
    }
  }

  LineFile& file_;
  const ReadFields read_fields_;
  std::uint64_t next_offset_;  // where the next chunk read here starts
  const std::uint64_t first_offset_ = next_offset_;
  std::uint64_t taken_to_;     // after the last line taken
  std::size_t chunk_ = kFirstChunk;
  std::string scratch_;
  bool inline_ended_ = false;
  Chunk slots_[kSlots];
  Chunk* current_ = nullptr;
  std::size_t at_ = 0;
  bool finished_ = false;
  // Chunk k of the other threads starts at base_ + k kChunk.
  std::uint64_t base_ = 0;
  long long consume_index_ = 0;
  std::vector<std::thread> producers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  long long next_index_ = 0;                           // the next chunk a thread takes
  long long last_index_ = std::numeric_limits<long long>::max();  // the chunk the block or file ends in
  bool stop_ = false;
};

struct OpenFile {
  LineFile file;
  std::string path;
  int line = 0;
  bool ended = false;
};

struct AbaReader {
  AbaReader(Session& session, bool nodes_only, const app::ReadShow& shown)
      : s(session), m(session.model), node_only(nodes_only), show(shown) {}
  Session& s;
  ModelStore& m;
  bool node_only;
  const app::ReadShow& show;
  app::ReadFault fault = app::ReadFault::None;  // the first that ended or spoilt the read
  std::string main_path;

  std::vector<std::unique_ptr<OpenFile>> files;  // the main file first
  std::string raw, cbuf;
  std::vector<std::string_view> fields;
  bool pending = false;  // cbuf holds a keyword line that ended a block
  bool ended = false;
  bool included = false;
  int cload_blocks = 0, bound_blocks = 0, dload_blocks = 0;
  bool cload_read = false;
  bool lookup_stale = true;
  ElemLookup lookup;
  platform::PumpThrottle pump;
  long long progress = 0;
  // New rows' pages are taken on another core while the lines are read.
  static constexpr std::size_t kAheadRows = 32768;
  platform::PagesAhead ahead;
  platform::RowsAhead xyz_ahead{kAheadRows}, num_ahead{kAheadRows}, index_ahead{kAheadRows};
  platform::RowsAhead elem_ahead{kAheadRows}, attr_ahead{kAheadRows};
  void node_rows_ahead() {
    const auto r = static_cast<std::size_t>(m.node_count);
    xyz_ahead.at(ahead, m.node_xyz, r);
    num_ahead.at(ahead, m.node_num, r);
    index_ahead.at(ahead, m.node_index, static_cast<std::size_t>(m.node_index_hw));
  }
  void elem_rows_ahead() {
    const auto e = static_cast<std::size_t>(m.elem_count);
    elem_ahead.at(ahead, m.elem_node, e);
    attr_ahead.at(ahead, m.elem_attr, e);
  }

  bool open(const std::string& path) {
    auto f = std::make_unique<OpenFile>();
    if (!f->file.open(s, path)) return false;
    f->path = path;
    files.push_back(std::move(f));
    return true;
  }

  // The next line of the current file into raw; false at its end.
  bool read() {
    OpenFile& f = *files.back();
    if (f.ended || !f.file.next(raw)) {
      f.ended = true;
      return false;
    }
    counted(f);
    return true;
  }
  void counted(OpenFile& f) {
    ++f.line;
    if ((++progress & 4095) == 0 && pump.due()) {
      s.ui.progress(static_cast<int>(progress % 200000), 200000, "");
      s.ui.pump();
    }
  }

  // The next line of a block read ahead, counted as read() counts it;
  // nullptr where read() goes on (the file's end).
  template <class F>
  const AheadLine<F>* take_ahead(LinesAhead<F>& a) {
    OpenFile& f = *files.back();
    if (f.ended) return nullptr;
    const AheadLine<F>* l = a.take();
    if (l != nullptr) counted(f);
    return l;
  }
  // The line into raw; a keyword line ends the reading ahead.
  template <class F>
  void raw_of(LinesAhead<F>& a, const AheadLine<F>& l) {
    raw.assign(a.text(l));
    if (l.kind == AheadKind::Keyword) a.finish();
  }

  // data() for a node or element block: its data lines' fields, converted
  // ahead; nullptr with cbuf holding the line where data() had to read it.
  template <class F>
  bool data_ahead(LinesAhead<F>& a, const F*& fields) {
    fields = nullptr;
    while (const AheadLine<F>* l = take_ahead(a)) {
      if (l->kind == AheadKind::Comment) continue;
      if (l->kind == AheadKind::Keyword) {
        raw_of(a, *l);
        compress_to(cbuf, raw);
        pending = true;
        return false;
      }
      fields = &l->fields;
      return true;
    }
    return data();
  }
  // read() within a block read ahead.
  template <class F>
  bool read_ahead(LinesAhead<F>& a) {
    const AheadLine<F>* l = take_ahead(a);
    if (l == nullptr) return read();
    raw_of(a, *l);
    return true;
  }
  bool comment() const { return raw.size() >= 2 && raw[0] == '*' && raw[1] == '*'; }

  // The next data line of a block, compressed into cbuf. False when the
  // block ends: at a keyword line (left pending for the keyword table) or
  // at the end of the current file.
  bool data() {
    while (read()) {
      if (comment()) continue;
      compress_to(cbuf, raw);
      if (!cbuf.empty() && cbuf[0] == '*') {
        pending = true;
        return false;
      }
      return true;
    }
    return false;
  }

  void failed(app::ReadFault f) {
    if (fault == app::ReadFault::None) fault = f;
  }
  void bad_number() {
    report_bad_number(s, files.back()->path, files.back()->line);
    failed(app::ReadFault::BadNumber);
    ended = true;
  }
  void limit(const std::string& text) {
    script::Write_Message(s, 0, text);
    failed(app::ReadFault::Limit);
  }

  const ElemLookup& current_lookup() {
    if (lookup_stale) {
      elem_reorder(s);
      lookup.build(m);
      lookup_stale = false;
    }
    return lookup;
  }

  // The set a NODE, ELEMENT or set header names: an existing one, or a new
  // one counted in with its membership cleared; 0 without a name; -1 (the
  // read ends) when the set table is full.
  int header_set(const SetHeader& h) {
    if (h.kind == 0) return 0;
    if (h.existing) return h.index;
    if (s.sets.set_count >= m.caps.set_capacity || !s.sets.valid(s.sets.set_count + 1)) {
      limit("ERROR EXCEED LIMITATION LIMITATIO=" + std::to_string(m.caps.set_capacity));
      ended = true;
      return -1;
    }
    const int j = ++s.sets.set_count;
    s.sets.clear_members(j, 0, s.sets.rows());
    return j;
  }

  // The file an include line names; a name of a UTF-8 deck that is not
  // found as written is looked for as the same name in this system's code.
  std::string include_path(const std::string& line) {
    const std::string path = Input_file_front_check(main_path, line);
    if (path == "*" || mesh_path_kind(s, path) != PathKind::Missing || platform::is_ascii(path)) return path;
    const std::string folder = model::Dname_path_ya(main_path);
    const bool relative = path.compare(0, folder.size(), folder) == 0;
    std::size_t bad = 0;
    const std::string name = platform::utf8_to_cp932_lossy(relative ? path.substr(folder.size()) : path, &bad);
    const std::string other = (relative ? folder : std::string()) + name;
    return bad == 0 && mesh_path_kind(s, other) != PathKind::Missing ? other : path;
  }

  void include(const std::string& L) {
    const std::string path = include_path(L);
    if (path == "*") return;
    if (const PathKind kind = mesh_path_kind(s, path); kind != PathKind::File) {
      const auto [en, ja] = not_a_file_words(kind);
      const OpenFile& f = *files.back();
      const std::string at = " (" + f.path + " line " + std::to_string(f.line) + ")";
      const std::string at_ja = " (" + f.path + " の " + std::to_string(f.line) + " 行目)";
      script::Write_Message(s, 0, "ERROR INCLUDE file " + path + " " + en + at, "エラー　INCLUDE ファイル " + path + " " + ja + at_ja);
      failed(app::ReadFault::NotRead);
      ended = true;
      return;
    }
    if (files.size() >= kMaxOpenFiles) {
      script::Write_Message(s, 0, "ERROR INCLUDE files nested too deep: " + path,
                            "エラー　INCLUDE ファイルの入れ子が深すぎます: " + path);
      failed(app::ReadFault::Invalid);
      ended = true;
      return;
    }
    if (!open(path)) return;
    included = true;
    // An included file is an input of the run: its save must not write over it.
    s.part<app::RunInputs>().imported.insert(path);
  }

  void surface(const std::string& L) {
    const int r = define_faceset_fromb(s, L);
    if (r == 0) return;
    const int cap = m.caps.set_capacity;
    if (m.face_set_count >= cap + 1) {
      limit("ERROR EXCEED LIMITATION.   LIMITATION　NUM.=" + std::to_string(cap));
      return;
    }
    ++m.face_set_count;
    m.faceset_count[static_cast<std::size_t>(m.face_set_count)] = 0;
    const ElemLookup& look = current_lookup();
    int fill = faceset_fill_start(m);
    while (!ended && data()) {
      if (fill >= m.caps.ne_capacity - 10) {
        limit("ERROR EXCEED LIMITATION    LIMITATION of Surface Set Num. =" + std::to_string(m.caps.ne_capacity));
        ended = true;
        return;
      }
      if (r != 1) continue;
      const FaceWrite w = set_facesetx(s, fill, cbuf, look);
      failed(w.fault);
      fill += w.count;
    }
  }

  // A load record: node number and the value in direction d (1..6).
  bool load(int node, int d, double v) {
    output::OutputPlan& o = s.output;
    model::LayerResults& lr = m.res_layer;
    const long long k = static_cast<long long>(o.load_count) + 1;
    if (lr.layers() < 2 || k >= static_cast<long long>(lr.rows())) {
      limit("ERROR EXCEED LIMITATION LIMITATION of Load Num. =" + std::to_string(lr.rows() > 0 ? lr.rows() - 1 : 0));
      ended = true;
      return false;
    }
    o.load_count = static_cast<int>(k);
    const auto K = static_cast<std::size_t>(k);
    for (int c = 0; c <= 6; ++c) lr.at(K, c, 1) = 0;
    lr.at(K, 0, 1) = node;
    lr.at(K, d, 1) = v;
    return true;
  }

  // The constraint table is full: add_constraint said so.
  void constraints_full() {
    failed(app::ReadFault::Limit);
    ended = true;
  }

  void cload_bound(bool cload) {
    const int cap = m.caps.set_capacity;
    if (s.sets.set_count >= cap || !s.sets.valid(s.sets.set_count + 1)) {
      limit("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(cap));
      return;
    }
    if (!cload_read) model::rebuild_node_index(m);
    if (cload) cload_read = true;
    const int number = cload ? ++cload_blocks : ++bound_blocks;
    const int j = s.sets.add((cload ? "*CLOAD_" : "*BOUND_") + std::to_string(number), 1);
    if (j < 1) return;
    s.sets.clear_members(j, 0, s.sets.rows());
    while (!ended && data()) {
      if (cbuf.empty() || cbuf[0] < '0' || cbuf[0] > '9') continue;
      split_fields(cbuf, fields);
      int node = 0;
      if (!field_to_int(fields[0], node)) return bad_number();
      // A node the model does not hold adds nothing.
      const int row = model::node_row(m, node);
      if (row < 1) continue;
      s.sets.set_member(j, static_cast<std::size_t>(row), true);
      if (!cload && fields.size() >= 2) {
        // A type word stands for its freedoms; the translations are kept, as
        // with numbered freedoms.
        if (const char* dofs = boundary_type_dofs(fields[1])) {
          for (const char* d = dofs; *d; ++d)
            if (*d <= '3' && !model::add_constraint(s.model, script::message_channel(s), 0, node, *d - '0'))
              return constraints_full();
          continue;
        }
        int d = 0;
        if (!field_to_int(fields[1], d)) return bad_number();
        if (d < 1 || d > 3) continue;
        for (std::size_t f = 1; f < std::min<std::size_t>(fields.size(), 3 + 1); ++f)
          if (fields[f] == "1" || fields[f] == "2" || fields[f] == "3")
            if (!model::add_constraint(s.model, script::message_channel(s), 0, node, fields[f][0] - '0'))
              return constraints_full();
      }
      if (cload && fields.size() >= 3) {
        int d = 0;
        double v = 0;
        if (!field_to_int(fields[1], d) || !field_to_real(fields[2], v)) return bad_number();
        if (d < 1 || d > 6) continue;
        if (!load(node, d, v)) return;
      }
    }
  }

  void dload() {
    const int cap = m.caps.set_capacity;
    if (m.face_set_count >= cap + 1) {
      limit("ERROR EXCEED LIMITATION LIMITATION=" + std::to_string(cap));
      return;
    }
    const int number = ++dload_blocks;
    const auto F = static_cast<std::size_t>(++m.face_set_count);
    m.faceset_name[F] = "*DLOAD_" + std::to_string(number);
    m.faceset_count[F] = 0;
    const ElemLookup& look = current_lookup();
    const int fill = faceset_fill_start(m);
    if (const app::ReadFault f = face_entries_fit(s, fill); f != app::ReadFault::None) {
      failed(f);
      ended = true;
      return;
    }
    int added = 0;
    while (!ended && data()) {
      split_fields(cbuf, fields);
      if (cbuf.size() < 3 || fields.size() < 3) continue;
      const std::string_view type = fields[1];
      double c = -1;
      if (type == "p") c = 0;
      if (type.size() == 2 && type[0] == 'p' && type[1] >= '1' && type[1] <= '6') c = (type[1] - '0') / 100.0;
      if (type.size() >= 4 && starts(type, "grav")) {
        c = 0;
        m.faceset_name[F] = "*DLOAD_" + std::to_string(number) + "_GRAV";
      }
      if (c < 0) continue;
      double value = 0;
      if (!field_to_real(fields[2], value)) return bad_number();
      const std::string_view target = fields[0];
      int written = 0;
      if (model::Intcheck_s1(target)) {
        int e = 0;
        if (!field_to_int(target, e)) return bad_number();
        const int row = look.row(e);
        if (row < 1 || row > m.elem_count) continue;
        if (const app::ReadFault f = face_entries_fit(s, static_cast<long long>(fill) + added + 1); f != app::ReadFault::None) {
          failed(f);
          ended = true;
          return;
        }
        m.faceset_face[static_cast<std::size_t>(fill + added + 1)] = row + c;
        written = 1;
      } else {
        const FaceWrite w = sum_of_men(s, target, fill + added, c);
        failed(w.fault);
        written = w.count;
        if (w.fault != app::ReadFault::None || s.app.stop_flag) {
          ended = true;
          return;
        }
      }
      added += written;
      m.faceset_face[static_cast<std::size_t>(fill + added + 1)] = 0;
      m.faceset_count[F] = added;
    }
  }

  void set_block(const std::string& L) {
    const SetHeader h = define_nesett_fromb(s, L);
    const ElemLookup* look = starts(L, "*elset") ? &current_lookup() : nullptr;
    const int j = header_set(h);
    if (j <= 0) return;
    const bool all = h.kind < 0;
    const bool nodes = std::abs(h.kind) == 1;
    if (!nodes && look == nullptr) look = &current_lookup();
    while (!ended && data()) {
      const app::ReadFault f = nodes ? set_nsetx(s, j, cbuf, all) : set_esetx(s, j, cbuf, all, *look);
      failed(f);
      if (f != app::ReadFault::None || s.app.stop_flag) ended = true;
    }
  }

  void node_block(std::string L) {
    if (Exceed_limitation(s)) {
      failed(app::ReadFault::Limit);
      ended = true;
      return;
    }
    lookup_stale = true;
    if (L.back() != ',') L.push_back(',');
    const int j = header_set(define_nesett_fromb(s, L));
    if (j < 0 || !starts(L, "*node,")) return;
    show.put(app::ShowLine::Detail, "　Reading Node Geometry data");
    LinesAhead<NodeLineFields> ahead_lines(files.back()->file, read_node_fields);
    const NodeLineFields* fields = nullptr;
    while (!ended && data_ahead(ahead_lines, fields)) {
      const int before = m.node_count;
      node_rows_ahead();
      const LineRead got = fields ? store_node_fields(s, *fields) : set_nodex(s, cbuf);
      if (got == LineRead::BadNumber) return bad_number();
      if (got == LineRead::Limit) failed(app::ReadFault::Limit);
      if (s.app.stop_flag) {
        ended = true;
        break;
      }
      if (j > 0 && m.node_count > before) s.sets.set_member(j, static_cast<std::size_t>(m.node_count), true);
    }
    s.solver_pick.solver_code[9] = m.node_count;
    if (node_only) ended = true;
  }

  void element_block(const std::string& L) {
    if (Exceed_limitation(s)) {
      failed(app::ReadFault::Limit);
      ended = true;
      return;
    }
    lookup_stale = true;
    const int j = header_set(define_nesett_fromb(s, L));
    if (j < 0) return;
    bool line_type = false;
    const int nn = element_nodes(L, line_type);
    const bool solid = solid_check_cal(s, L);
    const int slots = std::min(m.node_slots, 10);
    // An element header is "*element" alone or with its parameters; the
    // OUTPUT and other lines that begin so hold no elements.
    const bool header = L == "*element" || starts(L, "*element,");
    const std::string_view type = type_word(L);
    if (header && type.empty()) return element_error("*ELEMENT without TYPE=", "*ELEMENT に TYPE= がありません");
    const int exact = header ? exact_nodes(type) : 0;
    const int need = exact > 0 ? exact : nn;
    if (header && exact == 0 && !line_type) return passed_block(type);
    LinesAhead<ElemLineFields> ahead_lines(files.back()->file, read_elem_fields);
    const ElemLineFields* fields = nullptr;
    while (!ended && data_ahead(ahead_lines, fields)) {
      const int before = m.elem_count;
      int n = 0;
      elem_rows_ahead();
      const LineRead got = fields ? store_elem_fields(s, *fields, n) : set_elemx(s, cbuf, n);
      if (got == LineRead::BadNumber) return bad_number();
      if (got == LineRead::Limit) failed(app::ReadFault::Limit);
      if (s.app.stop_flag) {
        ended = true;
        break;
      }
      if (m.elem_count == before) continue;
      const auto E = static_cast<std::size_t>(m.elem_count);
      const int first_line = files.back()->line;
      // Numbers below 1 name no element a deck can be written with.
      if (m.elem_attr[E][4] < 1) {
        const std::string num = std::to_string(m.elem_attr[E][4]);
        return element_error("Element number " + num + " is below 1", "要素番号 " + num + " は 1 未満です");
      }
      if (j > 0) s.sets.set_member(j, E, true);
      // Continuation lines, as many as the type's nodes need; a keyword line
      // is never one.
      while (n >= 1 && n <= need - 1 && read_ahead(ahead_lines)) {
        compress_to(cbuf, raw);
        if (!cbuf.empty() && cbuf[0] == '*') {
          pending = !comment();
          break;
        }
        int more = 0;
        if (set_elem2x(s, cbuf, n, more) == LineRead::BadNumber) return bad_number();
        if (more < 1) break;
        n += more;
        if (exact == 0) break;  // a type not known here takes one line, as it always did
      }
      if (exact > 0 && !nodes_fit(E, n, exact, type, first_line)) return;
      auto& row = m.elem_node[E];
      auto& attr = m.elem_attr[E];
      auto wedge = [&] {
        const std::array<int, 6> six{row[1], row[2], row[3], row[4], row[5], row[6]};
        const std::array<int, 8> at{0, 1, 2, 2, 3, 4, 5, 5};
        for (int k = 0; k < 8; ++k) row[static_cast<std::size_t>(k) + 1] = six[static_cast<std::size_t>(at[static_cast<std::size_t>(k)])];
      };
      auto corners_only = [&] {
        for (int k = 9; k <= slots; ++k) row[static_cast<std::size_t>(k)] = 0;
      };
      if (line_type) {
        if (pending) break;
        continue;
      }
      if (nn == 6) wedge();
      if (solid && (nn == 4 || nn == 10)) attr[1] = -std::abs(attr[1]);
      if (solid && nn == 15) {
        wedge();
        corners_only();
      }
      if (solid && nn == 20) corners_only();
      if (!solid && nn == 3) row[4] = row[3];
      if (!solid && (nn == 8 || nn == 6)) attr[3] = -std::abs(attr[3]);
      if (pending) break;
    }
    show.put(app::ShowLine::Detail, "　Reading Elements Data");
  }

  // The lines of an element type the store holds no row for, each element
  // with the lines its trailing commas continue it onto, counted for the
  // message at the end of the read.
  PassedOver passed;
  void passed_block(std::string_view type) {
    std::string T = "*ELEMENT TYPE=" + std::string(type);
    for (char& c : T) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    while (!ended && data()) {
      passed.add(T, files.back()->line);
      while (!cbuf.empty() && cbuf.back() == ',' && read()) {
        if (comment()) continue;
        compress_to(cbuf, raw);
        if (!cbuf.empty() && cbuf[0] == '*') {
          pending = true;
          return;
        }
      }
    }
  }

  // Ends the read with a message naming the file and the line.
  void element_error(const std::string& en, const std::string& ja, int line = 0) {
    const OpenFile& f = *files.back();
    const std::string n = std::to_string(line > 0 ? line : f.line);
    script::Write_Message(s, 0, "ERROR " + en + ". File " + f.path + " line " + n,
                          "エラー " + ja + "。ファイル " + f.path + " の " + n + " 行目");
    failed(app::ReadFault::Invalid);
    ended = true;
  }

  // An element line with the node count its type fixes and no node 0.
  bool nodes_fit(std::size_t E, int n, int exact, std::string_view type, int line) {
    std::string T(type);
    for (char& c : T) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    const std::string num = std::to_string(m.elem_attr[E][4]);
    if (n != exact) {
      element_error("Element " + num + " of type " + T + " has " + std::to_string(n) + " nodes, not " + std::to_string(exact),
                    "要素 " + num + " (" + T + ") の節点数が " + std::to_string(n) + " です (" + std::to_string(exact) + " 必要)", line);
      return false;
    }
    const auto& row = m.elem_node[E];
    for (int k = 1; k <= std::min({exact, m.node_slots, 10}); ++k)
      if (row[static_cast<std::size_t>(k)] - s.deck.import_node_offset < 1) {
        element_error("Element " + num + " of type " + T + " names node " + std::to_string(row[static_cast<std::size_t>(k)]),
                      "要素 " + num + " (" + T + ") の節点番号 " + std::to_string(row[static_cast<std::size_t>(k)]) + " は使えません", line);
        return false;
      }
    return true;
  }

  // One note per read for each keyword passed over this way.
  std::vector<std::string> noted;
  void unused_block(const std::string& word) {
    if (std::find(noted.begin(), noted.end(), word) != noted.end()) return;
    noted.push_back(word);
    const std::string& path = files.front()->path;
    script::Write_Message(s, 0, "NOTE " + word + " blocks are not read. File " + path,
                          " 注意 " + word + " ブロックは読込みません。ファイル " + path);
  }

  void keyword(std::string L) {
    // The include name is taken from the line as written (a quoted name keeps its blanks).
    if (starts(L, "*include")) return include(raw);
    if (starts(L, "*surface,na") || starts(L, "*surfacenam")) return surface(L);
    // Fluid boundary conditions of CFD decks are not read: their lines name
    // faces, not nodes. The block is passed over like other unused keywords.
    if (starts(L, "*boundaryf")) return unused_block("*BOUNDARYF");
    if (starts(L, "*cload") || starts(L, "*bound")) return cload_bound(starts(L, "*cload"));
    if (starts(L, "*dload")) return dload();
    if (starts(L, "*elset") || starts(L, "*nset")) return set_block(L);
    if (starts(L, "*elty") || starts(L, "*rcta")) return;
    if (starts(L, "*node") && L.compare(5, 2, "pr") != 0) return node_block(std::move(L));
    if (starts(L, "*element")) return element_block(L);
    if (starts(L, "*endstep")) ended = true;
  }

  void run() {
    while (!ended && !files.empty()) {
      if (!pending) {
        if (!read()) {
          // The end of an included file goes on in the file that included it.
          files.pop_back();
          continue;
        }
        if (comment()) continue;
        compress_to(cbuf, raw);
      }
      pending = false;
      if (!cbuf.empty() && cbuf[0] == '*') keyword(cbuf);
    }
  }
};

}  // namespace

app::ReadFault Read_aba_file(Session& s, std::string_view NISAFile, bool node_only, const app::ReadShow& show) {
  // A deck that ends inside a line was cut: its last number may be a part
  // of one, its last keyword a part of a block's header. Only an *END line
  // (*END STEP) may close a deck without its line end.
  const auto data_line = [](std::string_view l) {
    const std::size_t b = l.find_first_not_of(" \t");
    return b != std::string_view::npos && !model::equal_ignoring_case(l.substr(b, 4), "*end");
  };
  if (refuse_unreadable_text(s, NISAFile)) return app::ReadFault::Refused;
  if (const int cut = unended_data_line(s, NISAFile, data_line)) return report_unended_line(s, NISAFile, cut);
  show.busy(true);
  s.output.load_count = 0;
  s.graph.grid_b_rows = 0;
  s.graph.bound_menu_checked = false;
  s.view_panel.marks.bound_item_shown = false;
  AbaReader r(s, node_only, show);
  r.main_path = std::string(NISAFile);
  if (r.open(r.main_path)) r.run();
  if (r.fault == app::ReadFault::None) r.fault = r.passed.say(s, r.main_path);
  r.files.clear();
  show.busy(false);
  app::set_kousoku_max(s);
  const app::ReadFault fault = r.fault;
  const bool included = r.included;
  const int wait = s.app.settings.bch_wait;
  const std::string_view wait_text = wait >= 0 && static_cast<std::size_t>(wait) < model::kCopyWaitItems.size()
                                         ? model::kCopyWaitItems[static_cast<std::size_t>(wait)]
                                         : "";
  if (included && !s.app.batch_mode && model::cal_copy(wait, wait_text))
    s.ui.notice(s.app.eng_mode
                    ? "Using both include & copy is not aceptable.  Please Set CalculiX copy_time to no_copy_method at batch calculation"
                    : "include 使用のため、ワ-クにコピ-する設定では計算不可。　設定/スクリプ登録⇒ソルバ設定⇒待時間(Copyしない) 設定変更必要。");
  return fault;
}

app::ReadFault Read_aba_msh(Session& s, const std::string& path, const app::ReadShow& show) {
  const app::ReadFault read = Read_aba_file(s, path, false, show);
  if (s.model.elem_count > 0) Real_group_to_real_msh(s);
  return read;
}

}  // namespace kv::import
