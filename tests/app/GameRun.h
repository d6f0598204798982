#pragma once

// Runs the game's executable (SALVAGE_APP_BINARY) and collects what it says.
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace testing_app {

struct GameRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline GameRun RunGame(const std::string& arguments) {
  GameRun run;
  const std::string command = std::string("'") + SALVAGE_APP_BINARY + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_app
