#include "view/qt_text.h"

#include <algorithm>

#include "platform/codepage.h"

namespace kv::view {
namespace {

QString converted(std::string_view cp932) {
  std::string u = platform::cp932_to_utf8_lossy(cp932);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

QString latin(std::string_view ascii) { return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size())); }

}  // namespace

QString to_qstring(std::string_view cp932) {
  // Long texts (a copied list of a million lines) are mostly 7-bit: only the
  // lines that hold other bytes go through the code-page conversion. A line
  // end is never the second byte of a double-byte character, so lines are
  // safe places to cut.
  auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  const auto first = std::find_if(cp932.begin(), cp932.end(), high);
  if (first == cp932.end()) return latin(cp932);
  if (cp932.size() < 4096) return converted(cp932);
  const auto last = std::find_if(cp932.rbegin(), cp932.rend(), high).base();
  const std::size_t a = cp932.rfind('\n', static_cast<std::size_t>(first - cp932.begin()));
  const std::size_t from = a == std::string_view::npos ? 0 : a + 1;
  const std::size_t b = cp932.find('\n', static_cast<std::size_t>(last - cp932.begin()));
  const std::size_t to = b == std::string_view::npos ? cp932.size() : b;
  QString out = latin(cp932.substr(0, from));
  out += converted(cp932.substr(from, to - from));
  out += latin(cp932.substr(to));
  return out;
}

std::string from_qstring(const QString& s) {
  QByteArray u = s.toUtf8();
  return platform::utf8_to_cp932_lossy(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

}  // namespace kv::view
