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
    // The same entries in the form QFileDialog reads: the patterns of an
    // entry separated by spaces, and "*" for any file.
    QString fileDialogFilterString() const;
    // ext without the dot, in any letter case.
    bool isInputFileExtSupported(const QString &ext) const;
    // Whether one of the set's filters names ext (without the dot, in any
    // letter case), leaving aside that the set may allow any file: for
    // picking the media files out of a folder.
    bool isInputFileExtListed(const QString &ext) const;

private:
    friend class TzProfileDB;

    void appendInputFilter(QString &target, const QString &entry) const;
    QString filterString(QString (*patterns)(const QString &)) const;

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
