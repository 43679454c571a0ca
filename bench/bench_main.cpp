// The benchmark program's start: the allocator set as the application sets
// it, so runs on many threads are measured as a user gets them.
#include <benchmark/benchmark.h>

#include "platform/allocator_tuning.h"

int main(int argc, char** argv) {
  quel::TuneAllocatorForThreads();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
