#include "tty/packed_strings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace munvelak {
namespace {

// Keys in no order, strings of every length (empty ones too): each is made
// once, and each comes back as it was made however many come after it.
TEST(PackedStrings, MakesEachStringOnceAndKeepsItWhateverComesAfter) {
  PackedStrings strings;
  std::map<int, std::string> expected;
  std::map<int, int> made;
  const auto text = [](int key) {
    const int n = key + 1000;
    return std::string(static_cast<std::size_t>(n % 23), static_cast<char>('a' + n % 26));
  };
  for (int i = 0; i < 2000; ++i) {
    const int key = (i * 7919) % 2003 - 1000;  // every key once, scattered, negative ones too
    expected[key] = text(key);
    EXPECT_EQ(strings.Get(key,
                          [&] {
                            ++made[key];
                            return text(key);
                          }),
              expected[key]);
  }
  for (const auto& entry : expected) {
    const int key = entry.first;
    EXPECT_EQ(strings.Get(key,
                          [&] {
                            ++made[key];
                            return std::string("again");
                          }),
              entry.second)
        << key;
  }
  EXPECT_EQ(strings.Count(), expected.size());
  for (const auto& [key, times] : made) EXPECT_EQ(times, 1) << key;
}

}  // namespace
}  // namespace munvelak
