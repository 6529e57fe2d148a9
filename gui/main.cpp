#include <QApplication>

#include "gui/dialogs.h"
#include "gui/main_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtDialogs dialogs;
    MainWindow window(dialogs);
    window.create();
    window.show_maximised();
    // A picture or recording named on the command line, as a file manager passes it.
    if (const QStringList args = QApplication::arguments(); args.size() > 1)
        window.open_after_activation(args.at(1));
    return app.exec();
}
