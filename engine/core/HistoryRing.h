#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// The last N entries of a log. Each new entry is written over the oldest slot
// in place (a text field reuses that slot's room), so keeping the log
// allocates nothing once it is full.
template <class T, std::size_t N>
class HistoryRing {
public:
    // The slot the next entry goes in, to fill in place; it counts as logged.
    T& Next() {
        T& slot = ring_[next_];
        next_ = (next_ + 1) % N;
        if (count_ < N) ++count_;
        return slot;
    }

    // The entries, oldest first.
    std::vector<T> Items() const {
        std::vector<T> out;
        out.reserve(count_);
        const std::size_t first = (next_ + N - count_) % N;
        for (std::size_t i = 0; i < count_; ++i) out.push_back(ring_[(first + i) % N]);
        return out;
    }

    std::size_t size() const { return count_; }

private:
    std::array<T, N> ring_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace engine
