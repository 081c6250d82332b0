/*
 * Turns a RenderList into a finished picture with OpenGL ES 3. Each frame goes first into an
 * off-screen scene texture (sky, lit meshes, see-through meshes, debug lines), then through a
 * full-screen effects pass into the caller's framebuffer, and the UI goes on last so the effects
 * leave it alone. Meshes, images and font atlases are uploaded the first time a draw meets them
 * and kept under the address of their source object until the renderer is destroyed. Shader errors
 * from the constructor collect in one string, and Render draws nothing while it is set. The GL
 * context must be current for construction, drawing, reading back and destruction.
 */
#include "engine/backend/GlRenderer.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// The attribute numbers must match those set up in MeshFor. A mat4 attribute takes four locations,
// so aModel covers 2 to 5 and aBase starts at 6. Position, normal and uv advance per vertex; the
// rest advance per instance. The mat3 cast drops the model's translation, which must not move a
// normal.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aBase;
layout(location = 7) in vec4 aEmission;
layout(location = 8) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vBase;
out vec4 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vBase = aBase;
    vEmission = aEmission;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// The light direction is the way the light travels, hence the minus sign in the dot product;
// surfaces facing away get ambient light alone. Fog rises linearly with distance from the eye:
// with a range of 10 to 30, a point 20 away is mixed half with the fog colour. The lower limit of
// 0.001 avoids a division by zero when start and end are equal. The texture scales the emission as
// well as the base colour, but alpha comes from the base alone.
const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vBase;
in vec4 vEmission;
in vec2 vUv;
uniform sampler2D uBaseMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFogOn;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 texel = texture(uBaseMap, vUv);
    vec4 base = vBase * texel;
    vec3 color = base.rgb * (uAmbient + uLightColor * diffuse) + vEmission.rgb * texel.rgb;
    float distance = length(vWorld - uEye);
    float fog = uFogOn * clamp((distance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    outColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// A triangle that covers the screen, from the vertex number alone.
const char* kFullScreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vUv.y is 0 at the bottom of the screen. The lowest 35% is pure horizon colour, and the even mix
// falls at a height of 0.675, halfway between 0.35 and 1.
const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
    outColor = vec4(mix(uHorizon, uTop, smoothstep(0.35, 1.0, vUv.y)), 1.0);
}
)";

// r2 is the squared distance from the centre: 0.25 in the middle of an edge and 0.5 in a corner.
// Distortion 1 scales a corner's offset by 1 - 0.35 * 0.5 = 0.825, so it samples 0.9125 instead of
// 1 and the picture spreads outwards. Aberration 1 moves red and blue by 0.006 on each axis there,
// in opposite directions, with green staying put. The vignette leaves everything with r2 under
// 0.15 untouched.
const char* kPostFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uVignette;
uniform float uAberration;
uniform float uDistortion;
out vec4 outColor;
void main() {
    vec2 centred = vUv - 0.5;
    float r2 = dot(centred, centred);
    vec2 uv = 0.5 + centred * (1.0 - uDistortion * 0.35 * r2);
    vec2 shift = centred * uAberration * 0.012;
    vec3 color = vec3(texture(uScene, uv + shift).r, texture(uScene, uv).g, texture(uScene, uv - shift).b);
    color *= 1.0 - uVignette * smoothstep(0.15, 0.55, r2);
    outColor = vec4(color, 1.0);
}
)";

// UI positions are in pixels from the top left with y down, while clip space has y up, so y is
// negated. In an 800 by 600 window, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    vec2 ndc = aPosition / uWindow * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

// Solid fills sample a white texel and glyphs take their coverage from the
// atlas's red channel (mode 0); sprites are tinted pictures (mode 1).
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 outColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    outColor = uMode == 1 ? vColor * texel : vec4(vColor.rgb, vColor.a * texel.r);
}
)";

// Line ends are already in world space, so there is no model matrix.
const char* kLineVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kLineFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

// Uploaded to the GPU as it stands: position at byte 0, colour at byte 12, 28 bytes in all. A
// change in the order or number of fields needs the same change to the attribute offsets in the
// constructor.
struct LineVertex {
    float x, y, z, r, g, b, a;
};

// Uploaded as it stands too: position at byte 0, uv at 8, colour at 16, 32 bytes in all, matching
// the offsets in the constructor.
struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

// Returns the shader name even when compiling fails, so the caller must look at `error`. A failure
// replaces any message already there.
unsigned Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("a shader did not compile: ") + log;
    }
    return shader;
}

