#pragma once

#include "color.h"

#include <QImage>

#include <optional>
#include <span>
#include <string_view>

// A window description: the settings of a window and of its controls, held as
// data. Every place and size is in twips; the loader turns them into pixels.
namespace tk {

enum class Kind { Timer, CommandButton, PictureBox, Shape, Frame, Label, ProgressBar };
enum class Border { FixedSingle, FixedToolWindow };
enum class BackStyle { Transparent, Opaque };

using PictureSource = const QImage& (*)();

struct FontDesc {
    std::string_view face;
    int pixelSize = 0;  // at 96 dots per inch: 12 points is 16 pixels
    int weight = 400;   // 700: bold
};

// Settings that a description stores and no control draws, kept as data only:
// a push button keeps the system's look whatever its colours, and a picture
// box draws neither a border nor anything in its fore colour.
struct KeptSettings {
    std::optional<Color> backColor = {};  // a push button's
    std::optional<Color> foreColor = {};
    std::optional<Color> maskColor = {};
    bool useMaskColor = false;
    bool border = false;  // picture box: single border
};

struct ControlDesc {
    std::string_view name;
    int index = -1;  // element of a control array, or -1
    Kind kind = Kind::Label;
    std::string_view container = {};  // a frame stored earlier; empty: the window's client area
    int left = 0, top = 0, width = 0, height = 0;
    std::string_view caption = {};
    int tabIndex = -1;                    // -1: the kind has none
    std::optional<Color> backColor = {};  // picture box and shape; other kinds take their own
    std::optional<BackStyle> backStyle = {};
    bool autoSize = false;
    std::optional<FontDesc> font = {};
    PictureSource picture = nullptr;
    int interval = 0;                  // timer, milliseconds
    std::optional<bool> enabled = {};  // timer: a timer stored without it starts on
    float min = 0, max = 100;          // progress bar range
    KeptSettings kept = {};            // stored, never drawn
};

struct FormDesc {
    std::string_view caption;
    int left = 0, top = 0, width = 0, height = 0;  // client area on the screen
    Border border = Border::FixedSingle;
    bool minButton = false, maxButton = false;
    std::optional<Color> backColor = {};
    PictureSource picture = nullptr;
    std::span<const ControlDesc> controls = {};
};

}  // namespace tk
