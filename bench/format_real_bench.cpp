#include <benchmark/benchmark.h>

#include <array>

#include "state/number_format.h"

namespace munvelak {
namespace {

struct RealField {
  double value;
  int width;
  int decimals;
};

// The forms the pages use: the minutes of a leg, the prize, the dog count.
constexpr std::array<RealField, 3> kFields = {{{35.75, 1, 1}, {50000, 3, 2}, {8, 2, 0}}};

void BM_FormatReal(benchmark::State& state) {
  const RealField& field = kFields[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatReal(field.value, field.width, field.decimals));
  }
}
BENCHMARK(BM_FormatReal)->DenseRange(0, static_cast<int>(kFields.size()) - 1);

}  // namespace
}  // namespace munvelak
