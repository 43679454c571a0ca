// "Varendel Mappings" offscreen: the choices fill the lines, Remove keeps
// the selection rule, OK writes the defaults only when ticked, and a
// suppressed warning lets Update Now close at once with 105.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/dialogs/ui/vantry_mappings_dialog.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "platform/dont_tell_me.h"
#include "platform/ui/widgets/tab_stop_list.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::enterprise {
namespace {

// Needs no bridge and no database: the dialog works on a profile, a new plan and a model over
// both, with two activity fields and one project field to map.
class VantryMappingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // The model is a member and so already exists when this runs. The fields have to be in the
    // profile by the time a test makes its dialog, which then offers them by name.
    ImportMappingSettings(test_.GetProfile(), "PMDB")
        .Synchronise({{"FT_TEXT", "note", "Risk Note", "Risk Note", "900", false},
                      {"FT_END_DATE", "p80", "P80 Finish", "P80 Finish", "903", false}},
                     {{"FT_MONEY", "cost", "Cost P80", "Cost P80", "911", false}}, {}, {});
  }
  // findText() gives -1 for a text that is not in the box, which leaves the box with nothing
  // chosen.
  static void Choose(QComboBox& box, const QString& text) { box.setCurrentIndex(box.findText(text)); }

  // The order of these three members counts: the plan is made by the context and the model refers
  // to both, so they are built in this order and destroyed in reverse.
  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
  VantryMappingsModel model_{test_.GetProfile(), "PMDB", {}, {}, false, *plan_};
};

TEST_F(VantryMappingsDialogTest, AddRemoveAndOkWithTheDefaults) {
  CVantryJMappingsUDFDlg dialog(model_, *plan_);
  Choose(dialog.ActivityField(), "Risk Note");
  dialog.PlanField().setCurrentIndex(0);
  dialog.OnAddTaskMapping();
  Choose(dialog.ActivityField(), "P80 Finish");
  // Only the activity field was changed since the first line was added; the plan field is still
  // the one at index 0.
  dialog.OnAddTaskMapping();
  ASSERT_EQ(dialog.TaskMappings().count(), 2);
  EXPECT_EQ(dialog.TaskMappings().currentRow(), 1);
  // Removing the last of two lines, row 1, moves the selection to row 0. Removing that one too
  // empties the list, and the row becomes -1.
  dialog.OnRemoveTaskMapping();
  EXPECT_EQ(dialog.TaskMappings().currentRow(), 0) << "the new last line";
  dialog.OnRemoveTaskMapping();
  EXPECT_EQ(dialog.TaskMappings().currentRow(), -1);
  Choose(dialog.ResultCode(), "Plan Cost (080%)");
  Choose(dialog.ProjectField(), "Cost P80");
  dialog.OnAddProjectMapping();
  EXPECT_EQ(dialog.ProjectMappings().item(0)->text().toStdString(), "Plan Cost (080%)\t-->              Cost P80");
  // Without this tick OK would leave the stored defaults as they are, and the two profile checks
  // below would not see the new mapping.
  dialog.ApplyToNewPlans().setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::string section = GlobalFieldsSectionOf("PMDB");
  // One project line was added, so the text starts with 1, and 911 is the id under which SetUp
  // stored "Cost P80". The task entry is "0" because both task lines were removed again.
  EXPECT_EQ(test_.GetProfile().GetProfileString(section, "JavaVantryProjMappings", ""), "1#238|911");
  EXPECT_EQ(test_.GetProfile().GetProfileString(section, "JavaVantryTaskMappings", ""), "0");
}

// The lines' arrows start at one tab stop, whatever the length of the field
// before them, in both lists.
TEST_F(VantryMappingsDialogTest, ListLinesLineUpAtTheirTabStops) {
  CVantryJMappingsUDFDlg dialog(model_, *plan_);
  for (QListWidget* list : {&dialog.TaskMappings(), &dialog.ProjectMappings()}) {
    list->addItem(QStringLiteral("A\t-->              Cost P80"));
    list->addItem(QStringLiteral("A much longer name\t-->              Cost P80"));
    // The delegate measures the text with the font in the option, so the list's own font is put
    // there first.
    QStyleOptionViewItem option;
    option.font = list->font();
    const int shortLine = list->itemDelegate()->sizeHint(option, list->model()->index(0, 0)).width();
    const int longLine = list->itemDelegate()->sizeHint(option, list->model()->index(1, 0)).width();
    // What follows the tab is the same in both lines, so equal widths mean that it starts at the
    // same place, although the names before it differ in length.
    EXPECT_EQ(shortLine, longLine);
    EXPECT_GT(shortLine, ListTabStopPixels(*list, 120));
  }
}

TEST_F(VantryMappingsDialogTest, ASuppressedWarningLetsUpdateNowCloseAtOnce) {
  // Stored before the dialog is used, so that no warning opens. No timer is set here to close one,
  // and the call below would wait on it.
  test_.GetProfile().WriteProfileInt(kDontTellMeSection, "VantryUpdateWarning", 6);
  CVantryJMappingsUDFDlg dialog(model_, *plan_);
  dialog.OnUpdateNow();
  EXPECT_EQ(dialog.result(), kVantryUpdateNow);
  // The fallback "kept" differs from "0", so the check tells a stored entry from a missing one.
  EXPECT_EQ(test_.GetProfile().GetProfileString(GlobalFieldsSectionOf("PMDB"), "JavaVantryTaskMappings", "kept"),
            "0")
      << "unticked: the synchronised defaults stay";
}

TEST_F(VantryMappingsDialogTest, SeveralProjectsDisableTheProjectPart) {
  // A model of its own, since the fixture's one is made with false where this one has true, the
  // mark of several projects.
  VantryMappingsModel several(test_.GetProfile(), "PMDB", {}, {}, true, *plan_);
  CVantryJMappingsUDFDlg dialog(several, *plan_);
  EXPECT_FALSE(dialog.ProjectMappings().isEnabled());
  EXPECT_FALSE(dialog.ResultCode().isEnabled());
  // The list holds the notice as its single line; the count is asserted because item(0) is null in
  // an empty list.
  ASSERT_EQ(dialog.ProjectMappings().count(), 1);
  EXPECT_EQ(dialog.ProjectMappings().item(0)->text().toStdString(),
            "Updates to multiple projects is currently not supported");
}

}  // namespace
}  // namespace quel::enterprise
