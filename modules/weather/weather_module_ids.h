#pragma once
// The module's fixed identities: its registration file publishes them and
// the program creates the entry by its class id.
#include <string_view>

namespace quel::weather {

inline constexpr std::string_view kWeatherCalendarsClassId = "{A0A7E937-A989-4780-A043-F3D787C90F21}";
inline constexpr std::string_view kWeatherCalendarsProgId = "WeatherCalendars.clsWeatherCalendars";
inline constexpr std::string_view kWeatherListenerClassId = "{6CB976E6-009A-4472-BAC7-5C2AC55AF62C}";
inline constexpr std::string_view kWeatherListenerProgId = "WeatherCalendars.clsQuellarion";
inline constexpr std::string_view kWeatherCalendarsInterfaceId = "{10FD97E4-9E7D-481B-9A85-8CEBB7AF166B}";
inline constexpr std::string_view kWeatherListenerInterfaceId = "{6A50B64A-B9A9-4111-BC39-11838CFB16E0}";

// The entry members, in slot order.
inline constexpr int kWeatherMainId = 1;
inline constexpr int kWeatherLaunchStartId = 2;
inline constexpr int kWeatherLaunchStopId = 3;

}  // namespace quel::weather
