// The plan's risk inputs as comma-separated text, one line per risk of the
// plan's risk list in list order, under a fixed header line.
#include <array>
#include <string>

#include "core/application_context.h"
#include "core/dates/number_conversion.h"
#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "exchange/export/doc_port.h"
#include "exchange/string_ids.h"
#include "platform/text/ansi_code_page.h"
#include "platform/files/atomic_file.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {
namespace {

// A text of 41 characters is the first to be cut: "..." and its last 39 make 42 shown.
constexpr std::size_t kStatusLimit = 40;
constexpr std::size_t kStatusTail = 39;

// The header's name of the column.
std::string RiskDataColumnName(std::size_t column) {
  // Drops one name and its comma per skipped column: for column 2, "RISK_ID," and "TYPE," go and
  // NAME is returned. A column past the last gives an empty text.
  std::string_view names = kRiskDataHeader;
  for (std::size_t skipped = 0; skipped < column; ++skipped) {
    const std::size_t comma = names.find(',');
    if (comma == std::string_view::npos) return {};
    names.remove_prefix(comma + 1);
  }
  return std::string(names.substr(0, names.find(',')));
}

// Each CR LF becomes "CRLF", then each CR "_CR" and each LF "_LF".
std::string OneLineNotes(const std::string& notes) {
  std::string line;
  line.reserve(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The pair is tested before the single characters, or a CR LF would come out as "_CR_LF". The
    // text "a", CR, LF, LF, "b" becomes "aCRLF_LFb".
    if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
      line += "CRLF";
      ++i;
    } else if (notes[i] == '\r') {
      line += "_CR";
    } else if (notes[i] == '\n') {
      line += "_LF";
    } else {
      line += notes[i];
    }
  }
  return line;
}

// The resource ID of an assignment or sub-resource risk, upper-cased.
std::string ResourceField(const CRisk& risk) {
  // The listed kinds without a resource leave the column empty; a kind not listed here shows up in
  // the file as "ERROR".
  switch (risk.m_nKind) {
    case kRiskKindAssignment:
    case kRiskKindSubResource: return MakeUpper(GetResourceName(risk));
    case kRiskKindDuration:
    case kRiskKindLinks:
    case kRiskKindBranch:
    case kRiskKindCalendar:
    case kRiskKindExistence: return {};
    default: return "ERROR";
  }
}

}  // namespace

const CRisk* CDocPort::FindRiskByKey(const std::string& key) const {
  // The map is filled only while BuildRiskDataText runs. Outside it, as when MakeRiskLine is
  // called on its own, the risk list is searched instead.
  if (riskByKey_.empty()) return plan_.GetRisk(plan_.GetRiskList().FindRisk(key));
  const auto found = riskByKey_.find(key);
  return found != riskByKey_.end() ? plan_.GetRisk(found->second) : nullptr;
}

// Each partner's description, '#', its coefficient with six decimals,
// joined by '#'. Partners no longer in the list are left out.
std::string CDocPort::CorrelationField(const CRisk& risk) const {
  // Partners A at 0.5 and B at -0.25 give "A#0.500000#B#-0.250000". The joining '#' depends on
  // text already written, so a partner left out leaves no stray '#' behind.
  std::string text;
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    const CRisk* partner = FindRiskByKey(key);
    if (partner == nullptr) continue;
    if (!text.empty()) text += '#';
    text += GetDescription(*partner);
    text += '#';
    text += FormatFixed(coefficient, 6);
  }
  return text;
}

