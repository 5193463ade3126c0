#include "store/TextFile.h"

#include "platform/CodePage932.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace kavrel::store {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

struct LineSpan {
    qsizetype begin;
    qsizetype end; // without the line end
};

QList<LineSpan> splitLines(QByteArrayView bytes, qsizetype maxLines)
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

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

QString codeOf(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper(); }

// Where the two systems' tables part: Windows writes U+0080 as 80 and U+F8F0-U+F8F3 as A0, FD, FE, FF, and reads
// those bytes back so; ICU has no code for any of them. Refused on both, a file reads the same on either.
bool isDisputed(QChar c) { return c == QChar(0x0080) || (c >= QChar(0xF8F0) && c <= QChar(0xF8F3)); }

// The system's table with the disputed characters refused.
platform::Decoded decodeCp932(QByteArrayView bytes)
{
    platform::Decoded d = platform::decodeCp932(bytes);
    if (d.exact && std::any_of(d.text.cbegin(), d.text.cend(), isDisputed))
        d.exact = false;
    return d;
}

// The bytes of text, checked by reading them back: ICU also writes a few private-use characters as
// look-alikes (U+F86F as №) without an error, and a file must not change a character unasked.
std::optional<QByteArray> encodeExactly(QStringView text)
{
    if (std::any_of(text.cbegin(), text.cend(), isDisputed))
        return std::nullopt;
    std::optional<QByteArray> bytes = platform::encodeCp932(text);
    if (!bytes)
        return std::nullopt;
    const platform::Decoded back = decodeCp932(*bytes);
    if (!back.exact || back.text != text)
        return std::nullopt;
    return bytes;
}

// The value as it is encoded: Windows twins in, a lone surrogate kept (it fails the exact round trip, where a
// converter alone might drop it without a word).
QString prepared(const QString &value) { return withCp932Twins(value); }

bool cp932Available() { return platform::cp932Available(); }

const QString kNoCp932Table = QStringLiteral("シフトJIS（CP932）の変換表がこのシステムにありません。");

// "「😀」（U+1F600）、「쌀」（U+C300）"; a lone surrogate shows as "?", a NUL as "NUL".
QString characterList(const QList<UnstorableCharacter> &found)
{
    QStringList parts;
    for (const UnstorableCharacter &u : found) {
        const bool lone = u.character.size() == 1 && u.character[0].isSurrogate();
        const char32_t code = lone ? u.character[0].unicode() : u.character.toUcs4().value(0);
        const QString shown = lone ? QStringLiteral("?") : code == 0 ? QStringLiteral("NUL") : u.character;
        parts << QStringLiteral("「%1」（%2）").arg(shown, codeOf(code));
    }
    parts.removeDuplicates();
    return parts.join(u'、');
}

// A file's text without its UTF-8 mark, and how it is encoded: decided on the whole file, so that reading
// three lines and reading fifteen agree on the encoding.
struct TextBody {
    QByteArrayView bytes;
    bool utf8;
};

TextBody textBody(const QByteArray &bytes)
{
    const qsizetype bom = bytes.startsWith(kUtf8Mark) ? 3 : 0;
    const QByteArrayView body = QByteArrayView(bytes).sliced(bom);
    return {body, bom > 0 || isUtf8Text(body)};
}

enum class LineFault { None, NoTable, BadBytes };

// One line as a value: decoded, its leading blanks dropped, in the characters the writer writes back.
// On a fault the text is what the decoder made of the bytes, good enough to show, not to keep.
QString lineValue(const TextBody &text, LineSpan span, LineFault &fault)
{
    QString value;
    if (span.end > span.begin) {
        const QByteArrayView line = text.bytes.sliced(span.begin, span.end - span.begin);
        if (text.utf8) {
            // A fresh stateless decoder per line: a lead byte left over must be an error, and the error flag
            // never clears once set.
            QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
            value = decoder(line);
            if (decoder.hasError())
                fault = LineFault::BadBytes;
        } else if (!cp932Available()) {
            fault = LineFault::NoTable;
        } else {
            platform::Decoded d = decodeCp932(line);
            value = std::move(d.text);
            if (!d.exact)
                fault = LineFault::BadBytes;
        }
    }
    qsizetype start = 0;
    while (start < value.size() && isBlank(value[start]))
        ++start;
    value.remove(0, start);
    // Taken as the Windows input would have given it, so that saving writes what was read.
    if (text.utf8)
        value = withCp932Twins(value);
    return value;
}

} // namespace

LinesBeyond linesBeyond(const QByteArray &bytes, qsizetype kept)
{
    const TextBody text = textBody(bytes);
    const QList<LineSpan> lines = splitLines(text.bytes, -1);
    LinesBeyond beyond;
    // Lines that hold nothing, or only the blanks the reader drops, are not counted at the end: a file saved on
    // Windows often ends with an empty line, and dropping it loses nothing.
    for (qsizetype i = kept; i < lines.size(); ++i) {
        LineFault fault = LineFault::None;
        const QString value = lineValue(text, lines[i], fault);
        if (value.isEmpty())
            continue;
        if (beyond.count == 0)
            beyond.first = value;
        beyond.count = i - kept + 1;
    }
    return beyond;
}

