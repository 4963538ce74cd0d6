#pragma once

#include "figures.h"

#include <map>
#include <string>

namespace bench {

struct Measured {
    Figures program, peer, floor;
    std::map<std::string, double> compose;
};

// What the table sums up, at more length: spreads, shares and what each
// repaint was.
void printDetails(const Measured& m);

// The Markdown table: program, peer and floor side by side, with ratios.
void printTable(const Measured& m);

}  // namespace bench
