// The organizer's windows offscreen: the list and its folder, the rename
// dialog's names, the appearance dialogs storing on OK only, and the menu
// chooser writing the menu when it closes.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "companions/report_organizer/report_organizer.h"
#include "companions/report_organizer/ui/frm_appearance.h"
#include "companions/report_organizer/ui/frm_check_menu.h"
#include "companions/report_organizer/ui/frm_manager.h"
#include "tests/companions/report_organizer/organizer_fixture.h"

namespace quel {
namespace {

// Qt widgets need a QApplication before the first of them is made. One is created on first use and
// kept for the rest of the process; later tests find it through instance().
struct OrganizerQtFirst {
  OrganizerQtFirst() {
    // QApplication keeps a reference to argc and goes on using argv, so both are static and
    // outlive this constructor.
    static int argc = 1;
    static char name[] = "report_organizer_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

// Bases are constructed in the order they are listed, so the application exists before the
// organizer fixture and the members below.
class OrganizerWindowsTest : public OrganizerQtFirst, public OrganizerFixture {
 protected:
  // The report and the BuilderFiles value are in place before Start, and the tests then expect the
  // windows to show that folder with its one report. A failed Start ends SetUp fatally, and the
  // test body is not run.
  void SetUp() override {
    OrganizerFixture::SetUp();
    Definition("Plan.xrb");
    SetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderFiles", kRegSz,
                Definitions().string());
    ASSERT_TRUE(organizer_.Start());
  }
  // The "(none)" default tells a value that was never stored from one stored empty.
  std::string Stored(const std::string& key, const std::string& name) {
    return GetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister\\Reports\\" + key,
                       name, "(none)");
  }
  // Constructed after the fixture base, whose prompt it is given, but started only in SetUp.
  ReportOrganizer organizer_{prompt_, OrganizerFolder()};
};

TEST_F(OrganizerWindowsTest, TheWindowListsTheFolderAndRenamesThroughItsDialog) {
  frmManager window(organizer_);
  window.show();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Report Organizer"));
  ASSERT_EQ(window.List()->count(), 1);
  EXPECT_EQ(window.List()->item(0)->text(), QStringLiteral("Plan.xrb"));
  EXPECT_EQ(window.FolderBox()->toPlainText().toStdString(), Definitions().string());
  // findChild goes by object name, so this fixes the names the buttons must carry, not their
  // captions.
  for (const char* name : {"cmdPublish", "cmdEdit", "cmdNew", "cmdCopy", "cmdRename", "cmdCheck", "cmdDelete",
                           "cmdFonts", "cmdColours", "cmdLogo", "cmdReset"})
    EXPECT_NE(window.findChild<QPushButton*>(QString::fromUtf8(name)), nullptr) << name;

  // The dialog only works out a name; no file is touched. It shows "Plan" without the ending and
  // gives the ending back in NewName.
  frmRptRename dialog("Plan.xrb");
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename report"));
  EXPECT_EQ(dialog.NameBox()->text(), QStringLiteral("Plan"));
  // "Plan.B.XRB" comes back as "Plan.xrb": neither the middle part nor the typed ending is kept.
  dialog.NameBox()->setText(QStringLiteral("Plan.B.XRB"));
  dialog.Ok();
  EXPECT_EQ(dialog.NewName(), "Plan.xrb");
  // After a cancel NewName is the name the dialog was opened with, not an empty one and not what
  // was typed.
  frmRptRename cancelled("Plan.xrb");
  cancelled.NameBox()->setText(QStringLiteral("Other"));
  cancelled.findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  EXPECT_EQ(cancelled.NewName(), "Plan.xrb");

  // Setting the text makes the list signal a changed item, as an edit in place does. The file is
  // checked at once with no event loop run between, so the rename has to happen within that
  // signal.
  window.List()->item(0)->setText(QStringLiteral("Renamed.xrb"));
  EXPECT_TRUE(std::filesystem::exists(Definitions() / "Renamed.xrb")) << "an in-place edit renames the file";
  window.close();
  EXPECT_EQ(GetRegValue(RegistryRoot::CurrentUser, std::string(kOrganizerKey) + "\\RiskRegister", "BuilderFiles", ""),
            Definitions().string());
}

// Each dialog lives in a block of its own and is gone before the stored values are read, so a
// write made while closing would show as well.
TEST_F(OrganizerWindowsTest, AppearanceDialogsStoreOnOkOnly) {
  {
    frmColours colours(kOrganizerKey);
    EXPECT_EQ(colours.windowTitle(), QStringLiteral("Colors used on reports"));
    colours.reject();
  }
  EXPECT_EQ(Stored("Colors", "PageBackgroundColor"), "(none)");
  {
    frmColours colours(kOrganizerKey);
    // OK on an untouched dialog stores the defaults it shows, the numbered custom colours
    // included.
    colours.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  }
  EXPECT_EQ(Stored("Colors", "TableBorderColor"), "#CCCCCC");
  EXPECT_EQ(Stored("Colors", "CustomColor_15"), "#FFFFFF");
  {
    frmFonts fonts(kOrganizerKey);
    EXPECT_EQ(fonts.Sample(0)->text(), QStringLiteral("report title"));
    fonts.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  }
  // One value holds the sample's label, the font name, the size and two flags, joined by commas.
  EXPECT_EQ(Stored("Fonts", "PageTableFont"), "report title,Arial,18,True,False");
  EXPECT_EQ(Stored("Fonts", "TableHeaderBody"), "table body,Arial,12,False,False");
  // The logo has to exist before the dialog opens, which then proposes it. The stream is a
  // temporary, so the file is written and closed when the statement ends.
  std::ofstream(Program() / "Others" / "RiskReportLogo.jpg") << "jpg";
  {
    frmLogo logo(kOrganizerKey, Program());
    EXPECT_EQ(logo.PathBox()->text().toStdString(), (Program() / "Others" / "RiskReportLogo.jpg").string());
    // A typed path to a missing file is not taken: ShowTyped puts the last good path back in the
    // box, and that is what OK stores.
    logo.PathBox()->setText(QStringLiteral("/no/such.jpg"));
    logo.ShowTyped();
    EXPECT_EQ(logo.PathBox()->text().toStdString(), (Program() / "Others" / "RiskReportLogo.jpg").string());
    logo.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  }
  EXPECT_EQ(Stored("Logo", "LogoDir"), (Program() / "Others" / "RiskReportLogo.jpg").string());
}

TEST_F(OrganizerWindowsTest, TheChooserWritesTheMenuWhenItCloses) {
  frmCheckMenu chooser(organizer_);
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Add reports to menu"));
  // The one row is the Plan.xrb made in SetUp.
  ASSERT_EQ(chooser.List()->count(), 1);
  chooser.findChild<QPushButton*>(QStringLiteral("cmdSelectAll"))->click();
  EXPECT_EQ(chooser.List()->item(0)->checkState(), Qt::Checked);
  chooser.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
  // The menu file is looked for in the data folder the organizer itself settled on, so the chooser
  // must write to the same place.
  EXPECT_TRUE(std::filesystem::exists(ReportsMenuFile(organizer_.Settings().applicationDataFolder)));
}

}  // namespace
}  // namespace quel
