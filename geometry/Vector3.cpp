// Vector3: a point, direction or RGB colour in course space, in single precision.
#include "geometry/Vector3.h"

#include <cmath>

// Adds, scales, multiplies and measures vectors. The free operators apply the compound ones to
// their by-value copy, so both forms round alike and the caller's operand stays unchanged. Length
// and normalising both start from the squared length and share its overflow and underflow.
Vector3& Vector3::operator+=(Vector3 other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vector3& Vector3::operator-=(Vector3 other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

Vector3& Vector3::operator*=(float scalar)
{
    x *= scalar;
    y *= scalar;
    z *= scalar;
    return *this;
}

Vector3& Vector3::operator/=(float scalar)
{
    x /= scalar;
    y /= scalar;
    z /= scalar;
    return *this;
}

float Vector3::dot(Vector3 other) const
{
    const float xy = x * other.x + y * other.y;
    return xy + z * other.z;
}

Vector3 Vector3::cross(Vector3 other) const
{
    return {y * other.z - z * other.y, z * other.x - x * other.z, x * other.y - y * other.x};
}

float Vector3::squaredLength() const
{
    return x * x + y * y + z * z;
}

float Vector3::length() const
{
    return static_cast<float>(std::sqrt(static_cast<double>(squaredLength())));
}

void Vector3::normalize()
{
    // Squares can leave float range: components near 1e-23 give 0 and skip the division, while
    // 1e20 gives infinity and scales the vector to zero.
    const float q = squaredLength();
    // A vector too short to square in single precision has no direction worth keeping.
    if (q > 0.0f)
    {
        const float root = static_cast<float>(std::sqrt(static_cast<double>(q)));
        *this /= root;
    }
}

Vector3 operator+(Vector3 a, Vector3 b)
{
    return a += b;
}

Vector3 operator-(Vector3 a, Vector3 b)
{
    return a -= b;
}

Vector3 operator*(Vector3 v, float scalar)
{
    return v *= scalar;
}

Vector3 operator*(float scalar, Vector3 v)
{
    return v *= scalar;
}

Vector3 operator/(Vector3 v, float scalar)
{
    return v /= scalar;
}

bool isFinite(Vector3 v)
{
    // Tests components, not length: (1e20, 0, 0) passes although its squared length overflows.
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
