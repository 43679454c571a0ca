#pragma once
namespace quel {

// The risk settings of the user's profile (section "Risk") that risk inputs
// read. The plan reads them once and hands them to every risk, so building
// a risk or a table never touches the profile file.
class Profile;

struct RiskProfileValues {
  int numHitsBins = 500;      // "NumHitsBins": bins of a sampling table
  int updateMostLikely = 0;   // "UpdateMostLikely": a mean also sets the element's value
  int enhanced1 = 60;         // "Enhanced1": lower tail of Enhanced, percent of (ML - Min)
  int enhanced2 = 200;        // "Enhanced2": upper tail of Enhanced, percent of (Max - ML)
};

// The values of the profile; the defaults above for missing keys or no profile.
RiskProfileValues ReadRiskProfileValues(const Profile* profile);

}  // namespace quel
