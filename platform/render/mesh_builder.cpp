/*
 * Builds flat-shaded meshes from polygons. The make functions compute corner points and pass them
 * to MeshBuilder::addFace, which drops degenerate faces, turns the rest away from an inside point
 * and lets emit write vertices and indices. Shapes can therefore list points in either winding, as
 * long as each face looks outward from that inside point. build closes the submeshes, computes the
 * bounds and empties the builder.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace rf {

namespace {

// Compared with the squared length of a normal that is twice the area long, so faces below about
// 5e-6 square units are dropped.
constexpr float kMinArea = 1e-10f;

// Newell's method: robust for any planar polygon, length twice the area.
Vec3 polygonNormal(std::span<const Vec3> p) {
    // Reversing the point order flips the sign of the result, which addFace relies on to detect
    // inward faces.
    Vec3 n(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Planar projection on the face's dominant axis, in world units, so textures tile evenly.
Vec2 planarUv(const Vec3& p, const Vec3& n) {
    const Vec3 a = glm::abs(n);
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

// Angle 0 lies on +x and grows toward +z.
Vec3 ring(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

// Each face gets its own vertices, even where positions coincide, so normals, colours and uvs stay
// sharp at edges. The fan from the first point needs a convex polygon: a quad becomes 0 1 2 and 0
// 2 3.
void MeshBuilder::emit(std::span<const Vec3> points, const Vec3& normal) {
    const auto base = std::uint32_t(mesh_.vertices.size());
    Color c = color_;
    if (jitter_ > 0.0f) {
        // Hashes the running face number, so the same build order gives the same shades. The
        // factor lies within 1 - jitter and 1 + jitter, for example 0.93 to 1.07 at 0.07, and
        // alpha is left alone.
        std::uint32_t h = ++faceCount_ * 2654435761u;
        h ^= h >> 15;
        const float k = 1.0f + jitter_ * (float(h % 2001u) / 1000.0f - 1.0f);
        c = Color(c.r * k, c.g * k, c.b * k, c.a);
    }
    for (const Vec3& p : points) mesh_.vertices.push_back({p, normal, c, planarUv(p, normal)});
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh_.indices.push_back(base);
        mesh_.indices.push_back(base + i);
        mesh_.indices.push_back(base + i + 1);
    }
}

void MeshBuilder::addFace(std::span<const Vec3> points) {
    if (points.size() < 3) return;
    // A face is cut only if all its points lie beyond the limit; one that touches or crosses it
    // stays whole.
    if (std::all_of(points.begin(), points.end(), [&](const Vec3& p) { return p.z > backCut_; }))
        return;
    Vec3 n = polygonNormal(points);
    const float len2 = glm::dot(n, n);
    if (len2 < kMinArea) return;
    n /= std::sqrt(len2);
    Vec3 centroid(0.0f);
    for (const Vec3& p : points) centroid += p;
    centroid /= float(points.size());
    // A normal pointing away from inside_ means the order is right. Otherwise the points are
    // reversed and the normal negated together, so that winding and lighting agree.
    if (glm::dot(n, centroid - inside_) >= 0.0f) {
        emit(points, n);
        return;
    }
    std::vector<Vec3> reversed(points.rbegin(), points.rend());
    emit(reversed, -n);
}

// Unlike addFace this keeps the caller's winding and ignores the inside point and back cut, so the
// order of a, b and c decides which side faces out.
void MeshBuilder::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float len2 = glm::dot(n, n);
    if (len2 < kMinArea) return;
    const Vec3 p[3] = {a, b, c};
    emit(p, n / std::sqrt(len2));
}

void MeshBuilder::addMesh(const Mesh& mesh, const Mat4& m, const Color& tint) {
    const auto base = std::uint32_t(mesh_.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. The matrix must be
    // invertible, so no axis may be scaled to zero.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (Vertex v : mesh.vertices) {
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(nm * v.normal);
        v.color = v.color * tint;
        mesh_.vertices.push_back(v);
    }
    // Indices are shifted past the vertices already present. The source's submesh ranges are not
    // carried over; its triangles join the submesh now open.
    for (std::uint32_t i : mesh.indices) mesh_.indices.push_back(base + i);
}

// Closes the range of indices added since the last call. After 36 indices and then 12 more, two
// calls give {0, 36} and {36, 12}.
void MeshBuilder::nextSubmesh() {
    const auto end = std::uint32_t(mesh_.indices.size());
    mesh_.submeshes.push_back({submeshStart_, end - submeshStart_});
    submeshStart_ = end;
}

Mesh MeshBuilder::build() {
    // The last range is closed here, so callers call nextSubmesh only between submeshes. Without
    // such a call the list stays empty, which means one submesh over everything.
    if (!mesh_.submeshes.empty()) nextSubmesh();
    mesh_.recalculateBounds();
    mesh_.markChanged();
    Mesh out = std::move(mesh_);
    // Lets the builder be used again; colour, jitter and the face count carry over.
    mesh_ = Mesh();
    submeshStart_ = 0;
    return out;
}

Mesh makeBox(const BoxShape& shape) {
    // A zero size is raised to a tiny thickness so that the faces keep distinct corners.
    const Vec3 h = glm::max(shape.size * 0.5f, Vec3(1e-4f));
    // Staying below the smallest half size keeps cuts from opposite corners from meeting.
    const float maxCut = std::min({h.x, h.y, h.z}) * 0.95f;
    // For each corner, the three points where its chamfer meets the three faces.
    Vec3 corner[8][3];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the corner number choose the side in x, y and z, so corner 5 is (+,
        // -, +).
        const Vec3 s((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const float cut = std::clamp(std::max(shape.bevel, shape.chips[i]), 0.0f, maxCut);
        for (int axis = 0; axis < 3; ++axis) {
            // Pulls the corner in along all axes, then puts one back on the face. For a unit box
            // with a cut of 0.1, corner 7 gives (0.5, 0.4, 0.4) on the +x face.
            Vec3 p = s * (h - Vec3(cut));
            p[axis] = s[axis] * h[axis];
            corner[i][axis] = p;
        }
    }
    MeshBuilder b;
    b.setColor(shape.color);
    b.setColorJitter(shape.colorJitter);
    // Drops the +z face and the chamfers wholly in the back half; side faces reach into the front
    // half and stay.
    if (shape.openBack) b.setBackCut(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            // The four corners on this face, in order around it.
            int ids[4];
            const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // For the +x face this gives corners 1, 3, 7, 5, a closed loop. The -x face runs the
            // same way round and is turned by addFace.
            for (int k = 0; k < 4; ++k)
                ids[k] = (side << axis) | (order[k][0] << u) | (order[k][1] << v);
            b.addFace({corner[ids[0]][axis], corner[ids[1]][axis], corner[ids[2]][axis],
                       corner[ids[3]][axis]});
        }
    }
    // Edge strips between two faces, split in two triangles where the corners differ.
    for (int along = 0; along < 3; ++along) {
        const int a = (along + 1) % 3;
        const int c = (along + 2) % 3;
        for (int sa = 0; sa < 2; ++sa)
            for (int sc = 0; sc < 2; ++sc) {
                // The edge's lower corner; setting the bit of its axis gives the corner at the
                // other end. The three loops together visit all 12 edges.
                const int i0 = (sa << a) | (sc << c);
                const int i1 = i0 | (1 << along);
                b.addFace({corner[i0][a], corner[i1][a], corner[i1][c]});
                b.addFace({corner[i0][a], corner[i1][c], corner[i0][c]});
            }
    }
    // Where the cut is zero a corner's three points coincide, so its triangle and any strip
    // between two such corners have no area and addFace drops them.
    for (auto& k : corner) b.addFace({k[0], k[1], k[2]});
    // An uncut box has six quads, or 36 indices. The shadow box comes from this same function, so
    // the recursion ends only because a default BoxShape has no cuts.
    Mesh out = b.build();
    // Chamfers add four times the triangles and change nothing in a shadow.
    if (out.indices.size() > 36) out.shadowMesh = std::make_shared<Mesh>(makeBox(shape.size));
    return out;
}

Mesh makeBox(const Vec3& size, const Color& color) {
    BoxShape shape;
    shape.size = size;
    shape.color = color;
    return makeBox(shape);
}

Mesh makePrism(int sides, float radius, float height, const Color& color) {
    sides = std::max(sides, 3);
    const float y = height * 0.5f;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < sides; ++i) {
        const float t = 2.0f * kPi * float(i) / float(sides);
        top.push_back(ring(radius, t, y));
        bottom.push_back(ring(radius, t, -y));
    }
    MeshBuilder b;
    b.setColor(color);
    b.addFace(top);
    // Listed in the same order as the top; addFace turns it to face down.
    b.addFace(bottom);
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        b.addFace({bottom[i], bottom[j], top[j], top[i]});
    }
    return b.build();
}

Mesh makeCylinder(int segments, float radius, float height, const Color& color) {
    // Sides are still flat-shaded, so the segment count decides how round it looks.
    return makePrism(std::max(segments, 6), radius, height, color);
}

Mesh makeGem(const GemShape& g) {
    // Fewer than three facets would not enclose a volume.
    const int n = std::max(g.facets, 3);
    const float step = 2.0f * kPi / float(n);
    const float girdleTop = g.girdleHeight * 0.5f;
    const float tableY = girdleTop + g.crownHeight;
    const float culetY = -girdleTop - g.pavilionDepth;
    std::vector<Vec3> table, upper, lower;
    for (int i = 0; i < n; ++i) {
        table.push_back(ring(g.radius * g.tableRatio, step * float(i), tableY));
        // The girdle is turned half a step against the table. With 8 facets the table corners lie
        // at 0 and 45 degrees and the girdle corner between them at 22.5, which makes the
        // triangles interlock.
        upper.push_back(ring(g.radius, step * (float(i) + 0.5f), girdleTop));
        lower.push_back(ring(g.radius, step * (float(i) + 0.5f), -girdleTop));
    }
    // The inside point sits between table and culet, where every facet is convex around it.
    MeshBuilder b(Vec3(0.0f, (tableY + culetY) * 0.5f, 0.0f));
    b.setColor(g.color);
    b.addFace(table);
    const Vec3 culet(0.0f, culetY, 0.0f);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Adding n first keeps the remainder from going negative at i = 0.
        const int prev = (i + n - 1) % n;
        b.addFace({table[i], table[j], upper[i]});            // star facets
        b.addFace({upper[prev], upper[i], table[i]});         // kite halves between the stars
        b.addFace({upper[i], upper[j], lower[j], lower[i]});  // girdle band
        b.addFace({lower[i], lower[j], culet});               // pavilion
    }
    return b.build();
}

Mesh makeSphere(int subdivisions, float radius, const Color& color) {
    // The golden ratio, which places the 12 points below as the corners of a regular icosahedron.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                           {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                           {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = glm::normalize(p);
    std::vector<std::array<int, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass splits every triangle into four: 20, 80, 320 and at most 1280 faces, as the count
    // is clamped to 3.
    for (int s = 0; s < std::clamp(subdivisions, 0, 3); ++s) {
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            // The smaller index goes first, so the two faces sharing an edge find the same
            // midpoint and no duplicate is made.
            const auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            // Normalising pushes the midpoint out onto the unit sphere; the radius is applied only
            // when the faces are added.
            v.push_back(glm::normalize(v[a] + v[b]));
            return mid[key] = int(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> next;
        for (auto& f : faces) {
            const int ab = midpoint(f[0], f[1]);
            const int bc = midpoint(f[1], f[2]);
            const int ca = midpoint(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces.swap(next);
    }
    MeshBuilder b;
    b.setColor(color);
    for (auto& f : faces) b.addFace({v[f[0]] * radius, v[f[1]] * radius, v[f[2]] * radius});
    return b.build();
}

Mesh makeCapsule(float radius, float height, int segments, const Color& color) {
    segments = std::max(segments, 4);
    const int capRings = std::max(segments / 4, 2);
    // Half the length of the straight part. If the height is no more than twice the radius it is 0
    // and the shape becomes a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    // Rings from the top pole down to the bottom pole.
    std::vector<std::pair<float, float>> rings;  // (radius, y)
    for (int k = 0; k <= capRings; ++k) {
        const float phi = 0.5f * kPi * float(k) / float(capRings);
        rings.push_back({radius * std::sin(phi), half + radius * std::cos(phi)});
    }
    // Repeats the full-radius ring at the lower end, so the band between the two is the straight
    // wall. With half at 0 that band has no area and is dropped.
    for (int k = 0; k <= capRings; ++k) {
        const float phi = 0.5f * kPi * float(k) / float(capRings);
        rings.push_back({radius * std::cos(phi), -half - radius * std::sin(phi)});
    }
    MeshBuilder b;
    b.setColor(color);
    const float step = 2.0f * kPi / float(segments);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int i = 0; i < segments; ++i) {
            const Vec3 a = ring(rings[r].first, step * float(i), rings[r].second);
            const Vec3 c = ring(rings[r].first, step * float(i + 1), rings[r].second);
            const Vec3 d = ring(rings[r + 1].first, step * float(i + 1), rings[r + 1].second);
            const Vec3 e = ring(rings[r + 1].first, step * float(i), rings[r + 1].second);
            // At a pole the ring shrinks to one point, so a triangle replaces the quad. The
            // tolerance is needed because the cosine at the lower pole is not exactly 0.
            if (rings[r].first < 1e-5f)
                b.addFace({a, d, e});
            else if (rings[r + 1].first < 1e-5f)
                b.addFace({a, c, d});
            else
                b.addFace({a, c, d, e});
        }
    }
    return b.build();
}

Mesh makePlane(const Vec2& size, int divisions, const Color& color) {
    divisions = std::max(divisions, 1);
    // The inside point lies below the plane, so every cell faces up whatever its winding.
    MeshBuilder b(Vec3(0.0f, -1.0f, 0.0f));
    b.setColor(color);
    // The demo ground, 80 units with 16 divisions, gets cells 5 units wide.
    const Vec2 cell = size / float(divisions);
    const Vec2 origin = -size * 0.5f;
    for (int z = 0; z < divisions; ++z)
        for (int x = 0; x < divisions; ++x) {
            const float x0 = origin.x + cell.x * float(x), x1 = x0 + cell.x;
            const float z0 = origin.y + cell.y * float(z), z1 = z0 + cell.y;
            b.addFace({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}});
        }
    return b.build();
}

}  // namespace rf
