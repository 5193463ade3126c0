// Saved labels on disk: which typed names may become file names, names that one file system would take for
// another, and a folder with damaged or foreign files in it.

#include "store/SavedLabels.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Cp932Files.h"
#include "SystemFiles.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kavrel;
using namespace kavrel::store;

namespace {

// Tables of typed text go through the name check and the name cleaner, and the folder tests run
// SavedLabels on temporary directories of their own. Three functions have to agree on names:
// cleanedLabelName makes a proposal, checkedLabelName accepts it or refuses with a reason, and
// sameLabelName tells whether two names would collide. The folder tests save, list, load and
// remove through the class, and put raw files beside its own where damage is wanted. Loading and
// listing get one fixed date, so no result depends on the day of the run.
const QDate kToday(2024, 3, 5);

// Without a length, fromUtf16 stops at the first U+0000, so table rows that contain one are joined
// from pieces instead.
QString u16(const char16_t *text) { return QString::fromUtf16(text); }

using kavrel::test::writeBytes;

TEST(SavedLabelNames, AcceptedNamesAreStoredInOneForm)
{
    // A null stored form marks a name that must be refused; otherwise it is the exact text the
    // check has to return.
    const struct {
        const char16_t *typed;
        const char16_t *stored;
    } cases[] = {
        {u"精米 コシヒカリ 5 Kg", u"精米 コシヒカリ 5 Kg"},
        {u"　月曜の５Ｋｇ ", u"月曜の５Ｋｇ"},              // outer blanks, ideographic too, dropped
        {u"か\u3099ん", u"がん"},                           // decomposed kana stored composed
        {u"Ａ／Ｂ：ｃ？", u"Ａ／Ｂ：ｃ？"},                  // the full-width look-alikes are plain characters
        {u"..a", nullptr},
        {u"a.b", u"a.b"},
        {u"𠮷野家", u"𠮷野家"},                             // a character beyond the BMP counts once
        {u"CONSOLE", u"CONSOLE"},
    };
    for (const auto &c : cases) {
        const Result<QString> r = checkedLabelName(u16(c.typed));
        if (!c.stored) {
            EXPECT_FALSE(r.ok()) << QString::fromUtf16(c.typed).toStdString();
            continue;
        }
        EXPECT_TRUE(r.ok()) << QString::fromUtf16(c.typed).toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.value, u16(c.stored));
    }
}

TEST(SavedLabelNames, NamesThatCannotBeFileNamesAreRefusedSayingWhy)
{
    // Typed text is held as QString here, because a U+0000 inside a name would end a plain
    // pointer's text early.
    const struct {
        QString typed;
        const char16_t *inMessage;
    } cases[] = {
        {u16(u""), u"名前が空です"},
        {u16(u"　 "), u"名前が空です"},
        {u16(u"a/b"), u"「/」は名前に使えません"},
        {u16(u"../../set.data"), u"「/」は名前に使えません"},
        {u16(u"..\\evil"), u"「\\」は名前に使えません"},
        {u16(u".."), u"「.」"},
        {u16(u"."), u"「.」"},
        {u16(u".hidden"), u"「.」"},
        {u16(u"末尾."), u"「.」"},
        {u16(u"a:b"), u"「:」"},
        {u16(u"a*b"), u"「*」"},
        {u16(u"a?b"), u"「?」"},
        {u16(u"a\"b"), u"「\"」"},
        {u16(u"a<b>"), u"「<」"},
        {u16(u"a|b"), u"「|」"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), u"U+0000"},
        {u16(u"改\n行"), u"U+000A"},
        {u16(u"tab\tin"), u"U+0009"},
        {u16(u"del\u007F"), u"U+007F"},
        {u16(u"zero\u200Bwidth"), u"U+200B"},
        {u16(u"rtl\u202Eevil"), u"U+202E"},
        {QStringLiteral("lone") + QChar(0xD800), u"U+D800"},
        {QString(41, u'米'), u"名前が長すぎます（41 文字）。40 文字まで"},
        {u16(u"CON"), u"機器の名前"},
        {u16(u"nul.txt"), u"機器の名前"},
        {u16(u"lpt1"), u"機器の名前"},
    };
    for (const auto &c : cases) {
        const Result<QString> r = checkedLabelName(c.typed);
        EXPECT_FALSE(r.ok()) << c.typed.toStdString();
        // The table holds only the part of the message that tells one reason from another; the
        // opening shared by all refusals is tested separately below.
        EXPECT_TRUE(r.error.contains(u16(c.inMessage)))
            << c.typed.toStdString() << ": got " << r.error.toStdString();
        EXPECT_TRUE(r.error.startsWith(u16(u"この名前では保存できません"))) << r.error.toStdString();
    }
    // The limit itself is allowed: 40 characters pass, while the 41 in the table are refused with
    // their count.
    EXPECT_TRUE(checkedLabelName(QString(40, u'米')).ok());
}

