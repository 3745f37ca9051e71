/*
 * Tests the recent-files list, kept newest first and at most five long, with WithRecentFile and
 * WithoutRecentFile each returning a new list. Adding a path already there moves it to the front
 * without making a copy of it.
 */
#include "core/recent_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lavrix {
namespace {

using List = std::vector<std::string>;

TEST(RecentFiles, TheLatestLeadsOnceAndTheOldestFallOffAfterFive) {
  List recent;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e"})
    recent = WithRecentFile(recent, path);
  EXPECT_EQ(recent, (List{"/e", "/d", "/c", "/b", "/a"}));
  // "/c" moves to the front and the list stays at five.
  EXPECT_EQ(WithRecentFile(recent, "/c"), (List{"/c", "/e", "/d", "/b", "/a"}));
  // A sixth path pushes out "/a", the oldest.
  EXPECT_EQ(WithRecentFile(recent, "/f"), (List{"/f", "/e", "/d", "/c", "/b"}));
  EXPECT_EQ(WithoutRecentFile(recent, "/c"), (List{"/e", "/d", "/b", "/a"}));
  // Removing a path that is not listed gives the list back unchanged.
  EXPECT_EQ(WithoutRecentFile(recent, "/x"), recent);
}

}  // namespace
}  // namespace lavrix
