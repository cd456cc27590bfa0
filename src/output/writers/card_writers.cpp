#include "output/writers/card_writers.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "commands/selection/selection_state.h"
#include "model/sort.h"
#include "output/deck_files.h"
#include "output/template_expand.h"
#include "platform/clock.h"
#include "platform/page_advice.h"
#include "platform/parallel.h"
#include "script/messages.h"
#include "script/output_plan.h"
#include "script/string_items.h"
#include "script/tokenizer.h"
#include "session/session.h"

namespace kv::output {
namespace {

bool has_marker(std::string_view t) { return t.find(script::kPlusMarker) != std::string_view::npos; }

// The group's templates and whether a template needs the full expansion;
// the probe context must be set. Leaves plus_escaped as the probes say.
struct Group {
  std::array<std::string, kNodeCards + 1> templ;
  std::array<CompiledCard, kNodeCards + 1> fast;
  int lines = 0;
  bool arithmetic = false;
};

Group probe_group(Session& s, int max_lines, bool nodes) {
  OutputPlan& o = s.output;
  Group g;
  s.script.use_p = false;
  const auto& row = o.card_line_set[static_cast<std::size_t>(o.card_count)];
  for (int j = 1; j <= max_lines; ++j) {
    if (!row[static_cast<std::size_t>(j)]) continue;
    const std::size_t slot = static_cast<std::size_t>(o.tpl_count + j);
    g.templ[static_cast<std::size_t>(j)] = slot < o.card_tpl.size() ? o.card_tpl[slot] : std::string();
    const std::string& t = g.templ[static_cast<std::size_t>(j)];
    const std::string fast = nodes ? buf_to_bufn(s, t) : buf_to_bufe(s, t);
    const std::string full = buf_to_buf(s, -1, t);
    if (fast != full) g.arithmetic = true;
    if (has_marker(fast) || has_marker(full)) s.script.use_p = true;
    g.lines = j;
  }
  for (int j = 1; j <= g.lines; ++j)
    g.fast[static_cast<std::size_t>(j)] = compile_card(g.templ[static_cast<std::size_t>(j)], nodes, s.script.use_p);
  return g;
}

// Writes card lines 1..lines of the current member.
void write_member(Session& s, DeckFiles& deck, const Group& g, bool last_marc, std::string& line, AxisMemo* memo) {
  for (int j = 1; j <= g.lines; ++j) {
    const auto J = static_cast<std::size_t>(j);
    if (g.arithmetic) {
      line = buf_to_buf(s, -1, g.templ[J]);
    } else {
      line.clear();
      render_card(s, g.fast[J], line, memo);
    }
    if (last_marc) line = c_jyokyo(s, line);
    deck.line_from(line);
  }
}

// vectors: the node's vector and temperature too. Rows never written take
// memory when read, so a group whose lines do not show them leaves them.
void node_values(const model::ModelStore& m, int r, double scale, CardValues& v, bool vectors = true) {
  const auto R = static_cast<std::size_t>(r);
  v.node_num = m.node_num[R];
  auto& w = v.xyz;
  for (std::size_t k = 1; k <= 3; ++k) w[k] = m.node_xyz[R][k] / scale;
  if (!vectors) return;
  const auto& vec = m.node_vec[R];
  v.node_temp = vec[4];
  for (std::size_t k = 1; k <= 3; ++k) {
    w[k + 6] = vec[k];
    w[k + 9] = w[k] + w[k + 6];  // the displaced position
  }
}

// Whether a line of the group writes a node's vector or temperature.
bool shows_vectors(const Group& g) {
  for (int j = 1; j <= g.lines; ++j)
    for (const CardOp& op : g.fast[static_cast<std::size_t>(j)].ops)
      if (op.is_field && (op.token == CardToken::NTmp || (op.token >= CardToken::NodeUX && op.token <= CardToken::NodeHZ)))
        return true;
  return false;
}

void elem_values(const model::ModelStore& m, int e, CardValues& v) {
  const auto E = static_cast<std::size_t>(e);
  const auto& a = m.elem_attr[E];
  const auto& n = m.elem_node[E];
  v.elem = a[4];
  v.elem_row = e;
  v.elem_real = std::abs(a[1]);
  v.elem_mat = std::abs(a[2]);
  v.elem_type = std::abs(a[3]);
  for (std::size_t k = 1; k <= 8; ++k) v.elem_nodes[k] = n[k];
  v.elem_node_count = (a[0] == 4 && n[3] == n[4]) ? 3 : a[0];
}

// The texts of the formatting ring's slots while a save goes on, each on a
// cache line of its own: the threads append to neighbouring slots at once.
struct CardTexts {
  struct alignas(64) Text {
    std::string s;
  };
  std::vector<Text> text;
};

// Members per piece of the formatting on several cores.
constexpr int kMembersPerPart = 4096;
// Pieces formatted ahead of the one being written, per thread.
constexpr int kPiecesAheadPerThread = 2;
// Bytes a slot holds for each card line of a piece before it grows.
constexpr std::size_t kSlotBytes = std::size_t{kMembersPerPart} * 80;

// A group whose lines need no evaluation, formatted on every core: items
// [0, items) are cut into pieces that the threads take one after another,
// each putting the lines of its piece into a buffer of the ring from values
// of its own, and this thread writes the buffers into the deck in item order,
// so the deck holds the bytes the one-thread loop writes. No thread waits for
// all the others: a thread held up by the machine delays its own piece only.
// member(item) gives the row an item writes, or 0 for none; fill(row, values)
// sets a member's values; *last is the last member's row (the caller leaves
// the card context there, as the loop does). False when the run was stopped
// or the deck failed; with one core worth using, nothing is written and
// *used is false.
template <class Member, class Fill>
bool write_on_cores(Session& s, DeckFiles& deck, const Group& g, long long items, const Member& member, const Fill& fill,
                    bool* used, int* last) {
  const platform::Rounds plan = platform::rounds_for(items, 1);
  *used = plan.workers > 1;
  if (!*used) return true;
  const int threads = plan.workers;
  const long long pieces = (items + kMembersPerPart - 1) / kMembersPerPart;
  struct alignas(64) Slot {  // threads fill neighbouring slots at once
    std::string* text = nullptr;
    int end = 0;
    std::atomic<long long> ready{-1};  // the piece the text holds
  };
  const auto ring = static_cast<long long>(threads) * kPiecesAheadPerThread;
  std::vector<Slot> slot(static_cast<std::size_t>(ring));
  // The texts stay through the save: its next group fills the same memory.
  std::vector<CardTexts::Text>& texts = s.part<CardTexts>().text;
  if (texts.size() < slot.size()) texts.resize(slot.size());
  for (std::size_t i = 0; i < slot.size(); ++i) slot[i].text = &texts[i].s;
  std::atomic<long long> next{0};     // the next piece a thread takes
  std::atomic<long long> written{0};  // pieces written so far
  std::atomic<bool> quit{false};
  std::mutex error_mu;
  std::exception_ptr error;
  const CardValues base = card_values(s);
  auto format = [&] {
    AxisMemo memo;
    try {
      for (long long p; !quit.load(std::memory_order_relaxed) && (p = next.fetch_add(1)) < pieces;) {
        // The slot is free once the piece a ring before has been written.
        for (long long w = written.load(); w + ring <= p; w = written.load()) written.wait(w);
        if (quit.load()) return;
        Slot& to = slot[static_cast<std::size_t>(p % ring)];
        std::string& out = *to.text;
        out.clear();
        // Room for a piece of typical lines at once, not grown page by page.
        platform::reserve_taken(out, kSlotBytes * static_cast<std::size_t>(g.lines));
        CardValues v = base;
        to.end = 0;
        const long long last_item = std::min(items, (p + 1) * kMembersPerPart);
        for (long long k = p * kMembersPerPart; k < last_item; ++k) {
          const int row = member(k);
          if (row < 1) continue;
          fill(row, v);
          for (int j = 1; j <= g.lines; ++j) {
            render_card(s, v, g.fast[static_cast<std::size_t>(j)], out, &memo);
            out += "\r\n";
          }
          to.end = row;
        }
        to.ready.store(p);
        to.ready.notify_all();
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(error_mu);
      if (!error) error = std::current_exception();
      quit = true;
      // Every value changes, so that no wait misses the news.
      for (Slot& q : slot) {
        q.ready.store(-2);
        q.ready.notify_all();
      }
    }
  };
  std::vector<std::jthread> team;
  team.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) team.emplace_back(format);
  auto stop = [&] {
    quit = true;
    written.store(pieces + ring);  // frees every slot: no thread stays waiting
    written.notify_all();
    for (std::jthread& t : team) t.join();
  };
  platform::PumpThrottle pump;
  int last_row = 0;
  bool done = true;
  for (long long p = 0; p < pieces; ++p) {
    if (p == 0 || pump.due()) {
      s.ui.pump();
      s.ui.progress(static_cast<int>(p * kMembersPerPart + 1), static_cast<int>(items), s.output.status_text);
    }
    if (s.app.stop_flag || deck.failed()) {
      done = false;
      break;
    }
    Slot& from = slot[static_cast<std::size_t>(p % ring)];
    for (long long r = from.ready.load(); r != p; r = from.ready.load()) {
      if (quit.load()) break;
      from.ready.wait(r);
    }
    if (from.ready.load() != p) {
      done = false;  // a thread failed
      break;
    }
    if (!from.text->empty() && !deck.lines(*from.text)) {
      done = false;
      break;
    }
    if (from.end >= 1) last_row = from.end;
    written.store(p + 1);
    written.notify_all();
  }
  stop();
  if (error) std::rethrow_exception(error);
  if (!done) return false;
  *last = last_row;
  return !deck.failed();
}

}  // namespace

void release_card_texts(Session& s) { std::vector<CardTexts::Text>().swap(s.part<CardTexts>().text); }

std::string c_jyokyo(Session& s, std::string_view line) {
  if (!line.empty() && (line.back() == 'c' || line.back() == 'C')) {
    const std::size_t blank = line.substr(0, line.size() - 1).rfind(' ');
    return blank == std::string_view::npos ? std::string() : std::string(line.substr(0, blank + 1));
  }
  script::Write_Message(s, 0, "Error last character must be c.", "最後は　Cで終わる必要があります.");
  return std::string(line);
}

void set_node_context(Session& s, int r, double scale) {
  CardValues v = card_values(s);
  node_values(s.model, r, scale, v);
  store_card_values(s, v);
}

void set_elem_context(Session& s, int e) {
  CardValues v = card_values(s);
  elem_values(s.model, e, v);
  store_card_values(s, v);
}

void Save_Node_Card(Session& s, DeckFiles& deck, bool marc) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const auto col = static_cast<std::size_t>(o.out_count);
  const double scale = s.sel.dim_scale != 0 ? s.sel.dim_scale : 1.0;

