// The Qt file dialog system and the program's file dialog classes, offscreen.
#include "platform/ui/qt_file_dialog_system.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Gives the dialog that is open at the moment, so it has to be called from a timer that fires
// while Run is blocking. With no file dialog open it throws, since a reference cannot stand for
// none.
QFileDialog& ShownFileDialog() {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) throw std::runtime_error("no file dialog shown");
  return *dialog;
}

TEST(QtFileDialogSystem, ShowsTheRequestAndReportsTheChoice) {
  TestApp();
  TempDir folder;
  std::ofstream(folder.path() / "a.plan") << "x";
  std::ofstream(folder.path() / "b.plan") << "x";
  FileDialogRequest request;
  request.title = "Open Varendel Risk Analysis Plans";
  // Labels and patterns alternate between the bars. Semicolons become blanks in Qt's form, and the
  // blanks around the second entry's bar are dropped: "Plan|*.plan;*.pln" turns into "Plan (*.plan
  // *.pln)".
  request.filter = "Plan|*.plan;*.pln|All Files (*.*) | *.*||";
  request.initialFolder = folder.path().string() + "/";
  request.multipleSelection = true;
  // Entries count from 1, so 2 preselects All Files.
  request.filterIndex = 2;
  QtFileDialogSystem system(nullptr, false);
  // Run returns only after the dialog has closed, so the steps that operate it are queued
  // beforehand.
  QTimer::singleShot(0, [&] {
    QFileDialog& dialog = ShownFileDialog();
    EXPECT_EQ(dialog.windowTitle(), "Open Varendel Risk Analysis Plans");
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.path().string());
    EXPECT_EQ(dialog.nameFilters(), (QStringList{"Plan (*.plan *.pln)", "All Files (*.*) (*.*)"}));
    EXPECT_EQ(dialog.selectedNameFilter(), "All Files (*.*) (*.*)");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    dialog.selectNameFilter("Plan (*.plan *.pln)");
    dialog.selectFile("\"a.plan\" \"b.plan\"");
    // QFileDialog makes accept protected, but it is public in QDialog; the call is virtual and
    // still runs the file dialog's version.
    static_cast<QDialog&>(dialog).accept();
  });
  const FileDialogAnswer answer = system.Run(request);
  ASSERT_TRUE(answer.accepted);
  // The answer carries the entry selected at the end, 1 for Plan, not the 2 of the request.
  EXPECT_EQ(answer.filterIndex, 1);
  ASSERT_EQ(answer.paths.size(), 2u);
  EXPECT_EQ(answer.paths[0], (folder.path() / "a.plan").string());

  QTimer::singleShot(0, [] { ShownFileDialog().reject(); });
  EXPECT_FALSE(system.Run(request).accepted);
}

TEST(QtFileDialogSystem, ASaveAddsTheDefaultExtension) {
  TestApp();
  TempDir folder;
  FileDialogRequest request;
  request.save = true;
  request.overwritePrompt = true;
  request.filter = "Plan|*.plan;*.pln|";
  request.defaultExtension = "plan";
  request.initialFolder = folder.path().string();
  request.fileName = "Bridge";
  QtFileDialogSystem system(nullptr, false);
  QTimer::singleShot(0, [] {
    QFileDialog& dialog = ShownFileDialog();
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    // Qt's option is the negative one: it must be off for the question before overwriting to
    // appear.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    static_cast<QDialog&>(dialog).accept();
  });
  const FileDialogAnswer answer = system.Run(request);
  ASSERT_EQ(answer.paths.size(), 1u);
  EXPECT_EQ(answer.paths[0], (folder.path() / "Bridge.plan").string());
}

// An export's dialog has no default extension: the chosen type gives it.
TEST(QtFileDialogSystem, ASaveWithoutADefaultExtensionTakesTheChosenTypes) {
  TestApp();
  TempDir folder;
  FileDialogRequest request;
  request.save = true;
  request.filter = "XER v5|*.xer|Plan XML|*.plnx|Any file|*.*||";
  request.filterIndex = 1;
  request.initialFolder = folder.path().string();
  request.fileName = "Bridge";
  QtFileDialogSystem system(nullptr, false);
  for (const auto& [entry, name] :
       {std::pair{1, "Bridge.xer"}, std::pair{2, "Bridge.plnx"}, std::pair{3, "Bridge"}}) {
    // The init capture copies the number, because C++17 does not let a lambda capture a structured
    // binding by its name.
    QTimer::singleShot(0, [entry = entry] {
      QFileDialog& dialog = ShownFileDialog();
      const QString filter = dialog.nameFilters()[entry - 1];
      dialog.selectNameFilter(filter);
      // Selecting a filter in code does not send this signal, which Qt sends for a user's choice,
      // so the test sends it itself.
      emit dialog.filterSelected(filter);
      static_cast<QDialog&>(dialog).accept();
    });
    const FileDialogAnswer answer = system.Run(request);
    ASSERT_EQ(answer.paths.size(), 1u) << entry;
    // The third type, *.*, names no extension, and so the file stays plain "Bridge".
    EXPECT_EQ(answer.paths[0], (folder.path() / name).string()) << entry;
    EXPECT_EQ(answer.filterIndex, entry);
  }
}

TEST(CQLViewExpDlg, TheDefaultExtensionFollowsTheFilterEntry) {
  TestApp();
  CQLViewExpDlg dialog("view", kOverwritePrompt, "CSV|*.csv|Text|*.txt|dBASE|*.dbf|Other|*.*||");
  // Keeps to Qt's own dialog, whose filters and size grip can be checked without a desktop's
  // dialog.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  EXPECT_EQ(dialog.defaultSuffix(), "csv");
  const QStringList filters = dialog.nameFilters();
  for (const auto& [entry, suffix] :
       {std::pair{1, "csv"}, std::pair{2, "txt"}, std::pair{3, "dbf"}, std::pair{4, "csv"}}) {
    dialog.selectNameFilter(filters[entry - 1]);
    emit dialog.filterSelected(filters[entry - 1]);
    EXPECT_EQ(dialog.GetFilterIndex(), entry);
    // The last entry, *.*, has no extension of its own and gives csv again; as dbf was set just
    // before, this is not merely the previous suffix left in place.
    EXPECT_EQ(dialog.defaultSuffix().toStdString(), suffix) << entry;
  }
  EXPECT_TRUE(dialog.isSizeGripEnabled());
}

}  // namespace
}  // namespace quel
