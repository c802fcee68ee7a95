// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace velmo {

// The clock that a reseed mixes into the generator; the program reads the system clock,
// tests give a fixed or stepped one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t now() = 0;
};

class SystemClock final : public Clock {
public:
    std::uint64_t now() override;
};

// The monotonic clock at the kernel's tick (4 ms here), read without a system call: what an
// unseeded run reseeds from millions of times a second. The kernel's reading is taken afresh
// every 64 calls, a microsecond or so at that pace, far inside one tick; many reseeds share one
// reading anyway, and the generator's reseed counter keeps them apart.
class CoarseClock final : public Clock {
public:
    std::uint64_t now() override
    {
        if ((m_calls++ & 63) == 0)
            m_reading = read();
        return m_reading;
    }

private:
    static std::uint64_t read();

    std::uint64_t m_calls = 0;
    std::uint64_t m_reading = 0;
};

// A clock that moves one tick per reading: a seeded run then replays exactly.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(std::uint64_t start = 0) : m_now(start) {}
    std::uint64_t now() override { return ++m_now; }

private:
    std::uint64_t m_now;
};

// Uniform source in [0, 1) (xoshiro256**). A reseed mixes the clock into the state and moves it
// on, so the sequence never restarts: two reseeds within one clock tick still give independent
// draws, and a seeded generator with a fixed clock replays exactly.
//
// The clock is a type parameter so that a loop of millions of games reads a concrete clock
// inline; the program and the tests use RandomSource, which reads any Clock.
template <class ClockType>
class BasicRandomSource {
public:
    explicit BasicRandomSource(ClockType& clock, std::uint64_t seedValue = 0x5eed'1e55'0f'ca5eULL)
        : m_clock(clock)
    {
        seed(seedValue);
    }

    void seed(std::uint64_t seedValue)
    {
        for (auto& word : m_state)
            word = splitmix(seedValue);
        m_reseeds = 0;
    }

    void reseed()
    {
        // The counter keeps two reseeds at the same clock reading from cancelling or repeating.
        std::uint64_t mix = m_clock.now() ^ rotl(++m_reseeds, 32);
        m_state[0] += splitmix(mix);
        next();
    }

    // A whole number of steps of 2^-kUniformBits, all equally likely.
    static constexpr int kUniformBits = 53;
    double uniform()
    {
        static_assert(kUniformBits == 53, "a double holds 53 bits exactly");
        return static_cast<double>(next() >> (64 - kUniformBits)) * 0x1.0p-53;
    }

    // floor(n * r) + 1 for a fresh r: a whole number 1..n with equal chances.
    int pick(int n)
    {
        // floor without the library call: the conversion truncates towards zero, which is the
        // floor for the non-negative products of every real use.
        const double x = n * uniform();
        const int whole = static_cast<int>(x);
        if (n >= 0)
            return whole + 1;
        return (x < whole ? whole - 1 : whole) + 1;
    }

    // Same seed, same clock readings so far: the two will draw the same from here on.
    bool sameSequence(const BasicRandomSource& other) const
    {
        for (int i = 0; i < 4; ++i)
            if (m_state[i] != other.m_state[i])
                return false;
        return m_reseeds == other.m_reseeds;
    }

private:
    static constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    static std::uint64_t splitmix(std::uint64_t& x)
    {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    ClockType& m_clock;
    std::uint64_t m_state[4];
    std::uint64_t m_reseeds = 0;
};

using RandomSource = BasicRandomSource<Clock>;

} // namespace velmo
