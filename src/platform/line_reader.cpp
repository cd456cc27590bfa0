/*
 * Cuts lines out of a block buffer that next() refills from the stream. The file offset of the
 * next line is base_ + pos_, so open(), seek() and each refill must keep base_, pos_ and end_ in
 * step.
 */
#include "platform/line_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace kv::platform {

std::size_t read_buffer_size(std::uintmax_t file_size) {
  // The extra byte leaves room to meet the end in one read: 10,000 bytes give a buffer of 10,001,
  // and 100 bytes give 4096.
  return static_cast<std::size_t>(std::clamp<std::uintmax_t>(file_size + 1, 4096, std::uintmax_t{1} << 16));
}

bool LineReader::open(const std::filesystem::path& native) {
  if (f_ != nullptr) std::fclose(f_);
  f_ = std::fopen(native.c_str(), "rb");
  if (f_ == nullptr) return false;
  // The lines are cut from our own buffer, so stdio keeps none.
  static_cast<void>(std::setvbuf(f_, nullptr, _IONBF, 0));
  struct stat st {};
  buf_.resize(read_buffer_size(::fstat(fileno(f_), &st) == 0 && st.st_size > 0 ? static_cast<std::uintmax_t>(st.st_size) : 0));
  pos_ = end_ = 0;
  base_ = 0;
  return true;
}

bool LineReader::seek(std::uint64_t offset) {
  if (f_ == nullptr || fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  base_ = offset;
  pos_ = end_ = 0;
  return true;
}

int LineReader::descriptor() const { return f_ != nullptr ? fileno(f_) : -1; }

LineReader::~LineReader() {
  if (f_ != nullptr) std::fclose(f_);
}

bool LineReader::next(std::string& line) {
  line.clear();
  if (f_ == nullptr) return false;
  bool any = false;
  for (;;) {
    if (pos_ == end_) {
      base_ += end_;
      pos_ = 0;
      end_ = std::fread(buf_.data(), 1, buf_.size(), f_);
      if (end_ == 0) break;
    }
    const char* from = buf_.data() + pos_;
    const auto* nl = static_cast<const char*>(std::memchr(from, '\n', end_ - pos_));
    // Tells an empty line, or a last one without a newline, from the end of the file.
    any = true;
    if (nl != nullptr) {
      line.append(from, static_cast<std::size_t>(nl - from));
      pos_ += static_cast<std::size_t>(nl - from) + 1;
      break;
    }
    line.append(from, end_ - pos_);
    pos_ = end_;
  }
  if (!any) return false;
  // Stripped only now, as the CR and its LF may lie in different blocks.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace kv::platform
