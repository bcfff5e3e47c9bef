#pragma once
// Whether a GL context is current. GPU objects are freed only while one is; after the window
// closes the driver has already released them.
namespace rf::gl {

bool contextAlive();
void setContextAlive(bool alive);
// Counts contexts made; GPU names from an earlier context are stale.
unsigned generation();
void deleteTexture(unsigned name);
void deleteBuffer(unsigned name);
void deleteVertexArray(unsigned name);

}  // namespace rf::gl
