#pragma once

#include <QMetaType>
#include <QSizeF>
#include <QTransform>

namespace kit {

// A 4×4 homogeneous transform of layer space, laid out like the platform's layer transform: points are
// row vectors multiplied on the left (p' = p · M), so the translation sits in m41…m43 and the perspective
// term in m34 (−1/eyeDistance, in points). Angles are in radians; a positive angle about z turns +x
// toward +y (counter-clockwise in y-up layer space).
//
// A value type. Combining reads left to right: a.concat(b) applies a first, then b.
class Transform3D
{
public:
    // The identity.
    constexpr Transform3D() = default;
    constexpr Transform3D(qreal m11, qreal m12, qreal m13, qreal m14, qreal m21, qreal m22, qreal m23,
        qreal m24, qreal m31, qreal m32, qreal m33, qreal m34, qreal m41, qreal m42, qreal m43, qreal m44)
        : m_matrix { { m11, m12, m13, m14 }, { m21, m22, m23, m24 }, { m31, m32, m33, m34 },
            { m41, m42, m43, m44 } }
    {
    }

    static Transform3D translation(qreal tx, qreal ty, qreal tz = 0);
    static Transform3D scale(qreal sx, qreal sy, qreal sz = 1);
    // A turn by `radians` about the axis (x, y, z); a zero axis gives the identity.
    static Transform3D rotation(qreal radians, qreal x, qreal y, qreal z);
    // A turn by `radians` about the axis (x, y, z) seen in perspective, as the declarative framework turns
    // a flat view of `size` points in 3-D: the turn, then the projection from an eye
    // max(width, height) / perspective points in front of the anchor point, that is
    // m34 = −perspective / max(width, height). A perspective of 0 or less, or an empty size, gives the
    // flat turn. Apply it as a layer's transform, the anchor point on the axis.
    static Transform3D perspectiveRotation(qreal radians, qreal x, qreal y, qreal z, qreal perspective, QSizeF size);
    // The 2-D affine part of `transform` (its perspective terms are dropped).
    static Transform3D fromAffine(const QTransform &transform);

    // Row r, column c, both 1-based like the member names (m(3, 4) is m34).
    qreal m(int row, int column) const { return m_matrix[row - 1][column - 1]; }
    void setM(int row, int column, qreal value) { m_matrix[row - 1][column - 1] = value; }
    qreal m34() const { return m_matrix[2][3]; }
    void setM34(qreal value) { m_matrix[2][3] = value; }

    bool isIdentity() const;
    // Whether every entry is a finite number.
    bool isFinite() const;
    // Whether it maps the z = 0 plane by a 2-D affine map (no perspective, no turn out of the plane).
    bool isAffine() const;

    // This, then `other`.
    Transform3D concat(const Transform3D &other) const;
    Transform3D translated(qreal tx, qreal ty, qreal tz = 0) const { return concat(translation(tx, ty, tz)); }
    Transform3D scaled(qreal sx, qreal sy, qreal sz = 1) const { return concat(scale(sx, sy, sz)); }
    Transform3D rotated(qreal radians, qreal x, qreal y, qreal z) const
    {
        return concat(rotation(radians, x, y, z));
    }
    // The inverse; the identity when the matrix is singular (`invertible`, when given, says which).
    Transform3D inverted(bool *invertible = nullptr) const;

    // The map of the z = 0 plane onto the z = 0 plane seen through this transform: x and y with the
    // perspective divide, z dropped. This is how a layer's flat content is drawn.
    QTransform toQTransform() const;

    // Blends two transforms for animation by decomposing each into perspective, translation, scale, skew
    // and rotation (a quaternion, turned the short way round) and interpolating those; a matrix that cannot
    // be decomposed falls back to blending the entries. `t` may lie outside 0…1 (springs overshoot).
    static Transform3D interpolate(const Transform3D &from, const Transform3D &to, qreal t);

    friend bool operator==(const Transform3D &a, const Transform3D &b);

private:
    qreal m_matrix[4][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
};

} // namespace kit

Q_DECLARE_METATYPE(kit::Transform3D)
