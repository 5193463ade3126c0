/*
 * Turns JSON text into a label with its print options, and a label back into JSON. Reading parses
 * the whole text first, sets the values that depend on the day, then lays the fields that are
 * present over them, with a nested reader for each table row. The readers share one error string
 * that keeps the first fault, and top-level reading runs on after it, so a caller must look at the
 * error before using the value. Unknown keys are looked for last, because that check rests on
 * which keys were asked for before.
 */
#include "store/LabelJson.h"

#include "model/PrintRules.h"

#include "model/DateTexts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <cmath>

namespace kavrel::store {

namespace {

// Gives the free functions and the reader below a tr() with one shared translation context,
// without a QObject.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(LabelJson)
};

// Names the JSON type found, for the "got …" part of a message. Undefined leaves the switch and
// becomes "nothing".
QString typeName(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: return Texts::tr("null");
    case QJsonValue::Bool: return Texts::tr("true/false");
    case QJsonValue::Double: return Texts::tr("a number");
    case QJsonValue::String: return Texts::tr("a string");
    case QJsonValue::Array: return Texts::tr("an array");
    case QJsonValue::Object: return Texts::tr("an object");
    case QJsonValue::Undefined: break;
    }
    return Texts::tr("nothing");
}

// Reads the fields of one JSON object; the first fault is kept, with the path of its field.
class ObjectReader {
public:
    // The error is held by reference: the top reader and the row readers write to the same string,
    // so a fault in a row also counts for the whole file.
    ObjectReader(const QJsonObject &object, QString path, QString &error)
        : m_object(object), m_path(std::move(path)), m_error(error)
    {
    }

    // An absent key leaves `out` as it was, which is how defaults set beforehand survive. A wrong
    // type, null included, is a fault and leaves `out` alone too.
    void text(const QString &key, QString &out)
    {
        if (const QJsonValue v = take(key); !v.isUndefined()) {
            if (v.isString())
                out = v.toString();
            else
                wrongType(key, v, Texts::tr("a string"));
        }
    }

    void flag(const QString &key, bool &out)
    {
        if (const QJsonValue v = take(key); !v.isUndefined()) {
            if (v.isBool())
                out = v.toBool();
            else
                wrongType(key, v, Texts::tr("true or false"));
        }
    }

    // Both bounds are allowed values. The range is checked on the double, before the conversion,
    // so a huge number such as 1e300 is refused instead of overflowing Number. 2.5 fails because
    // its floor is 2; 3.0 passes as 3.
    template<typename Number>
    void wholeNumber(const QString &key, Number &out, int lowest, int highest)
    {
        const QJsonValue v = take(key);
        if (v.isUndefined())
            return;
        if (!v.isDouble()) {
            wrongType(key, v, Texts::tr("a number"));
            return;
        }
        const double n = v.toDouble();
        if (n != std::floor(n) || n < lowest || n > highest) {
            fail(key, Texts::tr("expected a whole number from %1 to %2, got %3").arg(lowest).arg(highest).arg(n));
            return;
        }
        out = Number(n);
    }

    // Notes the key as known even when the object lacks it. Each field has to be fetched through
    // here, or rejectUnknown() would report it.
    QJsonValue take(const QString &key)
    {
        m_known.insert(key);
        return m_object.value(key);
    }

    // Call after every known field was read: anything left is a field nobody knows.
    void rejectUnknown()
    {
        for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it)
            if (!m_known.contains(it.key()))
                fail(it.key(), Texts::tr("unknown field"));
    }

    // A later fault is dropped once one is kept, so the order of the calls decides which one the
    // user sees.
    void fail(const QString &key, const QString &what)
    {
        if (m_error.isEmpty())
            m_error = Texts::tr("field \"%1\": %2").arg(pathOf(key), what);
    }

    // With the path "rows[1]" the key "share" becomes "rows[1].share"; the top object has an empty
    // path and gives the bare key.
    QString pathOf(const QString &key) const { return m_path.isEmpty() ? key : m_path + u'.' + key; }

private:
    void wrongType(const QString &key, const QJsonValue &v, const QString &expected)
    {
        fail(key, Texts::tr("expected %1, got %2").arg(expected, typeName(v)));
    }

    QJsonObject m_object;
    QString m_path;
    QString &m_error;
    QSet<QString> m_known;
};

