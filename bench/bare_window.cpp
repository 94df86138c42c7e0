// A main window of the toolkit, minimised, as the program's frame is when it starts as a server. With "--without-text"
// it shows nothing and reads no font: the least that a window of the toolkit costs. Without it, one word is laid out
// in the toolkit's font, as in every window that shows a word, which reads the fonts first. It says when its window is
// up.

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
