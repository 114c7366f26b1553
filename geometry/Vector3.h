// Vector3: a point, direction or RGB colour in course space, in single precision.
#pragma once

#include <cassert>

/// Three single-precision components; every vector operation of the game goes through here.
struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float xValue, float yValue, float zValue)
        : x(xValue)
        , y(yValue)
        , z(zValue)
    {
    }

    /// Component 0, 1 or 2 (x, y, z); any other index is a programming error.
    float& operator[](int index)
    {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    float operator[](int index) const
    {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    Vector3& operator+=(Vector3 other);
    Vector3& operator-=(Vector3 other);
    Vector3& operator*=(float scalar);
    /// Three divisions, not a reciprocal and three products.
    Vector3& operator/=(float scalar);

    /// (x × x' + y × y') + z × z', in single precision.
    float dot(Vector3 other) const;
    Vector3 cross(Vector3 other) const;
    float squaredLength() const;
    /// Square root of the squared length; 0 for the zero vector.
    float length() const;
    /// Scales to unit length; a vector whose squared length rounds to 0 stays as it is.
    void normalize();
};

Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator*(Vector3 v, float scalar);
Vector3 operator*(float scalar, Vector3 v);
Vector3 operator/(Vector3 v, float scalar);

/// True when no component is infinite or not a number.
bool isFinite(Vector3 v);
