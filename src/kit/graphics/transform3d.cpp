/*
 * Builds, combines, inverts and blends 4×4 transforms for row vectors, where a point is multiplied
 * from the left and translation sits in the last row. interpolate() transposes both matrices to
 * column form, takes them apart with decompose(), blends perspective, translation, scale, skew and
 * rotation separately, and rebuilds the result with recompose() before transposing back. Where
 * either matrix cannot be taken apart it blends the entries directly. decompose() and recompose()
 * mirror each other, so a change to the convention of one has to be made in the other.
 */
#include "kit/graphics/transform3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kit {

namespace {

using Vec3 = std::array<qreal, 3>;
using Mat3 = std::array<Vec3, 3>;

qreal dot(const Vec3 &a, const Vec3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

qreal length(const Vec3 &a)
{
    return std::sqrt(dot(a, a));
}

// Returns a·sa + b·sb. With sb = 0 it serves as a plain scaling, which is how decompose()
// normalises its columns.
Vec3 combine(const Vec3 &a, qreal sa, const Vec3 &b, qreal sb)
{
    return { a[0] * sa + b[0] * sb, a[1] * sa + b[1] * sb, a[2] * sa + b[2] * sb };
}

Vec3 cross(const Vec3 &a, const Vec3 &b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

qreal lerp(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

// A transform taken apart for blending. In column-vector form (p' = A·p) the matrix is
// A = P · T · R · U: the upper-triangular U scales and skews, R turns, T translates and the projective row
// P applies the perspective.
struct Decomposed
{
    std::array<qreal, 4> perspective {}; // the projective row: (p1, p2, p3, p4)
    Vec3 translation {};
    Vec3 scale {};
    Vec3 skew {}; // xy, xz, yz, each relative to the scale of its column
    std::array<qreal, 4> quaternion {}; // x, y, z, w
};

// Column-vector 4×4 view of a row-vector matrix: a[i][j] = m_matrix[j][i].
using Mat4 = std::array<std::array<qreal, 4>, 4>;

// Answers false when the matrix has no usable decomposition, and `out` may then be partly filled,
// so it must not be read.
bool decompose(const Mat4 &input, Decomposed &out)
{
    Mat4 a = input;
    if (a[3][3] == 0)
        return false;
    // Scales the matrix so that its corner becomes 1. The divisor is read from the untouched
    // input, because a[3][3] itself changes within the loop.
    for (auto &row : a)
        for (qreal &v : row)
            v /= input[3][3];

    Mat3 linear;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            linear[i][j] = a[i][j];
    const Vec3 c0 { linear[0][0], linear[1][0], linear[2][0] };
    const Vec3 c1 { linear[0][1], linear[1][1], linear[2][1] };
    const Vec3 c2 { linear[0][2], linear[1][2], linear[2][2] };
    // The determinant is the volume spanned by the columns. At 0 the matrix flattens space, and
    // neither the inverse used for the perspective nor the unit columns below would exist.
    const qreal det = dot(c0, cross(c1, c2));
    if (det == 0 || !std::isfinite(det))
        return false;

    out.translation = { a[0][3], a[1][3], a[2][3] };

    // Perspective: the bottom row is q^T·[L t] + (0 0 0 qw) with q = L^-T·p.
    const Vec3 p { a[3][0], a[3][1], a[3][2] };
    if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
        // The rows of L^-1 are the cross products of L's columns over det, so
        // (L^-T·p)_j = sum_i (L^-1)_ij · p_i.
        const Vec3 r0 = cross(c1, c2);
        const Vec3 r1 = cross(c2, c0);
        const Vec3 r2 = cross(c0, c1);
        Vec3 q {};
        for (int j = 0; j < 3; ++j)
            q[j] = (r0[j] * p[0] + r1[j] * p[1] + r2[j] * p[2]) / det;
        // The last term takes out what the translation adds to the corner, and recompose() adds it
        // back when it multiplies the row by [L t].
        out.perspective = { q[0], q[1], q[2], a[3][3] - dot(q, out.translation) };
    } else {
        out.perspective = { 0, 0, 0, 1 };
    }

    // QR of the linear part by Gram–Schmidt on its columns: L = R·U.
    Vec3 q0 = c0;
    out.scale[0] = length(q0);
    // The first column only needs scaling to unit length; its length cannot be 0 here, since the
    // determinant is not.
    q0 = combine(q0, 1 / out.scale[0], q0, 0);
    qreal kxy = dot(q0, c1);
    // Removing the share of c1 that lies along q0 leaves the part at right angles to it. The
    // length of that part is the y scale, and the removed share is the xy skew.
    Vec3 q1 = combine(c1, 1, q0, -kxy);
    out.scale[1] = length(q1);
    if (out.scale[1] == 0)
        return false;
    q1 = combine(q1, 1 / out.scale[1], q1, 0);
    qreal kxz = dot(q0, c2);
    qreal kyz = dot(q1, c2);
    Vec3 q2 = combine(combine(c2, 1, q0, -kxz), 1, q1, -kyz);
    out.scale[2] = length(q2);
    if (out.scale[2] == 0)
        return false;
    q2 = combine(q2, 1 / out.scale[2], q2, 0);
    // For columns (1, 0, 0) and (1, 2, 0), kxy is 1 and the y scale 2, giving a skew of 0.5;
    // recompose() multiplies 0.5 by 2 to get the 1 back.
    out.skew = { kxy / out.scale[1], kxz / out.scale[2], kyz / out.scale[2] };

    // A mirror shows as a negative determinant; carry it in the scales so that R stays a rotation.
    if (dot(q0, cross(q1, q2)) < 0) {
        // All three axes are flipped, not just one. Mirroring x alone, with scales 1, 1, 1 and q0
        // = (-1, 0, 0), becomes scales -1, -1, -1 and a half turn about x. The skews stay as they
        // are, since both the share and the scale in each ratio change sign.
        for (int i = 0; i < 3; ++i)
            out.scale[i] = -out.scale[i];
        q0 = combine(q0, -1, q0, 0);
        q1 = combine(q1, -1, q1, 0);
        q2 = combine(q2, -1, q2, 0);
    }

    // Rotation matrix (columns q0 q1 q2) to a quaternion, by the largest diagonal term so that half
    // turns keep their axis.
    const qreal r00 = q0[0], r11 = q1[1], r22 = q2[2];
    // The first digit is the row and the second the column, so r21 is the third component of q1.
    const qreal r21 = q1[2], r12 = q2[1], r02 = q2[0], r20 = q0[2], r10 = q0[1], r01 = q1[0];
    const qreal trace = r00 + r11 + r22;
    qreal x, y, z, w;
    if (trace > 0) {
        // Here s is 4w. A quarter turn about z has a trace of 1, so s is about 2.83, and both w
        // and z come out near 0.707.
        const qreal s = std::sqrt(trace + 1) * 2;
        w = s / 4;
        x = (r21 - r12) / s;
        y = (r02 - r20) / s;
        z = (r10 - r01) / s;
    } else if (r00 > r11 && r00 > r22) {
        // Here s is 4x. A half turn about x has the diagonal 1, -1, -1, so s is 4, x is 1 and w is
        // 0; dividing by w as above would fail.
        const qreal s = std::sqrt(1 + r00 - r11 - r22) * 2;
        w = (r21 - r12) / s;
        x = s / 4;
        y = (r01 + r10) / s;
        z = (r02 + r20) / s;
    } else if (r11 > r22) {
        const qreal s = std::sqrt(1 + r11 - r00 - r22) * 2;
        w = (r02 - r20) / s;
        x = (r01 + r10) / s;
        y = s / 4;
        z = (r12 + r21) / s;
    } else {
        const qreal s = std::sqrt(1 + r22 - r00 - r11) * 2;
        w = (r10 - r01) / s;
        x = (r02 + r20) / s;
        y = (r12 + r21) / s;
        z = s / 4;
    }
    out.quaternion = { x, y, z, w };
    return true;
}

// Multiplies the parts back together in the order P · T · R · U. The rotation formula holds for a
// unit quaternion only, so the caller must normalise it first.
Mat4 recompose(const Decomposed &d)
{
    const auto [x, y, z, w] = d.quaternion;
    const Mat3 r { {
        { 1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w) },
        { 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w) },
        { 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y) },
    } };
    // Each skew is multiplied by the scale of its own column, undoing the division in decompose().
    const Mat3 u { {
        { d.scale[0], d.skew[0] * d.scale[1], d.skew[1] * d.scale[2] },
        { 0, d.scale[1], d.skew[2] * d.scale[2] },
        { 0, 0, d.scale[2] },
    } };
    Mat3 l {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                l[i][j] += r[i][k] * u[k][j];

    // [L t; 0 1] then the projective row q^T·[L t] + (0 0 0 qw).
    Mat4 a {};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            a[i][j] = l[i][j];
        a[i][3] = d.translation[i];
    }
    // The bottom row is built from the three rows above, which must be filled by now. For a
    // transform without perspective, (0, 0, 0, 1) gives the bottom row 0, 0, 0, 1.
    for (int j = 0; j < 4; ++j) {
        qreal v = 0;
        for (int k = 0; k < 3; ++k)
            v += d.perspective[k] * a[k][j];
        a[3][j] = v;
    }
    a[3][3] += d.perspective[3];
    return a;
}

} // namespace

