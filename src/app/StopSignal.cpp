#include "app/StopSignal.h"

#include <csignal>

namespace stopsignal {
namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void onStop(int) {
    g_requested = 1;
}

}  // namespace

void install() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a worker's wait wakes up to see the request
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool requested() {
    return g_requested != 0;
}

}  // namespace stopsignal
