#pragma once

#include <map>
#include <string>

namespace bench {

// Runs the composing benchmark (bench/compose.cpp) and reads its "key value"
// lines: how long both seat plans take to draw into new images.
std::map<std::string, double> composeFigures(const std::string& path);

}  // namespace bench