std::string WritingStatusArgument(std::string_view text) {
  // Counted in characters, so a cut never splits a multi-byte character.
  std::size_t characters = 0;
  std::size_t tailStart = text.size();
  // Walks back from the end and stops at the 41st character, which is enough to know that the text
  // is too long. By then tailStart marks the 39th character from the end.
  for (std::size_t at = text.size(); at > 0 && characters <= kStatusLimit;) {
    --at;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted; the lead byte,
    // met last when walking backwards, counts for the whole character.
    if ((static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) continue;
    if (++characters == kStatusTail) tailStart = at;
  }
  std::string shown;
  if (characters > kStatusLimit) {
    shown = "...";
    shown += text.substr(tailStart);
  } else {
    shown = text;
  }
  return MakeLower(shown);
}

void CDocPort::ShowWritingStatus(std::string_view text) {
  const ApplicationContext& context = plan_.Context();
  if (text.empty()) {
    context.SetStatusText({});
    return;
  }
  context.SetStatusText(Format(LoadResString(kStrWritingStatus), WritingStatusArgument(text)));
}

std::string CDocPort::MakeHeaderLine(std::string_view list) const {
  // The list must come with commas whatever the separator is: with ';' set, "A,B" becomes "A;B"
  // and the line end.
  std::string line(list);
  for (char& c : line)
    if (c == ',') c = separator;
  return line + "\r\n";
}

std::string CDocPort::QuoteField(std::string_view value) const {
  // The set follows the current separator, so with ';' a value holding only a comma stays
  // unquoted. A value a"b is written as "a""b".
  const bool quote = value.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos;
  if (!quote) return std::string(value);
  std::string field;
  field.reserve(value.size() + 2);
  field += '"';
  for (const char c : value) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

std::string CDocPort::MakeRiskLine(const CRisk& risk, int number) {
  // Filled in the column order of kRiskDataHeader; the two must change together, since
  // RiskDataColumnName finds a field's name by its index here.
  std::array<std::string, 21> fields;
  fields[0] = std::to_string(number);
  fields[1] = GetKindLetter(risk);
  fields[2] = GetOwnerId(risk);
  fields[3] = ResourceField(risk);
  fields[4] = GetDistributionName(risk, false);
  // Without a distribution, fields 5 to 16 stay empty but are still written between separators, so
  // the line keeps its 21 columns.
  if (risk.HasDistribution()) {
    fields[5] = risk.FormatDeterministicValue();
    fields[6] = risk.FormatMinimum();
    fields[7] = risk.FormatMostLikely();
    fields[8] = risk.FormatMaximum();
    fields[9] = risk.FormatMean();
    fields[10] = risk.FormatStdDeviation();
    fields[11] = risk.FormatLowerPcent();
    fields[12] = risk.FormatUpperPcent();
    fields[13] = risk.FormatShape();
    // Stored from 0 and written from 1, as RISK_ID is: 4 becomes 5, and a negative value, meaning
    // none, becomes 0.
    fields[14] = std::to_string(risk.m_nCorrelParent >= 0 ? risk.m_nCorrelParent + 1 : 0);
    // Written as a whole percentage: 0.75 becomes 75.
    fields[15] = FormatFixed(risk.m_dCorrelCoef * 100.0, 0);
    fields[16] = CorrelationField(risk);
  }
  fields[17] = risk.m_bRiskOn != 0 ? "Y" : "";
  fields[18] = FormatDistribution(risk, false);
  fields[19] = OneLineNotes(risk.GetNotes());
  fields[20] = risk.m_strKey;

  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Tested on the plain field, before quoting. Once a value is noted, later ones are not looked
    // at until BuildRiskDataText clears the note.
    if (unencodable_.empty() && !FitsAnsiCodePage(fields[i]))
      unencodable_ = Format(LoadResString(kStrRiskValueOutsideCodePage), fields[2], RiskDataColumnName(i), fields[i]);
    if (i > 0) line += separator;
    line += QuoteField(fields[i]);
  }
  line += "\r\n";
  return line;
}

// Works in two passes, because a risk may correlate with one further down the list: the key map
// has to be complete before the first line is made. An empty list gives the header line alone.
std::string CDocPort::BuildRiskDataText() {
  unencodable_.clear();
  std::string text = MakeHeaderLine(kRiskDataHeader);
  const int count = plan_.GetRiskList().GetCount();
  riskByKey_.clear();
  riskByKey_.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    // emplace keeps the first position when a key occurs twice, as FindRiskByKey promises.
    if (const CRisk* risk = plan_.GetRisk(index)) riskByKey_.emplace(risk->m_strKey, index);
  }
  for (int index = 0; index < count; ++index) {
    // The number is the list position plus one, so a position without a risk leaves a gap in
    // RISK_ID instead of shifting the risks after it.
    if (const CRisk* risk = plan_.GetRisk(index)) text += MakeRiskLine(*risk, index + 1);
  }
  // Positions hold only for the list as it was just read; an emptied map sends later lookups back
  // to the list itself.
  riskByKey_.clear();
  return text;
}

bool CDocPort::ExportRiskData(const std::filesystem::path& path) {
  ShowWritingStatus(path.string());
  // Owners re-bound first, so every line names the element it belongs to.
  plan_.UpdateRiskCache(true);
  // Also sets unencodable_, so the check below has to come after this call and before the
  // conversion to the code page.
  const std::string text = BuildRiskDataText();
  plan_.UpdateRiskCache(false);
  // A value the code page cannot hold would come back as '?': the export
  // fails naming it, and the target is left as it was.
  if (!unencodable_.empty()) {
    const CFileException failure(CFileException::genericException, 0, path.string());
    ShowDocumentMessage(plan_.Context(), GetFileExceptionText(plan_.Context(), failure, true, true) + "\n\n" + unencodable_);
    return false;
  }
  std::string error;
  // The file replaces the target only once whole.
  const bool written = WriteFileAtomically(path, Utf8ToAnsi(text), error);
  if (!written) ShowDocumentMessage(plan_.Context(), error);
  return written;
}

}  // namespace quel
