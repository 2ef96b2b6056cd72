/*
 * Turns a gallery filter into what a tab needs: its place in the list, its title, its symbol and a
 * hash. Title and symbol are decided by the kind first; the optional category is read only for the
 * category kind, whose factory always fills it.
 */
#include "mainwindow/face_filter.h"

#include "kit/localization.h"

#include <QHashFunctions>

const QList<FaceFilter> &FaceFilter::allFilters()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const QList<FaceFilter> filters = [] {
        QList<FaceFilter> list { all(), favorites() };
        for (const FaceCategory category : allCases<FaceCategory>())
            list.append(FaceFilter::category(category));
        return list;
    }();
    return filters;
}

QString FaceFilter::title() const
{
    switch (m_kind) {
    case Kind::all:
        return kit::tr("All");
    case Kind::favorites:
        return kit::tr("Favorites");
    case Kind::category:
        break;
    }
    return displayName(*m_category);
}

QString FaceFilter::symbolName() const
{
    switch (m_kind) {
    case Kind::all:
        return QStringLiteral("square.grid.2x2");
    case Kind::favorites:
        return QStringLiteral("heart.fill");
    case Kind::category:
        break;
    }
    switch (*m_category) {
    case FaceCategory::numeric:
        return QStringLiteral("number");
    case FaceCategory::analog:
        return QStringLiteral("clock.fill");
    case FaceCategory::data:
        return QStringLiteral("chart.bar.fill");
    case FaceCategory::abstract:
        return QStringLiteral("circle.hexagongrid");
    case FaceCategory::matrix:
        return QStringLiteral("square.grid.3x3.fill");
    case FaceCategory::spectrum:
        return QStringLiteral("paintpalette.fill");
    }
    return {};
}

size_t qHash(const FaceFilter &filter, size_t seed)
{
    // Filters without a category put -1 in its place; equal filters agree in both values and so
    // hash alike.
    const int category = filter.faceCategory() ? int(*filter.faceCategory()) : -1;
    return qHashMulti(seed, int(filter.kind()), category);
}
