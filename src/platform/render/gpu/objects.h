#pragma once

#include "platform/render/drawing.h"
#include "platform/render/matrix.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Mesh;
struct FlatVertex;
struct Vertex;

/// Thin owners of OpenGL objects. Only the files of this folder and drawing.cpp include this.
namespace gpu {

/// Call when a context is gone: objects made in it are forgotten rather than deleted.
void ForgetContext();

/// Counts the draw calls of the frame being drawn.
FrameStats& Stats();

/// Owns one OpenGL object.
class Name {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Program };

    explicit Name(Kind kind);
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name();

    operator GLuint() const { return id; }
    bool FromThisContext() const;

private:
    Kind kind;
    GLuint id = 0;
    int context;
};

class Program {
public:
    /// The sources come without a version line. Throws std::runtime_error with the compiler's message.
    Program(const std::string& vertexSource, const std::string& fragmentSource);

    void Use() const { glUseProgram(name); }

    /// The program must be in use. `uniform` must be a literal; one that the shader lacks is ignored.
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const Vec2& value);
    void Set(const char* uniform, const Vec3& value);
    void Set(const char* uniform, const Vec4& value);
    void Set(const char* uniform, const Mat4& value);
    void Set(const char* uniform, std::span<const Vec4> values);

private:
    GLint Location(const char* uniform);

    Name name{Name::Kind::Program};
    std::vector<std::pair<const char*, GLint>> locations;
};

/// Where drawing goes.
struct Surface {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;

    void Bind() const;
    float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
    std::vector<Pixel> Read() const;
};

/// A surface whose colour and depth can be used as textures.
class Target {
public:
    enum class Holds { Color, ColorAndDepth, ShadowDepth };

    explicit Target(Holds holds) : holds(holds) {}

    /// Keeps the content when the size is the same.
    const Surface& Resize(int width, int height);
    const Surface& GetSurface() const { return surface; }
    void BindColor(int unit, GLint filter) const;
    void BindDepth(int unit) const;

private:
    Holds holds;
    Name framebuffer{Name::Kind::Framebuffer};
    Name color{Name::Kind::Texture};
    Name depth{Name::Kind::Texture};
    Surface surface;
};

/// Binds to unit 0, uploading what has changed.
void Bind(Texture& texture);
/// A surface that draws into the driver's copy of the texture.
Surface SurfaceOf(Texture& texture);

/// Draws with the program in use, uploading the mesh if it has changed.
void Draw(Mesh& mesh);
/// Draws only `ranges` of the mesh's indices.
void Draw(Mesh& mesh, std::span<const IndexRange> ranges);
/// Covers the surface; the vertex shader makes the corners from gl_VertexID.
void DrawScreenTriangle();

/// Indices of its own, drawn with the vertices of a mesh in place of the mesh's indices.
class IndexBuffer {
public:
    void Upload(std::span<const std::uint32_t> indices);
    /// Draws the triangles of `range` of these indices, uploading the mesh if it has changed.
    void Draw(Mesh& mesh, IndexRange range) const;

private:
    Name buffer{Name::Kind::Buffer};
};

/// Quads whose corners are sent anew for every frame.
class QuadStream {
public:
    void Upload(std::span<const Vertex> corners);
    void Upload(std::span<const FlatVertex> corners);
    void Draw(std::size_t firstCorner, std::size_t cornerCount);

private:
    void Send(const void* data, std::size_t cornerCount, std::size_t cornerSize);

    Name array{Name::Kind::VertexArray};
    Name vertices{Name::Kind::Buffer};
    Name indices{Name::Kind::Buffer};
    std::size_t indexedCorners = 0;
};

enum class Blend { Off, Alpha, Add };

void SetBlend(Blend blend);
void SetEnabled(GLenum capability, bool on);

inline Vec3 Rgb(const Color& color) { return {color.r, color.g, color.b}; }

inline Vec4 Rgba(const Color& color) { return {color.r, color.g, color.b, color.a}; }

} // namespace gpu
