/*
 * Runs RunPageSetup, which moves between the print dialog, the page setup dialog, preview and
 * printing, against dialogs that answer from a script. An entry names the dialog expected next,
 * the edit it makes to the live setup and options, and the result that steers the flow. Three
 * tests check what a cancel undoes, which depends on the dialog the flow started with. A table
 * then checks the final result and the counts of printouts and previews. The script must be filled
 * before the run, because a dialog takes its answer from the front.
 */
#include "document/print/print_flow.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "document/print/page_setup.h"
#include "document/print/print_options.h"

namespace quel {
namespace {

// Dialogs that answer from a script; each dialog may also change what it
// was given, as the user would.
class ScriptedFlowDialogs final : public IPrintFlowDialogs {
 public:
  struct Answer {
    int dialog = 0;  // which dialog is expected to run
    int result = kPrintFlowOk;
    // The options pointer is null when the page setup dialog runs, so an edit that uses it belongs
    // in a print dialog entry. An empty function leaves everything as it was.
    std::function<void(CPageSetup&, PrintOptions*)> edit;
  };

  std::deque<Answer> script;
  std::vector<int> ran;
  bool view = true;
  bool printer = true;
  bool printSucceeds = true;
  int previews = 0;
  int printouts = 0;

  int RunPrintDialog(CPageSetup& setup, PrintOptions& options) override {
    return Next(kPrintFlowPrintDialog, setup, &options);
  }
  int RunPageSetupDialog(CPageSetup& setup) override { return Next(kPrintFlowPageSetupDialog, setup, nullptr); }
  bool HasView() const override { return view; }
  bool CheckPrinterInstalled() override { return printer; }
  void PrintPreview() override { ++previews; }
  bool PrintDirect() override {
    ++printouts;
    return printSucceeds;
  }

