// TriangleShape: a flat course triangle the ball lands on, bounces off and rolls over.
#include "course/TriangleShape.h"

#include "assets/TextureSetup.h"
#include "geometry/SegmentQueries.h"

#include <algorithm>
#include <cmath>

GLuint TriangleShape::grassTexture_ = 0;
bool TriangleShape::grassAttempted_ = false;
std::string TriangleShape::grassPath_ = "grass.bmp";
bool TriangleShape::grassStale_ = false;

namespace
{

// Degrees per radian as the two rotations use them; both a little above 180 / pi.
constexpr float kDegreesPerRadianFloat = 57.295826f;
constexpr double kDegreesPerRadianDouble = 57.295827908797776;

// Grass drawn without its image.
const Vector3 kPlainGrass(0.25f, 0.6f, 0.2f);

Matrix4 readModelview()
{
    Matrix4 matrix;
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data());
    return matrix;
}

void transformAll(const Matrix4& matrix, Vector3Triple& triple)
{
    for (int index = 0; index < 3; ++index)
    {
        triple.row(index) = transformPoint(matrix, triple.row(index));
    }
}

/// acos of a cosine that rounding may carry a hair outside [-1, 1].
double arcCosine(double cosine)
{
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

/// A sweep in a triangle's frame: start, end and the move between them.
struct LocalSweep
{
    Vector3 start;
    Vector3 end;
    Vector3 delta;
};

/// Where the sweep's centre reaches the contact height, in the triangle's frame.
struct FacePoint
{
    /// The fraction of the sweep; negative when the sweep starts below the contact height.
    float fraction;
    Vector3 point;
};

/// Broad rejection: false only when the sweep's bounding sphere lies clear of the triangle's;
/// spheres that just touch go on to the exact test.
bool boundingSpheresMeet(const TriangleShape& triangle, const ContactQuery& query)
{
    const float reach = query.sweepRadius + triangle.boundingRadius;
    return !(reach * reach < (query.sweepCentre - triangle.centroid).squaredLength());
}

LocalSweep intoLocalFrame(const Matrix4& toLocal, const Segment& sweep)
{
    const Vector3 start = transformPoint(toLocal, sweep.start);
    const Vector3 end = transformPoint(toLocal, sweep.end);
    return {start, end, end - start};
}

/// Only a sweep that descends onto the face by more than the tolerance, starts no more than the
/// tolerance below the contact height and reaches that height can touch it.
bool approachesFace(const LocalSweep& sweep, float radius, float tolerance)
{
    return sweep.delta.y < -tolerance && tolerance + sweep.start.y >= radius &&
           sweep.end.y <= radius;
}

FacePoint facePoint(const LocalSweep& sweep, float radius)
{
    const float rise = radius - sweep.start.y;
    const float t = rise / sweep.delta.y;
    return {t, sweep.start + sweep.delta * t};
}

/// Whether `point` lies within the outline, edges included: between the line from V0 to V1 on
/// the left, the line from V2 to V1 on the right, and z = 0 and z = z1.
bool insideOutline(const Vector3Triple& local, Vector3 point)
{
    const float x1 = local.row(1).x;
    const float z1 = local.row(1).z;
    const float x2 = local.row(2).x;
    const float leftSlope = x1 / z1;
    const float leftX = leftSlope * point.z;
    const float rightSlope = (x1 - x2) / z1;
    const float rightX = rightSlope * point.z + x2;
    return leftX <= point.x && point.x <= rightX && 0.0f <= point.z && point.z <= z1;
}

/// Whether the sweep passes within `reach` of an edge or a corner of the triangle. An edge
/// parallel to the sweep is skipped.
bool passesNearEdge(const TriangleShape& triangle, const ContactQuery& query,
                    const LocalSweep& sweep, float reach)
{
    for (int edge = 0; edge < 3; ++edge)
    {
        const int next = (edge + 1) % 3;
        float s = 0.0f;
        float u = 0.0f;
        closestSegmentParameters(triangle.vertices.row(edge), triangle.vertices.row(next),
                                 query.sweep.start, query.sweep.end, s, u);
        if (s < 0.0f || u < 0.0f)
        {
            continue;
        }
        const Vector3 edgePoint =
            triangle.localVertices.row(edge) +
            (triangle.localVertices.row(next) - triangle.localVertices.row(edge)) * s;
        const Vector3 ballPoint = sweep.start + sweep.delta * u;
        if ((edgePoint - ballPoint).squaredLength() < reach * reach)
        {
            return true;
        }
    }
    return false;
}

/// The least share of a sweep's length that counts as moving towards a face. The frame's
/// rotations tilt a face by some millionths of a radian, so a ball sliding along a face it has
/// sunk into seems to move towards it by that share of its travel; caught for that, it would
/// be held still with its speed for thousands of ticks. Sinking at this share, a ball travels
/// ten thousand radii along the face before it is through.
constexpr float kLeastSinkShare = 1e-4f;

/// A ball the approach test has lost: its centre in front of the face, deeper than the
/// tolerance inside the contact height, and still moving towards the face. Left alone it
/// would sink on and leave through the face, since no later sweep passes the approach test.
bool sinksIntoFace(const LocalSweep& sweep, float radius, float tolerance)
{
    return sweep.start.y >= 0.0f && tolerance + sweep.start.y < radius &&
           sweep.delta.y < -kLeastSinkShare * sweep.delta.length();
}

/// Whether `point` lies nearer than `reach` to an edge or a corner of the outline, in the
/// triangle's frame.
bool nearOutline(const Vector3Triple& local, Vector3 point, float reach)
{
    for (int edge = 0; edge < 3; ++edge)
    {
        const Vector3 from = local.row(edge);
        const Vector3 along = local.row((edge + 1) % 3) - from;
        const float share =
            std::clamp((point - from).dot(along) / along.squaredLength(), 0.0f, 1.0f);
        if ((from + along * share - point).squaredLength() < reach * reach)
        {
            return true;
        }
    }
    return false;
}

/// Whether a sinking ball touches the triangle: it lies over the outline, its centre reaches
/// the face inside the outline in this sweep, or it has sunk into an edge or a corner by more
/// than the tolerance, as on a convex edge met from the diagonal, where the ball is too deep in
/// both faces' planes for either face. A ball rolling over a convex edge keeps a radius from
/// it and is left to the faces.
bool sinkingBallTouches(const Vector3Triple& local, const LocalSweep& sweep, float radius,
                        float tolerance)
{
    if (insideOutline(local, sweep.start))
    {
        return true;
    }
    const float reach = -sweep.start.y / sweep.delta.y;
    if (reach <= 1.0f && insideOutline(local, sweep.start + sweep.delta * reach))
    {
        return true;
    }
    return nearOutline(local, sweep.start, radius - tolerance);
}

/// The direction of travel mirrored in the face, damped along it and in the bounce, at the
/// query's speed, in the triangle's frame.
Vector3 bounceVelocity(Vector3 delta, const ContactQuery& query)
{
    Vector3 velocity = delta;
    velocity.y = velocity.y * -1.0f;
    velocity.normalize();
    const float frictionX = query.friction * velocity.x;
    velocity.x = velocity.x - frictionX * velocity.y;
    const float frictionZ = query.friction * velocity.z;
    velocity.z = velocity.z - frictionZ * velocity.y;
    velocity.y = query.restitution * velocity.y;
    velocity = velocity * query.speed;
    for (int axis = 0; axis < 3; ++axis)
    {
        // What is left below one step's worth of gravity is a ball settling, not moving.
        if (std::fabs(velocity[axis]) < query.restThreshold)
        {
            velocity[axis] = 0.0f;
        }
    }
    return velocity;
}

} // namespace

