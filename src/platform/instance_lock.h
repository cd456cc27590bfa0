// Markers of running copies, private to the user: a marker is a lock file
// held with an open-file-description read lock. Any number of copies may
// hold the same marker, and a marker goes with the copy that held it,
// whether it ended or crashed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv::platform {

class InstanceMarkers {
 public:
  // folder: where the lock files live; made private to the user when held.
  explicit InstanceMarkers(std::filesystem::path folder);
  ~InstanceMarkers();
  InstanceMarkers(const InstanceMarkers&) = delete;
  InstanceMarkers& operator=(const InstanceMarkers&) = delete;

  // The folder of this user's markers: $XDG_RUNTIME_DIR/kestrovan, else
  // kestrovan-<uid> in the system's temporary folder.
  static std::filesystem::path default_folder();

  // Whether a holder other than this object holds the marker name (bytes).
  bool held_elsewhere(std::string_view name) const;
  // Holds name instead of the marker held so far; an empty name holds
  // nothing. False when the marker could not be taken.
  bool hold(std::string_view name);
  const std::string& held() const { return held_; }

 private:
  std::filesystem::path file_of(std::string_view name) const;
  void release();

  std::filesystem::path folder_;
  std::string held_;
  int fd_ = -1;
};

}  // namespace kv::platform
