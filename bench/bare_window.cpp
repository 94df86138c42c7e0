// The least that a window of the toolkit costs: minimised, as the program's frame is when it starts as a server, and
// with one word laid out in the toolkit's font, since every window that shows a word reads the fonts first. With
// "--without-text" it shows nothing and reads no font. It says when its window is up.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    const bool withText = argc < 2 || std::string_view(argv[1]) != "--without-text";
    const QApplication application(argc, argv);
    QMainWindow window;
    if (withText)
        window.setCentralWidget(new QLabel("Ready"));
    window.showMinimized();
    QTimer::singleShot(0, [] { std::cout << "ready" << std::endl; });
    return QApplication::exec();
}
