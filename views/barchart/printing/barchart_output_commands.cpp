/*
 * Carries out the Gantt view's export and picture copy and wires both to their menu commands. The
 * export asks for a file, writes it and then tells the document's other views. The copy runs like
 * a small print job: it checks the right to print, clears the margins, computes the pages and
 * hands a paint callback for one of them to the picture output. The margins must stay cleared
 * until that callback has run, so the restorer spans the rest of the copy.
 */
#include "views/barchart/printing/barchart_output_commands.h"

#include <memory>
#include <string>
#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/print/page_setup.h"
#include "document/view_notification.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/printing/barchart_export.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_print_driver.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Puts the whole page setup back when the command ends, however it ends.
class PageSetupRestorer {
 public:
  explicit PageSetupRestorer(CPageSetup& setup) : setup_(setup), kept_(setup.Clone()) {}
  ~PageSetupRestorer() { setup_.CopyAll(*kept_); }
  PageSetupRestorer(const PageSetupRestorer&) = delete;
  PageSetupRestorer& operator=(const PageSetupRestorer&) = delete;

 private:
  CPageSetup& setup_;
  // A full clone rather than the four margins, so any other field changed during the command goes
  // back as well.
  std::unique_ptr<CPageSetup> kept_;
};

}  // namespace

bool MayPrintOrCopyPlan(CBrenmoDoc& document) {
  // Without the right to save, a plan still passes until its first change.
  if (document.IsSavePermitted() || !document.IsModified()) return true;
  ShowDocumentMessage(document.Context(), LoadResString(kStrReadOnlyModifiedNoPrint));
  return false;
}

bool ExportBarchartContents(CViewBarchart& view, const BarchartExportPrompt& prompt) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr || !prompt) return false;
  BarchartExportChoice choice;
  // An empty path counts as a cancel: nothing is written and no message appears.
  if (!prompt(choice) || choice.path.empty()) return false;
  CFileException error;
  const ExportOutcome outcome = WriteViewContents(view, choice.path, choice.typeIndex, error);
  if (outcome == ExportOutcome::FileError) {
    GetFileExceptionText(document->Context(), error, true, false);
    return false;
  }
  if (outcome == ExportOutcome::WrittenWithReplacements)
    ShowDocumentMessage(document->Context(), LoadResString(kStrExportCharactersReplaced));
  // Also reached after a write with replaced characters, since the file exists then too.
  document->UpdateViewBases(&view, kHintGeneral);
  return true;
}

bool CopyBarchartPicture(CViewBarchart& view, IBarchartPictureOutput& output) {
  CBrenmoDoc* document = view.GetDocument();
  BarchartPrintContent* content = view.PrintContent();
  if (document == nullptr || content == nullptr || !MayPrintOrCopyPlan(*document)) return false;
  CPageSetup& setup = content->PrintSetup();
  // Must come before the margins are cleared, or the zeros would be what gets restored.
  const PageSetupRestorer restore(setup);
  setup.leftMargin = 0;
  setup.rightMargin = 0;
  setup.topMargin = 0;
  setup.bottomMargin = 0;
  const ProgramPrintServices& services = GetProgramPrintServices();
  PrintSurface surface;
  if (!services.surface || !services.surface(setup, surface)) {
    ShowDocumentMessage(document->Context(), LoadResString(kStrNoPrinterDcCheck));
    return false;
  }
  // Pages are computed with the margins already at zero, so their count can differ from that of an
  // ordinary printout.
  PrintPageGrid grid;
  std::string error;
  if (!ComputePrintPages(*content, setup, surface, false, grid, error)) {
    ShowDocumentMessage(document->Context(), error);
    return false;
  }
  CopyPictureChoice choice;
  if (!output.ChooseCopy(choice, grid.PageCount())) return false;
  // The dialog's answer is checked again because the page number later picks entries of the page
  // tables.
  if (choice.page < 1 || choice.page > grid.PageCount()) return false;
  view.m_bPrinting = false;
  BarchartPagePicture picture;
  picture.width = grid.pageWidth;
  picture.height = grid.pageHeight;
  // The grid and page number are copied but the content is only pointed to. An output must
  // therefore paint before it returns, while the content still holds this fit and the margins are
  // still zero.
  picture.paint = [content, grid, page = choice.page](ChartCanvas& canvas, int dotsPerInch) {
    PaintPrintPage(canvas, *content, grid, page, false, dotsPerInch);
  };
  // Only 2 goes to a file; any other destination ends on the clipboard.
  if (choice.destination == 2) return output.SaveToFile(picture);
  output.PutOnClipboard(picture);
  ShowDocumentMessage(document->Context(), Format(LoadResString(kStrPageCopiedToClipboard), choice.page),
                      PromptButtons::Ok, PromptIcon::Information);
  return true;
}

void RegisterBarchartOutputCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                    BarchartExportPrompt exportPrompt,
                                    std::function<IBarchartPictureOutput*()> pictureOutput) {
  target.OnUpdate(kExportViewContentsCommand, [activeBarchart](CommandState& state) {
    // The view is looked up on each call, so the command follows whichever Gantt view is active at
    // that moment.
    if (DisableCmdWhileEditing(state, true)) state.Enable(activeBarchart() != nullptr);
  });
  target.OnCommand(kExportViewContentsCommand, [activeBarchart, exportPrompt](int) {
    if (CViewBarchart* view = activeBarchart()) ExportBarchartContents(*view, exportPrompt);
  });
  target.OnUpdate(kCopyGanttPictureCommand, [activeBarchart](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.Enable(activeBarchart() != nullptr);
  });
  target.OnCommand(kCopyGanttPictureCommand, [activeBarchart, pictureOutput](int) {
    CViewBarchart* view = activeBarchart();
    // An empty function gives null here, and the command then does nothing.
    IBarchartPictureOutput* output = pictureOutput ? pictureOutput() : nullptr;
    if (view != nullptr && output != nullptr) CopyBarchartPicture(*view, *output);
  });
}

}  // namespace quel
