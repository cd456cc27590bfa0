// CP932 program text to and from Qt's strings. Narrow literals are CP932
// bytes, so Qt code never passes them to Qt directly: use to_qstring() or
// QStringLiteral("...") (a UTF-16 literal).
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kv::view {

QString to_qstring(std::string_view cp932);
std::string from_qstring(const QString& s);  // to CP932; unmappable characters become "?"

}  // namespace kv::view
