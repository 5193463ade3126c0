#pragma once
// The label faces are Windows names ("ＭＳ 明朝", "ＭＳ ゴシック", "ＭＳ Ｐゴシック"); out of the box fontconfig
// gives DejaVu for them. These map them to installed Japanese faces for the whole program, resolve each face
// to its installed family once per run (asking for the Windows name at every text makes fontconfig search its
// fallbacks each time), and measure a line the way the painted surfaces do, so a recorded run moves CurrentY
// exactly as a printed one.

#include "print/JobChecks.h"
#include "print/PrintSurface.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

namespace kavrel {

// Installs the substitutes once per process; later calls change nothing. Needs no application object.
void installFontSubstitutions();

// Loads the faces shipped in the folder (the IPA faces beside the Windows edition's program, for a machine
// without the Windows faces); the families they add. Needs a QGuiApplication.
QStringList loadShippedFaces(const QString &folder);

// The folder the program ships its faces in: fonts/ beside it.
QString shippedFacesFolder();

// The installed family that stands in for a face, looked up once per face and run, after the shipped faces
// are loaded. Needs a QGuiApplication.
QString installedFamily(const QString &face);

// The font a label text is drawn in: regular, upright, not underlined, size in points.
QFont labelFont(const QString &face, Points size);

// Opens the two label faces at printer resolution, so that the first print of a run does not wait for it.
void warmUpLabelFaces();

// Line spacing of the face at the size, on a device of that resolution, in twips. Needs a QGuiApplication.
Twips fontLineHeight(const QString &face, Points size, int dpi = 1200);

// Widths, line heights and glyphs of the label faces as a printer of this resolution lays them out, for the
// checks over a recorded job. Metrics are kept per face and size for the life of the object.
class LabelFaceMeasure : public TextMeasure {
public:
    explicit LabelFaceMeasure(int dpi = 1200);
    ~LabelFaceMeasure() override;

    Twips textWidth(const QString &face, Points size, const QString &text) const override;
    Twips lineHeight(const QString &face, Points size) const override;
    bool hasGlyph(const QString &face, char32_t character) const override;

private:
    struct Cache;
    int m_dpi;
    std::unique_ptr<Cache> m_cache;
};

} // namespace kavrel
