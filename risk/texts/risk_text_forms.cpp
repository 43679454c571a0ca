// The risk function of the distribution kinds in both directions.
#include "risk/texts/risk_text_forms.h"

#include <cstddef>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_plan.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// A type code is the position of its name in this list, counted from 0, so the order has to follow
// the kRiskType codes. The "#" parts the names; a blank may stand inside one, as in Modified
// BetaPert.
constexpr std::string_view kBuiltInNames =
    "Triangle#Uniform#Normal#BetaPert#Modified BetaPert#General#Trigen#Lognormal#Cumulative#Discrete#Enhanced";
constexpr int kEditErrorInvalidFormula = 120;
// Parameter count of the types with a fixed count; -1 for the point types.
constexpr int kUnbounded = -1;


// SetFromText uses the result twice: as the limit for SplitParameters and as the exact count that
// must be met before SetFixedValues indexes the parameters. A type given a fixed count here also
// needs its case in SetFixedValues, or its text is accepted without setting a value.
int ExpectedParameterCount(int type) {
  switch (type) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert: return 3;
    case kRiskTypeUniform:
    case kRiskTypeNormal:
    case kRiskTypeLognormal: return 2;
    case kRiskTypeModifiedBetaPert: return 4;
    case kRiskTypeTrigen: return 5;
    case kRiskTypeEnhanced: return 6;
    default: return kUnbounded;
  }
}

// The opening "(" and "[" are not separators: inside a piece they are dropped without ending it,
// while "{" does end one.
bool IsSeparator(char c) { return c == ')' || c == ';' || c == '{' || c == '}' || c == ']'; }

// The parameters after the name: pieces between separators, empty pieces
// skipped, every "(" and "[" removed; at most `limit` of them unless unbounded.
std::vector<std::string> SplitParameters(std::string_view text, int limit) {
  std::vector<std::string> parameters;
  // Everything before the first "(" or "[" counts as the name. Without a bracket the list stays
  // empty, which SetFromText refuses for fixed-count and point types alike.
  const std::size_t open = text.find_first_of("([");
  if (open == std::string_view::npos) return parameters;
  std::string piece;
  auto finishPiece = [&]() {
    // Neighbouring separators such as ";{" leave an empty piece between them, and skipping it
    // keeps the count right: General(0;10;{0;5;10};{0;100;0}) gives the eight texts 0, 10, 0, 5,
    // 10, 0, 100, 0. A value left out, as in Triangle(8;;15), therefore shortens the list and
    // leaves no gap in it.
    if (!piece.empty()) {
      // Pieces past the limit are dropped, so a fixed-count text with too many parameters still
      // comes out with the exact count.
      if (limit == kUnbounded || static_cast<int>(parameters.size()) < limit) {
        std::string cleaned;
        for (char c : piece)
          if (c != '(' && c != '[') cleaned.push_back(c);
        parameters.push_back(std::move(cleaned));
      }
      piece.clear();
    }
  };
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (IsSeparator(text[i]))
      finishPiece();
    else
      piece.push_back(text[i]);
  }
  // Takes the last piece of a text that lacks its closing bracket; after a closing bracket the
  // piece is already empty and nothing is added.
  finishPiece();
  return parameters;
}

// A plan with text services is told of the error in either case and gets the switch passed on. A
// plan without them gets the message only when messages are wanted, and a risk without a plan
// reports nothing.
void ReportInvalidFormula(const CRisk& risk, bool showMessages) {
  if (IRiskTextPlan* plan = RiskTextPlanOf(risk)) {
    plan->ShowRiskEditError(kEditErrorInvalidFormula, showMessages);
  } else if (showMessages && risk.m_pDoc) {
    risk.m_pDoc->ShowRiskMessage(LoadResString(kStrInvalidFormula));
  }
}

std::string JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += ';';
    joined += texts[i];
  }
  return joined;
}

// Points from value and percent texts; the lists are emptied first.
void MakePoints(CRisk& risk, const std::vector<std::string>& parameters, std::size_t first, std::size_t count,
                bool showMessages) {
  // SetPointValues has checked the count before this runs, so a refused formula leaves the old
  // points in place.
  risk.DeleteParts();
  for (std::size_t j = 0; j < count; ++j) {
    CRiskPoints point;
    // The percents follow after all the values, not in pairs with them: Discrete({10;20};{30;70})
    // has a count of 2, so point 0 takes parameters 0 and 2 (10 and 30) and point 1 takes
    // parameters 1 and 3 (20 and 70).
    risk.SetPointValueText(&point, parameters[first + j], showMessages);
    risk.SetPointPercentText(&point, parameters[first + count + j]);
    risk.m_lstPoints.push_back(point);
  }
}

