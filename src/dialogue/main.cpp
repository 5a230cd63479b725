// Entry of yearevents-greg and yearevents-jul; the build names the edition.
#include "console/terminal.h"
#include "dialogue/dialogue.h"

#ifndef YEAREVENTS_EDITION
#error "build with YEAREVENTS_EDITION set to Gregorian or Julian"
#endif

int main() {
  auto console = yearevents::console::openStandardConsole();
  const int status = yearevents::runDialogue<yearevents::Edition::YEAREVENTS_EDITION>(*console);
  console.reset();  // flushes and gives the terminal back
  return status;
}
