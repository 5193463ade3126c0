// Not a test by itself: writes what this edition reads and writes for every code of code page 932, through the
// store's rules, one line per code, into the file named on the command line (a file, because under wine a
// Windows program's standard output does not reliably reach the host's pipe). The Windows check compares the
// table of the Windows edition with the Debian edition's.

#include "store/TextFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace kavrel;

namespace {

const QString kFile = QStringLiteral("table.data");

QString hex(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QString codes(const QString &text)
{
    QStringList parts;
    for (const char32_t c : text.toUcs4())
        parts << QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    return parts.join(u' ');
}

// "read 8160 U+FF5E" or "read 8160 -": what the store reads from the bytes as a one-line file.
QString readLine(const QByteArray &bytes)
{
    const store::Result<QStringList> read = store::decodeValues(bytes + "\r\n", kFile);
    const QString text = read.ok() && read.value.size() == 1 ? codes(read.value.first()) : QStringLiteral("-");
    return QStringLiteral("read %1 %2\n").arg(hex(bytes), text);
}

// "write U+FF5E 8160" or "write U+FF5E -": the bytes the store writes for the character, without the CR LF.
QString writeLine(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    const store::Result<QByteArray> written = store::encodeValues({text}, kFile);
    const QString bytes = written.ok() ? hex(written.value.chopped(2)) : QStringLiteral("-");
    return QStringLiteral("write %1 %2\n").arg(codes(text), bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: kavrel_cp932_table OUTPUT\n", stderr);
        return 2;
    }
    QString table;
    for (int b = 0; b <= 0xFF; ++b)
        if (b != '\r' && b != '\n')
            table += readLine(QByteArray(1, char(b)));
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0)
            continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) {
                const char pair[] = {char(lead), char(trail)};
                table += readLine(QByteArray(pair, 2));
            }
    }
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        if (c != u'\r' && c != u'\n' && (c < 0xD800 || c > 0xDFFF))
            table += writeLine(c);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(table.toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "kavrel_cp932_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
