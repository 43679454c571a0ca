#pragma once
// The Gantt view's ways out of the program besides printing: Export View
// Contents writes the sheet as delimited text, Copy Gantt Chart Picture
// turns one page of the printout (without margins) into a picture on the
// clipboard or in a file. The dialogs and the picture's making come from
// the caller: the Qt windows in the program, scripted answers in tests.
#include <filesystem>
#include <functional>

namespace quel {

class CBrenmoDoc;
class ChartCanvas;
class CommandTarget;
class CViewBarchart;

inline constexpr int kExportViewContentsCommand = 33027;
inline constexpr int kCopyGanttPictureCommand = 33173;

// False, after telling the user, for a plan opened without the right to
// save that has been modified since: it may be neither printed nor copied.
bool MayPrintOrCopyPlan(CBrenmoDoc& document);

// The save dialog's answer: the file and its type (1 comma, 2 tab).
struct BarchartExportChoice {
  std::filesystem::path path;
  int typeIndex = 1;
};
// False when the user cancelled.
using BarchartExportPrompt = std::function<bool(BarchartExportChoice& choice)>;

// Asks for the file and writes it; a file that cannot be written is
// reported with its reason, characters the file cannot hold once after the
// file was written. The other views hear a general update afterwards.
// True when the file was written.
bool ExportBarchartContents(CViewBarchart& view, const BarchartExportPrompt& prompt);

// The Copy Gantt Chart dialog's answer: 1 clipboard, 2 file, and the page.
struct CopyPictureChoice {
  int destination = 1;
  int page = 1;
};

// One printed page as a picture: its size in 0.1 mm and its drawing on a
// canvas of that many dots per inch, origin at the page's top left.
struct BarchartPagePicture {
  int width = 0;
  int height = 0;
  std::function<void(ChartCanvas& canvas, int dotsPerInch)> paint;
};

class IBarchartPictureOutput {
 public:
  // The dialog; false on Cancel. Pages run from 1 to `pageCount`.
  virtual bool ChooseCopy(CopyPictureChoice& choice, int pageCount) = 0;
  virtual void PutOnClipboard(const BarchartPagePicture& picture) = 0;
  // Asks for the file and writes it; false when cancelled or not written
  // (the reason was shown).
  virtual bool SaveToFile(const BarchartPagePicture& picture) = 0;

 protected:
  ~IBarchartPictureOutput() = default;
};

// The whole command: the page setup is the same afterwards on every way
// out (the copy is made without margins). True when a picture was made.
bool CopyBarchartPicture(CViewBarchart& view, IBarchartPictureOutput& output);

// Export View Contents and Copy Gantt Chart Picture on the plan window's
// active Gantt view (null: not offered).
void RegisterBarchartOutputCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                    BarchartExportPrompt exportPrompt,
                                    std::function<IBarchartPictureOutput*()> pictureOutput);

}  // namespace quel
