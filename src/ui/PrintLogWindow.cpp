/*
 * Lists the print log of one folder in a table and hides the rows outside a chosen span of days.
 * refresh reads the file, fills the table newest first, stores each record's day on its first cell
 * and ends in applyFilter. applyFilter works only on the rows already loaded, so changing the
 * dates never reads the file again. It also writes the status line, where a read error kept in
 * m_readError takes the place of the count.
 */
#include "ui/PrintLogWindow.h"

#include "store/PrintLog.h"
#include "ui/Controls.h"
#include "ui/Keyboard.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavrel {

namespace {

// The day of a record, from its first field ("2026/12/22 06:15:00"); invalid when the field is not one.
QDate dayOf(const QStringList &record)
{
    // The first ten characters are the date; dropping the time lets the filter compare whole days,
    // so a record made late on the last day still counts.
    return record.isEmpty() ? QDate() : QDate::fromString(record.first().left(10), u"yyyy/MM/dd"_qs);
}

QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *d = named(new QDateEdit(QDate::currentDate(), parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(u"yyyy/MM/dd"_qs);
    return d;
}

} // namespace

// An empty openFolder falls back to the desktop's own handler; passing one replaces it. The call
// to refresh stands last because it fills the table and, through applyFilter, uses the check box,
// both date boxes and the status label.
PrintLogWindow::PrintLogWindow(QString folder, Prompts &prompts, FolderOpener openFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_folder(std::move(folder))
    , m_prompts(prompts)
    , m_openFolder(openFolder ? std::move(openFolder) : [](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(u"PrintLogWindow"_qs);
    setWindowTitle(u"印刷記録"_qs);

    m_filter = named(new QCheckBox(u"期間で絞り込む"_qs, this), u"FilterCheck"_qs);
    m_from = dateBox(u"FromDate"_qs, this);
    m_to = dateBox(u"ToDate"_qs, this);
    QPushButton *openFolderButton = button(this, u"OpenFolderButton"_qs, u"フォルダを開く"_qs);
    openFolderButton->setToolTip(u"記録のファイル print-log.csv のあるフォルダを開きます。表計算ソフトで開けます。"_qs);
    QPushButton *closeButton = button(this, u"CloseButton"_qs, u"閉じる"_qs);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filter);
    filterRow->addWidget(m_from);
    filterRow->addWidget(new QLabel(u"〜"_qs, this));
    filterRow->addWidget(m_to);
    filterRow->addStretch();
    filterRow->addWidget(openFolderButton);

    m_table = named(new QTableWidget(this), u"PrintLogTable"_qs);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();

    m_status = named(new QLabel(this), u"StatusLabel"_qs);
    m_status->setWordWrap(true);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_status, 1);
    bottomRow->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_table, 1);
    layout->addLayout(bottomRow);
    resize(960, 480); // within a 1366 x 768 screen with its taskbar

    connect(m_filter, &QCheckBox::toggled, this, &PrintLogWindow::applyFilter);
    connect(m_from, &QDateEdit::dateChanged, this, &PrintLogWindow::applyFilter);
    connect(m_to, &QDateEdit::dateChanged, this, &PrintLogWindow::applyFilter);
    connect(openFolderButton, &QPushButton::clicked, this, &PrintLogWindow::onOpenFolderButtonClick);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    useWindowsKeys(this, closeButton); // Escape leaves as this button does
    refresh();
}

void PrintLogWindow::refresh()
{
    const QStringList header = store::printLogHeader();
    // Removes the header labels along with the cells, so they are set again on each refresh.
    m_table->clear();
    m_table->setColumnCount(int(header.size()));
    m_table->setHorizontalHeaderLabels(header);
    const store::Result<QList<QStringList>> log = store::readPrintLog(m_folder);
    const QList<QStringList> records = log.value;
    m_table->setRowCount(int(records.size()));
    // The file grows at its end: the newest record is its last line.
    for (int row = 0; row < records.size(); ++row) {
        // With three records, row 0 takes index 2 and row 2 takes index 0.
        const QStringList &record = records.at(records.size() - 1 - row);
        // A record shorter than the header leaves its last cells without an item, and fields
        // beyond the header are dropped. Code reading the table must therefore expect item() to
        // return null.
        for (int column = 0; column < record.size() && column < header.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(record.at(column)));
        // The day is kept with the row for the filter.
        if (!record.isEmpty())
            m_table->item(row, 0)->setData(Qt::UserRole, dayOf(record));
    }
    // Columns no record fills (rows 2 to 5 of a shop that sells no blends) only push the rest out of view.
    for (int column = 0; column < m_table->columnCount(); ++column) {
        // Starts false when there are no records, so an empty log still shows all its columns.
        // Otherwise the loop stops at the first cell with text. The result is set either way,
        // which brings back a column hidden by an earlier refresh once a record fills it.
        bool empty = records.size() > 0;
        for (int row = 0; row < m_table->rowCount() && empty; ++row)
            empty = !m_table->item(row, column) || m_table->item(row, column)->text().isEmpty();
        m_table->setColumnHidden(column, empty);
    }
    m_table->resizeColumnsToContents();
    // Set before applyFilter, which decides by it what the status line says. A successful read
    // clears the old error.
    m_readError = log.error;
    applyFilter();
}

// Runs after each refresh and on every change of the check box or a date. Rows are hidden, not
// removed, so switching the filter off brings them all back.
void PrintLogWindow::applyFilter()
{
    m_from->setEnabled(m_filter->isChecked());
    m_to->setEnabled(m_filter->isChecked());
    int shown = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *first = m_table->item(row, 0);
        const QDate day = first ? first->data(Qt::UserRole).toDate() : QDate();
        // Both ends count: from 2026/12/01 to 2026/12/03 keeps three days, and equal dates keep
        // one. A start after the end keeps nothing. A row without a readable day is shown only
        // while the filter is off.
        const bool keep = !m_filter->isChecked() || (day.isValid() && day >= m_from->date() && day <= m_to->date());
        m_table->setRowHidden(row, !keep);
        // The bool adds 1 for a kept row and 0 for a hidden one.
        shown += keep;
    }
    // In the count text the path is filled in last, so a "%" in a folder name cannot catch one of
    // the numbers. Three rows kept out of twelve read "3 件（全 12 件）".
    if (!m_readError.isEmpty())
        m_status->setText(m_readError);
    else
        m_status->setText(m_table->rowCount() == 0
                          ? u"まだ記録はありません。印刷すると、ここに1行ずつ記録されます。"_qs
                          : u"%1 件（全 %2 件）　%3"_qs.arg(shown).arg(m_table->rowCount())
                                .arg(QDir::toNativeSeparators(QDir(m_folder).filePath(store::kPrintLogFile))));
}

void PrintLogWindow::onOpenFolderButtonClick()
{
    // Made absolute because a file URL needs a full path, and so that the message below names a
    // place the clerk can find by hand.
    const QString folder = QDir(m_folder).absolutePath();
    if (!m_openFolder(QUrl::fromLocalFile(folder)))
        m_prompts.ask({u"印刷記録"_qs,
                       u"フォルダを開けませんでした。ファイルの場所：%1"_qs.arg(
                           QDir::toNativeSeparators(QDir(folder).filePath(store::kPrintLogFile))),
                       PromptIcon::Exclamation, PromptButtons::Ok});
}

} // namespace kavrel
