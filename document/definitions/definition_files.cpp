/*
 * Turns filters and sorts into files and back. A read opens the file, checks its header, loads the
 * definition from what follows and stores the path in it; a failure comes back as null. A write
 * builds the whole file in memory, header first, before anything touches the disk, and hands the
 * bytes to a writer that either keeps to a given path or makes up a new name. The readers for
 * listed files wrap the plain ones and share the context's `reportedOnce` list, which is how one
 * rebuild knows what an earlier one has already told the user.
 */
#include "document/definitions/definition_files.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "core/application_context.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/definitions/definition_library.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "platform/archive.h"
#include "platform/files/atomic_file.h"
#include "platform/value_archive.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// Names tried before a new file is given up.
constexpr int kNewNameAttempts = 1000;

// Opens the file and checks its header for the type; the archive is left
// after the header. Nothing, with the reason shown, when that fails.
std::optional<CArchive> OpenDefinitionFile(ApplicationContext& context, const fs::path& path, int type) {
  CFileException openError;
  std::optional<CArchive> archive = CArchive::OpenForLoading(path, openError);
  if (!archive) {
    GetFileExceptionText(context, openError, true, false);
    return std::nullopt;
  }
  archive->SetContext(&context);
  // The header is read inside the try, so a file that ends within it is shown like any other file
  // error instead of throwing to the caller.
  try {
    if (!CheckFileHeader(context, ReadFileHeader(*archive), type)) return std::nullopt;
  } catch (const CArchiveException& exception) {
    GetFileExceptionText(context, exception.ToFileException(), true, false);
    return std::nullopt;
  }
  return archive;
}

// For a file whose header was right but whose content was refused; file errors go through
// GetFileExceptionText instead.
void ShowUnreadable(ApplicationContext& context, const fs::path& path, std::string_view reason) {
  ShowDocumentMessage(context, Format(LoadResString(kStrUnreadableDefinition), path.string(), reason));
}

// Builds the complete file in memory, so a definition that fails to serialize leaves the disk
// untouched. The header must go in first, because OpenDefinitionFile reads it before anything
// else.
template <typename Definition>
std::string DefinitionFileBytes(int type, Definition& definition) {
  CArchive archive = CArchive::ForStoring();
  WriteFileHeader(type, archive);
  CValueArchive values;
  // Attached to the same archive after the header, so the values land directly behind it in one
  // buffer.
  values.Attach(archive);
  if constexpr (std::is_same_v<Definition, CFilter>) {
    (void)definition.Serialize(values);
  } else {
    definition.Serialize(values);
  }
  return archive.TakeBuffer();
}

// A token of the prefix and four hexadecimal digits, different on each call.
std::string NextToken(std::string_view prefix) {
  // Seeded once per run and then advanced. The low 16 bits are padded to four digits: a draw of
  // 0x2B with the prefix "flt" gives "flt002B".
  static std::mt19937 generator{std::random_device{}()};
  return Format("%s%04X", prefix, static_cast<unsigned>(generator() & 0xFFFFu));
}

// The name callback ignores the attempt number, as each call draws another token: "Late" with the
// prefix "flt" may become "Late_flt002B.flt". What keeps other files from being replaced is the
// exclusive creation, not the token. On failure no final name exists, so the error names the
// folder and the plain name.
fs::path WriteUnderNewName(const fs::path& folder, std::string_view name, std::string_view prefix, int type,
                           std::string_view bytes, CFileException& error) {
  const std::string extension = GetDefinitionExtension(type);
  std::string text;
  int errorNumber = 0;
  fs::path written = WriteNewFileExclusively(
      folder, bytes, [&](int) { return Format("%s_%s.%s", name, NextToken(prefix), extension); },
      kNewNameAttempts, kDefinitionFileMode, text, errorNumber);
  if (written.empty()) error = CFileException::FromErrno(errorNumber, (folder / name).string());
  return written;
}

