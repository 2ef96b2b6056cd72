#pragma once

// The process's one text engine: a private fontconfig configuration (the files registered by this process
// and, once text needs them, a few of the system's faces), a Pango font map and context over it, and caches
// of resolved fonts.
// Pango objects are not thread-safe, so every use of them goes through the engine's lock.

#include "kit/text/font.h"

#include <QCache>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pango.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

// One concrete face at one size and one set of axis values, as Pango loaded it. Immutable; keeps its
// Pango font (and so its HarfBuzz font) alive.
struct FaceInfo
{
    explicit FaceInfo(PangoFont *font);
    ~FaceInfo();
    FaceInfo(const FaceInfo &) = delete;
    FaceInfo &operator=(const FaceInfo &) = delete;

    PangoFont *pangoFont = nullptr;
    hb_font_t *hbFont = nullptr;
    // HarfBuzz units per point (the font's scale over its size).
    qreal unitsPerPoint = PANGO_SCALE;
    // Points, y up from the baseline; descender negative.
    qreal ascender = 0.0;
    qreal descender = 0.0;
    qreal lineGap = 0.0;
    qreal capHeight = 0.0;
    qreal xHeight = 0.0;

    // In y-down points around the pen position; empty when the face has no glyph for it.
    QRectF glyphBounds(quint32 glyph) const;

private:
    // HarfBuzz measures a glyph by walking its outline, for every glyph of every layout: each glyph is
    // measured once.
    mutable QMutex m_boundsLock;
    mutable QHash<quint32, QRectF> m_bounds;
};

// A kit::Font resolved to its primary face, with the Pango description that selects it.
struct ResolvedFont
{
    ResolvedFont() = default;
    ~ResolvedFont();
    ResolvedFont(const ResolvedFont &) = delete;
    ResolvedFont &operator=(const ResolvedFont &) = delete;

    PangoFontDescription *description = nullptr;
    // Pango's feature string ("tnum=1,zero=1"); empty when the font sets none.
    QByteArray features;
    std::shared_ptr<const FaceInfo> face;
    QMap<FontTag, qreal> variations;
    QString familyName;
    QString postScriptName;
};

// What selects a face named by its PostScript name in a Pango description.
struct FaceSelector
{
    QString family;
    // CSS weight of a static face; none for a variable face.
    std::optional<int> weight;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
};

class TextEngine
{
public:
    static TextEngine &instance();

    // Held around every use of Pango (layouts, fonts); recursive, so engine calls may nest.
    QRecursiveMutex &mutex() { return m_mutex; }
    PangoContext *context() const { return m_context; }

    // Bumped whenever the set of fonts changes; layout caches drop entries of older generations.
    quint64 generation() const { return m_generation.load(); }

    std::shared_ptr<const ResolvedFont> resolve(const Font &font);
    // The face info of a font Pango chose (a primary or fallback face of a layout run).
    std::shared_ptr<const FaceInfo> faceInfo(PangoFont *font);

    bool registerFile(const QString &filePath);
    bool hasPostScriptName(const QString &postScriptName);
    bool hasFamily(const QString &family);
    std::optional<FaceSelector> faceForPostScriptName(const QString &postScriptName);

    // The bundled fonts (bundled_fonts_p.h) are registered when first asked for, so that a process pays
    // only for the fonts its text uses; what any text or font resolves to stays what it would be with all
    // of them registered. A name registers the file of that family (or stand-in). A name that no
    // registered face answers completes the set: every bundled font, then the system's fallback faces
    // (bundled_fonts_p.h), in the order that decides ties, since the fallback for it chooses among all.
    // Before `text` is laid out in `font`: completes the set when the text holds a visible character the
    // font's face lacks, or that Pango may add (an ellipsis).
    void prepareText(const Font &font, QStringView text);
    // Completes the set now (FontRegistry::registerAllBundledFonts).
    void completeFontSet();
    // The canonical paths of the font files registered so far.
    QStringList registeredFiles();
    // Lets go of every font loaded so far (a new font map and context stand in for the old ones), so that
    // what a closed window loaded is freed. Text drawn afterwards is laid out with the same faces.
    void renewFontMap();
    // Cairo keeps the last 256 fonts it was done with, each with its cache of glyph sizes and, under it, the
    // FreeType face and its mapped font file, until as many others take their place. Call once the fonts to
    // be freed are no longer used (after renewFontMap() and the caches that held layouts): they go at once.
    // The map renewFontMap() let go of calls it too as it ends, on the thread that let go of it last.
    static void releaseHeldOverFonts();

private:
    TextEngine();
    // A font map over the configuration, and a context of it set up for our text.
    void createFontMap();
    void findBundledFonts();
    void addFallbackFaces();
    void registerBundledFontsFor(const QString &name);
    // Adds a font file to the configuration unless it is there already (`added` says whether it was
    // added now); false when it is missing or no font. Pango hears of it through fontsChanged().
    bool addFile(const QString &filePath, bool *added = nullptr);
    // Pango's and our caches dropped after the set of fonts changed; bumps the generation.
    void fontsChanged();
    bool knownFamily(const QString &family);
    std::optional<FaceSelector> knownFace(const QString &postScriptName);
    // The faces whose `object` is `value`, each referenced (FcPatternDestroy); variable faces first.
    QList<FcPattern *> listFonts(const char *object, const QString &value);
    // The variation axes of the face a description selects, whatever its size.
    const std::vector<hb_ot_var_axis_info_t> &axesOf(const PangoFontDescription *description);

    QRecursiveMutex m_mutex;
    FcConfig *m_config = nullptr;
    PangoFontMap *m_fontMap = nullptr;
    PangoContext *m_context = nullptr;
    std::atomic<quint64> m_generation = 1;
    QSet<QString> m_registeredFiles;
    // The same, in the order they were added.
    QStringList m_registrationOrder;
    // The bundled font files found in the resources, in the order the complete set holds them.
    QStringList m_bundledFiles;
    // Whether every bundled font and the fallback faces are in the set.
    bool m_complete = false;
    // Bundled font files not registered yet, with the names (folded: lower case, no spaces) that ask for
    // each.
    struct PendingFont
    {
        QStringList names;
        QString path;
    };
    std::vector<PendingFont> m_pendingFonts;
    QHash<QString, bool> m_families;
    std::map<QByteArray, std::vector<hb_ot_var_axis_info_t>> m_axes;
    QCache<Font, std::shared_ptr<const ResolvedFont>> m_resolved;
    QCache<quintptr, std::shared_ptr<const FaceInfo>> m_faces;
};

// The axis values a font applies on a face with `axes`: traits mapped, optical size, explicit settings.
QMap<FontTag, qreal> fontVariations(const Font &font, const hb_ot_var_axis_info_t *axes, unsigned axisCount);

} // namespace kit
