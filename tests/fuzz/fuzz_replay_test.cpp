// Every fuzz target over its seeds and over the inputs that once broke a
// reader (tests/data/fuzz/<target>/): a fixed fault stays fixed. The fuzz
// targets themselves stop the process on a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "tests/support/source_tree.h"

namespace quel {

// Test names and failures show the target's name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

std::vector<std::filesystem::path> KeptInputs(const char* target) {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder = SourceTreePath("tests/data/fuzz") / target;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

void RunInput(const FuzzTarget& target, const std::string& input) {
  target.run(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, SeedsFromTheWritersAndTheirCutsAreRead) {
  const FuzzTarget& target = GetParam();
  const std::vector<std::string> seeds = target.seeds();
  ASSERT_FALSE(seeds.empty()) << target.name;
  for (const std::string& seed : seeds) {
    RunInput(target, seed);
    // Cut short at a few places, the commonest damage.
    for (const std::size_t size : {std::size_t{0}, seed.size() / 3, seed.size() / 2, seed.size() - 1}) {
      RunInput(target, seed.substr(0, std::min(size, seed.size())));
    }
  }
}

TEST_P(FuzzReplay, InputsThatOnceBrokeAReaderAreRead) {
  const FuzzTarget& target = GetParam();
  for (const std::filesystem::path& file : KeptInputs(target.name)) {
    std::string input;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(file, input, error)) << error;
    SCOPED_TRACE(file.string());
    RunInput(target, input);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(GetFuzzTargets().begin(), GetFuzzTargets().end()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quel
