/*
 * Turns a car's dimensions and a few style numbers into body, tyre and rim meshes. Design lays out
 * the top line and the window zones; Build sweeps cross-sections along z, joins them into one grid
 * of rings and hands each quad to the paint, glass or trim mesh. Loft answers every question about
 * the body's shape at a given z, and MeshBuilder gathers the vertices and settles the winding.
 * Meshes keeps the built bodies by design name, so a name must stand for a single shape. Lengths
 * are in metres, with the nose at +z and the road at y = 0.
 */
#include "driving/cars/CarBody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/RunState.h"
#include "engine/math/Mathf.h"

namespace driving {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

// Collects vertices and triangles of one mesh.
struct MeshBuilder {
  // These three arrays keep the same length: Add extends them together and CopyGrid replaces them
  // together. Triangles index into them.
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& p, const Vector3& n = Vector3::Up(), const Vector2& texcoord = Vector2::Zero()) {
    positions.push_back(p);
    normals.push_back(n);
    uv.push_back(texcoord);
    return static_cast<int>(positions.size()) - 1;
  }

  // Wound clockwise seen from where `outward` points; degenerate ones are left out.
  void Triangle(int a, int b, int c, const Vector3& outward) {
    auto at = [this](int i) { return positions[static_cast<std::size_t>(i)]; };
    const Vector3 n = Vector3::Cross(at(b) - at(a), at(c) - at(a));
    // The cross product's length is twice the triangle's area, so this drops triangles whose
    // doubled area is under 1e-7. They have no usable direction and occur where outline points
    // coincide.
    if (n.SqrMagnitude() < 1e-14f) return;
    // `outward` only has to lie on the correct side; it need not be a unit vector or perpendicular
    // to the face.
    if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
    triangles.insert(triangles.end(), {a, b, c});
  }

  void Quad(int a, int b, int c, int d, const Vector3& outward) {
    // Splits along a-c, so the corners must go round the quad, in either direction. Each half is
    // checked alone, so a quad may add six indices, three or none.
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  // A flat quad with its own vertices facing n: corners in order around it.
  void FlatQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& n) {
    // The arguments may be evaluated in any order, so the vertices may be stored in any order.
    // That does no harm, as each Add returns the index of its own vertex.
    Quad(Add(a, n, {0, 0}), Add(b, n, {1, 0}), Add(c, n, {1, 1}), Add(d, n, {0, 1}), n);
  }

