#include "pictures.h"

namespace assets {

namespace {
QImage blank(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(QColor(192, 192, 192));
    return img;
}
}  // namespace

const QImage& darkRedPlan()
{
    static const QImage img = blank(440, 552);
    return img;
}

const QImage& greenPlan()
{
    static const QImage img = blank(440, 552);
    return img;
}

const QImage& backdrop()
{
    static const QImage img = blank(600, 601);
    return img;
}

QIcon programIcon()
{
    return QIcon();
}

}  // namespace assets
