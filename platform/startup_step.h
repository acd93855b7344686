// A named step of start-up and exit. Defined right after the static objects
// of one rank, a step is built right after them and destroyed right before
// them, so that a test program can watch the order in which the whole
// program builds and ends its static objects.
//
// Header only and free of the library's code, like startup_ranks.h: the
// installer marks its own objects with it too. Without an observer (the
// shipped program) a step does nothing.
#pragma once

namespace Znapi {

class StartupStep {
public:
    using Observer = void (*)(const char* step, bool built);

    // Set by a test program from a static object of rank
    // ZN_RANK_STARTUP_OBSERVER, before any step is built. Constant-initialised.
    static inline Observer observer = nullptr;

    explicit StartupStep(const char* name) : m_name(name) { Tell(true); }
    ~StartupStep() { Tell(false); }
    StartupStep(const StartupStep&) = delete;
    StartupStep& operator=(const StartupStep&) = delete;

private:
    void Tell(bool built) const {
        if (observer != nullptr) observer(m_name, built);
    }

    const char* m_name;
};

// Runs a function of start-up at the rank of its object: a rank can be given
// to objects of class type only.
class StartupCall {
public:
    explicit StartupCall(void (*function)()) { function(); }
};

}  // namespace Znapi
