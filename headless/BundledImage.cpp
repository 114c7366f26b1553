// BundledImage: the game's four textures (ball, club, sky, grass) as the project paints them.
//
// Every pattern comes from a fixed-seed hash, so every run paints byte-identical files.
#include "headless/BundledImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

constexpr double kPi = 3.14159265358979323846;

/// A colour with components 0 to 1.
struct Colour
{
    double red = 0.0, green = 0.0, blue = 0.0;
};

Colour operator+(Colour a, Colour b)
{
    return {a.red + b.red, a.green + b.green, a.blue + b.blue};
}
Colour operator*(double s, Colour c)
{
    return {s * c.red, s * c.green, s * c.blue};
}

Colour mix(Colour a, Colour b, double amount)
{
    return (1.0 - amount) * a + amount * b;
}

struct Direction
{
    double x = 0.0, y = 0.0, z = 0.0;
};

double dot(Direction a, Direction b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

double smoothstep(double edge0, double edge1, double value)
{
    const double u = clamp01((value - edge0) / (edge1 - edge0));
    return u * u * (3.0 - 2.0 * u);
}

double fraction(double value)
{
    return value - std::floor(value);
}

/// An image in texture orientation: row 0 is the bottom row, t = 0.
class Image
{
public:
    Image(int width, int height)
        : width(width)
        , height(height)
        , pixels(static_cast<std::size_t>(width) * height)
    {
    }

    Colour& at(int column, int row)
    {
        return pixels[static_cast<std::size_t>(row) * width + column];
    }
    const Colour& at(int column, int row) const
    {
        return pixels[static_cast<std::size_t>(row) * width + column];
    }

    const int width;
    const int height;

private:
    std::vector<Colour> pixels;
};

void putLittleEndian(std::string& bytes, std::uint32_t value, int byteCount)
{
    for (int i = 0; i < byteCount; ++i)
    {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

unsigned char toByte(double component)
{
    return static_cast<unsigned char>(std::lround(clamp01(component) * 255.0));
}

/// `image` as an uncompressed 24-bit bottom-up BMP file.
std::string bmpBytes(const Image& image)
{
    constexpr std::uint32_t kHeadersSize = 14 + 40;
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(image.height);

    std::string bytes;
    bytes.reserve(kHeadersSize + imageBytes);
    bytes.push_back('B');
    bytes.push_back('M');
    putLittleEndian(bytes, kHeadersSize + imageBytes, 4);
    putLittleEndian(bytes, 0, 4);            // two reserved words
    putLittleEndian(bytes, kHeadersSize, 4); // pixels follow the headers directly
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(image.width), 4);
    putLittleEndian(bytes, static_cast<std::uint32_t>(image.height), 4); // positive: bottom-up
    putLittleEndian(bytes, 1, 2);
    putLittleEndian(bytes, 24, 2);
    putLittleEndian(bytes, 0, 4); // uncompressed
    putLittleEndian(bytes, imageBytes, 4);
    putLittleEndian(bytes, 2835, 4); // 72 dots per inch, a conventional value nothing reads
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);

    for (int row = 0; row < image.height; ++row)
    {
        for (int column = 0; column < image.width; ++column)
        {
            const Colour& colour = image.at(column, row);
            bytes.push_back(static_cast<char>(toByte(colour.blue)));
            bytes.push_back(static_cast<char>(toByte(colour.green)));
            bytes.push_back(static_cast<char>(toByte(colour.red)));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad)
        {
            bytes.push_back(0);
        }
    }

    return bytes;
}

/// Mixes the lattice coordinates and a seed into 32 well-spread bits.
std::uint32_t hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    std::uint32_t h = seed * 0x9E3779B9u;
    for (const std::int32_t part : {x, y, z})
    {
        h ^= static_cast<std::uint32_t>(part) + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
    }
    return h;
}

double hashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed)
{
    return static_cast<double>(hash(x, y, z, seed)) / 4294967295.0;
}

std::int32_t wrap(std::int64_t value, std::int32_t period)
{
    const std::int64_t r = value % period;
    return static_cast<std::int32_t>(r < 0 ? r + period : r);
}

