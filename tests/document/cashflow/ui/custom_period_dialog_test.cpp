// The "Custom Period" dialog under offscreen QTest on a new plan.
#include "document/cashflow/ui/custom_period_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/cashflow/custom_periods.h"
#include "document/cashflow/pcf_settings_model.h"
#include "document/cashflow/period_types.h"
#include "document/cashflow/ui/pcf_settings_dialog.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

// Members initialise in declaration order: the plan comes from the context, and the start date is
// read from the plan, so these three cannot be reordered.
class CustomPeriodWindow : public ::testing::Test {
 protected:
  // The constructor body runs after the member initialisers, so the plan already exists when
  // TestApp() is called. Widgets are only built later, in the test bodies.
  CustomPeriodWindow() { TestApp(); }
  // Types the dates into the first rows of the grid.
  void Type(CustomPeriodDialog& dialog, const std::vector<std::string>& rows) {
    // The grid takes ownership of each item. Rows past the end of the list are left untouched.
    for (std::size_t r = 0; r < rows.size(); ++r)
      dialog.Grid()->setItem(static_cast<int>(r), 0, new QTableWidgetItem(QString::fromStdString(rows[r])));
  }
  // A date `offset` sub-units after the discount start.
  std::string Date(int offset) { return doc->FormatDate(start + offset, false); }
  // Text that cannot be read as periods comes back as an empty list, the same as a list without
  // periods.
  std::vector<int> Stored() {
    return ReadCustomPeriodsText(doc->GetPlanTexts().GetPlanData(kCustomPeriodsPlanText)).value_or(std::vector<int>{});
  }

  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
  int start = doc->PlanInfo().DCFStartDate;
};

TEST_F(CustomPeriodWindow, ABlankRowEndsTheList) {
  const int day = doc->GetSubUnitsPerDay();
  CustomPeriodDialog dialog(*doc, start);
  // Row 2 is blank, so the 90-day date in row 3 is dropped and only offsets 0 and 30 days are
  // stored.
  Type(dialog, {Date(0), Date(30 * day), "", Date(90 * day)});
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Stored(), (std::vector<int>{start, start + 30 * day}));
}

TEST_F(CustomPeriodWindow, TheFirstDateMayNotBeLaterThanTheAccountingStart) {
  struct Case {
    int accountingStart;
    int firstOffset;
    bool accepted;
  };
  const int day = doc->GetSubUnitsPerDay();
  // A first date equal to the accounting start passes and one day later is refused. With an
  // accounting start of -1 even offset 0 is refused.
  const Case cases[] = {{start, 0, true}, {start, day, false}, {-1, 0, false}};
  for (const Case& c : cases) {
    CustomPeriodDialog dialog(*doc, c.accountingStart);
    Type(dialog, {Date(c.firstOffset), Date(c.firstOffset + 7 * day)});
    // The context is shared by all three cases and its prompts add up, so each case compares
    // against the count taken just before accept().
    const std::size_t shown = context.Prompt().Shown().size();
    dialog.accept();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted) << c.accountingStart << " " << c.firstOffset;
    EXPECT_EQ(context.Prompt().Shown().size(), shown + (c.accepted ? 0u : 1u));
  }
  // The accepted first case shows nothing, so the front prompt belongs to the second case.
  EXPECT_NE(context.Prompt().Shown().front().text.find("earlier than the accounting start date"), std::string::npos);
}

TEST_F(CustomPeriodWindow, TheSettingsListOffersCustomOnlyWithPeriods) {
  PcfSettingsModel model(*doc);
  PcfSettingsDialog settings(*doc, model);
  const auto offersCustom = [&] { return settings.PeriodList()->findData(kPeriodTypeCustom) >= 0; };
  EXPECT_FALSE(offersCustom());
  // The custom dialog confirms two dates, then the list is filled again.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CustomPeriodDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Type(*dialog, {Date(0), Date(28 * doc->GetSubUnitsPerDay())});
    dialog->accept();
  });
  // The timer has to be queued before this call, because its lambda runs in the event loop of the
  // modal dialog and closes it.
  settings.DefineCustom();
  EXPECT_TRUE(offersCustom());
}

}  // namespace
}  // namespace quel
