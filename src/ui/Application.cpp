#include "ui/Application.h"

#include "model/LabelContent.h"
#include "print/device/Fonts.h"
#include "ui/QtTranslation.h"

#include <QApplication>
#include <QTimer>

namespace kavrel {

void setUpApplication(QApplication &app)
{
    installFontSubstitutions();
    app.setFont(QFont(kFacePGothic, 9));
    // Qt's own buttons and dialogs speak Japanese too ("キャンセル", "はい", "いいえ").
    installQtJapanese();
}

void warmUpLabelFacesAfterStart()
{
    QTimer::singleShot(50, qApp, [] { warmUpLabelFaces(); });
}

} // namespace kavrel
