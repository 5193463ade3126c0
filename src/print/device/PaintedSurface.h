#pragma once
// The print surface on a Qt paged device (a printer queue, the preview's printer, a PDF file). Twips become
// device pixels through the device's resolution; (0, 0) is the printable area's top-left corner. The painter
// begins at the first mark drawn, so a job with nothing on it never reaches the device, and a newPage() is
// carried out only when something is drawn after it. Failures come back from error() as a message the window
// can show.

#include "print/JobChecks.h"
#include "print/PrintSurface.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>

class QPagedPaintDevice;

namespace kavrel {

class PaintedSurface : public PrintSurface {
public:
    QString error() const override { return m_error; }
    // Whether the current or last job reached the device; false when nothing was drawn on it.
    bool jobSent() const { return m_sent; }

    // What the device is asked for: A4 when the request is within 5 mm of it either way round (the sheet the
    // shop loads), else a custom size of exactly the request. Content is never scaled to fit either way.
    static QPageSize pageSizeFor(Twips width, Twips height);

    // Drawn in red over the job's last page before it ends: the preview shows the check's findings so.
    void setMarks(QList<FindingMark> marks) { m_marks = std::move(marks); }

protected:
    // The device is not owned and must outlive the surface.
    PaintedSurface(QPagedPaintDevice &device, int dpi);

    // How the messages name the device ("プリンター「…」", "PDFファイル「…」").
    virtual QString deviceName() const = 0;
    // Why the job could not start on the device.
    virtual QString failureAtBegin() const;
    // A failure the device reports after the painter ended, empty when none.
    virtual QString failureAfterEnd(bool painterEnded) const;

    void onOrientation(Orientation orientation) override;
    void onWidth(Twips width) override;
    void onHeight(Twips height) override;
    void onFont(const QString &face, Points size) override;
    Twips drawText(Twips x, Twips y, const QString &text) override;
    Twips lineHeight() const override;
    void drawLine(Twips x1, Twips y1, Twips x2, Twips y2) override;
    void drawBox(Twips x1, Twips y1, Twips x2, Twips y2) override;
    void onNewPage() override;
    void onEndDoc() override;

private:
    void startJobIfEnded();
    void applyPaperSize();
    bool readyToDraw();
    void fail(const QString &message);
    double px(Twips t) const;

    QPagedPaintDevice &m_device;
    int m_dpi;
    QPainter m_painter;
    QFont m_font;
    double m_ascent = 0; // of m_font on the device, in device pixels
    bool m_fontStale = true;
    bool m_jobEnded = false;  // the next operation starts a new job
    bool m_failed = false;    // this job cannot draw; its marks are dropped
    bool m_pageEnded = false; // newPage() seen, next page not begun yet
    bool m_sent = false;
    QString m_error;
    QList<FindingMark> m_marks;
};

} // namespace kavrel
