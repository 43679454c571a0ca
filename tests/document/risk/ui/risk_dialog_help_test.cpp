// The Help buttons of the risk dialogs open their help topics and leave the
// dialog open.
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/risk/risk_run_commands.h"
#include "document/risk/ui/risk_converge_dialog.h"
#include "document/risk/ui/risk_options_dialog.h"
#include "document/risk/ui/risk_test_run_dialog.h"
#include "document/risk/ui/risk_warnings_dialog.h"
#include "platform/help_topics.h"
#include "tests/document/risk/risk_run_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/recording_shell.h"

namespace quel {
namespace {

// Clicks the Help button of the risk dialogs and checks which guide page the recording shell was
// asked to open. The fixture puts its own shell into the shared context before a test builds a
// dialog. ClickHelp then turns one click into the name of the page opened, and the tests compare
// it with what GuidePageOfTopic gives for the expected topic. A dialog built without a context
// must give an empty name.
class RiskDialogHelp : public RiskRunFixture {
 protected:
  RiskDialogHelp() {
    TestApp();
    context.Context().SetShell(shell);
  }
  // Clicks the dialog's Help button; the guide page opened, empty for none.
  std::string ClickHelp(QDialog& dialog) {
    dialog.show();
    QPushButton* help = nullptr;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QDialogButtonBox::HelpRole) help = qobject_cast<QPushButton*>(button);
    // A dialog without a Help button gives the same empty result as a click that opens nothing.
    if (help == nullptr) return {};
    // The shell keeps its records from one call to the next, so the count before the click tells a
    // new page from an old one. With two records already there, only a third counts; otherwise a
    // click that opened nothing would return the previous page.
    const std::size_t before = shell->opened.size();
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    return shell->opened.size() > before ? shell->opened.back().target.filename().string() : std::string();
  }
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
};

TEST_F(RiskDialogHelp, EachDialogOpensItsTopic) {
  CRiskTestRun testRun(context.Context(), LoadRiskTestRunValues(*doc));
  EXPECT_EQ(ClickHelp(testRun), GuidePageOfTopic("R_riskTestRun.html"));
  CRiskConvergeDlg converge(context.Context(), LoadRiskConvergenceValues(*doc));
  EXPECT_EQ(ClickHelp(converge), GuidePageOfTopic("dlgr_riskConverge.html"));
  CRiskWarningList warnings(RiskWarningListState::ForPlan(0), nullptr, &context.Context());
  EXPECT_EQ(ClickHelp(warnings), GuidePageOfTopic("R_warnings.html"));
  CRiskWarningList withoutContext(RiskWarningListState::ForPlan(0));
  EXPECT_EQ(ClickHelp(withoutContext), "");
}

TEST_F(RiskDialogHelp, TheOptionsTopicFollowsThePageShown) {
  CRiskOptionsDlg options(*doc, &context.GetProfile());
  // One dialog serves all three rounds, so the topic has to be chosen from the current tab at the
  // time of the click, not when the dialog is built.
  for (const auto& [page, topic] : {std::pair{0, "dlgr_riskAnalyse.html"}, std::pair{1, "dlgr_riskAnalyse.html"},
                                    std::pair{2, "R_warnings.html"}}) {
    options.Tabs()->setCurrentIndex(page);
    EXPECT_EQ(ClickHelp(options), GuidePageOfTopic(topic)) << page;
  }
}

}  // namespace
}  // namespace quel
