// GltfImport: a modeller's glTF 2.0 file (.gltf or .glb) as the triangles of a level.
#include "tools/brimlow-course/GltfImport.h"

#include "assets/DataFile.h"
#include "course/TriangleShape.h"
#include "diagnostics/ShownBytes.h"
#include "game/NumberReader.h"
#include "toolkit/ImportedFaces.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <tiny_gltf.h>

namespace
{

/// A node's transform: column-major, as glTF writes it.
using Transform = std::array<double, 16>;

// Stands in as the parent of the scene's root nodes, and is what localTransform starts from. With
// columns of four laid end to end, elements 12 to 14 hold the translation.
constexpr Transform kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The product a × b applies b to a point first and then a, so a parent belongs on the left. With a
// moving by 5 along x and b scaling by 2, element 0 becomes 2 and element 12 becomes 5, so x = 1
// lands on 7; the other order would give 12.
Transform multiplied(const Transform& a, const Transform& b)
{
    Transform product{};
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
            {
                sum += a[static_cast<size_t>(k * 4 + row)] * b[static_cast<size_t>(column * 4 + k)];
            }
            product[static_cast<size_t>(column * 4 + row)] = sum;
        }
    }
    return product;
}

/// The node's own transform: its matrix, or translation × rotation × scale.
Transform localTransform(const tinygltf::Node& node)
{
    // A full matrix wins, and the separate parts are then not looked at. Any other size, such as
    // the empty vector of a node without a matrix, falls through to the parts, each of which
    // counts as identity when it is absent.
    if (node.matrix.size() == 16)
    {
        Transform matrix{};
        std::copy(node.matrix.begin(), node.matrix.end(), matrix.begin());
        return matrix;
    }
    Transform result = kIdentity;
    if (node.translation.size() == 3)
    {
        result[12] = node.translation[0];
        result[13] = node.translation[1];
        result[14] = node.translation[2];
    }
    if (node.rotation.size() == 4)
    {
        const double x = node.rotation[0], y = node.rotation[1], z = node.rotation[2],
                     w = node.rotation[3];
        // The quaternion (x, y, z, w) as a matrix, written column by column, so each group of four
        // here is a column and not a row. It is used as given and must have unit length to be a
        // pure rotation. A quarter turn about z, (0, 0, 0.7071, 0.7071), gives a first column of
        // about (0, 1, 0): the x axis turns onto y.
        const Transform rotation{1 - 2 * (y * y + z * z),
                                 2 * (x * y + z * w),
                                 2 * (x * z - y * w),
                                 0,
                                 2 * (x * y - z * w),
                                 1 - 2 * (x * x + z * z),
                                 2 * (y * z + x * w),
                                 0,
                                 2 * (x * z + y * w),
                                 2 * (y * z - x * w),
                                 1 - 2 * (x * x + y * y),
                                 0,
                                 0,
                                 0,
                                 0,
                                 1};
        result = multiplied(result, rotation);
    }
    if (node.scale.size() == 3)
    {
        Transform scale = kIdentity;
        scale[0] = node.scale[0];
        scale[5] = node.scale[1];
        scale[10] = node.scale[2];
        // Multiplied in last, on the right, so that a vertex is scaled first, then rotated, then
        // moved. Scaling after the move would scale the node's position as well.
        result = multiplied(result, scale);
    }
    return result;
}

