/*
 * Lists the print record in a table, narrows it by date, exports it as CSV and opens its folder.
 * PrintLogModel holds the log and the current span and fetches rows when the view asks for them;
 * the window owns the controls and the status line. refresh imports the old record, learns which
 * columns are filled and then calls applyFilter, which resets the model and rewrites the status. A
 * change of the filter goes straight to applyFilter, so m_readError carries a failure found by
 * refresh over to those later calls.
 */
#include "ui/PrintLogWindow.h"

#include "store/PrintLog.h"
#include "store/TextFile.h"
#include "ui/Controls.h"
#include "ui/Keyboard.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kavrel {

// The records of one span, newest first, read a page at a time when a row is first shown.
class PrintLogModel : public QAbstractTableModel {
public:
    PrintLogModel(const QString &folder, QObject *parent) : QAbstractTableModel(parent), m_log(folder) {}

    // Reads the count again; the error when the record cannot be read.
    QString reset(const store::DaySpan &span)
    {
        // Span, pages and row count change between the begin and end calls, so the view drops its
        // old indexes and asks again. The cached pages must go too, as their numbers count from
        // the start of the old span.
        beginResetModel();
        m_span = span;
        m_pages.clear();
        const store::Result<qint64> counted = m_log.count(span);
        m_rows = counted.value;
        endResetModel();
        return counted.error;
    }
    const store::DaySpan &span() const { return m_span; }
    const store::PrintLog &log() const { return m_log; }

    // A table has no child rows, so a valid parent gives 0.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_header.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_header.size())
            return m_header.at(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QList<QStringList> &page = pageOf(index.row());
        // Row 600 is in page 2 (600 / 256) at position 88 (600 % 256).
        const qsizetype at = index.row() % kPageRows;
        // A page can be shorter than the count promised, for instance after a failed read, and a
        // record can have fewer fields than the header; such cells stay empty.
        if (at >= page.size() || index.column() >= page.at(at).size())
            return {};
        return page.at(at).at(index.column());
    }

private:
    static constexpr int kPageRows = 256;
    // At most 64 pages of 256 rows, 16384 rows, are held at once.
    static constexpr int kPagesKept = 64;

    // The reference points into m_pages and holds until the cache is next changed, so data uses it
    // before asking for another page. A failed read is cached as an empty page as well, and is not
    // tried again until the cache is cleared.
    const QList<QStringList> &pageOf(int row) const
    {
        const int page = row / kPageRows;
        auto found = m_pages.find(page);
        if (found == m_pages.end()) {
            // The hash keeps no order of use, so the whole cache is dropped rather than the oldest
            // page; the 65th page starts it afresh. This invalidates found, which the insert below
            // sets again.
            if (m_pages.size() >= kPagesKept)
                m_pages.clear();
            // A page that cannot be read shows empty rows; the status line tells why when the count is read.
            found = m_pages.insert(page, m_log.records(m_span, store::Order::NewestFirst, qint64(page) * kPageRows,
                                                       kPageRows).value);
        }
        return found.value();
    }

    store::PrintLog m_log;
    store::DaySpan m_span;
    // The count as of the last reset; records written later appear after the next one.
    qint64 m_rows = 0;
    QStringList m_header = store::printLogHeader();
    mutable QHash<int, QList<QStringList>> m_pages;
};

