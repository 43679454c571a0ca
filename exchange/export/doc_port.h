#pragma once
// The plan export commands' writer: the open plan written as a file of
// another kind chosen in the Save As dialog (a foreign-format save, XER 5,
// 6 or 7, the XML plan, or custom XML through a style sheet), and the plan's
// risk inputs written as comma-separated text (RFC 4180 quoting, CR LF line
// ends, code page 1252). Every file replaces its target only once complete;
// a failure is shown naming the file and an existing file stays as it was.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quel {

class CBrenmoDoc;
class CRisk;
class IProgressWindow;

// The types of the export dialog's list, 1-based in list order.
inline constexpr int kExportTypeForeign = 1;
inline constexpr int kExportTypeXer5 = 2;
inline constexpr int kExportTypeXer6 = 3;
inline constexpr int kExportTypeXer7 = 4;
inline constexpr int kExportTypePlanXml = 5;
inline constexpr int kExportTypeCustomXml = 6;
// Project XML written through Microsoft Project (the stand-in).
inline constexpr int kExportTypeMspXml = 7;

// The header line of the risk data file, without its line end.
inline constexpr std::string_view kRiskDataHeader =
    "RISK_ID,TYPE,NAME,SUBRES,DISTRIBUTION,DETERMINISTIC,MIN,ML,MAX,MEAN,STDDEV,LOWER,UPPER,SHAPE,CORTO,CORPERC,"
    "CORRELATION,RISKON,RISKFUNC,RISKNOTES,GUID";

// The file name an export proposes for a plan title: the part before its
// last '.', with each of / \ : * ? " < > | made a blank.
std::string ProposedExportFileName(std::string_view title);
// The status text of a file being written: a text of more than 40
// characters keeps its last 39 behind "..."; then lower-cased.
std::string WritingStatusArgument(std::string_view text);

class CDocPort {
 public:
  explicit CDocPort(CBrenmoDoc& plan) : plan_(plan) {}

  // Asks for the file with `typeIndex` chosen first, then writes the plan as
  // the chosen type. True when the file was written; "Plan successfully
  // exported." is shown then and only then. Cancel writes and shows nothing.
  bool ExportPlan(int typeIndex);
  // The risk data file at the path; false after a failure, already shown.
  bool ExportRiskData(const std::filesystem::path& path);
  // The whole text of the risk data file, in UTF-8.
  std::string BuildRiskDataText();

  // "Writing <text>..." in the status bar; an empty text clears it.
  void ShowWritingStatus(std::string_view text);
  // The list with each comma made the separator, then CR LF.
  std::string MakeHeaderLine(std::string_view list) const;
  // The value as a field: enclosed in quotes, inner quotes doubled, when it
  // holds the separator, a quote, a carriage return or a line feed.
  std::string QuoteField(std::string_view value) const;
  // The 21 fields of a risk's line, quoted, joined, with CR LF. The first
  // field of the text that code page 1252 cannot hold is noted.
  std::string MakeRiskLine(const CRisk& risk, int number);

  // "<owner>, column <NAME>: <value>" of the first value the file's code
  // page cannot hold; empty when every value fits.
  std::string unencodable_;
  char separator = ',';
  // The window the Microsoft Project export shows its stages in; none: the
  // stage texts go to the status line only.
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;

 private:
  // The risk of the plan's list holding the key (the first one); null.
  const CRisk* FindRiskByKey(const std::string& key) const;
  // The text of the correlation field.
  std::string CorrelationField(const CRisk& risk) const;

  CBrenmoDoc& plan_;
  // Risk keys to list positions while a file is built, so partners are
  // found without a scan of the list per correlation.
  std::unordered_map<std::string, int> riskByKey_;
};

}  // namespace quel
