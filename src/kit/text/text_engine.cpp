#include "kit/text/text_engine_p.h"

#include "kit/log.h"
#include "kit/resources.h"
#include "kit/text/bundled_fonts_p.h"

#include <QFileInfo>

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kit {

namespace {

const QLoggingCategory &textLog()
{
    return Log::category("Text");
}

// Resolved fonts and faces kept for reuse; sized for a few faces at the sizes a fitting search tries.
constexpr int resolvedFontCacheSize = 512;
constexpr int faceCacheSize = 512;

qreal metric(hb_font_t *font, hb_ot_metrics_tag_t tag, qreal unitsPerPoint)
{
    hb_position_t position = 0;
    hb_ot_metrics_get_position_with_fallback(font, tag, &position);
    return position / unitsPerPoint;
}

// The platform's weight scale mapped to CSS weights at its named weights, linear between them.
qreal cssWeight(qreal weight)
{
    struct Anchor
    {
        qreal trait;
        qreal css;
    };
    static constexpr std::array<Anchor, 11> anchors { { { -1.0, 1.0 }, { FontWeight::ultraLight, 100.0 },
        { FontWeight::thin, 200.0 }, { FontWeight::light, 300.0 }, { FontWeight::regular, 400.0 },
        { FontWeight::medium, 500.0 }, { FontWeight::semibold, 600.0 }, { FontWeight::bold, 700.0 },
        { FontWeight::heavy, 800.0 }, { FontWeight::black, 900.0 }, { 1.0, 1000.0 } } };
    weight = std::clamp(weight, -1.0, 1.0);
    for (size_t i = 1; i < anchors.size(); ++i) {
        if (weight <= anchors[i].trait) {
            const Anchor &a = anchors[i - 1];
            const Anchor &b = anchors[i];
            return a.css + (weight - a.trait) / (b.trait - a.trait) * (b.css - a.css);
        }
    }
    return anchors.back().css;
}

QByteArray variationString(const QMap<FontTag, qreal> &variations)
{
    QByteArray result;
    for (auto it = variations.cbegin(); it != variations.cend(); ++it) {
        if (!result.isEmpty())
            result += ',';
        result += it.key().toString().toLatin1() + '=' + QByteArray::number(it.value(), 'g', 10);
    }
    return result;
}

QByteArray featureString(const QList<FontFeature> &features)
{
    QByteArray result;
    for (const FontFeature &feature : features) {
        if (!result.isEmpty())
            result += ',';
        result += feature.tag.toString().toLatin1() + '=' + QByteArray::number(feature.value);
    }
    return result;
}

PangoStyle pangoStyle(int slant)
{
    if (slant >= FC_SLANT_OBLIQUE)
        return PANGO_STYLE_OBLIQUE;
    return slant >= FC_SLANT_ITALIC ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL;
}

PangoStretch pangoStretch(int width)
{
    static constexpr std::array<std::pair<int, PangoStretch>, 8> limits { {
        { 56, PANGO_STRETCH_ULTRA_CONDENSED },
        { 68, PANGO_STRETCH_EXTRA_CONDENSED },
        { 81, PANGO_STRETCH_CONDENSED },
        { 93, PANGO_STRETCH_SEMI_CONDENSED },
        { 106, PANGO_STRETCH_NORMAL },
        { 118, PANGO_STRETCH_SEMI_EXPANDED },
        { 137, PANGO_STRETCH_EXPANDED },
        { 175, PANGO_STRETCH_EXTRA_EXPANDED },
    } };
    for (const auto &[limit, stretch] : limits) {
        if (width < limit)
            return stretch;
    }
    return PANGO_STRETCH_ULTRA_EXPANDED;
}

PangoFontDescription *baseDescription(const Font &font, const std::optional<FaceSelector> &face)
{
    PangoFontDescription *description = pango_font_description_new();
    const QString family = face ? face->family : font.name();
    pango_font_description_set_family(description, family.toUtf8().constData());
    pango_font_description_set_size(description, int(std::lround(font.pointSize() * PANGO_SCALE)));
    int weight = int(std::lround(cssWeight(font.weight())));
    // A face named by its PostScript name keeps its own weight unless a weight trait is asked for.
    if (face && face->weight && font.weight() == FontWeight::regular)
        weight = *face->weight;
    pango_font_description_set_weight(description, PangoWeight(std::clamp(weight, 100, 1000)));
    if (face) {
        pango_font_description_set_style(description, pangoStyle(face->slant));
        pango_font_description_set_stretch(description, pangoStretch(face->width));
    }
    return description;
}

QString patternString(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    if (!pattern || FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

// A font name as fontconfig compares names: without case and spaces.
QString foldedName(const QString &name)
{
    return name.toCaseFolded().remove(u' ');
}

// The name table's PostScript name: the same for every instance of a variable face, as read from its
// file (fontconfig names instances of its own).
QString postScriptNameOf(hb_face_t *face)
{
    std::array<char, 128> name {};
    unsigned length = name.size();
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name.data())
        == 0)
        return {};
    return QString::fromUtf8(name.data(), qsizetype(length));
}

} // namespace

QMap<FontTag, qreal> fontVariations(const Font &font, const hb_ot_var_axis_info_t *axes, unsigned axisCount)
{
    QMap<FontTag, qreal> result;
    const QMap<FontTag, qreal> settings = font.variationSettings();
    for (unsigned i = 0; i < axisCount; ++i) {
        const hb_ot_var_axis_info_t &axis = axes[i];
        const FontTag tag(axis.tag);
        qreal value = axis.default_value;
        bool applies = false;
        if (tag == FontTag("wght")) {
            value = cssWeight(font.weight());
            applies = true;
        } else if (tag == FontTag("wdth")) {
            const qreal width = font.width();
            value = width < 0 ? axis.default_value + width * (axis.default_value - axis.min_value)
                              : axis.default_value + width * (axis.max_value - axis.default_value);
            applies = true;
        } else if (tag == FontTag("opsz")) {
            // The platform sets the optical size from the point size unless told otherwise.
            value = font.pointSize();
            applies = true;
        }
        if (settings.contains(tag)) {
            value = settings.value(tag);
            applies = true;
        }
        if (applies)
            result.insert(tag, std::clamp<qreal>(value, axis.min_value, axis.max_value));
    }
    return result;
}

FaceInfo::FaceInfo(PangoFont *font)
    : pangoFont(PANGO_FONT(g_object_ref(font)))
    , hbFont(pango_font_get_hb_font(font))
{
    PangoFontDescription *description = pango_font_describe(font);
    const qreal size = pango_font_description_get_size(description) / qreal(PANGO_SCALE);
    pango_font_description_free(description);
    int xScale = 0;
    int yScale = 0;
    hb_font_get_scale(hbFont, &xScale, &yScale);
    if (size > 0 && yScale > 0)
        unitsPerPoint = yScale / size;
    ascender = metric(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, unitsPerPoint);
    descender = metric(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, unitsPerPoint);
    lineGap = metric(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, unitsPerPoint);
    capHeight = metric(hbFont, HB_OT_METRICS_TAG_CAP_HEIGHT, unitsPerPoint);
    xHeight = metric(hbFont, HB_OT_METRICS_TAG_X_HEIGHT, unitsPerPoint);
}

FaceInfo::~FaceInfo()
{
    g_object_unref(pangoFont);
}

QRectF FaceInfo::glyphBounds(quint32 glyph) const
{
    {
        QMutexLocker lock(&m_boundsLock);
        const auto kept = m_bounds.constFind(glyph);
        if (kept != m_bounds.cend())
            return *kept;
    }
    hb_glyph_extents_t extents {};
    QRectF bounds;
    if (hb_font_get_glyph_extents(hbFont, glyph, &extents) && extents.width != 0 && extents.height != 0) {
        // HarfBuzz measures y up with a negative height; flip into y-down space.
        bounds = QRectF(extents.x_bearing / unitsPerPoint, -extents.y_bearing / unitsPerPoint,
            extents.width / unitsPerPoint, -extents.height / unitsPerPoint)
                     .normalized();
    }
    QMutexLocker lock(&m_boundsLock);
    m_bounds.insert(glyph, bounds);
    return bounds;
}

ResolvedFont::~ResolvedFont()
{
    if (description)
        pango_font_description_free(description);
}

TextEngine &TextEngine::instance()
{
    // Lives for the process: cached layouts hold fonts of this engine until static destruction, in an
    // order no static engine could be sure to outlive.
    static TextEngine *engine = new TextEngine();
    return *engine;
}

TextEngine::TextEngine()
    : m_resolved(resolvedFontCacheSize)
    , m_faces(faceCacheSize)
{
    // A configuration of our own holding only the bundled fonts, the files this process registers and a
    // few system faces for characters those lack: text comes out the same whatever else a machine has
    // installed, and matching a font among a handful of faces is quick.
    m_config = FcConfigCreate();
    FcConfigSetRescanInterval(m_config, 0);
    createFontMap();
    findBundledFonts();
}

void TextEngine::createFontMap()
{
    m_fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), m_config);
    m_context = pango_font_map_create_context(m_fontMap);
    // Points are device units: glyph outlines come out in points.
    pango_cairo_context_set_resolution(m_context, 72.0);
    // No hinting and no rounding: the same text gets the same geometry on every machine.
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(m_context, FALSE);
    // The process's language, set outright: a context left at its default gives part of Pango's font
    // loads no language, and each font was then matched and sorted a second time for those, on two
    // threads of Pango's own each time.
    pango_context_set_language(m_context, pango_language_get_default());
}

