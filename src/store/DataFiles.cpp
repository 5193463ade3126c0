#include "store/DataFiles.h"

#include "model/TextNumbers.h"
#include "platform/FileSystem.h"
#include "store/Recovery.h"
#include "store/TextFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace kavrel::store {

namespace {

constexpr int kSettingsLines = 7;
constexpr int kSellerLines = 3;
constexpr double kOffsetLimit = 200;

QString flagText(bool on) { return on ? QStringLiteral(" 1 ") : QStringLiteral(" 0 "); }

// The scroll bar takes the text as a whole number, so the whole text must be one: a sign, digits and a
// decimal point, trailing blanks allowed. "+5" is refused because every other reader would take it as 0.
QString offsetError(const QString &text, int line, const QString &fileName)
{
    static const QRegularExpression number(QStringLiteral("\\A-?(\\d+\\.?\\d*|\\.\\d+) *\\z"));
    if (number.match(text).hasMatch() && std::abs(std::round(leadingNumber(text))) <= kOffsetLimit)
        return {};
    const QString what = line == 1 ? QStringLiteral("横の印字ズレ") : QStringLiteral("縦の印字ズレ");
    return QStringLiteral("データファイル「%1」の %2 行目（%3）が -200 から 200 までの数ではありません：「%4」")
        .arg(fileName)
        .arg(line)
        .arg(what, text.left(40));
}

// What is read must be writable again: refused when read rather than at the next save. Checked on what the
// file's writer writes from these values, since a file can hold more lines than are read.
template <class T>
Result<T> writableAgain(T value, const Result<QByteArray> &written)
{
    if (!written.ok())
        return {{}, written.error};
    return {std::move(value), {}};
}

} // namespace

int offsetMillimetres(QStringView text)
{
    const double value = std::round(leadingNumber(text));
    return static_cast<int>(std::clamp(value, -kOffsetLimit, kOffsetLimit));
}

Result<Settings> parseSettings(const QByteArray &bytes, const QString &fileName)
{
    Result<QStringList> lines = decodeValues(bytes, fileName, kSettingsLines);
    if (!lines.ok())
        return {{}, lines.error};
    const QStringList &v = lines.value;
    if (v.size() < kSettingsLines)
        return {{}, tooShortError(fileName, kSettingsLines, v.size())};
    for (int i = 0; i < 2; ++i) {
        if (QString error = offsetError(v[i], i + 1, fileName); !error.isEmpty())
            return {{}, error};
    }
    Settings s;
    s.offsetXText = v[0];
    s.offsetYText = v[1];
    s.tenPerSheet = leadingNumber(v[2]) == 1;
    s.frameless = leadingNumber(v[3]) == 1;
    s.okiPosition = leadingNumber(v[4]) == 1;
    const double font = leadingNumber(v[5]);
    s.fontChoice = font == 0 ? 0 : font == 1 ? 1 : -1;
    s.blendWord = v[6];
    return writableAgain(s, formatSettings(s, fileName));
}

namespace {

QStringList settingsValues(const Settings &settings)
{
    return {settings.offsetXText, settings.offsetYText, flagText(settings.tenPerSheet), flagText(settings.frameless),
            flagText(settings.okiPosition), flagText(settings.fontChoice == 1), settings.blendWord};
}

QStringList listValues(const StoredList &list, const Seller &sellerLines)
{
    QStringList values(list.cbegin(), list.cend());
    values << sellerLines.name << sellerLines.address << sellerLines.phone;
    return values;
}

QStringList registerValues(const SellerRegister &sellers)
{
    QStringList values;
    for (const Seller &s : sellers)
        values << s.name << s.address << s.phone;
    return values;
}

} // namespace

Result<QByteArray> formatSettings(const Settings &settings, const QString &fileName)
{
    return encodeValues(settingsValues(settings), fileName);
}

Result<StoredList> parseList(const QByteArray &bytes, const QString &fileName)
{
    Result<QStringList> lines = decodeValues(bytes, fileName, kListSize);
    if (!lines.ok())
        return {{}, lines.error};
    StoredList list;
    std::copy(lines.value.cbegin(), lines.value.cend(), list.begin());
    return writableAgain(list, encodeValues(QStringList(list.cbegin(), list.cend()), fileName));
}

Result<QByteArray> formatList(const StoredList &list, const Seller &sellerLines, const QString &fileName)
{
    return encodeValues(listValues(list, sellerLines), fileName);
}

