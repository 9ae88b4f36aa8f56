#include "toolcommands.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // The model loads icons into pixmaps, which needs a GUI platform; the
    // tool runs on build machines and in scripts without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tzprofile"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TZPROFILE_VERSION));

    ToolCommands commands;
    return commands.run(QCoreApplication::arguments());
}
