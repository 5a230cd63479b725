// Running a built program as a user would from a shell, with its input from
// a file and its output captured.
#pragma once

#include <string>

namespace yearevents::support {

enum class Output { Captured, DiskFull, ClosedPipe };

struct Run {
  std::string shown;   // everything the program wrote to standard output
  std::string errors;  // everything it wrote to standard error
  int status;          // exit status, or 128 + signal number
};

// Runs `program` with `input` as its standard input (or none at all when
// `noInput`), ending it if it takes longer than 30 seconds. SIGINT is at its
// default in the program, as a shell starts a job in the foreground.
Run runProgram(const std::string& program, const std::string& input,
               Output output = Output::Captured, bool noInput = false);

std::string readFile(const std::string& path);

}  // namespace yearevents::support