Result<Seller> parseFirstSeller(const QByteArray &bytes, const QString &fileName)
{
    // Only the lines shown: a fault further down is named when the register window opens, and printing goes on.
    Result<QStringList> lines = decodeValues(bytes, fileName, kSellerLines);
    if (!lines.ok())
        return {{}, lines.error};
    const QStringList &v = lines.value;
    if (v.size() < kSellerLines)
        return {{}, tooShortError(fileName, kSellerLines, v.size())};
    // Checked as the register window writes it back, the whole register, when the rest reads.
    const Result<QStringList> whole = decodeValues(bytes, fileName, kRegisterLines);
    return writableAgain(Seller{v[0], v[1], v[2]}, encodeValues(whole.ok() ? whole.value : v, fileName));
}

Result<RegisterRead> parseRegister(const QByteArray &bytes, const QString &fileName)
{
    Result<QStringList> lines = decodeValues(bytes, fileName, kRegisterLines);
    if (!lines.ok())
        return {{}, lines.error};
    const QStringList &v = lines.value;
    RegisterRead read;
    read.lines = v.size();
    read.beyond = linesBeyond(bytes, kRegisterLines);
    for (int i = 0; i < kSellerCount; ++i)
        read.sellers[i] = {v.value(i * 3), v.value(i * 3 + 1), v.value(i * 3 + 2)};
    return writableAgain(read, formatRegister(read.sellers, fileName));
}

Result<QByteArray> formatRegister(const SellerRegister &sellers, const QString &fileName)
{
    return encodeValues(registerValues(sellers), fileName);
}

Result<QStringList> parseMessages(const QByteArray &bytes, const QString &fileName)
{
    Result<QStringList> messages = decodeValues(bytes, fileName);
    if (!messages.ok())
        return messages;
    return writableAgain(messages.value, formatMessages(messages.value, fileName));
}

Result<QByteArray> formatMessages(const QStringList &messages, const QString &fileName)
{
    return encodeValues(messages.mid(0, kMessageLimit), fileName);
}

DataDir::DataDir(QString path) : m_path(std::move(path)), m_known(std::make_shared<QHash<QString, QByteArray>>()) {}

QString DataDir::filePath(const QString &fileName) const { return QDir(m_path).filePath(fileName); }

namespace {

template <class T, class Parse>
Result<T> load(const DataDir &dir, const QString &fileName, Parse parse)
{
    Result<QByteArray> bytes = dir.readFile(fileName);
    if (!bytes.ok())
        return {{}, bytes.error};
    return parse(bytes.value, fileName);
}

QByteArray contentHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

Result<QByteArray> DataDir::readFile(const QString &fileName) const
{
    Result<QByteArray> bytes = readFileBytes(filePath(fileName), fileName);
    if (bytes.ok())
        remember(fileName, bytes.value);
    return bytes;
}

Result<QString> DataDir::loadKeptLine(const QString &fileName) const
{
    if (!QFileInfo::exists(filePath(fileName)))
        return {};
    const Result<QByteArray> bytes = readFile(fileName);
    if (!bytes.ok())
        return {{}, bytes.error};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes.value);
    if (utf8.hasError())
        return {{}, QStringLiteral("ファイル「%1」が壊れています（UTF-8 として読めません）。").arg(fileName)};
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return {text.section(u'\n', 0, 0).remove(u'\r'), {}};
}

Status DataDir::saveKeptLine(const QString &fileName, const QString &line) const
{
    return writeFile(fileName, Result<QByteArray>{QByteArray("\xEF\xBB\xBF") + line.toUtf8() + "\r\n", {}});
}

Status DataDir::writeFile(const QString &fileName, const Result<QByteArray> &bytes) const
{
    if (!bytes.ok())
        return {bytes.error};
    const Status written = replaceFile(filePath(fileName), bytes.value, fileName, m_filter);
    if (written.ok())
        remember(fileName, bytes.value);
    return written;
}

void DataDir::remember(const QString &fileName, const QByteArray &bytes) const
{
    (*m_known)[fileName] = contentHash(bytes);
}

QStringList DataDir::changedOnDisk(const QStringList &fileNames) const
{
    QStringList changed;
    for (const QString &fileName : fileNames) {
        const auto known = m_known->constFind(fileName);
        if (known == m_known->constEnd())
            continue;
        // Read afresh and compared by content: a time stamp can change without the content, and the reverse.
        // A file that is gone or cannot be read holds nothing to lose; the save then says what is wrong.
        const Result<QByteArray> now = readFileBytes(filePath(fileName), fileName);
        if (now.ok() && contentHash(now.value) != *known)
            changed << fileName;
    }
    return changed;
}

