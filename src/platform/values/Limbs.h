// Limbs: the digits of a Decimal's magnitude in base 1e9, least significant first. Up to
// kInline limbs (72 decimal digits) live inside the object, so the values a print job computes
// with never touch the heap; longer magnitudes spill into a vector.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::values {

class Limbs {
 public:
  static constexpr std::size_t kInline = 8;
  static constexpr std::uint32_t kBase = 1000000000u;

  Limbs() = default;
  Limbs(const Limbs&) = default;
  Limbs& operator=(const Limbs&) = default;
  // A moved-from value is zero, not a size without its heap limbs.
  Limbs(Limbs&& other) noexcept
      : inline_(other.inline_), heap_(std::move(other.heap_)), size_(other.size_) {
    other.clear();
  }
  Limbs& operator=(Limbs&& other) noexcept {
    if (this != &other) {
      inline_ = other.inline_;
      heap_ = std::move(other.heap_);
      size_ = other.size_;
      other.clear();
    }
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint32_t* data() { return size_ <= kInline ? inline_.data() : heap_.data(); }
  const std::uint32_t* data() const { return size_ <= kInline ? inline_.data() : heap_.data(); }
  std::uint32_t& operator[](std::size_t i) { return data()[i]; }
  std::uint32_t operator[](std::size_t i) const { return data()[i]; }
  std::uint32_t back() const { return data()[size_ - 1]; }

  void clear() {
    size_ = 0;
    heap_.clear();
  }

  // Grows with zero limbs or drops the most significant ones.
  void resize(std::size_t n) {
    if (n <= size_) {
      Shrink(n);
      return;
    }
    if (n <= kInline) {
      std::fill(inline_.begin() + static_cast<std::ptrdiff_t>(size_),
                inline_.begin() + static_cast<std::ptrdiff_t>(n), 0u);
    } else {
      if (size_ <= kInline) {
        heap_.assign(inline_.begin(), inline_.begin() + static_cast<std::ptrdiff_t>(size_));
      }
      heap_.resize(n, 0u);
    }
    size_ = n;
  }

  // Drops the most significant limbs down to n <= size().
  void Shrink(std::size_t n) {
    if (n <= kInline && size_ > kInline) {
      std::copy(heap_.begin(), heap_.begin() + static_cast<std::ptrdiff_t>(n), inline_.begin());
      heap_.clear();
    } else if (n > kInline) {
      heap_.resize(n);
    }
    size_ = n;
  }

  void push_back(std::uint32_t limb) {
    resize(size_ + 1);
    data()[size_ - 1] = limb;
  }

  // Drops most significant zero limbs, so that zero has no limbs at all.
  void Trim() {
    std::size_t n = size_;
    while (n > 0 && data()[n - 1] == 0) --n;
    if (n != size_) Shrink(n);
  }

 private:
  std::array<std::uint32_t, kInline> inline_{};
  std::vector<std::uint32_t> heap_;
  std::size_t size_ = 0;
};

}  // namespace platform::values
