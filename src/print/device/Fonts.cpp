#include "print/device/Fonts.h"

#include "model/LabelContent.h"
#include "platform/FontEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <tuple>

namespace kavrel {

void installFontSubstitutions()
{
    static const bool installed = [] {
        // IPA before IPAex: its half-width and full-width advances are fixed, like the faces it stands in for.
        QFont::insertSubstitutions(kFaceMincho, {u"IPAMincho"_qs, u"IPAexMincho"_qs, u"Noto Serif CJK JP"_qs});
        QFont::insertSubstitutions(kFaceGothic, {u"IPAGothic"_qs, u"IPAexGothic"_qs, u"Noto Sans CJK JP"_qs});
        QFont::insertSubstitutions(kFacePGothic, {u"IPAPGothic"_qs, u"IPAexGothic"_qs, u"Noto Sans CJK JP"_qs});
        return true;
    }();
    Q_UNUSED(installed);
}

QStringList loadShippedFaces(const QString &folder)
{
    QStringList families;
    const QStringList files = QDir(folder).entryList({u"*.ttf"_qs, u"*.ttc"_qs, u"*.otf"_qs}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(QDir(folder).filePath(file));
        if (id >= 0)
            families << QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

QString shippedFacesFolder() { return QDir(QCoreApplication::applicationDirPath()).filePath(u"fonts"_qs); }

QString installedFamily(const QString &face)
{
    static std::map<QString, QString> resolved;
    if (const auto it = resolved.find(face); it != resolved.end())
        return it->second;
    installFontSubstitutions();
    // The Windows faces, where installed, are found under their own names; the shipped IPA faces come in only
    // through the substitutions.
    static const bool shippedLoaded = [] {
        loadShippedFaces(shippedFacesFolder());
        return true;
    }();
    Q_UNUSED(shippedLoaded);
    // By name among the installed families: matching a font for the Windows name instead sends fontconfig
    // through its whole fallback search. The face itself is asked with its aliases, as Windows lists its own
    // faces under their English names ("MS Mincho") with the Japanese ones as aliases; the substitutes are
    // plain family names. A face without an installed stand-in stays as it is.
    QString family = face;
    if (!QFontDatabase::hasFamily(face)) {
        const QStringList installed = QFontDatabase::families();
        const QStringList substitutes = QFont::substitutes(face);
        const auto found = std::find_if(substitutes.cbegin(), substitutes.cend(), [&installed](const QString &name) {
            return installed.contains(name, Qt::CaseInsensitive);
        });
        if (found != substitutes.cend())
            family = *found;
    }
    return resolved.emplace(face, family).first->second;
}

QFont labelFont(const QString &face, Points size)
{
    QFont font(installedFamily(face));
    font.setPointSizeF(size > 0 ? size : 1); // QFont ignores a size of 0 or less and keeps 12
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    if (platform::hintingRoundsAdvances())
        font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

// A 1-pixel image stands for the device: font metrics follow its logical resolution.
QImage deviceAt(int dpi)
{
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return device;
}

} // namespace

Twips fontLineHeight(const QString &face, Points size, int dpi)
{
    // Called for every Print of a recorded run; the metrics of a face and size never change.
    using Key = std::tuple<QString, Points, int>;
    static std::map<Key, Twips> cache;
    const Key key{face, size, dpi};
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;

    QImage device = deviceAt(dpi);
    const QFontMetricsF metrics(labelFont(face, size), &device);
    const Twips height = deviceToTwips(metrics.lineSpacing(), dpi);
    cache.emplace(key, height);
    return height;
}

void warmUpLabelFaces()
{
    for (const QString &face : {kFaceMincho, kFaceGothic})
        fontLineHeight(face, 12, 1200);
}

struct LabelFaceMeasure::Cache {
    QImage device;
    std::map<std::pair<QString, Points>, QFontMetricsF> metrics;
    std::map<QString, QRawFont> faces; // the face itself, without the faces merged in
    std::map<std::pair<QString, char32_t>, bool> glyphs;
    // A sheet draws each label's texts once a place: measured once.
    std::map<std::tuple<QString, Points, QString>, qreal> widths;
};

LabelFaceMeasure::LabelFaceMeasure(int dpi) : m_dpi(dpi), m_cache(std::make_unique<Cache>())
{
    m_cache->device = deviceAt(dpi);
}

LabelFaceMeasure::~LabelFaceMeasure() = default;

Twips LabelFaceMeasure::textWidth(const QString &face, Points size, const QString &text) const
{
    const auto key = std::tuple{face, size, text};
    if (const auto known = m_cache->widths.find(key); known != m_cache->widths.end())
        return deviceToTwips(known->second, m_dpi);
    auto it = m_cache->metrics.find({face, size});
    if (it == m_cache->metrics.end())
        it = m_cache->metrics.emplace(std::pair{face, size}, QFontMetricsF(labelFont(face, size), &m_cache->device))
                 .first;
    const qreal width = it->second.horizontalAdvance(text);
    m_cache->widths.emplace(key, width);
    return deviceToTwips(width, m_dpi);
}

Twips LabelFaceMeasure::lineHeight(const QString &face, Points size) const
{
    return fontLineHeight(face, size, m_dpi);
}

bool LabelFaceMeasure::hasGlyph(const QString &face, char32_t character) const
{
    if (const auto known = m_cache->glyphs.find({face, character}); known != m_cache->glyphs.end())
        return known->second;
    auto it = m_cache->faces.find(face);
    if (it == m_cache->faces.end()) {
        // The face alone answers, not the faces merged in behind it: a glyph borrowed from another face is the
        // wrong one. Its own engine, the one the texts are drawn with, rather than a second one opened
        // without merging.
        // At a size and resolution the job draws and measures the face in, whose engine is open already.
        Points size = 12;
        for (const auto &[key, metrics] : m_cache->metrics)
            if (key.first == face) {
                size = key.second;
                break;
            }
        const QFont font(labelFont(face, size), &m_cache->device);
        it = m_cache->faces.emplace(face, QRawFont::fromFont(font)).first;
    }
    const bool has = it->second.supportsCharacter(uint(character));
    m_cache->glyphs.emplace(std::pair{face, character}, has);
    return has;
}

} // namespace kavrel
