#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>

// Tells when the texts looked up in the application's translators may have
// changed: the application announces every change of its translators with a
// LanguageChange event to itself. A model keeps one for its nodes' texts.
class TzTranslationWatch : public QObject
{
    Q_DISABLE_COPY(TzTranslationWatch)

public:
    explicit TzTranslationWatch(QObject *parent);
    ~TzTranslationWatch() override;

    // Texts looked up under another epoch are stale; 0 while there is no
    // application to watch, where nothing may be kept. Epochs are unique
    // across watches, so a node that moves to another model keeps nothing.
    // Inline: every row a view shows asks.
    quint64 epoch()
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return 0;
        // A model made before the application, or one that outlived it.
        if (application != m_application)
            watch(application);
        return m_epoch;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QCoreApplication *application);

    QPointer<QCoreApplication> m_application;
    quint64 m_epoch = 0;
};
