// Saves on a real full disk, through the real windows. Run by tests/scripts/full_disk.sh, which mounts a small
// tmpfs and points TMPDIR at it, so that the working folder of each test lies on it. The disk is filled after
// the window has loaded, just before the save: the old files must stay whole, the user must be told in
// Japanese, and once there is room again the same save must go through.

#include "support_writers.h"

#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace kavrel;
using namespace kavrel::test;

namespace {

// Writes a file until the disk is full; gone with the object.
class Filler {
public:
    explicit Filler(const QString &folder) : m_path(QFile::encodeName(folder + u"/filler"_qs))
    {
        const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        const QByteArray block(4096, 'x');
        ssize_t n = 0;
        while ((n = ::write(fd, block.constData(), block.size())) > 0) {
        }
        // Filled to the byte: the last, partial block too.
        while (::write(fd, "x", 1) == 1) {
        }
        m_full = errno == ENOSPC;
        ::close(fd);
    }
    ~Filler() { ::unlink(m_path.constData()); }
    bool full() const { return m_full; }

private:
    QByteArray m_path;
    bool m_full = false;
};

class FullDisk : public WriterTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(FullDisk, OldFilesStayWholeAndTheSameSaveWorksOnceThereIsRoom)
{
    struct statvfs disk {};
    ASSERT_EQ(::statvfs(QFile::encodeName(dir.path()).constData(), &disk), 0);
    ASSERT_LE(qint64(disk.f_blocks) * qint64(disk.f_frsize), 64LL << 20)
        << "the working folder is not on a small disk: run tests/scripts/full_disk.sh";

    const QString writer = QString::fromLatin1(GetParam());
    start();
    writeBytes(path(u"labels.pdf"_qs), "%PDF earlier");
    change(writer);
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    {
        const Filler filler(QFileInfo(dir.path()).absolutePath());
        ASSERT_TRUE(filler.full());
        if (writer == u"messages")
            prompts.queue(PromptAnswer::Cancel); // stay, to try again
        EXPECT_FALSE(save(writer));
        ASSERT_EQ(prompts.asked.size(), 1);
        EXPECT_EQ(prompts.asked[0].title, titleOf(writer));
        EXPECT_TRUE(prompts.asked[0].text.contains(u"ディスクの空き容量が足りません（容量不足）"_qs))
            << prompts.asked[0].text.toStdString();
        EXPECT_TRUE(prompts.asked[0].text.contains(filesOf(writer).first())) << prompts.asked[0].text.toStdString();
        EXPECT_EQ(snapshot(dir.path()), before);
        expectGoingOn(writer);
    }
    prompts.asked.clear();
    EXPECT_TRUE(save(writer));
    EXPECT_TRUE(prompts.asked.isEmpty()) << prompts.asked.value(0).text.toStdString();
    EXPECT_NE(snapshot(dir.path()), before);
    for (const QString &f : filesOf(writer))
        EXPECT_GT(QFileInfo(path(f)).size(), 0) << f.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, FullDisk, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
