#pragma once
// The window "印刷記録": the print record of the working folder, newest first, narrowed to a span of days when
// the clerk asks, with a button that opens the folder holding print-log.csv (for the spreadsheet).

#include "model/Prompts.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace kavrel {

// Opens a folder in the desktop's file manager; false when nothing could open it.
using FolderOpener = std::function<bool(const QUrl &folder)>;

class PrintLogWindow : public QWidget {
    Q_OBJECT
public:
    PrintLogWindow(QString folder, Prompts &prompts, FolderOpener openFolder, QWidget *parent = nullptr);

    // Reads the record again, as it is on disk now.
    void refresh();

private:
    void applyFilter();
    void onOpenFolderButtonClick();

    QString m_folder;
    Prompts &m_prompts;
    FolderOpener m_openFolder;
    QCheckBox *m_filter = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_status = nullptr;
    QString m_readError;
};

} // namespace kavrel