 private:
  int Next(int dialog, CPageSetup& setup, PrintOptions* options) {
    ran.push_back(dialog);
    // Calling front() on an empty deque is undefined, so this case is caught first. The failure
    // does not stop the test by itself; returning cancel gives the flow an ordinary answer to go
    // on with.
    if (script.empty()) {
      ADD_FAILURE() << "dialog " << dialog << " ran beyond the script";
      return kPrintFlowCancel;
    }
    // Taken as a copy, since pop_front destroys the element a reference would point to.
    Answer answer = script.front();
    script.pop_front();
    // A fatal assertion cannot be used in a function that returns int, so a wrong dialog is
    // recorded and its answer is still applied.
    EXPECT_EQ(answer.dialog, dialog);
    if (answer.edit) answer.edit(setup, options);
    return answer.result;
  }
};

void WidenMargins(CPageSetup& setup, PrintOptions*) {
  setup.leftMargin = 30;
  setup.topMargin = 25;
}

void AskForPages(CPageSetup&, PrintOptions* options) {
  options->rangeKind = PrintOptions::kPageRange;
  options->fromPage = 2;
  options->toPage = 4;
}

TEST(PrintFlow, CancelInThePrintDialogPutsBackWhatItsPageSetupAccepted) {
  CPageSetupResGraph setup;
  setup.timeRange = CPageSetupTimeRange::kFilteredTasks;
  const CPageSetupResGraph before = setup;
  PrintOptions options;
  options.copies = 5;
  ScriptedFlowDialogs dialogs;
  dialogs.script = {
      {kPrintFlowPrintDialog, kPrintFlowPageSetupDialog, AskForPages},
      {kPrintFlowPageSetupDialog, kPrintFlowOk,
       [](CPageSetup& s, PrintOptions* o) {
         WidenMargins(s, o);
         // The cast is valid because the setup passed to the run is a CPageSetupResGraph. Changing
         // this field as well as the margins shows that the undo covers what the derived kind
         // holds.
         static_cast<CPageSetupResGraph&>(s).timeRange = CPageSetupTimeRange::kDateRange;
       }},
      {kPrintFlowPrintDialog, kPrintFlowCancel, nullptr},
  };

  EXPECT_EQ(kPrintFlowCancel, RunPageSetup(kPrintFlowPrintDialog, setup, options, dialogs));

  EXPECT_EQ(setup.leftMargin, before.leftMargin);
  EXPECT_EQ(setup.topMargin, before.topMargin);
  EXPECT_EQ(setup.timeRange, before.timeRange);
  // The range 2 to 4 entered in the first print dialog is undone too, although that dialog ended
  // by opening page setup and not by a cancel.
  EXPECT_EQ(options.rangeKind, PrintOptions::kAllPages);
  EXPECT_EQ(options.fromPage, 1);
  // The flow starts every run at one copy.
  EXPECT_EQ(options.copies, 1);
  EXPECT_EQ(dialogs.printouts, 0);
}

TEST(PrintFlow, CancelInANestedPrintDialogKeepsThePageSetupsChanges) {
  CPageSetup setup;
  PrintOptions options;
  ScriptedFlowDialogs dialogs;
  // Here the print dialog is opened from page setup, so its cancel goes back one level only. Page
  // setup runs again with the widened margins in place, and its OK ends the flow without printing.
  dialogs.script = {
      {kPrintFlowPageSetupDialog, kPrintFlowPrintDialog, WidenMargins},
      {kPrintFlowPrintDialog, kPrintFlowCancel, AskForPages},
      {kPrintFlowPageSetupDialog, kPrintFlowOk, nullptr},
  };

  EXPECT_EQ(kPrintFlowOk, RunPageSetup(kPrintFlowPageSetupDialog, setup, options, dialogs));

  EXPECT_EQ(setup.leftMargin, 30);
  EXPECT_EQ(setup.topMargin, 25);
  EXPECT_EQ(dialogs.ran, (std::vector<int>{101, 100, 101}));
}

TEST(PrintFlow, PageSetupsOwnCancelUndoesItsChangesBeforeReturning) {
  CPageSetup setup;
  PrintOptions options;
  ScriptedFlowDialogs dialogs;
  // The margin is checked inside the second print dialog, because a check after the run could not
  // tell whether the undo came before that dialog opened.
  dialogs.script = {
      {kPrintFlowPrintDialog, kPrintFlowPageSetupDialog, nullptr},
      {kPrintFlowPageSetupDialog, kPrintFlowCancel, WidenMargins},
      {kPrintFlowPrintDialog, kPrintFlowOk,
       [](CPageSetup& s, PrintOptions*) { EXPECT_EQ(s.leftMargin, 10) << "the print dialog sees the undone margins"; }},
  };

  EXPECT_EQ(kPrintFlowOk, RunPageSetup(kPrintFlowPrintDialog, setup, options, dialogs));
  EXPECT_EQ(dialogs.printouts, 1);
  EXPECT_EQ(setup.leftMargin, 10);
}

struct FlowEndCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  int mode;
  std::vector<int> results;  // dialog results in order
  bool view;
  bool printer;
  bool printSucceeds;
  int expected;
  int printouts;
  int previews;
};

class PrintFlowEnds : public testing::TestWithParam<FlowEndCase> {};

TEST_P(PrintFlowEnds, EndsWithTheResultItsLastStepGives) {
  const FlowEndCase& c = GetParam();
  CPageSetup setup;
  PrintOptions options;
  ScriptedFlowDialogs dialogs;
  dialogs.view = c.view;
  dialogs.printer = c.printer;
  dialogs.printSucceeds = c.printSucceeds;
  // Works out which dialog should give each result. A result that names a dialog makes it the next
  // one: mode 101 with results {100, 1} scripts page setup answering 100, then the print dialog
  // answering 1. Preview is left out because it is not a scripted dialog.
  int dialog = c.mode;
  for (const int result : c.results) {
    dialogs.script.push_back({dialog, result, nullptr});
    if (result >= kPrintFlowPrintDialog && result != kPrintFlowPreview) dialog = result;
  }
  EXPECT_EQ(c.expected, RunPageSetup(c.mode, setup, options, dialogs));
  EXPECT_EQ(c.printouts, dialogs.printouts);
  EXPECT_EQ(c.previews, dialogs.previews);
  // Entries left over mean the flow ended too early; a dialog too many already fails in Next.
  EXPECT_TRUE(dialogs.script.empty());
}

// A failed print ends with 2 but still counts as a printout, while printing without a view ends
// with 1 and prints nothing. Preview ends with 0 whether or not it was shown, so only the preview
// count tells those rows apart.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintFlowEnds,
    testing::Values(FlowEndCase{"PrintOk", 100, {1}, true, true, true, 1, 1, 0},
                    FlowEndCase{"PrintFails", 100, {1}, true, true, false, 2, 1, 0},
                    FlowEndCase{"PrintWithoutView", 100, {1}, false, true, true, 1, 0, 0},
                    FlowEndCase{"PageSetupOk", 101, {1}, true, true, true, 1, 0, 0},
                    FlowEndCase{"PreviewFromPrintDialog", 100, {102}, true, true, true, 0, 0, 1},
                    FlowEndCase{"PreviewWithoutPrinter", 102, {}, true, false, true, 0, 0, 0},
                    FlowEndCase{"PreviewWithoutView", 102, {}, false, true, true, 0, 0, 0},
                    FlowEndCase{"PrintFromPageSetup", 101, {100, 1}, true, true, true, 1, 1, 0},
                    FlowEndCase{"UnknownResultEnds", 100, {7}, true, true, true, 2, 0, 0},
                    FlowEndCase{"UnknownModeEnds", 55, {}, true, true, true, 2, 0, 0}),
    [](const testing::TestParamInfo<FlowEndCase>& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace quel
