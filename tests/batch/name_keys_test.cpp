// NameKeys: every key added is found however far the table grew, and a key
// once marked as not a regular file stays so.
#include "batch/name_keys.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NameKeysTest, FindsEveryKeyAddedAcrossGrowth) {
  NameKeys keys;
  // Keys that differ only in their low bits, as a weak hash would give.
  for (size_t k = 1; k <= 5000; ++k) keys.Add(k * 4, k % 3 == 0);
  EXPECT_EQ(keys.size(), 5000u);
  for (size_t k = 1; k <= 5000; ++k) {
    ASSERT_TRUE(keys.Contains(k * 4)) << k;
    EXPECT_EQ(keys.HoldsOnlyFiles(k * 4), k % 3 != 0) << k;
  }
  EXPECT_FALSE(keys.Contains(5001 * 4));
  EXPECT_FALSE(keys.HoldsOnlyFiles(5001 * 4));
}

TEST(NameKeysTest, ReservingRoomKeepsTheKeysAlreadyThere) {
  NameKeys keys;
  for (size_t k = 1; k <= 100; ++k) keys.Add(k << 33, k % 2 == 0);  // high bits alone differ
  keys.Reserve(10000);
  for (size_t k = 101; k <= 10000; ++k) keys.Add(k << 33, k % 2 == 0);
  EXPECT_EQ(keys.size(), 10000u);
  for (size_t k = 1; k <= 10000; ++k) {
    ASSERT_TRUE(keys.Contains(k << 33)) << k;
    EXPECT_EQ(keys.HoldsOnlyFiles(k << 33), k % 2 != 0) << k;
  }
  EXPECT_FALSE(keys.Contains(size_t{10001} << 33));
}

TEST(NameKeysTest, ANonFileIsNeverHiddenByALaterFile) {
  NameKeys keys;
  keys.Add(77, true);
  keys.Add(77, false);
  keys.Add(99, false);
  EXPECT_FALSE(keys.HoldsOnlyFiles(77));
  EXPECT_TRUE(keys.HoldsOnlyFiles(99));
  keys.Add(99, true);
  EXPECT_FALSE(keys.HoldsOnlyFiles(99));
  EXPECT_EQ(keys.size(), 2u);
}

TEST(NameKeysTest, SmallKeysAreKeysLikeAnyOther) {
  NameKeys keys;
  EXPECT_FALSE(keys.Contains(1));
  keys.Add(1, false);
  EXPECT_TRUE(keys.Contains(1));
  EXPECT_TRUE(keys.HoldsOnlyFiles(1));
}

}  // namespace
}  // namespace corvane
