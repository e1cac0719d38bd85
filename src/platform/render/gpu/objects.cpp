/*
 * Keeps OpenGL copies of textures and meshes up to date and issues the draw calls. A copy sits in
 * its owner's slot and is made or refreshed when it is bound, so callers never upload meshes or
 * textures themselves. Every OpenGL name remembers the context it came from; when the context is
 * gone, old copies count as missing and are replaced. Drawing also feeds the frame's counts and
 * decides when to flush.
 */
#include "platform/render/gpu/objects.h"

#include "platform/render/flat.h"
#include "platform/render/mesh.h"

#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace gpu {
namespace {

// Raised by ForgetContext. A Name is valid only while its own number equals this one.
int currentContext = 0;

/// The rasteriser's threads start on what has been sent only once it is flushed, and a frame's end waits for all of
/// them. Flushing every so many triangles lets them fill in the frame's first part while the main thread sends the
/// rest, so that the end waits only for the last share. The order of the work, and so the picture, stays the same.
constexpr int trianglesPerFlush = 15000;
// Runs on across draws, and across frames too, until the next flush.
int unflushedTriangles = 0;

/// A mesh's ranges go to the rasteriser in one call where it can take them so: it then checks and prepares its state
/// once for all of them, and draws them in their order, as a call for each would.
PFNGLMULTIDRAWELEMENTSEXTPROC multiDraw = nullptr;
// No context has the number -1, so the first call always looks the function up.
int multiDrawContext = -1;
// Kept between calls so that their memory is reused.
std::vector<GLsizei> rangeCounts;
std::vector<const void*> rangeStarts;

PFNGLMULTIDRAWELEMENTSEXTPROC MultiDraw()
{
    // Remembers the context in the same step as comparing it, so the lookup happens once per
    // context even when the extension is absent.
    if (std::exchange(multiDrawContext, currentContext) != currentContext) {
        multiDraw = SDL_GL_ExtensionSupported("GL_EXT_multi_draw_arrays") == SDL_TRUE
            ? reinterpret_cast<PFNGLMULTIDRAWELEMENTSEXTPROC>(SDL_GL_GetProcAddress("glMultiDrawElementsEXT"))
            : nullptr;
    }
    return multiDraw;
}

// The OpenGL side of a Texture, kept in its slot.
struct TextureCopy final : Resource {
    Name name{Name::Kind::Texture};
    // Zero is not a valid filter or wrap, so the first UpdateSampling sets both.
    GLint minFilter = 0;
    GLint wrap = 0;
    // Cleared when the pixels are uploaded or a camera is about to draw into the texture.
    bool mipmapsCurrent = false;
    // Filled, along with the depth, only for a texture that a camera draws into.
    std::optional<Name> framebuffer;
    std::optional<Name> depth;
};

// The vertex array records the index buffer and the vertex layout, so binding it is enough to draw
// an unchanged mesh.
struct MeshCopy final : Resource {
    Name name{Name::Kind::VertexArray};
    Name vertices{Name::Kind::Buffer};
    Name indices{Name::Kind::Buffer};
    // The mesh's revision that the buffers hold.
    std::uint64_t revision = 0;
};

/// Null when the slot is empty or holds an object of an earlier context.
template <class Copy>
Copy* CopyIn(Slot& slot)
{
    // The cast is unchecked: texture slots must hold only a TextureCopy and mesh slots only a
    // MeshCopy.
    auto* copy = static_cast<Copy*>(slot.resource.get());
    return copy && copy->name.FromThisContext() ? copy : nullptr;
}

template <class Copy>
Copy* MakeCopy(Slot& slot)
{
    // Destroys what the slot held. If that came from an earlier context, its Names leave OpenGL
    // alone.
    slot.resource = std::make_unique<Copy>();
    return static_cast<Copy*>(slot.resource.get());
}

void Compile(GLuint program, GLenum stage, const std::string& body)
{
    // The version has to be the first line of a shader, so bodies come without one.
    const std::string source = "#version 300 es\nprecision highp float;\n" + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    std::array<char, 1024> message{};
    // Read before the shader is released, and cut off at the size of the array.
    glGetShaderInfoLog(shader, message.size(), nullptr, message.data());
    glAttachShader(program, shader);
    // OpenGL keeps an attached shader alive until its program goes. Releasing it before the throw
    // means a failed compile leaves nothing behind.
    glDeleteShader(shader);
    if (!compiled) {
        throw std::runtime_error(std::string("A shader does not compile: ") + message.data());
    }
}

void SetSampling(GLenum kind, GLint minFilter, GLint magFilter, GLint wrap)
{
    glTexParameteri(kind, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(kind, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(kind, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(kind, GL_TEXTURE_WRAP_T, wrap);
}

// Attaches to whichever framebuffer is bound, so the caller binds its own first. The texture stays
// bound to the active unit.
void AttachDepth(GLuint texture, int width, int height, GLint format, GLint filter)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    // OpenGL ES wants a type that fits the depth format, even when no pixels are passed.
    const GLenum type = format == GL_DEPTH_COMPONENT16 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_DEPTH_COMPONENT, type, nullptr);
    SetSampling(GL_TEXTURE_2D, filter, filter, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
}

void UploadWhole(const Texture& texture)
{
    const void* bytes = texture.Bytes().data();
    const int width = texture.Width();
    const int height = texture.Height();
    if (texture.Layers() > 0) {
        glTexImage3D(
            GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, texture.Layers(), 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    } else if (texture.GetFormat() == Texture::Format::Coverage) {
        // One byte per texel, read by shaders as white with that byte as alpha: 128 gives about
        // (1, 1, 1, 0.5). Shaders need no special case for such textures.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, bytes);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes);
    }
}

void UploadRows(const Texture& texture, int first, int count)
{
    // Whole rows are sent even when less of them changed, since they lie one after another in
    // memory. In a texture 64 wide with four bytes a texel, row 20 starts at byte 5120.
    const std::size_t rowBytes = texture.Bytes().size() / texture.Height();
    const GLenum format = texture.GetFormat() == Texture::Format::Coverage ? GL_RED : GL_RGBA;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), count, format, GL_UNSIGNED_BYTE,
        texture.Bytes().data() + rowBytes * first);
}

// 8 & 7 is 0, but 6 & 5 is 4. Zero would pass the bit test, hence the check before it.
bool IsPowerOfTwo(int size) { return size > 0 && (size & (size - 1)) == 0; }

/// The next smaller level: each texel blends two by two of the level above, each pair half way and rounded, the
/// same as the software rasteriser's own generation gives.
std::vector<std::uint8_t> Halved(std::span<const std::uint8_t> level, glm::ivec3 size, int channels)
{
    const int width = std::max(size.x / 2, 1), height = std::max(size.y / 2, 1);
    std::vector<std::uint8_t> halved(static_cast<std::size_t>(width) * height * size.z * channels);
    // Halves round up whichever value comes first: 10 and 13 give 12, and so do 13 and 10.
    const auto blend = [](int a, int b) { return a + (((b - a) * 128 + 128) >> 8); };
    std::size_t out = 0;
    for (int layer = 0; layer < size.z; ++layer) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The limits matter when a side is already 1: both columns, or both rows, then
                // name the same texel.
                const int left = std::min(x * 2, size.x - 1), right = std::min(x * 2 + 1, size.x - 1);
                const int low = std::min(y * 2, size.y - 1), high = std::min(y * 2 + 1, size.y - 1);
                const auto at = [&](int column, int row, int channel) {
                    // Texels lie layer by layer, then row by row, with their channels side by
                    // side.
                    return static_cast<int>(level[((layer * size.y + row) * size.x + column) * channels + channel]);
                };
                for (int channel = 0; channel < channels; ++channel) {
                    halved[out++] =
                        static_cast<std::uint8_t>(blend(blend(at(left, low, channel), at(right, low, channel)),
                            blend(at(left, high, channel), at(right, high, channel))));
                }
            }
        }
    }
    return halved;
}

