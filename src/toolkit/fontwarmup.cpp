#include "fontwarmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tk {

namespace {

// The font system publishes its configuration once, atomically, and is safe
// to call from any thread: should Qt ask before the worker is done, both read
// the configuration and the font system keeps one of the two. Matching a face
// here as well would save Qt nothing: the font system keeps no matches, so
// Qt's own matching does the whole work again.
void readFontConfiguration() { FcInit(); }

}  // namespace

FontWarmUp::FontWarmUp()
{
    try {
        worker_ = std::thread(readFontConfiguration);
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself, as usual.
    }
}

FontWarmUp::~FontWarmUp()
{
    if (worker_.joinable())
        worker_.join();
}

}  // namespace tk
