#pragma once
// A task field's text as Microsoft Project shows it (GetField) and the
// reading of such a text (SetField): durations "5 days" or "4 edays" in the
// task's duration format, flags "Yes"/"No", dates "2024-03-18T08:00:00" or
// "NA", the unique-ID predecessor list "12FS+2 days,14".
#include <cstdint>
#include <string>

#include "core/xml/xml_element.h"
#include "exchange/msproject/facade/msp_values.h"

namespace quel {

// False for a field constant the stand-in does not know.
bool TaskFieldText(const XmlElement& task, std::int32_t field, const MspDurationUnits& units, std::string& text);
// False for an unknown field, one that cannot be set by text, or a text
// that is no value of the field.
bool SetTaskFieldText(XmlElement& task, std::int32_t field, const std::string& text, const MspDurationUnits& units);

// The task's predecessors by unique ID: the UID, the link type unless it is
// finish-to-start without lag, and a lag with its sign, joined by ",".
std::string UniquePredecessorsText(const XmlElement& task, const MspDurationUnits& units);

// A duration text ("5 days", "2.5h", "3 ed", "90") in minutes; a bare
// number counts the days of `units`.
bool ParseDurationText(const std::string& text, const MspDurationUnits& units, double& minutes, bool& elapsed);
// A duration text for one of the task's own durations (remaining, actual,
// the duration itself): false for a negative one, and for an elapsed text on
// a task that counts working time or the other way round, since the stored
// minutes would then change what they mean.
bool ParseTaskDurationText(const XmlElement& task, const std::string& text, const MspDurationUnits& units,
                           double& minutes);

}  // namespace quel
