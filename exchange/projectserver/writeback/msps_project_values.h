#pragma once
// The project values step of the write-back: results of the plan's last
// risk analysis (a percentile or a statistic of the plan's finish date,
// cost or duration) into the fields of the project's summary row
// (reference 0), each measure's distribution selected once, in the order
// finish date, cost, duration.
namespace quel {

class MallorProgressLog;
class MspsServerDatabase;
class MspsUpdateModel;
class CRiskFile;

enum class MspsProjectValuesOutcome {
  // Written, or passed over with its lines (no results): the run goes on.
  Done,
  // The user would not write results of a plan changed since the analysis.
  Stopped,
};

// The statistic of a result field (0-332) on the loaded distribution; 0
// outside that range.
double MspsResultStatistic(const CRiskFile& file, int resultField);

MspsProjectValuesOutcome WriteMspsProjectValues(MspsUpdateModel& model, MallorProgressLog& log,
                                                MspsServerDatabase& database, long project, int minutesPerDay);

}  // namespace quel
