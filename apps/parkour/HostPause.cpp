#include "apps/parkour/HostPause.h"

#include "game/boot/RaceSession.h"

#include <csignal>

namespace parkour {

namespace {

volatile std::sig_atomic_t pauseAsked = 0;

extern "C" void AskForPause(int) {
    pauseAsked = 1;
}

}  // namespace

void InstallHostPause(game::RaceOptions& options) {
    pauseAsked = 0;
    std::signal(SIGTSTP, AskForPause);
    options.pauseRequested = [] {
        if (!pauseAsked) return false;
        pauseAsked = 0;
        return true;
    };
    options.waitForResume = [] {
        // Stop for real with the default action; raise returns once SIGCONT has resumed us.
        std::signal(SIGTSTP, SIG_DFL);
        std::raise(SIGTSTP);
        std::signal(SIGTSTP, AskForPause);
    };
}

}  // namespace parkour
