// The program's dialogue: banner, prompt, year, report, question, answer.
#pragma once

#include <cstdint>
#include <string>

#include "calendar/calendar.h"
#include "console/console.h"

namespace yearevents {

// Exit statuses of a run.
inline constexpr int exitNormal = 0;
inline constexpr int exitBannerAltered = 1;
inline constexpr int exitReadFailed = 100;
inline constexpr int exitWriteFailed = 101;
inline constexpr int exitNotANumber = 106;
inline constexpr int exitBreak = 255;

// Where in the program a run-time error arose, as the report shows it.
struct CodeLocation {
  std::uint16_t segment;
  std::uint16_t offset;
};

// "Runtime error NNN at SSSS:OOOO." and a line end.
std::string runtimeErrorReport(int number, CodeLocation where);

// Runs the whole dialogue on the console and gives the exit status.
template <Edition E>
int runDialogue(console::Console& console);

extern template int runDialogue<Edition::Julian>(console::Console&);
extern template int runDialogue<Edition::Gregorian>(console::Console&);

}  // namespace yearevents
