// Filter and sort definition files: any bytes are read for the plan's
// fields or refused with a message; a definition read is written to a file
// and read back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "document/definitions/definition_files.h"
#include "fuzz/fuzz_targets.h"
#include "model/fields/field_name.h"
#include "model/sorting/sort_spec.h"
#include "platform/files/atomic_file.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {
namespace {

std::string FileBytes(const std::filesystem::path& file) {
  std::string bytes;
  std::string error;
  return ReadWholeFile(file, bytes, error) ? bytes : std::string();
}

}  // namespace

void FuzzDefinitionFiles(std::span<const std::uint8_t> input) {
  FilterTestPlan plan;
  // Reads the input as a file of that ending; what reads is written and
  // must read back.
  const auto readWriteRead = [&](const char* ending, const auto& read, const auto& write) {
    const std::filesystem::path file = WriteFuzzFile(std::string("definition") + ending, input);
    const auto definition = read(file);
    if (definition == nullptr) return;
    CFileException error;
    const std::filesystem::path again = file.parent_path() / (std::string("again") + ending);
    if (write(again, *definition, error) && read(again) == nullptr)
      FuzzFailure("a written definition file does not read back");
  };
  readWriteRead(
      ".flt", [&](const std::filesystem::path& file) { return ReadFilterFile(plan.context, &plan.fields, file); },
      [](const std::filesystem::path& file, CFilter& filter, CFileException& error) {
        return WriteFilterFile(file, filter, error);
      });
  readWriteRead(
      ".srt", [&](const std::filesystem::path& file) { return ReadSortFile(plan.context, &plan.fields, file); },
      [](const std::filesystem::path& file, CSortSpec& sort, CFileException& error) {
        return WriteSortFile(file, sort, error);
      });
}

std::vector<std::string> DefinitionFilesSeeds() {
  FilterTestPlan plan;
  const std::filesystem::path folder = WriteFuzzFile("seed.flt", {}).parent_path();
  std::vector<std::string> seeds;
  CFileException error;
  CFilter filter = plan.One(2, kFilterGreater, "Pour", 3);
  filter.SetDescription("Late works");
  if (WriteFilterFile(folder / "seed.flt", filter, error)) seeds.push_back(FileBytes(folder / "seed.flt"));
  CSortSpec sort(&plan.fields);
  sort.SetName("By start");
  CSortKey& key = sort.GetKey(sort.AddKey());
  key.Field = CFieldName(plan.fields, 14);
  key.Descending = true;
  if (WriteSortFile(folder / "seed.srt", sort, error)) seeds.push_back(FileBytes(folder / "seed.srt"));
  return seeds;
}

}  // namespace quel
