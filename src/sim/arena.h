#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace sim {

/// Fixed-size objects of one type for one patient. `release` recycles an object within
/// the patient; `reset` drops everything at once and keeps the memory for the next
/// patient, so a warmed-up engine allocates nothing per patient or per event.
template <typename T, std::size_t kChunk = 64>
class Pool {
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) >= sizeof(T*),
                  "a released object holds the link to the next one in its own bytes");

  public:
    T* make() {
        T* object = released_;
        if (object != nullptr) {
            std::memcpy(&released_, object, sizeof released_);
        } else {
            if (used_ == chunks_.size() * kChunk) {
                chunks_.push_back(std::make_unique<T[]>(kChunk));
            }
            object = &chunks_[used_ / kChunk][used_ % kChunk];
            ++used_;
        }
        *object = T{};
        ++live_;
        return object;
    }

    void release(T* object) {
        std::memcpy(static_cast<void*>(object), &released_, sizeof released_);
        released_ = object;
        --live_;
    }

    void reset() {
        used_ = 0;
        live_ = 0;
        released_ = nullptr;
    }

    /// Objects made and not released since the last reset.
    std::size_t live() const { return live_; }

  private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    T* released_ = nullptr;
    std::size_t used_ = 0;
    std::size_t live_ = 0;
};

}  // namespace sim
