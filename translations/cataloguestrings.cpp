// Writes the header that tells lupdate which texts of a catalogue database are
// looked up at display time: group and profile names and descriptions in the
// context "TzProfile_Profile", input filter names in "TzProfile_InputFilter".
//
//     tzprofile-catalogue-strings <catalogue.db> <output header>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <utility>

namespace {

struct Source
{
    QString context;
    QString text;
};

// Profile names and descriptions are trimmed when loaded, group names are
// shown as stored: the source texts must be the ones the model looks up.
bool collect(const QSqlDatabase &db, const QString &sql, const QString &context, bool trim,
             QVector<Source> &sources, QSet<QString> &seen)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        return false;
    while (query.next()) {
        for (int column = 0; column < query.record().count(); ++column) {
            QString text = query.value(column).toString();
            if (trim)
                text = text.trimmed();
            const QString key = context + QLatin1Char('\n') + text;
            if (text.isEmpty() || seen.contains(key))
                continue;
            seen.insert(key);
            sources.append({context, text});
        }
    }
    return true;
}

QString cLiteral(const QString &text)
{
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            result += c;
        }
    }
    result += QLatin1Char('"');
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: tzprofile-catalogue-strings <catalogue.db> <output header>\n";
        return 2;
    }
    if (!QFile::exists(args.at(1))) {
        err << "tzprofile-catalogue-strings: no catalogue at " << args.at(1) << "\n";
        return 1;
    }

    QVector<Source> sources;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("strings"));
        db.setDatabaseName(args.at(1));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ok = db.open();
        QSet<QString> seen;
        const QString profile = QStringLiteral("TzProfile_Profile");
        ok = ok
            && collect(db, QStringLiteral("select name, description from profile_group order by id"), profile,
                       false, sources, seen)
            && collect(db, QStringLiteral("select name, description from profile_item order by id"), profile, true,
                       sources, seen)
            && collect(db, QStringLiteral("select name from input_filter order by id"),
                       QStringLiteral("TzProfile_InputFilter"), false, sources, seen);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("strings"));
    if (!ok) {
        err << "tzprofile-catalogue-strings: " << args.at(1) << " is not a readable catalogue\n";
        return 1;
    }

    QSaveFile file(args.at(2));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        err << "tzprofile-catalogue-strings: cannot write " << args.at(2) << "\n";
        return 1;
    }
    QTextStream out(&file);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    out.setCodec("UTF-8");
#endif
    out << "// Generated from the sample catalogue (data/catalogue.sql) by tzprofile-catalogue-strings.\n"
           "// Do not edit; after every change of the catalogue run\n"
           "//     cmake --build <build dir> --target tzprofile_catalogue_strings\n"
           "// lupdate reads it for the texts the library looks up at display time.\n"
           "#pragma once\n"
           "\n"
           "#include <QtGlobal>\n"
           "\n"
           "namespace TzCatalogueStrings {\n"
           "\n"
           "struct Entry\n"
           "{\n"
           "    const char *context;\n"
           "    const char *source;\n"
           "};\n"
           "\n"
           "inline constexpr Entry entries[] = {\n";
    for (const Source &source : std::as_const(sources)) {
        const QString context = cLiteral(source.context);
        out << "    {" << context << ", QT_TRANSLATE_NOOP(" << context << ", " << cLiteral(source.text) << ")},\n";
    }
    out << "};\n"
           "\n"
           "} // namespace TzCatalogueStrings\n";
    out.flush();
    if (!file.commit()) {
        err << "tzprofile-catalogue-strings: cannot write " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
