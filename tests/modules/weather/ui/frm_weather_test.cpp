// frmWeather under the offscreen platform: the box that switches weather
// on, a new event calendar through its dialog, the period boxes checked
// when the focus leaves them, header clicks, Help and Close.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <memory>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "modules/weather/ui/frm_import.h"
#include "modules/weather/ui/frm_weather.h"
#include "modules/weather/ui/frm_weather_dates.h"
#include "modules/weather/weather_plan_data.h"
#include "platform/help_topics.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/modules/weather/weather_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

using weather::frmWeather;
using weather::WeatherDatesDialog;
using weather::WeatherWindowModel;

// These tests work frmWeather as a user would and then look at the plan behind it. The data date
// is fixed at 15 March 2027, because the months and dates offered for new calendars are counted
// from it. Modal dialogs are answered by zero timers that must be queued before the click that
// opens them, as the click does not return until the dialog closes. Help topics are recorded by a
// function in the module host.
class FrmWeatherTest : public WeatherWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    WeatherWindowTest::SetUp();
    SetDataDate(Day(2027, 3, 15));
    moduleHost_.showHelpTopic = [this](const std::string& topic) {
      helpTopics_.push_back(topic);
      return true;
    };
  }
  // Leaves the box as tabbing out of it does.
  void Leave(QLineEdit* box) {
    // The event goes straight to the box, so its check runs without a real change of focus.
    // Processing events afterwards lets anything the check has queued take effect before the test
    // looks.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
    QApplication::processEvents();
  }
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    // Selecting everything makes the typed text replace the old one.
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Fills the next modal "Add New Weather Event Calendar" and presses OK.
  void AnswerNewCalendar(const QString& name) {
    // The name is captured by value, since this function has returned when the timer fires.
    QTimer::singleShot(0, [name] {
      auto* dialog = dynamic_cast<WeatherDatesDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->NameBox()->setText(name);
      dialog->OkButton()->click();
    });
  }

  std::vector<std::string> helpTopics_;
};

