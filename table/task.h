// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's flow is written as coroutines that suspend on the game clock: a step of the game
// reads top to bottom, and where it waits (a reel frame, a line shown, a card turning, a message
// the player must answer) it returns to the program's one event loop instead of running events
// inside itself.
//
// A Task starts at once, like a function call, and runs until its first wait. Awaiting it from
// another task continues that one when it is done; the game clock keeps the tasks that input and
// timer ticks start, and learns of their end through `whenDone`.

#include "engine/ports.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace velmo {

template <class T = void>
class [[nodiscard]] Task;

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::function<void()> whenDone;

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept
    {
        struct Finish {
            PromiseBase& promise;
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept
            {
                if (auto done = std::exchange(promise.whenDone, {}))
                    done();
                return promise.continuation ? promise.continuation : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        return Finish{*this};
    }
    // The game's code does not throw; a throw inside a wait would leave the credit half booked.
    void unhandled_exception() noexcept { std::terminate(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    void return_value(T v) { value = std::move(v); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { reset(); }

    // A default Task, or one that ran to its end.
    bool done() const { return !m_handle || m_handle.done(); }
    // Called once the task has run to its end (at once if it already has).
    void whenDone(std::function<void()> done)
    {
        if (this->done())
            done();
        else
            m_handle.promise().whenDone = std::move(done);
    }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { m_handle.promise().continuation = waiting; }
    T await_resume()
    {
        if constexpr (!std::is_void_v<T>)
            return std::move(*m_handle.promise().value);
    }

private:
    // A task dropped while it waits is abandoned there: its frame and the tasks it awaits go.
    void reset()
    {
        if (m_handle)
            std::exchange(m_handle, {}).destroy();
    }
    Handle m_handle;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace detail

// A task that has nothing to wait for: for handlers that may or may not start a wait.
inline Task<> finished() { co_return; }

// `co_await sleep(time, ms)`: the game holds for ms; input and ticks wait until it is over.
struct Sleep {
    Time& time;
    int ms;
    bool await_ready() const noexcept { return ms <= 0; }
    void await_suspend(std::coroutine_handle<> waiting) { time.resumeAfter(ms, waiting); }
    void await_resume() const noexcept {}
};

// `co_await letEventsRun(time)`: pending input and due ticks are handled, then the step goes on.
struct LetEventsRun {
    Time& time;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) { time.resumeAfterEvents(waiting); }
    void await_resume() const noexcept {}
};

// `co_await ask(controls, message)`: the message is shown and the step goes on with the answer.
struct Ask {
    Controls& controls;
    Time& time;
    Message message;
    std::optional<MessageAnswer> answer{};
    std::coroutine_handle<> waiting{};
    bool asking = false;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h)
    {
        waiting = h;
        asking = true;
        controls.askMessage(message, [this](MessageAnswer a) {
            answer = a;
            // The answer comes from the window's own loop: the step goes on in the clock's turn.
            if (!asking)
                time.resumeAfterEvents(waiting);
        });
        asking = false;
        // An answer given at once (a test, a box that could not open) goes on without a wait.
        return !answer.has_value();
    }
    MessageAnswer await_resume() const noexcept { return *answer; }
};

} // namespace velmo
