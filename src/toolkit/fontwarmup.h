#pragma once

#include <thread>

namespace tk {

// The first text a Qt program draws makes the font system read its whole
// configuration (some forty files) and its font lists before a font can be
// opened. Begun on a worker thread, that reading overlaps the building of the
// first window and the wait for the window manager to show it, and the font
// system hands the finished configuration to Qt when Qt asks for it at the
// first text. Only the font system's own state is touched: Qt's font database
// is still created on the GUI thread, at the first text, as always.
//
// Made right after the QApplication: while that is built, Qt sets the
// process's locale and may change its environment, which the font system
// reads as it parses its configuration; from then on Qt changes neither.
// The worker is waited for when main() ends.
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
