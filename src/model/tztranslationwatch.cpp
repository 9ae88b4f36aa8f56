/*
 * Gives a model's texts a new epoch when the application's language changes or another application
 * is watched, which makes the nodes look them up again.
 */
#include "tztranslationwatch_p.h"

#include <QEvent>

namespace {

quint64 freshEpoch()
{
    static quint64 lastEpoch = 0;
    // Counts from 1, as 0 stands for having no application.
    return ++lastEpoch;
}

} // namespace

TzTranslationWatch::TzTranslationWatch(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        watch(application);
}

TzTranslationWatch::~TzTranslationWatch()
{
    // Already null if the application was destroyed first.
    if (m_application)
        m_application->removeEventFilter(this);
}

bool TzTranslationWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && watched == m_application)
        m_epoch = freshEpoch();
    // The event is only observed and goes on to the application.
    return false;
}

void TzTranslationWatch::watch(QCoreApplication *application)
{
    m_application = application;
    application->installEventFilter(this);
    m_epoch = freshEpoch();
}