// Lays the "rows" array over the label's table. Fewer rows than the table has is fine: the rest
// keep their defaults, as do fields left out of a row.
void readRows(ObjectReader &top, LabelContent &label, QString &error)
{
    const QJsonValue v = top.take(QStringLiteral("rows"));
    if (v.isUndefined())
        return;
    if (!v.isArray()) {
        top.fail(QStringLiteral("rows"), Texts::tr("expected an array of row objects, got %1").arg(typeName(v)));
        return;
    }
    const QJsonArray rows = v.toArray();
    // Checked before the loop, which uses the JSON index directly as the index into label.rows.
    if (rows.size() > int(label.rows.size())) {
        top.fail(QStringLiteral("rows"), Texts::tr("the table has five rows, got %1").arg(rows.size()));
        return;
    }
    // Stops at the first fault, and reads no row at all when a field before "rows" already failed.
    for (qsizetype i = 0; i < rows.size() && error.isEmpty(); ++i) {
        // Paths count from 0 as JSON does, while the bracket message below counts table rows from
        // 1: "rows[0]" is table row 1.
        const QString path = QStringLiteral("rows[%1]").arg(i);
        if (!rows.at(i).isObject()) {
            top.fail(path, Texts::tr("expected a row object, got %1").arg(typeName(rows.at(i))));
            return;
        }
        RawRiceRow &row = label.rows.at(i);
        ObjectReader r(rows.at(i).toObject(), path, error);
        r.text(QStringLiteral("origin"), row.origin);
        r.text(QStringLiteral("variety"), row.variety);
        r.text(QStringLiteral("cropYear"), row.cropYear);
        r.text(QStringLiteral("share"), row.share);
        r.flag(QStringLiteral("bracketed"), row.bracketed);
        // A plain false is accepted for the first row; just true is refused.
        if (i == 0 && row.bracketed)
            r.fail(QStringLiteral("bracketed"), Texts::tr("table row 1 has no bracket mark"));
        r.rejectUnknown();
    }
}

} // namespace

namespace {
const QByteArray kUtf8Bom("\xEF\xBB\xBF");
} // namespace

Result<LabelRun> readLabelJson(const QByteArray &json, const QDate &today)
{
    Result<LabelRun> result;
    QJsonParseError parseError;
    // Windows editors put a byte-order mark before UTF-8; JSON itself has none. Any other U+FEFF can only stand
    // inside a string (or be an error anyway), where Qt's reader would drop it at the string's start.
    QByteArray text = json.startsWith(kUtf8Bom) ? json.mid(kUtf8Bom.size()) : json;
    // The mark becomes the six characters of a JSON escape. Inside a string that reads back as
    // U+FEFF; outside one a backslash is not legal JSON, so the parse fails there as it should.
    const QJsonDocument doc = QJsonDocument::fromJson(text.replace(kUtf8Bom, "\\ufeff"), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        result.error =
            Texts::tr("not JSON: %1 at byte %2").arg(parseError.errorString()).arg(parseError.offset);
        return result;
    }
    if (!doc.isObject()) {
        result.error = Texts::tr("not a JSON object of label fields");
        return result;
    }

    // Start-up values of what the window would derive from today.
    const DateTexts dates = buildDateTexts(today);
    LabelContent &label = result.value.label;
    PrintOptions &options = result.value.options;
    // These defaults must be in place before any field is read, since the readers touch nothing
    // for an absent key.
    label.dateText = dates.dateText;
    label.row(1).cropYear = dates.cropYearDefault;

    QString &error = result.error;
    ObjectReader top(doc.object(), QString(), error);
    top.text(QStringLiteral("nameText"), label.nameText);
    top.text(QStringLiteral("rawRiceHeader"), label.rawRiceHeader);
    readRows(top, label, error);
    top.text(QStringLiteral("netContent"), label.netContent);
    // Checked after reading, so the caption in force is tested whether it came from the file or is
    // the default.
    top.text(QStringLiteral("dateCaption"), label.dateCaption);
    // The heading is never typed: only its two legal texts exist.
    if (label.dateCaption != kCaptionPolished && label.dateCaption != kCaptionBrown)
        top.fail(QStringLiteral("dateCaption"),
                 Texts::tr("expected \"%1\" or \"%2\"").arg(kCaptionPolished, kCaptionBrown));
    top.text(QStringLiteral("dateText"), label.dateText);
    // -1 stands for "not given". It also stays when the number is refused, so the index used below
    // is within the list.
    int dateEntry = -1;
    top.wholeNumber(QStringLiteral("dateEntry"), dateEntry, 0, int(dates.dateEntries.size()) - 1);
    if (dateEntry >= 0) {
        // Asks the JSON itself, because label.dateText already holds a default and cannot tell
        // whether the file gave one.
        if (doc.object().contains(QStringLiteral("dateText")))
            top.fail(QStringLiteral("dateEntry"), Texts::tr("give dateText or dateEntry, not both"));
        label.dateText = dates.dateEntries.at(dateEntry);
    }
    top.text(QStringLiteral("sellerName"), label.sellerName);
    top.text(QStringLiteral("sellerAddress"), label.sellerAddress);
    top.text(QStringLiteral("sellerPhone"), label.sellerPhone);
    top.text(QStringLiteral("message"), label.message);
    top.text(QStringLiteral("blendWord"), label.blendWord);
    top.flag(QStringLiteral("isBlend"), label.isBlend);
    top.flag(QStringLiteral("isMultiple"), label.isMultiple);

    // Counted from 0, so 0 to 9 are ten places; the print log stores the place plus 1.
    top.wholeNumber(QStringLiteral("startPosition"), options.startPosition, 0, 9);
    // The count is text, as in PrintOptions: "12" is read, a bare 12 is refused as a wrong type.
    top.text(QStringLiteral("labelCount"), options.labelCount);
    top.wholeNumber(QStringLiteral("offsetX"), options.offsetX, -200, 200);
    top.wholeNumber(QStringLiteral("offsetY"), options.offsetY, -200, 200);
    top.wholeNumber(QStringLiteral("fontChoice"), options.fontChoice, 0, 1);
    top.flag(QStringLiteral("frameless"), options.frameless);
    top.flag(QStringLiteral("tenPerSheet"), options.tenPerSheet);
    top.flag(QStringLiteral("smallSize"), options.smallSize);
    top.wholeNumber(QStringLiteral("smallSide"), options.smallSide, 0, 2);
    top.flag(QStringLiteral("okiPosition"), options.okiPosition);
    // A number in the JSON but text in the options. Starting from 1 gives one sheet when the field
    // is absent or refused.
    int sheets = 1;
    top.wholeNumber(QStringLiteral("sheets"), sheets, 1, kMostSheets);
    options.sheets = QString::number(sheets);
    // Has to stay behind the last read: a field read after it would be reported as unknown.
    top.rejectUnknown();
    return result;
}