void TextEngine::renewFontMap()
{
    QMutexLocker lock(&m_mutex);
    PangoFontMap *oldMap = m_fontMap;
    PangoContext *oldContext = m_context;
    createFontMap();
    m_resolved.clear();
    m_faces.clear();
    // Layouts being made with the old map are not cached.
    ++m_generation;
    // Layouts still held keep the old map through their context, and Pango's matching threads hold it
    // until they finish: it goes, with the fonts it loaded, once the last of them does. Its fonts then join
    // cairo's held ones, and are pushed out there and then (GObject drops its data after the map's own
    // end, which lets go of the fonts).
    static const GQuark releaseOnEnd = g_quark_from_static_string("tovira-release-held-fonts");
    g_object_set_qdata_full(G_OBJECT(oldMap), releaseOnEnd, oldMap, [](gpointer) { releaseHeldOverFonts(); });
    g_object_unref(oldContext);
    g_object_unref(oldMap);
}

void TextEngine::releaseHeldOverFonts()
{
    // Fonts of their own push the held ones out: empty user fonts, which load no file and cache no glyph,
    // one for each place (CAIRO_SCALED_FONT_MAX_HOLDOVERS), and two more: cairo also keeps the font it made
    // last, which joins the held ones when the first of these takes its place, and the last of these stays
    // there. A new face each time, so that the ones held from the last call make room too.
    constexpr int heldFonts = 256 + 2;
    cairo_font_face_t *face = cairo_user_font_face_create();
    cairo_font_options_t *options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 1; i <= heldFonts; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, i, i);
        cairo_scaled_font_destroy(cairo_scaled_font_create(face, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
}

void TextEngine::findBundledFonts()
{
    for (const BundledFont &font : bundledFonts()) {
        const QString path = Resources::path(font.fileName, QStringLiteral("ttf"), QStringLiteral("Fonts"));
        if (path.isEmpty()) {
            qCWarning(textLog) << "bundled font missing from the resources:" << font.fileName;
            continue;
        }
        m_bundledFiles.append(path);
        m_pendingFonts.push_back({ { foldedName(QLatin1String(font.family)) }, path });
    }
    for (const StandInFont &font : standInFonts()) {
        const QString path = Resources::path(font.fileName, QStringLiteral("ttf"), QStringLiteral("Fonts"));
        if (!path.isEmpty()) {
            m_bundledFiles.append(path);
            m_pendingFonts.push_back({ { foldedName(QLatin1String(font.platformName)),
                                           foldedName(QLatin1String(font.postScriptName)) },
                path });
        }
    }
}

void TextEngine::registerBundledFontsFor(const QString &name)
{
    QMutexLocker lock(&m_mutex);
    if (m_complete)
        return;
    const QString folded = foldedName(name);
    const auto named = std::find_if(m_pendingFonts.begin(), m_pendingFonts.end(),
        [&](const PendingFont &font) { return font.names.contains(folded); });
    if (named != m_pendingFonts.end()) {
        const QString path = named->path;
        m_pendingFonts.erase(named);
        registerFile(path);
        return;
    }
    if (!name.isEmpty() && (knownFamily(name) || knownFace(name)))
        return;
    completeFontSet();
}

void TextEngine::completeFontSet()
{
    QMutexLocker lock(&m_mutex);
    if (m_complete)
        return;
    m_complete = true;
    m_pendingFonts.clear();
    // Where faces tie for a character, the one added first wins: the set is laid out as it always was,
    // the bundled fonts first, then the system's fallback faces, then the files registered so far.
    const QStringList earlier = m_registrationOrder;
    if (!earlier.isEmpty()) {
        FcConfigAppFontClear(m_config);
        m_registeredFiles.clear();
        m_registrationOrder.clear();
    }
    for (const QString &path : std::as_const(m_bundledFiles))
        addFile(path);
    addFallbackFaces();
    for (const QString &path : earlier)
        addFile(path);
    fontsChanged();
}

void TextEngine::prepareText(const Font &font, QStringView text)
{
    QMutexLocker lock(&m_mutex);
    if (m_complete)
        return;
    const std::shared_ptr<const ResolvedFont> resolved = resolve(font);
    FcCharSet *characters = nullptr;
    if (resolved->face) {
        FcPattern *pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(resolved->face->pangoFont));
        FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters);
    }
    // Pango looks for a font only for visible characters (spaces and controls keep the run's font).
    const auto lacks = [characters](char32_t c) {
        return g_unichar_isgraph(gunichar(c)) && !(characters && FcCharSetHasChar(characters, FcChar32(c)));
    };
    bool lacking = lacks(U'\u2026');
    for (const char32_t c : text.toUcs4()) {
        if (lacking)
            break;
        lacking = lacks(c);
    }
    if (lacking)
        completeFontSet();
}

