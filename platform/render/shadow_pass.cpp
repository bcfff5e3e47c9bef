// The sun's shadow map: only the texels the shadow cache names are cleared and drawn again,
// each with every caster that touches it.
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/renderer_impl.h"

namespace rf {

void Renderer::Impl::drawCasters(const TexelRect* within) {
    casters.begin();
    for (const ShadowCaster& c : shadowCasters)
        if (!within || c.rect.intersects(*within)) {
            casters.add(*c.mesh, c.submesh, plainMaterial(), c.model);
            ++stats.shadowCastersDrawn;
        }
    drawBatches(casters.nonEmpty(), nullptr);
}

bool Renderer::Impl::shadowPass(const FrameView& v) {
    if (!v.lit.shadows) return false;
    const ShadowPlan plan = shadowCache.plan(shadowCasters);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The light view does not mirror: outward faces are counter-clockwise there.
    glFrontFace(GL_CCW);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depth.use();
    glUniformMatrix4fv(depth.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.shadow.viewProj));
    if (plan.full) {
        glClear(GL_DEPTH_BUFFER_BIT);
        drawCasters(nullptr);
    } else {
        glEnable(GL_SCISSOR_TEST);
        for (const TexelRect& rect : plan.redraw) {
            glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawCasters(&rect);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, v.target);
    glViewport(0, 0, v.sceneW, v.sceneH);
    return true;
}

}  // namespace rf
