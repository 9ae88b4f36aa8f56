#include "tzfileinputfilter.h"

#include "tzprofiledb_p.h"

#include <QCoreApplication>

namespace {

// Filter names come from the catalogue and may hold any character; they are
// looked up as UTF-8, the encoding translation catalogues are written in, and
// shown as stored when there is no translation.
QString translatedFilterName(const QString &name)
{
    const QByteArray source = name.toUtf8();
    const QString translated = QCoreApplication::translate("TzProfile_InputFilter", source.constData());
    return translated == QString::fromUtf8(source) ? name : translated;
}

QString entry(const QString &label, const QString &patterns)
{
    return label + QLatin1String(" (") + patterns + QLatin1Char(')');
}

} // namespace

TzFileInputFilter::TzFileInputFilter(QObject *parent)
    : QObject(parent)
{
}

TzFileInputFilter::~TzFileInputFilter() = default;

bool TzFileInputFilter::loadFileInputFilterFromDB(const QString &dbPath, int setID)
{
    TzProfileDB db;
    if (!db.openDatabase(dbPath))
        return false;
    db.loadInputFilter(setID, this);
    db.closeDatabase();
    return true;
}

QString TzFileInputFilter::openFileInputfilterString() const
{
    QString filter;
    if (m_filterCount > 1)
        appendInputFilter(filter, entry(tr("All Supported Files"), m_allPatterns));
    if (!m_audioPatterns.isEmpty() && m_audioFilterCount > 1)
        appendInputFilter(filter, entry(tr("Supported Audio Files"), m_audioPatterns));
    if (!m_videoPatterns.isEmpty() && m_videoFilterCount > 1)
        appendInputFilter(filter, entry(tr("Supported Video Files"), m_videoPatterns));
    for (const QString &name : m_filterNames)
        appendInputFilter(filter, entry(translatedFilterName(name), m_patternsByName.value(name)));
    if (m_supportsAllFiles)
        appendInputFilter(filter, entry(tr("All Files"), QStringLiteral("*.*")));
    return filter;
}

bool TzFileInputFilter::isInputFileExtSupported(const QString &ext) const
{
    // Programs are never offered as input, whatever the set allows.
    if (ext.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0)
        return false;
    if (m_supportsAllFiles)
        return true;
    return m_supportedExtensions.contains(ext.toLower());
}

void TzFileInputFilter::appendInputFilter(QString &target, const QString &entry) const
{
    if (!target.isEmpty())
        target += QLatin1String(";;");
    target += entry;
}
