// "Varendel Import Options" offscreen: it opens on the stored code page,
// lists the entries sorted, and only OK stores the chosen one.
#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "exchange/ui/exchange_dialogs.h"
#include "exchange/ui/xer_code_page_dialog.h"
#include "exchange/xer/xer_code_pages.h"
#include "exchange/xer/xer_profile.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class XerCodePageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    context.SetProfile(profile);
    auto prompt = std::make_shared<QtPrompt>();
    RegisterExchangeDialogs(*prompt, context);
    context.SetPrompt(prompt);
  }
  // Runs the options command, picking the entry with `text` and pressing
  // OK (empty: Cancel); `shown` gets the entry the dialog opened on.
  bool RunPicking(const std::string& text, std::string& shown) {
    QTimer::singleShot(50, [&] {
      auto* dialog = dynamic_cast<CVantryImportOptionsDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->windowTitle(), "Varendel Import Options");
      shown = dialog->CodePages()->currentText().toStdString();
      if (text.empty()) {
        dialog->reject();
        return;
      }
      const int index = dialog->CodePages()->findText(QString::fromStdString(text));
      ASSERT_GE(index, 0);
      dialog->CodePages()->setCurrentIndex(index);
      dialog->accept();
    });
    return RunXerCodePageOptions(context);
  }
  int Stored() const { return profile->GetProfileInt(kXerSection, kXerCodePageKey, -1); }

  ScopedConfigHome home;
  std::shared_ptr<Profile> profile = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "code-pages");
  ApplicationContext context;
};

TEST_F(XerCodePageDialogTest, ListsSortedEntriesAndOpensOnTheStoredOne) {
  std::vector<int> numbers;
  const ChoicePromptRequest request = MakeXerCodePageRequest(context, numbers);
  CVantryImportOptionsDlg dialog(request);
  QComboBox& list = *dialog.CodePages();
  ASSERT_EQ(list.count(), static_cast<int>(request.groups[0].options.size()));
  for (int i = 1; i < list.count(); ++i)
    EXPECT_LE(QString::compare(list.itemText(i - 1), list.itemText(i), Qt::CaseInsensitive), 0) << i;
  // Nothing stored reads as 0: the system's own setting.
  EXPECT_EQ(list.currentText(), "<Use current windows setting>");
}

TEST_F(XerCodePageDialogTest, OkStoresTheChosenCodePageAndCancelNothing) {
  std::string shown;
  EXPECT_TRUE(RunPicking("1252  (ANSI - Latin I)", shown));
  EXPECT_EQ(shown, "<Use current windows setting>");
  EXPECT_EQ(Stored(), 1252);

  EXPECT_FALSE(RunPicking("", shown));
  EXPECT_EQ(shown, "1252  (ANSI - Latin I)");
  EXPECT_EQ(Stored(), 1252);

  EXPECT_TRUE(RunPicking("65001 (UTF-8)", shown));
  EXPECT_EQ(Stored(), 65001);
}

}  // namespace
}  // namespace quel
