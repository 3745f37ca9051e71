/*
 * Builds the recent-files list, newest first: adding a path drops any earlier copy of it, puts it
 * in front and trims the tail.
 */
#include "core/recent_files.h"

#include <algorithm>

namespace lavrix {

std::vector<std::string> WithRecentFile(std::vector<std::string> recent, const std::string& path) {
  recent = WithoutRecentFile(std::move(recent), path);
  recent.insert(recent.begin(), path);
  // Five entries plus a new sixth path: the last, oldest one is cut.
  if (recent.size() > kRecentFileCount) recent.resize(kRecentFileCount);
  return recent;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> recent,
                                           const std::string& path) {
  std::erase(recent, path);
  return recent;
}

}  // namespace lavrix
