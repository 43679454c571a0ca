// "Varendel Connection Wizard" offscreen with scripted clicks: F1 and Esc,
// the pages in their order, a refused Next keeping the page, and a local
// connection onto an installation made like `vantry-db install` written at
// Finish into the profile and the user's initialisation file.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "companions/vantry_wizard/connection_settings.h"
#include "companions/vantry_wizard/ui/frm_wizard.h"
#include "companions/vantry_wizard/wizard_steps.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "platform/profile/profile.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel::vantrywizard {
namespace {

// Members are built top to bottom, and each step rests on the one above: the directory gives
// XDG_CONFIG_HOME its value before the profile is constructed, the registry wraps that profile,
// and the flow takes the registry. Reordering these fields would hand a constructor an unbuilt
// object.
class WizardWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before a widget can be constructed, so this call precedes the
    // window, which is held by pointer and not built with the other members.
    TestApp();
    window_ = std::make_unique<frmWizard>(flow_, ini_);
    // Messages are collected here, so a test can count refusals without a box to close.
    window_->showMessage = [this](const QString& text) { messages_.push_back(text.toStdString()); };
    window_->show();
  }
  void Next() { QTest::mouseClick(window_->NavButton(3), Qt::LeftButton); }

  TempDir dir_;
  ScopedEnvironmentVariable config_{"XDG_CONFIG_HOME", (dir_.path() / "config").c_str()};
  Profile profile_{std::string(kDefaultProfileCompany), "wizardui"};
  clsRegistry record_{profile_};
  WizardFlow flow_{record_, dir_.path() / "program"};
  std::filesystem::path ini_ = dir_.path() / "config" / "quellarion.ini";
  std::unique_ptr<frmWizard> window_;
  std::vector<std::string> messages_;
};

TEST_F(WizardWindowTest, F1SaysThereIsNoHelpAndEscCancelsWithoutWriting) {
  EXPECT_EQ(window_->windowTitle(), "Varendel Connection Wizard");
  EXPECT_FALSE(window_->NavButton(0)->isVisible()) << "Help is hidden";
  EXPECT_FALSE(window_->NavButton(2)->isEnabled());
  EXPECT_FALSE(window_->NavButton(4)->isEnabled());
  QTest::keyClick(window_.get(), Qt::Key_F1);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "no help at the moment!!");
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  // Neither opening the window nor leaving it with Esc may create the profile file; writing
  // belongs to Finish.
  EXPECT_FALSE(std::filesystem::exists(profile_.File()));
}

TEST_F(WizardWindowTest, ALocalConnectionOntoAnInstallationIsWrittenAtFinish) {
  const std::filesystem::path database = enterprise::InstallVantry(dir_.path() / "vantry");
  enterprise::ConfigureInstallation(database, "configured");
  Next();
  EXPECT_TRUE(window_->VersionOption(3)->isChecked()) << "Vantry 6";
  EXPECT_FALSE(window_->VersionOption(0)->isVisible());
  Next();
  // The option labelled Vantry 6 leads to the page whose constant names version 5.
  EXPECT_EQ(window_->Pages()->currentIndex(), kVersion5MethodPage);
  EXPECT_TRUE(window_->Option("optV5_Native")->isChecked());
  // A radio button reacts only inside its indicator and label. The default click lands in the
  // widget's centre, which can miss both when the button is wide, so the click is placed near the
  // left edge.
  QTest::mouseClick(window_->Option("optV5_API"), Qt::LeftButton, {}, QPoint(5, 5));
  Next();
  EXPECT_TRUE(window_->Option("optAPILocal")->isChecked());
  Next();
  ASSERT_EQ(window_->Pages()->currentIndex(), kApiLocalPage);
  Next();
  ASSERT_EQ(messages_.size(), 1u) << "an empty location is refused";
  EXPECT_EQ(window_->Pages()->currentIndex(), kApiLocalPage);
  // The page takes the directory that holds the database, not the path InstallVantry returned.
  window_->Box("txtJavaAPILocal")->setText(QString::fromStdString(database.parent_path().string()));
  Next();
  ASSERT_EQ(window_->Pages()->currentIndex(), kDefaultsPage);
  EXPECT_EQ(window_->Box("txtBatchSize")->text(), "1024");
  window_->Check("chkDispLog")->setChecked(true);
  Next();
  // On the last page the forward button goes off and the finish button comes on, the reverse of
  // the first page.
  EXPECT_TRUE(window_->NavButton(4)->isEnabled());
  EXPECT_FALSE(window_->NavButton(3)->isEnabled());
  QTest::mouseClick(window_->NavButton(4), Qt::LeftButton);
  EXPECT_EQ(window_->result(), QDialog::Accepted);
  // Still the one message from the empty location, so none of the later steps was refused.
  EXPECT_EQ(messages_.size(), 1u);
  // The API choice and the local choice together are stored as one word. The fallbacks "" and 0
  // differ from the expected values, so a missing entry fails the test.
  EXPECT_EQ(profile_.GetProfileString("Varendel", "ConnectionMethod", ""), "Java4");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "IntegrationApplicationLocation", ""),
            database.parent_path().string());
  EXPECT_EQ(profile_.GetProfileInt("Varendel", "DisplayLogFile", 0), 1);
  std::ifstream in(ini_);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("WizVantryVersionNum"), 0u);
  EXPECT_NE(text.str().find("IntegrationApplicationLocation=" + database.parent_path().string()), std::string::npos);
}

}  // namespace
}  // namespace quel::vantrywizard