// What names a listed file as it is now: its path, time and size.
std::string ListedFileKey(const fs::path& path) {
  // The error_code forms do not throw, so a file that has vanished still gets a key.
  std::error_code status;
  const auto time = fs::last_write_time(path, status).time_since_epoch().count();
  const auto size = fs::file_size(path, status);
  // `status` now holds the outcome of the size query, the later of the two calls. A failed query
  // returns the largest value, which is written as 0 instead.
  return Format("definition file %s %lld %llu", path.string(), static_cast<long long>(time),
                static_cast<unsigned long long>(status ? 0 : size));
}

// Compares whole keys, so a changed time or size makes the same path count as not yet reported.
bool WasReported(const ApplicationContext& context, const std::string& key) {
  return std::find(context.reportedOnce.begin(), context.reportedOnce.end(), key) != context.reportedOnce.end();
}

// `read(showMended, mended)` reads the file, telling of a mended form only
// when asked, and says whether it mended one.
template <typename Read>
auto ReadListed(ApplicationContext& context, const fs::path& path, Read read) {
  // Taken before the read: if the file changes while it is being read, its new state has another
  // key and is tried and reported afresh.
  const std::string key = ListedFileKey(path);
  const std::string unreadable = "unreadable " + key;
  const std::string mendedKey = "mended " + key;
  using Definition = decltype(read(true, std::declval<bool&>()));
  // A file known to be unreadable is not even opened again; the caller gets a null pointer. A
  // mended one is still read each time, and only its message is held back.
  if (WasReported(context, unreadable)) return Definition();
  const bool mendedBefore = WasReported(context, mendedKey);
  bool mended = false;
  Definition definition = read(!mendedBefore, mended);
  // Noted after the read, because the reader itself has shown the message by then.
  if (!definition) {
    context.reportedOnce.push_back(unreadable);
  } else if (mended && !mendedBefore) {
    context.reportedOnce.push_back(mendedKey);
  }
  return definition;
}

// Loads what can be kept of a filter. `mended` tells the caller that something was dropped even
// when `showMended` is false and no message appears.
std::unique_ptr<CFilter> ReadFilter(ApplicationContext& context, const CTaskFields* fields, const fs::path& path,
                                    bool showMended, bool& mended) {
  // Cleared first, so each early return with null leaves it false.
  mended = false;
  std::optional<CArchive> archive = OpenDefinitionFile(context, path, DocTypeFilter);
  if (!archive) return nullptr;
  auto filter = std::make_unique<CFilter>(fields);
  std::string reason;
  std::string dropped;
  try {
    // A refused filter gives false and a reason; an archive that fails partway throws. Both end as
    // null, but with different messages.
    if (!filter->LoadKeepingReadable(*archive, dropped, &reason)) {
      ShowUnreadable(context, path, reason);
      return nullptr;
    }
  } catch (const CArchiveException& exception) {
    GetFileExceptionText(context, exception.ToFileException(), true, false);
    return nullptr;
  }
  // Too many criteria, or criteria that name no field: the rest is kept.
  mended = !dropped.empty();
  if (mended && showMended)
    ShowDocumentMessage(context, Format(LoadResString(kStrFilterFileMended), path.string(), dropped));
  // The filter's name field carries the path, which is what ties it to its library entry in
  // comparisons.
  filter->SetName(path.string());
  return filter;
}

}  // namespace

// Tries creation first and replacement second. A missing file does not count as protected, so a
// new path passes the first check.
bool WriteDefinitionFileBytes(const fs::path& path, std::string_view bytes, CFileException& error) {
  if (IsProtectedDefinitionFile(path)) {
    error = CFileException(CFileException::accessDenied, EACCES, path.string());
    return false;
  }
  std::error_code status;
  std::string text;
  if (!fs::exists(path, status)) {
    int errorNumber = 0;
    // Only one attempt, since the name is fixed and a second try would meet the same file. A bare
    // "Late.flt" has no parent path, so "." stands in for the folder.
    const fs::path written = WriteNewFileExclusively(
        path.parent_path().empty() ? fs::path(".") : path.parent_path(), bytes,
        [&](int) { return path.filename().string(); }, 1, kDefinitionFileMode, text, errorNumber);
    if (!written.empty()) return true;
    // Another writer made the file meanwhile: it is replaced like any other.
    if (errorNumber != EEXIST) {
      error = CFileException::FromErrno(errorNumber, path.string());
      return false;
    }
  }
  if (WriteFileAtomically(path, bytes, text)) return true;
  // Falls back to EIO when errno is 0, so that a failed write is not reported with the code for
  // success.
  error = CFileException::FromErrno(errno != 0 ? errno : EIO, path.string());
  return false;
}

