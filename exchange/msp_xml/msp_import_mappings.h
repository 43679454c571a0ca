#pragma once
// The Microsoft Project import mappings kept in the profile section
// "Microsoft", and the data map file whose rows name the mappable fields.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/msp_xml/msp_xml_parameters.h"

namespace quel {

class ApplicationContext;
class Profile;
struct MspMappingsChoice;

inline constexpr std::string_view kMspDataMapFileName = "MSPdatamap_v2008.dat";
inline constexpr std::string_view kMspServerDataMapFileName = "MSPSdatamap.dat";
inline constexpr std::string_view kMspMappingsSection = "Microsoft";
// Fields of a row of the file map and of the server map.
inline constexpr int kMspDataMapFields = 5;
inline constexpr int kMspServerDataMapFields = 4;

// The rows of a data map text: the lines between "<start>" and "<end>" (or
// the markers given) with exactly `fields` bar-separated fields, tabs removed.
std::vector<std::string> ParseMspDataMap(std::string_view text, int fields = 5, std::string_view start = "<start>",
                                         std::string_view end = "<end>");
// False when the file cannot be read or holds no row.
bool LoadMspDataMap(const std::filesystem::path& file, std::vector<std::string>& rows);

// The stored settings (their defaults where the profile has none), each
// row setting turned into its row of the map ("" for -1 or a row the map
// lacks).
MspImportMappings LoadMspImportMappings(const Profile* profile, const std::vector<std::string>& rows);

// The dialog template of the mappings.
inline constexpr int kMspMappingsDialogId = 2373;

// The data map of the program folder (the server one for Project Server);
// its message when it is missing or holds no row.
bool LoadMspDataMapReporting(ApplicationContext& context, std::vector<std::string>& rows, bool server = false);

// Shows the pages until OK passes their checks; false on Cancel. An answer
// that cannot pass (no user present gives the same one again) cancels.
bool RunMspMappingsDialog(ApplicationContext& context, MspMappingsChoice& choice);

// Asks for the mappings of an import unless "ShowMappingDlg" is 0: false
// when cancelled or when the data map is missing. With "Remember these
// settings" checked the choices are stored; cleared, they serve this import
// only. With `server` the Project Server settings and data map serve.
bool AskMspImportMappings(ApplicationContext& context, MspImportMappings& mappings, bool server = false);

// Edits the stored mappings (Project Server's with `server`) and whether
// imports show the dialog; false when cancelled (nothing stored).
bool EditMspDefaultMappings(ApplicationContext& context, bool server = false);

}  // namespace quel
