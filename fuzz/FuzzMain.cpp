// The libFuzzer entry of one fuzz program: it runs the one target linked beside it.
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::TargetFunction run = [] {
    const auto& targets = fuzz::Targets();
    if (targets.size() != 1) {
      std::fprintf(stderr, "a fuzz program needs exactly one target, it has %zu\n", targets.size());
      std::abort();
    }
    return targets.front().run;
  }();
  run(data, size);
  return 0;
}