  int probe = 1;
  for (int r = m.node_count; r >= 1; --r)
    if (m.out_elem_sel.get(static_cast<std::size_t>(r), col)) {
      probe = r;
      break;
    }
  set_node_context(s, probe, 1.0);
  const Group g = probe_group(s, kNodeCards, true);

  // Members in ascending node number: the rows as they stand when their
  // numbers ascend; else, for dense numbers, each number's row through the
  // node index when that reaches every member (no number twice), or each
  // member's row put at its number's place in one pass over the rows; else
  // sorted through the sort rows.
  auto chosen = [&](int r) { return r >= 1 && m.out_elem_sel.get(static_cast<std::size_t>(r), col); };
  int count = 0, low = 0, high = 0;
  bool sorted = true;
  for (int r = 1, before = 0; r <= m.node_count; ++r) {
    if (!chosen(r)) continue;
    const int num = m.node_num[static_cast<std::size_t>(r)];
    if (++count > 1 && num < before) sorted = false;
    before = num;
    low = count == 1 ? num : std::min(low, num);
    high = count == 1 ? num : std::max(high, num);
  }
  // The member numbered num through the index, or 0.
  auto indexed_row = [&](long long num) {
    if (num < 1 || static_cast<std::size_t>(num) >= m.node_index.size()) return 0;
    const int r = m.node_index[static_cast<std::size_t>(num)];
    return r >= 1 && r <= m.node_count && m.node_num[static_cast<std::size_t>(r)] == num && chosen(r) ? r : 0;
  };
  const bool dense = !sorted && high - low < 2LL * count + 65536;
  bool indexed = false;
  if (dense) {
    // Distinct members reached by distinct numbers: all of them when as many
    // as there are members.
    const long long numbers = high - low + 1;
    const auto reached = platform::walk_pieces(platform::parts_for_rows(numbers), numbers, 0LL, [&](long long& n, long long b, long long e) {
      for (long long num = low + b; num < low + e; ++num) n += indexed_row(num) != 0;
    });
    long long all = 0;
    for (long long r : reached) all += r;
    indexed = all == count;
  }
  std::vector<int> by_number;  // [number - low]: the member's row, 0 for none
  if (dense && !indexed) {
    by_number.assign(static_cast<std::size_t>(high - low) + 1, 0);
    for (int r = 1; r <= m.node_count && !by_number.empty(); ++r) {
      if (!chosen(r)) continue;
      int& at = by_number[static_cast<std::size_t>(m.node_num[static_cast<std::size_t>(r)] - low)];
      if (at != 0) by_number.clear();  // a number twice: the sort keeps both
      else at = r;
    }
  }
  if (!sorted && !indexed && by_number.empty()) {
    int k = 0;
    for (int r = 1; r <= m.node_count; ++r) {
      if (!m.out_elem_sel.get(static_cast<std::size_t>(r), col)) continue;
      ++k;
      m.sort_key[static_cast<std::size_t>(k)] = m.node_num[static_cast<std::size_t>(r)];
      m.sort_index[static_cast<std::size_t>(k)] = r;
    }
    model::MergeSort_Perfect(m, 1, count);
  }

