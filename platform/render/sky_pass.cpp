// The sky behind everything: the rows of its grid that can show, where the depth buffer is
// still clear.
#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/renderer_impl.h"
#include "platform/render/sky_grid.h"

namespace rf {

void Renderer::Impl::skyPass(const FrameView& v) {
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky.use();
    const Mat4 invViewProj = glm::inverse(v.viewProj);
    glUniformMatrix4fv(sky.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
    setUniform(sky.uniform("uCameraPos"), v.lit.cameraPos);
    setUniform(sky.uniform("uTop"), v.env->skyTop);
    setUniform(sky.uniform("uHorizon"), v.env->skyHorizon);
    setUniform(sky.uniform("uGround"), v.env->skyGround);
    setUniform(sky.uniform("uSunDir"), v.lit.toSun);
    setUniform(sky.uniform("uSunColor"), v.lit.sunColor);
    glBindVertexArray(skyVao);
    const int firstRow = sky::firstVisibleRow(invViewProj, v.lit.cameraPos, v.lit.toSun);
    if (firstRow >= sky::kRows) return;
    glDrawArrays(GL_TRIANGLES, firstRow * sky::kVerticesPerRow,
                 (sky::kRows - firstRow) * sky::kVerticesPerRow);
    ++stats.drawCalls;
}

}  // namespace rf
