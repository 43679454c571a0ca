/*
 * Collects the cash-flow series of a risk run, writes them to an XML file beside the risk results,
 * and reads that file back. For a run, LoadSettings resolves the pairs of resource and filter,
 * CollectIteration then appends each pair's series as finished XML text, and Close writes the file
 * in one go. For reading, CheckFile compares the stored checksum with the plan's present
 * fingerprint, ReadContents lists the pairs and ReadCombination fetches the values of one. The
 * readers stream through the file and depend on the element names and nesting that WriteFileText
 * produces.
 */
#include "document/cashflow/pcf_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/dates/time_axis.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "document/cashflow/pcf_settings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "core/xml/xml_element.h"
#include "core/xml/xml_stream_reader.h"

namespace quel {

namespace {

// "%f" without a temporary string for finite values.
void AppendFixed(std::string& out, double value) {
  // Infinities and NaN go through FormatDouble; the buffer below is for finite values.
  if (!std::isfinite(value)) {
    out += FormatDouble(value);
    return;
  }
  // The largest double has 309 digits before the point; with sign, point and six decimals that
  // makes 317 characters, so the conversion cannot run out of room.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  out.append(buffer, result.ptr);
}

// Only the text is escaped, so the name must already be a valid element name.
void AppendElement(std::string& out, std::string_view name, std::string_view text) {
  out += '<';
  out += name;
  out += '>';
  AppendEscapedXmlText(out, text);
  out += "</";
  out += name;
  out += '>';
}

// Numbers from a file may exceed an int; they stop at its limits instead of wrapping around.
int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The most values a run of the plan writes for one combination: its
// requested iterations, each with a value for every period of the type from
// the start to the end of the plan's time axis.
long long PlanValueLimit(PlanCashFlow& plan, int periodType, int start) {
  const int axisEnd = GetTimeAxisLength(plan.Periods().GetUnitsPerDay());
  // The start may come from a file and lie outside the axis, so it is moved to the nearer end
  // first.
  const int reference = std::clamp(start, 0, axisEnd);
  const long long periods =
      IsPeriodType(periodType) ? std::max(plan.Periods().GetPeriodIndex(axisEnd, periodType, false, reference), 0) + 1LL
                               : 1LL;
  // The product is formed in long long. With 1000 iterations and a last period index of 59 the
  // limit is 1000 x 60 = 60000 values. Fewer than one requested iteration counts as one.
  return std::max(plan.GetRequestedIterations(), 1) * periods;
}

// The text of the element at which the reader stands (start), up to its
// end; false on a read error.
bool ReadElementText(XmlStreamReader& reader, std::string& text) {
  // Takes the end tag as well, so the caller's own loop never sees that end element. Text of
  // nested elements is left out: x, a child holding y, then z gives xz.
  text.clear();
  int open = 1;
  while (open > 0) {
    switch (reader.Next()) {
      case XmlNodeKind::StartElement:
        ++open;
        break;
      case XmlNodeKind::EndElement:
        --open;
        break;
      case XmlNodeKind::Text:
        if (open == 1) text += reader.Text();
        break;
      case XmlNodeKind::End:
      case XmlNodeKind::Error:
        return false;
    }
  }
  return true;
}

}  // namespace

// Cuts the last four characters, which suits a three-letter extension: plan.dat becomes
// plan-PCF.xml. A path shorter than that leaves only the suffix.
std::filesystem::path CPCFData::MakeDataFilePath(const std::filesystem::path& resultsFile) {
  const std::string text = resultsFile.string();
  return std::filesystem::path(Utf16Left(text, std::max(Utf16Length(text) - 4, 0)) + "-PCF.xml");
}

CPCFData::CPCFData(PlanCashFlow& plan, const std::filesystem::path& resultsFile)
    : plan_(plan), path_(MakeDataFilePath(resultsFile)) {}

CPCFData::~CPCFData() = default;

// The combinations point to filters that filterMap_ owns, so the two are always emptied together.
void CPCFData::ResetRun() {
  filterMap_.clear();
  combinations_.clear();
  filters_.clear();
  periodCount_ = 0;
  iterationCount_ = 0;
}

bool CPCFData::LoadSettings(std::string_view settingsText) {
  const std::optional<XmlElement> root = ParseXmlDocument(settingsText);
  if (!root) {
    // Drops what an earlier call had loaded, so no old combinations are collected after a failure.
    ResetRun();
    return false;
  }
  return LoadSettings(*root);
}

// Prepares a run and returns false when no usable combination remains. Unknown resources, unknown
// filter names and filters that cannot be made are passed over without failing the rest.
bool CPCFData::LoadSettings(const XmlElement& settings) {
  ResetRun();
  plan_.LoadCustomPeriods();
  collectionPeriod_ = plan_.GetCollectionPeriodType();
  // Taken before the first iteration, because a run moves the plan's inputs and a later
  // fingerprint would not be that of the plan as entered.
  checkSum_ = FormatDouble(plan_.ComputeInputFingerprint());

  const PcfAnalysisSettings read = ReadPcfAnalysisSettings(settings);
  const PlanDates& dates = plan_.Dates();
  startDate_ = read.startDate.empty() ? 0 : dates.ParseDateXml(read.startDate, false, false);
  // Steps in both for a missing date and for one that reads as 0.
  if (startDate_ == 0) startDate_ = plan_.GetDiscountStartDate();
  // Formatted from the date finally chosen, so the file states the start the series were really
  // built from.
  startDateXml_ = dates.FormatDateXml(startDate_, false, false);

  // A later filter of the same description replaces an earlier one.
  for (const XmlElement& form : read.filters) {
    std::unique_ptr<ICashFlowFilter> filter = plan_.MakeFilter(form);
    if (filter == nullptr) continue;
    std::string name = filter->GetDescription();
    // Replacing destroys the earlier filter. That is harmless at this point, as the combinations
    // that point to filters are made only afterwards.
    filterMap_[std::move(name)] = std::move(filter);
  }
  for (const PcfCombinationName& name : read.combinations) {
    const int resource = plan_.FindResourceById(name.resourceId);
    if (resource < 0) continue;
    // A combination must name a filter of the settings: what it would
    // collect otherwise is undefined.
    const auto filter = filterMap_.find(name.filterName);
    if (filter == filterMap_.end()) continue;
    combinations_.push_back({resource, filter->second.get()});
  }
  return !combinations_.empty();
}

// Finds the place in the output for a combination's filter and resource, or adds it. The place is
// kept as two indices, since pointers into these vectors would not survive their growth.
void CPCFData::Locate(Combination& combination) {
  const std::string filterName = combination.filter->GetDescription();
  const std::string& resourceName = plan_.Records().GetResource(combination.resource)->ID;
  auto filter =
      std::find_if(filters_.begin(), filters_.end(), [&](const FilterOut& f) { return f.name == filterName; });
  if (filter == filters_.end()) {
    FilterOut added;
    added.name = filterName;
    XmlElement definition("FilterDefinition");
    combination.filter->WriteXml(definition);
    // Set again after WriteXml has had the element, so it carries the name the readers look for in
    // any case.
    definition.name = "FilterDefinition";
    added.definition = WriteXmlElement(definition);
    filters_.push_back(std::move(added));
    // push_back may move the vector's elements, so the iterator from the search is replaced.
    filter = filters_.end() - 1;
  }
  auto resource = std::find_if(filter->resources.begin(), filter->resources.end(),
                               [&](const ResourceOut& r) { return r.name == resourceName; });
  if (resource == filter->resources.end()) {
    filter->resources.push_back({resourceName, {}});
    resource = filter->resources.end() - 1;
  }
  combination.filterOut = static_cast<int>(filter - filters_.begin());
  combination.resourceOut = static_cast<int>(resource - filter->resources.begin());
}

// The iteration number is not used: values are stored in the order of the calls. collected_ is
// kept between calls so that its storage can be reused.
void CPCFData::CollectIteration(int /*iteration*/) {
  ReadIteration(collected_);
  RecordIteration(collected_);
}

// Builds the series of all combinations from the plan's present state without changing the
// collection; RecordIteration then stores them.
void CPCFData::ReadIteration(CashFlowIterationValues& values) const {
  values.series.resize(combinations_.size());
  values.latestFinishes.assign(combinations_.size(), 0);
  for (std::size_t c = 0; c < combinations_.size(); ++c) {
    const Combination& combination = combinations_[c];
    std::vector<double>& series = values.series[c];
    // Empties the series but keeps its capacity from the iteration before.
    series.clear();
    plan_.BuildCashFlow(collectionPeriod_, startDate_, combination.resource, series, combination.filter,
                        values.latestFinishes[c], true);
  }
}

// Values made for a different number of combinations are refused before anything is written, so
// the texts and iterationCount_ stay in step.
bool CPCFData::RecordIteration(const CashFlowIterationValues& values) {
  if (values.series.size() != combinations_.size() || values.latestFinishes.size() != combinations_.size()) {
    return false;
  }
  for (std::size_t c = 0; c < combinations_.size(); ++c) {
    Combination& combination = combinations_[c];
    // The output place is looked up once, at the first iteration recorded.
    if (combination.filterOut < 0) Locate(combination);
    const std::vector<double>& series = values.series[c];
    // The longest series of the run decides how many periods the file lists.
    periodCount_ = std::max(periodCount_, static_cast<int>(series.size()));

    std::string& out = filters_[static_cast<std::size_t>(combination.filterOut)]
                           .resources[static_cast<std::size_t>(combination.resourceOut)]
                           .iterations;
    out += "<Iteration FinishDate=\"";
    // An int needs at most 11 characters.
    char number[16];
    out.append(number, std::to_chars(number, number + sizeof number, values.latestFinishes[c]).ptr);
    out += "\">";
    // The values 1.5 and 0 become 1.500000#0.000000; ReadCombination splits at the same sign. An
    // empty series leaves the element without text.
    for (std::size_t p = 0; p < series.size(); ++p) {
      if (p > 0) out += '#';
      AppendFixed(out, series[p]);
    }
    out += "</Iteration>";
  }
  // Iterations arrive in order, each once.
  ++iterationCount_;
  return true;
}

// The periods stand at the top of the file, yet their number is known only after the last
// iteration, so the text is put together at the end.
std::string CPCFData::WriteFileText() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PCFData>";
  out += "<Periods>";
  for (int i = 0; i < periodCount_; ++i) {
    out += "<Period><Date>";
    out += Format("%d", plan_.AddPeriods(i, collectionPeriod_, startDate_));
    out += "</Date></Period>";
  }
  out += "</Periods><Filters>";
  // Filters and resources stand in the file most recent first.
  for (auto filter = filters_.rbegin(); filter != filters_.rend(); ++filter) {
    out += "<Filter name=\"";
    AppendEscapedXmlAttribute(out, filter->name);
    out += "\"><Resources>";
    for (auto resource = filter->resources.rbegin(); resource != filter->resources.rend(); ++resource) {
      out += "<Resource name=\"";
      AppendEscapedXmlAttribute(out, resource->name);
      out += "\"><Iterations>";
      // Already finished XML from RecordIteration; escaping it here would destroy its tags.
      out += resource->iterations;
      out += "</Iterations></Resource>";
    }
    out += "</Resources>";
    // The definition follows the resources, which is why ReadContents waits for the end of the
    // Filter element before it makes pairs.
    out += filter->definition;
    out += "</Filter>";
  }
  out += "</Filters>";
  AppendElement(out, "CollectionPeriod", Format("%d", collectionPeriod_));
  AppendElement(out, "CheckSum", checkSum_);
  AppendXmlElement(out, MakeDateElement("StartDate", startDateXml_));
  AppendElement(out, "PeriodCount", Format("%d", periodCount_));
  AppendElement(out, "IterationCount", Format("%d", iterationCount_));
  out += "</PCFData>\n";
  return out;
}

