#include <QApplication>

#include <cstdio>

#include "app/kept_folder.h"
#include "gui/command_line.h"
#include "gui/dialogs.h"
#include "gui/main_window.h"

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("trelvo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELVO_VERSION));
    const trelvo::Language language = command_line_language();

    // Help, version and the export must work where there is no display at all, so they
    // are told apart before anything graphical starts.
    const CommandLine first = read_command_line(arguments_of(argc, argv), language);
    if (first.action == CommandLine::Action::contact_sheet) {
        // The pages' letters need the font machinery of a graphical application, but never
        // a display: the offscreen platform has the fonts and opens nothing.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's own notes (a runtime folder not set, and the like) are no concern of a teacher's
        // script; what the command has to say it says itself.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", qPrintable(text));
        });
        QGuiApplication gui(argc, argv);
        return run_without_window(first, language);
    }
    if (first.action != CommandLine::Action::open_window && !first.may_be_qt_option) {
        QCoreApplication core(argc, argv);
        return run_without_window(first, language);
    }

    QApplication app(argc, argv);
    // QApplication has taken its own options out of argv.
    const CommandLine command = read_command_line(arguments_of(argc, argv), language);
    if (command.action != CommandLine::Action::open_window)
        return run_without_window(command, language);

    QtDialogs dialogs;
    MainWindow window(dialogs);
    window.create();
    window.keep_copy(trelvo::kept_folder_path());
    window.show_maximised();
    // A picture or recording named on the command line, as a file manager passes it.
    if (!command.file_bytes.empty()) window.open_after_activation(command.file_bytes, command.replay);
    return app.exec();
}
