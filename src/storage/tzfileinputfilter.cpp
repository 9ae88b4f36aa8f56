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

QString storedPatterns(const QString &patterns)
{
    return patterns;
}

// QFileDialog reads one pattern per space; the ";" of the catalogue would
// make one pattern of the whole list, which matches no file. "*.*" would
// hide the files without an extension that "All Files" stands for.
QString dialogPatterns(const QString &patterns)
{
    QStringList split;
    for (const QString &pattern : patterns.split(QLatin1Char(';'))) {
        const QString trimmed = pattern.trimmed();
        if (!trimmed.isEmpty())
            split << (trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
    }
    return split.join(QLatin1Char(' '));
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
    return filterString(storedPatterns);
}

QString TzFileInputFilter::fileDialogFilterString() const
{
    return filterString(dialogPatterns);
}

QString TzFileInputFilter::filterString(QString (*patterns)(const QString &)) const
{
    QString filter;
    if (m_filterCount > 1)
        appendInputFilter(filter, entry(tr("All Supported Files"), patterns(m_allPatterns)));
    if (!m_audioPatterns.isEmpty() && m_audioFilterCount > 1)
        appendInputFilter(filter, entry(tr("Supported Audio Files"), patterns(m_audioPatterns)));
    if (!m_videoPatterns.isEmpty() && m_videoFilterCount > 1)
        appendInputFilter(filter, entry(tr("Supported Video Files"), patterns(m_videoPatterns)));
    for (const QString &name : m_filterNames)
        appendInputFilter(filter, entry(translatedFilterName(name), patterns(m_patternsByName.value(name))));
    if (m_supportsAllFiles)
        appendInputFilter(filter, entry(tr("All Files"), patterns(QStringLiteral("*.*"))));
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

bool TzFileInputFilter::isInputFileExtListed(const QString &ext) const
{
    if (ext.isEmpty() || ext.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0)
        return false;
    return m_supportedExtensions.contains(ext.toLower());
}

void TzFileInputFilter::appendInputFilter(QString &target, const QString &entry) const
{
    if (!target.isEmpty())
        target += QLatin1String(";;");
    target += entry;
}