// An error left from an earlier attempt is cleared first. On false, saveError_ holds the reason
// that FinishCashFlowCollection shows.
bool CPCFData::Close() {
  saveError_.clear();
  return WriteFileAtomically(path_, WriteFileText(), saveError_);
}

// Reads through to the end, not just the start: true needs at least one element and no read error
// anywhere.
bool CPCFData::OpenFile() {
  XmlStreamReader reader = XmlStreamReader::FromFile(path_);
  bool root = false;
  for (;;) {
    switch (reader.Next()) {
      case XmlNodeKind::StartElement:
        root = true;
        break;
      case XmlNodeKind::End:
        return root;
      case XmlNodeKind::Error:
        return false;
      default:
        break;
    }
  }
}

// Tells whether the file is missing or unreadable, belongs to a plan with other inputs, or is
// current. In the first two cases message_ gets the text for the user.
int CPCFData::CheckFile() {
  message_.clear();
  XmlStreamReader reader = XmlStreamReader::FromFile(path_);
  bool root = false;
  bool found = false;
  std::string checkSum = "0";
  for (bool reading = true; reading;) {
    switch (reader.Next()) {
      case XmlNodeKind::StartElement:
        if (reader.Depth() == 0) {
          root = true;
        } else if (reader.Depth() == 1 && !found && reader.Name() == "CheckSum") {
          found = true;
          // Only the first CheckSum directly below the root counts. Other elements at that depth
          // are skipped whole, so the loop never steps through the iterations.
          if (!ReadElementText(reader, checkSum)) reading = false;
        } else if (reader.Depth() == 1 && !reader.SkipElement()) {
          reading = false;
        }
        break;
      case XmlNodeKind::End:
      case XmlNodeKind::Error:
        reading = false;
        break;
      default:
        break;
    }
  }
  // Only a file read to its end counts: a damaged one cannot be used.
  if (!root || reader.Next() != XmlNodeKind::End) {
    message_ = LoadResString(kStrNoDataFile);
    return kPcfFileMissing;
  }
  // Both sides were written by FormatDouble and are compared as text, so nothing is lost by
  // reading the number back.
  if (checkSum != FormatDouble(plan_.ComputeInputFingerprint())) {
    message_ = LoadResString(kStrPlanChangedSincePcf);
    return kPcfFilePlanChanged;
  }
  return kPcfFileCurrent;
}

