#include "views/common/default_views.h"

#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_views_store.h"
#include "platform/archive.h"
#include "views/common/quel_tab_view.h"
#include "views/string_ids.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

// The workspace format whose views this program reads.
constexpr int kViewsFormat = 8;
// "This file is not a ... Workspace file." and "... not a valid ... file."
constexpr int kNotAWorkspaceFileCode = 109;
constexpr int kNotValidFileCode = 110;

std::string EditErrorText(ApplicationContext& context, int code) {
  ShowEditError(context, code, false);
  return context.m_strLastError;
}

// Reads the file's sheets into the window, which has none yet. Gives the
// reason when the file cannot be read; the window is then left without
// sheets again.
std::optional<std::string> ReadDefaultViews(CQuelTabView& window, ApplicationContext& context, const fs::path& file) {
  CFileException openError;
  std::optional<CArchive> archive = CArchive::OpenForLoading(file, openError);
  if (!archive) return GetFileExceptionText(context, openError, true, true);
  archive->SetContext(&context);
  try {
    const NativeFileHeader header = ReadFileHeader(*archive);
    if (header.documentType != DocTypeWorkspace) return EditErrorText(context, kNotAWorkspaceFileCode);
    if (header.formatVersion < kViewsFormat) return EditErrorText(context, kNotValidFileCode);
    window.SerializeWorkspace(*archive, kViewSourceSeparateFile);
  } catch (const CArchiveException& error) {
    // What was read so far goes: the window starts from nothing again.
    while (window.GetTabsNum() > 0) window.RemoveSheet(0);
    return GetFileExceptionText(context, error.ToFileException(), true, true);
  }
  return std::nullopt;
}

}  // namespace

void ApplyDefaultViews(CQuelTabView& window, const fs::path& programFolder) {
  CBrenmoDoc* plan = window.GetDocument();
  // Only a file that can be opened counts.
  const fs::path file = programFolder.empty() ? fs::path() : programFolder / kDefaultViewsFileName;
  std::error_code error;
  if (plan != nullptr && !file.empty() && fs::is_regular_file(file, error) && std::ifstream(file).is_open()) {
    ApplicationContext& context = plan->Context();
    const bool modified = plan->IsModified();
    const std::optional<std::string> failure = ReadDefaultViews(window, context, file);
    plan->SetModifiedFlag(modified);
    if (failure.has_value())
      ShowDocumentMessage(context, Format(LoadResString(kStrDefaultViewsUnreadable), file.string(), *failure));
    if (window.GetTabsNum() > 0) return;
  }
  window.CreateDefaultSheets();
}

}  // namespace quel
