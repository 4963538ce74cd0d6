/*
 * Builds the fixed-size progress tool window and moves its bar on by one percent for each call to
 * advance(), with the new percentage shown as the frame's caption.
 */
#include "form3.h"

namespace peer {

Form3::Form3()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      frame1_(QString(), this), progressBar1_(&frame1_)
{
    setWindowTitle(QStringLiteral("SCANING..."));
    setGeometry(252, 510, 488, 48);
    setFixedSize(488, 48);
    frame1_.setGeometry(8, 0, 473, 41);
    progressBar1_.setGeometry(8, 16, 457, 17);
    progressBar1_.setRange(0, 100);
    progressBar1_.setValue(0);
    progressBar1_.setTextVisible(false);
}

void Form3::advance()
{
    const int value = progressBar1_.value();
    // Once the bar reaches 100, further calls change neither the bar nor its caption.
    if (value == progressBar1_.maximum())
        return;
    progressBar1_.setValue(value + 1);
    frame1_.setTitle(QString::number(value + 1) + QLatin1Char('%'));
}

}  // namespace peer
