#pragma once
// The five data files of the working directory, as model values. Each reader takes the whole file's bytes,
// each writer produces them; the file functions at the bottom add the directory, the atomic replacement and
// the Japanese error texts that name the file. Nothing here shows a message: the caller decides.

#include "store/CheckedFile.h"
#include "store/Result.h"
#include "store/TextFile.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kavrel::store {

inline const QString kSettingsFile = QStringLiteral("set.data");
inline const QString kOriginsFile = QStringLiteral("santi.data");
inline const QString kVarietiesFile = QStringLiteral("hinsyu.data");
inline const QString kSellersFile = QStringLiteral("namae.data");
inline const QString kMessagesFile = QStringLiteral("mess1.data");

constexpr int kListSize = 35;
constexpr int kListFileLines = kListSize + 3; // the entries, then the seller lines of the main window
constexpr int kSellerCount = 5;
constexpr int kRegisterLines = kSellerCount * 3; // name, address, phone
constexpr int kMessageLimit = 101;

static_assert(kMessageLimit * (2 * kMaxValueLength + 2) <= kMaxFileBytes, "the longest message list fits a file");

struct Settings {
    QString offsetXText = QStringLiteral("0"); // lines 1 and 2 as read, without their leading blanks
    QString offsetYText = QStringLiteral("0");
    bool tenPerSheet = false;
    bool frameless = false;
    bool okiPosition = false;
    int fontChoice = 0; // 0 or 1; -1 when the stored value is neither (no font button is then selected)
    QString blendWord;

    bool operator==(const Settings &) const = default;
};

using StoredList = std::array<QString, kListSize>;

struct Seller {
    QString name;
    QString address;
    QString phone;
    bool operator==(const Seller &) const = default;
};
using SellerRegister = std::array<Seller, kSellerCount>;

// The register as far as the file holds it: a short file gives empty sellers after its last line, so the
// window can show it for repair and saving writes it whole.
struct RegisterRead {
    SellerRegister sellers;
    qsizetype lines = 0; // lines found, at most the fifteen read
    LinesBeyond beyond;  // what the file holds after them, lost when the register is saved
    bool complete() const { return lines >= kRegisterLines; }
};

// The scroll value an offset text stands for: the number at its start, rounded to whole millimetres.
int offsetMillimetres(QStringView text);

// The file keeps at most kMessageLimit messages, so the list must not grow beyond them.
inline bool canAddMessage(const QStringList &messages) { return messages.size() < kMessageLimit; }

// --- bytes <-> values (fileName only names the file in error texts) ---
// Readers refuse input over a megabyte and bytes that are not CP932 in the lines they read; writers refuse
// a character CP932 cannot hold, naming it, rather than write a look-alike or "?".
Result<Settings> parseSettings(const QByteArray &bytes, const QString &fileName = kSettingsFile);
Result<QByteArray> formatSettings(const Settings &settings, const QString &fileName = kSettingsFile);

Result<StoredList> parseList(const QByteArray &bytes, const QString &fileName);
Result<QByteArray> formatList(const StoredList &list, const Seller &sellerLines, const QString &fileName);

Result<Seller> parseFirstSeller(const QByteArray &bytes, const QString &fileName = kSellersFile);
Result<RegisterRead> parseRegister(const QByteArray &bytes, const QString &fileName = kSellersFile);
Result<QByteArray> formatRegister(const SellerRegister &sellers, const QString &fileName = kSellersFile);

Result<QStringList> parseMessages(const QByteArray &bytes, const QString &fileName = kMessagesFile);
Result<QByteArray> formatMessages(const QStringList &messages, const QString &fileName = kMessagesFile);

// --- files in a directory ---
// Readers fail on a missing or unreadable file. Writers replace the file atomically: on any failure the
// old file stays whole and the error text is returned (empty on success).
class DataDir {
public:
    explicit DataDir(QString path);
    QString path() const { return m_path; }
    QString filePath(const QString &fileName) const;
    void setDeviceFilter(DeviceFilter filter) { m_filter = std::move(filter); }

    Result<Settings> loadSettings() const;
    QString saveSettings(const Settings &settings) const;

    Result<StoredList> loadOrigins() const;
    Result<StoredList> loadVarieties() const;
    // Saving one list rewrites both files, each followed by the seller lines shown on the main window.
    QString saveLists(const StoredList &origins, const StoredList &varieties, const Seller &sellerLines) const;

    Result<Seller> loadFirstSeller() const;
    Result<RegisterRead> loadRegister() const; // a short file is read, not refused
    QString saveRegister(const SellerRegister &sellers) const;

    Result<QStringList> loadMessages() const;
    QString saveMessages(const QStringList &messages) const; // the first 101 entries

    // Of the given files, those whose content is no longer what was last loaded or saved through this folder
    // (or a copy of it): another program has changed them since. Files never loaded, gone or unreadable are
    // not listed.
    QStringList changedOnDisk(const QStringList &fileNames) const;

    // A file's bytes, remembered as loaded; and the replacement of a file, remembered as saved.
    Result<QByteArray> readFile(const QString &fileName) const;
    QString writeFile(const QString &fileName, const Result<QByteArray> &bytes) const;

private:
    void remember(const QString &fileName, const QByteArray &bytes) const;

    QString m_path;
    DeviceFilter m_filter;
    // Shared by the copies the windows hold, so a save in one window counts for all.
    std::shared_ptr<QHash<QString, QByteArray>> m_known;
};

} // namespace kavrel::store
