/*
 * Connects the program's views and graph windows to printers, print dialogs and print preview.
 * InstallViewPrinting registers the callbacks that open a printer, measure its page, ask for an
 * output file and show the job window. RunViewPrintFlow and RunGraphPageSetup start a print flow
 * and give it a dialogs object, through which the flow shows its dialogs and calls back to print
 * or preview. The current printer lives in the application context, and SystemPrinterOf decides
 * for the printing code whether it is a system printer or the program's PDF printer.
 */
#include "app/view_printing.h"

#include <QFileDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <string>
#include <utility>

#include "core/app/default_printer.h"
#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "document/files/native/native_file_header.h"
#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "document/print/page_miniature.h"
#include "document/print/page_setup.h"
#include "document/print/page_setup_file.h"
#include "document/print/print_flow.h"
#include "document/print/print_options.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/qt_text_measurer.h"
#include "document/print/print_legend.h"
#include "views/barchart/ui/font_dialog.h"
#include "views/barchart/ui/graphical_styles_dialogs.h"
#include "views/common/ui/printing/page_setup_dialog.h"
#include "views/common/ui/printing/print_job_window.h"
#include "views/common/ui/printing/print_preview_window.h"
#include "views/common/ui/printing/printer_select_dialog.h"
#include "views/common/ui/printing/quel_print_dialog.h"
#include "views/common/view_print_driver.h"
#include "views/barchart/printing/barchart_print.h"
#include "views/barchart/view_barchart.h"
#include "views/pert/print/pert_print.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/res_graph_print.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// Resolution in dots per inch of the program's PDF output. PdfPrinterFor, used for measuring and
// previewing, and OpenPrinter, which writes the file, share it so that both work on the same
// scale.
constexpr int kFileResolution = 600;

QPageLayout::Orientation OrientationOf(const CPageSetup& setup) {
  return setup.orientation == CPageSetup::kPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

// Papers the PDF printer offers, by their stored codes.
constexpr int kPdfPaperCodes[] = {1, 3, 5, 7, 8, 9, 11, 13};

// The current printer when it is one of the machine's; null for the PDF
// printer or a printer that went away.
QPrinterInfo SystemPrinterOf(const CPageSetup& setup) {
  // The PDF name and port together give null at once. A named printer the system knows is returned
  // as it is. A setup without a document, an empty name or an unknown name goes on to the system's
  // default printer, which is itself null on a machine that has none.
  if (setup.document != nullptr) {
    const ApplicationContext& context = setup.document->Context();
    if (context.m_strDefaultPrinterPort == kPdfPrinterPort && context.m_strDefaultPrinter == kPdfPrinterName)
      return {};
    if (!context.m_strDefaultPrinter.empty()) {
      QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(context.m_strDefaultPrinter));
      if (!info.isNull()) return info;
    }
  }
  return QPrinterInfo::defaultPrinter();
}

