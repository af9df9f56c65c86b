/*
 * Turns the samples of a run and the collider boxes into the text of one SVG image. PlaygroundSvg
 * picks the axis for the side view, has Frame fit a window in metres to the path for each panel,
 * and stacks the panels by setting their top edges. DrawView then appends each panel to the same
 * string, boxes before path so that the path lies on top. StateColour serves both the path and the
 * legend, which keeps their colours in agreement.
 */
#include "game/controllers/playground/PlaygroundSvg.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace controllers {

namespace {

using engine::Vector3;

// The size is written out, so a new state needs the 11 raised along with its row. A state without
// a row is drawn in the same black as "none".
constexpr std::array<std::pair<const char*, const char*>, 11> kColours{{
    {"idle", "#808080"},
    {"walk", "#2e9e3e"},
    {"run", "#0b6b1d"},
    {"slide", "#e07b00"},
    {"jump", "#2456c9"},
    {"fall", "#7b3fb0"},
    {"wall", "#8b5a2b"},
    {"walljump", "#11999e"},
    {"climb", "#8c8c00"},
    {"swim", "#00a6d6"},
    {"none", "#000000"},
}};

constexpr float kPixelsPerMetre = 40.0f;
constexpr float kMargin = 2.0f;     // m around the path
constexpr float kPanelGap = 30.0f;  // px between the views
constexpr float kTitleHeight = 24.0f;

// One view: a horizontal and a vertical world axis (0 x, 1 y, 2 z) and the window onto them.
struct View {
    int across = 0;
    int up = 1;
    float minAcross = 0, maxAcross = 0, minUp = 0, maxUp = 0;
    float top = 0;  // px of the panel's top edge

    float width() const { return (maxAcross - minAcross) * kPixelsPerMetre; }
    float height() const { return (maxUp - minUp) * kPixelsPerMetre; }
    float X(float value) const { return (value - minAcross) * kPixelsPerMetre; }
    // SVG y grows downwards, so the distance is taken from maxUp: with top 24 and maxUp 5, a point
    // at 3 m lands at 24 + 2 * 40 = 104 px.
    float Y(float value) const { return top + (maxUp - value) * kPixelsPerMetre; }
};

// The window follows the path alone, so colliders far from it do not enlarge the drawing. An empty
// path gives the origin with its margins: 4 m across, and 6 m high when up is y. The top edge
// stays 0 here and the caller must set it before drawing.
View Frame(const std::vector<PathSample>& path, int across, int up) {
    View view{across, up};
    Vector3 low = path.empty() ? Vector3::zero() : path.front().position;
    Vector3 high = low;
    for (const PathSample& sample : path) {
        low = Vector3::Min(low, sample.position);
        high = Vector3::Max(high, sample.position);
    }
    view.minAcross = low[across] - kMargin;
    view.maxAcross = high[across] + kMargin;
    view.minUp = low[up] - kMargin;
    view.maxUp = high[up] + kMargin + (up == 1 ? 2.0f : 0.0f);  // room for the body's height
    return view;
}

void DrawView(std::string& svg, const View& view, const std::vector<engine::Bounds>& colliders,
              const std::vector<PathSample>& path, const char* label) {
    svg += fmt::format(
        "<g><rect x=\"0\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#fbfbf8\" "
        "stroke=\"#cccccc\"/>\n",
        view.top, view.width(), view.height());
    svg += fmt::format("<text x=\"4\" y=\"{:.1f}\" font-size=\"12\" fill=\"#555555\">{}</text>\n", view.top + 14.0f,
                       label);
    for (const engine::Bounds& bounds : colliders) {
        const Vector3 low = bounds.min(), high = bounds.max();
        const float x0 = std::clamp(view.X(low[view.across]), 0.0f, view.width());
        const float x1 = std::clamp(view.X(high[view.across]), 0.0f, view.width());
        // The box's high edge gives the smaller y, because Y flips the axis.
        const float y0 = std::clamp(view.Y(high[view.up]), view.top, view.top + view.height());
        const float y1 = std::clamp(view.Y(low[view.up]), view.top, view.top + view.height());
        // A box wholly outside the window has both edges clamped onto the same border, so its size
        // becomes zero and it is dropped.
        if (x1 <= x0 || y1 <= y0) continue;
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#d9d9d9\" "
            "fill-opacity=\"0.6\" stroke=\"#999999\" stroke-width=\"0.5\"/>\n",
            x0, y0, x1 - x0, y1 - y0);
    }
    // Each segment takes the state of its later sample, and a path of one sample draws no line.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vector3& a = path[i - 1].position;
        const Vector3& b = path[i].position;
        svg += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" "
            "stroke-width=\"2\"/>\n",
            view.X(a[view.across]), view.Y(a[view.up]), view.X(b[view.across]), view.Y(b[view.up]),
            StateColour(path[i].state));
    }
    svg += "</g>\n";
}

}  // namespace

const char* StateColour(const std::string& state) {
    for (const auto& [name, colour] : kColours) {
        if (state == name) return colour;
    }
    return "#000000";
}

std::string PlaygroundSvg(const std::string& title, const std::vector<engine::Bounds>& colliders,
                          const std::vector<PathSample>& path) {
    Vector3 low = path.empty() ? Vector3::zero() : path.front().position;
    Vector3 high = low;
    for (const PathSample& sample : path) {
        low = Vector3::Min(low, sample.position);
        high = Vector3::Max(high, sample.position);
    }
    // Equal spans fall to x; a path spanning 3 m in z and 1 m in x is shown with z across.
    const int along = high.z - low.z > high.x - low.x ? 2 : 0;
    View side = Frame(path, along, 1);
    View top = Frame(path, 0, 2);
    side.top = kTitleHeight;
    top.top = side.top + side.height() + kPanelGap;
    const float width = std::max({side.width(), top.width(), 240.0f});
    const float legendTop = top.top + top.height() + 10.0f;

    // Each state is kept once, in order of first appearance, so the legend follows the run.
    std::vector<std::string> states;
    for (const PathSample& sample : path) {
        if (std::find(states.begin(), states.end(), sample.state) == states.end()) states.push_back(sample.state);
    }
    // Each legend row takes 18 px, so three states need 3 * 18 + 10 = 64 px below legendTop.
    const float height = legendTop + 18.0f * static_cast<float>(states.size()) + 10.0f;

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\" "
        "font-family=\"sans-serif\">\n",
        width, height, width, height);
    svg += fmt::format("<text x=\"4\" y=\"16\" font-size=\"14\">{}</text>\n", title);
    DrawView(svg, side, colliders, path, along == 0 ? "side: x across, y up" : "side: z across, y up");
    DrawView(svg, top, colliders, path, "top: x across, z up");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const float y = legendTop + 18.0f * static_cast<float>(i);
        svg += fmt::format(
            "<rect x=\"4\" y=\"{:.1f}\" width=\"12\" height=\"12\" fill=\"{}\"/>"
            "<text x=\"22\" y=\"{:.1f}\" font-size=\"12\">{}</text>\n",
            y, StateColour(states[i]), y + 10.0f, states[i]);
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace controllers