QStringList TextEngine::registeredFiles()
{
    QMutexLocker lock(&m_mutex);
    return QStringList(m_registeredFiles.cbegin(), m_registeredFiles.cend());
}

void TextEngine::addFallbackFaces()
{
    // The system's faces as fontconfig has cached them: taken over as they are, without scanning files.
    // The system configuration stays loaded, since the faces taken live in its cache.
    static FcConfig *system = FcInitLoadConfigAndFonts();
    FcFontSet *systemFaces = system ? FcConfigGetFonts(system, FcSetSystem) : nullptr;
    FcFontSet *ourFaces = FcConfigGetFonts(m_config, FcSetApplication);
    if (!systemFaces || !ourFaces) {
        qCWarning(textLog) << "no fallback faces: characters outside the bundled fonts will not show";
        return;
    }
    int added = 0;
    for (int i = 0; i < systemFaces->nfont; ++i) {
        FcPattern *face = systemFaces->fonts[i];
        const QString family = patternString(face, FC_FAMILY);
        if (!fallbackFamilies().contains(family))
            continue;
        FcPatternReference(face);
        FcFontSetAdd(ourFaces, face);
        ++added;
    }
    if (added == 0)
        qCWarning(textLog) << "no fallback faces installed:" << fallbackFamilies();
}

