/*
 * Checks the parts of rendering whose results can be read back as plain data: pixels, vertices,
 * projected points, bounds and particle counts. The plain tests make textures, meshes, materials
 * and ramps directly. Those on DrawingOff build a scene object from XML with Build, advance frames
 * with Step or RunFor, and then look at the component.
 */
#include "platform/base/resources.h"
#include "platform/render/camera.h"
#include "platform/render/drawing.h"
#include "platform/render/lighting.h"
#include "platform/render/lines.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"
#include "platform/widgets/inspection.h"
#include "support/scene_test.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Texture, KeepsRowZeroAtTheBottomThroughPng)
{
    Texture texture(2, 3);
    texture.SetPixel(1, 0, Colors::red);
    texture.SetPixel(0, 2, Color::Bytes(10, 20, 30, 40));
    // x = 2 is outside a width of 2. Written without a check it would land on index 2, which is
    // pixel (0, 1); that one is expected to be clear below.
    texture.SetPixel(2, 0, Colors::blue);

    const std::string png = texture.ToPng();
    const auto copy = Texture::FromPng(png);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetPixels(), texture.GetPixels());
    // Reading outside wraps around: -1 becomes column 1 and 3 becomes row 0, the red pixel.
    // Clamping would give (0, 2) instead.
    EXPECT_EQ(copy->GetPixel(-1, 3), Colors::red);
    EXPECT_EQ(copy->GetPixel(0, 1), Colors::clear);
    EXPECT_FALSE(Texture::FromPng(png.substr(0, 40)));
}

TEST(Texture, RefusesPixelsThatDoNotFit)
{
    Texture texture(4, 4);
    const std::vector<Pixel> four(4);
    // The first two areas stick out of the texture and the third needs nine pixels. The last has
    // two negative sides whose product is 4, so comparing the count alone would let it through.
    for (const PixelRect area : {PixelRect{3, 0, 2, 2}, {-1, 0, 2, 2}, {0, 0, 3, 3}, {2, 2, -2, -2}})
        EXPECT_THROW(texture.SetPixels(area, four), std::invalid_argument);
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
}

TEST(Mesh, ShapesFaceOutwardsAlsoWhenMirrored)
{
    for (const char* name : {"cube", "sphere", "cylinder", "tube", "quad", "plane"}) {
        Mesh mesh = *Mesh::Shape(name);
        // The scale of -1 mirrors the appended copy, which reverses the winding of its triangles
        // unless Append turns them back. The loop below covers both the plain and the mirrored
        // half.
        mesh.Append(*Mesh::Shape(name), PoseMatrix({5, 0, 0}, Quat::Euler(10, 20, 30), {-1, 2, 3}));
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const auto corner = [&](int n) { return mesh.Vertices()[mesh.Indices()[i + n]]; };
            const Vec3 front = Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // The small negative tolerance lets triangles without area pass, whose cross product
            // is about zero.
            ASSERT_GT(Dot(front, corner(0).normal), -1e-5f) << name << " triangle " << i / 3;
        }
    }
    // Index 2 points past the two vertices.
    EXPECT_THROW(Mesh(std::vector<Vertex>(2), {0, 1, 2}), std::invalid_argument);
}

TEST(Material, EveryShippedOneLoads)
{
    // Without this the loop would pass with nothing to load.
    ASSERT_FALSE(Resources::Names("materials").empty());
    // Only those read from content/: another test may have defined a broken one before.
    for (const std::string& name : Resources::Names("materials"))
        if (Resources::Get("materials", name).Place().starts_with("content/"))
            EXPECT_NO_THROW(Material::Load(name)) << name;
}

TEST(Material, MistakeNamesFileAndLine)
{
    Resources::Define("materials", "Broken", "\n<Material colour='#ffffff'/>");
    EXPECT_THAT([] { Material::Load("Broken"); }, ThrowsMessage<ContentError>(HasSubstr("Broken.xml:2")));
    EXPECT_THROW(Material().SetFloat("_Missing", 1), std::invalid_argument);
}

TEST(Ramp, SpreadsValuesUnlessTheyNameTheirPlace)
{
    Ramp<float> ramp;
    // The first value goes to 0 and the last to 1, while 4 names 0.2. So 0.1 is halfway from 0 to
    // 4, and 0.6 halfway from 4 to 2; outside 0 to 1 the end values hold. Places that run
    // backwards are refused.
    ParseValue("0, 4 @0.2, 2", ramp);
    for (const auto& [at, value] : {std::pair{-1.f, 0.f}, {0.1f, 2}, {0.6f, 3}, {2, 2}})
        EXPECT_NEAR(ramp.At(at), value, 1e-5) << at;
    EXPECT_THROW(ParseValue("0 @0.9, 1 @0.1", ramp), std::invalid_argument);
}

