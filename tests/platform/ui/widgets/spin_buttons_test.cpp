// Spin buttons beside a text box: the number the text begins with steps
// within its range and keeps its unit; the buttons and the arrow keys step
// it alike, and a disabled box does not move.
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/widgets/spin_buttons.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

struct StepCase {
  const char* text;
  int step;
  const char* expected;
};

TEST(SpinButtons, StepTheLeadingNumberWithinTheRangeAndKeepItsUnit) {
  const StepCase cases[] = {
      {"5", 1, "6"},     {"5d", 1, "6d"},  {"0", -1, "0"},        {"9999", 1, "9999"},
      {" 12h ", -1, "11h"}, {"Unlimited", 1, "1"}, {"", -1, "0"},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(StepLeadingNumber(QString::fromLatin1(c.text), c.step, 9999).toStdString(), c.expected) << c.text;
}

TEST(SpinButtons, ButtonsAndArrowKeysStepTheBoxAndShowZeroTheirWay) {
  TestApp();
  QWidget window;
  auto* box = new QLineEdit(QStringLiteral("1"), &window);
  std::vector<QToolButton*> buttons;
  auto* layout = new QHBoxLayout(&window);
  layout->addLayout(AddSpinButtons(
      *box, 10, [](const QString& stepped) { return stepped == "0" ? QStringLiteral("Unlimited") : stepped; },
      &buttons));
  window.show();
  ASSERT_EQ(buttons.size(), 2U);
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  EXPECT_EQ(box->text(), "2");
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->text(), "Unlimited");
  QTest::keyClick(box, Qt::Key_Up);
  EXPECT_EQ(box->text(), "1");
  box->setEnabled(false);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_EQ(box->text(), "1");
}

}  // namespace
}  // namespace quel
