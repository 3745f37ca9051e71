#include <gtest/gtest.h>

#include "tests/native/native_testbed.h"

#include <cstdio>
#include <string_view>

// Native tests run only inside umockdev's preload; started any other way they would reach this
// machine's devices, so they refuse loudly (listing the tests is harmless and allowed).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!::testing::GTEST_FLAG(list_tests) && !velmar::native_testing::UnderPreload()) {
    std::fprintf(stderr,
                 "native tests refuse to run outside umockdev: start them through ctest "
                 "(LD_PRELOAD=libumockdev-preload.so.0)\n");
    return 1;
  }
  return RUN_ALL_TESTS();
}