/// Smooth value noise in [0, 1]: the values `latticeValue(column, row)` at the four corners of
/// the lattice cell around (x, y), blended with smoothstep weights.
template <typename LatticeValue> double valueNoise(double x, double y, LatticeValue latticeValue)
{
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const double u = smoothstep(0.0, 1.0, x - cellX);
    const double v = smoothstep(0.0, 1.0, y - cellY);
    const auto ix = static_cast<std::int64_t>(cellX);
    const auto iy = static_cast<std::int64_t>(cellY);
    auto corner = [&](std::int64_t dx, std::int64_t dy) { return latticeValue(ix + dx, iy + dy); };
    const double bottom = corner(0, 0) + u * (corner(1, 0) - corner(0, 0));
    const double top = corner(0, 1) + u * (corner(1, 1) - corner(0, 1));
    return bottom + v * (top - bottom);
}

/// Smooth value noise in [0, 1] that repeats every `periodX` by `periodY` lattice cells, so a
/// texture built from it tiles without a seam.
double periodicNoise(double x, double y, std::int32_t periodX, std::int32_t periodY,
                     std::uint32_t seed)
{
    return valueNoise(x, y, [&](std::int64_t column, std::int64_t row) {
        return hashUnit(wrap(column, periodX), wrap(row, periodY), 0, seed);
    });
}

/// Several octaves of periodic noise over the unit square (s, t), repeating at its edges.
double periodicFractal(double s, double t, std::int32_t baseCells, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    std::int32_t cells = baseCells;
    for (int octave = 0; octave < octaves; ++octave)
    {
        sum += weight * periodicNoise(s * cells, t * cells, cells, cells, seed + octave);
        total += weight;
        weight *= 0.5;
        cells *= 2;
    }
    return sum / total;
}

/// Smooth value noise in [0, 1] over the unbounded plane (its lattice within 32-bit range).
double planeNoise(double x, double y, std::uint32_t seed)
{
    return valueNoise(x, y, [&](std::int64_t column, std::int64_t row) {
        return hashUnit(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row), 1, seed);
    });
}

double planeFractal(double x, double y, int octaves, std::uint32_t seed)
{
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    double scale = 1.0;
    for (int octave = 0; octave < octaves; ++octave)
    {
        sum += weight * planeNoise(x * scale, y * scale, seed + octave);
        total += weight;
        weight *= 0.5;
        scale *= 2.03; // not exactly 2, so the octaves' lattice lines do not line up
    }
    return sum / total;
}

/// Fills every pixel with the mean of a few samples of `paint`(s, t), where s and t are the
/// texture coordinates 0 to 1; the averaging keeps thin edges from stair-stepping.
template <typename Paint> Image render(int width, int height, int samplesPerSide, Paint paint)
{
    Image image(width, height);
    const double weight = 1.0 / (samplesPerSide * samplesPerSide);
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            Colour sum;
            for (int sy = 0; sy < samplesPerSide; ++sy)
            {
                for (int sx = 0; sx < samplesPerSide; ++sx)
                {
                    const double s = (column + (sx + 0.5) / samplesPerSide) / width;
                    const double t = (row + (sy + 0.5) / samplesPerSide) / height;
                    sum = sum + weight * paint(s, t);
                }
            }
            image.at(column, row) = sum;
        }
    }
    return image;
}

/// The unit-sphere point a GLU sphere gives texture coordinate (s, t): s turns about +z starting
/// at +y, t climbs from the -z pole to the +z pole.
Direction gluSpherePoint(double s, double t)
{
    const double around = 2.0 * kPi * s;
    const double fromTop = kPi * (1.0 - t);
    return {-std::sin(around) * std::sin(fromTop), std::cos(around) * std::sin(fromTop),
            std::cos(fromTop)};
}

