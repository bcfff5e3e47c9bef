// The lit passes: the opaque batches nearest first, then the blended batches and the world's
// quads. Each material variant of the lit program is compiled on first use and gets the
// frame's uniforms once a frame.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/camera.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/light.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/shaders.h"

namespace rf {

void setUniform(int location, const Vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void setUniform(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}

Shader* Renderer::Impl::litShader(unsigned flags) {
    std::unique_ptr<Shader>& slot = litVariants[flags];
    if (slot) return slot.get();
    std::string defines = "#version 300 es\n";
    if (flags & kLitFlag) defines += "#define LIT\n";
    if (flags & kShadowedFlag)
        defines += "#define SHADOWED\n#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    if (flags & kSpecularFlag) defines += "#define SPECULAR\n";
    if (flags & kTexturedFlag) defines += "#define TEXTURED\n";
    auto shader = std::make_unique<Shader>();
    const std::string vs = defines + shaders::kLitVertex;
    const std::string fs = defines + shaders::kLitFragment;
    if (!shader->build("lit", vs.c_str(), fs.c_str())) return nullptr;
    slot = std::move(shader);
    litVariantState[flags] = {};  // a new program holds none of the uniforms
    return slot.get();
}

Shader* Renderer::Impl::useLit(unsigned flags, const LitFrame& f) {
    Shader* s = litShader(flags);
    if (!s) return nullptr;
    s->use();
    if (litFrameSet[flags] == frameNumber) return s;
    litFrameSet[flags] = frameNumber;
    glUniformMatrix4fv(s->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(s->uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    setUniform(s->uniform("uCameraPos"), f.cameraPos);
    // The light, the fog and the samplers stay as they are for a whole level: a program keeps
    // its uniforms, so they go again only when they change (on the web each call is a trip
    // through the browser's checks).
    LitVariantState& held = litVariantState[flags];
    const Vec2 fogRange(f.env->fogStart, 1.0f / std::max(f.env->fogEnd - f.env->fogStart, 1e-3f));
    const float texel = 1.0f / float(shadowSize);
    const bool known = held.lightSet;
    if (!known || held.toSun != f.toSun) setUniform(s->uniform("uSunDir"), f.toSun);
    if (!known || held.sunColor != f.sunColor) setUniform(s->uniform("uSunColor"), f.sunColor);
    if (!known || held.ambientSky != f.env->ambientSky)
        setUniform(s->uniform("uAmbientSky"), f.env->ambientSky);
    if (!known || held.ambientGround != f.env->ambientGround)
        setUniform(s->uniform("uAmbientGround"), f.env->ambientGround);
    if (!known || held.fogColor != f.env->fogColor)
        setUniform(s->uniform("uFogColor"), f.env->fogColor);
    if (!known || held.fogRange != fogRange)
        glUniform2f(s->uniform("uFogRange"), fogRange.x, fogRange.y);
    if (!known || held.shadowStrength != f.shadowStrength)
        glUniform1f(s->uniform("uShadowStrength"), f.shadowStrength);
    if ((flags & kShadowedFlag) && (!known || held.shadowTexel != texel))
        glUniform1f(s->uniform("uShadowTexel"), texel);
    if (!known) {
        glUniform1i(s->uniform("uTexture"), 0);
        glUniform1i(s->uniform("uShadowMap"), 1);
    }
    held.lightSet = true;
    held.toSun = f.toSun;
    held.sunColor = f.sunColor;
    held.ambientSky = f.env->ambientSky;
    held.ambientGround = f.env->ambientGround;
    held.fogColor = f.env->fogColor;
    held.fogRange = fogRange;
    held.shadowStrength = f.shadowStrength;
    held.shadowTexel = texel;
    return s;
}

void Renderer::Impl::drawBatches(const std::vector<const Batch*>& batches, const LitFrame* lit) {
    // All instances of the pass go up in one buffer; each batch points at its slice. The slices
    // go in the batcher's own order, which lasts from frame to frame, single instances first:
    // the draw order follows the camera and a count that changes moves every slice after it,
    // while a slice that keeps its place keeps its vertex array's pointers.
    instanceOrder.resize(batches.size());
    std::iota(instanceOrder.begin(), instanceOrder.end(), std::size_t(0));
    const auto slot = [&](std::size_t i) {
        return std::pair(batches[i]->instances.size() > 1, std::uintptr_t(batches[i]));
    };
    std::sort(instanceOrder.begin(), instanceOrder.end(),
              [&](std::size_t a, std::size_t b) { return slot(a) < slot(b); });
    instanceBases.resize(batches.size());
    instanceScratch.clear();
    for (const std::size_t i : instanceOrder) {
        instanceBases[i] = instanceScratch.size() * sizeof(InstanceData);
        const Batch& b = *batches[i];
        instanceScratch.insert(instanceScratch.end(), b.instances.begin(), b.instances.end());
    }
    const unsigned instances = lit ? litInstances : casterInstances;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceScratch.size() * sizeof(InstanceData)),
                 instanceScratch.data(), GL_STREAM_DRAW);
    const Shader* bound = nullptr;
    const Texture* boundTexture = nullptr;
    BlendMode blend = BlendMode::Opaque;  // what the pass began with
    glActiveTexture(GL_TEXTURE0);
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Batch* b = batches[i];
        const Mesh& mesh = *b->key.mesh;
        const Submesh sub = mesh.submesh(b->key.submesh);
        bindMesh(mesh, lit ? MeshPass::Lit : MeshPass::Depth, instances, instanceBases[i]);
        if (lit) {
            const BatchKey& k = b->key;
            unsigned flags = 0;
            if (k.shading == Shading::Lit) {
                flags |= kLitFlag;
                if (lit->shadows) flags |= kShadowedFlag;
                if (k.specular > 0.0f) flags |= kSpecularFlag;
            }
            if (k.texture) flags |= kTexturedFlag;
            Shader* shader = litShader(flags);
            if (!shader) continue;
            if (shader != bound) useLit(flags, *lit);
            bound = shader;
            LitVariantState& state = litVariantState[flags];
            const float shininess = std::max(k.shininess, 1.0f);
            if ((flags & kSpecularFlag) &&
                (state.specular != k.specular || state.shininess != shininess)) {
                glUniform1f(shader->uniform("uSpecular"), k.specular);
                glUniform1f(shader->uniform("uShininess"), shininess);
                state.specular = k.specular;
                state.shininess = shininess;
            }
            if (k.texture && k.texture != boundTexture) {
                bindTexture(const_cast<Texture&>(*k.texture));
                boundTexture = k.texture;
            }
            if (k.blend != blend && k.blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else if (k.blend != blend && k.blend == BlendMode::Transparent)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            if (k.blend != BlendMode::Opaque) blend = k.blend;
        }
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                                (void*)(std::size_t(sub.firstIndex) * sizeof(std::uint32_t)),
                                GLsizei(b->instances.size()));
        ++stats.drawCalls;
    }
}

void Renderer::Impl::opaquePass(const FrameView& v) {
    // The sky's flat colour far below the horizon, where the sky pass leaves out its rows.
    glClearColor(v.env->skyGround.r, v.env->skyGround.g, v.env->skyGround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    drawBatches(opaque.nearestFirst(v.lit.cameraPos), &v.lit);
}

void Renderer::Impl::blendedPass(const FrameView& v) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    drawBatches(blended.nonEmpty(), &v.lit);
    glDisable(GL_CULL_FACE);
    drawWorldQuads(v.worlds, *v.camera, v.viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace rf
