// CRiskFile: construction, opening, status, header and names.
#include "risk/results/risk_results_file.h"

#include <utility>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "model/records/plan_records.h"
#include "risk/string_ids.h"

namespace quel {

// Without a plan the object stays closed and carries only a status text. With one, a failed open
// is not an error here: the status text tells why, and EnsureOpen tries again on later calls.
CRiskFile::CRiskFile(IRiskResultsPlan* plan) : plan_(plan) {
  if (plan_ == nullptr) {
    statusText_ = LoadResString(kStrNoResults);
    return;
  }
  constants_ = plan_->GetPlanConstants();
  builtFromPlan_ = true;
  unitStep_ = 1.0;
  // The whole plan is selected until a consumer selects another item.
  OpenForReading();
  // The whole plan's entry follows those of the tasks: with 12 tasks, 0 to 11 are tasks and 12 is
  // the plan. When no layout could be loaded, the plan's own task count gives the position.
  selection_.entry = layoutLoaded_ ? header_.tasks : plan_->GetRecords().GetTaskCount();
  selection_.taskEntry = selection_.entry;
}

CRiskFile::~CRiskFile() { Close(); }

// A missing file or folder simply means there are no results. Causes without a text of their own
// are shown by number, and go to the plan as well if showOthers is set; OpenForReading leaves it
// off, so opening shows no message.
void CRiskFile::SetFileErrorStatus(const CFileException& error, bool showOthers) {
  switch (error.m_cause) {
    case CFileException::fileNotFound:
    case CFileException::badPath:
      statusText_ = LoadResString(kStrNoResults);
      break;
    case CFileException::accessDenied:
      statusText_ = LoadResString(kStrAccessDenied);
      break;
    default:
      statusText_ = Format(LoadResString(kStrFileProblem), error.m_cause);
      if (showOthers && plan_ != nullptr) plan_->ShowFileError(error);
      break;
  }
}

// The status text carries the cause number, while the exact finding is kept apart in fileProblem_.
void CRiskFile::SetDamagedStatus(int cause, std::string problem) {
  statusText_ = Format(LoadResString(kStrFileProblem), cause);
  fileProblem_ = std::move(problem);
}

// Drops everything taken from one file together, since entries, names, maps and the task block
// only fit the header they came with. The status text stays, so a reason set just before survives.
void CRiskFile::ForgetLayout() {
  layoutLoaded_ = false;
  header_ = RiskResultsHeader();
  entries_.clear();
  names_.clear();
  taskMap_.clear();
  resourceMap_.clear();
  nameMapsBuilt_ = false;
  taskBlock_.Clear();
}

// Returns true only with the file open and its layout loaded. After a failure the storage is
// closed again and the status text holds the reason.
bool CRiskFile::OpenForReading() {
  Close();
  if (plan_ == nullptr) {
    statusText_ = LoadResString(kStrNoResults);
    return false;
  }
  CFileException error;
  if (!storage_.OpenForReading(plan_->GetRiskFilePath(), error)) {
    SetFileErrorStatus(error, false);
    return false;
  }
  if (!LoadLayout()) {
    storage_.Close();
    return false;
  }
  return true;
}

bool CRiskFile::EnsureOpen() {
  // A file replaced since it was opened makes the loaded offsets and counts meaningless, so all of
  // it is dropped and the new file is opened below.
  if (storage_.IsOpen() && storage_.IsReplacedOnDisk()) {
    storage_.Close();
    ForgetLayout();
  }
  if (storage_.IsOpen()) {
    if (layoutLoaded_) return true;
    // A run whose header is not written yet has nothing to read.
    SetDamagedStatus(CFileException::genericException, "no header written yet");
    // Returns instead of reopening, because OpenForReading would begin by closing the storage that
    // is in use.
    return false;
  }
  return OpenForReading();
}

// Reads header, entry table and names in that order, each located by the one checked before it.
// They stay in local variables until the last read has succeeded, so a damaged file leaves the
// layout empty and not half filled.
bool CRiskFile::LoadLayout() {
  ForgetLayout();
  fileProblem_.clear();
  const std::uint64_t size = storage_.Size();
  std::uint8_t headerBytes[kRiskResultsHeaderSize];
  if (size < kRiskResultsHeaderSize || !storage_.ReadAt(0, headerBytes)) {
    SetDamagedStatus(CFileException::endOfFile, "the file ends inside the header");
    return false;
  }
  const RiskResultsHeader header = RiskResultsHeader::Read(headerBytes);
  // Checked before any other field, so that a file of another version is reported as such and not
  // as damaged.
  if (header.version != kRiskResultsVersion) {
    statusText_ = LoadResString(kStrOlderVersion);
    return false;
  }
  std::string problem;
  if (!CheckRiskResultsHeader(header, size, problem)) {
    // Records said to start beyond the end: the file was cut short.
    const bool cut = header.dataOffset > 0 && static_cast<std::uint64_t>(header.dataOffset) > size;
    // Records said to start at 5000 in a file of 3000 bytes count as cut short; other
    // contradictions in the header count as an invalid file.
    SetDamagedStatus(cut ? CFileException::endOfFile : CFileException::invalidFile, problem);
    return false;
  }
  // The header check has bounded the entry count by the file's size.
  const auto entryCount = static_cast<std::size_t>(header.EntryCount());
  std::vector<std::uint8_t> table(entryCount * kRiskResultsEntrySize);
  if (!storage_.ReadAt(static_cast<std::uint64_t>(header.entryTableOffset), table)) {
    SetDamagedStatus(CFileException::endOfFile, "the file ends inside the entry table");
    return false;
  }
  std::vector<RiskResultsEntry> entries(entryCount);
  for (std::size_t i = 0; i < entryCount; ++i) {
    entries[i] = RiskResultsEntry::Read(std::span<const std::uint8_t, kRiskResultsEntrySize>(
        table.data() + i * kRiskResultsEntrySize, kRiskResultsEntrySize));
  }
  if (!CheckRiskResultsEntries(header, entries, problem)) {
    SetDamagedStatus(CFileException::invalidFile, problem);
    return false;
  }
  // The names fill the space up to the first record: offsets 1200 and 1700 give 500 bytes. This
  // needs dataOffset to be no smaller than namesOffset, as a negative difference would become a
  // huge size.
  std::vector<std::uint8_t> names(static_cast<std::size_t>(header.dataOffset - header.namesOffset));
  if (!storage_.ReadAt(static_cast<std::uint64_t>(header.namesOffset), names)) {
    SetDamagedStatus(CFileException::endOfFile, "the file ends inside the names");
    return false;
  }
  header_ = header;
  entries_ = std::move(entries);
  names_ = std::move(names);
  layoutLoaded_ = true;
  // Works on the members, so it can run only after they are set; a failure therefore has to undo
  // them. ForgetLayout keeps the damage status that the check has set.
  if (!CheckEntryIds()) {
    ForgetLayout();
    return false;
  }
  return true;
}

// Steps over the first string, the ID, of each task and saved resource, which is all BuildNameMaps
// needs. The fields after it are checked when ReadTaskNames or ReadResourceNames reads them.
bool CRiskFile::CheckEntryIds() {
  for (int task = 0; task < header_.tasks; ++task) {
    std::size_t pos = static_cast<std::size_t>(entries_[static_cast<std::size_t>(task)].nameOffset);
    if (!SkipResultsString(names_, pos)) {
      SetDamagedStatus(CFileException::invalidFile, Format("names of task entry %d", task));
      return false;
    }
  }
  for (int resource = 0; resource < header_.SavedResources(); ++resource) {
    const auto entry = static_cast<std::size_t>(header_.FirstResourceEntry() + resource);
    std::size_t pos = static_cast<std::size_t>(entries_[entry].nameOffset);
    if (!SkipResultsString(names_, pos)) {
      SetDamagedStatus(CFileException::invalidFile, Format("names of resource %d", resource));
      return false;
    }
  }
  return true;
}

// Runs at the first search by ID, so that opening a file does not pay for the maps. ForgetLayout
// resets the flag, and the next search builds them again for the new file.
void CRiskFile::BuildNameMaps() const {
  if (nameMapsBuilt_ || !layoutLoaded_) return;
  taskMap_.clear();
  resourceMap_.clear();
  taskMap_.reserve(static_cast<std::size_t>(header_.tasks));
  // Every ID was checked when the layout was taken up.
  std::string id;
  for (int task = 0; task < header_.tasks; ++task) {
    std::size_t pos = static_cast<std::size_t>(entries_[static_cast<std::size_t>(task)].nameOffset);
    if (ReadResultsString(names_, pos, id)) taskMap_.insert_or_assign(id, task);  // a later task with the same ID wins
  }
  for (int resource = 0; resource < header_.SavedResources(); ++resource) {
    const auto entry = static_cast<std::size_t>(header_.FirstResourceEntry() + resource);
    std::size_t pos = static_cast<std::size_t>(entries_[entry].nameOffset);
    if (ReadResultsString(names_, pos, id)) resourceMap_.insert_or_assign(id, resource);
  }
  nameMapsBuilt_ = true;
}

// Searches the layout at hand and does not open the file: -1 means either an unknown ID or that
// nothing is loaded.
int CRiskFile::FindTaskEntry(std::string_view id) const {
  if (!layoutLoaded_) return -1;
  // The empty ID is the whole plan's, even where a task has no ID.
  if (id.empty()) return header_.tasks;
  BuildNameMaps();
  const auto found = taskMap_.find(id);
  return found != taskMap_.end() ? found->second : -1;
}

// The empty ID has no special meaning here and is looked up like any other.
int CRiskFile::FindResource(std::string_view id) const {
  if (!layoutLoaded_) return -1;
  BuildNameMaps();
  const auto found = resourceMap_.find(id);
  return found != resourceMap_.end() ? found->second : -1;
}

// The order decides which status wins: results that are both stale and without iterations are
// reported as stale. SettleFingerprint has to run before the fingerprints are compared. The status
// text is set for a failed open and for missing iterations, but not for stale results.
int CRiskFile::CheckStatus() {
  if (!EnsureOpen()) return kStatusNoResults;
  SettleFingerprint();
  if (plan_ != nullptr && header_.fingerprint != plan_->GetRiskFingerprint()) return kStatusStale;
  if (GetIterationCount() <= 0) {
    statusText_ = LoadResString(kStrNoIterations);
    return kStatusNoIterations;
  }
  return kStatusCurrent;
}

// The number of iterations that can really be read, which may be below the header's.
int CRiskFile::GetIterationCount() const {
  if (!layoutLoaded_ || header_.iterations <= 0) return 0;
  // A file cut short holds fewer records than its header says.
  const std::uint64_t size = storage_.Size();
  const auto dataOffset = static_cast<std::uint64_t>(header_.dataOffset);
  const std::uint64_t records =
      size > dataOffset ? (size - dataOffset) / static_cast<std::uint64_t>(header_.recordSize) : 0;
  // Only whole records count: 1100 bytes of data with records of 200 give 5, even if the header
  // says 10. The comparison is made in 64 bits, so the cast to int is reached only by a number
  // below the header's int.
  return records < static_cast<std::uint64_t>(header_.iterations) ? static_cast<int>(records) : header_.iterations;
}

// -1 says that no results can be read, as distinct from 0 for results without tasks.
int CRiskFile::GetTaskCount() { return EnsureOpen() ? header_.tasks : -1; }

// The header's resource count, which is not the bound for ReadResourceNames; that one goes by
// SavedResources().
int CRiskFile::GetResourceCount() { return EnsureOpen() ? header_.resources : -1; }

// Does not open the file, so the answer is false until a layout has been loaded. HasIrr works the
// same way.
bool CRiskFile::HasNpv() const { return layoutLoaded_ && header_.HasNpv(); }

bool CRiskFile::HasIrr() const { return layoutLoaded_ && header_.HasIrr(); }

bool CRiskFile::ReadTaskNames(int entry, std::string& id, std::string& description, int& parent, int& taskType,
                              int& critical) {
  // EnsureOpen must come first, as it may load another file and with it another task count. The
  // whole plan's entry, equal to header_.tasks, is refused because it is not a task.
  if (!EnsureOpen() || entry < 0 || entry >= header_.tasks) return false;
  std::size_t pos = static_cast<std::size_t>(entries_[static_cast<std::size_t>(entry)].nameOffset);
  std::string readId;
  std::string readDescription;
  std::int32_t readParent = 0;
  std::int32_t readType = 0;
  std::int32_t readCritical = 0;
  // Each read moves pos on to the next field, so the calls must keep the order in which the fields
  // are stored.
  if (!ReadResultsString(names_, pos, readId) || !ReadResultsString(names_, pos, readDescription) ||
      !ReadResultsInt(names_, pos, readParent) || !ReadResultsInt(names_, pos, readType) ||
      !ReadResultsInt(names_, pos, readCritical)) {
    return false;
  }
  // The caller's variables are changed only once all five fields have been read.
  id = std::move(readId);
  description = std::move(readDescription);
  parent = readParent;
  taskType = readType;
  critical = readCritical;
  return true;
}

bool CRiskFile::ReadResourceNames(int resource, std::string& id, std::string& description) {
  if (!EnsureOpen() || resource < 0 || resource >= header_.SavedResources()) return false;
  // Resources are numbered from 0, but their entries start at FirstResourceEntry() in the table
  // shared with the tasks.
  const auto entry = static_cast<std::size_t>(header_.FirstResourceEntry() + resource);
  std::size_t pos = static_cast<std::size_t>(entries_[entry].nameOffset);
  std::string readId;
  std::string readDescription;
  if (!ReadResultsString(names_, pos, readId) || !ReadResultsString(names_, pos, readDescription)) return false;
  id = std::move(readId);
  description = std::move(readDescription);
  return true;
}

// Also true for the empty ID once a layout is loaded, since FindTaskEntry maps it to the whole
// plan.
bool CRiskFile::HasTask(std::string_view id) const { return FindTaskEntry(id) >= 0; }

int CRiskFile::TaskEntryOf(std::string_view id) const { return FindTaskEntry(id); }

// The position of the name in the list is the type number, so the list must follow the order of
// the type constants. The match is exact, and an unknown name gives kResultTypeCount, one past the
// last type.
int CRiskFile::TypeFromName(std::string_view name) {
  StringArray names;
  LoadStringList(names, kStrResultTypeNames);
  for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kResultTypeCount); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return kResultTypeCount;
}

}  // namespace quel