TEST_F(FrmWeatherTest, OpensFixedWithItsTabsOffUntilWeatherIsSwitchedOn) {
  frmWeather window(OpenWindow());
  EXPECT_EQ(window.windowTitle(), "Weather Modeling");
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  // Equal minimum and maximum sizes keep the window from being resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  ASSERT_EQ(window.Tabs()->count(), 3);
  EXPECT_EQ(window.Tabs()->tabText(0), "Weather Events");
  EXPECT_EQ(window.Tabs()->tabText(1), "Weather Windows");
  EXPECT_EQ(window.Tabs()->tabText(2), "Assign to Tasks");
  EXPECT_EQ(window.WeatherBox()->text(), "Add weather modeling to this plan.");
  EXPECT_FALSE(window.WeatherBox()->isChecked());
  EXPECT_FALSE(window.Tabs()->isEnabled());
  EXPECT_EQ(window.TaskCalendarCombo()->count(), plan_->GetCalendars().GetCalendarCount());
  window.WeatherBox()->click();
  EXPECT_TRUE(window.Tabs()->isEnabled());
  // Switching the box on acts on the plan at once, without waiting for Close: the flag is stored
  // and exactly one WEATHER task is there.
  EXPECT_EQ(Flag(), "TRUE");
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
  // Escape is no way out.
  window.reject();
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(FrmWeatherTest, ANewEventCalendarIsListedWithAPeriodAMonthAndItsBoxesCheckTheirText) {
  // The flag is written before the window is made, so the tabs are usable from the start.
  weather::WriteWeatherPlanFlag(planObject_.Get(), true);
  frmWeather window(OpenWindow());
  window.show();
  AnswerNewCalendar(QStringLiteral("north sea winter storms"));
  window.AddCalendarButton()->click();
  ASSERT_EQ(window.EventCalendarList()->count(), 1);
  // The name is put in capitals and cut to 15 characters, which ends it in the middle of "WINTER".
  EXPECT_EQ(window.EventCalendarList()->item(0)->text(), "NORTH SEA WINTE");
  EXPECT_EQ(window.EventCalendarList()->currentRow(), 0);
  // A new calendar gets one period for each of twelve months, starting with the month of the data
  // date.
  ASSERT_EQ(window.PeriodList()->topLevelItemCount(), 12);
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(1), "March");
  EXPECT_TRUE(window.PeriodList()->isColumnHidden(0));
  EXPECT_EQ(window.PeriodBox(1)->text(), "March");
  EXPECT_EQ(window.TaskCalendarCombo()->findText(QStringLiteral("NORTH SEA WINTE")) >= 0, true);

  // Typing and checking are separate steps: the row repeats the raw "50", and only leaving the box
  // turns it into "50%" in both places.
  Type(window.PeriodBox(4), QStringLiteral("50"));
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(4), "50") << "the row echoes the typing";
  Leave(window.PeriodBox(4));
  EXPECT_EQ(window.PeriodBox(4)->text(), "50%");
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(4), "50%");

  // February has no 31st, so the text is refused with a message and the box keeps the focus.
  Type(window.PeriodBox(2), QStringLiteral("31/02/2027"));
  Leave(window.PeriodBox(2));
  ASSERT_FALSE(prompt_->Shown().empty());
  EXPECT_EQ(prompt_->Shown().back().text, "31/02/2027 is not a valid date!");
  EXPECT_EQ(window.focusWidget(), window.PeriodBox(2)) << "the focus stays in the box";
  // Close waits for a good text.
  window.CloseButton()->click();
  EXPECT_TRUE(window.isVisible());
  // The day comes first and the year may have two digits, so 2/3/27 is 2 March 2027.
  Type(window.PeriodBox(2), QStringLiteral("2/3/27"));
  Leave(window.PeriodBox(2));
  EXPECT_EQ(window.PeriodBox(2)->text(), "02/Mar/2027");

  // The signal is emitted in place of a click on the header. The first click leaves the March
  // period on top; the second reverses the order and brings up February, the last of the twelve
  // months.
  window.PeriodList()->header()->sectionClicked(3);
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(2), "02/Mar/2027");
  window.PeriodList()->header()->sectionClicked(3);
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(1), "February");

  // The selected row moved with the sort; a click picks the top one.
  window.PeriodList()->itemClicked(window.PeriodList()->topLevelItem(0), 1);
  EXPECT_EQ(window.PeriodBox(1)->text(), "February");
  Type(window.PeriodBox(1), QStringLiteral("Storm season"));
  window.CloseButton()->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  int task = -1;
  // The hidden first column holds the task id, which leads from a row to the plan's task that
  // stores the period.
  ASSERT_TRUE(plan_->FindTaskIndexById(window.PeriodList()->topLevelItem(0)->text(0).toStdString(), task));
  EXPECT_EQ(plan_->GetTask(task)->Description, "Storm season");
  EXPECT_TRUE(prompt_->ScriptUsedUp());
}

