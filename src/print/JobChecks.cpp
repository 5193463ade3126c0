/*
 * Checks a print job before it reaches paper: text that runs past its room, characters its face
 * lacks, and required fields left blank. checkJob() runs the layout onto a recording surface, and
 * the geometric checks work on the recorded operations alone, so they need no knowledge of any
 * layout's numbers. The results gather in JobFindings, from which findingMarks() makes rectangles
 * and findingsQuestion() makes a prompt. Positions are in twips with y growing downwards, and the
 * label's own fields come in only for the typed text and the required-field check.
 */
#include "print/JobChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kavrel {

namespace {

// Less than this past the room cannot be seen on a label, and it reads "0.0 mm".
constexpr Twips kTolerance = mmToTwips(0.1);
// Half a twip of slack when comparing x positions. In the two rules that look to the right, it
// also keeps a text from being limited by itself or by a stroke at its own start.
constexpr Twips kSame = 0.5;

// Only the ASCII and the ideographic blank count; a tab counts as ink here, though trimmed() in
// emptyRequiredFields() drops it.
bool isBlankChar(QChar c) { return c == u' ' || c == u'\u3000'; }

// Leading blanks stay, because they push the ink to the right and so belong to the measured width.
// A text of blanks alone comes back empty, which is how findOverruns() tells that it has no ink.
QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlankChar(text[end - 1]))
        --end;
    return text.left(end);
}

// A vertical stroke; collectStrokes() orders the ends so that top <= bottom, which the crossing
// test in nearestStroke() relies on.
struct Segment {
    Twips x, top, bottom;
};

// A box with its corners put in order, whichever way the layout drew it.
struct Frame {
    Twips left, top, right, bottom;
};

// The vertical strokes of the job, box sides included, and the boxes themselves.
void collectStrokes(const QList<SurfaceOp> &ops, QList<Segment> &verticals, QList<Frame> &frames)
{
    for (const SurfaceOp &op : ops) {
        // Horizontal and slanted lines drop out here: only a stroke standing upright can end a
        // line of text on its right.
        if (const auto *l = op.as<SurfaceOp::Line>(); l && std::abs(l->x1 - l->x2) < kSame) {
            verticals << Segment{l->x1, std::min(l->y1, l->y2), std::max(l->y1, l->y2)};
        } else if (const auto *b = op.as<SurfaceOp::Box>()) {
            const Frame f{std::min(b->x1, b->x2), std::min(b->y1, b->y2), std::max(b->x1, b->x2),
                          std::max(b->y1, b->y2)};
            // A box enters both lists: its sides act as strokes for the text inside it, and the
            // whole box serves ownFrameRight() for text outside it.
            verticals << Segment{f.left, f.top, f.bottom} << Segment{f.right, f.top, f.bottom};
            frames << f;
        }
    }
}

// Extent of the paper along the page's x, as the layout asked for it.
Twips paperAcross(const QList<SurfaceOp> &ops)
{
    // The last value set wins, and portrait holds if no orientation was recorded. A side that was
    // not set stays 0, so a portrait job without both sides gives 0, which findOverruns() takes as
    // no paper limit.
    Orientation orientation = Orientation::Portrait;
    Twips width = 0, height = 0;
    for (const SurfaceOp &op : ops) {
        if (const auto *o = op.as<SurfaceOp::Orientation>())
            orientation = o->value;
        else if (const auto *w = op.as<SurfaceOp::Width>())
            width = w->value;
        else if (const auto *h = op.as<SurfaceOp::Height>())
            height = h->value;
    }
    // The larger side lies across in landscape and the smaller in portrait, so it does not matter
    // which of the two the layout called width.
    return orientation == Orientation::Landscape ? std::max(width, height) : std::min(width, height);
}

// A text with its line's band; a blank one takes no room from its neighbours.
struct Placed {
    // Points into the list of recorded texts in findOverruns(), which must outlive this and stay
    // unchanged.
    const SurfaceOp::Text *op;
    Twips top, bottom;
    bool inked;
};

// The room rules. Each gives where a text starting at x, with its line's middle at `middle`, must end, or
// nothing when the rule does not apply to it.