Image makeBall()
{
    // Dimples sit on a golden-angle spiral: near-even spacing over the whole sphere, and worked
    // out on the sphere itself, so they neither smear at the poles nor break at the s seam.
    constexpr int kDimpleCount = 330;
    constexpr double kDimpleRadius = 0.088; // radians; neighbours lie about 0.2 apart
    const double goldenAngle = kPi * (3.0 - std::sqrt(5.0));
    std::vector<Direction> dimples;
    for (int i = 0; i < kDimpleCount; ++i)
    {
        const double z = 1.0 - (2.0 * i + 1.0) / kDimpleCount;
        const double ring = std::sqrt(1.0 - z * z);
        dimples.push_back({ring * std::cos(goldenAngle * i), ring * std::sin(goldenAngle * i), z});
    }

    const Colour white{0.965, 0.965, 0.955};
    const Colour shadow{0.70, 0.71, 0.73};
    return render(384, 192, 3, [&](double s, double t) {
        const Direction point = gluSpherePoint(s, t);
        double nearest = -1.0;
        for (const Direction& dimple : dimples)
        {
            nearest = std::max(nearest, dot(point, dimple));
        }
        const double u = std::acos(std::min(1.0, nearest)) / kDimpleRadius;
        if (u >= 1.0)
        {
            return white;
        }
        // A shallow bowl with a slightly deeper ring just inside its lip, which is
        // where a real dimple catches the shadow.
        const double bowl = 0.22 * (1.0 - u * u);
        const double lip = 0.30 * std::exp(-std::pow((u - 0.86) / 0.09, 2.0));
        const double fadeOut = 1.0 - smoothstep(0.9, 1.0, u);
        return mix(white, shadow, (bowl + lip) * fadeOut);
    });
}

Image makeClub()
{
    // The thick end of the shaft, where the hands go, is at t = 0.
    constexpr double kGripEnd = 0.24;
    constexpr double kFerruleStart = 0.935;
    constexpr double kFerruleEnd = 0.965;
    constexpr int kWidth = 64;
    constexpr int kHeight = 256;

    const Colour rubber{0.11, 0.115, 0.12};
    const Colour ridge{0.20, 0.205, 0.215};
    const Colour accent{0.78, 0.16, 0.10};
    const Colour ferrule{0.06, 0.06, 0.06};
    return render(kWidth, kHeight, 3, [&](double s, double t) {
        // One column of steel shares its brightness along the whole length: the
        // marks of brushing run along the shaft.
        const double brushed =
            periodicFractal(s, 0.0, 16, 3, 11) - 0.5 +
            0.35 * (hashUnit(static_cast<std::int32_t>(s * kWidth * 2), 0, 0, 12) - 0.5);
        const double fine = hashUnit(static_cast<std::int32_t>(s * kWidth),
                                     static_cast<std::int32_t>(t * kHeight), 0, 13) -
                            0.5;
        // A broad sheen and a narrow highlight, both periodic in s so that the
        // wrap around the shaft has no step.
        const double sheen = 0.5 + 0.5 * std::cos(2.0 * kPi * (s - 0.3));
        const double highlight = std::pow(0.5 + 0.5 * std::cos(2.0 * kPi * (s - 0.22)), 24.0);
        const double grey = 0.50 + 0.22 * sheen + 0.22 * highlight + 0.10 * brushed + 0.02 * fine;
        Colour colour{grey * 0.97, grey * 0.99, grey * 1.03};

        // The grip's wrap climbs as a helix; s + 14 t keeps it periodic in s.
        const double wrapPhase = fraction(s + 14.0 * t);
        const double ridgeAmount =
            smoothstep(0.0, 0.25, wrapPhase) * (1.0 - smoothstep(0.45, 0.7, wrapPhase));
        Colour grip = mix(rubber, ridge, ridgeAmount);
        grip = (0.85 + 0.3 * sheen) * grip;
        const double edge = 0.5 / kHeight;
        const double inGrip = 1.0 - smoothstep(kGripEnd - edge, kGripEnd + edge, t);
        colour = mix(colour, grip, inGrip);

        // A coloured band marks where the grip ends.
        const double inAccent = smoothstep(kGripEnd - 0.012 - edge, kGripEnd - 0.012 + edge, t) *
                                (1.0 - smoothstep(kGripEnd - edge, kGripEnd + edge, t));
        colour = mix(colour, (0.8 + 0.35 * sheen) * accent, inAccent);

        const double inFerrule = smoothstep(kFerruleStart - edge, kFerruleStart + edge, t) *
                                 (1.0 - smoothstep(kFerruleEnd - edge, kFerruleEnd + edge, t));
        return mix(colour, (0.8 + 0.6 * highlight) * ferrule + 0.04 * Colour{1, 1, 1}, inFerrule);
    });
}

