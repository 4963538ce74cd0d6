#pragma once

#include <QIcon>
#include <QImage>

// The three pictures that Form1 carries and the program's icon. Each picture is
// built once, on first use, and lives for the rest of the process.
namespace assets {

const QImage& darkRedPlan();  // 440 × 552: every seat mark dark red
const QImage& greenPlan();    // 440 × 552: every seat mark green but 22
const QImage& backdrop();     // 600 × 601: the pink-tinted photograph
QIcon programIcon();          // what a window without an icon of its own shows

enum class SeatPlan { DarkRed, Green };

// Draws one version of the seat plan into `image` as Format_Indexed8 with the
// plan's seven colours as its colour table, reusing the buffer when it already
// is 440 × 552 in that format. darkRedPlan() and greenPlan() call it once
// each; it is public so that its cost can be measured on its own.
void composeSeatPlan(SeatPlan plan, QImage& image);

}  // namespace assets
