// Starts the program on the data files of the working directory and today's date.

#include "print/Fonts.h"
#include "store/DataFiles.h"
#include "ui/Form1.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QDate>
#include <QDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    kavrel::installFontSubstitutions();
    app.setFont(QFont(kavrel::kFacePGothic, 9));

    // Qt's own buttons and dialogs speak Japanese too ("キャンセル", "はい", "いいえ").
    kavrel::installQtJapanese();

    const std::unique_ptr<kavrel::Form1> window =
        kavrel::Form1::load(kavrel::store::DataDir(QDir::currentPath()), QDate::currentDate());
    if (!window)
        return 1;
    window->show();
    return app.exec();
}
