/*
 * Keeps each label as one JSON file named after it. checkedLabelName refuses a bad name where
 * cleanedLabelName repairs it; the two share their character tests, and what the second returns
 * must pass the first unless it is empty. load, save and remove build the path from the name as
 * given, so the check has to come earlier. list holds the names found on disk to that same check
 * and loads the files that pass, to learn whether they can be read. Just the folder's path is kept
 * between calls.
 */
#include "store/SavedLabels.h"

#include "model/TextNumbers.h"
#include "platform/FileSystem.h"
#include "store/TextFile.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace kavrel::store {

namespace {

const QString kSuffix = QStringLiteral(".json");

bool isOuterBlank(QChar c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

// Characters that show nothing or change how a name is read: controls (NUL included), format characters
// (zero-width, direction overrides), line separators, halves of a character.
bool isInvisible(QChar c)
{
    // A QChar is one UTF-16 unit, so both halves of a valid pair count as surrogates here; callers
    // must step over pairs first.
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Windows and other systems refuse these in a file name.
bool isForbidden(QChar c)
{
    return QStringLiteral("\\/:*?\"<>|").contains(c);
}

// Windows keeps these names for devices, with or without an extension: the length of the device word, or 0.
qsizetype deviceWordLength(const QString &name)
{
    // Only a whole word before the first dot counts: "nul.txt" gives 3, "CONSOLE" and "COM0" give
    // 0.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = device.match(name);
    return match.hasMatch() ? match.capturedLength(1) : 0;
}

bool isOuterBlankOrDot(QChar c)
{
    return isOuterBlank(c) || c == u'.';
}

QString refused(const QString &why)
{
    return QStringLiteral("この名前では保存できません：%1").arg(why);
}

} // namespace

// Callers must go on with the returned value, not the typed text, since composing and trimming may
// change it. Composing comes first, so か with a separate voicing mark counts as one character
// against the limit.
Result<QString> checkedLabelName(const QString &typed)
{
    QString name = typed.normalized(QString::NormalizationForm_C);
    qsizetype begin = 0, end = name.size();
    while (begin < end && isOuterBlank(name[begin]))
        ++begin;
    while (end > begin && isOuterBlank(name[end - 1]))
        --end;
    name = name.mid(begin, end - begin);

    if (name.isEmpty())
        return {{}, refused(QStringLiteral("名前が空です。名前を入力して下さい。"))};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // A surrogate pair is one character; only a lone half is refused.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (isInvisible(c))
            return {{}, refused(QStringLiteral("改行や制御文字など、目に見えない文字が入っています（U+%1）。")
                                    .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                    .toUpper())};
        if (isForbidden(c))
            return {{}, refused(QStringLiteral("「%1」は名前に使えません。"
                                               "全角の文字（／ ： ＊ ？ など）に置き換えて下さい。")
                                    .arg(c))};
    }
    if (name.startsWith(u'.') || name.endsWith(u'.'))
        return {{}, refused(QStringLiteral("名前の最初と最後に「.」は使えません。"))};
    const qsizetype characters = characterCount(name);
    if (characters > kLabelNameLimit)
        return {{}, refused(QStringLiteral("名前が長すぎます（%1 文字）。%2 文字までにして下さい。")
                                .arg(characters)
                                .arg(kLabelNameLimit))};
    if (deviceWordLength(name) > 0)
        return {{}, refused(QStringLiteral("「%1」はWindowsが機器の名前に使っています。別の名前にして下さい。").arg(name))};
    return {name, {}};
}

QString cleanedLabelName(const QString &text)
{
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            name += c;
            name += text[++i];
        } else if (!isInvisible(c)) {
            name += isForbidden(c) ? QChar(u'_') : c;
        }
    }
    // After the dropping, which can bring a mark next to its letter.
    name = name.normalized(QString::NormalizationForm_C);
    for (;;) {
        // Blanks in front go before the cut, so they do not use up the limit; the end is trimmed
        // after it, because the cut can bare a blank or dot there.
        while (!name.isEmpty() && isOuterBlankOrDot(name.front()))
            name.remove(0, 1);
        name = firstCharacters(name, kLabelNameLimit);
        while (!name.isEmpty() && isOuterBlankOrDot(name.back()))
            name.chop(1);
        // "CON" becomes "CON_", "nul.txt" "nul_.txt"; the cut above then runs once more.
        const qsizetype device = deviceWordLength(name);
        if (device == 0)
            return name;
        // The underscore can push a full name to 41 characters. The next round ends the loop,
        // since neither "CON_" nor "nul_.txt" is a device word.
        name.insert(device, u'_');
    }
}

