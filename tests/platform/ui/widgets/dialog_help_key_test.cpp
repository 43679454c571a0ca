// F1 in a dialog presses its Help button, whichever way the dialog made it;
// a dialog without one lets the key through.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include "platform/ui/widgets/dialog_help_key.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

struct HelpKeyDialogCase {
  const char* name;
  // Adds the dialog's help button to the layout; null when it has none.
  std::function<QAbstractButton*(QDialog&, QVBoxLayout&)> addHelp;
};

class DialogHelpKeyTest : public ::testing::TestWithParam<HelpKeyDialogCase> {};

TEST_P(DialogHelpKeyTest, FOnePressesTheDialogsHelpButton) {
  TestApp();
  InstallDialogHelpKey();
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* field = new QLineEdit(&dialog);
  layout->addWidget(field);
  QAbstractButton* help = GetParam().addHelp(dialog, *layout);
  int pressed = 0;
  if (help != nullptr) QObject::connect(help, &QAbstractButton::clicked, [&pressed] { ++pressed; });
  dialog.show();
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F1);
  EXPECT_EQ(pressed, help != nullptr ? 1 : 0);
  EXPECT_EQ(PressDialogHelp(field), help != nullptr);
  // The text field did not take the key as text.
  EXPECT_TRUE(field->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogHelpKeyTest,
    ::testing::Values(
        HelpKeyDialogCase{"HelpButton",
                          [](QDialog& dialog, QVBoxLayout& layout) -> QAbstractButton* {
                            auto* button = new QPushButton("&Help", &dialog);
                            layout.addWidget(button);
                            return button;
                          }},
        HelpKeyDialogCase{"ButtonBoxHelpRole",
                          [](QDialog& dialog, QVBoxLayout& layout) -> QAbstractButton* {
                            auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help, &dialog);
                            layout.addWidget(box);
                            return box->button(QDialogButtonBox::Help);
                          }},
        HelpKeyDialogCase{"NoHelp",
                          [](QDialog& dialog, QVBoxLayout& layout) -> QAbstractButton* {
                            layout.addWidget(new QPushButton("OK", &dialog));
                            return nullptr;
                          }}),
    [](const ::testing::TestParamInfo<HelpKeyDialogCase>& shown) { return std::string(shown.param.name); });

}  // namespace
}  // namespace quel
