// The job printer computes a few decimals per printed text element: with small values that
// arithmetic must not allocate. Counts calls of the global operator new while it runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/values/Decimal.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// GCC takes the free() in a replaced operator delete for a mismatch; here it is the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace platform::values {
namespace {

TEST(DecimalAllocation, LayoutArithmeticOnSmallValuesDoesNotAllocate) {
  const Decimal pitch = Decimal::Parse("16.67");
  const Decimal size = Decimal::Parse("12");
  const Decimal factor = Decimal::Parse("0.70");
  const Decimal offset = Decimal::Parse("-133.5");
  allocations = 0;
  counting = true;
  std::int64_t sum = 0;
  for (int length = 1; length <= 30; ++length) {
    sum += (Decimal(120) / pitch / size * length * 100).Truncate();
    sum += (Decimal(166) * factor).Truncate();
    sum += (Decimal(0) + offset).Truncate();
    const DecimalField<7, 2> guard = Decimal(120) / Decimal::Parse("7.2");
    sum += guard.Value() < pitch ? 1 : 0;
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0) << "got " << allocations.load() << " allocations, expected 0";
  EXPECT_NE(sum, 0);
}

}  // namespace
}  // namespace platform::values