  // A box between two points across its middle line, `thickness` along `across` and
  // `depth` along `axis` x `across`; flat faces.
  void Bar(const Vector3& from, const Vector3& to, const Vector3& across, float thickness, float depth) {
    const Vector3 along = (to - from).Normalized();
    const Vector3 side = across.Normalized() * (thickness / 2.0f);
    const Vector3 up = Vector3::Cross(along, across).Normalized() * (depth / 2.0f);
    const Vector3 centre = (from + to) * 0.5f;
    const Vector3 half = to - centre;
    // Addresses the box in units of its half extents: (1, -1, 1) is the corner at the `to` end,
    // against `across` and on the upper side.
    auto corner = [&](float a, float s, float u) { return centre + half * a + side * s + up * u; };
    const std::array<std::array<float, 3>, 6> faces = {{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    // Each row has a single non-zero entry, which names the face's axis and side. The normal is
    // that half extent normalized, and the branches below vary the other two axes to get the
    // corners.
    for (const auto& f : faces) {
      Vector3 n = half * f[0] + side * f[1] + up * f[2];
      n = n.Normalized();
      // Two axes on the face.
      std::array<Vector3, 4> c;
      if (f[0] != 0.0f) {
        c = {corner(f[0], -1, -1), corner(f[0], 1, -1), corner(f[0], 1, 1), corner(f[0], -1, 1)};
      } else if (f[1] != 0.0f) {
        c = {corner(-1, f[1], -1), corner(1, f[1], -1), corner(1, f[1], 1), corner(-1, f[1], 1)};
      } else {
        c = {corner(-1, -1, f[2]), corner(1, -1, f[2]), corner(1, 1, f[2]), corner(-1, 1, f[2])};
      }
      FlatQuad(c[0], c[1], c[2], c[3], n);
    }
  }

  // Area-weighted normals for the vertices from `first` on, from the triangles from
  // `firstTriangle` on (a smooth surface).
  void SmoothNormals(std::size_t first, std::size_t firstTriangle) {
    // Cleared first, because Add has already stored a placeholder normal that would tilt the sums.
    for (std::size_t i = first; i < normals.size(); ++i) normals[i] = Vector3::Zero();
    for (std::size_t t = firstTriangle; t + 2 < triangles.size(); t += 3) {
      const auto a = static_cast<std::size_t>(triangles[t]), b = static_cast<std::size_t>(triangles[t + 1]),
                 c = static_cast<std::size_t>(triangles[t + 2]);
      // Left at its full length on purpose: it grows with the area, so large triangles pull the
      // shared normal more than slivers do.
      const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
      for (std::size_t v : {a, b, c}) {
        // Vertices before `first` keep their normals, even where a triangle of the range uses
        // them.
        if (v >= first) normals[v] += n;
      }
    }
    for (std::size_t i = first; i < normals.size(); ++i) {
      const float length = normals[i].Magnitude();
      // A vertex that no triangle touches has a zero sum; it gets the up vector instead of a
      // division by zero.
      normals[i] = length > 0.0f ? normals[i] / length : Vector3::Up();
    }
  }

  std::shared_ptr<engine::Mesh> Build(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(name);
    // Counted before the moves below empty the arrays. A builder is therefore used up by Build and
    // must be filled anew for another mesh.
    const std::size_t n = positions.size();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetColors(std::vector<engine::Color>(n, engine::Color::White()));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

// A smooth curve through points of increasing x that never overshoots them (monotone
// cubic Hermite); flat beyond the ends.
class MonotoneCurve {
 public:
  explicit MonotoneCurve(std::vector<Vector2> points) {
    // The stable sort matters together with the filter below: of points with nearly the same x,
    // the one given first is kept.
    std::stable_sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
    for (const Vector2& p : points) {
      if (p_.empty() || p.x - p_.back().x > 1e-4f) p_.push_back(p);
    }
    const std::size_t n = p_.size();
    m_.assign(n, 0.0f);
    if (n < 2) return;
    std::vector<float> d(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const float dx = p_[i + 1].x - p_[i].x;
      d[i] = dx > 1e-6f ? (p_[i + 1].y - p_[i].y) / dx : 0.0f;
    }
    m_[0] = d[0];
    m_[n - 1] = d[n - 2];
    // Where the line changes direction or runs level the slope is 0, so the curve turns exactly at
    // the point; elsewhere it is the mean of both neighbours. Slopes of 0.2 and -0.1 give 0,
    // slopes of 0.2 and 0.4 give 0.3.
    for (std::size_t i = 1; i + 1 < n; ++i) m_[i] = d[i - 1] * d[i] <= 0.0f ? 0.0f : (d[i - 1] + d[i]) / 2.0f;
    for (std::size_t i = 0; i + 1 < n; ++i) {
      // Both ends of a level stretch get slope 0, which keeps it straight. The roof between its
      // two inner points relies on this.
      if (d[i] == 0.0f) {
        m_[i] = m_[i + 1] = 0.0f;
        continue;
      }
      const float a = m_[i] / d[i], b = m_[i + 1] / d[i];
      const float s = a * a + b * b;
      // a and b are the end slopes relative to the segment's own. Holding them within a circle of
      // radius 3 keeps the segment monotone: 4 and 3 give s = 25 and k = 0.6, so they become 2.4
      // and 1.8.
      if (s > 9.0f) {
        const float k = 3.0f / std::sqrt(s);
        m_[i] = k * a * d[i];
        m_[i + 1] = k * b * d[i];
      }
    }
  }

  float At(float x) const {
    if (p_.empty()) return 0.0f;
    // These two tests also settle a curve of one point, so the code below can count on at least
    // two.
    if (x <= p_.front().x) return p_.front().y;
    if (x >= p_.back().x) return p_.back().y;
    std::size_t i = 0;
    while (i + 2 < p_.size() && x > p_[i + 1].x) ++i;
    const float h = p_[i + 1].x - p_[i].x;
    if (h <= 1e-6f) return p_[i + 1].y;
    const float t = (x - p_[i].x) / h, t2 = t * t, t3 = t2 * t;
    // The cubic Hermite blend of both heights and both slopes. The slopes are per metre while t
    // runs from 0 to 1, hence the factor h.
    return (2 * t3 - 3 * t2 + 1) * p_[i].y + (t3 - 2 * t2 + t) * h * m_[i] + (-2 * t3 + 3 * t2) * p_[i + 1].y +
           (t3 - t2) * h * m_[i + 1];
  }

 private:
  std::vector<Vector2> p_;
  std::vector<float> m_;
};

// What each segment of a half section is made of.
enum class Band : int { Under, Lower, Frame, Side, Edge, Top };

// Thirteen points make twelve segments, and entry k of kBands describes the segment from point k
// to k + 1 in Loft::Outline. The count, the bands and the outline must change together.
constexpr int kHalfPoints = 13;  // bottom centre to top centre
constexpr std::array<Band, kHalfPoints - 1> kBands = {Band::Under, Band::Under, Band::Lower, Band::Lower,
                                                      Band::Lower, Band::Lower, Band::Frame, Band::Side,
                                                      Band::Side,  Band::Edge,  Band::Top,   Band::Top};

constexpr float kNoseZone = 0.55f;  // the nose and tail round off over these lengths
constexpr float kTailZone = 0.45f;
constexpr float kBumperRise = 0.1f;
constexpr float kArchScale = 1.16f;  // arch radius over wheel radius
constexpr float kFenderClearance = 0.12f;  // body above the arch at least
constexpr float kFenderReach = 0.35f;      // how far along the car a fender swells

// A quarter circle's drop: 0 at u = 0, 0.2 at u = 0.6 and 1 at u = 1, so the ends curve in gently
// and then steeply. The max keeps rounding errors just above 1 from reaching the square root as a
// negative number.
float Rounding(float u) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)); }

struct Section {
  float z;
  float bottom, top, halfWidth;
};

class Loft {
 public:
  explicit Loft(const CarBodyDesign& d) : d_(d), top_(d.top) {}