TriangleShape::TriangleShape(const Vector3Triple& corners, Vector3 triangleColour)
    : Shape(triangleColour)
    , vertices(corners)
{
    centroid = ((vertices.row(0) + vertices.row(1)) + vertices.row(2)) / 3.0f;
    float largest = -1.0f;
    for (int index = 0; index < 3; ++index)
    {
        const float squared = (vertices.row(index) - centroid).squaredLength();
        if (squared > largest)
        {
            largest = squared;
        }
    }
    boundingRadius = static_cast<float>(std::sqrt(static_cast<double>(largest)));
    const Vector3 normal =
        (vertices.row(1) - vertices.row(0)).cross(vertices.row(2) - vertices.row(0));
    hasArea_ = normal.squaredLength() != 0.0f;

    buildFrame();
    if (grassStale_)
    {
        glDeleteTextures(1, &grassTexture_);
        grassTexture_ = 0;
        grassAttempted_ = false;
        grassStale_ = false;
    }
    if (!grassAttempted_)
    {
        loadGrassImage();
    }
    if (drawsTextured())
    {
        // The ball, club and sky leave texturing on when they set up their images; a course
        // with grass turns it off again before the first frame draws the cup.
        glDisable(GL_TEXTURE_2D);
    }
}

void TriangleShape::buildFrame()
{
    localVertices = vertices;
    glPushMatrix();

    const Vector3 origin = localVertices.row(0);
    localVertices.row(1) -= origin;
    localVertices.row(2) -= origin;
    localVertices.row(0) = Vector3(0.0f, 0.0f, 0.0f);

    // First rotation: V2 onto +x.
    const Vector3 xAxis(1.0f, 0.0f, 0.0f);
    Vector3 direction = localVertices.row(2);
    direction.normalize();
    Vector3 axis1 = direction.cross(xAxis);
    axis1.normalize();
    angle1 = static_cast<float>(arcCosine(direction.dot(xAxis)) * kDegreesPerRadianFloat);
    if (axis1.squaredLength() == 0.0f && direction.x < 0.0f)
    {
        // V2 along -x leaves the cross product no direction; any half turn about an axis
        // perpendicular to x brings it onto +x, and turning about y keeps floors facing up.
        axis1 = Vector3(0.0f, 1.0f, 0.0f);
    }
    glLoadIdentity();
    glRotatef(angle1, axis1.x, axis1.y, axis1.z);
    transformAll(readModelview(), localVertices);

    // Second rotation, about x: V1 into y = 0 on the side z >= 0.
    Vector3 across = localVertices.row(1);
    across.x = 0.0f;
    const double cosine = static_cast<double>(across.z) / static_cast<double>(across.length());
    angle2 = static_cast<float>(arcCosine(cosine) * kDegreesPerRadianDouble);
    if (!std::isfinite(angle2))
    {
        // V1 on the line through V0 and V2: the triangle has no area and no second turn.
        angle2 = 0.0f;
        hasArea_ = false;
    }
    const Vector3 axis2 = across.y < 0.0f ? Vector3(-1.0f, 0.0f, 0.0f) : xAxis;
    glLoadIdentity();
    glRotatef(angle2, axis2.x, axis2.y, axis2.z);
    transformAll(readModelview(), localVertices);

    glLoadIdentity();
    glRotatef(angle2, axis2.x, axis2.y, axis2.z);
    glRotatef(angle1, axis1.x, axis1.y, axis1.z);
    glTranslatef(-origin.x, -origin.y, -origin.z);
    toLocal = readModelview();

    glLoadIdentity();
    glRotatef(-angle1, axis1.x, axis1.y, axis1.z);
    glRotatef(-angle2, axis2.x, axis2.y, axis2.z);
    toWorld = readModelview();

    glPopMatrix();
}

