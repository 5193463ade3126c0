#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace kavrel::store {

namespace {

// ICU's CP932 table rotates three control codes against what Windows does (0x1A reads as U+001C, 0x1C as
// U+007F, 0x7F as U+001A); turning them back keeps such bytes the same bytes through a read and a write.
char16_t controlFromIcu(char16_t c)
{
    switch (c) {
    case 0x001C: return 0x001A;
    case 0x007F: return 0x001C;
    case 0x001A: return 0x007F;
    default: return c;
    }
}

char16_t controlToIcu(char16_t c)
{
    switch (c) {
    case 0x001A: return 0x001C;
    case 0x001C: return 0x007F;
    case 0x007F: return 0x001A;
    default: return c;
    }
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

struct LineSpan {
    qsizetype begin;
    qsizetype end; // without the line end
};

QList<LineSpan> splitLines(const QByteArray &bytes, qsizetype maxLines)
{
    QList<LineSpan> lines;
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    while (pos < n && (maxLines < 0 || lines.size() < maxLines)) {
        qsizetype end = pos;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.append({pos, end});
        pos = (end + 1 < n && bytes[end] == '\r' && bytes[end + 1] == '\n') ? end + 2 : end + 1;
    }
    return lines;
}

constexpr const char *cp932Name() { return "CP932"; }

QString codeOf(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper(); }

// The bytes of text, checked by reading them back: ICU also writes a few private-use characters as
// look-alikes (U+F86F as №) without an error, and a file must not change a character unasked.
std::optional<QByteArray> encodeExactly(QStringView text)
{
    QStringEncoder encoder(cp932Name());
    QByteArray bytes = encoder(text);
    if (encoder.hasError())
        return std::nullopt;
    QStringDecoder decoder(cp932Name(), QStringConverter::Flag::Stateless);
    const QString back = decoder(bytes);
    if (decoder.hasError() || back != text)
        return std::nullopt;
    return bytes;
}

// Encodes one value that holds no line break, or says which character stands in the way.
Result<QByteArray> encodeValue(const QString &value, const QString &fileName)
{
    const auto unencodable = [&](const QString &character, char32_t code) {
        return Result<QByteArray>{{},
                                  QStringLiteral("データファイル「%1」に書けない文字があります：「%2」（%3）。"
                                                 "シフトJIS（CP932）にない文字は保存できません。")
                                      .arg(fileName, character, codeOf(code))};
    };
    if (!QStringEncoder(cp932Name()).isValid())
        return {{}, QStringLiteral("シフトJIS（CP932）の変換表がこのシステムにありません。")};
    QString text = withCp932Twins(value);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            // ICU drops a lone surrogate without an error.
            return unencodable(QStringLiteral("?"), c.unicode());
        } else {
            text[i] = QChar(controlToIcu(c.unicode()));
        }
    }
    if (std::optional<QByteArray> bytes = encodeExactly(text))
        return {*bytes, {}};
    // Find the first character that could not be written as itself.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QStringView one = QStringView(text).sliced(i, len);
        if (!encodeExactly(one))
            return unencodable(value.mid(i, len), one.toUcs4().value(0));
        i += len;
    }
    return unencodable(value, 0); // not reached: the whole failed, so one character did
}

} // namespace

QString withCp932Twins(QString text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0x301C: c = QChar(0xFF5E); break; // 〜 wave dash → ～ fullwidth tilde
        case 0x2212: c = QChar(0xFF0D); break; // − minus sign → －
        case 0x2016: c = QChar(0x2225); break; // ‖ → ∥
        case 0x00A2: c = QChar(0xFFE0); break; // ¢ → ￠
        case 0x00A3: c = QChar(0xFFE1); break; // £ → ￡
        case 0x00AC: c = QChar(0xFFE2); break; // ¬ → ￢
        case 0x2014: c = QChar(0x2015); break; // — em dash → ―
        default: break;
        }
    }
    return text;
}

Result<QStringList> decodeValues(const QByteArray &bytes, const QString &fileName, qsizetype maxLines)
{
    if (bytes.size() > kMaxFileBytes)
        return {{},
                QStringLiteral("データファイル「%1」が大きすぎます（%2 バイト）。%3 バイトまでのファイルしか読めません。")
                    .arg(fileName)
                    .arg(bytes.size())
                    .arg(kMaxFileBytes)};
    const QList<LineSpan> lines = splitLines(bytes, maxLines);
    QStringList values;
    values.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineSpan span = lines[i];
        QString value;
        if (span.end > span.begin) {
            // A fresh stateless decoder per line: a lead byte left over must be an error, and the error flag
            // never clears once set.
            QStringDecoder decoder(cp932Name(), QStringConverter::Flag::Stateless);
            value = decoder(QByteArrayView(bytes).sliced(span.begin, span.end - span.begin));
            if (!decoder.isValid())
                return {{}, QStringLiteral("シフトJIS（CP932）の変換表がこのシステムにありません。")};
            if (decoder.hasError())
                return {{},
                        QStringLiteral("データファイル「%1」の %2 行目に、シフトJIS（CP932）として読めないバイトがあります。")
                            .arg(fileName)
                            .arg(i + 1)};
        }
        qsizetype start = 0;
        while (start < value.size() && isBlank(value[start]))
            ++start;
        value.remove(0, start);
        for (QChar &c : value)
            c = QChar(controlFromIcu(c.unicode()));
        values.append(value);
    }
    return {values, {}};
}

