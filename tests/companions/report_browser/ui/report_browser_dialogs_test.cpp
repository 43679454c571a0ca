// The browser's options and About box offscreen, and the page's bookmark
// boxes as the window draws them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <fstream>

#include "companions/common/application_settings.h"
#include "companions/report_browser/ui/frm_about.h"
#include "companions/report_browser/ui/frm_list_dialog.h"
#include "companions/report_browser/ui/frm_options.h"
#include "companions/report_browser/ui/frm_viewer.h"
#include "companions/report_browser/viewer_options.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

#include <QListWidget>

namespace quel::reportbrowser {
namespace {

// Builds the dialogs and the viewer window without a user and compares their widgets with the
// settings store. Values travel from the store into the options dialog and back through
// WriteViewerOptions, while the cancel test goes through the window's own ShowOptions. Each test
// calls TestApp before it makes a widget, since Qt needs its application object first. Tests that
// touch settings redirect the configuration folder before opening the store or window. The last
// test feeds a page with bookmark boxes to two windows that differ in whether page events are on.
TEST(ReportBrowserOptions, ShowsTheOptionsAndOkWritesAllSix) {
  TestApp();
  ScopedConfigHome home;
  ApplicationSettings store;
  frmOptions dialog;
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Options");
  EXPECT_EQ(dialog.chkDisableNicePrt->text().toStdString(), "Disable nice print,  eg - allow bookmarks to print");
  // Nothing has been saved in this folder yet, so these are the values a new user gets.
  const ViewerOptions fresh = ReadViewerOptions(store);
  dialog.SetPrintBG(fresh.printBackground);
  dialog.SetWordExpt(fresh.wordExport);
  dialog.SetNicePrint(fresh.nicePrint);
  EXPECT_TRUE(dialog.chkImgBg->isChecked());
  EXPECT_TRUE(dialog.chkOpenWord->isChecked());
  // The box is worded as a negative: unchecked means that nice print is in use, and it is stored
  // as "0".
  EXPECT_FALSE(dialog.chkDisableNicePrt->isChecked());
  EXPECT_TRUE(dialog.chkPDF->isHidden());
  EXPECT_FALSE(dialog.chkNewWnd->isEnabled());
  WriteViewerOptions(store, dialog.Options());
  // The fallback "<missing>" tells a key that was never written from one written as empty, which
  // matters for DefaultDirectory.
  for (const auto& [key, value] : {std::pair{"PrintBackground", "1"}, std::pair{"NewWindow", "0"},
                                   std::pair{"DefaultDirectory", ""}, std::pair{"WordExport", "1"},
                                   std::pair{"PDFExport", "0"}, std::pair{"NicePrint", "0"}})
    EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, key, "<missing>"), value) << key;
}

TEST(ReportBrowserOptions, CancelWritesNothingButTheWindowTakesTheBoxes) {
  TestApp();
  ScopedConfigHome home;
  frmViewer window({}, std::make_unique<ScriptedPrompt>());
  // Has to be queued before ShowOptions, which does not return until the dialog ends. The timer
  // fires inside the dialog's own event loop.
  QTimer::singleShot(0, [] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      // Gives null for a top-level widget that is no dialog, such as the viewer window, and the
      // loop moves on.
      auto* options = qobject_cast<QDialog*>(top);
      if (options == nullptr || options->windowTitle() != QStringLiteral("Options")) continue;
      // Takes the first check box found, which is the background option, as the check after the
      // dialog shows.
      options->findChild<QCheckBox*>()->setChecked(false);
      options->reject();
    }
  });
  window.ShowOptions();
  // The cancelled dialog still changes the option for this window, while the store below has no
  // such key.
  EXPECT_FALSE(window.Viewer().options.printBackground);
  ApplicationSettings store;
  EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, "PrintBackground", "<missing>"), "<missing>");
}

TEST(ReportBrowserAbout, ShowsTheVersionAndWhatTheBrowserIsFor) {
  TestApp();
  frmAbout about;
  EXPECT_EQ(about.windowTitle().toStdString(), "About Report Browser");
  EXPECT_EQ(about.lblVersion->text().toStdString(), "Version 8.7.12");
  EXPECT_EQ(about.lblDescription->text().toStdString(),
            "The Report Browser allows the user to view html reports created by Varendel Risk Analysis.");
  EXPECT_TRUE(about.lblDisclaimer->isHidden());
  Dialog list;
  list.SetList({"first", "second"});
  ASSERT_EQ(list.ListView1->count(), 2);
  EXPECT_EQ(list.ListView1->item(1)->text().toStdString(), "second");
  // The number kept with an item counts from 1, so the item at index 1 carries 2.
  EXPECT_EQ(list.ListView1->item(1)->data(Qt::UserRole).toInt(), 2);
}

TEST(ReportBrowserBookmarkBoxes, TheWindowDrawsTheStatesAndHidesClearBookmarksWithoutEvents) {
  TestApp();
  ScopedConfigHome home;
  TempDir reports;
  const std::string report = (reports.path() / "Check.html").string();
  std::ofstream(report) << "<html><body><table>"
                           "<tr><td><input type='checkbox' name='bkmk' id='12'></td><td>Dig</td></tr>"
                           "<tr><td><input type='checkbox' name='bkmk' id='15'></td><td>Pour</td></tr></table></body></html>";
  frmViewer window(reports.path(), std::make_unique<ScriptedPrompt>());
  // Set before the report is opened, because the boxes are drawn when the page is shown.
  window.Viewer().pageEvents = true;
  window.Viewer().OpenReportFromCommandLine(true, report + ";true;true");
  // This is the action's own visibility, which does not depend on the window being shown.
  EXPECT_TRUE(window.mnuClearBookmarks->isVisible());
  const QString before = window.WebBrowser1->toPlainText();
  // U+2610 is the empty ballot box and U+2611 the checked one, so counting them in the plain text
  // gives the state of the boxes.
  EXPECT_EQ(before.count(QChar(0x2610)), 2);
  // The states follow the order of the boxes on the page: the first is checked and the second
  // stays empty.
  window.ShowBookmarkChecks({true, false});
  EXPECT_EQ(window.WebBrowser1->toPlainText().count(QChar(0x2611)), 1);
  EXPECT_EQ(window.WebBrowser1->toPlainText().count(QChar(0x2610)), 1);
  window.ShowBookmarkChecks({false, false});
  EXPECT_EQ(window.WebBrowser1->toPlainText().count(QChar(0x2610)), 2);

  // The same page without page events and without flags draws no box at all, and clearing is
  // neither shown nor enabled.
  frmViewer inert(reports.path(), std::make_unique<ScriptedPrompt>());
  inert.Viewer().OpenReportFromCommandLine(true, report);
  EXPECT_FALSE(inert.mnuClearBookmarks->isVisible());
  EXPECT_FALSE(inert.mnuClearBookmarks->isEnabled());
  EXPECT_EQ(inert.WebBrowser1->toPlainText().count(QChar(0x2610)), 0);
}

}  // namespace
}  // namespace quel::reportbrowser
