#include "view/qt_text.h"

#include "platform/codepage.h"

namespace kv::view {

QString to_qstring(std::string_view cp932) {
  std::string u = platform::cp932_to_utf8_lossy(cp932);
  return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

std::string from_qstring(const QString& s) {
  QByteArray u = s.toUtf8();
  return platform::utf8_to_cp932_lossy(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

}  // namespace kv::view