// Case folding makes "Rice" and "rice" one name. NFC keeps widths apart, so full-width "Ａ" and "A"
// stay two.
bool sameLabelName(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C).toCaseFolded() ==
           b.normalized(QString::NormalizationForm_C).toCaseFolded();
}

SavedLabels::SavedLabels(const QString &workingFolder) : m_folder(QDir(workingFolder).filePath(kLabelsFolder)) {}

QString SavedLabels::shownFileName(const QString &name)
{
    return kLabelsFolder + u'/' + name + kSuffix;
}

// Nothing is checked here: the name must be one that checkedLabelName returned or that existing
// found in the folder.
QString SavedLabels::pathOf(const QString &name) const
{
    return QDir(m_folder).filePath(name + kSuffix);
}

SavedLabelList SavedLabels::list(const QDate &today) const
{
    SavedLabelList result;
    // On Unix the System flag also lists pipes and devices, so they end up in skipped through
    // load's error instead of going unseen.
    const QFileInfoList files = QDir(m_folder).entryInfoList({u"*"_qs + kSuffix}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo &file : files) {
        // Cut by the suffix's length, so dots inside a name survive: "5.5kg.json" gives "5.5kg".
        const QString stem = file.fileName().chopped(kSuffix.size());
        const Result<QString> name = checkedLabelName(stem);
        // A stem that the check would alter, such as one with an outer blank, is skipped too: its
        // checked name would not lead back to that file.
        if (!name.ok() || name.value != stem) {
            result.skipped << QStringLiteral("「%1」：名前が登録ラベルに使えない形です。").arg(kLabelsFolder + u'/' + file.fileName());
            continue;
        }
        // The label read is thrown away; loading only proves that a listed name can be opened, so
        // listing costs a full read per label.
        const Result<LabelRun> read = load(stem, today);
        if (read.ok())
            result.names << stem;
        else
            result.skipped << read.error;
    }
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    // Digits compare as numbers, so "2kg" sorts before "10kg".
    collator.setNumericMode(true);
    std::sort(result.names.begin(), result.names.end(),
              [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return result;
}

// Goes by file names alone, so a damaged file still holds its name. The stem is returned as the
// disk has it; where the file system tells case apart, load with "rice" would miss "Rice.json".
std::optional<QString> SavedLabels::existing(const QString &name) const
{
    const QStringList files = QDir(m_folder).entryList({u"*"_qs + kSuffix}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &file : files) {
        const QString stem = file.chopped(kSuffix.size());
        if (sameLabelName(stem, name))
            return stem;
    }
    return std::nullopt;
}

Result<LabelRun> SavedLabels::load(const QString &name, const QDate &today) const
{
    const QString shown = shownFileName(name);
    const Result<QByteArray> bytes = readFileBytes(pathOf(name), shown, QStringLiteral("登録ラベル"));
    if (!bytes.ok())
        return {{}, bytes.error};
    // readLabelJson is given only the bytes, so the file's name is added to its error here.
    const Result<LabelRun> read = readLabelJson(bytes.value, today);
    if (!read.ok())
        return {{}, QStringLiteral("登録ラベル「%1」は壊れているため読み込めません（%2）。"
                                   "ファイルを直すか、削除して保存し直して下さい。")
                        .arg(shown, read.error)};
    return {read.value, {}};
}

Status SavedLabels::save(const QString &name, const LabelContent &label, const PrintOptions &options,
                         int dateEntry) const
{
    // mkpath also succeeds when the folder is there already, so the first save makes it and later
    // ones pass.
    if (!QDir().mkpath(m_folder))
        return {QStringLiteral("フォルダー「%1」を作れません（%2）。書き込みの権限と空き容量を確かめて下さい。")
                    .arg(kLabelsFolder, QDir::toNativeSeparators(m_folder))};
    const QByteArray bytes = formatLabelJson(label, options, dateEntry);
    // What the reader would refuse is never written.
    if (bytes.size() > kMaxFileBytes)
        return {QStringLiteral("登録ラベル「%1」を保存できません：ラベルの文字が多すぎます（%2 バイトまで）。"
                               "長すぎる欄を短くして下さい。")
                    .arg(shownFileName(name))
                    .arg(kMaxFileBytes)};
    return replaceFile(pathOf(name), bytes, shownFileName(name));
}

Status SavedLabels::remove(const QString &name) const
{
    const QString path = pathOf(name);
    if (!QFileInfo::exists(path))
        return {};
    const platform::SystemError error = platform::removeFile(path);
    if (!error.failed())
        return {};
    return {QStringLiteral("登録ラベル「%1」を削除できません：%2。原因を取り除いてから、もう一度削除して下さい。")
                .arg(shownFileName(name), platform::reasonOf(error))};
}

} // namespace kavrel::store