  // The top line, raised into a fender wherever it would come too close to a wheel.
  float Top(float z) const {
    float y = top_.At(Mathf::Clamp(z, -d_.length / 2.0f, d_.length / 2.0f));
    const float r = d_.wheelRadius * kArchScale;
    for (float axle : {d_.frontAxle, d_.rearAxle}) {
      const float dz = (z - axle) / (r + kFenderReach);
      // A half ellipse over the axle, applied with max so that it can only raise the line. With a
      // wheel radius of 0.33 the arch radius is 0.383; the top is then at least 0.33 + 0.383 +
      // 0.12 = 0.833 above the axle, and the swell ends 0.733 to either side.
      if (std::abs(dz) < 1.0f) y = std::max(y, d_.wheelRadius + (r + kFenderClearance) * std::sqrt(1.0f - dz * dz));
    }
    return y;
  }

  float HalfWidth(float z) const {
    const float w = d_.width / 2.0f;
    const float nose = d_.length / 2.0f - z, tail = z + d_.length / 2.0f;
    // At the very tip Rounding gives 1 and the width is w * noseTaper; at the zone's inner edge it
    // gives 0 and the width is w, so there is no step. For w = 0.9 and a taper of 0.8 the tip is
    // 0.72 wide on each side.
    if (nose < kNoseZone) return w * (d_.noseTaper + (1.0f - d_.noseTaper) * (1.0f - Rounding(1.0f - nose / kNoseZone)));
    if (tail < kTailZone) return w * (d_.tailTaper + (1.0f - d_.tailTaper) * (1.0f - Rounding(1.0f - tail / kTailZone)));
    return w;
  }

  float Bottom(float z) const {
    float y = d_.sill;
    const float nose = d_.length / 2.0f - z, tail = z + d_.length / 2.0f;
    if (nose < kNoseZone) y += kBumperRise * Rounding(1.0f - nose / kNoseZone);
    if (tail < kTailZone) y += kBumperRise * Rounding(1.0f - tail / kTailZone);
    const float r = d_.wheelRadius * kArchScale;
    for (float axle : {d_.frontAxle, d_.rearAxle}) {
      const float dz = z - axle;
      // Cuts the wheel arch: within r of the axle the lower edge follows a circle around the
      // wheel's centre.
      if (std::abs(dz) < r) y = std::max(y, d_.wheelRadius + std::sqrt(r * r - dz * dz));
    }
    // Keeps every section at least 0.12 high and its lower edge below the belt, so outlines never
    // turn inside out. At the axle Top leaves the same 0.12 above the arch, so there only the belt
    // limit can flatten it.
    return std::min(y, std::min(Top(z) - 0.12f, d_.belt - 0.08f));
  }

  Section At(float z) const { return {z, Bottom(z), Top(z), HalfWidth(z)}; }

  // The half outline of a section, bottom centre first, in (x, y).
  std::array<Vector2, kHalfPoints> Outline(const Section& s) const {
    const float w = s.halfWidth;
    // The belt line, or 5 cm under the top where the bonnet or boot lies lower, so the part above
    // it never has zero height.
    const float yb = std::min(d_.belt, s.top - 0.05f);
    const float h = yb - s.bottom;
    // How far the section has risen from belt to roof: 0 over a bonnet, 1 under the full roof. The
    // floor of 0.05 avoids dividing by zero when the roof is hardly above the belt.
    const float glass = Mathf::Clamp01((s.top - d_.belt) / std::max(d_.roof - d_.belt, 0.05f));
    // Blends the upper width from a bonnet's, 0.9 of the body, to the narrower roof, so the sides
    // lean in more as the cabin rises.
    const float wt = Mathf::Lerp(w * 0.9f, std::min(d_.roofHalfWidth, w * 0.9f), glass);
    const float gh = s.top - yb;
    auto lean = [&](float t) { return Mathf::Lerp(w * 0.93f, wt, t); };
    // x grows to its widest at the fifth point and shrinks again from there. The first and last
    // points lie on x = 0, where Build joins the mirrored half.
    return {{{0.0f, s.bottom},
             {0.55f * w, s.bottom},
             {0.86f * w, s.bottom + 0.01f},
             {0.97f * w, s.bottom + 0.18f * h},
             {w, s.bottom + 0.55f * h},
             {0.985f * w, s.bottom + 0.88f * h},
             {0.95f * w, yb},
             {lean(0.15f), yb + 0.1f * gh},
             {lean(0.55f), yb + 0.55f * gh},
             {wt, yb + 0.88f * gh},
             {0.8f * wt, s.top - 0.012f},
             {0.45f * wt, s.top - 0.002f},
             {0.0f, s.top}}};
  }

  // Stations along the car: even steps, closer at the rounded ends and over the arches.
  std::vector<float> Stations() const {
    const float half = d_.length / 2.0f;
    std::vector<float> z;
    // A car 4.4 m long gets 27 steps of about 0.163; short ones still get 8.
    const int even = std::max(8, static_cast<int>(d_.length / 0.16f));
    for (int i = 0; i <= even; ++i) z.push_back(-half + d_.length * static_cast<float>(i) / static_cast<float>(even));
    for (int i = 1; i < 6; ++i) {
      // The sine crowds the stations towards the tip, where the rounding is steepest: at the nose
      // the first lies 0.41 behind it and the fifth only 0.02.
      const float u = std::sin(0.5f * Mathf::PI() * static_cast<float>(i) / 6.0f);
      z.push_back(half - kNoseZone * (1.0f - u));
      z.push_back(-half + kTailZone * (1.0f - u));
    }
    const float r = d_.wheelRadius * kArchScale;
    for (float axle : {d_.frontAxle, d_.rearAxle}) {
      // The cosine places stations closer together at the arch's front and rear edges, where its
      // circle is nearly vertical.
      for (int i = 0; i <= 10; ++i) z.push_back(axle - r * std::cos(Mathf::PI() * static_cast<float>(i) / 10.0f));
    }
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    for (float v : z) {
      if (v < -half || v > half) continue;
      // Stations from the three sets may nearly coincide; those within 2 cm of the last one kept
      // are dropped to avoid sliver quads.
      if (out.empty() || v - out.back() > 0.02f) out.push_back(v);
    }
    if (out.back() < half - 1e-4f) out.push_back(half);
    // Both ends are set to the exact half length, because Build puts the flat end faces at the
    // first and last stations and the lamps just beyond them.
    out.back() = half;
    out.front() = -half;
    return out;
  }

