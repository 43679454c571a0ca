// The view retrieval options dialog offscreen: its boxes show and take the
// switches of the options file, and a retrieval that shows it writes the
// user's choice back to the file.
#include "views/common/ui/retrieve_view_options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/ui/qt_prompt.h"
#include "tests/platform/ui/qt_test_app.h"
#include "views/common/version7/retrieve_view_request.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A click on the box's tick, where a user clicks it.
void ClickRetrieveBox(QCheckBox* box) {
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

void PressRetrieveButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

// Once the retrieval's dialog is up: what it shows (its text and the
// filter box) is kept, `answer` clicks it as the user does.
void AnswerRetrievalDialog(std::string& shownText, bool& filterShown,
                           std::function<void(CRetrieveViewOptionsDlg&)> answer) {
  QTimer::singleShot(0, [&shownText, &filterShown, answer = std::move(answer)] {
    auto* dialog = dynamic_cast<CRetrieveViewOptionsDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      ADD_FAILURE() << "no retrieval dialog";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    shownText = dialog->Text()->text().toStdString();
    filterShown = dialog->Box("FILTER")->isChecked();
    answer(*dialog);
  });
}

TEST(RetrieveViewOptionsDialog, EveryBoxShowsItsSwitchAndOkTakesThemAllBack) {
  TestApp();
  CRetrieveViewOptionsDlg dialog;
  EXPECT_EQ(dialog.Box("COLUMNS"), nullptr);
  for (const RetrieveViewSwitch& entry : kRetrieveViewSwitches) {
    if (std::string(entry.key) == "COLUMNS") continue;
    SCOPED_TRACE(entry.key);
    // Each box on its own: set only its switch, see only its box ticked,
    // untick it and see only that switch change.
    RetrieveViewOptions options;
    for (const RetrieveViewSwitch& other : kRetrieveViewSwitches) options.Set(other.key, 0);
    options.Set(entry.key, 1);
    dialog.options = options;
    dialog.LoadValues();
    for (const RetrieveViewSwitch& other : kRetrieveViewSwitches)
      if (QCheckBox* box = dialog.Box(other.key)) {
        EXPECT_EQ(box->isChecked(), std::string_view(other.key) == entry.key) << other.key;
      }
    dialog.show();
    ClickRetrieveBox(dialog.Box(entry.key));
    PressRetrieveButton(dialog, QDialogButtonBox::Ok);
    for (const RetrieveViewSwitch& other : kRetrieveViewSwitches)
      EXPECT_EQ(dialog.options.Get(other.key), 0) << other.key;
  }
}

TEST(RetrieveViewOptionsDialog, ARetrievalShowsTheViewsNameAndTheHideBoxIsWrittenToTheFile) {
  TestApp();
  TempDir dir;
  const std::filesystem::path file = dir.path() / "costs.opt";
  std::ofstream(file, std::ios::binary) << "FILTER=0\r\nCOLUMNS=0\r\n";
  std::string shownText;
  bool filterShown = true;
  AnswerRetrievalDialog(shownText, filterShown, [](CRetrieveViewOptionsDlg& dialog) {
    ClickRetrieveBox(dialog.Box("HIDEDIALOG"));
    PressRetrieveButton(dialog, QDialogButtonBox::Ok);
  });
  const RetrieveViewChoice choice = ChooseRetrieveViewOptions(file, false, RetrieveViewOptionsDialog("Costs", nullptr));
  EXPECT_TRUE(choice.retrieve);
  EXPECT_EQ(shownText, "View Name: Costs");
  EXPECT_FALSE(filterShown);
  std::ifstream in(file, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_NE(written.str().find("HIDEDIALOG=1\r\n"), std::string::npos);
  EXPECT_NE(written.str().find("COLUMNS=0\r\n"), std::string::npos);  // no box: passed through
  EXPECT_NE(written.str().find("FILTER=0\r\n"), std::string::npos);
}

// The retrieval asks through the program's prompt: the request's switches
// fill the boxes, the user's ticks come back in the answer, Cancel says so.
TEST(RetrieveViewOptionsDialog, TheProgramsPromptAnswersTheRetrievalsRequestWithThisDialog) {
  TestApp();
  QtPrompt prompt;
  prompt.SetChoiceDialog(kRetrieveViewOptionsDialog, AskRetrieveViewOptions);
  RetrieveViewOptions stored = RetrieveViewOptions::ReaderDefaults();
  stored.Set("FILTER", 0);
  stored.Set("COLUMNS", 0);
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    std::string shownText;
    bool filterShown = true;
    AnswerRetrievalDialog(shownText, filterShown, [ok](CRetrieveViewOptionsDlg& dialog) {
      ClickRetrieveBox(dialog.Box("SORT"));
      PressRetrieveButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    RetrieveViewOptions options = stored;
    const bool taken = TakeRetrieveViewOptionsAnswer(prompt.AskChoice(RetrieveViewOptionsRequest("Costs", options)), options);
    EXPECT_EQ(taken, ok);
    EXPECT_EQ(shownText, "View Name: Costs");
    EXPECT_FALSE(filterShown);
    EXPECT_EQ(options.Get("SORT"), ok ? 0 : 1);
    EXPECT_EQ(options.Get("FILTER"), 0);
    EXPECT_EQ(options.Get("COLUMNS"), 0);  // no box: passed through
    EXPECT_EQ(options.Get("TIMESCALE"), 1);
  }
}

}  // namespace
}  // namespace quel