TEST_F(FrmWeatherTest, AWindowCalendarIsMadeThroughItsNameDialogAndItsDateBoxesCheckTheirText) {
  weather::WriteWeatherPlanFlag(planObject_.Get(), true);
  frmWeather window(OpenWindow());
  window.show();
  window.Tabs()->setCurrentIndex(1);
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<WeatherDatesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Weather Modeling");
    // The same dialog class serves both kinds of calendar; for a weather window it has no start
    // box at all, so callers must expect null here.
    EXPECT_EQ(dialog->StartBox(), nullptr) << "a name only";
    dialog->NameBox()->setText(QStringLiteral("frozen canal"));
    dialog->OkButton()->click();
  });
  window.AddWindowCalendarButton()->click();
  ASSERT_EQ(window.WindowCalendarList()->count(), 1);
  // Twelve characters fit, so this name is only put in capitals.
  EXPECT_EQ(window.WindowCalendarList()->item(0)->text(), "FROZEN CANAL");
  ASSERT_EQ(window.WindowList()->topLevelItemCount(), 1);
  EXPECT_TRUE(window.WindowList()->isColumnHidden(0));
  // The first window is filled in from the data date: box 2 holds that day and box 6 the day two
  // months later.
  EXPECT_EQ(window.WindowBox(2)->text(), "15/Mar/2027");
  EXPECT_EQ(window.WindowBox(6)->text(), "15/May/2027");
  // The window is shown with this tab in front, so the box is hidden for itself and not because
  // its page is.
  EXPECT_FALSE(window.WindowBox(5)->isVisible()) << "the spacer";

  Type(window.WindowBox(8), QStringLiteral("30/02/2027"));
  Leave(window.WindowBox(8));
  EXPECT_EQ(prompt_->Shown().back().text, "30/02/2027 is not a valid date!");
  EXPECT_EQ(window.focusWidget(), window.WindowBox(8)) << "the focus stays in the box";
  // Read with the day first, this is 1 June and not 6 January.
  Type(window.WindowBox(8), QStringLiteral("1/6/2027"));
  Leave(window.WindowBox(8));
  EXPECT_EQ(window.WindowBox(8)->text(), "01/Jun/2027");
  EXPECT_EQ(window.WindowList()->topLevelItem(0)->text(8), "01/Jun/2027");

  window.AddWindowButton()->click();
  EXPECT_EQ(window.WindowList()->topLevelItemCount(), 2);
  Type(window.WindowBox(1), QStringLiteral("Canal frozen"));
  window.CloseButton()->click();
  EXPECT_EQ(window.result(), QDialog::Accepted);
  int task = -1;
  // After a second window was added, the typed description still belongs to the top row, whose
  // task is found through its hidden id.
  ASSERT_TRUE(plan_->FindTaskIndexById(window.WindowList()->topLevelItem(0)->text(0).toStdString(), task));
  EXPECT_EQ(plan_->GetTask(task)->Description, "Canal frozen");
}

TEST_F(FrmWeatherTest, TheAssignTabTicksWeatherCalendarsForTheClickedTask) {
  const Ref<Dispatch> tasks = GetObjectValue(*planObject_, "Tasks");
  // The tasks are added before the window is opened, so that its tree has something to list.
  for (const auto& [id, description] : {std::pair{"P1", "Pump house"}, std::pair{"V1", "Valve"}}) {
    const Ref<Dispatch> task = GetObjectValue(*tasks, "Add");
    PutValue(*task, "ID", {Variant::Text(id)});
    PutValue(*task, "Description", {Variant::Text(description)});
  }
  weather::WriteWeatherPlanFlag(planObject_.Get(), true);
  WeatherWindowModel& model = OpenWindow();
  // Making the calendar through the model spares the name dialog; the window built afterwards
  // lists it.
  ASSERT_TRUE(model.AddNewEventCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1)));
  frmWeather window(model);
  window.show();
  window.Tabs()->setCurrentIndex(2);
  QTreeWidgetItem* root = window.TaskTree()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  // Just P1 and V1 are listed, although the weather calendar keeps its periods as tasks in the
  // same plan.
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_FALSE(root->child(0)->icon(0).isNull());
  ASSERT_EQ(window.EventCalendarChecks()->count(), 1);
  EXPECT_FALSE(window.EventCalendarChecks()->isEnabled()) << "no task clicked yet";

  QTreeWidgetItem* pump = root->child(0);
  EXPECT_EQ(pump->text(0), "P1 - Pump house");
  window.TaskTree()->itemClicked(pump, 0);
  EXPECT_TRUE(window.EventCalendarChecks()->isEnabled());
  EXPECT_TRUE(window.NoSplitBox()->isEnabled());
  // A tick is applied to the clicked task at once, as a resource assignment, and does not wait for
  // Close.
  window.EventCalendarChecks()->item(0)->setCheckState(Qt::Checked);
  int task = -1;
  ASSERT_TRUE(plan_->FindTaskIndexById("P1", task));
  const Ref<Dispatch> assignments = GetObjectValue(*GetObjectValue(*tasks, "Item", {Variant::Text("P1")}),
                                                   "ResourceAssignments");
  EXPECT_EQ(GetLong(*assignments, "Count"), 1);
  window.NoSplitBox()->click();
  // The choice is stored on the task itself, as the text "True".
  EXPECT_EQ(weather::GetWeatherSetting(*GetObjectValue(*tasks, "Item", {Variant::Text("P1")}), "nosplit", ""), "True");

  // The root stands for no task, so the checks are cleared and disabled. That clearing must not be
  // taken for the user removing a tick, which would delete the assignment P1 has just been given.
  window.TaskTree()->itemClicked(root, 0);
  EXPECT_FALSE(window.EventCalendarChecks()->isEnabled());
  EXPECT_EQ(window.EventCalendarChecks()->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(GetLong(*assignments, "Count"), 1) << "showing writes nothing";

  Type(window.FindBox(), QStringLiteral("pump"));
  window.FindButton()->click();
  // The root is fetched again after the search instead of trusting the earlier pointer. Typing
  // "pump" finds "Pump house", so case does not matter, and V1 is no longer listed.
  root = window.TaskTree()->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->child(0)->text(0), "P1 - Pump house");
}

