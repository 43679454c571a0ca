// Writes the seed inputs of every fuzz target (made by the project's own
// writers) into FOLDER/<target>/, or lists the targets with --list.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_targets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s --list | FOLDER\n", argv[0]);
    return 2;
  }
  if (std::string_view(argv[1]) == "--list") {
    for (const quel::FuzzTarget& target : quel::GetFuzzTargets()) std::printf("%s\n", target.name);
    return 0;
  }
  for (const quel::FuzzTarget& target : quel::GetFuzzTargets()) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const std::string& seed : target.seeds()) {
      std::ofstream out(folder / ("seed-" + std::to_string(++n)), std::ios::binary | std::ios::trunc);
      out.write(seed.data(), static_cast<std::streamsize>(seed.size()));
      if (!out) {
        std::fprintf(stderr, "cannot write the seeds of %s\n", target.name);
        return 1;
      }
    }
  }
  return 0;
}
