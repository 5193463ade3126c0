#pragma once
// Fixture files as the shop's Windows machine writes them, built with the system's converter directly (Qt
// without ICU, as on Windows, has no CP932 of its own), not with the store's code under test; and whole-file
// bytes in and out.

#include "platform/CodePage932.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace kavrel::test {

inline QByteArray cp932(const QString &text)
{
    const std::optional<QByteArray> bytes = platform::encodeCp932(text);
    EXPECT_TRUE(bytes) << "a fixture text CP932 cannot hold: " << text.toStdString();
    return bytes.value_or(QByteArray());
}

// The text, and whether every byte read as a character.
inline platform::Decoded fromCp932(const QByteArray &bytes) { return platform::decodeCp932(bytes); }

// CP932, CR LF after every line.
inline QByteArray cp932Lines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += cp932(line) + "\r\n";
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