TEST_F(FrmWeatherTest, HelpOpensTheWeatherPageOfTheGuide) {
  frmWeather window(OpenWindow());
  window.HelpButton()->click();
  EXPECT_EQ(helpTopics_, std::vector<std::string>{"C21_WeatherOverview.html"});
  // The window asks for a topic name, which the guide maps to a page of its own; the page must
  // also exist among the resources, or the button would lead nowhere.
  EXPECT_EQ(GuidePageOfTopic("C21_WeatherOverview.html"), "weather.html");
  EXPECT_TRUE(std::filesystem::exists(SourceTreePath("resources/help/weather.html")));
  // Without the program's help the window says so.
  moduleHost_.showHelpTopic = nullptr;
  window.HelpButton()->click();
  ASSERT_FALSE(prompt_->Shown().empty());
  // Only the topic's name is looked for, so the rest of the message can change freely.
  EXPECT_NE(prompt_->Shown().back().text.find("C21_WeatherOverview.html"), std::string::npos);
}

// frmImport lists the sheets with their kinds; OK on a sheet of the other
// kind says so and stays open, a double click on the right one takes it.
TEST_F(FrmWeatherTest, TheSheetChoiceRefusesTheOtherKindAndTakesTheRightOne) {
  // Each sheet is a name with its kind, and the last argument is the kind wanted: WINDS fits,
  // GATES does not.
  weather::ImportSheetChoice choice({{"WINDS", "Weather-Events"}, {"GATES", "Weather-Windows"}}, "Weather-Events");
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Import Calendars From Excel");
    // The widgets are found by their object names, so renaming "lstCals" or "cmdOK" in the dialog
    // breaks this test.
    auto* list = dialog->findChild<QTreeWidget*>("lstCals");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Weather-Windows");
    list->setCurrentItem(list->topLevelItem(1));
    dialog->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_TRUE(dialog->isVisible()) << "a sheet of the other kind keeps the dialog open";
    // A double click on the right sheet takes it.
    emit list->itemDoubleClicked(list->topLevelItem(0), 0);
    // If the double click did not close the dialog, this does; otherwise a failing test would hang
    // in the modal loop.
    if (dialog->isVisible()) dialog->reject();
  });
  weather::ShowImportSheetDialog(choice, nullptr);
  // The message names the kind of the refused sheet in small letters. The refusal leaves no trace
  // in the choice, which ends accepted with WINDS.
  EXPECT_EQ(prompt_->Shown().back().text, "You can't import weather-windows data into a weather period calendar!");
  EXPECT_TRUE(choice.Accepted());
  EXPECT_EQ(choice.SelectedSheet(), "WINDS");
}

}  // namespace
}  // namespace quel
