// Opening the Calendars dialog's engine half and cancelling it on a plan of
// 100 calendars at 96 periods a day (each bitmap 876,001 bytes): the backup
// copies every calendar with its bitmap, Cancel puts them all back. Reports
// the bitmap bytes copied and the heap bytes a pass takes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/allocation_counter.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/calendars/calendar_dialog_model.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

constexpr int kBenchCalendars = 100;

void BM_CalendarDialogOpenAndCancel(benchmark::State& state) {
  ApplicationContext context;
  auto plan = std::make_unique<CBrenmoDoc>(context);
  plan->OnNewDocument();
  std::string error;
  plan->RestructureSubUnits(96, nullptr, error);
  for (int c = plan->GetCalendars().GetCalendarCount(); c < kBenchCalendars; ++c)
    plan->AddCalendar("Calendar " + std::to_string(c));
  std::size_t copied = 0;
  std::size_t heap = 0;
  for (auto _ : state) {
    const std::size_t before = bench::AllocatedBytes();
    CalendarDialogModel model(*plan);
    copied = model.BackupBitmapBytes();
    model.Cancel();
    heap = bench::AllocatedBytes() - before;
    benchmark::DoNotOptimize(plan->GetCalendars().GetBitmap(kBenchCalendars - 1));
  }
  state.counters["calendars"] = static_cast<double>(plan->GetCalendars().GetCalendarCount());
  state.counters["bitmap_bytes_copied"] = static_cast<double>(copied);
  state.counters["heap_bytes_per_pass"] = static_cast<double>(heap);
}
BENCHMARK(BM_CalendarDialogOpenAndCancel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
