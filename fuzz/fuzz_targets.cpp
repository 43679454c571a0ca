#include "fuzz/fuzz_targets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace quel {
namespace {

constexpr FuzzTarget kTargets[] = {
    {"plan_loader", FuzzPlanLoader, PlanLoaderSeeds},
    {"results_file", FuzzResultsFile, ResultsFileSeeds},
    {"cash_flow_data", FuzzCashFlowData, CashFlowDataSeeds},
    {"filter_native_form", FuzzFilterNativeForm, FilterNativeFormSeeds},
    {"filter_xml_form", FuzzFilterXmlForm, FilterXmlFormSeeds},
    {"profile", FuzzProfile, ProfileSeeds},
    {"xml_readers", FuzzXmlReaders, XmlReadersSeeds},
};

// The scratch folder, made on first use and removed with its files at exit.
class ScratchFolder {
 public:
  ScratchFolder()
      : path_(std::filesystem::temp_directory_path() / ("quel-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::span<const FuzzTarget> GetFuzzTargets() { return kTargets; }

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : kTargets) {
    if (name == target.name) return &target;
  }
  return nullptr;
}

std::filesystem::path WriteFuzzFile(std::string_view name, std::span<const std::uint8_t> input) {
  static const ScratchFolder folder;
  const std::filesystem::path file = folder.Path() / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  return file;
}

void FuzzFailure(const char* what) {
  std::fprintf(stderr, "fuzz target failure: %s\n", what);
  std::abort();
}

}  // namespace quel
