/*
 * Removes the border of a QFrame; any other widget is left alone.
 */
#include "uxkit.h"

#include <QFrame>

void UxKit::customStyleNoEtchWin8(QWidget *frame)
{
    if (auto *f = qobject_cast<QFrame *>(frame))
        f->setFrameShape(QFrame::NoFrame);
}