// The nearest vertical stroke to the right that crosses the line; nothing for a text outside every stroke.
std::optional<Twips> nearestStroke(const QList<Segment> &verticals, Twips x, Twips middle)
{
    // Example, the first label of the eight-label sheet with offsets 0, origin (1540, 1340): its
    // name text starts at 2640. The column dividers further right begin at y 1117, below the
    // middle of that line, so they do not cross it, and the frame's right side at 5540 is the end.
    std::optional<Twips> end;
    for (const Segment &s : verticals)
        if (s.x > x + kSame && s.top <= middle && middle <= s.bottom)
            end = std::min(end.value_or(s.x), s.x);
    return end;
}

// The next inked text of the same line to the right.
std::optional<Twips> nextTextOnLine(const QList<Placed> &texts, Twips x, Twips middle)
{
    // Captions without a field limit their neighbours too. The other text's band must hold this
    // line's middle, so a text on the row below does not count even where the two bands overlap a
    // little.
    std::optional<Twips> end;
    for (const Placed &o : texts) {
        const Twips left = o.op->x;
        if (o.inked && left > x + kSame && o.top <= middle && middle <= o.bottom)
            end = std::min(end.value_or(left), left);
    }
    return end;
}

// Below or beside every frame (the message line): the right side of its label's frame, the nearest one over it.
std::optional<Twips> ownFrameRight(const QList<Frame> &frames, Twips x, Twips middle)
{
    const Frame *own = nullptr;
    Twips distance = std::numeric_limits<Twips>::max();
    for (const Frame &f : frames) {
        // Only frames standing over or under the text's start are candidates; a frame in the other
        // column is passed by, however near.
        if (f.left > x || x > f.right)
            continue;
        // Zero when the line's middle lies level with the frame, otherwise the gap to its nearer
        // edge. The message of the first eight-label place starts at x 340, below a frame from 218
        // to 5540, so its room ends at 5540.
        const Twips d = middle < f.top ? f.top - middle : middle > f.bottom ? middle - f.bottom : 0;
        // Strictly less, so of two frames equally far the one recorded first is kept.
        if (d < distance) {
            distance = d;
            own = &f;
        }
    }
    return own ? std::optional<Twips>(own->right) : std::nullopt;
}

} // namespace

QList<TextOverrun> findOverruns(const QList<SurfaceOp> &ops, const TextMeasure &measure)
{
    QList<Segment> verticals;
    QList<Frame> frames;
    collectStrokes(ops, verticals, frames);
    const Twips paper = paperAcross(ops);

    // Kept in a named list because the Placed entries point into it.
    const QList<SurfaceOp::Text> recorded = opsOfKind<SurfaceOp::Text>(ops);
    QList<Placed> texts;
    for (const SurfaceOp::Text &t : recorded)
        texts << Placed{&t, t.y, t.y + measure.lineHeight(t.face, t.size), !withoutTrailingBlanks(t.text).isEmpty()};

    QList<TextOverrun> out;
    for (const Placed &placed : texts) {
        const SurfaceOp::Text &t = *placed.op;
        // Captions and other fixed texts carry no field and are not reported, but they stay in
        // `texts` as neighbours that limit the others.
        if (t.field.field == LabelField::None || !placed.inked)
            continue;
        // Measured without trailing blanks: padding that runs over a stroke leaves no mark on the
        // paper.
        const QString inked = withoutTrailingBlanks(t.text);
        const Twips x = t.x;
        const Twips middle = (placed.top + placed.bottom) / 2;

        const std::optional<Twips> stroke = nearestStroke(verticals, x, middle);
        // A text starting at or past the paper's edge gets no limit from the paper, so labels that
        // have stepped off the sheet are not reported for that edge. The largest value stands for
        // no limit until a rule below gives a nearer one.
        Twips end = paper > x ? paper : std::numeric_limits<Twips>::max();
        // The nearest end among the rules that apply wins. The frame rule is asked only when no
        // stroke crosses the line further right, since a crossing stroke already bounds the text.
        for (const std::optional<Twips> rule :
             {stroke, nextTextOnLine(texts, x, middle), stroke ? std::nullopt : ownFrameRight(frames, x, middle)})
            if (rule)
                end = std::min(end, *rule);

        const TextOverrun overrun{t, measure.textWidth(t.face, t.size, inked), end};
        if (overrun.over() > kTolerance)
            out << overrun;
    }
    return out;
}