// What 保存 proposes from 名称 品種 内容量 is cleaned so that the check takes it exactly as offered.
TEST(SavedLabelNames, CleanedNamesPassTheCheckUnchanged)
{
    // The cut counts characters, not UTF-16 units. "精米 " takes 3 of the 40, so 37 of the 45 that
    // follow remain; 39 characters and one 𠮷 make 40, though they fill 41 units. "CON_." takes 5
    // and leaves room for 35, which shows that the underscore is added before the cut and not
    // after it, where it would exceed the limit.
    const struct {
        QString text;
        QString cleaned;
    } cases[] = {
        {u16(u"精米 コシヒカリ 5 Kg"), u16(u"精米 コシヒカリ 5 Kg")},
        {u16(u"精米 A/B 5 Kg"), u16(u"精米 A_B 5 Kg")},
        {u16(u"a\\b:c*d?e\"f<g>h|i"), u16(u"a_b_c_d_e_f_g_h_i")},
        {u16(u"... 精米 ."), u16(u"精米")},                         // leading and trailing dots and blanks
        {u16(u"精米 　.5 Kg."), u16(u"精米 　.5 Kg")},              // dots inside stay
        {u16(u"zero\u200Bwidth rtl\u202E"), u16(u"zerowidth rtl")},  // format characters dropped
        {u16(u"改\n行\t"), u16(u"改行")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0xD800), u16(u"ab")},
        {u16(u"か\u200B\u3099ん"), u16(u"がん")},                   // the mark meets its letter once the space goes
        {u16(u"CON"), u16(u"CON_")},
        {u16(u"nul.txt"), u16(u"nul_.txt")},
        {u16(u"Com1 . "), u16(u"Com1_")},
        {u16(u"CONSOLE"), u16(u"CONSOLE")},
        {u16(u"精米 ") + QString(45, u'米'), u16(u"精米 ") + QString(37, u'米')}, // cut to the limit
        // The cut leaves a blank and a dot at the end.
        {u16(u"精米 ") + QString(36, u'米') + u16(u" .5"), u16(u"精米 ") + QString(36, u'米')},
        {QString(39, u'米') + u16(u"𠮷𠮷"), QString(39, u'米') + u16(u"𠮷")}, // never half a character
        {u16(u"CON.") + QString(40, u'x'), u16(u"CON_.") + QString(35, u'x')},  // the device's "_", then the cut
        {u16(u" .\u200B/ "), u16(u"_")},
    };
    for (const auto &c : cases) {
        const QString cleaned = cleanedLabelName(c.text);
        EXPECT_EQ(cleaned, c.cleaned) << c.text.toStdString();
        const Result<QString> checked = checkedLabelName(cleaned);
        EXPECT_TRUE(checked.ok()) << c.text.toStdString() << " -> " << cleaned.toStdString() << ": "
                                  << checked.error.toStdString();
        // Success alone would also be reported for a name the check had trimmed or composed;
        // equality proves the cleaner left it nothing to change.
        EXPECT_EQ(checked.value, cleaned) << c.text.toStdString();
    }
    // An empty result stands outside the table because the check refuses empty names.
    EXPECT_EQ(cleanedLabelName(u16(u" . \u200B")), QString()) << "nothing left to offer";
}

TEST(SavedLabelNames, CaseAndNormalisationMakeNoSecondName)
{
    EXPECT_TRUE(sameLabelName(u16(u"Koshi 5kg"), u16(u"KOSHI 5KG")));
    EXPECT_TRUE(sameLabelName(u16(u"がんこ"), u16(u"か\u3099んこ")));
    EXPECT_FALSE(sameLabelName(u16(u"ＡＢＣ"), u16(u"ABC"))); // full and half width look different on every system
    EXPECT_FALSE(sameLabelName(u16(u"5 Kg"), u16(u"10 Kg")));

    QTemporaryDir dir;
    const SavedLabels labels(dir.path());
    ASSERT_EQ(labels.save(u16(u"Koshi"), {}, {}, 1).error, QString());
    EXPECT_EQ(labels.existing(u16(u"KOSHI")), u16(u"Koshi"));
    EXPECT_EQ(labels.existing(u16(u"Hitome")), std::nullopt);
}