// The determinant of the upper left 3 × 3 part; the translation plays no part in it. It is
// negative when the transform mirrors: a scale of (−1, 1, 1) gives −1, while (−1, −1, 1) gives +1,
// which is only a half turn. addMesh needs nothing but the sign.
double determinant(const Transform& m)
{
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

std::string lowered(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for a negative value, which a
    // byte above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// A name from the file, safe and short enough for a message.
std::string shown(const std::string& name)
{
    return shownBytes(name, 32);
}

// Either sign is enough: a material name beginning with grass, or a base colour image whose file
// name is grass.bmp, both in any mix of cases. Only the last part of the uri counts, after either
// kind of slash, so "Textures\Grass.BMP" matches. A missing texture, an index out of range or an
// image without a uri leaves the file name empty, and then the material's name decides alone.
bool isGrass(const tinygltf::Model& model, const tinygltf::Material& material)
{
    const int texture = material.pbrMetallicRoughness.baseColorTexture.index;
    std::string file;
    if (texture >= 0 && static_cast<size_t>(texture) < model.textures.size())
    {
        const int image = model.textures[static_cast<size_t>(texture)].source;
        if (image >= 0 && static_cast<size_t>(image) < model.images.size())
        {
            const std::string& uri = model.images[static_cast<size_t>(image)].uri;
            const size_t slash = uri.find_last_of("/\\");
            file = lowered(slash == std::string::npos ? uri : uri.substr(slash + 1));
        }
    }
    return lowered(material.name).rfind("grass", 0) == 0 || file == "grass.bmp";
}

/// Files beside the model (buffers) are read as every data file is: a FIFO or a device in
/// their place is refused rather than waited on. Images are never read.
bool fileExists(const std::string& path, void*)
{
    // Anything by that name: reading it then says what is wrong with it.
    std::error_code error;
    // symlink_status looks at the link itself, so a link that leads nowhere still counts as there.
    // The error_code form reports a failure without throwing through the loader.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string expandedPath(const std::string& path, void*)
{
    // The path is used as written: no home directory or environment variable in a model's uri is
    // expanded.
    return path;
}

// The loader's way to the files beside the model, with the same limit on size as the model itself.
// The reason for a failure is appended to the loader's error text and ends in a line break,
// because addLines later splits that text into messages.
bool readWholeFile(std::vector<unsigned char>* bytes, std::string* error, const std::string& path,
                   void*)
{
    DataFile file(path);
    std::string text;
    if (!file.isOpen() || !file.readAll(text, NumberReader::kMaxFileBytes))
    {
        *error += shown(path) + ": " + file.problem() + "\n";
        return false;
    }
    bytes->assign(text.begin(), text.end());
    return true;
}

bool writeNothing(std::string*, const std::string&, const std::vector<unsigned char>&, void*)
{
    // Importing only reads, so a request to write is answered as failed.
    return false;
}

bool keepImageUnread(tinygltf::Image*, const int, std::string*, std::string*, int, int,
                     const unsigned char*, int, void*)
{
    // True tells the loader that the image is dealt with, so that loading goes on although no
    // pixel was decoded. isGrass needs no more than the image's uri.
    return true;
}

/// The loader's messages, one line each, named by the file; without those about image files,
/// which are never needed beside the model (grass.bmp is the course folder's own).
void addLines(const std::string& path, const std::string& text, const tinygltf::Model& model,
              std::vector<std::string>& into)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        // The last line may lack its line break and then runs to the end of the text. For "a\nb"
        // the second line ends at 3, start becomes 4, and the loop stops.
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(start, end - start);
        const bool aboutImage =
            line.rfind("Failed to load external 'uri' for image", 0) == 0 ||
            std::any_of(model.images.begin(), model.images.end(),
                        [&](const tinygltf::Image& image) {
                            // Matched against the exact uri of an image, so that a missing buffer
                            // file still gets its message. Images without a uri are passed over,
                            // as they name no file to be missing.
                            return !image.uri.empty() && line == "File not found : " + image.uri;
                        });
        if (!line.empty() && !aboutImage)
        {
            into.push_back(path + ": " + shownBytes(line, 160));
        }
        start = end + 1;
    }
}

/// Reads the accessor's elements as whole numbers or floats; false when it does not fit.
class AccessorReader
{
public:
    // Does all the checking once, so that whole and single can read without any. Each failed check
    // returns early and leaves bytes_ null, which is what fits() reports. Until fits() is true the
    // other methods must not be called: for an index out of range even accessor_ is null.
    AccessorReader(const tinygltf::Model& model, int index)
    {
        if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
        {
            return;
        }
        accessor_ = &model.accessors[static_cast<size_t>(index)];
        // Sparse accessors, and those without a buffer view, have no plain run of elements to
        // point at, so they count as not fitting.
        if (accessor_->sparse.isSparse || accessor_->bufferView < 0 ||
            static_cast<size_t>(accessor_->bufferView) >= model.bufferViews.size())
        {
            return;
        }
        const tinygltf::BufferView& view =
            model.bufferViews[static_cast<size_t>(accessor_->bufferView)];
        if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
        {
            return;
        }
        const std::vector<unsigned char>& data =
            model.buffers[static_cast<size_t>(view.buffer)].data;
        // The distance from one element to the next: the view's own stride when it gives one,
        // otherwise the packed element size. Interleaved vertices therefore read correctly.
        const int stride = accessor_->ByteStride(view);
        const int component =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor_->componentType));
        const int components =
            tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor_->type));
        // The order matters: the view's offset is known to lie within the data before it is
        // subtracted from the data's size. Unsigned subtraction would otherwise wrap to a huge
        // number and let a view past the end through.
        if (stride <= 0 || component <= 0 || components <= 0 || view.byteOffset > data.size() ||
            view.byteLength > data.size() - view.byteOffset ||
            accessor_->byteOffset > view.byteLength)
        {
            return;
        }
        // The last element must end inside the view.
        const size_t element = static_cast<size_t>(component) * static_cast<size_t>(components);
        const size_t room = view.byteLength - accessor_->byteOffset;
        // Divides instead of multiplying count by stride, which could overflow for a huge count.
        // With 12-byte elements, a stride of 16 and 44 bytes of room, (44 − 12) / 16 = 2, so three
        // elements fit, the last in bytes 32 to 43. An accessor with no elements needs no room.
        if (accessor_->count > 0 &&
            (room < element ||
             (accessor_->count - 1) > (room - element) / static_cast<size_t>(stride)))
        {
            return;
        }
        bytes_ = data.data() + view.byteOffset + accessor_->byteOffset;
        stride_ = static_cast<size_t>(stride);
        component_ = static_cast<size_t>(component);
    }

    bool fits() const { return bytes_ != nullptr; }
    size_t count() const { return accessor_->count; }
    int componentType() const { return accessor_->componentType; }
    int type() const { return accessor_->type; }

    /// Element `at` as an unsigned whole number (for indices).
    std::uint32_t whole(size_t at) const
    {
        // Any component size other than 1 or 2 is read as four bytes, so the caller must have made
        // sure that the components are unsigned whole numbers, as addMesh does. The memcpy is
        // needed because an element may lie at an address not aligned for its type.
        const unsigned char* p = bytes_ + at * stride_;
        if (component_ == 1)
        {
            return p[0];
        }
        if (component_ == 2)
        {
            std::uint16_t value;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        std::uint32_t value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }

    // Component `part` of element `at`. Nothing here checks that the components are floats or that
    // `part` exists; addMesh accepts only VEC3 floats before addVertices asks for parts 0 to 2.
    float single(size_t at, size_t part) const
    {
        float value;
        std::memcpy(&value, bytes_ + at * stride_ + part * component_, sizeof value);
        return value;
    }

private:
    const tinygltf::Accessor* accessor_ = nullptr;
    const unsigned char* bytes_ = nullptr;
    size_t stride_ = 0;
    size_t component_ = 0;
};

