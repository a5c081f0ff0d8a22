#pragma once
// What the scene hands the drawing backend: textured triangles in design points (origin bottom left),
// in drawing order. A backend (SDL, or a recording one in tests) implements RenderSink.

#include <cstddef>

#include "engine/Types.h"

namespace engine {

class Texture2D;

struct Vertex {
    float x = 0, y = 0;  // design points
    float u = 0, v = 0;  // texture coordinates 0..1, v = 0 at the top row of the texture
    Color4B color;       // multiplies the texture (tint and opacity); alone when there is no texture
};

class RenderSink {
public:
    virtual ~RenderSink() = default;
    // `texture` null draws solid colour. `count` is a multiple of 3 when `indices` is null; otherwise
    // `indexCount` (a multiple of 3) indices into `vertices`.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count, const int* indices,
                               size_t indexCount, BlendMode blend) = 0;
};

}  // namespace engine
