#include "pictures.h"

namespace assets {

namespace {
QImage composed(SeatPlan plan)
{
    QImage image;
    composeSeatPlan(plan, image);
    return image;
}
}  // namespace

const QImage& darkRedPlan()
{
    static const QImage img = composed(SeatPlan::DarkRed);
    return img;
}

const QImage& greenPlan()
{
    static const QImage img = composed(SeatPlan::Green);
    return img;
}

const QImage& backdrop()
{
    static const QImage img(QStringLiteral(":/assets/backdrop.bmp"));
    return img;
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/assets/program.ico"));
}

}  // namespace assets
