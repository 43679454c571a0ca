// "Microsoft Project Mappings" offscreen on a plan read through the
// Microsoft Project stand-in: the file shown, the field lists, Add and
// Remove, and Update Now, whose progress window stays open with "Close".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/msproject/fileimport/msp_file_import_driver.h"
#include "exchange/msproject/ui/msp_update_dialog.h"
#include "exchange/ui/mallor_progress_window.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// A plan read through the stand-in from "works.xml" (one task, "Dig").
class MspUpdateDialogTest : public ::testing::Test {
 protected:
  MspUpdateDialogTest() {
    TestApp();
    test.Context().m_strProgramFolder = SourceTreePath("resources");
    RegisterMSProjectClass(registry);
    SetProcessClassRegistry(&registry);
    RegisterProjectAutomationReader(test.Readers());
  }
  ~MspUpdateDialogTest() override { SetProcessClassRegistry(nullptr); }
  CBrenmoDoc* ImportWorks() {
    source = test.WriteFile(
        "works.xml",
        R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
        "<SaveVersion>12</SaveVersion><Name>Works</Name><StartDate>2024-03-04T08:00:00</StartDate><Calendars>"
        "<Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar></Calendar></Calendars><Tasks>"
        "<Task><UID>1</UID><ID>1</ID><Name>Dig</Name><OutlineNumber>1</OutlineNumber><Duration>PT8H0M0S</Duration></Task>"
        "</Tasks><Resources/></Project>");
    CImport run(test.Context(), test.Host(), test.Readers());
    ImportOptions options;
    options.saveAsTarget = test.Files() / "works.plan";
    options.importType = kImportEntryMsProject;
    if (run.Import(source, false, options) == 0) return nullptr;
    return test.Host().plans.back().get();
  }
  static void MapDescriptionToText1(CMSPUpdateDlg& dialog) {
    dialog.PlanFields().setCurrentIndex(dialog.PlanFields().findText("Description"));
    dialog.MspFields().setCurrentIndex(dialog.MspFields().findText("Text1"));
    dialog.OnAddMapping();
  }

  ImportTestContext test;
  ClassRegistry registry;
  std::filesystem::path source;
};

TEST_F(MspUpdateDialogTest, MapsAFieldAndLeavesTheRunsLogOpen) {
  CBrenmoDoc* imported = ImportWorks();
  ASSERT_NE(imported, nullptr);
  CBrenmoDoc& plan = *imported;

  CMSPUpdateDlg dialog(plan);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Microsoft Project Mappings");
  EXPECT_EQ(dialog.FileEdit().text().toStdString(), source.string());
  EXPECT_EQ(dialog.Mappings().count(), 0) << "an empty profile keeps no mappings";
  dialog.OpenAfterUpdate().setChecked(false);
  MapDescriptionToText1(dialog);
  ASSERT_EQ(dialog.Mappings().count(), 1);
  EXPECT_EQ(dialog.Mappings().item(0)->text().toStdString(), "Description\t->            Text1");
  dialog.OnAddMapping();
  dialog.Mappings().setCurrentRow(1);
  dialog.OnRemoveMapping();
  EXPECT_EQ(dialog.Mappings().count(), 1);

  dialog.OnUpdateNow();
  CMallorImport* progress = dialog.ProgressWindow();
  ASSERT_NE(progress, nullptr);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(progress->windowTitle().toStdString(), "Updating MS Project data");
  EXPECT_EQ(progress->CancelButton().text().toStdString(), "Close");
  std::ifstream in(source);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(saved.find("<FieldID>188743731</FieldID><Value>Dig</Value>"), std::string::npos) << saved;
  delete progress;
}

// "Open project in MSP after Update" starts the add-in companion of the
// program folder on the saved file, as a program of its own.
TEST_F(MspUpdateDialogTest, OpenAfterUpdateStartsTheAddInOnTheSavedFile) {
  CBrenmoDoc* plan = ImportWorks();
  ASSERT_NE(plan, nullptr);
  const std::filesystem::path folder = test.Files() / "program";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(SourceTreePath("resources") / "MSPdatamap_v2008.dat", folder / "MSPdatamap_v2008.dat");
  const std::filesystem::path marker = test.Files() / "addin-started.txt";
  const std::filesystem::path addIn = folder / "MspRiskAddin";
  std::ofstream(addIn) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << marker.string() << ".part' && mv '" << marker.string()
                       << ".part' '" << marker.string() << "'\n";
  std::filesystem::permissions(addIn, std::filesystem::perms::owner_all);
  test.Context().m_strProgramFolder = folder;

  CMSPUpdateDlg dialog(*plan);
  dialog.OpenAfterUpdate().setChecked(true);
  MapDescriptionToText1(dialog);
  dialog.OnUpdateNow();
  delete dialog.ProgressWindow();
  for (int wait = 0; wait < 100 && !std::filesystem::exists(marker); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(marker);
  const std::string argument{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(argument, source.string());
}

}  // namespace
}  // namespace quel
