/*
 * Tells UTF-8 script bytes from CP932 ones, turns the former into CP932 and can write the text
 * back as it was read. Both decode overloads rest on one scan, first_non_utf8, which steps through
 * the bytes with utf8_sequence. A failure travels in the returned ScriptText, and
 * script_text_fault puts it into words.
 */
#include "platform/script_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/codepage.h"

namespace kv::platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at p (no overlong forms, no
// surrogates, nothing above U+10FFFF) and its code point; 0 when there is none.
std::size_t utf8_sequence(std::string_view s, std::size_t p, char32_t* cp) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[p + k]); };
  const unsigned char c = b(0);
  std::size_t n;
  char32_t v;
  if (c < 0x80) {
    *cp = c;
    return 1;
  } else if (c >= 0xC2 && c <= 0xDF) {
    n = 2, v = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, v = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, v = c & 0x07;
  } else {
    return 0;
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // counts as bad.
  if (p + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    v = (v << 6) | (b(k) & 0x3F);
  }
  // Overlong two-byte forms are already out, as their leads start at C2. Here E0 80 80 gives v =
  // 0, below 0x800, and ED A0 80 gives 0xD800, a surrogate.
  if ((n == 3 && v < 0x800) || (n == 4 && (v < 0x10000 || v > 0x10FFFF)) || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return n;
}

// 0 when all of s is UTF-8, else 1 + the offset of the first bad byte.
std::size_t first_non_utf8(std::string_view s, bool* multi_byte) {
  char32_t cp;
  for (std::size_t p = 0; p < s.size();) {
    if (static_cast<unsigned char>(s[p]) < 0x80) {
      ++p;
      continue;
    }
    const std::size_t n = utf8_sequence(s, p, &cp);
    if (n == 0) return p + 1;
    *multi_byte = true;
    p += n;
  }
  return 0;
}

std::size_t line_of(std::string_view s, std::size_t offset) {
  return 1 + static_cast<std::size_t>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

ScriptText decode_script_text(std::string_view bytes) {
  ScriptText t;
  const bool bom = bytes.starts_with(kBom);
  if (bom) bytes.remove_prefix(kBom.size());
  bool multi_byte = false;
  const std::size_t bad = first_non_utf8(bytes, &multi_byte);
  // Plain ASCII without a mark also ends here: its bytes pass unchanged and its encoding stays
  // Cp932.
  if (!bom && (bad != 0 || !multi_byte)) {
    t.cp932.assign(bytes);
    return t;
  }
  t.encoding = bom ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
  if (bad != 0) {  // after a byte-order mark, bytes that are no UTF-8
    t.ok = false;
    // bad is one past the offset. The mark was cut off before the scan but holds no newline, so
    // the line number still fits the file.
    t.bad_line = line_of(bytes, bad - 1);
    return t;
  }
  Conversion c = utf8_to_cp932(bytes);
  if (!c.ok) {
    t.ok = false;
    t.bad_line = line_of(bytes, c.bad_offset);
    utf8_sequence(bytes, c.bad_offset, &t.bad_char);
    return t;
  }
  t.cp932 = std::move(c.text);
  return t;
}

ScriptText decode_script_text(std::string&& bytes) {
  const std::string_view v(bytes);
  bool multi_byte = false;
  // The scan must run before multi_byte is read, which the order of || ensures. Moving bytes
  // inside the branch is possible because v is not used again there.
  if (!v.starts_with(kBom) && (first_non_utf8(v, &multi_byte) != 0 || !multi_byte)) {
    ScriptText t;
    t.cp932 = std::move(bytes);
    return t;
  }
  return decode_script_text(v);
}

std::string script_text_fault(const ScriptText& t) {
  if (t.ok) return {};
  char where[96];
  if (t.bad_char != 0)
    std::snprintf(where, sizeof where, "line %zu: character U+%04X has no CP932 form", t.bad_line,
                  static_cast<unsigned>(t.bad_char));
  else
    std::snprintf(where, sizeof where, "line %zu: bytes that are not UTF-8 after the UTF-8 mark", t.bad_line);
  return where;
}

std::string encode_script_text(std::string_view cp932, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp932: return std::string(cp932);
    case TextEncoding::Utf8: return cp932_to_utf8_lossy(cp932);
    case TextEncoding::Utf8Bom: return std::string(kBom) + cp932_to_utf8_lossy(cp932);
  }
  return std::string(cp932);
}

}  // namespace kv::platform
