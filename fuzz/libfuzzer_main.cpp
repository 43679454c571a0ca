// The libFuzzer entry of the fuzz targets: QUEL_FUZZ_TARGET names the
// target that this run fuzzes.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_targets.h"

namespace {

const quel::FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  const char* name = std::getenv("QUEL_FUZZ_TARGET");
  target = name != nullptr ? quel::FindFuzzTarget(name) : nullptr;
  if (target == nullptr) {
    std::fprintf(stderr, "Set QUEL_FUZZ_TARGET to one of:");
    for (const quel::FuzzTarget& each : quel::GetFuzzTargets()) std::fprintf(stderr, " %s", each.name);
    std::fprintf(stderr, "\n");
    std::exit(2);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  target->run(std::span<const std::uint8_t>(data, size));
  return 0;
}
