/*
 * Checks the shape of generated GUID texts, that a seed fixes their sequence, and that threads
 * drawing at the same time get distinct ones.
 */
#include "core/guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/std_regex.h"

namespace quel {

namespace {

TEST(NewGuidText, HasTheRegistryFormOfAVersion4Guid) {
  const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
  for (int i = 0; i < 200; ++i) {
    const std::string guid = NewGuidText();
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    ASSERT_EQ(guid.size(), 38u);
    ASSERT_TRUE(std::regex_match(guid, form)) << guid;
  }
}

TEST(NewGuidText, RepeatsItsValuesAfterTheSameSeed) {
  SeedGuidGenerator(7);
  // Braced initialisers are evaluated left to right, so first[0] is the first draw after seeding.
  const std::vector<std::string> first{NewGuidText(), NewGuidText()};
  SeedGuidGenerator(7);
  const std::vector<std::string> again{NewGuidText(), NewGuidText()};
  EXPECT_EQ(again, first);
  EXPECT_NE(first[0], first[1]);
  SeedGuidGenerator(8);
  EXPECT_NE(NewGuidText(), first[0]);
}

TEST(NewGuidText, GivesDistinctValuesAcrossThreads) {
  std::vector<std::vector<std::string>> perThread(4);
  std::vector<std::thread> threads;
  // Each thread fills only its own vector, and these are read after the joins, so the test needs
  // no lock.
  for (auto& out : perThread)
    threads.emplace_back([&out] {
      for (int i = 0; i < 1000; ++i) out.push_back(NewGuidText());
    });
  for (auto& thread : threads) thread.join();
  std::set<std::string> all;
  for (const auto& out : perThread) all.insert(out.begin(), out.end());
  EXPECT_EQ(all.size(), 4000u);
}

}  // namespace

}  // namespace quel
