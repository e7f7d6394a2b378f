// Entry point of the program: starts the application and hands over to the start-up sequence.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "tolvane", "tolvane");
    return 0;
}
