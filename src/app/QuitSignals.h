#pragma once

namespace app {

// SIGTERM and SIGINT (a closing terminal, Ctrl-C) end the game as a quit does: while an object of
// this class lives, either signal only sets a flag that the main loop polls, and the loop then
// closes the session normally (the store saves) and the process exits with status 0. A second signal
// of the same kind while the game is still quitting ends the process at once (the handler is
// one-shot). The previous handlers come back when the object goes. One object at a time.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // True once a quit signal arrived.
  static bool Requested();
  // The signal that arrived (0 for none), and its name ("SIGTERM", "SIGINT").
  static int Signal();
  static const char* SignalName();
};

}  // namespace app
