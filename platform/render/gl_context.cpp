/*
 * Tracks context life and generation, and skips deletes of GL names when no context is alive or
 * the name is 0.
 */
#include "platform/render/gl_context.h"

#include <GLES3/gl3.h>

namespace rf::gl {

namespace {
bool alive = false;
unsigned gen = 0;
}  // namespace

bool contextAlive() {
    return alive;
}
void setContextAlive(bool a) {
    // Only a change from dead to alive counts as a new context.
    if (a && !alive) ++gen;
    alive = a;
}
unsigned generation() {
    return gen;
}

void deleteTexture(unsigned name) {
    if (alive && name) glDeleteTextures(1, &name);
}
void deleteBuffer(unsigned name) {
    if (alive && name) glDeleteBuffers(1, &name);
}
void deleteVertexArray(unsigned name) {
    if (alive && name) glDeleteVertexArrays(1, &name);
}

}  // namespace rf::gl