Image makeSky()
{
    // The dome turns half a turn about z and sits a third of its radius below the course, so
    // s = 0.5 is overhead, s = 0 below, and the horizon seen from the course is not the
    // sphere's equator. Colouring by the elevation seen from the course centre puts the
    // horizon where the player sees it.
    const Colour zenith{0.16, 0.36, 0.78};
    const Colour upper{0.36, 0.58, 0.90};
    const Colour horizon{0.80, 0.88, 0.95};
    const Colour haze{0.62, 0.68, 0.64};
    const Colour ground{0.30, 0.36, 0.30};
    const Colour cloudLight{0.98, 0.98, 0.99};
    const Colour cloudShade{0.76, 0.80, 0.87};
    return render(512, 256, 3, [&](double s, double t) {
        const Direction unit = gluSpherePoint(s, t);
        const Direction point{-unit.x, -unit.y - 1.0 / 3.0, unit.z};
        const double level = std::hypot(point.x, point.z);
        const double elevation = std::atan2(point.y, level);

        Colour colour;
        if (elevation >= 0.0)
        {
            const double height = elevation / (kPi / 2.0);
            colour = mix(horizon, upper, smoothstep(0.0, 0.35, std::sqrt(height)));
            colour = mix(colour, zenith, smoothstep(0.3, 1.0, height));
        }
        else
        {
            const double depth = -elevation / (kPi / 2.0);
            colour = mix(horizon, haze, smoothstep(0.0, 0.06, depth));
            colour = mix(colour, ground, smoothstep(0.04, 0.5, depth));
            return colour;
        }

        // Clouds lie on a flat layer overhead: projecting onto it shrinks them towards the
        // horizon as perspective would. The offset stops them shrinking below a pixel.
        const double distance = std::hypot(level, point.y);
        const double lift = point.y / distance + 0.12;
        const double layerX = 2.2 * point.x / distance / lift;
        const double layerZ = 2.2 * point.z / distance / lift;
        const double density = planeFractal(layerX + 7.3, layerZ - 2.1, 5, 21);
        const double cover = smoothstep(0.50, 0.72, density);
        const double thick = smoothstep(0.60, 0.85, density);
        const double fade = smoothstep(0.01, 0.12, elevation);
        const Colour cloud = mix(cloudLight, cloudShade, thick);
        return mix(colour, cloud, 0.92 * cover * fade);
    });
}

Image makeGrass()
{
    // One image covers one course unit and repeats, so the stripes and every noise layer repeat
    // exactly over it. The stripes vary along s: on flat ground t stays constant and only s
    // changes across the course.
    constexpr int kSize = 256;
    const Colour lightStripe{0.38, 0.64, 0.25};
    const Colour darkStripe{0.25, 0.50, 0.17};
    const Colour dryTint{0.50, 0.58, 0.26};
    return render(kSize, kSize, 1, [&](double s, double t) {
        const double stripe = smoothstep(-0.35, 0.35, std::cos(4.0 * kPi * s));
        Colour colour = mix(darkStripe, lightStripe, stripe);
        const double patches = periodicFractal(s, t, 4, 4, 31);
        colour = mix(colour, dryTint, 0.35 * smoothstep(0.5, 0.85, patches));
        const double clumps = periodicFractal(s, t, 32, 2, 41) - 0.5;
        const double blades = hashUnit(static_cast<std::int32_t>(s * kSize),
                                       static_cast<std::int32_t>(t * kSize), 0, 51) -
                              0.5;
        return (1.0 + 0.22 * clumps + 0.08 * blades) * colour;
    });
}

} // namespace

std::vector<BundledImage> BundledImage::all()
{
    return {{"ball.bmp", bmpBytes(makeBall())},
            {"club.bmp", bmpBytes(makeClub())},
            {"sky.bmp", bmpBytes(makeSky())},
            {"grass.bmp", bmpBytes(makeGrass())}};
}
