#pragma once
// The only way the layouts reach a printer. A layout sets orientation and paper size, then places every text,
// line and box at absolute positions in twips (1440 to the inch) from the top-left corner of the printable
// area, and ends with newPage() and endDoc(). The base class keeps the job's state (face, size, current
// position) and the operations of the job's sheet, which it draws again when several sheets are asked for;
// a device implements the protected draw hooks. The recording surface and the Qt printer surface
// are its devices; the preview draws through the printer one.

#include "model/Sheet.h"
#include "model/Units.h"
#include "print/SurfaceOp.h"

#include <QList>
#include <QString>

namespace kavrel {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    void setOrientation(Orientation orientation);
    void setWidth(Twips width);
    void setHeight(Twips height);
    void setFontName(const QString &face);
    void setFontSize(Points size);
    void setCurrentX(Twips x) { m_x = x; }
    void setCurrentY(Twips y) { m_y = y; }
    Twips currentX() const { return m_x; }
    Twips currentY() const { return m_y; }
    // Draws text with the top-left of its line at the current position, then moves to x 0, one line lower.
    void print(const QString &text);
    // Every layout text is placed explicitly: set the position, then print.
    void printAt(Twips x, Twips y, const QString &text, FieldTag field = {})
    {
        setCurrentX(x);
        setCurrentY(y);
        m_field = field;
        print(text);
        m_field = {};
    }
    void line(Twips x1, Twips y1, Twips x2, Twips y2);
    void box(Twips x1, Twips y1, Twips x2, Twips y2); // outline only
    void newPage();
    // Ends the job; with sheets() above 1 the sheet is first drawn again on pages of its own until there
    // are that many, so the layout runs once whatever the number of sheets.
    void endDoc();

    // Starts a job of that many sheets (at least 1); back to 1 once it has ended.
    void setSheets(int sheets);
    int sheets() const { return m_sheets; }
    // What the current or last job drew for one sheet, in order, whatever the device: for the checks.
    const QList<SurfaceOp> &sheetOps() const { return m_sheetOps; }

    Orientation orientation() const { return m_orientation; }
    Twips paperWidth() const { return m_width; }
    Twips paperHeight() const { return m_height; }
    QString fontName() const { return m_face; }
    Points fontSize() const { return m_size; }
    // Whether anything was drawn: a job without a mark sends nothing to the device.
    bool hasMarks() const { return m_marked; }

    // A failure of the device (no printer, job refused), empty when all went well. Set by endDoc() at the
    // latest; the layouts never look at it, the print command hands it to the window.
    virtual QString error() const { return {}; }

protected:
    // The field of the text being drawn, for a device that records it.
    FieldTag currentField() const { return m_field; }

    virtual void onOrientation(Orientation) {}
    virtual void onWidth(Twips) {}
    virtual void onHeight(Twips) {}
    virtual void onFont(const QString &, Points) {}
    // Draws one text and returns the height of one line of the current font, in twips.
    virtual Twips drawText(Twips x, Twips y, const QString &text) = 0;
    virtual Twips lineHeight() const = 0;
    virtual void drawLine(Twips x1, Twips y1, Twips x2, Twips y2) = 0;
    virtual void drawBox(Twips x1, Twips y1, Twips x2, Twips y2) = 0;
    virtual void onNewPage() = 0;
    virtual void onEndDoc() = 0;

private:
    // Keeps an operation of the sheet; the first one after a job has ended starts the next job's list.
    void keep(SurfaceOp op);
    void drawSheetAgain();

    Orientation m_orientation = Orientation::Portrait;
    Twips m_width = 12240;  // Letter-sized until a layout asks otherwise
    Twips m_height = 15840;
    QString m_face;
    Points m_size = 12;
    Twips m_x = 0;
    Twips m_y = 0;
    bool m_marked = false;
    FieldTag m_field;
    int m_sheets = 1;
    QList<SurfaceOp> m_sheetOps;
    bool m_jobEnded = false;
};

} // namespace kavrel
