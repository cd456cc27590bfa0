#include "platform/codepage.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace kv::platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Opening a converter costs more than converting a message, and a run
// converts every message it prints: each thread keeps one converter per
// direction, back in its initial state before each use.
iconv_t converter(const char* to, const char* from) {
  struct Kept {
    iconv_t to_utf8 = kNoConverter, to_cp932 = kNoConverter;
    Kept() = default;
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() {
      for (iconv_t cd : {to_utf8, to_cp932})
        if (cd != kNoConverter) iconv_close(cd);
    }
  };
  thread_local Kept kept;
  iconv_t& cd = std::string_view(to) == "UTF-8" ? kept.to_utf8 : kept.to_cp932;
  if (cd == kNoConverter) cd = iconv_open(to, from);
  if (cd != kNoConverter) iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return cd;
}

// One conversion pass with iconv. Stops at the first bad sequence unless a
// replacement is given, in which case the bad byte is replaced and skipped.
Conversion run_iconv(const char* to, const char* from, std::string_view in,
                     std::string_view replacement, std::size_t* bad_count) {
  Conversion r;
  if (is_ascii(in)) {
    r.text.assign(in);
    return r;
  }
  iconv_t cd = converter(to, from);
  if (cd == kNoConverter) {
    r.ok = false;
    return r;
  }
  r.text.reserve(in.size() * 3 / 2 + 4);
  char* src = const_cast<char*>(in.data());
  std::size_t src_left = in.size();
  char buf[4096];
  std::size_t bad = 0;
  while (src_left > 0) {
    char* dst = buf;
    std::size_t dst_left = sizeof buf;
    std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    r.text.append(buf, static_cast<std::size_t>(dst - buf));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ, or EINVAL for a truncated sequence at the end of the input.
    if (r.ok) r.bad_offset = static_cast<std::size_t>(src - in.data());
    r.ok = false;
    ++bad;
    if (replacement.empty()) break;
    r.text.append(replacement);
    // One replacement a character: a UTF-8 source skips the whole sequence.
    std::size_t skip = 1;
    if (std::string_view(from) == "UTF-8")
      while (skip < src_left && skip < 4 && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80) ++skip;
    src += skip;
    src_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (bad_count) *bad_count = bad;
  return r;
}

}  // namespace

bool is_ascii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

Conversion cp932_to_utf8(std::string_view cp932) {
  return run_iconv("UTF-8", "CP932", cp932, {}, nullptr);
}

Conversion utf8_to_cp932(std::string_view utf8) {
  return run_iconv("CP932", "UTF-8", utf8, {}, nullptr);
}

std::string cp932_to_utf8_lossy(std::string_view cp932, std::size_t* bad) {
  return run_iconv("UTF-8", "CP932", cp932, "\xEF\xBF\xBD", bad).text;
}

std::string utf8_to_cp932_lossy(std::string_view utf8, std::size_t* bad) {
  return run_iconv("CP932", "UTF-8", utf8, "?", bad).text;
}

std::string cp932_to_terminal(std::string_view cp932) {
  std::string utf8 = cp932_to_utf8_lossy(cp932);
  // No byte of a multi-byte UTF-8 sequence is below 0x80, so each control
  // byte here is a character of its own.
  auto control = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
  if (std::none_of(utf8.begin(), utf8.end(), [&](char c) { return control(static_cast<unsigned char>(c)); }))
    return utf8;
  std::string out;
  out.reserve(utf8.size() + 8);
  for (char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (!control(c)) {
      out += ch;
      continue;
    }
    out += '^';
    out += c == 0x7F ? '?' : static_cast<char>(c + 0x40);
  }
  return out;
}

}  // namespace kv::platform