QList<MissingGlyph> findMissingGlyphs(const QList<SurfaceOp> &ops, const TextMeasure &measure)
{
    QList<MissingGlyph> out;
    for (const SurfaceOp::Text &op : opsOfKind<SurfaceOp::Text>(ops)) {
        if (op.field.field == LabelField::None)
            continue;
        QString missing;
        // Goes by whole code points, so a character stored as a surrogate pair is looked up once
        // and not as two halves. Each missing one is kept once per text, in the order met.
        for (const char32_t c : op.text.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            if (!measure.hasGlyph(op.face, c) && !missing.contains(one))
                missing += one;
        }
        // The last member, the typed text, stays empty here because the operations do not hold it;
        // findingsIn() fills it in.
        if (!missing.isEmpty())
            out << MissingGlyph{op, missing, {}};
    }
    return out;
}

QList<FindingMark> findingMarks(const JobFindings &findings, const TextMeasure &measure)
{
    QList<FindingMark> out;
    for (const TextOverrun &o : findings.overruns) {
        const Twips h = measure.lineHeight(o.text.face, o.text.size);
        const QRectF whole(o.text.x, o.text.y, o.width, h);
        // The second rectangle is the part sticking out, from the end of the room to the end of
        // the ink. The rules put the room's end no further left than the text's start, so it lies
        // within the first.
        out << FindingMark{whole, QRectF(QPointF(o.roomEnd, o.text.y), whole.bottomRight())};
    }
    for (const MissingGlyph &m : findings.missing) {
        const SurfaceOp::Text &t = m.text;
        // No part sticks out, so the second rectangle is empty and the whole text is marked. Blank
        // required fields get no mark: they have no text on the sheet to point at.
        out << FindingMark{QRectF(t.x, t.y, measure.textWidth(t.face, t.size, t.text), measure.lineHeight(t.face, t.size)),
                           {}};
    }
    return out;
}

namespace {

// The text of the box a field is typed in; the small size's one raw-rice line joins three boxes.
QString typedText(const LabelContent &label, FieldTag field)
{
    // Only called for the row fields. The clamp keeps the row number within the table's five rows:
    // 0 would read row 1, and 9 row 5.
    const auto row = [&]() -> const RawRiceRow & { return label.row(std::clamp(field.row, 1, 5)); };
    switch (field.field) {
    case LabelField::NameText: return label.nameText;
    case LabelField::RawRiceHeader: return label.rawRiceHeader;
    case LabelField::Origin: return row().origin;
    case LabelField::Variety: return row().variety;
    case LabelField::CropYear: return row().cropYear;
    case LabelField::Share: return row().share;
    case LabelField::NetContent: return label.netContent;
    case LabelField::DateText: return label.dateText;
    case LabelField::SellerName: return label.sellerName;
    case LabelField::SellerAddress: return label.sellerAddress;
    case LabelField::SellerPhone: return label.sellerPhone;
    case LabelField::Message: return label.message;
    case LabelField::SmallRawRice:
    case LabelField::None: break;
    }
    // Empty for the joined raw-rice line, which makes findingsText() fall back to the text as
    // printed.
    return {};
}

} // namespace

QStringList emptyRequiredFields(const LabelContent &label, const PrintOptions &options)
{
    // trimmed() also removes the ideographic blank, so a field holding only those counts as empty.
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
    QStringList empty;
    // One origin in any of the five rows is enough; rows left blank are not reported one by one.
    bool anyOrigin = false;
    for (int i = 1; i <= 5; ++i)
        anyOrigin = anyOrigin || !blank(label.row(i).origin);
    if (!anyOrigin)
        empty << QStringLiteral("原料玄米（どの行にも産地がありません）");
    if (blank(label.netContent))
        empty << QStringLiteral("内容量");
    // Named by the caption the label itself prints, so the user meets the same word in both
    // places.
    if (blank(label.dateText))
        empty << label.dateCaption;
    // The ten-label sheet always carries its frame and the seller.
    const bool carriesSeller = !options.frameless || sheetKind(label, options) == SheetKind::A4Ten;
    if (carriesSeller && blank(label.sellerName))
        empty << QStringLiteral("販売者名");
    return empty;
}

