// The reporting database writer: a fresh copy of the template filled from
// reporting XML of 1,000 and 10,000 risks (a risk, two impacts, three task
// impacts and two response actions each: about 80,000 rows for 10,000).
// Counters: `rows` per second and `commits` per publish.
//   quel_risk_database_saver_bench --benchmark_filter=RiskDatabase
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "modules/risk_database_saver/reporting_database.h"

namespace quel::dbsaver {
namespace {

namespace fs = std::filesystem;

// Builds reporting XML as text, writes it to a file once, then times how long a database takes to
// be copied and filled from it. The builder hands back its row count through a reference, and the
// benchmark turns that count into a rate after the loop. A failed copy or import throws, so a
// broken run reports no figures.
std::string BenchReportXml(int risks, long& rows) {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><qlrptdb:Quellarion xmlns:qlrptdb=\"urn:quellarion:reportingdb\">"
                     "<Plan><PlanID>B</PlanID><Title>Bench</Title><LastModified>2024-01-01 00:00:00</LastModified></Plan>";
  // Starts at 1 for the single Plan element; each risk then adds 8, so 1,000 risks give 8,001
  // rows.
  rows = 1;
  for (int r = 0; r < risks; ++r) {
    const std::string id = "R" + std::to_string(r);
    text += "<Risk><PlanID>B</PlanID><ID>" + id + "</ID><Title>Risk " + id +
            "</Title><Type>Threat</Type><Status>Open</Status><Exposure>1500.5</Exposure><PreProbability>3</PreProbability>"
            "<PreScore>12</PreScore></Risk>";
    for (int k = 0; k < 2; ++k)
      text += "<Impact><PlanID>B</PlanID><RiskID>" + id + "</RiskID><Assessment>Pre-mitigation</Assessment><Name>Cost</Name><Value>" +
              std::to_string(k + 1) + "</Value></Impact>";
    // Task numbers run on across risks, so no two task impacts share one: risk 2 gets T6, T7 and
    // T8.
    for (int k = 0; k < 3; ++k)
      text += "<TaskImpact><PlanID>B</PlanID><RiskID>" + id + "</RiskID><TaskID>T" + std::to_string(r * 3 + k) +
              "</TaskID><DurMin>2</DurMin><DurLikely>3</DurLikely><DurMax>5</DurMax><CostLikely>150.5</CostLikely></TaskImpact>";
    for (int k = 0; k < 2; ++k)
      text += "<ResponseAction><PlanID>B</PlanID><RiskID>" + id +
              "</RiskID><Description>Step</Description><MitigationCost>100</MitigationCost><Status>Proposed</Status></ResponseAction>";
    rows += 8;
  }
  return text + "</qlrptdb:Quellarion>";
}

void BM_RiskDatabasePublish(benchmark::State& state) {
  const int risks = static_cast<int>(state.range(0));
  // The process id keeps two runs started side by side out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("quel_saver_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  long rows = 0;
  const fs::path report = folder / "db.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loop reads it. The same call sets `rows`.
  std::ofstream(report, std::ios::binary) << BenchReportXml(risks, rows);
  int commits = 0;
  for (auto _ : state) {
    // A new object each pass, so opening, copying, filling and destruction are all inside the
    // timed part.
    clsDatabase database{fs::path(QUEL_OTHERS_DIR)};
    if (!database.SaveAs((folder / "report.db").string(), true)) throw std::runtime_error("the copy failed");
    if (!database.ImportXML(report.string())) throw std::runtime_error(database.LastError());
    commits = database.Commits();
  }
  // `rows` is the count of one pass; this flag multiplies it by the iterations before dividing by
  // the time.
  state.counters["rows"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["commits"] = commits;
  fs::remove_all(folder);
}

BENCHMARK(BM_RiskDatabasePublish)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel::dbsaver

BENCHMARK_MAIN();
