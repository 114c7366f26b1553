// HeightField: a generated rolling course of any size, for running the game on large courses.
#include "headless/HeightField.h"

#include "game/ConfigWriter.h"

#include <algorithm>
#include <cmath>

namespace
{

// A band of plain colour every this many rows of squares, each a few rows wide.
constexpr int kBandPeriod = 9;
constexpr int kBandWidth = 2;

std::uint32_t nextRandom(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state;
}

} // namespace

HeightField::HeightField(int triangleCount, std::uint32_t seed)
{
    const double squares = std::max(1.0, triangleCount / 2.0);
    columns = std::max(1, static_cast<int>(std::lround(std::sqrt(squares))));
    rows = std::max(1, static_cast<int>(std::lround(squares / columns)));
    std::uint32_t state = seed;
    phaseX_ = static_cast<float>(nextRandom(state) % 1000) / 100.0f;
    phaseZ_ = static_cast<float>(nextRandom(state) % 1000) / 100.0f;

    const float left = -0.5f * static_cast<float>(columns);
    const float back = -0.5f * static_cast<float>(rows);
    level.vertices.reserve(static_cast<size_t>(columns + 1) * static_cast<size_t>(rows + 1));
    for (int row = 0; row <= rows; ++row)
    {
        for (int column = 0; column <= columns; ++column)
        {
            const float x = left + static_cast<float>(column);
            const float z = back + static_cast<float>(row);
            level.vertices.emplace_back(x, height(x, z), z);
        }
    }
    level.triangles.reserve(static_cast<size_t>(columns) * static_cast<size_t>(rows) * 2);
    const int stride = columns + 1;
    for (int row = 0; row < rows; ++row)
    {
        const bool band = row % kBandPeriod < kBandWidth;
        for (int column = 0; column < columns; ++column)
        {
            const int corner = row * stride + column;
            // Counter-clockwise seen from above, so the upper side faces +y.
            const int quads[2][3] = {{corner, corner + stride, corner + stride + 1},
                                     {corner, corner + stride + 1, corner + 1}};
            Vector3 colour(0.0f, -1.0f, 0.0f);
            if (band)
            {
                const float shade = static_cast<float>(nextRandom(state) % 4) / 8.0f;
                colour = Vector3(0.5f + shade, 0.45f + shade * 0.5f, 0.2f);
            }
            for (const auto& indices : quads)
            {
                LevelTriangle triangle;
                std::copy(std::begin(indices), std::end(indices), triangle.indices);
                triangle.colour = colour;
                level.triangles.push_back(triangle);
            }
        }
    }

    const float cupX = std::min(6.0f, 0.4f * static_cast<float>(columns));
    const float cupZ = -std::min(6.0f, 0.4f * static_cast<float>(rows));
    // The bundled hole's physics and club, seen from farther back and higher, under a wider
    // sky; the ball starts over the field's middle and drops onto it.
    GameConfig config = GameConfig::bundled();
    config.distance = 24.0f;
    config.eye = {0.0f, 12.0f, 20.0f};
    config.ballStart = {0.0f, height(0.0f, 0.0f) + 0.5f, 0.0f};
    config.cupCentre = {cupX, height(cupX, cupZ), cupZ};
    config.skyRadius = 600.0f;
    configText = ConfigWriter::text(config);
}

float HeightField::height(float x, float z) const
{
    const double hills = 0.25 * std::sin(0.21 * x + phaseX_) * std::cos(0.17 * z + phaseZ_);
    const double swell = 0.1 * std::sin(0.05 * (x + z));
    return static_cast<float>(hills + swell);
}