JobFindings findingsIn(const QList<SurfaceOp> &ops, const TextMeasure &measure, const LabelContent &label,
                       const PrintOptions &options)
{
    JobFindings findings{findOverruns(ops, measure), findMissingGlyphs(ops, measure), emptyRequiredFields(label, options)};
    // The layout may join or reshape what was typed, so the box's own text is attached for
    // findingsText() to count positions in.
    for (MissingGlyph &m : findings.missing)
        m.typed = typedText(label, m.text.field);
    return findings;
}

CheckedJob checkJob(const LabelContent &label, const PrintOptions &options, const TextMeasure &measure)
{
    // Line heights come from the same measure as the checks, so both work with the same sizes.
    RecordingSurface recording([&measure](const QString &face, Points size) {
        return measure.lineHeight(face, size);
    });
    CheckedJob job;
    job.outcome = runAnsweringYes(label, options, recording);
    job.ops = recording.sheetOps(); // one sheet, however many the run prints
    // A refused run keeps its outcome and whatever was recorded, but findings and marks stay
    // empty, so there is nothing to ask about.
    if (!job.outcome.refused()) {
        job.findings = findingsIn(job.ops, measure, label, options);
        job.marks = findingMarks(job.findings, measure);
    }
    return job;
}

QString fieldName(FieldTag field)
{
    const auto inRow = [&](const QString &what) { return QStringLiteral("%1（%2行目）").arg(what).arg(field.row); };
    switch (field.field) {
    case LabelField::NameText: return QStringLiteral("名称");
    case LabelField::RawRiceHeader: return QStringLiteral("原料玄米の見出し");
    case LabelField::Origin: return inRow(QStringLiteral("産地"));
    case LabelField::Variety: return inRow(QStringLiteral("品種"));
    case LabelField::CropYear: return inRow(QStringLiteral("産年"));
    case LabelField::Share: return inRow(QStringLiteral("使用割合"));
    case LabelField::SmallRawRice: return QStringLiteral("原料玄米（産地・品種・産年の1行）");
    case LabelField::NetContent: return QStringLiteral("内容量");
    case LabelField::DateText: return QStringLiteral("日付");
    case LabelField::SellerName: return QStringLiteral("販売者名");
    case LabelField::SellerAddress: return QStringLiteral("販売者の2行目（住所）");
    case LabelField::SellerPhone: return QStringLiteral("販売者の3行目（電話）");
    case LabelField::Message: return QStringLiteral("メッセージ");
    case LabelField::None: break;
    }
    return QStringLiteral("文字");
}

QString glyphInContext(char32_t character, const QString &text)
{
    // Counted in code points, so the position shown to the user takes a surrogate pair as one
    // character. Only the first occurrence is given.
    const QList<uint> all = text.toUcs4();
    const qsizetype at = all.indexOf(uint(character));
    // At least four hex digits, so "C" reads 0043; code points past U+FFFF show five or six.
    const QString code = QString::number(character, 16).toUpper().rightJustified(4, u'0');
    if (at < 0)
        return QStringLiteral("「%1」（U+%2）").arg(QString::fromUcs4(&character, 1), code);
    // A few characters either side, enough to find the place in the box.
    const qsizetype from = std::max<qsizetype>(0, at - 1);
    // Up to four characters, starting one before the missing one. For "C" in "ABCDEF", at is 2,
    // from 1 and to 5, which gives "…BCDE…" and place 3.
    const qsizetype to = std::min<qsizetype>(all.size(), from + 4);
    QString around;
    for (qsizetype k = from; k < to; ++k) {
        const char32_t one = all[k];
        around += QString::fromUcs4(&one, 1);
    }
    if (from > 0)
        around.prepend(u'…');
    if (to < all.size())
        around.append(u'…');
    return QStringLiteral("「%1」の%2文字目（U+%3）").arg(around).arg(at + 1).arg(code);
}