// For a file the user asked for directly: what was dropped is told on each read, and the flag is
// of no further use.
std::unique_ptr<CFilter> ReadFilterFile(ApplicationContext& context, const CTaskFields* fields, const fs::path& path) {
  bool mended = false;
  return ReadFilter(context, fields, path, true, mended);
}

// A sort is taken whole or not at all, so there is no mended form as for filters. The path is set
// last, on a sort that passed the checks.
std::unique_ptr<CSortSpec> ReadSortFile(ApplicationContext& context, CTaskFields* fields, const fs::path& path) {
  std::optional<CArchive> archive = OpenDefinitionFile(context, path, DocTypeSort);
  if (!archive) return nullptr;
  auto sort = std::make_unique<CSortSpec>(fields);
  try {
    // The same Serialize call serves loading and storing; the archive it is attached to, already
    // past the header, decides the direction.
    CValueArchive values;
    values.Attach(*archive);
    sort->Serialize(values);
  } catch (const CArchiveException& exception) {
    GetFileExceptionText(context, exception.ToFileException(), true, false);
    return nullptr;
  }
  // A failed check (a key count out of range, a lost place) has been shown;
  // a sort read past it would not be the one saved.
  if (archive->GetCheckFailureCount() > 0) return nullptr;
  sort->SetFilePath(path.string());
  return sort;
}

std::unique_ptr<CFilter> ReadListedFilterFile(ApplicationContext& context, const CTaskFields* fields,
                                              const fs::path& path) {
  return ReadListed(context, path,
                    [&](bool showMended, bool& mended) { return ReadFilter(context, fields, path, showMended, mended); });
}

// A sort never sets `mended`, so only the "unreadable" note can be made for it.
std::unique_ptr<CSortSpec> ReadListedSortFile(ApplicationContext& context, CTaskFields* fields, const fs::path& path) {
  return ReadListed(context, path, [&](bool, bool& mended) {
    mended = false;
    return ReadSortFile(context, fields, path);
  });
}

// The remembered path changes only after the write succeeded; a failed save leaves the filter tied
// to its earlier file.
bool WriteFilterFile(const fs::path& path, CFilter& filter, CFileException& error) {
  if (!WriteDefinitionFileBytes(path, DefinitionFileBytes(DocTypeFilter, filter), error)) return false;
  filter.SetName(path.string());
  return true;
}

bool WriteSortFile(const fs::path& path, CSortSpec& sort, CFileException& error) {
  if (!WriteDefinitionFileBytes(path, DefinitionFileBytes(DocTypeSort, sort), error)) return false;
  sort.SetFilePath(path.string());
  return true;
}

// The path is known only once the file exists, so it is taken from the writer's result.
fs::path WriteNewFilterFile(const fs::path& folder, std::string_view name, CFilter& filter, CFileException& error) {
  fs::path written = WriteUnderNewName(folder, name, "flt", DocTypeFilter, DefinitionFileBytes(DocTypeFilter, filter), error);
  if (!written.empty()) filter.SetName(written.string());
  return written;
}

fs::path WriteNewSortFile(const fs::path& folder, std::string_view name, CSortSpec& sort, CFileException& error) {
  fs::path written = WriteUnderNewName(folder, name, "srt", DocTypeSort, DefinitionFileBytes(DocTypeSort, sort), error);
  if (!written.empty()) sort.SetFilePath(written.string());
  return written;
}

}  // namespace quel