/// Walks the scene and adds what each node draws.
class SceneReader
{
public:
    SceneReader(const tinygltf::Model& model, const std::string& path, const ImportOptions& options,
                Level& level, ImportedFaces& faces, CourseMarkers& markers,
                std::vector<std::string>& messages)
        : model_(model)
        , path_(path)
        , options_(options)
        , level_(level)
        , faces_(faces)
        , markers_(markers)
        , messages_(messages)
    {
    }

    /// False when the file cannot be placed; the reason is in the messages.
    bool addNode(int index, const Transform& parent, int depth)
    {
        // Node trees deeper than this are cycles, which glTF forbids.
        constexpr int kDeepest = 1000;
        // Covers roots and children alike, before the index is used. Without the limit on depth, a
        // node that lists itself as a child would recurse until the stack ran out.
        if (index < 0 || static_cast<size_t>(index) >= model_.nodes.size() || depth > kDeepest)
        {
            messages_.push_back(
                path_ + ": node " + std::to_string(index) +
                (depth > kDeepest ? " is its own ancestor" : " is not in the file"));
            return false;
        }
        const tinygltf::Node& node = model_.nodes[static_cast<size_t>(index)];
        // The parent goes on the left, so a vertex meets its own node's transform first and then
        // each ancestor's, up to the root.
        const Transform transform = multiplied(parent, localTransform(node));
        // A negative mesh index means that the node draws nothing. Such a node still hands its
        // transform on to its children, as a group does.
        if (node.mesh >= 0 && !addMesh(node, index, transform))
        {
            return false;
        }
        for (const int child : node.children)
        {
            if (!addNode(child, transform, depth + 1))
            {
                return false;
            }
        }
        return true;
    }

