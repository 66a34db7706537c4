/*
 * Runs two measurements in alternation, prints the spread of each and of their ratio, and ends
 * with a tab-separated line for a script.
 */
#include "SideBySide.h"

#include <cstdio>
#include <vector>

namespace benchsupport {

Spread SideBySide::run(int rounds, const Round& path, const Round& bare) const {
    // The first pair warms caches, pools and the driver's first-use set-up.
    path();
    bare();
    std::vector<double> paths, bares, ratios;
    for (int round = 0; round < rounds; ++round) {
        paths.push_back(path());
        bares.push_back(bare());
        // Dividing neighbouring rounds cancels shared drift, so the median ratio can differ from
        // the ratio of medians: 2, 4, 9 over 1, 4, 3 gives 2, 1, 3 with median 2, not 4 / 3.
        ratios.push_back(paths.back() / bares.back());
    }
    // With no rounds the series is empty, and spreadOf throws before anything is printed.
    const Spread ratio = spreadOf(ratios);
    std::printf("%s, %d rounds, min / median / max\n", figure.name.c_str(), rounds);
    std::printf("  %-10s %s %s\n", figure.pathLabel.c_str(), describe(spreadOf(paths)).c_str(),
                figure.unit.c_str());
    std::printf("  %-10s %s %s\n", figure.bareLabel.c_str(), describe(spreadOf(bares)).c_str(),
                figure.unit.c_str());
    std::printf("  %-10s %s (goal %s)\n", "ratio", describe(ratio, 3).c_str(), figure.goal.c_str());
    printRatioLine(figure.name, ratio, figure.goal);
    std::fflush(stdout);
    return ratio;
}

void printRatioLine(const std::string& figure, const Spread& ratio, const std::string& goal) {
    std::printf("RATIO\t%s\t%.3g\t%.3g\t%.3g\t%s\n", figure.c_str(), ratio.min, ratio.median,
                ratio.max, goal.c_str());
}

}  // namespace benchsupport
