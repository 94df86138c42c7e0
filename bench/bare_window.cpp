// The least that any program of the toolkit does. It says when its window is up.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QMainWindow window;
    window.show();
    QTimer::singleShot(0, [] { std::cout << "ready" << std::endl; });
    return QApplication::exec();
}