namespace {

// Less than the 256 rows of a page, so measuring from the top of the table needs a single page.
constexpr int kResizeRows = 200;
const QString kTitle = u"印刷記録"_qs;

// Both boxes start at today, so ticking the filter for the first time narrows the list to today's
// records.
QDateEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *d = named(new QDateEdit(QDate::currentDate(), parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(u"yyyy/MM/dd"_qs);
    return d;
}

} // namespace

// An empty openFolder is replaced by the desktop's own opener, so m_openFolder can be called
// without a check. Prompts is held by reference and must outlive the window.
PrintLogWindow::PrintLogWindow(QString folder, Prompts &prompts, FolderOpener openFolder, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_folder(std::move(folder))
    , m_prompts(prompts)
    , m_openFolder(openFolder ? std::move(openFolder) : [](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    setObjectName(u"PrintLogWindow"_qs);
    setWindowTitle(kTitle);

    m_filter = named(new QCheckBox(u"期間で絞り込む"_qs, this), u"FilterCheck"_qs);
    m_from = dateBox(u"FromDate"_qs, this);
    m_to = dateBox(u"ToDate"_qs, this);
    QPushButton *openFolderButton = button(this, u"OpenFolderButton"_qs, u"フォルダーを開く"_qs);
    openFolderButton->setToolTip(u"記録のファイル print-log.sqlite のあるフォルダーを開きます。"_qs);
    QPushButton *saveCsvButton = button(this, u"SaveCsvButton"_qs, u"CSVで保存…"_qs);
    saveCsvButton->setToolTip(u"表示している記録を、表計算ソフトで開ける CSV ファイルに保存します。"_qs);
    QPushButton *closeButton = button(this, u"CloseButton"_qs, u"閉じる"_qs);

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(m_filter);
    filterRow->addWidget(m_from);
    filterRow->addWidget(new QLabel(u"〜"_qs, this));
    filterRow->addWidget(m_to);
    filterRow->addStretch();
    filterRow->addWidget(saveCsvButton);
    filterRow->addWidget(openFolderButton);

    m_model = new PrintLogModel(m_folder, this);
    m_table = named(new QTableView(this), u"PrintLogTable"_qs);
    m_table->setModel(m_model);
    // Column widths from the first rows only: the rest are read when scrolled to.
    m_table->horizontalHeader()->setResizeContentsPrecision(kResizeRows);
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
    connect(saveCsvButton, &QPushButton::clicked, this, &PrintLogWindow::onSaveCsvButtonClick);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    useWindowsKeys(this, closeButton); // Escape leaves as this button does
    // Called once the model, table and status label exist, as it uses all three.
    refresh();
}

void PrintLogWindow::refresh()
{
    const store::PrintLog &log = m_model->log();
    // Runs before the columns and rows are counted, so that imported records are included in both.
    // It returns an error text, empty on success, and that text takes precedence over an error
    // from filledColumns.
    const QString imported = log.importOldRecord();
    const store::Result<QList<bool>> filled = log.filledColumns();
    m_readError = imported.isEmpty() ? filled.error : imported;
    // Must precede the rowCount below, which would otherwise give the count of the previous reset.
    applyFilter();
    // Columns no record fills (rows 2 to 5 of a shop that sells no blends) only push the rest out of view.
    const bool any = m_model->rowCount() > 0;
    // Sets each column both ways, so one that has been filled since the last refresh comes back.
    // Nothing is hidden when no rows are shown or the filled columns could not be read.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_table->setColumnHidden(column, any && filled.ok() && !filled.value.value(column));
    // Widths are set here and not in applyFilter, so changing the dates leaves them as they are.
    m_table->resizeColumnsToContents();
}

void PrintLogWindow::applyFilter()
{
    m_from->setEnabled(m_filter->isChecked());
    m_to->setEnabled(m_filter->isChecked());
    // Without the filter a default DaySpan is used, and the row count just read serves as the
    // total too. With it, a second count over the whole record supplies the total, as in 12 of
    // 340.
    const store::DaySpan span = m_filter->isChecked() ? store::DaySpan{m_from->date(), m_to->date()} : store::DaySpan{};
    const QString error = m_model->reset(span);
    const store::Result<qint64> total = span.whole() ? store::Result<qint64>{m_model->rowCount(), error}
                                                     : m_model->log().count();
    // The first error found is shown: the one kept from refresh, then that of this reset, then
    // that of the total. In the normal text the path is filled in last, so a "%1" inside it is not
    // taken for a marker.
    if (!m_readError.isEmpty() || !error.isEmpty() || !total.ok())
        m_status->setText(!m_readError.isEmpty() ? m_readError : !error.isEmpty() ? error : total.error);
    else
        m_status->setText(total.value == 0
                          ? u"まだ記録はありません。印刷すると、ここに1行ずつ記録されます。"_qs
                          : u"%1 件（全 %2 件）　%3"_qs.arg(m_model->rowCount()).arg(total.value)
                                .arg(QDir::toNativeSeparators(m_model->log().path())));
}

void PrintLogWindow::onOpenFolderButtonClick()
{
    // Made absolute so that the URL and the message give the full location even when m_folder is
    // relative.
    const QString folder = QDir(m_folder).absolutePath();
    if (!m_openFolder(QUrl::fromLocalFile(folder)))
        m_prompts.ask({kTitle,
                       u"フォルダーを開けませんでした。ファイルの場所：%1"_qs.arg(
                           QDir::toNativeSeparators(QDir(folder).filePath(store::kPrintLogFile))),
                       PromptIcon::Exclamation, PromptButtons::Ok});
}

void PrintLogWindow::onSaveCsvButtonClick()
{
    const QString proposal =
        QDir(m_folder).absoluteFilePath(u"印刷記録_%1.csv"_qs.arg(QDate::currentDate().toString(u"yyyyMMdd"_qs)));
    const std::optional<QString> chosen =
        m_prompts.askSaveFile({u"CSVで保存"_qs, proposal, u"CSV ファイル (*.csv)"_qs});
    // Cancelled: nothing is read or written.
    if (!chosen)
        return;
    // Read from the log again for the span last applied, because the model's cache holds just the
    // pages scrolled to. All the records of the span are in memory at once, in the default order
    // of records rather than the NewestFirst that pageOf asks for.
    const store::Result<QList<QStringList>> shown = m_model->log().records(m_model->span());
    if (!shown.ok()) {
        m_prompts.ask(Prompt::stop(kTitle, shown.error));
        return;
    }
    const QString name = QFileInfo(*chosen).fileName();
    // A successful save gives no message; a failed one is reported with the error from the store.
    if (const store::Status saved = store::replaceFile(*chosen, store::printLogCsv(shown.value), name); !saved.ok())
        m_prompts.ask(Prompt::stop(kTitle, saved.error));
}

} // namespace kavrel
