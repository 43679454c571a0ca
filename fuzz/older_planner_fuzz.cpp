// Btrieve files of the older planner and the decoders of their records: any
// bytes give a refusal or records whose lengths add up to the working file,
// and every record decodes without reading past its end.
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/olderplanner/btrieve_reader.h"
#include "exchange/olderplanner/mallor_records.h"
#include "fuzz/fuzz_targets.h"
#include "tests/exchange/olderplanner/btrieve_test_writer.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

void FuzzBtrieveFile(std::span<const std::uint8_t> input) {
  const std::filesystem::path file = WriteFuzzFile("ABCDACT.mallor", input);
  const std::filesystem::path working = file.parent_path() / "working.tmp";
  std::ostringstream console;
  std::ostringstream errors;
  const BtrieveConversion conversion = ConvertBtrieveFile(file, working, true, console, errors);
  if (conversion.result != BtrieveResult::Converted || !std::filesystem::exists(working)) return;
  const BtrieveBytes bytes = ReadBytesFile(working);
  if (bytes.empty() || bytes.back() != 26) FuzzFailure("a working file without its end mark");
  std::size_t total = 1;
  const std::vector<BtrieveBytes> records = SplitWorkingFile(bytes);
  for (const BtrieveBytes& record : records) {
    total += 2 + record.size();
    if (record.size() > 8192) FuzzFailure("a record longer than the record buffer");
    const MallorRecord view(record);
    if (CMallorTTL(view).value.size() > 40) FuzzFailure("a title value longer than its field");
    (void)DecodeMallorDate(view.Int32(40));
    (void)ApplyWbsMask(view.Trimmed(12, 48, false), MallorWbsMask(view, 328));
    (void)MallorCodeLengths(view, 32);
  }
  if (total != bytes.size()) FuzzFailure("record lengths that do not add up to the working file");
  // A damaged header may count fewer records than the pages hold: they are
  // all kept, and the count the caller reports on is the one written.
  if (static_cast<std::int64_t>(records.size()) != conversion.recordsWritten) {
    FuzzFailure("a written record count other than the working file's");
  }
}

std::vector<std::string> BtrieveFileSeeds() {
  std::vector<std::string> seeds;
  const auto add = [&seeds](const BtrieveTestFile& file) {
    const BtrieveBytes bytes = WriteBtrieveImage(file);
    seeds.emplace_back(bytes.begin(), bytes.end());
  };
  for (int layout : {1, 2}) {
    for (BtrieveFormat format : {BtrieveFormat::Fixed, BtrieveFormat::Variable, BtrieveFormat::VariableTruncated,
                                 BtrieveFormat::Compressed, BtrieveFormat::CompressedVariable}) {
      BtrieveTestFile file;
      file.layout = layout;
      file.format = format;
      file.pageSize = 512;
      file.recordLength = 12;
      file.fragmentSize = 9;
      file.records = {BytesOf("ACT001 first record   "), BytesOf("ACT002 second     "), BtrieveBytes(40, 'Q')};
      add(file);
    }
  }
  return seeds;
}

}  // namespace quel
