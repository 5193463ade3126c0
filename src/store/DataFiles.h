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
// Kept apart so set.data keeps its seven lines: the printer chosen with プリンター設定, and the saved label
// recalled or saved last, which 登録ラベル shows first on the next start.
inline const QString kPrinterFile = QStringLiteral("printer.data");
inline const QString kLastLabelFile = QStringLiteral("last-label.data");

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

// --- what a save would do, as data, before anything is written ---
// Where a stored value stands, so that a window can name the box it was typed in.
struct Field {
    enum Kind { Setting, Entry, SellerLine, Seller, Message };
    Kind kind = Setting;
    qsizetype index = 0; // line of set.data, entry of a list, seller line (0-2) of the main window, seller of the
                         // register (0-4), message
    int part = 0;        // of a register's seller: 0 name, 1 address, 2 phone
    QString list;        // the file of a list entry (the seller lines go into both list files)

    static Field setting(qsizetype line) { return make(Setting, line); }
    static Field entry(const QString &listFile, qsizetype entry) { return make(Entry, entry, 0, listFile); }
    static Field sellerLine(qsizetype line) { return make(SellerLine, line); }
    static Field seller(qsizetype seller, int part) { return make(Seller, seller, part); }
    static Field message(qsizetype message) { return make(Message, message); }
    bool operator==(const Field &) const = default;

private:
    static Field make(Kind kind, qsizetype index, int part = 0, const QString &list = {})
    {
        Field f;
        f.kind = kind;
        f.index = index;
        f.part = part;
        f.list = list;
        return f;
    }
};

struct UnstorableField {
    Field field;
    QString character; // as typed: one code point, or a lone surrogate
    bool operator==(const UnstorableField &) const = default;
};

// Values a file holds after those it keeps: what the save would drop.
struct FileLoss {
    QString fileName;
    qsizetype kept = 0; // lines (or messages) the file keeps
    LinesBeyond beyond;
    bool operator==(const FileLoss &) const = default;
};

struct FileBytes {
    QString fileName;
    QByteArray bytes;
    bool operator==(const FileBytes &) const = default;
};

struct SavePlan {
    QList<FileBytes> files;             // in the order they are put in place; none when there is a fault
    QString fault;                      // why the save cannot write (the store's own sentence, naming the file)
    QList<UnstorableField> unstorable;  // every character that is (part of) why, in the order of the fields
    QList<FileLoss> losses;             // only files that would lose something
    QStringList changedOnDisk;          // files another program changed since this folder read or wrote them
};

// --- files in a directory ---
// Readers fail on a missing or unreadable file. Writers replace the file atomically: on any failure the
// old file stays whole and the status says why.
class DataDir {
public:
    explicit DataDir(QString path);
    QString path() const { return m_path; }
    QString filePath(const QString &fileName) const;
    void setDeviceFilter(DeviceFilter filter) { m_filter = std::move(filter); }

    Result<Settings> loadSettings() const;
    Result<StoredList> loadOrigins() const;
    Result<StoredList> loadVarieties() const;
    Result<Seller> loadFirstSeller() const;
    Result<RegisterRead> loadRegister() const; // a short file is read, not refused
    Result<QStringList> loadMessages() const;
    // One line kept in a file of its own, empty when there is no file; UTF-8, since a printer's name may hold
    // characters code page 932 has not.
    Result<QString> loadKeptLine(const QString &fileName) const;
    Status saveKeptLine(const QString &fileName, const QString &line) const;
    Result<QString> loadPrinterChoice() const { return loadKeptLine(kPrinterFile); }
    Status savePrinterChoice(const QString &printerName) const { return saveKeptLine(kPrinterFile, printerName); }

    // Each save first as a plan. Lines beyond are learnt from the files as they are now (a file gone or
    // unreadable holds nothing to lose; the save then says what is wrong); set.data is not asked about.
    SavePlan planSettings(const Settings &settings) const;
    // Saving one list rewrites both files, each followed by the seller lines shown on the main window.
    SavePlan planLists(const StoredList &origins, const StoredList &varieties, const Seller &sellerLines) const;
    SavePlan planRegister(const SellerRegister &sellers) const;
    SavePlan planMessages(const QStringList &messages) const; // keeps the first 101; the rest is the loss
    // Writes the plan's files: one replaced atomically, or two staged so a failure leaves both old files.
    Status save(const SavePlan &plan) const;

    // The plan and its save at once, for callers with nobody to ask.
    Status saveSettings(const Settings &settings) const { return save(planSettings(settings)); }
    Status saveLists(const StoredList &origins, const StoredList &varieties, const Seller &sellerLines) const
    {
        return save(planLists(origins, varieties, sellerLines));
    }
    Status saveRegister(const SellerRegister &sellers) const { return save(planRegister(sellers)); }
    Status saveMessages(const QStringList &messages) const { return save(planMessages(messages)); }

    // Of the given files, those whose content is no longer what was last loaded or saved through this folder
    // (or a copy of it): another program has changed them since. Files never loaded, gone or unreadable are
    // not listed.
    QStringList changedOnDisk(const QStringList &fileNames) const;

    // A file's bytes, remembered as loaded; and the replacement of a file, remembered as saved.
    Result<QByteArray> readFile(const QString &fileName) const;
    Status writeFile(const QString &fileName, const Result<QByteArray> &bytes) const;

private:
    void remember(const QString &fileName, const QByteArray &bytes) const;
    Status writePair(const FileBytes &first, const FileBytes &second) const;

    QString m_path;
    DeviceFilter m_filter;
    // Shared by the copies the windows hold, so a save in one window counts for all.
    std::shared_ptr<QHash<QString, QByteArray>> m_known;
};

} // namespace kavrel::store
