// Copy Gantt Chart Picture: one page of the printout without margins as a
// picture, the margins back afterwards on every way out, and the plans that
// may not be copied.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "platform/drawing/recording_canvas.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "tests/views/common/print_test_support.h"
#include "views/barchart/printing/barchart_output_commands.h"
#include "views/common/view_print_driver.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// Runs CopyBarchartPicture without a dialog, a clipboard or a printer. ScriptedPictureOutput
// answers from preset fields and records what it is handed, while the fixture swaps the program's
// print services for a fixed surface of 2000 by 2870. A test sets the answer, the choice and
// whether a printer is there, runs the command, then looks at the recorded flags, the picture, the
// last message and the margins. The print services are shared by the whole program, so they are
// saved before each test and put back after it.
class ScriptedPictureOutput final : public IBarchartPictureOutput {
 public:
  bool ChooseCopy(CopyPictureChoice& choice, int count) override {
    pageCount = count;
    asked = true;
    // A cancel leaves choice as it came, but asked and pageCount are already recorded.
    if (!answer) return false;
    choice = chosen;
    return true;
  }
  void PutOnClipboard(const BarchartPagePicture& made) override {
    // The picture is painted after the command has returned, so its paint function may not depend
    // on anything that lived only during the call.
    picture = made;
    onClipboard = true;
  }
  bool SaveToFile(const BarchartPagePicture& made) override {
    picture = made;
    saved = true;
    return true;
  }

  bool answer = true;
  CopyPictureChoice chosen;
  int pageCount = 0;
  bool asked = false;
  bool onClipboard = false;
  bool saved = false;
  BarchartPagePicture picture;
};

class BarchartCopyPictureTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    kept_ = GetProgramPrintServices();
    ProgramPrintServices services = kept_;
    // printerPresent is read at each call, so a test can change it after SetUp. The surface is
    // filled in even without a printer; the return value alone tells the caller.
    services.surface = [this](const CPageSetup&, PrintSurface& surface) {
      surface = {2000, 2870, &measurer};
      return printerPresent;
    };
    services.measurer = &measurer;
    SetProgramPrintServices(services);
    CPageSetup& setup = View().Settings().m_pageSetup;
    // Four different values, so that margins put back on the wrong sides are noticed too.
    setup.leftMargin = 12;
    setup.rightMargin = 13;
    setup.topMargin = 14;
    setup.bottomMargin = 15;
  }
  // The surface callback points to this fixture, so it has to leave the program's services before
  // the fixture is destroyed.
  void TearDown() override { SetProgramPrintServices(kept_); }
  std::array<int, 4> Margins() {
    const CPageSetup& setup = View().Settings().m_pageSetup;
    return {setup.leftMargin, setup.rightMargin, setup.topMargin, setup.bottomMargin};
  }

  ProportionalMeasurer measurer;
  ScriptedPictureOutput output;
  bool printerPresent = true;

 private:
  ProgramPrintServices kept_;
};

TEST_F(BarchartCopyPictureTest, APageGoesOnTheClipboardWithThePrinterPagesProportions) {
  ASSERT_TRUE(CopyBarchartPicture(View(), output));
  EXPECT_EQ(output.pageCount, 1);
  ASSERT_TRUE(output.onClipboard);
  // The full surface, with nothing taken off for the margins of 12 to 15.
  EXPECT_EQ(output.picture.width, 2000);
  EXPECT_EQ(output.picture.height, 2870);
  ASSERT_TRUE(output.picture.paint);
  RecordingCanvas canvas(measurer);
  output.picture.paint(canvas, 254);
  EXPECT_FALSE(canvas.Commands().empty()) << "the page draws";
  EXPECT_EQ(Prompt().Messages().back().text, Format(LoadResString(kStrPageCopiedToClipboard), 1));
  EXPECT_EQ(Margins(), (std::array<int, 4>{12, 13, 14, 15}));
}

TEST_F(BarchartCopyPictureTest, TheMarginsComeBackOnEveryWayOut) {
  struct Case {
    const char* name;
    bool printer;
    bool answer;
    int columnWidth;
    int destination;
  };
  // Each row ends the command at another point: no printer, a column too wide to paginate, a
  // cancelled dialog, and a finished save.
  const Case cases[] = {{"NoPrinter", false, true, 8, 1},
                        {"PaginationFails", true, true, 500, 1},
                        {"Cancelled", true, false, 8, 1},
                        {"ToAFile", true, true, 8, 2}};
  for (const Case& c : cases) {
    printerPresent = c.printer;
    // Clears the flags of the case before. The margins are not set again, so each case starts from
    // what the last one left.
    output = ScriptedPictureOutput{};
    output.answer = c.answer;
    output.chosen.destination = c.destination;
    View().Settings().m_columns[0].m_nWidth = c.columnWidth;
    CopyBarchartPicture(View(), output);
    EXPECT_EQ(Margins(), (std::array<int, 4>{12, 13, 14, 15})) << c.name;
    // Only the last row meets all four conditions; the limit of 100 just separates the widths 8
    // and 500.
    EXPECT_EQ(output.saved, c.destination == 2 && c.printer && c.columnWidth < 100 && c.answer) << c.name;
    EXPECT_FALSE(output.onClipboard && !c.answer) << c.name;
  }
}

TEST_F(BarchartCopyPictureTest, AModifiedPlanOpenedReadOnlyIsNeitherCopiedNorAsked) {
  // It takes both to refuse: saving not permitted and a modified plan. Clearing the modified flag
  // alone lifts the refusal below.
  Plan().SetSavePermitted(false);
  Plan().SetModifiedFlag(true);
  EXPECT_FALSE(CopyBarchartPicture(View(), output));
  EXPECT_FALSE(output.asked);
  EXPECT_EQ(Prompt().Messages().back().text, LoadResString(kStrReadOnlyModifiedNoPrint));
  EXPECT_FALSE(MayPrintOrCopyPlan(Plan()));
  Plan().SetModifiedFlag(false);
  EXPECT_TRUE(MayPrintOrCopyPlan(Plan())) << "unmodified, it may be printed";
}

}  // namespace
}  // namespace quel
