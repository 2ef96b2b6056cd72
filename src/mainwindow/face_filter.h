#pragma once

#include "faces/core/face_category.h"

#include <QList>
#include <QString>

#include <optional>

// A tab of the gallery: every face, the favourites, or the faces of one category. A value; equal when
// both are the same shape (and, for categories, the same category). Hashable (qHash).
class FaceFilter
{
public:
    enum class Kind {
        all,
        favorites,
        category,
    };

    // All faces.
    FaceFilter() = default;
    static FaceFilter all() { return FaceFilter(); }
    static FaceFilter favorites() { return FaceFilter(Kind::favorites, std::nullopt); }
    static FaceFilter category(FaceCategory category) { return FaceFilter(Kind::category, category); }

    Kind kind() const { return m_kind; }
    // The category of a category filter; none for the others.
    std::optional<FaceCategory> faceCategory() const { return m_category; }

    // The tabs in their fixed order: all, favorites, then each category in declaration order.
    static const QList<FaceFilter> &allFilters();
    // The tab's title, localized at every call: "All", "Favorites" or the category's display name.
    QString title() const;
    // The system symbol of the tab (and of a category's gallery section).
    QString symbolName() const;

    friend bool operator==(const FaceFilter &, const FaceFilter &) = default;

private:
    FaceFilter(Kind kind, std::optional<FaceCategory> category)
        : m_kind(kind)
        , m_category(category)
    {
    }

    Kind m_kind = Kind::all;
    std::optional<FaceCategory> m_category;
};

size_t qHash(const FaceFilter &filter, size_t seed = 0);
