// Files the writer makes, cut short and with bytes changed, must never
// crash the loader, hang it or slip an index past it: each is either
// refused with a message or loaded with every record index in range.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "document/files/native/native_plan_loader.h"
#include "document/files/native/plan_load_checks.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/task_split_table.h"
#include "tests/document/files/plan_load_test_support.h"

namespace quel {

namespace {

class PlanLoadFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    PopulatePlan(source, 20);
    source.Values().password.clear();
    source.Doc().PlanInfo().Notes = "notes";
    bytes = StorePlanBytes(source);
  }

  // Loads one variant and checks what came of it.
  void Check(const std::string& variant, const std::string& what) {
    RecordingLoadHost host;
    LoadedPlan loaded;
    ASSERT_NO_THROW(loaded = LoadPlanBytes(context, variant, host)) << what;
    if (!loaded.result.loaded) {
      ++refused;
      EXPECT_TRUE(loaded.result.loadFailed) << what;
      const bool conversionRefused =
          std::find(host.calls.begin(), host.calls.end(), "ConvertPlanningUnits") != host.calls.end();
      EXPECT_TRUE(!loaded.result.failure.empty() || conversionRefused) << what;
      failures.push_back(loaded.result.failure);
      return;
    }
    ++accepted;
    const CBrenmoDoc& doc = loaded.plan->Doc();
    EXPECT_EQ(FindTimeAxisProblem(doc.GetDates().Settings()), "") << what;
    EXPECT_EQ(FindRecordIndexProblem(doc.GetRecords(), doc.GetCalendars().GetCalendarCount(),
                                     doc.GetSplitTable().GetSplitCount(), 0),
              "")
        << what;
    for (int r = 0; r < doc.GetRecords().GetResourceCount(); ++r) {
      const int calendar = doc.GetResource(r)->WorkCalendar;
      EXPECT_TRUE(calendar == -1 || doc.GetCalendars().GetBitmap(calendar) != nullptr) << what;
    }
  }

  DocumentTestContext context;
  PlanFileHarness source{context};
  std::string bytes;
  int refused = 0;
  int accepted = 0;
  std::vector<std::string> failures;

  int FailuresContaining(const std::string& text) const {
    return static_cast<int>(std::count_if(failures.begin(), failures.end(),
                                          [&](const std::string& f) { return f.find(text) != std::string::npos; }));
  }
};

TEST_F(PlanLoadFuzz, EveryCutIsRefused) {
  const std::size_t stride = std::max<std::size_t>(1, bytes.size() / 250);
  for (std::size_t cut = 0; cut < bytes.size(); cut += stride) Check(bytes.substr(0, cut), "cut at " + std::to_string(cut));
  for (std::size_t back = 1; back <= 40; ++back)
    Check(bytes.substr(0, bytes.size() - back), "cut " + std::to_string(back) + " from the end");
  EXPECT_EQ(accepted, 0);
}

TEST_F(PlanLoadFuzz, ChangedBytesAreRefusedOrLoadedSafely) {
  std::mt19937 random(20240315);
  std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
  std::uniform_int_distribution<int> flip(1, 255);
  std::uniform_int_distribution<int> flips(1, 3);
  for (int variant = 0; variant < 500; ++variant) {
    std::string changed = bytes;
    std::string what = "variant " + std::to_string(variant) + ":";
    for (int n = flips(random); n > 0; --n) {
      const std::size_t at = position(random);
      changed[at] = static_cast<char>(static_cast<std::uint8_t>(changed[at]) ^ static_cast<std::uint8_t>(flip(random)));
      what += " " + std::to_string(at);
    }
    Check(changed, what);
  }
  // Both outcomes occur: many flips land in texts that still read. Some
  // refusals come from the index checks, not from the reading itself.
  EXPECT_GT(refused, 0);
  EXPECT_GT(accepted, 0);
  EXPECT_GT(FailuresContaining(" names "), 0);
}

TEST_F(PlanLoadFuzz, ChangedDigitsOfNumberTexts) {
  // Texts are stored wide: a digit is a byte '0'-'9' followed by a zero.
  std::mt19937 random(7);
  std::vector<std::size_t> digits;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] >= '0' && bytes[i] <= '9' && bytes[i + 1] == '\0') digits.push_back(i);
  ASSERT_FALSE(digits.empty());
  std::uniform_int_distribution<std::size_t> pick(0, digits.size() - 1);
  const std::string replacements = "9-0";
  for (int variant = 0; variant < 300; ++variant) {
    std::string changed = bytes;
    const std::size_t at = digits[pick(random)];
    changed[at] = replacements[static_cast<std::size_t>(variant) % replacements.size()];
    Check(changed, "digit at " + std::to_string(at));
  }
}

}  // namespace

}  // namespace quel
