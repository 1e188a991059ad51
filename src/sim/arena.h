#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace sim {

/// Fixed-size objects of one type for one patient. `release` recycles an object within
/// the patient; `reset` drops everything at once and keeps the memory for the next
/// patient, so a warmed-up engine allocates nothing per patient or per event.
template <typename T, std::size_t kChunk = 64>
class Pool {
  public:
    T* make() {
        T* object = nullptr;
        if (!released_.empty()) {
            object = released_.back();
            released_.pop_back();
        } else {
            if (used_ == chunks_.size() * kChunk) {
                chunks_.push_back(std::make_unique<T[]>(kChunk));
            }
            object = &chunks_[used_ / kChunk][used_ % kChunk];
            ++used_;
        }
        *object = T{};
        return object;
    }

    void release(T* object) { released_.push_back(object); }

    void reset() {
        used_ = 0;
        released_.clear();
    }

    /// Objects made and not released since the last reset.
    std::size_t live() const { return used_ - released_.size(); }

  private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<T*> released_;
    std::size_t used_ = 0;
};

}  // namespace sim
