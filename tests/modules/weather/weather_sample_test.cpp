// The weather sample as the program ships it: its weather delays and widens
// the completion against the same plan with the weather switched off, and
// the run leaves calendars and schedule as it found them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <numeric>
#include <vector>

#include "tests/modules/weather/weather_plan_fixture.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// Opens a private copy of the shipped sample and runs it with one seed, first with its weather and
// then with the plan flag off, to compare the completion's finish days. The fixture's plan pointer
// is redirected to the copy, so the inherited helpers work on the sample. Snapshots of calendars
// and schedule are taken before the listener starts and compared after the run. A second test
// compares the bytes of the results file between runs and thread settings.
class WeatherSampleTest : public WeatherPlanTest {
 protected:
  void SetUp() override {
    WeatherPlanTest::SetUp();
    const std::filesystem::path path = folder_ / "Building Plan with Weather.plan";
    // A run writes its results beside the plan, so the copy in the temporary folder keeps them out
    // of the program's Samples folder.
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan with Weather.plan", path);
    plan_ = host_.OpenPlanDocument(path.string());
    ASSERT_NE(plan_, nullptr);
  }
  // The completion's finish day in each iteration.
  std::vector<double> CompletionFinishes(int iterations) {
    const int completion = plan_->GetTaskIndexById("A6030");
    std::vector<double> finishes;
    WeatherIterationProbe probe(host_.EventHub(),
                                [&](CBrenmoDoc&) { finishes.push_back(FinishDay(completion)); });
    // The seed is fixed, so the wet and the dry run differ by the weather flag and not by the
    // choice of seed.
    EXPECT_TRUE(Run(iterations, 2025));
    return finishes;
  }
};

// An empty list would divide zero by zero and give NaN; the test asserts 300 values before it
// calls this.
double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The standard deviation over all values, divided by n and not n - 1. For 2 and 4 the mean is 3,
// the squares add up to 2, and the result is 1.
double Spread(const std::vector<double>& values) {
  const double mean = Mean(values);
  double sum = 0.0;
  for (const double value : values) sum += (value - mean) * (value - mean);
  return std::sqrt(sum / static_cast<double>(values.size()));
}

TEST_F(WeatherSampleTest, WeatherMovesAndWidensTheCompletionAndLeavesThePlanAsItWas) {
  ASSERT_TRUE(ReadWeatherPlanFlag(plan_));
  ASSERT_GE(FindWeatherSummary(*plan_), 0);
  // Holds copies of the bitmaps. Kept pointers would compare each calendar with itself after the
  // run and prove nothing.
  std::vector<CalendarBitmap> calendars;
  for (int c = 0; c < plan_->GetCalendars().GetCalendarCount(); ++c)
    calendars.push_back(*plan_->GetCalendars().GetBitmap(c));
  std::vector<std::pair<int, int>> schedule;
  for (int t = 0; t < plan_->GetTaskCount(); ++t)
    schedule.emplace_back(plan_->GetTask(t)->Start, plan_->GetTask(t)->Finish);

  StartListener();
  const std::vector<double> weather = CompletionFinishes(300);
  for (int c = 0; c < plan_->GetCalendars().GetCalendarCount(); ++c)
    EXPECT_TRUE(*plan_->GetCalendars().GetBitmap(c) == calendars[static_cast<std::size_t>(c)]) << "calendar " << c;
  for (int t = 0; t < plan_->GetTaskCount(); ++t) {
    EXPECT_EQ(plan_->GetTask(t)->Start, schedule[static_cast<std::size_t>(t)].first) << plan_->GetTask(t)->ID;
    EXPECT_EQ(plan_->GetTask(t)->Finish, schedule[static_cast<std::size_t>(t)].second) << plan_->GetTask(t)->ID;
    // The sample's tasks must come out without a constraint, so one put on during an iteration has
    // to be gone again.
    EXPECT_EQ(plan_->GetTask(t)->ConstraintType, 0) << plan_->GetTask(t)->ID;
  }

  // The listener stays connected; the flag alone has to switch the weather off for the second run.
  WriteWeatherPlanFlag(plan_, false);
  const std::vector<double> dry = CompletionFinishes(300);
  ASSERT_EQ(weather.size(), 300U);
  ASSERT_EQ(dry.size(), 300U);
  // The weather must cost more than 5 days on average, a margin that keeps a tiny shift from
  // passing.
  EXPECT_GT(Mean(weather), Mean(dry) + 5.0);
  EXPECT_GT(Spread(weather), Spread(dry));
}

TEST_F(WeatherSampleTest, OneSeedWritesTheSameResultsFileOnOneThreadOrEvery) {
  StartListener();
  const std::filesystem::path results = folder_ / "Building Plan with Weather.rsk";
  const auto runResults = [&](const char* threads) {
    if (threads != nullptr) {
      setenv("QUEL_RISK_THREADS", threads, 1);
    } else {
      // Clears a value inherited from the environment, so that this run really uses the default
      // number of threads.
      unsetenv("QUEL_RISK_THREADS");
    }
    EXPECT_TRUE(Run(200, 31));
    unsetenv("QUEL_RISK_THREADS");
    // Read in binary so that the bytes are compared unchanged. A file that cannot be opened gives
    // an empty text.
    std::ifstream in(results, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  };
  const std::string first = runResults(nullptr);
  // Without this, two missing files would compare as equal.
  ASSERT_FALSE(first.empty()) << results;
  // Compared inside EXPECT_TRUE, so a mismatch does not print two whole results files.
  EXPECT_TRUE(runResults(nullptr) == first) << "a second run of the seed";
  EXPECT_TRUE(runResults("1") == first) << "one thread";
}

}  // namespace
}  // namespace quel