Result<Settings> DataDir::loadSettings() const
{
    return load<Settings>(*this, kSettingsFile, [](const QByteArray &b, const QString &f) { return parseSettings(b, f); });
}

Result<StoredList> DataDir::loadOrigins() const
{
    return load<StoredList>(*this, kOriginsFile, parseList);
}

Result<StoredList> DataDir::loadVarieties() const
{
    return load<StoredList>(*this, kVarietiesFile, parseList);
}

namespace {

// The undone save's journal could not be removed: the next start will finish that save after all.
QString journalLeft(const platform::SystemError &e)
{
    return QStringLiteral("\n\nただし、保存の記録「%1」を消せませんでした（%2）。このままだと次に起動したときに、"
                          "この新しいリストが保存されます。")
        .arg(kListJournalFile, platform::reasonOf(e));
}

} // namespace

Status DataDir::writePair(const FileBytes &first, const FileBytes &second) const
{
    // The old first file is read first: if the second rename fails, it is what gets put back. Whether it
    // existed is asked of the file system, so that a file that cannot be read is never taken for none.
    const QString originPath = filePath(first.fileName);
    const bool hadOrigins = QFileInfo::exists(originPath);
    QByteArray oldOriginBytes;
    if (hadOrigins) {
        const Result<QByteArray> old = readFileBytes(originPath, first.fileName);
        if (!old.ok())
            return {old.error + QStringLiteral("\n\nリストは保存していません。%1 と %2 は元のままです。"
                                               "%1 を読めるようにしてから、もう一度保存して下さい。")
                                    .arg(first.fileName, second.fileName)};
        oldOriginBytes = old.value;
    }

    // Both files are written beside their targets before either is put in place, so that a failure leaves
    // the two old files, never one new and one old.
    StagedFile originFile(originPath, m_filter);
    StagedFile varietyFile(filePath(second.fileName), m_filter);
    const bool hadVarieties = QFileInfo::exists(filePath(second.fileName));
    if (const SaveFault f = originFile.write(first.bytes); f.failed())
        return {cannotWriteError(first.fileName, f, hadOrigins)};
    if (const SaveFault f = varietyFile.write(second.bytes); f.failed())
        return {cannotWriteError(second.fileName, f, hadVarieties)};

    // The pair is decided once its journal is on the disk: a kill or a power cut from here on is finished by
    // the next start, one before it leaves both old files.
    if (const SaveFault f = writeListJournal(m_path, first, second); f.failed())
        return {cannotWriteError(first.fileName, f, hadOrigins)};

    // The last step, a rename, can still fail for the second file: then put the first one back.
    if (const SaveFault f = originFile.commit(); f.failed()) {
        if (const platform::SystemError e = dropListJournal(m_path); e.failed())
            return {cannotWriteError(first.fileName, f, hadOrigins) + journalLeft(e)};
        return {cannotWriteError(first.fileName, f, hadOrigins)};
    }
    if (const SaveFault f = varietyFile.commit(); f.failed()) {
        SaveFault undo;
        if (hadOrigins)
            undo = replaceFileContent(originPath, oldOriginBytes);
        else if (QFile newOrigins(originPath); !newOrigins.remove())
            undo = faultForDevice(newOrigins);
        if (!undo.failed()) {
            if (const platform::SystemError e = dropListJournal(m_path); e.failed())
                return {cannotWriteError(second.fileName, f, hadVarieties) + journalLeft(e)};
            return {cannotWriteError(second.fileName, f, hadVarieties)};
        }
        remember(first.fileName, first.bytes); // this program's own file now: no outside change to ask about
        return {QStringLiteral("データファイル「%1」に書き込めません：%2。%1 は元のままですが、%3 は新しいリストに"
                              "なっていて、元に戻すこともできませんでした（%4）。画面のリストはそのままです。"
                              "%5保存できれば、2つとも新しいリストになります（保存しないで閉じても、次に起動したときに"
                              "2つとも新しいリストにします）。")
                    .arg(second.fileName, f.reason, first.fileName, undo.reason, f.advice)};
    }
    remember(first.fileName, first.bytes);
    remember(second.fileName, second.bytes);
    // Both files are new: a journal left over would only write them again.
    dropListJournal(m_path);
    return {};
}

