// The game's command line: the strict number readers on any text, and the whole parser on
// arguments made of the input's NUL-separated pieces. A value read lies inside its range; a
// refused command line says why and exits with status 2.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/CommandLine.h"

FUZZ_TARGET(command_line) {
  fuzz::Input input(data, size);
  const std::uint64_t min = input.Byte();
  const std::uint64_t max = min + input.Bits64() % 1000000;
  const std::string_view number = input.Piece();

  std::uint64_t whole = 0;
  if (app::ParseWholeNumber(number, min, max, whole))
    FUZZ_CHECK(whole >= min && whole <= max && std::to_string(whole).size() <= number.size(),
               "a whole number outside its range");
  double seconds = 0.0;
  if (app::ParseSeconds(number, 0.0, static_cast<double>(max), seconds))
    FUZZ_CHECK(std::isfinite(seconds) && seconds >= 0.0 && seconds <= static_cast<double>(max),
               "seconds outside their range");
  int width = 0, height = 0;
  if (app::ParseSize(number, width, height))
    FUZZ_CHECK(width >= 1 && height >= 1 && width <= app::FlagLimits::kMaxSizeSide &&
                   height <= app::FlagLimits::kMaxSizeSide,
               "a size outside its range");

  std::vector<std::string> args{"salvage-isles"};
  while (input.remaining() > 0 && args.size() < 64) args.emplace_back(input.Piece());
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const app::CommandLine line =
      app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "/nonexistent-assets");
  if (!line.run) {
    FUZZ_CHECK(line.exitStatus == 0 || line.exitStatus == 2, "an exit status other than 0 or 2");
    FUZZ_CHECK(line.exitStatus == 0 ? !line.out.empty() : !line.error.empty(),
               "a command line stopped without saying why");
  }
}
