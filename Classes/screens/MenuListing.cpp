/*
 * Adds named rectangles in screen coordinates to a list. add first asks shown whether a touch
 * could reach the node and then boxes its corners, while addWholeScreen takes the window size
 * without any test.
 */
#include "screens/MenuListing.h"

#include <algorithm>

namespace menulisting {

namespace {

bool shown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Being enabled matters only for the node itself and only if it is a menu item; parents are
    // checked for visibility alone.
    const auto* item = dynamic_cast<const engine::MenuItem*>(node);
    return !item || item->isEnabled();
}

engine::ValueMap entry(const std::string& name, float x, float y, float w, float h) {
    return engine::ValueMap{{"name", name}, {"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

}  // namespace

void add(engine::ValueVector& menu, const std::string& name, const engine::Node* node) {
    if (!node || !shown(node)) return;
    // The node's own box, carried to the screen through every parent (scales included).
    const engine::Size s = node->getContentSize();
    const engine::Vec2 corners[4] = {node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
                                     node->convertToWorldSpace({0, s.height}),
                                     node->convertToWorldSpace({s.width, s.height})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    // Compares all four corners, as a turned or mirrored node need not start at its lowest one:
    // extremes of 10 and 30 across give x 10 and width 20.
    for (const engine::Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    menu.push_back(entry(name, x0, y0, x1 - x0, y1 - y0));
}

void addWholeScreen(engine::ValueVector& menu, const std::string& name) {
    const engine::Size win = engine::Director::shared().getWinSize();
    menu.push_back(entry(name, 0, 0, win.width, win.height));
}

}  // namespace menulisting