bool SetPointValues(CRisk& risk, const std::vector<std::string>& p, bool showMessages) {
  const std::size_t count = p.size();
  switch (risk.m_nType) {
    case kRiskTypeGeneral:
    case kRiskTypeCumulative: {
      const bool general = risk.m_nType == kRiskTypeGeneral;
      // General needs its two bounds and at least one value with its percent. Cumulative is
      // content with the bounds alone and then ends up without points.
      if (general ? (count < 4 || count % 2 != 0) : count < 2) {
        ReportInvalidFormula(risk, showMessages);
        return false;
      }
      risk.SetMinimumText(p[0], false);
      risk.SetMaximumText(p[1], false);
      // An odd count of a Cumulative text leaves its last parameter unused.
      MakePoints(risk, p, 2, (count - 2) / 2, showMessages);
      return true;
    }
    case kRiskTypeDiscrete:
      // Zero is even, so the lower limit is what catches an empty list.
      if (count < 2 || count % 2 != 0) {
        ReportInvalidFormula(risk, showMessages);
        return false;
      }
      MakePoints(risk, p, 0, count / 2, showMessages);
      return true;
    default: return false;
  }
}

// Indexes the parameters without a check of its own: SetFromText calls it only when their number
// equals ExpectedParameterCount for the same type. Each case reads the order that
// FormatDistribution writes, so the two have to change together.
void SetFixedValues(CRisk& risk, const std::vector<std::string>& p, bool show) {
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
      risk.SetMinimumText(p[0], show);
      risk.SetMostLikelyText(p[1], show);
      risk.SetMaximumText(p[2], show);
      break;
    case kRiskTypeUniform:
      risk.SetMinimumText(p[0], show);
      risk.SetMaximumText(p[1], show);
      break;
    case kRiskTypeNormal:
    case kRiskTypeLognormal:
      risk.SetMeanText(p[0], show);
      risk.SetStdDeviationText(p[1], show);
      break;
    case kRiskTypeModifiedBetaPert:
      risk.SetMinimumText(p[0], show);
      risk.SetMostLikelyText(p[1], show);
      risk.SetMaximumText(p[2], show);
      risk.SetShapeText(p[3], show);
      break;
    case kRiskTypeTrigen:
      risk.SetMinimumText(p[0], show);
      risk.SetMostLikelyText(p[1], show);
      risk.SetMaximumText(p[2], show);
      risk.SetLowerPcentText(p[3], show);
      risk.SetUpperPcentText(p[4], show);
      break;
    case kRiskTypeEnhanced:
      risk.SetMinimumText(p[0], show);
      risk.SetMostLikelyText(p[1], show);
      risk.SetMaximumText(p[2], show);
      risk.SetLowerPcentText(p[3], show);
      // The most likely percent stands between the two percents that Trigen has, which moves the
      // upper one from index 4 to 5.
      risk.SetMostLikelyPcentText(p[4], show);
      risk.SetUpperPcentText(p[5], show);
      break;
    default: break;
  }
}

}  // namespace

std::string DistributionTypeName(int type, bool localizedNames) {
  if (type < 0) return {};
  // The built-in names are read in place: every risk's text names its kind.
  return localizedNames ? GetHashToken(LoadResString(kStrDistributionNames), type) : GetHashToken(kBuiltInNames, type);
}

std::string GetDistributionName(const CRisk& risk, bool localizedNames) {
  return DistributionTypeName(risk.m_nType, localizedNames);
}

// Splits the points into two parallel lists, which MakePoints joins again by position. Without
// points the result is "{};{}" (with no parameter in it when SplitParameters reads it back).
std::string FormatPoints(const CRisk& risk) {
  std::vector<std::string> values;
  std::vector<std::string> percents;
  const bool cumulative = risk.m_nType == kRiskTypeCumulative;
  for (const CRiskPoints& point : risk.m_lstPoints) {
    values.push_back(risk.FormatPointValue(&point));
    percents.push_back(risk.FormatPointPercent(&point) + (cumulative ? "%" : ""));
  }
  return Format("{%s};{%s}", JoinTexts(values), JoinTexts(percents));
}

std::string FormatDistribution(const CRisk& risk, bool localizedNames) {
  // SetFromText parts the kinds by this same test, so a text written by one form is read by its
  // counterpart.
  if (risk.IsProbabilisticKind()) return FormatProbabilisticRisk(risk);
  const std::string name = GetDistributionName(risk, localizedNames);
  switch (risk.m_nType) {
    case kRiskTypeTriangle:
    case kRiskTypeBetaPert:
      return Format("%s(%s;%s;%s)", name, risk.FormatMinimum(), risk.FormatMostLikely(), risk.FormatMaximum());
    case kRiskTypeUniform: return Format("%s(%s;%s)", name, risk.FormatMinimum(), risk.FormatMaximum());
    case kRiskTypeNormal:
    case kRiskTypeLognormal: return Format("%s(%s;%s)", name, risk.FormatMean(), risk.FormatStdDeviation());
    case kRiskTypeModifiedBetaPert:
      return Format("%s(%s;%s;%s;%s)", name, risk.FormatMinimum(), risk.FormatMostLikely(), risk.FormatMaximum(),
                    risk.FormatShape());
    case kRiskTypeGeneral:
    case kRiskTypeCumulative:
      return Format("%s(%s;%s;%s)", name, risk.FormatMinimum(), risk.FormatMaximum(), FormatPoints(risk));
    case kRiskTypeTrigen:
      return Format("%s(%s;%s;%s;%s%%;%s%%)", name, risk.FormatMinimum(), risk.FormatMostLikely(),
                    risk.FormatMaximum(), risk.FormatLowerPcent(), risk.FormatUpperPcent());
    case kRiskTypeDiscrete: return Format("%s(%s)", name, FormatPoints(risk));
    case kRiskTypeEnhanced:
      return Format("%s(%s;%s;%s;%s%%;%s%%;%s%%)", name, risk.FormatMinimum(), risk.FormatMostLikely(),
                    risk.FormatMaximum(), risk.FormatLowerPcent(), risk.FormatMostLikelyPcent(),
                    risk.FormatUpperPcent());
    default: return LoadResString(kStrUndefinedDistribution);
  }
}