  const std::string n_s = std::to_string(g.lines), m_s = std::to_string(count);
  if (g.arithmetic)
    o.status_text = eng ? " Save Node Geometry Data Num_of_cards=" + n_s + "  Num_of_Output_Nodes=" + m_s
                        : " カ-ド出力による節点デ-タ保存　【数値演算あり】   カード数=" + n_s + "  出力節点数=" + m_s;
  else
    o.status_text = eng ? " Save Node Geometry Data　Num_of_cards=" + n_s + "  Num_of_Output_Nodes=" + m_s
                        : " カード出力による節点データ保存　　【数値演算なし】   カード数=" + n_s + "  出力節点数=" + m_s;

  // The row item k (from 1) writes, or 0.
  auto member_row = [&](int k) {
    if (sorted) return chosen(k) ? k : 0;
    if (indexed) return indexed_row(low + k - 1);
    if (!by_number.empty()) return by_number[static_cast<std::size_t>(k - 1)];
    return m.sort_index[static_cast<std::size_t>(k)];
  };
  const int items = sorted ? m.node_count : indexed || !by_number.empty() ? high - low + 1 : count;
  bool on_cores = false;
  if (int last = 0; !g.arithmetic && !marc) {
    const bool done = write_on_cores(
        s, deck, g, items, [&](long long k) { return member_row(static_cast<int>(k) + 1); },
        [&, vectors = shows_vectors(g)](int r, CardValues& v) { node_values(m, r, scale, v, vectors); }, &on_cores,
        &last);
    if (!done) return;  // the group is not finished
    if (last >= 1) set_node_context(s, last, scale);
  }
  platform::PumpThrottle pump;
  std::string line;
  line.reserve(256);
  AxisMemo memo;  // the digit settings stay while the group is written
  for (int k = 1, written = 0; k <= items && !on_cores; ++k) {
    if ((k & 1023) == 1 && (k == 1 || pump.due())) {
      s.ui.pump();
      s.ui.progress(k, items, o.status_text);
    }
    if (s.app.stop_flag || deck.failed()) return;  // the group is not finished
    const int r = member_row(k);
    if (r < 1) continue;
    set_node_context(s, r, scale);
    write_member(s, deck, g, marc && ++written == count, line, &memo);
  }
  o.status_text += eng ? "   Num_of_Output_Nodes=" + m_s : " 出力節点数=" + m_s;
  o.tpl_count += g.lines;
}

