/* Times whole runs of programs, each started with the same file as its
 * standard input and its output thrown away. The programs take turns, run
 * after run, so that a change in the machine's load falls on all of them
 * alike. Prints for each program the minimum, median and maximum wall-clock
 * time of a run, in microseconds, after a few runs that are not counted.
 * Usage: run_timer RUNS INPUT PROGRAM... */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

static double microseconds(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e6 + (double)t.tv_nsec / 1e3;
}

static int ascending(const void* a, const void* b) {
  const double x = *(const double*)a;
  const double y = *(const double*)b;
  return (x > y) - (x < y);
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: %s RUNS INPUT PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = atoi(argv[1]);
  const int programs = argc - 3;
  const int uncounted = 20;
  if (runs < 1) return 2;
  double* times = calloc((size_t)runs * (size_t)programs, sizeof *times);
  posix_spawn_file_actions_t streams;
  if (times == NULL || posix_spawn_file_actions_init(&streams) != 0 ||
      posix_spawn_file_actions_addopen(&streams, 0, argv[2], O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_addopen(&streams, 1, "/dev/null", O_WRONLY, 0) != 0)
    return 2;
  for (int run = -uncounted; run < runs; ++run) {
    for (int p = 0; p < programs; ++p) {
      char* arguments[] = {argv[3 + p], NULL};
      pid_t child;
      int status;
      const double start = microseconds();
      if (posix_spawn(&child, argv[3 + p], &streams, NULL, arguments, environ) != 0 ||
          waitpid(child, &status, 0) != child) {
        perror(argv[3 + p]);
        return 1;
      }
      const double elapsed = microseconds() - start;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s ended with status %d\n", argv[3 + p], status);
        return 1;
      }
      if (run >= 0) times[(size_t)p * (size_t)runs + (size_t)run] = elapsed;
    }
  }
  for (int p = 0; p < programs; ++p) {
    double* own = times + (size_t)p * (size_t)runs;
    qsort(own, (size_t)runs, sizeof *own, ascending);
    printf("%s %.1f %.1f %.1f\n", argv[3 + p], own[0], own[runs / 2], own[runs - 1]);
  }
  free(times);
  return 0;
}
