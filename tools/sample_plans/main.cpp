// Writes the program's sample plans into the folder given: a building plan,
// the same plan with risks and the results of a risk analysis, its weather
// version, and a large plan for trying speed. Each is built through the
// plan document and saved by it, so the samples always match the format the
// program reads.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "tools/sample_plans/building_sample.h"
#include "tools/sample_plans/sample_plan_builder.h"
#include "tools/sample_plans/speed_sample.h"
#include "tools/sample_plans/weather_sample.h"

namespace {

// Local noon of 3 March 2025, a Monday: the samples start on the same day
// whenever they are built.
std::chrono::system_clock::time_point SampleStartDay() {
  std::tm parts{};
  parts.tm_year = 2025 - 1900;
  parts.tm_mon = 2;
  parts.tm_mday = 3;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

void Save(quel::CBrenmoDoc& plan, quel::ApplicationContext& context, const std::filesystem::path& path) {
  if (!plan.OnSaveDocument(path))
    throw std::runtime_error("cannot write the sample plan " + path.string() + ": " + context.m_strLastError);
}

template <typename Build>
void WriteSample(quel::ApplicationContext& context, const std::filesystem::path& path, Build build) {
  quel::CBrenmoDoc plan(context);
  plan.OnNewDocument();
  quel::SamplePlanBuilder builder(plan);
  build(builder);
  plan.RunTimeAnalysis(0, 0);
  Save(plan, context, path);
}

void WriteRiskSample(quel::ApplicationContext& context, const std::filesystem::path& path) {
  quel::CBrenmoDoc plan(context);
  plan.OnNewDocument();
  quel::SamplePlanBuilder builder(plan);
  quel::BuildBuildingSample(builder);
  quel::AddBuildingRisks(builder);
  plan.RunTimeAnalysis(0, 0);
  // The results file goes beside the plan: the plan needs its path first.
  plan.SetPathName(path, false);
  quel::PlanRiskSettings& risk = plan.Settings().risk;
  risk.m_bRiskUserSeed = true;
  risk.m_nUserSeed = 2025;
  risk.m_nRiskIterations = 1000;
  risk.m_bSaveResInfo = true;
  const bool ran = plan.RunRiskAnalysis(&risk.m_nRiskIterations, false, false);
  plan.SetRiskRunning(false);
  if (!ran) throw std::runtime_error("the risk analysis of " + path.string() + " did not run: " + context.m_strLastError);
  Save(plan, context, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <samples folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  try {
    quel::ApplicationContext context;
    context.SetClock(std::make_shared<quel::FixedClock>(SampleStartDay()));
    std::filesystem::create_directories(folder);
    WriteSample(context, folder / "Building Plan.plan", [](quel::SamplePlanBuilder& b) { quel::BuildBuildingSample(b); });
    WriteRiskSample(context, folder / "Building Plan with Risks.plan");
    WriteSample(context, folder / "Building Plan with Weather.plan", [](quel::SamplePlanBuilder& b) {
      quel::BuildBuildingSample(b);
      quel::AddBuildingRisks(b);
      quel::AddBuildingWeather(b);
    });
    WriteSample(context, folder / "Speed Trial 5000 Tasks.plan",
                [](quel::SamplePlanBuilder& b) { quel::BuildSpeedSample(b, 5000); });
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
