#pragma once
// The stored form of a PERT view's settings: the view's filter, then the
// tagged sections "General", "Fonts", "Box Contents", "Box Styles" and
// "Spider", then the page setup behind its version marker. The same code
// stores and loads; the archive's direction chooses. A section holding
// fewer elements than asked leaves the rest as they were.
namespace quel {

class CFilter;
class CPageSetupPERT;
class CTaskFields;
class CValueArchive;
struct PertSettings;

// `fields` resolves user fields of the box cells (null: by id only).
void SerializePertSettings(CValueArchive& archive, PertSettings& settings, CFilter& filter,
                           CPageSetupPERT& pageSetup, CTaskFields* fields);

}  // namespace quel