bool ParseDistributionText(CRisk& risk, std::string_view text, bool localizedNames) {
  if (text.empty()) return false;
  const std::string upper = MakeUpper(text);
  if (!localizedNames) {
    // Trigen and Triangle share their first three letters, so this test has to come before the
    // switch, whose 'T' case would take Trigen for Triangle.
    if (upper.starts_with("TRIG")) {
      risk.m_nType = kRiskTypeTrigen;
      return true;
    }
    // Reading the first character relies on the empty text having been refused above. No other
    // letter is compared, so Tri(8;10;15) also means Triangle.
    switch (upper.front()) {
      case 'B': risk.m_nType = kRiskTypeBetaPert; return true;
      case 'C': risk.m_nType = kRiskTypeCumulative; return true;
      case 'D': risk.m_nType = kRiskTypeDiscrete; return true;
      case 'E': risk.m_nType = kRiskTypeEnhanced; return true;
      case 'G': risk.m_nType = kRiskTypeGeneral; return true;
      case 'L': risk.m_nType = kRiskTypeLognormal; return true;
      case 'M': risk.m_nType = kRiskTypeModifiedBetaPert; return true;
      case 'N': risk.m_nType = kRiskTypeNormal; return true;
      case 'T': risk.m_nType = kRiskTypeTriangle; return true;
      case 'U': risk.m_nType = kRiskTypeUniform; return true;
      default: return false;
    }
  }
  // Localised names: Trigen by its first four characters, then the others by
  // their first character, in a fixed order (the first match wins).
  const std::string trigen = MakeUpper(Utf16Left(DistributionTypeName(kRiskTypeTrigen, true), 4));
  if (!trigen.empty() && Utf16Left(upper, 4) == trigen) {
    risk.m_nType = kRiskTypeTrigen;
    return true;
  }
  static constexpr int kOrder[] = {kRiskTypeTriangle,   kRiskTypeUniform,    kRiskTypeNormal,
                                   kRiskTypeBetaPert,   kRiskTypeModifiedBetaPert, kRiskTypeLognormal,
                                   kRiskTypeGeneral,    kRiskTypeCumulative, kRiskTypeDiscrete,
                                   kRiskTypeEnhanced};
  const std::string first = Utf16Left(upper, 1);
  // Trigen is absent from kOrder because it was tested above. Where two localised names share an
  // initial, the later one in kOrder cannot be reached by its name here.
  for (int type : kOrder) {
    const std::string initial = MakeUpper(Utf16Left(DistributionTypeName(type, true), 1));
    if (!initial.empty() && initial == first) {
      risk.m_nType = type;
      return true;
    }
  }
  return false;
}

// Compares whole names, unlike ParseDistributionText, so an initial or a shortened name is not
// enough. The outer loop finishes the localised list before it tries a built-in name, which
// decides a text that occurs in both.
bool SetDistributionTypeFromText(CRisk& risk, std::string_view text) {
  if (text.empty()) return false;
  for (const bool localized : {true, false}) {
    for (int type = 0; type < kRiskTypeCount; ++type) {
      const std::string name = DistributionTypeName(type, localized);
      if (!name.empty() && EqualsNoCase(name, text)) {
        risk.m_nType = type;
        return true;
      }
    }
  }
  return false;
}

bool SetFromText(CRisk& risk, std::string_view text, bool showMessages, bool localizedNames) {
  if (risk.IsProbabilisticKind()) return SetListRiskFromText(risk, text, showMessages);
  // The parameters are cut from the upper-cased text as well, so a setter receives 1E3 where 1e3
  // was typed.
  const std::string upper = MakeUpper(text);
  // Has to run first, because it stores the type that the expected count is looked up by.
  if (!ParseDistributionText(risk, upper, localizedNames)) return false;
  const int expected = ExpectedParameterCount(risk.m_nType);
  const std::vector<std::string> parameters = SplitParameters(upper, expected);
  risk.m_bRiskOn = 1;
  // The point types have no fixed count to compare, so SetPointValues judges the number of
  // parameters itself.
  if (expected == kUnbounded) return SetPointValues(risk, parameters, showMessages);
  // Surplus parameters were already cut off by the limit, so this catches too few: Triangle(8;10)
  // yields two of three and is refused before a value is touched.
  if (static_cast<int>(parameters.size()) != expected) return false;
  SetFixedValues(risk, parameters, showMessages);
  return true;
}

}  // namespace quel