// The stored paper code as a page size; A4 for a code without one.
QPageSize PageSizeOf(int paperCode) {
  // Qt answers Custom for a code it does not know, and a Custom page would have no size of its own
  // here.
  const QPageSize::PageSizeId id = QPageSize::id(paperCode);
  return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

// The current system printer set up for the page setup's paper and
// orientation; none when the current printer is the PDF printer.
std::unique_ptr<QPrinter> DefaultPrinterFor(const CPageSetup& setup) {
  const QPrinterInfo info = SystemPrinterOf(setup);
  // Null also covers a machine without any default printer, so callers treat that case like the
  // PDF printer.
  if (info.isNull()) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setPageSize(PageSizeOf(setup.paperSize));
  printer->setPageOrientation(OrientationOf(setup));
  return printer;
}

// The program's own PDF printer: A4 in the page setup's orientation.
std::unique_ptr<QPrinter> PdfPrinterFor(const CPageSetup& setup) {
  // The paper follows the page setup's stored code and becomes A4 just for a code Qt does not
  // know. No output file is set here.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setResolution(kFileResolution);
  printer->setPageSize(PageSizeOf(setup.paperSize));
  printer->setPageOrientation(OrientationOf(setup));
  return printer;
}

// The picture chooser of header and footer cells, given at start-up.
std::function<bool(std::string&)>& PictureChooser() {
  // Created empty on first use and filled by InstallViewPrinting; ChoosePictureFile tests it
  // before calling, so a picture asked for earlier is simply not chosen.
  static std::function<bool(std::string&)> chooser;
  return chooser;
}

// Underline's bit in LegendFont::detail, beside kLegendBold and kLegendItalic; the three must not
// overlap, since EditLegendFont packs them into one byte.
constexpr std::uint8_t kLegendUnderlineBit = 4;

PrinterPaper PaperOf(const QPageSize& size) {
  // Sizes are kept in tenths of a millimetre. The cast cuts off the fraction, so 0.5 is added
  // first to round: a width of 215.9 mm becomes 2159.5 and is stored as 2159.
  const QSizeF millimetres = size.size(QPageSize::Millimeter);
  return {size.windowsId(), static_cast<int>(millimetres.width() * 10 + 0.5),
          static_cast<int>(millimetres.height() * 10 + 0.5), size.name().toStdString()};
}

// The program's side of the print dialogs: the current printer of the
// application and the machine's printers.
class ProgramPrintHost final : public IPrintDialogHost {
 public:
  explicit ProgramPrintHost(ApplicationContext& context) : context_(context) {}

  std::string PrinterName() const override { return context_.m_strDefaultPrinter; }
  std::string PrinterPort() const override { return context_.m_strDefaultPrinterPort; }

  void SelectPrinter(QWidget* parent) override {
    std::vector<PrinterChoice> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
      // A printer that reports no location is listed with its own name in the port column, so the
      // port is not left blank.
      const QString location = info.location().isEmpty() ? info.printerName() : info.location();
      printers.push_back({info.printerName().toStdString(), location.toStdString()});
    }
    // The PDF printer is added after the system's printers, so the list has an entry even on a
    // machine without any.
    printers.push_back({kPdfPrinterName, kPdfPrinterPort});
    CPrinterSelect dialog(std::move(printers), context_.m_strDefaultPrinter, context_.m_strDefaultPrinterPort, parent);
    dialog.exec();
  }

  PrinterPaperTable PrinterPapers() const override {
    PrinterPaperTable table;
    const bool pdf = context_.m_strDefaultPrinterPort == kPdfPrinterPort && context_.m_strDefaultPrinter == kPdfPrinterName;
    // An empty or unknown printer name is not replaced by the system's default here: like the PDF
    // printer, it gets the fixed paper list with A4 as the default.
    const QPrinterInfo info = pdf ? QPrinterInfo() : QPrinterInfo::printerInfo(QString::fromStdString(PrinterName()));
    if (info.isNull()) {
      for (const int code : kPdfPaperCodes) table.papers.push_back(PaperOf(QPageSize(QPageSize::id(code))));
      table.defaultPaper = CPageSetup::kPaperA4;
      return table;
    }
    // A paper is stored in the page setup by its Windows code, so a size without such a code is
    // left out of the table.
    for (const QPageSize& size : info.supportedPageSizes())
      if (size.windowsId() > 0) table.papers.push_back(PaperOf(size));
    table.defaultPaper = info.defaultPageSize().windowsId();
    return table;
  }

  bool LoadPageSetup(QWidget* parent, CPageSetup& setup) override {
    CDocFileSelectorDlg selector(context_, DocTypePageSetup, {}, parent);
    // A cancelled selector leaves the setup as it was; after an accept the result is that of
    // reading the file.
    if (selector.exec() != QDialog::Accepted) return false;
    return ReadPageSetupFile(context_, selector.GetSelectedPath(), setup);
  }

  void SavePageSetup(QWidget* parent, CPageSetup& setup) override {
    CDocFileDlg dialog(context_, DocTypePageSetup, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    CFileException error;
    // A failed write is reported to the user here, as the method returns nothing to its caller.
    if (!WritePageSetupFile(dialog.GetDefinitionPath(), setup, error)) GetFileExceptionText(context_, error, true, false);
  }

  bool ChoosePictureFile(QWidget*, std::string& path) override {
    return PictureChooser() && PictureChooser()(path);
  }

  bool EditLegendFont(QWidget* parent, LegendFont& font) override {
    // The style bits are spread over the dialog's separate switches and packed again after an
    // accept. Until then the caller's font is not touched, so a cancel changes nothing.
    CFontDlg dialog(context_, parent);
    dialog.color = font.colour;
    dialog.bold = (font.detail & kLegendBold) != 0;
    dialog.italic = (font.detail & kLegendItalic) != 0;
    dialog.underline = (font.detail & kLegendUnderlineBit) != 0;
    dialog.faceName = font.face;
    dialog.pointSize = font.pointSize;
    dialog.Load();
    if (dialog.exec() != QDialog::Accepted) return false;
    font.colour = dialog.color;
    // The byte is built anew from the three switches, so any other bit it held is cleared;
    // underline alone gives 4.
    font.detail = static_cast<std::uint8_t>((dialog.bold ? kLegendBold : 0) | (dialog.italic ? kLegendItalic : 0) |
                                            (dialog.underline ? kLegendUnderlineBit : 0));
    font.face = dialog.faceName;
    font.pointSize = dialog.pointSize;
    return true;
  }

  bool EditLegendStyle(QWidget* parent, ShapeStyle& style) override {
    CGraphicalStylesWithPreviewDlg dialog(parent);
    dialog.barMode = true;
    dialog.symbolMode = true;
    // The dialog gets the style after its two modes are set, and the caller's style is replaced
    // after an accept.
    dialog.SetStyle(style);
    if (dialog.exec() != QDialog::Accepted) return false;
    style = dialog.GetStyle();
    return true;
  }

  void ShowHelp(const char* topic) override { ShowHelpTopic(context_, topic); }

  bool AskOutputFile(QWidget* parent, std::string& path) override {
    // PDF is the one printer language the program writes.
    const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Print To File"),
                                                        QStringLiteral("quelprint.pdf"),
                                                        QStringLiteral("PDF Files (*.pdf)"));
    // Qt returns an empty name when the user cancels; the path then keeps its old value.
    if (chosen.isEmpty()) return false;
    path = chosen.toStdString();
    return true;
  }

 private:
  ApplicationContext& context_;
};

