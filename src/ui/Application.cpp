#include "ui/Application.h"

#include "cli/CommandLine.h"
#include "model/LabelContent.h"
#include "print/device/Fonts.h"

#include <QApplication>
#include <QTimer>

namespace kavrel {

void setUpApplication(QApplication &app)
{
    installFontSubstitutions();
    app.setFont(QFont(installedFamily(kFacePGothic), 9));
    // The windows speak Japanese whatever the locale, so do the store's reasons they show (a damaged label
    // file) and Qt's own buttons and dialogs ("キャンセル", "はい", "いいえ").
    cli::installJapaneseMessages();
}

void warmUpLabelFacesAfterStart()
{
    QTimer::singleShot(50, qApp, [] { warmUpLabelFaces(); });
}

} // namespace kavrel