bool TextEngine::registerFile(const QString &filePath)
{
    QMutexLocker lock(&m_mutex);
    bool added = false;
    if (!addFile(filePath, &added))
        return false;
    if (added)
        fontsChanged();
    return true;
}

bool TextEngine::addFile(const QString &filePath, bool *added)
{
    const QFileInfo info(filePath);
    if (!info.isFile() || !info.isReadable()) {
        qCWarning(textLog) << "cannot register font file" << filePath << "(missing or unreadable)";
        return false;
    }
    const QString canonical = info.canonicalFilePath();
    if (m_registeredFiles.contains(canonical))
        return true;
    if (!FcConfigAppFontAddFile(
            m_config, reinterpret_cast<const FcChar8 *>(canonical.toUtf8().constData()))) {
        qCWarning(textLog) << "cannot register font file" << filePath << "(not a font)";
        return false;
    }
    m_registeredFiles.insert(canonical);
    m_registrationOrder.append(canonical);
    if (added)
        *added = true;
    qCDebug(textLog) << "registered font file" << canonical;
    return true;
}

void TextEngine::fontsChanged()
{
    // A name that fell back before may now resolve to a new face.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(m_fontMap));
    m_resolved.clear();
    m_faces.clear();
    m_families.clear();
    m_axes.clear();
    ++m_generation;
}

bool TextEngine::hasPostScriptName(const QString &postScriptName)
{
    return faceForPostScriptName(postScriptName).has_value();
}

bool TextEngine::hasFamily(const QString &family)
{
    registerBundledFontsFor(family);
    return knownFamily(family);
}

std::optional<FaceSelector> TextEngine::faceForPostScriptName(const QString &postScriptName)
{
    registerBundledFontsFor(postScriptName);
    return knownFace(postScriptName);
}

bool TextEngine::knownFamily(const QString &family)
{
    QMutexLocker lock(&m_mutex);
    auto known = m_families.constFind(family);
    if (known == m_families.cend()) {
        const QList<FcPattern *> faces = listFonts(FC_FAMILY, family);
        for (FcPattern *p : faces)
            FcPatternDestroy(p);
        known = m_families.insert(family, !faces.isEmpty());
    }
    return *known;
}

