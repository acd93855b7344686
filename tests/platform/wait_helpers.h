// Running a piece of a test on another thread without letting a fault hang
// the test program.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <thread>

namespace zntest {

constexpr auto kHangLimit = std::chrono::seconds(10);

// Runs `body` on a new thread. The thread is joined when it has finished and
// detached only if it is still running when the result is abandoned, so that a
// hanging body fails its test only. Joining matters: a finished thread still
// unwinding while the process exits can take the whole test program down.
template <typename Result>
class Background {
public:
    explicit Background(std::function<Result()> body) {
        std::packaged_task<Result()> task(std::move(body));
        m_future = task.get_future();
        m_thread = std::thread(std::move(task));
    }
    ~Background() {
        // An invalid future has been read by Get(), so the body is done.
        if (!m_future.valid() || FinishesWithin(std::chrono::seconds(0))) {
            m_thread.join();
        } else {
            m_thread.detach();
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    // True when the body finished within `limit`.
    template <typename Duration>
    bool FinishesWithin(Duration limit) {
        return m_future.wait_for(limit) == std::future_status::ready;
    }
    bool Finishes() { return FinishesWithin(kHangLimit); }
    Result Get() { return m_future.get(); }

private:
    std::future<Result> m_future;
    std::thread m_thread;
};

}  // namespace zntest
