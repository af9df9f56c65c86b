/*
 * Draws a race capture as one SVG text, and can write that text to a file. A first pass over boxes
 * and paths finds the bounds, from which a single scale and a View mapping course units to pixels
 * are derived. The drawing then goes from back to front: background, title, course boxes, runner
 * paths, marks and legend, each later group covering the earlier ones. Colours are chosen by
 * runner index throughout, which ties a path to its marks and its legend row.
 */
#include "apps/parkour/CourseSvg.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace parkour {

namespace {

constexpr const char* kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728",
                                    "#9467bd", "#8c564b", "#e377c2", "#17becf"};
constexpr float kPixelsPerMetre = 20.0f;
// Upper limit for the width of the drawn course, margins not included. Long courses are scaled
// down to fit it.
constexpr float kMaxWidth = 6000.0f;
constexpr float kMargin = 30.0f;
constexpr float kLegendRow = 18.0f;
constexpr float kPathSpacing = 1.5f;  // pixels between the paths of neighbouring runners

// The palette repeats after eight runners: index 9 gets the second colour again. Marks match their
// path only if the mark's runner number is the index into the capture's runner list.
const char* Colour(int runner) {
    return kColours[static_cast<std::size_t>(runner) % std::size(kColours)];
}

// Titles, names and labels are free text, and a bare ampersand or angle bracket in them would make
// the document malformed. Other bytes pass through unchanged, UTF-8 sequences included.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Course heights grow upwards while SVG's grow downwards, so Y measures from the highest point.
// With minX -2, maxY 10, scale 20 and top 54, the point (3, 8) lands at x 30 + 5 * 20 = 130 and y
// 54 + 2 * 20 = 94.
struct View {
    float minX, maxY, scale, top;
    float X(float x) const { return kMargin + (x - minX) * scale; }
    float Y(float y) const { return top + (maxY - y) * scale; }
};

}  // namespace