    // Counts primitives, not triangles, and is complete only once every root has been walked.
    size_t withoutMaterial() const { return withoutMaterial_; }

private:
    // Adds the triangles of one mesh as this node places them. There are two ways to turn
    // something down: a primitive of a kind the import has no use for gets a message and is
    // skipped, while data that contradicts itself gets a message and returns false, which addNode
    // passes up until the whole file is refused.
    bool addMesh(const tinygltf::Node& node, int nodeIndex, const Transform& transform)
    {
        const std::string nodeName =
            "node " + (node.name.empty() ? std::to_string(nodeIndex) : shown(node.name));
        if (static_cast<size_t>(node.mesh) >= model_.meshes.size())
        {
            messages_.push_back(path_ + ": " + nodeName + " draws a mesh that is not in the file");
            return false;
        }
        // Worked out from the full transform, ancestors included, so two mirrorings one above the
        // other cancel out and the corners keep their order.
        const bool mirrored = determinant(transform) < 0.0;
        // The first vertex of each POSITION accessor under this node.
        std::map<int, int> firstVertex;
        const tinygltf::Mesh& mesh = model_.meshes[static_cast<size_t>(node.mesh)];
        // A node named as a marker, or drawing a mesh so named, places it and draws nothing.
        const std::string marker = CourseMarkers::isMarker(node.name)   ? node.name
                                   : CourseMarkers::isMarker(mesh.name) ? mesh.name
                                                                        : std::string();
        for (size_t number = 0; number < mesh.primitives.size(); ++number)
        {
            const tinygltf::Primitive& primitive = mesh.primitives[number];
            const std::string where = nodeName + ", primitive " + std::to_string(number);
            if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
            {
                messages_.push_back(path_ + ": " + where +
                                    " draws points, lines or strips, not triangles; left out");
                continue;
            }
            const auto position = primitive.attributes.find("POSITION");
            if (position == primitive.attributes.end())
            {
                messages_.push_back(path_ + ": " + where + " has no POSITION; left out");
                continue;
            }
            const AccessorReader positions(model_, position->second);
            // fits() has to be asked first, since type() and componentType() read through a
            // pointer that is null for an accessor not in the file.
            if (!positions.fits() || positions.type() != TINYGLTF_TYPE_VEC3 ||
                positions.componentType() != TINYGLTF_COMPONENT_TYPE_FLOAT)
            {
                messages_.push_back(path_ + ": " + where +
                                    "'s POSITION is not three floats a vertex inside its buffer");
                return false;
            }
            const auto known = firstVertex.find(position->second);
            // Primitives of one mesh often share a POSITION accessor and differ only in their
            // indices. Two of them over the same 8 vertices add 8 to the level and not 16. The map
            // lasts for this one call, because another node places the same accessor elsewhere.
            const int first = known != firstVertex.end() ? known->second
                                                         : addVertices(positions, transform, where);
            if (first < 0)
            {
                return false;
            }
            firstVertex[position->second] = first;

            std::vector<std::uint32_t> corners;
            if (primitive.indices >= 0)
            {
                const AccessorReader indices(model_, primitive.indices);
                // Zero is a placeholder that keeps componentType() from being called on an
                // accessor that does not fit; the test below then fails on fits() itself.
                const int type = indices.fits() ? indices.componentType() : 0;
                if (!indices.fits() || indices.type() != TINYGLTF_TYPE_SCALAR ||
                    (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                     type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                     type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT))
                {
                    messages_.push_back(path_ + ": " + where +
                                        "'s indices are not whole numbers inside their buffer");
                    return false;
                }
                for (size_t at = 0; at < indices.count(); ++at)
                {
                    corners.push_back(indices.whole(at));
                }
            }
            else
            {
                // Without indices the vertices are taken in order, so each three in a row make a
                // triangle.
                for (size_t at = 0; at < positions.count(); ++at)
                {
                    corners.push_back(static_cast<std::uint32_t>(at));
                }
            }
            // A marker's primitives never reach colourOf, so they are not counted among those
            // without a material.
            const Vector3 colour = marker.empty() ? colourOf(primitive.material) : Vector3();
            // One or two corners left over at the end make no triangle: with 7 corners the loop
            // runs at 0 and 3, and at 6 it stops because 8 is not below 7.
            for (size_t at = 0; at + 2 < corners.size(); at += 3)
            {
                const std::string place =
                    path_ + ": " + where + ", triangle " + std::to_string(at / 3);
                // Corners count from the start of the accessor, not of the level, so they are
                // compared with the accessor's count before `first` is added. With `first` 8,
                // corner 2 is vertex 10 of the level; a corner past the count would quietly pick a
                // vertex of another mesh.
                if (std::max({corners[at], corners[at + 1], corners[at + 2]}) >= positions.count())
                {
                    messages_.push_back(
                        place + " uses vertex " +
                        std::to_string(std::max({corners[at], corners[at + 1], corners[at + 2]})) +
                        ", but the primitive has " + std::to_string(positions.count()));
                    return false;
                }
                const int a = first + static_cast<int>(corners[at]);
                const int b = first + static_cast<int>(corners[at + 1]);
                const int c = first + static_cast<int>(corners[at + 2]);
                // Twelve bytes a triangle at the least, as level.txt's reader counts them.
                if (level_.triangles.size() >= NumberReader::kMaxFileBytes / 12)
                {
                    messages_.push_back(place + ": the scene draws more triangles than a "
                                                "level.txt can hold");
                    return false;
                }
                if (!marker.empty())
                {
                    // The triangle goes to the markers under the node's index, and the continue
                    // keeps it away from faces_, so it is not drawn.
                    markers_.add(marker, nodeIndex, {a, b, c}, level_, path_ + ": " + nodeName);
                    continue;
                }
                // A mirroring transform turns the corners' order round, and glTF keeps the front.
                faces_.add(mirrored ? std::vector<int>{a, c, b} : std::vector<int>{a, b, c}, colour,
                           place);
            }
        }
        return true;
    }