TEST(SavedLabelFiles, SavedLoadedListedAndRemoved)
{
    QTemporaryDir dir;
    const SavedLabels labels(dir.path());
    EXPECT_TRUE(labels.list(kToday).names.isEmpty()) << "no labels folder yet";

    LabelContent label;
    label.row(1).variety = u16(u"コシヒカリ");
    PrintOptions options;
    options.tenPerSheet = true;
    for (const char16_t *name : {u"b 10 Kg", u"a 5 Kg", u"あきたこまち", u"a 10 Kg"})
        ASSERT_EQ(labels.save(u16(name), label, options, 1).error, QString());
    EXPECT_TRUE(QFile::exists(dir.filePath(u16(u"labels/あきたこまち.json"))));
    EXPECT_EQ(labels.list(kToday).names,
              (QStringList{u16(u"a 5 Kg"), u16(u"a 10 Kg"), u16(u"b 10 Kg"), u16(u"あきたこまち")}))
        << "numbers in names sort by their value";

    const Result<LabelRun> read = labels.load(u16(u"a 5 Kg"), kToday);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.value.label.row(1).variety, u16(u"コシヒカリ"));
    EXPECT_TRUE(read.value.options.tenPerSheet);

    // A label the reader would refuse is never written.
    LabelContent huge = label;
    huge.message = QString(kMaxFileBytes, u'x');
    const QString tooBig = labels.save(u16(u"a 5 Kg"), huge, options, 1).error;
    EXPECT_TRUE(tooBig.contains(u16(u"ラベルの文字が多すぎます"))) << tooBig.toStdString();
    EXPECT_TRUE(labels.load(u16(u"a 5 Kg"), kToday).ok()) << "the old file stays";

    EXPECT_EQ(labels.remove(u16(u"a 5 Kg")).error, QString());
    EXPECT_FALSE(labels.list(kToday).names.contains(u16(u"a 5 Kg")));
    EXPECT_FALSE(labels.load(u16(u"a 5 Kg"), kToday).ok());
}

// The system refuses the unlink (a folder in the file's place: EISDIR, which root meets too); the reason is
// Japanese, not Qt's English error text.
TEST(SavedLabelFiles, ARemoveTheSystemRefusesSaysWhyInJapanese)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(u16(u"labels/a.json")));
    const QString refused = SavedLabels(dir.path()).remove(u16(u"a")).error;
    EXPECT_EQ(refused, u16(u"登録ラベル「labels/a.json」を削除できません：同じ名前のフォルダーがあります。"
                           u"原因を取り除いてから、もう一度削除して下さい。"));
    EXPECT_TRUE(QFileInfo(dir.filePath(u16(u"labels/a.json"))).isDir());
}

TEST(SavedLabelFiles, DamagedAndForeignFilesAreNamedAndSkipped)
{
    QTemporaryDir dir;
    const SavedLabels labels(dir.path());
    ASSERT_EQ(labels.save(u16(u"good"), {}, {}, 1).error, QString());
    const QString folder = dir.filePath(u16(u"labels"));
    writeBytes(folder + u16(u"/cut short.json"), "{\"nameText\": \"精");
    writeBytes(folder + u16(u"/wrong field.json"), R"({"isBlend": "yes"})");
    writeBytes(folder + u16(u"/zeros.json"), QByteArray(64, '\0'));
    // Windows makes no file of that name (it is the console), so it can only come from elsewhere.
    if (!test::kWindows)
        writeBytes(folder + u16(u"/CON.json"), "{}");
    writeBytes(folder + u16(u"/notes.txt"), "not a label");
    ASSERT_TRUE(QDir(folder).mkdir(u16(u"folder.json")));
    // A named pipe is never opened; on Windows, which has none, a file another program holds.
    std::optional<test::HeldFile> held;
    if (test::kNamedPipesInFolders) {
        ASSERT_NO_FATAL_FAILURE(test::makeNamedPipe(folder + u16(u"/pipe.json")));
    } else {
        writeBytes(folder + u16(u"/pipe.json"), "{}");
        held.emplace(folder + u16(u"/pipe.json"));
    }

    const SavedLabelList list = labels.list(kToday); // returns: the pipe is never opened
    EXPECT_EQ(list.names, QStringList{u16(u"good")});
    const QString all = list.skipped.join(u'\n');
    QStringList named{u16(u"labels/cut short.json"), u16(u"labels/wrong field.json"), u16(u"labels/zeros.json"),
                      u16(u"labels/pipe.json")};
    if (!test::kWindows)
        named << u16(u"labels/CON.json");
    for (const QString &name : named)
        EXPECT_TRUE(all.contains(name)) << name.toStdString() << " in\n" << all.toStdString();
    EXPECT_FALSE(all.contains(u16(u"notes.txt")));
    EXPECT_TRUE(all.contains(u16(u"isBlend"))) << "the fault is named";
    EXPECT_EQ(list.skipped.size(), named.size());
    for (const QString &line : list.skipped)
        EXPECT_FALSE(line.contains(u16(u"データファイル"))) << "a saved label, not a data file: " << line.toStdString();
}

} // namespace