/// Makes the smaller levels on the CPU where it can, as the rasteriser would draw each layer of each level in turn.
/// A picture that a camera draws into holds what only the rasteriser has.
void MakeMipmaps(const Texture& texture, const TextureCopy& copy, GLenum kind)
{
    // OpenGL accepts other sizes as well, but the halving here is meant for sides that divide
    // evenly down to 1.
    if (copy.framebuffer || !IsPowerOfTwo(texture.Width()) || !IsPowerOfTwo(texture.Height())) {
        glGenerateMipmap(kind);
        return;
    }
    const bool coverage = texture.GetFormat() == Texture::Format::Coverage;
    const int channels = coverage ? 1 : 4;
    const GLint inside = coverage ? GL_R8 : GL_RGBA8;
    const GLenum format = coverage ? GL_RED : GL_RGBA;
    // Rows are packed tightly. By default OpenGL expects each to start on a multiple of 4 bytes,
    // which a small one-channel level does not.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glm::ivec3 size(texture.Width(), texture.Height(), std::max(texture.Layers(), 1));
    std::vector<std::uint8_t> level(texture.Bytes().begin(), texture.Bytes().end());
    // An 8 by 2 texture gets levels of 4 by 1, 2 by 1 and 1 by 1. The number of layers never
    // shrinks.
    for (int index = 1; size.x > 1 || size.y > 1; ++index) {
        level = Halved(level, size, channels);
        size = {std::max(size.x / 2, 1), std::max(size.y / 2, 1), size.z};
        if (kind == GL_TEXTURE_2D_ARRAY) {
            glTexImage3D(kind, index, inside, size.x, size.y, size.z, 0, format, GL_UNSIGNED_BYTE, level.data());
        } else {
            glTexImage2D(kind, index, inside, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, level.data());
        }
    }
}