Transform3D Transform3D::translation(qreal tx, qreal ty, qreal tz)
{
    Transform3D t;
    t.m_matrix[3][0] = tx;
    t.m_matrix[3][1] = ty;
    t.m_matrix[3][2] = tz;
    return t;
}

Transform3D Transform3D::scale(qreal sx, qreal sy, qreal sz)
{
    Transform3D t;
    t.m_matrix[0][0] = sx;
    t.m_matrix[1][1] = sy;
    t.m_matrix[2][2] = sz;
    return t;
}

Transform3D Transform3D::rotation(qreal radians, qreal x, qreal y, qreal z)
{
    const qreal len = std::sqrt(x * x + y * y + z * z);
    // An axis of no length or a non-finite one has no direction to turn about, so the result is
    // the identity.
    if (len == 0 || !std::isfinite(len))
        return {};
    x /= len;
    y /= len;
    z /= len;
    // The matrix is laid out for row vectors: a quarter turn about z has the first row 0, 1, 0, 0
    // and takes (1, 0, 0) to (0, 1, 0). The transpose would turn the other way.
    const qreal c = std::cos(radians);
    const qreal s = std::sin(radians);
    const qreal k = 1 - c;
    return Transform3D(c + k * x * x, k * x * y + s * z, k * x * z - s * y, 0, //
        k * x * y - s * z, c + k * y * y, k * y * z + s * x, 0, //
        k * x * z + s * y, k * y * z - s * x, c + k * z * z, 0, //
        0, 0, 0, 1);
}

