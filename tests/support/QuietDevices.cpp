// Every test binary runs without a display or a sound card: SDL's dummy drivers, unless the
// person running the tests chose others. ctest sets the same variables (SURVIVOR_TEST_ENV,
// survivor_discover_tests in cmake/Modules.cmake); a binary run by hand receives none.
#include <cstdlib>

namespace testsupport {
namespace {

struct QuietDevices {
    QuietDevices() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
};

const QuietDevices quietDevices;

}  // namespace
}  // namespace testsupport
