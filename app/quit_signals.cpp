#include "app/quit_signals.h"

#include <csignal>

namespace rf::app {

namespace {
// Nothing clears it, so a request to quit stays set.
volatile std::sig_atomic_t quitAsked = 0;

void onQuitSignal(int) {
    quitAsked = 1;
}
}  // namespace

void installQuitSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool quitSignalled() {
    return quitAsked != 0;
}

}  // namespace rf::app