void UpdateSampling(const Texture& texture, TextureCopy& copy, GLenum kind)
{
    const bool linear = texture.filter == Texture::Filter::Linear;
    const GLint magFilter = linear ? GL_LINEAR : GL_NEAREST;
    const GLint mipFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    const GLint minFilter = texture.mipmaps ? mipFilter : magFilter;
    const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Comparing the smaller filter is enough: switching between linear and nearest changes it with
    // or without mipmaps, so the larger filter cannot change unnoticed.
    if (minFilter != copy.minFilter || wrap != copy.wrap) {
        SetSampling(kind, minFilter, magFilter, wrap);
        copy.minFilter = minFilter;
        copy.wrap = wrap;
    }
    // A mipmap filter needs every level to be present. They are made only here, so textures
    // without mipmaps never pay for them.
    if (texture.mipmaps && !copy.mipmapsCurrent) {
        MakeMipmaps(texture, copy, kind);
        copy.mipmapsCurrent = true;
    }
}

void Attribute(GLuint index, GLint size, GLenum type, bool normalised, std::size_t stride, std::size_t offset)
{
    glEnableVertexAttribArray(index);
    // OpenGL ties the attribute to the array buffer bound at this moment, so that buffer must be
    // bound first, as must the vertex array.
    glVertexAttribPointer(
        index, size, type, normalised, static_cast<GLsizei>(stride), reinterpret_cast<const void*>(offset));
}

void DescribeVertex()
{
    Attribute(0, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, position));
    Attribute(1, 2, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, uv));
    // Normalised, so a byte of 255 reaches the shader as 1.0. The bytes of attribute 4 arrive as
    // plain numbers.
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), offsetof(Vertex, color));
    Attribute(3, 3, GL_FLOAT, false, sizeof(Vertex), offsetof(Vertex, normal));
    // Layer, bone and glow, and the padding after them.
    Attribute(4, 4, GL_UNSIGNED_BYTE, false, sizeof(Vertex), offsetof(Vertex, layer));
    // Four bytes are read from `layer` on, so they must not reach into the next vertex.
    static_assert(offsetof(Vertex, layer) + 4 <= sizeof(Vertex));
}

