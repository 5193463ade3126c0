#pragma once
// Fixture files as the shop's Windows machine writes them, built with the converter directly, not with the
// code under test; and whole-file bytes in and out.

#include <QByteArray>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>

#include <gtest/gtest.h>

namespace kavrel::test {

// CP932, CR LF after every line.
inline QByteArray cp932Lines(const QStringList &lines)
{
    QStringEncoder encoder("CP932");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray(encoder(line)) + "\r\n";
    EXPECT_FALSE(encoder.hasError()) << "a fixture line CP932 cannot hold";
    return bytes;
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace kavrel::test