// Builds a program from two sources and returns its name even on failure; success shows only in
// `error` staying empty.
unsigned Link(const char* vertex, const char* fragment, std::string& error) {
    const GLuint program = glCreateProgram();
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex, error);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fragment, error);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program that holds it goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A shader that did not compile also makes the link fail. The check for an empty error keeps
    // the earlier, more useful message from being overwritten.
    if (!ok && error.empty()) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("a shader program did not link: ") + log;
    }
    return program;
}

// glUniform calls act on the program in use, so `program` must already be current. A name the
// shader lacks gives location -1, which GL ignores. Alpha is dropped.
void SetColor3(GLuint program, const char* name, const Color& c) {
    glUniform3f(glGetUniformLocation(program, name), c.r, c.g, c.b);
}

}  // namespace

// The GPU copy of one MeshData. The vertex array remembers the attribute layout and the index
// buffer, so binding it is enough to draw.
struct GlRenderer::GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// The programs share error_, so one broken shader stops all drawing, not just its own pass.
GlRenderer::GlRenderer() {
    litProgram_ = Link(kLitVertex, kLitFragment, error_);
    skyProgram_ = Link(kFullScreenVertex, kSkyFragment, error_);
    postProgram_ = Link(kFullScreenVertex, kPostFragment, error_);
    uiProgram_ = Link(kUiVertex, kUiFragment, error_);
    lineProgram_ = Link(kLineVertex, kLineFragment, error_);
    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so the
    // buffer must be bound first. Later refills with glBufferData keep the same name and need no
    // new setup.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<const void*>(12));
    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiBuffer_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(16));
    glBindVertexArray(0);
    // White for the UI's mode 0, which reads only red: a solid fill then gets full coverage.
    const std::uint8_t white = 255;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps, and a texture with a single level would count
    // as incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Meshes need a second white with all four channels. A one-channel texture samples as (1, 0,
    // 0, 1) and would turn an untextured mesh red.
    const std::uint8_t whiteRgba[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteRgba_);
    glBindTexture(GL_TEXTURE_2D, whiteRgba_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteRgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &instanceBuffer_);
    // Has no attributes enabled; the full-screen triangles make their corners from gl_VertexID.
    glGenVertexArrays(1, &emptyVao_);
}

