/*
 * Tests how a Camera maps points between world, viewport and screen space, and the rays, frustum
 * planes, main camera lookup and aspect ratio it derives. Expected values come from plain
 * trigonometry, from converting a point there and back, or from comparing two routes to the same
 * result. The fixture fixes the screen at 1920 by 1080, which the pixel and aspect figures depend
 * on, and resets it afterwards.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/math/Near.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing_support::Near;

namespace {

// Screen is shared by the whole process, so a resolution left behind by one test would change the
// next one's aspect and pixel results.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetResolution(1920, 1080); }
    void TearDown() override { Screen::Reset(); }

    // The returned pointer does not own the camera, and no test deletes it.
    Camera* MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject* object = GameObject::Create("camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        return object->AddComponent<Camera>();
    }

    // GoogleTest builds a new fixture for each test, so every test gets a Runtime of its own, made
    // before SetUp runs and destroyed after TearDown.
    Runtime runtime;
};

}  // namespace

TEST_F(CameraTest, ViewCentreAndEdgesOfAPerspectiveCamera) {
    Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);
    // Viewport x and y run from 0 to 1 across the view and z is the depth in world units: from z =
    // -10 to the origin that is 10.
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10.0f}));
    // 60 degrees of vertical view: at depth 10 the top edge is 10 * tan(30) above the axis.
    const float top = 10.0f * Mathf::Tan(30.0f * Mathf::Deg2Rad);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({0, top, 0}), {0.5f, 1.0f, 10.0f}));
    // The bottom left corner. The half width is the half height times the aspect, about 5.77 *
    // 1.78 = 10.26.
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({-top * camera->aspect(), -top, 0}), {0.0f, 0.0f, 10.0f}));
    // The top edge maps to y = 1080, so screen y grows upwards. The tolerance is wider because the
    // values are in pixels.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({0, top, 0}), {960.0f, 1080.0f, 10.0f}, 1e-3f));
    // Behind the camera the depth is negative.
    EXPECT_LT(camera->WorldToViewportPoint({0, 0, -20}).z, 0.0f);
}

TEST_F(CameraTest, WorldViewportScreenRoundTrips) {
    struct Case {
        const char* name;
        bool orthographic;
        Rect rect;
        Vector3 euler;
    };
    // The third case covers pixels 960 to 1920 across and 270 to 810 up, so a conversion that
    // ignored the rectangle's offset or size would fail the screen round trip.
    const Case cases[] = {
        {"perspective", false, {0, 0, 1, 1}, {10, 35, 5}},
        {"orthographic", true, {0, 0, 1, 1}, {-20, 200, 0}},
        {"perspective in the right half", false, {0.5f, 0.25f, 0.5f, 0.5f}, {0, 90, 0}},
    };
    // In the third case the camera looks along the X axis from x = 1, and the points lie at -1, 2
    // and -5 from it. Some are therefore behind the camera, and the round trip must hold for
    // negative depths too.
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 7}, {-4, 5, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* camera = MakeCamera({1, 2, -12}, c.euler);
        camera->orthographic = c.orthographic;
        camera->rect = c.rect;
        for (const Vector3& world : points) {
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            EXPECT_TRUE(Near(camera->ViewportToWorldPoint(viewport), world, 1e-3f));
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world, 1e-3f));
            EXPECT_TRUE(Near(camera->ScreenToViewportPoint(screen), viewport, 1e-4f));
        }
    }
}

TEST_F(CameraTest, DirectConversionsAgreeWithTheMatrices) {
    Camera* camera = MakeCamera({1, 2, -12}, {10, 35, 5});
    const Vector3 world{3, -2, 7};
    // The product applies the view matrix first and the projection second. MultiplyPoint has to
    // divide by w here for the result to run from -1 to 1, which the lines below map to 0 to 1.
    // Depth is not compared, because clip z is not a distance in world units.
    const Vector3 clip = (camera->projectionMatrix() * camera->worldToCameraMatrix()).MultiplyPoint(world);
    const Vector3 viewport = camera->WorldToViewportPoint(world);
    EXPECT_NEAR(clip.x * 0.5f + 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR(clip.y * 0.5f + 0.5f, viewport.y, 1e-4f);
}

TEST_F(CameraTest, ScreenRaysPassThroughThePointTheyWereCastAt) {
    Camera* camera = MakeCamera({0, 5, -10}, {20, 0, 0});
    const Vector3 world{2, 1, 4};
    const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(camera->WorldToViewportPoint(ray.origin).z, camera->nearClipPlane, 1e-4f) << "starts on the near plane";
    // With a unit direction this dot product is the distance along the ray to the point nearest to
    // world. The ray passes through world exactly when that nearest point is world itself.
    const float along = Vector3::Dot(world - ray.origin, ray.direction);
    EXPECT_TRUE(Near(ray.GetPoint(along), world, 1e-3f));

    camera->orthographic = true;
    // An off-centre point is used because a perspective ray would lean outwards there, while
    // orthographic rays all run along the camera's forward axis.
    const Ray parallel = camera->ViewportPointToRay({0.1f, 0.9f, 0});
    EXPECT_TRUE(Near(parallel.direction, camera->transform()->forward()));
}

TEST_F(CameraTest, FrustumPlanesFaceInwardAndContainWhatTheCameraSees) {
    for (bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        Camera* camera = MakeCamera({0, 0, -10}, {0, 30, 0});
        camera->orthographic = orthographic;
        camera->nearClipPlane = 1.0f;
        camera->farClipPlane = 50.0f;
        // The clip planes and projection mode have to be set before this call, since the probes
        // below are built from the same settings.
        const FrustumPlanes planes = camera->CalculateFrustumPlanes();

        // Points just inside and just outside each face, built from viewport coordinates.
        const struct {
            Vector3 inside;
            Vector3 outside;
            // The index into FrustumPlanes: 0 left, 1 right, 2 bottom, 3 top, 4 near, 5 far. Each
            // outside point crosses just one face, so that plane alone must make TestPlanesPoint
            // fail.
            int plane;
        } probes[] = {
            {{0.01f, 0.5f, 20}, {-0.01f, 0.5f, 20}, 0},    {{0.99f, 0.5f, 20}, {1.01f, 0.5f, 20}, 1},
            {{0.5f, 0.01f, 20}, {0.5f, -0.01f, 20}, 2},    {{0.5f, 0.99f, 20}, {0.5f, 1.01f, 20}, 3},
            {{0.5f, 0.5f, 1.01f}, {0.5f, 0.5f, 0.99f}, 4}, {{0.5f, 0.5f, 49.9f}, {0.5f, 0.5f, 50.1f}, 5},
        };
        for (const auto& probe : probes) {
            const Vector3 in = camera->ViewportToWorldPoint(probe.inside);
            const Vector3 out = camera->ViewportToWorldPoint(probe.outside);
            EXPECT_GT(planes[probe.plane].GetDistanceToPoint(in), 0.0f) << "plane " << probe.plane;
            EXPECT_LT(planes[probe.plane].GetDistanceToPoint(out), 0.0f) << "plane " << probe.plane;
            EXPECT_TRUE(TestPlanesPoint(planes, in));
            EXPECT_FALSE(TestPlanesPoint(planes, out));
        }
        const Vector3 seen = camera->ViewportToWorldPoint({0.5f, 0.5f, 20});
        // Depth -5 is 6 units from the near plane at 1, too far for the small box around it to
        // reach into the view.
        const Vector3 behind = camera->ViewportToWorldPoint({0.5f, 0.5f, -5});
        EXPECT_TRUE(TestPlanesAABB(planes, Bounds(seen, {1, 1, 1})));
        EXPECT_FALSE(TestPlanesAABB(planes, Bounds(behind, {1, 1, 1})));
        EXPECT_TRUE(TestPlanesAABB(planes, Bounds(camera->ViewportToWorldPoint({1.0f, 0.5f, 20}), {1, 1, 1})))
            << "a box across the right edge is partly visible";
    }
}

TEST_F(CameraTest, NearPlaneCornersLieOnTheSidePlanes) {
    Camera* camera = MakeCamera({3, 1, -8}, {5, -40, 0});
    const FrustumPlanes planes = camera->CalculateFrustumPlanes();
    const auto corners = camera->CalculateFrustumCorners(camera->nearClipPlane);  // bl, tl, tr, br
    // Plane 0 is the left side, so it must hold both left corners; the top, bottom and near planes
    // are checked with one corner each.
    EXPECT_NEAR(planes[0].GetDistanceToPoint(corners[0]), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[0].GetDistanceToPoint(corners[1]), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[3].GetDistanceToPoint(corners[2]), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[2].GetDistanceToPoint(corners[3]), 0.0f, 1e-4f);
    EXPECT_NEAR(planes[4].GetDistanceToPoint(corners[2]), 0.0f, 1e-4f);
    // Corners 0 and 1 are the ends of the left edge. Its length is twice the near distance times
    // tan(30), from the 60 degree vertical view, and the bottom edge is that times the aspect.
    const float height = Vector3::Distance(corners[0], corners[1]);
    EXPECT_NEAR(height, 2.0f * camera->nearClipPlane * Mathf::Tan(30.0f * Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(Vector3::Distance(corners[0], corners[3]), height * camera->aspect(), 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* untagged = MakeCamera({}, {});
    Camera* disabled = MakeCamera({}, {});
    disabled->gameObject()->SetTag("MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = MakeCamera({}, {});
    inactive->gameObject()->SetTag("MainCamera");
    inactive->gameObject()->SetActive(false);
    // Checked before a valid candidate exists: one tagged camera has its component disabled, the
    // other sits on an inactive object, and the enabled one has no tag.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* main = MakeCamera({}, {});
    main->gameObject()->SetTag("MainCamera");
    Camera* second = MakeCamera({}, {});
    second->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), main);
    // The list ignores tags but leaves out the disabled and inactive cameras, and it keeps the
    // order of creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, main, second}));
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    Camera* camera = MakeCamera({}, {});
    camera->rect = {0, 0, 0.5f, 1};
    // The aspect is that of the camera's own rectangle in pixels: half of 1920 over 1080.
    EXPECT_FLOAT_EQ(camera->aspect(), 960.0f / 1080.0f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    // Changing the resolution after the reset shows that the aspect follows the current screen
    // again: half of 1080 is 540, over a height of 1920.
    Screen::SetResolution(1080, 1920);
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 1920.0f);
    camera->rect = {0, 0, 0, 1};
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f) << "an empty rectangle does not divide by zero";
}