// The program's print and page setup dialogs for a print flow; what the
// flow prints or previews is the subclass's.
class ProgramFlowDialogs : public IPrintFlowDialogs {
 public:
  ProgramFlowDialogs(ApplicationContext& context, QWidget* parent) : context_(context), host_(context), parent_(parent) {}

  // The dialog's exec() code goes back unchanged, and it is the print flow that acts on it.
  int RunPrintDialog(CPageSetup& setup, PrintOptions& options) override {
    CQuelPrintDlg dialog(options, setup, host_, context_.Prompt(), parent_);
    return dialog.exec();
  }
  int RunPageSetupDialog(CPageSetup& setup) override {
    CPageSetupDlg dialog(setup, host_, context_.Prompt(), parent_);
    return dialog.exec();
  }
  bool HasView() const override { return true; }
  // The qualifier is needed: inside the class the bare name finds this method, which takes no
  // argument, and not the function of the namespace.
  bool CheckPrinterInstalled() override { return quel::CheckPrinterInstalled(context_); }

 protected:
  // Protected, so an object cannot be destroyed through this type; the flows below create the
  // final subclasses on the stack.
  ~ProgramFlowDialogs() = default;
  QWidget* Parent() const { return parent_; }

 private:
  ApplicationContext& context_;
  ProgramPrintHost host_;
  QWidget* parent_;
};

