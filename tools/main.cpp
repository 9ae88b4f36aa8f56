#include "toolcommands.h"

#include <QDir>
#include <QGuiApplication>
#include <QTranslator>

namespace {

QtMessageHandler s_toolkitHandler = nullptr;

// The tool speaks through its own stdout and stderr only. Run as root or
// from a service, the toolkit complains of a missing or shared runtime
// folder that the tool never uses; scripts would take that for a message of
// the tool.
void dropRuntimeFolderWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: ")))
        return;
    if (s_toolkitHandler)
        s_toolkitHandler(type, context, message);
}

// The tool's texts are English; the translation gives its counted messages
// their singular and plural forms. Next to the tool in a build tree, under
// the prefix once installed.
void loadPluralForms(QTranslator &translator)
{
    const QDir tools(QCoreApplication::applicationDirPath());
    for (const QString &folder :
         {QStringLiteral("../translations"), QStringLiteral("../share/tzprofile/translations")}) {
        if (translator.load(QStringLiteral("tzprofiletool_en"), tools.filePath(folder))) {
            QCoreApplication::installTranslator(&translator);
            return;
        }
    }
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
void writeUtf8(QTextStream &stream)
{
    stream.setCodec("UTF-8");
}
#else
// Qt 6 streams write UTF-8.
void writeUtf8(QTextStream &)
{
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    s_toolkitHandler = qInstallMessageHandler(dropRuntimeFolderWarnings);
    // The model loads icons into pixmaps, which needs a GUI platform; the
    // tool runs on build machines and in scripts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tzprofile"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TZPROFILE_VERSION));

    QTranslator pluralForms;
    loadPluralForms(pluralForms);

    QTextStream out(stdout);
    QTextStream err(stderr);
    writeUtf8(out);
    writeUtf8(err);
    ToolCommands commands(out, err);
    return commands.run(QCoreApplication::arguments());
}
