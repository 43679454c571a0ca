#pragma once
// The stored text form of a risk's correlations, and taking a risk out of
// its partners' maps.
#include <string>
#include <string_view>

namespace quel {

class CRisk;

// Every entry in key order as key, "#", the coefficient as "%f", joined by
// "#": "key1#0.500000#key2#-0.300000"; empty for an empty map.
std::string GetCorrelationMapText(const CRisk& risk);
// Empties the map, then reads key and coefficient pairs from the text (a
// field without its partner is left out). Only this risk's side is set: the
// partner's own text restores the other side. Pairs that all share one
// coefficient are kept as a group, shared with the partner read just before
// when it names the same members.
void SetCorrelationMapText(CRisk& risk, std::string_view text);

}  // namespace quel
