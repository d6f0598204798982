#include "app/QuitSignals.h"

#include <csignal>

namespace app {

namespace {

// Written only by the handler (async-signal-safe: one store to a sig_atomic_t), read by the loop.
volatile std::sig_atomic_t quitSignal = 0;

struct sigaction previousTerm {};
struct sigaction previousInt {};

extern "C" void OnQuitSignal(int signal) { quitSignal = signal; }

void Install(int signal, struct sigaction& previous) {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  // One-shot: a second Ctrl-C while saving hangs ends the process the usual way.
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, &previous);
}

}  // namespace

QuitSignals::QuitSignals() {
  quitSignal = 0;
  Install(SIGTERM, previousTerm);
  Install(SIGINT, previousInt);
}

QuitSignals::~QuitSignals() {
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
}

bool QuitSignals::Requested() { return quitSignal != 0; }

int QuitSignals::Signal() { return quitSignal; }

const char* QuitSignals::SignalName() {
  switch (quitSignal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    default: return "";
  }
}

}  // namespace app
