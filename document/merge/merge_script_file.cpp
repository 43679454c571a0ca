/*
 * Turns a merge script into archive bytes and back, in memory or through a file. Writing and
 * reading must follow the same order of texts: header, options, entries. The two file functions
 * only add file access around the byte functions, and each entry's line is made and parsed by
 * CMergeScriptObject.
 */
#include "document/merge/merge_script_file.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "platform/archive.h"

namespace quel {

namespace {

// The header of script files of earlier versions, still read.
constexpr std::string_view kEarlierMergeScriptHeader = "Quellarion Script File v6.0";

}  // namespace

std::string MergeScriptToBytes(const MergeScript& script) {
  CArchive archive = CArchive::ForStoring();
  archive.WriteString(LoadResString(kStrMergeScriptHeader));
  // Target 1 with cross links on and three entries gives "1#1#3".
  archive.WriteString(Format("%d#%d#%d", script.target, script.recreateCrossLinks ? 1 : 0,
                             static_cast<int>(script.entries.size())));
  for (const CMergeScriptObject& entry : script.entries) archive.WriteString(entry.GetStoredLine());
  return archive.TakeBuffer();
}

bool MergeScriptFromBytes(std::string bytes, MergeScript& script, std::string& error) {
  // Emptied first, so a refused header leaves no old entries behind and loaded ones are never
  // added to them.
  script = MergeScript{};
  CArchive archive = CArchive::ForLoading(std::move(bytes));
  try {
    const std::string header = archive.ReadString();
    if (header != LoadResString(kStrMergeScriptHeader) && header != kEarlierMergeScriptHeader) {
      error = LoadResString(kStrInvalidFileFormat);
      return false;
    }
  } catch (const CArchiveException&) {
    error = LoadResString(kStrInvalidFileFormat);
    return false;
  }
  // A failed read from here on is no error: without readable options the script keeps its defaults
  // and the result is still true.
  try {
    const std::string options = archive.ReadString();
    script.target = ParseIntPrefix(GetHashToken(options, 0));
    script.recreateCrossLinks = ParseIntPrefix(GetHashToken(options, 1)) != 0;
    // A negative count becomes 0. A count of 5 before two lines gives two entries, as the loop
    // also ends with the archive.
    const int count = std::max(0, ParseIntPrefix(GetHashToken(options, 2)));
    for (int i = 0; i < count && !archive.AtEnd(); ++i) script.entries.emplace_back(archive.ReadString());
  } catch (const CArchiveException&) {
    // Cut short: the entries read so far stand.
  }
  return true;
}

bool SaveMergeScript(const std::filesystem::path& file, const MergeScript& script, std::string& error) {
  CArchive archive = CArchive::ForStoring(file.string());
  archive.WriteBytes(MergeScriptToBytes(script));
  return archive.CommitToFile(file, error);
}

bool LoadMergeScript(ApplicationContext& context, const std::filesystem::path& file, MergeScript& script,
                     std::string& error) {
  CFileException fileError;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, fileError);
  if (!archive) {
    // MergeScriptFromBytes, which otherwise empties the script, is not reached on this path.
    script = MergeScript{};
    error = GetFileExceptionText(context, fileError, true, true);
    return false;
  }
  return MergeScriptFromBytes(archive->TakeBuffer(), script, error);
}

}  // namespace quel
