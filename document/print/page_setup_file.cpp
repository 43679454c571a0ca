/*
 * Stores one page setup in a file of its own and loads it back. Both directions put a file header
 * first and then let the page setup serialize itself through a value archive. Loading works on a
 * clone and copies it into the caller's object after the header, the reading and the archive's
 * checks have all passed.
 */
#include "document/print/page_setup_file.h"

#include <memory>
#include <optional>

#include "core/file_exception.h"
#include "document/definitions/definition_files.h"
#include "document/files/native/native_file_header.h"
#include "document/print/page_setup.h"
#include "platform/archive.h"
#include "platform/value_archive.h"

namespace quel {

bool WritePageSetupFile(const std::filesystem::path& path, CPageSetup& setup, CFileException& error) {
  CArchive archive = CArchive::ForStoring(path.filename().string());
  WriteFileHeader(DocTypePageSetup, archive);
  CValueArchive values;
  values.Attach(archive);
  setup.Serialize(values);
  return WriteDefinitionFileBytes(path, archive.TakeBuffer(), error);
}

bool ReadPageSetupFile(ApplicationContext& context, const std::filesystem::path& path, CPageSetup& setup) {
  CFileException openError;
  std::optional<CArchive> archive = CArchive::OpenForLoading(path, openError);
  if (!archive) {
    GetFileExceptionText(context, openError, true, false);
    return false;
  }
  archive->SetContext(&context);
  // Read into a working copy, so a file that breaks off changes nothing.
  std::unique_ptr<CPageSetup> loaded = setup.Clone();
  try {
    if (!CheckFileHeader(context, ReadFileHeader(*archive), DocTypePageSetup)) return false;
    CValueArchive values;
    values.Attach(*archive);
    loaded->Serialize(values);
  } catch (const CArchiveException& exception) {
    GetFileExceptionText(context, exception.ToFileException(), true, false);
    return false;
  }
  // Failed checks are counted without an exception, so a file that was read to its end can still
  // be refused here.
  if (archive->GetCheckFailureCount() > 0) return false;
  // Serialize may have changed the kind in the clone; it is put back before CopyAll carries the
  // clone into the target.
  loaded->pageSetupKind = setup.pageSetupKind;
  setup.CopyAll(*loaded);
  return true;
}

}  // namespace quel