const std::vector<hb_ot_var_axis_info_t> &TextEngine::axesOf(const PangoFontDescription *description)
{
    // The face, and so its axes, does not change with the size: look it up once at a reference size.
    PangoFontDescription *reference = pango_font_description_copy(description);
    pango_font_description_set_size(reference, 12 * PANGO_SCALE);
    char *key = pango_font_description_to_string(reference);
    const QByteArray faceKey(key);
    g_free(key);
    auto known = m_axes.find(faceKey);
    if (known == m_axes.end()) {
        std::vector<hb_ot_var_axis_info_t> axes;
        if (PangoFont *font = pango_font_map_load_font(m_fontMap, m_context, reference)) {
            hb_face_t *face = hb_font_get_face(pango_font_get_hb_font(font));
            unsigned count = hb_ot_var_get_axis_count(face);
            axes.resize(count);
            hb_ot_var_get_axis_infos(face, 0, &count, axes.data());
            g_object_unref(font);
        }
        known = m_axes.emplace(faceKey, std::move(axes)).first;
    }
    pango_font_description_free(reference);
    return known->second;
}

std::optional<FaceSelector> TextEngine::knownFace(const QString &postScriptName)
{
    QList<FcPattern *> faces = listFonts(FC_POSTSCRIPT_NAME, postScriptName);
    if (faces.isEmpty()) {
        for (const StandInFont &standIn : standInFonts()) {
            if (postScriptName == QLatin1String(standIn.platformName))
                faces = listFonts(FC_POSTSCRIPT_NAME, QString::fromLatin1(standIn.postScriptName));
        }
    }
    if (faces.isEmpty())
        return std::nullopt;
    FcPattern *pattern = faces.first();
    FaceSelector face;
    face.family = patternString(pattern, FC_FAMILY);
    double weight = 0;
    // A variable face lists a weight range, which selects nothing; its axes are set from the traits.
    if (FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face.weight = FcWeightToOpenType(int(weight));
    FcPatternGetInteger(pattern, FC_SLANT, 0, &face.slant);
    double width = 100;
    if (FcPatternGetDouble(pattern, FC_WIDTH, 0, &width) == FcResultMatch)
        face.width = int(width);
    for (FcPattern *p : faces)
        FcPatternDestroy(p);
    return face;
}

QList<FcPattern *> TextEngine::listFonts(const char *object, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8 *>(value.toUtf8().constData()));
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_INDEX, nullptr);
    FcFontSet *fonts = FcFontList(m_config, pattern, objects);
    QList<FcPattern *> result;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcPatternReference(fonts->fonts[i]);
            result.append(fonts->fonts[i]);
        }
        // Named instances of a variable face follow the face itself: list the face first.
        std::stable_sort(result.begin(), result.end(), [](FcPattern *a, FcPattern *b) {
            int indexA = 0;
            int indexB = 0;
            FcPatternGetInteger(a, FC_INDEX, 0, &indexA);
            FcPatternGetInteger(b, FC_INDEX, 0, &indexB);
            return indexA < indexB;
        });
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return result;
}

std::shared_ptr<const FaceInfo> TextEngine::faceInfo(PangoFont *font)
{
    QMutexLocker lock(&m_mutex);
    const auto key = quintptr(font);
    if (auto *cached = m_faces.object(key))
        return *cached;
    auto info = std::make_shared<const FaceInfo>(font);
    m_faces.insert(key, new std::shared_ptr<const FaceInfo>(info));
    return info;
}

std::shared_ptr<const ResolvedFont> TextEngine::resolve(const Font &font)
{
    QMutexLocker lock(&m_mutex);
    if (auto *cached = m_resolved.object(font))
        return *cached;

    registerBundledFontsFor(font.name());
    auto resolved = std::make_shared<ResolvedFont>();
    std::optional<FaceSelector> face;
    if (!font.name().isEmpty() && !knownFamily(font.name()))
        face = knownFace(font.name());
    resolved->description = baseDescription(font, face);
    const std::vector<hb_ot_var_axis_info_t> &axes = axesOf(resolved->description);
    resolved->variations = fontVariations(font, axes.data(), unsigned(axes.size()));
    if (!resolved->variations.isEmpty()) {
        pango_font_description_set_variations(
            resolved->description, variationString(resolved->variations).constData());
    }
    resolved->features = featureString(font.features());

    PangoFont *primary = pango_font_map_load_font(m_fontMap, m_context, resolved->description);
    if (primary) {
        resolved->face = faceInfo(primary);
        FcPattern *pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(primary));
        resolved->familyName = patternString(pattern, FC_FAMILY);
        resolved->postScriptName = postScriptNameOf(hb_font_get_face(resolved->face->hbFont));
        g_object_unref(primary);
    } else {
        qCWarning(textLog) << "no face for font" << font.name();
    }
    std::shared_ptr<const ResolvedFont> result = resolved;
    m_resolved.insert(font, new std::shared_ptr<const ResolvedFont>(result));
    return result;
}

} // namespace kit