 private:
  // Only a reference: the design must outlive the loft. The top line is the exception, being
  // copied into the curve.
  const CarBodyDesign& d_;
  MonotoneCurve top_;
};

// Which mesh a quad of the loft goes to: 0 paint, 1 glass, 2 trim.
int MaterialOf(const CarBodyDesign& d, Band band, float z, float sectionTop) {
  switch (band) {
    case Band::Under:
      return 2;
    case Band::Side: {
      // Side glass needs a section that has risen over 35% of the way from belt to roof. With a
      // belt at 0.9 and a roof at 1.4 that means a top above 1.075, which keeps glass out of the
      // thin wedge by the windscreen's foot.
      const bool tallEnough = sectionTop - d.belt > 0.35f * (d.roof - d.belt);
      // z is the middle of a quad, so window edges fall on the nearest station boundaries rather
      // than exactly on the design's values.
      const bool inWindow = z > d.sideGlassRear && z < d.sideGlassFront;
      const bool pillar = d.pillarWidth > 0.0f && std::abs(z - d.pillarZ) < d.pillarWidth / 2.0f;
      return tallEnough && inWindow && !pillar ? 1 : 0;
    }
    case Band::Top: {
      const bool windscreen = z > d.windscreenRear && z < d.windscreenFront;
      const bool rear = z > d.rearWindowRear && z < d.rearWindowFront;
      return windscreen || rear ? 1 : 0;
    }
    default:
      return 0;
  }
}

struct Grid {
  std::vector<Vector3> positions;
  std::vector<Vector2> uv;
};

// A copy of the shared loft vertices into a mesh builder.
void CopyGrid(MeshBuilder& b, const Grid& grid, const std::vector<Vector3>& normals) {
  // Each mesh receives the full grid, including vertices it does not use. That way the indices
  // collected over the whole body hold in all of them without renumbering.
  b.positions = grid.positions;
  b.uv = grid.uv;
  b.normals = normals;
}

}  // namespace

CarBodyDesign CarBody::Design(std::string name, const carparts::CarShape& shape, const CarBodyStyle& style) {
  CarBodyDesign d;
  d.name = std::move(name);
  d.length = shape.size.z;
  d.width = shape.size.x;
  d.wheelRadius = shape.wheelRadius;
  d.frontAxle = shape.frontAxle;
  d.rearAxle = shape.rearAxle;
  d.sill = std::max(0.18f, shape.wheelRadius * 0.78f);
  // The same height as the templates' roofBase, so the cabin parts placed there line up with this
  // body.
  d.belt = shape.wheelRadius + shape.size.y - 0.05f;
  d.roof = d.belt + shape.cabin.y;
  d.roofHalfWidth = shape.cabin.x / 2.0f * 0.9f;

  const float half = d.length / 2.0f;
  const float base = std::min(shape.cabinOffset + shape.cabin.z / 2.0f, half - 0.35f);  // windscreen's foot
  const float rearFoot = style.hatch ? -half + 0.06f : std::max(shape.cabinOffset - shape.cabin.z / 2.0f, -half + 0.3f);
  float windscreenRun = style.windscreenRun, rearRun = style.rearRun;
  const float room = base - rearFoot - 0.3f;  // the roof keeps at least 0.3 m
  // Windscreen and rear window shrink by the same factor when they do not fit. With base 0.9 and
  // rearFoot -0.9 the room is 1.5; runs of 1.0 and 0.9 are scaled by 0.79 to 0.79 and 0.71, which
  // leaves the 0.3 m roof.
  if (windscreenRun + rearRun > room) {
    const float k = std::max(room, 0.0f) / (windscreenRun + rearRun);
    windscreenRun *= k;
    rearRun *= k;
  }
  const float roofFront = base - windscreenRun, roofRear = rearFoot + rearRun;
  const float deck = d.belt + style.deckRise;

  std::vector<Vector2>& top = d.top;
  // The points run from tail to nose. A hatch goes up almost at once into its rear window, while
  // the other bodies first get a boot deck as far as rearFoot.
  top.emplace_back(-half, d.belt - style.tailDrop);
  if (style.hatch) {
    top.emplace_back(-half + 0.05f, d.belt + 0.02f);
  } else {
    top.emplace_back(-half + 0.15f, deck - 0.01f);
    top.emplace_back(rearFoot, deck + 0.02f);
  }
  top.emplace_back(roofRear, d.roof - 0.02f);
  // A long roof gets two points at full height and so a level middle; a short one has no room for
  // them and gets a single crown.
  if (roofFront - roofRear > 0.5f) {
    top.emplace_back(roofRear + 0.2f, d.roof);
    top.emplace_back(roofFront - 0.2f, d.roof);
  } else {
    top.emplace_back((roofRear + roofFront) / 2.0f, d.roof);
  }
  top.emplace_back(roofFront, d.roof - 0.02f);
  top.emplace_back(base, d.belt + 0.03f);
  const float bonnetEnd = half - 0.15f;
  // The extra point shapes a longer bonnet, which has lost only 40% of its drop halfway along. On
  // a short one the points would crowd together.
  if (bonnetEnd - base > 0.4f) top.emplace_back((base + bonnetEnd) / 2.0f, d.belt - style.noseDrop * 0.4f);
  top.emplace_back(bonnetEnd, d.belt - style.noseDrop);
  top.emplace_back(half, d.belt - style.noseDrop - 0.08f);

  // The glass stops a few centimetres short of the roof and of the windscreen's foot, which leaves
  // a painted frame around it.
  d.windscreenRear = roofFront + 0.04f;
  d.windscreenFront = base - 0.06f;
  d.rearWindowRear = rearFoot + (style.hatch ? 0.03f : 0.06f);
  d.rearWindowFront = roofRear - 0.04f;
  d.sideGlassRear = style.hatch ? roofRear + 0.1f : rearFoot + 0.2f;
  d.sideGlassFront = base - 0.06f;
  d.pillarZ = (d.sideGlassRear + d.sideGlassFront) / 2.0f - 0.05f;
  // A width of 0 switches the pillar off in MaterialOf, so a two-door car has one unbroken side
  // window.
  d.pillarWidth = style.twoDoor ? 0.0f : 0.09f;
  return d;
}

