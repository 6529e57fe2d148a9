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
    return app.exec();
}
