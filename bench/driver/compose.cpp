/*
 * Runs the composing program through a shell with stderr joined to stdout and collects every "word
 * number" line into a map; the run fails on a nonzero exit or without median_us.
 */
#include "compose.h"

#include <cstdio>
#include <stdexcept>

namespace bench {

std::map<std::string, double> composeFigures(const std::string& path)
{
    std::map<std::string, double> out;
    FILE* f = ::popen((path + " 2>&1").c_str(), "r");
    if (!f)
        throw std::runtime_error("cannot run " + path);
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        char key[64];
        double value = 0;
        if (std::sscanf(line, "%63s %lf", key, &value) == 2)
            out[key] = value;
    }
    if (::pclose(f) != 0 || !out.contains("median_us"))
        throw std::runtime_error(path + " failed");
    return out;
}

}  // namespace bench