// GL ignores the name 0 in these calls, so a renderer that never drew, and so has no scene target,
// can be destroyed the same way.
GlRenderer::~GlRenderer() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu->vao);
        glDeleteBuffers(1, &gpu->vertices);
        glDeleteBuffers(1, &gpu->indices);
    }
    for (auto& [font, texture] : atlases_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteTextures(1, &whiteRgba_);
    for (auto& [image, texture] : images_) glDeleteTextures(1, &texture);
    glDeleteBuffers(1, &uiBuffer_);
    glDeleteBuffers(1, &lineBuffer_);
    glDeleteVertexArrays(1, &lineVao_);
    glDeleteProgram(lineProgram_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteProgram(uiProgram_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(skyProgram_);
    glDeleteProgram(postProgram_);
}

// Uploads the mesh on first use and returns the kept copy afterwards. The key is the address, so
// changes to a MeshData after its first draw do not reach the GPU.
const GlRenderer::GpuMesh& GlRenderer::MeshFor(const MeshData& mesh) {
    auto& slot = meshes_[&mesh];
    if (slot) return *slot;
    slot = std::make_unique<GpuMesh>();
    GpuMesh& gpu = *slot;
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glGenBuffers(1, &gpu.indices);
    // The index buffer binding belongs to the bound vertex array, so it must happen while gpu.vao
    // is bound. The array buffer binding does not; each attribute records its own.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    gpu.indexCount = GLsizei(mesh.indices.size());
    // Per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // These attributes record the name of the instance buffer, not its contents, so DrawBatch can
    // refill it without touching any vertex array.
    constexpr GLsizei stride = sizeof(RenderList::Instance);
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(2 + column);
        // The matrix goes in as four columns of four floats, 16 bytes apart: column 2 feeds
        // location 4 from byte 32 of the model.
        glVertexAttribPointer(
            2 + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(RenderList::Instance, model) + sizeof(float) * 4 * column));
        // A divisor of 1 moves to the next value once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + column, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderList::Instance, base)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RenderList::Instance, emission)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    return gpu;
}

// The GL names are made once; a change of size only gives them new storage. The new contents are
// undefined until Render clears them. It returns early when the size is unchanged, without binding
// anything, so the caller binds the framebuffer itself.
void GlRenderer::EnsureSceneTarget(int width, int height) {
    if (sceneFbo_ && width == sceneWidth_ && height == sceneHeight_) return;
    if (!sceneFbo_) {
        glGenFramebuffers(1, &sceneFbo_);
        glGenTextures(1, &sceneColor_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    sceneWidth_ = width;
    sceneHeight_ = height;
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Aberration can push a sample just past the edge, for instance to 1.006 in a corner. Clamping
    // repeats the border pixel instead of wrapping round to the other side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
}

// After a shader error or with an empty size, the target is left untouched and the call count
// stays 0. The passes rely on the blend and depth state left by the one before, so their order
// matters.
void GlRenderer::Render(const RenderList& list, int width, int height, unsigned target) {
    lastDrawCalls_ = 0;
    if (!error_.empty() || width <= 0 || height <= 0) return;
    EnsureSceneTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sky.
    glUseProgram(skyProgram_);
    SetColor3(skyProgram_, "uTop", list.skyTop);
    SetColor3(skyProgram_, "uHorizon", list.skyHorizon);
    // The depth test is off here, which also stops depth writes, so the sky leaves the cleared far
    // depth and any mesh in view draws over it.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++lastDrawCalls_;

    // Meshes.
    if (list.hasCamera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUseProgram(litProgram_);
        const Mat4 viewProjection = list.projection * list.view;
        glUniformMatrix4fv(glGetUniformLocation(litProgram_, "uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        // Normalizing a zero vector would divide by zero, so a missing direction becomes light
        // from straight above.
        const Vec3 light =
            glm::length(list.lightDirection) > 0.0f ? glm::normalize(list.lightDirection) : Vec3{0.0f, -1.0f, 0.0f};
        glUniform3f(glGetUniformLocation(litProgram_, "uLightDirection"), light.x, light.y, light.z);
        SetColor3(litProgram_, "uLightColor", list.lightColor);
        SetColor3(litProgram_, "uAmbient", list.ambient);
        glUniform3f(glGetUniformLocation(litProgram_, "uEye"), list.eye.x, list.eye.y, list.eye.z);
        SetColor3(litProgram_, "uFogColor", list.fogColor);
        glUniform2f(glGetUniformLocation(litProgram_, "uFogRange"), list.fogStart, list.fogEnd);
        glUniform1f(glGetUniformLocation(litProgram_, "uFogOn"), list.fog ? 1.0f : 0.0f);
        glUniform1i(glGetUniformLocation(litProgram_, "uBaseMap"), 0);
        // DrawBatch binds its texture to whichever unit is active, and uBaseMap reads unit 0.
        glActiveTexture(GL_TEXTURE0);
        for (const RenderList::Batch& batch : list.batches) DrawBatch(batch);
    }

    // See-through quads over the rest; they write no depth, so none hides another.
    if (list.hasCamera && list.transparentCount() > 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Blending depends on order and nothing is sorted here, so the batches show in the order
        // the list gives. The depth test stays on, so solid meshes in front still hide them.
        for (const RenderList::Batch& batch : list.transparent) DrawBatch(batch);
        // glClear obeys the depth mask too: left off, it would keep the next frame from clearing
        // its depth.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawLines(list);

    // Full-screen effects into the target.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The target needs no clear, as the triangle covers the whole viewport with blending off. It
    // must not be the scene framebuffer, whose texture this pass reads.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(postProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glUniform1i(glGetUniformLocation(postProgram_, "uScene"), 0);
    glUniform1f(glGetUniformLocation(postProgram_, "uVignette"), list.vignette);
    glUniform1f(glGetUniformLocation(postProgram_, "uAberration"), list.chromaticAberration);
    glUniform1f(glGetUniformLocation(postProgram_, "uDistortion"), list.lensDistortion);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++lastDrawCalls_;
    DrawUi(list, width, height);
    glBindVertexArray(0);
}

// One instanced call per kMaxInstancesPerCall instances of the batch's mesh.
void GlRenderer::DrawBatch(const RenderList::Batch& batch) {
    // Skipping here also avoids uploading a mesh that has no instances to show.
    if (!batch.mesh || batch.instances.empty()) return;
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    const GpuMesh& mesh = MeshFor(*batch.mesh);
    glBindVertexArray(mesh.vao);
    const auto& instances = batch.instances;
    // With a limit of 500, for example, 1200 instances would go out as 500, 500 and 200.
    for (std::size_t first = 0; first < instances.size(); first += RenderList::kMaxInstancesPerCall) {
        const std::size_t count = std::min(RenderList::kMaxInstancesPerCall, instances.size() - first);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A fresh glBufferData for each part replaces the whole storage, so earlier draws keep the
        // data they were issued with.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(RenderList::Instance)), instances.data() + first,
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
        ++lastDrawCalls_;
    }
}

// No image, or one without any pixels, gives plain white, which leaves the instance's or quad's
// own colour unchanged. Others are uploaded once per address, so later changes to the pixels do
// not show.
unsigned GlRenderer::TextureFor(const Image* image) {
    if (!image || image->width <= 0 || image->height <= 0) return whiteRgba_;
    // emplace adds an entry only for an image not seen before; the 0 is a placeholder that
    // glGenTextures fills in through the iterator.
    auto [at, added] = images_.emplace(image, 0u);
    if (added) {
        glGenTextures(1, &at->second);
        glBindTexture(GL_TEXTURE_2D, at->second);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        // Mipmaps are made from level 0, so this must follow the upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return at->second;
}

// Without a font the quad is a solid fill, and the white texel gives it full coverage. An atlas is
// read once, at the font's first use.
unsigned GlRenderer::AtlasFor(const Font* font) {
    if (!font) return whiteTexture_;
    auto [at, added] = atlases_.emplace(font, 0u);
    if (added) {
        glGenTextures(1, &at->second);
        glBindTexture(GL_TEXTURE_2D, at->second);
        // Rows of one-byte texels are packed without padding, while GL by default expects each row
        // to start on a multiple of 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     font->atlas().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return at->second;
}

// One call for all of them, with no depth test so walls cannot hide them.
void GlRenderer::DrawLines(const RenderList& list) {
    if (!list.hasCamera || list.lines.empty()) return;
    std::vector<LineVertex> vertices;
    // Two vertices per line, both in the line's one colour.
    vertices.reserve(list.lines.size() * 2);
    for (const DebugLine& line : list.lines) {
        const Color& c = line.color;
        vertices.push_back({line.from.x, line.from.y, line.from.z, c.r, c.g, c.b, c.a});
        vertices.push_back({line.to.x, line.to.y, line.to.z, c.r, c.g, c.b, c.a});
    }
    glDisable(GL_DEPTH_TEST);
    glUseProgram(lineProgram_);
    const Mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(glGetUniformLocation(lineProgram_, "uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(LineVertex)), vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, GLsizei(vertices.size()));
    ++lastDrawCalls_;
}

// Quads in order; each run that shares a texture is one call.
void GlRenderer::DrawUi(const RenderList& list, int width, int height) {
    if (list.ui.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    glUniform2f(glGetUniformLocation(uiProgram_, "uWindow"), float(width), float(height));
    glUniform1i(glGetUniformLocation(uiProgram_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_);
    std::vector<UiVertex> vertices;
    std::size_t run = 0;
    // A run ends when the font or the image changes. Quads with fonts A, A, none, A make three
    // calls, not two, because gathering all of A would change what covers what.
    while (run < list.ui.size()) {
        const Font* font = list.ui[run].font;
        const Image* image = list.ui[run].image;
        const bool textured = font || image;
        vertices.clear();
        std::size_t end = run;
        for (; end < list.ui.size() && list.ui[end].font == font && list.ui[end].image == image; ++end) {
            const RenderList::UiQuad& q = list.ui[end];
            // A solid fill has no picture to map, so all four corners sample the middle of the
            // white texel.
            const Vec2 uv0 = textured ? q.uvMin : Vec2{0.5f}, uv1 = textured ? q.uvMax : Vec2{0.5f};
            const UiVertex a{q.min.x, q.min.y, uv0.x, uv0.y, q.color.r, q.color.g, q.color.b, q.color.a};
            const UiVertex b{q.max.x, q.min.y, uv1.x, uv0.y, q.color.r, q.color.g, q.color.b, q.color.a};
            const UiVertex c{q.max.x, q.max.y, uv1.x, uv1.y, q.color.r, q.color.g, q.color.b, q.color.a};
            const UiVertex d{q.min.x, q.max.y, uv0.x, uv1.y, q.color.r, q.color.g, q.color.b, q.color.a};
            // The corners run from a at the top left through b, c and d around the quad. The two
            // triangles share the diagonal from a to c.
            vertices.insert(vertices.end(), {a, b, c, a, c, d});
        }
        // The image decides both mode and texture, so a quad with both an image and a font is
        // drawn as a sprite.
        glUniform1i(glGetUniformLocation(uiProgram_, "uMode"), image ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, image ? TextureFor(image) : AtlasFor(font));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        ++lastDrawCalls_;
        run = end;
    }
    glDisable(GL_BLEND);
}

// Returns RGBA rows from the top, four bytes per pixel, and leaves `target` bound as the
// framebuffer.
std::vector<std::uint8_t> GlRenderer::ReadPixels(unsigned target, int width, int height) const {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    if (width <= 0 || height <= 0) return pixels;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows start at the bottom.
    const std::size_t row = std::size_t(width) * 4;
    // Swaps rows from the outside in. With 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays;
    // going past the middle would swap them back.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(y * row), pixels.begin() + std::ptrdiff_t((y + 1) * row),
                         pixels.begin() + std::ptrdiff_t((height - 1 - y) * row));
    }
    return pixels;
}

}  // namespace engine