void TriangleShape::loadGrassImage()
{
    grassAttempted_ = true;
    grassTexture_ = setUpTexture(grassPath_.c_str(), GL_REPEAT, "grass is drawn plain green");
    // Flat triangles never switch texturing off, so the first frame would texture the cup.
    glDisable(GL_TEXTURE_2D);
}

void TriangleShape::useGrassImage(const std::string& path)
{
    if (path == grassPath_)
    {
        return;
    }
    glDeleteTextures(1, &grassTexture_);
    grassTexture_ = 0;
    grassAttempted_ = false;
    grassPath_ = path;
}

void TriangleShape::reloadGrassImage()
{
    grassStale_ = true;
}

void TriangleShape::retryGrassImage()
{
    if (grassTexture_ == 0)
    {
        grassAttempted_ = false;
    }
}

Vector3 TriangleShape::plainShade() const
{
    return isGrass() ? kPlainGrass : colour;
}

void TriangleShape::emitCorners() const
{
    const bool textured = drawsTextured();
    for (int index = 0; index < 3; ++index)
    {
        const Vector3 corner = vertices.row(index);
        if (textured)
        {
            // World x and y as texture coordinates: the image repeats once per course unit.
            glTexCoord3f(corner.x, corner.y, corner.z);
        }
        glVertex3f(corner.x, corner.y, corner.z);
    }
}

void TriangleShape::draw() const
{
    glPushMatrix();
    if (drawsTextured())
    {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, grassTexture_);
        glBegin(GL_TRIANGLES);
        emitCorners();
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    else
    {
        const Vector3 shade = plainShade();
        glColor3f(shade.x, shade.y, shade.z);
        glBegin(GL_TRIANGLES);
        emitCorners();
        glEnd();
    }
    glPopMatrix();
}

std::unique_ptr<Shape> TriangleShape::clone() const
{
    return std::make_unique<TriangleShape>(vertices, colour);
}

float TriangleShape::collide(const ContactQuery& query) const
{
    if (!hasArea_ || !boundingSpheresMeet(*this, query))
    {
        return kNoContact;
    }
    const LocalSweep sweep = intoLocalFrame(toLocal, query.sweep);
    float fraction = kNoContact;
    if (approachesFace(sweep, query.ballRadius, query.tolerance))
    {
        const FacePoint face = facePoint(sweep, query.ballRadius);
        fraction = face.fraction;
        if (!insideOutline(localVertices, face.point))
        {
            // Off the face the ball may still clip an edge within its radius and the
            // tolerance: the contact is then at the tolerance. An edge contact at a tolerance
            // of exactly 1 reads as none and writes nothing.
            if (!passesNearEdge(*this, query, sweep, query.ballRadius + query.tolerance) ||
                query.tolerance == kNoContact)
            {
                return kNoContact;
            }
            fraction = query.tolerance;
        }
    }
    else if (sinksIntoFace(sweep, query.ballRadius, query.tolerance) &&
             sinkingBallTouches(localVertices, sweep, query.ballRadius, query.tolerance))
    {
        // Caught where it is, with the bounce any contact gives, so it sinks no deeper.
        fraction = 0.0f;
    }
    else
    {
        return kNoContact;
    }
    query.outVelocity = transformPoint(toWorld, bounceVelocity(sweep.delta, query));
    query.outNormal = transformPoint(toWorld, Vector3(0.0f, 1.0f, 0.0f));
    return fraction;
}
