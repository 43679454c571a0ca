#pragma once
// The records the distribution analyzer keeps beside its settings in
// "Dialog_Properties": its statistic and highlighter columns and its free
// text annotations, each read from and written to its own element.
#include <map>
#include <string>
#include <vector>

namespace quel {

class CXmlNodeWrapper;

// Statistic numbers of the grid columns (the tokens of the statistic names).
inline constexpr int kAnalyzerStatMinimum = 0;
inline constexpr int kAnalyzerStatMaximum = 1;
inline constexpr int kAnalyzerStatMean = 2;
inline constexpr int kAnalyzerStatMaxHits = 9;
inline constexpr int kAnalyzerStatDeterministicValue = 10;
inline constexpr int kAnalyzerStatBaselineValue = 11;
inline constexpr int kAnalyzerStatIterations = 12;
inline constexpr int kAnalyzerStatCount = 13;

inline constexpr int kAnalyzerStatisticColumn = 0;
inline constexpr int kAnalyzerHighlighterColumn = 1;

struct DistrAnalyzerColumn {
  int statType = kAnalyzerStatMean;
  int columnType = kAnalyzerStatisticColumn;
  double percentile = 0;
  std::string highlighterId;

  static DistrAnalyzerColumn Statistic(int statistic, double percentile = 0);
  static DistrAnalyzerColumn Highlighter(std::string id);
  bool IsHighlighter() const { return columnType == kAnalyzerHighlighterColumn; }

  // A "Column" element inserted before the parent's child at `index`
  // (appended when there is none).
  void WriteXml(CXmlNodeWrapper& parent, int index) const;
  // Missing children read as 0 (numbers) and empty (the id); numbers are
  // read with the point only.
  void ReadXml(const CXmlNodeWrapper& column);
  friend bool operator==(const DistrAnalyzerColumn&, const DistrAnalyzerColumn&) = default;
};

struct DistrAnalyzerAnnotation {
  std::string text;  // line breaks as CR LF
  double xPos = 50;  // percent of the data area from its left
  double yPos = 50;  // and from its bottom
  std::string tab;   // the label of the tab it is shown on
  std::string uid;   // a new GUID in registry form

  DistrAnalyzerAnnotation();
  void WriteXml(CXmlNodeWrapper& parent, int index) const;
  // Positions 50 when missing or no number; line breaks restored.
  void ReadXml(const CXmlNodeWrapper& annotation);
};

// The per-tab flags of the "Highlighter" elements below `highlighters` by
// the tab label written beside each flag: highlighter id, label, flag.
// Flags written without a label are left out.
std::map<std::string, std::map<std::string, int>> ReadHighlighterTabLabels(const CXmlNodeWrapper& highlighters);

// A number child read with the point only; `fallback` when missing or no
// number.
double ReadAnalyzerNumber(const CXmlNodeWrapper& node, const char* name, double fallback);

}  // namespace quel