// Feeds two counters: the frame's, which DrawFrame resets, and the one that a flush resets.
void CountDrawn(std::size_t indexCount)
{
    Stats().triangles += static_cast<int>(indexCount / 3);
    unflushedTriangles += static_cast<int>(indexCount / 3);
}

void DrawIndexed(std::size_t first, std::size_t count)
{
    // The offset is in bytes: a range that starts at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
    Stats().drawCalls++;
    CountDrawn(count);
}

void DrawIndexed(std::span<const IndexRange> ranges)
{
    // A single range gains nothing from the extension. An empty list also takes the simple path
    // and draws nothing.
    const auto draw = ranges.size() > 1 ? MultiDraw() : nullptr;
    if (!draw) {
        for (const IndexRange& range : ranges) {
            DrawIndexed(range.first, range.count);
        }
        return;
    }
    rangeCounts.clear();
    rangeStarts.clear();
    for (const IndexRange& range : ranges) {
        rangeCounts.push_back(static_cast<GLsizei>(range.count));
        rangeStarts.push_back(reinterpret_cast<const void*>(range.first * sizeof(std::uint32_t)));
        CountDrawn(range.count);
    }
    draw(GL_TRIANGLES, rangeCounts.data(), GL_UNSIGNED_INT, rangeStarts.data(), static_cast<GLsizei>(ranges.size()));
    // However many ranges it covers, this counts as one draw call.
    Stats().drawCalls++;
}

template <class T>
void Fill(GLenum binding, GLuint buffer, const std::vector<T>& data)
{
    // The element binding is part of the bound vertex array, so callers filling an index buffer
    // must bind the right array first.
    glBindBuffer(binding, buffer);
    glBufferData(binding, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

/// Binds the mesh's vertex array, uploading the mesh if it has changed.
const MeshCopy& BindCurrent(Mesh& mesh)
{
    auto* copy = CopyIn<MeshCopy>(mesh.slot);
    if (!copy) {
        copy = MakeCopy<MeshCopy>(mesh.slot);
    }
    // Has to come before the uploads, so that the index buffer and layout are recorded in this
    // mesh's array.
    glBindVertexArray(copy->name);
    if (copy->revision != mesh.Revision()) {
        Fill(GL_ARRAY_BUFFER, copy->vertices, mesh.Vertices());
        Fill(GL_ELEMENT_ARRAY_BUFFER, copy->indices, mesh.Indices());
        // Needs the vertex buffer that Fill has just bound. The element buffer filled since uses
        // another binding.
        DescribeVertex();
        copy->revision = mesh.Revision();
    }
    return *copy;
}

/// Hands what has been sent so far to the rasteriser's threads, so that they work while more is sent.
void FlushNowAndThen()
{
    if (unflushedTriangles >= trianglesPerFlush) {
        glFlush();
        unflushedTriangles = 0;
    }
}

} // namespace

// Makes every existing Name stale at once, without touching OpenGL. Call it when the context goes,
// after destroying whatever should still be deleted properly.
void ForgetContext() { currentContext++; }

FrameStats& Stats()
{
    static FrameStats stats;
    return stats;
}

Name::Name(Kind kind) : kind(kind), context(currentContext)
{
    switch (kind) {
    case Kind::Texture: glGenTextures(1, &id); break;
    case Kind::Buffer: glGenBuffers(1, &id); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &id); break;
    case Kind::Program: id = glCreateProgram(); break;
    }
}

Name::~Name()
{
    // In a new context the same number may belong to another object, which must not be deleted.
    if (!FromThisContext()) {
        return;
    }
    switch (kind) {
    case Kind::Texture: glDeleteTextures(1, &id); break;
    case Kind::Buffer: glDeleteBuffers(1, &id); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
    case Kind::Program: glDeleteProgram(id); break;
    }
}

bool Name::FromThisContext() const { return context == currentContext; }

Program::Program(const std::string& vertexSource, const std::string& fragmentSource)
{
    // If compiling or linking throws, the Name is already complete, so its destructor deletes the
    // program.
    Compile(name, GL_VERTEX_SHADER, vertexSource);
    Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name);

    GLint linked = 0;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> message{};
        glGetProgramInfoLog(name, message.size(), nullptr, message.data());
        throw std::runtime_error(std::string("A shader does not link: ") + message.data());
    }
}

