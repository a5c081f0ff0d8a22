#pragma once
// A RenderSink that keeps what was drawn, for tests, and one that drops it, for benchmarks.

#include <vector>

#include "engine/Render.h"

namespace engine {

class RecordingRenderSink final : public RenderSink {
public:
    struct Draw {
        Texture2D* texture = nullptr;  // not retained: read it while the scene is alive
        BlendMode blend = BlendMode::Alpha;
        std::vector<Vertex> triangles;  // three vertices per triangle, indices resolved
    };
    std::vector<Draw> draws;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t count, const int* indices, size_t indexCount,
                       BlendMode blend) override {
        Draw d;
        d.texture = texture;
        d.blend = blend;
        if (indices) {
            d.triangles.reserve(indexCount);
            for (size_t i = 0; i < indexCount; ++i)
                if (indices[i] >= 0 && size_t(indices[i]) < count) d.triangles.push_back(vertices[indices[i]]);
        } else {
            d.triangles.assign(vertices, vertices + count);
        }
        draws.push_back(std::move(d));
    }
    size_t triangleCount() const {
        size_t n = 0;
        for (const Draw& d : draws) n += d.triangles.size() / 3;
        return n;
    }
    void clear() { draws.clear(); }
};

class NullRenderSink final : public RenderSink {
public:
    size_t calls = 0, vertices = 0;
    void drawTriangles(Texture2D*, const Vertex*, size_t count, const int*, size_t indexCount, BlendMode) override {
        ++calls;
        vertices += indexCount ? indexCount : count;
    }
};

}  // namespace engine
