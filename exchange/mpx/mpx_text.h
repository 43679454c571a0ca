#pragma once
// The text layer of MPX files: lines, the fields of a record line and the
// field-definition records that say which field of a resource or task
// record holds what. Nothing here knows a plan.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// The fields the reader looks for, in the order of its position tables:
// by number (records 41 and 61) and by name (records 40 and 60).
inline constexpr std::string_view kMpxResourceFieldNumbers = "40,1,48,41,42";
inline constexpr std::string_view kMpxResourceFieldNames = "ID,Name,Base Calendar,Max Units,Standard Rate";
inline constexpr std::string_view kMpxTaskFieldNumbers =
    "90,1,40,2,3,70,91,68,58,59,56,57,41,81,44,123,43"
    ",60,62,64,126,128,61,63,65,127,129"
    ",140,141,142,143,144,4,5,6,7,8"
    ",46,47,48"
    ",52,53,54,55,50,51";
inline constexpr std::string_view kMpxTaskFieldNames =
    "ID,Name,Duration,WBS,Outline Level,Predecessors,Constraint Type,Constraint Date,Actual Start,Actual "
    "Finish,Baseline Start,Baseline Finish,Baseline Duration,Milestone,% Complete,Hide Bar,Remaining Duration"
    ",Start1,Start2,Start3,Start4,Start5,Finish1,Finish2,Finish3,Finish4,Finish5"
    ",Number1,Number2,Number3,Number4,Number5,Text1,Text2,Text3,Text4,Text5"
    ",Duration1,Duration2,Duration3"
    ",Early Start,Early Finish,Late Start,Late Finish,Start,Finish";

// The file's lines: each ends at a line feed, a carriage return before it
// dropped. Bytes are code page 1252 and become UTF-8. A last line without
// a line feed counts; an empty file has no line.
std::vector<std::string> SplitMpxLines(std::string_view bytes);

// Every field of a record line, cleaned. A separator inside a quoted text
// (an odd number of quotes since the field began) belongs to the text; a
// field enclosed in quotes loses them, and a quote inside keeps the
// character after it (so a doubled quote reads as one). A lone quote at
// the very end of a field is dropped.
std::vector<std::string> SplitMpxFields(std::string_view line, char separator);

// Field n of the line; empty for a negative n or a field the line lacks.
std::string GetMpxField(std::string_view line, int n, char separator);
const std::string& FieldAt(const std::vector<std::string>& fields, int n);

// Position i is the index (1 upwards) of the first field of the definition
// record equal, ignoring case, to entry i of the comma-separated list; -1
// when none is.
std::vector<int> MapFieldPositions(const std::vector<std::string>& definition, std::string_view list);

}  // namespace quel
