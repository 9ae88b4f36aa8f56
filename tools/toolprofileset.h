#pragma once

#include <TzProfileModel>

#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class TzProfileItem;

// One profile set of a catalogue as the library's loader gives it, for the
// commands that work on its profiles. The set's profiles are the ones the
// loader takes into the model, however the set's groups are named: what
// "All Profiles" lists where the set has such a group.
class ToolProfileSet
{
    Q_DECLARE_TR_FUNCTIONS(tzprofile)
    Q_DISABLE_COPY(ToolProfileSet)

public:
    ToolProfileSet() = default;

    // False, with errorString() telling the user why, when the catalogue
    // does not open, has no such set, or the set holds no profile.
    bool load(const QString &dbPath, int setID);

    TzProfileModel &model();
    QList<TzProfileItem *> profiles() const;

    // The profile with this id, else the one of exactly this name, else the
    // one of this name in any letter case. Null, with errorString() naming
    // the closest names, when none or more than one matches.
    TzProfileItem *find(const QString &idOrName);

    QString errorString() const;

    // The ids of the catalogue's profile sets, in order.
    static QList<int> setIDs(const QSqlDatabase &database);
    // Whether the catalogue has a profile set of this id.
    static bool exists(const QSqlDatabase &database, int setID);
    // "unknown profile set N", with the sets the catalogue has.
    static QString unknownSetMessage(const QSqlDatabase &database, const QString &dbPath, int setID);

private:
    QString whyEmpty(const QSqlDatabase &database) const;
    QStringList closestNames(const QString &name) const;

    TzProfileModel m_model;
    QString m_dbPath;
    int m_setID = -1;
    QString m_errorString;
};