// The print flow's dialogs over one view.
class ViewFlowDialogs final : public ProgramFlowDialogs {
 public:
  ViewFlowDialogs(CViewBase& view, ApplicationContext& context, QWidget* parent)
      : ProgramFlowDialogs(context, parent), view_(view) {}

  // The preview can itself end in a print, since ShowPrintPreview calls the view's PrintDirect
  // when the user asked for it there.
  void PrintPreview() override { ShowPrintPreview(view_, Parent()); }
  bool PrintDirect() override { return view_.PrintDirect(); }

 private:
  CViewBase& view_;
};

// The print flow's dialogs over a graph window: its one page printed or
// previewed by the window.
class GraphFlowDialogs final : public ProgramFlowDialogs {
 public:
  GraphFlowDialogs(ApplicationContext& context, std::function<void()> print, std::function<void()> preview,
                   QWidget* parent)
      : ProgramFlowDialogs(context, parent), print_(std::move(print)), preview_(std::move(preview)) {}

  void PrintPreview() override {
    if (preview_) preview_();
  }
  // The callback returns nothing, so the flow is told true whatever became of the print, and also
  // when no callback was given.
  bool PrintDirect() override {
    if (print_) print_();
    return true;
  }

 private:
  std::function<void()> print_;
  std::function<void()> preview_;
};

// Never null, which lets measuring and previewing work on a machine without a printer; OpenPrinter
// does not fall back in this way.
std::unique_ptr<QPrinter> ProgramPrinterFor(const CPageSetup& setup) {
  std::unique_ptr<QPrinter> printer = DefaultPrinterFor(setup);
  return printer != nullptr ? std::move(printer) : PdfPrinterFor(setup);
}

std::unique_ptr<PrinterPort> OpenPrinter(const CPageSetup& setup, const std::string& outputFile) {
  // A given output file means PDF, whatever the current printer is. Without one a system printer
  // is required, and null tells the caller that there is none.
  if (!outputFile.empty())
    return MakePdfPrinter(outputFile, kFileResolution, setup.orientation != CPageSetup::kPortrait);
  std::unique_ptr<QPrinter> printer = DefaultPrinterFor(setup);
  if (printer == nullptr) return nullptr;
  return std::make_unique<QtPrinterPort>(std::move(printer));
}

const QtTextMeasurer& PrintMeasurer() {
  // One measurer serves all print jobs. It is static because InstallViewPrinting hands out its
  // address, which has to stay valid after that call returns.
  static const QtTextMeasurer measurer;
  return measurer;
}

bool SurfaceFor(const CPageSetup& setup, PrintSurface& surface) {
  // The printer is opened just to read its page and goes away on return. With no system printer
  // the PDF printer supplies the page, so there is a surface in either case.
  std::unique_ptr<QPrinter> printer = ProgramPrinterFor(setup);
  QtPrinterPort port(*printer);
  surface = PrintSurfaceOf(port.Page(), PrintMeasurer());
  return true;
}

}  // namespace

// Meant for start-up, before a view prints. The frame is passed as a function and asked each time
// a window is needed, so it need not exist yet; an empty function or a null frame gives windows
// without a parent.
void InstallViewPrinting(std::function<QWidget*()> frame, std::function<bool(std::string&)> choosePicture) {
  PictureChooser() = std::move(choosePicture);
  ProgramPrintServices services;
  services.openPrinter = OpenPrinter;
  services.surface = SurfaceFor;
  services.measurer = &PrintMeasurer();
  services.chooseOutputFile = [frame](const CPageSetup& setup, std::string& outputFile) {
    // A system printer needs no file, so the name is left as it came. This is the same test
    // DefaultPrinterFor makes, so when OpenPrinter gets an empty name from here it also finds that
    // system printer.
    if (!SystemPrinterOf(setup).isNull()) return true;
    // The PDF printer on "FILE:" asks where its document goes.
    return AskPdfOutputFile(frame ? frame() : nullptr, outputFile);
  };
  services.openJobWindow = [frame]() -> std::unique_ptr<IPrintJobWindow> {
    return std::make_unique<PrintJobWindow>(frame ? frame() : nullptr);
  };
  SetProgramPrintServices(std::move(services));
}