std::string CourseSvg(const RaceCapture& capture) {
    // The bounds start inverted, so the first point sets all four. The upper ones need lowest(),
    // since min() of a float is the smallest positive value and would lose negative coordinates.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto grow = [&](float x, float y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (const auto& box : capture.boxes) {
        grow(box.minX, box.minY);
        grow(box.maxX, box.maxY);
    }
    for (const auto& runner : capture.runners) {
        for (const auto& segment : runner.segments) {
            for (const auto& p : segment) grow(p.x, p.y);
        }
    }
    // Bounds that are still inverted mean that the capture held no box and no path point. A unit
    // square then gives an empty but well-formed picture.
    if (minX > maxX) {
        minX = minY = 0.0f;
        maxX = maxY = 1.0f;
    }
    // At least one unit each way: a flat or single-point capture would otherwise divide by zero
    // below or give a picture without extent.
    const float spanX = std::max(maxX - minX, 1.0f);
    const float spanY = std::max(maxY - minY, 1.0f);
    // A course 200 units long keeps 20 pixels per unit and is 4000 wide; one of 600 units drops to
    // 10 and fills the 6000 limit.
    const float scale = std::min(kPixelsPerMetre, kMaxWidth / spanX);
    const float titleHeight = 24.0f;
    const View view{minX, maxY, scale, kMargin + titleHeight};
    const float width = spanX * scale + 2.0f * kMargin;
    const float courseBottom = view.top + spanY * scale;
    // One legend row per runner, plus one for the line that explains the symbols.
    const float height = courseBottom + kMargin + kLegendRow * static_cast<float>(capture.runners.size() + 1);

    std::string svg;
    svg += fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{:.0f}\" height=\"{:.0f}\" viewBox=\"0 0 {:.0f} {:.0f}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n",
        width, height, width, height);
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"15\">{}</text>\n", kMargin, kMargin + 4.0f,
                       Escape(capture.title));

    svg += "<g id=\"course\">\n";
    for (const auto& box : capture.boxes) {
        const char* style = "fill=\"#9e9e9e\" stroke=\"#616161\" stroke-width=\"0.5\"";
        if (box.shape == RaceCapture::Shape::Trigger) {
            style = "fill=\"none\" stroke=\"#bdbdbd\" stroke-width=\"0.8\" stroke-dasharray=\"3 2\"";
        } else if (box.shape == RaceCapture::Shape::Decision) {
            style = "fill=\"#fff59d\" fill-opacity=\"0.35\" stroke=\"#fbc02d\" stroke-width=\"0.6\"";
        } else if (box.shape == RaceCapture::Shape::FinishLine) {
            style = "fill=\"#c8e6c9\" fill-opacity=\"0.6\" stroke=\"#2e7d32\" stroke-width=\"1.5\"";
        }
        // An SVG rectangle hangs from its top left corner, which is the box's maxY after the flip.
        // The nested title shows as a tooltip in browsers.
        svg += fmt::format(
            "<rect x=\"{:.2f}\" y=\"{:.2f}\" width=\"{:.2f}\" height=\"{:.2f}\" {}><title>{}</title></rect>\n",
            view.X(box.minX), view.Y(box.maxY), (box.maxX - box.minX) * scale, (box.maxY - box.minY) * scale, style,
            Escape(box.name));
    }
    svg += "</g>\n<g id=\"paths\" fill=\"none\" stroke-linejoin=\"round\">\n";
    for (std::size_t i = 0; i < capture.runners.size(); ++i) {
        const auto& runner = capture.runners[i];
        for (const auto& segment : runner.segments) {
            // Without a point there is no trailing space to remove, and pop_back on an empty
            // string is undefined.
            if (segment.empty()) continue;
            std::string points;
            // Runners on one line would hide each other: each path is drawn a little higher.
            const float lift = kPathSpacing * static_cast<float>(i);
            // The lift is in pixels, not course units: the runner at index 4 is drawn 6 pixels
            // higher at whatever scale.
            for (const auto& p : segment) points += fmt::format("{:.2f},{:.2f} ", view.X(p.x), view.Y(p.y) - lift);
            points.pop_back();
            svg += fmt::format("<polyline stroke=\"{}\" stroke-width=\"{}\" stroke-opacity=\"0.8\" points=\"{}\"/>\n",
                               Colour(static_cast<int>(i)), runner.human ? "2" : "1.2", points);
        }
    }
    svg += "</g>\n<g id=\"marks\">\n";
    // Marks use the true position without the lift of the paths, so a later runner's mark sits
    // slightly below the end of its line.
    for (const auto& mark : capture.marks) {
        const float x = view.X(mark.x);
        const float y = view.Y(mark.y);
        const char* colour = Colour(mark.runner);
        if (mark.kind == RaceCapture::Mark::Kind::Elimination) {
            // The relative path draws two crossing diagonals in a 10 by 10 square. Starting 5
            // pixels left of and above the point centres the cross on it.
            svg += fmt::format(
                "<path d=\"M{:.2f},{:.2f} l10,10 m0,-10 l-10,10\" stroke=\"{}\" "
                "stroke-width=\"3\"><title>{}</title></path>\n",
                x - 5.0f, y - 5.0f, colour, Escape(mark.label));
        } else {
            const float r = mark.kind == RaceCapture::Mark::Kind::Win ? 7.0f : 5.0f;
            svg += fmt::format(
                "<circle cx=\"{:.2f}\" cy=\"{:.2f}\" r=\"{}\" fill=\"{}\" stroke=\"#000000\" "
                "stroke-width=\"1\"><title>{}</title></circle>\n",
                x, y, r, colour, Escape(mark.label));
        }
    }
    svg += "</g>\n<g id=\"legend\">\n";
    // Advanced in the loop's header, so after the last runner it already points at the free row
    // for the explanation.
    float row = courseBottom + kMargin;
    for (std::size_t i = 0; i < capture.runners.size(); ++i, row += kLegendRow) {
        // Text is placed by its baseline. Four pixels higher, the colour sample sits at about the
        // middle of the letters.
        svg += fmt::format(
            "<line x1=\"{:.1f}\" y1=\"{:.1f}\" x2=\"{:.1f}\" y2=\"{:.1f}\" stroke=\"{}\" stroke-width=\"3\"/>\n",
            kMargin, row - 4.0f, kMargin + 24.0f, row - 4.0f, Colour(static_cast<int>(i)));
        svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\">{}{}</text>\n", kMargin + 30.0f, row,
                           Escape(capture.runners[i].name), capture.runners[i].human ? " (you)" : "");
    }
    svg += fmt::format(
        "<text x=\"{:.1f}\" y=\"{:.1f}\" fill=\"#616161\">circle: finish (large: winner), cross: eliminated, "
        "dashed: trigger, yellow: decision trigger, green: finish line; paths drawn 1.5 px apart</text>\n",
        kMargin, row);
    svg += "</g>\n</svg>\n";
    return svg;
}

// An existing file is replaced. Opening and writing are checked separately, so the error tells a
// path that cannot be opened from a write that failed midway.
engine::Status WriteCourseSvg(const RaceCapture& capture, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return engine::Error{fmt::format("{}: cannot write the side view", path.string())};
    out << CourseSvg(capture);
    // Buffered text may fail only when it reaches the file, so the stream has to be flushed before
    // its state is tested.
    out.flush();
    if (!out) return engine::Error{fmt::format("{}: writing the side view failed", path.string())};
    return {};
}

}  // namespace parkour
