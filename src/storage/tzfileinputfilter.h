#pragma once

#include "tzprofile_export.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>

// The input side of the catalogue: which files the host's open-file dialog
// offers, and whether an extension may be opened.
class TZPROFILE_EXPORT TzFileInputFilter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TzFileInputFilter)

public:
    explicit TzFileInputFilter(QObject *parent = nullptr);
    ~TzFileInputFilter() override;

    bool loadFileInputFilterFromDB(const QString &dbPath, int setID);
    // Entries separated by ";;", ready for QFileDialog.
    QString openFileInputfilterString() const;
    // ext without the dot, in any letter case.
    bool isInputFileExtSupported(const QString &ext) const;

private:
    friend class TzProfileDB;

    void appendInputFilter(QString &target, const QString &entry) const;

    QStringList m_filterNames;
    QMap<QString, QString> m_patternsByName;
    QString m_allPatterns;
    QString m_audioPatterns;
    QString m_videoPatterns;
    int m_filterCount = 0;
    int m_audioFilterCount = 0;
    int m_videoFilterCount = 0;
    QSet<QString> m_supportedExtensions;
    bool m_supportsAllFiles = false;
};