QString lostBeyondLimit(qsizetype limit, const LinesBeyond &beyond, const QString &unit)
{
    // A foreign file's line can be thousands of characters; the box only needs to show which one.
    constexpr qsizetype kQuoted = 40;
    const QString quoted = beyond.first.size() > kQuoted ? beyond.first.left(kQuoted) + u'…' : beyond.first;
    return QStringLiteral("保存できるのは %1 %2までのため、%3 %2目からの %4 %2（「%5」など）は保存されずに消えます。")
        .arg(limit)
        .arg(unit)
        .arg(limit + 1)
        .arg(beyond.count)
        .arg(quoted);
}

QList<UnstorableCharacter> unstorableCharacters(const QStringList &values)
{
    QList<UnstorableCharacter> found;
    if (!cp932Available())
        return found;
    for (qsizetype v = 0; v < values.size(); ++v) {
        const QString text = prepared(values[v]);
        // A NUL encodes, but the reader takes it for a damaged file.
        if (!text.contains(QChar(0)) && encodeExactly(text))
            continue;
        QStringList seen;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
            const QString original = values[v].mid(i, len);
            const QStringView one = QStringView(text).sliced(i, len);
            if ((one[0].isNull() || !encodeExactly(one)) && !seen.contains(original)) {
                seen << original;
                found << UnstorableCharacter{v, original};
            }
            i += len;
        }
    }
    return found;
}

QString unstorableInBoxes(const QList<UnstorableCharacter> &found, const std::function<QString(qsizetype)> &boxOf,
                          const QString &saveButton)
{
    QString text = QStringLiteral("シフトJIS（CP932）にない文字は保存できません。");
    text += saveButton.isEmpty()
        ? QStringLiteral("次の欄の文字を直して下さい。")
        : QStringLiteral("次の欄の文字を直してから、もう一度「%1」を押して下さい。").arg(saveButton);
    QList<qsizetype> boxes;
    for (const UnstorableCharacter &u : found)
        if (!boxes.contains(u.value))
            boxes << u.value;
    for (const qsizetype box : boxes) {
        QList<UnstorableCharacter> inBox;
        for (const UnstorableCharacter &u : found)
            if (u.value == box)
                inBox << u;
        text += QStringLiteral("\n・%1：%2").arg(boxOf(box), characterList(inBox));
    }
    return text;
}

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
    // A power cut can leave a file of NUL bytes; no text of ours holds one.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return {{},
                QStringLiteral("データファイル「%1」が壊れています：%2 行目に 0 のバイト（NUL）があります。"
                               "停電などで書きかけのまま残ったファイルです。バックアップのファイルと入れ替えて下さい。")
                    .arg(fileName)
                    .arg(splitLines(bytes.first(nul + 1), -1).size())};
    const TextBody text = textBody(bytes);
    const QList<LineSpan> lines = splitLines(text.bytes, maxLines);
    QStringList values;
    values.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        LineFault fault = LineFault::None;
        QString value = lineValue(text, lines[i], fault);
        if (fault == LineFault::NoTable)
            return {{}, kNoCp932Table};
        if (fault == LineFault::BadBytes)
            return {{},
                    QStringLiteral("データファイル「%1」の %2 行目に、%3として読めないバイトがあります。")
                        .arg(fileName)
                        .arg(i + 1)
                        .arg(text.utf8 ? QStringLiteral("UTF-8 ") : QStringLiteral("シフトJIS（CP932）"))};
        if (text.utf8) {
            if (const QList<UnstorableCharacter> bad = unstorableCharacters({value}); !bad.isEmpty())
                return {{},
                        QStringLiteral("データファイル「%1」は UTF-8 で保存されていますが、%2 行目にシフトJIS（CP932）にない文字%3があります。"
                                       "その文字を消してから、ファイルをシフトJIS（CP932）で保存し直して下さい。")
                            .arg(fileName)
                            .arg(i + 1)
                            .arg(characterList(bad))};
        }
        if (value.size() > kMaxValueLength)
            return {{},
                    QStringLiteral("データファイル「%1」の %2 行目が長すぎます（%3 文字）。1 行に入れられるのは %4 文字までです。")
                        .arg(fileName)
                        .arg(i + 1)
                        .arg(value.size())
                        .arg(kMaxValueLength)};
        values.append(value);
    }
    return {values, {}};
}

bool isUtf8Text(QByteArrayView bytes)
{
    // Every Japanese character takes three bytes in UTF-8; CP932 text is almost never valid UTF-8 as a whole,
    // and one with such a sequence even less.
    if (!std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0xE0; }))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

Result<QByteArray> encodeValues(const QStringList &values, const QString &fileName)
{
    return encodeValuesNaming(values, fileName).bytes;
}