Transform3D Transform3D::fromAffine(const QTransform &t)
{
    // The third row and column are those of the identity, so z passes through unchanged; the
    // projective entries of `t` are not taken over.
    return Transform3D(t.m11(), t.m12(), 0, 0, t.m21(), t.m22(), 0, 0, 0, 0, 1, 0, t.dx(), t.dy(), 0, 1);
}

bool Transform3D::isIdentity() const
{
    return *this == Transform3D();
}

bool Transform3D::isFinite() const
{
    for (const auto &row : m_matrix)
        for (qreal v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

bool Transform3D::isAffine() const
{
    // Tests what happens to points with z = 0: they all keep the same depth and a w of 1. The
    // third row is not looked at, as it is multiplied by that z.
    return m_matrix[0][2] == 0 && m_matrix[1][2] == 0 && m_matrix[0][3] == 0 && m_matrix[1][3] == 0
        && m_matrix[3][3] == 1;
}

Transform3D Transform3D::concat(const Transform3D &other) const
{
    // With row vectors the product applies this transform first and `other` second, so the order
    // matters to callers.
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            qreal v = 0;
            for (int k = 0; k < 4; ++k)
                v += m_matrix[i][k] * other.m_matrix[k][j];
            r.m_matrix[i][j] = v;
        }
    return r;
}

Transform3D Transform3D::perspectiveRotation(
    qreal radians, qreal x, qreal y, qreal z, qreal perspective, QSizeF size)
{
    Transform3D turn = rotation(radians, x, y, z);
    const qreal extent = std::max(size.width(), size.height());
    if (perspective <= 0 || !(extent > 0) || !std::isfinite(extent))
        return turn;
    Transform3D projection;
    // For a perspective of 0.5 and a size of 200 by 100, the entry is -0.5 / 200 = -0.0025.
    // Dividing by the longer side keeps the strength in proportion to the size.
    projection.setM34(-perspective / extent);
    // The turn comes first, since it gives the flat content the depth that the projection then
    // works on.
    return turn.concat(projection);
}

Transform3D Transform3D::inverted(bool *invertible) const
{
    // Gauss–Jordan with partial pivoting.
    qreal a[4][8];
    // The left half holds the matrix and the right half the identity. Row steps that turn the left
    // half into the identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = m_matrix[i][j];
            a[i][j + 4] = i == j ? 1 : 0;
        }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row)
            if (std::abs(a[row][col]) > std::abs(a[pivot][col]))
                pivot = row;
        // No entry in this column is large enough to divide by, so the matrix counts as singular.
        // The identity is returned, and only `invertible` tells this from a real result.
        if (std::abs(a[pivot][col]) < 1e-12) {
            if (invertible)
                *invertible = false;
            return {};
        }
        if (pivot != col)
            for (int j = 0; j < 8; ++j)
                std::swap(a[pivot][j], a[col][j]);
        // Copied first, because the loop overwrites a[col][col] with 1 on its way along the row;
        // the factor f below is copied for the same reason.
        const qreal d = a[col][col];
        for (int j = 0; j < 8; ++j)
            a[col][j] /= d;
        for (int row = 0; row < 4; ++row) {
            if (row == col || a[row][col] == 0)
                continue;
            const qreal f = a[row][col];
            for (int j = 0; j < 8; ++j)
                a[row][j] -= f * a[col][j];
        }
    }
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m_matrix[i][j] = a[i][j + 4];
    if (invertible)
        *invertible = true;
    return r;
}

