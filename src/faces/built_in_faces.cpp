/*
 * Pairs an id string with a factory for each built-in face and hands the table to the face
 * registry in one call. No face is constructed while the table is built: each row holds a lambda
 * that makes a new face when it is invoked and passes ownership out through a unique pointer. Ids
 * and class names often differ in wording, as with "hex-matrix" and SpectrumFace, so the row is
 * what joins them.
 */
#include "faces/built_in_faces.h"

#include "faces/adage/adage_face.h"
#include "faces/arcade/arcade_face.h"
#include "faces/carbon/carbon_face.h"
#include "faces/cipher/cipher_face.h"
#include "faces/clima/clima_face.h"
#include "faces/core/face_registry.h"
#include "faces/departure/departure_face.h"
#include "faces/dessau/dessau_face.h"
#include "faces/foundry/foundry_face.h"
#include "faces/halftone/halftone_face.h"
#include "faces/hex_matrix/hex_matrix_face.h"
#include "faces/horizon/horizon_face.h"
#include "faces/metric/metric_face.h"
#include "faces/orbit/orbit_face.h"
#include "faces/phase/phase_face.h"
#include "faces/platform/platform_face.h"
#include "faces/prose/prose_face.h"
#include "faces/pura/pura_face.h"
#include "faces/quartz/quartz_face.h"
#include "faces/sablier/sablier_face.h"
#include "faces/stencil/stencil_face.h"
#include "faces/syntax/syntax_face.h"
#include "faces/titan/titan_face.h"

using namespace Qt::StringLiterals;

// The ids are spelled out rather than taken from the classes. "monochrome-matrix-calendar" and
// "binary-clock", for instance, repeat what CarbonFace::faceId() and CipherFace::faceId() return,
// so an id must change in both places or a face would report another id than the one it is
// registered under.
void registerBuiltInFaces()
{
    // The lambdas capture nothing, so they depend on no local of this function and can be invoked
    // after it returns, with a separate instance from each call.
    FaceRegistry::registerBuiltInFactories({
        { u"flip-type"_s, [] { return std::make_unique<DepartureFace>(); } },
        { u"xlarge-right"_s, [] { return std::make_unique<TitanFace>(); } },
        { u"type-blocks"_s, [] { return std::make_unique<FoundryFace>(); } },
        { u"stencil"_s, [] { return std::make_unique<StencilFace>(); } },
        { u"classic-lcd"_s, [] { return std::make_unique<QuartzFace>(); } },
        { u"metro-timetable"_s, [] { return std::make_unique<PlatformFace>(); } },
        { u"serif-quote"_s, [] { return std::make_unique<AdageFace>(); } },
        { u"minimal-analog"_s, [] { return std::make_unique<PuraFace>(); } },
        { u"bauhaus"_s, [] { return std::make_unique<DessauFace>(); } },
        { u"pixel-weather"_s, [] { return std::make_unique<ClimaFace>(); } },
        { u"code"_s, [] { return std::make_unique<SyntaxFace>(); } },
        { u"lunar-phase"_s, [] { return std::make_unique<PhaseFace>(); } },
        { u"kilo-time"_s, [] { return std::make_unique<MetricFace>(); } },
        { u"hourglass"_s, [] { return std::make_unique<SablierFace>(); } },
        { u"circle-progress"_s, [] { return std::make_unique<OrbitFace>(); } },
        { u"linear-sweep"_s, [] { return std::make_unique<HorizonFace>(); } },
        { u"grid-dots"_s, [] { return std::make_unique<HalftoneFace>(); } },
        { u"monochrome-matrix-calendar"_s, [] { return std::make_unique<CarbonFace>(); } },
        { u"pixel-matrix"_s, [] { return std::make_unique<ArcadeFace>(); } },
        { u"word-clock"_s, [] { return std::make_unique<ProseFace>(); } },
        { u"binary-clock"_s, [] { return std::make_unique<CipherFace>(); } },
        { u"hex-matrix"_s, [] { return std::make_unique<SpectrumFace>(); } },
    });
}