    /// Adds the accessor's vertices, transformed; returns the first one's index, or -1.
    int addVertices(const AccessorReader& positions, const Transform& m, const std::string& where)
    {
        // Nodes may place one mesh any number of times: no more than a level.txt can hold,
        // at six bytes a vertex at the least.
        constexpr size_t kMostVertices = NumberReader::kMaxFileBytes / 6;
        // Compares with the room that is left instead of adding the two counts, so a huge count
        // cannot overflow the sum. Being checked before the loop, a refusal adds no vertex.
        if (positions.count() > kMostVertices - level_.vertices.size())
        {
            messages_.push_back(path_ + ": " + where + ": the scene places more than " +
                                std::to_string(kMostVertices) +
                                " vertices, more than a level.txt can hold");
            return -1;
        }
        const int first = static_cast<int>(level_.vertices.size());
        for (size_t at = 0; at < positions.count(); ++at)
        {
            const double x = positions.single(at, 0);
            const double y = positions.single(at, 1);
            const double z = positions.single(at, 2);
            // In double, then to float as the OBJ reader reads a coordinate, then scaled in
            // float as it is: an identity transform gives the OBJ's numbers to the bit.
            const float placed[3] = {static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]),
                                     static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]),
                                     static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14])};
            // Checked after the narrowing to float, so that it catches a coordinate too large for
            // a float, such as 1e39, as well as infinities and nan from the file or the transform.
            if (!std::isfinite(placed[0]) || !std::isfinite(placed[1]) || !std::isfinite(placed[2]))
            {
                messages_.push_back(path_ + ": " + where + ": vertex " + std::to_string(at) +
                                    " is not a finite point once its node's transform is applied");
                return -1;
            }
            const float sx = placed[0] * options_.scale;
            const float sy = placed[1] * options_.scale;
            const float sz = placed[2] * options_.scale;
            // With zUp and a scale of 2, the point (1, 2, 3) becomes (2, 4, 6) and then (2, 6,
            // −4).
            level_.vertices.push_back(options_.zUp ? Vector3(sx, sz, -sy) : Vector3(sx, sy, sz));
        }
        return first;
    }

    // Called once for each primitive that is not a marker's, which is what makes the count of
    // missing materials right. An index outside the file's materials is treated like no material
    // at all.
    Vector3 colourOf(int material)
    {
        if (material < 0 || static_cast<size_t>(material) >= model_.materials.size())
        {
            ++withoutMaterial_;
            return {0.0f, TriangleShape::kGrassGreen, 0.0f};
        }
        const tinygltf::Material& found = model_.materials[static_cast<size_t>(material)];
        const std::vector<double>& factor = found.pbrMetallicRoughness.baseColorFactor;
        // A channel the file leaves out counts as 1, so a material without a base colour is white,
        // which is also glTF's default.
        const Vector3 colour(static_cast<float>(factor.size() > 0 ? factor[0] : 1.0),
                             static_cast<float>(factor.size() > 1 ? factor[1] : 1.0),
                             static_cast<float>(factor.size() > 2 ? factor[2] : 1.0));
        // Grass takes the same green as a primitive without a material, whatever the file says,
        // and keeps the red and blue of its own colour.
        return isGrass(model_, found) ? Vector3(colour.x, TriangleShape::kGrassGreen, colour.z)
                                      : colour;
    }

    // All but the count are references, so the model, the options and the rest must outlive the
    // reader, as they do in importGltf.
    const tinygltf::Model& model_;
    const std::string& path_;
    const ImportOptions& options_;
    Level& level_;
    ImportedFaces& faces_;
    CourseMarkers& markers_;
    std::vector<std::string>& messages_;
    size_t withoutMaterial_ = 0;
};

} // namespace