QString findingsText(const JobFindings &findings, const QString &sheet)
{
    if (findings.isEmpty())
        return {};

    // Every label of a sheet shows the same fields: each field once, with its largest overrun.
    QList<FieldTag> order;
    // Runs parallel to `order`: most[i] belongs to order[i], so both must grow together.
    QList<Twips> most;
    for (const TextOverrun &o : findings.overruns) {
        const qsizetype i = order.indexOf(o.text.field);
        if (i < 0) {
            order << o.text.field;
            most << o.over();
        } else {
            most[i] = std::max(most[i], o.over());
        }
    }
    // Each missing character once per field, with the text it was met in: a face the screen lacks shows it as
    // a box, so the text around it and its place say which one it is.
    QList<FieldTag> glyphFields;
    // Parallel to `glyphFields` in the same way; each entry pairs a character with the text its
    // place is counted in.
    QList<QList<std::pair<char32_t, QString>>> glyphs;
    for (const MissingGlyph &m : findings.missing) {
        qsizetype i = glyphFields.indexOf(m.text.field);
        if (i < 0) {
            glyphFields << m.text.field;
            glyphs.append(QList<std::pair<char32_t, QString>>());
            i = glyphFields.size() - 1;
        }
        // The typed text is preferred, as that is where the user will look. Where it lacks the
        // character, as with the joined raw-rice line, the printed text is used, so
        // glyphInContext() can still find a place.
        for (const char32_t c : m.characters.toUcs4())
            if (std::none_of(glyphs[i].cbegin(), glyphs[i].cend(), [c](const auto &g) { return g.first == c; }))
                glyphs[i].append({c, m.typed.contains(QString::fromUcs4(&c, 1)) ? m.typed : m.text.text});
    }

    QString text;
    if (!order.isEmpty()) {
        text += QStringLiteral("このまま印刷すると、次の文字がラベルの枠からはみ出します（%1）。\n").arg(sheet);
        // Shown with one decimal: 340 twips are 5.997 mm and read "6.0 mm".
        for (qsizetype i = 0; i < order.size(); ++i)
            text += QStringLiteral("・%1：%2 mm はみ出します\n")
                        .arg(fieldName(order[i]))
                        .arg(QString::number(twipsToMm(most[i]), 'f', 1));
    }
    if (!glyphFields.isEmpty()) {
        if (!text.isEmpty())
            text += u'\n';
        text += QStringLiteral("次の文字はラベルの書体にないため、正しく印刷できません（四角などに変わります）。\n");
        for (qsizetype i = 0; i < glyphFields.size(); ++i) {
            QStringList quoted;
            for (const auto &[c, in] : glyphs[i])
                quoted << glyphInContext(c, in);
            text += QStringLiteral("・%1：%2\n").arg(fieldName(glyphFields[i]), quoted.join(u"、"_qs));
        }
    }
    // Like the section before it, this one puts a blank line ahead of itself only if something
    // stands above, so the text does not open with an empty line.
    if (!findings.emptyRequired.isEmpty()) {
        if (!text.isEmpty())
            text += u'\n';
        text += QStringLiteral("次の項目が空のままです（法律で表示が必要な項目です）。\n");
        for (const QString &field : findings.emptyRequired)
            text += QStringLiteral("・%1\n").arg(field);
    }
    return text;
}

std::optional<Prompt> findingsQuestion(const JobFindings &findings, const QString &sheet)
{
    // No value means there is nothing to ask, so the caller must test for it before showing a
    // prompt.
    if (findings.isEmpty())
        return std::nullopt;
    const QString text = findingsText(findings, sheet)
                         + QStringLiteral("\n戻って直すには「キャンセル」、このまま印刷するには「OK」を押して下さい。");
    Prompt question = Prompt::confirm(QStringLiteral("印刷前の確認"), text);
    // Cancel, the answer that leads back to the fields, is made the default, so printing in spite
    // of the findings takes a deliberate OK.
    question.cancelByDefault = true;
    return question;
}

} // namespace kavrel
