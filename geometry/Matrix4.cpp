// Matrix4: a 4 × 4 matrix in OpenGL's column-major memory order, and its point transform.
#include "geometry/Matrix4.h"

Vector3 transformPoint(const Matrix4& m, Vector3 v)
{
    Vector3 result(0.0f, 0.0f, 0.0f);
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            const float w = column < 3 ? v[column] : 1.0f;
            // Each partial sum is rounded to a float, translation last.
            result[row] = w * m[4 * column + row] + result[row];
        }
    }
    return result;
}