// Reads the whole file, has tinygltf parse it, then walks the chosen scene so that SceneReader
// fills the level through ImportedFaces and the markers. Every return of nothing drops the level
// built so far, but messages and whatever was already put in `origins` or `found` stay with the
// caller.
std::optional<Level> importGltf(const std::string& path, const ImportOptions& options,
                                std::vector<std::string>& messages, TriangleOrigins& origins,
                                CourseMarkers* found)
{
    DataFile file(path);
    std::string bytes;
    if (!file.isOpen() || !file.readAll(bytes, NumberReader::kMaxFileBytes))
    {
        messages.push_back(path + ": " + file.problem());
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    // Must come before loading, since the loader opens the model's buffer files through these
    // while it parses.
    loader.SetFsCallbacks({fileExists, expandedPath, readWholeFile, writeNothing, nullptr});
    // Only a base colour texture's file name counts: grass.bmp is the game's own image.
    loader.SetImageLoader(keepImageUnread, nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const size_t slash = path.find_last_of('/');
    // Where the loader looks for files named by relative uris: "models/hill.gltf" gives "models",
    // and a bare "hill.gltf" the current directory.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // The binary form is known by its first four bytes and not by the file's extension, so a
    // renamed file still loads. A file shorter than that compares unequal and is tried as text.
    const bool binary = bytes.compare(0, 4, "glTF") == 0;
    const bool loaded =
        binary ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(bytes.data()),
                                             static_cast<unsigned int>(bytes.size()), folder)
               : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(),
                                            static_cast<unsigned int>(bytes.size()), folder);
    // Passed on before the result is looked at, so warnings are shown for a model that loads as
    // well as for one that does not.
    addLines(path, warning, model, messages);
    if (!loaded)
    {
        addLines(path, error.empty() ? "cannot be read as glTF 2.0" : error, model, messages);
        return std::nullopt;
    }

    Level level;
    ImportedFaces faces(level, origins, options.doubleSided, messages);
    // Takes the markers when the caller wants none, so a marker node is treated the same either
    // way and its faces are not drawn.
    CourseMarkers unused;
    CourseMarkers& markers = found ? *found : unused;
    SceneReader reader(model, path, options, level, faces, markers, messages);
    std::vector<int> roots;
    // A file that names no default scene gets its first one. With no scenes at all there are no
    // roots, and the check for an empty level below refuses the file.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<size_t>(scene) < model.scenes.size())
    {
        roots = model.scenes[static_cast<size_t>(scene)].nodes;
    }
    for (const int root : roots)
    {
        if (!reader.addNode(root, kIdentity, 0))
        {
            return std::nullopt;
        }
    }
    if (reader.withoutMaterial() > 0)
    {
        messages.push_back(path + ": " + std::to_string(reader.withoutMaterial()) +
                           (reader.withoutMaterial() == 1 ? " primitive has" : " primitives have") +
                           " no material; drawn as grass");
    }
    // Asked only after the whole scene has been walked, so a refused face does not keep the faces
    // after it from being looked at.
    if (faces.refused() > 0)
    {
        return std::nullopt;
    }
    // Reached by an empty scene, by one whose primitives were all left out, and by one that holds
    // nothing but markers.
    if (level.triangles.empty())
    {
        messages.push_back(path + ": the scene draws no triangles; nothing to import");
        return std::nullopt;
    }
    markers.leaveOut(level);
    return level;
}
