/*
 * Times a long double round trip through store::EncodeReal6 and store::DecodeReal6, one per
 * iteration.
 */
#include <benchmark/benchmark.h>

#include "store/record_files/real6.h"

namespace {

void BM_Real6RoundTrip(benchmark::State& state) {
  long double value = 1234.5678L;
  for (auto _ : state) {
    auto bytes = store::EncodeReal6(value);
    benchmark::DoNotOptimize(store::DecodeReal6(bytes->data()));
    // Each iteration encodes a new value: 1234.5678, then 1234.5778, and so on.
    value += 0.01L;
  }
}
BENCHMARK(BM_Real6RoundTrip);

}  // namespace