Result<Seller> DataDir::loadFirstSeller() const
{
    return load<Seller>(*this, kSellersFile, parseFirstSeller);
}

Result<RegisterRead> DataDir::loadRegister() const
{
    return load<RegisterRead>(*this, kSellersFile, parseRegister);
}

Result<QStringList> DataDir::loadMessages() const
{
    return load<QStringList>(*this, kMessagesFile, parseMessages);
}

namespace {

// One file's bytes into the plan, or its fault with each character in the way placed by fieldOf.
template <class FieldOf>
void addFile(SavePlan &plan, const QString &fileName, const QStringList &values, FieldOf fieldOf)
{
    EncodedValues encoded = encodeValuesNaming(values, fileName);
    for (const UnstorableCharacter &u : encoded.unstorable) {
        const UnstorableField found{fieldOf(u.value), u.character};
        if (!plan.unstorable.contains(found)) // the seller lines go into both list files
            plan.unstorable << found;
    }
    if (!encoded.bytes.ok() && plan.fault.isEmpty())
        plan.fault = encoded.bytes.error;
    plan.files << FileBytes{fileName, encoded.bytes.value};
}

void addLossNow(SavePlan &plan, const DataDir &dir, const QString &fileName, qsizetype kept)
{
    const Result<QByteArray> bytes = readFileBytes(dir.filePath(fileName), fileName);
    if (!bytes.ok())
        return;
    if (const LinesBeyond beyond = linesBeyond(bytes.value, kept); beyond.count > 0)
        plan.losses << FileLoss{fileName, kept, beyond};
}

SavePlan finished(SavePlan plan, const DataDir &dir)
{
    QStringList names;
    for (const FileBytes &f : plan.files)
        names << f.fileName;
    plan.changedOnDisk = dir.changedOnDisk(names);
    if (!plan.fault.isEmpty())
        plan.files.clear();
    return plan;
}

} // namespace

SavePlan DataDir::planSettings(const Settings &settings) const
{
    SavePlan plan;
    addFile(plan, kSettingsFile, settingsValues(settings), [](qsizetype v) { return Field::setting(v); });
    return finished(plan, *this);
}

SavePlan DataDir::planLists(const StoredList &origins, const StoredList &varieties, const Seller &sellerLines) const
{
    SavePlan plan;
    for (const auto &[list, name] : {std::pair{&origins, kOriginsFile}, std::pair{&varieties, kVarietiesFile}}) {
        const QString fileName = name;
        addFile(plan, fileName, listValues(*list, sellerLines), [&](qsizetype v) {
            return v < kListSize ? Field::entry(fileName, v) : Field::sellerLine(v - kListSize);
        });
        addLossNow(plan, *this, fileName, kListFileLines);
    }
    // The entries of both lists, then the seller lines they share.
    std::stable_partition(plan.unstorable.begin(), plan.unstorable.end(),
                          [](const UnstorableField &u) { return u.field.kind == Field::Entry; });
    return finished(plan, *this);
}

SavePlan DataDir::planRegister(const SellerRegister &sellers) const
{
    SavePlan plan;
    addFile(plan, kSellersFile, registerValues(sellers), [](qsizetype v) {
        return Field::seller(v / kSellerLines, int(v % kSellerLines));
    });
    addLossNow(plan, *this, kSellersFile, kRegisterLines);
    return finished(plan, *this);
}

SavePlan DataDir::planMessages(const QStringList &messages) const
{
    SavePlan plan;
    addFile(plan, kMessagesFile, messages.mid(0, kMessageLimit), [](qsizetype v) { return Field::message(v); });
    // The list holds every line the file had, so what is lost is counted in the list itself.
    if (messages.size() > kMessageLimit)
        plan.losses << FileLoss{kMessagesFile, kMessageLimit,
                                {messages.size() - kMessageLimit, messages[kMessageLimit]}};
    return finished(plan, *this);
}

Status DataDir::save(const SavePlan &plan) const
{
    if (!plan.fault.isEmpty())
        return {plan.fault};
    if (plan.files.size() == 2)
        return writePair(plan.files[0], plan.files[1]);
    Status status;
    for (const FileBytes &f : plan.files)
        if (status = writeFile(f.fileName, Result<QByteArray>{f.bytes, {}}); !status.ok())
            break;
    return status;
}

} // namespace kavrel::store