// Names the same four view types as ViewPrintContent below; a new printable view has to be added
// to both, or one would accept a view the other refuses.
bool ViewPrints(const CViewBase* view) {
  return dynamic_cast<const CViewBarchart*>(view) != nullptr || dynamic_cast<const CViewPERT*>(view) != nullptr ||
         dynamic_cast<const CViewResGraph*>(view) != nullptr || dynamic_cast<const CViewResSheet*>(view) != nullptr;
}

// A null view fails each cast and gives null, as does a view of any other type, so callers need
// just the one check.
IViewPrintContent* ViewPrintContent(CViewBase* view) {
  if (auto* barchart = dynamic_cast<CViewBarchart*>(view)) return barchart->PrintContent();
  if (auto* pert = dynamic_cast<CViewPERT*>(view)) return pert->PrintContent();
  if (auto* graph = dynamic_cast<CViewResGraph*>(view)) return graph->PrintContent();
  if (auto* sheet = dynamic_cast<CViewResSheet*>(view)) return sheet->PrintContent();
  return nullptr;
}

int RunViewPrintFlow(int mode, CViewBase& view, QWidget* parent) {
  IViewPrintContent* content = ViewPrintContent(&view);
  CBrenmoDoc* document = view.GetDocument();
  if (content == nullptr || document == nullptr) return kPrintFlowCancel;
  ApplicationContext& context = document->Context();
  // Preview goes on without an installed printer because ShowPrintPreview can lay its pages out on
  // the PDF printer; the other modes stop here as if cancelled.
  if (mode != kPrintFlowPreview && !CheckPrinterInstalled(context)) return kPrintFlowCancel;
  ViewFlowDialogs dialogs(view, context, parent);
  return RunPageSetup(mode, content->PrintSetup(), view.m_printOptions, dialogs);
}

int RunGraphPageSetup(CBrenmoDoc& plan, CPageSetup& setup, std::function<void()> print,
                      std::function<void()> preview, QWidget* parent) {
  ApplicationContext& context = plan.Context();
  if (!CheckPrinterInstalled(context)) return kPrintFlowCancel;
  GraphFlowDialogs dialogs(context, std::move(print), std::move(preview), parent);
  // A graph has no stored print options, so each run starts from the defaults and drops them at
  // the end; a view passes its own m_printOptions instead.
  PrintOptions options;
  const int result = RunPageSetup(kPrintFlowPageSetupDialog, setup, options, dialogs);
  // The plan is marked as modified after an OK, so a cancelled page setup does not ask for a save.
  if (result == kPrintFlowOk) plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return result;
}

void ShowPrintPreview(CViewBase& view, QWidget* parent) {
  IViewPrintContent* content = ViewPrintContent(&view);
  if (content == nullptr) return;
  CBrenmoDoc* document = view.GetDocument();
  // A view without a document can still be previewed, but then the window has no prompt to use.
  IPrompt* prompt = document != nullptr ? &document->Context().Prompt() : nullptr;
  PrintPreviewWindow window(*content, ProgramPrinterFor(content->PrintSetup()), PrintMeasurer(), prompt, parent);
  // A preview that could not start is not shown, and nothing is printed.
  if (!window.Started()) return;
  window.exec();
  // Printing waits until the preview has closed, and it goes through the view's own print path,
  // not the printer made for the preview.
  if (window.PrintRequested()) view.PrintDirect();
}

}  // namespace quel
