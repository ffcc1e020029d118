/*
 * Turns an image's rectangle into quads or a triangle fan for the Painter. DrawGraphic takes the
 * world corners, shrinks them if the aspect is to be kept, then draws nine parts for a sliced
 * sprite with borders, one quad for a whole image, or a cut quad or fan for a partly filled one.
 * Positions go through Frame with v running up, while texture coordinates run down, hence the 1 -
 * v in the texture rectangles and vertices.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

namespace {
// A point of the image given in normalised coordinates (0..1, v up) on screen.
struct Frame {
    Vector2 bl, right, up;  // origin and the two edges
    Vector2 At(float u, float v) const { return bl + right * u + up * v; }
};

// Where the ray from the centre at `angle` (radians) leaves the unit square, in 0..1 coordinates.
Vector2 SquareEdge(float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    // Dividing by the larger component puts the point on an edge: 0 degrees gives (1, 0.5), 45
    // degrees gives the corner (1, 1). Sine and cosine are not both 0, so m is above 0.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {0.5f + 0.5f * c / m, 0.5f + 0.5f * s / m};
}
}  // namespace

void Image::SetFillAmount(float v) { _fillAmount = Mathf::Clamp01(v); }

void Image::SetNativeSize() {
    if (!sprite || !rectTransform()) return;
    rectTransform()->SetSizeDelta(sprite->pixelSize());
    rectTransform()->SetAnchors(rectTransform()->anchorMin(), rectTransform()->anchorMin());
}

float Image::preferredWidth() const { return sprite ? sprite->pixelSize().x : 0; }
float Image::preferredHeight() const { return sprite ? sprite->pixelSize().y : 0; }

void Image::DrawSliced(Painter& painter, const Sprite& s, Vector2 origin, Vector2 right, Vector2 up, Color c) const {
    // Nine parts: the corners keep their size (sprite pixels at 100 per canvas unit, as the
    // scale allows), the edges stretch one way, the centre both.
    float w = right.Magnitude(), h = up.Magnitude();
    // Also guards the divisions by w and h below.
    if (w <= 0 || h <= 0) return;
    Vector2 px = s.pixelSize();
    // A 20 pixel border at 200 pixels per unit has unit 0.5; with a scale of 2 it is drawn 20 *
    // 0.5 * 2 = 20 wide.
    float unit = 100.f / s.pixelsPerUnit();
    float scale = std::fabs(transform().lossyScale().x);
    auto b = s.border();
    float l = b.left * unit * scale, r = b.right * unit * scale, bo = b.bottom * unit * scale, t = b.top * unit * scale;
    // Borders larger than the rectangle shrink in proportion.
    if (l + r > w) { float k = w / (l + r); l *= k; r *= k; }
    // With h 30, bottom 20 and top 40, k is 0.5 and the borders become 10 and 20, leaving the
    // middle row no height.
    if (bo + t > h) { float k = h / (bo + t); bo *= k; t *= k; }
    float xs[4] = {0, l / w, 1 - r / w, 1}, ys[4] = {0, bo / h, 1 - t / h, 1};
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole part of
    // the sprite.
    float us[4] = {0, b.left / px.x, 1 - b.right / px.x, 1}, vs[4] = {0, b.bottom / px.y, 1 - b.top / px.y, 1};
    Frame f{origin, right, up};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips empty parts, such as the left column when the left border is 0.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Vector2 corners[4] = {f.At(xs[i], ys[j]), f.At(xs[i], ys[j + 1]), f.At(xs[i + 1], ys[j + 1]), f.At(xs[i + 1], ys[j])};
            painter.DrawQuad(&s, corners, c, false, false, Rect{us[i], 1 - vs[j + 1], us[i + 1] - us[i], vs[j + 1] - vs[j]});
        }
}

void Image::DrawGraphic(Painter& painter) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor();
    if (c.a <= 0) return;
    Vector3 w[4];
    rt->GetWorldCorners(w);
    Frame f{w[0].XY(), (w[3] - w[0]).XY(), (w[1] - w[0]).XY()};
    if (preserveAspect && sprite) {
        // Fit the sprite's aspect inside the rectangle, centred.
        float rw = f.right.Magnitude(), rh = f.up.Magnitude();
        Vector2 ps = sprite->pixelSize();
        if (rw > 0 && rh > 0 && ps.x > 0 && ps.y > 0) {
            // A 200 x 100 sprite in a square has sa 2 and ra 1, so su is 1 and sv 0.5, and the
            // frame starts a quarter of the way up.
            float sa = ps.x / ps.y, ra = rw / rh;
            float su = sa < ra ? sa / ra : 1.f, sv = sa < ra ? 1.f : ra / sa;
            f = Frame{f.At((1 - su) * 0.5f, (1 - sv) * 0.5f), f.right * su, f.up * sv};
        }
    }
    const Sprite* s = sprite.get();
    if (type == ImageType::Sliced && s && s->border().any()) {
        DrawSliced(painter, *s, f.bl, f.right, f.up, c);
        return;
    }
    if (type != ImageType::Filled || _fillAmount >= 1.f) {
        Vector2 corners[4] = {f.At(0, 0), f.At(0, 1), f.At(1, 1), f.At(1, 0)};
        painter.DrawQuad(s, corners, c);
        return;
    }
    float a = _fillAmount;
    if (a <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        bool fromEnd = fillOrigin == 1;
        // Moves one edge: an amount of 0.25 sets u1 to 0.25 from the left, or u0 to 0.75 from the
        // right. The texture is cut alike, so the picture is uncovered, not squeezed.
        if (fillMethod == FillMethod::Horizontal) (fromEnd ? u0 : u1) = fromEnd ? 1 - a : a;
        else (fromEnd ? v0 : v1) = fromEnd ? 1 - a : a;
        Vector2 corners[4] = {f.At(u0, v0), f.At(u0, v1), f.At(u1, v1), f.At(u1, v0)};
        painter.DrawQuad(s, corners, c, false, false, Rect{u0, 1 - v1, u1 - u0, v1 - v0});
        return;
    }
    // Radial: a fan from the centre, split at the square's corners so its edges stay straight.
    static constexpr float START[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    float start = START[std::clamp(fillOrigin, 0, 3)] * Mathf::Deg2Rad;
    float sweep = a * 2 * Mathf::PI * (fillClockwise ? -1.f : 1.f);
    std::vector<float> angles{start};
    // Starts of -90 to 180 degrees and sweeps of up to a full turn either way span -450 to 540;
    // these corners span -675 to 765 and so cover them.
    for (int k = -8; k <= 8; ++k) {
        float corner = (45.f + 90.f * k) * Mathf::Deg2Rad;
        // The signed division gives progress from 0 to 1 in both directions. Corners exactly at an
        // end are left out, as the end points are added anyway.
        float t = (corner - start) / sweep;
        if (t > 0 && t < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // Corners were added by rising angle, but a clockwise sweep needs them falling. Half a turn
    // clockwise from the top gives 90, 45, -45, -90.
    std::sort(angles.begin() + 1, angles.end() - 1, [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    std::vector<Vertex> verts;
    std::vector<int> idx;
    auto vertex = [&](Vector2 uv) { verts.push_back(Vertex{f.At(uv.x, uv.y), c, {uv.x, 1 - uv.y}}); };
    vertex({0.5f, 0.5f});
    for (float ang : angles) vertex(SquareEdge(ang));
    // Vertex 0 is the centre; that half turn has 5 vertices and so 3 triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    Vector2 drawn{f.right.Magnitude(), f.up.Magnitude()};
    painter.DrawTriangles(s, drawn, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace Engine
