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
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &leave);
    QApplication::processEvents();
  }
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Fills the next modal "Add New Weather Event Calendar" and presses OK.
  void AnswerNewCalendar(const QString& name) {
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
  EXPECT_EQ(Flag(), "TRUE");
  EXPECT_EQ(TasksWithId("WEATHER"), 1);
  // Escape is no way out.
  window.reject();
  EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(FrmWeatherTest, ANewEventCalendarIsListedWithAPeriodAMonthAndItsBoxesCheckTheirText) {
  weather::WriteWeatherPlanFlag(planObject_.Get(), true);
  frmWeather window(OpenWindow());
  window.show();
  AnswerNewCalendar(QStringLiteral("north sea winter storms"));
  window.AddCalendarButton()->click();
  ASSERT_EQ(window.EventCalendarList()->count(), 1);
  EXPECT_EQ(window.EventCalendarList()->item(0)->text(), "NORTH SEA WINTE");
  EXPECT_EQ(window.EventCalendarList()->currentRow(), 0);
  ASSERT_EQ(window.PeriodList()->topLevelItemCount(), 12);
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(1), "March");
  EXPECT_TRUE(window.PeriodList()->isColumnHidden(0));
  EXPECT_EQ(window.PeriodBox(1)->text(), "March");
  EXPECT_EQ(window.TaskCalendarCombo()->findText(QStringLiteral("NORTH SEA WINTE")) >= 0, true);

  Type(window.PeriodBox(4), QStringLiteral("50"));
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(4), "50") << "the row echoes the typing";
  Leave(window.PeriodBox(4));
  EXPECT_EQ(window.PeriodBox(4)->text(), "50%");
  EXPECT_EQ(window.PeriodList()->topLevelItem(0)->text(4), "50%");

  Type(window.PeriodBox(2), QStringLiteral("31/02/2027"));
  Leave(window.PeriodBox(2));
  ASSERT_FALSE(prompt_->Shown().empty());
  EXPECT_EQ(prompt_->Shown().back().text, "31/02/2027 is not a valid date!");
  EXPECT_EQ(window.focusWidget(), window.PeriodBox(2)) << "the focus stays in the box";
  // Close waits for a good text.
  window.CloseButton()->click();
  EXPECT_TRUE(window.isVisible());
  Type(window.PeriodBox(2), QStringLiteral("2/3/27"));
  Leave(window.PeriodBox(2));
  EXPECT_EQ(window.PeriodBox(2)->text(), "02/Mar/2027");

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
  ASSERT_TRUE(plan_->FindTaskIndexById(window.PeriodList()->topLevelItem(0)->text(0).toStdString(), task));
  EXPECT_EQ(plan_->GetTask(task)->Description, "Storm season");
  EXPECT_TRUE(prompt_->ScriptUsedUp());
}

TEST_F(FrmWeatherTest, HelpOpensTheWeatherPageOfTheGuide) {
  frmWeather window(OpenWindow());
  window.HelpButton()->click();
  EXPECT_EQ(helpTopics_, std::vector<std::string>{"C21_WeatherOverview.html"});
  EXPECT_EQ(GuidePageOfTopic("C21_WeatherOverview.html"), "weather.html");
  EXPECT_TRUE(std::filesystem::exists(SourceTreePath("resources/help/weather.html")));
  // Without the program's help the window says so.
  moduleHost_.showHelpTopic = nullptr;
  window.HelpButton()->click();
  ASSERT_FALSE(prompt_->Shown().empty());
  EXPECT_NE(prompt_->Shown().back().text.find("C21_WeatherOverview.html"), std::string::npos);
}

}  // namespace
}  // namespace quel
