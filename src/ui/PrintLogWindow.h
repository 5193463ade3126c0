#pragma once
// The window "印刷記録": the print record of the working folder, newest first, narrowed to a span of days when
// the clerk asks, saved as a CSV file for the spreadsheet, with a button that opens the folder holding it.
// Rows are read from the database a page at a time as they come into view, so a record of years opens at once.

#include "model/Prompts.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QTableView;

namespace kavrel {

class PrintLogModel;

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
    void onSaveCsvButtonClick();

    QString m_folder;
    Prompts &m_prompts;
    FolderOpener m_openFolder;
    QCheckBox *m_filter = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTableView *m_table = nullptr;
    PrintLogModel *m_model = nullptr;
    QLabel *m_status = nullptr;
    QString m_readError;
};

} // namespace kavrel
