#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// Every reader of the library, fed the bytes of one file. The libFuzzer
// programs and the corpus replay test call the same functions, so a finding
// replays exactly as it was found.
//
// An entry returns false when the library breaks a promise that holds for
// any input (a save that does not read back as it was written, a catalogue
// changed by reading it, two readers disagreeing on one file). Crashes,
// sanitizer reports and inconsistent models (QAbstractItemModelTester is fatal
// here) end the process instead.
namespace TzFuzz {

using Entry = bool (*)(const QByteArray &data);

struct Target
{
    QString name;
    Entry entry = nullptr;
};

// The user-defined profile file, read by loadProfileFromDB into the user group.
bool userProfileFile(const QByteArray &data);
// The recently used file, read by loadProfileFromDB into the recent group.
bool recentUsedFile(const QByteArray &data);
// "profileext.data", read by loadprofileextdata.
bool profileExtData(const QByteArray &data);
// One XML file given as both groups and profiles file of loadProfile.
bool catalogueXml(const QByteArray &data);
// The same file imported by initDBByXML into an empty catalogue.
bool catalogueImport(const QByteArray &data);
// The catalogue database itself, loaded by loadProfileFromDB.
bool catalogueDatabase(const QByteArray &data);
// The catalogue database, loaded by TzFileInputFilter.
bool inputFilter(const QByteArray &data);

// Profiles built from the bytes, with arbitrary text and ids, saved by
// saveUserProfiles and read back: every profile returns, each field equal up
// to the characters XML cannot carry.
bool saveAndReload(const QByteArray &data);

// The targets by the names of their programs (fuzz_<name>) and corpus folders.
const QVector<Target> &targets();
Entry entryByName(const QString &name);

} // namespace TzFuzz
