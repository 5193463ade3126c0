#pragma once
// Checks over a recorded job, made before the first question so no sheet of labels is spoiled: texts that run
// out of the room the layout gives them, and characters the face they are drawn in cannot draw. They read the
// job as the layouts drew it on a recording surface, so they cannot drift from what is printed; widths and
// glyphs come from a TextMeasure, which the devices side implements with the faces the printer uses.

#include "model/LabelContent.h"
#include "model/Prompts.h"
#include "print/UnattendedJob.h"
#include "print/RecordingSurface.h"

#include <QList>
#include <QRectF>
#include <optional>

namespace kavrel {

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Advance of the text in the face at the size, in twips, as the printer lays it out.
    virtual Twips textWidth(const QString &face, Points size, const QString &text) const = 0;
    // Height of one line, in twips: the recording moves CurrentY by it, as the printer surface does.
    virtual Twips lineHeight(const QString &face, Points size) const = 0;
    // Whether the face itself has a glyph for the character; a fallback face does not count.
    virtual bool hasGlyph(const QString &face, char32_t character) const = 0;
};

// A text wider than its room. The room runs from the text's x to the nearest of: a line or box side of the
// job that crosses the text's line, the next text of the same line to its right, and, for a text outside
// every frame, the right side of its label's frame; else the paper's edge.
struct TextOverrun {
    SurfaceOp::Text text; // as recorded
    Twips width = 0;      // without trailing blanks, which leave no ink
    Twips roomEnd = 0;
    Twips over() const { return text.x + width - roomEnd; }
};

struct MissingGlyph {
    SurfaceOp::Text text;
    QString characters; // each character once, in the order met
    QString typed;      // the field as the window holds it (the layouts space some out), empty when not known
};

struct JobFindings {
    QList<TextOverrun> overruns;
    QList<MissingGlyph> missing;
    QStringList emptyRequired; // the fields the law requires that are empty, as the main window names them
    bool isEmpty() const { return overruns.isEmpty() && missing.isEmpty() && emptyRequired.isEmpty(); }
};

// What the law requires on every label and the label leaves empty: the 産地 of the raw-rice table (in no row),
// 内容量, the date, and 販売者 on a label with its frame, which carries the seller.
QStringList emptyRequiredFields(const LabelContent &label, const PrintOptions &options);

// Only texts of label fields are checked: the layouts' own captions and headings are not the user's to mend.
QList<TextOverrun> findOverruns(const QList<SurfaceOp> &ops, const TextMeasure &measure);
QList<MissingGlyph> findMissingGlyphs(const QList<SurfaceOp> &ops, const TextMeasure &measure);

// Where the preview marks a finding, in twips: the whole text, and the part past its room (empty for a
// missing glyph).
struct FindingMark {
    QRectF text;
    QRectF beyond;
};
QList<FindingMark> findingMarks(const JobFindings &findings, const TextMeasure &measure);

struct CheckedJob {
    JobOutcome outcome;
    QList<SurfaceOp> ops;
    JobFindings findings; // empty when the layout refuses the state
    QList<FindingMark> marks;
};

// Both checks over the operations of a job as drawn.
JobFindings findingsIn(const QList<SurfaceOp> &ops, const TextMeasure &measure, const LabelContent &label,
                       const PrintOptions &options);

// Records the job the print button would send for this state and checks it.
CheckedJob checkJob(const LabelContent &label, const PrintOptions &options, const TextMeasure &measure);

// The field as the main window names it, e.g. "品種（2行目）".
QString fieldName(FieldTag field);

// A character with the text around it and its place, counted in characters from 1, and its code:
// 「𠮷田農園…」の1文字目（U+20BB7）. The code alone when the text does not hold it.
QString glyphInContext(char32_t character, const QString &text);

// What was found, naming every field once, one line each; empty when nothing was found.
QString findingsText(const JobFindings &findings, const QString &sheet);

// The question before the first confirmation, naming every field once; none when nothing was found.
// OK prints anyway, Cancel (the default) goes back to the window.
std::optional<Prompt> findingsQuestion(const JobFindings &findings, const QString &sheet);

} // namespace kavrel