CarBodyDesign CarBody::ForCar(const std::string& carId) {
  CarBodyStyle style;
  if (carId == "street") {
    style = {0.85f, 0.6f, 0.14f, 0.08f, 0.04f, false, false};
  } else if (carId == "coupe") {
    style = {0.9f, 0.95f, 0.14f, 0.06f, 0.02f, false, true};
  } else if (carId == "muscle") {
    style = {0.7f, 0.75f, 0.06f, 0.06f, 0.03f, false, true};
  } else if (carId == "rally") {
    style = {0.75f, 0.3f, 0.14f, 0.1f, 0.0f, true, false};
  } else if (carId == "hyper") {
    style = {1.0f, 0.9f, 0.18f, 0.02f, 0.0f, false, true};
  } else {
    // Any id not listed above ends up here, so a new car gets a body without an entry of its own.
    style = {0.8f, 0.25f, 0.16f, 0.1f, 0.0f, true, false};
  }
  // The id is part of the name, which gives each car its own entry in the Meshes cache.
  return Design("Car_" + carId, carparts::CarShapeOf(carId), style);
}

std::shared_ptr<engine::Mesh> CarBody::Merge(const std::string& name, const std::vector<Part>& parts, int subMeshCount) {
  std::vector<Vector3> vertices, normals;
  std::vector<engine::Vector4> tangents;
  std::vector<Vector2> uv;
  std::vector<std::vector<int>> triangles(static_cast<std::size_t>(std::max(subMeshCount, 1)));
  for (const Part& part : parts) {
    // Parts without a mesh or with a sub-mesh outside the range are left out silently.
    if (!part.mesh || part.subMesh < 0 || part.subMesh >= subMeshCount) continue;
    const engine::Mesh& m = *part.mesh;
    // Indices are shifted by the vertices already gathered: after a part of 40 vertices, index 3
    // of the next becomes 43.
    const int first = static_cast<int>(vertices.size());
    const std::size_t n = m.Vertices().size();
    for (const Vector3& v : m.Vertices()) vertices.push_back(v + part.offset);
    for (std::size_t i = 0; i < n; ++i) {
      // Missing normals, tangents or texture coordinates are filled in, so the arrays stay as long
      // as the vertex list and later parts do not slip out of step.
      normals.push_back(i < m.Normals().size() ? m.Normals()[i] : Vector3::Up());
      tangents.push_back(i < m.Tangents().size() ? m.Tangents()[i] : engine::Vector4(1, 0, 0, 1));
      uv.push_back(i < m.Uv().size() ? m.Uv()[i] : Vector2::Zero());
    }
    for (int index : m.Triangles()) triangles[static_cast<std::size_t>(part.subMesh)].push_back(first + index);
  }
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetName(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::move(normals));
  mesh->SetTangents(std::move(tangents));
  mesh->SetUv(std::move(uv));
  mesh->SetSubMeshCount(subMeshCount);
  for (int s = 0; s < subMeshCount; ++s) mesh->SetTriangles(std::move(triangles[static_cast<std::size_t>(s)]), s);
  return mesh;
}

// Includes the fenders' swell, not just the design's own line. The curve is rebuilt on each call,
// so keep this out of tight loops.
float CarBody::TopAt(const CarBodyDesign& design, float z) { return Loft(design).Top(z); }