void Save_Elem_card(Session& s, DeckFiles& deck, bool marc) {
  model::ModelStore& m = s.model;
  OutputPlan& o = s.output;
  const bool eng = s.app.eng_mode;
  const auto col = static_cast<std::size_t>(o.out_count);

  int probe = 0, members = 0;
  for (int e = 1; e <= m.elem_count; ++e)
    if (m.out_elem_sel.get(static_cast<std::size_t>(e), col)) {
      if (probe == 0) probe = e;
      ++members;
    }
  if (probe >= 1) {
    // The probe keeps the node slots the context had.
    const auto nodes = o.card_elem_nodes;
    set_elem_context(s, probe);
    o.card_elem_nodes = nodes;
  }
  const Group g = probe_group(s, kElemCards, false);

  const std::string n_s = std::to_string(g.lines);
  o.status_text = eng ? " Save Elements Data.   Num_of_cards=" + n_s
                      : (g.arithmetic ? " カード出力による要素データ保存　　【数値演算あり】    カード数=" + n_s
                                      : " カード出力による要素データ保存　　【数値演算なし】   カード数=" + n_s);
  int written = 0;
  bool on_cores = false;
  if (int last = 0; !g.arithmetic && !marc) {
    const bool done = write_on_cores(
        s, deck, g, m.elem_count,
        [&](long long k) {
          const int e = static_cast<int>(k) + 1;
          return m.out_elem_sel.get(static_cast<std::size_t>(e), col) ? e : 0;
        },
        [&](int e, CardValues& v) { elem_values(m, e, v); }, &on_cores, &last);
    if (!done) return;
    if (last >= 1) set_elem_context(s, last);
    if (on_cores) written = members;
  }
  platform::PumpThrottle pump;
  std::string line;
  line.reserve(256);
  for (int e = 1; e <= m.elem_count && !on_cores; ++e) {
    if ((e & 1023) == 1 && (e == 1 || pump.due())) {
      s.ui.pump();
      s.ui.progress(e, m.elem_count, o.status_text);
    }
    if (s.app.stop_flag || deck.failed()) return;
    if (!m.out_elem_sel.get(static_cast<std::size_t>(e), col)) continue;
    ++written;
    set_elem_context(s, e);
    write_member(s, deck, g, marc && written == members, line, nullptr);
  }
  o.status_text += eng ? "   Num_of_Output_Elements=" + std::to_string(written) : " 出力要素数=" + std::to_string(written);
  o.tpl_count += g.lines;
}

}  // namespace kv::output
