// The parameter-file reader: the whole file is parsed and checked first, then
// applied, so a bad file changes nothing. The read mode (result, command or
// comparison read) is ParamsState::reader_mode.
#pragma once

#include <string>
#include <string_view>

namespace kv {
struct Session;
}

namespace kv::params {

// Reads the parameter file path; with_source takes the data-source file it
// names. A missing file reads nothing; a bad one is refused with a message
// naming the file, the line and the field.
void Read_para_File(Session& s, const std::string& path, bool with_source);

// The same on bytes already read (tests and benchmarks); false when refused.
bool read_para_bytes(Session& s, const std::string& path, std::string_view bytes, bool with_source);

}  // namespace kv::params