CarBodyMeshes CarBody::Build(const CarBodyDesign& d) {
  if (d.top.size() < 2 || d.length <= 0.0f || d.width <= 0.0f) {
    engine::Debug::LogError(engine::Str("Car body '", d.name, "' has no shape; drawn as a slab"));
  }
  // A local copy, because the top line may be replaced below and the loft keeps a reference to it
  // until the end of this function.
  CarBodyDesign design = d;
  if (design.top.size() < 2) design.top = {{-d.length / 2.0f, d.belt}, {d.length / 2.0f, d.belt}};
  const Loft loft(design);
  const std::vector<float> stations = loft.Stations();
  // 24 vertices a ring: the two centre points are shared by both halves, so 13 lie on the +x half
  // and 11 are mirrored.
  const int ringSize = 2 * (kHalfPoints - 1);
  const int count = static_cast<int>(stations.size());

  // One ring of vertices per station, shared by the three meshes so that the surface
  // is smooth across them.
  Grid grid;
  std::vector<Section> sections;
  for (int i = 0; i < count; ++i) {
    const Section s = loft.At(stations[static_cast<std::size_t>(i)]);
    sections.push_back(s);
    const auto outline = loft.Outline(s);
    for (int j = 0; j < ringSize; ++j) {
      // Walks up the +x half and back down the other: j = 12 is the top centre, j = 13 mirrors
      // point 11 and j = 23 mirrors point 1.
      const int k = j <= kHalfPoints - 1 ? j : ringSize - j;
      const float side = j <= kHalfPoints - 1 ? 1.0f : -1.0f;
      const Vector2 p = outline[static_cast<std::size_t>(k)];
      grid.positions.emplace_back(side * p.x, p.y, s.z);
      grid.uv.emplace_back((s.z + design.length / 2.0f) / design.length, static_cast<float>(j) / ringSize);
    }
  }
  auto index = [ringSize](int station, int j) { return station * ringSize + (j % ringSize); };

  // The quads, each into its mesh; the normals come from all of them together.
  std::array<std::vector<int>, 3> quads;  // four indices per quad
  MeshBuilder all;
  all.positions = grid.positions;
  all.normals.assign(grid.positions.size(), Vector3::Up());
  all.uv = grid.uv;
  for (int i = 0; i + 1 < count; ++i) {
    const Section& a = sections[static_cast<std::size_t>(i)];
    const Section& b = sections[static_cast<std::size_t>(i + 1)];
    const float z = (a.z + b.z) / 2.0f;
    const float middle = (a.bottom + a.top + b.bottom + b.top) / 4.0f;
    for (int j = 0; j < ringSize; ++j) {
      // Segments mirror differently from points: j = 12 uses band 11 and j = 23 band 0, so both
      // sides get the same materials.
      const int k = j < kHalfPoints - 1 ? j : ringSize - j - 1;
      const int material = MaterialOf(design, kBands[static_cast<std::size_t>(k)], z, std::min(a.top, b.top));
      const int v0 = index(i, j), v1 = index(i, j + 1), v2 = index(i + 1, j + 1), v3 = index(i + 1, j);
      const Vector3 centre = (grid.positions[static_cast<std::size_t>(v0)] + grid.positions[static_cast<std::size_t>(v2)]) * 0.5f;
      // From the middle of the section towards the quad, which is enough for Triangle to choose
      // the winding all the way round the ring.
      const Vector3 outward = centre - Vector3(0.0f, middle, z);
      const std::size_t before = all.triangles.size();
      all.Quad(v0, v1, v2, v3, outward);
      auto& list = quads[static_cast<std::size_t>(material)];
      // Copies just what Quad appended, since collapsed triangles add nothing.
      list.insert(list.end(), all.triangles.begin() + static_cast<std::ptrdiff_t>(before), all.triangles.end());
    }
  }
  // Done on the whole surface before it is split, so the shading runs on across the border between
  // paint and glass. Computed per mesh, it would show a seam there.
  all.SmoothNormals(0, 0);

  std::array<MeshBuilder, 3> parts;
  for (std::size_t m = 0; m < parts.size(); ++m) {
    CopyGrid(parts[m], grid, all.normals);
    parts[m].triangles = quads[m];
  }

  // The nose and the tail: flat faces of their own.
  for (int end : {0, count - 1}) {
    const float z = stations[static_cast<std::size_t>(end)];
    const Vector3 n = end == 0 ? Vector3::Back() : Vector3::Forward();
    MeshBuilder& paint = parts[0];
    const Section& s = sections[static_cast<std::size_t>(end)];
    const int centre = paint.Add({0.0f, (s.bottom + s.top) / 2.0f, z}, n, {0.5f, 0.5f});
    const int first = static_cast<int>(paint.positions.size());
    for (int j = 0; j < ringSize; ++j) {
      // The ring is added again with the face's normal; sharing the grid's vertices would smear
      // the smooth side shading over the flat end.
      paint.Add(grid.positions[static_cast<std::size_t>(index(end, j))], n, {0.5f, 0.5f});
    }
    for (int j = 0; j < ringSize; ++j) paint.Triangle(centre, first + j, first + (j + 1) % ringSize, n);
  }

  CarBodyMeshes meshes;
  const float half = design.length / 2.0f;
  const Section& nose = sections.back();
  const Section& tail = sections.front();
  // Sized from the narrower end, so one lamp size fits both nose and tail.
  const float lampWidth = std::min(0.42f, 0.55f * std::min(nose.halfWidth, tail.halfWidth));
  meshes.lampSize = {lampWidth, std::min(0.2f, 0.3f * (nose.top - nose.bottom))};
  // Only the lamp at negative x is stored; the other is its mirror image. It sits 1 cm off the
  // face, in front of the lens at 4 mm.
  meshes.headLamp = {-0.62f * nose.halfWidth, nose.top - 0.3f * (nose.top - nose.bottom), half + 0.01f};
  meshes.tailLamp = {-0.62f * tail.halfWidth, tail.top - 0.3f * (tail.top - tail.bottom), -half - 0.01f};

  // The lamps' lenses (head lamps sub-mesh 0, tail lamps 1), the grille and the liners
  // in the wheel arches.
  auto face = [](MeshBuilder& b, const Vector3& centre, const Vector2& size, const Vector3& n) {
    const Vector3 u{size.x / 2.0f, 0.0f, 0.0f}, v{0.0f, size.y / 2.0f, 0.0f};
    b.FlatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, n);
  };
  MeshBuilder& trim = parts[2];
  std::array<MeshBuilder, 2> lenses;
  const Vector2 housing{meshes.lampSize.x * 1.12f, meshes.lampSize.y * 1.3f};
  for (float side : {-1.0f, 1.0f}) {
    face(lenses[0], {side * meshes.headLamp.x, meshes.headLamp.y, half + 0.004f}, housing, Vector3::Forward());
    face(lenses[1], {side * meshes.tailLamp.x, meshes.tailLamp.y, -half - 0.004f}, housing, Vector3::Back());
  }
  face(trim, {0.0f, (nose.bottom + meshes.headLamp.y) / 2.0f, half + 0.004f},
       {nose.halfWidth * 0.8f, std::max(0.06f, (meshes.headLamp.y - nose.bottom) * 0.5f)}, Vector3::Forward());
  // One percent inside the arch, so the liner and the body's edge do not share a surface.
  const float arch = design.wheelRadius * kArchScale * 0.99f;
  const float inner = design.width / 2.0f - 0.3f;
  for (float axle : {design.frontAxle, design.rearAxle}) {
    constexpr int kSteps = 12;
    for (float side : {-1.0f, 1.0f}) {
      // The wall behind the tyre.
      const int centre = trim.Add({side * inner, design.wheelRadius, axle}, {side, 0, 0});
      for (int i = 0; i < kSteps; ++i) {
        auto at = [&](int k) {
          const float a = Mathf::PI() * static_cast<float>(k) / kSteps;
          const float z = axle + arch * std::cos(a);
          // Where Bottom has been held down by its limits, the wall follows it with 2 mm to spare
          // instead of rising through the bodywork.
          return Vector3(side * inner, std::min(design.wheelRadius + arch * std::sin(a), loft.Bottom(z) + 0.002f), z);
        };
        trim.Triangle(centre, trim.Add(at(i), {side, 0, 0}), trim.Add(at(i + 1), {side, 0, 0}), {side, 0, 0});
      }
    }
    // The liner over the tyre, seen from below.
    for (int i = 0; i < kSteps; ++i) {
      auto at = [&](int k, float x) {
        const float a = Mathf::PI() * static_cast<float>(k) / kSteps;
        const float z = axle + arch * std::cos(a);
        return Vector3(x, std::min(design.wheelRadius + arch * std::sin(a), loft.Bottom(z) + 0.002f), z);
      };
      // The angle at the strip's middle, 7.5 degrees for the first of twelve, so the flat normal
      // points from there to the wheel's centre.
      const float a = Mathf::PI() * (static_cast<float>(i) + 0.5f) / kSteps;
      const Vector3 inward{0.0f, -std::sin(a), -std::cos(a)};
      trim.Quad(trim.Add(at(i, -design.width / 2.0f), inward), trim.Add(at(i, design.width / 2.0f), inward),
                trim.Add(at(i + 1, design.width / 2.0f), inward), trim.Add(at(i + 1, -design.width / 2.0f), inward),
                inward);
    }
  }

  meshes.paint = parts[0].Build(design.name + "Paint");
  meshes.glass = parts[1].Build(design.name + "Glass");
  meshes.trim = parts[2].Build(design.name + "Trim");
  const auto head = lenses[0].Build(design.name + "HeadLenses");
  const auto tailLenses = lenses[1].Build(design.name + "TailLenses");
  // One mesh with two sub-meshes, so head and tail lenses can take different materials. The
  // sub-mesh numbers follow the order in `lenses`.
  meshes.lenses = Merge(design.name + "Lenses", {{head, 0, Vector3::Zero()}, {tailLenses, 1, Vector3::Zero()}}, 2);
  return meshes;
}

