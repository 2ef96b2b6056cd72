#include "faces/built_in_faces.h"

#include "faces/adage_face.h"
#include "faces/arcade_face.h"
#include "faces/carbon_face.h"
#include "faces/cipher_face.h"
#include "faces/clima_face.h"
#include "faces/core/face_registry.h"
#include "faces/departure_face.h"
#include "faces/dessau_face.h"
#include "faces/foundry_face.h"
#include "faces/halftone_face.h"
#include "faces/hex_matrix_face.h"
#include "faces/horizon_face.h"
#include "faces/metric_face.h"
#include "faces/orbit_face.h"
#include "faces/phase_face.h"
#include "faces/platform_face.h"
#include "faces/prose_face.h"
#include "faces/pura_face.h"
#include "faces/quartz_face.h"
#include "faces/sablier_face.h"
#include "faces/stencil_face.h"
#include "faces/syntax_face.h"
#include "faces/titan_face.h"

using namespace Qt::StringLiterals;

void registerBuiltInFaces()
{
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
