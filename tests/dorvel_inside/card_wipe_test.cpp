// No card number stays in the library's buffers once it has been handed over or given up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dorvel/dorvel_32.h"
#include "dorvel/library_state.h"
#include "platform/velmar_messages.h"
#include "platform/velmar_sim.h"

namespace velmar::dorvel {
namespace {

template <std::size_t N>
bool AllZero(const std::array<std::uint8_t, N>& buffer) {
  return std::ranges::all_of(buffer, [](std::uint8_t byte) { return byte == 0; });
}

class CardWipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
    ASSERT_EQ(OpenDorvel(), 0);
    SetCard(1);
    SetOpKey(1);
    listener_ = VelmarAddMessageListener(
        [](unsigned, unsigned long, long, void* context) {
          std::uint8_t buffer[400] = {};
          GetMCRBuf(buffer);
          static_cast<std::vector<std::string>*>(context)->push_back(
              reinterpret_cast<const char*>(buffer));
        },
        &cards_);
  }
  void TearDown() override { VelmarRemoveMessageListener(listener_); }

  LibraryState& library = state();
  std::vector<std::string> cards_;  // fetched inside the listener
  int listener_ = 0;
};

TEST_F(CardWipe, AFetchedOrCutCardLeavesNothingBehind) {
  const struct {
    const char* typed;
    std::vector<std::string> cards;
  } cases[] = {
      {"[4111111111111111]2612\r", {"[4111111111111111]2612"}},
      // A swipe cut short before its CR is lost, not the head of the next card.
      {"[4111111111[5500005555555559]2701\r", {"[5500005555555559]2701"}},
      {"[41111111111]22[5500]\r", {"[5500]"}},
      // An operator key in the middle of a card ends it without a message.
      {"[4111111111111111!a", {}},
  };
  for (const auto& c : cases) {
    cards_.clear();
    VelmarSimType(c.typed);
    EXPECT_EQ(cards_, c.cards) << c.typed;
    EXPECT_TRUE(AllZero(library.McrBuffer)) << c.typed;
  }
}

TEST_F(CardWipe, CloseDorvelWipesTheCardInProgressAndTheOperatorKey) {
  VelmarSimType("[4111111111111111]26");
  ASSERT_FALSE(AllZero(library.McrBuffer));
  CloseDorvel();
  EXPECT_TRUE(AllZero(library.McrBuffer));
  EXPECT_EQ(library.McrIndex, 0);

  ASSERT_EQ(OpenDorvel(), 0);
  VelmarSimType("!x");
  ASSERT_FALSE(AllZero(library.OpKeyBuffer));
  CloseDorvel();
  EXPECT_TRUE(AllZero(library.OpKeyBuffer));
  std::uint8_t key = 0;
  ReadOpKey(&key);
  EXPECT_EQ(key, 'x') << "the last operator key is still there to read";
}

}  // namespace
}  // namespace velmar::dorvel
