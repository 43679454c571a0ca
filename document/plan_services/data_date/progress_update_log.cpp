// The log of an automatic progress update: asked for at the end of OK,
// written in UTF-8 with CR LF line ends to the user's own working-files
// folder and opened only once it is written whole.
#include <filesystem>
#include <string>

#include "core/app/shell_port.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_services/data_date/progress_update.h"
#include "document/string_ids.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/file_utilities.h"
#include "platform/open_document.h"

namespace quel {

void CProgressUpdate::OfferLog() const {
  ApplicationContext& context = plan_.Context();
  const DocumentMessage answer = ShowDocumentMessage(context, LoadResString(kStrSeeChangesLog), PromptButtons::YesNo,
                                                     PromptIcon::Question, PromptResult::No);
  if (answer.result != PromptResult::Yes) return;
  const std::filesystem::path folder = GetWorkingFilesFolder();
  std::filesystem::path file = kAutoProgressLogName;
  std::string error = "the user's working-files folder cannot be made";
  if (!folder.empty()) {
    file = folder / kAutoProgressLogName;
    std::string text;
    for (const std::string& line : BuildLogLines()) text += line + "\r\n";
    AtomicFileWriter writer;
    if (writer.Open(file, error) && writer.Write(text, error) && writer.Commit(error)) {
      OpenDocumentOrSay(context, file);
      return;
    }
  }
  ShowDocumentMessage(context, Format(LoadResString(kStrPointFileNotWritten), file.string().c_str(), error.c_str()),
                      PromptButtons::Ok, PromptIcon::Error);
}

}  // namespace quel