// Reads one filter and resource pair in a single pass. values holds period after period, each with
// one value for every iteration, and finishes has one date per iteration. A read error during the
// pass returns false with both still untouched.
bool CPCFData::ReadCombination(std::string_view filterName, std::string_view resourceId, std::vector<double>& values,
                               std::vector<int>& finishes) {
  problem_.clear();
  XmlStreamReader reader = XmlStreamReader::FromFile(path_);
  std::string collectionPeriod, periodCount, iterationCount, startDate;
  int periodElements = 0;
  // Depths of the matched Filter, Resource and Iterations elements (-1:
  // not inside one); the first Filter of that name is the one searched.
  int filterDepth = -1;
  int resourceDepth = -1;
  int iterationsDepth = -1;
  bool filterFound = false;
  bool resourceFound = false;
  bool iterationsDone = false;
  // The Iteration elements of the Iterations element being read, and the
  // most any of them held.
  int anyIterationsDepth = -1;
  long long anyIterations = 0;
  long long mostIterations = 0;
  std::vector<std::string> texts;
  std::vector<int> finishDates;
  std::string text;
  bool root = false;

  for (bool reading = true; reading;) {
    switch (reader.Next()) {
      case XmlNodeKind::StartElement: {
        const int depth = reader.Depth();
        const std::string name = reader.Name();
        if (depth == 0) {
          root = true;
        } else if (depth == 1 && (name == "CollectionPeriod" || name == "PeriodCount" || name == "IterationCount" ||
                                  name == "StartDate")) {
          std::string& target = name == "CollectionPeriod" ? collectionPeriod
                                : name == "PeriodCount"    ? periodCount
                                : name == "IterationCount" ? iterationCount
                                                           : startDate;
          if (!ReadElementText(reader, target)) return false;
        } else if (depth == 2 && name == "Period") {
          // Only counted, as an upper bound for PeriodCount; the dates inside are not used.
          ++periodElements;
        } else if (name == "Filter") {
          // Only the first filter of that name is searched; the others are
          // walked for their iteration counts only.
          if (!filterFound && reader.Attribute("name") == filterName) {
            filterFound = true;
            filterDepth = depth;
          }
        } else if (name == "FilterDefinition") {
          if (!reader.SkipElement()) return false;
        } else if (filterDepth >= 0 && depth == filterDepth + 2 && name == "Resource" && !resourceFound &&
                   reader.Attribute("name") == resourceId) {
          // A Resource lies two levels below its Filter, with the Resources element between them.
          resourceFound = true;
          resourceDepth = depth;
        } else if (name == "Iterations") {
          anyIterationsDepth = depth;
          anyIterations = 0;
          // Only the first Iterations element of the matched resource is read for values.
          if (resourceDepth >= 0 && depth == resourceDepth + 1 && !iterationsDone) iterationsDepth = depth;
        } else if (anyIterationsDepth >= 0 && depth == anyIterationsDepth + 1 && name == "Iteration") {
          ++anyIterations;
          if (iterationsDepth < 0) {
            // Iterations of other pairs are counted but their text is not kept, so memory grows
            // only with the pair asked for.
            if (!reader.SkipElement()) return false;
            break;
          }
          // finishDates and texts grow together, so the same index means the same iteration in
          // both.
          finishDates.push_back(ToInt(ParseIntegerPrefix(reader.Attribute("FinishDate"))));
          if (!ReadElementText(reader, text)) return false;
          texts.push_back(text);
        } else if (depth == 1 && name != "Filters" && name != "Periods" && !reader.SkipElement()) {
          return false;
        }
        break;
      }
      case XmlNodeKind::EndElement: {
        const int depth = reader.Depth();
        // Depths tell which element is closing: a Filter, its Resource and its Iterations lie at
        // different levels, so at most one of the matched ones ends here.
        if (depth == anyIterationsDepth) {
          anyIterationsDepth = -1;
          mostIterations = std::max(mostIterations, anyIterations);
        }
        if (depth == iterationsDepth) {
          iterationsDepth = -1;
          iterationsDone = true;
        } else if (depth == resourceDepth) {
          resourceDepth = -1;
        } else if (depth == filterDepth) {
          filterDepth = -1;
        }
        break;
      }
      case XmlNodeKind::End:
        reading = false;
        break;
      case XmlNodeKind::Error:
        return false;
      default:
        break;
    }
  }
  if (!root) return false;

  // From here on the members take the file's values, even if a check below still returns false.
  collectionPeriod_ = ToInt(ParseIntegerPrefix(collectionPeriod));
  startDate_ = startDate.empty() ? 0 : plan_.Dates().ParseDateXml(startDate, false, false);
  // The counts are checked against what the file holds: no more periods
  // than Period elements, no more iterations than the combination (or,
  // when it is not there, any combination) holds, and no more values than
  // a run of this plan writes.
  values.clear();
  finishes.clear();
  // PeriodCount 12 with 10 Period elements gives 10. A missing or negative count gives 0.
  const long long periods = std::clamp<long long>(ParseIntegerPrefix(periodCount), 0, periodElements);
  const long long iterations = std::max<long long>(ParseIntegerPrefix(iterationCount), 0);
  const long long present = filterFound && resourceFound ? static_cast<long long>(texts.size()) : mostIterations;
  // A count above what is present is refused, not lowered as the periods are.
  if (iterations > present) {
    message_ = LoadResString(kStrNoDataFile);
    problem_ = Format("IterationCount %lld, but only %lld iterations in the file", iterations, present);
    return false;
  }
  const long long limit = PlanValueLimit(plan_, collectionPeriod_, startDate_);
  // Dividing avoids a product that could overflow, with the same outcome: for a limit of 60000 and
  // 1000 iterations, 60 periods pass and 61 do not.
  if (iterations > 0 && periods > limit / iterations) {
    message_ = LoadResString(kStrNoDataFile);
    problem_ = Format("%lld iterations of %lld periods are more values than a run of the plan writes (%lld)",
                      iterations, periods, limit);
    return false;
  }
  periodCount_ = static_cast<int>(periods);
  iterationCount_ = ToInt(iterations);

  values.assign(static_cast<std::size_t>(iterations * periods), 0.0);
  finishes.assign(static_cast<std::size_t>(iterations), 0);
  // The pair is not in the file: the caller gets false, with both arrays sized and filled with
  // zeros.
  if (!filterFound || !resourceFound) return false;
  const std::size_t n = static_cast<std::size_t>(iterations);
  for (std::size_t i = 0; i < texts.size() && i < n; ++i) {
    finishes[i] = finishDates[i];
    const std::string& series = texts[i];
    if (series.empty()) continue;
    std::size_t p = 0;
    std::size_t from = 0;
    // Stops at the known periods: surplus values are ignored, and a shorter series leaves zeros
    // for the rest.
    for (; p < static_cast<std::size_t>(periods); ++p) {
      const std::size_t to = series.find('#', from);
      const std::string_view token =
          std::string_view(series).substr(from, to == std::string::npos ? std::string::npos : to - from);
      // With 3 iterations, the text 5#7 of the second one (i = 1) puts 5 at index 1 and 7 at 1 x 3
      // + 1 = 4.
      values[p * n + i] = ParseDoublePrefix(token);
      if (to == std::string::npos) break;
      from = to + 1;
    }
  }
  return true;
}

