#pragma once

#include <QPointF>
#include <QSizeF>

#include <array>
#include <limits>
#include <optional>

namespace kit {

// The vocabulary of view layout: what a parent offers a view, how views line up, and what a view
// reports back. Lengths are in points; layout space has its origin at the top-left corner and y pointing
// down, whatever the orientation of the views' own coordinates.

// A length for "as much as there is": an unlimited maximum or an unlimited offer.
inline constexpr qreal unlimited = std::numeric_limits<qreal>::infinity();

// What a parent offers a view along each axis: a length (0 asks for the view's smallest size, unlimited
// for its largest) or nothing, which asks for the view's ideal size.
struct ProposedSize
{
    std::optional<qreal> width;
    std::optional<qreal> height;

    ProposedSize() = default;
    ProposedSize(std::optional<qreal> width, std::optional<qreal> height)
        : width(width)
        , height(height)
    {
    }
    explicit ProposedSize(QSizeF size)
        : width(size.width())
        , height(size.height())
    {
    }

    // Unspecified on both axes.
    static ProposedSize ideal() { return {}; }

    // The proposal with unspecified axes replaced by `fallback`'s.
    QSizeF replacingUnspecified(QSizeF fallback) const
    {
        return { width.value_or(fallback.width()), height.value_or(fallback.height()) };
    }

    friend bool operator==(const ProposedSize &, const ProposedSize &) = default;
};

enum class Axis {
    horizontal,
    vertical,
};

enum class HorizontalAlignment {
    leading,
    center,
    trailing,
};

// `firstTextBaseline` is the baseline of the first line of text in a view; a view without text has it at
// its bottom edge.
enum class VerticalAlignment {
    top,
    center,
    bottom,
    firstTextBaseline,
};

// Where content goes in a larger space, on both axes.
struct Alignment
{
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static constexpr Alignment center() { return {}; }
    static constexpr Alignment leading()
    {
        return { HorizontalAlignment::leading, VerticalAlignment::center };
    }
    static constexpr Alignment trailing()
    {
        return { HorizontalAlignment::trailing, VerticalAlignment::center };
    }
    static constexpr Alignment top() { return { HorizontalAlignment::center, VerticalAlignment::top }; }
    static constexpr Alignment bottom() { return { HorizontalAlignment::center, VerticalAlignment::bottom }; }
    static constexpr Alignment topLeading()
    {
        return { HorizontalAlignment::leading, VerticalAlignment::top };
    }
    static constexpr Alignment topTrailing()
    {
        return { HorizontalAlignment::trailing, VerticalAlignment::top };
    }
    static constexpr Alignment bottomLeading()
    {
        return { HorizontalAlignment::leading, VerticalAlignment::bottom };
    }
    static constexpr Alignment bottomTrailing()
    {
        return { HorizontalAlignment::trailing, VerticalAlignment::bottom };
    }

    friend bool operator==(const Alignment &, const Alignment &) = default;
};

// A view's size as measured for one proposal, with its alignment guides: distances from its leading or
// top edge. A guide the view sets itself (a text's baseline, an alignment-guide modifier) is explicit;
// the others follow from the size (leading 0, center half, trailing the width; top 0, center half,
// bottom and firstTextBaseline the height).
class ViewDimensions
{
public:
    ViewDimensions() = default;
    explicit ViewDimensions(QSizeF size)
        : m_size(size)
    {
    }

    QSizeF size() const { return m_size; }
    qreal width() const { return m_size.width(); }
    qreal height() const { return m_size.height(); }

    qreal operator[](HorizontalAlignment guide) const;
    qreal operator[](VerticalAlignment guide) const;
    std::optional<qreal> explicitValue(HorizontalAlignment guide) const { return m_horizontal[int(guide)]; }
    std::optional<qreal> explicitValue(VerticalAlignment guide) const { return m_vertical[int(guide)]; }
    void setExplicitValue(HorizontalAlignment guide, std::optional<qreal> value)
    {
        m_horizontal[int(guide)] = value;
    }
    void setExplicitValue(VerticalAlignment guide, std::optional<qreal> value)
    {
        m_vertical[int(guide)] = value;
    }

    // The same guides with the view moved by `delta` (explicit values shift) inside a frame of `size`.
    ViewDimensions movedInto(QSizeF size, QPointF delta) const;

    friend bool operator==(const ViewDimensions &, const ViewDimensions &) = default;

private:
    QSizeF m_size;
    std::array<std::optional<qreal>, 3> m_horizontal;
    std::array<std::optional<qreal>, 4> m_vertical;
};

} // namespace kit