/// All of this runs with no graphics context.
class DrawingOff : public SceneTest {
protected:
    // `attributes` go on the object, `inside` becomes its content. T may be a base class, as with
    // Renderer for a MeshRenderer.
    template <class T>
    static Ref<T> Build(const std::string& inside, const std::string& attributes = "")
    {
        return BuildFromXml("<Object name='Thing' " + attributes + ">" + inside + "</Object>")->Get<T>();
    }
};

TEST_F(DrawingOff, CameraConvertsBetweenWorldAndScreen)
{
    Screen::SetSize(800, 400);
    const auto camera = Build<Camera>("<Camera fieldOfView='90'/>", "position='1 2 3' rotation='0 90 0' scale='7'");
    // Turned by 90, the camera looks along +x with -z to its right. The point is 10 ahead, 10 to
    // the right and 5 up. At that depth a 90 degree view is 10 high each way and, at 800 by 400,
    // 20 wide each way, so the point sits at three quarters of both axes. The object's scale of 7
    // must not matter.
    EXPECT_TRUE(IsNear(camera->WorldToScreen({11, 7, -7}), {600, 300, 10}));
    EXPECT_TRUE(IsNear(camera->ScreenToWorld({600, 300, 10}), {11, 7, -7}));
    EXPECT_TRUE(IsNear(camera->ScreenRay({600, 300}).direction, Normalized(Vec3(10, 5, -10))));
    EXPECT_LT(camera->WorldToViewport({0, 2, 3}).z, 0);
    // The point is the camera's own position, where the depth is zero and a plain perspective
    // division would not be finite.
    EXPECT_TRUE(IsFinite(camera->WorldToViewport({1, 2, 3})));

    camera->orthographic = true;
    EXPECT_TRUE(IsNear(camera->WorldToViewport({11, 7, -7}), {1, 1, 10}));
    // Orthographic rays are parallel, so even the one in the corner looks straight ahead.
    EXPECT_TRUE(IsNear(camera->ViewportRay({0, 0}).direction, Axis::right));

    camera->background = Colors::blue;
    EXPECT_EQ(camera->TakePicture(4, 4)->GetPixel(1, 1), Colors::blue);
}

// Interface cameras and those that clear only depth are not candidates, however high their depth.
// Among the rest the tag beats a greater depth, and disabling the tagged camera hands the role to
// the other.
TEST_F(DrawingOff, MainCameraIsTheEnabledOne)
{
    Build<Camera>("<Camera interface='true' depth='9'/>");
    Build<Camera>("<Camera clear='depth' depth='1'/>");
    EXPECT_FALSE(Camera::Main());
    const auto untagged = Build<Camera>("<Camera depth='5'/>");
    const auto first = Build<Camera>("<Camera/>", "tag='MainCamera'");
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), untagged);
}

// Equal material texts give one shared instance. The first call to OwnMaterial splits off a copy
// and later calls return that same copy, so colouring it leaves the other renderer red.
TEST_F(DrawingOff, OwnMaterialLeavesTheSharedOneAlone)
{
    const auto one = Build<Renderer>("<MeshRenderer mesh='cube' material='blended #ff0000'/>");
    const auto other = Build<Renderer>("<MeshRenderer mesh='cube' material='blended #ff0000'/>");
    EXPECT_EQ(one->material, other->material);
    const auto own = one->OwnMaterial();
    own->color = Colors::blue;
    EXPECT_EQ(one->OwnMaterial(), own);
    EXPECT_EQ(other->material->color, Colors::red);
}

// The new atmosphere exists before the old one is destroyed, so the old one's end must not reset
// what the new one has set. Only when the last is gone do the defaults return. With no fog colour
// given, the sky's horizon supplies it.
TEST_F(DrawingOff, AtmosphereLastsAsLongAsItsScene)
{
    const auto old = Build<Atmosphere>("<Atmosphere fogEnd='50'/>");
    const auto next = Build<Atmosphere>("<Atmosphere sky='Sky/Night' fogEnd='70'/>");
    old->Object().DestroyNow();
    EXPECT_EQ(Environment::Current().fogEnd, 70);
    EXPECT_EQ(Environment::Current().fogColor, Material::Load("Sky/Night")->sky.horizon);
    next->Object().DestroyNow();
    EXPECT_EQ(Environment::Current().fogEnd, Environment().fogEnd);
}

