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

#include <filesystem>
#include <fstream>
#include <string>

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

TEST(MspUpdateDialog, MapsAFieldAndLeavesTheRunsLogOpen) {
  TestApp();
  ImportTestContext test;
  test.Context().m_strProgramFolder = SourceTreePath("resources");
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  SetProcessClassRegistry(&registry);
  RegisterProjectAutomationReader(test.Readers());
  const std::filesystem::path source = test.WriteFile(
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
  ASSERT_NE(run.Import(source, false, options), 0);
  CBrenmoDoc& plan = *test.Host().plans.back();

  CMSPUpdateDlg dialog(plan);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Microsoft Project Mappings");
  EXPECT_EQ(dialog.FileEdit().text().toStdString(), source.string());
  EXPECT_EQ(dialog.Mappings().count(), 0) << "an empty profile keeps no mappings";
  dialog.OpenAfterUpdate().setChecked(false);
  dialog.PlanFields().setCurrentIndex(dialog.PlanFields().findText("Description"));
  dialog.MspFields().setCurrentIndex(dialog.MspFields().findText("Text1"));
  dialog.OnAddMapping();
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
  SetProcessClassRegistry(nullptr);
}

}  // namespace
}  // namespace quel
