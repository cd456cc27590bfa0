/*
 * Named sets keep their members as bits, one per row, in a single block with words_ 64-bit words
 * for each set. Sets count from 1, and names, kinds and marks sit in parallel arrays under the
 * same index. allocate has to succeed before add can hand out a set; set_member then fills it, and
 * members and last_member read it back by whole words. A set above written_ is taken as empty,
 * which spares reading or clearing its words.
 */
#include "model/set_store.h"

#include <algorithm>

#include "model/text.h"

namespace kv::model {

namespace {

// Folds ASCII letters only; other bytes have to match exactly.
bool equal_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower_ascii(a[k]) != lower_ascii(b[k])) return false;
  return true;
}

// Marked sets in set order.
std::vector<int> marked_sets(const SetStore& st) {
  std::vector<int> v;
  for (int j = 1; j <= st.set_count && st.valid(j); ++j)
    if (st.set_mark[static_cast<std::size_t>(j)]) v.push_back(j);
  return v;
}

}  // namespace

bool is_temp_set_name(std::string_view name) {
  // "TEMP1" and "mytemp" qualify, "attempts" does not. The length test keeps both cuts inside the
  // name.
  if (name.size() < 4) return false;
  return equal_folded(name.substr(0, 4), "temp") || equal_folded(name.substr(name.size() - 4), "temp");
}

bool SetStore::allocate(int capacity, std::size_t rows) {
  release();
  // A negative capacity counts as 0. The arrays get an extra place because index 0 is not a set.
  const auto S = static_cast<std::size_t>(std::max(capacity, 0));
  set_name.assign(S + 2, std::string());
  set_kind.assign(S + 2, 0);
  set_mark.assign(S + 1, 0);
  // Rounds up to whole words: 100 rows need 2.
  words_ = (rows + 63) / 64;
  if (!bits_.allocate((S + 1) * words_)) {
    release();
    return false;
  }
  set_capacity = sets_ = static_cast<int>(S);
  rows_ = rows;
  return true;
}

void SetStore::release() {
  bits_.release();
  set_name.clear();
  set_kind.clear();
  set_mark.clear();
  set_capacity = set_count = written_ = sets_ = 0;
  rows_ = words_ = 0;
}

// Returns a reference, so an invalid j needs a lasting empty string to refer to.
const std::string& SetStore::name(int j) const {
  static const std::string kNone;
  return valid(j) ? set_name[static_cast<std::size_t>(j)] : kNone;
}

void SetStore::set_member(int j, std::size_t r, bool v) {
  if (!valid(j) || r >= rows_) return;
  std::uint64_t& w = bits_[word(j, r)];
  // Row 70 is bit 6 of the set's second word.
  const std::uint64_t bit = std::uint64_t{1} << (r & 63);
  if (v) {
    touch(j);
    w |= bit;
  } else {
    w &= ~bit;
  }
}

void SetStore::clear_members(int j, std::size_t first, std::size_t last) {
  if (!valid(j) || j > written_ || first > last || first >= rows_) return;
  // Callers may pass an end past the last row, as add does. The test above has ruled out rows_
  // being 0, so the subtraction cannot wrap.
  last = std::min(last, rows_ - 1);
  auto& b = bits_;
  // Partial words at both ends by mask, whole words between at once.
  const std::size_t w0 = word(j, first), w1 = word(j, last);
  const std::uint64_t from = ~std::uint64_t{0} << (first & 63);
  const std::uint64_t upto = ~std::uint64_t{0} >> (63 - (last & 63));
  // Within one word both masks apply together: for rows 3 to 5 only bits 3, 4 and 5 are cleared.
  if (w0 == w1) {
    b[w0] &= ~(from & upto);
    return;
  }
  b[w0] &= ~from;
  b[w1] &= ~upto;
  if (w1 > w0 + 1) b.zero(w0 + 1, w1 - w0 - 1);
}

std::vector<int> SetStore::members(int j, int first, int last) const {
  std::vector<int> v;
  if (!valid(j) || j > written_) return v;
  first = std::max(first, 0);
  last = std::min<long long>(last, static_cast<long long>(rows_) - 1);
  for (int r = first; r <= last;) {
    const std::uint64_t w = bits_[word(j, static_cast<std::size_t>(r))] >> (r & 63);
    // An empty rest of the word moves on to the next one, from row 70 to 128. The test has to come
    // before the count of trailing zeros, which is undefined for 0.
    if (w == 0) {
      r = (r | 63) + 1;
      continue;
    }
    r += __builtin_ctzll(w);
    if (r > last) break;
    v.push_back(r++);
  }
  return v;
}

// Searches words from the end. Highest bit 6 in the second word gives 64 + 63 - 57 = 70. An empty
// set gives 0, the same as a set holding only row 0.
int SetStore::last_member(int j) const {
  if (!valid(j) || j > written_) return 0;
  const std::uint64_t* b = bits_.data() + word(j, 0);
  for (std::size_t w = words_; w-- > 0;)
    if (b[w] != 0) return static_cast<int>(w * 64 + 63 - static_cast<std::size_t>(__builtin_clzll(b[w])));
  return 0;
}

// -2 stands for an empty name, -1 for one not found; among equal names the first set wins.
int SetStore::find(std::string_view name) const {
  if (name.empty()) return -2;
  for (int j = 1; j <= set_count && valid(j); ++j)
    if (equal_folded(set_name[static_cast<std::size_t>(j)], name)) return j;
  return -1;
}

// Returns 0 when full and does not look for an existing set of that name.
int SetStore::add(std::string_view name, int kind) {
  if (set_count >= set_capacity) return 0;
  const int j = ++set_count;
  set_name[static_cast<std::size_t>(j)] = std::string(name);
  set_kind[static_cast<std::size_t>(j)] = kind;
  set_mark[static_cast<std::size_t>(j)] = 0;
  // Members left in this place by an earlier set would otherwise show up in the new one.
  clear_members(j, 0, rows_);
  return j;
}

void SetStore::reset() {
  // Has to run before written_ is set to 0, as it tells how many sets need clearing. The capacity
  // and the memory stay for reuse.
  if (written_ >= 1) bits_.zero(word(1, 0), static_cast<std::size_t>(std::min(written_, sets_)) * words_);
  for (int j = 1; j <= set_count && valid(j); ++j) {
    set_name[static_cast<std::size_t>(j)].clear();
    set_kind[static_cast<std::size_t>(j)] = 0;
    set_mark[static_cast<std::size_t>(j)] = 0;
  }
  written_ = 0;
  set_count = 0;
}

std::string NEset_to_12NE(const SetStore& st) {
  std::string t;
  // Marked sets of kinds 1, 2, 1 give "121"; any kind other than 2 is written as 1.
  for (int j : marked_sets(st)) t += st.kind(j) == 2 ? '2' : '1';
  return t;
}

}  // namespace kv::model
