#pragma once

#include <functional>
#include <string>
#include <utility>

#include "Spread.h"

namespace benchsupport {

// Measures a path through our stack against the bare side it stands on (the driver, memcpy,
// fwrite), alternating one round of each, so that both see the same machine while its load
// drifts. A round returns its figure (a rate, or a time per operation) and throws
// std::runtime_error when the data it moved is wrong. The ratio is taken round by round as
// path / bare. One thread.
struct Figure {
    std::string name;  // of the ratio in the table
    std::string unit;  // of the rounds' figures
    std::string goal;  // the ratio wanted, as "≥ 0.5"
    std::string pathLabel = "path";
    std::string bareLabel = "bare";
};

class SideBySide {
  public:
    using Round = std::function<double()>;

    explicit SideBySide(Figure shown) : figure(std::move(shown)) {}

    // Runs `rounds` pairs after one unmeasured pair, prints the path, the bare side and the ratio
    // as min / median / max, and returns the ratio's spread.
    Spread run(int rounds, const Round& path, const Round& bare) const;

  private:
    Figure figure;
};

// The line that scripts/bench.sh collects into its table.
void printRatioLine(const std::string& figure, const Spread& ratio, const std::string& goal);

}  // namespace benchsupport
