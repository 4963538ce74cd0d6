#pragma once

#include <thread>

namespace tk {

// The first text a Qt program draws makes the font system read its whole
// configuration (some forty files) and its font lists before a font can be
// opened. Begun on a worker thread as the process starts, that reading
// overlaps the connection to the display and the building of the first
// window, and the font system hands the finished configuration to Qt when Qt
// asks for it. Only the font system's own state is touched: Qt's font
// database is still created on the GUI thread, at the first text, as always.
//
// Made on the first line of main(); it waits for the worker when main() ends.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread worker_;
};

}  // namespace tk
