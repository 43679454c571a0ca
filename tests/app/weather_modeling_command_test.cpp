// Risk > Weather Modeling... in the started program: the weather module
// (loaded from the build's registration) opens its window on the active
// plan, and a plan holding risk factors is refused.
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/automation/resident_modules.h"
#include "app/plans/plan_document_list.h"
#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "modules/weather/ui/frm_weather.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/commands/command_ids.h"
#include "tests/app/started_program_test.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

constexpr int kWeatherModelingCommand = 35962;

class WeatherModelingCommandTest : public StartedProgramTest {
 protected:
  // The base class has already started the program and prompt has its initial value, so both can
  // be used here. The template must be ready before NewPlan is called.
  WeatherModelingCommandTest() {
    UseBlankPlanTemplate();
    app->Context().SetPrompt(prompt);
  }
  // The weather module as the program folder's registration names it.
  void LoadWeatherModule() {
    // The registration is read from the build's program folder, not the test's own, and the
    // Modules path is passed along with its text. The module pointer may be null afterwards, so
    // the test asserts it.
    const std::filesystem::path modules = BuildProgramFolder() / "Modules";
    std::ifstream file(modules / "WeatherCalendars.registration");
    std::stringstream text;
    text << file.rdbuf();
    ProcessClassRegistry().LoadText(text.str(), "WeatherCalendars.registration", modules);
    app->m_pWeatherCalendars = CreateResidentModule(kWeatherCalendarsModuleClassId);
  }
  // The new plan's window is made active because the weather command works on the active plan.
  // Window and plan are both taken from the front of their lists, so this suits the first plan of
  // a test.
  CBrenmoDoc& NewPlan() {
    app->Router().Execute(commands::kFileNewFromTemplate);
    QMdiArea& area = Area();
    area.setActiveSubWindow(area.subWindowList().front());
    return *app->Plans()->Plans().front();
  }

  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
};

TEST_F(WeatherModelingCommandTest, OpensTheWeatherWindowOnTheActivePlan) {
  ASSERT_TRUE(started);
  LoadWeatherModule();
  ASSERT_NE(app->m_pWeatherCalendars, nullptr) << "the module library loads";
  CBrenmoDoc& plan = NewPlan();
  bool shown = false;
  // The command does not return while its modal window is open, so the steps are queued beforehand
  // and run inside that window's event loop. An ASSERT in here leaves just the lambda; the check
  // of shown after the command then stops the test.
  QTimer::singleShot(0, [&] {
    auto* window = dynamic_cast<weather::frmWeather*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    shown = true;
    EXPECT_EQ(window->windowTitle(), "Weather Modeling");
    window->WeatherBox()->click();
    // Closing ends the modal loop and lets the command return.
    window->CloseButton()->click();
  });
  app->Router().Execute(kWeatherModelingCommand);
  ASSERT_TRUE(shown);
  EXPECT_EQ(plan.GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""), "TRUE");
  int summary = -1;
  EXPECT_TRUE(plan.FindTaskIndexById("WEATHER", summary));
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(WeatherModelingCommandTest, APlanWithRiskFactorsIsRefused) {
  ASSERT_TRUE(started);
  CBrenmoDoc& plan = NewPlan();
  // The risk factors go straight into the plan's data. LoadWeatherModule is not called, as the
  // refusal must not depend on it.
  plan.GetPlanTexts().SetPlanData("RISKFACTORS", "<RiskFactors><RiskFactor Name=\"Ground\"/></RiskFactors>");
  app->Router().Execute(kWeatherModelingCommand);
  ASSERT_EQ(prompt->Shown().size(), 1U);
  EXPECT_EQ(prompt->Shown()[0].text, "Risk Factors is being used.");
  // The default passed in comes back, so the refused command wrote nothing to the plan.
  EXPECT_EQ(plan.GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""), "");
}

}  // namespace
}  // namespace quel
