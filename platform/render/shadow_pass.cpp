// The sun's shadow map: only the texels the shadow cache names are drawn again, the static
// map's with the casters that stand still, the shadow map's copied from it and drawn over
// with the casters that move.
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/renderer_impl.h"

namespace rf {

void Renderer::Impl::drawCasters(const TexelRect* within, const std::vector<std::uint8_t>& isStill,
                                 bool still) {
    casters.begin();
    for (std::size_t i = 0; i < shadowCasters.size(); ++i) {
        const ShadowCaster& c = shadowCasters[i];
        if ((isStill[i] != 0) != still || (within && !c.rect.intersects(*within))) continue;
        casters.add(*c.mesh, c.submesh, plainMaterial(), c.model);
        ++stats.shadowCastersDrawn;
    }
    drawBatches(casters.nonEmpty(), nullptr);
}

bool Renderer::Impl::shadowPass(const FrameView& v) {
    if (!v.lit.shadows) return false;
    const ShadowPlan plan = shadowCache.plan(shadowCasters);
    glViewport(0, 0, shadowSize, shadowSize);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The light view does not mirror: outward faces are counter-clockwise there.
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth.use();
    glUniformMatrix4fv(depth.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.shadow.viewProj));
    const TexelRect whole{0, 0, shadowSize, shadowSize};
    const std::vector<TexelRect> all{whole};
    // The static map first, then its copy with the moving casters over it.
    glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo);
    glEnable(GL_SCISSOR_TEST);
    for (const TexelRect& rect : plan.full ? all : plan.staticRedraw) {
        glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(plan.full ? nullptr : &rect, plan.still, true);
    }
    for (const TexelRect& rect : plan.full ? all : plan.redraw) {
        glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
        glBlitFramebuffer(rect.x0, rect.y0, rect.x1, rect.y1, rect.x0, rect.y0, rect.x1, rect.y1,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        drawCasters(plan.full ? nullptr : &rect, plan.still, false);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, v.target);
    glViewport(0, 0, v.sceneW, v.sceneH);
    return true;
}

}  // namespace rf
