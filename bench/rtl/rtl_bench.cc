// Costs of the RTL constructors and of the software floating point.
#include <benchmark/benchmark.h>

#include "compiler/core/obstacks.h"
#include "compiler/core/real.h"
#include "compiler/core/rtl.h"
#include "compiler/core/tree.h"

namespace compiler {
namespace {

// The static flag lets a benchmark function call this on each entry while the initialisers run
// once per process.
void set_up_once() {
  static bool done = false;
  if (done) return;
  done = true;
  init_obstacks();
  init_rtl();
}

// Expressions built and freed again: the allocation path of every
// constructor.
void BM_RtxAlloc(benchmark::State &state) {
  set_up_once();
  for (auto _ : state) {
    // Taken before the first allocation, so freeing back to this address releases the whole batch
    // of 1000 and memory does not grow with the iteration count.
    char *mark = obstack_lib::obstack_next_free(rtl_obstack);
    for (int i = 0; i < 1000; i++) {
      rtx x = rtx_alloc(PLUS);
      // Both operand slots get a store; the self reference is just a value at hand, as nothing in
      // the loop walks the expression.
      XEXP(x, 0) = x;
      XEXP(x, 1) = nullptr;
      benchmark::DoNotOptimize(x);
    }
    rtx_free(reinterpret_cast<rtx>(mark));
  }
  // Counts expressions, not batches, so the reported rate is per rtx.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RtxAlloc);

void BM_DecimalToDouble(benchmark::State &state) {
  for (auto _ : state) benchmark::DoNotOptimize(ereal_atof("3.14159265358979323846e-12", DFmode));
}
BENCHMARK(BM_DecimalToDouble);

void BM_DecimalOutput(benchmark::State &state) {
  // Parsed outside the timed loop, so that only the output conversion is measured.
  real_value v = ereal_atof("6.02214076e23", DFmode);
  char buf[64];
  for (auto _ : state) {
    ereal_to_decimal(v, buf);
    benchmark::DoNotOptimize(buf);
  }
}
BENCHMARK(BM_DecimalOutput);

void BM_MultiplyAndRound(benchmark::State &state) {
  real_value a = ereal_atof("1.1", DFmode), b = ereal_atof("0.7", DFmode), r;
  for (auto _ : state) {
    earith(&r, MULT_EXPR, a, b);
    // Rounding the product to DFmode is part of the measured cost.
    benchmark::DoNotOptimize(real_value_truncate(DFmode, r));
  }
}
BENCHMARK(BM_MultiplyAndRound);

}  // namespace
}  // namespace compiler
