#include "support/program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace yearevents::support {
namespace {

int inputFile(const std::string& input) {
  char name[] = "/tmp/yearevents-input-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("mkstemp");
  unlink(name);
  std::size_t done = 0;
  while (done < input.size()) {
    const ssize_t n = write(fd, input.data() + done, input.size() - done);
    if (n <= 0) throw std::runtime_error("write input");
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

int exitStatus(int waited) {
  if (WIFEXITED(waited)) return WEXITSTATUS(waited);
  if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
  return -1;
}

}  // namespace

Run runProgram(const std::string& program, const std::string& input, Output output, bool noInput) {
  const int in = inputFile(input);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("pipe");
  const pid_t child = fork();
  if (child == 0) {
    if (noInput) {
      close(STDIN_FILENO);
    } else {
      dup2(in, STDIN_FILENO);
    }
    if (output == Output::DiskFull) {
      const int full = open("/dev/full", O_WRONLY);
      dup2(full, STDOUT_FILENO);
    } else {
      dup2(pipeEnds[1], STDOUT_FILENO);
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    close(in);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in);
  close(pipeEnds[1]);
  if (output == Output::ClosedPipe) close(pipeEnds[0]);

  Run run{"", -1};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  if (output != Output::ClosedPipe) {
    char buffer[65536];
    for (;;) {
      pollfd readable{pipeEnds[0], POLLIN, 0};
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
        kill(child, SIGKILL);
        break;
      }
      const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      run.shown.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
  }
  int waited = 0;
  for (;;) {
    const pid_t done = waitpid(child, &waited, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) kill(child, SIGKILL);
    usleep(1000);
  }
  run.status = exitStatus(waited);
  return run;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace yearevents::support