// The keys must match those readLabelJson() asks for, as it refuses any other. What is not written
// here comes back with its start-up value.
QByteArray formatLabelJson(const LabelContent &label, const PrintOptions &options, int dateEntry)
{
    QJsonArray rows;
    for (int i = 1; i <= 5; ++i) {
        const RawRiceRow &row = label.row(i);
        QJsonObject r{{u"origin"_qs, row.origin},
                      {u"variety"_qs, row.variety},
                      {u"cropYear"_qs, row.cropYear},
                      {u"share"_qs, row.share}};
        // Row 1 gets no "bracketed" key, in keeping with the reader, which allows no mark there.
        if (i >= 2)
            r.insert(u"bracketed"_qs, row.bracketed);
        rows.append(r);
    }
    QJsonObject o{{u"nameText"_qs, label.nameText},
                  {u"rawRiceHeader"_qs, label.rawRiceHeader},
                  {u"rows"_qs, rows},
                  {u"netContent"_qs, label.netContent},
                  {u"dateCaption"_qs, label.dateCaption},
                  {u"sellerName"_qs, label.sellerName},
                  {u"sellerAddress"_qs, label.sellerAddress},
                  {u"sellerPhone"_qs, label.sellerPhone},
                  {u"message"_qs, label.message},
                  {u"blendWord"_qs, label.blendWord},
                  {u"isBlend"_qs, label.isBlend},
                  {u"isMultiple"_qs, label.isMultiple},
                  {u"labelCount"_qs, options.labelCount},
                  {u"fontChoice"_qs, options.fontChoice},
                  {u"frameless"_qs, options.frameless},
                  {u"tenPerSheet"_qs, options.tenPerSheet},
                  {u"smallSize"_qs, options.smallSize},
                  {u"smallSide"_qs, options.smallSide}};
    // Exactly one of the two date keys is written, because the reader refuses a file with both.
    // Entry 0 is a real entry, hence >= and not >.
    if (dateEntry >= 0)
        o.insert(u"dateEntry"_qs, dateEntry);
    else
        o.insert(u"dateText"_qs, label.dateText);
    // Qt's reader drops U+FEFF at the start of a string: written as an escape, it stays text.
    return QJsonDocument(o).toJson(QJsonDocument::Indented).replace(kUtf8Bom, "\\ufeff");
}

} // namespace kavrel::store
