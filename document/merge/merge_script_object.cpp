/*
 * Holds one plan of a merge script, converts it to and from its stored line and words it for
 * display. The constructor and GetStoredLine are a pair and must list the fields in the same
 * order. CheckFileState sets fileState, which the display text and its colour then read, so both
 * show the result of the last check.
 */
#include "document/merge/merge_script_object.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/files/plan_file_lock.h"
#include "platform/files/file_descriptor.h"
#include "platform/files/file_utilities.h"

namespace quel {

CMergeScriptObject::CMergeScriptObject(std::string_view storedLine) {
  // Each call of a lambda takes the next field, so the order of the assignments below is the file
  // format. A line that ends early also overrides the member defaults: allowDemerge becomes false
  // and the positions 0.
  int field = 0;
  auto text = [&] { return GetToken(storedLine, field++, U'\t'); };
  auto number = [&] { return ParseIntPrefix(GetToken(storedLine, field++, U'\t')); };
  auto flag = [&] { return number() != 0; };
  path = text();
  createSummaryTask = flag();
  summaryTaskId = text();
  summaryTaskDescription = text();
  removeDates = flag();
  nameText = text();
  descriptionText = text();
  wbsText = text();
  namePlacement = number();
  descriptionPlacement = number();
  wbsPlacement = number();
  namePosition = number();
  descriptionPosition = number();
  wbsPosition = number();
  allowDemerge = flag();
}

std::string CMergeScriptObject::GetStoredLine() const {
  return Format("%s\t%d\t%s\t%s\t%d\t%s\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d", path, createSummaryTask ? 1 : 0,
                summaryTaskId, summaryTaskDescription, removeDates ? 1 : 0, nameText, descriptionText, wbsText,
                namePlacement, descriptionPlacement, wbsPlacement, namePosition, descriptionPosition, wbsPosition,
                allowDemerge ? 1 : 0);
}

void CMergeScriptObject::CheckFileState() {
  // The lock is asked about before the open, so a held lock wins over a file that can be opened.
  const std::filesystem::path file(path);
  // Exclusive sharing here means: no plan holds the file's lock.
  if (IsPlanFileInUse(file)) {
    fileState = kMergeFileInUse;
    return;
  }
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  // Kept at once, before another call can change errno.
  const int openError = errno;
  if (fd.IsOpen()) {
    fileState = kMergeFileOk;
  } else if (openError == ENOENT || openError == ENOTDIR) {
    fileState = kMergeFileNotFound;
  } else if (openError == EAGAIN || openError == EWOULDBLOCK || openError == ETXTBSY) {
    fileState = kMergeFileInUse;
  }
}

std::string CMergeScriptObject::GetDisplayText() const {
  static constexpr const char* kStateTexts[] = {"[unknown] ", "[ok] ", "[in use] ", "[not found] "};
  // The state is an index into the texts, which must stay in the order of MergeFileState. A value
  // outside 0 to 3 shows as unknown.
  const int state = fileState >= kMergeFileUnknown && fileState <= kMergeFileNotFound ? fileState : kMergeFileUnknown;
  return kStateTexts[state] + CompactPathText(path, kMergeListPathLength);
}

ColourRef CMergeScriptObject::GetStateTextColour() const {
  if (fileState == kMergeFileInUse) return MakeRgb(255, 0, 0);
  if (fileState == kMergeFileNotFound) return MakeRgb(128, 128, 128);
  return MakeRgb(0, 0, 0);
}

// An entry that adds no texts gives an empty string.
std::string CMergeScriptObject::GetChangesText() const {
  std::string changes;
  if (!nameText.empty()) changes += Format("Task Names: %s\r\n", GetChangeText(nameText, namePlacement, namePosition));
  if (!descriptionText.empty()) {
    changes += Format("Task Descriptions: %s\r\n",
                      GetChangeText(descriptionText, descriptionPlacement, descriptionPosition));
  }
  if (!wbsText.empty()) changes += Format("Task WBS: %s\r\n", GetChangeText(wbsText, wbsPlacement, wbsPosition));
  return changes;
}

std::string CMergeScriptObject::GetChangeText(std::string_view text, int placement, int position) {
  // GetChangesText leaves out empty texts itself, so this answer is for direct calls.
  if (text.empty()) return " were not modified";
  switch (placement) {
    case kScriptTextAtPosition:
      return Format("'%s' was inserted at position %d", text, position);
    case kScriptTextAtStart:
      return Format("'%s' was added to the start", text);
    // Takes kScriptTextAtEnd and unknown values alike: a stored placement of 7 reads as the end.
    default:
      return Format("'%s' was added to the end", text);
  }
}

}  // namespace quel
