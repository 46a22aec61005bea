#pragma once

namespace engine {

// While alive, whatever the process writes to its standard error goes nowhere. For libraries
// that print on their own while they start (the sound library's "ALSA lib ..." lines on a
// machine without a sound device); the game reports their failure itself afterwards. Nothing
// of ours may log inside one.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real standard error, restored at the end
};

}  // namespace engine