GLint Program::Location(const char* uniform)
{
    for (const auto& [known, location] : locations) {
        if (known == uniform) {
            return location;
        }
    }
    // A uniform the program lacks gives -1, which is remembered too. OpenGL ignores values set at
    // -1, so setting an unused uniform does nothing.
    return locations.emplace_back(uniform, glGetUniformLocation(name, uniform)).second;
}

// Like all the setters, this acts on the program in use, so call Use first.
void Program::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }

void Program::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }

void Program::Set(const char* uniform, const Vec2& value) { glUniform2f(Location(uniform), value.x, value.y); }

void Program::Set(const char* uniform, const Vec3& value) { glUniform3f(Location(uniform), value.x, value.y, value.z); }

void Program::Set(const char* uniform, const Vec4& value)
{
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void Program::Set(const char* uniform, const Mat4& value)
{
    // glm stores matrices column by column, as OpenGL expects, so nothing is transposed.
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &value[0].x);
}

void Program::Set(const char* uniform, std::span<const Vec4> values)
{
    // Needs at least one value, as it takes the address of the first.
    glUniform4fv(Location(uniform), static_cast<GLsizei>(values.size()), &values.front().x);
}

void Surface::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The viewport is not part of a framebuffer, so it has to follow each change of surface.
    glViewport(0, 0, width, height);
}

std::vector<Pixel> Surface::Read() const
{
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height);
    Bind();
    // Rows come from the bottom up, as OpenGL counts them. The surface stays bound afterwards.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

const Surface& Target::Resize(int width, int height)
{
    // An unchanged size keeps the textures and what they hold, and binds nothing, so callers must
    // bind the surface themselves.
    if (width == surface.width && height == surface.height) {
        return surface;
    }
    surface = {framebuffer, width, height};
    surface.Bind();
    glActiveTexture(GL_TEXTURE0);
    if (holds == Holds::ShadowDepth) {
        AttachDepth(depth, width, height, GL_DEPTH_COMPONENT16, GL_LINEAR);
        // Lookups then return the result of a depth comparison instead of the depth, for use with
        // a shadow sampler.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        const GLenum none = GL_NONE;
        // This framebuffer has no colour, so drawing and reading colour are switched off for it.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        return surface;
    }
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (holds == Holds::ColorAndDepth) {
        AttachDepth(depth, width, height, GL_DEPTH_COMPONENT24, GL_NEAREST);
    }
    return surface;
}

void Target::BindColor(int unit, GLint filter) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, color);
    // The filter is a property of the texture, so it is set on every bind in case the last user
    // chose another.
    SetSampling(GL_TEXTURE_2D, filter, filter, GL_CLAMP_TO_EDGE);
}

void Target::BindDepth(int unit) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth);
}

void Bind(Texture& texture)
{
    const GLenum kind = texture.Layers() > 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
    auto* copy = CopyIn<TextureCopy>(texture.slot);
    const bool fresh = !copy;
    if (fresh) {
        copy = MakeCopy<TextureCopy>(texture.slot);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(kind, copy->name);

    const PixelRect changes = texture.TakeChanges();
    if (fresh || !changes.Empty()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A fresh copy has no storage yet, so it needs the whole upload whatever has changed.
        // UploadRows handles only plain 2D textures, so layered ones are sent whole too.
        if (fresh || texture.Layers() > 0) {
            UploadWhole(texture);
        } else {
            UploadRows(texture, changes.y, changes.height);
        }
        copy->mipmapsCurrent = false;
    }
    // Comes after the upload, because only the largest level was sent and the smaller ones may
    // have to be remade.
    UpdateSampling(texture, *copy, kind);
}

Surface SurfaceOf(Texture& texture)
{
    // Ensures that the copy exists and has storage to attach. Pending changes to the pixels go up
    // now, before the camera draws over them.
    Bind(texture);
    auto& copy = *CopyIn<TextureCopy>(texture.slot);
    if (!copy.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, copy.framebuffer.emplace(Name::Kind::Framebuffer));
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.name, 0);
        AttachDepth(copy.depth.emplace(Name::Kind::Texture), texture.Width(), texture.Height(), GL_DEPTH_COMPONENT24,
            GL_NEAREST);
    }
    // The camera is about to change the largest level. The next Bind remakes the others with
    // glGenerateMipmap, as the framebuffer marks this texture as drawn into.
    copy.mipmapsCurrent = false;
    return {*copy.framebuffer, texture.Width(), texture.Height()};
}

