#pragma once
// The settings of one risk register: which risks take part in the
// quantitative analysis, how impacts are spread and linked, the default
// impact shape and the register's colours. A new register takes them from
// the profile section "RR2" (whose key names differ from the field names),
// a stored register from its `Options` element.
#include "core/colour_ref.h"

namespace quel {

class CBrenmoDoc;
class CXmlNodeWrapper;
class Profile;

struct RR2Options {
  bool IncludeRisksWithScore = false;
  int IncludeRisksWithScoreNum = 0;
  int DefaultShape = 3;
  // A factor; the profile keeps it in whole percent.
  double MaxVHValue = 2.0;
  bool SpreadCosts = true;
  bool SpreadDurations = true;
  bool CostsIncludeDur = false;
  bool ShowImpactsAsPercent = false;
  bool LinkImpacts = true;
  bool AutoPopulateTaskImpacts = true;
  ColourRef rgbThreat = 5992447;
  ColourRef rgbOpportunity = 12561751;
  ColourRef rgbCurrent = 14871722;
  ColourRef rgbTarget = 9602507;
  ColourRef rgbMitigate = 16777215;
  ColourRef rgbEliminate = 16777215;
  ColourRef rgbAccept = 16777215;
  ColourRef rgbTransfer = 16777215;

  bool operator==(const RR2Options&) const = default;
};

// The defaults of a new register; the built-in ones without a profile.
RR2Options ReadRegisterOptionsProfile(const Profile* profile);
// "Use as default for all new plans": every field under its profile key.
void WriteRegisterOptionsProfile(const RR2Options& options, Profile& profile);
// One child per field, in field order, into the empty `Options` element;
// the factor as a point number.
void WriteRegisterOptionsXml(const RR2Options& options, CXmlNodeWrapper& element);
// Each field from its child, a missing child keeping the field's value;
// a missing `SpreadDurations` takes the value read for `SpreadCosts`.
void ReadRegisterOptionsXml(RR2Options& options, const CXmlNodeWrapper& element, const CBrenmoDoc* document);

}  // namespace quel
