#pragma once

#include <string>

namespace bench {

// One of the programs measured side by side, and how the driver finds its
// windows.
struct Target {
    std::string name;           // as the table names it
    std::string path;           // the executable
    std::string scanArgument;   // what it needs on its command line to scan
    std::string title;          // the main window's
    std::string progressTitle;  // the window shown during a scan
    std::string infoTitle;      // the information window's, if it has one
    bool hasStrip = false;      // whether a scan uncovers the strip
};

}  // namespace bench