const CarBodyMeshes& CarBody::Meshes(const CarBodyDesign& design) {
  auto& cache = engine::RunState<std::unordered_map<std::string, CarBodyMeshes>>();
  auto it = cache.find(design.name);
  // Built on first use only. References into an unordered_map survive later insertions, so the
  // result stays valid while its entry remains.
  if (it == cache.end()) it = cache.emplace(design.name, Build(design)).first;
  return it->second;
}

std::shared_ptr<engine::Mesh> CarBody::Tyre(float radius, float width) {
  const float w = width / 2.0f;
  const float hole = radius * kRimFraction;
  // The cross-section across the tread, inner edge to inner edge.
  const std::array<Vector2, 8> profile = {{{-w, hole},
                                           {-w, 0.9f * radius},
                                           {-0.84f * w, 0.98f * radius},
                                           {-0.6f * w, radius},
                                           {0.6f * w, radius},
                                           {0.84f * w, 0.98f * radius},
                                           {w, 0.9f * radius},
                                           {w, hole}}};
  // A point inside the tyre's section; the direction from it to a segment's middle serves as that
  // segment's outward side.
  const Vector2 middle{0.0f, (hole + radius) / 2.0f};
  constexpr int kSegments = 24;
  MeshBuilder b;
  auto point = [](const Vector2& p, float angle) {
    return Vector3(p.x, p.y * std::cos(angle), p.y * std::sin(angle));
  };
  for (int s = 0; s < kSegments; ++s) {
    const float angle = 2.0f * Mathf::PI() * static_cast<float>(s) / kSegments;
    for (const Vector2& p : profile) b.Add(point(p, angle));
  }
  const int n = static_cast<int>(profile.size());
  for (int s = 0; s < kSegments; ++s) {
    const float angle = 2.0f * Mathf::PI() * (static_cast<float>(s) + 0.5f) / kSegments;
    for (int k = 0; k + 1 < n; ++k) {
      const Vector2 out = (profile[static_cast<std::size_t>(k)] + profile[static_cast<std::size_t>(k + 1)]) * 0.5f - middle;
      const int a = s * n + k, c = ((s + 1) % kSegments) * n + k;
      // point() is linear, so it turns the 2D direction into 3D just as it does positions. For the
      // tread, `out` has no x part and the result is purely radial.
      b.Quad(a, a + 1, c + 1, c, point(out, angle));
    }
  }
  // Must run before the discs are added, as it rewrites every normal in the builder and would
  // replace their flat ones.
  b.SmoothNormals(0, 0);
  // A dark disc across the middle, behind the rim's spokes, seen from either side.
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 normal{side, 0.0f, 0.0f};
    const int centre = b.Add({side * 0.001f, 0.0f, 0.0f}, normal);
    const int first = static_cast<int>(b.positions.size());
    for (int s = 0; s < kSegments; ++s) {
      // One percent wider than the hole, so no gap shows where the disc meets the tyre.
      b.Add(point({side * 0.001f, hole * 1.01f}, 2.0f * Mathf::PI() * static_cast<float>(s) / kSegments), normal);
    }
    for (int s = 0; s < kSegments; ++s) b.Triangle(centre, first + s, first + (s + 1) % kSegments, normal);
  }
  return b.Build("Tyre");
}