// Keeps rows and columns 0, 1 and 3. The w column becomes the projective column of the QTransform,
// so perspective on the plane survives.
QTransform Transform3D::toQTransform() const
{
    // Points of the plane are (x, y, 0, 1): the third row and column never take part.
    return QTransform(m_matrix[0][0], m_matrix[0][1], m_matrix[0][3], m_matrix[1][0], m_matrix[1][1],
        m_matrix[1][3], m_matrix[3][0], m_matrix[3][1], m_matrix[3][3]);
}

Transform3D Transform3D::interpolate(const Transform3D &from, const Transform3D &to, qreal t)
{
    // Equal ends return the exact matrix and spare it the rounding of being taken apart and
    // rebuilt.
    if (from == to)
        return from;
    Mat4 a {}, b {};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            a[i][j] = from.m_matrix[j][i];
            b[i][j] = to.m_matrix[j][i];
        }
    Decomposed da, db;
    // Shrinking to nothing is such a case: a scale of 0 has determinant 0, so from scale 1 to 0
    // the entries are blended directly, and halfway the scale is 0.5.
    if (!decompose(a, da) || !decompose(b, db)) {
        Transform3D r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r.m_matrix[i][j] = lerp(from.m_matrix[i][j], to.m_matrix[i][j], t);
        return r;
    }
    Decomposed d;
    for (int i = 0; i < 4; ++i)
        d.perspective[i] = lerp(da.perspective[i], db.perspective[i], t);
    for (int i = 0; i < 3; ++i) {
        d.translation[i] = lerp(da.translation[i], db.translation[i], t);
        d.scale[i] = lerp(da.scale[i], db.scale[i], t);
        d.skew[i] = lerp(da.skew[i], db.skew[i], t);
    }
    // Spherical blend of the rotations, the short way round.
    auto qa = da.quaternion;
    const auto &qb = db.quaternion;
    qreal cosHalf = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
    // A quaternion and its negative stand for the same rotation. A negative product means that the
    // blend would go the long way, so one of the two is negated.
    if (cosHalf < 0) {
        for (qreal &v : qa)
            v = -v;
        cosHalf = -cosHalf;
    }
    qreal wa = 1 - t, wb = t;
    // Close to 1 the sine in the divisor nears 0, so the plain linear weights are kept there.
    // Otherwise, from no turn to a quarter turn about z the angle is 45°; at t = 0.5 both weights
    // are about 0.541, which gives a turn of 45°.
    if (cosHalf < 0.9995) {
        const qreal angle = std::acos(std::min<qreal>(cosHalf, 1));
        const qreal sinAngle = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sinAngle;
        wb = std::sin(t * angle) / sinAngle;
    }
    qreal norm = 0;
    for (int i = 0; i < 4; ++i) {
        d.quaternion[i] = qa[i] * wa + qb[i] * wb;
        norm += d.quaternion[i] * d.quaternion[i];
    }
    // The linear weights leave the quaternion slightly short of unit length, which recompose()
    // depends on.
    norm = std::sqrt(norm);
    if (norm > 0)
        for (qreal &v : d.quaternion)
            v /= norm;

    const Mat4 c = recompose(d);
    Transform3D r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m_matrix[i][j] = c[j][i];
    return r;
}

bool operator==(const Transform3D &a, const Transform3D &b)
{
    // Entries are compared exactly, with no tolerance, so a matrix containing NaN does not even
    // equal itself.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.m_matrix[i][j] != b.m_matrix[i][j])
                return false;
    return true;
}

} // namespace kit