Result<QByteArray> encodeValues(const QStringList &values, const QString &fileName)
{
    QByteArray bytes;
    for (const QString &value : values) {
        if (value.contains(u'\n') || value.contains(u'\r'))
            return {{}, QStringLiteral("データファイル「%1」に書けない値があります：改行を含んでいます。").arg(fileName)};
        Result<QByteArray> line = encodeValue(value, fileName);
        if (!line.ok())
            return line;
        bytes += line.value;
        bytes += "\r\n";
    }
    return {bytes, {}};
}

Result<QByteArray> readFileBytes(const QString &path, const QString &fileName)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{},
                QStringLiteral("データファイル「%1」が見つかりません（フォルダ %2）。")
                    .arg(fileName, QDir::toNativeSeparators(info.absolutePath()))};
    const auto unreadable = [&](const QString &why) {
        return Result<QByteArray>{{}, QStringLiteral("データファイル「%1」を読み込めません：%2").arg(fileName, why)};
    };
    const auto tooBig = [&] {
        return Result<QByteArray>{
            {},
            QStringLiteral("データファイル「%1」が大きすぎます。%2 バイトまでのファイルしか読めません。")
                .arg(fileName)
                .arg(kMaxFileBytes)};
    };
    if (info.isDir())
        return unreadable(QStringLiteral("フォルダです。"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(file.errorString());
    if (file.size() > kMaxFileBytes)
        return tooBig();
    // Bounded even where size() says nothing (a device or a pipe in place of the file).
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    if (bytes.size() > kMaxFileBytes)
        return tooBig();
    return {bytes, {}};
}

namespace {

QString cannotWrite(const QString &fileName, const QString &why)
{
    return QStringLiteral("データファイル「%1」に書き込めません：%2。元のファイルはそのまま残っています。")
        .arg(fileName, why);
}

} // namespace

QString writeAll(QIODevice &device, const QByteArray &bytes, const QString &fileName)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const QString why = device.errorString();
            return cannotWrite(fileName, why.isEmpty() ? QStringLiteral("書き込みが途中で止まりました") : why);
        }
        done += n;
    }
    return {};
}

struct StagedFile::Impl {
    QString fileName;
    QSaveFile file;
    std::unique_ptr<QIODevice> filtered; // destroyed before file, which it writes to
    QString openError;
};

StagedFile::StagedFile(const QString &path, const QString &fileName, const DeviceFilter &filter)
    : d(std::make_unique<Impl>())
{
    d->fileName = fileName;
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly)) {
        d->openError = cannotWrite(fileName, d->file.errorString());
        return;
    }
    if (filter)
        d->filtered = filter(d->file);
}

StagedFile::~StagedFile()
{
    d->filtered.reset();
    cancel();
}

QString StagedFile::write(const QByteArray &bytes)
{
    if (!d->openError.isEmpty())
        return d->openError;
    QIODevice &target = d->filtered ? *d->filtered : static_cast<QIODevice &>(d->file);
    QString error = writeAll(target, bytes, d->fileName);
    if (!error.isEmpty())
        cancel();
    return error;
}

QString StagedFile::commit()
{
    if (!d->openError.isEmpty())
        return d->openError;
    d->filtered.reset();
    if (!d->file.isOpen())
        return cannotWrite(d->fileName, QStringLiteral("書き込みが取り消されました"));
    if (!d->file.commit())
        return cannotWrite(d->fileName, d->file.errorString());
    return {};
}

void StagedFile::cancel()
{
    if (d->file.isOpen()) {
        d->file.cancelWriting();
        d->file.commit(); // with writing cancelled this only removes the temporary file
    }
}

QString replaceFile(const QString &path, const QByteArray &bytes, const QString &fileName, const DeviceFilter &filter)
{
    StagedFile staged(path, fileName, filter);
    QString error = staged.write(bytes);
    return error.isEmpty() ? staged.commit() : error;
}

QString tooShortError(const QString &fileName, qsizetype needed, qsizetype found)
{
    return QStringLiteral("データファイル「%1」の行が足りません（%2 行必要なところ、%3 行しかありません）。")
        .arg(fileName)
        .arg(needed)
        .arg(found);
}

} // namespace kavrel::store