// Lists the pairs stored in the file whose resource still exists in the plan. They are gathered
// apart and handed over only at the end, so a read error leaves the caller's list as it was.
bool CPCFData::ReadContents(std::vector<CashFlowCombination>& pairs) {
  XmlStreamReader reader = XmlStreamReader::FromFile(path_);
  std::vector<CashFlowCombination> found;
  bool root = false;
  bool inFilters = false;
  bool filtersDone = false;
  std::vector<std::string> resources;
  XmlElement definition("FilterDefinition");
  bool haveDefinition = false;

  for (bool reading = true; reading;) {
    switch (reader.Next()) {
      case XmlNodeKind::StartElement: {
        const int depth = reader.Depth();
        const std::string name = reader.Name();
        if (depth == 0) {
          root = true;
        } else if (depth == 1) {
          if (name == "Filters" && !filtersDone) {
            inFilters = true;
          } else if (!reader.SkipElement()) {
            return false;
          }
        } else if (inFilters && depth == 2) {
          if (name == "Filter") {
            // Resources and definition belong to one Filter, so nothing of the one before may
            // remain.
            resources.clear();
            definition = XmlElement("FilterDefinition");
            haveDefinition = false;
          } else if (!reader.SkipElement()) {
            return false;
          }
        } else if (inFilters && depth == 3 && name == "FilterDefinition" && !haveDefinition) {
          // The first definition of a filter is taken; a further one falls through to the branch
          // that skips elements.
          if (!reader.ReadElement(definition)) return false;
          haveDefinition = true;
        } else if (inFilters && depth == 4 && name == "Resource") {
          resources.push_back(reader.Attribute("name"));
          // Skips the iterations below the resource, as only its name is needed.
          if (!reader.SkipElement()) return false;
        } else if (inFilters && depth >= 3 && name != "Resources" && !reader.SkipElement()) {
          return false;
        }
        break;
      }
      case XmlNodeKind::EndElement: {
        const int depth = reader.Depth();
        if (inFilters && depth == 1) {
          inFilters = false;
          // Keeps a second Filters element from being read.
          filtersDone = true;
        } else if (inFilters && depth == 2 && reader.Name() == "Filter") {
          for (const std::string& resource : resources) {
            const int index = plan_.FindResourceById(resource);
            if (index < 0) continue;
            // A new filter is made from the definition for each pair, so no two pairs share one.
            found.push_back({index, plan_.MakeFilter(definition)});
          }
        }
        break;
      }
      case XmlNodeKind::End:
        reading = false;
        break;
      case XmlNodeKind::Error:
        return false;
      default:
        break;
    }
  }
  if (!root) return false;
  pairs = std::move(found);
  return true;
}

}  // namespace quel