std::shared_ptr<engine::Mesh> CarBody::Rim(float radius, float width, int spokes, float faceSide) {
  const float side = faceSide < 0.0f ? -1.0f : 1.0f;
  const float face = side * (width / 2.0f);
  const float hole = radius * kRimFraction;
  constexpr int kSegments = 24;
  MeshBuilder b;
  const Vector3 out{side, 0.0f, 0.0f};
  auto ring = [](float x, float r, float angle) { return Vector3(x, r * std::cos(angle), r * std::sin(angle)); };
  // The lip: a flat ring on the face, and the barrel inside the tyre.
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * Mathf::PI() * static_cast<float>(s) / kSegments;
    const float a1 = 2.0f * Mathf::PI() * static_cast<float>(s + 1) / kSegments;
    // The lip lies 12 mm inside the tyre's side face. The barrel goes from there to 2 mm off the
    // middle, just short of the tyre's dark disc at 1 mm.
    const float x = face - side * 0.012f;
    b.FlatQuad(ring(x, 0.86f * hole, a0), ring(x, hole, a0), ring(x, hole, a1), ring(x, 0.86f * hole, a1), out);
    const float am = (a0 + a1) / 2.0f;
    const Vector3 inward{0.0f, -std::cos(am), -std::sin(am)};
    b.FlatQuad(ring(x, 0.86f * hole, a0), ring(x, 0.86f * hole, a1), ring(side * 0.002f, 0.86f * hole, a1),
               ring(side * 0.002f, 0.86f * hole, a0), inward);
  }
  // The spokes and the hub, a little behind the lip.
  const float spokeX = face - side * 0.03f;
  // Fewer than three spokes are raised to three.
  const int count = std::max(spokes, 3);
  for (int k = 0; k < count; ++k) {
    const float a = 2.0f * Mathf::PI() * static_cast<float>(k) / static_cast<float>(count);
    const Vector3 dir{0.0f, std::cos(a), std::sin(a)};
    const Vector3 across{0.0f, -std::sin(a), std::cos(a)};
    // The spoke ends at 0.88 of the hole, beyond the lip's inner edge at 0.86, and starts at 0.12
    // of the radius, inside the hub's 0.16. The overlaps leave no gap at either end.
    b.Bar(Vector3(spokeX, 0.0f, 0.0f) + dir * (0.12f * radius), Vector3(spokeX, 0.0f, 0.0f) + dir * (0.88f * hole), across,
          0.11f * radius, 0.035f);
  }
  const Vector3 hubCentre{spokeX + side * 0.01f, 0.0f, 0.0f};
  const int centre = b.Add(hubCentre, out);
  const int first = static_cast<int>(b.positions.size());
  for (int s = 0; s < 12; ++s) b.Add(hubCentre + ring(0.0f, 0.16f * radius, 2.0f * Mathf::PI() * static_cast<float>(s) / 12.0f), out);
  for (int s = 0; s < 12; ++s) b.Triangle(centre, first + s, first + (s + 1) % 12, out);
  return b.Build("Rim");
}

}  // namespace driving
