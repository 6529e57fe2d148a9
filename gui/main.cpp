#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trelvo   ver. 2.08     Hallumsen"));
    window.showMaximized();
    return app.exec();
}
