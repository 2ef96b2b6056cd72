#pragma once

#include "faces/core/face_category.h"

#include <optional>

// A tab of the gallery: every face, the favourites, or the faces of one category. A value; equal when
// both are the same shape (and, for categories, the same category).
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
