#include "TestSupport.h"
#include "shell/SingleInstance.h"

#include <atomic>
#include <future>
#include <thread>

// Threads stand for processes here: a mutex belongs to the thread that holds it.
namespace {

// A launch on a thread of its own. When it becomes the instance, it answers requests until it is destroyed.
class TLaunch {
public:
    TLaunch()
        : m_thread([this] {
              TSingleInstance instance;
              const bool running = instance.Claim(true);
              m_claimed.set_value(running);
              while (running && !m_end) {
                  if (instance.TakeOpenSettingsRequest())
                      m_requested = true;
                  std::this_thread::sleep_for(10ms);
              }
          })
    {}
    ~TLaunch()
    {
        m_end = true;
        m_thread.join();
    }

    // Nothing while it is waiting.
    std::optional<bool> Claimed(std::chrono::milliseconds wait)
    {
        if (m_result.wait_for(wait) != std::future_status::ready)
            return std::nullopt;
        return m_result.get();
    }
    bool Requested() const { return m_requested; }

private:
    std::promise<bool> m_claimed;
    std::future<bool> m_result = m_claimed.get_future();
    std::atomic<bool> m_end = false, m_requested = false;
    std::thread m_thread;
};

} // namespace

TEST_CASE("a launch asks the running instance; once it exits, launches wait for its end, and one of them runs")
{
    auto first = std::make_unique<TSingleInstance>();
    REQUIRE(first->Claim(false));
    {
        TLaunch asking;
        CHECK(asking.Claimed(300ms) == std::nullopt); // Until its request is taken.
        CHECK(first->TakeOpenSettingsRequest());
        CHECK(asking.Claimed(5s) == false);
    }

    first->BeginExit();
    TLaunch during, alsoDuring;
    CHECK(during.Claimed(300ms) == std::nullopt);
    CHECK(alsoDuring.Claimed(0ms) == std::nullopt);
    CHECK_FALSE(first->TakeOpenSettingsRequest());

    first.reset(); // Its end.
    const auto one = during.Claimed(5s), other = alsoDuring.Claimed(5s);
    REQUIRE(one.has_value());
    REQUIRE(other.has_value());
    CHECK(*one != *other);
    CHECK(WaitUntil([&] { return (*one ? during : alsoDuring).Requested(); }, 5s)); // The other asked the new one.
}

TEST_CASE("a launch whose request is not yet taken when the exit begins runs in the exiting instance's place")
{
    auto first = std::make_unique<TSingleInstance>();
    REQUIRE(first->Claim(false));
    TLaunch asking;
    CHECK(asking.Claimed(300ms) == std::nullopt);

    first->BeginExit();
    CHECK_FALSE(first->TakeOpenSettingsRequest());
    first.reset();
    CHECK(asking.Claimed(5s) == true);
    CHECK(WaitUntil([&] { return asking.Requested(); }, 5s)); // What it asked for is done by itself.
}