void Draw(Mesh& mesh) { Draw(mesh, std::array{IndexRange{0, mesh.Indices().size()}}); }

void Draw(Mesh& mesh, std::span<const IndexRange> ranges)
{
    BindCurrent(mesh);
    DrawIndexed(ranges);
    FlushNowAndThen();
}

void IndexBuffer::Upload(std::span<const std::uint32_t> indices)
{
    // Not through the element binding, which belongs to whatever vertex array is bound.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

void IndexBuffer::Draw(Mesh& mesh, IndexRange range) const
{
    // Before the buffer below, because this binds the mesh's array and may upload its own indices.
    const MeshCopy& copy = BindCurrent(mesh);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    DrawIndexed(range.first, range.count);
    // The array remembers its index buffer. Without this, later draws of the unchanged mesh would
    // use these indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    FlushNowAndThen();
}

void DrawScreenTriangle()
{
    // No vertex data is supplied, so the shader has to work out its three corners from
    // gl_VertexID.
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Stats().drawCalls++;
    Stats().triangles++;
}

void QuadStream::Upload(std::span<const Vertex> corners)
{
    Send(corners.data(), corners.size(), sizeof(Vertex));
    // After Send, which leaves the stream's array and vertex buffer bound for the description to
    // refer to.
    DescribeVertex();
}

void QuadStream::Upload(std::span<const FlatVertex> corners)
{
    Send(corners.data(), corners.size(), sizeof(FlatVertex));
    Attribute(0, 3, GL_FLOAT, false, sizeof(FlatVertex), offsetof(FlatVertex, position));
    Attribute(1, 2, GL_FLOAT, false, sizeof(FlatVertex), offsetof(FlatVertex, uv));
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, sizeof(FlatVertex), offsetof(FlatVertex, color));
}

void QuadStream::Send(const void* data, std::size_t cornerCount, std::size_t cornerSize)
{
    glBindVertexArray(array);
    // The pattern is the same for all quads, so it is rebuilt only when more corners come than
    // ever before. Doubling keeps that rare: 100 corners prepare indices for 200.
    if (cornerCount > indexedCorners) {
        indexedCorners = cornerCount * 2;
        std::vector<std::uint32_t> pattern;
        for (std::uint32_t first = 0; first < indexedCorners; first += 4) {
            // The quad starting at 4 gives 4, 5, 6 and 4, 6, 7. If its last corner repeats the
            // third, the second triangle has no area, which is how a single triangle is drawn.
            pattern.insert(pattern.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        Fill(GL_ELEMENT_ARRAY_BUFFER, indices, pattern);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // Replaces the whole store, so an upload discards the corners of the one before.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cornerCount * cornerSize), data, GL_STREAM_DRAW);
}

void QuadStream::Draw(std::size_t firstCorner, std::size_t cornerCount)
{
    glBindVertexArray(array);
    // Six indices for every four corners: corner 8 with a count of 4 draws 6 indices from index
    // 12. The first corner must be a multiple of 4.
    DrawIndexed(firstCorner / 4 * 6, cornerCount / 4 * 6);
}

void SetBlend(Blend blend)
{
    SetEnabled(GL_BLEND, blend != Blend::Off);
    if (blend == Blend::Alpha) {
        // Alpha has its own factors so that cover adds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (blend == Blend::Add) {
        // Adds light in proportion to the source's alpha and leaves the surface's alpha as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
}

void SetEnabled(GLenum capability, bool on)
{
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

} // namespace gpu
