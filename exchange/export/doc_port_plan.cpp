// The plan export: the Save As dialog of the export types, then the writer
// of the type chosen there.
#include <algorithm>
#include <exception>
#include <string>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "exchange/export/doc_port.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/string_ids.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

// The wait cursor for the life of the writer, ended however it ends.
class WaitCursor {
 public:
  explicit WaitCursor(const ApplicationContext& context) : context_(context) { context_.SetWaitCursor(true); }
  ~WaitCursor() { context_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  const ApplicationContext& context_;
};

}  // namespace

std::string ProposedExportFileName(std::string_view title) {
  std::string name(title.substr(0, std::min(title.size(), title.rfind('.'))));
  return CleanProposedFileName(std::move(name));
}

bool CDocPort::ExportPlan(int typeIndex) {
  ApplicationContext& context = plan_.Context();
  IPlanDocumentShell* shell = plan_.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  // No user to ask: nothing is exported.
  if (dialogs == nullptr) return false;
  FileDialogFolders runFolders;
  FileDialogFolders* remembered = shell->GetRememberedFolders();
  FileDialogFolders& folders = remembered != nullptr ? *remembered : runFolders;

  // No document: an export leaves the plan's own last-saved folder alone.
  CFileOpenSaveDlg dialog(context, *dialogs, folders);
  std::string path = ProposedExportFileName(plan_.GetTitle());
  if (dialog.Save(DocTypePlanExport, GetDocTypeFilter(DocTypePlanExport), "", LoadResString(kStrExportPlanTitle), {},
                  path, typeIndex) == 0)
    return false;

  bool written = false;
  {
    const WaitCursor wait(context);
    try {
      switch (dialog.GetFileTypeIndex()) {
        case kExportTypeForeign:
          written = plan_.SaveAsForeignFormat(path, true);
          break;
        case kExportTypeXer5:
        case kExportTypeXer6:
        case kExportTypeXer7: {
          const CXERExport writer(plan_, path, dialog.GetFileTypeIndex() - 1);
          written = writer.Written();
          break;
        }
        case kExportTypePlanXml: {
          const CQuellarionXMLExport writer(plan_, path, nullptr);
          written = writer.GetResult() == XmlPlanWriteResult::Written;
          break;
        }
        case kExportTypeMspXml: {
          CMSPExport run(plan_);
          if (makeProgressWindow) run.ShowProgressIn(makeProgressWindow());
          written = run.ExportProject(path) != 0;
          break;
        }
        case kExportTypeCustomXml: {
          CFilePrompt styleSheets(context, *dialogs, folders);
          const CQuellarionXMLExport writer(plan_, path, &styleSheets);
          written = writer.GetResult() == XmlPlanWriteResult::Written;
          break;
        }
        default:
          break;
      }
    } catch (const std::exception& error) {
      // The writers replace the target only once complete, so nothing
      // partial is left; the user learns why the file is missing.
      written = false;
      ShowDocumentMessage(context, Format(LoadResString(kStrPlanExportFailed), path, error.what()));
    } catch (...) {
      written = false;
      ShowDocumentMessage(context, Format(LoadResString(kStrExportFailedUnknown), path));
    }
  }
  if (written)
    ShowDocumentMessage(context, LoadResString(kStrPlanExported), PromptButtons::Ok, PromptIcon::Information);
  return written;
}

}  // namespace quel