TEST_F(DrawingOff, BurstStartsWhereItIsPlacedAndAgainWhenEnabled)
{
    const auto emitter =
        Build<ParticleEmitter>("<ParticleEmitter burst='5' life='0.5' speed='0' whenDone='deactivate'/>");
    for (const float x : {10.f, -20.f}) {
        emitter->Object().SetActive(true);
        // Moving the object after activation but before the first frame must still decide where
        // the burst appears. Moving it away afterwards leaves the particles behind, as the bounds
        // show. The second pass repeats this after the emitter has deactivated its own object.
        emitter->Object().SetPosition({x, 0, 0});
        Step(2);
        emitter->Object().SetPosition({});
        EXPECT_EQ(emitter->ParticleCount(), 5);
        EXPECT_TRUE(IsNear(emitter->WorldBounds().Center(), {x, 0, 0}));
        RunFor(0.6f);
        EXPECT_FALSE(emitter->Object().IsActive());
    }
}

TEST_F(DrawingOff, LoopKeepsItsRateUntilStopped)
{
    const auto emitter =
        Build<ParticleEmitter>("<ParticleEmitter rate='20' loop='true' worldSpace='false' speed='0'/>"
                               "<Object name='Sparks'><ParticleEmitter rate='9' loop='true'/></Object>");
    RunFor(2.5f);
    // Twenty a second, each living one second, level off at 20. Half a second after Stop about 10
    // are left, and after 1.1 seconds none. Stop also reaches the emitter on the child object.
    EXPECT_NEAR(emitter->ParticleCount(), 20, 1);
    emitter->Object().SetPosition({0, 9, 0});
    EXPECT_TRUE(IsNear(emitter->WorldBounds().Center(), {0, 9, 0}));

    emitter->Stop();
    RunFor(0.5f);
    EXPECT_NEAR(emitter->ParticleCount(), 10, 2);
    RunFor(0.6f);
    EXPECT_FALSE(emitter->IsAlive());
    EXPECT_FALSE(emitter->Object().Child(0)->Get<ParticleEmitter>()->IsAlive());
}

TEST_F(DrawingOff, TheInspectionTellsWhereALineReachesAndWhetherAnEmitterBurns)
{
    // The points are local: 4 along z, turned by 90 about y and moved by the position, ends at x =
    // 5. Only the two ends are reported, and a single point left in the list makes no line.
    const auto line = Build<LineRenderer>(
        "<LineRenderer worldSpace='false' points='0 0 0, 0 0 1, 0 0 4'/>", "position='1 2 3' rotation='0 90 0'");
    EXPECT_THAT(Inspection::Details(line->Object()), HasSubstr("line=1.0,2.0,3.0>5.0,2.0,3.0"));
    line->points.resize(1);
    EXPECT_THAT(Inspection::Details(line->Object()), testing::Not(HasSubstr("line=")));

    const auto emitter =
        Build<ParticleEmitter>("<ParticleEmitter rate='20' loop='true' playOnEnable='false' life='0.5'/>");
    EXPECT_THAT(Inspection::Details(emitter->Object()), testing::Not(HasSubstr("emitting")));
    emitter->Play();
    RunFor(1);
    EXPECT_THAT(Inspection::Details(emitter->Object()), HasSubstr("emitting particles="));
    // A stopped emitter no longer counts as emitting, but particles younger than their 0.5 seconds
    // are still listed until they run out.
    emitter->Stop();
    RunFor(0.2f);
    EXPECT_THAT(Inspection::Details(emitter->Object()),
        testing::AllOf(testing::Not(HasSubstr("emitting")), HasSubstr("particles=")));
    RunFor(0.5f);
    EXPECT_THAT(Inspection::Details(emitter->Object()), testing::Not(HasSubstr("particles=")));
}

TEST_F(DrawingOff, TrailForgetsTheOldWay)
{
    const auto trail = Build<TrailRenderer>("<TrailRenderer seconds='0.5'/>", "position='0 0 5'");
    for (int frame = 1; frame <= 60; ++frame) {
        trail->Object().SetPosition({frame, 0, 5});
        Step();
    }
    // Half a second is 30 of the 60 frames, and the object moves 1 per frame, so the trail reaches
    // back from 60 to about 30.
    EXPECT_NEAR(trail->WorldBounds().min.x, 30, 1.5);
    EXPECT_NEAR(trail->WorldBounds().max.x, 60, 0.1);
}

} // namespace
