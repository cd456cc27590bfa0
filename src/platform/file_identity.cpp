/*
 * Asks the file system whether two paths lead to one file; hard links to one file count as the
 * same.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

#include <system_error>

namespace kv::platform {

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {}, sb {};
  const bool ha = ::stat(a.c_str(), &sa) == 0, hb = ::stat(b.c_str(), &sb) == 0;
  if (ha && hb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ha != hb) return false;
  std::error_code ea, eb;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ea), cb = std::filesystem::weakly_canonical(b, eb);
  // An error in resolving either path counts as different.
  return !ea && !eb && ca == cb;
}

}  // namespace kv::platform