EncodedValues encodeValuesNaming(const QStringList &values, const QString &fileName)
{
    const auto refused = [](QString error) { return EncodedValues{{{}, std::move(error)}, {}}; };
    for (const QString &value : values) {
        if (value.size() > kMaxValueLength)
            return refused(
                QStringLiteral("データファイル「%1」に書けない値があります：%2 文字あり、1 行に入れられるのは %3 文字までです。")
                    .arg(fileName)
                    .arg(value.size())
                    .arg(kMaxValueLength));
        if (value.contains(u'\n') || value.contains(u'\r'))
            return refused(QStringLiteral("データファイル「%1」に書けない値があります：改行を含んでいます。").arg(fileName));
    }
    if (!cp932Available())
        return refused(kNoCp932Table);
    // Every character that stands in the way, at once, so one correction is enough.
    if (QList<UnstorableCharacter> found = unstorableCharacters(values); !found.isEmpty())
        return {{{},
                 QStringLiteral("データファイル「%1」に書けない文字があります：%2。シフトJIS（CP932）にない文字は保存できません。")
                     .arg(fileName, characterList(found))},
                std::move(found)};
    QByteArray bytes;
    for (const QString &value : values) {
        bytes += *encodeExactly(prepared(value));
        bytes += "\r\n";
    }
    // The reader would take such bytes as UTF-8 and show other characters.
    if (isUtf8Text(bytes))
        return refused(
            QStringLiteral("データファイル「%1」は、この文字の並びのままではシフトJIS（CP932）のファイルとして読み戻せません"
                           "（UTF-8 と同じバイトの並びになります）。どこか 1 文字を変えてから、もう一度保存して下さい。")
                .arg(fileName));
    return {{bytes, {}}, {}};
}

Result<QByteArray> readFileBytes(const QString &path, const QString &fileName, const QString &noun)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {{},
                QStringLiteral("%1「%2」が見つかりません（フォルダー %3）。")
                    .arg(noun, fileName, QDir::toNativeSeparators(info.absolutePath()))};
    const auto unreadable = [&](const QString &why) {
        return Result<QByteArray>{{}, QStringLiteral("%1「%2」を読み込めません：%3").arg(noun, fileName, why)};
    };
    const auto tooBig = [&] {
        return Result<QByteArray>{
            {},
            QStringLiteral("%1「%2」が大きすぎます。%3 バイトまでのファイルしか読めません。")
                .arg(noun, fileName)
                .arg(kMaxFileBytes)};
    };
    // The type is checked on what was opened, not on the name.
    platform::Opened opened = platform::openForReading(path);
    if (opened.error.failed())
        return unreadable(platform::reasonOf(opened.error) + QStringLiteral("。"));
    const platform::File::Status st = opened.file.status();
    if (st.error.failed())
        return unreadable(platform::reasonOf(st.error) + QStringLiteral("。"));
    if (st.kind != platform::Kind::File) {
        const QString what = st.kind == platform::Kind::Folder   ? QStringLiteral("フォルダー")
                             : st.kind == platform::Kind::Pipe   ? QStringLiteral("名前付きパイプ（FIFO）")
                             : st.kind == platform::Kind::Socket ? QStringLiteral("ソケット")
                                                                 : QStringLiteral("装置（デバイス）");
        return unreadable(QStringLiteral("この名前で置かれているのはファイルではなく、%1です。"
                                         "それを別の場所へ移し、正しい%2を置いて下さい。")
                              .arg(what, noun));
    }
    if (st.size > kMaxFileBytes)
        return tooBig();
    // Bounded even if the file grows while it is read.
    QByteArray bytes(kMaxFileBytes + 1, Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const platform::File::Transfer t = opened.file.read(bytes.data() + done, bytes.size() - done);
        if (t.error.failed())
            return unreadable(platform::reasonOf(t.error) + QStringLiteral("。"));
        if (t.bytes == 0)
            break;
        done += t.bytes;
    }
    if (done > kMaxFileBytes)
        return tooBig();
    bytes.truncate(done);
    return {bytes, {}};
}

QString cannotWriteError(const QString &fileName, const SaveFault &fault, bool hadOriginal)
{
    return QStringLiteral("データファイル「%1」に書き込めません：%2。%3%4")
        .arg(fileName, fault.reason,
             hadOriginal ? QStringLiteral("元のファイルはそのまま残っています。")
                         : QStringLiteral("新しいファイルは作られていません。"),
             fault.advice);
}

Status replaceFile(const QString &path, const QByteArray &bytes, const QString &fileName, const DeviceFilter &filter)
{
    const bool existed = platform::pathState(path).kind != platform::Kind::Missing;
    const SaveFault fault = replaceFileContent(path, bytes, filter);
    if (fault.failed())
        return {cannotWriteError(fileName, fault, existed)};
    return {};
}

QString tooShortError(const QString &fileName, qsizetype needed, qsizetype found)
{
    return QStringLiteral("データファイル「%1」の行が足りません（%2 行必要なところ、%3 行しかありません）。")
        .arg(fileName)
        .arg(needed)
        .arg(found);
}

} // namespace kavrel::store
